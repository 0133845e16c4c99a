// How a bolt bends and digs: whether a creature turns it back, the new path
// after a reflection (back over the caster or off in a random direction), the
// perimeter a random reflection aims at, and the tunnelling bolt's digging
// through walls, with the diagonal kinks it must not leave behind.
#include <algorithm>
#include <cstdlib>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/dungeon_feature_ids.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/bolts.h"
#include "items/item.h"

namespace {

constexpr Pos PATH_END = {-1, -1};
constexpr int REFLECTION_TRIES = 50;
constexpr FixedPoint INNATE_REFLECTION = 4 * FP_ONE; // a spell-reflecting creature reflects as armour of +4

bool blocksBolt(Pos cell) {
    return cellHasTerrainFlag(cell.x, cell.y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION);
}

bool onMapBorder(int16_t x, int16_t y) {
    return x == 0 || x == MAP_WIDTH - 1 || y == 0 || y == MAP_HEIGHT - 1;
}

// Writes the line into the path from index `from` on, never past the path's
// room (the terminator always fits); returns the index after the last cell.
int16_t appendLine(Pos path[], int16_t from, const Pos line[], int16_t lineCount) {
    int16_t at = from;
    for (int16_t k = 0; k < lineCount && at < MAX_BOLT_LENGTH - 1; k++) {
        path[at++] = line[k];
    }
    path[at] = PATH_END;
    return at;
}

} // namespace

bool projectileReflects(Creature *attacker, Creature *defender) {
    if (defender == nullptr) {
        return false;
    }
    const Item *armor = rogue.armor;
    if (defender == &player && armor != nullptr && (armor->flags & ITEM_RUNIC)) {
        if (armor->enchant2 == A_IMMUNITY && attacker != nullptr
            && monsterIsInClass(attacker, static_cast<int16_t>(armor->vorpalEnemy))
            && monstersAreEnemies(&player, attacker)) {
            return true;
        }
        if (armor->enchant2 == A_REFLECTION) {
            FixedPoint netEnchant = fp_netEnchant(armor);
            if (player.info.flags & BEHAVIOR_REFLECTS_SPELLS) {
                netEnchant += INNATE_REFLECTION;
                if (player.info.flags & BEHAVIOR_ALWAYS_USES_ABILITY) {
                    return true;
                }
            }
            return netEnchant > 0 && rand_percent(fp_reflectionChance(netEnchant));
        }
    }
    if (!(defender->info.flags & BEHAVIOR_REFLECTS_SPELLS)) {
        return false;
    }
    if (defender->info.flags & BEHAVIOR_ALWAYS_USES_ABILITY) {
        return true;
    }
    return rand_percent(fp_reflectionChance(INNATE_REFLECTION));
}

Pos perimeterCoords(int16_t n) {
    if (n >= 0 && n <= 10) {
        return Pos{static_cast<int16_t>(n - 5), -5};
    }
    if (n >= 11 && n <= 21) {
        return Pos{static_cast<int16_t>(n - 16), 5};
    }
    if (n >= 22 && n <= 30) {
        return Pos{-5, static_cast<int16_t>(n - 26)};
    }
    if (n >= 31 && n <= 39) {
        return Pos{5, static_cast<int16_t>(n - 35)};
    }
    return Pos{0, 0}; // not a perimeter cell: the centre
}

int16_t reflectBolt(int16_t targetX, int16_t targetY, Pos listOfCoordinates[], int16_t kinkCell, bool retracePath) {
    const Pos kink = listOfCoordinates[kinkCell];
    const bool needsRandomTarget = targetX < 0 || targetY < 0 || (targetX == kink.x && targetY == kink.y);
    Pos line[MAX_BOLT_LENGTH];

    if (retracePath) {
        // Back the way it came, over the caster's cell and on beyond it.
        int16_t end = kinkCell;
        for (int16_t k = 0; k < kinkCell && kinkCell + k + 1 < MAX_BOLT_LENGTH - 1; k++) {
            listOfCoordinates[kinkCell + k + 1] = listOfCoordinates[kinkCell - k - 1];
            end = static_cast<int16_t>(kinkCell + k + 1);
        }
        const Pos from = listOfCoordinates[end];
        const Pos beyond = {static_cast<int16_t>(2 * targetX - kink.x), static_cast<int16_t>(2 * targetY - kink.y)};
        const int16_t lineCount = getLineCoordinates(line, from, beyond);
        return appendLine(listOfCoordinates, static_cast<int16_t>(end + 1), line, lineCount);
    }

    int16_t lineCount = 0;
    const int tries = needsRandomTarget ? REFLECTION_TRIES : 1;
    for (int attempt = 0; attempt < tries; attempt++) {
        Pos target = {targetX, targetY};
        if (needsRandomTarget) {
            const Pos offset = perimeterCoords(static_cast<int16_t>(rand_range(0, 39)));
            target = Pos{static_cast<int16_t>(kink.x + offset.x), static_cast<int16_t>(kink.y + offset.y)};
        }
        lineCount = getLineCoordinates(line, kink, target);
        if (lineCount > 0 && !blocksBolt(line[0])) {
            break;
        }
    }
    // With no way out at all the bolt ends at the kink; a line that starts
    // in a wall is still taken (the bolt stops there).
    return appendLine(listOfCoordinates, static_cast<int16_t>(kinkCell + 1), line, lineCount);
}

bool impermissibleKinkBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (cellHasTerrainFlag(x1, y1, T_BLOCKS_MOVEMENT) || cellHasTerrainFlag(x2, y2, T_BLOCKS_MOVEMENT)) {
        return false;
    }
    if (std::abs(x1 - x2) != 1 || std::abs(y1 - y2) != 1) {
        return false;
    }
    // The two cells that share an edge with both.
    if (!cellHasTerrainFlag(x2, y1, T_BLOCKS_MOVEMENT) || !cellHasTerrainFlag(x1, y2, T_BLOCKS_MOVEMENT)) {
        return false;
    }
    return cellHasTerrainFlag(x2, y1, T_BLOCKS_DIAGONAL) || cellHasTerrainFlag(x1, y2, T_BLOCKS_DIAGONAL);
}

bool tunnelize(int16_t x, int16_t y) {
    if (pmap[x][y].flags & IMPREGNABLE) {
        return false;
    }
    Creature *held = monsterAtLoc(x, y); // a captive shackled inside the wall walks free
    if (held != nullptr && (held->bookkeepingFlags & BK_CAPTIVE) && !(held->info.flags & BEHAVIOR_LIVES_IN_WALLS)
        && cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
        freeCaptive(held);
    }

    bool dug = false;
    if (onMapBorder(x, y)) {
        // The edge of the world gives way only to crystal.
        pmap[x][y].layers[DUNGEON_LAYER] = CRYSTAL_WALL;
        dug = true;
    } else {
        for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
            if (tileCatalog[pmap[x][y].layers[layer]].flags & (T_BLOCKS_MOVEMENT | T_BLOCKS_VISION)) {
                pmap[x][y].layers[layer] = layer == DUNGEON_LAYER ? FLOOR : NOTHING;
                dug = true;
            }
        }
    }
    if (!dug) {
        return false;
    }
    spawnDungeonFeature(x, y, DF_RUBBLE_WAKING, true, false);

    Creature *dweller = monsterAtLoc(x, y);
    if (dweller != nullptr && (dweller->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        inflictLethalDamage(nullptr, dweller);
    }

    if (cellHasTerrainFlag(x, y, T_BLOCKS_DIAGONAL)) {
        return true;
    }
    // Leave no diagonal step that the walls around the new opening would forbid.
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t nx = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t ny = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (!isInMap(nx, ny) || !impermissibleKinkBetween(x, y, nx, ny)) {
            continue;
        }
        if ((pmap[x][ny].flags & IMPREGNABLE)
            || (!(pmap[nx][y].flags & IMPREGNABLE) && rand_percent(50))) {
            tunnelize(nx, y);
        } else {
            tunnelize(x, ny);
        }
    }
    return true;
}
