// The pack commands played through the keys: dropping (one of a stack, a
// whole quiver, swapping with what lies there), equipping and removing with
// curses, donning and strength, relabelling and calling with names of any
// length or content, and a key that lets the player through its door. The starting kit is
// a) a ration, b) the dagger (in hand), c) the darts, d) leather armour (worn).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "items/pack.h"
#include "items/pickup.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "time/status_effects.h"

namespace {

// Walls close the room in on all sides, and the @ marks where the player starts. Nothing else lies
// on the floor, so whatever a test later finds under the player was dropped or placed there by
// that test.
const char *room = R"(
#########
#.......#
#...@...#
#.......#
#########)";

// Generation may roll a curse, a runic or an enchantment, so these are wiped before the item
// enters the pack and the expected numbers hold on every run. A test that wants a curse or a bonus
// must set it afterwards. Work with the returned pointer rather than the generated item, because a
// stack that takes the item in frees it.
Item *carry(uint16_t category, int16_t kind) {
    Item *theItem = generateItem(category, kind);
    theItem->flags &= ~(ITEM_CURSED | ITEM_RUNIC);
    theItem->enchant1 = 0;
    return addItemToPack(theItem);
}

// Joins a command key and the item's present letter, so 'd' with an item lettered e gives "de".
// The letter is read when the string is built, so build it again after anything that may change
// letters.
std::string keysFor(char command, const Item *theItem) {
    return std::string(1, command) + theItem->inventoryLetter;
}

// The chain starts with a head that holds no item, so counting begins at its next; an empty floor
// gives 0.
int floorItemCount() {
    int count = 0;
    for (const Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        count++;
    }
    return count;
}

TEST(PackDrop, OneOfAStackSplitsOffAndTheRestStays) {
    Scenario s(room);
    Item *scrolls = carry(SCROLL, SCROLL_TELEPORTATION);
    scrolls->quantity = 3;
    // Taken before the key press, so the later comparison shows that the drop costs exactly one
    // turn.
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(s.press(keysFor('d', scrolls).c_str()));
    EXPECT_EQ(scrolls->quantity, 2);
    EXPECT_TRUE(itemIsCarried(scrolls));
    // The player has not moved since the drop, so the split-off scroll must lie in the player's
    // own cell. It has to be a separate object: the carried stack keeps its pointer and falls from
    // 3 to 2, while the new item holds the 1.
    Item *dropped = itemAtLoc(player.loc.x, player.loc.y);
    ASSERT_NE(dropped, nullptr);
    EXPECT_NE(dropped, scrolls);
    EXPECT_EQ(dropped->quantity, 1);
    EXPECT_EQ(dropped->category, SCROLL);
    EXPECT_EQ(dropped->kind, SCROLL_TELEPORTATION) << "the new item is a copy of the stack, whatever it was made as";
    EXPECT_TRUE(dropped->flags & ITEM_PLAYER_AVOIDS);
    EXPECT_EQ(rogue.playerTurnNumber, turns + 1);
    EXPECT_TRUE(s.messageShown("You dropped a scroll"));
}

TEST(PackDrop, AQuiverGoesWhole) {
    Scenario s(room);
    Item *darts = itemOfPackLetter('c');
    ASSERT_NE(darts, nullptr);
    ASSERT_EQ(darts->kind, DART);
    ASSERT_TRUE(s.press("dc"));
    EXPECT_FALSE(itemIsCarried(darts));
    // Comparing pointers shows that the quiver itself moved to the floor, with all 15 darts and no
    // split.
    EXPECT_EQ(itemAtLoc(player.loc.x, player.loc.y), darts);
    EXPECT_EQ(darts->quantity, 15);
}

TEST(PackDrop, DroppingOntoAnItemPicksItUpUnderTheDroppedLetter) {
    Scenario s(room);
    // Placing the potion straight into the player's cell does not pick it up, as stepping onto it
    // would. The drop then has something to swap with.
    Item *lying = placeItem(generateItem(POTION, POTION_TELEPATHY), player.loc.x, player.loc.y);
    Item *ration = itemOfPackLetter('a');
    ASSERT_TRUE(s.press("da"));
    EXPECT_EQ(itemAtLoc(player.loc.x, player.loc.y), ration);
    EXPECT_TRUE(itemIsCarried(lying));
    EXPECT_EQ(lying->inventoryLetter, 'a');
    // The ration came down and the potion went up, so one item remains. A count of 2 would mean
    // that the potion was never lifted.
    EXPECT_EQ(floorItemCount(), 1);
    EXPECT_TRUE(s.messageShown("(a)."));
}

TEST(PackDrop, TheWornArmourComesOffWhenDropped) {
    Scenario s(room);
    Item *armor = rogue.armor;
    ASSERT_NE(armor, nullptr);
    // The first d is the drop command and the second is the letter of the leather armour.
    ASSERT_TRUE(s.press("dd"));
    EXPECT_EQ(rogue.armor, nullptr);
    EXPECT_FALSE(armor->flags & ITEM_EQUIPPED);
    // Dropping worn armour must also recompute the player's defence, which is 0 with nothing worn.
    EXPECT_EQ(player.info.defense, 0);
}

TEST(PackEquip, CursedArmourGripsAndWillNotComeOff) {
    Scenario s(room);
    Item *cursed = carry(ARMOR, CHAIN_MAIL);
    // The curse is set after carry, which would have wiped both the flag and the negative
    // enchantment.
    cursed->enchant1 = -2;
    cursed->flags |= ITEM_CURSED;
    ASSERT_TRUE(s.press(keysFor('e', cursed).c_str()));
    EXPECT_EQ(rogue.armor, cursed);
    EXPECT_TRUE(cursed->flags & ITEM_EQUIPPED);
    EXPECT_TRUE(s.messageShown("Now wearing"));
    EXPECT_TRUE(s.messageShown("Your chain mail constricts around you painfully."));

    // Read after the armour went on, since only the three refusals below (remove, drop, and swap
    // for other armour) are to be free of cost.
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(s.press(keysFor('r', cursed).c_str()));
    EXPECT_TRUE(s.messageShown("You can't; your chain mail appears to be cursed."));
    EXPECT_EQ(rogue.armor, cursed);
    ASSERT_TRUE(s.press(keysFor('d', cursed).c_str()));
    EXPECT_TRUE(itemIsCarried(cursed));
    // The leather armour went back into the pack under its letter d when the chain mail replaced
    // it. Putting it on again means taking the cursed mail off first, so this is refused as well.
    ASSERT_TRUE(s.press("ed"));
    EXPECT_TRUE(s.messageShown("You can't; the chain mail you are using appears to be cursed."));
    EXPECT_EQ(rogue.armor, cursed);
    EXPECT_EQ(rogue.playerTurnNumber, turns) << "refusals take no time";
}

// While armour is donned its value falls short by ten a turn still to go.
TEST(PackEquip, ArmourTakesTurnsToDon) {
    Scenario s(room);
    rogue.strength = 20; // no strength penalty to blur the numbers
    Item *mail = carry(ARMOR, BANDED_MAIL);
    ASSERT_TRUE(s.press(keysFor('e', mail).c_str()));
    // Donning takes one turn for each ten points of armour value: a value of 70 would give 7.
    EXPECT_EQ(player.maxStatus[STATUS_DONNING], mail->armor / 10);
    ASSERT_GT(player.status[STATUS_DONNING], 0);
    // The limit of 20 turns ends the loop even if the status never runs down; the check after the
    // loop then fails instead of the test hanging.
    for (int turn = 0; player.status[STATUS_DONNING] > 0 && turn < 20; turn++) {
        // Defence plus ten for each turn left must stay constant through a turn. With 3 turns left
        // and a defence of 40 the sum is 70; a turn later it is 2 and 50, again 70.
        const int16_t full = static_cast<int16_t>(player.info.defense + 10 * player.status[STATUS_DONNING]);
        ASSERT_TRUE(s.press("z"));
        EXPECT_EQ(player.info.defense + 10 * player.status[STATUS_DONNING], full);
    }
    EXPECT_EQ(player.status[STATUS_DONNING], 0);
    // fp_netEnchant returns fixed point with 16 fraction bits, so the shift leaves whole enchants,
    // each worth ten points of armour. An armour value of 70 with a net enchant of 1 gives 80, or
    // 8 after the division. Dividing both sides by ten lets remainders below ten differ.
    EXPECT_EQ(player.info.defense / 10, (mail->armor + 10 * (fp_netEnchant(mail) >> 16)) / 10);
}

TEST(PackEquip, AHeavyWeaponWarnsAndHitsForLess) {
    Scenario s(room);
    Item *axe = carry(WEAPON, WAR_AXE);
    // The test means something only while the axe is too heavy for the starting strength, so a
    // change to the item table that breaks this stops it here.
    ASSERT_GT(axe->strengthRequired, rogue.strength);
    ASSERT_TRUE(s.press(keysFor('e', axe).c_str()));
    EXPECT_EQ(rogue.weapon, axe);
    // The shortfall is worked out from the item rather than written in: an axe needing 19 in hands
    // of strength 12 would ask for 7 more.
    const std::string warning = "You can barely lift the war axe; "
        + std::to_string(axe->strengthRequired - rogue.strength) + " more strength would be ideal.";
    EXPECT_TRUE(s.messageShown(warning.c_str())) << warning;
    // The axe's own damage range stays as generated; the strength penalty shows in the player's
    // copy of the range.
    EXPECT_LT(player.info.damage.lower, axe->damage.lower);
    EXPECT_LT(player.info.damage.upper, axe->damage.upper);
    EXPECT_FALSE(itemOfPackLetter('b')->flags & ITEM_EQUIPPED) << "the dagger went back into the pack";
}

TEST(PackEquip, ThirdRingAsksWhichToTakeOff) {
    Scenario s(room);
    Item *rings[3];
    // The loop variable is a reference to the pointer, so each assignment fills a slot of the
    // array. The enchantment of 1 replaces the 0 that carry left, giving each ring a bonus that
    // can be measured.
    for (Item *&ring : rings) {
        ring = carry(RING, RING_AWARENESS);
        ring->enchant1 = 1;
        ring->flags |= ITEM_IDENTIFIED;
    }
    ASSERT_TRUE(s.press((keysFor('e', rings[0]) + keysFor('e', rings[1])).c_str()));
    // Two rings of +1 add 20 each.
    EXPECT_EQ(rogue.awarenessBonus, 40);
    // These keys stop at the question and leave it open, so the screen can be read before the next
    // press answers it with the letter of the first ring.
    ASSERT_TRUE(s.press(keysFor('e', rings[2]).c_str()));
    EXPECT_NE(s.screenText().find("You are already wearing two rings; remove which first?"), std::string::npos);
    ASSERT_TRUE(s.press(std::string(1, rings[0]->inventoryLetter).c_str()));
    EXPECT_FALSE(rings[0]->flags & ITEM_EQUIPPED);
    EXPECT_TRUE(rings[2]->flags & ITEM_EQUIPPED);
    // One +1 ring went off as another went on, so the bonus is 40 again; 60 or 20 would mean that
    // one half of the swap was left out.
    EXPECT_EQ(rogue.awarenessBonus, 40);
    ASSERT_TRUE(s.press(keysFor('e', rings[1]).c_str()));
    EXPECT_TRUE(s.messageShown("You are already wearing that ring."));
}

TEST(PackEquip, RemovingTheWeaponLeavesBareHands) {
    Scenario s(room);
    ASSERT_TRUE(s.press("rb"));
    EXPECT_EQ(rogue.weapon, nullptr);
    // With no weapon the damage range falls back to 1 to 2.
    EXPECT_EQ(player.info.damage.lower, 1);
    EXPECT_EQ(player.info.damage.upper, 2);
    EXPECT_TRUE(s.messageShown("You are no longer wielding a +0 dagger"));
    ASSERT_TRUE(s.press("ra"));
    EXPECT_TRUE(s.messageShown("Your food was not equipped."));
}

TEST(PackRelabel, LettersSwapAndTheSameLetterOnlySaysSo) {
    Scenario s(room);
    Item *ration = itemOfPackLetter('a');
    Item *darts = itemOfPackLetter('c');
    // The keys are the command, the letter of the item and then its new letter.
    ASSERT_TRUE(s.press("Raa"));
    EXPECT_TRUE(s.messageShown("already labeled (a)."));
    EXPECT_EQ(ration->inventoryLetter, 'a');
    // The darts hold c, so the two items trade letters and the message names both of them.
    ASSERT_TRUE(s.press("RaC")); // a capital counts as its letter
    EXPECT_EQ(ration->inventoryLetter, 'c');
    EXPECT_EQ(darts->inventoryLetter, 'a');
    EXPECT_TRUE(s.messageShown("as (a); relabeled some food as (c)."));
    // After the swap the ration answers to c, so c is the item here and 5 the rejected new letter.
    ASSERT_TRUE(s.press("Rc5"));
    EXPECT_EQ(ration->inventoryLetter, 'c') << "a digit cancels";
    // No item holds z, so the ration takes it without a swap.
    ASSERT_TRUE(s.press("Rcz"));
    EXPECT_EQ(ration->inventoryLetter, 'z');
}

// Whatever is typed, the kind's name holds at most 29 characters, and text
// that looks like a format is kept as it is.
TEST(PackCall, NamesAreBoundedAndKeptAsTyped) {
    Scenario s(room);
    Item *potion = carry(POTION, POTION_DETECT_MAGIC);
    // The kind must still be unknown, as naming a known kind is refused.
    ASSERT_FALSE(potionTable[POTION_DETECT_MAGIC].identified);
    const std::string longName(120, 'x');
    ASSERT_TRUE(s.press((keysFor('c', potion) + longName + "{ret}").c_str()));
    EXPECT_TRUE(potionTable[POTION_DETECT_MAGIC].called);
    // One character of the array goes to the terminating null, so the 120 typed characters are cut
    // to one less than its length.
    EXPECT_EQ(std::strlen(potionTable[POTION_DETECT_MAGIC].callTitle), size_t{ITEM_CALL_TITLE_LENGTH - 1});

    // In the key script "{{" types a single brace, so the tail "}{{{ret}" is a closing brace, an
    // opening brace and then Enter. The new name also has to replace the old row of x's, not
    // follow it.
    ASSERT_TRUE(s.press((keysFor('c', potion) + "%s%n%99999d\"}{{{ret}").c_str()));
    EXPECT_STREQ(potionTable[POTION_DETECT_MAGIC].callTitle, "%s%n%99999d\"}{");
    char name[ITEM_NAME_LENGTH];
    itemName(potion, name, sizeof(name), false, false, nullptr);
    EXPECT_STREQ(name, "potion called %s%n%99999d\"}{");

    ASSERT_TRUE(s.press((keysFor('c', potion) + "{ret}").c_str()));
    EXPECT_FALSE(potionTable[POTION_DETECT_MAGIC].called) << "an empty name forgets the old one";
    // The name was just forgotten, so a flag that is still false shows that the escape threw "abc"
    // away.
    ASSERT_TRUE(s.press((keysFor('c', potion) + "abc{esc}").c_str()));
    EXPECT_FALSE(potionTable[POTION_DETECT_MAGIC].called) << "a cancelled name changes nothing";
}

TEST(PackCall, AnUnknownRingAsksWhetherToInscribeThisOne) {
    Scenario s(room);
    Item *ring = carry(RING, RING_STEALTH);
    ASSERT_FALSE(ringTable[RING_STEALTH].identified);
    ASSERT_TRUE(s.press(keysFor('c', ring).c_str()));
    EXPECT_NE(s.screenText().find("Inscribe this particular item"), std::string::npos);
    // The y chooses the inscription, which belongs to this one ring, so the name shared by its
    // kind must stay unset. The 200 characters are cut to the same length as a kind's name.
    ASSERT_TRUE(s.press((std::string("y") + std::string(200, 'q') + "{ret}").c_str()));
    EXPECT_EQ(std::strlen(ring->inscription), size_t{ITEM_CALL_TITLE_LENGTH - 1});
    EXPECT_FALSE(ringTable[RING_STEALTH].called);
    // The leading n answers the question, and only "quiet" is the name, this time for the whole
    // kind.
    ASSERT_TRUE(s.press((keysFor('c', ring) + "nquiet{ret}").c_str()));
    EXPECT_STREQ(ringTable[RING_STEALTH].callTitle, "quiet");
    ASSERT_TRUE(s.press("ca"));
    EXPECT_TRUE(s.messageShown("You already know what that is.")) << "food";
}

TEST(PackKeys, AKeyInThePackOpensItsDoor) {
    Scenario s(R"(
#######
#.@.L.#
#######)");
    const Pos door = s.find('L');
    Item *key = generateItem(KEY, KEY_DOOR);
    key->flags |= ITEM_IS_KEY; // as the machine that makes a key marks it
    key->originDepth = rogue.depth;
    // The key names its door by cell and, through originDepth, by level; both must match before
    // keyInPackFor returns it. With disposableHere set, using the key at that cell consumes it.
    key->keyLoc[0] = KeyLocationProfile{.x = door.x, .y = door.y, .machine = 0, .disposableHere = true};
    // The first step brings the player up against the door, and the second tries the door itself
    // and gets nowhere.
    ASSERT_TRUE(s.press("l"));
    ASSERT_TRUE(s.press("l"));
    EXPECT_NE(player.loc.x, door.x) << "no key, no way through";
    addItemToPack(key);
    ASSERT_EQ(keyInPackFor(door.x, door.y), key);
    ASSERT_TRUE(s.press("l"));
    EXPECT_EQ(player.loc.x, door.x) << "the key lets the player into the doorway";
    // Standing there, the player uses the key on the door: it opens, and a
    // key meant to be used up there is gone from the pack.
    EXPECT_NE(pmap[door.x][door.y].layers[DUNGEON_LAYER], LOCKED_DOOR);
    EXPECT_EQ(keyInPackFor(door.x, door.y), nullptr);
    // A key for another depth or another cell opens nothing.
    ASSERT_TRUE(s.press("h"));
    Item *other = generateItem(KEY, KEY_DOOR);
    other->flags |= ITEM_IS_KEY;
    // Only one thing is wrong at a time: first the depth with the right cell, then the right depth
    // with a cell one to the left. Each check therefore tests its own condition.
    other->originDepth = static_cast<int16_t>(rogue.depth + 1);
    other->keyLoc[0] = KeyLocationProfile{.x = door.x, .y = door.y, .machine = 0, .disposableHere = true};
    addItemToPack(other);
    EXPECT_EQ(keyInPackFor(door.x, door.y), nullptr);
    other->originDepth = rogue.depth;
    other->keyLoc[0].x = static_cast<int16_t>(door.x - 1);
    EXPECT_EQ(keyInPackFor(door.x, door.y), nullptr);
}

} // namespace
