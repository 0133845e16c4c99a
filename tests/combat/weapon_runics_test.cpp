// The runics of the player's weapon: every runic forced to wake against the
// same goblin, with its effect, its message, its flash and the weapon becoming
// known; the trigger chance and the victims it spares; the spectral duplicates
// and what they copy of the weapon; and a slaying blade through a whole attack.
#include <gtest/gtest.h>

#include <string>

#include "combat/runics.h"
#include "core/fixed_point.h"
#include "data/colors.h"
#include "data/light_catalog.h"
#include "data/light_ids.h"
#include "dungeon/light.h"
#include "runics_fixture.h"

namespace combattest {
namespace {

// Compares by value, field by field, because a creature holds its own flash colour while the table
// points at the named one. The random parts and the dancing count too, so two colours with the
// same base but a different shimmer are not equal.
bool sameColor(const Color &a, const Color &b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.redRandom == b.redRandom
        && a.greenRandom == b.greenRandom && a.blueRandom == b.blueRandom && a.sharedRandom == b.sharedRandom
        && a.dances == b.dances;
}

// The net enchantment of the sword from SetUp: enchant1 is 3 and the strength required equals the
// player's, so nothing is added or taken away. It has to change together with that setup, since
// the expected durations and counts are worked out from it.
constexpr FixedPoint SWORD_ENCHANT = 3 * FP_ONE;

// One runic and all that can be seen when it wakes. The combat text is used as a format string, so
// a literal percent sign in it would have to be doubled. The effect runs after the blow and gets
// only the victim; whatever else it needs comes from globals.
struct WeaponRunicRow {
    const char *name;
    int16_t runic;
    const char *combatText;    // with "%s" for the weapon's name where it appears; "" none
    const char *postedMessage; // a message posted outside the combat text; nullptr none
    const Color *flash;        // the victim's flash (at full strength when the runic's own), or nullptr
    int32_t flareLight;        // the flare shown instead, or LIGHT_NONE
    bool flareAtPlayer;
    void (*effect)(Creature *goblin);
};

// Durations and counts are taken from the same fp_ functions the game has, so these rows show that
// a runic uses the right function with the right enchantment, not that the formulas themselves
// give particular numbers.
const WeaponRunicRow weaponRunicRows[] = {
    {"speed", W_SPEED, "your %s trembles and time freezes for a moment", nullptr, nullptr,
     SCROLL_ENCHANTMENT_LIGHT, true,
     [](Creature *) { EXPECT_EQ(player.ticksUntilTurn, -1) << "the player acts again at once"; }},
    {"quietus", W_QUIETUS, "the goblin suddenly dies", nullptr, nullptr, QUIETUS_FLASH_LIGHT, false,
     [](Creature *goblin) {
         // The victim can still be examined here because a killed monster is only marked as dying
         // at this point.
         EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);
         EXPECT_EQ(goblin->currentHP, 0);
     }},
    {"paralysis", W_PARALYSIS, "the goblin is frozen in place", nullptr, &yellow, LIGHT_NONE, false,
     [](Creature *goblin) {
         EXPECT_EQ(goblin->status[STATUS_PARALYZED], fp_weaponParalysisDuration(SWORD_ENCHANT));
         EXPECT_EQ(goblin->maxStatus[STATUS_PARALYZED], fp_weaponParalysisDuration(SWORD_ENCHANT));
     }},
    {"multiplicity", W_MULTIPLICITY, "", "spectral duplicate", &pink, LIGHT_NONE, false,
     [](Creature *goblin) {
         // The level held only the goblin before the blow, so whatever else is in the chain was
         // called up by the runic.
         int16_t images = 0;
         for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
             if (monst != goblin) {
                 EXPECT_EQ(monst->creatureState, STATE_ALLY);
                 EXPECT_STREQ(monst->info.monsterName, "spectral sword");
                 images++;
             }
         }
         EXPECT_EQ(images, fp_weaponImageCount(SWORD_ENCHANT));
     }},
    {"slowing", W_SLOWING, "the goblin slows down", nullptr, &green, LIGHT_NONE, false,
     [](Creature *goblin) {
         // The status is only the countdown; the changed movement duration is what makes the
         // goblin slower, so both are checked.
         EXPECT_EQ(goblin->status[STATUS_SLOWED], fp_weaponSlowDuration(SWORD_ENCHANT));
         EXPECT_EQ(goblin->movementDuration, 200);
     }},
    {"confusion", W_CONFUSION, "the goblin looks very confused", nullptr, &confusionGasColor, LIGHT_NONE, false,
     [](Creature *goblin) {
         EXPECT_EQ(goblin->status[STATUS_CONFUSED], fp_weaponConfusionDuration(SWORD_ENCHANT));
         EXPECT_EQ(goblin->maxStatus[STATUS_CONFUSED], fp_weaponConfusionDuration(SWORD_ENCHANT));
     }},
    // Thrown two cells into the wall, it takes two points; the blow's flash is the damage's.
    {"force", W_FORCE, "the goblin slams against a stone wall",
     "you launch the goblin backward with the force of your blow", &white, LIGHT_NONE, false,
     [](Creature *goblin) {
         // The player strikes from (4, 3), so the goblin at (5, 3) flies to the right and stops at
         // x = 7. It had 5 hit points and keeps 3.
         EXPECT_EQ(goblin->loc.x, 7);
         EXPECT_EQ(goblin->loc.y, 3);
         EXPECT_EQ(goblin->currentHP, 5 - 2);
     }},
    {"slaying", W_SLAYING, "the goblin suddenly dies", nullptr, nullptr, SLAYING_FLASH_LIGHT, false,
     [](Creature *goblin) {
         EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);
         EXPECT_EQ(goblin->currentHP, 0);
     }},
    {"mercy", W_MERCY, "the goblin looks healthier", nullptr, &darkRed, LIGHT_NONE, false,
     [](Creature *goblin) { EXPECT_EQ(goblin->currentHP, 5 + 10) << "half its 20 hit points restored"; }},
    {"plenty", W_PLENTY, "", "another goblin appears!", &rainbow, LIGHT_NONE, false,
     [](Creature *goblin) {
         // Counts everything in the chain except the victim, and exactly one clone is wanted.
         int16_t clones = 0;
         for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
             if (monst != goblin) {
                 EXPECT_STREQ(monst->info.monsterName, "goblin");
                 EXPECT_TRUE(monst->bookkeepingFlags & BK_WILL_FLASH) << "the clone shimmers too";
                 EXPECT_TRUE(sameColor(monst->flashColor, rainbow));
                 clones++;
             }
         }
         EXPECT_EQ(clones, 1);
     }},
};

// Most tests here follow one pattern: put a goblin at (5, 3), wield a runic, seed the stream so
// that the next percent roll is known, then call magicWeaponHit directly. Nothing may draw a
// random number between the seeding and the hit, or the chosen roll is spent elsewhere. The last
// test goes through attack instead.
class WeaponRunicTest : public RunicTest {};

TEST_F(WeaponRunicTest, EveryRunicForcedToWakeHasItsEffectMessageAndFlashAndIsLearned) {
    for (const WeaponRunicRow &row : weaponRunicRows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        clearMessageArchive();
        deleteAllFlares();
        // Well away from the -1 that speed sets, so the change can be seen.
        player.ticksUntilTurn = 100;
        rogue.disturbed = false;
        Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
        // Low enough that mercy's 10 points fit under the maximum of 20, and high enough to
        // survive being thrown against the wall.
        goblin->currentHP = 5;
        // Rewrites the weapon's flags, which also forgets that the previous row's runic was
        // identified.
        wieldRunic(row.runic);
        // Needed by the slaying row, which kills only the class named here.
        weapon.vorpalEnemy = MC_GOBLIN;
        char expectedText[200];
        // Rows without a "%s" simply ignore the extra argument.
        std::snprintf(expectedText, sizeof(expectedText), row.combatText, nameOf(weapon).c_str());

        // A runic wakes when the roll is below its chance, so 0 wakes any runic whose chance is
        // above nothing. It comes last before the hit, after the name has been built, so that the
        // hit gets this roll.
        seedWithNextPercentRoll(0); // below every chance the sword has
        magicWeaponHit(goblin, &weapon, false);

        EXPECT_TRUE(combatTextWas(expectedText)) << expectedText << " / now: " << combatTextNow();
        if (row.postedMessage != nullptr) {
            EXPECT_TRUE(messagePosted(row.postedMessage));
        }
        // Runics shown by a flare must leave the victim without a flash, which the other branch
        // checks.
        if (row.flash != nullptr) {
            EXPECT_TRUE(goblin->bookkeepingFlags & BK_WILL_FLASH);
            EXPECT_TRUE(sameColor(goblin->flashColor, *row.flash));
            // Force shows the flash of the collision damage, whose strength is not fixed at 100.
            if (row.runic != W_FORCE) {
                EXPECT_EQ(goblin->flashStrength, 100);
            }
        } else {
            EXPECT_FALSE(goblin->bookkeepingFlags & BK_WILL_FLASH);
        }
        if (row.flareLight != LIGHT_NONE) {
            // Flares were cleared at the top of the loop, so the one counted here is this row's.
            // The ASSERT also guards the reads of flares[0] below.
            ASSERT_EQ(rogue.flareCount, 1);
            EXPECT_EQ(rogue.flares[0]->light, &lightCatalog[row.flareLight]);
            const Pos at = row.flareAtPlayer ? player.loc : goblin->loc;
            EXPECT_EQ(rogue.flares[0]->xLoc, at.x);
            EXPECT_EQ(rogue.flares[0]->yLoc, at.y);
        }
        row.effect(goblin);
        // Reset to false before the blow, so it was the waking runic that set it.
        EXPECT_TRUE(rogue.disturbed);
        EXPECT_TRUE(weapon.flags & ITEM_RUNIC_IDENTIFIED) << "seen at work, the runic is known";
    }
    deleteAllFlares();
}

// A weapon of the runic whose chance is exactly `chance`, searched over the
// kinds and enchantments; false when there is none.
bool weaponWithChance(Item *theItem, int16_t runic, int16_t chance) {
    // Works directly on the item passed in. On success it is left with the kind and enchantment
    // that matched, ready to use; on failure it keeps the last combination tried, so callers have
    // to check the result.
    for (int16_t kind = 0; kind < NUMBER_WEAPON_KINDS; kind++) {
        for (int16_t enchant = 0; enchant <= 50; enchant++) {
            theItem->kind = kind;
            theItem->enchant1 = enchant;
            theItem->enchant2 = runic;
            if (runicWeaponChance(theItem, false, 0) == chance) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(WeaponRunicTest, AnUnreadyVictimDoublesTheChanceUpToHalfwayToCertainty) {
    struct Row {
        const char *name;
        int16_t chance;
        bool backstabbed;
        int16_t effective;
    };
    // The chance becomes the smaller of twice itself and the midpoint between itself and 100. For
    // 30 that is 60 against 65, so 60; for 80 it is 160 against 90, so 90.
    const Row rows[] = {
        {"30 against a ready victim", 30, false, 30},
        {"30 against a sleeper", 30, true, 60},
        {"80 against a sleeper", 80, true, 90},
        {"80 against a ready victim", 80, false, 80},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Sets the kind, enchantment and runic on the weapon itself, which is why wieldRunic is
        // not called below.
        ASSERT_TRUE(weaponWithChance(&weapon, W_CONFUSION, row.chance));
        // Tries both sides of the limit: with an effective chance of 60, a roll of 59 must wake
        // the runic and a roll of 60 must not.
        for (const int16_t roll : {static_cast<int16_t>(row.effective - 1), row.effective}) {
            clearLevelOfMonsters();
            Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
            rogue.weapon = &weapon;
            // Confirms that the weapon still has the plain chance when wielded, so that any
            // difference comes from the backstab.
            ASSERT_EQ(runicWeaponChance(&weapon, false, 0), row.chance);
            seedWithNextPercentRoll(roll);
            magicWeaponHit(goblin, &weapon, row.backstabbed);
            EXPECT_EQ(goblin->status[STATUS_CONFUSED] > 0, roll < row.effective) << "roll " << roll;
        }
    }
}

TEST_F(WeaponRunicTest, ASlayingBladeAlwaysKillsItsClassAndNeverTouchesAnother) {
    struct Row {
        const char *name;
        int16_t slainClass;
        uint32_t defenderFlags;
        bool slain;
        const char *text;
    };
    // The inanimate goblin dies as well, though other runics spare such victims; only the wording
    // changes, from dying to shattering.
    const Row rows[] = {
        {"a goblin, against goblins", MC_GOBLIN, 0, true, "the goblin suddenly dies"},
        {"an inanimate goblin, against goblins", MC_GOBLIN, BEHAVIOR_INANIMATE, true, "the goblin suddenly shatters"},
        {"a goblin, against jellies", MC_JELLY, 0, false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The two ends of the percent roll. A kill on 99 means the chance is a full 100, and a
        // survivor on 0 means it is nothing at all.
        for (const int16_t roll : {0, 99}) {
            clearLevelOfMonsters();
            clearMessageArchive();
            // The text of the previous kill would otherwise still be there when the spared goblin
            // is expected to leave it empty.
            combatText[0] = '\0';
            Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
            goblin->info.flags |= row.defenderFlags;
            wieldRunic(W_SLAYING);
            weapon.vorpalEnemy = row.slainClass;
            const uint32_t seed = seedWithNextPercentRoll(roll);
            magicWeaponHit(goblin, &weapon, false);
            EXPECT_EQ(static_cast<bool>(goblin->bookkeepingFlags & BK_IS_DYING), row.slain) << "roll " << roll;
            EXPECT_TRUE(combatTextWas(row.text)) << row.text << " / now: " << combatTextNow();
            if (!row.slain) {
                // Only the jelly row gets here. This check draws numbers and seeds the stream
                // again, so it has to come after the hit.
                EXPECT_TRUE(nothingDrawnSince(seed)) << "a chance of nothing is not rolled";
                EXPECT_FALSE(weapon.flags & ITEM_RUNIC_IDENTIFIED);
            }
        }
    }
    deleteAllFlares();
}

TEST_F(WeaponRunicTest, TheVictimsARunicSparesRollNothing) {
    struct Row {
        const char *name;
        int16_t runic;
        uint32_t behavior;
        uint32_t bookkeeping;
        bool triggers;
    };
    // A dying victim is spared by runics that act on it, but speed and multiplicity work for the
    // player and still wake. Inanimate and invulnerable victims are shown here with confusion.
    const Row rows[] = {
        {"confusion on an inanimate victim", W_CONFUSION, BEHAVIOR_INANIMATE, 0, false},
        {"confusion on an invulnerable victim", W_CONFUSION, BEHAVIOR_INVULNERABLE, 0, false},
        {"quietus on a dying victim", W_QUIETUS, 0, BK_IS_DYING, false},
        {"confusion on a dying victim", W_CONFUSION, 0, BK_IS_DYING, false},
        {"speed on a dying victim", W_SPEED, 0, BK_IS_DYING, true},
        {"multiplicity on a dying victim", W_MULTIPLICITY, 0, BK_IS_DYING, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
        goblin->info.flags |= row.behavior;
        goblin->bookkeepingFlags |= row.bookkeeping;
        wieldRunic(row.runic);
        // Speed needs a turn to shorten; with the player already due to act at once it would teach
        // nothing.
        player.ticksUntilTurn = 100;
        const uint32_t seed = seedWithNextPercentRoll(0);
        // Struck as a backstab with a roll of 0, the best case for waking, so a runic that stays
        // quiet was held back by the victim and not by luck.
        magicWeaponHit(goblin, &weapon, true);
        // The identified flag serves as the sign that the runic woke, since wieldRunic cleared it
        // just before.
        EXPECT_EQ(static_cast<bool>(weapon.flags & ITEM_RUNIC_IDENTIFIED), row.triggers);
        if (!row.triggers) {
            // Sparing the victim has to be decided before the roll. A draw made and then ignored
            // would shift every later random result in the game.
            EXPECT_TRUE(nothingDrawnSince(seed));
            EXPECT_EQ(goblin->status[STATUS_CONFUSED], 0);
        }
        goblin->bookkeepingFlags &= ~BK_IS_DYING; // let the fixture's end of level free it as a living one
    }
}

TEST_F(WeaponRunicTest, WhatThePlayerDoesNotSeeTeachesNothing) {
    // A submerged victim: no flash and no message, so the runic stays unknown.
    Creature *eel = monsterAt(5, 3, "eel", MK_EEL);
    // Marks the eel as under water now; the behaviour flag on the next line says that it is a
    // creature able to submerge.
    eel->bookkeepingFlags |= BK_SUBMERGED;
    eel->info.flags |= BEHAVIOR_SUBMERGES;
    wieldRunic(W_PARALYSIS);
    seedWithNextPercentRoll(0);
    magicWeaponHit(eel, &weapon, false);
    EXPECT_GT(eel->status[STATUS_PARALYZED], 0) << "the runic still works";
    EXPECT_FALSE(eel->bookkeepingFlags & BK_WILL_FLASH);
    EXPECT_EQ(combatTextNow(), "");
    EXPECT_FALSE(weapon.flags & ITEM_RUNIC_IDENTIFIED);

    // Speed while the player already acts at once: nothing said, nothing learned.
    clearLevelOfMonsters();
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    wieldRunic(W_SPEED);
    // The very value speed would set, so the runic has nothing left to change.
    player.ticksUntilTurn = -1;
    seedWithNextPercentRoll(0);
    magicWeaponHit(goblin, &weapon, false);
    EXPECT_EQ(combatTextNow(), "");
    EXPECT_FALSE(weapon.flags & ITEM_RUNIC_IDENTIFIED);
    deleteAllFlares();
}

TEST_F(WeaponRunicTest, SpectralDuplicatesFightForThePlayerAndSwingAsTheWeaponDoes) {
    struct Row {
        const char *name;
        int16_t kind;
        uint32_t weaponFlags;
        int16_t enchant;
        const char *imageName;
        uint32_t abilities;
        int16_t attackDurationPercent; // of the spectral image's own
    };
    // Names too long for the image are cut to a shorter word: the broadsword's becomes "sword",
    // the war hammer's "hammer" and the incendiary dart's "weapon", while "war pike" fits whole.
    // The flags decide the rest: sweeping, staggering, piercing and reaching become abilities, a
    // quick weapon halves the attack duration and a staggering one doubles it.
    const Row rows[] = {
        {"a sword", SWORD, 0, 3, "spectral sword", 0, 100},
        {"an axe sweeps", AXE, ITEM_ATTACKS_ALL_ADJACENT, 3, "spectral axe", ABILITY_HITS_ALL_ADJACENT, 100},
        {"a broadsword's long name", BROADSWORD, 0, 3, "spectral sword", 0, 100},
        {"a war hammer staggers", WAR_HAMMER, ITEM_ATTACKS_STAGGER, 3, "spectral hammer", ABILITY_KNOCKS_BACK, 200},
        {"a war pike pierces", WAR_PIKE, ITEM_ATTACKS_PENETRATE, 3, "spectral war pike", ABILITY_HITS_TWO_IN_LINE, 100},
        {"a war axe", WAR_AXE, ITEM_ATTACKS_ALL_ADJACENT, 3, "spectral war axe", ABILITY_HITS_ALL_ADJACENT, 100},
        {"an incendiary dart's long name", INCENDIARY_DART, 0, 3, "spectral weapon", 0, 100},
        {"a rapier is quick", RAPIER, ITEM_ATTACKS_QUICKLY, 3, "spectral rapier", 0, 50},
        {"a whip reaches", WHIP, ITEM_ATTACKS_EXTEND, 3, "spectral whip", ABILITY_WHIP_ATTACK, 100},
        {"a highly enchanted sword", SWORD, 0, 12, "spectral sword", 0, 100},
    };
    // Read from the catalog, so the percentages in the table hold whatever the base duration is.
    const int16_t catalogAttackDuration = monsterCatalog[MK_SPECTRAL_SWORD].attackDuration;
    bool sawOne = false;
    bool sawSeveral = false;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        clearMessageArchive();
        Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
        wieldRunic(W_MULTIPLICITY);
        weapon.kind = row.kind;
        // Added after wieldRunic, which assigns the flags whole and would wipe them out.
        weapon.flags |= row.weaponFlags;
        weapon.enchant1 = row.enchant;
        // Worked out once the row's enchantment is in place. The strength required stays at
        // SetUp's 12 although the kind changes, so the kind brings no strength penalty.
        const FixedPoint enchant = fp_netEnchant(&weapon);
        const int16_t count = fp_weaponImageCount(enchant);
        (count == 1 ? sawOne : sawSeveral) = true;
        seedWithNextPercentRoll(0);
        magicWeaponHit(goblin, &weapon, false);

        // Everything in the chain except the goblin, as the level was emptied at the top of the
        // loop.
        const std::vector<Creature *> images = newcomers({goblin});
        ASSERT_EQ(static_cast<int16_t>(images.size()), count);
        for (Creature *image : images) {
            expectSpectralImageOfThePlayer(image, row.imageName);
            // Asks only that the wanted abilities are present, so a row with 0 places no demand
            // here.
            EXPECT_EQ(image->info.abilityFlags & row.abilities, row.abilities);
            EXPECT_EQ(image->attackDuration, catalogAttackDuration * row.attackDurationPercent / 100);
            // Five points for each whole point of enchantment: 3 gives 115 and 12 gives 160.
            // Dividing by FP_ONE turns the fixed-point number back into a whole one.
            EXPECT_EQ(image->info.accuracy, 100 + 5 * (enchant / FP_ONE));
            // The images strike with the damage range the player has at that moment, not with one
            // of their own from the catalog.
            EXPECT_EQ(image->info.damage.lower, player.info.damage.lower);
            EXPECT_EQ(image->info.damage.upper, player.info.damage.upper);
            EXPECT_EQ(image->status[STATUS_LIFESPAN_REMAINING], fp_weaponImageDuration(enchant));
            EXPECT_EQ(image->maxStatus[STATUS_LIFESPAN_REMAINING], fp_weaponImageDuration(enchant));
            // The images gather round the victim, at most two cells away, and none may be placed
            // on the player's own cell.
            EXPECT_LE(distanceBetween(image->loc.x, image->loc.y, goblin->loc.x, goblin->loc.y), 2);
            EXPECT_FALSE(image->loc.x == player.loc.x && image->loc.y == player.loc.y);
        }
        const std::string name = nameOf(weapon);
        // The message has a singular and a plural form, chosen by the number of images that
        // appeared.
        const std::string expected = count == 1
            ? "Your " + name + " emits a flash of light, and a spectral duplicate appears!"
            : "Your " + name + " emits a flash of light, and spectral duplicates appear!";
        EXPECT_TRUE(messagePosted(expected.c_str())) << expected;
        EXPECT_TRUE(weapon.flags & ITEM_RUNIC_IDENTIFIED);
    }
    // If the image counts changed so that the enchantments of 3 and 12 no longer gave both one and
    // several, one wording would go untried without notice; this makes the test fail instead.
    EXPECT_TRUE(sawOne && sawSeveral) << "both wordings of the message were seen";
}

TEST_F(WeaponRunicTest, ASlayingBladeWakesThroughAWholeAttackOnASleeper) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    goblin->creatureState = STATE_SLEEPING;
    wieldRunic(W_SLAYING);
    // No seed is chosen in this test, because a slaying blade needs no lucky roll against its own
    // class.
    weapon.vorpalEnemy = MC_GOBLIN;
    EXPECT_TRUE(attack(&player, goblin, false));
    EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);
    std::string text;
    // The blow on the sleeper and the runic's kill may be shown as separate texts, so they are
    // joined and each phrase is looked for anywhere in the result.
    for (const std::string &shown : combatTextsShown()) {
        text += shown + " / ";
    }
    EXPECT_NE(text.find("the goblin in its sleep"), std::string::npos) << text;
    EXPECT_NE(text.find("the goblin suddenly dies"), std::string::npos) << text;
    EXPECT_TRUE(weapon.flags & ITEM_RUNIC_IDENTIFIED);
    deleteAllFlares();
}

} // namespace
} // namespace combattest
