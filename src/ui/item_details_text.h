// What the item details are written with: a bounded text that grows by
// formatted pieces, the colour escapes of the highlights, and the sections
// the details are split into (one file each).
#pragma once

#include <cstddef>
#include <cstdint>

struct Item;

// A text of size bytes at buf, of which used are written; pieces that do not
// fit are cut, and nothing is ever written past the end.
struct DetailsText {
    char *buf;
    size_t size;
    size_t used;
    [[gnu::format(printf, 2, 3)]] void add(const char *format, ...);
};

constexpr int DETAILS_ESCAPE_TEXT = 5;

// The escapes of the highlights: good, bad, back to white, and the heading's.
struct DetailsEscapes {
    DetailsEscapes();
    char white[DETAILS_ESCAPE_TEXT];
    char good[DETAILS_ESCAPE_TEXT];
    char bad[DETAILS_ESCAPE_TEXT];
    char item[DETAILS_ESCAPE_TEXT];
};

// Identified, or everything is shown (omniscient playback).
bool itemIsKnown(const Item *theItem);

// The sections after the description, by the item's category.
void describeByCategory(DetailsText &text, Item *theItem);
// The weapon's or armour's runic: its name and what it does.
void describeRunic(DetailsText &text, Item *theItem);

// Ticks per regained charge of the staff (the recharging rule owns it).
int16_t staffChargeDuration(const Item *theItem);
