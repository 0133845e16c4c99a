// The sidebar's panels and bars: a creature's (the player's with nutrition,
// strength, armour, gold and stealth; a monster's with its state), an item's
// and a terrain feature's, and the progress bar they are built from.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/horde_catalog.h"
#include "data/status_names.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/buttons.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Draws the sidebar's panels from a given row down and reports the next row. Text and bars drop
// anything below the last panel row, while the panels go on counting, so the caller can tell from
// the returned row that a panel did not fit. A creature's panel is stacked from a name line,
// health and status bars, and then either the player's figures or a monster's state line; items
// and terrain have the name line alone. The highlight comes last, because it brightens cells
// already in the display buffer.
constexpr int16_t LAST_PANEL_ROW = SCREEN_HEIGHT - 2; // row 33 holds the depth
// A stealth range of exactly this value is printed in the plain text colour; smaller and larger
// ones are coloured.
constexpr int16_t NORMAL_STEALTH_RANGE = 14;
constexpr int32_t STUDY_TURNS = 20; // an ally studies a corpse for at most this long

constexpr Color dimmedTextColor = {50, 50, 50, 0, 0, 0, 0, false};

// The text cut to the columns from `column` to the sidebar's edge; colour
// escapes are kept and do not count.
void clipToSidebar(char *clipped, size_t size, const char *text, int16_t column) {
    // Visible characters are counted against `room`, bytes against `size`. The loop condition
    // always leaves one byte for the terminator.
    const int16_t room = (int16_t) (STAT_BAR_WIDTH - column);
    size_t out = 0;
    int16_t shown = 0;
    for (size_t i = 0; text[i] != '\0' && out + 1 < size;) {
        if (colorEscapeAt(text, i)) {
            // An escape is copied whole or not at all, since part of one would be read as text.
            if (out + COLOR_ESCAPE_LENGTH + 1 > size) {
                break;
            }
            memcpy(clipped + out, text + i, COLOR_ESCAPE_LENGTH);
            out += COLOR_ESCAPE_LENGTH;
            i += COLOR_ESCAPE_LENGTH;
            continue;
        }
        // A lone escape byte, as when a longer text was cut in the middle of an escape, ends the
        // copy instead of being shown.
        if (text[i] == COLOR_ESCAPE || shown >= room) {
            break;
        }
        clipped[out++] = text[i++];
        shown++;
    }
    clipped[out] = '\0';
}

void blankSidebarRow(int16_t y) {
    for (int16_t x = 0; x < STAT_BAR_WIDTH; x++) {
        plotCharWithColor(' ', x, y, &black, &black);
    }
}

// A row of text from `column`, the rest of the row blank.
void printSidebarText(const char *text, int16_t column, int16_t y, const Color *foreColor, bool dim) {
    // Rows below the panels are dropped silently, so callers can go on advancing their row without
    // testing it.
    if (y > LAST_PANEL_ROW) {
        return;
    }
    // `dim` replaces only the starting colour. Escapes inside the text still apply, so a caller
    // that embeds them has to choose dimmed ones itself.
    Color fore = dim ? dimmedTextColor : *foreColor;
    // Sized for one colour escape before each visible character of a full row, plus the
    // terminator.
    char clipped[STAT_BAR_WIDTH * (COLOR_ESCAPE_LENGTH + 1) + 1];
    clipToSidebar(clipped, sizeof(clipped), text, column);
    for (int16_t x = column; x < STAT_BAR_WIDTH; x++) {
        plotCharWithColor(' ', x, y, &black, &black);
    }
    printString(clipped, column, y, &fore, &black, nullptr);
}

// A line centred in the sidebar's 20 columns.
void printSidebarCentered(const char *text, int16_t y, const Color *foreColor, bool dim) {
    // Escapes take up no columns and are not counted: a tag of 11 visible characters starts at
    // column (20 - 11) / 2 = 4. Text wider than the sidebar starts at column 0 and is clipped.
    const int16_t column = (int16_t) std::max(0, (STAT_BAR_WIDTH - strLenWithoutEscapes(text)) / 2);
    // blankSidebarRow does no bounds check of its own, so without this test a line past the end
    // would wipe the depth row.
    if (y <= LAST_PANEL_ROW) {
        blankSidebarRow(y);
    }
    printSidebarText(text, column, y, foreColor, dim);
}

// The thing's glyph as its cell shows it (the path highlight left out),
// then ": Name". `itemGlyph`, when not 0, is drawn after the glyph (what a
// creature carries).
void printNameLine(int16_t x, int16_t y, int16_t row, const char *name, bool dim, bool highlight,
                   uint16_t itemGlyph = 0) {
    if (row > LAST_PANEL_ROW) {
        return;
    }
    // Stays a blank on black when the thing is not on the map.
    uint16_t glyph = ' ';
    Color fore = black, back = black;
    if (isInMap(x, y)) {
        // The path flag is lifted only while the appearance is computed, and put back only if it
        // was set. Returning between the two steps would erase the path from the map.
        const bool inPath = pmap[x][y].flags & IN_PATH;
        pmap[x][y].flags &= ~IN_PATH;
        getCellAppearance(x, y, &glyph, &fore, &back);
        if (inPath) {
            pmap[x][y].flags |= IN_PATH;
        }
    }
    // Brings the colour components into the range 0 to 100 before they are mixed.
    applyColorBounds(&fore, 0, 100);
    applyColorBounds(&back, 0, 100);
    if (dim) {
        applyColorAverage(&fore, &black, 50);
        applyColorAverage(&back, &black, 50);
    } else if (highlight) {
        applyColorAugment(&fore, &black, 100);
        applyColorAugment(&back, &black, 100);
    }
    // The row is cleared first because the glyphs and the text are drawn separately, and
    // printSidebarText clears only from its own column on.
    blankSidebarRow(row);
    plotCharWithColor(glyph, 0, row, &fore, &back);
    int16_t column = 1;
    if (itemGlyph != 0) {
        plotCharWithColor(itemGlyph, 1, row, dim ? &dimmedTextColor : &itemColor, &black);
        column = 2;
    }
    // Item and terrain names can be longer than this; snprintf cuts them, and printSidebarText
    // then clips the line to the sidebar's width.
    char text[MONSTER_NAME_LENGTH + 10];
    snprintf(text, sizeof(text), ": %s", name);
    printSidebarText(text, column, row, &white, dim);
}

// The highlight of a focused panel (rows top ... bottom - 1), brightest in
// the middle of the sidebar, and of the cell it describes on the map.
void highlightPanel(int16_t top, int16_t bottom, int16_t x, int16_t y) {
    // The strength depends on the column alone, so all rows of the panel share one gradient.
    // `bottom` may lie past the last panel row, hence the second limit in the inner loop, which
    // keeps the depth row unlit.
    for (int16_t i = 0; i < STAT_BAR_WIDTH; i++) {
        const int16_t strength = (int16_t) (smoothHiliteGradient(i, STAT_BAR_WIDTH - 1) / 10);
        for (int16_t j = top; j < bottom && j <= LAST_PANEL_ROW; j++) {
            highlightScreenCell(i, j, &white, strength);
        }
    }
    if (isInMap(x, y)) {
        highlightScreenCell(mapToWindowX(x), mapToWindowY(y), &white, 25);
    }
}

// The bars of the creature's active statuses; returns the row after them.
int16_t printStatusBars(Creature *monst, int16_t y, bool dim) {
    // Statuses with an empty name have no bar. Once the rows run out, the remaining ones are
    // passed over without advancing `y`; the lines that follow in printMonsterInfo still advance
    // it, so the overflow is noticed.
    for (int16_t i = 0; i < NUMBER_OF_STATUS_EFFECTS; i++) {
        if (statusNames[i][0] == '\0' || monst->status[i] <= 0 || y > LAST_PANEL_ROW) {
            continue;
        }
        char label[STAT_BAR_WIDTH * 2];
        if (i == STATUS_WEAKENED) {
            // The amount of the weakness goes straight after the name, while the bar shows the
            // time left.
            snprintf(label, sizeof(label), "%s%i", statusNames[i], monst->weaknessAmount);
        } else if (i == STATUS_LEVITATING && (monst->info.flags & BEHAVIOR_FLIES)) {
            snprintf(label, sizeof(label), "Flying");
        } else {
            snprintf(label, sizeof(label), "%s", statusNames[i]);
        }
        printProgressBar(0, y++, label, monst->status[i], monst->maxStatus[i], &redBar, dim);
    }
    return y;
}

int16_t printHealthBar(Creature *monst, int16_t y, bool dim) {
    // No row is used for creatures whose health says nothing. The test also rules out a maximum of
    // zero before the division below.
    if (monst->info.maxHP <= 1 || (monst->info.flags & BEHAVIOR_INVULNERABLE)) {
        return y;
    }
    Color barColor = blueBar;
    if (monst == &player) {
        // Red creeps in as the player's health runs out.
        barColor = redBar;
        // The weight is the share of health left: at 30 of 40 hit points the bar is 75 percent
        // blue, and at zero or less it is fully red.
        applyColorAverage(&barColor, &blueBar,
                          (int16_t) std::clamp(100 * player.currentHP / player.info.maxHP, 0, 100));
    }
    char label[STAT_BAR_WIDTH * 2];
    const int16_t change = creatureHealthChangePercent(monst);
    if (change != 0) {
        // Only gains need a sign added, since %i prints the minus of a loss itself.
        snprintf(label, sizeof(label), "Health (%s%i%%)", change > 0 ? "+" : "", change);
    } else {
        snprintf(label, sizeof(label), "Health");
    }
    printProgressBar(0, y, label, monst->currentHP, monst->info.maxHP, &barColor, dim);
    return (int16_t) (y + 1);
}

// Nutrition, strength and armour, gold and stealth: what only the player's panel shows.
int16_t printPlayerDetails(int16_t y, bool dim) {
    // The thresholds are tested from the lowest up, so the most serious label that applies is
    // chosen. This part always takes four rows: nutrition, strength with armour, gold and stealth.
    const int16_t nutrition = player.status[STATUS_NUTRITION];
    if (nutrition <= 0) {
        printSidebarCentered("      STARVING      ", y++, &badMessageColor, dim);
    } else {
        const char *label = nutrition <= FAINT_THRESHOLD    ? "Nutrition (Faint)"
                          : nutrition <= WEAK_THRESHOLD     ? "Nutrition (Weak)"
                          : nutrition <= HUNGER_THRESHOLD ? "Nutrition (Hungry)"
                                                            : "Nutrition";
        printProgressBar(0, y++, label, nutrition, STOMACH_SIZE, &blueBar, dim);
    }

    char whiteEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    // Restores the line's normal colour after a coloured number. In a dimmed panel that is the
    // dimmed colour, despite the variable's name.
    encodeMessageColor(whiteEscape, 0, dim ? &dimmedTextColor : &white);
    char strengthEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    if (player.weaknessAmount > 0) {
        encodeMessageColor(strengthEscape, 0, dim ? &dimmedTextColor : &badMessageColor);
    }
    const bool armorEstimated = rogue.armor != nullptr && !(rogue.armor->flags & ITEM_IDENTIFIED);
    char text[STAT_BAR_WIDTH * 4];
    // Strength is shown after weakness: 15 with a weakness of 3 prints as 12, in the warning
    // colour. Worn armour that is not identified gets a question mark after its value; with no
    // armour on there is none.
    snprintf(text, sizeof(text), "Str: %s%i%s  Armor: %i%s", strengthEscape, rogue.strength - player.weaknessAmount,
             player.weaknessAmount > 0 ? whiteEscape : "", displayedArmorValue(), armorEstimated ? "?" : "");
    printSidebarText(text, 0, y++, &white, dim);

    snprintf(text, sizeof(text), "Gold: %li", (long) rogue.gold);
    printSidebarText(text, 0, y++, &white, dim);

    char stealthEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    // In a dimmed panel the escape stays empty, so the line keeps the dimmed colour and needs no
    // reset at its end.
    if (!dim && rogue.stealthRange < NORMAL_STEALTH_RANGE) {
        encodeMessageColor(stealthEscape, 0, &goodMessageColor); // sneaking
    } else if (!dim && rogue.stealthRange > NORMAL_STEALTH_RANGE) {
        encodeMessageColor(stealthEscape, 0, &badMessageColor);  // loud
    }
    snprintf(text, sizeof(text), "%sStealth range: %i%s", stealthEscape, rogue.stealthRange,
             stealthEscape[0] != '\0' ? whiteEscape : "");
    printSidebarText(text, 0, y++, &white, dim);
    return y;
}

// The one line that says what a monster is about.
const char *monsterStateLine(const Creature *monst) {
    // The order sets the precedence: captivity hides every other state, and being stranded hides
    // the creature's own state. The texts are padded to 20 characters, so they start at column 0
    // when centred.
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        return "     (Captive)      ";
    }
    if ((monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && isInMap(monst->loc.x, monst->loc.y)
        && !cellHasTMFlag(monst->loc.x, monst->loc.y, TM_ALLOWS_SUBMERGING)) {
        return "     (Helpless)     "; // a swimmer stranded out of its water
    }
    switch (monst->creatureState) {
        case STATE_SLEEPING:
            return "     (Sleeping)     ";
        case STATE_ALLY:
            return "       (Ally)       ";
        case STATE_FLEEING:
            return "     (Fleeing)      ";
        case STATE_WANDERING:
            if ((monst->bookkeepingFlags & BK_FOLLOWER) && monst->leader != nullptr) {
                if (monst->leader->info.flags & BEHAVIOR_IMMOBILE) {
                    return "    (Worshiping)    "; // gathered round a totem
                }
                if (monst->leader->bookkeepingFlags & BK_CAPTIVE) {
                    return "     (Guarding)     "; // the captors of a captive
                }
            }
            return "    (Wandering)     ";
        // Only hunters go on to the checks below; the other states have returned by now.
        case STATE_HUNTING:
            break;
    }
    // With the player due now and needing 100 ticks to move, a monster 150 ticks from its turn
    // counts as off balance, but one exactly 100 ticks away does not.
    if (monst->ticksUntilTurn > std::max<int16_t>(0, player.ticksUntilTurn) + player.movementDuration) {
        return "   (Off balance)    "; // it will not act before the player's next move
    }
    if (monst->creatureMode == MODE_PERM_FLEEING) {
        return "     (Dancing)      "; // hunting from a distance, in and out of reach
    }
    return "     (Hunting)      ";
}

} // namespace

void highlightScreenCell(int16_t x, int16_t y, const Color *highlightColor, int16_t strength) {
    if (!isOnScreen(x, y)) {
        return;
    }
    // Works from what the buffer holds, so the cell must be drawn first. The character is kept and
    // both of its colours are brightened.
    const DisplayCell &cell = displayBuffer[x][y];
    Color fore, back;
    colorFromComponents(&fore, cell.foreColorComponents);
    colorFromComponents(&back, cell.backColorComponents);
    applyColorAugment(&fore, highlightColor, strength);
    applyColorAugment(&back, highlightColor, strength);
    plotCharWithColor(cell.character, x, y, &fore, &back);
}

// Measured against the maximum, not the earlier health: falling from 40 to 25 out of 60 gives -15
// * 100 / 60 = -25. Division drops fractions, so losing 1 of 150 gives 0 and the health bar shows
// no change.
int16_t creatureHealthChangePercent(const Creature *monst) {
    if (monst->previousHealthPoints <= 0 || monst->info.maxHP <= 0) {
        return 0;
    }
    return (int16_t) ((monst->currentHP - monst->previousHealthPoints) * 100 / monst->info.maxHP);
}

void printProgressBar(int16_t x, int16_t y, const char *barLabel, int32_t amtFilled, int32_t amtMax,
                      const Color *fillColor, bool dim) {
    if (y > LAST_PANEL_ROW) {
        return;
    }
    CosmeticRNG cosmetic;
    Color barColor = *fillColor;
    if (y % 2 == 0) {
        applyColorAverage(&barColor, &black, 25); // alternate rows shaded apart
    }
    if (dim) {
        applyColorAverage(&barColor, &black, 50);
    }
    // Derived after the row shading and dimming, so the empty part matches the filled part of the
    // same bar.
    Color emptyColor = barColor;
    applyColorAverage(&emptyColor, &black, 75);

    char text[STAT_BAR_WIDTH + 1];
    memset(text, ' ', STAT_BAR_WIDTH);
    text[STAT_BAR_WIDTH] = '\0';
    // The label is measured and plotted byte by byte, so it must hold no colour escapes. It is cut
    // at 20 bytes; "Health" starts at column (20 - 6) / 2 = 7.
    const size_t labelLength = std::min<size_t>(strlen(barLabel), STAT_BAR_WIDTH);
    memcpy(text + (STAT_BAR_WIDTH - labelLength) / 2, barLabel, labelLength);

    int64_t maximum = amtMax <= 0 ? 1 : amtMax;
    int64_t amount = std::clamp<int64_t>(amtFilled, 0, maximum);
    // Scaling makes the maximum a multiple of the 20 cells, so each cell's share is exact. Without
    // it a maximum below 20 would give a share of zero and a division by zero further down.
    if (maximum < 10000000) {
        amount *= 100;
        maximum *= 100;
    }
    // For 25 of 40 the scaled values are 2500 and 4000, so `filled` is 12 and a cell's share is
    // 200. Cells 0 to 11 are full, and cell 12 is half full: 100 of 200 left over, darkened by 75
    // - 37 = 38 percent. A full bar gives 20, which no cell matches, so there is no partial cell;
    // an empty one darkens cell 0 by the full 75 percent, like the rest.
    const int64_t filled = amount * STAT_BAR_WIDTH / maximum;
    const int64_t cellShare = maximum / STAT_BAR_WIDTH;
    for (int16_t i = 0; i < STAT_BAR_WIDTH; i++) {
        Color cellColor = i <= filled ? barColor : emptyColor;
        if (i == filled) {
            // The cell the bar ends in is as full as its share of the amount.
            applyColorAverage(&cellColor, &black, (int16_t) (75 - (amount % cellShare) * 75 / cellShare));
        }
        Color textColor = dim ? dimmedTextColor : white;
        // Mixing some of the cell's colour into the text lets the bar show through the label, more
        // so when dimmed.
        applyColorAverage(&textColor, &cellColor, dim ? 50 : 33);
        plotCharWithColor((uint16_t) (unsigned char) text[i], (int16_t) (x + i), y, &textColor, &cellColor);
    }
}

int16_t printMonsterInfo(Creature *monst, int16_t y, bool dim, bool highlight) {
    CosmeticRNG cosmetic;
    // Kept because `y` moves on with each line, and the highlight at the end needs the panel's
    // first row.
    const int16_t top = y;
    char name[MONSTER_NAME_LENGTH];
    monsterName(name, monst, false);
    upperCase(name);
    const uint16_t carried = monst->carriedItem != nullptr ? monst->carriedItem->displayChar : 0;
    printNameLine(monst->loc.x, monst->loc.y, y++, name, dim, highlight, carried);

    // An index outside the catalog or a mutation without a title adds no line.
    if (monst->mutationIndex >= 0 && monst->mutationIndex < NUMBER_MUTATIONS
        && mutationCatalog[monst->mutationIndex].title[0] != '\0') {
        const Mutation &mutation = mutationCatalog[monst->mutationIndex];
        // The size of the title array already includes its terminator, so two more bytes are
        // enough for the parentheses.
        char tag[sizeof(mutation.title) + 2];
        snprintf(tag, sizeof(tag), "(%s)", mutation.title);
        printSidebarCentered(tag, y++, mutation.textColor != nullptr ? mutation.textColor : &white, dim);
    }
    y = printHealthBar(monst, y, dim);
    y = printStatusBars(monst, y, dim);
    if (monst == &player) {
        y = printPlayerDetails(y, dim);
    } else {
        if (monst->creatureState == STATE_ALLY && (monst->bookkeepingFlags & BK_ABSORBING)) {
            printProgressBar(0, y++, "Studying", monst->corpseAbsorptionCounter, STUDY_TURNS, &redBar, dim);
        }
        printSidebarCentered(monsterStateLine(monst), y++, &white, dim);
    }
    // Must stay after the last line is drawn, as anything plotted later would replace the
    // brightened cells.
    if (highlight) {
        highlightPanel(top, y, monst->loc.x, monst->loc.y);
    }
    return y;
}

// Takes one row whatever the name's length, and returns the next row even when the line fell below
// the last panel row and was not drawn.
int16_t printItemInfo(Item *theItem, int16_t y, bool dim, bool highlight) {
    CosmeticRNG cosmetic;
    char name[SCREEN_WIDTH * 3];
    itemName(theItem, name, sizeof(name), true, true, nullptr);
    upperCase(name);
    printNameLine(theItem->loc.x, theItem->loc.y, y, name, dim, highlight);
    if (highlight) {
        highlightPanel(y, (int16_t) (y + 1), theItem->loc.x, theItem->loc.y);
    }
    return (int16_t) (y + 1);
}

// (x, y) is the map cell, and `py` is the sidebar row to draw on.
int16_t printTerrainInfo(int16_t x, int16_t y, int16_t py, const char *description, bool dim, bool highlight) {
    CosmeticRNG cosmetic;
    char name[SCREEN_WIDTH * 2];
    // The name is capitalised in place, so it is done on a copy and the catalog's description
    // stays as it is.
    snprintf(name, sizeof(name), "%s", description);
    upperCase(name);
    printNameLine(x, y, py, name, dim, highlight);
    if (highlight) {
        highlightPanel(py, (int16_t) (py + 1), x, y);
    }
    return (int16_t) (py + 1);
}
