// The player's vision: line of sight from the player, clairvoyance and
// telepathy, then light decides what is actually seen; newly seen cells are
// discovered, cells leaving view are remembered, and only cells whose
// visibility or light changed are redrawn.
#include "dungeon/vision.h"

#include <algorithm>
#include <cstdio>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/grid.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// The radius of the player's own sight: from any cell to any other.
constexpr FixedPoint PLAYER_SIGHT_RADIUS = (MAP_WIDTH + MAP_HEIGHT) * FP_ONE;
// The radius equals the map's width plus height, more than any straight line across the map, so
// distance alone never cuts the player's sight short. The assertion pins the product: a change to
// the map's dimensions or to FP_ONE stops the build until this figure is revised too.
static_assert(PLAYER_SIGHT_RADIUS == 0x6C0000);
constexpr FixedPoint TELEPATHIC_SIGHT_RADIUS = 2 * FP_ONE;

// Each channel is raised to 0 before the sum, so a negative channel cannot cancel a bright one:
// (40, -30, 20) gives 60 and passes VISIBILITY_THRESHOLD, where a plain sum of 30 would not.
int16_t lightSum(const int16_t light[3]) {
    return static_cast<int16_t>(std::max<int16_t>(0, light[0]) + std::max<int16_t>(0, light[1])
                                + std::max<int16_t>(0, light[2]));
}

// Exact comparison, so a change of 1 in one channel is enough for a redraw. It relies on the
// lighting step having moved the previous values into oldLight.
bool lightChanged(const TransientCell &cell) {
    return cell.light[0] != cell.oldLight[0] || cell.light[1] != cell.oldLight[1]
        || cell.light[2] != cell.oldLight[2];
}

// Looks through all layers, not just the one on top, so a dancing tile counts even when another
// layer covers it. A tile may lack either colour, hence the null tests.
bool cellColorsDance(int16_t x, int16_t y) {
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if ((tile.foreColor && tile.foreColor->dances) || (tile.backColor && tile.backColor->dances)) {
            return true;
        }
    }
    return false;
}

// What interrupts travel or exploration when it first comes into view.
void announceNewlySeenCell(int16_t x, int16_t y) {
    char buf[ITEM_NAME_LENGTH + 20];
    char name[ITEM_NAME_LENGTH];
    // Only keys are named; any other item falls through to the terrain test. The key test comes
    // before the magic mapping test, so a key is announced even on a mapped cell, and its return
    // keeps a cell to one message.
    if (pmap[x][y].flags & HAS_ITEM) {
        Item *theItem = itemAtLoc(x, y);
        if (theItem && (theItem->category & KEY)) {
            itemName(theItem, name, sizeof(name), false, true, nullptr);
            std::snprintf(buf, sizeof(buf), "you see %s.", name);
            messageWithColor(buf, &itemMessageColor, false);
            return;
        }
    }
    // Magic mapping silences the terrain message only.
    if (pmap[x][y].flags & MAGIC_MAPPED) {
        return;
    }
    const TerrainLayer layer = layerWithTMFlag(x, y, TM_INTERRUPTS_EXPLORATION);
    if (layer != NO_LAYER) {
        std::snprintf(buf, sizeof(buf), "you see %s.", tileCatalog[pmap[x][y].layers[layer]].description);
        messageWithColor(buf, &backgroundMessageColor, false);
    }
}

void refreshIfAsked(int16_t x, int16_t y, bool refreshDisplay) {
    if (refreshDisplay) {
        refreshDungeonCell(x, y);
    }
}

// Last turn's kind of sight becomes this turn's memory of it: `was` takes
// `now`'s place and `now` is cleared.
constexpr uint32_t demotedSight(uint32_t flags, uint32_t now, uint32_t was) {
    // Bits other than the pair pass through unchanged. A cell with `now` set ends with `was`
    // alone, and a cell with `was` alone ends with neither. A second call in the same turn
    // therefore wipes the record of last turn, and cells that left view would no longer be
    // noticed.
    return (flags & ~(now | was)) | ((flags & now) ? was : 0);
}

// Marks what revealed monsters show telepathically; the marks of last turn
// must already be demoted. No revealed monster, no mark.
void markTelepathicSight() {
    // Left uninitialised until the first revealed monster turns up, which spares the clearing on
    // turns without telepathy. It must not be read while anyRevealed is false.
    int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    bool anyRevealed = false;
    for (Creature *chain : {monsters, dormantMonsters}) {
        if (chain == nullptr) {
            continue;
        }
        // The list's first node is a head, not a creature, so the walk starts at the one after it.
        for (Creature *monst = chain->nextCreature; monst != nullptr; monst = monst->nextCreature) {
            if (monsterRevealed(monst)) {
                if (!anyRevealed) {
                    zeroOutGrid(grid);
                    anyRevealed = true;
                }
                // The grid is cleared once, not per monster, so the views of all revealed monsters
                // add up and overlapping ones are marked in a single pass below.
                getFOVMask(grid, monst->loc.x, monst->loc.y, TELEPATHIC_SIGHT_RADIUS, T_BLOCKS_VISION, 0, false);
                // The monster's own cell is marked directly, so it shows whether or not the mask
                // includes its origin.
                pmap[monst->loc.x][monst->loc.y].flags |= TELEPATHIC_VISIBLE;
                discoverCell(monst->loc.x, monst->loc.y);
            }
        }
    }
    if (!anyRevealed) {
        return;
    }
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (grid[i][j]) {
                pmap[i][j].flags |= TELEPATHIC_VISIBLE;
                discoverCell(i, j);
            }
        }
    }
}

} // namespace

// updateVision performs this same demotion inside its own loop. Running both in one turn would
// clear WAS_VISIBLE as well, and updateFieldOfViewDisplay would then store no memory for cells
// going out of sight.
void demoteVisibility() {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            pmap[i][j].flags = demotedSight(pmap[i][j].flags, VISIBLE, WAS_VISIBLE);
        }
    }
}

// Can be called repeatedly on one cell: STABLE_MEMORY is dropped each time, but xpxpThisTurn rises
// only on the first discovery, and only if nothing in the cell blocks a path.
void discoverCell(int16_t x, int16_t y) {
    pmap[x][y].flags &= ~STABLE_MEMORY;
    if (!(pmap[x][y].flags & DISCOVERED)) {
        pmap[x][y].flags |= DISCOVERED;
        if (!cellHasTerrainFlag(x, y, T_PATH_BLOCKERS)) {
            rogue.xpxpThisTurn++;
        }
    }
}

// Takes the snapshot from the cell as it is now, so it has to run at the moment the cell leaves
// view. The copied cell flags include the sight bits of that moment, and of the layers only the
// tile with the highest priority is kept.
void storeMemories(int16_t x, int16_t y) {
    MapCell &cell = pmap[x][y];
    cell.rememberedTerrainFlags = terrainFlagsAt(x, y);
    cell.rememberedTMFlags = mechFlagsAt(x, y);
    cell.rememberedCellFlags = cell.flags;
    cell.rememberedTerrain = cell.layers[highestPriorityLayer(x, y, false)];
}

void updateClairvoyance() {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            uint32_t &flags = pmap[i][j].flags;
            flags = demotedSight(flags, CLAIRVOYANT_VISIBLE, WAS_CLAIRVOYANT_VISIBLE) & ~CLAIRVOYANT_DARKENED;
        }
    }
    const int16_t bonus = rogue.clairvoyance;
    // The demotion above has already run, so with no bonus last turn's clairvoyant cells are left
    // with only the WAS flag, which makes the display pass store their memories.
    if (bonus == 0) {
        return;
    }
    const bool seeing = bonus > 0;
    // Both signs reach one cell further than the bonus: 3 and -3 each give radius 4.
    const int16_t radius = static_cast<int16_t>(seeing ? bonus + 1 : 1 - bonus);
    const uint32_t flag = seeing ? CLAIRVOYANT_VISIBLE : CLAIRVOYANT_DARKENED;
    const int16_t px = player.loc.x;
    const int16_t py = player.loc.y;
    for (int16_t i = std::max<int16_t>(0, px - radius); i < std::min<int16_t>(MAP_WIDTH, px + radius + 1); i++) {
        for (int16_t j = std::max<int16_t>(0, py - radius); j < std::min<int16_t>(MAP_HEIGHT, py + radius + 1);
             j++) {
            const int32_t dx = i - px;
            const int32_t dy = j - py;
            // Comparing with r(r + 1) instead of r squared rounds the circle out. At radius 4 the
            // limit is 20: offset (4, 1) gives 17 and is inside, while (4, 2) gives 20 and is
            // outside.
            if (dx * dx + dy * dy >= radius * (radius + 1)) {
                continue;
            }
            // Undiscovered granite is passed over, so clairvoyance does not reveal solid rock;
            // granite already discovered is marked like any other cell.
            if (pmap[i][j].layers[DUNGEON_LAYER] == GRANITE && !(pmap[i][j].flags & DISCOVERED)) {
                continue;
            }
            // A negative bonus darkens cells without discovering them.
            if (seeing) {
                discoverCell(i, j);
            }
            pmap[i][j].flags |= flag;
            if (seeing && !(i == px && j == py)) {
                pmap[i][j].flags &= ~STABLE_MEMORY;
            }
        }
    }
}

// For a refresh of telepathy on its own. updateVision demotes these flags in its own loop and then
// calls markTelepathicSight directly, because demoting twice would lose WAS_TELEPATHIC_VISIBLE.
void updateTelepathy() {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            pmap[i][j].flags = demotedSight(pmap[i][j].flags, TELEPATHIC_VISIBLE, WAS_TELEPATHIC_VISIBLE);
        }
    }
    markTelepathicSight();
}

void updateFieldOfViewDisplay(bool updateDancingTerrain, bool refreshDisplay) {
    CosmeticRNG cosmetic;
    // A cell in no kind of sight, this turn or last, and out of the field of
    // view is left as it is (unless playback sees everything): most cells.
    constexpr uint32_t WATCHED = IN_FIELD_OF_VIEW | VISIBLE | WAS_VISIBLE | CLAIRVOYANT_VISIBLE
        | WAS_CLAIRVOYANT_VISIBLE | TELEPATHIC_VISIBLE | WAS_TELEPATHIC_VISIBLE;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            // A reference, so changes that discoverCell makes to this cell are seen by the tests
            // that follow.
            uint32_t &flags = pmap[i][j].flags;
            if (!(flags & WATCHED) && !rogue.playbackOmniscient) {
                continue;
            }
            // VISIBLE is only ever added here, never removed, so the flags must have been demoted
            // beforehand. The light must exceed the threshold: a sum of exactly 50 stays unseen.
            if ((flags & IN_FIELD_OF_VIEW) && lightSum(tmap[i][j].light) > VISIBILITY_THRESHOLD
                && !(flags & CLAIRVOYANT_DARKENED)) {
                flags |= VISIBLE;
            }

            // The first matching change wins, so a cell is redrawn at most once per pass. Changes
            // in eyesight are tested before clairvoyance, and clairvoyance before telepathy;
            // steady cells come last.
            if ((flags & VISIBLE) && !(flags & WAS_VISIBLE)) {
                // Has to precede discoverCell, which sets the DISCOVERED flag tested here.
                if (!(flags & DISCOVERED) && rogue.automationActive) {
                    announceNewlySeenCell(i, j);
                }
                discoverCell(i, j);
                refreshIfAsked(i, j, refreshDisplay);
            } else if (!(flags & VISIBLE) && (flags & WAS_VISIBLE)) {
                storeMemories(i, j);
                refreshIfAsked(i, j, refreshDisplay);
            } else if ((flags & CLAIRVOYANT_VISIBLE) && !(flags & WAS_CLAIRVOYANT_VISIBLE)) {
                flags &= ~STABLE_MEMORY;
                refreshIfAsked(i, j, refreshDisplay);
            } else if (!(flags & CLAIRVOYANT_VISIBLE) && (flags & WAS_CLAIRVOYANT_VISIBLE)) {
                storeMemories(i, j);
                refreshIfAsked(i, j, refreshDisplay);
            } else if ((flags & TELEPATHIC_VISIBLE) && !(flags & WAS_TELEPATHIC_VISIBLE)) {
                if (!(flags & DISCOVERED) && !cellHasTerrainFlag(i, j, T_PATH_BLOCKERS)) {
                    rogue.xpxpThisTurn++;
                }
                flags &= ~STABLE_MEMORY;
                refreshIfAsked(i, j, refreshDisplay);
            } else if (!(flags & TELEPATHIC_VISIBLE) && (flags & WAS_TELEPATHIC_VISIBLE)) {
                storeMemories(i, j);
                refreshIfAsked(i, j, refreshDisplay);
            } else if ((flags & ANY_KIND_OF_VISIBLE) || rogue.playbackOmniscient) {
                // Reached only when no kind of sight began or ended. A light change redraws the
                // cell. Otherwise dancing colours or hallucination can, but only for cells really
                // in sight, and during automation only on turns divisible by 5, which spares
                // redraws.
                if (lightChanged(tmap[i][j])) {
                    refreshIfAsked(i, j, refreshDisplay);
                } else if ((flags & ANY_KIND_OF_VISIBLE) && updateDancingTerrain
                           && (!rogue.automationActive || rogue.playerTurnNumber % 5 == 0)
                           && (cellColorsDance(i, j) || player.status[STATUS_HALLUCINATING])) {
                    flags &= ~STABLE_MEMORY;
                    refreshIfAsked(i, j, refreshDisplay);
                }
            }
        }
    }
}

void updateVision(bool refreshDisplay) {
    // The line of sight reads terrain alone, so it is cast first and the
    // flags of every cell are settled in one pass: last turn's sight and
    // telepathy demoted, this turn's field of view marked. Clairvoyance keeps
    // its own pass: it is rare and discovers cells as it marks them.
    int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    zeroOutGrid(grid);
    getFOVMask(grid, player.loc.x, player.loc.y, PLAYER_SIGHT_RADIUS, T_BLOCKS_VISION, 0, false);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            uint32_t flags = demotedSight(pmap[i][j].flags, VISIBLE, WAS_VISIBLE);
            flags = demotedSight(flags, TELEPATHIC_VISIBLE, WAS_TELEPATHIC_VISIBLE);
            pmap[i][j].flags = (flags & ~IN_FIELD_OF_VIEW) | (grid[i][j] ? IN_FIELD_OF_VIEW : 0);
        }
    }
    // Must follow the loop, which would demote it again. Since the display pass never takes
    // VISIBLE away, the player's own cell stays seen in darkness and under negative clairvoyance.
    pmap[player.loc.x][player.loc.y].flags |= IN_FIELD_OF_VIEW | VISIBLE;

    // Negative clairvoyance marks without discovering, so the player's own cell is discovered
    // here.
    if (rogue.clairvoyance < 0) {
        discoverCell(player.loc.x, player.loc.y);
    }
    if (rogue.clairvoyance != 0) {
        updateClairvoyance();
    }
    markTelepathicSight();
    // Has to come before the display pass, which reads the new light to decide what is visible and
    // compares it with the old light to decide what to redraw.
    updateLighting(grid);
    updateFieldOfViewDisplay(true, refreshDisplay);

    if (player.status[STATUS_HALLUCINATING] > 0 && refreshDisplay) {
        // Disguises change every turn.
        if (floorItems != nullptr) {
            for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
                // Discovered cells are redrawn even when out of sight; undiscovered ones are
                // skipped, so the redraw does not touch unexplored ground.
                if (pmap[theItem->loc.x][theItem->loc.y].flags & DISCOVERED) {
                    refreshDungeonCell(theItem->loc.x, theItem->loc.y);
                }
            }
        }
        if (monsters != nullptr) {
            for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
                if (pmap[monst->loc.x][monst->loc.y].flags & DISCOVERED) {
                    refreshDungeonCell(monst->loc.x, monst->loc.y);
                }
            }
        }
    }
}

void updatePlayerUnderwaterness() {
    const int16_t x = player.loc.x;
    const int16_t y = player.loc.y;
    // Deep water alone is not enough: levitation, or anything in the cell that blocks movement or
    // entangles, keeps the player out of it.
    const bool underwater = cellHasTerrainFlag(x, y, T_DEEP_WATER) && !player.status[STATUS_LEVITATING]
        && !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_ENTANGLES);
    // Acts only on a change, as the full update is costly. The light radius is renewed before
    // updateVision, which runs the lighting, and the whole level is drawn last.
    if (underwater != rogue.inWater) {
        rogue.inWater = underwater;
        updateMinersLightRadius();
        updateVision(true);
        displayLevel();
    }
}

void addScentToCell(int16_t x, int16_t y, int16_t distance) {
    if (scentMap == nullptr || cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
        return;
    }
    // The map stores signed 16-bit values, but they are compared as unsigned. Turn 40000 at
    // distance 3 gives 39997, stored as -25539; a signed comparison would rank it below an old
    // scent of 100. Taking the maximum means a fainter scent never overwrites a stronger one.
    const uint16_t value = static_cast<uint16_t>(rogue.scentTurnNumber - distance);
    const uint16_t current = static_cast<uint16_t>(scentMap[x][y]);
    scentMap[x][y] = static_cast<int16_t>(std::max(current, value));
}
