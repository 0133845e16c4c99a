// Effects that several potions, scrolls and charms share (and bolts, for
// negation): telepathy, recharging the pack, blasts of negation and discord
// over the field of view, the stripping of a creature's magic, the alarm that
// calls every monster near, and walls turned to crystal.
#include <cstdio>
#include <cstring>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/dijkstra.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/level_assembly.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "core/fixed_point.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

// Applies magic to the player, the pack, the creatures and the terrain around. The two blasts
// announce themselves and then walk the monster chain with the same distance and view test, while
// negate does the stripping for one creature, player or monster alike. Crystal spreads by straight
// distance from the player, but the alarm measures walking distance from the point it is given.
// Changes that show on the map or in the sidebar are followed by a redraw, so state must be
// altered before the refresh calls.
static_assert(DF_TUNNELIZE == 56);

namespace {

// Melee reach and knockback survive negation: they are the body, not magic.
constexpr uint32_t NON_NEGATABLE_ABILITIES =
    ABILITY_HITS_TWO_IN_LINE | ABILITY_HITS_ALL_ADJACENT | ABILITY_WHIP_ATTACK | ABILITY_KNOCKS_BACK;
// Traits taken from monsters only. Immunity to fire is left out of the mask because negate clears
// it separately, for the player too.
constexpr uint32_t NEGATABLE_TRAITS = BEHAVIOR_INVISIBLE | BEHAVIOR_CORRODES_WEAPONS | BEHAVIOR_IMMUNE_TO_WEAPONS
                                      | BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY | BEHAVIOR_REFLECTS_SPELLS
                                      | BEHAVIOR_BURNS_UNCEASINGLY | BEHAVIOR_KEEPS_DISTANCE;

// Compares squares, so no root is needed and the rim is included. At distance 5, an offset of 3
// and 4 gives 25 and is inside; 4 and 4 gives 32 and is outside. A near cell out of view is
// spared.
bool withinBlast(Pos at, int16_t distance) {
    const int32_t dx = player.loc.x - at.x;
    const int32_t dy = player.loc.y - at.y;
    return (pmap[at.x][at.y].flags & IN_FIELD_OF_VIEW) && dx * dx + dy * dy <= int32_t{distance} * distance;
}

// What the emitter sends out, said in the items' colour, and its flash
// spreading from the player over the field of view.
void announceBlast(const char *emitterName, const char *emission, const Color *flashColor, int16_t distance) {
    char buf[200];
    std::snprintf(buf, sizeof(buf), "%s emits %s!", emitterName, emission);
    messageWithColor(buf, &itemMessageColor, false);
    colorFlash(flashColor, 0, IN_FIELD_OF_VIEW, static_cast<int16_t>(3 + distance * 5), distance, player.loc.x,
               player.loc.y);
}

// Sets the status to 0; true when it was not already.
bool clearStatus(Creature *monst, StatusKind kind) {
    if (monst->status[kind] == 0) {
        return false;
    }
    monst->status[kind] = 0;
    return true;
}

// A status that ends next turn rather than at once.
bool endStatusNextTurn(Creature *monst, StatusKind kind) {
    // A status already at 1 or 0 is left alone and reports no change; one at 40 drops to 1 and
    // reports true.
    if (monst->status[kind] <= 1) {
        return false;
    }
    monst->status[kind] = 1;
    return true;
}

// Adds one group and the separator after it. The caller passes the same listed counter each time,
// and groups must be the number of non-empty groups. With 2 staffs, 1 wand and 1 charm, groups is
// 3 and the calls add "staffs, ", "wand and " and "charm". The size passed to strncat leaves room
// for the terminator.
void appendGroup(char *buf, size_t size, int count, const char *one, const char *many, int *listed, int groups) {
    if (count == 0) {
        return;
    }
    (*listed)++;
    std::strncat(buf, count == 1 ? one : many, size - std::strlen(buf) - 1);
    if (*listed == groups - 1) {
        std::strncat(buf, " and ", size - std::strlen(buf) - 1);
    } else if (*listed < groups - 1) {
        std::strncat(buf, ", ", size - std::strlen(buf) - 1);
    }
}

void negateFloorItem(Item *theItem) {
    // These two flags go from items of every category; one without a branch below, such as a
    // potion, loses nothing else.
    theItem->flags &= ~(ITEM_MAGIC_DETECTED | ITEM_CURSED);
    if (theItem->category & (WEAPON | ARMOR)) {
        // Zeroing removes penalties as well as bonuses, so a weapon at -3 also ends at 0.
        theItem->enchant1 = theItem->enchant2 = theItem->charges = 0;
        theItem->flags &= ~(ITEM_RUNIC | ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED | ITEM_PROTECTED);
        identify(theItem);
        pmap[theItem->loc.x][theItem->loc.y].flags &= ~ITEM_DETECTED;
        refreshDungeonCell(theItem->loc.x, theItem->loc.y);
    } else if (theItem->category & STAFF) {
        // Only the charges go. enchant1 stays, so rechargeItems can still fill the staff to its
        // old maximum.
        theItem->charges = 0;
    } else if (theItem->category & WAND) {
        theItem->charges = 0;
        theItem->flags |= ITEM_MAX_CHARGES_KNOWN;
    } else if (theItem->category & RING) {
        theItem->enchant1 = 0;
        theItem->flags |= ITEM_IDENTIFIED;
        updateIdentifiableItems();
    } else if (theItem->category & CHARM) {
        // A charm counts down to 0 when ready, so the full delay makes it wait as if just used.
        theItem->charges = charmRechargeDelay(theItem->kind, theItem->enchant1);
    }
}

// A captive held inside a wall that has just dissolved walks free, on the
// player's side.
void freeCaptivesEmbeddedAt(int16_t x, int16_t y) {
    // The captive qualifies only if its cell blocks movement at the moment of the call; one
    // standing on open ground stays captive.
    Creature *monst = monsterAtLoc(x, y);
    if (monst != nullptr && (monst->bookkeepingFlags & BK_CAPTIVE) && !(monst->info.flags & BEHAVIOR_LIVES_IN_WALLS)
        && cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
        becomeAllyWith(monst);
        demoteMonsterFromLeadership(monst);
        refreshDungeonCell(x, y);
    }
}

} // namespace

void makePlayerTelepathic(int16_t duration) {
    // The duration replaces what was left rather than adding to it. It is set before the loop so
    // that the monsters' cells are redrawn with telepathy in force.
    player.status[STATUS_TELEPATHIC] = player.maxStatus[STATUS_TELEPATHIC] = duration;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        refreshDungeonCell(monst->loc.x, monst->loc.y);
    }
    if (firstMonster() == nullptr) {
        message("you can somehow tell that you are alone on this depth at the moment.", false);
    } else {
        message("you can somehow feel the presence of other creatures' minds!", false);
    }
}

// Reads the pack's head without a check, so packItems must exist. Each test joins the item's
// category, the caller's mask and one bit, so a category outside the mask is skipped.
void rechargeItems(uint32_t categories) {
    int staffs = 0;
    int wands = 0;
    int charms = 0;
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category & categories & STAFF) {
            staffs++;
            theItem->charges = theItem->enchant1;
            // At least 1, so that a staff whose enchant1 is 0 or less does not divide by zero or
            // turn the result negative. With enchant1 at 3, enchant2 becomes 5000 / 3 = 1666, or
            // 3333 for blinking and obstruction.
            const int16_t maxCharges = theItem->enchant1 > 0 ? theItem->enchant1 : 1;
            const int32_t total = (theItem->kind == STAFF_BLINKING || theItem->kind == STAFF_OBSTRUCTION) ? 10000 : 5000;
            theItem->enchant2 = static_cast<int16_t>(total / maxCharges);
        }
        if (theItem->category & categories & WAND) {
            wands++;
            theItem->charges++;
        }
        if (theItem->category & categories & CHARM) {
            charms++;
            theItem->charges = 0;
        }
    }
    // Counts the kinds of item found, not the items; appendGroup needs this total before the first
    // word is added to place its commas and "and".
    const int groups = (staffs > 0) + (wands > 0) + (charms > 0);
    if (groups == 0) {
        message("a surge of energy courses through your pack, but nothing happens.", false);
        return;
    }
    char buf[160] = "a surge of energy courses through your pack, recharging your ";
    int listed = 0;
    appendGroup(buf, sizeof(buf), staffs, "staff", "staffs", &listed, groups);
    appendGroup(buf, sizeof(buf), wands, "wand", "wands", &listed, groups);
    appendGroup(buf, sizeof(buf), charms, "charm", "charms", &listed, groups);
    std::strncat(buf, ".", sizeof(buf) - std::strlen(buf) - 1);
    message(buf, false);
}

void negationBlast(const char *emitterName, int16_t distance) {
    announceBlast(emitterName, "a numbing torrent of anti-magic", &pink, distance);
    negate(&player);
    flashMonster(&player, &pink, 100);
    for (Creature *monst = firstMonster(), *nextMonst = nullptr; monst != nullptr; monst = nextMonst) {
        nextMonst = monst->nextCreature; // negation may kill it
        if (withinBlast(monst->loc, distance)) {
            // The flash comes before negate, since the monster may be dead afterwards.
            if (canSeeMonster(monst)) {
                flashMonster(monst, &pink, 100);
            }
            negate(monst);
        }
    }
    // negateFloorItem changes items in place and unlinks none, so next can be read after the call,
    // unlike in the monster loop.
    for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        if (withinBlast(theItem->loc, distance)) {
            negateFloorItem(theItem);
        }
    }
}

// Works in stages whose order matters. Special abilities and a seizing hold go first, from any
// creature. One animated by magic then dies, even if it is also invulnerable. Any other
// invulnerable creature stops there, and the rest lose statuses, traits and bolts.
bool negate(Creature *monst) {
    bool negated = false;
    if (monst->info.abilityFlags & ~NON_NEGATABLE_ABILITIES) {
        monst->info.abilityFlags &= NON_NEGATABLE_ABILITIES;
        negated = true;
    }
    if (monst->bookkeepingFlags & BK_SEIZING) {
        monst->bookkeepingFlags &= ~BK_SEIZING;
        negated = true;
    }
    if (monst->info.flags & BEHAVIOR_ANIMATED_BY_MAGIC) {
        char name[100];
        char buf[200];
        // The name, the wording and whether the death is seen are settled before killCreature, so
        // they describe the creature while it still stands. Levitation is tested first, so a
        // floating inanimate thing dissipates rather than shatters.
        monsterName(name, monst, true);
        if (monst->status[STATUS_LEVITATING]) {
            std::snprintf(buf, sizeof(buf), "%s dissipates into thin air", name);
        } else if (monst->info.flags & BEHAVIOR_INANIMATE) {
            std::snprintf(buf, sizeof(buf), "%s shatters into tiny pieces", name);
        } else {
            std::snprintf(buf, sizeof(buf), "%s falls to the ground, lifeless", name);
        }
        const bool seen = monst == &player || canSeeMonster(monst);
        killCreature(monst, false);
        if (seen) {
            combatMessage(buf, messageColorFromVictim(monst));
        }
        // Leaves at once, because the steps below are meant for a living creature.
        return true;
    }
    if (monst->info.flags & BEHAVIOR_INVULNERABLE) {
        return negated;
    }
    for (StatusKind kind : {STATUS_SLOWED, STATUS_HASTED, STATUS_CONFUSED, STATUS_ENTRANCED, STATUS_DISCORDANT,
                            STATUS_IMMUNE_TO_FIRE, STATUS_SHIELDED, STATUS_INVISIBLE}) {
        // The |= form runs clearStatus every time; a short-circuiting || would stop clearing after
        // the first success.
        negated |= clearStatus(monst, kind);
    }
    if (monst == &player) {
        // For the player these three run out on the next turn instead of vanishing at once.
        negated |= endStatusNextTurn(monst, STATUS_TELEPATHIC);
        negated |= endStatusNextTurn(monst, STATUS_HALLUCINATING);
        negated |= endStatusNextTurn(monst, STATUS_LEVITATING);
        if (clearStatus(monst, STATUS_DARKENED)) {
            negated = true;
            // Darkness ends at once, so the light radius is worked out again first and the vision
            // after it.
            updateMinersLightRadius();
            updateVision(true);
        }
    } else {
        // Monsters lose levitation at once, so the tile effects at the end of the method already
        // find them grounded.
        for (StatusKind kind : {STATUS_TELEPATHIC, STATUS_FRIGHTENED, STATUS_LEVITATING}) {
            negated |= clearStatus(monst, kind);
        }
        // Zeroing the haste and slowness counters does not touch the durations, so the speed is
        // put back from the catalogue here. Any other departure from the catalogue's speed is
        // undone as well.
        const MonsterType &kind = monsterCatalog[monst->info.monsterID];
        if (monst->movementDuration != kind.movementDuration || monst->attackDuration != kind.attackDuration) {
            monst->movementDuration = kind.movementDuration;
            monst->attackDuration = kind.attackDuration;
            negated = true;
        }
        if (monst->info.flags & NEGATABLE_TRAITS) {
            // Tested while the burning trait is still set, because the mask below removes it.
            if ((monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY) && monst->status[STATUS_BURNING]) {
                extinguishFireOnCreature(monst);
            }
            monst->info.flags &= ~NEGATABLE_TRAITS;
            negated = true;
            refreshDungeonCell(monst->loc.x, monst->loc.y);
            refreshSideBar(-1, -1, false);
        }
    }
    if (monst->info.flags & BEHAVIOR_IMMUNE_TO_FIRE) {
        monst->info.flags &= ~BEHAVIOR_IMMUNE_TO_FIRE;
        negated = true;
    }
    // The first 0 ends a bolt list, so the survivors are packed to the front and the zeroed array
    // fills the rest. If slots hold 4, 7, 0 and only 7 cannot be negated, they become 7, 0, 0.
    int32_t kept[MONSTER_BOLT_SLOTS] = {};
    int keptCount = 0;
    for (int i = 0; i < MONSTER_BOLT_SLOTS && monst->info.bolts[i] != 0; i++) {
        if (boltCatalog[monst->info.bolts[i]].flags & BF_NOT_NEGATABLE) {
            kept[keptCount++] = monst->info.bolts[i];
        } else {
            negated = true;
        }
    }
    std::memcpy(monst->info.bolts, kept, sizeof(kept));
    if (monst != &player) {
        monst->newPowerCount = monst->totalPowerCount; // an ally may learn what it lost again
    }
    applyInstantTileEffectsToCreature(monst); // it may no longer fly over what lies below
    return negated;
}

void discordBlast(const char *emitterName, int16_t distance) {
    announceBlast(emitterName, "a wave of unsettling purple radiation", &discordColor, distance);
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (withinBlast(monst->loc, distance) && !(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
            // Sets the duration to 30 whatever was left, so repeated blasts do not add up.
            monst->status[STATUS_DISCORDANT] = monst->maxStatus[STATUS_DISCORDANT] = 30;
            if (canSeeMonster(monst)) {
                flashMonster(monst, &discordColor, 100);
            }
        }
    }
}

// Measures reach by path from (x, y) around T_PATH_BLOCKERS, so a monster just behind a wall may
// be out of range. The same grid then decides who wakes, where scent is laid and whether the
// player notices.
void aggravateMonsters(int16_t distance, int16_t x, int16_t y, const Color *flashColor) {
    rogue.wpCoordinates[0] = Pos{x, y};
    refreshWaypoint(0);
    ScopedGrid grid;
    fillGrid(grid.grid, 0);
    calculateDistances(grid.grid, x, y, T_PATH_BLOCKERS, nullptr, true, false);
    // The limit is exclusive, unlike that of withinBlast: at distance 10 a cell at 9 is in and one
    // at 10 is out. Negative grid values count as out of reach.
    auto within = [&](int16_t i, int16_t j) { return grid.grid[i][j] >= 0 && grid.grid[i][j] < distance; };

    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (!within(monst->loc.x, monst->loc.y)) {
            continue;
        }
        if (monst->creatureState == STATE_SLEEPING) {
            wakeUp(monst);
        }
        // The state is read again after wakeUp, which may have changed it. Allies and the player's
        // followers are woken but not set on the alarm.
        if (monst->creatureState != STATE_ALLY && monst->leader != &player) {
            alertMonster(monst);
            // Nothing here gives these back, so an alerted monster stops hanging back for good.
            monst->info.flags &= ~BEHAVIOR_KEEPS_DISTANCE;
            monst->info.abilityFlags &= ~ABILITY_AVOIDS_CORRIDORS;
        }
    }
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (within(i, j)) {
                // Old scent in reach is wiped first, then each cell is marked with twice its
                // distance: 0 at the source, 18 at distance 9.
                scentMap[i][j] = 0;
                addScentToCell(i, j, static_cast<int16_t>(2 * grid.grid[i][j]));
            }
        }
    }
    // Only an alarm raised on the player's own cell marks the player. The status is set before the
    // stealth range is worked out again.
    if (player.loc.x == x && player.loc.y == y) {
        player.status[STATUS_AGGRAVATING] = player.maxStatus[STATUS_AGGRAVATING] = distance;
        rogue.stealthRange = currentAggroValue();
    }
    // The player sees the flash only when within reach, and gets the message only if the source
    // cell is not visible.
    if (within(player.loc.x, player.loc.y)) {
        discover(x, y);
        colorFlash(flashColor, 0, DISCOVERED | MAGIC_MAPPED, 10, distance, x, y);
        if (!(pmap[x][y].flags & ANY_KIND_OF_VISIBLE)) {
            message("You hear a piercing shriek; something must have triggered a nearby alarm.", false);
        }
    }
}

// Takes cells by squared distance alone, in view or not, and leaves IMPREGNABLE ones untouched.
void crystalize(int16_t radius) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const int32_t dx = player.loc.x - i;
            const int32_t dy = player.loc.y - j;
            if (dx * dx + dy * dy > int32_t{radius} * radius || (pmap[i][j].flags & IMPREGNABLE)) {
                continue;
            }
            if (i == 0 || i == MAP_WIDTH - 1 || j == 0 || j == MAP_HEIGHT - 1) {
                pmap[i][j].layers[DUNGEON_LAYER] = CRYSTAL_WALL; // the map's edge stays closed
            } else if (tileCatalog[pmap[i][j].layers[DUNGEON_LAYER]].flags & (T_BLOCKS_MOVEMENT | T_BLOCKS_VISION)) {
                // Only tiles that block movement or sight get here, so open floor stays as it was.
                // The crystal is laid before the feature spawns from the same cell, and the edge
                // branch above keeps that feature from starting on the border.
                pmap[i][j].layers[DUNGEON_LAYER] = GREEN_CRYSTAL;
                spawnDungeonFeature(i, j, DF_TUNNELIZE, true, false);
                if (pmap[i][j].flags & HAS_MONSTER) {
                    Creature *monst = monsterAtLoc(i, j);
                    // A creature that lives in walls dies with its wall; any other is left to
                    // freeCaptivesEmbeddedAt, which acts only on captives.
                    if (monst != nullptr && (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
                        inflictLethalDamage(nullptr, monst);
                        killCreature(monst, false);
                    } else {
                        freeCaptivesEmbeddedAt(i, j);
                    }
                }
            }
        }
    }
    // Done once, after every cell has changed, because tiles that blocked sight have been
    // replaced.
    updateVision(false);
    colorFlash(&forceFieldColor, 0, 0, radius, radius, player.loc.x, player.loc.y);
    displayLevel();
    refreshSideBar(-1, -1, false);
}
