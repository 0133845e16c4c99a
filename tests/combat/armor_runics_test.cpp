// The runics of the player's armour answering a goblin's blow: every runic
// forced to act with its change to the damage, its message and the armour
// becoming known; the partial absorption that goes unnoticed, the blow shared
// between three, the spectral images, reprisal's kill, a known runic's
// silence, and immunity through a whole attack.
#include <gtest/gtest.h>

#include <string>

#include "combat/runics.h"
#include "core/fixed_point.h"
#include "data/colors.h"
#include "data/light_ids.h"
#include "dungeon/map.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "runics_fixture.h"

namespace combattest {
namespace {

// An even blow whose shares are easy to tell apart: doubled it is 20, halved it is 5, and split in
// three it rounds up to 4.
constexpr int16_t BLOW = 10;

class ArmorRunicTest : public RunicTest {
protected:
    // The runic's answer to a blow of BLOW from the attacker; the message it leaves.
    std::string answer(Creature *attacker, int16_t *damage, bool melee = true) {
        char returnString[ARMOR_RUNIC_MESSAGE_LENGTH];
        // The filling holds no terminator, so a row that expects "" passes only if the runic
        // itself wrote an empty string.
        std::fill(std::begin(returnString), std::end(returnString), 'x'); // whatever was there before
        *damage = BLOW;
        // The damage goes in and comes out through the same pointer. It has just been set to BLOW,
        // so the value a caller's variable held before does not matter.
        applyArmorRunicEffect(returnString, attacker, damage, melee);
        return returnString;
    }
};

// One runic and what its answer should be. The shared assertions use the plain fields, and check
// looks at whatever else that runic changes in the world.
struct ArmorRunicRow {
    const char *name;
    int16_t runic;
    int32_t forcedRoll;   // the next rand_range(0, 99), or -1 when the runic rolls nothing of that kind
    int16_t damage;       // after the runic; -1: computed by the row's check
    const char *text;     // with "%s" for the armour's name; "" for none
    bool learned;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get what
    // they need as arguments.
    void (*check)(Creature *goblin, const Item &armor, int16_t damage);
};

// Stands in for rows with nothing more to look at, so the loop can call check without testing for
// null.
void noCheck(Creature *, const Item &, int16_t) {}

const ArmorRunicRow armorRunicRows[] = {
    {"multiplicity", A_MULTIPLICITY, 0, BLOW, "Your %s flashes, and spectral images of the goblin appear!", true,
     [](Creature *goblin, const Item &armor, int16_t) {
         // The level is emptied before each row, so any monster other than the goblin must be an
         // image made by this blow.
         int16_t images = 0;
         for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
             if (monst != goblin) {
                 EXPECT_STREQ(monst->info.monsterName, "spectral goblin");
                 images++;
             }
         }
         // The expected count comes from the armour's net enchantment through the game's own
         // formula, not from a number fixed here.
         EXPECT_EQ(images, fp_armorImageCount(fp_netEnchant(&armor)));
     }},
    {"mutuality with no one to share it", A_MUTUALITY, -1, BLOW, "", false, noCheck},
    {"absorption", A_ABSORPTION, -1, 0, "your %s pulses and absorbs the blow!", true, noCheck},
    {"reprisal", A_REPRISAL, -1, BLOW, "your %s pulses and the goblin shudders in pain!", true,
     [](Creature *goblin, const Item &armor, int16_t) {
         // The goblin starts with 20 hit points. The division drops fractions, so a percentage of
         // 5 would give 10 * 5 / 100 = 0, which is raised to 1: reprisal costs the attacker at
         // least one point.
         EXPECT_EQ(goblin->currentHP, 20 - std::max(1, BLOW * fp_armorReprisalPercent(fp_netEnchant(&armor)) / 100));
     }},
    {"immunity against goblins", A_IMMUNITY, -1, 0, "", true, noCheck},
    {"reflection", A_REFLECTION, -1, BLOW, "", false, noCheck},
    {"respiration", A_RESPIRATION, -1, BLOW, "", false, noCheck},
    {"dampening", A_DAMPENING, -1, BLOW, "", false, noCheck},
    {"burden", A_BURDEN, 0, BLOW, "your %s suddenly feels heavier!", true,
     [](Creature *, const Item &armor, int16_t) { EXPECT_EQ(armor.strengthRequired, 13); }},
    {"vulnerability", A_VULNERABILITY, -1, 2 * BLOW, "your %s pulses and you are wracked with pain!", true, noCheck},
    {"immolation", A_IMMOLATION, 0, BLOW, "", true,
     [](Creature *, const Item &, int16_t) {
         // The player's own cell must be burning, not merely a neighbour.
         EXPECT_TRUE(cellHasTerrainFlag(player.loc.x, player.loc.y, T_FIRE)) << "flames burst out around the player";
     }},
};

// The rows share one level and one message archive, so both are cleared at the start of each
// round. The armour is then prepared, the random generator seeded, and the blow answered last,
// because any draw in between would spoil the forced roll.
TEST_F(ArmorRunicTest, EveryRunicForcedToActChangesTheBlowSaysSoAndIsLearned) {
    for (const ArmorRunicRow &row : armorRunicRows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        clearMessageArchive();
        Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
        wearRunic(row.runic);
        // The class that immunity turns aside. It is set for all rows, though the goblin row for
        // immunity is the one that depends on it.
        armor.vorpalEnemy = MC_GOBLIN;
        // The starting point for burden, whose check expects one more, 13.
        armor.strengthRequired = 12;
        armor.enchant1 = row.runic == A_ABSORPTION ? 12 : 0; // able to take a whole blow
        // Absorption rolls within its own range, so it needs a different seeding from the runics
        // that roll a percentage. Rows with -1 that are not absorption leave the generator as it
        // is.
        if (row.runic == A_ABSORPTION) {
            // A blow no larger than what the armour takes off it.
            seedWithNextRollAtLeast(0, fp_armorAbsorptionMax(fp_netEnchant(&armor)), BLOW);
        } else if (row.forcedRoll >= 0) {
            seedWithNextPercentRoll(row.forcedRoll);
        }
        if (row.runic == A_IMMOLATION) {
            // A key to acknowledge the alarm.
            queueHeadlessEvent(
                InputEvent{.eventType = EVENT_KEY, .param1 = ' ', .param2 = 0, .controlKey = false, .shiftKey = false});
        }
        int16_t damage = 0;
        const std::string text = answer(goblin, &damage);
        char expected[200];
        // The row's text serves as the format. For rows without "%s" the surplus argument is
        // simply ignored, which gives "" for the silent ones.
        std::snprintf(expected, sizeof(expected), row.text, nameOf(armor).c_str());
        EXPECT_EQ(text, expected);
        EXPECT_EQ(damage, row.damage);
        // The mask yields an integer with one bit set, not 1, so it is turned into a bool before
        // the comparison.
        EXPECT_EQ(static_cast<bool>(armor.flags & ITEM_RUNIC_IDENTIFIED), row.learned);
        if (row.runic == A_IMMOLATION) {
            // Immolation leaves the returned text empty, and its words must be found in the
            // message archive instead.
            EXPECT_TRUE(messagePosted(("flames suddenly explode out of your " + nameOf(armor) + "!").c_str()))
                << "said at once, not left to the caller";
        }
        row.check(goblin, armor, damage);
    }
}

TEST_F(ArmorRunicTest, TheRunicsOfChanceStayQuietWhenTheRollFails) {
    struct Row {
        const char *name;
        int16_t runic;
        int32_t roll;
    };
    // The same three runics act on a roll of 0 in the table above. These higher rolls must leave
    // the blow, the armour and the level as they were.
    const Row rows[] = {
        {"multiplicity at 33", A_MULTIPLICITY, 33},
        {"burden at 10", A_BURDEN, 10},
        {"immolation at 10", A_IMMOLATION, 10},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
        // Putting the runic on anew has to undo the previous round, since the checks below expect
        // a strength of 12 and an unlearned runic.
        wearRunic(row.runic);
        seedWithNextPercentRoll(row.roll);
        int16_t damage = 0;
        EXPECT_EQ(answer(goblin, &damage), "");
        EXPECT_EQ(damage, BLOW);
        EXPECT_EQ(armor.strengthRequired, 12);
        // With the goblin excepted, nobody may have appeared on the level.
        EXPECT_TRUE(newcomers({goblin}).empty());
        EXPECT_FALSE(armor.flags & ITEM_RUNIC_IDENTIFIED);
    }
}

// The blow is built from the roll that is about to come, so the remainder is known exactly
// whatever the seed turns out to be.
TEST_F(ArmorRunicTest, AbsorptionSpeaksOnlyOfAWholeBlowTakenBeforeItIsKnown) {
    struct Row {
        const char *name;
        int16_t beyondAbsorbed; // the blow minus what the armour takes off it
        bool known;
        int16_t damage;
        bool speaks;
    };
    const Row rows[] = {
        {"a blow larger than the absorption", 3, false, 3, false},
        {"a blow just the absorption", 0, false, 0, true},
        {"a blow smaller than the absorption", -1, false, 0, true},
        {"a whole blow taken by known armour", 0, true, 0, false},
    };
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        wearRunic(A_ABSORPTION);
        armor.enchant1 = 5;
        if (row.known) {
            armor.flags |= ITEM_RUNIC_IDENTIFIED;
        }
        // The upper end of the absorption roll at this enchantment. The check below demands room
        // for more than one result.
        const int16_t most = fp_armorAbsorptionMax(fp_netEnchant(&armor));
        ASSERT_GE(most, 2);
        // Seeds the generator and returns the roll it will give next. If that were 4, the first
        // row would strike for 7 and leave 3, and the third would strike for 3 and leave 0, not
        // -1.
        const int32_t absorbed = seedWithNextRollAtLeast(0, most, 1);
        char returnString[ARMOR_RUNIC_MESSAGE_LENGTH];
        int16_t damage = static_cast<int16_t>(absorbed + row.beyondAbsorbed);
        // Called directly, because answer() would overwrite the prepared damage with BLOW.
        applyArmorRunicEffect(returnString, goblin, &damage, true);
        EXPECT_EQ(damage, row.damage);
        const std::string spoken = "your " + nameOf(armor) + " pulses and absorbs the blow!";
        EXPECT_EQ(std::string(returnString), row.speaks ? spoken : "");
        // A partial absorption teaches nothing. The runic is known afterwards if it spoke now or
        // was known already.
        EXPECT_EQ(static_cast<bool>(armor.flags & ITEM_RUNIC_IDENTIFIED), row.speaks || row.known);
    }
}

// The player stands at (4, 3), with the attacker to the east, kobold and jackal to the west and
// north, a friend to the south and a rat out of reach. That leaves three to share: the player and
// the two bystanders.
TEST_F(ArmorRunicTest, MutualitySharesTenDamageAsFourForEachOfThree) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    Creature *kobold = monsterAt(3, 3, "kobold", MK_KOBOLD);
    Creature *jackal = monsterAt(4, 2, "jackal", MK_JACKAL);
    Creature *ally = monsterAt(4, 4, "dog", MK_JACKAL);
    // Changed after placing, so the dog differs from the other neighbours in its allegiance.
    ally->creatureState = STATE_ALLY;
    Creature *far = monsterAt(1, 1, "rat", MK_RAT);
    wearRunic(A_MUTUALITY);
    int16_t damage = 0;
    EXPECT_EQ(answer(goblin, &damage),
              "Your " + nameOf(armor) + " pulses, and the damage is shared with the other adjacent enemies!");
    // Ten split in three is rounded up to 4 for each, so 12 points are dealt in all. The player's
    // share is what remains in damage.
    EXPECT_EQ(damage, 4);
    EXPECT_EQ(kobold->currentHP, 20 - 4);
    EXPECT_EQ(jackal->currentHP, 20 - 4);
    EXPECT_EQ(goblin->currentHP, 20) << "the attacker shares nothing";
    EXPECT_EQ(ally->currentHP, 20) << "nor does a friend";
    EXPECT_EQ(far->currentHP, 20) << "nor one out of reach";
    EXPECT_TRUE(armor.flags & ITEM_RUNIC_IDENTIFIED);

    // Known, it shares in silence; a sharer it kills is reported.
    kobold->currentHP = 2;
    // Immunity to weapons takes the jackal out of the sharing. Kobold and player are left with 5
    // each, more than the kobold's 2 hit points.
    jackal->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS;
    EXPECT_EQ(answer(goblin, &damage), "");
    EXPECT_EQ(damage, (BLOW + 1) / 2) << "one sharer left: halves";
    EXPECT_TRUE(kobold->bookkeepingFlags & BK_IS_DYING);
    // The death is reported through the combat text, because the returned message stays empty for
    // a known runic.
    EXPECT_NE(combatTextNow().find("the kobold dies"), std::string::npos) << combatTextNow();
}

TEST_F(ArmorRunicTest, MutualityWithOneSharerNamesIt) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    // Diagonally next to the player, which counts as adjacent.
    Creature *kobold = monsterAt(3, 4, "kobold", MK_KOBOLD);
    wearRunic(A_MUTUALITY);
    int16_t damage = 0;
    // With a single sharer the message names it instead of speaking of the other enemies. Ten is
    // halved, so the kobold drops from 20 to 15.
    EXPECT_EQ(answer(goblin, &damage), "Your " + nameOf(armor) + " pulses, and the damage is shared with the kobold!");
    EXPECT_EQ(damage, 5);
    EXPECT_EQ(kobold->currentHP, 15);
}

TEST_F(ArmorRunicTest, SpectralImagesOfTheAttackerServeThePlayerForThreeTurns) {
    struct Row {
        const char *name;
        const char *attackerName;
        const char *imageName;
    };
    // The image normally takes the attacker's name after "spectral". For the longer name the
    // general "spectral clone" is expected instead.
    const Row rows[] = {
        {"a short name", "goblin", "spectral goblin"},
        {"a long name", "goblin conjurer", "spectral clone"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        Creature *goblin = monsterAt(5, 3, row.attackerName, MK_GOBLIN);
        // The attacker is loaded with powers, a hold and discord, precisely the things its images
        // must not inherit. The checks below look for each of them on the copies.
        goblin->info.abilityFlags |= ABILITY_SUMMONS | ABILITY_FEATURE_ON_DEATH;
        goblin->bookkeepingFlags |= BK_SEIZING;
        goblin->status[STATUS_DISCORDANT] = 4;
        wearRunic(A_MULTIPLICITY);
        armor.enchant1 = 6; // more than one image
        const int16_t count = fp_armorImageCount(fp_netEnchant(&armor));
        seedWithNextPercentRoll(0);
        int16_t damage = 0;
        // The returned text is not wanted here, only the images the call leaves on the level.
        answer(goblin, &damage);
        const std::vector<Creature *> images = newcomers({goblin});
        ASSERT_EQ(static_cast<int16_t>(images.size()), count);
        for (Creature *image : images) {
            expectSpectralImageOfThePlayer(image, row.imageName);
            EXPECT_EQ(image->currentHP, 1);
            EXPECT_EQ(image->info.maxHP, 1);
            EXPECT_EQ(image->info.defense, 0);
            // The lifespan and its maximum must both be 3, or the record would disagree with
            // itself about how much time has passed.
            EXPECT_EQ(image->status[STATUS_LIFESPAN_REMAINING], 3);
            EXPECT_EQ(image->maxStatus[STATUS_LIFESPAN_REMAINING], 3);
            EXPECT_EQ(image->status[STATUS_DISCORDANT], 0);
            EXPECT_EQ(image->info.intrinsicLightType, SPECTRAL_IMAGE_LIGHT);
            EXPECT_EQ(image->info.foreColor, &spectralImageColor);
            EXPECT_TRUE(image->info.flags & BEHAVIOR_ANIMATED_BY_MAGIC);
            EXPECT_FALSE(image->info.abilityFlags & (ABILITY_SUMMONS | ABILITY_FEATURE_ON_DEATH));
            EXPECT_FALSE(image->bookkeepingFlags & (BK_SEIZING | BK_SEIZED));
        }
        // Stripping the powers must touch the copy alone, not the record it was made from.
        EXPECT_TRUE(goblin->info.abilityFlags & ABILITY_SUMMONS) << "the attacker keeps its own powers";
    }
}

TEST_F(ArmorRunicTest, AnImageLeavesBehindWhatTheAttackerCarriesAndTheAttackerStaysOnTheMap) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    // Filled in by hand, and nothing here marks the map for it: its location is the goblin's cell,
    // yet the goblin is the monster that stands there.
    Creature *rider = new Creature{}; // carried along, as the attacker's record says, at its cell
    created.push_back(rider);
    rider->info = monsterCatalog[MK_RAT];
    rider->loc = goblin->loc;
    rider->mutationIndex = -1;
    goblin->carriedMonster = rider;
    wearRunic(A_MULTIPLICITY);
    seedWithNextPercentRoll(0);
    int16_t damage = 0;
    answer(goblin, &damage);
    const std::vector<Creature *> images = newcomers({goblin});
    // Fatal, because with no images the loop below would check nothing and still pass.
    ASSERT_FALSE(images.empty());
    for (Creature *image : images) {
        EXPECT_EQ(image->carriedMonster, nullptr);
    }
    EXPECT_EQ(goblin->carriedMonster, rider) << "the attacker keeps its own";
    // The image starts as a copy with the attacker's location. Removing what it carries must not
    // clear the flag of that cell, so both the flag and the lookup are checked.
    EXPECT_TRUE(pmap[5][3].flags & HAS_MONSTER) << "the copy sent away did not take the attacker off the map";
    EXPECT_EQ(monsterAtLoc(5, 3), goblin);
    // The rider is also held in created, so the goblin's link to it is cut before the test ends.
    goblin->carriedMonster = nullptr;
}

TEST_F(ArmorRunicTest, MultiplicityAndReprisalAnswerOnlyBlowsOfTheLivingAtHand) {
    struct Row {
        const char *name;
        int16_t runic;
        uint32_t attackerFlags;
        bool melee;
    };
    // Each runic is refused once for distance and once for the nature of the attacker, so the two
    // conditions are tested apart.
    const Row rows[] = {
        {"multiplicity from afar", A_MULTIPLICITY, 0, false},
        {"multiplicity against the inanimate", A_MULTIPLICITY, BEHAVIOR_INANIMATE, true},
        {"reprisal from afar", A_REPRISAL, 0, false},
        {"reprisal against the invulnerable", A_REPRISAL, BEHAVIOR_INVULNERABLE, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
        goblin->info.flags |= row.attackerFlags;
        wearRunic(row.runic);
        // A roll of 0 would make multiplicity act, so silence here comes from the conditions. The
        // seed is kept to show that they are tested before any number is drawn.
        const uint32_t seed = seedWithNextPercentRoll(0);
        int16_t damage = 0;
        EXPECT_EQ(answer(goblin, &damage, row.melee), "");
        EXPECT_EQ(goblin->currentHP, 20);
        EXPECT_TRUE(newcomers({goblin}).empty());
        EXPECT_TRUE(nothingDrawnSince(seed));
        EXPECT_FALSE(armor.flags & ITEM_RUNIC_IDENTIFIED);
    }
}

TEST_F(ArmorRunicTest, ReprisalThatKillsSaysSoEvenWhenKnown) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    // One hit point is enough for a certain kill, since reprisal takes at least one whatever the
    // enchantment.
    goblin->currentHP = 1;
    wearRunic(A_REPRISAL);
    armor.flags |= ITEM_RUNIC_IDENTIFIED;
    int16_t damage = 0;
    // A killing blow is spoken of although the runic is already known, unlike the wound further
    // down.
    EXPECT_EQ(answer(goblin, &damage), "your " + nameOf(armor) + " pulses and the goblin drops dead!");
    EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);

    // Known, a wound it survives goes without a word.
    clearLevelOfMonsters();
    Creature *other = monsterAt(5, 3, "goblin", MK_GOBLIN);
    // The armour is the same and still known, so only the goblin's health differs from the first
    // half.
    EXPECT_EQ(answer(other, &damage), "");
    EXPECT_LT(other->currentHP, 20);
}

TEST_F(ArmorRunicTest, KnownVulnerabilityStillDoublesInSilence) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    wearRunic(A_VULNERABILITY);
    armor.flags |= ITEM_RUNIC_IDENTIFIED;
    int16_t damage = 0;
    // Knowledge silences the message but must leave the effect alone: 10 still becomes 20.
    EXPECT_EQ(answer(goblin, &damage), "");
    EXPECT_EQ(damage, 2 * BLOW);
}

TEST_F(ArmorRunicTest, ImmunityTurnsAsideAWholeAttackOfItsClassOnly) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    wearRunic(A_IMMUNITY);
    armor.vorpalEnemy = MC_GOBLIN;
    // This goes through the whole attack instead of calling the runic directly. The attack still
    // counts as a hit although it takes nothing from the player.
    EXPECT_TRUE(attack(goblin, &player, false));
    EXPECT_EQ(player.currentHP, visiontest::PLAYER_MAX_HP);
    EXPECT_NE(combatTextNow().find("but does no damage"), std::string::npos) << combatTextNow();
    EXPECT_TRUE(armor.flags & ITEM_RUNIC_IDENTIFIED);

    clearLevelOfMonsters();
    combatText[0] = '\0';
    Creature *kobold = monsterAt(5, 3, "kobold", MK_KOBOLD);
    wearRunic(A_IMMUNITY);
    armor.vorpalEnemy = MC_GOBLIN;
    EXPECT_TRUE(attack(kobold, &player, false));
    // The kobold is outside the armour's class, so its blow of 2 lands in full and the runic stays
    // unknown.
    EXPECT_EQ(player.currentHP, visiontest::PLAYER_MAX_HP - 2);
    EXPECT_FALSE(armor.flags & ITEM_RUNIC_IDENTIFIED);
}

} // namespace
} // namespace combattest
