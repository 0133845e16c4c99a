// Throwing on picture levels through the real command: a dart that hits
// wounds and is spent, one that misses drops at the creature's feet, the
// wielded weapon survives the throw; flasks shatter into their clouds and
// flames or splash harmlessly, and one thrown into a chasm falls unbroken;
// anything else stops in the cell before a wall or at the end of its range;
// the last of a cursed, equipped item is refused after the question; a
// monster hurls at the player with the same flight.
#include <gtest/gtest.h>

#include <string>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "actions/location_descriptions.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "items/throwing.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"

namespace {

// The player at the west end of a corridor; a wall closes it at x 9.
constexpr char CORRIDOR[] = R"(
##########
#@.......#
##########)";

// Walks the pack chain from the entry after its head, so packItems itself is never taken for an
// item. The first match on both category and kind wins; null means the pack holds none, which
// several tests use as proof that a thrown item has left it.
Item *packItemOf(uint16_t category, int16_t kind) {
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category == category && theItem->kind == kind) {
            return theItem;
        }
    }
    return nullptr;
}

// Passes on what addItemToPack returns, since that is the item whose inventory letter the key
// strings need. The quantity stays as generated, so a test that counts must read it first.
Item *giveToPlayer(uint16_t category, int16_t kind) {
    return addItemToPack(generateItem(category, kind));
}

// Throw the pack item at the cell `steps` to the east of the player.
std::string throwEast(const Item *theItem, int steps) {
    // The cursor starts on the player, so one 'l' is one cell east: letter c with 4 steps gives
    // "tcllll{ret}". With 0 steps Return would confirm the player's own cell, which throws
    // nothing.
    return std::string("t") + theItem->inventoryLetter + std::string(steps, 'l') + "{ret}";
}

// Adding an int to an int16_t yields an int, and braces reject the narrowing, hence the cast.
// Nothing is checked against the map's width; callers stay inside their picture.
Pos east(Pos from, int steps) {
    return Pos{static_cast<int16_t>(from.x + steps), from.y};
}

// Counts in one layer only, so the caller must name the layer the tile is spawned in: gas in
// GAS_LAYER, lichen in SURFACE_LAYER. The comparison adds 0 or 1 per cell.
int tilesOnMap(TerrainLayer layer, TileTypeIndex tile) {
    int count = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            count += pmap[x][y].layers[layer] == tile;
        }
    }
    return count;
}

// Asks for a property of the terrain instead of one tile, so a fire still counts when its tile is
// no longer the one that was first spawned.
int cellsWithTerrainFlag(uint32_t flags) {
    int count = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            count += cellHasTerrainFlag(x, y, flags);
        }
    }
    return count;
}

// The table fits twice the strength left after weakness, less 12, with a floor of 16. Strength 15
// gives 30 - 12 = 18 and 20 gives 28; weakness 5 brings 20 back to 15 and so to 18, while 14 sits
// exactly on the floor.
TEST(ThrowRange, GrowsWithStrengthAndNeverFallsBelowSixteen) {
    struct Case {
        int16_t strength;
        int16_t weakness;
        int16_t range;
    };
    const Case cases[] = {{10, 0, 16}, {12, 0, 16}, {14, 0, 16}, {15, 0, 18}, {20, 0, 28}, {20, 5, 18}, {20, 10, 16}};
    // No Scenario is built here, so the globals are saved and put back by hand. The loop uses
    // EXPECT, which carries on after a failure; an ASSERT would return before the restore.
    const int16_t oldStrength = rogue.strength;
    const int16_t oldWeakness = player.weaknessAmount;
    for (const Case &c : cases) {
        rogue.strength = c.strength;
        player.weaknessAmount = c.weakness;
        EXPECT_EQ(maxThrowDistance(), c.range) << "strength " << c.strength << ", weakness " << c.weakness;
    }
    rogue.strength = oldStrength;
    player.weaknessAmount = oldWeakness;
}

TEST(Throwing, ADartThatHitsWoundsTheMonsterAndIsSpent) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    // Placed without a state, the goblin sleeps, so finding it hunting afterwards shows that the
    // throw woke it.
    Creature *goblin = placeMonster(MK_GOBLIN, east(start, 4));
    goblin->info.defense = 0; // the player's accuracy of 100 cannot miss it
    // Far more health than one dart takes, so the goblin survives and can still be read after the
    // throw.
    goblin->info.maxHP = goblin->currentHP = 500;
    Item *darts = packItemOf(WEAPON, DART);
    ASSERT_NE(darts, nullptr);
    Item *dagger = rogue.weapon;
    ASSERT_NE(dagger, nullptr);
    const int16_t quantity = darts->quantity;
    const uint32_t turns = rogue.playerTurnNumber;

    ASSERT_TRUE(s.press(throwEast(darts, 4).c_str()));
    EXPECT_LT(goblin->currentHP, 500) << s.screenText();
    EXPECT_TRUE(s.messageShown("The dart hit the goblin.")) << s.screenText();
    EXPECT_EQ(goblin->creatureState, STATE_HUNTING) << "the blow woke it";
    EXPECT_EQ(darts->quantity, quantity - 1);
    // floorItems is the head of a chain like packItems: a null next means that nothing lies on the
    // whole level, not merely on the goblin's cell.
    EXPECT_EQ(floorItems->next, nullptr) << "a dart that hits is gone";
    EXPECT_EQ(rogue.playerTurnNumber, turns + 1);
    EXPECT_EQ(rogue.weapon, dagger) << "the wielded weapon is back in hand";
    EXPECT_TRUE(dagger->flags & ITEM_EQUIPPED);
    EXPECT_FALSE(darts->flags & ITEM_EQUIPPED);
}

TEST(Throwing, OneDartOfAWieldedStackLeavesTheRestInHand) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    Creature *goblin = placeMonster(MK_GOBLIN, east(start, 2));
    goblin->info.defense = 0;
    goblin->info.maxHP = goblin->currentHP = 500;
    Item *darts = packItemOf(WEAPON, DART);
    // Equipping the darts makes the stack itself rogue.weapon, so the throw has to split one dart
    // off the wielded item instead of taking the whole item out of the hand.
    ASSERT_TRUE(s.press((std::string("e") + darts->inventoryLetter).c_str()));
    ASSERT_EQ(rogue.weapon, darts);
    const int16_t quantity = darts->quantity;
    // With a single dart left the game would ask before throwing an equipped item, and the aiming
    // keys below would go to that question.
    ASSERT_GT(quantity, 1);
    // No question for one of many: straight to the aim.
    ASSERT_TRUE(s.press(throwEast(darts, 2).c_str()));
    EXPECT_LT(goblin->currentHP, 500) << s.screenText();
    EXPECT_EQ(darts->quantity, quantity - 1);
    EXPECT_EQ(rogue.weapon, darts);
    EXPECT_TRUE(darts->flags & ITEM_EQUIPPED);
}

TEST(Throwing, ADartThatMissesDropsAtTheMonstersFeet) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    Creature *goblin = placeMonster(MK_GOBLIN, east(start, 3));
    goblin->info.defense = 30000; // no throw gets through
    const int16_t health = goblin->currentHP;
    Item *darts = packItemOf(WEAPON, DART);
    ASSERT_NE(darts, nullptr);

    // The goblin stands 3 cells off and the aim is 5, so the flight has to end at the creature
    // even though the throw misses it. The last check confirms that nothing reached the aimed
    // cell.
    ASSERT_TRUE(s.press(throwEast(darts, 5).c_str())); // aimed past it: the goblin is in the way
    EXPECT_TRUE(s.messageShown("The dart missed the goblin.")) << s.screenText();
    EXPECT_EQ(goblin->currentHP, health);
    Item *dropped = itemAtLoc(goblin->loc.x, goblin->loc.y);
    ASSERT_NE(dropped, nullptr) << "it lies where the goblin stands";
    EXPECT_EQ(dropped->kind, DART);
    // One dart was split from the stack; the rest must not have come along.
    EXPECT_EQ(dropped->quantity, 1);
    EXPECT_FALSE(dropped->flags & ITEM_PLAYER_AVOIDS) << "a missed dart is worth picking up";
    EXPECT_EQ(itemAtLoc(start.x + 5, start.y), nullptr);
}

TEST(Throwing, AMonsterHurlsAtThePlayer) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    Creature *goblin = placeMonster(MK_GOBLIN, east(start, 5), STATE_HUNTING);
    goblin->info.accuracy = 10000; // sure to hit
    // The goblin was placed after the level was set up, and the expected message names it, so the
    // view is brought up to date before the throw.
    updateVision(true);
    const int16_t health = player.currentHP = player.info.maxHP = 500;
    Item *spear = generateItem(WEAPON, JAVELIN);
    // Exactly one javelin flies, whatever number was generated, so an empty floor afterwards means
    // that it was spent.
    spear->quantity = 1;
    // Called directly because the monsters only wait in this test and would not throw by
    // themselves. No turn is played either, so the goblin's full delay can still be read below.
    throwItem(spear, goblin, player.loc, 20);
    EXPECT_TRUE(s.messageShown("The goblin hurls a javelin.")) << s.screenText();
    EXPECT_TRUE(s.messageShown("The javelin hit you.")) << s.screenText();
    EXPECT_LT(player.currentHP, health);
    EXPECT_EQ(goblin->ticksUntilTurn, goblin->attackDuration) << "hurling takes a blow's time";
    EXPECT_EQ(floorItems->next, nullptr) << "the javelin that hit is spent";
}

TEST(Throwing, AnIncendiaryDartBurstsIntoFlameOnTheMonster) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    Creature *goblin = placeMonster(MK_GOBLIN, east(start, 4));
    // The defense is left as it is, unlike in the plain dart test: what counts here is that the
    // goblin burns, not that the dart wounds it.
    goblin->info.maxHP = goblin->currentHP = 500;
    Item *firebrand = giveToPlayer(WEAPON, INCENDIARY_DART);
    const int16_t quantity = firebrand->quantity;
    ASSERT_TRUE(s.press(throwEast(firebrand, 4).c_str()));
    EXPECT_GT(goblin->status[STATUS_BURNING], 0) << s.screenText();
    // A single dart is gone after the throw, so its pointer is not read again: quantity 1 compares
    // 0 with 0. From a stack of 3 the item must show 2.
    EXPECT_EQ(quantity > 1 ? firebrand->quantity : 0, quantity - 1);
    EXPECT_EQ(floorItems->next, nullptr) << "the dart burst";
}

// The flasks that do something when they break: what is said and what the
// cell fills with.
struct ShatterCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants no duplicates.
    const char *name;
    PotionKind kind;
    const char *text;
    // The layer and the tile go together: the count looks for the tile in this layer alone, so a
    // wrong pair would find 0.
    TerrainLayer layer;
    TileTypeIndex tile;
};

// Holds no state; it only ties the parameter type to the tests. The level is built in the test
// body, anew for each case.
class ShatteringFlask : public ::testing::TestWithParam<ShatterCase> {};

TEST_P(ShatteringFlask, SpawnsItsFeatureWhereItBreaks) {
    const ShatterCase &c = GetParam();
    const MonstersOnlyWait harmless;
    Scenario s(R"(
####################
#@.................#
#..................#
#..................#
####################)");
    Item *flask = giveToPlayer(POTION, c.kind);
    ASSERT_NE(flask, nullptr);
    // None of the tile may be there beforehand, or the count after the throw would prove nothing.
    ASSERT_EQ(tilesOnMap(c.layer, c.tile), 0);

    ASSERT_TRUE(s.press(throwEast(flask, 12).c_str()));
    EXPECT_TRUE(s.messageShown(c.text)) << s.screenText();
    // Flames change quickly, so the fire is looked for by its terrain flag; the other features are
    // counted as the very tile they spawn.
    if (c.tile == BILLOWING_FLAMES) {
        EXPECT_GT(cellsWithTerrainFlag(T_FIRE), 0) << "the flames burn on";
    } else {
        EXPECT_GT(tilesOnMap(c.layer, c.tile), 0);
    }
    EXPECT_EQ(packItemOf(POTION, c.kind), nullptr);
    EXPECT_EQ(floorItems->next, nullptr) << "nothing is left of the flask";
}

// The lambda at the end names the cases, so a failure reads
// Potions/ShatteringFlask.SpawnsItsFeatureWhereItBreaks/CausticGas instead of ending in a bare
// index. A new flask needs only another row here.
INSTANTIATE_TEST_SUITE_P(
    Potions, ShatteringFlask,
    ::testing::Values(
        ShatterCase{"CausticGas", POTION_CAUSTIC_GAS, "The flask shatters and a deadly purple cloud billows out!",
                    GAS_LAYER, CAUSTIC_GAS},
        ShatterCase{"Paralysis", POTION_PARALYSIS, "The flask shatters and a cloud of pink gas billows out!",
                    GAS_LAYER, PARALYTIC_GAS},
        ShatterCase{"Confusion", POTION_CONFUSION, "The flask shatters and a multi-hued cloud billows out!",
                    GAS_LAYER, CONFUSION_GAS},
        ShatterCase{"Incineration", POTION_INCINERATION,
                    "The flask shatters and its contents burst violently into flame!", SURFACE_LAYER,
                    BILLOWING_FLAMES},
        ShatterCase{"Darkness", POTION_DARKNESS, "The flask shatters and the lights in the area start fading.",
                    GAS_LAYER, DARKNESS_CLOUD},
        ShatterCase{"CreepingDeath", POTION_CREEPING_DEATH, "The flask shatters and deadly spores spill out!",
                    SURFACE_LAYER, LICHEN}),
    [](const ::testing::TestParamInfo<ShatterCase> &info) { return std::string(info.param.name); });

TEST(Throwing, AFlaskOfDescentOpensTheGroundWhereItBreaks) {
    const MonstersOnlyWait harmless;
    Scenario s(R"(
####################
#@.................#
#..................#
#..................#
####################)");
    const Pos start = s.find('@');
    const Pos target = east(start, 12);
    // The goblin stands on the very cell aimed at, so its disappearance shows that the ground
    // opened there and took the creature with it.
    placeMonster(MK_GOBLIN, target);
    Item *flask = giveToPlayer(POTION, POTION_DESCENT);
    ASSERT_TRUE(s.press(throwEast(flask, 12).c_str()));
    EXPECT_TRUE(s.messageShown("As the flask shatters, the ground vanishes!")) << s.screenText();
    EXPECT_EQ(monsterAtLoc(target.x, target.y), nullptr) << "the goblin it broke on fell through";
    EXPECT_EQ(player.loc.x, start.x) << "far enough not to fall";
}

TEST(Throwing, AGoodFlaskSplashesHarmlesslyOnTheFloorOrAgainstTheWall) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    Item *flask = giveToPlayer(POTION, POTION_TELEPATHY);
    // The liquid's colour is read from the potion table and the floor's wording from the landing
    // cell, so the expected sentence holds whatever flavor this game gave the potion.
    const std::string onFloor = std::string("The flask shatters and ") + potionTable[POTION_TELEPATHY].flavor
                              + " liquid splashes harmlessly on " + tileText(start.x + 3, start.y) + ".";
    ASSERT_TRUE(s.press(throwEast(flask, 3).c_str()));
    EXPECT_TRUE(s.messageShown(onFloor.c_str())) << onFloor << "\n" << s.screenText();

    // Thrown at the wall, it breaks against it (and the splash is told of the wall).
    Item *second = giveToPlayer(POTION, POTION_LEVITATION);
    // The player stands at x 1, so 8 steps reach the wall at x 9.
    const Pos wall = east(start, 8);
    const std::string against = std::string("The flask shatters and ") + potionTable[POTION_LEVITATION].flavor
                              + " liquid splashes harmlessly against " + tileText(wall.x, wall.y) + ".";
    ASSERT_TRUE(s.press(throwEast(second, 8).c_str()));
    EXPECT_TRUE(s.messageShown(against.c_str())) << against << "\n" << s.screenText();
    EXPECT_EQ(floorItems->next, nullptr) << "the flasks are gone";
    EXPECT_EQ(packItemOf(POTION, POTION_LEVITATION), nullptr);
}

TEST(Throwing, AFlaskThrownIntoAChasmFallsUnbroken) {
    const MonstersOnlyWait harmless;
    Scenario s(R"(
###########
#@...:::..#
###########)");
    Item *flask = giveToPlayer(POTION, POTION_CAUSTIC_GAS);
    // The chasm covers x 5 to 7 and the player stands at x 1, so 5 steps aim at its middle. No gas
    // and no message could also mean that no throw took place; the empty pack rules that out.
    ASSERT_TRUE(s.press(throwEast(flask, 5).c_str()));
    EXPECT_EQ(tilesOnMap(GAS_LAYER, CAUSTIC_GAS), 0) << s.screenText();
    EXPECT_FALSE(s.messageShown("The flask shatters and a deadly purple cloud billows out!"));
    EXPECT_EQ(packItemOf(POTION, POTION_CAUSTIC_GAS), nullptr);
}

TEST(Throwing, AnythingElseStopsInTheCellBeforeTheWall) {
    const MonstersOnlyWait harmless;
    // A room, so that only the cell before the wall is certain: landing on
    // the wall itself would scatter the ration to any of three.
    Scenario s(R"(
##########
#........#
#@.......#
#........#
##########)");
    const Pos start = s.find('@');
    Item *ration = packItemOf(FOOD, RATION);
    ASSERT_NE(ration, nullptr);
    const Pos wall = east(start, 8);
    // Makes sure that the aimed cell really is the wall, x 1 + 8 = 9, so that the ration is
    // expected at x 8.
    ASSERT_TRUE(cellHasTerrainFlag(wall.x, wall.y, T_BLOCKS_MOVEMENT));
    ASSERT_TRUE(s.press(throwEast(ration, 8).c_str()));
    Item *landed = itemAtLoc(wall.x - 1, wall.y);
    ASSERT_NE(landed, nullptr) << s.screenText();
    EXPECT_EQ(landed->category, FOOD);
    EXPECT_EQ(packItemOf(FOOD, RATION), nullptr);
    EXPECT_TRUE(landed->flags & ITEM_PLAYER_AVOIDS) << "travel does not stop to pick up what was thrown away";
}

TEST(Throwing, AThrowFallsShortAtTheEndOfItsRange) {
    const MonstersOnlyWait harmless;
    Scenario s(R"(
##############################################
#@...........................................#
##############################################)");
    const Pos start = s.find('@');
    Item *darts = packItemOf(WEAPON, DART);
    ASSERT_NE(darts, nullptr);
    rogue.strength = 12; // a range of 16
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter + "LLLLLL{ret}").c_str()));
    // Six capital L's move the cursor beyond the range, so the dart comes down at x 1 + 16 = 17,
    // still in the open corridor.
    Item *landed = itemAtLoc(start.x + 16, start.y);
    ASSERT_NE(landed, nullptr) << s.screenText();
    EXPECT_EQ(landed->kind, DART);
    // The landed item above guarantees a first entry in the chain, so its next can be followed;
    // null there means exactly one item.
    EXPECT_EQ(floorItems->next->next, nullptr) << "a single dart flew";
}

TEST(Throwing, TheLastOfACursedEquippedItemIsRefusedAfterTheQuestion) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    Item *armor = rogue.armor;
    ASSERT_NE(armor, nullptr);
    // The armour is already worn; marking it cursed is what turns the confirmed throw into a
    // refusal.
    armor->flags |= ITEM_CURSED;
    char name[ITEM_NAME_LENGTH];
    itemName(armor, name, sizeof(name), false, false, nullptr);
    const uint32_t turns = rogue.playerTurnNumber;
    const std::string letter(1, armor->inventoryLetter);

    // No answer is sent yet, so the question is still on the screen to be read. The "n" that
    // follows must close it before the command is given again.
    ASSERT_TRUE(s.press(("t" + letter).c_str()));
    EXPECT_NE(s.screenText().find("Are you sure you want to throw"), std::string::npos) << s.screenText();
    ASSERT_TRUE(s.press("n"));
    EXPECT_EQ(rogue.armor, armor) << "declined";

    // No aiming keys follow the "y": the refusal comes before any target is asked for.
    ASSERT_TRUE(s.press(("t" + letter + "y").c_str()));
    const std::string refusal = std::string("You cannot unequip your ") + name + "; it appears to be cursed.";
    EXPECT_TRUE(s.messageShown(refusal.c_str())) << refusal << "\n" << s.screenText();
    EXPECT_EQ(rogue.armor, armor);
    EXPECT_TRUE(armor->flags & ITEM_EQUIPPED);
    EXPECT_EQ(rogue.playerTurnNumber, turns) << "no time passed";
    EXPECT_EQ(floorItems->next, nullptr);
}

TEST(Throwing, TheLastOfTheWieldedWeaponLeavesTheHand) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    const Pos start = s.find('@');
    Item *dagger = rogue.weapon;
    ASSERT_NE(dagger, nullptr);
    ASSERT_EQ(dagger->quantity, 1);
    // The "y" answers the question asked for the last of an equipped item; without it the first
    // 'l' would be taken as the answer and the aim would be off.
    ASSERT_TRUE(s.press((std::string("t") + dagger->inventoryLetter + "y" + "lll{ret}").c_str()));
    EXPECT_EQ(rogue.weapon, nullptr) << s.screenText();
    Item *landed = itemAtLoc(start.x + 3, start.y);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->kind, DAGGER);
    EXPECT_FALSE(landed->flags & ITEM_EQUIPPED);
    EXPECT_EQ(packItemOf(WEAPON, DAGGER), nullptr);
}

TEST(Throwing, CancellingTheAimCostsNothing) {
    const MonstersOnlyWait harmless;
    Scenario s(CORRIDOR);
    Item *darts = packItemOf(WEAPON, DART);
    const int16_t quantity = darts->quantity;
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter + "ll{esc}").c_str()));
    EXPECT_EQ(darts->quantity, quantity);
    EXPECT_EQ(rogue.playerTurnNumber, turns);
    // An x of -1 stands for no cursor on the map, so the aborted aim has left no target behind.
    EXPECT_EQ(rogue.cursorLoc.x, -1);
    // Confirming on the player's own cell throws nothing either.
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter + "{ret}").c_str()));
    EXPECT_EQ(darts->quantity, quantity);
    EXPECT_EQ(rogue.playerTurnNumber, turns);
}

} // namespace
