// The lighting pass: every light the player could be touched by is painted
// onto tmap from nothing, each over the cells it can reach, fading with the
// distance; what is lit by anything but the miner's light leaves shadow.
// Also the miner's light itself (its radius from the depth, light rings,
// darkness and water) and the darkness the player stands in.
#include "dungeon/lighting.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/horde_catalog.h"
#include "data/light_catalog.h"
#include "dungeon/fov.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "shell/game_state.h"

int8_t displayDetail[MAP_WIDTH][MAP_HEIGHT];

namespace {

// A cell three components darker than this (each below -10) is drawn as dark.
constexpr int16_t DARKNESS_THRESHOLD = -10;
// The miner's light can be no wider than this, in hundredths of a cell.
constexpr FixedPoint MAX_MINERS_LIGHT_RADIUS = 30000;
constexpr uint32_t SEEN_IN_ANY_WAY = VISIBLE | IN_FIELD_OF_VIEW | CLAIRVOYANT_VISIBLE | TELEPATHIC_VISIBLE;
// The per-cell arrays are [x][y] and contiguous: a pass over every cell can
// run through them as one row of CELL_COUNT, columns outer, rows inner.
constexpr int32_t CELL_COUNT = MAP_WIDTH * MAP_HEIGHT;

// The distances from a light to the cells it may touch are square roots of
// whole numbers no larger than the map's diagonal squared; each is taken once.
constexpr int MAX_SQUARED_DISTANCE = (MAP_WIDTH - 1) * (MAP_WIDTH - 1) + (MAP_HEIGHT - 1) * (MAP_HEIGHT - 1);

const std::array<uint32_t, MAX_SQUARED_DISTANCE + 1> &distanceBySquare() {
    static const std::array<uint32_t, MAX_SQUARED_DISTANCE + 1> table = [] {
        std::array<uint32_t, MAX_SQUARED_DISTANCE + 1> roots{};
        for (int squared = 0; squared <= MAX_SQUARED_DISTANCE; squared++) {
            roots[squared] = fp_sqrt(static_cast<uint32_t>(squared * FP_ONE));
        }
        return roots;
    }();
    return table;
}

// What the lighting pass reads of each tile for every layer of every cell:
// its glow and whether it stops light, in a small table of its own that keeps
// that scan out of the wide catalog rows.
constexpr uint8_t TILE_BLOCKS_VISION = 1u << 0;
constexpr uint8_t TILE_GLOWS = 1u << 1;

struct TileLightFacts {
    std::array<int16_t, NUMBER_TILETYPES> glow;
    std::array<uint8_t, NUMBER_TILETYPES> bits; // TILE_ flags
};

const TileLightFacts &tileLightFacts() {
    static const TileLightFacts table = [] {
        TileLightFacts facts{};
        for (int tile = 0; tile < NUMBER_TILETYPES; tile++) {
            const int16_t glow = tileCatalog[tile].glowLight;
            const bool glows = glow > LIGHT_NONE && glow < NUMBER_LIGHT_KINDS;
            facts.glow[tile] = glows ? glow : int16_t{LIGHT_NONE};
            const bool blocks = tileCatalog[tile].flags & T_BLOCKS_VISION;
            facts.bits[tile] = static_cast<uint8_t>((blocks ? TILE_BLOCKS_VISION : 0) | (glows ? TILE_GLOWS : 0));
        }
        return facts;
    }();
    return table;
}

// Light adds up without wrapping round: a pile of explosions stays bright.
int16_t addLight(int16_t light, int32_t amount) {
    return static_cast<int16_t>(std::clamp<int32_t>(light + amount, INT16_MIN, INT16_MAX));
}

// A light's three amounts for one cell packed as 16-bit lanes, the fourth 0.
// For amounts that fit 16 bits, a saturating 16-bit add gives exactly what
// addLight gives, so the three can be added in one step.
uint64_t packedAmounts(const std::array<int32_t, 3> &amount) {
    uint64_t packed = 0;
    for (int k = 0; k < 3; k++) {
        packed |= uint64_t{static_cast<uint16_t>(amount[k])} << (16 * k);
    }
    return packed;
}

bool fitsSixteenBits(const std::array<int32_t, 3> &amount) {
    return std::all_of(amount.begin(), amount.end(),
                       [](int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; });
}

// Adds packed amounts to a cell's light. The eight bytes read and written are
// the light and the first lane of the old light, to which 0 is added.
static_assert(offsetof(TransientCell, light) == 0 && offsetof(TransientCell, oldLight) == 6
              && sizeof(TransientCell) >= 8);
void addPackedLight(TransientCell &cell, uint64_t packed) {
#if defined(__SSE2__)
    int64_t bits;
    std::memcpy(&bits, &cell, sizeof(bits));
    bits = _mm_cvtsi128_si64(_mm_adds_epi16(_mm_cvtsi64_si128(bits), _mm_cvtsi64_si128(static_cast<int64_t>(packed))));
    std::memcpy(&cell, &bits, sizeof(bits));
#else
    for (int k = 0; k < 3; k++) {
        cell.light[k] = addLight(cell.light[k], static_cast<int16_t>(static_cast<uint16_t>(packed >> (16 * k))));
    }
#endif
}

// What stops light during one lighting pass, made once for all its lights:
// vision-blocking terrain, and the same with the creatures standing in the way.
struct BlockingMaps {
    uint8_t terrain[MAP_WIDTH][MAP_HEIGHT];
    uint8_t terrainOrCreatures[MAP_WIDTH][MAP_HEIGHT];
};

int32_t strengthAt(FixedPoint distance, int32_t fadeSpan, FixedPoint radius) {
    return static_cast<int32_t>(100 - fadeSpan * distance / radius);
}

// strengthAt for one light's radius and fade without a division per cell.
// For a numerator n = fadeSpan * distance below 2^32 and a radius r of at
// least 2, n / r is the high half of n times m = floor(2^64 / r) + 1: the
// product overshoots n / r by less than n / 2^64 < 1 / r, too little to reach
// the next whole number. Other fades and radii divide as before.
struct LightFade {
    int32_t fadeSpan;
    FixedPoint radius;
    uint64_t reciprocal; // m, or 0 to divide
};

LightFade lightFade(int32_t fadeSpan, FixedPoint radius) {
    // The largest distance the map holds, times the fade, must stay below 2^32.
    constexpr int64_t FARTHEST = FixedPoint{84} * FP_ONE;
    const bool exact = fadeSpan >= 0 && int64_t{fadeSpan} * FARTHEST < (int64_t{1} << 32) && radius >= 2
        && radius < (int64_t{1} << 32);
    if (!exact) {
        return LightFade{fadeSpan, radius, 0};
    }
    // floor(2^64 / r) is floor((2^64 - 1) / r), one more when r divides 2^64.
    const auto r = static_cast<uint64_t>(radius);
    const uint64_t floorOfQuotient = UINT64_MAX / r + ((r & (r - 1)) == 0 ? 1 : 0);
    return LightFade{fadeSpan, radius, floorOfQuotient + 1};
}

int32_t strengthAt(uint32_t distance, const LightFade &fade) {
    if (fade.reciprocal == 0) {
        return strengthAt(FixedPoint{distance}, fade.fadeSpan, fade.radius);
    }
    const uint64_t numerator = static_cast<uint64_t>(fade.fadeSpan) * distance;
    const auto quotient = static_cast<uint64_t>((static_cast<unsigned __int128>(numerator) * fade.reciprocal) >> 64);
    return 100 - static_cast<int32_t>(quotient);
}

// What a light adds to a cell at each squared distance, for one radius, fade
// and colour, worked out the first time a cell at that distance is lit and
// kept until a light of another radius, fade or colour comes: the miner's
// light, of the same radius and colour turn after turn, keeps its own.
struct RememberedAmounts {
    FixedPoint radius = -1;
    int32_t components[3] = {};
    LightFade fade{};
    int32_t knownBelow = 0; // no entry at or past this is known
    std::array<uint8_t, MAX_SQUARED_DISTANCE + 1> known{}; // AMOUNT_ values
    std::array<std::array<int32_t, 3>, MAX_SQUARED_DISTANCE + 1> amounts;
    std::array<uint64_t, MAX_SQUARED_DISTANCE + 1> packed; // for the amounts that fit 16 bits
};
constexpr uint8_t AMOUNT_UNKNOWN = 0;
constexpr uint8_t AMOUNT_PACKED = 1;
constexpr uint8_t AMOUNT_WIDE = 2;

// The table for a light of this radius, fade and colour, emptied when it held another.
RememberedAmounts &rememberedAmountsFor(bool isMinersLight, FixedPoint radius, int32_t fadeSpan,
                                        const int32_t components[3]) {
    static RememberedAmounts minersLight;
    static RememberedAmounts others;
    RememberedAmounts &table = isMinersLight ? minersLight : others;
    if (table.radius != radius || table.fade.fadeSpan != fadeSpan || table.components[0] != components[0]
        || table.components[1] != components[1] || table.components[2] != components[2]) {
        table.radius = radius;
        std::copy(components, components + 3, table.components);
        table.fade = lightFade(fadeSpan, radius);
        std::fill(table.known.begin(), table.known.begin() + table.knownBelow, AMOUNT_UNKNOWN);
        table.knownBelow = 0;
    }
    return table;
}

// What one lighting pass shares among its lights, and what they tell it.
// A pass asks nothing of its lights but their light and where they took the
// shadow away, which it marks for the pass to clear IN_SHADOW afterwards, in
// one sweep: nothing in the pass reads that flag before then.
struct PassContext {
    const BlockingMaps *blocking = nullptr;
    uint8_t (*unshadowed)[MAP_HEIGHT] = nullptr; // marks where a light took the shadow away
    const int8_t (*playerSight)[MAP_HEIGHT] = nullptr; // see updateLighting, or none
};

// True when a cast of this radius from (x, y) holds every cell of the map well
// inside its circle: then no column or row of the map is cut short by the
// circle, and the cast marks in the map exactly what a cast of any larger
// radius over the same terrain marks (beyond the map it marks nothing).
bool reachesEveryCell(int16_t x, int16_t y, FixedPoint radius) {
    const int64_t farX = std::max<int64_t>(x, MAP_WIDTH - 1 - x);
    const int64_t farY = std::max<int64_t>(y, MAP_HEIGHT - 1 - y);
    return radius > 0 && farX * farX + farY * farY < (radius * radius) / (int64_t{1} << 32);
}

// What the field of view of one glow of a pass found, kept for the next pass:
// a cast is a function of its origin, radius and the blocking cells it can
// read (none farther than a cell past its last column), and of the cells'
// IN_FIELD_OF_VIEW flags, which the record reads afresh. While the glow at
// this place in the pass's list has the same origin and radius and the
// blocking cells around it are unchanged, the record marks what a new cast
// would. Only lights of a fixed radius are kept.
constexpr int16_t MOST_REMEMBERED_REACH = 10;
constexpr int16_t REMEMBERED_SIDE = 2 * MOST_REMEMBERED_REACH + 1;
constexpr int32_t REMEMBERED_VIEWS = 512; // the first glows of a pass

struct RememberedView {
    bool valid = false;
    int16_t x = -1;
    int16_t y = -1;
    FixedPoint radius = -1;
    bool throughCreatures = false;
    int16_t minX = 0, maxX = -1, minY = 0, maxY = -1; // the blocking cells kept
    uint8_t blocking[REMEMBERED_SIDE][REMEMBERED_SIDE];
    FOVRecord record;
};

RememberedView *rememberedView(int32_t glowIndex) {
    static RememberedView views[REMEMBERED_VIEWS];
    return glowIndex < REMEMBERED_VIEWS ? &views[glowIndex] : nullptr;
}

bool sameBlockingAround(const RememberedView &view, const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT]) {
    const size_t length = static_cast<size_t>(view.maxY - view.minY + 1);
    for (int16_t i = view.minX; i <= view.maxX; i++) {
        if (std::memcmp(view.blocking[i - view.minX], &blocking[i][view.minY], length) != 0) {
            return false;
        }
    }
    return true;
}

// The field of view of a glow of a pass, from the view kept for it when it
// still holds, or cast afresh and kept.
void castGlowView(int8_t grid[MAP_WIDTH][MAP_HEIGHT], RememberedView &view, int16_t x, int16_t y,
                  FixedPoint radius, bool throughCreatures, const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT]) {
    if (view.valid && view.x == x && view.y == y && view.radius == radius && view.throughCreatures == throughCreatures
        && sameBlockingAround(view, blocking)) {
        markRecordedFOV(grid, view.record, true);
        return;
    }
    getRecordedFOVMaskOverBlockingMap(grid, x, y, radius, blocking, true, &view.record);
    const int64_t reach = radius > 0 ? ((radius - 1) >> FP_BASE) + 1 : 0; // the last column, and one
    view.valid = !view.record.overflowed && reach <= MOST_REMEMBERED_REACH;
    if (!view.valid) {
        return;
    }
    view.x = x;
    view.y = y;
    view.radius = radius;
    view.throughCreatures = throughCreatures;
    view.minX = static_cast<int16_t>(std::max<int64_t>(0, x - reach));
    view.maxX = static_cast<int16_t>(std::min<int64_t>(MAP_WIDTH - 1, x + reach));
    view.minY = static_cast<int16_t>(std::max<int64_t>(0, y - reach));
    view.maxY = static_cast<int16_t>(std::min<int64_t>(MAP_HEIGHT - 1, y + reach));
    for (int16_t i = view.minX; i <= view.maxX; i++) {
        std::memcpy(view.blocking[i - view.minX], &blocking[i][view.minY], static_cast<size_t>(view.maxY - view.minY + 1));
    }
}

// paintLight, reading what stops the light from the pass's blocking maps and
// marking where it took the shadow away, when given; a light of a pass
// answers false.
bool paintLightOver(const LightSource *theLight, int16_t x, int16_t y, bool isMinersLight, bool maintainShadows,
                    const PassContext &pass, RememberedView *view = nullptr) {
    if (theLight->lightColor == nullptr || !isInMap(x, y)) {
        return false; // no light to paint
    }
    const FixedPoint radius = FixedPoint{randClump(theLight->lightRadius)} * FP_ONE / 100;
    const int16_t wholeRadius = static_cast<int16_t>(std::clamp<FixedPoint>(radius >> FP_BASE, 0, MAP_WIDTH));

    // The colour's flicker: one shared part, then red, green and blue.
    const Color &color = *theLight->lightColor;
    const int32_t shared = rand_range(0, color.sharedRandom);
    int32_t components[3];
    components[0] = shared + color.red + rand_range(0, color.redRandom);
    components[1] = shared + color.green + rand_range(0, color.greenRandom);
    components[2] = shared + color.blue + rand_range(0, color.blueRandom);
    const bool dispelShadows = !maintainShadows && components[0] + components[1] + components[2] > 0;

    const int16_t minX = static_cast<int16_t>(std::max(0, x - wholeRadius));
    const int16_t maxX = static_cast<int16_t>(std::min(MAP_WIDTH - 1, x + wholeRadius));
    const int16_t minY = static_cast<int16_t>(std::max(0, y - wholeRadius));
    const int16_t maxY = static_cast<int16_t>(std::min(MAP_HEIGHT - 1, y + wholeRadius));

    // The field of view marks nothing outside the light's square, so only
    // the square needs clearing. The miner's light reaching past every cell
    // sees what the player's sight over terrain does.
    int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    const int8_t (*seen)[MAP_HEIGHT] = grid;
    if (isMinersLight && pass.playerSight != nullptr && theLight->passThroughCreatures && x == player.loc.x
        && y == player.loc.y && reachesEveryCell(x, y, radius)) {
        seen = pass.playerSight;
    } else {
        for (int16_t i = minX; i <= maxX; i++) {
            std::memset(&grid[i][minY], 0, static_cast<size_t>(maxY - minY + 1));
        }
        const bool fixedRadius = theLight->lightRadius.lower >= theLight->lightRadius.upper;
        if (pass.blocking != nullptr && view != nullptr && !isMinersLight && fixedRadius) {
            castGlowView(grid, *view, x, y, radius, theLight->passThroughCreatures,
                         theLight->passThroughCreatures ? pass.blocking->terrain : pass.blocking->terrainOrCreatures);
        } else if (pass.blocking != nullptr) {
            getFOVMaskOverBlockingMap(grid, x, y, radius,
                                      theLight->passThroughCreatures ? pass.blocking->terrain
                                                                     : pass.blocking->terrainOrCreatures,
                                      !isMinersLight);
        } else {
            getFOVMask(grid, x, y, radius, T_BLOCKS_VISION,
                       theLight->passThroughCreatures ? 0 : (HAS_PLAYER | HAS_MONSTER), !isMinersLight);
        }
    }

    const auto &distances = distanceBySquare();
    RememberedAmounts &table =
        rememberedAmountsFor(isMinersLight, radius, 100 - theLight->radialFadeToPercent, components);
    const int32_t farthestX = std::max(x - minX, maxX - x);
    const int32_t farthestY = std::max(y - minY, maxY - y);
    table.knownBelow = std::max(table.knownBelow, farthestX * farthestX + farthestY * farthestY + 1);
    bool overlappedFieldOfView = false;
    const bool inPass = pass.unshadowed != nullptr;
    for (int16_t i = minX; i <= maxX; i++) {
        const int32_t dx = i - x;
        for (int16_t j = minY; j <= maxY; j++) {
            if (!seen[i][j]) {
                continue;
            }
            const int32_t dy = j - y;
            const int32_t squared = dx * dx + dy * dy;
            std::array<int32_t, 3> &amount = table.amounts[squared];
            if (table.known[squared] == AMOUNT_UNKNOWN) {
                const int32_t strength = strengthAt(distances[squared], table.fade);
                for (int k = 0; k < 3; k++) {
                    amount[k] = components[k] * strength / 100;
                }
                table.known[squared] = fitsSixteenBits(amount) ? AMOUNT_PACKED : AMOUNT_WIDE;
                table.packed[squared] = packedAmounts(amount);
            }
            if (table.known[squared] == AMOUNT_PACKED) {
                addPackedLight(tmap[i][j], table.packed[squared]);
            } else {
                int16_t *light = tmap[i][j].light;
                for (int k = 0; k < 3; k++) {
                    light[k] = addLight(light[k], amount[k]);
                }
            }
            if (inPass) {
                if (dispelShadows) {
                    pass.unshadowed[i][j] = 1;
                }
                continue;
            }
            if (dispelShadows) {
                pmap[i][j].flags &= ~IN_SHADOW;
            }
            if (!overlappedFieldOfView && (pmap[i][j].flags & SEEN_IN_ANY_WAY)) {
                overlappedFieldOfView = true;
            }
        }
    }

    int16_t *ownLight = tmap[x][y].light;
    for (int k = 0; k < 3; k++) {
        ownLight[k] = addLight(ownLight[k], components[k]);
    }
    if (dispelShadows) {
        if (inPass) {
            pass.unshadowed[x][y] = 1;
        } else {
            pmap[x][y].flags &= ~IN_SHADOW;
        }
    }
    return overlappedFieldOfView;
}

} // namespace

bool paintLight(const LightSource *theLight, int16_t x, int16_t y, bool isMinersLight, bool maintainShadows) {
    return paintLightOver(theLight, x, y, isMinersLight, maintainShadows, PassContext{});
}

namespace {

// The light of the creature's own kind, its mutation, its flames and its
// telepathic glow.
void paintCreatureLights(Creature *monst, const PassContext &pass) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    if (monst->info.intrinsicLightType > LIGHT_NONE && monst->info.intrinsicLightType < NUMBER_LIGHT_KINDS) {
        paintLightOver(&lightCatalog[monst->info.intrinsicLightType], x, y, false, false, pass);
    }
    if (monst->mutationIndex >= 0 && monst->mutationIndex < NUMBER_MUTATIONS) {
        const int32_t mutationLight = mutationCatalog[monst->mutationIndex].lightType;
        if (mutationLight > LIGHT_NONE && mutationLight < NUMBER_LIGHT_KINDS) {
            paintLightOver(&lightCatalog[mutationLight], x, y, false, false, pass);
        }
    }
    if (monst->status[STATUS_BURNING] && !(monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY)) {
        paintLightOver(&lightCatalog[BURNING_CREATURE_LIGHT], x, y, false, false, pass);
    }
    if (monsterRevealed(monst)) {
        paintLightOver(&lightCatalog[TELEPATHY_LIGHT], x, y, false, true, pass);
    }
}

bool isDark(const int16_t light[3]) {
    return light[0] < DARKNESS_THRESHOLD && light[1] < DARKNESS_THRESHOLD && light[2] < DARKNESS_THRESHOLD;
}

// For a pass that put every cell in shadow and marked where its lights took
// the shadow away: takes IN_SHADOW from those cells, and updateDisplayDetail
// with the same result, without reading the cells' flags.
void dispelShadowsAndUpdateDisplayDetail(const uint8_t unshadowed[MAP_WIDTH][MAP_HEIGHT]) {
    const TransientCell *cells = &tmap[0][0];
    MapCell *mapCells = &pmap[0][0];
    const uint8_t *lit = &unshadowed[0][0];
    int8_t *detail = &displayDetail[0][0];
    for (int32_t index = 0; index < CELL_COUNT; index++) {
        if (lit[index]) {
            mapCells[index].flags &= ~IN_SHADOW;
        }
        detail[index] = isDark(cells[index].light) ? DV_DARK : static_cast<int8_t>(lit[index] ? DV_LIT : 0);
    }
}

} // namespace

void updateDisplayDetail() {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (isDark(tmap[i][j].light)) {
                displayDetail[i][j] = DV_DARK;
            } else if (!(pmap[i][j].flags & IN_SHADOW)) {
                displayDetail[i][j] = DV_LIT;
            } else {
                displayDetail[i][j] = 0;
            }
        }
    }
}

void updateLighting() {
    updateLighting(nullptr);
}

void updateLighting(const int8_t playerSight[MAP_WIDTH][MAP_HEIGHT]) {
    // One pass over the cells keeps the last pass's light as the old light
    // (for redrawing only what changed) and clears it, puts every cell in
    // shadow, finds the glowing terrain and notes what stops light; the
    // glows are painted afterwards, in cell and layer order. Nothing in this
    // pass moves a creature or changes terrain, so what stops light holds
    // for all its lights.
    struct Glow {
        int16_t x;
        int16_t y;
        int16_t light;
    };
    Glow glows[MAP_WIDTH * MAP_HEIGHT * NUMBER_TERRAIN_LAYERS];
    int32_t glowCount = 0;
    BlockingMaps blocking;
    const TileLightFacts &facts = tileLightFacts();
    uint8_t *blocksTerrain = &blocking.terrain[0][0];
    uint8_t *blocksAlso = &blocking.terrainOrCreatures[0][0];
    static_assert(sizeof(TransientCell::light) == 6 && sizeof(TransientCell::oldLight) == 6);
    TransientCell *lightCells = &tmap[0][0];
    for (int32_t index = 0; index < CELL_COUNT; index++) {
        TransientCell &lightCell = lightCells[index];
        std::memcpy(lightCell.oldLight, lightCell.light, sizeof(lightCell.light));
        std::memset(lightCell.light, 0, sizeof(lightCell.light));
        MapCell &mapCell = (&pmap[0][0])[index]; // columns outer, rows inner
        uint32_t &flags = mapCell.flags;
        if (!(flags & IN_SHADOW)) {
            flags |= IN_SHADOW; // most cells stay in shadow: their records are left clean
        }
        const auto &layers = mapCell.layers;
        const uint8_t bits =
            facts.bits[layers[0]] | facts.bits[layers[1]] | facts.bits[layers[2]] | facts.bits[layers[3]];
        if (bits & TILE_GLOWS) {
            for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
                const int16_t glow = facts.glow[layers[layer]];
                if (glow != LIGHT_NONE) {
                    glows[glowCount++] = Glow{static_cast<int16_t>(index / MAP_HEIGHT),
                                              static_cast<int16_t>(index % MAP_HEIGHT), glow};
                }
            }
        }
        const uint8_t blocksVision = bits & TILE_BLOCKS_VISION;
        blocksTerrain[index] = blocksVision;
        blocksAlso[index] = blocksVision | ((flags & (HAS_PLAYER | HAS_MONSTER)) != 0);
    }
    uint8_t unshadowed[MAP_WIDTH][MAP_HEIGHT] = {};
    const PassContext pass{&blocking, unshadowed, playerSight};
    for (int32_t n = 0; n < glowCount; n++) {
        paintLightOver(&lightCatalog[glows[n].light], glows[n].x, glows[n].y, false, false, pass, rememberedView(n));
    }

    // Glowing creatures: the player first, then the monsters, then the
    // dormant monsters the player senses.
    paintCreatureLights(&player, pass);
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        paintCreatureLights(monst, pass);
    }
    if (dormantMonsters != nullptr) {
        for (Creature *monst = dormantMonsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
            if (monsterRevealed(monst)) {
                paintLightOver(&lightCatalog[TELEPATHY_LIGHT], monst->loc.x, monst->loc.y, false, true, pass);
            }
        }
    }

    // Shadow and darkness are judged without the player's own light.
    dispelShadowsAndUpdateDisplayDetail(unshadowed);
    paintLightOver(&rogue.minersLight, player.loc.x, player.loc.y, true, true, pass);

    if (player.status[STATUS_INVISIBLE]) {
        player.info.foreColor = &playerInvisibleColor;
    } else if (playerInDarkness()) {
        player.info.foreColor = &playerInDarknessColor;
    } else if (pmap[player.loc.x][player.loc.y].flags & IN_SHADOW) {
        player.info.foreColor = &playerInShadowColor;
    } else {
        player.info.foreColor = &playerInLightColor;
    }
}

bool playerInDarkness() {
    const int16_t *light = tmap[player.loc.x][player.loc.y].light;
    return light[0] + 10 < minersLightColor.red && light[1] + 10 < minersLightColor.green
        && light[2] + 10 < minersLightColor.blue;
}

void updateMinersLightRadius() {
    const int32_t multiplier = rogue.lightMultiplier;
    FixedPoint lightRadius = 100 * rogue.minersLightRadius; // in hundredths of a cell
    if (multiplier < 0) {
        lightRadius = lightRadius / (1 - multiplier);
    } else {
        lightRadius = std::max(lightRadius * multiplier, FixedPoint{multiplier * 2 + 2} * FP_ONE);
    }

    // Darkness closes in on the player, fastest as it begins.
    FixedPoint fraction = FP_ONE;
    const int16_t darkened = player.status[STATUS_DARKENED];
    if (darkened > 0) {
        const int16_t longest = std::max(darkened, player.maxStatus[STATUS_DARKENED]);
        const FixedPoint base = FP_ONE - FixedPoint{darkened} * FP_ONE / longest;
        fraction = std::max((((base * base) >> FP_BASE) * base) >> FP_BASE, FP_ONE / 20);
        lightRadius = (lightRadius * fraction) >> FP_BASE;
    }

    if (lightRadius < 2 * FP_ONE) {
        lightRadius = 2 * FP_ONE;
    } else if (rogue.inWater && lightRadius > 3 * FP_ONE) {
        lightRadius = lightRadius > 6 * FP_ONE + 1 ? lightRadius / 2 : 3 * FP_ONE;
    }
    const int16_t radius = static_cast<int16_t>(std::min(lightRadius >> FP_BASE, MAX_MINERS_LIGHT_RADIUS));

    rogue.minersLight.radialFadeToPercent =
        multiplier < 0 ? 0 : static_cast<int16_t>((std::min(65, 5 * multiplier) * fraction + 35) / FP_ONE);
    rogue.minersLight.lightRadius.lower = radius;
    rogue.minersLight.lightRadius.upper = radius;
}

void backUpLighting(LightBackup lights) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            for (int k = 0; k < 3; k++) {
                lights[i][j][k] = tmap[i][j].light[k];
            }
        }
    }
}

void restoreLighting(const LightBackup lights) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            for (int k = 0; k < 3; k++) {
                tmap[i][j].light[k] = lights[i][j][k];
            }
        }
    }
}

void recordOldLights() {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            for (int k = 0; k < 3; k++) {
                tmap[i][j].oldLight[k] = tmap[i][j].light[k];
            }
        }
    }
}
