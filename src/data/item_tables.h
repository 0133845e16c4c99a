// The kind tables of the item categories (one row per kind, indexed by the
// enumerations below), the runic names, the flavour lists (the constant
// reference lists and the game's shuffled copies), the scroll-title
// syllables, the texts of the kinds without a table (gold, the amulet, the
// lumenstone), and the two pacing tables of level population.
// The tables are writable only for their per-game fields (see ItemKind).
#pragma once

#include <array>
#include <cstdint>

#include "core/fixed_point.h"
#include "items/item.h"

// When adding a kind: a row in its table (with a description), its flavour
// slot if the category has flavours (and a text in that list), and any rule
// that names the kind (generation, magic polarity, naming).

enum FoodKind : int16_t {
    RATION,
    MANGO,
    NUMBER_FOOD_KINDS,
};

enum WeaponKind : int16_t {
    DAGGER,
    SWORD,
    BROADSWORD,
    WHIP,
    RAPIER,
    FLAIL,
    MACE,
    WAR_HAMMER,
    SPEAR,
    WAR_PIKE,
    AXE,
    WAR_AXE,
    DART,
    INCENDIARY_DART,
    JAVELIN,
    NUMBER_WEAPON_KINDS,
};

enum ArmorKind : int16_t {
    LEATHER_ARMOR,
    SCALE_MAIL,
    CHAIN_MAIL,
    BANDED_MAIL,
    SPLINT_MAIL,
    PLATE_ARMOR,
    NUMBER_ARMOR_KINDS,
};

// Potions from POTION_CAUSTIC_GAS on are malevolent.
enum PotionKind : int16_t {
    POTION_LIFE,
    POTION_STRENGTH,
    POTION_TELEPATHY,
    POTION_LEVITATION,
    POTION_DETECT_MAGIC,
    POTION_SPEED,
    POTION_FIRE_IMMUNITY,
    POTION_INVISIBILITY,
    POTION_CAUSTIC_GAS,
    POTION_PARALYSIS,
    POTION_HALLUCINATION,
    POTION_CONFUSION,
    POTION_INCINERATION,
    POTION_DARKNESS,
    POTION_DESCENT,
    POTION_CREEPING_DEATH,
    NUMBER_POTION_KINDS,
};

// Scrolls from SCROLL_AGGRAVATE_MONSTERS on are malevolent.
enum ScrollKind : int16_t {
    SCROLL_ENCHANTING,
    SCROLL_IDENTIFY,
    SCROLL_TELEPORTATION,
    SCROLL_REMOVE_CURSE,
    SCROLL_RECHARGING,
    SCROLL_PROTECT_ARMOR,
    SCROLL_PROTECT_WEAPON,
    SCROLL_SANCTUARY,
    SCROLL_MAGIC_MAPPING,
    SCROLL_NEGATION,
    SCROLL_SHATTERING,
    SCROLL_DISCORD,
    SCROLL_AGGRAVATE_MONSTERS,
    SCROLL_SUMMON_MONSTERS,
    NUMBER_SCROLL_KINDS,
};

enum StaffKind : int16_t {
    STAFF_LIGHTNING,
    STAFF_FIREBOLT,
    STAFF_POISON,
    STAFF_TUNNELING,
    STAFF_BLINKING,
    STAFF_ENTRANCEMENT,
    STAFF_OBSTRUCTION,
    STAFF_DISCORD,
    STAFF_CONJURATION,
    STAFF_HEALING,
    STAFF_HASTE_OTHER,
    STAFF_PROTECTION,
    NUMBER_STAFF_KINDS,
};

enum WandKind : int16_t {
    WAND_TELEPORTATION,
    WAND_SLOWNESS,
    WAND_POLYMORPHISM,
    WAND_NEGATION,
    WAND_DOMINATION,
    WAND_BECKONING,
    WAND_PLENTY,
    WAND_INVISIBILITY,
    WAND_EMPOWERMENT,
    NUMBER_WAND_KINDS,
};

enum RingKind : int16_t {
    RING_CLAIRVOYANCE,
    RING_STEALTH,
    RING_REGENERATION,
    RING_TRANSFERENCE,
    RING_LIGHT,
    RING_AWARENESS,
    RING_WISDOM,
    RING_REAPING,
    NUMBER_RING_KINDS,
};

// The row order is also the order of the charm rows of the power tables.
enum CharmKind : int16_t {
    CHARM_HEALTH,
    CHARM_PROTECTION,
    CHARM_HASTE,
    CHARM_FIRE_IMMUNITY,
    CHARM_INVISIBILITY,
    CHARM_TELEPATHY,
    CHARM_LEVITATION,
    CHARM_SHATTERING,
    CHARM_GUARDIAN,
    CHARM_TELEPORTATION,
    CHARM_RECHARGING,
    CHARM_NEGATION,
    NUMBER_CHARM_KINDS,
};

enum KeyKind : int16_t {
    KEY_DOOR,
    KEY_CAGE,
    KEY_PORTAL,   // the crystal orb
    NUMBER_KEY_KINDS,
};

extern std::array<ItemKind, NUMBER_FOOD_KINDS> foodTable;
extern std::array<ItemKind, NUMBER_WEAPON_KINDS> weaponTable;
extern std::array<ItemKind, NUMBER_ARMOR_KINDS> armorTable;
extern std::array<ItemKind, NUMBER_POTION_KINDS> potionTable;
extern std::array<ItemKind, NUMBER_SCROLL_KINDS> scrollTable;
extern std::array<ItemKind, NUMBER_STAFF_KINDS> staffTable;
extern std::array<ItemKind, NUMBER_WAND_KINDS> wandTable;
extern std::array<ItemKind, NUMBER_RING_KINDS> ringTable;
extern std::array<ItemKind, NUMBER_CHARM_KINDS> charmTable;
extern std::array<ItemKind, NUMBER_KEY_KINDS> keyTable;

// The runic names, indexed by a runic item's `enchant2`.
extern const char weaponRunicNames[NUMBER_WEAPON_RUNIC_KINDS][ITEM_FLAVOR_LENGTH];
extern const char armorRunicNames[NUMBER_ARMOR_RUNIC_KINDS][ITEM_FLAVOR_LENGTH];

// The kinds without a table, for the details screen.
extern const char goldDescription[];
extern const char amuletDescription[];
extern const char lumenstoneDescription[];

// Flavours. The reference lists are constant; shuffleFlavors copies them into
// the game's lists and shuffles those. Each kind's `flavor` points at a fixed
// slot of its game list: potions slot kind + 1, staffs slot kind for the
// first two kinds and kind + 1 after (slot 2 is never used), scrolls, wands
// and rings slot kind.
constexpr int NUMBER_ITEM_COLORS = 21;
constexpr int NUMBER_ITEM_WOODS = 21;
constexpr int NUMBER_ITEM_GEMS = 18;
constexpr int NUMBER_ITEM_METALS = 12;
constexpr int NUMBER_TITLE_PHONEMES = 21;
constexpr int NUMBER_SCROLL_TITLES = NUMBER_SCROLL_KINDS;
constexpr int MAX_SCROLL_TITLE_LENGTH = 23; // four syllables of at most five letters and three spaces

extern const char itemColorsRef[NUMBER_ITEM_COLORS][ITEM_FLAVOR_LENGTH];
extern const char itemWoodsRef[NUMBER_ITEM_WOODS][ITEM_FLAVOR_LENGTH];
extern const char itemGemsRef[NUMBER_ITEM_GEMS][ITEM_FLAVOR_LENGTH];
extern const char itemMetalsRef[NUMBER_ITEM_METALS][ITEM_FLAVOR_LENGTH];
extern const char titlePhonemes[NUMBER_TITLE_PHONEMES][ITEM_FLAVOR_LENGTH];

extern char itemColors[NUMBER_ITEM_COLORS][ITEM_FLAVOR_LENGTH];   // potions
extern char itemWoods[NUMBER_ITEM_WOODS][ITEM_FLAVOR_LENGTH];     // staffs
extern char itemGems[NUMBER_ITEM_GEMS][ITEM_FLAVOR_LENGTH];       // rings
extern char itemMetals[NUMBER_ITEM_METALS][ITEM_FLAVOR_LENGTH];   // wands
extern char itemTitles[NUMBER_SCROLL_TITLES][ITEM_FLAVOR_LENGTH]; // scrolls, generated

// Pacing of level population, indexed by depth - 1. Gold: entry i =
// floor(i^3.05), to which 320 x i (too little) or 420 x i (too much) is added
// to judge the gold placed so far. Food: entry i = floor(65536 x (i + 1)^1.35)
// in fixed point; foodIsDue (items/item_population.h) turns it into turns of
// food owed.
constexpr int GOLD_PACING_TABLE_SIZE = 26;
constexpr int FOOD_PACING_TABLE_SIZE = 50;
extern const std::array<int32_t, GOLD_PACING_TABLE_SIZE> goldPacingTable;
extern const std::array<FixedPoint, FOOD_PACING_TABLE_SIZE> foodPacingTable;
