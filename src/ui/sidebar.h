// The sidebar: columns 0-19 of every row, listing the player and then the
// creatures, items and notable terrain the player perceives, nearest first,
// each as a small panel (a name line, then bars). It can be focused on the
// thing under the cursor: that panel is highlighted, the others dimmed, and
// it is moved up under the player when it would not fit. Every row remembers
// the map cell it describes (`rogue.sidebarLocationList`), so that pointing
// at a row points at the thing. All drawing is on the cosmetic stream.
#pragma once

#include <cstdint>

struct Color;
struct Creature;
struct Item;
struct Pos;

// Redraws the whole sidebar; focus (-1, -1) for none. Draws nothing once the
// game has ended or while a playback fast-forwards.
void refreshSideBar(int16_t focusX, int16_t focusY, bool focusedEntityMustGoFirst);

// A 20-cell bar at (x, y) with the label centred in it; a maximum of 0 or
// less counts as 1. Nothing is drawn below row 32.
void printProgressBar(int16_t x, int16_t y, const char *barLabel, int32_t amtFilled, int32_t amtMax,
                      const Color *fillColor, bool dim);
// The panels, drawn from row y; each returns the row after it.
int16_t printMonsterInfo(Creature *monst, int16_t y, bool dim, bool highlight);
int16_t printItemInfo(Item *theItem, int16_t y, bool dim, bool highlight);
int16_t printTerrainInfo(int16_t x, int16_t y, int16_t py, const char *description, bool dim, bool highlight);

// The change of the creature's hit points since the current command began,
// in percent of its maximum.
int16_t creatureHealthChangePercent(const Creature *monst);
// Brightens a screen cell as drawn, toward the colour by strength percent.
void highlightScreenCell(int16_t x, int16_t y, const Color *highlightColor, int16_t strength);

// The map cell the sidebar row at window (x, y) describes; false when the
// point is not on a sidebar row or the row describes nothing.
bool sidebarLocationAt(int32_t windowX, int32_t windowY, Pos *location);
