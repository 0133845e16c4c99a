// The map of the current depth: `pmap` (four terrain layers, cell flags and the
// player's memory of every cell) and `tmap` (the light falling on each cell),
// the terrain, mechanical and cell flags, the direction tables, and the queries
// every part of the game reads the map with (coordinates signed 16-bit, arrays
// indexed [x][y]). The tile record and catalog come from data/tile_catalog.h.
#pragma once

#include <array>
#include <cstdint>

#include "core/dimensions.h"
#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"  // the tile enumeration, TileType and tileCatalog
#include "ui/display_buffer.h"

// ---------------------------------------------------------------------------
// Terrain layers. The order is the storage order and the scan order of every
// loop over layers.
enum TerrainLayer : int32_t {
    NO_LAYER = -1,       // result of a failed layer search
    DUNGEON_LAYER = 0,   // granite, walls, floors, doors, stairs, altars, statues, fixtures
    LIQUID_LAYER = 1,    // water, mud, lava, chasms and their edges, bridges, ice
    GAS_LAYER = 2,       // gases and clouds (quantity in `volume`)
    SURFACE_LAYER = 3,   // grass, fungus, blood, debris, webs, fire, glyphs, manacles
    NUMBER_TERRAIN_LAYERS = 4,
};

// ---------------------------------------------------------------------------
// Terrain flags: a tile's `flags`; a cell's are the OR over its four layers.
constexpr uint32_t T_BLOCKS_MOVEMENT = 1u << 0;        // cannot be entered
constexpr uint32_t T_BLOCKS_VISION = 1u << 1;          // stops sight and light
constexpr uint32_t T_BLOCKS_ITEMS = 1u << 2;           // no item may lie here
constexpr uint32_t T_BLOCKS_SURFACE = 1u << 3;         // grass, blood, fire cannot spread here
constexpr uint32_t T_BLOCKS_GAS = 1u << 4;             // gas cannot enter
constexpr uint32_t T_BLOCKS_DIAGONAL = 1u << 5;        // no diagonal step may cut this corner
constexpr uint32_t T_IGNITES_SPONTANEOUSLY = 1u << 6;  // may burst into flame by itself
constexpr uint32_t T_DROPS_TO_NEXT_DEPTH = 1u << 7;    // a creature here falls to the next depth
constexpr uint32_t T_LAVA_KILLS = 1u << 8;             // consumes what is not levitating or fire-immune
constexpr uint32_t T_POISONS = 1u << 9;                // poisons a creature that enters
constexpr uint32_t T_FLAMMABLE = 1u << 10;             // can catch fire
constexpr uint32_t T_FIRE = 1u << 11;                  // is fire; ignites flammable neighbours
constexpr uint32_t T_ENTANGLES = 1u << 12;             // holds a creature fast
constexpr uint32_t T_DEEP_WATER = 1u << 13;            // swimming; items swept away
constexpr uint32_t T_DAMAGES = 1u << 14;               // damages a creature every turn
constexpr uint32_t T_NAUSEATES = 1u << 15;
constexpr uint32_t T_PARALYZES = 1u << 16;
constexpr uint32_t T_CONFUSES = 1u << 17;
constexpr uint32_t T_HEALS = 1u << 18;                 // heals a creature every turn
constexpr uint32_t T_TRAP_TRIGGER = 1u << 19;          // stepping on it spawns the tile's fireType
constexpr uint32_t T_EXPLODES = 1u << 20;              // heavy damage to what stands in it
constexpr uint32_t T_SACRED = 1u << 21;                // only the player's allies will enter

// Solid rock and walls.
constexpr uint32_t T_BLOCKS_ALL = T_BLOCKS_MOVEMENT | T_BLOCKS_VISION | T_BLOCKS_ITEMS
    | T_BLOCKS_SURFACE | T_BLOCKS_GAS | T_BLOCKS_DIAGONAL;
// Terrain that level generation and travel treat as not walkable.
constexpr uint32_t T_PATH_BLOCKERS = T_BLOCKS_MOVEMENT | T_IGNITES_SPONTANEOUSLY
    | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_FIRE | T_DEEP_WATER | T_TRAP_TRIGGER;
constexpr uint32_t T_LIQUID_HAZARDS = T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER;

static_assert(T_BLOCKS_ALL == 0x3F);
static_assert(T_PATH_BLOCKERS == 0x829C1);
static_assert(T_LIQUID_HAZARDS == 0x2180);

// ---------------------------------------------------------------------------
// Terrain-mechanical flags: a tile's `mechFlags`; a cell's are the OR over its layers.
constexpr uint32_t TM_SECRET = 1u << 0;                     // searching spawns its discoverType
constexpr uint32_t TM_PROMOTES_WITH_KEY = 1u << 1;          // while its machine's key is on the cell
constexpr uint32_t TM_PROMOTES_WITHOUT_KEY = 1u << 2;       // while the key is not on the cell
constexpr uint32_t TM_PROMOTES_ON_STEP = 1u << 3;           // a creature or item is on it
constexpr uint32_t TM_PROMOTES_ON_ITEM_LIFT = 1u << 4;
constexpr uint32_t TM_PROMOTES_ON_PLAYER_ENTRY = 1u << 5;
constexpr uint32_t TM_PROMOTES_ON_SACRIFICE_ENTRY = 1u << 6;
constexpr uint32_t TM_PROMOTES_ON_ELECTRICITY = 1u << 7;
constexpr uint32_t TM_ALLOWS_SUBMERGING = 1u << 8;
constexpr uint32_t TM_WIRED = 1u << 9;                      // promotes when powered, powers when it promotes
constexpr uint32_t TM_CIRCUIT_BREAKER = 1u << 10;           // its machine cannot be powered
constexpr uint32_t TM_GAS_DISSIPATES = 1u << 11;
constexpr uint32_t TM_GAS_DISSIPATES_FAST = 1u << 12;
constexpr uint32_t TM_EXTINGUISHES_FIRE = 1u << 13;
constexpr uint32_t TM_VANISHES_ON_PROMOTION = 1u << 14;     // removed even if the new tile ranks lower
constexpr uint32_t TM_REFLECTS_BOLTS = 1u << 15;
constexpr uint32_t TM_STAND_IN = 1u << 16;                  // creatures stand "in" it
constexpr uint32_t TM_LIST_IN_SIDEBAR = 1u << 17;
constexpr uint32_t TM_VISUALLY_DISTINCT = 1u << 18;         // glyph separated from its background
constexpr uint32_t TM_BRIGHT_MEMORY = 1u << 19;             // not dimmed when remembered
constexpr uint32_t TM_EXPLOSIVE_PROMOTE = 1u << 20;         // surrounded by fire: promotes instead of burning
constexpr uint32_t TM_CONNECTS_LEVEL = 1u << 21;            // passable when connectivity is judged
constexpr uint32_t TM_INTERRUPTS_EXPLORATION = 1u << 22;
constexpr uint32_t TM_INVERT_WHEN_HIGHLIGHTED = 1u << 23;
constexpr uint32_t TM_SWAP_ENCHANTS_ACTIVATION = 1u << 24;

// ---------------------------------------------------------------------------
// Cell flags (`MapCell.flags`).
constexpr uint32_t DISCOVERED = 1u << 0;
constexpr uint32_t VISIBLE = 1u << 1;                 // in view and lit enough to be seen now
constexpr uint32_t HAS_PLAYER = 1u << 2;
constexpr uint32_t HAS_MONSTER = 1u << 3;             // a non-dormant monster
constexpr uint32_t HAS_DORMANT_MONSTER = 1u << 4;
constexpr uint32_t HAS_ITEM = 1u << 5;
constexpr uint32_t IN_FIELD_OF_VIEW = 1u << 6;        // line of sight, lit or not
constexpr uint32_t WAS_VISIBLE = 1u << 7;
constexpr uint32_t HAS_STAIRS = 1u << 8;
constexpr uint32_t SEARCHED_FROM_HERE = 1u << 9;
constexpr uint32_t IN_SHADOW = 1u << 10;
constexpr uint32_t MAGIC_MAPPED = 1u << 11;
constexpr uint32_t ITEM_DETECTED = 1u << 12;
constexpr uint32_t CLAIRVOYANT_VISIBLE = 1u << 13;
constexpr uint32_t WAS_CLAIRVOYANT_VISIBLE = 1u << 14;
constexpr uint32_t CLAIRVOYANT_DARKENED = 1u << 15;
constexpr uint32_t CAUGHT_FIRE_THIS_TURN = 1u << 16;
constexpr uint32_t PRESSURE_PLATE_DEPRESSED = 1u << 17; // the tile of that name is PRESSURE_PLATE_DEPRESSED_TILE
constexpr uint32_t STABLE_MEMORY = 1u << 18;          // redraw from rememberedAppearance
constexpr uint32_t KNOWN_TRAP_FREE = 1u << 19;
constexpr uint32_t IN_PATH = 1u << 20;
constexpr uint32_t IN_LOOP = 1u << 21;
constexpr uint32_t IS_CHOKEPOINT = 1u << 22;
constexpr uint32_t IS_GATE_SITE = 1u << 23;
constexpr uint32_t IN_ROOM_MACHINE = 1u << 24;
constexpr uint32_t IN_AREA_MACHINE = 1u << 25;
constexpr uint32_t IS_POWERED = 1u << 26;
constexpr uint32_t IMPREGNABLE = 1u << 27;
constexpr uint32_t COLORS_DANCE = 1u << 28;
constexpr uint32_t TELEPATHIC_VISIBLE = 1u << 29;
constexpr uint32_t WAS_TELEPATHIC_VISIBLE = 1u << 30;

constexpr uint32_t IN_MACHINE = IN_ROOM_MACHINE | IN_AREA_MACHINE;
constexpr uint32_t ANY_KIND_OF_VISIBLE = VISIBLE | CLAIRVOYANT_VISIBLE | TELEPATHIC_VISIBLE;
// The flags that survive when a depth is left and later re-entered.
constexpr uint32_t PERMANENT_CELL_FLAGS = DISCOVERED | HAS_DORMANT_MONSTER | HAS_ITEM | HAS_STAIRS
    | SEARCHED_FROM_HERE | MAGIC_MAPPED | ITEM_DETECTED | PRESSURE_PLATE_DEPRESSED | STABLE_MEMORY
    | KNOWN_TRAP_FREE | IN_LOOP | IS_CHOKEPOINT | IS_GATE_SITE | IN_ROOM_MACHINE | IN_AREA_MACHINE
    | IMPREGNABLE;

static_assert(ANY_KIND_OF_VISIBLE == 0x20002002);
static_assert(PERMANENT_CELL_FLAGS == 0x0BEE1B31);


// ---------------------------------------------------------------------------
// The cells.
struct MapCell {
    std::array<TileTypeIndex, NUMBER_TERRAIN_LAYERS> layers; // NOTHING = empty layer
    uint32_t flags;                   // cell flags
    uint16_t volume;                  // gas quantity in the gas layer
    uint8_t machineNumber;            // 0 = no machine
    DisplayCell rememberedAppearance; // as last seen by the player
    uint32_t rememberedItemCategory;  // 0 = no item remembered
    int16_t rememberedItemKind;
    int16_t rememberedItemQuantity;
    TileTypeIndex rememberedTerrain;  // the top layer's tile when last seen
    uint32_t rememberedCellFlags;
    uint32_t rememberedTerrainFlags;
    uint32_t rememberedTMFlags;
};

// The light falling on a cell this turn and at the previous lighting pass.
struct TransientCell {
    int16_t light[3];       // red, green, blue
    int16_t oldLight[3];
};

extern MapCell pmap[MAP_WIDTH][MAP_HEIGHT];
extern TransientCell tmap[MAP_WIDTH][MAP_HEIGHT];

// ---------------------------------------------------------------------------
// Directions: the index into `nbDirs`. Cardinal loops run 0-3, full loops 0-7,
// always in this order.
enum Direction : int8_t {
    NO_DIRECTION = -1,
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGHT = 3,
    UP_LEFT = 4,
    DOWN_LEFT = 5,
    UP_RIGHT = 6,
    DOWN_RIGHT = 7,
};

constexpr int DIRECTION_COUNT = 8;

// (dx, dy) per direction; y grows downward.
extern const int16_t nbDirs[DIRECTION_COUNT][2];
// The eight neighbours in circular order, for counting arcs around a cell.
extern const int16_t cDirs[DIRECTION_COUNT][2];

// UP<->DOWN, LEFT<->RIGHT, UP_LEFT<->DOWN_RIGHT, DOWN_LEFT<->UP_RIGHT;
// anything else gives NO_DIRECTION.
Direction oppositeDirection(Direction theDir);

// ---------------------------------------------------------------------------
// Queries.
constexpr bool isInMap(int16_t x, int16_t y) {
    return x >= 0 && x < MAP_WIDTH && y >= 0 && y < MAP_HEIGHT;
}

// The four flag queries below run for nearly every cell of every distance
// map and vision pass, so they live here where every caller can inline them.

// OR of the four layers' terrain flags.
inline uint32_t terrainFlagsAt(int16_t x, int16_t y) {
    const MapCell &cell = pmap[x][y];
    uint32_t result = 0;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        result |= tileCatalog[cell.layers[layer]].flags;
    }
    return result;
}

inline bool cellHasTerrainFlag(int16_t x, int16_t y, uint32_t flagMask) {
    return (terrainFlagsAt(x, y) & flagMask) != 0;
}

// OR of the four layers' terrain-mechanical flags.
inline uint32_t mechFlagsAt(int16_t x, int16_t y) {
    const MapCell &cell = pmap[x][y];
    uint32_t result = 0;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        result |= tileCatalog[cell.layers[layer]].mechFlags;
    }
    return result;
}

inline bool cellHasTMFlag(int16_t x, int16_t y, uint32_t flagMask) {
    return (mechFlagsAt(x, y) & flagMask) != 0;
}

// Open for connectivity and for counting passable arcs: walkable, or a secret
// door, a locked door or a fixture that connects the level although it
// blocks movement.
inline bool cellIsPassableOrDoor(int16_t x, int16_t y) {
    const uint32_t flags = terrainFlagsAt(x, y);
    if (!(flags & T_PATH_BLOCKERS)) {
        return true;
    }
    return (flags & T_BLOCKS_MOVEMENT) && cellHasTMFlag(x, y, TM_SECRET | TM_PROMOTES_WITH_KEY | TM_CONNECTS_LEVEL);
}
bool cellHasTerrainType(int16_t x, int16_t y, TileTypeIndex terrain);

// The layer drawn on top: the smallest drawPriority among the non-empty
// layers (gas skipped on request), the earlier layer winning a tie;
// DUNGEON_LAYER when every examined layer is empty.
TerrainLayer highestPriorityLayer(int16_t x, int16_t y, bool skipGas);
// The first layer whose tile has any bit of the mask; NO_LAYER when none.
TerrainLayer layerWithFlag(int16_t x, int16_t y, uint32_t flagMask);
TerrainLayer layerWithTMFlag(int16_t x, int16_t y, uint32_t flagMask);

// The cell's terrain, mechanical and cell flags; any output may be nullptr.
// Limited to player knowledge, a remembered cell that is not visible in any
// way answers with what the player remembers of it.
void getLocationFlags(int16_t x, int16_t y, uint32_t *tFlags, uint32_t *tmFlags,
                      uint32_t *cellFlags, bool limitToPlayerKnowledge);
