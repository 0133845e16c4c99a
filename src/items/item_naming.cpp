// An item's displayed name (quantities, articles, flavours, called and
// identified names, enchantments, runics, charges, inscriptions), the
// article rule, and the inscribe prompt.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/fixed_point.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"
#include "ui/text_entry.h"

namespace {

// Four bytes that switch text to the colour; empty without a colour.
std::string colorEscape(const Color *theColor) {
    // Without a base colour each piece comes out empty, so the name builders can join the pieces
    // unconditionally and still produce plain text.
    if (theColor == nullptr) {
        return "";
    }
    // The digits are filler that encodeMessageColor overwrites from position 0. The explicit
    // length below makes the string's size independent of the byte values.
    char escape[COLOR_ESCAPE_LENGTH + 1] = "1234";
    encodeMessageColor(escape, 0, theColor);
    return std::string(escape, COLOR_ESCAPE_LENGTH);
}

// The text of a fixed-size field, at most size - 1 characters even when its
// terminator is missing.
std::string boundedText(const char *text, size_t size) {
    return std::string(text, strnlen(text, size - 1));
}

std::string signedNumber(int value) {
    // Zero counts as positive and reads "+0"; a negative number brings its own minus from
    // to_string.
    std::string text = value >= 0 ? "+" : "";
    return text += std::to_string(value);
}

const char *monsterClassName(int32_t index) {
    // The index comes from an item's vorpalEnemy, so it is checked before it reaches the
    // catalogue.
    if (index < 0 || index >= MONSTER_CLASS_COUNT) {
        return "unknown";
    }
    return monsterClassCatalog[index].name;
}

struct NameColors {
    std::string flavor;   // F: the flavour and the player's names
    std::string detail;   // D: numbers and hints
    std::string treasure; // T: the amulet and lumenstones
    std::string base;     // B: back to the base colour
};

NameColors nameColors(const Color *baseColor) {
    if (baseColor == nullptr) {
        return {};
    }
    // The multiplier works on copies, since the message colours are shared. Gray is used below as
    // it is, untinted by the base colour.
    Color flavor = backgroundMessageColor;
    applyColorMultiplier(&flavor, baseColor);
    Color treasure = itemMessageColor;
    applyColorMultiplier(&treasure, baseColor);
    // The values fill NameColors by position, so their order must follow the members: flavour,
    // detail, treasure, base.
    return {colorEscape(&flavor), colorEscape(&gray), colorEscape(&treasure), colorEscape(baseColor)};
}

// "%s of %s", "%s called %s", or the flavour before the noun: the name of an
// item whose kind hides behind a flavour until it is known.
std::string flavoredName(const ItemKind &kind, const char *noun, const std::string &plural, bool nounFirst,
                         const NameColors &c) {
    const std::string flavor = boundedText(kind.flavor, ITEM_FLAVOR_LENGTH);
    // This is the flag of the kind's row, not the item's ITEM_IDENTIFIED, so learning one potion
    // names the others of its kind. It is tested before the player's own title, which gives way
    // once the kind is known.
    if (kind.identified || rogue.playbackOmniscient) {
        return noun + plural + " of " + kind.name;
    }
    if (kind.called) {
        return noun + plural + " called " + c.flavor + boundedText(kind.callTitle, ITEM_CALL_TITLE_LENGTH) + c.base;
    }
    // The word order differs only while the kind is neither known nor called: a scroll reads
    // scroll entitled "...", while a potion gets its flavour in front, as in "pink potion".
    if (nounFirst) { // scrolls
        return noun + plural + " entitled " + c.flavor + "\"" + flavor + "\"" + c.base;
    }
    return c.flavor + flavor + c.base + " " + noun + plural;
}

std::string weaponName(const Item *theItem, const ItemKind &kind, const std::string &plural, bool details,
                       const NameColors &c) {
    std::string name = kind.name + plural;
    if (!details) {
        return name;
    }
    const bool omniscient = rogue.playbackOmniscient;
    // The name grows outward from the noun: enchantment in front, then runic and strength behind,
    // as in "+2 sword of ... <14>".
    if ((theItem->flags & ITEM_IDENTIFIED) || omniscient) {
        name = signedNumber(theItem->enchant1) + " " + name;
    }
    if (theItem->flags & ITEM_RUNIC) {
        // The runic has its own flag, so it can be named while the enchantment is still hidden,
        // and the other way round.
        const bool runicKnown = (theItem->flags & ITEM_RUNIC_IDENTIFIED) || omniscient;
        if (runicKnown) {
            // Slaying is named after its monster class rather than from weaponRunicNames. An
            // enchant2 outside the table adds no suffix, which also keeps the index in range.
            if (theItem->enchant2 == W_SLAYING) {
                name += std::string(" of ") + monsterClassName(theItem->vorpalEnemy) + " slaying" + c.detail;
            } else if (theItem->enchant2 >= 0 && theItem->enchant2 < NUMBER_WEAPON_RUNIC_KINDS) {
                name += std::string(" of ") + weaponRunicNames[theItem->enchant2] + c.detail;
            }
        } else if (theItem->flags & (ITEM_IDENTIFIED | ITEM_RUNIC_HINTED)) {
            // Without either flag the name gives no sign that the weapon carries a runic at all.
            name += c.detail + " (unknown runic)";
        }
    }
    return name + c.detail + " <" + std::to_string(theItem->strengthRequired) + ">";
}

std::string armorName(const Item *theItem, const ItemKind &kind, bool details, const NameColors &c) {
    std::string name = kind.name;
    if (!details) {
        return name;
    }
    const bool omniscient = rogue.playbackOmniscient;
    const bool runicKnown = (theItem->flags & ITEM_RUNIC_IDENTIFIED) || omniscient;
    if ((theItem->flags & ITEM_RUNIC) && runicKnown) {
        if (theItem->enchant2 == A_IMMUNITY) {
            name += std::string(" of ") + monsterClassName(theItem->vorpalEnemy) + " immunity";
        } else if (theItem->enchant2 >= 0 && theItem->enchant2 < NUMBER_ARMOR_RUNIC_KINDS) {
            name += std::string(" of ") + armorRunicNames[theItem->enchant2];
        }
    }
    if ((theItem->flags & ITEM_IDENTIFIED) || omniscient) {
        const int enchant = theItem->enchant1;
        // The armour value is divided by ten, dropping the remainder, before the enchantment is
        // added: armor 70 at enchantment -1 shows as [6].
        const std::string shown = std::string("[") + std::to_string(theItem->armor / 10 + enchant) + "]<"
            + std::to_string(theItem->strengthRequired) + ">";
        // Unlike a weapon, identified armour at enchantment 0 gets no "+0" in front; the bracketed
        // value alone tells that it is identified.
        if (enchant != 0) {
            name = signedNumber(enchant) + " " + name + c.detail + " " + shown;
        } else {
            name += c.detail + " " + shown;
        }
    } else {
        // Unidentified armour shows its strength requirement but no armour value, because that
        // value would give the enchantment away.
        name += c.detail + " <" + std::to_string(theItem->strengthRequired) + ">";
    }
    if ((theItem->flags & ITEM_RUNIC) && (theItem->flags & (ITEM_IDENTIFIED | ITEM_RUNIC_HINTED)) && !runicKnown) {
        name += " (unknown runic)";
    }
    return name;
}

std::string staffDetails(const Item *theItem, const NameColors &c) {
    // The fuller knowledge is tested first: an identified staff shows "[2/3]", one whose maximum
    // alone is known "[?/3]", any other nothing.
    if ((theItem->flags & ITEM_IDENTIFIED) || rogue.playbackOmniscient) {
        return c.detail + " [" + std::to_string(theItem->charges) + "/" + std::to_string(theItem->enchant1) + "]";
    }
    if (theItem->flags & ITEM_MAX_CHARGES_KNOWN) {
        return c.detail + " [?/" + std::to_string(theItem->enchant1) + "]";
    }
    return "";
}

std::string wandDetails(const Item *theItem, const NameColors &c) {
    // Either flag is enough for a wand, which has a single number to show. Failing that, the name
    // falls back on the uses counted in enchant2, the field that holds the runic on weapons and
    // armour.
    if ((theItem->flags & (ITEM_IDENTIFIED | ITEM_MAX_CHARGES_KNOWN)) || rogue.playbackOmniscient) {
        return c.detail + " [" + std::to_string(theItem->charges) + "]";
    }
    if (theItem->enchant2 > 2) {
        return c.detail + " (used " + std::to_string(theItem->enchant2) + " times)";
    }
    if (theItem->enchant2 == 2) {
        return c.detail + " (used twice)";
    }
    if (theItem->enchant2 == 1) {
        return c.detail + " (used once)";
    }
    return "";
}

std::string charmName(const Item *theItem, const ItemKind &kind, const std::string &plural, bool details,
                      const NameColors &c) {
    std::string name = kind.name + std::string(" charm") + plural;
    if (!details) {
        return name;
    }
    // The enchantment of a charm is shown without asking for ITEM_IDENTIFIED.
    name = signedNumber(theItem->enchant1) + " " + name;
    if (theItem->charges > 0) {
        const int32_t delay = charmRechargeDelay(theItem->kind, theItem->enchant1);
        // For a charm, charges holds what is left of the recharge delay. With a delay of 500 and
        // 125 left, (500 - 125) * 100 / 500 gives 75%. Multiplying first keeps the integer
        // division from rounding to 0, and the test avoids dividing by a delay of 0.
        const int32_t percent = delay > 0 ? (delay - theItem->charges) * 100 / delay : 100;
        name += " " + c.detail + "(" + std::to_string(percent) + "%)";
    } else if (theItem->charges == 0) {
        name += c.detail + " (ready)";
    }
    return name;
}

// The name without article or inscription; "" for an unknown category or kind.
std::string bareName(const Item *theItem, bool details, const NameColors &c) {
    const std::string plural = theItem->quantity > 1 ? "s" : "";
    // These three have no kind table, so they must be named before itemKindOf, whose nullptr would
    // turn them into an unknown item.
    if (theItem->category & (GOLD | AMULET | GEM)) {
        switch (theItem->category) {
        case GOLD: return "gold piece" + plural;
        case AMULET: return c.treasure + "Amulet" + plural + " of Yendor" + c.base;
        case GEM:
            return c.treasure + "lumenstone" + plural + c.base + " from depth " + std::to_string(theItem->originDepth);
        default: return "";
        }
    }
    const ItemKind *kind = itemKindOf(theItem);
    if (kind == nullptr) {
        return "";
    }
    switch (theItem->category) {
    case FOOD:
        if (theItem->kind == MANGO) {
            return "mango" + plural;
        }
        // One ration is just "food", which article() turns into "some food"; three read "3 rations
        // of food".
        return theItem->quantity == 1 ? "food" : "ration" + plural + " of food";
    case WEAPON: return weaponName(theItem, *kind, plural, details, c);
    case ARMOR: return armorName(theItem, *kind, details, c);
    case POTION: return flavoredName(*kind, "potion", plural, false, c);
    case SCROLL: return flavoredName(*kind, "scroll", plural, true, c);
    case STAFF: return flavoredName(*kind, "staff", plural, false, c) + (details ? staffDetails(theItem, c) : "");
    case WAND: return flavoredName(*kind, "wand", plural, false, c) + (details ? wandDetails(theItem, c) : "");
    case RING: {
        std::string name = flavoredName(*kind, "ring", plural, false, c);
        // The number goes before the whole flavoured name, so a ring can show its enchantment even
        // while its kind is still hidden.
        if (details && ((theItem->flags & ITEM_IDENTIFIED) || rogue.playbackOmniscient)) {
            name = signedNumber(theItem->enchant1) + " " + name;
        }
        return name;
    }
    case CHARM: return charmName(theItem, *kind, plural, details, c);
    case KEY:
        // The depth is mentioned only when the key comes from another depth than the present one,
        // where it tells the player where the key belongs.
        if (details && theItem->originDepth > 0 && theItem->originDepth != rogue.depth) {
            return kind->name + plural + c.detail + " from depth " + std::to_string(theItem->originDepth);
        }
        return kind->name;
    default: return "";
    }
}

std::string article(const Item *theItem, const std::string &name) {
    // The count comes first because it replaces every other article: two or more of anything read
    // "2 ", even rations and armour.
    if (theItem->quantity > 1) {
        return std::to_string(theItem->quantity) + " ";
    }
    if (theItem->category & AMULET) {
        return "the ";
    }
    if (theItem->category == FOOD && theItem->kind == RATION) {
        return "some ";
    }
    if (theItem->category & ARMOR) {
        return "";
    }
    // The choice looks at the finished name, so "+1 axe" takes "a" because it begins with a sign,
    // and "unknown item" takes "an".
    return isVowelish(name.c_str()) ? "an " : "a ";
}

std::string itemNameText(const Item *theItem, bool includeDetails, bool includeArticle, const Color *baseColor) {
    const NameColors c = nameColors(baseColor);
    std::string name = bareName(theItem, includeDetails, c);
    // An empty name is bareName's signal for an unknown category or kind. It is replaced before
    // the article is chosen, so the article fits the replacement.
    if (name.empty()) {
        name = std::string("unknown item") + (theItem->quantity > 1 ? "s" : "");
    }
    if (includeArticle) {
        name = article(theItem, name) + name;
    }
    // The inscription is added last, so it has no say in the article, and it appears only when
    // details are asked for.
    if (includeDetails && theItem->inscription[0] != '\0') {
        name += std::string(" \"") + boundedText(theItem->inscription, INSCRIPTION_LENGTH) + "\"";
    }
    return name;
}

} // namespace

void itemName(const Item *theItem, char *root, size_t rootSize, bool includeDetails, bool includeArticle,
              const Color *baseColor) {
    // Without room for a terminator nothing can be written, and rootSize - 1 below would wrap
    // around to a huge size.
    if (rootSize == 0) {
        return;
    }
    const std::string name = itemNameText(theItem, includeDetails, includeArticle, baseColor);
    size_t length = std::min(name.size(), rootSize - 1);
    if (length < name.size()) {
        // Never leave part of a colour escape at the cut.
        for (size_t i = 0; i < length;) {
            if (name[i] == COLOR_ESCAPE) {
                // With room for 10 bytes and a four-byte escape starting at 8, the escape would
                // end at 12, so the text is cut back to 8.
                if (i + COLOR_ESCAPE_LENGTH > length) {
                    length = i;
                    break;
                }
                // Stepping over the whole escape keeps its colour bytes from being read as text or
                // as the start of another escape.
                i += COLOR_ESCAPE_LENGTH;
            } else {
                i++;
            }
        }
    }
    std::memcpy(root, name.data(), length);
    root[length] = '\0';
}

bool isVowelish(const char *theWord) {
    // Names may open with one or more colour escapes; the article depends on the first letter the
    // player sees.
    while (theWord[0] == COLOR_ESCAPE && colorEscapeAt(theWord, 0)) {
        theWord += COLOR_ESCAPE_LENGTH;
    }
    // The buffer starts zeroed and the loop leaves its last byte alone, so the word stays
    // terminated even when it is cut. An empty word leaves word[0] at zero and takes "a".
    char word[ITEM_CALL_TITLE_LENGTH] = {};
    for (int i = 0; i < ITEM_CALL_TITLE_LENGTH - 1 && theWord[i] != '\0'; i++) {
        word[i] = theWord[i];
        upperCase(&word[i]);
    }
    // These beginnings are spelled with a vowel but spoken with a "y" sound, as in "unicorn" or
    // "eucalyptus", so they take "a".
    if (std::strncmp(word, "UNI", 3) == 0 || std::strncmp(word, "EU", 2) == 0) {
        return false;
    }
    return word[0] == 'A' || word[0] == 'E' || word[0] == 'I' || word[0] == 'O' || word[0] == 'U';
}

bool inscribeItem(Item *theItem) {
    char oldInscription[INSCRIPTION_LENGTH];
    // The inscription is blanked while the prompt is built, so that the item is named without its
    // old text. It has to be put back before the player is asked, because cancelling returns
    // straight away.
    std::memcpy(oldInscription, theItem->inscription, INSCRIPTION_LENGTH);
    theItem->inscription[0] = '\0';
    char nameOfItem[ITEM_NAME_LENGTH];
    itemName(theItem, nameOfItem, sizeof(nameOfItem), true, true, nullptr);
    std::memcpy(theItem->inscription, oldInscription, INSCRIPTION_LENGTH);

    char prompt[ITEM_NAME_LENGTH + 16];
    std::snprintf(prompt, sizeof(prompt), "inscribe: %s \"", nameOfItem);
    const int16_t promptLength = strLenWithoutEscapes(prompt);
    // The limit counts visible characters, without escapes. A prompt of 60 leaves 78 - 60 = 18 for
    // typing, one beyond 78 leaves 0, and one of 48 or fewer gets the fixed limit.
    const int16_t maxLength = promptLength > 48 ? static_cast<int16_t>(std::max(0, 78 - promptLength))
                                                : static_cast<int16_t>(ITEM_CALL_TITLE_LENGTH - 1);
    char itemText[INSCRIPTION_LENGTH];
    if (!getInputTextString(itemText, prompt, maxLength, "", "\"", TEXT_INPUT_NORMAL, false)) {
        return false; // the old inscription stays
    }
    // The size bound cuts an overlong entry and keeps the field terminated.
    std::snprintf(theItem->inscription, INSCRIPTION_LENGTH, "%s", itemText);
    confirmMessages();
    // The name is built again because the item now carries the new inscription, which the
    // confirming message is to show.
    itemName(theItem, nameOfItem, sizeof(nameOfItem), true, true, nullptr);
    char buf[ITEM_NAME_LENGTH + 16];
    std::snprintf(buf, sizeof(buf), "%s %s.", theItem->quantity > 1 ? "they're" : "it's", nameOfItem);
    messageWithColor(buf, &itemMessageColor, false);
    return true;
}
