// Using items through the apply command on a fresh game of one seed: every
// potion, scroll and charm kind used once (what it says, what it does, when
// its kind becomes known and how it is used up), staffs and wands up to the
// target they ask for and then zapped at a monster, eating, and the refusals
// that cost nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_effects.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "support/said.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"
#include "time/status_effects.h"

namespace {

// Two rooms behind closed doors, so that a teleport has somewhere out of sight to go.
const char *twoRooms = R"(
#############################
#.......#############.......#
#...@...#############.......#
#.......+...........+.......#
#.......#############.......#
#############################)";

// One of each, so that a single use empties the stack and inPack can tell that it is gone. The
// curse and detection flags are cleared because a potion or scroll known to be malevolent asks
// before it is used, and that question would swallow the keys that follow.
Item *give(uint16_t category, int16_t kind) {
    Item *theItem = generateItem(category, kind);
    theItem->quantity = 1;
    theItem->flags &= ~(ITEM_CURSED | ITEM_MAGIC_DETECTED);
    return addItemToPack(theItem);
}

// An item with letter e gives "ae". Tests append what the item asks for next: a space to
// acknowledge, a letter to choose another item, "y" or "n", or the keys of the targeting cursor.
std::string applyKeys(const Item *theItem) {
    return std::string("a") + theItem->inventoryLetter;
}

using testmessages::said;

// Compares addresses and does not look inside the wanted item, so it can be asked about a potion
// or scroll that has just been used up.
bool inPack(const Item *wanted) {
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem == wanted) {
            return true;
        }
    }
    return false;
}

// One row of a table test. The category is not stored, since each table belongs to a single one
// and the loop below it supplies the category.
struct KindCase {
    int16_t kind;
    const char *text; // what it says ("" when a check says it instead)
    // May be nullptr when the message is proof enough, so the loops test it before calling;
    // calling an empty std::function throws. It is given the player's cell from before the use,
    // because teleportation and descent move the player.
    std::function<void(Scenario &, Pos start)> check;
};

// Used for the trace and also for the expected messages, so both follow the name the game itself
// gives the kind.
std::string kindName(uint16_t category, int16_t kind) {
    return itemKindName(category, kind);
}

TEST(UsingItems, EveryPotionKindOnceFromTheSameSeed) {
    const KindCase cases[] = {
        {POTION_LIFE, "your maximum health increases by 33%.", // from 30 to 40
         [](Scenario &, Pos) { EXPECT_EQ(player.info.maxHP, 40); }},
        {POTION_STRENGTH, "newfound strength surges through your body.",
         [](Scenario &, Pos) { EXPECT_EQ(rogue.strength, 13); }},
        {POTION_TELEPATHY, "you can somehow tell that you are alone on this depth at the moment.",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_TELEPATHIC], 300); }},
        {POTION_LEVITATION, "you float into the air!",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_LEVITATING], 100); }},
        {POTION_DETECT_MAGIC, "you can somehow feel the absence of magic on the level and in your pack.", nullptr},
        {POTION_SPEED, "you feel yourself speed up.",
         [](Scenario &, Pos) {
             // The checks read maxStatus, which keeps the full duration; status itself has already
             // begun to run down by the time the key press returns.
             EXPECT_EQ(player.maxStatus[STATUS_HASTED], 25);
             // Row 0 of the catalog gives the player's ordinary pace, and haste halves the time of
             // a move.
             EXPECT_EQ(player.movementDuration, monsterCatalog[0].movementDuration / 2);
         }},
        {POTION_FIRE_IMMUNITY, "a comforting breeze envelops you, and you no longer fear fire.",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_IMMUNE_TO_FIRE], 150); }},
        {POTION_INVISIBILITY, "you shiver as a chill runs up your spine.",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_INVISIBLE], 75); }},
        {POTION_CAUSTIC_GAS, "caustic gas billows out of the open flask!", nullptr},
        {POTION_PARALYSIS, "your muscles stiffen as a cloud of pink gas bursts from the open flask!", nullptr},
        {POTION_HALLUCINATION, "colors are everywhere! The walls are singing!",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_HALLUCINATING], 300); }},
        {POTION_CONFUSION, "a shimmering cloud of rainbow-colored gas billows out of the open flask!", nullptr},
        {POTION_INCINERATION, "as you uncork the flask, it explodes in flame!", nullptr},
        {POTION_DARKNESS, "your vision flickers as a cloak of darkness settles around you!",
         [](Scenario &, Pos) { EXPECT_GE(player.maxStatus[STATUS_DARKENED], 400); }},
        {POTION_DESCENT, "vapor pours out of the flask and causes the floor to disappear!",
         [](Scenario &, Pos) { EXPECT_EQ(rogue.depth, 2) << "the player fell through"; }},
        {POTION_CREEPING_DEATH, "a handful of tiny spores burst out of the open flask!", nullptr},
    };
    // Each kind gets a new level from the same seed, so nothing that one potion did, such as fire,
    // gas or a fall, carries over to the next, and each kind starts out unidentified.
    for (const KindCase &row : cases) {
        SCOPED_TRACE(kindName(POTION, row.kind));
        Scenario s(twoRooms, 1);
        const Pos start = s.find('@');
        Item *potion = give(POTION, row.kind);
        ASSERT_FALSE(potionTable[row.kind].identified);
        const uint32_t turn = rogue.playerTurnNumber;
        if (row.kind == POTION_LIFE) {
            // The expected text depends on these numbers: 30 to 40 is a gain of 10, and 10 of 30
            // is the 33% announced. A wounded player would be told of healing as well.
            ASSERT_EQ(player.info.maxHP, 30);
            ASSERT_EQ(player.currentHP, 30) << "unhurt: no word of healing";
        }
        // The fall to the next depth is acknowledged.
        ASSERT_TRUE(s.press((applyKeys(potion) + (row.kind == POTION_DESCENT ? " " : "")).c_str()));
        EXPECT_TRUE(said(s, row.text)) << row.text;
        EXPECT_TRUE(potionTable[row.kind].identified) << "drinking it tells what it was";
        // The remark in brackets comes on top of the effect's own text and is built from the
        // kind's name, so a row only has to state the effect.
        EXPECT_TRUE(said(s, "(It must have been a potion of " + kindName(POTION, row.kind) + ".)"));
        EXPECT_FALSE(inPack(potion)) << "the last one is used up";
        if (row.kind != POTION_DESCENT) { // a fall ends the turn before it is counted
            EXPECT_GT(rogue.playerTurnNumber, turn);
        }
        EXPECT_FALSE(rogue.featRecord[FEAT_ARCHIVIST]);
        if (row.check) {
            row.check(s, start);
        }
    }
}

TEST(UsingItems, EveryScrollKindOnceFromTheSameSeed) {
    const KindCase cases[] = {
        {SCROLL_ENCHANTING, "your leather armor gleams briefly in the darkness.",
         [](Scenario &s, Pos) {
             // Enchanting names itself first and then asks for an item; the loop below answers
             // with the armour's letter, which is why the checks look at the armour.
             EXPECT_TRUE(said(s, "this is a scroll of enchanting."));
             EXPECT_EQ(rogue.armor->enchant1, 1);
             EXPECT_EQ(rogue.armor->timesEnchanted, 1);
             // Enchanting also makes the armour easier to wear: the strength it needs drops by one
             // from the table's value.
             EXPECT_EQ(rogue.armor->strengthRequired, armorTable[LEATHER_ARMOR].strengthRequired - 1);
         }},
        {SCROLL_IDENTIFY, "this is a scroll of identify.", nullptr},
        {SCROLL_TELEPORTATION, "",
         [](Scenario &, Pos start) { EXPECT_FALSE(player.loc.x == start.x && player.loc.y == start.y); }},
        {SCROLL_REMOVE_CURSE, "your pack glows with a cleansing light, but nothing happens.", nullptr},
        {SCROLL_RECHARGING, "a surge of energy courses through your pack, but nothing happens.", nullptr},
        {SCROLL_PROTECT_ARMOR, "a protective golden light covers your leather armor.",
         [](Scenario &, Pos) { EXPECT_TRUE(rogue.armor->flags & ITEM_PROTECTED); }},
        {SCROLL_PROTECT_WEAPON, "a protective golden light covers your dagger.",
         [](Scenario &, Pos) { EXPECT_TRUE(rogue.weapon->flags & ITEM_PROTECTED); }},
        {SCROLL_SANCTUARY, "sprays of color arc to the ground, forming glyphs where they alight.",
         [](Scenario &, Pos start) { EXPECT_TRUE(cellHasTerrainType(start.x, start.y, SACRED_GLYPH)); }},
        {SCROLL_MAGIC_MAPPING, "this scroll has a map on it!",
         [](Scenario &s, Pos) {
             const Pos far = {24, 2}; // the room behind the doors
             EXPECT_TRUE(pmap[far.x][far.y].flags & MAGIC_MAPPED);
             // The player has not seen this room, so the floor remembered there can only come from
             // the map on the scroll.
             EXPECT_EQ(pmap[far.x][far.y].rememberedTerrain, FLOOR);
             // The picture is six rows high, so row 20 lies well outside it.
             EXPECT_FALSE(pmap[0][20].flags & MAGIC_MAPPED) << "granite is never mapped";
             (void) s;
         }},
        {SCROLL_NEGATION, "the scroll emits a numbing torrent of anti-magic!", nullptr},
        {SCROLL_SHATTERING, "the scroll emits a wave of turquoise light that pierces the nearby walls!",
         [](Scenario &, Pos start) {
             // The player stands at x 4 and the room's east wall at x 8, hence start.x + 4. The
             // band of wall runs on to x 20, so x 14 is wall too but out of reach. The map's edge
             // at x 0 is just as near as x 8 and still turns into another kind of crystal.
             EXPECT_EQ(pmap[start.x + 4][start.y].layers[DUNGEON_LAYER], GREEN_CRYSTAL) << "the wall beside";
             EXPECT_EQ(pmap[start.x + 10][start.y].layers[DUNGEON_LAYER], WALL) << "beyond the radius";
             EXPECT_EQ(pmap[0][start.y].layers[DUNGEON_LAYER], CRYSTAL_WALL) << "the map's edge stays closed";
         }},
        {SCROLL_DISCORD, "the scroll emits a wave of unsettling purple radiation!", nullptr},
        {SCROLL_AGGRAVATE_MONSTERS, "the scroll emits a piercing shriek that echoes throughout the dungeon!",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_AGGRAVATING], MAP_WIDTH + MAP_HEIGHT); }},
        {SCROLL_SUMMON_MONSTERS, "the fabric of space",
         [](Scenario &, Pos) {
             // Followers come along with a leader, so counting the monsters without the follower
             // flag counts hordes. The row's text stops at "the fabric of space" because the rest
             // of the sentence depends on that number.
             int leaders = 0;
             for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
                 leaders += !(monst->bookkeepingFlags & BK_FOLLOWER);
             }
             EXPECT_LE(leaders, 3) << "never more than three hordes";
         }},
    };
    for (const KindCase &row : cases) {
        SCOPED_TRACE(kindName(SCROLL, row.kind));
        Scenario s(twoRooms, 1);
        const Pos start = s.find('@');
        Item *scroll = give(SCROLL, row.kind);
        Item *unknown = give(POTION, POTION_TELEPATHY); // something for identify to tell
        ASSERT_FALSE(scrollTable[row.kind].identified);
        const uint32_t turn = rogue.playerTurnNumber;
        std::string keys = applyKeys(scroll);
        // These two ask for an item to work on. With the scroll at e and the armour at d,
        // enchanting gets "ae d": apply, scroll, acknowledge, choose. Identify gets the letter of
        // the unknown potion instead.
        if (row.kind == SCROLL_ENCHANTING || row.kind == SCROLL_IDENTIFY) {
            keys += " "; // its own name, acknowledged
            keys += row.kind == SCROLL_ENCHANTING ? rogue.armor->inventoryLetter : unknown->inventoryLetter;
        }
        ASSERT_TRUE(s.press(keys.c_str()));
        // An empty text marks a kind that is judged by its check alone, as with teleportation,
        // where the new position is the evidence.
        if (*row.text) {
            EXPECT_TRUE(said(s, row.text)) << row.text;
        }
        EXPECT_TRUE(scrollTable[row.kind].identified);
        const bool namesItself = row.kind == SCROLL_ENCHANTING || row.kind == SCROLL_IDENTIFY;
        // Compares two truth values, so it covers both directions: the remark in brackets must
        // appear for the ordinary scrolls and must be absent for the two that name themselves.
        EXPECT_EQ(said(s, "(It must have been a scroll of " + kindName(SCROLL, row.kind) + ".)"), !namesItself)
            << "enchanting and identify say their own names";
        if (row.kind == SCROLL_IDENTIFY) {
            EXPECT_TRUE(said(s, "this is a potion of telepathy."));
            EXPECT_TRUE(potionTable[POTION_TELEPATHY].identified);
        }
        EXPECT_FALSE(inPack(scroll));
        EXPECT_GT(rogue.playerTurnNumber, turn);
        if (row.check) {
            row.check(s, start);
        }
    }
}

// Every charm is used twice on the same level: the first use must work and start the recharge, the
// second must be refused without costing time. The checks run between the two, while the state is
// fresh.
TEST(UsingItems, EveryCharmKindOnceThenItRecharges) {
    const KindCase cases[] = {
        {CHARM_HEALTH, "You feel much healthier.", nullptr},
        {CHARM_PROTECTION, "A shimmering shield coalesces around you.",
         [](Scenario &, Pos) { EXPECT_GT(player.maxStatus[STATUS_SHIELDED], 0); }},
        {CHARM_HASTE, "you feel yourself speed up.",
         [](Scenario &, Pos) { EXPECT_EQ(player.maxStatus[STATUS_HASTED], charmEffectDuration(CHARM_HASTE, 1)); }},
        {CHARM_FIRE_IMMUNITY, "you no longer fear fire.", nullptr},
        {CHARM_INVISIBILITY, "You shiver as a chill runs up your spine.",
         [](Scenario &, Pos) { EXPECT_GT(player.maxStatus[STATUS_INVISIBLE], 0); }},
        {CHARM_TELEPATHY, "you can somehow tell that you are alone on this depth at the moment.", nullptr},
        {CHARM_LEVITATION, "you float into the air!", nullptr},
        {CHARM_SHATTERING, "your charm emits a wave of turquoise light that pierces the nearby walls!", nullptr},
        {CHARM_GUARDIAN, "your charm flashes and the form of a mythical guardian coalesces!",
         [](Scenario &, Pos) {
             // The level holds no other monster, so the first in the chain has to be the guardian.
             // The ASSERT after it leaves only this lambda, not the test; the loop goes on.
             Creature *guardian = firstMonster();
             ASSERT_NE(guardian, nullptr);
             EXPECT_EQ(guardian->info.monsterID, MK_GUARDIAN_SPIRIT);
             EXPECT_EQ(guardian->leader, &player);
             EXPECT_EQ(guardian->creatureState, STATE_ALLY);
             // The creature's own position and the flag on the map cell are kept separately and
             // must agree, or the guardian would stand on a cell that looks empty.
             EXPECT_TRUE(pmap[guardian->loc.x][guardian->loc.y].flags & HAS_MONSTER);
             EXPECT_LE(kingDistance(guardian->loc, player.loc), 2);
         }},
        {CHARM_TELEPORTATION, "",
         [](Scenario &, Pos start) { EXPECT_FALSE(player.loc.x == start.x && player.loc.y == start.y); }},
        {CHARM_RECHARGING, "a surge of energy courses through your pack, but nothing happens.", nullptr},
        {CHARM_NEGATION, "your charm emits a numbing torrent of anti-magic!", nullptr},
    };
    for (const KindCase &row : cases) {
        SCOPED_TRACE(kindName(CHARM, row.kind));
        Scenario s(twoRooms, 1);
        const Pos start = s.find('@');
        Item *charm = give(CHARM, row.kind);
        // Fixes the strength at 1, the same value that is passed to charmEffectDuration and
        // charmRechargeDelay below.
        charm->enchant1 = 1;
        const uint32_t turn = rogue.playerTurnNumber;
        ASSERT_TRUE(s.press(applyKeys(charm).c_str()));
        if (*row.text) {
            EXPECT_TRUE(said(s, row.text)) << row.text;
        }
        // An ASSERT, because the charm's fields are read again right after this.
        ASSERT_TRUE(inPack(charm)) << "a charm is never used up";
        EXPECT_GT(rogue.playerTurnNumber, turn);
        EXPECT_FALSE(rogue.featRecord[FEAT_PURE_WARRIOR]);
        // Recharging began with the full delay; a turn or so has passed.
        const int16_t delay = charmRechargeDelay(row.kind, 1);
        // For a charm, charges holds the time left until it is ready, not a number of uses. With a
        // delay of 100, for example, 98 to 100 are accepted.
        EXPECT_LE(charm->charges, delay);
        EXPECT_GE(charm->charges, delay - 2);
        if (row.check) {
            row.check(s, start);
        }
        // Taken anew after the first use, so that only the refused second attempt is measured.
        const uint32_t before = rogue.playerTurnNumber;
        ASSERT_TRUE(s.press(applyKeys(charm).c_str()));
        EXPECT_TRUE(said(s, "Your " + kindName(CHARM, row.kind) + " charm hasn't finished recharging."));
        EXPECT_EQ(rogue.playerTurnNumber, before) << "a charm still recharging costs no time";
    }
}

// Every staff kind, then every wand kind.
struct StaffOrWandKind {
    // Needed next to the kind because both categories number their kinds from 0, so the same
    // number names a staff and a wand.
    uint16_t category;
    int16_t kind;
};
// Runs up to the kind counts instead of listing names, so a newly added staff or wand is covered
// by both tests that use this list.
std::vector<StaffOrWandKind> everyStaffAndWandKind() {
    std::vector<StaffOrWandKind> kinds;
    for (int16_t kind = 0; kind < NUMBER_STAFF_KINDS; kind++) {
        kinds.push_back({STAFF, kind});
    }
    for (int16_t kind = 0; kind < NUMBER_WAND_KINDS; kind++) {
        kinds.push_back({WAND, kind});
    }
    return kinds;
}

// Zapping waits on the targeting cursor: cancelling it leaves everything as
// it was; an identified empty one refuses before it asks.
TEST(UsingItems, StaffsAndWandsUseNothingUntilATargetIsChosen) {
    const std::vector<StaffOrWandKind> rows = everyStaffAndWandKind();
    for (const StaffOrWandKind &row : rows) {
        SCOPED_TRACE(kindName(row.category, row.kind));
        Scenario s(twoRooms, 1);
        Item *theItem = give(row.category, row.kind);
        const int16_t charges = theItem->charges;
        ASSERT_GT(charges, 0);
        const uint32_t turn = rogue.playerTurnNumber;
        // The sum of the two counters is the whole length of the recording so far, so it stays put
        // only if no event at all was added, wherever the latest ones are held.
        const uint32_t recorded = recordingLocation + locationInRecordingBuffer;
        ASSERT_TRUE(s.press((applyKeys(theItem) + "{esc}").c_str()));
        EXPECT_EQ(theItem->charges, charges);
        EXPECT_EQ(rogue.playerTurnNumber, turn) << "no target, no turn";
        EXPECT_EQ(recordingLocation + locationInRecordingBuffer, recorded) << "and nothing recorded";
        // The feat is still open after a cancelled zap; the test with the ogre shows that a real
        // one closes it.
        EXPECT_TRUE(rogue.featRecord[FEAT_PURE_WARRIOR]);

        theItem->charges = 0;
        // Both changes are needed: the refusal before aiming is for an item known to be empty, so
        // charges of 0 alone would not bring it about.
        theItem->flags |= ITEM_IDENTIFIED;
        ASSERT_TRUE(s.press(applyKeys(theItem).c_str()));
        char name[ITEM_NAME_LENGTH];
        // Asked for after the flag is set, so that it is the name the refusal uses.
        itemName(theItem, name, sizeof(name), false, false, nullptr);
        EXPECT_TRUE(said(s, std::string("Your ") + name + " has no charges."));
        EXPECT_EQ(rogue.playerTurnNumber, turn);
    }
}

TEST(UsingItems, EatingWhenNotHungryAsksFirstAndNeverOverfills) {
    Scenario s(twoRooms, 1);
    Item *ration = packItems->next;
    ASSERT_EQ(ration->category, FOOD);
    // Three rations leave the item in the pack after a meal, so its pointer can still be read.
    ration->quantity = 3;
    // 1000 short of full, a ration would overshoot by 800. The value must stop at STOMACH_SIZE,
    // and the food that would go to waste is the reason for the question.
    player.status[STATUS_NUTRITION] = STOMACH_SIZE - 1000; // a ration gives 1800
    ASSERT_TRUE(s.press(applyKeys(ration).c_str()));
    // Declining must leave both the stack and the hunger exactly as they were.
    ASSERT_TRUE(s.press("n"));
    EXPECT_EQ(ration->quantity, 3) << "declined: nothing eaten";
    EXPECT_EQ(player.status[STATUS_NUTRITION], STOMACH_SIZE - 1000);

    ASSERT_TRUE(s.press((applyKeys(ration) + "y").c_str()));
    EXPECT_TRUE(said(s, "That food tasted delicious!"));
    EXPECT_EQ(ration->quantity, 2);
    EXPECT_LE(player.status[STATUS_NUTRITION], STOMACH_SIZE);
    EXPECT_GE(player.status[STATUS_NUTRITION], STOMACH_SIZE - 2) << "full, less the turn it took";
    EXPECT_FALSE(rogue.featRecord[FEAT_MYSTIC]);

    player.status[STATUS_NUTRITION] = 300; // hungry: no question
    Item *mango = give(FOOD, MANGO);
    ASSERT_TRUE(s.press(applyKeys(mango).c_str()));
    EXPECT_TRUE(said(s, "My, what a yummy mango!"));
    EXPECT_FALSE(inPack(mango));
    // 300 and the mango's 1550 make 1850, and up to 2 are allowed for the time that passed.
    EXPECT_GE(player.status[STATUS_NUTRITION], 300 + 1550 - 2);
}

TEST(UsingItems, AKnownMalevolentPotionOrScrollAsksFirst) {
    Scenario s(twoRooms, 1);
    // The first of two ways to know the danger: the kind has been identified, so every potion of
    // it is recognized.
    potionTable[POTION_INCINERATION].identified = true;
    Item *potion = give(POTION, POTION_INCINERATION);
    ASSERT_TRUE(s.press(applyKeys(potion).c_str()));
    ASSERT_TRUE(s.press("n"));
    EXPECT_TRUE(inPack(potion)) << "declined at the question";

    Item *scroll = give(SCROLL, SCROLL_AGGRAVATE_MONSTERS);
    // The second way: the kind is still unknown, but this one scroll has had its magic detected,
    // which is enough for the question.
    scroll->flags |= ITEM_MAGIC_DETECTED;
    ASSERT_TRUE(s.press(applyKeys(scroll).c_str()));
    ASSERT_TRUE(s.press("n"));
    EXPECT_TRUE(inPack(scroll));

    Item *dagger = rogue.weapon;
    // A weapon has no use to confirm, so it is turned down by a message and no answer is sent.
    ASSERT_TRUE(s.press(applyKeys(dagger).c_str()));
    EXPECT_TRUE(said(s, "you can't apply a dagger."));
}

TEST(UsingItems, EnchantingDartsStartsANewBatchAndAStaffGainsACharge) {
    Scenario s(twoRooms, 1);
    Item *darts = nullptr;
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category == WEAPON && theItem->kind == DART) {
            darts = theItem;
        }
    }
    ASSERT_NE(darts, nullptr);
    const uint16_t batch = darts->quiverNumber;
    // A batch number other than 0 is what lets darts stack with others of the same batch; the
    // check below is that enchanting replaces it.
    ASSERT_NE(batch, 0);
    Item *scroll = give(SCROLL, SCROLL_ENCHANTING);
    ASSERT_TRUE(s.press((applyKeys(scroll) + " " + darts->inventoryLetter).c_str()));
    EXPECT_NE(darts->quiverNumber, batch) << "they no longer stack with unenchanted darts";
    EXPECT_EQ(darts->enchant1, 1);
    char name[ITEM_NAME_LENGTH];
    itemName(darts, name, sizeof(name), false, false, nullptr);
    // The verb is plural for a stack of darts, "gleam", where the single armour in the scroll
    // table "gleams".
    EXPECT_TRUE(said(s, std::string("your ") + name + " gleam briefly in the darkness."));

    Item *staff = give(STAFF, STAFF_LIGHTNING);
    // One charge out of a possible two, so that the gain shows: enchanting raises the enchantment
    // from 2 to 3 and the charges from 1 to 2.
    staff->charges = 1;
    staff->enchant1 = 2;
    scroll = give(SCROLL, SCROLL_ENCHANTING);
    ASSERT_TRUE(s.press((applyKeys(scroll) + " " + staff->inventoryLetter).c_str()));
    EXPECT_EQ(staff->enchant1, 3);
    EXPECT_EQ(staff->charges, 2);

    // A wrong answer is refused and asked again: the scroll cannot be put back.
    scroll = give(SCROLL, SCROLL_ENCHANTING);
    Item *ration = packItems->next;
    // The keys in order: apply, the scroll, a space for its name, the ration, which is refused, a
    // space for the refusal, and then the armour. The armour's enchantment of 1 shows that the
    // same scroll was still waiting for an answer.
    ASSERT_TRUE(s.press((applyKeys(scroll) + " " + ration->inventoryLetter + " " + rogue.armor->inventoryLetter).c_str()));
    EXPECT_TRUE(said(s, "Can't enchant that."));
    EXPECT_EQ(rogue.armor->enchant1, 1);
}

// However the draws fall, no more than three hordes come, and the words
// match how many did.
TEST(UsingItems, SummonMonstersNeverBringsMoreThanThreeHordes) {
    int total = 0;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Scenario s(twoRooms, seed);
        Item *scroll = give(SCROLL, SCROLL_SUMMON_MONSTERS);
        ASSERT_TRUE(s.press(applyKeys(scroll).c_str()));
        int leaders = 0;
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            // The negated flag test is 1 for a leader and 0 for a follower, so a leader with three
            // followers adds 1.
            leaders += !(monst->bookkeepingFlags & BK_FOLLOWER);
        }
        EXPECT_LE(leaders, 3);
        total += leaders;
        // The three sentences go by the number of hordes, not of monsters: one leader with
        // followers is still announced as a monster.
        if (leaders == 0) {
            EXPECT_TRUE(said(s, "the fabric of space boils violently around you, but nothing happens."));
        } else if (leaders == 1) {
            EXPECT_TRUE(said(s, "the fabric of space ripples, and a monster appears!"));
        } else {
            EXPECT_TRUE(said(s, "the fabric of space ripples, and monsters appear!"));
        }
    }
    // More than 8 over eight seeds means that at least one seed brought several hordes, so the
    // limit of three is tried on more than single arrivals.
    EXPECT_GT(total, 8) << "with eight open neighbours and 25 passes, hordes nearly always come";
}

// The blasts over the field of view and the alarm reach the monsters: with
// monsters that only wait, what each does to them shows plainly.
TEST(UsingItems, BlastsAndAlarmsReachTheMonsters) {
    // Stands outside the blocks so that it holds for all four of them, while each block builds and
    // drops a level of its own.
    const MonstersOnlyWait waiting;
    {
        Scenario s(twoRooms, 1);
        const Pos start = s.find('@');
        // Blade and bat stand two cells to either side of the player, both inside the room and in
        // view, which is what the blast reaches.
        Creature *blade = placeMonster(MK_SPECTRAL_BLADE, {static_cast<int16_t>(start.x + 2), start.y}, STATE_HUNTING);
        Creature *bat = placeMonster(MK_VAMPIRE_BAT, {static_cast<int16_t>(start.x - 2), start.y}, STATE_HUNTING);
        // The bat and the player are given magic beforehand, so that negation has something to
        // take away; the checks below would otherwise hold without it.
        bat->status[STATUS_HASTED] = 10;
        player.status[STATUS_HASTED] = player.maxStatus[STATUS_HASTED] = 10;
        player.status[STATUS_TELEPATHIC] = 50;
        Item *scroll = give(SCROLL, SCROLL_NEGATION);
        ASSERT_TRUE(s.press(applyKeys(scroll).c_str()));
        EXPECT_TRUE(said(s, "the scroll emits a numbing torrent of anti-magic!"));
        bool bladeGone = true;
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            // The blade may already be out of the chain or still be in it, marked as dying; both
            // count as gone. Its pointer is only compared, and the flags are read through monst,
            // so a blade that has been removed is not touched.
            bladeGone &= monst != blade || (monst->bookkeepingFlags & BK_IS_DYING);
        }
        EXPECT_TRUE(bladeGone) << "a creature of magic alone does not outlast negation";
        // The words for such an end vary, so any one of the three is accepted.
        EXPECT_TRUE(said(s, "the spectral blade dissipates into thin air") || said(s, "the spectral blade shatters into tiny pieces")
                    || said(s, "the spectral blade falls to the ground, lifeless"));
        // Flight and erratic movement are cleared from the bat's own copy of its traits; the next
        // checks show that its haste is gone and its pace is back to the catalog's.
        EXPECT_FALSE(bat->info.flags & (BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY));
        EXPECT_EQ(bat->status[STATUS_HASTED], 0);
        EXPECT_EQ(bat->movementDuration, monsterCatalog[MK_VAMPIRE_BAT].movementDuration);
        EXPECT_EQ(player.status[STATUS_HASTED], 0);
        EXPECT_LE(player.status[STATUS_TELEPATHIC], 1) << "it ends with the next turn";
    }
    {
        Scenario s(twoRooms, 1);
        const Pos start = s.find('@');
        Creature *near = placeMonster(MK_JACKAL, {static_cast<int16_t>(start.x + 2), start.y}, STATE_HUNTING);
        Item *scroll = give(SCROLL, SCROLL_DISCORD);
        ASSERT_TRUE(s.press(applyKeys(scroll).c_str()));
        EXPECT_TRUE(said(s, "the scroll emits a wave of unsettling purple radiation!"));
        EXPECT_EQ(near->maxStatus[STATUS_DISCORDANT], 30);
        // maxStatus keeps the full 30, while status has run down a little, so 27 to 30 is what can
        // be expected here.
        EXPECT_GE(near->status[STATUS_DISCORDANT], 27) << "less the turn or so since";
    }
    {
        Scenario s(twoRooms, 1);
        // Without a state given the jackal sleeps, which the ASSERT confirms; two closed doors
        // keep it out of sight, so it is the noise that has to reach it.
        Creature *sleeper = placeMonster(MK_JACKAL, {24, 2}); // behind the doors
        ASSERT_EQ(sleeper->creatureState, STATE_SLEEPING);
        Item *scroll = give(SCROLL, SCROLL_AGGRAVATE_MONSTERS);
        ASSERT_TRUE(s.press(applyKeys(scroll).c_str()));
        EXPECT_NE(sleeper->creatureState, STATE_SLEEPING) << "the shriek wakes the whole level";
        // On the same level, with the jackal still there, telepathy finds a mind, unlike on the
        // empty level of the potion table, where it reports that the player is alone.
        Item *potion = give(POTION, POTION_TELEPATHY);
        ASSERT_TRUE(s.press(applyKeys(potion).c_str()));
        EXPECT_TRUE(said(s, "you can somehow feel the presence of other creatures' minds!"));
    }
    {
        Scenario s(twoRooms, 1);
        // Lies in the far room, out of the player's view, so that only the detection can mark it.
        Item *onFloor = placeItem(generateItem(POTION, POTION_LIFE), 24, 2);
        Item *potion = give(POTION, POTION_DETECT_MAGIC);
        ASSERT_TRUE(s.press(applyKeys(potion).c_str()));
        EXPECT_TRUE(said(s, "you can somehow feel the presence of magic on the level."));
        EXPECT_TRUE(onFloor->flags & ITEM_MAGIC_DETECTED);
        // Detection leaves two marks, one on the item and one on its map cell, and both have to be
        // set.
        EXPECT_TRUE(pmap[24][2].flags & ITEM_DETECTED);
    }
}

} // namespace

// A long hall with an ogre four cells east of the player: room for every
// bolt to fly and come down.
const char *ogreHall = R"(
##################
#................#
#...@............#
#................#
##################)";

// Every staff and wand zapped once at the ogre, its target chosen by the
// automatic targeting and confirmed with Return: a charge is spent, the turn
// passes, and the kind becomes known exactly when the game says what it was.
// Damage always tells; teleporting another creature never tells by itself.
TEST(UsingItems, EveryStaffAndWandKindZappedOnceAtAMonster) {
    const std::vector<StaffOrWandKind> rows = everyStaffAndWandKind();
    int told = 0;
    for (const StaffOrWandKind &row : rows) {
        SCOPED_TRACE(kindName(row.category, row.kind));
        Scenario s(ogreHall, 1);
        const Pos start = s.find('@');
        const Pos ogreAt = {static_cast<int16_t>(start.x + 4), start.y};
        // Leaves the ogre as the only creature automatic targeting can pick, so that Return alone
        // confirms the right target.
        removeLevelMonsters();
        Creature *ogre = placeMonster(MK_OGRE, ogreAt, STATE_HUNTING);
        ASSERT_NE(ogre, nullptr);
        Item *theItem = give(row.category, row.kind);
        const int16_t charges = theItem->charges;
        ASSERT_GT(charges, 0);
        // Staffs and wands keep their knowledge in separate tables, so the category decides which
        // one is read, here and again after the zap.
        const bool knownBefore = row.category == STAFF ? staffTable[row.kind].identified : wandTable[row.kind].identified;
        ASSERT_FALSE(knownBefore);
        const uint32_t turn = rogue.playerTurnNumber;
        ASSERT_TRUE(s.press((applyKeys(theItem) + "{ret}").c_str()));
        ASSERT_FALSE(s.gameEnded());
        // The item stays in the pack even when this was its last charge, so its pointer is still
        // good.
        EXPECT_EQ(theItem->charges, charges - 1) << "one charge spent";
        EXPECT_GT(rogue.playerTurnNumber, turn) << "zapping takes the turn";
        EXPECT_FALSE(rogue.featRecord[FEAT_PURE_WARRIOR]);
        const bool known = row.category == STAFF ? staffTable[row.kind].identified : wandTable[row.kind].identified;
        // An equality, so it fails both ways: a kind that becomes known without a word, and a
        // message that leaves the kind unknown.
        EXPECT_EQ(known, s.messageShown(" must be a")) << "known exactly when told";
        if (row.category == STAFF && (row.kind == STAFF_LIGHTNING || row.kind == STAFF_FIREBOLT)) {
            EXPECT_TRUE(known) << "a bolt that hurts always tells";
        }
        if (row.category == WAND && row.kind == WAND_TELEPORTATION) {
            EXPECT_FALSE(known) << "a creature sent away tells nothing by itself";
        }
        // Adds 1 for a kind that became known. The total guards against a game that tells nothing
        // at all, which the equality above would accept.
        told += known;
    }
    EXPECT_GT(told, 10) << "most kinds tell what they are when they hit a monster in view";
}
