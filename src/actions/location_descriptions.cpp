// The flavour line's sentence about a map cell: the player's own footing, a
// detected aura, a psychic emanation, a creature and what it is doing, an
// item, the terrain, or what is only remembered or expected, always from
// what the player perceives. The names of items as these sentences give them.
#include "actions/location_descriptions.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/item_kind_questions.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

// A sentence into a description buffer; one cut short at its end is still a sentence's start.
[[gnu::format(printf, 2, 3)]] void writeSentence(char *buf, const char *format, ...) {
    va_list args;
    va_start(args, format);
    // The bound is the fixed description length, not the size of buf, so every buffer passed in
    // must hold at least LOCATION_DESCRIPTION_LENGTH bytes.
    std::vsnprintf(buf, LOCATION_DESCRIPTION_LENGTH, format, args);
    va_end(args);
}

void copyBounded(char *buf, size_t bufSize, const char *text) {
    if (bufSize == 0) {
        return;
    }
    // The text goes through "%s" so that a percent sign in it is copied rather than read as a
    // format.
    std::snprintf(buf, bufSize, "%s", text);
}

void boundedItemName(const Item *theItem, char *buf, size_t bufSize, bool includeDetails, bool includeArticle) {
    itemName(theItem, buf, bufSize, includeDetails, includeArticle, nullptr);
}

bool omniscient() {
    return rogue.playbackOmniscient;
}

bool hallucinating() {
    // Omniscient playback overrides hallucination, so such a viewer gets the real names.
    return player.status[STATUS_HALLUCINATING] && !omniscient();
}

const TileType &topTile(int16_t x, int16_t y) {
    // There is no bounds check here: (x, y) must lie on the map. describeLocation tests this
    // before it gathers anything, and other callers of tileText and tileFlavor must do the same.
    return tileCatalog[pmap[x][y].layers[highestPriorityLayer(x, y, false)]];
}

// Everything a sentence about the cell draws on.
struct CellFacts {
    int16_t x;
    int16_t y;
    bool standsIn;    // creatures stand "in" the top layer rather than "on" it
    Item *item;       // on the floor here
    Creature *monst;  // live or dormant
    bool visible;     // visible in any way
};

// Collects what is really in the cell, whether or not the player perceives it. The functions that
// use the facts must therefore test visibility and canSeeMonster before they mention a creature or
// an item.
CellFacts gatherFacts(int16_t x, int16_t y) {
    CellFacts facts{};
    facts.x = x;
    facts.y = y;
    facts.standsIn = (topTile(x, y).mechFlags & TM_STAND_IN) != 0;
    facts.item = itemAtLoc(x, y);
    // A live creature takes precedence over a dormant one. With neither flag set, monst stays null
    // from the value initialisation above.
    if (pmap[x][y].flags & HAS_MONSTER) {
        facts.monst = monsterAtLoc(x, y);
    } else if (pmap[x][y].flags & HAS_DORMANT_MONSTER) {
        facts.monst = dormantMonsterAtLoc(x, y);
    }
    facts.visible = (pmap[x][y].flags & ANY_KIND_OF_VISIBLE) != 0;
    return facts;
}

const char *auraName(uint16_t glyph) {
    switch (glyph) {
    case 10739: return "benevolent magic";
    case 10738: return "malevolent magic";
    case 9792: return "the Amulet of Yendor";
    default: return "mysterious magic";
    }
}

bool showsDetectedMagic(const Item *theItem) {
    // Both conditions are needed: a detected item without a magic glyph has no aura to name, and
    // auraName would call it "mysterious magic".
    return theItem != nullptr && (theItem->flags & ITEM_MAGIC_DETECTED) && itemMagicChar(theItem) != 0;
}

// A detected item the player cannot see: on a cell out of sight, or carried
// by a creature the player cannot see.
const Item *itemKnownOnlyByAura(const CellFacts &facts) {
    if (!facts.visible && showsDetectedMagic(facts.item)) {
        return facts.item;
    }
    // This applies on a visible cell too, when the carrier itself is unseen. If an unseen floor
    // item also shows its magic, the check above has already returned that one.
    if (facts.monst != nullptr && !canSeeMonster(facts.monst) && showsDetectedMagic(facts.monst->carriedItem)) {
        return facts.monst->carriedItem;
    }
    return nullptr;
}

void describePsychicEmanation(char *buf, const CellFacts &facts) {
    const Creature *monst = facts.monst;
    // Size is judged by the glyph: a lowercase letter such as 'r' is small, and anything else,
    // such as 'D', is large. For a hallucinating player a coin flip replaces it.
    bool small = monst->info.displayChar >= 'a' && monst->info.displayChar <= 'z';
    if (hallucinating()) {
        small = rand_range(0, 1) == 1;
    }
    // On undiscovered ground the sentence ends in plain "here", so it does not reveal the terrain.
    // The other phrases carry a trailing space because the format joins place and object directly.
    const char *place = "here";
    const char *object = "";
    if (pmap[facts.x][facts.y].flags & DISCOVERED) {
        if (monst->bookkeepingFlags & BK_SUBMERGED) {
            place = "under ";
        } else if (monst->bookkeepingFlags & BK_IS_DORMANT) {
            place = "coming from within ";
        } else if (facts.standsIn) {
            place = "in ";
        } else {
            place = "over ";
        }
        object = tileText(facts.x, facts.y);
    }
    writeSentence(buf, "you can sense a %s psychic emanation %s%s.",
                  small ? "small" : "large", place, object);
}

// What the creature is doing, and whether it is "over" the cell rather than in or on it.
struct Activity {
    const char *phrase;
    bool over;
};

// The first matching case wins, so the order is part of the meaning. Physical restraints come
// before ways of moving, and the creature's state of mind is consulted last, when nothing about
// its body or the terrain decides the phrase.
Activity activityOf(const Creature *monst, bool moving, int16_t x, int16_t y) {
    const uint32_t behavior = monst->info.flags;
    const bool blocked = cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT);
    if (blocked && !(behavior & BEHAVIOR_LIVES_IN_WALLS)) {
        return {"is trapped", false};
    }
    if (blocked) {
        return {"is embedded", false};
    }
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        return {"is shackled in place", false};
    }
    if (monst->status[STATUS_PARALYZED]) {
        return {"is frozen in place", false};
    }
    if (monst->status[STATUS_STUCK]) {
        return {"is entangled", false};
    }
    // Tested before the terrain cases, so a flyer above deep water is flying, not swimming.
    // Paralysis and entanglement come earlier still, so a paralysed flyer is "frozen in place" and
    // is not placed "over" the cell.
    if (monst->status[STATUS_LEVITATING]) {
        return {moving ? "is flying" : "is hovering", true};
    }
    if (monsterCanSubmergeNow(monst)) {
        return {moving ? "is gliding" : "is drifting", false};
    }
    // Creatures with BEHAVIOR_SUBMERGES are left out and fall through to the later cases.
    if (cellHasTerrainFlag(x, y, T_DEEP_WATER | T_LAVA_KILLS) && !(behavior & BEHAVIOR_SUBMERGES)) {
        return {moving ? "is swimming" : "is struggling", false};
    }
    // Levitating creatures have already returned, so this describes one that hangs above a drop
    // without flying.
    if (cellHasTerrainFlag(x, y, T_DROPS_TO_NEXT_DEPTH)) {
        return {"is suspended in mid-air", true};
    }
    if (monst->status[STATUS_CONFUSED]) {
        return {"is staggering", false};
    }
    if ((behavior & BEHAVIOR_RESTRICTED_TO_LIQUID) && !cellHasTMFlag(x, y, TM_ALLOWS_SUBMERGING)) {
        return {"is lying", false};
    }
    if (behavior & BEHAVIOR_IMMOBILE) {
        return {"is resting", false};
    }
    switch (monst->creatureState) {
    case STATE_SLEEPING: return {"is sleeping", false};
    case STATE_HUNTING: return {moving ? "is charging" : "is standing", false};
    case STATE_WANDERING: return {moving ? "is wandering" : "is standing", false};
    case STATE_FLEEING: return {moving ? "is fleeing" : "is standing", false};
    case STATE_ALLY: return {moving ? "is following you" : "is standing", false};
    default: return {"is standing", false};
    }
}

bool creatureIsMoving(const Creature *monst) {
    // A zero stationary count is not enough: sleeping, captive, seized and immobile creatures, and
    // those that move only when activated, are described as still whatever the counter says.
    return monst->turnsSpentStationary == 0
        && !(monst->info.flags & (BEHAVIOR_IMMOBILE | BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED))
        && monst->creatureState != STATE_SLEEPING
        && !(monst->bookkeepingFlags & (BK_CAPTIVE | BK_SEIZED));
}

void describeCreature(char *buf, const CellFacts &facts) {
    Creature *monst = facts.monst;
    char subject[MONSTER_NAME_LENGTH];
    monsterName(subject, monst, true);
    const int16_t x = facts.x;
    const int16_t y = facts.y;
    // Gas outlines an invisible creature, and the sentence names the gas layer itself instead of
    // the top layer. It stops before the activity, so nothing more than the outline is told.
    if (pmap[x][y].layers[GAS_LAYER] != NOTHING && monst->status[STATUS_INVISIBLE]) {
        writeSentence(buf, "you can perceive the faint outline of %s in %s.", subject,
                      tileCatalog[pmap[x][y].layers[GAS_LAYER]].description);
        return;
    }
    const bool moving = creatureIsMoving(monst);
    const Activity activity = activityOf(monst, moving, x, y);
    char phrase[80];
    // Fire is added to the activity, as in "is fleeing, burning", except for creatures that burn
    // unceasingly, for which it is no news.
    std::snprintf(phrase, sizeof(phrase), "%s%s", activity.phrase,
                  (monst->status[STATUS_BURNING] && !(monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY)) ? ", burning"
                                                                                                       : "");
    // The item under it only when the player sees the cell itself.
    if (facts.item != nullptr && (facts.visible || omniscient())) {
        char object[LOCATION_DESCRIPTION_LENGTH];
        describedItemName(facts.item, object, sizeof(object));
        writeSentence(buf, "%s %s over %s.", subject, phrase, object);
        return;
    }
    // "over" from the activity wins. Otherwise the top layer and the movement choose: a charging
    // creature goes "through" a layer it stands in and "across" one it stands on, while a sleeping
    // one is "in" or "on" it.
    const char *place = activity.over ? "over"
        : facts.standsIn             ? (moving ? "through" : "in")
                                     : (moving ? "across" : "on");
    writeSentence(buf, "%s %s %s %s.", subject, phrase, place, tileText(x, y));
}

void describeItemLying(char *buf, const CellFacts &facts) {
    const Item *theItem = facts.item;
    char object[LOCATION_DESCRIPTION_LENGTH];
    describedItemName(theItem, object, sizeof(object));
    // Gold takes "are" whatever its quantity. While hallucinating the verb is singular, because
    // the name shown is then that of a random item with quantity 1.
    const bool plural = (theItem->quantity > 1 || theItem->category == GOLD) && !hallucinating();
    const bool enclosed = cellHasTerrainFlag(facts.x, facts.y, T_BLOCKS_MOVEMENT);
    const bool drifting = !enclosed && cellHasTerrainFlag(facts.x, facts.y, T_LAVA_KILLS | T_DEEP_WATER);
    // These words begin with a space because the format sets them directly after the verb. A
    // blocked cell counts as enclosed even if it also holds deep water or lava, so drifting is
    // ruled out there.
    const char *state = enclosed ? " enclosed" : drifting ? " drifting" : " lying";
    const char *preposition = facts.standsIn ? (drifting ? "through" : "in") : (drifting ? "across" : "on");
    writeSentence(buf, "%s %s%s %s %s.", object, plural ? "are" : "is", state,
                  preposition, tileText(facts.x, facts.y));
}

// Steps for a creature, an item or the bare terrain of a cell the player perceives.
void describePerceivedCell(char *buf, const CellFacts &facts) {
    // A creature the player cannot see is passed over without a word, and the item or terrain is
    // described as if the cell were otherwise empty.
    if (facts.monst != nullptr && (canSeeMonster(facts.monst) || omniscient())) {
        describeCreature(buf, facts);
    } else if (facts.item != nullptr) {
        describeItemLying(buf, facts);
    } else {
        // "see" needs the VISIBLE flag itself; a cell perceived in another way, or shown by
        // omniscience, is "sensed".
        writeSentence(buf, "you %s %s.",
                      (pmap[facts.x][facts.y].flags & VISIBLE) ? "see" : "sense", tileText(facts.x, facts.y));
    }
}

void describeRememberedCell(char *buf, const CellFacts &facts) {
    const MapCell &cell = pmap[facts.x][facts.y];
    // Works from the remembered fields, not the current layers, so a change the player has not
    // witnessed does not show up in the sentence.
    const char *remembered = tileCatalog[cell.rememberedTerrain].description;
    if (cell.flags & DISCOVERED) {
        char object[LOCATION_DESCRIPTION_LENGTH];
        if (cell.rememberedItemCategory != 0) {
            if (hallucinating()) {
                describeHallucinatedItem(object, sizeof(object));
            } else {
                describedItemBasedOnParameters(static_cast<int16_t>(cell.rememberedItemCategory),
                                               cell.rememberedItemKind, cell.rememberedItemQuantity, object,
                                               sizeof(object));
            }
        } else {
            copyBounded(object, sizeof(object), remembered);
        }
        // A cell that is neither discovered nor magic mapped matches no branch, and buf keeps the
        // empty text describeLocation put there.
        writeSentence(buf, "you remember seeing %s here.", object);
    } else if (cell.flags & MAGIC_MAPPED) {
        writeSentence(buf, "you expect %s to be here.", remembered);
    }
}

// The categories a hallucination may show (keys are never imagined).
constexpr std::array<uint16_t, 12> hallucinatedCategories = {
    FOOD, WEAPON, ARMOR, POTION, SCROLL, STAFF, WAND, RING, CHARM, GOLD, AMULET, GEM,
};

} // namespace

const char *tileText(int16_t x, int16_t y) {
    return topTile(x, y).description;
}

// An ordinary definition, so the linker prefers it to the weak one in environment_standins.cpp;
// the same holds for describeLocation.
const char *tileFlavor(int16_t x, int16_t y) {
    return topTile(x, y).flavorText;
}

void describedItemName(const Item *theItem, char *buf, size_t bufSize) {
    if (hallucinating()) {
        describeHallucinatedItem(buf, bufSize);
        return;
    }
    boundedItemName(theItem, buf, bufSize, !(theItem->category & (WEAPON | ARMOR)), true);
}

void describedItemBasedOnParameters(int16_t theCategory, int16_t theKind, int16_t theQuantity, char *buf,
                                    size_t bufSize) {
    // A temporary item used for its name alone. The fields not set below are zero, which is one
    // reason to ask for the name without details.
    Item sample{};
    sample.category = static_cast<uint16_t>(theCategory);
    sample.kind = theKind;
    sample.quantity = theQuantity;
    sample.displayChar = '&';
    // What the player saw lay on this depth: a key or lumenstone names the depth it is from only when it is another.
    sample.originDepth = rogue.depth;
    boundedItemName(&sample, buf, bufSize, false, true);
}

void describeHallucinatedItem(char *buf, size_t bufSize) {
    // Needed here as well as in describeLocation, because describedItemName can be called from
    // elsewhere and would otherwise draw from whichever stream is current.
    CosmeticRNG cosmetic;
    const uint16_t category = hallucinatedCategories[rand_range(0, hallucinatedCategories.size() - 1)];
    const int16_t kinds = itemKindCount(category);
    // rand_range includes both ends, so five kinds give 0 to 4. A category without kinds takes
    // kind 0 instead of asking for the range 0 to -1.
    const int16_t kind = kinds > 0 ? static_cast<int16_t>(rand_range(0, kinds - 1)) : 0;
    describedItemBasedOnParameters(static_cast<int16_t>(category), kind, 1, buf, bufSize);
}

// Tries the sources of knowledge in a fixed order, and the first that applies writes the whole
// sentence: the player's own cell, an aura, an emanation, a perceived cell, a creature seen on an
// unseen cell, and last memory.
void describeLocation(char *buf, int16_t x, int16_t y) {
    CosmeticRNG cosmetic;
    // Emptied first, so a position off the map or a cell the player knows nothing of yields an
    // empty text and not the buffer's old contents.
    buf[0] = '\0';
    if (!isInMap(x, y)) {
        return;
    }
    if (x == player.loc.x && y == player.loc.y) {
        if (player.status[STATUS_LEVITATING]) {
            writeSentence(buf, "you are hovering above %s.", tileText(x, y));
        } else {
            copyBounded(buf, LOCATION_DESCRIPTION_LENGTH, tileFlavor(x, y));
        }
        return;
    }

    const CellFacts facts = gatherFacts(x, y);
    // With omniscience the real item can be named, so the vaguer aura is skipped.
    if (!omniscient()) {
        if (const Item *aura = itemKnownOnlyByAura(facts)) {
            writeSentence(buf, "you can detect the aura of %s here.",
                          auraName(itemMagicChar(aura)));
            return;
        }
    }
    // Comes before the visibility test: a creature that is revealed but unseen is reported even on
    // a cell in plain view, where describePerceivedCell would leave it out.
    if (facts.monst != nullptr && !canSeeMonster(facts.monst) && monsterRevealed(facts.monst)) {
        describePsychicEmanation(buf, facts);
        return;
    }
    if (facts.visible || omniscient()) {
        describePerceivedCell(buf, facts);
        return;
    }
    if (facts.monst != nullptr && canSeeMonster(facts.monst)) {
        describeCreature(buf, facts); // sensed where the cell itself is not
        return;
    }
    describeRememberedCell(buf, facts);
}

void printLocationDescription(int16_t x, int16_t y) {
    char buf[LOCATION_DESCRIPTION_LENGTH];
    describeLocation(buf, x, y);
    flavorMessage(buf);
}
