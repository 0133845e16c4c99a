// Monster magic on small drawn levels: who may be aimed at with which bolt
// (a table of the targeting rules), the order in which a caster tries its
// targets and bolts, the spell announcements, the chance to summon by the
// number of minions, and which blinks a monster takes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "shell/game_state.h"
#include "ui/messages.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;

// Finds the text anywhere in any archived line, old ones included. The tests therefore clear the
// archive before a spell and call displayCombatText before they look.
bool archiveHolds(const char *text) {
    for (const auto &line : messageArchive) {
        if (std::strstr(line, text) != nullptr) {
            return true;
        }
    }
    return false;
}

// Shared ground for the groups of tests below: a plain room, a way to build a band, and a way to
// give a monster an exact bolt list.
class MonsterMagicTest : public MonsterLevelTest {
protected:
    // The caster's 'c' is at (4, 3) and the target's 't' at (9, 3), in one row with open floor
    // between them, so neither walls nor adjacency decide a case unless its row changes the map.
    void loadRoom() {
        loadLevel({
            "################",
            "#@.............#",
            "#..............#",
            "#...c....t.....#",
            "#..............#",
            "#..............#",
            "################",
        });
    }

    // A hostile caster with a follower at 't' that is its teammate.
    Creature *placeFollowerOf(Creature *leader, char letter) {
        Creature *follower = placeMonster(letter, STATE_HUNTING, "goblin");
        // The link has two sides, the follower's pointer and flag and the leader's flag, and they
        // are set together so that the band is consistent.
        follower->leader = leader;
        follower->bookkeepingFlags |= BK_FOLLOWER;
        leader->bookkeepingFlags |= BK_LEADER;
        return follower;
    }

    // Overwrites the list from the front and closes it with BOLT_NONE, so {BOLT_BLINKING} fills
    // slot 0 and ends the list at slot 1. An empty list leaves the monster without bolts. The
    // length is not checked: the bolts and the closing entry must fit the array.
    static void giveBolts(Creature *monst, std::initializer_list<int32_t> bolts) {
        int i = 0;
        for (int32_t bolt : bolts) {
            monst->info.bolts[i++] = bolt;
        }
        monst->info.bolts[i] = BOLT_NONE;
    }
};

// Who the target is to the caster in a row of the table.
enum class Target {
    Player,        // the hostile caster's enemy
    Teammate,      // a follower of the hostile caster
    Stranger,      // another hostile monster, neither teammate nor enemy
    AllyOfPlayer,  // a monster on the player's side: the hostile caster's enemy
};

// One row of the table. The test places the caster and the target, lets prepare change the one
// thing the row is about, and compares the answer with valid.
struct TargetingCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    int32_t bolt;
    Target target;
    // Runs after the creatures are placed and the player's health and strength are set, so it can
    // override any of these.
    std::function<void(Creature *caster, Creature *target)> prepare;
    bool valid;
};

// For rows in which the placement alone decides.
void nothing(Creature *, Creature *) {}

// The armour the player wears in a row of the table (no strength bonus or penalty).
Item tableArmour;
// The item lives outside the function because rogue.armor keeps pointing at it after the row's
// prepare has returned. It is reset first, so nothing is left over from an earlier row.
void wearArmour(uint32_t flags, int16_t runic, int16_t enchant) {
    tableArmour = Item{};
    tableArmour.category = ARMOR;
    tableArmour.flags = flags | ITEM_EQUIPPED;
    tableArmour.enchant2 = runic;
    tableArmour.enchant1 = enchant;
    // Reads the player's strength, so that must be set before this is called. The equal values are
    // what rule out a bonus or penalty.
    tableArmour.strengthRequired = rogue.strength;
    rogue.armor = &tableArmour;
}

// GoogleTest finds this by its name and argument type. Without it, a failing row would be printed
// as raw bytes.
void PrintTo(const TargetingCase &row, std::ostream *out) {
    *out << row.name;
}

// Built on the first call, so it does not depend on the order in which globals are set up. Many
// rows come in pairs that differ in a single condition and expect opposite answers, so a change to
// one rule shows up as one failing name.
const std::vector<TargetingCase> &targetingCases() {
    static const std::vector<TargetingCase> cases = {
        // Allies and enemies.
        {"SlowAtThePlayer", BOLT_SLOW_2, Target::Player, nothing, true},
        {"SlowAtATeammate", BOLT_SLOW_2, Target::Teammate, nothing, false},
        {"SlowAtAStranger", BOLT_SLOW_2, Target::Stranger, nothing, false},
        {"SlowAtAnAllyOfThePlayer", BOLT_SLOW_2, Target::AllyOfPlayer, nothing, true},
        {"SlowAtAnInvulnerableEnemy", BOLT_SLOW_2, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->info.flags |= BEHAVIOR_INVULNERABLE; }, false},
        {"HealingAtAHurtTeammate", BOLT_HEALING, Target::Teammate, [](Creature *, Creature *t) { t->currentHP = 5; },
         true},
        {"HealingAtAStranger", BOLT_HEALING, Target::Stranger, [](Creature *, Creature *t) { t->currentHP = 5; },
         false},
        {"HealingAtTheHurtPlayer", BOLT_HEALING, Target::Player, [](Creature *, Creature *t) { t->currentHP = 5; },
         false},
        {"HealingAtAHurtTeammateTurnedByDiscord", BOLT_HEALING, Target::Teammate,
         [](Creature *, Creature *t) { t->currentHP = 5; t->status[STATUS_DISCORDANT] = 5; }, false},
        {"InvisibilityAtATeammate", BOLT_INVISIBILITY, Target::Teammate, nothing, true},
        // Reflection: refused for what would bounce back, unless the bolt never reflects.
        {"SlowAtADiscordantReflector", BOLT_SLOW_2, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_DISCORDANT] = 5; t->info.flags |= BEHAVIOR_REFLECTS_SPELLS; },
         false},
        {"ArrowAtADiscordantReflector", BOLT_DISTANCE_ATTACK, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_DISCORDANT] = 5; t->info.flags |= BEHAVIOR_REFLECTS_SPELLS; },
         true},
        {"SlowAtAReflectingAllyOfThePlayer", BOLT_SLOW_2, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->info.flags |= BEHAVIOR_REFLECTS_SPELLS; }, true},
        // The bolt's forbidden flags.
        {"SlowAtAnInanimateEnemy", BOLT_SLOW_2, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->info.flags |= BEHAVIOR_INANIMATE; }, false},
        {"ArrowAtAnEnemyImmuneToWeapons", BOLT_DISTANCE_ATTACK, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS; }, false},
        // Fire.
        {"FireAtThePlayer", BOLT_FIRE, Target::Player, nothing, true},
        {"FireAtAPlayerImmuneToFire", BOLT_FIRE, Target::Player,
         [](Creature *, Creature *t) { t->status[STATUS_IMMUNE_TO_FIRE] = 10; }, false},
        {"FireFromACasterOnGrass", BOLT_FIRE, Target::Player,
         [](Creature *c, Creature *) { pmap[c->loc.x][c->loc.y].layers[SURFACE_LAYER] = GRASS; }, false},
        {"FireFromAFireImmuneCasterOnGrass", BOLT_FIRE, Target::Player,
         [](Creature *c, Creature *) {
             // The same grass as in the row above, where the spell is refused. Only the caster's
             // immunity differs, and it turns the answer round.
             pmap[c->loc.x][c->loc.y].layers[SURFACE_LAYER] = GRASS;
             c->info.flags |= BEHAVIOR_IMMUNE_TO_FIRE;
         },
         true},
        // Webs where the bolt stops.
        {"WebAtAFreePlayer", BOLT_SPIDERWEB, Target::Player, nothing, true},
        {"WebAtAStuckPlayer", BOLT_SPIDERWEB, Target::Player,
         [](Creature *, Creature *t) { t->status[STATUS_STUCK] = 3; }, false},
        // Arrows and damage.
        {"ArrowAtAnEnemyInAWall", BOLT_DISTANCE_ATTACK, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { pmap[t->loc.x][t->loc.y].layers[DUNGEON_LAYER] = WALL; }, false},
        {"ArrowAtAWallDwellingEnemyInAWall", BOLT_DISTANCE_ATTACK, Target::AllyOfPlayer,
         [](Creature *, Creature *t) {
             // The wall alone makes the target invalid in the row above. The flag for living in
             // walls lifts that.
             pmap[t->loc.x][t->loc.y].layers[DUNGEON_LAYER] = WALL;
             t->info.flags |= BEHAVIOR_LIVES_IN_WALLS;
         },
         true},
        {"ArrowAtAnEntrancedEnemy", BOLT_DISTANCE_ATTACK, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->status[STATUS_ENTRANCED] = 5; }, false},
        {"LightningAtAnEntrancedEnemy", BOLT_LIGHTNING, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->status[STATUS_ENTRANCED] = 5; }, false},
        {"LightningAtTheParalysedPlayer", BOLT_LIGHTNING, Target::Player,
         [](Creature *, Creature *t) { t->status[STATUS_PARALYZED] = 5; }, true},
        // Already under the spell.
        {"SlowAtASlowedPlayer", BOLT_SLOW_2, Target::Player, [](Creature *, Creature *t) { t->status[STATUS_SLOWED] = 5; },
         false},
        {"HasteAtAHuntingTeammate", BOLT_HASTE_OTHER, Target::Teammate, nothing, true},
        {"HasteAtAHastedTeammate", BOLT_HASTE_OTHER, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_HASTED] = 5; }, false},
        {"HasteAtAWanderingTeammate", BOLT_HASTE_OTHER, Target::Teammate,
         [](Creature *, Creature *t) { t->creatureState = STATE_WANDERING; }, false},
        {"HasteAtThePlayer", BOLT_HASTE_OTHER, Target::Player, nothing, false},
        {"ShieldingAtAHuntingTeammate", BOLT_SHIELDING, Target::Teammate, nothing, true},
        {"ShieldingAtAShieldedTeammate", BOLT_SHIELDING, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_SHIELDED] = 50; }, false},
        {"DiscordAtThePlayer", BOLT_DISCORD, Target::Player, nothing, false},
        {"DiscordAtAnAllyOfThePlayer", BOLT_DISCORD, Target::AllyOfPlayer, nothing, true},
        {"DiscordAtADiscordantAllyOfThePlayer", BOLT_DISCORD, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->status[STATUS_DISCORDANT] = 5; }, false},
        {"HealingAtATeammateAtFullHealth", BOLT_HEALING, Target::Teammate, nothing, false},
        // Negation: only where it takes something away, or frees a teammate.
        {"NegationAtAPlayerWithNothingToLose", BOLT_NEGATION, Target::Player, nothing, false},
        {"NegationAtAHastedPlayer", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) { t->status[STATUS_HASTED] = 5; }, true},
        {"NegationAtATelepathicPlayer", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) { t->status[STATUS_TELEPATHIC] = 5; }, true},
        {"NegationAtAPlayerLevitatingOverAChasm", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) {
             // Levitation counts as something to lose only together with the chasm below. The next
             // row keeps the status over plain floor and expects a refusal.
             t->status[STATUS_LEVITATING] = 5;
             pmap[t->loc.x][t->loc.y].layers[LIQUID_LAYER] = CHASM;
         },
         true},
        {"NegationAtAPlayerLevitatingOverFloor", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) { t->status[STATUS_LEVITATING] = 5; }, false},
        {"NegationAtAHastedPlayerInKnownReflectingArmour", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) {
             // This row holds three conditions at once: the runic is reflection, it is identified,
             // and the enchantment is above zero. The next three rows break one each and expect
             // the spell to be cast again.
             t->status[STATUS_HASTED] = 5;
             wearArmour(ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED, A_REFLECTION, 2);
         },
         false},
        {"NegationAtAHastedPlayerInUnknownReflectingArmour", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) {
             // The runic is there but ITEM_RUNIC_IDENTIFIED is not set, so the caster does not
             // take it into account.
             t->status[STATUS_HASTED] = 5;
             wearArmour(ITEM_RUNIC, A_REFLECTION, 2);
         },
         true},
        {"NegationAtAHastedPlayerInSpentReflectingArmour", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) {
             // Known reflection with an enchantment of 0 in place of 2 does not hold the caster
             // back.
             t->status[STATUS_HASTED] = 5;
             wearArmour(ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED, A_REFLECTION, 0);
         },
         true},
        {"NegationAtAHastedPlayerInKnownArmourOfAnotherRunic", BOLT_NEGATION, Target::Player,
         [](Creature *, Creature *t) {
             // Identified and enchanted, but with another runic, which shows that it is reflection
             // that counts and not just any known runic.
             t->status[STATUS_HASTED] = 5;
             wearArmour(ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED, A_ABSORPTION, 2);
         },
         true},
        {"NegationAtAMagicalAllyOfThePlayer", BOLT_NEGATION, Target::AllyOfPlayer,
         [](Creature *, Creature *t) { t->info.flags |= BEHAVIOR_ANIMATED_BY_MAGIC; }, true},
        {"NegationAtAPlainDiscordantTeammate", BOLT_NEGATION, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_DISCORDANT] = 5; }, true},
        {"NegationAtAPlainDiscordantStranger", BOLT_NEGATION, Target::Stranger,
         [](Creature *, Creature *t) { t->status[STATUS_DISCORDANT] = 5; }, false},
        // The catalog's negation is aimed at enemies only, so it never reaches
        // a friend, however troubled.
        {"NegationAtAFrightenedTeammate", BOLT_NEGATION, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_FRIGHTENED] = 5; }, false},
        {"NegationAtAnEntrancedTeammate", BOLT_NEGATION, Target::Teammate,
         [](Creature *, Creature *t) { t->status[STATUS_ENTRANCED] = 5; }, false},
        {"NegationAtAFrightenedStranger", BOLT_NEGATION, Target::Stranger,
         [](Creature *, Creature *t) { t->status[STATUS_FRIGHTENED] = 5; }, false},
        // Beckoning pulls only from afar; tunnelling and obstruction are never aimed.
        {"BeckoningAtAFarPlayer", BOLT_BECKONING, Target::Player, nothing, true},
        {"BeckoningAtAnAdjacentPlayer", BOLT_BECKONING, Target::Player,
         [](Creature *c, Creature *) {
             // The flag is cleared while loc still names the old cell. In the other order the old
             // cell would stay marked as occupied. The new cell (2, 2) touches the player's at (1,
             // 1) diagonally.
             pmap[c->loc.x][c->loc.y].flags &= ~HAS_MONSTER;
             c->loc = Pos{2, 2};
             pmap[2][2].flags |= HAS_MONSTER;
         },
         false},
        {"TunnelingAtThePlayer", BOLT_TUNNELING, Target::Player, nothing, false},
        {"ObstructionAtThePlayer", BOLT_OBSTRUCTION, Target::Player, nothing, false},
        {"TeleportAtThePlayer", BOLT_TELEPORT, Target::Player, nothing, true},
    };
    return cases;
}

// Joins the fixture with GoogleTest's parameter support, so that each row runs as a test of its
// own on a newly loaded room.
class BoltTargetingTest : public MonsterMagicTest, public ::testing::WithParamInterface<TargetingCase> {};

// Asks specificallyValidBoltTarget alone. No bolt is cast, so the answer depends only on the state
// that was set up.
TEST_P(BoltTargetingTest, WhoMayBeAimedAtWithWhat) {
    // The rows for teammates, strangers and enemies mean nothing unless the team rules hold, so
    // the test stops here if they do not.
    ASSERT_TRUE(monstertest::teamRulesInPlace());
    loadRoom();
    const TargetingCase &row = GetParam();
    Creature *caster = placeMonster('c', STATE_HUNTING, "goblin mystic");
    // The player is the target unless the row asks for another creature, in which case one is
    // placed at 't'.
    Creature *target = &player;
    switch (row.target) {
    case Target::Player: break;
    case Target::Teammate: target = placeFollowerOf(caster, 't'); break;
    case Target::Stranger: target = placeMonster('t', STATE_HUNTING, "goblin"); break;
    case Target::AllyOfPlayer: target = placeMonster('t', STATE_ALLY, "goblin"); break;
    }
    // Full health at 40 of 40, so the player is hurt only in a row that lowers currentHP to 5.
    player.currentHP = player.info.maxHP = 40;
    // Must come before prepare, because wearArmour copies this value into the armour.
    rogue.strength = 12;
    row.prepare(caster, target);
    EXPECT_EQ(specificallyValidBoltTarget(caster, target, row.bolt), row.valid) << boltCatalog[row.bolt].name;
    // Takes the armour off again so that it does not carry over. The check above is an EXPECT,
    // which lets this line run even when the row fails.
    rogue.armor = nullptr;
}

// The last argument names each test after its row, so a failure reads as
// Rules/BoltTargetingTest.WhoMayBeAimedAtWithWhat/SlowAtThePlayer and not as an index.
INSTANTIATE_TEST_SUITE_P(Rules, BoltTargetingTest, ::testing::ValuesIn(targetingCases()),
                         [](const ::testing::TestParamInfo<TargetingCase> &info) { return info.param.name; });

// Covers the conditions that hold for any bolt. The caster at (2, 3) sees 'd' at (5, 3) along the
// row, while the wall at (7, 3) cuts the same row before 'e' at (8, 3).
TEST_F(MonsterMagicTest, ABoltTargetMustBeAnotherCreatureInTheOpenAndInAClearLine) {
    loadLevel({
        "##########",
        "#@.......#",
        "#........#",
        "#.c..d.#e#",
        "#......#.#",
        "##########",
    });
    Creature *caster = placeMonster('c', STATE_HUNTING);
    Creature *inView = placeMonster('d', STATE_ALLY);
    Creature *behindWall = placeMonster('e', STATE_ALLY);
    EXPECT_TRUE(generallyValidBoltTarget(caster, &player));
    EXPECT_TRUE(generallyValidBoltTarget(caster, inView));
    EXPECT_FALSE(generallyValidBoltTarget(caster, caster));
    EXPECT_FALSE(generallyValidBoltTarget(caster, behindWall)) << "the wall stands between them";
    inView->bookkeepingFlags |= BK_SUBMERGED;
    EXPECT_FALSE(generallyValidBoltTarget(caster, inView)) << "under the surface";
    // Cleared again so that the next refusal can only come from invisibility.
    inView->bookkeepingFlags &= ~BK_SUBMERGED;
    inView->status[STATUS_INVISIBLE] = 10;
    EXPECT_FALSE(generallyValidBoltTarget(caster, inView)) << "hidden from the caster";
}

// The enemy starts at (13, 5) in a chamber with no opening, so the first answers are given with no
// foe in view. Moving it into the room is the only change before the same questions are asked
// again.
TEST_F(MonsterMagicTest, AnAllyBuffsOnlyInSightOfThePlayerWhileAnEnemyIsInView) {
    loadLevel({
        "################",
        "#@.............#",
        "#..............#",
        "#...a....b.....#",
        "#.......########",
        "#.......#....e.#",
        "################",
    });
    Creature *caster = placeMonster('a', STATE_ALLY, "goblin mystic");
    Creature *friendOfCaster = placeMonster('b', STATE_ALLY);
    Creature *enemy = placeMonster('e', STATE_HUNTING, "jackal");
    // The answer depends on what the player sees, so the view must be worked out again after
    // monsters are placed or moved.
    updateVision(false);
    EXPECT_FALSE(targetEligibleForCombatBuff(caster, friendOfCaster)) << "no enemy in view";
    EXPECT_FALSE(specificallyValidBoltTarget(caster, friendOfCaster, BOLT_HASTE_OTHER));

    // (12, 3) is in the open room, in the same row as the caster and its friend.
    setMonsterLocation(enemy, 12, 3);
    updateVision(false);
    EXPECT_TRUE(targetEligibleForCombatBuff(caster, friendOfCaster));
    EXPECT_TRUE(specificallyValidBoltTarget(caster, friendOfCaster, BOLT_HASTE_OTHER));
    EXPECT_TRUE(targetEligibleForCombatBuff(&player, friendOfCaster)) << "the player counts as allied";

    // A hostile caster buffs a hunting teammate whatever the player sees.
    Creature *hostile = placeMonster(Pos{13, 5}, STATE_HUNTING);
    // The hostile caster stands in the closed chamber that the enemy has just left, so this answer
    // cannot rest on the two seeing each other.
    EXPECT_TRUE(targetEligibleForCombatBuff(hostile, enemy));
    // For a hostile caster it is the hunting state that counts: the same pair is refused as soon
    // as the teammate only wanders.
    enemy->creatureState = STATE_WANDERING;
    EXPECT_FALSE(targetEligibleForCombatBuff(hostile, enemy));
}

TEST_F(MonsterMagicTest, TheFirstBoltOfAnEffectIsFound) {
    loadRoom();
    Creature *monst = placeMonster('c', STATE_HUNTING);
    // Two bolts share the slowing effect, BOLT_SLOW_2 in slot 1 and BOLT_SLOW in slot 3. The
    // search goes from the front, so the earlier slot is returned.
    giveBolts(monst, {BOLT_SPARK, BOLT_SLOW_2, BOLT_BLINKING, BOLT_SLOW});
    EXPECT_EQ(monsterHasBoltEffect(monst, BE_SLOW), BOLT_SLOW_2);
    EXPECT_EQ(monsterHasBoltEffect(monst, BE_BLINKING), BOLT_BLINKING);
    EXPECT_EQ(monsterHasBoltEffect(monst, BE_DAMAGE), BOLT_SPARK);
    EXPECT_EQ(monsterHasBoltEffect(monst, BE_HEALING), BOLT_NONE);
    // BOLT_SLOW is still in slot 3, but the search stops at the first BOLT_NONE and does not reach
    // it.
    monst->info.bolts[1] = BOLT_NONE; // the list ends there
    EXPECT_EQ(monsterHasBoltEffect(monst, BE_SLOW), BOLT_NONE);
}

// The announcement of each spell a monster casts in sight, as the player reads it.
TEST_F(MonsterMagicTest, ASpellCastInSightIsAnnouncedInItsOwnWords) {
    struct Announcement {
        int32_t bolt;
        const char *text;
    };
    const Announcement announcements[] = {
        {BOLT_SLOW_2, "The goblin mystic casts a slowing spell"},
        {BOLT_NEGATION, "The goblin mystic casts a negation spell"},
        {BOLT_SHIELDING, "The goblin mystic casts protection"},
        {BOLT_HASTE_OTHER, "The goblin mystic casts a haste spell"},
        {BOLT_FIRE, "The goblin mystic casts a gout of flame"},
        {BOLT_SPIDERWEB, "The goblin mystic launches a sticky web"},
        {BOLT_DISTANCE_ATTACK, "The goblin mystic shoots an arrow"},
        {BOLT_DRAGONFIRE, "The goblin mystic breathes a gout of white-hot flame"},
    };
    loadRoom();
    Creature *caster = placeMonster('c', STATE_HUNTING, "goblin mystic");
    // What the bolts do is not the point here: they go at a creature nothing hurts.
    Creature *dummy = placeMonster('t', STATE_ALLY, "totem");
    // The flags keep the target whole and in its place, so that a single creature serves for the
    // whole list of spells.
    dummy->info.flags |= BEHAVIOR_INVULNERABLE | BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE;
    for (const Announcement &announcement : announcements) {
        // Starts each spell with an empty archive, so a match can only come from the cast just
        // made.
        clearMessageArchive();
        // Casts directly and skips the choice of a target. That is why even protection and haste
        // can go at a creature of the other side.
        monsterCastSpell(caster, dummy, announcement.bolt);
        displayCombatText();
        EXPECT_TRUE(archiveHolds(announcement.text)) << announcement.text;
    }
}

// A closed door and a wall separate the caster from the player. The spell is the first one of the
// announcement test, so what differs is that the caster is out of sight.
TEST_F(MonsterMagicTest, ASpellCastOutOfSightIsNotAnnounced) {
    loadLevel({
        "##########",
        "#@.......#",
        "#........#",
        "######+###",
        "#......c.#",
        "##########",
    });
    Creature *caster = placeMonster('c', STATE_HUNTING, "goblin mystic");
    updateVision(false);
    // Without this the test could pass for the wrong reason, since a missing message proves
    // something only if the caster is really unseen.
    ASSERT_FALSE(pmap[caster->loc.x][caster->loc.y].flags & VISIBLE);
    clearMessageArchive();
    monsterCastSpell(caster, &player, BOLT_SLOW_2);
    displayCombatText();
    EXPECT_FALSE(archiveHolds("casts a slowing spell"));
}

// Slowing and negation: the player is tried first, slowing before negation,
// and each valid pair gets its own three-in-ten chance.
TEST_F(MonsterMagicTest, ACasterTriesThePlayerFirstAndItsBoltsInOrder) {
    ASSERT_TRUE(monstertest::teamRulesInPlace());
    loadRoom();
    Creature *caster = placeMonster('c', STATE_HUNTING, "goblin mystic");
    // The order in this list is the order in which the bolts are tried on a target.
    giveBolts(caster, {BOLT_SLOW_2, BOLT_NEGATION});
    Creature *ally = placeMonster('t', STATE_ALLY, "goblin");
    player.status[STATUS_HASTED] = 10; // something for negation to take
    player.currentHP = player.info.maxHP = 40;

    // Removes the chance, so the first valid pair of target and bolt is cast and the message shows
    // which pair that was.
    caster->info.flags |= BEHAVIOR_ALWAYS_USES_ABILITY;
    clearMessageArchive();
    ASSERT_TRUE(monstUseBolt(caster));
    displayCombatText();
    EXPECT_TRUE(archiveHolds("casts a slowing spell")) << "slowing comes first";

    // With slowing at the player now invalid, two pairs remain: the player with negation and the
    // ally with slowing. Negation wins, which shows that a caster goes through its bolts for one
    // target before it turns to the next.
    player.status[STATUS_SLOWED] = 10; // slowing is spent on the player now
    player.status[STATUS_HASTED] = 10; // (slowing took the haste away)
    clearMessageArchive();
    ASSERT_TRUE(monstUseBolt(caster));
    displayCombatText();
    EXPECT_TRUE(archiveHolds("casts a negation spell"));

    // By chance: the draws are exactly one rand_percent(30) per valid pair,
    // in order: (player, negation), then (ally, slowing); the ally has nothing
    // to lose to negation.
    caster->info.flags &= ~BEHAVIOR_ALWAYS_USES_ABILITY;
    int castAtPlayer = 0;
    int castAtAlly = 0;
    for (uint32_t seed = 1; seed <= 200; seed++) {
        // Negation takes statuses away and slowing adds one, so both creatures are put back before
        // each seed. Otherwise the set of valid pairs, and with it the number of draws, would
        // change from seed to seed.
        player.status[STATUS_HASTED] = player.status[STATUS_SLOWED] = 10; // whatever the last spell did
        ally->status[STATUS_SLOWED] = 0;
        // The two draws are made in advance and the generator is then set back to the same seed,
        // so monstUseBolt gets the same numbers. Drawing the second even when the first succeeds
        // does no harm, because the reseeding discards both.
        seedRandomGenerator(seed);
        const bool first = rand_percent(30);
        const bool second = rand_percent(30);
        seedRandomGenerator(seed);
        clearMessageArchive();
        const bool cast = monstUseBolt(caster);
        displayCombatText();
        // A spell is cast exactly when one of the two draws succeeds. An extra draw or a different
        // order in the caster would break this for some seed.
        ASSERT_EQ(cast, first || second) << "seed " << seed;
        if (first) {
            castAtPlayer++;
            EXPECT_TRUE(archiveHolds("casts a negation spell")) << "seed " << seed;
        } else if (second) {
            castAtAlly++;
            EXPECT_TRUE(archiveHolds("casts a slowing spell")) << "seed " << seed;
        }
    }
    // Makes sure that both branches were taken. In 200 seeds about 60 spells should go at the
    // player (0.3) and about 42 at the ally (0.7 times 0.3).
    EXPECT_GT(castAtPlayer, 0);
    EXPECT_GT(castAtAlly, 0);
}

// Even with its chance removed and the player in view, a monster whose only bolt is blinking casts
// nothing, whether asked for a bolt or for magic in general. Blinking is reached through the
// functions tested further below.
TEST_F(MonsterMagicTest, ABlinkingBoltIsNeverCastAsASpell) {
    loadRoom();
    Creature *caster = placeMonster('c', STATE_HUNTING);
    giveBolts(caster, {BOLT_BLINKING});
    caster->info.flags |= BEHAVIOR_ALWAYS_USES_ABILITY;
    EXPECT_FALSE(monstUseBolt(caster));
    EXPECT_FALSE(monstUseMagic(caster));
}

// Checks the chance by replaying the random draw: the test works out the expected answer from a
// seed, sets the same seed again and asks monsterSummons.
class SummonChanceTest : public MonsterMagicTest {
protected:
    // A summoner whose kind has no summoned horde: whether it summons shows
    // in monsterSummons alone, and nothing arrives to change the count.
    Creature *placeSummoner(CreatureState state, int followers) {
        // The room is loaded anew on each call, so a test can place several summoners in turn
        // without the minions of one counting for the next.
        loadRoom();
        Creature *summoner = placeMonster('c', state, "summoner");
        summoner->info.monsterID = MK_GOBLIN; // no horde answers its call
        summoner->info.abilityFlags |= ABILITY_SUMMONS;
        for (int i = 0; i < followers; i++) {
            // The followers stand side by side in row 5 from x 2, clear of the summoner at (4, 3).
            // They share its state, so an allied summoner gets allied minions.
            Creature *minion = placeMonster(Pos{static_cast<int16_t>(2 + i), 5}, state);
            minion->leader = summoner;
            minion->bookkeepingFlags |= BK_FOLLOWER;
        }
        return summoner;
    }

    // Over many seeds, it summons exactly when a draw from 0 to the
    // denominator comes up 0.
    static int expectDenominator(Creature *summoner, int32_t denominator, bool alwaysUse = false) {
        // Counts the seeds on which a summoning was due. Callers check that this is above zero,
        // because agreement on 300 refusals alone would say little.
        int summoned = 0;
        for (uint32_t seed = 1; seed <= 300; seed++) {
            seedRandomGenerator(seed);
            // Both ends of the range are included, so a denominator of 7 has eight outcomes and
            // gives one chance in eight.
            const bool expected = rand_range(0, denominator) == 0;
            seedRandomGenerator(seed);
            EXPECT_EQ(monsterSummons(summoner, alwaysUse), expected) << "seed " << seed;
            summoned += expected;
        }
        return summoned;
    }
};

// The denominator is three times the square of the minions, plus one: 0 minions give 1, one gives
// 4 and three give 28. Over 300 seeds that means about 150, 60 and 10 summonings, so the lower
// limits leave ample room.
TEST_F(SummonChanceTest, TheChanceFallsWithTheSquareOfTheMinions) {
    EXPECT_GT(expectDenominator(placeSummoner(STATE_HUNTING, 0), 1), 100) << "one in two";
    EXPECT_GT(expectDenominator(placeSummoner(STATE_HUNTING, 1), 4), 0);
    EXPECT_GT(expectDenominator(placeSummoner(STATE_HUNTING, 3), 28), 0) << "one in 29";
}

// The denominator stays at 7 with no followers and with three, where the ordinary rule would give
// 1 and 28. About 37 of the 300 seeds should summon.
TEST_F(SummonChanceTest, APossessingSummonerAlwaysHasOneChanceInEight) {
    for (int followers : {0, 3}) {
        Creature *summoner = placeSummoner(STATE_HUNTING, followers);
        summoner->info.abilityFlags |= ABILITY_POSSESSES_SUMMONS;
        EXPECT_GT(expectDenominator(summoner, 7), 0);
    }
}

// The argument for always using the ability is true here, so the refusal can come only from the
// missing ability flag.
TEST_F(SummonChanceTest, OnlySummonersSummon) {
    Creature *summoner = placeSummoner(STATE_HUNTING, 0);
    summoner->info.abilityFlags &= ~ABILITY_SUMMONS;
    EXPECT_FALSE(monsterSummons(summoner, true));
}

// For an allied summoner the count is of allies and includes the summoner itself, unlike the count
// of followers for a hunting one.
TEST_F(SummonChanceTest, AnAlliedSummonerWithFiveAlliesStopsUnlessMadeTo) {
    Creature *summoner = placeSummoner(STATE_ALLY, 4); // five allies, the summoner among them
    for (uint32_t seed = 1; seed <= 50; seed++) {
        seedRandomGenerator(seed);
        EXPECT_FALSE(monsterSummons(summoner, false)) << "seed " << seed;
    }
    EXPECT_TRUE(monsterSummons(summoner, true)) << "always use, with at most 49";

    // Three followers and the summoner make four, so the denominator is 49 and the chance one in
    // 50, about six of the 300 seeds.
    Creature *withFewer = placeSummoner(STATE_ALLY, 3); // four allies: 4 * 4 * 3 + 1
    EXPECT_GT(expectDenominator(withFewer, 49), 0);
}

// Brackets the limit from both sides with one growing band. At 50 minions the denominator is 7501,
// so a summoning within 300 seeds is unlikely, and the count returned at the end is not checked.
TEST_F(SummonChanceTest, AlwaysUseGivesOutAtFiftyMinions) {
    Creature *summoner = placeSummoner(STATE_HUNTING, 0);
    for (int i = 0; i < 50; i++) {
        // Fills the room in rows of 14, the width of its floor: number 14 starts the second row at
        // (1, 2), and the last, number 49, stands at (8, 4).
        Creature *minion = placeMonster(Pos{static_cast<int16_t>(1 + i % 14), static_cast<int16_t>(1 + i / 14)},
                                        STATE_HUNTING);
        minion->leader = summoner;
        minion->bookkeepingFlags |= BK_FOLLOWER;
        // The index starts at 0, so at 48 the band has just reached 49.
        if (i == 48) {
            // 49 minions: it summons every time.
            for (uint32_t seed = 1; seed <= 20; seed++) {
                seedRandomGenerator(seed);
                EXPECT_TRUE(monsterSummons(summoner, true)) << "seed " << seed;
            }
        }
    }
    // 50: back to the chance, 1 in 7502.
    expectDenominator(summoner, 50 * 50 * 3 + 1, true);
}

// Each test draws a level, raises or lowers a few cells of the preference map and asks whether
// monsterBlinkToPreferenceMap takes a blink. The last argument is true to seek high values and
// false to seek low ones.
class BlinkChoiceTest : public MonsterMagicTest {
protected:
    Grid preference = nullptr;
    void SetUp() override {
        // The base goes first on the way in and last on the way out, so the grid exists only while
        // the level fixture is set up.
        MonsterMagicTest::SetUp();
        preference = allocGrid();
        // With zero everywhere no landing is better than another, so only the cells a test changes
        // can draw the monster.
        fillGrid(preference, 0);
    }
    void TearDown() override {
        freeGrid(preference);
        MonsterMagicTest::TearDown();
    }
    Creature *placeBlinker(char letter) {
        Creature *monst = placeMonster(letter, STATE_HUNTING, "goblin");
        giveBolts(monst, {BOLT_BLINKING});
        // Gives the cost of a blink a known base, set both in the monster's kind data and in its
        // current value.
        monst->info.attackDuration = monst->attackDuration = 100;
        return monst;
    }
};

// In the small room every blink line runs into a wall two cells away, so
// the landings are the cells of the ring around the monster.
const std::vector<std::string> smallRoom = {
    "#######",
    "#.....#",
    "#.....#",
    "#..c..#",
    "#.....#",
    "#....@#",
    "#######",
};

// The corner is worth 100 and within reach, so only the missing bolt can explain the refusal.
TEST_F(BlinkChoiceTest, AMonsterWithoutABlinkBoltNeverBlinks) {
    loadLevel(smallRoom);
    Creature *monst = placeMonster('c', STATE_HUNTING);
    preference[5][1] = 100;
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, true));
}

TEST_F(BlinkChoiceTest, AFarBetterCellIsReachedByABlinkThatIsAnnouncedAndCharged) {
    loadLevel(smallRoom);
    Creature *monst = placeBlinker('c');
    monst->info.flags |= BEHAVIOR_CASTS_SLOWLY;
    // The monster is at (3, 3), so the corner (5, 1) lies two cells away on a clean diagonal. The
    // neighbouring cells are worth 0, so no step competes with it.
    preference[5][1] = 50; // the far corner up and to the right
    clearMessageArchive();
    ASSERT_TRUE(monsterBlinkToPreferenceMap(monst, preference, true));
    displayCombatText();
    EXPECT_TRUE(archiveHolds("The goblin blinks"));
    // An attack takes 100, and BEHAVIOR_CASTS_SLOWLY doubles it. The blink uses up the turn like
    // any other spell.
    EXPECT_EQ(monst->ticksUntilTurn, 200) << "twice the attack for a slow caster";
    EXPECT_TRUE(samePos(monst->loc, Pos{5, 1})) << "landed at " << monst->loc.x << "," << monst->loc.y;
}

// Along the wall at the right every landing is as good; the first of the
// perimeter cells in order to reach one wins: the corner above.
TEST_F(BlinkChoiceTest, OfEqualLandingsTheFirstInPerimeterOrderIsTaken) {
    loadLevel(smallRoom);
    Creature *monst = placeBlinker('c');
    // The value of a cell is its column. From (3, 3) the best step is worth 4 and the landings at
    // the right wall are worth 5, so the blink is worth it and only the order decides among them.
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            preference[i][j] = i;
        }
    }
    ASSERT_TRUE(monsterBlinkToPreferenceMap(monst, preference, true));
    EXPECT_TRUE(samePos(monst->loc, Pos{5, 1})) << "landed at " << monst->loc.x << "," << monst->loc.y;

    // Downhill from there: the far left column, first reached by the top row's first cell.
    ASSERT_TRUE(monsterBlinkToPreferenceMap(monst, preference, false));
    // The second blink starts from the corner where the first one ended. Only the column is
    // checked, since the whole column has the same value.
    EXPECT_EQ(monst->loc.x, 1) << "landed at " << monst->loc.x << "," << monst->loc.y;
}

TEST_F(BlinkChoiceTest, ABlinkMustBeatTheBestSingleStep) {
    loadLevel(smallRoom);
    Creature *monst = placeBlinker('c');
    preference[5][1] = 50;
    // A tie goes to the step: 50 by blink is not more than 50 on foot. With 49 on the step the
    // blink wins by one. The refused call leaves the monster where it was, so both questions are
    // asked from the same cell.
    preference[3][2] = 50; // the step up is as good
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, true));
    preference[3][2] = 49;
    EXPECT_TRUE(monsterBlinkToPreferenceMap(monst, preference, true));
}

TEST_F(BlinkChoiceTest, DownhillSeeksTheLowestValue) {
    loadLevel(smallRoom);
    Creature *monst = placeBlinker('c');
    fillGrid(preference, 100);
    // On a flat map there is nothing to gain, and a blink is not taken for an equal value.
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, false)) << "nothing lower anywhere";
    // A single low cell separates the two directions: 10 among 100s is no gain uphill but the best
    // landing downhill.
    preference[5][1] = 10;
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, true)) << "uphill, nothing higher";
    EXPECT_TRUE(monsterBlinkToPreferenceMap(monst, preference, false));
}

TEST_F(BlinkChoiceTest, ALandingNextToTheMonsterOnOpenGroundIsNotTakenButRaisesTheBar) {
    loadLevel({
        "#######",
        "#....##",
        "#.....#",
        "#..c..#",
        "#.....#",
        "#....@#",
        "#######",
    });
    Creature *monst = placeBlinker('c');
    // The pillar in the corner stops the diagonal blink next to the monster,
    // where a step would take it as well.
    preference[4][2] = 90;
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, true));
    // A far landing below that bar is still not taken...
    preference[5][4] = 80;
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, true));
    // ... one above it is.
    preference[5][4] = 95;
    EXPECT_TRUE(monsterBlinkToPreferenceMap(monst, preference, true));
}

TEST_F(BlinkChoiceTest, ALandingNextToTheMonsterPastABlockedCornerIsTaken) {
    loadLevel({
        "#######",
        "#....##",
        "#.....#",
        "#..c#.#",
        "#.....#",
        "#....@#",
        "#######",
    });
    Creature *monst = placeBlinker('c');
    // Up and to the right, round the wall beside it: no step gets there.
    preference[4][2] = 90;
    EXPECT_TRUE(monsterBlinkToPreferenceMap(monst, preference, true));
    EXPECT_TRUE(samePos(monst->loc, Pos{4, 2}));
}

TEST_F(BlinkChoiceTest, ALandingTheMonsterAvoidsIsNotTaken) {
    loadLevel({
        "#######",
        "#....%#",
        "#.....#",
        "#..c..#",
        "#.....#",
        "#....@#",
        "#######",
    });
    Creature *monst = placeBlinker('c');
    // The same corner is taken when it is plain floor, so it is the ground there that rules it out
    // and not the distance or the value.
    preference[5][1] = 90; // lava
    EXPECT_FALSE(monsterBlinkToPreferenceMap(monst, preference, true));
}

// The fugitive is in the corridor behind a closed door, out of the player's sight. The test is
// about the map it flees by, so it does not check whether or where it blinks.
TEST_F(BlinkChoiceTest, AFugitiveOutOfSightBlinksOnItsOwnCopyOfTheSafetyMap) {
    loadLevel({
        "################",
        "#@.............#",
        "#..............#",
        "#######+########",
        "#...c..........#",
        "################",
    });
    Creature *monst = placeBlinker('c');
    monst->creatureState = STATE_FLEEING;
    updateVision(false);
    // Starts without a map of its own, so one found after the call must have been made by it.
    ASSERT_EQ(monst->safetyMap, nullptr);
    // Marks the shared safety map as out of date. The flag is true after the call, which shows
    // that the map was worked out again before it was copied.
    rogue.updatedSafetyMapThisTurn = false;
    monsterBlinkToSafety(monst);
    ASSERT_NE(monst->safetyMap, nullptr) << "it keeps where it last fled from";
    EXPECT_TRUE(rogue.updatedSafetyMapThisTurn);
    // Compares the whole grid, so a copy that was only partly filled would fail at the first
    // differing cell.
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            ASSERT_EQ(monst->safetyMap[i][j], safetyMap[i][j]);
        }
    }
    freeGridAndForget(&monst->safetyMap); // the fixture frees only the grids of the monsters it made
}

} // namespace
