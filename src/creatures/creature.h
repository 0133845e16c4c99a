// The creature record: every living thing in the dungeon, the player
// included, is one `Creature` whose first member is its own copy of its
// kind's `MonsterType`. Here too: the status kinds, the creature states and
// modes, the behaviour, ability and bookkeeping flags, and the creature chains.
// The monster catalog and the functions on creatures live elsewhere.
// Creatures (and chain heads) are allocated with `new Creature{}` and
// released by `freeCreature` (shell/game_lifecycle.h), which deletes them.
#pragma once

#include <cstdint>

#include "core/random.h"
#include "dungeon/grid.h"
#include "shell/game_state.h"
#include "ui/color.h"

struct Item;

constexpr int MONSTER_CLASS_COUNT = 15;
constexpr int NUMBER_MONSTER_KINDS = 68;
constexpr int MONSTER_BOLT_SLOTS = 20;
constexpr int MONSTER_NAME_LENGTH = 100;
constexpr int CORPSE_NAME_LENGTH = 32;
constexpr int MAX_WAYPOINTS_PER_LEVEL = 40;

enum StatusKind : int16_t {
    STATUS_SEARCHING = 0,
    STATUS_DONNING,
    STATUS_WEAKENED,
    STATUS_TELEPATHIC,
    STATUS_HALLUCINATING,
    STATUS_LEVITATING,
    STATUS_SLOWED,
    STATUS_HASTED,
    STATUS_CONFUSED,
    STATUS_BURNING,
    STATUS_PARALYZED,
    STATUS_POISONED,
    STATUS_STUCK,
    STATUS_NAUSEOUS,
    STATUS_DISCORDANT,
    STATUS_IMMUNE_TO_FIRE,
    STATUS_EXPLOSION_IMMUNITY,
    STATUS_NUTRITION,
    STATUS_ENTERS_LEVEL_IN,
    STATUS_FRIGHTENED,
    STATUS_ENTRANCED,
    STATUS_DARKENED,
    STATUS_LIFESPAN_REMAINING,
    STATUS_SHIELDED,
    STATUS_INVISIBLE,
    STATUS_AGGRAVATING,
    NUMBER_OF_STATUS_EFFECTS, // 26
};
static_assert(NUMBER_OF_STATUS_EFFECTS == 26);

enum CreatureState : int32_t {
    STATE_SLEEPING = 0,
    STATE_HUNTING = 1,   // tracking the player by scent
    STATE_WANDERING = 2,
    STATE_FLEEING = 3,
    STATE_ALLY = 4,      // the player is always an ally
};

enum CreatureMode : int32_t {
    MODE_NORMAL = 0,
    MODE_PERM_FLEEING = 1,
};

// Behaviour flags (`MonsterType::flags`).
enum : uint32_t {
    BEHAVIOR_INVISIBLE = 0x1,
    BEHAVIOR_INANIMATE = 0x2,
    BEHAVIOR_IMMOBILE = 0x4,
    BEHAVIOR_ALWAYS_CARRIES_ITEM = 0x8,
    BEHAVIOR_SOMETIMES_CARRIES_ITEM = 0x10,
    BEHAVIOR_ALWAYS_HUNTING = 0x20,
    BEHAVIOR_FLEES_AT_LOW_HEALTH = 0x40,
    BEHAVIOR_LIVES_IN_WALLS = 0x80,
    BEHAVIOR_CORRODES_WEAPONS = 0x100,
    BEHAVIOR_IMMUNE_TO_WEAPONS = 0x200,
    BEHAVIOR_FLIES = 0x400,
    BEHAVIOR_MOVES_ERRATICALLY = 0x800,
    BEHAVIOR_IMMUNE_TO_FIRE = 0x1000,
    BEHAVIOR_CASTS_SLOWLY = 0x2000,
    BEHAVIOR_CANNOT_BE_ENTANGLED = 0x4000,
    BEHAVIOR_REFLECTS_SPELLS = 0x8000,
    BEHAVIOR_NEVER_SLEEPS = 0x10000,
    BEHAVIOR_BURNS_UNCEASINGLY = 0x20000,
    BEHAVIOR_INVULNERABLE = 0x40000,
    BEHAVIOR_AT_HOME_IN_WATER = 0x80000,
    BEHAVIOR_RESTRICTED_TO_LIQUID = 0x100000,
    BEHAVIOR_SUBMERGES = 0x200000,
    BEHAVIOR_KEEPS_DISTANCE = 0x400000,
    BEHAVIOR_STAYS_BEHIND = 0x800000,
    BEHAVIOR_ANIMATED_BY_MAGIC = 0x1000000,
    BEHAVIOR_MALE = 0x2000000,
    BEHAVIOR_FEMALE = 0x4000000,
    BEHAVIOR_NOT_LISTED_IN_SIDEBAR = 0x8000000,
    BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED = 0x10000000,
    BEHAVIOR_ALWAYS_USES_ABILITY = 0x20000000,
    BEHAVIOR_CANNOT_BE_POLYMORPHED = 0x40000000,
};

// Ability flags (`MonsterType::abilityFlags`).
enum : uint32_t {
    ABILITY_HIT_CAUSES_HALLUCINATION = 0x1,
    ABILITY_STEALS_ITEMS = 0x2,
    ABILITY_HIT_SETS_ON_FIRE = 0x4,
    ABILITY_POSSESSES_SUMMONS = 0x8,
    ABILITY_CORRODES_ARMOR = 0x10,
    ABILITY_SUMMONS = 0x20,
    ABILITY_SEIZES = 0x40,
    ABILITY_POISONS = 0x80,
    ABILITY_FEATURE_ON_DEATH = 0x100,
    ABILITY_SPLITS = 0x200,
    ABILITY_DIES_WHEN_ATTACKING = 0x400,
    ABILITY_DRAINS_HEALTH = 0x800,
    ABILITY_SAPS_STRENGTH = 0x1000,
    ABILITY_HITS_TWO_IN_LINE = 0x2000,
    ABILITY_HITS_ALL_ADJACENT = 0x4000,
    ABILITY_WHIP_ATTACK = 0x8000,
    ABILITY_KNOCKS_BACK = 0x10000,
    ABILITY_AVOIDS_CORRIDORS = 0x20000,
};

// Bookkeeping flags (`Creature::bookkeepingFlags`).
enum : uint32_t {
    BK_WAS_VISIBLE = 0x1,
    BK_TELEPATHICALLY_REVEALED = 0x2,
    BK_IS_IN_TRANSIT = 0x4,
    BK_APPROACHING_UPSTAIRS = 0x8,
    BK_APPROACHING_DOWNSTAIRS = 0x10,
    BK_APPROACHING_PIT = 0x20,
    BK_LEADER = 0x40,
    BK_FOLLOWER = 0x80,
    BK_CAPTIVE = 0x100,
    BK_SEIZED = 0x200,
    BK_SEIZING = 0x400,
    BK_SUBMERGED = 0x800,
    BK_JUST_SUMMONED = 0x1000,
    BK_WILL_FLASH = 0x2000,
    BK_BOUND_TO_LEADER = 0x4000,
    BK_MARKED_FOR_SACRIFICE = 0x8000,
    BK_ABSORBING = 0x10000,
    BK_ROAMS_FREELY = 0x20000,
    BK_IS_FALLING = 0x40000,
    BK_IS_DYING = 0x80000,
    BK_GIVEN_UP_ON_SCENT = 0x100000,
    BK_IS_DORMANT = 0x200000,
    BK_RESURRECTABLE = 0x400000,
    BK_SEEN_AT_AUTOMATION_START = 0x800000,
};

struct MonsterType {
    int32_t monsterID;                 // the catalog row's own index, written at game start
    char monsterName[MONSTER_NAME_LENGTH];
    uint16_t displayChar;
    const Color *foreColor;
    int16_t maxHP;
    int16_t defense;
    int16_t accuracy;
    RandomRange damage;
    int32_t turnsBetweenRegen;         // thousandths of a turn once generated
    int16_t movementDuration;
    int16_t attackDuration;
    int32_t bloodType;                 // dungeon feature index
    int32_t intrinsicLightType;        // light index
    int16_t DFChance;
    int32_t DFType;
    int32_t bolts[MONSTER_BOLT_SLOTS]; // ended by the first 0
    uint32_t flags;                    // BEHAVIOR_
    uint32_t abilityFlags;             // ABILITY_
};

struct Creature {
    MonsterType info;
    Pos loc;
    int16_t depth;
    int16_t currentHP;
    int32_t turnsUntilRegen;
    int16_t regenPerTurn;
    int16_t weaknessAmount;
    int16_t poisonAmount;
    CreatureState creatureState;
    CreatureMode creatureMode;
    int16_t mutationIndex;             // -1 none
    int16_t targetWaypointIndex;       // -1 none
    bool waypointAlreadyVisited[MAX_WAYPOINTS_PER_LEVEL];
    Pos lastSeenPlayerAt;
    Pos targetCorpseLoc;
    char targetCorpseName[CORPSE_NAME_LENGTH];
    uint32_t absorptionFlags;
    bool absorbBehavior;
    int16_t absorptionBolt;
    int16_t corpseAbsorptionCounter;
    Grid mapToMe;                      // owned; freed with the creature
    Grid safetyMap;                    // owned; freed with the creature
    int16_t ticksUntilTurn;
    int16_t movementDuration;
    int16_t attackDuration;
    int16_t previousHealthPoints;
    int16_t turnsSpentStationary;
    int16_t flashStrength;
    Color flashColor;
    int16_t status[NUMBER_OF_STATUS_EFFECTS];
    int16_t maxStatus[NUMBER_OF_STATUS_EFFECTS];
    uint32_t bookkeepingFlags;         // BK_
    int16_t spawnDepth;
    int16_t machineHome;
    int16_t xpxp;
    int16_t newPowerCount;
    int16_t totalPowerCount;
    Creature *leader;
    Creature *carriedMonster;          // owned
    Creature *nextCreature;
    Item *carriedItem;                 // owned
};

// The player, in no chain.
extern Creature player;

// Creature chains of the current level and the game. Each points to a head
// record that is not a creature; the chain starts at its `nextCreature`.
extern Creature *monsters;
extern Creature *dormantMonsters;
extern Creature *graveyard;   // killed this turn, freed at the end of the turn
extern Creature *purgatory;   // dead allies that may return

// The first monster of the level, or nullptr (also before any chain exists).
inline Creature *firstMonster() {
    return monsters != nullptr ? monsters->nextCreature : nullptr;
}
