// The examined creature's paragraph: its numbers are the combat formulas'
// own, reckoned from what the player knows of weapon and armour; the pack's
// known staffs and wands say what they would do; and the sentences of
// flavour, mutation, captivity, allies, cargo and traits read as designed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "combat/combat_fixture.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/monster_details.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "items/item_kind_questions.h"
#include "items/item.h"
#include "items/items.h"
#include "support/message_escapes.h"
#include "ui/display_buffer.h"

namespace combattest {
namespace {

// Checks the text that monsterDetails writes about a creature against numbers worked out
// separately in the test. The helpers build a monster from the catalog and equip the player,
// setting the player's defense and damage by hand as equipping would. The sentence builders then
// call the same combat formulas on that state and compose the wording expected. Because the
// formulas read the global player and rogue, an expected sentence must be built while the state it
// describes is still in place. Later tests cover staffs and wands, special sentences, the trait
// list, short buffers and the box on screen.
class MonsterDetailsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        seedRandomGenerator(19);
        // Every percentage of the player's health is reckoned from this 40 unless a test lowers
        // currentHP.
        player.currentHP = player.info.maxHP = 40;
    }

    void TearDown() override {
        // The equipment pointers are cleared before the base teardown, so that it runs with
        // nothing worn or wielded from this test.
        rogue.weapon = rogue.armor = nullptr;
        CombatTest::TearDown();
    }

    // A goblin of the catalog, as generation leaves it (regeneration in thousandths).
    Creature *catalogMonster(int32_t kind, int16_t x = 6, int16_t y = 3) {
        Creature *monst = addMonster(x, y, 100);
        monst->info = monsterCatalog[kind];
        monst->info.monsterID = kind;
        // A catalog value of 20 turns becomes 20000 here; the trait test sets its own values in
        // the same unit.
        monst->info.turnsBetweenRegen *= 1000;
        monst->currentHP = monst->info.maxHP;
        monst->movementDuration = monst->info.movementDuration;
        monst->attackDuration = monst->info.attackDuration;
        monst->creatureState = STATE_HUNTING;
        monst->mutationIndex = -1;
        monst->targetWaypointIndex = -1;
        return monst;
    }

    Item *packItem(uint16_t category, int16_t kind, char letter) {
        Item *theItem = addPackItem(category, kind);
        // The letter is quoted in the staff sentences, as in "(e)", so each item of a test gets
        // its own.
        theItem->inventoryLetter = letter;
        return theItem;
    }

    // Puts on armour and sets the player's defense at once, from the state at the time of the
    // call. Anything that bears on the net enchantment, such as rogue.strength, must therefore be
    // set beforehand, and a later change to the armour does not reach the defense by itself.
    Item *wornArmor(int16_t armorValue, int16_t enchant, bool identified) {
        Item *armor = packItem(ARMOR, 2, 'a');
        armor->armor = armorValue;
        armor->enchant1 = enchant;
        armor->strengthRequired = 13;
        armor->flags |= ITEM_EQUIPPED | (identified ? ITEM_IDENTIFIED : 0u);
        rogue.armor = armor;
        // As the equipment would have it: the armour, its enchantment and strength.
        player.info.defense = static_cast<int16_t>(armorValue + 10 * fp_netEnchant(armor) / FP_ONE);
        return armor;
    }

    // Leaves two damage ranges behind: the weapon keeps its plain one, while the player's is
    // scaled by the enchantment. The test of the unknown weapon depends on telling them apart.
    Item *wieldedWeapon(RandomRange damage, int16_t enchant, bool identified) {
        Item *weapon = packItem(WEAPON, 1, 'b');
        weapon->damage = damage;
        weapon->enchant1 = enchant;
        weapon->strengthRequired = 12;
        weapon->flags |= ITEM_EQUIPPED | (identified ? ITEM_IDENTIFIED : 0u);
        rogue.weapon = weapon;
        // The player's own range carries the enchantment.
        const FixedPoint factor = fp_damageFraction(fp_netEnchant(weapon));
        // Both ends are truncated to whole points: a factor of 1.25 turns 4 to 8 into 5 to 10. The
        // clump is carried over unscaled.
        player.info.damage = {static_cast<int16_t>(damage.lower * factor / FP_ONE),
                              static_cast<int16_t>(damage.upper * factor / FP_ONE), damage.clump};
        return weapon;
    }

    // Plain wording with the colour escapes removed, for tests that care only about the text;
    // rawParagraph keeps them for tests of colour.
    static std::string paragraph(Creature *monst) {
        char buf[MONSTER_DETAILS_LENGTH];
        monsterDetails(buf, sizeof(buf), monst);
        return withoutEscapes(buf);
    }

    static std::string rawParagraph(Creature *monst) {
        char buf[MONSTER_DETAILS_LENGTH];
        monsterDetails(buf, sizeof(buf), monst);
        return buf;
    }

    static std::string nameOf(Item *theItem, bool details, bool article) {
        char buf[1000];
        itemName(theItem, buf, sizeof(buf), details, article, nullptr);
        return buf;
    }

    static bool contains(const std::string &text, const std::string &part) {
        return text.find(part) != std::string::npos;
    }

    static bool endsWith(const std::string &text, const std::string &end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    static int count(const std::string &text, const std::string &part) {
        int n = 0;
        // The search resumes one character after each match, so overlapping matches would be
        // counted too.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            n++;
        }
        return n;
    }

    static std::string percent(int value) {
        return std::to_string(value) + "%";
    }

    static std::string hitsText(int hits) {
        return std::to_string(hits) + (hits > 1 ? " hits." : " hit.");
    }

    // The danger sentence's numbers as the combat formulas give them.
    std::string dangerSentence(Creature *monst) {
        const int16_t chance = hitProbability(monst, &player);
        const int h = player.currentHP;
        const int64_t adjust = fp_monsterDamageAdjustmentAmount(monst);
        const int maxDamage = static_cast<int>(monst->info.damage.upper * adjust / FP_ONE);
        // The sum of both ends is halved only after scaling, so no half point is lost early.
        // Damage of 2 to 5 with an adjustment of one against 40 health gives 7 x 100 / 2 / 40 =
        // 8.75, shown as 8%.
        const int typical = static_cast<int>((monst->info.damage.lower + monst->info.damage.upper) * adjust * 100
                                             / 2 / h / FP_ONE);
        // Division rounded up: with 40 health and a worst hit of 5, (40 + 4) / 5 gives 8 hits. The
        // lower bound of 1 keeps the count from reaching zero.
        const int hits = std::max(1, (h + maxDamage - 1) / maxDamage);
        return "The goblin has a " + percent(chance) + " chance to hit you, typically hits for " + percent(typical)
            + " of your current health, and at worst, could defeat you in " + hitsText(hits);
    }

    // The range and chance are passed in because an unknown weapon is described by its plain
    // damage, an identified one by the player's scaled damage.
    std::string attackSentence(Creature *monst, RandomRange damage, int16_t chance) {
        const int hp = monst->currentHP;
        // Here the average is cut to a whole number before the percentage is taken, unlike in
        // dangerSentence. Damage of 4 to 8 against 15 health gives 6 x 100 / 15 = 40%, while 2 to
        // 5 would count as 3, not 3.5.
        const int typical = (damage.lower + damage.upper) / 2 * 100 / hp;
        const int hits = std::max(1, (hp + damage.upper - 1) / damage.upper);
        return "You have a " + percent(chance) + " chance to hit the goblin, typically hit for " + percent(typical)
            + " of its current health, and at best, could defeat it in " + hitsText(hits);
    }
};

TEST_F(MonsterDetailsTest, TheNumbersAreTheCombatFormulasAndFollowTheArmour) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    // Less than full health, so that percentages taken from the maximum instead of the current
    // health would show up as wrong.
    goblin->currentHP = 11;
    wornArmor(30, 0, true);
    const std::string light = paragraph(goblin);
    EXPECT_TRUE(contains(light, dangerSentence(goblin))) << light;
    EXPECT_TRUE(contains(light, attackSentence(goblin, player.info.damage, hitProbability(&player, goblin)))) << light;

    wornArmor(90, 2, true); // heavier and enchanted: the goblin hits less often
    const std::string heavy = paragraph(goblin);
    EXPECT_TRUE(contains(heavy, dangerSentence(goblin))) << heavy;
    EXPECT_NE(hitProbability(goblin, &player), 0);
    // Worked out with the second armour already on. Finding this chance in the later paragraph and
    // not in the earlier one shows that the text follows the defense.
    const std::string lightChance = "goblin has a " + percent(hitProbability(goblin, &player)) + " chance";
    EXPECT_TRUE(contains(heavy, lightChance));
    EXPECT_FALSE(contains(light, lightChance)) << "the armour changed the number";

    player.currentHP = 7; // fewer hits to fall
    EXPECT_TRUE(contains(paragraph(goblin), dangerSentence(goblin)));
}

TEST_F(MonsterDetailsTest, UnknownArmourCountsOnlyItsKindAndTheStrength) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    // Strength has to be lowered before wornArmor runs, because that helper fixes the defense as
    // it is called.
    rogue.strength = 11; // two short of the armour's 13
    Item *armor = wornArmor(50, 3, false);
    const int16_t realDefense = player.info.defense;
    // The defense as the player may reckon it: the armour value of 50 and the strength modifier,
    // without the hidden enchantment of 3. It is swapped in just long enough to ask for the
    // chance, then the real value returns before the paragraph is written.
    player.info.defense = static_cast<int16_t>(50 + 10 * fp_strengthModifier(armor) / FP_ONE);
    const int16_t knownChance = hitProbability(goblin, &player);
    player.info.defense = realDefense;
    ASSERT_NE(knownChance, hitProbability(goblin, &player)) << "the hidden enchantment must matter here";

    const std::string text = paragraph(goblin);
    EXPECT_TRUE(contains(text, "has a " + percent(knownChance) + " chance to hit you")) << text;
    // Asking for a description must not change the fight: a defense left at the reckoned value
    // would alter every later attack on the player.
    EXPECT_EQ(player.info.defense, realDefense) << "the player's defense is put back";

    identify(armor);
    EXPECT_TRUE(contains(paragraph(goblin), "has a " + percent(hitProbability(goblin, &player)) + " chance to hit you"));
}

TEST_F(MonsterDetailsTest, AnUnknownWeaponHidesItsEnchantmentUntilIdentified) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    // The defense is fixed so that the weapon's enchantment makes a difference to the chance; the
    // ASSERT_NE below stops the test if it does not.
    goblin->info.defense = 40;
    Item *weapon = wieldedWeapon({4, 8, 1}, 4, false);
    // The hit chance is asked for twice, with the enchantment taken out and then put back, giving
    // the numbers expected before and after identification.
    weapon->enchant1 = 0;
    const int16_t unknownChance = hitProbability(&player, goblin);
    weapon->enchant1 = 4;
    const int16_t knownChance = hitProbability(&player, goblin);
    ASSERT_NE(unknownChance, knownChance);

    const std::string hidden = paragraph(goblin);
    // Both halves must hide the enchantment: the chance is the one for enchantment 0, and the
    // damage is the weapon's plain 4 to 8, not player.info.damage.
    EXPECT_TRUE(contains(hidden, attackSentence(goblin, weapon->damage, unknownChance))) << hidden;
    EXPECT_EQ(weapon->enchant1, 4) << "the enchantment is put back";

    identify(weapon);
    const std::string known = paragraph(goblin);
    EXPECT_TRUE(contains(known, attackSentence(goblin, player.info.damage, knownChance))) << known;
}

TEST_F(MonsterDetailsTest, AKnownWandOfDominationSaysItsChanceOnce) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    goblin->currentHP = 9; // of 15
    // Two wands of one kind, both identified below, show that the sentence is given once for the
    // kind and not once for each wand.
    Item *first = packItem(WAND, 4, 'c');
    Item *second = packItem(WAND, 4, 'd');
    ASSERT_EQ(boltEffectForItem(first), BE_DOMINATION);
    EXPECT_FALSE(contains(paragraph(goblin), "domination")) << "an unknown wand says nothing";

    identify(first);
    identify(second);
    const std::string sentence = "A wand of domination will have a " + percent(wandDominate(goblin))
        + " chance of success at the goblin's current health level.";
    const std::string text = paragraph(goblin);
    EXPECT_EQ(count(text, "A wand of domination"), 1) << text;
    EXPECT_TRUE(contains(text, sentence)) << text;
    // The colour escape stands before the line break here, whereas the cargo and talent sentences
    // have it after the break and indent.
    EXPECT_TRUE(contains(rawParagraph(goblin), escapeFor(itemMessageColor) + "\n     " + sentence));

    goblin->currentHP = 2; // below a fifth: sure to work
    EXPECT_TRUE(contains(paragraph(goblin), "A wand of domination will always succeed at the goblin's current health level."));
    goblin->currentHP = 15;
    EXPECT_TRUE(contains(paragraph(goblin), "A wand of domination will fail at the goblin's current health level."));
    // Health is still 15, where a hostile goblin gets the "will fail" sentence, so its absence is
    // due to the change of state alone.
    goblin->creatureState = STATE_ALLY;
    EXPECT_FALSE(contains(paragraph(goblin), "domination")) << "an ally needs no dominating";
}

TEST_F(MonsterDetailsTest, StaffSentencesFollowTheirFormulas) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    Item *fire = packItem(STAFF, 1, 'e');
    // Enchantment and charges are set together as for a full staff; the expected damage is worked
    // out from the enchantment.
    fire->enchant1 = fire->charges = 3;
    identify(fire);
    Item *poison = packItem(STAFF, 2, 'f');
    poison->enchant1 = poison->charges = 2;
    identify(poison);
    const std::string fireName = nameOf(fire, false, false);
    const std::string poisonName = nameOf(poison, false, false);
    const FixedPoint three = 3 * FP_ONE;

    std::string text = paragraph(goblin);
    // The goblin is at its full 15 health, hence the divisor. Percentages are truncated: 7 points
    // of damage would read 7 x 100 / 15 = 46%.
    EXPECT_TRUE(contains(text, "Your " + fireName + " (e) will hit the goblin for between "
                                   + percent(fp_staffDamageLow(three) * 100 / 15) + " and "
                                   + percent(fp_staffDamageHigh(three) * 100 / 15) + " of its current health."))
        << text;
    EXPECT_TRUE(contains(text, "Your " + poisonName + " (f) will poison the goblin for "
                                   + percent(fp_staffPoison(2 * FP_ONE) * 100 / 15) + " of its current health."))
        << text;

    goblin->currentHP = 2; // less than the least it can do
    EXPECT_TRUE(contains(paragraph(goblin), "Your " + fireName + " (e) will kill the goblin in one hit."));
    // Health is still 2, so this also shows that immunity to fire takes precedence over the
    // sentence about killing in one hit.
    goblin->status[STATUS_IMMUNE_TO_FIRE] = 1000;
    EXPECT_TRUE(contains(paragraph(goblin), "Your " + fireName + " (e) will not harm the goblin."));
    goblin->info.flags |= BEHAVIOR_INANIMATE;
    EXPECT_TRUE(contains(paragraph(goblin), "Your " + poisonName + " (f) will not affect the goblin."));
}

TEST_F(MonsterDetailsTest, AStaffWhoseChargesAreUnknownSaysNothingOfItsDamage) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    Item *lightning = packItem(STAFF, 0, 'g');
    lightning->enchant1 = 2;
    char sentence[400];
    // The check runs only if the kind is still unknown at this point. An empty string is expected
    // along with the false result, so a caller may print the buffer either way; it is
    // uninitialised before the call.
    if (!itemKindIdentified(lightning)) {
        EXPECT_FALSE(staffOrWandEffectOnMonsterDescription(sentence, sizeof(sentence), lightning, goblin));
        EXPECT_STREQ(sentence, "");
    }
    // Known kind, unknown charges: the damage is not told.
    identify(lightning);
    // Takes back what is known of this one staff while the knowledge of its kind, held apart from
    // the item's flags, can remain.
    lightning->flags &= ~(ITEM_IDENTIFIED | ITEM_MAX_CHARGES_KNOWN);
    if (itemKindIdentified(lightning)) {
        EXPECT_FALSE(staffOrWandEffectOnMonsterDescription(sentence, sizeof(sentence), lightning, goblin));
    }
    lightning->flags |= ITEM_MAX_CHARGES_KNOWN | ITEM_IDENTIFIED;
    EXPECT_TRUE(staffOrWandEffectOnMonsterDescription(sentence, sizeof(sentence), lightning, goblin));
    Item *haste = packItem(STAFF, 10, 'h');
    identify(haste);
    EXPECT_FALSE(staffOrWandEffectOnMonsterDescription(sentence, sizeof(sentence), haste, goblin))
        << "a staff of haste is not among the described effects";
    // An identified potion is neither staff nor wand, so the function must turn it down by
    // category.
    Item *potion = packItem(POTION, 2, 'i');
    identify(potion);
    EXPECT_FALSE(staffOrWandEffectOnMonsterDescription(sentence, sizeof(sentence), potion, goblin));
}

TEST_F(MonsterDetailsTest, AnEelOnDryLandWrithesAndHasNoFlavourLine) {
    Creature *eel = catalogMonster(MK_EEL);
    const std::string text = paragraph(eel);
    // A reverse search limited to position 0 can match only at the very start, so this tests a
    // prefix: the sentence has to open the paragraph in the place of the flavour text.
    EXPECT_EQ(text.rfind("     The eel writhes helplessly on dry land.\n     ", 0), 0u) << text;
    EXPECT_FALSE(contains(text, monsterText[MK_EEL].flavorText));

    // This is the cell where catalogMonster puts a creature by default, so the same eel is now in
    // water.
    pmap[6][3].layers[LIQUID_LAYER] = DEEP_WATER;
    const std::string swimming = paragraph(eel);
    EXPECT_EQ(swimming.rfind("     " + std::string(monsterText[MK_EEL].flavorText) + "\n     ", 0), 0u) << swimming;
    EXPECT_FALSE(contains(swimming, "writhes"));
}

TEST_F(MonsterDetailsTest, ATotemDealsNoDirectDamage) {
    Creature *totem = catalogMonster(MK_GOBLIN_TOTEM);
    const std::string text = paragraph(totem);
    EXPECT_TRUE(contains(text, "The goblin totem deals no direct damage.\n     ")) << text;
    // The colour escape must stand directly before the sentence, with nothing in between.
    EXPECT_TRUE(contains(rawParagraph(totem), escapeFor(badMessageColor) + "The goblin totem deals no direct damage."));
}

TEST_F(MonsterDetailsTest, APoisonerCountsTheHitsToAFatalDose) {
    Creature *spider = catalogMonster(MK_GOBLIN);
    spider->info.abilityFlags |= ABILITY_POISONS;
    // The typical poisoning is the average of the range, (3 + 5) / 2 = 4 turns.
    spider->info.damage = {3, 5, 1};
    player.currentHP = 40;
    // (0 + k x 5) x (0 + k) stays below 40 for k = 0, 1, 2: fatal in 3.
    const std::string chance = percent(hitProbability(spider, &player));
    // The products for k = 1, 2 and 3 are 5, 20 and 45. The third is the first to reach 40,
    // because each hit adds both duration and strength to the poison.
    EXPECT_TRUE(contains(paragraph(spider), "The goblin has a " + chance
                                                + " chance to poison you, typically poisons for 4 turns, and at worst, "
                                                  "could fatally poison you in 3 hits."));
    player.status[STATUS_POISONED] = 20;
    player.poisonAmount = 2; // already 40 to come: no hit is needed
    // 20 turns at 2 a turn already make 40, the whole of the player's health, so the count would
    // be zero and the clause about the worst case is dropped.
    EXPECT_TRUE(contains(paragraph(spider), "The goblin has a " + chance
                                                + " chance to poison you and typically poisons for 4 turns."));
}

TEST_F(MonsterDetailsTest, ImmunityArmourAndASlayingWeaponSayTheirOwnSentences) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    Item *armor = wornArmor(40, 0, true);
    // The rune must be marked as identified as well as present; enchant2 says which rune it is,
    // and vorpalEnemy the class of monster it concerns.
    armor->flags |= ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED;
    armor->enchant2 = A_IMMUNITY;
    armor->vorpalEnemy = MC_GOBLIN;
    Item *weapon = wieldedWeapon({3, 5, 1}, 0, true);
    weapon->flags |= ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED;
    weapon->enchant2 = W_SLAYING;
    weapon->vorpalEnemy = MC_GOBLIN;
    const std::string text = paragraph(goblin);
    EXPECT_TRUE(contains(text, "Your " + nameOf(armor, false, false) + " renders you immune to the goblin.")) << text;
    EXPECT_TRUE(contains(text, "Your " + nameOf(weapon, false, false) + " will slay the goblin in one stroke.")) << text;

    // Only the class changes and both runes stay known, so the sentences must vanish because the
    // goblin is no ogre.
    armor->vorpalEnemy = MC_OGRE;
    weapon->vorpalEnemy = MC_OGRE;
    const std::string other = paragraph(goblin);
    EXPECT_FALSE(contains(other, "immune")) << other;
    EXPECT_FALSE(contains(other, "slay")) << other;
}

TEST_F(MonsterDetailsTest, AlliesCaptivesAndTheUntouchableGetTheirSentences) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    goblin->creatureState = STATE_ALLY;
    EXPECT_TRUE(contains(paragraph(goblin), "Your goblin is your ally.\n     "));
    goblin->newPowerCount = 1;
    EXPECT_TRUE(contains(paragraph(goblin), "Your goblin is your ally.\n     It seems ready to learn something new."));
    // One talent is worded as "something new", several as a number, so both forms are tried.
    goblin->newPowerCount = 3;
    const std::string raw = rawParagraph(goblin);
    EXPECT_TRUE(contains(raw, "\n     " + escapeFor(advancementMessageColor) + "It seems ready to learn 3 new talents."));

    goblin->creatureState = STATE_HUNTING;
    goblin->bookkeepingFlags |= BK_CAPTIVE;
    EXPECT_TRUE(contains(paragraph(goblin), "The goblin is being held captive."));
    // Captivity is lifted again so that the next checks look at an ordinary hostile goblin.
    goblin->bookkeepingFlags &= ~BK_CAPTIVE;

    goblin->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS;
    EXPECT_TRUE(contains(paragraph(goblin), "The goblin is immune to your attacks."));
    // The goblin is still immune to weapons here, so a player without damage gets this sentence
    // even against an immune monster.
    player.info.damage = {0, 0, 1};
    EXPECT_TRUE(contains(paragraph(goblin), "You deal no direct damage."));
}

TEST_F(MonsterDetailsTest, FlavourMutationTrapAndCargo) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    goblin->mutationIndex = 1; // its description starts with a pronoun
    // The goblin stands in this cell, and being inside crystal is what brings out the sentence
    // about being trapped.
    pmap[6][3].layers[DUNGEON_LAYER] = CRYSTAL_WALL;
    goblin->carriedItem = new Item{};
    goblin->carriedItem->category = POTION;
    goblin->carriedItem->quantity = 1;
    // The item is entered in ownedItems for the fixture and detached from the goblin at the end of
    // the test, so that the goblin no longer points to it at teardown.
    ownedItems.push_back(goblin->carriedItem);

    char mutation[sizeof(mutationCatalog[1].description)];
    std::snprintf(mutation, sizeof(mutation), "%s", mutationCatalog[1].description);
    // The catalog text holds pronoun escapes, so the expected text is resolved for this goblin and
    // then capitalised, in that order, since the sentence may begin with an escape.
    resolvePronounEscapes(mutation, goblin);
    upperCase(mutation);
    const std::string raw = rawParagraph(goblin);
    const std::string text = withoutEscapes(raw.c_str());
    // One long prefix fixes the order of the opening lines: flavour, mutation, then the trap, each
    // indented by five spaces.
    EXPECT_EQ(text.rfind("     " + std::string(monsterText[MK_GOBLIN].flavorText) + "\n     " + mutation + "\n     "
                             + "The goblin is trapped in " + tileCatalog[CRYSTAL_WALL].description + ".\n     ",
                         0),
              0u)
        << text;
    // The mutation in its own colour, then back to white.
    const size_t at = raw.find(mutation);
    ASSERT_NE(at, std::string::npos);
    // Guards the index below: at is unsigned, and subtracting from a smaller value would wrap
    // round to a huge position.
    ASSERT_GE(at, static_cast<size_t>(COLOR_ESCAPE_LENGTH));
    EXPECT_EQ(raw[at - COLOR_ESCAPE_LENGTH], COLOR_ESCAPE);
    // The 6 counts the line break and the five spaces of the indent; the escape back to white
    // follows them.
    EXPECT_EQ(raw.substr(at + std::strlen(mutation), 6 + COLOR_ESCAPE_LENGTH),
              "\n     " + escapeFor(white));
    EXPECT_EQ(std::string(mutation).rfind("It has been", 0), 0u);
    EXPECT_TRUE(contains(raw, "\n     " + escapeFor(itemMessageColor) + "The goblin has "
                                  + nameOf(goblin->carriedItem, true, true) + "."));
    // A dollar sign marks a pronoun escape, so one left in the text would be an unresolved
    // pronoun.
    EXPECT_FALSE(contains(raw, "$")) << "every pronoun is resolved";
    goblin->carriedItem = nullptr;
}

TEST_F(MonsterDetailsTest, TheTraitSentenceListsSpeedRegenerationSpellsAndFlags) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    EXPECT_TRUE(contains(rawParagraph(goblin), "\n     " + escapeFor(white) + "The goblin "));
    const std::string plain = paragraph(goblin);
    // The sentence is begun before the traits are known, so without any it ends after the name and
    // its space.
    EXPECT_TRUE(endsWith(plain, "\n     The goblin ")) << "no traits: the name and a blank: " << plain;

    goblin->attackDuration = 50;
    goblin->movementDuration = 200;
    goblin->info.turnsBetweenRegen = 0;
    goblin->info.bolts[0] = BOLT_SPARK;
    // Ability and behaviour flags are assigned, not added, which drops whatever the catalog gave
    // the goblin and makes the expected list exact.
    goblin->info.abilityFlags = ABILITY_SEIZES;
    goblin->info.flags = BEHAVIOR_FLIES | BEHAVIOR_MALE;
    goblin->bookkeepingFlags |= BK_SEIZED;
    std::string expected = "The goblin attacks quickly, moves slowly, does not regenerate, ";
    char spark[BOLT_ABILITY_DESCRIPTION_LENGTH];
    std::snprintf(spark, sizeof(spark), "%s", boltCatalog[BOLT_SPARK].abilityDescription);
    resolvePronounEscapes(spark, goblin);
    // The order is part of the check: speeds, regeneration, bolts, abilities, behaviour, then the
    // passing state from bookkeepingFlags. "His" comes from BEHAVIOR_MALE, and the last item is
    // joined by "and".
    expected += std::string(spark) + ", immobilizes his prey, flies and has been immobilized.";
    const std::string text = paragraph(goblin);
    EXPECT_TRUE(endsWith(text, "\n     " + expected)) << text;

    // A duration of 100 counts as normal speed and adds no trait, for attack and movement alike.
    goblin->attackDuration = 100;
    goblin->movementDuration = 100;
    // 3000 thousandths are 3 turns between points of health, which is told as quick; the 0 used
    // above means no regeneration.
    goblin->info.turnsBetweenRegen = 3000;
    goblin->info.bolts[0] = 0;
    goblin->info.abilityFlags = 0;
    goblin->info.flags = 0;
    goblin->bookkeepingFlags &= ~BK_SEIZED;
    const std::string quick = paragraph(goblin);
    EXPECT_TRUE(endsWith(quick, "\n     The goblin regenerates quickly.")) << quick;
}

TEST_F(MonsterDetailsTest, AShortBufferIsNeverOverrun) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    char buf[64];
    std::memset(buf, 'x', sizeof(buf));
    // The size given is smaller than the real buffer, so the bytes from 40 to 63 act as a margin
    // in which a write past the limit would show.
    monsterDetails(buf, 40, goblin);
    EXPECT_LT(std::strlen(buf), 40u);
    for (size_t i = 40; i < sizeof(buf); i++) {
        EXPECT_EQ(buf[i], 'x');
    }
    Item *wand = packItem(WAND, 4, 'c');
    identify(wand);
    char sentence[16];
    std::memset(sentence, 'x', sizeof(sentence));
    EXPECT_TRUE(staffOrWandEffectOnMonsterDescription(sentence, 10, wand, goblin));
    // With a size of 10 the text is cut to 9 characters and the terminator takes index 9, so index
    // 10 must still hold its filler. A shortened sentence still counts as success.
    EXPECT_EQ(std::strlen(sentence), 9u);
    EXPECT_EQ(sentence[10], 'x');
}

TEST_F(MonsterDetailsTest, TheDetailsBoxShowsTheParagraphBesideTheCreature) {
    Creature *goblin = catalogMonster(MK_GOBLIN);
    auto saved = std::make_unique<ScreenCopy>();
    printMonsterDetails(goblin, saved->cells);
    // The drawn box must be committed before headlessCell is read, as the loop below looks at the
    // resulting screen.
    commitDraws();
    std::string screen;
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
        for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
            const uint16_t c = headlessCell(x, y).character;
            // Characters outside printable ASCII, such as map glyphs, become blanks so that the
            // screen can be searched as plain text.
            screen += (c >= 32 && c < 127) ? static_cast<char>(c) : ' ';
        }
        screen += '\n';
    }
    // Only single words are sought, because the box may wrap a sentence over several rows, and
    // each row ends in a line break here.
    EXPECT_TRUE(contains(screen, "chance")) << screen;
    EXPECT_TRUE(contains(screen, "goblin")) << screen;
}

} // namespace
} // namespace combattest
