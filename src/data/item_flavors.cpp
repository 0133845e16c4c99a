// The flavour lists of the unidentified kinds (colours of potions, woods of
// staffs, gems of rings, metals of wands), the syllables scroll titles are
// made of, and the game's shuffled copies that the kinds' flavour slots
// point into.
#include "data/item_tables.h"

const char itemColorsRef[NUMBER_ITEM_COLORS][ITEM_FLAVOR_LENGTH] = {
    "crimson", "scarlet", "orange", "yellow", "green", "blue", "indigo",
    "violet", "puce", "mauve", "burgundy", "turquoise", "aquamarine", "gray",
    "pink", "white", "lavender", "tan", "brown", "cyan", "black",
};

const char itemWoodsRef[NUMBER_ITEM_WOODS][ITEM_FLAVOR_LENGTH] = {
    "teak", "oak", "redwood", "rowan", "willow", "mahogany", "pinewood",
    "maple", "bamboo", "ironwood", "pearwood", "birch", "cherry", "eucalyptus",
    "walnut", "cedar", "rosewood", "yew", "sandalwood", "hickory", "hemlock",
};

const char itemGemsRef[NUMBER_ITEM_GEMS][ITEM_FLAVOR_LENGTH] = {
    "diamond", "opal", "garnet", "ruby", "amethyst", "topaz",
    "onyx", "tourmaline", "sapphire", "obsidian", "malachite", "aquamarine",
    "emerald", "jade", "alexandrite", "agate", "bloodstone", "jasper",
};

const char itemMetalsRef[NUMBER_ITEM_METALS][ITEM_FLAVOR_LENGTH] = {
    "bronze", "steel", "brass", "pewter", "nickel", "copper",
    "aluminum", "tungsten", "titanium", "cobalt", "chromium", "silver",
};

const char titlePhonemes[NUMBER_TITLE_PHONEMES][ITEM_FLAVOR_LENGTH] = {
    "glorp", "snarg", "gana", "flin", "herba", "pora", "nuglo",
    "greep", "nur", "lofa", "poder", "nidge", "pus", "wooz",
    "flem", "bloto", "porta", "ermah", "gerd", "nurt", "flurx",
};

char itemColors[NUMBER_ITEM_COLORS][ITEM_FLAVOR_LENGTH];
char itemWoods[NUMBER_ITEM_WOODS][ITEM_FLAVOR_LENGTH];
char itemGems[NUMBER_ITEM_GEMS][ITEM_FLAVOR_LENGTH];
char itemMetals[NUMBER_ITEM_METALS][ITEM_FLAVOR_LENGTH];
char itemTitles[NUMBER_SCROLL_TITLES][ITEM_FLAVOR_LENGTH];
