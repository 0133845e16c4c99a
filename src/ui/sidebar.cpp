// The sidebar as a whole: what the player perceives, gathered nearest first
// (what is seen directly before what is only sensed), the focus on the thing
// under the cursor, the playback header, and the map cell of every row.
#include "ui/sidebar.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

namespace {

// Gathers what the player perceives into a SidebarList, then prints its entries from the top row
// down through the panel functions. A refresh starts from scratch: it resolves the focus cell,
// clears the row-to-cell table in `rogue` and lists the player first. The gathering functions
// share the list's grid of cells, so they skip a cell that already has an entry. If the focused
// thing's panel did not fit, the refresh runs once more with that thing directly under the player.
// Between redraws, sidebarLocationAt answers from the table the last one left.
constexpr int MAX_SIDEBAR_ENTITIES = 16;
constexpr int16_t DEPTH_ROW = SCREEN_HEIGHT - 1;
constexpr int16_t LAST_PANEL_ROW = SCREEN_HEIGHT - 2;

enum SidebarEntityKind : int8_t {
    ENTITY_NONE = 0,
    ENTITY_CREATURE = 1,
    ENTITY_ITEM = 2,
    ENTITY_TERRAIN = 3,
};

// One row group to print. `monst` is set for creatures, `item` for items and neither for terrain,
// which is known by `loc` alone. The pointers are borrowed from the game's own lists and used
// within one redraw.
struct SidebarEntity {
    SidebarEntityKind kind;
    Creature *monst;
    Item *item;
    Pos loc;
};

struct SidebarList {
    SidebarEntity entities[MAX_SIDEBAR_ENTITIES];
    int count = 0;
    bool listed[MAP_WIDTH][MAP_HEIGHT] = {}; // cells whose thing is already on the list

    bool full() const { return count >= MAX_SIDEBAR_ENTITIES; }
    // Does not check for room: the caller must test full() first, as the gathering loops do before
    // each addition. Marking the cell is also what lets those loops move on to the next nearest
    // thing.
    void add(SidebarEntityKind kind, Creature *monst, Item *item, Pos loc) {
        entities[count++] = SidebarEntity{kind, monst, item, loc};
        if (isInMap(loc.x, loc.y)) {
            listed[loc.x][loc.y] = true;
        }
    }
};

// Left squared because only the order matters: 3 columns and 4 rows away gives 25, nearer than 6
// columns straight across at 36.
int32_t squaredDistanceToPlayer(Pos loc) {
    const int32_t dx = loc.x - player.loc.x;
    const int32_t dy = loc.y - player.loc.y;
    return dx * dx + dy * dy;
}

// The first gathering pass asks for direct sight only; the second accepts other kinds of
// visibility too, and everything when the playback is omniscient.
bool cellPerceived(int16_t x, int16_t y, bool directOnly) {
    const uint32_t flags = pmap[x][y].flags;
    if (directOnly) {
        return flags & VISIBLE;
    }
    return (flags & ANY_KIND_OF_VISIBLE) || rogue.playbackOmniscient;
}

bool listsTerrain(int16_t x, int16_t y) {
    return cellHasTMFlag(x, y, TM_LIST_IN_SIDEBAR);
}

// The tile of the first layer that asks to be listed.
const TileType &listedTile(int16_t x, int16_t y) {
    // Needs a cell that listsTerrain accepts, so that a flagged layer exists. Terrain entries are
    // created only after that test.
    return tileCatalog[pmap[x][y].layers[layerWithTMFlag(x, y, TM_LIST_IN_SIDEBAR)]];
}

// What the focus cell holds, as the sidebar would list it; kind none when nothing there is perceived.
SidebarEntity focusedEntity(int16_t focusX, int16_t focusY) {
    SidebarEntity focus{ENTITY_NONE, nullptr, nullptr, Pos{-1, -1}};
    if (focusX < 0 || !isInMap(focusX, focusY)) {
        return focus;
    }
    const Pos loc = {focusX, focusY};
    Creature *monst = monsterAtLoc(focusX, focusY);
    // Creature, then item, then terrain is also the order within each gathering pass.
    // BEHAVIOR_NOT_LISTED_IN_SIDEBAR is not tested here, so a creature with that flag still gets a
    // panel while it is the focus, by way of the second refresh.
    if (monst != nullptr && (canSeeMonster(monst) || rogue.playbackOmniscient)) {
        return SidebarEntity{ENTITY_CREATURE, monst, nullptr, loc};
    }
    Item *theItem = itemAtLoc(focusX, focusY);
    if (theItem != nullptr && cellPerceived(focusX, focusY, false)) {
        return SidebarEntity{ENTITY_ITEM, nullptr, theItem, loc};
    }
    if (cellPerceived(focusX, focusY, false) && listsTerrain(focusX, focusY)) {
        return SidebarEntity{ENTITY_TERRAIN, nullptr, nullptr, loc};
    }
    return focus;
}

bool creatureQualifies(Creature *monst, bool directOnly) {
    if (monst->info.flags & BEHAVIOR_NOT_LISTED_IN_SIDEBAR) {
        return false;
    }
    if (directOnly) {
        return canDirectlySeeMonster(monst);
    }
    return canSeeMonster(monst) || rogue.playbackOmniscient;
}

// Searches the whole creature list for each entry and takes the nearest one whose cell is not yet
// listed. The strict comparison keeps the earlier creature on a tie. It stops when the list is
// full or nothing more qualifies.
void addCreatures(SidebarList *list, bool directOnly) {
    while (!list->full()) {
        Creature *nearest = nullptr;
        int32_t nearestDistance = INT32_MAX;
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            if (!isInMap(monst->loc.x, monst->loc.y) || list->listed[monst->loc.x][monst->loc.y]
                || !creatureQualifies(monst, directOnly)) {
                continue;
            }
            const int32_t distance = squaredDistanceToPlayer(monst->loc);
            if (distance < nearestDistance) {
                nearest = monst;
                nearestDistance = distance;
            }
        }
        if (nearest == nullptr) {
            return;
        }
        list->add(ENTITY_CREATURE, nearest, nullptr, nearest->loc);
    }
}

void addItems(SidebarList *list, bool directOnly) {
    while (!list->full() && floorItems != nullptr) {
        Item *nearest = nullptr;
        int32_t nearestDistance = INT32_MAX;
        // The search starts at `next` because the first node is a list head, not an item on the
        // floor. An item under a listed creature is skipped, since its cell is already marked.
        for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
            const Pos loc = theItem->loc;
            if (!isInMap(loc.x, loc.y) || list->listed[loc.x][loc.y] || !cellPerceived(loc.x, loc.y, directOnly)) {
                continue;
            }
            const int32_t distance = squaredDistanceToPlayer(loc);
            if (distance < nearestDistance) {
                nearest = theItem;
                nearestDistance = distance;
            }
        }
        if (nearest == nullptr) {
            return;
        }
        list->add(ENTITY_ITEM, nullptr, nearest, nearest->loc);
    }
}

// Square rings of growing radius around the player, columns outer.
void addTerrain(SidebarList *list, bool directOnly) {
    // Radius 0 is left out because the player's own cell is already listed. Order within a ring
    // goes by column, not by exact distance, so the corner of ring 3 (squared distance 18) comes
    // before a cell 4 columns straight across (16).
    for (int16_t radius = 1; radius < MAP_WIDTH && !list->full(); radius++) {
        for (int16_t x = (int16_t) (player.loc.x - radius); x <= player.loc.x + radius && !list->full(); x++) {
            const bool edgeColumn = x == player.loc.x - radius || x == player.loc.x + radius;
            // The outer columns are walked whole, the others only at their top and bottom cells.
            // With the player at (10, 10) and radius 2, columns 8 and 12 visit rows 8 to 12, while
            // columns 9 to 11 visit just rows 8 and 12.
            for (int16_t y = (int16_t) (player.loc.y - radius); y <= player.loc.y + radius && !list->full();
                 y += edgeColumn ? 1 : 2 * radius) {
                if (isInMap(x, y) && !list->listed[x][y] && cellPerceived(x, y, directOnly) && listsTerrain(x, y)) {
                    list->add(ENTITY_TERRAIN, nullptr, nullptr, Pos{x, y});
                }
            }
        }
    }
}

// An entry of kind none matches nothing, itself included, so without a focus no panel is
// highlighted.
bool sameEntity(const SidebarEntity &a, const SidebarEntity &b) {
    return a.kind != ENTITY_NONE && a.kind == b.kind && a.monst == b.monst && a.item == b.item
        && a.loc.x == b.loc.x && a.loc.y == b.loc.y;
}

int16_t printEntity(const SidebarEntity &entity, int16_t row, bool dim, bool highlight) {
    switch (entity.kind) {
        case ENTITY_CREATURE:
            return printMonsterInfo(entity.monst, row, dim, highlight);
        case ENTITY_ITEM:
            return printItemInfo(entity.item, row, dim, highlight);
        case ENTITY_TERRAIN:
            return printTerrainInfo(entity.loc.x, entity.loc.y, row, listedTile(entity.loc.x, entity.loc.y).description,
                                    dim, highlight);
        case ENTITY_NONE:
            break;
    }
    return row;
}

// The playback header; returns the first row of the listing below it.
int16_t printPlaybackHeader() {
    int16_t row = 0;
    printString("   -- PLAYBACK --   ", 0, row++, &white, &black, nullptr);
    if (rogue.playbackTurnsTotal > 0) {
        char label[STAT_BAR_WIDTH * 2];
        snprintf(label, sizeof(label), "Turn %li/%li", (long) rogue.playerTurnNumber, (long) rogue.playbackTurnsTotal);
        printProgressBar(0, row++, label, (int32_t) rogue.playerTurnNumber, rogue.playbackTurnsTotal, &darkPurple,
                         false);
    }
    // Being out of sync takes precedence over being paused. With the title, the optional turn bar
    // and the closing blank row, the header takes two to four rows.
    if (rogue.playbackOutOfSync) {
        printString("    [OUT OF SYNC]   ", 0, row++, &badMessageColor, &black, nullptr);
    } else if (rogue.playbackPaused) {
        printString("      [PAUSED]      ", 0, row++, &white, &black, nullptr);
    }
    printString("                    ", 0, row++, &white, &black, nullptr);
    return row;
}

} // namespace

void refreshSideBar(int16_t focusX, int16_t focusY, bool focusedEntityMustGoFirst) {
    // Returning here leaves the row-to-cell table as the previous redraw filled it.
    if (rogue.gameEnded || (rogue.isPlayback && rogue.playbackFastForward) || monsters == nullptr) {
        return;
    }
    // Keeps the random numbers used while drawing on the cosmetic stream until the function
    // returns.
    CosmeticRNG cosmetic;

    const SidebarEntity focus = focusedEntity(focusX, focusY);
    const bool focusIsPlayer = focus.kind == ENTITY_CREATURE && focus.monst == &player;

    // Rows that no panel claims below, such as the playback header, keep this off-map position and
    // so point at nothing.
    for (Pos &loc : rogue.sidebarLocationList) {
        loc = Pos{-1, -1};
    }
    int16_t row = rogue.isPlayback ? printPlaybackHeader() : 0;

    auto list = std::make_unique<SidebarList>();
    list->add(ENTITY_CREATURE, &player, nullptr, player.loc);
    if (focusedEntityMustGoFirst && focus.kind != ENTITY_NONE && !focusIsPlayer) {
        list->add(focus.kind, focus.monst, focus.item, focus.loc);
    }
    // Everything seen directly is listed before anything merely sensed, even if the sensed thing
    // is nearer. Cells listed in the first pass are skipped in the second.
    for (int pass = 0; pass < 2; pass++) {
        const bool directOnly = pass == 0;
        addCreatures(list.get(), directOnly);
        addItems(list.get(), directOnly);
        addTerrain(list.get(), directOnly);
    }

    bool focusShown = false;
    for (int i = 0; i < list->count && row <= LAST_PANEL_ROW; i++) {
        const SidebarEntity &entity = list->entities[i];
        const bool isFocus = sameEntity(entity, focus);
        const int16_t top = row;
        row = printEntity(entity, row, focus.kind != ENTITY_NONE && !isFocus, isFocus);
        // `row` is now the first row after the panel, so a value equal to DEPTH_ROW means its last
        // line was on LAST_PANEL_ROW. The panel functions count on past the bottom without
        // drawing, which makes an overflow show up here as a larger value.
        if (isFocus && row <= DEPTH_ROW) {
            focusShown = true; // the whole panel fitted
        }
        if (row <= LAST_PANEL_ROW) {
            printString("                    ", 0, row++, &white, &black, nullptr);
        }
        // The blank row after a panel belongs to it as well. The second bound protects the table
        // when the panel ran past the bottom of the screen.
        for (int16_t r = top; r < row && r < SCREEN_HEIGHT; r++) {
            rogue.sidebarLocationList[r] = entity.loc;
        }
    }

    // Also reached when the focus never made the list, because it was full or the creature is
    // normally left out. Passing true prevents a further repeat, and the second run overwrites the
    // rows and the table of this one.
    if (focus.kind != ENTITY_NONE && !focusShown && !focusedEntityMustGoFirst) {
        refreshSideBar(focusX, focusY, true);
        return;
    }

    // Clears whatever a longer listing left behind from an earlier redraw.
    for (; row <= LAST_PANEL_ROW; row++) {
        printString("                    ", 0, row, &white, &black, nullptr);
    }
    char depthText[STAT_BAR_WIDTH + 10];
    // The extra space below depth 10 keeps the line at 20 characters: depth 7 gives 12 + 1 + 3 + 1
    // + 3, depth 12 gives 12 + 2 + 3 + 0 + 3.
    snprintf(depthText, sizeof(depthText), "  -- Depth: %i --%s   ", rogue.depth, rogue.depth < 10 ? " " : "");
    printString(depthText, 0, DEPTH_ROW, &white, &black, nullptr);
}

// On false, `*location` is left untouched. The depth row is rejected by the bounds even if an
// overlong panel wrote an entry for it.
bool sidebarLocationAt(int32_t windowX, int32_t windowY, Pos *location) {
    if (windowX < 0 || windowX > STAT_BAR_WIDTH || windowY < 0 || windowY > LAST_PANEL_ROW) {
        return false;
    }
    const Pos loc = rogue.sidebarLocationList[windowY];
    if (!isInMap(loc.x, loc.y)) {
        return false;
    }
    *location = loc;
    return true;
}
