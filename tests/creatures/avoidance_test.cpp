// The danger test every path-finder shares: a table of cells for the player
// and one for a monster, each row a small piece of terrain (and the
// creature's state) beside the creature, with whether it steps there; then
// the creatures on a cell, and the creature lookup itself.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "shell/game_state.h"

namespace {

// Asks monsterAvoids about one cell at a time on a bare room built by hand, with no level
// generation. The table tests go through runTable, which for each row rebuilds the room, places
// the judge, lays the tiles, applies the row's adjustment and then compares the answer. The later
// tests move two monsters about step by step, and each expectation there builds on the state left
// by the lines before it. The fixture points the global creature list at its own members, so
// TearDown has to put the old list back.
constexpr Pos HERE = {20, 10};   // where the judging creature stands
constexpr Pos THERE = {21, 10};  // the cell it judges, next to it
// Well away from both cells, so that in the monster tables the player's presence does not decide
// the answer.
constexpr Pos FAR_AWAY = {5, 5}; // the player, when a monster judges

// One tile for one layer. A cell can carry several, such as a chasm in the liquid layer with a web
// above it in the surface layer.
struct Tile {
    TerrainLayer layer;
    TileTypeIndex tile;
};

// One row: the tiles laid on the judged cell and under the creature, what
// else to change first, and the answer.
struct AvoidanceCase {
    const char *name;
    std::vector<Tile> there;
    std::vector<Tile> here;
    // Runs last, once the creature and the tiles are in place, and may change globals and cell
    // flags as well as the judge. A lambda that captures nothing converts to this plain pointer;
    // nullptr means no change.
    void (*adjust)(Creature &judge);
    bool avoided;
};

// Replaces a single layer and leaves the other layers and the cell's flags alone, so the presence
// flag of a creature standing there survives. Laying NOTHING clears that layer.
void put(Pos p, Tile t) {
    pmap[p.x][p.y].layers[t.layer] = t.tile;
}

class Avoidance : public ::testing::Test {
  protected:
    // The list head is a dummy creature: the level's monsters hang from its nextCreature, and it
    // is not one of them.
    Creature head{};
    Creature monst{};
    Creature other{};
    Creature *savedMonsters = nullptr;
    // A member rather than a local of the test, so that it is still alive while rogue.armor points
    // to it.
    Item armor{};

    // The order matters: resetting rogue would wipe the grid pointer, so the grid is allocated
    // after it, and clearMap comes last because it fills that grid and empties the list.
    void SetUp() override {
        savedMonsters = monsters;
        rogue = GameState{};
        rogue.mapToShore = allocGrid();
        player = Creature{};
        monst = Creature{};
        other = Creature{};
        head = Creature{};
        monsters = &head;
        clearMap();
    }

    // The fixture's creatures and armor are destroyed after this, so each global that points to
    // them is reset or restored first, and the grid is freed before its pointer is cleared.
    void TearDown() override {
        freeGrid(rogue.mapToShore);
        rogue.mapToShore = nullptr;
        rogue.armor = nullptr;
        monsters = savedMonsters;
        player = Creature{};
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell = MapCell{};
            }
        }
    }

    // A lit, seen room of floor inside a granite border, without stairs;
    // three cells from every shore.
    void clearMap() {
        // Coordinates off the map, so no cell counts as stairs until a row sets one.
        rogue.upLoc = Pos{-1, -1};
        rogue.downLoc = Pos{-1, -1};
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                MapCell &cell = pmap[x][y];
                cell = MapCell{};
                const bool border = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
                cell.layers = {border ? GRANITE : FLOOR, NOTHING, NOTHING, NOTHING};
                // Plain assignment also wipes the HAS_PLAYER and HAS_MONSTER marks of the row
                // before. The sight flags matter to the player, who judges an unseen cell from
                // memory.
                cell.flags = DISCOVERED | VISIBLE | IN_FIELD_OF_VIEW;
            }
        }
        // This distance is what fire immunity and levitation are measured against over lava: 4
        // turns outlast the 3 cells and make the step acceptable, while 3 turns of immunity do
        // not.
        fillGrid(rogue.mapToShore, 3);
        head.nextCreature = nullptr;
    }

    // Sets the mark on the new cell without clearing an old one, so it is meant for a freshly
    // cleared map.
    void placePlayer(Pos p) {
        player.loc = p;
        pmap[p.x][p.y].flags |= HAS_PLAYER;
    }

    // A plain hunting monster with health to spare, in the chain.
    void placeMonster(Creature &m, Pos p) {
        m.loc = p;
        m.currentHP = 20;
        m.info.maxHP = 20;
        m.movementDuration = 100;
        m.creatureState = STATE_HUNTING;
        m.nextCreature = head.nextCreature;
        head.nextCreature = &m;
        pmap[p.x][p.y].flags |= HAS_MONSTER;
    }

    // Resets the map, the player and monst for each row, but not rogue.armor, so a test can put
    // armor on the player once for a whole table.
    void runTable(const std::vector<AvoidanceCase> &cases, bool forPlayer) {
        for (const AvoidanceCase &row : cases) {
            SCOPED_TRACE(row.name);
            clearMap();
            player = Creature{};
            monst = Creature{};
            if (forPlayer) {
                placePlayer(HERE);
            } else {
                // The player must be somewhere on the map even when a monster is the judge.
                placePlayer(FAR_AWAY);
                placeMonster(monst, HERE);
            }
            // A reference to the real object, so the row's adjustment changes the very creature
            // that is judged.
            Creature &judge = forPlayer ? player : monst;
            for (const Tile &t : row.there) {
                put(THERE, t);
            }
            for (const Tile &t : row.here) {
                put(HERE, t);
            }
            // Coming after the placement, this can replace the default hunting state or lower the
            // health that placeMonster gave.
            if (row.adjust != nullptr) {
                row.adjust(judge);
            }
            EXPECT_EQ(monsterAvoids(&judge, THERE.x, THERE.y), row.avoided);
        }
    }
};

// Probes one entry of the catalog: if even that has no tile, the catalog is taken as unfilled, and
// the tests that rely on what a tile turns into are skipped.
bool featureCatalogBuilt() {
    return dungeonFeatureTile(DF_SHOW_DOOR) != NOTHING;
}

// Many rows come in pairs that differ in one condition. A known trap is avoided and a hidden one
// is not, so the answer gives away nothing the player has not found; a secret door likewise reads
// as the wall it looks like. Standing in a hazard already makes more of the same acceptable, but
// not a different one: lichen is still refused from confusion gas.
TEST_F(Avoidance, ThePlayerOnEachKindOfGround) {
    // The stairs row sets rogue.downLoc as well as the tile, and clearMap takes it back before the
    // next row.
    const std::vector<AvoidanceCase> cases = {
        {"floor", {}, {}, nullptr, false},
        {"a wall", {{DUNGEON_LAYER, WALL}}, {}, nullptr, true},
        {"a door", {{DUNGEON_LAYER, DOOR}}, {}, nullptr, false},
        {"the down stairs", {{DUNGEON_LAYER, DOWN_STAIRS}}, {},
         [](Creature &) { rogue.downLoc = THERE; }, false},
        {"deep water", {{LIQUID_LAYER, DEEP_WATER}}, {}, nullptr, true},
        {"deep water, already swimming", {{LIQUID_LAYER, DEEP_WATER}}, {{LIQUID_LAYER, DEEP_WATER}}, nullptr,
         false},
        {"deep water, levitating", {{LIQUID_LAYER, DEEP_WATER}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 5; }, false},
        {"shallow water", {{LIQUID_LAYER, SHALLOW_WATER}}, {}, nullptr, false},
        {"a chasm", {{LIQUID_LAYER, CHASM}}, {}, nullptr, true},
        {"the brink of a chasm", {{LIQUID_LAYER, CHASM_EDGE}}, {}, nullptr, false},
        {"a chasm, levitating", {{LIQUID_LAYER, CHASM}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 5; }, false},
        {"a known trapdoor", {{LIQUID_LAYER, TRAPDOOR}}, {}, nullptr, true},
        {"a hidden trapdoor", {{DUNGEON_LAYER, TRAPDOOR_HIDDEN}}, {}, nullptr, false},
        {"lava", {{LIQUID_LAYER, LAVA}}, {}, nullptr, true},
        {"lava, fire immunity ending before the shore", {{LIQUID_LAYER, LAVA}}, {},
         [](Creature &c) { c.status[STATUS_IMMUNE_TO_FIRE] = 3; }, true},
        {"lava, fire immunity lasting past the shore", {{LIQUID_LAYER, LAVA}}, {},
         [](Creature &c) { c.status[STATUS_IMMUNE_TO_FIRE] = 4; }, false},
        {"lava, levitation lasting past the shore", {{LIQUID_LAYER, LAVA}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 4; }, false},
        {"lava, levitation ending before the shore", {{LIQUID_LAYER, LAVA}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 2; }, true},
        {"fire", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {}, nullptr, true},
        {"fire, already burning there", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {{SURFACE_LAYER, BILLOWING_FLAMES}},
         nullptr, false},
        {"fire, fire immunity lasting past the shore", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {},
         [](Creature &c) { c.status[STATUS_IMMUNE_TO_FIRE] = 4; }, false},
        {"fire, fire immunity ending before the shore", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {},
         [](Creature &c) { c.status[STATUS_IMMUNE_TO_FIRE] = 2; }, true},
        {"an explosion", {{SURFACE_LAYER, EXPLOSION}}, {}, nullptr, true},
        {"hissing brimstone", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, {}, nullptr, true},
        {"hissing brimstone, from brimstone", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}},
         {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, nullptr, false},
        {"inert brimstone", {{LIQUID_LAYER, BRIMSTONE_INERT}}, {}, nullptr, false},
        {"a known caustic trap", {{DUNGEON_LAYER, CAUSTIC_TRAP}}, {}, nullptr, true},
        {"a hidden caustic trap", {{DUNGEON_LAYER, CAUSTIC_TRAP_HIDDEN}}, {}, nullptr, false},
        {"a pressure plate already pressed", {{DUNGEON_LAYER, PRESSURE_PLATE}}, {},
         [](Creature &) { pmap[THERE.x][THERE.y].flags |= PRESSURE_PLATE_DEPRESSED; }, false},
        {"a known trap, levitating", {{DUNGEON_LAYER, NET_TRAP}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 5; }, false},
        {"caustic gas", {{GAS_LAYER, CAUSTIC_GAS}}, {}, nullptr, true},
        {"caustic gas, from caustic gas", {{GAS_LAYER, CAUSTIC_GAS}}, {{GAS_LAYER, CAUSTIC_GAS}}, nullptr, false},
        {"confusion gas", {{GAS_LAYER, CONFUSION_GAS}}, {}, nullptr, true},
        {"paralytic gas", {{GAS_LAYER, PARALYTIC_GAS}}, {}, nullptr, true},
        {"methane", {{GAS_LAYER, METHANE_GAS}}, {}, nullptr, false},
        {"deadly lichen", {{SURFACE_LAYER, LICHEN}}, {}, nullptr, true},
        {"deadly lichen, from lichen", {{SURFACE_LAYER, LICHEN}}, {{SURFACE_LAYER, LICHEN}}, nullptr, false},
        {"deadly lichen, from confusion gas", {{SURFACE_LAYER, LICHEN}}, {{GAS_LAYER, CONFUSION_GAS}}, nullptr,
         true},
        {"a sacred glyph", {{SURFACE_LAYER, SACRED_GLYPH}}, {}, nullptr, false},
        {"a spiderweb", {{SURFACE_LAYER, SPIDERWEB}}, {}, nullptr, false},
        {"grass", {{SURFACE_LAYER, GRASS}}, {}, nullptr, false},
        {"a secret door", {{DUNGEON_LAYER, SECRET_DOOR}}, {}, nullptr, true},
    };
    runTable(cases, true);
}

// The runic has to be worn and has to be the right one. Lichen harms as a growth on the surface
// and not as a gas, so it is still avoided, and so is fire.
TEST_F(Avoidance, RespirationArmorKeepsOffTheGasesButNotTheLichen) {
    armor.category = ARMOR;
    armor.flags = ITEM_RUNIC;
    armor.enchant2 = 6; // respiration
    const std::vector<AvoidanceCase> cases = {
        {"caustic gas", {{GAS_LAYER, CAUSTIC_GAS}}, {}, nullptr, false},
        {"confusion gas", {{GAS_LAYER, CONFUSION_GAS}}, {}, nullptr, false},
        {"paralytic gas", {{GAS_LAYER, PARALYTIC_GAS}}, {}, nullptr, false},
        {"scalding steam", {{GAS_LAYER, STEAM}}, {}, nullptr, false},
        {"deadly lichen", {{SURFACE_LAYER, LICHEN}}, {}, nullptr, true},
        {"fire", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {}, nullptr, true},
    };
    // Set after SetUp has reset rogue; runTable leaves it in place for all the rows.
    rogue.armor = &armor;
    runTable(cases, true);
    // The same item changes its runic while worn, so the last table differs from the gas row above
    // in nothing but that number.
    armor.enchant2 = 5; // reflection
    runTable({{"caustic gas, other runic", {{GAS_LAYER, CAUSTIC_GAS}}, {}, nullptr, true}}, true);
}

TEST_F(Avoidance, ThePlayerJudgesByWhatThePlayerRemembers) {
    // A cell out of sight answers with its memory, whatever it holds now.
    clearMap();
    placePlayer(HERE);
    MapCell &cell = pmap[THERE.x][THERE.y];
    // DISCOVERED stays set, so this is a cell the player knows but cannot see now.
    cell.flags &= ~(VISIBLE | IN_FIELD_OF_VIEW);
    // Memory and truth are made to disagree, first a real chasm remembered as floor and then real
    // floor remembered as a chasm, so each answer shows which of the two was used.
    cell.layers[LIQUID_LAYER] = CHASM;
    cell.rememberedTerrainFlags = 0;
    EXPECT_FALSE(monsterAvoids(&player, THERE.x, THERE.y)) << "remembered as floor";
    cell.layers[LIQUID_LAYER] = NOTHING;
    cell.rememberedTerrainFlags = tileCatalog[CHASM].flags;
    EXPECT_TRUE(monsterAvoids(&player, THERE.x, THERE.y)) << "remembered as a chasm";
    // A monster sees the cell as it is.
    placeMonster(monst, Pos{HERE.x, static_cast<int16_t>(HERE.y + 2)});
    // The cell is plain floor by now and only its memory says chasm, so a monster that judged by
    // memory would refuse it.
    EXPECT_FALSE(monsterAvoids(&monst, THERE.x, THERE.y));
}

// The monster's state decides much here. A hunter crosses brimstone and known traps that a
// wanderer refuses. A wanderer also avoids a hidden trap, while an ally avoids the known one and
// walks onto the hidden one. Lichen is accepted by a hunter standing in caustic gas with its full
// 20 health, but refused at 9. Unlike the player, a monster avoids both stairs.
TEST_F(Avoidance, AMonsterOnEachKindOfGround) {
    const std::vector<AvoidanceCase> cases = {
        {"floor", {}, {}, nullptr, false},
        {"a wall", {{DUNGEON_LAYER, WALL}}, {}, nullptr, true},
        {"the down stairs", {{DUNGEON_LAYER, DOWN_STAIRS}}, {},
         [](Creature &) { rogue.downLoc = THERE; }, true},
        {"the up stairs", {{DUNGEON_LAYER, UP_STAIRS}}, {}, [](Creature &) { rogue.upLoc = THERE; }, true},
        {"deep water", {{LIQUID_LAYER, DEEP_WATER}}, {}, nullptr, true},
        {"deep water, at home in water", {{LIQUID_LAYER, DEEP_WATER}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_AT_HOME_IN_WATER; }, false},
        {"floor, bound to the water", {}, {{LIQUID_LAYER, DEEP_WATER}},
         [](Creature &c) { c.info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_AT_HOME_IN_WATER; }, true},
        {"deep water, bound to the water", {{LIQUID_LAYER, DEEP_WATER}}, {{LIQUID_LAYER, DEEP_WATER}},
         [](Creature &c) { c.info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_AT_HOME_IN_WATER; }, false},
        {"a chasm", {{LIQUID_LAYER, CHASM}}, {}, nullptr, true},
        {"a chasm, flying", {{LIQUID_LAYER, CHASM}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 1000; }, false},
        {"a chasm under a web, webs no hold", {{LIQUID_LAYER, CHASM}, {SURFACE_LAYER, SPIDERWEB}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_CANNOT_BE_ENTANGLED; }, false},
        {"a chasm under a web", {{LIQUID_LAYER, CHASM}, {SURFACE_LAYER, SPIDERWEB}}, {}, nullptr, true},
        {"a hidden trapdoor", {{DUNGEON_LAYER, TRAPDOOR_HIDDEN}}, {}, nullptr, true},
        {"lava", {{LIQUID_LAYER, LAVA}}, {}, nullptr, true},
        {"lava, immune to fire", {{LIQUID_LAYER, LAVA}}, {},
         [](Creature &c) { c.status[STATUS_IMMUNE_TO_FIRE] = 1000; }, false},
        {"lava, invulnerable", {{LIQUID_LAYER, LAVA}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_INVULNERABLE; }, false},
        {"fire", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {}, nullptr, true},
        {"fire, from fire", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {{SURFACE_LAYER, BILLOWING_FLAMES}}, nullptr,
         false},
        {"fire, immune to fire", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {},
         [](Creature &c) { c.status[STATUS_IMMUNE_TO_FIRE] = 1000; }, false},
        {"fire with a creature in it", {{SURFACE_LAYER, BILLOWING_FLAMES}}, {},
         [](Creature &) { pmap[THERE.x][THERE.y].flags |= HAS_MONSTER; }, false},
        {"an explosion", {{SURFACE_LAYER, EXPLOSION}}, {}, nullptr, true},
        {"an explosion, invulnerable", {{SURFACE_LAYER, EXPLOSION}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_INVULNERABLE; }, false},
        {"a sacred glyph", {{SURFACE_LAYER, SACRED_GLYPH}}, {}, nullptr, true},
        {"caustic gas", {{GAS_LAYER, CAUSTIC_GAS}}, {}, nullptr, true},
        {"caustic gas, inanimate", {{GAS_LAYER, CAUSTIC_GAS}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_INANIMATE; }, false},
        {"confusion gas, inanimate", {{GAS_LAYER, CONFUSION_GAS}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_INANIMATE; }, false},
        {"deadly lichen, hunting", {{SURFACE_LAYER, LICHEN}}, {}, nullptr, true},
        {"deadly lichen, hunting from caustic gas", {{SURFACE_LAYER, LICHEN}}, {{GAS_LAYER, CAUSTIC_GAS}},
         nullptr, false},
        {"deadly lichen, hunting from caustic gas, nearly dead", {{SURFACE_LAYER, LICHEN}},
         {{GAS_LAYER, CAUSTIC_GAS}}, [](Creature &c) { c.currentHP = 9; }, true},
        {"deadly lichen, wandering from caustic gas", {{SURFACE_LAYER, LICHEN}}, {{GAS_LAYER, CAUSTIC_GAS}},
         [](Creature &c) { c.creatureState = STATE_WANDERING; }, true},
        {"deadly lichen, flying", {{SURFACE_LAYER, LICHEN}}, {},
         [](Creature &c) { c.status[STATUS_LEVITATING] = 1000; }, false},
        {"brimstone, hunting", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, {}, nullptr, false},
        {"brimstone, fleeing", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, {},
         [](Creature &c) { c.creatureState = STATE_FLEEING; }, false},
        {"brimstone, wandering", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, {},
         [](Creature &c) { c.creatureState = STATE_WANDERING; }, true},
        {"brimstone, wandering, immune to fire", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, {},
         [](Creature &c) {
             // Wandering alone would make it refuse the brimstone, as the row before shows, so the
             // immunity is what changes the answer.
             c.creatureState = STATE_WANDERING;
             c.status[STATUS_IMMUNE_TO_FIRE] = 1000;
         },
         false},
        {"brimstone, wandering, a creature on it", {{LIQUID_LAYER, BRIMSTONE_ACTIVE}}, {},
         [](Creature &c) {
             c.creatureState = STATE_WANDERING;
             // Only the mark is set; no creature in the list stands there. The mark by itself is
             // enough to change the answer.
             pmap[THERE.x][THERE.y].flags |= HAS_MONSTER;
         },
         false},
        {"grass, a wandering living flame", {{SURFACE_LAYER, GRASS}}, {},
         [](Creature &c) {
             // Wandering, it keeps its own flames away from the grass; the hunting row after this
             // one goes through.
             c.creatureState = STATE_WANDERING;
             c.info.flags |= BEHAVIOR_BURNS_UNCEASINGLY;
         },
         true},
        {"grass, a hunting living flame", {{SURFACE_LAYER, GRASS}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_BURNS_UNCEASINGLY; }, false},
        {"grass, burning", {{SURFACE_LAYER, GRASS}}, {}, [](Creature &c) { c.status[STATUS_BURNING] = 3; },
         false},
        {"a known trap, hunting", {{DUNGEON_LAYER, CAUSTIC_TRAP}}, {}, nullptr, false},
        {"a known trap, wandering", {{DUNGEON_LAYER, CAUSTIC_TRAP}}, {},
         [](Creature &c) { c.creatureState = STATE_WANDERING; }, true},
        {"a hidden trap, wandering", {{DUNGEON_LAYER, CAUSTIC_TRAP_HIDDEN}}, {},
         [](Creature &c) { c.creatureState = STATE_WANDERING; }, true},
        {"a known trap, an ally", {{DUNGEON_LAYER, CAUSTIC_TRAP}}, {},
         [](Creature &c) { c.creatureState = STATE_ALLY; }, true},
        {"a hidden trap, an ally", {{DUNGEON_LAYER, CAUSTIC_TRAP_HIDDEN}}, {},
         [](Creature &c) { c.creatureState = STATE_ALLY; }, false},
        {"a known trap, wandering, entranced", {{DUNGEON_LAYER, CAUSTIC_TRAP}}, {},
         [](Creature &c) {
             c.creatureState = STATE_WANDERING;
             // An entranced creature does not pick its way, so the trap it would otherwise refuse
             // no longer stops it.
             c.status[STATUS_ENTRANCED] = 5;
         },
         false},
        {"a pressed plate, wandering", {{DUNGEON_LAYER, PRESSURE_PLATE}}, {},
         [](Creature &c) {
             c.creatureState = STATE_WANDERING;
             // A plate that is already down cannot be set off again, so even a wanderer steps on
             // it.
             pmap[THERE.x][THERE.y].flags |= PRESSURE_PLATE_DEPRESSED;
         },
         false},
        {"a net trap, wandering, webs no hold", {{DUNGEON_LAYER, NET_TRAP}, {SURFACE_LAYER, NETTING}}, {},
         [](Creature &c) {
             c.creatureState = STATE_WANDERING;
             // The row lays two tiles, the trap and netting over it. Neither holds back a creature
             // that cannot be entangled.
             c.info.flags |= BEHAVIOR_CANNOT_BE_ENTANGLED;
         },
         false},
    };
    runTable(cases, false);
}

// The same water is fine for a water dweller until it burns. Grass would leave flames and is still
// entered, so being on fire does not by itself keep a monster off what can burn; what the cell
// would turn into decides.
TEST_F(Avoidance, WhatBurningTerrainWouldLeaveKeepsABurningMonsterAway) {
    if (!featureCatalogBuilt()) {
        GTEST_SKIP() << "the feature catalog is not built yet, so nothing is known of what a cell burns into";
    }
    // Deep water boils into scalding steam; an eel that is on fire stays out.
    const std::vector<AvoidanceCase> cases = {
        {"deep water, at home in water", {{LIQUID_LAYER, DEEP_WATER}}, {},
         [](Creature &c) { c.info.flags |= BEHAVIOR_AT_HOME_IN_WATER; }, false},
        {"deep water, at home in water, burning", {{LIQUID_LAYER, DEEP_WATER}}, {},
         [](Creature &c) {
             c.info.flags |= BEHAVIOR_AT_HOME_IN_WATER;
             c.status[STATUS_BURNING] = 3;
         },
         true},
        {"grass, burning", {{SURFACE_LAYER, GRASS}}, {}, [](Creature &c) { c.status[STATUS_BURNING] = 3; },
         false},
    };
    runTable(cases, false);

    // runTable leaves the tiles of its last row behind, so the room is cleared before single cells
    // are examined.
    clearMap();
    put(THERE, {LIQUID_LAYER, DEEP_WATER});
    EXPECT_EQ(burnedTerrainFlagsAtLoc(THERE.x, THERE.y), tileCatalog[STEAM].flags);
    // The water has to go before the grass is laid, or the cell would hold two things that can
    // burn and the flags could not be compared with those of one tile.
    put(THERE, {LIQUID_LAYER, NOTHING});
    put(THERE, {SURFACE_LAYER, GRASS});
    EXPECT_EQ(burnedTerrainFlagsAtLoc(THERE.x, THERE.y), tileCatalog[BILLOWING_FLAMES].flags);
    EXPECT_EQ(burnedTerrainFlagsAtLoc(HERE.x, HERE.y), 0u) << "bare floor does not burn";
}

// The player's table refuses the secret door, and here a monster accepts it: it judges by what the
// cell becomes once discovered. A discovered lever is still set in a wall, so that cell stays
// closed.
TEST_F(Avoidance, MonstersUseSecretDoorsButNotSecretLevers) {
    if (!featureCatalogBuilt()) {
        GTEST_SKIP() << "the feature catalog is not built yet, so a secret cell does not know what it hides";
    }
    runTable({{"a secret door", {{DUNGEON_LAYER, SECRET_DOOR}}, {}, nullptr, false},
              {"a secret lever", {{DUNGEON_LAYER, HIDDEN_LEVER_WALL}}, {}, nullptr, true}},
             false);
    // Removes the lever wall left by the last row, so the door is the one secret in the room.
    clearMap();
    put(THERE, {DUNGEON_LAYER, SECRET_DOOR});
    EXPECT_EQ(discoveredTerrainFlagsAtLoc(THERE.x, THERE.y), tileCatalog[DOOR].flags);
    EXPECT_EQ(discoveredTerrainFlagsAtLoc(HERE.x, HERE.y), 0u) << "plain floor hides nothing";
}

// The pursuit of the player overrides the terrain: deep water would otherwise stop this monster.
// The state is then changed to ally and nothing else, which brings the terrain rule back.
TEST_F(Avoidance, AHostileMonsterGoesForThePlayerWhereverThePlayerStands) {
    placePlayer(THERE);
    placeMonster(monst, HERE);
    put(THERE, {LIQUID_LAYER, DEEP_WATER});
    EXPECT_FALSE(monsterAvoids(&monst, THERE.x, THERE.y));
    monst.creatureState = STATE_ALLY;
    EXPECT_TRUE(monsterAvoids(&monst, THERE.x, THERE.y)) << "an ally does not swim to the player";
    // Here the judged cell is the one the player stands in, so deep water counts as already
    // entered.
    EXPECT_FALSE(monsterAvoids(&player, THERE.x, THERE.y)) << "the player's own cell, swimming";
}

// One enemy is changed step by step, so each expectation depends on the flags set or cleared just
// before it.
TEST_F(Avoidance, EnemiesThatCannotBeHurtAreShunned) {
    placePlayer(FAR_AWAY);
    placeMonster(monst, HERE);
    placeMonster(other, THERE);
    other.creatureState = STATE_ALLY; // the player's side: monst's enemy
    EXPECT_FALSE(monsterAvoids(&monst, THERE.x, THERE.y)) << "an enemy worth attacking";
    // Lava would be refused if the cell were empty; with a living enemy on it the move counts as
    // an attack.
    put(THERE, {LIQUID_LAYER, LAVA});
    EXPECT_FALSE(monsterAvoids(&monst, THERE.x, THERE.y)) << "an attack is a blow, not a step into the lava";
    other.bookkeepingFlags |= BK_IS_DYING;
    EXPECT_TRUE(monsterAvoids(&monst, THERE.x, THERE.y)) << "a dying enemy is no reason to step into lava";
    // The dying mark and the lava are both undone, so the next refusal can come from nothing but
    // the invulnerability.
    other.bookkeepingFlags &= ~BK_IS_DYING;
    put(THERE, {LIQUID_LAYER, NOTHING});
    other.info.flags |= BEHAVIOR_INVULNERABLE;
    EXPECT_TRUE(monsterAvoids(&monst, THERE.x, THERE.y)) << "an invulnerable neighbour";

    // Farther off, the futile enemy is still shunned; a hurtable one is not.
    pmap[THERE.x][THERE.y].flags &= ~HAS_MONSTER;
    const Pos farther = {24, 10};
    // Position and cell mark move together, because a creature is found at a cell only when both
    // agree.
    other.loc = farther;
    pmap[farther.x][farther.y].flags |= HAS_MONSTER;
    EXPECT_TRUE(monsterAvoids(&monst, farther.x, farther.y));
    // Assignment, not an added flag: it takes the invulnerability away, so immunity to weapons is
    // tested alone.
    other.info.flags = BEHAVIOR_IMMUNE_TO_WEAPONS;
    EXPECT_TRUE(monsterAvoids(&monst, farther.x, farther.y)) << "immune to weapons";
    // With poison the attacker has a way to do harm that needs no weapon damage, so the enemy is
    // no longer futile to approach.
    monst.info.abilityFlags |= ABILITY_POISONS;
    EXPECT_FALSE(monsterAvoids(&monst, farther.x, farther.y)) << "poison gets through";
    other.info.flags = 0;
    // Both are now hunting and so on the same side. The invulnerability comes back in the next
    // line to show that the rule is about enemies.
    other.creatureState = STATE_HUNTING;
    other.info.flags |= BEHAVIOR_INVULNERABLE;
    EXPECT_FALSE(monsterAvoids(&monst, farther.x, farther.y)) << "a teammate, however invulnerable";
}

// Three conditions are added or removed in turn: an enemy in the wall, an enemy that lives in
// walls, and the attacker being next to it.
TEST_F(Avoidance, AWallIsEnteredOnlyToStrikeAWallDwellerNextToIt) {
    placePlayer(FAR_AWAY);
    placeMonster(monst, HERE);
    placeMonster(other, THERE);
    other.creatureState = STATE_ALLY;
    put(THERE, {DUNGEON_LAYER, WALL});
    EXPECT_TRUE(monsterAvoids(&monst, THERE.x, THERE.y)) << "an enemy in a wall it cannot leave";
    other.info.flags |= BEHAVIOR_LIVES_IN_WALLS;
    EXPECT_FALSE(monsterAvoids(&monst, THERE.x, THERE.y)) << "a wall dweller next to it";
    // From x = 18 to x = 21 is three cells, too far to strike. Only the position is changed, since
    // the distance is what counts here.
    monst.loc = Pos{18, 10};
    EXPECT_TRUE(monsterAvoids(&monst, THERE.x, THERE.y)) << "a wall dweller out of reach";
}

TEST_F(Avoidance, APackHuntingInTheOpenStaysOutOfCorridors) {
    // A corridor from (24, 10) to (26, 10); the pack member stands in the room.
    for (int16_t x = 24; x <= 26; x++) {
        // Walls above and below row 10 for three columns leave a passage one cell wide.
        put(Pos{x, 9}, {DUNGEON_LAYER, WALL});
        put(Pos{x, 11}, {DUNGEON_LAYER, WALL});
    }
    const Pos corridor = {25, 10};
    // Guards the setup: the open cells around (25, 10) fall into two separate groups, west and
    // east, which is what makes it a corridor.
    ASSERT_EQ(passableArcCount(corridor.x, corridor.y), 2);
    placePlayer(FAR_AWAY);
    placeMonster(monst, HERE);
    // The ability has no effect alone. The monster must also belong to a group, be hunting, stand
    // in the open and not be suffering where it stands, and the checks below remove these one at a
    // time.
    monst.info.abilityFlags |= ABILITY_AVOIDS_CORRIDORS;
    EXPECT_FALSE(monsterAvoids(&monst, corridor.x, corridor.y)) << "alone, it goes anywhere";
    monst.bookkeepingFlags |= BK_FOLLOWER;
    EXPECT_TRUE(monsterAvoids(&monst, corridor.x, corridor.y));
    monst.creatureState = STATE_WANDERING;
    EXPECT_FALSE(monsterAvoids(&monst, corridor.x, corridor.y)) << "only while hunting";
    // Back to hunting, so that the gas is the one thing that differs from the refused case.
    monst.creatureState = STATE_HUNTING;
    put(HERE, {GAS_LAYER, CAUSTIC_GAS});
    EXPECT_FALSE(monsterAvoids(&monst, corridor.x, corridor.y)) << "its own cell hurts it";
    // The gas is taken away again, so the last answer is due to the monster's position alone.
    put(HERE, {GAS_LAYER, NOTHING});
    // The first cell of the corridor. Keeping out no longer makes sense for a monster that is
    // already inside.
    monst.loc = Pos{24, 10};
    EXPECT_FALSE(monsterAvoids(&monst, corridor.x, corridor.y)) << "already in the corridor";
}

TEST_F(Avoidance, MonsterAtLocFindsThePlayerAndTheMonstersOnTheLevel) {
    placePlayer(FAR_AWAY);
    placeMonster(monst, HERE);
    placeMonster(other, THERE);
    EXPECT_EQ(monsterAtLoc(FAR_AWAY.x, FAR_AWAY.y), &player);
    EXPECT_EQ(monsterAtLoc(HERE.x, HERE.y), &monst);
    EXPECT_EQ(monsterAtLoc(THERE.x, THERE.y), &other);
    // An empty cell gives nullptr, so callers have to be ready for it.
    EXPECT_EQ(monsterAtLoc(30, 10), nullptr);
    // A creature is found only where its cell says a monster stands.
    pmap[THERE.x][THERE.y].flags &= ~HAS_MONSTER;
    // The creature is still in the list with the same position; the missing mark alone hides it.
    EXPECT_EQ(monsterAtLoc(THERE.x, THERE.y), nullptr);
    // A dormant monster is not among the level's monsters.
    Creature dormantHead{};
    Creature sleeper{};
    sleeper.loc = Pos{30, 10};
    dormantHead.nextCreature = &sleeper;
    // The list is pointed at local objects for a moment and has to be restored before the test
    // ends, or the global would be left pointing at creatures that no longer exist.
    Creature *savedDormant = dormantMonsters;
    dormantMonsters = &dormantHead;
    // The dormant mark is a flag of its own, so the cell does not claim to hold an active monster
    // even though a creature in the dormant list has this position.
    pmap[30][10].flags |= HAS_DORMANT_MONSTER;
    EXPECT_EQ(monsterAtLoc(30, 10), nullptr);
    dormantMonsters = savedDormant;
}

} // namespace
