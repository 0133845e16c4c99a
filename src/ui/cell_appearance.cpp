// What the player sees in a map cell, and the routines that draw whole map
// cells. The composition follows a fixed order: terrain layers, light and
// gas, the occupant, gas tint, memory, the kind of sight, the path
// highlight, baking, the stealth range, the plain-colour detail and legibility.
#include "ui/cell_appearance.h"

#include <algorithm>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/display_buffer.h"

namespace {

constexpr uint16_t MIDDLE_DOT = 183;
constexpr uint16_t GOOD_MAGIC_CHAR = 0x29F3;
constexpr uint16_t BAD_MAGIC_CHAR = 0x29F2;

// What a hallucinating player takes an item for.
constexpr uint16_t hallucinatedItemGlyphs[] = {33, 0x266A, 59, 126, 92, 42, 91, 0x2191, 0x26AA, 0x03DF};
constexpr int HALLUCINATED_ITEM_GLYPH_COUNT = sizeof(hallucinatedItemGlyphs) / sizeof(hallucinatedItemGlyphs[0]);

constexpr Color flatColor(int16_t r, int16_t g, int16_t b) {
    return Color{r, g, b, 0, 0, 0, 0, false};
}

// A multiplier colour whose random fields equal its components.
constexpr Color multiplierColor(int16_t value) {
    // applyColorMultiplier scales the spreads as well as the components, so 100 leaves a colour
    // wholly unchanged and 180 strengthens its shimmer in step with its components.
    return Color{value, value, value, value, value, value, value, false};
}

bool playerHallucinates() {
    return player.status[STATUS_HALLUCINATING] > 0;
}

// A random catalog monster, for hallucinated creatures.
const MonsterType &randomCatalogMonster() {
    return monsterCatalog[rand_range(1, NUMBER_MONSTER_KINDS - 1)];
}

// Omniscience shows everything but undiscovered granite.
bool inViewThroughOmniscience(const MapCell &cell) {
    return rogue.playbackOmniscient
        && (cell.layers[DUNGEON_LAYER] != GRANITE || (cell.flags & DISCOVERED));
}

bool cellInView(const MapCell &cell) {
    return (cell.flags & ANY_KIND_OF_VISIBLE) || inViewThroughOmniscience(cell);
}

bool isLowerCaseLetter(uint16_t c) {
    return c >= 'a' && c <= 'z';
}

bool isLetter(uint16_t c) {
    return isLowerCaseLetter(c) || (c >= 'A' && c <= 'Z');
}

Color creatureForeColor(const MonsterType &kind) {
    return kind.foreColor != nullptr ? *kind.foreColor : white;
}

// Step 4: the terrain's glyph and colours by draw priority.
void composeTerrain(int16_t x, int16_t y, uint16_t *cellChar, Color *cellFore, Color *cellBack,
                    bool *distinct) {
    const MapCell &cell = pmap[x][y];
    *cellChar = MIDDLE_DOT;
    *cellFore = Color{30, 30, 30, 0, 0, 0, 35, false};
    *cellBack = floorBackColor;

    bool allLayers = (cell.flags & DISCOVERED) || rogue.playbackOmniscient;
    bool mappedLayers = !allLayers && (cell.flags & MAGIC_MAPPED);
    if (!allLayers && !mappedLayers) {
        return;
    }
    // The lowest drawPriority wins, and glyph, foreground and background are contested separately:
    // if one tile has priority 40 and only a background while another has 60 with all three, the
    // cell takes the first one's background under the second one's glyph and foreground. The
    // comparisons are strict, so on a tie the earlier layer stays, and a tile with priority 10000
    // or more cannot win.
    int16_t forePriority = 10000;
    int16_t backPriority = 10000;
    int16_t charPriority = 10000;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        if (layer == GAS_LAYER) {
            continue;
        }
        if (mappedLayers && layer != DUNGEON_LAYER && layer != LIQUID_LAYER) {
            continue;
        }
        TileTypeIndex tile = cell.layers[layer];
        if (tile == NOTHING) {
            continue;
        }
        // Swapping the tile before its catalog entry is read makes the revealed tile's own
        // priority, colours and flags count. When the discovery feature names no tile, the secret
        // tile keeps its look.
        if (rogue.playbackOmniscient && (tileCatalog[tile].mechFlags & TM_SECRET)) {
            TileTypeIndex revealed = dungeonFeatureTile(tileCatalog[tile].discoverType);
            if (revealed != NOTHING) {
                tile = revealed;
            }
        }
        const TileType &tileType = tileCatalog[tile];
        int16_t priority = tileType.drawPriority;
        if (tileType.foreColor != nullptr && priority < forePriority) {
            *cellFore = *tileType.foreColor;
            forePriority = priority;
        }
        if (tileType.backColor != nullptr && priority < backPriority) {
            *cellBack = *tileType.backColor;
            backPriority = priority;
        }
        if (tileType.displayChar != 0 && priority < charPriority) {
            *cellChar = tileType.displayChar;
            charPriority = priority;
            *distinct = (tileType.mechFlags & TM_VISUALLY_DISTINCT) != 0;
        }
    }
}

// Whether drawing the cell may store what the player remembers of it: not
// for a cell in view (it keeps no memory), nor one drawn from its memory or
// not at all; a creature or a detected item on it needs the full look.
bool drawingFixesMemory(const MapCell &cell) {
    if (cellInView(cell) || (cell.flags & HAS_PLAYER)) {
        return false;
    }
    if (cell.flags & (HAS_MONSTER | HAS_DORMANT_MONSTER | ITEM_DETECTED)) {
        return true;
    }
    // Matches the storing step in getCellAppearance: something must be known of the cell and no
    // stable memory may exist yet. An unknown cell returns blank there before anything is stored.
    return (cell.flags & (DISCOVERED | MAGIC_MAPPED)) && !(cell.flags & STABLE_MEMORY);
}

} // namespace

// Takes one of two routes to a glyph and two colours, either reading the remembered appearance or
// composing terrain, occupant and gas afresh, and then runs both through the same tints. Besides
// the three results it can write the cell's remembered appearance and item, STABLE_MEMORY and
// COLORS_DANCE, so a call is not a pure query. The light in tmap and displayDetail must be current
// beforehand.
void getCellAppearance(int16_t x, int16_t y, uint16_t *returnChar,
                       Color *returnForeColor, Color *returnBackColor) {
    CosmeticRNG cosmetic;
    MapCell &cell = pmap[x][y];
    const bool omniscient = rogue.playbackOmniscient;
    const bool effectsDisabled = rogue.colorEffectsDisabled;
    // Omniscient playback shows true glyphs even while the player hallucinates. The colour jitter
    // further down asks playerHallucinates directly and so still applies.
    const bool hallucinatingUnlessOmniscient = playerHallucinates() && !omniscient;
    const bool omniscientView = inViewThroughOmniscience(cell);
    const bool inView = cellInView(cell);
    bool distinct = false;
    // The foreground skips a step when colour effects are off and the glyph is distinct.
    auto foreSkips = [&]() { return effectsDisabled && distinct; };

    // The creature, and the item: a detected item carried by an unseen creature shows instead.
    Creature *monst = nullptr;
    if (cell.flags & HAS_MONSTER) {
        monst = monsterAtLoc(x, y);
    } else if (cell.flags & HAS_DORMANT_MONSTER) {
        monst = dormantMonsterAtLoc(x, y);
    }
    Item *theItem = nullptr;
    bool carriedItemShown = false;
    if (monst != nullptr && monst->carriedItem != nullptr
        && (monst->carriedItem->flags & ITEM_MAGIC_DETECTED)
        && itemMagicChar(monst->carriedItem) != 0 && !canSeeMonster(monst)) {
        // Takes precedence over an item lying on the floor, so the later steps see the carried
        // one. carriedItemShown also keeps this look out of the cell's memory.
        theItem = monst->carriedItem;
        carriedItemShown = true;
    } else if (cell.flags & HAS_ITEM) {
        theItem = itemAtLoc(x, y);
    }
    const bool revealed = monst != nullptr && monsterRevealed(monst);

    uint16_t cellChar = MIDDLE_DOT;
    Color cellFore = black;
    Color cellBack = black;
    Color lightMultiplierColor;
    if (effectsDisabled) {
        lightMultiplierColor = multiplierColor(100);
    } else {
        colorMultiplierFromDungeonLight(x, y, &lightMultiplierColor);
    }

    // A cell is drawn from memory only if nothing current must show on it. A discovered cell with
    // STABLE_MEMORY is read back as stored, but once ITEM_DETECTED is set there it is composed
    // again so the magic glyph can appear.
    const bool fromMemory = !(cell.flags & ANY_KIND_OF_VISIBLE) && !omniscientView
        && !(cell.flags & (HAS_PLAYER | ITEM_DETECTED)) && !revealed && !carriedItemShown
        && (cell.flags & (DISCOVERED | MAGIC_MAPPED)) && (cell.flags & STABLE_MEMORY);

    if (fromMemory) {
        cellChar = cell.rememberedAppearance.character;
        // Stored colours come back with zero spreads and no dancing, so the baking below adds no
        // shimmer to a remembered cell and clears its COLORS_DANCE. `distinct` also stays false on
        // this route unless the travel path sets it.
        colorFromComponents(&cellFore, cell.rememberedAppearance.foreColorComponents);
        colorFromComponents(&cellBack, cell.rememberedAppearance.backColorComponents);
    } else {
        composeTerrain(x, y, &cellChar, &cellFore, &cellBack, &distinct);

        Color gasAugmentColor = black;
        int16_t gasAugmentWeight = 0;
        TileTypeIndex gasTile = cell.layers[GAS_LAYER];
        if (gasTile != NOTHING && tileCatalog[gasTile].backColor != nullptr) {
            gasAugmentColor = *tileCatalog[gasTile].backColor;
            // Thin gas still tints by 30 percent or more, and thick gas leaves a tenth of the
            // cell's own colour: volume 10 gives a weight of 40, volume 60 or more gives 90.
            // Without colour effects the density is not shown.
            gasAugmentWeight = effectsDisabled ? 30 : static_cast<int16_t>(std::min(cell.volume + 30, 90));
        }

        // The occupant.
        bool shown = false;
        if (cell.flags & HAS_PLAYER) {
            cellChar = player.info.displayChar;
            cellFore = creatureForeColor(player.info);
            distinct = true;
            shown = true;
        } else if (((cell.flags & HAS_ITEM) && (cell.flags & ITEM_DETECTED) && theItem != nullptr
                    && itemMagicChar(theItem) != 0 && !inView)
                   || carriedItemShown) {
            cellChar = itemMagicChar(theItem);
            if (cellChar == GOOD_MAGIC_CHAR) {
                cellFore = flatColor(60, 50, 100);
            } else if (cellChar == BAD_MAGIC_CHAR) {
                cellFore = flatColor(100, 50, 60);
            } else {
                cellFore = flatColor(100, 100, 100);
            }
            distinct = true;
            shown = true;
        } else {
            // Blocks the revealed-creature case below as well, but leaves `shown` false, so an
            // item or the terrain in the cell still draws as if nothing stood there.
            bool hiddenMonster = false;
            if ((cell.flags & HAS_MONSTER) && monst != nullptr
                && (inView
                    || (!omniscient && (monst->info.flags & BEHAVIOR_IMMOBILE) && (cell.flags & DISCOVERED)))) {
                if (monsterIsHidden(monst, &player) && !omniscient) {
                    hiddenMonster = true;
                } else if (hallucinatingUnlessOmniscient
                           && !(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
                    // Letter, case and colour are rolled independently, and anew on each draw. For
                    // the upper case, 'c' (99) becomes 99 - 97 + 65 = 67, 'C'.
                    cellChar = static_cast<uint16_t>(rand_range('a', 'z'));
                    if (rand_range(0, 1)) {
                        cellChar = static_cast<uint16_t>(cellChar - 'a' + 'A');
                    }
                    cellFore = creatureForeColor(randomCatalogMonster());
                    distinct = true;
                    shown = true;
                } else {
                    cellChar = monst->info.displayChar;
                    cellFore = creatureForeColor(monst->info);
                    if (monst->status[STATUS_INVISIBLE] || (monst->bookkeepingFlags & BK_SUBMERGED)) {
                        // Fades the glyph three quarters into the terrain behind it: a component
                        // of 100 over 20 becomes (20 x 75 + 100 x 25) / 100 = 40. cellBack must
                        // already hold the terrain colour, which composeTerrain gave it.
                        applyColorAverage(&cellFore, &cellBack, 75);
                    } else if (monst->creatureState == STATE_ALLY && isLetter(monst->info.displayChar)) {
                        if (effectsDisabled) {
                            cellFore = flatColor(100, 100, 100);
                        } else {
                            applyColorAverage(&cellFore, &pink, 50);
                        }
                    }
                    distinct = true;
                    shown = true;
                }
            }
            // A creature known of but not seen gives away only its case: 'x' for a lower-case
            // glyph, 'X' for an upper-case one or a non-letter.
            if (!shown && !hiddenMonster && monst != nullptr && revealed && !canSeeMonster(monst)) {
                if (hallucinatingUnlessOmniscient) {
                    cellChar = rand_range(0, 1) ? 'X' : 'x';
                } else {
                    cellChar = isLowerCaseLetter(monst->info.displayChar) ? 'x' : 'X';
                }
                cellFore = flatColor(100, 100, 100);
                // Replaces the dungeon light so that darkness cannot dim the mark if the cell is
                // in view; the zero spreads matter too, as multiplying by them removes the
                // shimmer.
                lightMultiplierColor = flatColor(100, 100, 100);
                if (!(cell.flags & DISCOVERED)) {
                    cellBack = black;
                    gasAugmentColor = black;
                }
                shown = true;
            }
            if (!shown && (cell.flags & HAS_ITEM) && theItem != nullptr) {
                // Only a cell with an item asks what its terrain does to it.
                const uint32_t terrainFlags = terrainFlagsAt(x, y);
                bool showItem;
                // The order decides. Terrain that blocks items hides them even in plain view,
                // while lava and deep water hide an item only when the cell is out of sight: one
                // in deep water shows while visible and is left out of the look that goes into
                // memory.
                if (terrainFlags & T_BLOCKS_ITEMS) {
                    showItem = false;
                } else if (cell.flags & ANY_KIND_OF_VISIBLE) {
                    showItem = true;
                } else if (omniscient) {
                    showItem = omniscientView;
                } else {
                    showItem = (cell.flags & DISCOVERED) && !(terrainFlags & (T_LAVA_KILLS | T_DEEP_WATER));
                }
                if (showItem) {
                    if (hallucinatingUnlessOmniscient) {
                        cellChar = hallucinatedItemGlyphs[rand_range(0, HALLUCINATED_ITEM_GLYPH_COUNT - 1)];
                        cellFore = itemColor;
                    } else {
                        cellChar = theItem->displayChar;
                        cellFore = theItem->foreColor != nullptr ? *theItem->foreColor : white;
                    }
                    distinct = true;
                    shown = true;
                }
            }
        }
        // Nothing is known of this cell, so it goes out blank. Returning here also avoids storing
        // a memory: STABLE_MEMORY set now would freeze the blank look, to be read back once the
        // cell was discovered.
        if (!shown && !inView && !(cell.flags & (DISCOVERED | MAGIC_MAPPED))) {
            *returnChar = ' ';
            *returnForeColor = black;
            *returnBackColor = black;
            return;
        }

        // Gas tints the cell, and outlines an invisible creature standing in it.
        if (gasAugmentWeight > 0 && ((cell.flags & DISCOVERED) || omniscient)) {
            if (!foreSkips()) {
                applyColorAverage(&cellFore, &gasAugmentColor, gasAugmentWeight);
            }
            // An invisible creature shows as a hole in the gas: its glyph takes the background as
            // it was before the tint, and the background is tinted afterwards. With the background
            // tinted first, both would have the same colour here and the outline would be lost.
            if ((cell.flags & HAS_MONSTER) && monst != nullptr && inView && monst->status[STATUS_INVISIBLE]
                && !revealed && !monsterHiddenBySubmersion(monst, &player)) {
                cellChar = hallucinatingUnlessOmniscient ? randomCatalogMonster().displayChar
                                                         : monst->info.displayChar;
                cellFore = cellBack;
            }
            applyColorAverage(&cellBack, &gasAugmentColor, gasAugmentWeight);
        }

        // The first draw out of view fixes the cell's memory.
        if (!(cell.flags & (ANY_KIND_OF_VISIBLE | HAS_PLAYER | ITEM_DETECTED)) && !omniscientView
            && !revealed && !carriedItemShown) {
            // With effects off, baking just drops the spreads, so storeColorComponents has nothing
            // random left to add. With effects on, that function rolls them once and the result
            // stays fixed in memory.
            if (effectsDisabled) {
                bakeTerrainColors(&cellFore, &cellBack, x, y);
            }
            storeColorComponents(cell.rememberedAppearance.foreColorComponents, &cellFore);
            storeColorComponents(cell.rememberedAppearance.backColorComponents, &cellBack);
            cell.rememberedAppearance.character = cellChar;
            cell.flags |= STABLE_MEMORY;
            bakeTerrainColors(&cellFore, &cellBack, x, y);
            // Records the real item even when a hallucinated glyph was just stored or the terrain
            // kept the item undrawn. With no item the three fields are zeroed so an earlier memory
            // does not linger.
            if ((cell.flags & HAS_ITEM) && theItem != nullptr) {
                cell.rememberedItemCategory = theItem->category;
                cell.rememberedItemKind = theItem->kind;
                cell.rememberedItemQuantity = theItem->quantity;
            } else {
                cell.rememberedItemCategory = 0;
                cell.rememberedItemKind = 0;
                cell.rememberedItemQuantity = 0;
            }
            // Reads back what was just stored, so this first draw out of view starts from the same
            // rolled and clamped colours as later draws from memory.
            colorFromComponents(&cellFore, cell.rememberedAppearance.foreColorComponents);
            colorFromComponents(&cellBack, cell.rememberedAppearance.backColorComponents);
        }
    }

    // The kind of sight tints the cell; detected and sensed glyphs keep their full colour.
    const bool keepFullColor = !(cell.flags & ANY_KIND_OF_VISIBLE) && !omniscient
        && ((cell.flags & ITEM_DETECTED) || carriedItemShown || revealed);
    if (!keepFullColor) {
        if (cell.flags & VISIBLE) {
            if (!foreSkips()) {
                applyColorMultiplier(&cellFore, &lightMultiplierColor);
            }
            applyColorMultiplier(&cellBack, &lightMultiplierColor);
            if (playerHallucinates() && !effectsDisabled) {
                // The jitter grows with the status: 150 gives 150 x 40 / 300 + 20 = 40 percent,
                // 300 gives 60. The multiplication comes first because 40 / 300 alone would
                // truncate to 0.
                int16_t percent = static_cast<int16_t>(player.status[STATUS_HALLUCINATING] * 40 / 300 + 20);
                randomizeColor(&cellFore, percent);
                randomizeColor(&cellBack, percent);
            }
            if (rogue.inWater) {
                applyColorMultiplier(&cellFore, &deepWaterLightColor);
                applyColorMultiplier(&cellBack, &deepWaterLightColor);
            }
        } else if (cell.flags & CLAIRVOYANT_VISIBLE) {
            if (effectsDisabled) {
                lightMultiplierColor = multiplierColor(180);
            } else {
                // Light is added before it is applied, because a cell seen this way may be dark
                // and multiplying by its bare light would turn it black.
                applyColorAugment(&lightMultiplierColor, &basicLightColor, 100);
            }
            if (!foreSkips()) {
                applyColorMultiplier(&cellFore, &lightMultiplierColor);
                applyColorMultiplier(&cellFore, &clairvoyanceColor);
            }
            applyColorMultiplier(&cellBack, &lightMultiplierColor);
            applyColorMultiplier(&cellBack, &clairvoyanceColor);
        } else if (cell.flags & TELEPATHIC_VISIBLE) {
            applyColorAugment(&lightMultiplierColor, &basicLightColor, 100);
            if (!foreSkips()) {
                applyColorMultiplier(&cellFore, &lightMultiplierColor);
                applyColorMultiplier(&cellFore, &telepathyMultiplier);
            }
            applyColorMultiplier(&cellBack, &lightMultiplierColor);
            applyColorMultiplier(&cellBack, &telepathyMultiplier);
        } else if ((cell.flags & DISCOVERED) || !(cell.flags & MAGIC_MAPPED)) {
            if (omniscient) {
                applyColorAugment(&lightMultiplierColor, &basicLightColor, 100);
                applyColorMultiplier(&cellFore, &lightMultiplierColor);
                applyColorMultiplier(&cellFore, &omniscienceColor);
                applyColorMultiplier(&cellBack, &lightMultiplierColor);
                applyColorMultiplier(&cellBack, &omniscienceColor);
            } else if (rogue.inWater) {
                applyColorAverage(&cellFore, &black, 80);
                applyColorAverage(&cellBack, &black, 80);
                // Turns legibility off: separateColors would push the glyph away from the
                // background and undo the dimming, which keeps only a fifth of the cell's own
                // colour.
                distinct = false;
            } else {
                if (!cellHasTMFlag(x, y, TM_BRIGHT_MEMORY)) {
                    applyColorMultiplier(&cellFore, &memoryColor);
                    applyColorAverage(&cellFore, &memoryOverlay, 25);
                }
                applyColorMultiplier(&cellBack, &memoryColor);
                applyColorAverage(&cellBack, &memoryOverlay, 25);
            }
        } else if (!omniscient) {
            applyColorMultiplier(&cellFore, &magicMapColor);
            applyColorMultiplier(&cellBack, &magicMapColor);
            distinct = false;
        }
    }

    // The travel path: yellow, or inverted over things one points at.
    if (cell.flags & IN_PATH) {
        if (cellHasTMFlag(x, y, TM_INVERT_WHEN_HIGHLIGHTED)) {
            swapColors(&cellFore, &cellBack);
        } else {
            if (!foreSkips()) {
                applyColorAverage(&cellFore, &yellow, rogue.cursorPathIntensity);
            }
            applyColorAverage(&cellBack, &yellow, rogue.cursorPathIntensity);
        }
        // Tinting both colours toward yellow brings them closer together, so legibility is asked
        // for even where the terrain was not distinct or a step above had turned it off.
        distinct = true;
    }

    // Must follow the multipliers above, which scale each spread along with its component, and
    // turns both into plain numbers before the tints below. It also settles COLORS_DANCE for this
    // draw, from the `dances` flags of the two colours.
    bakeTerrainColors(&cellFore, &cellBack, x, y);

    // Cells beyond twice the stealth range glow orange.
    if (rogue.displayStealthRangeMode && (cell.flags & IN_FIELD_OF_VIEW) && scentMap != nullptr) {
        // Two estimates of distance are made and the smaller counts: how far the scent value here
        // lags behind scentTurnNumber, and scentDistance from the player. With stealthRange 7 the
        // limit is 14, so a lag of 20 and a distance of 16 glow, while a lag of 10 and a distance
        // of 16 do not.
        int sinceScent = static_cast<int>(rogue.scentTurnNumber) - static_cast<uint16_t>(scentMap[x][y]);
        int distance = std::min(sinceScent, static_cast<int>(scentDistance(x, y, player.loc.x, player.loc.y)));
        if (distance > 2 * rogue.stealthRange) {
            applyColorAverage(&cellFore, &orange, 12);
            applyColorAverage(&cellBack, &orange, 12);
            applyColorAugment(&cellFore, &orange, 12);
            applyColorAugment(&cellBack, &orange, 12);
        }
    }

    // Without colour effects, darkness and light are shown by plain tints.
    if (effectsDisabled && inView) {
        if (displayDetail[x][y] == DV_DARK) {
            applyColorMultiplier(&cellFore, &inDarknessMultiplierColor);
            applyColorMultiplier(&cellBack, &inDarknessMultiplierColor);
            applyColorAugment(&cellFore, &purple, 10);
            applyColorAugment(&cellBack, &white, -10);
            applyColorAverage(&cellBack, &purple, 20);
        } else if (displayDetail[x][y] == DV_LIT) {
            Color light;
            colorMultiplierFromDungeonLight(x, y, &light);
            // Keeps the tint of the light but not its strength: after the shift by 50 the
            // components are scaled to average 175. Light of 100, 100, 100 becomes 150 each and
            // then 175 each, and so does no light at all; at weight 5 that adds 8 to each
            // component.
            normColor(&light, 175, 50);
            applyColorAugment(&cellFore, &light, 5);
            applyColorAugment(&cellBack, &light, 5);
        }
    }

    // Comes last, because the earlier tints can pull the two colours together. Only the foreground
    // is moved.
    if (distinct) {
        separateColors(&cellFore, &cellBack);
    }
    *returnChar = cellChar;
    *returnForeColor = cellFore;
    *returnBackColor = cellBack;
}

// More than a draw: through getCellAppearance it may store the cell's memory and it updates
// COLORS_DANCE, which shuffleTerrainColors reads. A skipped refresh leaves that flag as the last
// draw set it.
void refreshDungeonCell(int16_t x, int16_t y) {
    // Nothing is drawn while a recording runs fast (verifying, seeking,
    // loading a save); only a cell whose drawing fixes its memory, which the
    // map shows once the replay stops, has anything to work out.
    if (rogue.playbackFastForward && !drawingFixesMemory(pmap[x][y])) {
        return;
    }
    uint16_t cellChar;
    Color foreColor, backColor;
    getCellAppearance(x, y, &cellChar, &foreColor, &backColor);
    plotCharWithColor(cellChar, mapToWindowX(x), mapToWindowY(y), &foreColor, &backColor);
}

void displayLevel() {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            refreshDungeonCell(x, y);
        }
    }
}

// Gives each shimmering cell one step of a bounded random walk over its terrainRandomValues. It
// depends on earlier draws, since COLORS_DANCE is set when a cell is baked; a cell not drawn yet
// moves only if hallucination makes it.
void shuffleTerrainColors(int16_t percentOfCells, bool refreshCells) {
    CosmeticRNG cosmetic;
    if (rogue.automationActive && rogue.playerTurnNumber % 5 != 0) {
        return;
    }
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            const MapCell &cell = pmap[x][y];
            if (!cellInView(cell)) {
                continue;
            }
            bool shimmers = (cell.flags & COLORS_DANCE) || (playerHallucinates() && (cell.flags & VISIBLE));
            // The cell under the cursor keeps its values, so its colours hold still while it is
            // pointed at.
            if (!shimmers || (x == rogue.cursorLoc.x && y == rogue.cursorLoc.y)) {
                continue;
            }
            if (percentOfCells >= 100 || rand_range(1, 100) <= percentOfCells) {
                for (int k = 0; k < NUMBER_TERRAIN_RANDOM_VALUES; k++) {
                    // Summed as int and clamped before narrowing, because baking divides by 1000
                    // and expects 0 to 1000: 800 + 500 = 1300 is kept as 1000, and 200 - 600 =
                    // -400 as 0.
                    int value = terrainRandomValues[x][y][k] + rand_range(-600, 600);
                    terrainRandomValues[x][y][k] = static_cast<int16_t>(std::clamp(value, 0, 1000));
                }
                if (refreshCells) {
                    refreshDungeonCell(x, y);
                }
            }
        }
    }
}

void dumpLevelToScreen() {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (pmap[x][y].layers[DUNGEON_LAYER] != GRANITE || (pmap[x][y].flags & DISCOVERED)) {
                // The whole cell is saved because the draw itself can change it, COLORS_DANCE for
                // one. Restoring it also takes back the two flags, so the player does not come to
                // know the level by this.
                const MapCell backup = pmap[x][y];
                pmap[x][y].flags |= DISCOVERED | VISIBLE;
                for (int k = 0; k < 3; k++) {
                    // 100 in each component makes the light multiplier 100 throughout, so light
                    // neither darkens nor colours the cell in the VISIBLE branch.
                    tmap[x][y].light[k] = 100;
                }
                refreshDungeonCell(x, y);
                pmap[x][y] = backup;
            } else {
                plotCharWithColor(' ', mapToWindowX(x), mapToWindowY(y), &white, &black);
            }
        }
    }
}
