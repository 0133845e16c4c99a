// The item record: every object that can lie on the floor or be carried is
// one heap-allocated `Item`, linked into exactly one chain. Here: the record,
// its key slots, the categories, their glyphs and the item flags, the row of
// a kind table (`ItemKind`), and the global item chains. The tables
// themselves live in data/item_tables.h; naming and the functions on items
// elsewhere. Items (and chain heads) are allocated with `new Item{}` (or
// `initializeItem`) and released by `deleteItem`.
#pragma once

#include <cstdint>

#include "core/random.h"
#include "shell/game_state.h"

struct Color;

constexpr int KEY_ID_MAXIMUM = 20;      // key slots per item
constexpr int INSCRIPTION_LENGTH = 79;  // 78 characters and the terminator

// Item categories: one bit per item; sets of categories are masks.
enum : uint16_t {
    FOOD = 1,
    WEAPON = 2,
    ARMOR = 4,
    POTION = 8,
    SCROLL = 16,
    STAFF = 32,
    WAND = 64,
    RING = 128,
    CHARM = 256,
    GOLD = 512,
    AMULET = 1024,
    GEM = 2048,
    KEY = 4096,
    ALL_ITEMS = 8191,
};

constexpr int NUMBER_ITEM_CATEGORIES = 13;

// Each category's glyph (a code point), and the polarity glyphs of detected magic.
constexpr uint16_t FOOD_GLYPH = 59;        // ;
constexpr uint16_t WEAPON_GLYPH = 8593;    // upward arrow
constexpr uint16_t ARMOR_GLYPH = 91;       // [
constexpr uint16_t POTION_GLYPH = 33;      // !
constexpr uint16_t SCROLL_GLYPH = 9834;    // eighth note
constexpr uint16_t STAFF_GLYPH = 92;       // backslash
constexpr uint16_t WAND_GLYPH = 126;       // ~
constexpr uint16_t RING_GLYPH = 9898;      // medium white circle
constexpr uint16_t CHARM_GLYPH = 991;      // koppa
constexpr uint16_t GOLD_GLYPH = 42;        // *
constexpr uint16_t AMULET_GLYPH = 9792;    // female sign
constexpr uint16_t GEM_GLYPH = 9679;       // black circle
constexpr uint16_t KEY_GLYPH = 45;         // -
constexpr uint16_t NEW_ITEM_GLYPH = 38;    // & until generation gives the category's
constexpr uint16_t GOOD_MAGIC_GLYPH = 10739;
constexpr uint16_t BAD_MAGIC_GLYPH = 10738;

// A runic weapon's runic (its `enchant2`): the good ones, then the bad.
enum WeaponRunic : int16_t {
    W_SPEED,
    W_QUIETUS,
    W_PARALYSIS,
    W_MULTIPLICITY,
    W_SLOWING,
    W_CONFUSION,
    W_FORCE,
    W_SLAYING,
    W_MERCY,
    W_PLENTY,
    NUMBER_WEAPON_RUNIC_KINDS,
};

// A runic armour's runic (its `enchant2`): the good ones, then the bad.
enum ArmorRunic : int16_t {
    A_MULTIPLICITY,
    A_MUTUALITY,
    A_ABSORPTION,
    A_REPRISAL,
    A_IMMUNITY,
    A_REFLECTION,
    A_RESPIRATION,
    A_DAMPENING,
    A_BURDEN,
    A_VULNERABILITY,
    A_IMMOLATION,
    NUMBER_ARMOR_RUNIC_KINDS,
};

// Item flags (`Item::flags`). No flag uses bit 4.
enum : uint32_t {
    ITEM_IDENTIFIED = 1u << 0,
    ITEM_EQUIPPED = 1u << 1,
    ITEM_CURSED = 1u << 2,
    ITEM_PROTECTED = 1u << 3,
    ITEM_RUNIC = 1u << 5,
    ITEM_RUNIC_HINTED = 1u << 6,
    ITEM_RUNIC_IDENTIFIED = 1u << 7,
    ITEM_CAN_BE_IDENTIFIED = 1u << 8,
    ITEM_FELL_FROM_ABOVE = 1u << 9,
    ITEM_FLAMMABLE = 1u << 10,
    ITEM_MAGIC_DETECTED = 1u << 11,
    ITEM_MAX_CHARGES_KNOWN = 1u << 12,
    ITEM_IS_KEY = 1u << 13,
    ITEM_ATTACKS_STAGGER = 1u << 14,
    ITEM_ATTACKS_EXTEND = 1u << 15,
    ITEM_ATTACKS_QUICKLY = 1u << 16,
    ITEM_ATTACKS_PENETRATE = 1u << 17,
    ITEM_ATTACKS_ALL_ADJACENT = 1u << 18,
    ITEM_LUNGE_ATTACKS = 1u << 19,
    ITEM_SNEAK_ATTACK_BONUS = 1u << 20,
    ITEM_PASS_ATTACKS = 1u << 21,
    ITEM_KIND_AUTO_ID = 1u << 22,
    ITEM_PLAYER_AVOIDS = 1u << 23,
};

constexpr int ITEM_FLAVOR_LENGTH = 30;    // a flavour, a runic name or a scroll title, terminator included
constexpr int ITEM_CALL_TITLE_LENGTH = 30; // the player's name for a kind: 29 characters and the terminator
constexpr int ITEM_DESCRIPTION_LENGTH = 1500; // the most a kind's description may take, terminator included

// One row of a kind table. The tables are constant but for the per-game
// fields `identified`, `called` and `callTitle` (reset by shuffleFlavors) and
// the frequencies that level population schedules for itself.
struct ItemKind {
    const char *name;           // "dagger", "telepathy"
    const char *flavor;         // the game's flavour slot of the kind ("" for tables without flavours)
    char callTitle[ITEM_CALL_TITLE_LENGTH];
    int16_t frequency;          // weight when a kind of the category is drawn
    int16_t marketValue;        // gold; carried in the tables, consulted by no rule
    int16_t strengthRequired;   // weapons, armour: strength; food: nutrition; staffs, wands: bolt
    RandomRange range;          // weapons: damage; armour: value; wands: charges; rings, charms: enchantment
    bool identified;            // this game: the kind is known
    bool called;                // this game: the player has named the kind
    const char *description;    // the details screen's text, at most 1499 characters
};

// Where a key works: a cell, or any cell of a machine. x 0 with machine 0
// ends the list.
struct KeyLocationProfile {
    int16_t x;
    int16_t y;
    int16_t machine;
    bool disposableHere;
};

struct Item {
    uint16_t category;
    int16_t kind;
    uint32_t flags;
    RandomRange damage;
    int16_t armor;              // tenths
    int16_t charges;
    int16_t enchant1;
    int16_t enchant2;
    int16_t timesEnchanted;
    int32_t vorpalEnemy;        // monster class index
    int16_t strengthRequired;
    uint16_t quiverNumber;
    uint16_t displayChar;
    const Color *foreColor;
    const Color *inventoryColor;
    int16_t quantity;
    char inventoryLetter;
    char inscription[INSCRIPTION_LENGTH];
    Pos loc;
    KeyLocationProfile keyLoc[KEY_ID_MAXIMUM];
    int16_t originDepth;
    Item *next;
};

// Item chains, each a head record whose `next` is the first item.
extern Item *floorItems;
extern Item *packItems;
extern Item *monsterItemsHopper;
