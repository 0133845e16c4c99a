// The text of an item's detail panel (itemDetails): the heading, what the
// item looks like or truly is, and then what the game knows of it by
// category; and the floor item's box beside the cursor.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "creatures/creature.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/dialogs.h"
#include "ui/inventory_window.h"
#include "ui/item_details_text.h"
#include "ui/messages.h"

// Builds an item's description as one string in a caller's buffer: itemDetails writes the heading,
// describeAppearance adds the looks or the kind's description, and describeByCategory appends the
// rest. They share one DetailsText, whose used count marks where the next piece goes, so the order
// of calls is the order of reading. This add cuts what does not fit and holds used at size - 1:
// with size 10 and used 6, eight characters leave three written, used becomes 9, and later calls
// return at once. printFloorItemDetails shows the finished text in a box.
void DetailsText::add(const char *format, ...) {
    if (used + 1 >= size) {
        return;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buf + used, size - used, format, args);
    va_end(args);
    if (written > 0) {
        used = std::min(size - 1, used + static_cast<size_t>(written));
    }
}

// Encodes the four colours once as strings that can be passed to %s. The buffer is zeroed first so
// that the bytes after the escape end the string; ::white names the global colour, which the
// member white hides here.
DetailsEscapes::DetailsEscapes() {
    auto set = [](char *text, const Color *color) {
        std::memset(text, 0, DETAILS_ESCAPE_TEXT);
        encodeMessageColor(text, 0, color);
    };
    set(white, &::white);
    set(good, &goodMessageColor);
    set(bad, &badMessageColor);
    set(item, &itemMessageColor);
}

// Omniscient playback counts as knowing the item without setting its flag, so the item itself
// stays unchanged.
bool itemIsKnown(const Item *theItem) {
    return (theItem->flags & ITEM_IDENTIFIED) || rogue.playbackOmniscient;
}

namespace {

const char *plural(const Item *theItem, const char *one, const char *many) {
    return theItem->quantity == 1 ? one : many;
}

// A known kind gives its table description and ends there; otherwise the text is built from the
// flavor. Gold, amulets and gems go on to the switch even when their kind is identified.
void describeAppearance(DetailsText &text, const Item *theItem) {
    const ItemKind *kind = itemKindOf(theItem);
    if (kind != nullptr && (kind->identified || rogue.playbackOmniscient)
        && !(theItem->category & (GOLD | AMULET | GEM))) {
        text.add("%s", kind->description);
        if ((theItem->category & POTION) && theItem->kind == POTION_LIFE) {
            const int maxHP = player.info.maxHP > 0 ? player.info.maxHP : 1;
            const DetailsEscapes e;
            // Integer percent of the gain of 10: at a maximum of 40 this is 5000 / 40 - 100 = 25.
            // The fallback to 1 above keeps the division from hitting zero.
            text.add("\n\nIt will increase your maximum health by %s%i%%%s.", e.good, (maxHP + 10) * 100 / maxHP - 100,
                     e.white);
        }
        return;
    }
    // An item without a kind entry gets an empty flavor, so the cases below need no null check.
    const char *flavor = kind != nullptr ? kind->flavor : "";
    switch (theItem->category) {
        case RING:
            text.add("This metal band is adorned with a%s %s gem that glitters in the darkness. Who knows what effect "
                     "it has when worn? ",
                     isVowelish(flavor) ? "n" : "", flavor);
            break;
        case SCROLL:
            text.add("%s parchment%s %s covered with indecipherable writing, and bear%s a title of \"%s.\" Who knows "
                     "what %s will do when read aloud?",
                     plural(theItem, "This", "These"), plural(theItem, "", "s"), plural(theItem, "is", "are"),
                     plural(theItem, "s", ""), flavor, plural(theItem, "it", "they"));
            break;
        case STAFF:
            text.add("This gnarled %s staff is warm to the touch. Who knows what it will do when used?", flavor);
            break;
        case WAND:
            text.add("This thin %s wand is warm to the touch. Who knows what it will do when used?", flavor);
            break;
        case POTION:
            text.add("%s flask%s contain%s a swirling %s liquid. Who knows what %s will do when drunk or thrown?",
                     plural(theItem, "This", "These"), plural(theItem, "", "s"), plural(theItem, "s", ""), flavor,
                     plural(theItem, "it", "they"));
            break;
        case AMULET:
            text.add("%s", amuletDescription);
            break;
        case GEM:
            text.add("Faint golden lights swirl and fluoresce beneath the stone%s surface. Lumenstones are said to "
                     "contain mysterious properties of untold power, but for you, they mean one thing: riches.",
                     plural(theItem, "'s", "s'"));
            break;
        case KEY:
            text.add("%s", itemKindDescription(KEY, theItem->kind));
            break;
        case CHARM:
            text.add("What a perplexing charm!");
            break;
        case GOLD:
            text.add("A pile of %i shining gold coins.", theItem->quantity);
            break;
        default:
            break;
    }
}

} // namespace

// A null or zero-sized buffer is left alone; otherwise the buffer holds a terminated string from
// the first write on, even if nothing more fits.
void itemDetails(char *buf, size_t bufSize, Item *theItem) {
    if (buf == nullptr || bufSize == 0) {
        return;
    }
    buf[0] = '\0';
    DetailsText text{buf, bufSize, 0};
    const DetailsEscapes e;
    const bool carried = itemIsCarried(theItem);

    char name[ITEM_NAME_LENGTH];
    itemName(theItem, name, sizeof(name), true, true, nullptr);
    capitalizeFirstVisible(name);
    text.add("%s%s", e.item, name);
    if (carried) {
        text.add(" (%c)", theItem->inventoryLetter);
    }
    text.add("%s\n\n", e.white);

    describeAppearance(text, theItem);
    // An origin depth below 1 gives no sentence, and neither does an item outside the pack.
    if (carried && theItem->originDepth >= 1) {
        text.add(" (You found %s on depth %i.) ", plural(theItem, "it", "them"), theItem->originDepth);
    }
    describeByCategory(text, theItem);
}

void printFloorItemDetails(Item *theItem, cellDisplayBuffer rbuf) {
    // The text lives on the heap until this function returns, so the box has to be drawn within
    // the call.
    auto text = std::make_unique<char[]>(ITEM_DETAILS_LENGTH);
    itemDetails(text.get(), ITEM_DETAILS_LENGTH, theItem);
    printTextBox(text.get(), theItem->loc.x, 0, 0, &white, &black, rbuf, nullptr, 0);
}
