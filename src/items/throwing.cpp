// Throwing: the throw command, the flight of one thrown object along the bolt
// line (for the player and for any monster that hurls), what it does to the
// first creature or wall it meets, how a flask shatters and where the object
// comes to rest.
#include "items/throwing.h"

#include <algorithm>
#include <cstdio>

#include "actions/location_descriptions.h"
#include "combat/attack.h"
#include "combat/runics.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/item_tables.h"
#include "data/tile_catalog.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_generation.h"
#include "items/items.h"
#include "items/pack.h"
#include "platform/console.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/inventory_window.h"
#include "ui/messages.h"

namespace {

// Room for two item names, a monster name and 100 characters of fixed wording. The snprintf calls
// that fill such buffers cut longer text short.
constexpr size_t THROW_TEXT_LENGTH = 2 * ITEM_NAME_LENGTH + MONSTER_NAME_LENGTH + 100;

// Both tests are needed, because a kind number means something only within its category. These
// darts are weapons that never strike a blow in throwItem: they burst or land instead.
bool isIncendiaryDart(const Item *theItem) {
    return (theItem->category & WEAPON) && theItem->kind == INCENDIARY_DART;
}

// A creature the flying object meets there: submerged ones are passed over.
Creature *creatureInTheWay(int16_t x, int16_t y) {
    // The player counts as well, so a monster's throw can be stopped by the player. Callers get
    // null both for an empty cell and for a submerged creature, and the flight then goes on.
    if (!(pmap[x][y].flags & (HAS_PLAYER | HAS_MONSTER))) {
        return nullptr;
    }
    Creature *monst = monsterAtLoc(x, y);
    if (monst == nullptr || (monst->bookkeepingFlags & BK_SUBMERGED)) {
        return nullptr;
    }
    return monst;
}

// The object comes to rest on the nearest cell that can hold it.
void landItem(Item *theItem, int16_t x, int16_t y) {
    // Cells that already hold an item are excluded along with blocking terrain, so a dart falling
    // on an occupied cell slides to a neighbour that qualifies.
    Pos loc;
    if (!getQualifyingLocNear(&loc, x, y, true, nullptr, T_BLOCKS_MOVEMENT | T_BLOCKS_ITEMS, HAS_ITEM, false,
                              false)) {
        loc = Pos{x, y}; // nowhere else: it stays where it fell
    }
    placeItem(theItem, loc.x, loc.y);
    refreshDungeonCell(loc.x, loc.y);
}

// Consumes the dart: it is deleted here, so the caller must not touch it afterwards. The creature
// is looked up after the explosion is spawned, so only one still standing there is exposed to the
// fire.
void burstIncendiaryDart(Item *theItem, int16_t x, int16_t y) {
    spawnDungeonFeature(x, y, DF_DART_EXPLOSION, true, false);
    if (pmap[x][y].flags & (HAS_PLAYER | HAS_MONSTER)) {
        if (Creature *monst = monsterAtLoc(x, y)) {
            exposeCreatureToFire(monst);
        }
    }
    deleteItem(theItem);
}

// One potion kind that does something when it breaks. The flag sets whether the text is printed
// before the feature is spawned, and so ahead of any message the spawning brings, or after it.
struct ShatterEffect {
    PotionKind kind;
    const char *text;
    bool textBeforeFeature;
    DungeonFeatureIndex feature;
};

// A kind without a row here falls through to the harmless splash in shatterPotion, so a new potion
// with an effect when thrown needs its own row.
constexpr ShatterEffect shatterEffects[] = {
    {POTION_CAUSTIC_GAS, "the flask shatters and a deadly purple cloud billows out!", false,
     DF_POISON_GAS_CLOUD_POTION},
    {POTION_PARALYSIS, "the flask shatters and a cloud of pink gas billows out!", false,
     DF_PARALYSIS_GAS_CLOUD_POTION},
    {POTION_CONFUSION, "the flask shatters and a multi-hued cloud billows out!", false,
     DF_CONFUSION_GAS_CLOUD_POTION},
    {POTION_INCINERATION, "the flask shatters and its contents burst violently into flame!", true,
     DF_INCINERATION_POTION},
    {POTION_DARKNESS, "the flask shatters and the lights in the area start fading.", false, DF_DARKNESS_POTION},
    {POTION_DESCENT, "as the flask shatters, the ground vanishes!", true, DF_HOLE_POTION},
    {POTION_CREEPING_DEATH, "the flask shatters and deadly spores spill out!", true, DF_LICHEN_SPREAD},
};

// The flask breaks at (x, y). A harmless splash is told of the cell it
// struck (splashCell): the wall it hit, though it broke in front of it.
void shatterPotion(Item *theItem, int16_t x, int16_t y, Pos splashCell) {
    for (const ShatterEffect &effect : shatterEffects) {
        if (effect.kind != theItem->kind) {
            continue;
        }
        if (effect.textBeforeFeature) {
            message(effect.text, false);
        }
        spawnDungeonFeature(x, y, effect.feature, true, false);
        if (!effect.textBeforeFeature) {
            message(effect.text, false);
        }
        // Must come before deleteItem, as it still reads the flask. The return then keeps the
        // freed item away from the splash code below.
        autoIdentify(theItem);
        refreshDungeonCell(x, y);
        deleteItem(theItem);
        return;
    }

    // From here on only the wording depends on the struck cell. A flask that hits a wall at (6,3)
    // breaks at (5,3), yet the text says it splashes against the wall. Blocking terrain is tested
    // first, so it wins over "into".
    const int16_t sx = splashCell.x;
    const int16_t sy = splashCell.y;
    const char *preposition = "on";
    if (cellHasTerrainFlag(sx, sy, T_BLOCKS_MOVEMENT)) {
        preposition = "against";
    } else if (tileCatalog[pmap[sx][sy].layers[highestPriorityLayer(sx, sy, false)]].mechFlags & TM_STAND_IN) {
        preposition = "into";
    }
    char buf[THROW_TEXT_LENGTH];
    std::snprintf(buf, sizeof(buf), "the flask shatters and %s liquid splashes harmlessly %s %s.",
                  potionTable[theItem->kind].flavor, preposition, tileText(sx, sy));
    message(buf, false);
    // Among the harmless splashes only hallucination can be identified, and only if its magic was
    // already detected; for the others the message gives just the colour of the liquid.
    if (theItem->kind == POTION_HALLUCINATION && (theItem->flags & ITEM_MAGIC_DETECTED)) {
        autoIdentify(theItem);
    }
    deleteItem(theItem);
}

// Where a flight ended without a blow: a flask breaks (unless it drops down
// a hole, to break nothing here), a fire dart bursts, anything else lands.
void endOfFlight(Item *theItem, int16_t x, int16_t y) {
    // Each branch gives the item away: shattering and bursting delete it, landing hands it to the
    // floor. Callers must not use the pointer afterwards.
    if (theItem->category & POTION) {
        if (cellHasTerrainFlag(x, y, T_DROPS_TO_NEXT_DEPTH)) {
            landItem(theItem, x, y);
        } else {
            shatterPotion(theItem, x, y, Pos{x, y});
        }
    } else if (isIncendiaryDart(theItem)) {
        burstIncendiaryDart(theItem, x, y);
    } else {
        landItem(theItem, x, y);
    }
}

// A layer that promotes when entered and is itself a barrier (a glass wall,
// a lever in the wall): the object strikes it; NO_LAYER when there is none.
int16_t promotingBarrierLayer(int16_t x, int16_t y) {
    // Both flags must sit on the same layer: a trigger on one layer beneath a barrier on another
    // does not count. The lowest matching layer wins, and since 0 is a valid layer callers must
    // test for >= 0.
    for (int16_t layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if ((tile.mechFlags & TM_PROMOTES_ON_PLAYER_ENTRY) && (tile.flags & T_BLOCKS_MOVEMENT)) {
            return layer;
        }
    }
    return -1;
}

// The object flying over a cell the player perceives; false once a key has
// asked for no more pauses.
bool drawFlyingItem(const Item *theItem, int16_t x, int16_t y, bool pausing) {
    const uint32_t flags = pmap[x][y].flags;
    // An unseen cell is neither drawn nor paused on, so a flight out of sight takes no visible
    // time.
    if (!(flags & ANY_KIND_OF_VISIBLE)) {
        return pausing;
    }
    Color color = theItem->foreColor ? *theItem->foreColor : white;
    // A cell in direct sight is tinted by the light falling on it; one perceived in another way
    // gets the clairvoyance tint.
    if (flags & VISIBLE) {
        Color light;
        colorMultiplierFromDungeonLight(x, y, &light);
        applyColorMultiplier(&color, &light);
    } else {
        applyColorMultiplier(&color, &clairvoyanceColor);
    }
    plotForegroundChar(theItem->displayChar, x, y, &color, false);
    // Once pausing is false the wait is skipped for the rest of the flight, because the caller
    // passes the result back in for the next cell. The refresh below erases the object, so it
    // leaves no trail.
    if (pausing && pauseQuelmo(25)) {
        pausing = false;
    }
    refreshDungeonCell(x, y);
    return pausing;
}

// Names a local copy with quantity 1, which gives the singular name without touching the real
// stack. The buffer must hold ITEM_NAME_LENGTH characters, as that size is assumed here.
void nameSingle(const Item *theItem, char *name, bool includeArticle) {
    Item single = *theItem;
    single.quantity = 1;
    itemName(&single, name, ITEM_NAME_LENGTH, false, includeArticle, nullptr);
}

} // namespace

// Strength 18 with weakness 2 counts as 16 and gives 2 x 16 - 12 = 20 cells. Anything below 14
// counts as 14, so the range never drops under 16.
int16_t maxThrowDistance() {
    return static_cast<int16_t>(2 * std::max<int16_t>(static_cast<int16_t>(rogue.strength - player.weaknessAmount), 14)
                                - 12);
}

// Takes over the item: by the time it returns, the object has been deleted or placed on the floor.
// It must therefore be a loose record that belongs to no chain, as throwCommand and its copy show.
void throwItem(Item *theItem, Creature *thrower, Pos targetLoc, int16_t maxDistance) {
    theItem->flags |= ITEM_PLAYER_AVOIDS;
    Pos path[MAX_BOLT_LENGTH];
    int16_t numCells = getLineCoordinates(path, thrower->loc, targetLoc);
    // The path starts with the cell after the thrower's own, so the index doubles as distance: a
    // limit of 16 leaves path[0] to path[15].
    numCells = std::min(numCells, maxDistance);
    thrower->ticksUntilTurn = thrower->attackDuration;

    if (thrower != &player && (pmap[thrower->loc.x][thrower->loc.y].flags & IN_FIELD_OF_VIEW)) {
        char throwerName[MONSTER_NAME_LENGTH];
        char name[ITEM_NAME_LENGTH];
        char buf[THROW_TEXT_LENGTH];
        monsterName(throwerName, thrower, true);
        itemName(theItem, name, sizeof(name), false, true, nullptr);
        std::snprintf(buf, sizeof(buf), "%s hurls %s.", throwerName, name);
        message(buf, false);
    }

    // If the path has no cells the loop never runs, and the flight ends on the thrower's own cell.
    int16_t x = thrower->loc.x;
    int16_t y = thrower->loc.y;
    bool pausing = true;
    for (int16_t i = 0; i < numCells; i++) {
        x = path[i].x;
        y = path[i].y;

        // Creatures are tested before terrain, so one standing in a blocking cell is met first.
        // Flasks and fire darts skip the hit roll and break or burst in endOfFlight, on the
        // creature's cell.
        if (Creature *monst = creatureInTheWay(x, y)) {
            if ((theItem->category & WEAPON) && !isIncendiaryDart(theItem)
                && hitMonsterWithProjectileWeapon(thrower, monst, theItem)) {
                deleteItem(theItem); // spent in the blow
                return;
            }
            break; // a miss drops at the creature's feet; a flask breaks on it
        }

        // Terrain that blocks only sight also stops the object. A fire dart bursts inside such a
        // cell if it can burn, or if it holds an occupant that creatureInTheWay passed over;
        // against bare stone it simply lands unburnt.
        if (cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION)) {
            if (isIncendiaryDart(theItem)
                && (cellHasTerrainFlag(x, y, T_FLAMMABLE) || (pmap[x][y].flags & (HAS_MONSTER | HAS_PLAYER)))) {
                burstIncendiaryDart(theItem, x, y);
                return;
            }
            const Pos struck = {x, y};
            const int16_t barrier = cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) ? promotingBarrierLayer(x, y) : -1;
            // The flavour text is read before promoteTile, which may replace the tile. The
            // position stays on the barrier's cell, so landing is worked out from there with the
            // terrain as the promotion left it.
            if (barrier >= 0) {
                const char *flavor = tileCatalog[pmap[x][y].layers[barrier]].flavorText;
                if (flavor[0]) {
                    message(flavor, false);
                }
                promoteTile(x, y, static_cast<TerrainLayer>(barrier), false);
            } else if (i > 0) {
                x = path[i - 1].x;
                y = path[i - 1].y;
            } else {
                x = thrower->loc.x;
                y = thrower->loc.y;
            }
            if (theItem->category & POTION) {
                shatterPotion(theItem, x, y, struck);
            } else {
                landItem(theItem, x, y);
            }
            return;
        }

        pausing = drawFlyingItem(theItem, x, y, pausing);
        // The line can run on past the target, so the flight has to be stopped here.
        if (x == targetLoc.x && y == targetLoc.y) {
            break;
        }
    }
    // Reached after a miss, a flask or fire dart meeting a creature, arrival at the target, or
    // running out of range.
    endOfFlight(theItem, x, y);
}

// Rolls the throw and applies the whole blow, but never deletes the weapon: on true the caller
// must dispose of it, on false the caller still has to land it. A non-weapon is turned away before
// anything changes.
bool hitMonsterWithProjectileWeapon(Creature *thrower, Creature *monst, Item *theItem) {
    if (!(theItem->category & WEAPON)) {
        return false;
    }
    char weaponName[ITEM_NAME_LENGTH];
    char targetName[MONSTER_NAME_LENGTH];
    char buf[THROW_TEXT_LENGTH];
    // Both names are taken before the blow, as the messages are printed after the target may have
    // died.
    itemName(theItem, weaponName, sizeof(weaponName), false, false, nullptr);
    monsterName(targetName, monst, true);

    // Done before the roll, so even a miss breaks the trance.
    monst->status[STATUS_ENTRANCED] = 0;
    // Being thrown at makes a monster hunt, hit or miss. A frightened one has its fright cut to 1,
    // say from 20, and turns back. One that flees without being frightened keeps fleeing, and
    // captives and allies keep their state.
    if (monst != &player && monst->creatureMode != MODE_PERM_FLEEING) {
        const bool captive = monst->bookkeepingFlags & BK_CAPTIVE;
        if (monst->creatureState == STATE_FLEEING) {
            if (monst->status[STATUS_FRIGHTENED] && !captive) {
                monst->creatureState = STATE_HUNTING;
                monst->status[STATUS_FRIGHTENED] = 1;
            }
        } else if (!captive && monst->creatureState != STATE_ALLY) {
            monst->creatureState = STATE_HUNTING;
            if (monst->status[STATUS_FRIGHTENED]) {
                monst->status[STATUS_FRIGHTENED] = 1;
            }
        }
    }

    bool hit;
    if (thrower == &player) {
        // The throw is aimed with the thrown weapon's own accuracy.
        Item *wielded = rogue.weapon;
        // attackHit takes no weapon argument, so the thrown one is put in hand for the roll. It
        // must be out again before returning, because a hit makes the caller delete it and
        // rogue.weapon would be left pointing at freed memory.
        equipItem(theItem, true, nullptr);
        hit = attackHit(&player, monst);
        if (wielded != nullptr) {
            equipItem(wielded, true, nullptr);
        } else {
            unequipItem(theItem, true);
        }
    } else {
        hit = attackHit(thrower, monst);
    }

    if (!hit) {
        theItem->flags &= ~ITEM_PLAYER_AVOIDS; // the player may pick it up again
        std::snprintf(buf, sizeof(buf), "the %s missed %s.", weaponName, targetName);
        message(buf, false);
        return false;
    }

    // A roll of 5 with a fraction of 1.5 x FP_ONE gives 7, as the half is cut off. Immune targets
    // keep 0, yet the blow still counts as a hit and uses up the weapon.
    int16_t damage = 0;
    if (!(monst->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE))) {
        damage = static_cast<int16_t>(randClump(theItem->damage) * fp_damageFraction(fp_netEnchant(theItem)) / FP_ONE);
    }
    // The empty first character means there is nothing to report. The rune gets the damage by
    // pointer and may change it, so it has to run before inflictDamage; its text waits until after
    // the hit message.
    char armorRunicText[THROW_TEXT_LENGTH];
    armorRunicText[0] = '\0';
    if (monst == &player && rogue.armor != nullptr && (rogue.armor->flags & ITEM_RUNIC)) {
        applyArmorRunicEffect(armorRunicText, thrower, &damage, false);
    }

    if (inflictDamage(thrower, monst, damage, &red, false)) {
        std::snprintf(buf, sizeof(buf), "the %s %s %s.", weaponName,
                      (monst->info.flags & BEHAVIOR_INANIMATE) ? "destroyed" : "killed", targetName);
        messageWithColor(buf, messageColorFromVictim(monst), false);
        // The gameEnded test keeps a game that is already over from being ended a second time.
        // This exit skips moralAttack and the armour text.
        if (monst == &player && !rogue.gameEnded) {
            gameOver(thrower->info.monsterName, false);
            return true;
        }
    } else {
        std::snprintf(buf, sizeof(buf), "the %s hit %s.", weaponName, targetName);
        messageWithColor(buf, messageColorFromVictim(monst), false);
        // Only a target that survived the damage feels the weapon's rune.
        if (theItem->flags & ITEM_RUNIC) {
            magicWeaponHit(monst, theItem, false);
        }
    }
    moralAttack(thrower, monst);
    if (armorRunicText[0]) {
        message(armorRunicText, false);
    }
    return true;
}

// Every early return comes before anything is recorded, taken from the pack or charged as a turn,
// so a cancelled throw costs nothing.
void throwCommand(Item *theItem) {
    if (theItem == nullptr) {
        theItem = promptForItemOfType(ALL_ITEMS, 0, 0, "Throw what? (a-z, shift for more info; or <esc> to cancel)",
                                      true);
    }
    if (theItem == nullptr) {
        return;
    }

    char name[ITEM_NAME_LENGTH];
    char buf[THROW_TEXT_LENGTH];
    nameSingle(theItem, name, false);
    confirmMessages();

    const char *article = theItem->quantity > 1 ? "a" : "your";
    // Asked only when the last one would go; throwing one of several leaves the rest in the pack.
    if (((theItem->flags & ITEM_EQUIPPED) || theItem->timesEnchanted > 0) && theItem->quantity == 1) {
        std::snprintf(buf, sizeof(buf), "Are you sure you want to throw your %s?", name);
        if (!confirm(buf, false)) {
            return;
        }
        if (theItem->flags & ITEM_CURSED) {
            std::snprintf(buf, sizeof(buf), "You cannot unequip your %s; it appears to be cursed.", name);
            messageWithColor(buf, &badMessageColor, false);
            return;
        }
    }

    std::snprintf(buf, sizeof(buf), "Throw %s %s where? (<hjklyubn>, mouse, or <tab>)", article, name);
    temporaryMessage(buf, false);
    const int16_t maxDistance = maxThrowDistance();
    Pos target;
    // Other categories start without a suggested target, since only weapons and flasks are likely
    // to be aimed at a creature.
    const bool autoTarget = theItem->category & (WEAPON | POTION);
    if (!chooseTarget(&target, maxDistance, true, autoTarget, false, false, &red)) {
        return;
    }

    // Must precede the copy and the deletion below, so that no equipment slot still points at the
    // item. An equipped stack of several stays equipped.
    if ((theItem->flags & ITEM_EQUIPPED) && theItem->quantity <= 1) {
        unequipItem(theItem, false);
    }
    recordKeystroke('t', false, false);
    recordKeystroke(theItem->inventoryLetter, false, false);
    recordMouseClick(mapToWindowX(target.x), mapToWindowY(target.y), true, false);
    confirmMessages();

    // The flying object is a fresh record, so that the stack keeps its own;
    // making it draws as any new item does.
    Item *thrown = generateItem(ALL_ITEMS, -1);
    *thrown = *theItem;
    // The struct copy also brought the pack link, the count and the equipped flag. A kept link
    // would tie the floor chain to the pack once the object lands.
    thrown->next = nullptr;
    thrown->quantity = 1;
    thrown->flags &= ~ITEM_EQUIPPED;

    // The thrown record may be freed by the time this returns, so the code below works only with
    // the pack's own item.
    throwItem(thrown, &player, target, maxDistance);

    // A stack of 5 drops to 4. The last one is unlinked before it is freed, so the pack chain
    // never holds a dead pointer.
    if (theItem->quantity > 1) {
        theItem->quantity--;
    } else {
        removeItemFromChain(theItem, packItems);
        deleteItem(theItem);
    }
    playerTurnEnded();
}
