// The flight of a bolt (zap): its path cell by cell with reflections,
// tunnelling, blinking and halting, the trail of coloured light it paints as
// it goes (game logic: every painted light draws its flicker from the game
// stream) and its drawing; also the targeting path's highlight and the
// lava check before the player blinks.
#include <algorithm>
#include <cstdio>

#include "actions/location_descriptions.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/light.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/bolt_line.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// A flight works on an array of cells: zap walks it by index, and a reflection rewrites the cells
// beyond the current index and returns a new length, so the loop's bound changes as it runs. At
// each cell the order is creature reflection, the bolt's effect, trail light, glyphs, stopping
// rules, then reflection off the next wall. The saved LightBackup is the base under every trail
// frame and has to be taken again whenever the real lighting changes. After the loop the bolt
// detonates on its last cell and the trail fades out there. The two targeting functions at the end
// fire nothing.
constexpr int MAX_TRAIL_LIGHTS = 500;          // so a bolt of magnitude above 100 lights only its first 500
constexpr int16_t BOLT_FRAME_MILLISECONDS = 16;
constexpr int16_t CREATURE_REFLECTION_LIMIT = MAX_BOLT_LENGTH - MAP_WIDTH; // room left for one more line

bool blocksBolt(int16_t x, int16_t y) {
    return cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION);
}

// A submerged creature counts as absent, so bolts that halt before creatures pass over it.
bool holdsSurfacedCreature(int16_t x, int16_t y) {
    const Creature *monst = monsterAtLoc(x, y);
    return monst != nullptr && !(monst->bookkeepingFlags & BK_SUBMERGED);
}

bool visibleInAnyWay(Pos cell) {
    return pmap[cell.x][cell.y].flags & ANY_KIND_OF_VISIBLE;
}

// Omniscient playback shows the bolt where the player could not see it.
bool drawnInOmniscience(Pos cell) {
    return rogue.playbackOmniscient
        && (pmap[cell.x][cell.y].layers[DUNGEON_LAYER] != GRANITE || (pmap[cell.x][cell.y].flags & DISCOVERED));
}

// Each light points at the colour with the same index in this struct. A copied Trail would still
// point into the original, so it is filled in place and passed by reference.
struct Trail {
    LightSource lights[MAX_TRAIL_LIGHTS];
    Color colors[MAX_TRAIL_LIGHTS];
    int16_t count = 0; // lights made: min(initial bolt length, MAX_TRAIL_LIGHTS)
};

// Light k fades with its distance behind the head.
void makeTrail(Trail *trail, const Color *boltColor, int16_t magnitude, int16_t initialBoltLength) {
    trail->count = static_cast<int16_t>(std::clamp<int>(initialBoltLength, 0, MAX_TRAIL_LIGHTS));
    const FixedPoint headRadius = FixedPoint{magnitude} * 262144 / 3 + 196608; // 3 + 4 x magnitude / 3
    for (int16_t k = 0; k < trail->count; k++) {
        // Magnitude 3 gives a length of 15 and a head radius of 7: light 0 gets 7 x 50 = 350, and
        // light 14, the last, gets 7 x 50 / 15 = 23. A length of zero makes no lights, so the
        // division is not reached.
        const FixedPoint scaled = (initialBoltLength - k) * headRadius * 50 / initialBoltLength;
        const int16_t radius = static_cast<int16_t>(scaled / FP_ONE);
        trail->colors[k] = *boltColor;
        trail->lights[k] = LightSource{&trail->colors[k], RandomRange{radius, radius, 1}, 0, false};
    }
}

// Lights k from kStart down to kEnd, light k at path[i - k].
void paintTrail(const Trail &trail, const Pos path[], int16_t i, int16_t kStart, int16_t kEnd,
                const LightBackup lights) {
    demoteVisibility();
    // Each frame starts again from the saved light. Without this the lights of earlier frames
    // would pile up along the path.
    restoreLighting(lights);
    for (int16_t k = kStart; k >= kEnd; k--) {
        // The caller's range can run past the lights that exist. With length 10 it reaches k = 12,
        // but only lights 0 to 9 were made.
        if (k < trail.count) {
            paintLight(&trail.lights[k], path[i - k].x, path[i - k].y, false, false);
        }
    }
    updateFieldOfViewDisplay(false, true);
}

void drawBoltCell(const BoltType *theBolt, const Color *boltColor, Pos cell, int16_t pos, int16_t boltLength) {
    CosmeticRNG cosmetic;
    uint16_t glyph;
    Color fore;
    Color back;
    getCellAppearance(cell.x, cell.y, &glyph, &fore, &back);
    if (boltColor != nullptr) {
        // Full colour at the head, fading with distance: at length 10, the cell 3 behind gets 70
        // and any cell 10 or more behind gets 0. The lower bound of 1 on the length keeps a bolt
        // of magnitude 0 from dividing by zero.
        const int16_t strength =
            static_cast<int16_t>(std::max(0, 100 - pos * 100 / std::max<int16_t>(boltLength, 1)));
        applyColorAugment(&fore, boltColor, strength);
        applyColorAugment(&back, boltColor, strength);
    }
    if (theBolt->theChar != 0 && (pos == 0 || (theBolt->flags & BF_DISPLAY_CHAR_ALONG_LENGTH))) {
        glyph = theBolt->theChar;
        fore = theBolt->foreColor != nullptr ? *theBolt->foreColor : white;
        // The bolt's own glyph is dimmed by the light on its cell, unlike the tint above, which is
        // added to whatever the cell shows.
        Color lightMultiplier;
        colorMultiplierFromDungeonLight(cell.x, cell.y, &lightMultiplier);
        applyColorMultiplier(&fore, &lightMultiplier);
    }
    plotCharWithColor(glyph, mapToWindowX(cell.x), mapToWindowY(cell.y), &fore, &back);
}

void redrawCells(const Pos path[], int16_t from, int16_t to) {
    CosmeticRNG cosmetic;
    // Callers subtract a trail length from an index, so either end may be negative: a negative
    // start is raised to 0, and a negative end redraws nothing.
    for (int16_t index = std::max<int16_t>(from, 0); index <= to; index++) {
        refreshDungeonCell(path[index].x, path[index].y);
    }
}

// The message when a creature turns the bolt aside.
void announceDeflection(Creature *monst, const BoltType *theBolt) {
    char name[MONSTER_NAME_LENGTH];
    char text[MONSTER_NAME_LENGTH + BOLT_NAME_LENGTH + 20];
    monsterName(name, monst, true);
    std::snprintf(text, sizeof(text), "%s deflect%s the %s", name, monst == &player ? "" : "s", theBolt->name);
    combatMessage(text, nullptr);
}

bool wearsUnknownReflection() {
    const Item *armor = rogue.armor;
    return armor != nullptr && (armor->flags & ITEM_RUNIC) && armor->enchant2 == A_REFLECTION
        && !(armor->flags & ITEM_RUNIC_IDENTIFIED);
}

// Deadly to land on as far as the player knows: lava not bridged by
// something that holds or drops the player, nor quenched.
bool knownDeadlyLanding(Pos cell) {
    uint32_t tFlags = 0;
    uint32_t tmFlags = 0;
    getLocationFlags(cell.x, cell.y, &tFlags, &tmFlags, nullptr, true);
    return (tFlags & T_LAVA_KILLS) && !(tFlags & (T_ENTANGLES | T_DROPS_TO_NEXT_DEPTH))
        && !(tmFlags & TM_EXTINGUISHES_FIRE);
}

bool discovered(Pos cell) {
    return pmap[cell.x][cell.y].flags & DISCOVERED;
}

} // namespace

// Writes to theBolt while it flies: blinking changes its glyph, colour and magnitude, and
// tunnelling uses up its magnitude. Callers should pass a copy of a catalog entry, as
// beckonMonster does.
bool zap(Pos originLoc, Pos targetLoc, BoltType *theBolt, bool hideDetails) {
    if (originLoc.x == targetLoc.x && originLoc.y == targetLoc.y) {
        return false;
    }
    // The lights are made for this starting length, while boltLength follows the magnitude as it
    // falls, so the two must stay separate.
    const int16_t initialBoltLength = static_cast<int16_t>(5 * theBolt->magnitude);
    int16_t boltLength = initialBoltLength;
    Pos path[MAX_BOLT_LENGTH];
    int16_t numCells = getLineCoordinates(path, originLoc, targetLoc);
    // Null when no creature stands at the origin. It is looked up here, before a blink takes the
    // occupant flags off that cell.
    Creature *caster = monsterAtLoc(originLoc.x, originLoc.y);
    const Color *boltColor = hideDetails ? &gray : theBolt->backColor;
    refreshSideBar(-1, -1, false);
    displayCombatText();

    int16_t blinkDistance = 0;
    if (theBolt->boltEffect == BE_BLINKING) {
        // Tested before anything on the map changes, so a refused blink leaves the caster standing
        // where it was.
        if (numCells == 0 || blocksBolt(path[0].x, path[0].y) || holdsSurfacedCreature(path[0].x, path[0].y)) {
            return false; // nowhere to go
        }
        if (caster != nullptr) {
            theBolt->theChar = caster->info.displayChar;
        }
        theBolt->foreColor = &black;
        // The flags go before the redraw, so the origin is shown without the blinker during the
        // flight.
        pmap[originLoc.x][originLoc.y].flags &= ~(HAS_PLAYER | HAS_MONSTER);
        refreshDungeonCell(originLoc.x, originLoc.y);
        // Fixed now because the loop overwrites the magnitude. It is the index of the last cell a
        // blink can reach: magnitude 2 gives 5, the sixth cell of the path.
        blinkDistance = static_cast<int16_t>(theBolt->magnitude * 2 + 1);
        checkForMissingKeys(originLoc.x, originLoc.y);
    }

    Trail trail; // a beckoning zaps again from inside a zap: every zap has its own
    if (boltColor != nullptr && initialBoltLength > 0) {
        makeTrail(&trail, boltColor, theBolt->magnitude, initialBoltLength);
    }

    if (theBolt->boltEffect == BE_TUNNELING) {
        // The path begins with the cell after the origin, so the loop would not dig out the
        // caster's own cell.
        tunnelize(originLoc.x, originLoc.y);
    }
    LightBackup lights;
    backUpLighting(lights);

    // Holds the result of the previous cell's visibility scan. It starts true so that the first
    // frame of light is painted before any scan has been made.
    bool boltInView = true;
    bool alreadyReflected = false;
    bool autoID = false;
    bool lightingChanged = false;
    bool animationCut = false; // a key cut the drawing short; the logic goes on
    int16_t x = originLoc.x;
    int16_t y = originLoc.y;
    int16_t i = 0;
    for (; i < numCells; i++) {
        x = path[i].x;
        y = path[i].y;
        Creature *monst = monsterAtLoc(x, y);

        // The index test comes after the reflection roll. Moving it forward would skip that call
        // far along the path, and with it any random draws it makes.
        if (monst != nullptr && !(theBolt->flags & BF_NEVER_REFLECTS) && projectileReflects(caster, monst)
            && i < CREATURE_REFLECTION_LIMIT) {
            // A second roll picks the direction: success sends the bolt back toward its origin,
            // failure sends it off at random. Retracing the path is asked for only on the first
            // reflection, while the cells behind still lead straight back to the origin.
            if (projectileReflects(caster, monst)) {
                numCells = reflectBolt(originLoc.x, originLoc.y, path, i, !alreadyReflected);
            } else {
                numCells = reflectBolt(-1, -1, path, i, false);
            }
            if (boltInView) {
                announceDeflection(monst, theBolt);
            }
            alreadyReflected = true;
            if (monst == &player && wearsUnknownReflection()) {
                autoIdentify(rogue.armor);
            }
            // Skips the rest of the step, so the creature that turned the bolt aside does not
            // suffer its effect.
            continue;
        }

        if (updateBolt(theBolt, caster, x, y, boltInView, alreadyReflected, &autoID, &lightingChanged)) {
            break;
        }
        // Without a fresh backup, the next frame would restore the old light and undo what the
        // bolt has just changed.
        if (lightingChanged) {
            updateVision(true);
            backUpLighting(lights);
        }

        // Reaches two cells beyond the trail's length. Cells that far back are drawn at strength
        // 0, which wipes the colour left by earlier frames. With length 10 and i = 20, the cells
        // 12 to 0 behind the head are drawn.
        const int16_t kStart = std::min<int16_t>(i, static_cast<int16_t>(boltLength + 2));
        // Depends on visibility but not on animationCut: painting draws from the game stream, so a
        // key press must not change how often it happens.
        if (boltColor != nullptr && boltInView) {
            paintTrail(trail, path, i, kStart, 0, lights);
        }

        boltInView = false;
        for (int16_t pos = kStart; pos >= 0; pos--) {
            const Pos cell = path[i - pos];
            const bool seen = visibleInAnyWay(cell);
            boltInView = boltInView || seen;
            if (!animationCut && (seen || drawnInOmniscience(cell))) {
                drawBoltCell(theBolt, boltColor, cell, pos, boltLength);
            }
        }
        if (boltInView && !animationCut) {
            animationCut = pauseQuelmo(BOLT_FRAME_MILLISECONDS);
        }

        if (theBolt->boltEffect == BE_BLINKING) {
            // The trail shrinks as the blinker nears its landing.
            theBolt->magnitude = static_cast<int16_t>((blinkDistance - i) / 2 + 1);
            boltLength = static_cast<int16_t>(theBolt->magnitude * 5);
            if (!animationCut) {
                // The trail has just become shorter, so the cells between its old and new tails
                // would keep their colour if they were not redrawn here.
                redrawCells(path, static_cast<int16_t>(i - kStart), static_cast<int16_t>(i - boltLength - 2));
            }
            if (i >= blinkDistance) {
                break;
            }
        }

        // Looks one cell ahead so that the bolt stops in the free cell before the obstacle. For a
        // blink, the first cell of the path was already tested before the flight.
        if ((theBolt->flags & BF_HALTS_BEFORE_OBSTRUCTION) && i + 1 < numCells) {
            const Pos next = path[i + 1];
            if (blocksBolt(next.x, next.y)
                || (!(theBolt->flags & BF_PASSES_THRU_CREATURES) && holdsSurfacedCreature(next.x, next.y))) {
                break;
            }
        }

        // An ordinary bolt enters the wall cell and ends there, so that cell is where it
        // detonates.
        if (blocksBolt(x, y)) {
            if (theBolt->boltEffect != BE_TUNNELING) {
                break;
            }
            if (tunnelize(x, y)) {
                updateVision(true);
                backUpLighting(lights);
                autoID = true;
                // Each cell dug costs one point of magnitude: a bolt of magnitude 3 digs three
                // cells and stops in the third.
                theBolt->magnitude--;
                boltLength = static_cast<int16_t>(theBolt->magnitude * 5);
                if (theBolt->magnitude < 1) {
                    break;
                }
            }
            // Reached when the digging failed, or when it worked but the cell still blocks.
            if (blocksBolt(x, y)) {
                break;
            }
        }

        // The path is bent at the open cell before the wall, so the bolt does not enter the wall.
        // Impregnable cells turn aside only tunnelling bolts, and the index limit keeps room in
        // the path array for the new line.
        if (i + 1 < numCells && !(theBolt->flags & BF_NEVER_REFLECTS)) {
            const Pos next = path[i + 1];
            if (blocksBolt(next.x, next.y)
                && (cellHasTMFlag(next.x, next.y, TM_REFLECTS_BOLTS)
                    || (theBolt->boltEffect == BE_TUNNELING && (pmap[next.x][next.y].flags & IMPREGNABLE)))
                && i < CREATURE_REFLECTION_LIMIT) {
                numCells = reflectBolt(-1, -1, path, i, false);
                alreadyReflected = true;
                if (boltInView) {
                    char text[200];
                    std::snprintf(text, sizeof(text), "the bolt reflects off of %s", tileText(next.x, next.y));
                    combatMessage(text, nullptr);
                }
            }
        }
    }
    // The final cell is the last one processed: where the loop left off.
    const int16_t finalIndex = std::min<int16_t>(i, static_cast<int16_t>(numCells - 1));
    if (rogue.gameOverStarted) {
        return autoID; // the bolt killed the player: nothing more happens
    }

    // With an empty path, x and y are still the origin, so the bolt detonates there.
    detonateBolt(theBolt, caster, x, y, &autoID);
    updateLighting();
    backUpLighting(lights);
    refreshSideBar(-1, -1, false);

    if (finalIndex >= 0 && boltColor != nullptr && boltLength >= 1) {
        const int16_t e = finalIndex;
        const int16_t L = boltLength;
        bool trailInView = true;
        // The head moves on past the final cell in imagination while kEnd cuts off everything
        // beyond it, so the trail drains into that cell. With e = 6 and L = 5, j runs from 6 to
        // 12; at j = 9, k goes from 7 to 3 and covers path[2] to path[6].
        for (int16_t j = e; j <= e + L + 1; j++) {
            const int16_t kStart = std::min<int16_t>(j, static_cast<int16_t>(L + 2));
            const int16_t kEnd = static_cast<int16_t>(j - e);
            if (trailInView) {
                paintTrail(trail, path, j, kStart, kEnd, lights);
            }
            trailInView = false;
            for (int16_t k = kStart; k >= kEnd; k--) {
                const Pos cell = path[j - k];
                if (visibleInAnyWay(cell)) {
                    trailInView = true;
                    if (!animationCut) {
                        CosmeticRNG cosmetic;
                        hiliteCell(cell.x, cell.y, boltColor, static_cast<int16_t>(std::max(0, 100 - k * 100 / L)),
                                   false);
                    }
                }
            }
            if (trailInView && !animationCut) {
                animationCut = pauseQuelmo(BOLT_FRAME_MILLISECONDS);
            }
        }
    } else if (finalIndex >= 0 && boltColor == nullptr) {
        // A bolt without light leaves no glyph behind.
        redrawCells(path, static_cast<int16_t>(finalIndex - std::max<int16_t>(boltLength, 0) - 2), finalIndex);
    }
    return autoID;
}

int16_t hiliteTrajectory(const Pos coordinateList[], int16_t numCells, bool eraseHiliting,
                         bool passThroughMonsters, const Color *hiliteColor) {
    CosmeticRNG cosmetic;
    int16_t i = 0;
    for (; i < numCells; i++) {
        const int16_t x = coordinateList[i].x;
        const int16_t y = coordinateList[i].y;
        // An undiscovered cell ends the line without being counted, but the wall or creature that
        // stops it is counted. A wall at index 4 returns 5, an undiscovered cell there returns 4.
        if (!(pmap[x][y].flags & DISCOVERED)) {
            break;
        }
        if (eraseHiliting) {
            refreshDungeonCell(x, y);
        } else {
            hiliteCell(x, y, hiliteColor, 20, true);
        }
        if (blocksBolt(x, y) || (pmap[x][y].flags & HAS_PLAYER)) {
            i++;
            break;
        }
        // Only a creature the player can perceive stops the highlight. Stopping at a hidden or
        // submerged one would give it away.
        if (!passThroughMonsters && (pmap[x][y].flags & HAS_MONSTER)
            && ((pmap[x][y].flags & ANY_KIND_OF_VISIBLE) || player.status[STATUS_TELEPATHIC])) {
            const Creature *monst = monsterAtLoc(x, y);
            if (monst != nullptr && !(monst->bookkeepingFlags & BK_SUBMERGED) && !monsterIsHidden(monst, &player)) {
                i++;
                break;
            }
        }
    }
    return i;
}

bool playerCancelsBlinking(Pos originLoc, Pos targetLoc, int16_t maxDistance) {
    if (rogue.isPlayback || player.status[STATUS_IMMUNE_TO_FIRE] || player.status[STATUS_LEVITATING]) {
        return false;
    }
    Pos impact;
    // With a known distance only the landing cell matters. Lava crossed on the way is ignored, and
    // an undiscovered landing gives no warning.
    if (maxDistance > 0) {
        getImpactLoc(&impact, originLoc, targetLoc, maxDistance, true);
        if (discovered(impact) && knownDeadlyLanding(impact)) {
            message("that would be certain death!", false);
            return true;
        }
        return false;
    }

    getImpactLoc(&impact, originLoc, targetLoc, MAP_WIDTH, true);
    Pos path[MAX_BOLT_LENGTH];
    const int16_t numCells = getLineCoordinates(path, originLoc, targetLoc);
    // The index of the landing cell for the shortest blink considered, one less than its distance
    // because the path starts at 0.
    const int16_t shortestBlink = static_cast<int16_t>(fp_staffBlinkDistance(2 * FP_ONE) - 1);
    bool deathPossible = false;
    bool deathCertain = true;
    const bool goesAnywhere = impact.x != originLoc.x || impact.y != originLoc.y;
    for (int16_t i = 0; goesAnywhere && i < numCells; i++) {
        // Undiscovered cells change neither flag. Known lava makes death possible, and one known
        // harmless cell at or beyond the shortest blink makes it uncertain. With a shortest index
        // of 5, lava at 2 to 4 and floor at 5 leads to the question, while lava from 3 to the
        // impact cell is refused outright.
        if (discovered(path[i])) {
            if (knownDeadlyLanding(path[i])) {
                deathPossible = true;
            } else if (i >= shortestBlink) {
                deathCertain = false;
            }
        }
        if (path[i].x == impact.x && path[i].y == impact.y) {
            break;
        }
    }
    if (!deathPossible) {
        return false;
    }
    if (deathCertain) {
        message("that would be certain death!", false);
        return true;
    }
    return !confirm("Blink across lava with unknown range?", false);
}
