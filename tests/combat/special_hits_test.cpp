// What a monster's blow does besides damage: every hit ability against the
// player with its effect and message; the thief's choice and share of the
// pack and its flight; the acid's floor; the player immune to the attacker;
// the poison and the knock-back that reach any victim; and the blows through
// whole attacks.
#include <gtest/gtest.h>

#include <string>

#include "combat/runics.h"
#include "data/colors.h"
#include "runics_fixture.h"

namespace combattest {
namespace {

// Calls specialHit directly with attackers that carry chosen abilities, then checks what the blow
// left on the player, the worn armour, the pack and the attacker. The player, the pack list and
// the armor member are shared by the rows of a table, so each loop puts back what the last row
// changed before it strikes again. Stolen items pass between the pack list and the thief's
// carriedItem, and the tests clear that pointer before the thief is discarded. The last test makes
// the same kinds of blow through attack, where the damage is rolled instead of handed in.
class SpecialHitTest : public RunicTest {
protected:
    // Overwrites the ability flags instead of adding to them, so only the abilities under test can
    // act. The attacker stands at (5, 3), directly right of a player at (4, 3).
    Creature *attackerWith(uint32_t ability, const char *name, int32_t kind) {
        Creature *monst = monsterAt(5, 3, name, kind);
        monst->info.abilityFlags = ability;
        return monst;
    }

    // Plain leather armour worn by the player.
    void wearPlainArmor() {
        // Assigning the flags whole drops the ITEM_RUNIC that SetUp put there and any
        // ITEM_PROTECTED left by an earlier row. The enchantment in enchant1 is left alone, so
        // callers set it themselves.
        armor.flags = ITEM_EQUIPPED;
        armor.enchant2 = 0;
        rogue.armor = &armor;
    }

    // Passes true for both switches that nameOf leaves false; the theft message is compared with
    // this longer form of the name.
    static std::string fullName(const Item *theItem) {
        char name[ITEM_NAME_LENGTH];
        itemName(theItem, name, sizeof(name), true, true, nullptr);
        return name;
    }
};

// The check is a plain function pointer, so the lambdas in the table cannot capture the fixture.
// The attacker and the armour are therefore handed in, while the player and the map are reached as
// globals.
struct HitAbilityRow {
    const char *name;
    const char *monster;
    int32_t kind;
    uint32_t ability;
    const char *said; // posted or in the combat text; nullptr for nothing
    void (*check)(Creature *attacker, const Item &armor);
};

const HitAbilityRow hitAbilityRows[] = {
    {"the acid mound corrodes armour", "acid mound", MK_ACID_MOUND, ABILITY_CORRODES_ARMOR,
     "your leather armor weakens!",
     [](Creature *, const Item &armor) {
         // The loop sets enchant1 to 0 before the blow, so one corrosion leaves -1.
         EXPECT_EQ(armor.enchant1, -1);
         // The armour's base value is 30 and one point of enchantment counts for 10, so the
         // defence must drop to 20 in the same blow and not wait for the armour to be put on
         // again.
         EXPECT_EQ(player.info.defense, 30 - 10) << "the bonuses follow the armour";
     }},
    {"the toad's bite brings visions", "toad", MK_TOAD, ABILITY_HIT_CAUSES_HALLUCINATION, "you begin to hallucinate",
     [](Creature *, const Item &) {
         // From no hallucination at all, one bite gives 20 turns, and the maximum starts at the
         // same figure.
         EXPECT_EQ(player.status[STATUS_HALLUCINATING], 20);
         EXPECT_EQ(player.maxStatus[STATUS_HALLUCINATING], 20);
     }},
    {"the wisp sets the player alight", "wisp", MK_WISP, ABILITY_HIT_SETS_ON_FIRE, "you catch fire",
     [](Creature *, const Item &) { EXPECT_GT(player.status[STATUS_BURNING], 0); }},
    {"the spider poisons", "spider", MK_SPIDER, ABILITY_POISONS, "scalding poison fills your veins",
     [](Creature *, const Item &) {
         // The loop passes 4 as the blow's damage, and that number becomes the poison's duration;
         // its strength is a separate count, 1 after a single bite.
         EXPECT_EQ(player.status[STATUS_POISONED], 4);
         EXPECT_EQ(player.poisonAmount, 1);
     }},
    {"the ogre knocks the player back", "ogre", MK_OGRE, ABILITY_KNOCKS_BACK, nullptr,
     [](Creature *, const Item &) {
         // The ogre at (5, 3) pushes the player from (4, 3) one cell further left. The HAS_PLAYER
         // flag has to move with him, or the map and his position would disagree.
         EXPECT_EQ(player.loc.x, 3);
         EXPECT_EQ(player.loc.y, 3);
         EXPECT_TRUE(pmap[3][3].flags & HAS_PLAYER);
         EXPECT_FALSE(pmap[4][3].flags & HAS_PLAYER);
     }},
    {"the monkey steals and flees", "monkey", MK_MONKEY, ABILITY_STEALS_ITEMS, "the monkey stole ",
     [](Creature *monkey, const Item &) {
         // A failed ASSERT inside the lambda leaves only the lambda, so it protects the lines
         // below from a null item, while the loop goes on to the next row.
         ASSERT_NE(monkey->carriedItem, nullptr);
         EXPECT_EQ(monkey->carriedItem->category, POTION);
         EXPECT_EQ(monkey->creatureState, STATE_FLEEING);
         EXPECT_EQ(monkey->creatureMode, MODE_PERM_FLEEING);
     }},
    {"the centipede saps strength", "centipede", MK_CENTIPEDE, ABILITY_SAPS_STRENGTH, "your muscles weaken",
     [](Creature *, const Item &) {
         EXPECT_EQ(player.weaknessAmount, 1);
         EXPECT_EQ(player.status[STATUS_WEAKENED], 300);
     }},
};

TEST_F(SpecialHitTest, EveryHitAbilityHasItsEffectOnThePlayer) {
    for (const HitAbilityRow &row : hitAbilityRows) {
        SCOPED_TRACE(row.name);
        // The previous attacker stands on (5, 3), the cell the next one needs.
        clearLevelOfMonsters();
        clearMessageArchive();
        // The ogre's row leaves the player at (3, 3), out of reach of an attacker at (5, 3).
        movePlayerTo(4, 3);
        player.status[STATUS_HALLUCINATING] = player.maxStatus[STATUS_HALLUCINATING] = 0;
        player.status[STATUS_BURNING] = player.status[STATUS_POISONED] = 0;
        player.poisonAmount = 0;
        player.weaknessAmount = player.status[STATUS_WEAKENED] = 0;
        armor.enchant1 = 0;
        wearPlainArmor();
        equipItem(&armor, true, nullptr);
        // The worn armour is a fixture member outside the pack list, so this potion is the only
        // thing a thief can find there.
        Item *potions = addPackItem(POTION, POTION_TELEPATHY);
        Creature *attacker = attackerWith(row.ability, row.monster, row.kind);

        specialHit(attacker, &player, 4);

        // The text is only a fragment, since the monkey's message goes on with the item's name,
        // and it may turn up in either of two places.
        if (row.said != nullptr) {
            EXPECT_TRUE(messagePosted(row.said) || combatTextNow().find(row.said) != std::string::npos)
                << combatTextNow();
        }
        row.check(attacker, armor);
        // The monkey walks off with the very potion object made above, not a copy. Two owners
        // would mean freeing it twice.
        if (attacker->carriedItem == potions) {
            attacker->carriedItem = nullptr; // still the fixture's to free
        }
        // Unlinks the potion for the rows where nobody stole it, so the next row's pack holds just
        // its own.
        packItems->next = nullptr;
    }
}

TEST_F(SpecialHitTest, HallucinationDeepensWithoutASecondWarning) {
    Creature *toad = attackerWith(ABILITY_HIT_CAUSES_HALLUCINATION, "toad", MK_TOAD);
    player.status[STATUS_HALLUCINATING] = 5;
    player.maxStatus[STATUS_HALLUCINATING] = 30;
    specialHit(toad, &player, 1);
    // 5 + 20 = 25 stays below the old maximum of 30, which is kept; the second bite makes 45,
    // which passes 30 and raises the maximum with it.
    EXPECT_EQ(player.status[STATUS_HALLUCINATING], 25);
    EXPECT_EQ(player.maxStatus[STATUS_HALLUCINATING], 30);
    specialHit(toad, &player, 1);
    EXPECT_EQ(player.status[STATUS_HALLUCINATING], 45);
    EXPECT_EQ(player.maxStatus[STATUS_HALLUCINATING], 45);
    // The warning belongs to the start of a bout, and the player was already hallucinating at both
    // bites.
    EXPECT_EQ(combatTextNow(), "");

    // A bout begun afresh is measured from its own start.
    player.status[STATUS_HALLUCINATING] = 0;
    // A stale maximum from a finished bout. If it were kept, the new 20 turns would be measured
    // against 300.
    player.maxStatus[STATUS_HALLUCINATING] = 300;
    specialHit(toad, &player, 1);
    EXPECT_EQ(player.maxStatus[STATUS_HALLUCINATING], 20);
}

TEST_F(SpecialHitTest, AcidStopsAtArmourWorthMinusNineAndSparesTheProtected) {
    struct Row {
        const char *name;
        int16_t enchant;
        uint32_t flags;
        int16_t after;
    };
    // The armour's worth is its base 30 / 10 = 3 plus the enchantment: -12 gives -9, which still
    // loses a point, and -13 gives -10, which does not.
    const Row rows[] = {
        {"armour worth exactly -9 still corrodes", -12, 0, -13},
        {"armour worth -10 does not", -13, 0, -13},
        {"protected armour does not", 2, ITEM_PROTECTED, 2},
    };
    Creature *mound = attackerWith(ABILITY_CORRODES_ARMOR, "acid mound", MK_ACID_MOUND);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearMessageArchive();
        // Has to come before the row's flags are added, because it resets them.
        wearPlainArmor();
        armor.flags |= row.flags;
        armor.enchant1 = row.enchant;
        specialHit(mound, &player, 3);
        EXPECT_EQ(armor.enchant1, row.after);
        // The message must appear exactly when the enchantment changed, so the two spared rows
        // also check for silence.
        EXPECT_EQ(messagePosted("weakens"), row.after != row.enchant);
    }
    rogue.armor = nullptr;
    specialHit(mound, &player, 3); // no armour: nothing to eat
    EXPECT_EQ(combatTextNow(), "");
}

TEST_F(SpecialHitTest, TheThiefTakesAWholeSmallStackHalfALargeOneAndOneOfAnythingElse) {
    struct Row {
        const char *name;
        uint16_t category;
        int16_t kind;
        int16_t quantity;
        int16_t taken;
    };
    // Weapons in stacks of more than three lose half, rounded up: nine darts give (9 + 1) / 2 = 5
    // and four give 2. Three go whole, and the potions go one at a time however many there are.
    const Row rows[] = {
        {"ten darts: five", WEAPON, DART, 10, 5},
        {"nine darts: five", WEAPON, DART, 9, 5},
        {"four darts: two", WEAPON, DART, 4, 2},
        {"three darts: all", WEAPON, DART, 3, 3},
        {"five potions: one", POTION, POTION_TELEPATHY, 5, 1},
        {"one scroll: it", SCROLL, SCROLL_IDENTIFY, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        clearMessageArchive();
        packItems->next = nullptr;
        Item *stack = addPackItem(row.category, row.kind);
        stack->quantity = row.quantity;
        // Set on the stack so that the check below can show the stolen part loses the mark.
        stack->flags = ITEM_PLAYER_AVOIDS;
        Creature *monkey = attackerWith(ABILITY_STEALS_ITEMS, "monkey", MK_MONKEY);
        specialHit(monkey, &player, 1);

        Item *stolen = monkey->carriedItem;
        ASSERT_NE(stolen, nullptr);
        EXPECT_EQ(stolen->quantity, row.taken);
        EXPECT_EQ(stolen->category, row.category);
        EXPECT_EQ(stolen->kind, row.kind);
        EXPECT_FALSE(stolen->flags & ITEM_PLAYER_AVOIDS);
        // A link left in place would tie the thief's item to the rest of the pack.
        EXPECT_EQ(stolen->next, nullptr);
        EXPECT_TRUE(messagePosted(("the monkey stole " + fullName(stolen) + "!").c_str())) << fullName(stolen);
        // A whole stack changes hands as the same object and leaves the list. A share is a
        // separate item, and the original stays in the pack with the remainder: 10 - 5 = 5 darts.
        if (row.taken == row.quantity) {
            EXPECT_EQ(stolen, stack) << "the whole stack went";
            EXPECT_EQ(packItems->next, nullptr);
        } else {
            EXPECT_NE(stolen, stack);
            EXPECT_EQ(packItems->next, stack);
            EXPECT_EQ(stack->quantity, row.quantity - row.taken);
            delete stolen; // a new item, not the fixture's
        }
        // The item was either deleted just above or belongs to the fixture, so the monkey must not
        // keep pointing at it.
        monkey->carriedItem = nullptr;
    }
}

TEST_F(SpecialHitTest, TheThiefPicksAmongTheUnequippedItemsOnly) {
    // The pack, in order: an unequipped potion, the worn armour, an unequipped scroll.
    Item *scroll = addPackItem(SCROLL, SCROLL_IDENTIFY);
    Item *worn = addPackItem(ARMOR, LEATHER_ARMOR);
    worn->flags |= ITEM_EQUIPPED;
    Item *potion = addPackItem(POTION, POTION_TELEPATHY);
    bool tookEach[2] = {false, false};
    for (uint32_t seed = 1; seed <= 40; seed++) {
        clearLevelOfMonsters();
        Creature *monkey = attackerWith(ABILITY_STEALS_ITEMS, "monkey", MK_MONKEY);
        // Each theft takes an item out of the list, so the order is linked again for every seed.
        packItems->next = potion;
        potion->next = worn;
        worn->next = scroll;
        scroll->next = nullptr;
        // The draws the theft makes: the second hit roll, then the pick among two.
        seedRandomGenerator(seed);
        // Stands in for the hit roll and is thrown away. These two draws must match the number and
        // order of those inside specialHit, or the predicted pick is wrong.
        rand_range(0, 99);
        const int32_t pick = rand_range(1, 2);
        seedRandomGenerator(seed);
        specialHit(monkey, &player, 1);
        // Pick 1 is the potion and pick 2 the scroll: the worn armour between them is stepped over
        // and not counted.
        EXPECT_EQ(monkey->carriedItem, pick == 1 ? potion : scroll) << "seed " << seed;
        tookEach[pick - 1] = true;
        monkey->carriedItem = nullptr;
    }
    // Makes sure the forty seeds led to both picks, so that neither branch passes untried.
    EXPECT_TRUE(tookEach[0] && tookEach[1]);
    packItems->next = nullptr;
}

TEST_F(SpecialHitTest, SomeThievesStealNothing) {
    struct Row {
        const char *name;
        bool onlyEquipped;
        bool carrying;
        bool confused;
        bool blind; // its second blow cannot land
    };
    const Row rows[] = {
        {"the pack holds only what the player wears", true, false, false, false},
        {"the thief's hands are full", false, true, false, false},
        {"the thief is confused", false, false, true, false},
        {"the second blow misses", false, false, false, true},
    };
    // Lives on the stack and outlasts the loop; the monkey's pointer to it is cleared after each
    // row so that nothing tries to free it.
    Item carried{};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        clearMessageArchive();
        packItems->next = nullptr;
        Item *theItem = addPackItem(POTION, POTION_TELEPATHY);
        // Turns the one pack item into worn armour, which leaves the thief nothing to choose from.
        if (row.onlyEquipped) {
            theItem->category = ARMOR;
            theItem->kind = LEATHER_ARMOR;
            theItem->flags |= ITEM_EQUIPPED;
        }
        Creature *monkey = attackerWith(ABILITY_STEALS_ITEMS, "monkey", MK_MONKEY);
        monkey->carriedItem = row.carrying ? &carried : nullptr;
        monkey->status[STATUS_CONFUSED] = row.confused ? 5 : 0;
        // Only the last row is made to miss. The others keep an accuracy of 100, so their refusal
        // is down to the cause they name.
        monkey->info.accuracy = row.blind ? 0 : 100;
        specialHit(monkey, &player, 1);
        EXPECT_EQ(monkey->carriedItem, row.carrying ? &carried : nullptr);
        EXPECT_EQ(packItems->next, theItem);
        // Flight follows a successful theft only, so the thief must still be hunting.
        EXPECT_EQ(monkey->creatureState, STATE_HUNTING);
        EXPECT_FALSE(messagePosted("stole"));
        monkey->carriedItem = nullptr;
    }
    packItems->next = nullptr;
}

TEST_F(SpecialHitTest, APlayerImmuneToTheAttackerKeepsArmourAndPackButNotHisBlood) {
    // Five abilities in one blow, so a single call shows which of them the immunity stops.
    Creature *goblin = attackerWith(ABILITY_CORRODES_ARMOR | ABILITY_STEALS_ITEMS | ABILITY_HIT_SETS_ON_FIRE
                                        | ABILITY_HIT_CAUSES_HALLUCINATION | ABILITY_POISONS,
                                    "goblin", MK_GOBLIN);
    wearRunic(A_IMMUNITY);
    // The immunity covers one class of monster, and it has to be the attacker's for the armour to
    // help.
    armor.vorpalEnemy = MC_GOBLIN;
    Item *potion = addPackItem(POTION, POTION_TELEPATHY);
    specialHit(goblin, &player, 3);
    EXPECT_EQ(armor.enchant1, 0);
    EXPECT_EQ(goblin->carriedItem, nullptr);
    EXPECT_EQ(packItems->next, potion);
    EXPECT_EQ(player.status[STATUS_HALLUCINATING], 0);
    EXPECT_EQ(player.status[STATUS_BURNING], 0);
    EXPECT_EQ(player.status[STATUS_POISONED], 3) << "poison reaches whoever the blow wounds";
}

TEST_F(SpecialHitTest, PoisonAndKnockBackReachMonstersToo) {
    struct Row {
        const char *name;
        uint32_t ability;
        int16_t damage;
        uint32_t victimFlags;
        int16_t poison;
        int16_t victimX;
    };
    // The poison equals the damage handed in, 6 for 6 and none for 0. The victim starts at x = 6
    // with the attacker at 5, so a push moves it to 7. Inanimate victims escape both the poison
    // and the weakness.
    const Row rows[] = {
        {"a poisoned goblin", ABILITY_POISONS, 6, 0, 6, 6},
        {"a blow of no damage poisons nothing", ABILITY_POISONS, 0, 0, 0, 6},
        {"a totem cannot be poisoned", ABILITY_POISONS, 6, BEHAVIOR_INANIMATE, 0, 6},
        {"a goblin knocked back", ABILITY_KNOCKS_BACK, 2, 0, 0, 7},
        {"a goblin sapped", ABILITY_SAPS_STRENGTH, 2, 0, 0, 6},
        {"a totem cannot be sapped", ABILITY_SAPS_STRENGTH, 2, BEHAVIOR_INANIMATE, 0, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        Creature *spider = monsterAt(5, 3, "spider", MK_SPIDER);
        spider->info.abilityFlags = row.ability;
        Creature *goblin = monsterAt(6, 3, "goblin", MK_GOBLIN);
        goblin->info.flags |= row.victimFlags;
        specialHit(spider, goblin, row.damage);
        EXPECT_EQ(goblin->status[STATUS_POISONED], row.poison);
        EXPECT_EQ(goblin->loc.x, row.victimX);
        // Only the sapping ability weakens, and only a living victim, so the other rows also check
        // that weaknessAmount stays 0.
        const bool sapped = (row.ability & ABILITY_SAPS_STRENGTH) && !(row.victimFlags & BEHAVIOR_INANIMATE);
        EXPECT_EQ(goblin->weaknessAmount, sapped ? 1 : 0);
    }
}

TEST_F(SpecialHitTest, BlowsOfTheAcidMoundAndTheSpiderThroughWholeAttacks) {
    Creature *mound = monsterAt(5, 3, "acid mound", MK_ACID_MOUND);
    mound->info.abilityFlags = ABILITY_CORRODES_ARMOR;
    wearPlainArmor();
    EXPECT_TRUE(attack(mound, &player, false));
    EXPECT_EQ(armor.enchant1, -1);
    EXPECT_TRUE(messagePosted("your leather armor weakens!"));

    clearLevelOfMonsters();
    Creature *spider = monsterAt(5, 3, "spider", MK_SPIDER);
    spider->info.abilityFlags = ABILITY_POISONS;
    // Equal lower and upper bounds fix the roll at 5, so the poison can be checked exactly without
    // choosing a seed.
    spider->info.damage = {5, 5, 1};
    // The mound's blow may have cost hit points, and the next check counts from full health.
    player.currentHP = visiontest::PLAYER_MAX_HP;
    EXPECT_TRUE(attack(spider, &player, false));
    EXPECT_EQ(player.currentHP, visiontest::PLAYER_MAX_HP - 1) << "the bite itself is a prick";
    EXPECT_EQ(player.status[STATUS_POISONED], 5) << "what it rolled becomes poison";
}

} // namespace
} // namespace combattest
