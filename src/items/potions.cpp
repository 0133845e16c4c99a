// What drinking each kind of potion does to the player, and the detection of
// magic on the level and in the pack. Statuses a potion gives set their
// maximum to the same value, for the sidebar's bars.
#include <algorithm>
#include <cstdio>

#include "creatures/creature.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/item_tables.h"
#include "data/light_ids.h"
#include "dungeon/features.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

// Applies the effect of a drunk potion, chosen by its kind. drinkPotion is the entry point and
// works on the global player: some kinds set a timed status through giveStatus, others release a
// gas, fire, hole or growth at the player's cell through spawnAtPlayer, and detection walks the
// floor, the monsters and the pack in detectMagic. Values derived from what a potion changes, such
// as encumbrance, light radius and vision, are refreshed in the same case, after the change.
static_assert(DF_POISON_GAS_CLOUD_POTION == 130 && DF_PARALYSIS_GAS_CLOUD_POTION == 131
              && DF_CONFUSION_GAS_CLOUD_POTION == 132 && DF_INCINERATION_POTION == 133 && DF_HOLE_POTION == 135
              && DF_LICHEN_SPREAD == 136);
// The build stops if the light catalog is reordered, so the flare cannot silently become another
// light.
static_assert(POTION_STRENGTH_LIGHT == 24);

namespace {

// Every category but food, gold, gems and keys shows its magic.
constexpr uint16_t DETECTABLE_CATEGORIES = ALL_ITEMS & ~(FOOD | GOLD | GEM | KEY);

// Sets the duration and does not add to it: a second levitation potion with 40 turns left gives
// 100, not 140. Both fields change together so that the remaining share starts out full.
void giveStatus(StatusKind kind, int16_t turns) {
    player.status[kind] = turns;
    player.maxStatus[kind] = turns;
}

void spawnAtPlayer(DungeonFeatureIndex feature) {
    spawnDungeonFeature(player.loc.x, player.loc.y, feature, true, false);
}

bool playerCannotBeAffected() {
    return (player.info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE)) != 0;
}

// The potion is passed in so that the pack's summary can leave it out. Each place searched only
// raises a flag, and a single message at the end covers all four outcomes.
void detectMagic(const Item *potion) {
    bool onLevel = false;
    bool inPack = false;
    for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category & DETECTABLE_CATEGORIES) {
            // Detection runs before itemMagicChar is asked, so the answer reflects what has just
            // been revealed. Items without a magic character leave the cell unmarked and do not
            // count as magic on the level.
            detectMagicOnItem(theItem);
            if (itemMagicChar(theItem)) {
                pmap[theItem->loc.x][theItem->loc.y].flags |= ITEM_DETECTED;
                onLevel = true;
                refreshDungeonCell(theItem->loc.x, theItem->loc.y);
            }
        }
    }
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        Item *carried = monst->carriedItem;
        if (carried != nullptr && (carried->category & DETECTABLE_CATEGORIES)) {
            detectMagicOnItem(carried);
            if (itemMagicChar(carried)) {
                // A carried item counts as magic on the level, but its cell gets no ITEM_DETECTED
                // mark, unlike an item on the floor; only the monster's cell is redrawn.
                onLevel = true;
                refreshDungeonCell(monst->loc.x, monst->loc.y);
            }
        }
    }
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category & DETECTABLE_CATEGORIES) {
            detectMagicOnItem(theItem);
            // The flask being drunk is no magic left in the pack.
            if (theItem != potion && itemMagicChar(theItem) && (theItem->flags & ITEM_MAGIC_DETECTED)) {
                inPack = true;
            }
        }
    }
    if (onLevel && inPack) {
        message("you can somehow feel the presence of magic on the level and in your pack.", false);
    } else if (onLevel) {
        message("you can somehow feel the presence of magic on the level.", false);
    } else if (inPack) {
        message("you can somehow feel the presence of magic in your pack.", false);
    } else {
        message("you can somehow feel the absence of magic on the level and in your pack.", false);
    }
}

} // namespace

// The kind is read without checking the category, so the caller must pass a potion. The flask's
// quantity is not reduced here.
void drinkPotion(Item *theItem) {
    char buf[200];
    rogue.featRecord[FEAT_ARCHIVIST] = false;

    switch (theItem->kind) {
    case POTION_LIFE: {
        // The floor of 1 keeps the division below from dividing by zero.
        const int16_t maxHP = std::max<int16_t>(player.info.maxHP, 1);
        // The text is built before anything changes, as it needs the old health and maximum. With
        // a maximum of 40 it reports 50 * 100 / 40 - 100 = 25%; with 70 the integer division gives
        // 114 - 100 = 14%.
        std::snprintf(buf, sizeof(buf), "%syour maximum health increases by %i%%.",
                      player.currentHP < player.info.maxHP ? "you heal completely and " : "",
                      (maxHP + 10) * 100 / maxHP - 100);
        // The maximum rises before the heal, so that the heal fills the player up to the new
        // value.
        player.info.maxHP = static_cast<int16_t>(player.info.maxHP + 10);
        heal(&player, 100, true);
        updatePlayerRegenerationDelay();
        messageWithColor(buf, &advancementMessageColor, false);
        break;
    }
    case POTION_STRENGTH:
        rogue.strength++;
        // A running weakness is cut to its last turn and not cleared here. The test keeps a player
        // who is not weakened, with status 0, from being given a turn of it.
        if (player.status[STATUS_WEAKENED]) {
            player.status[STATUS_WEAKENED] = 1;
        }
        updateEncumbrance();
        message("newfound strength surges through your body.", false);
        createFlare(player.loc.x, player.loc.y, POTION_STRENGTH_LIGHT);
        break;
    case POTION_TELEPATHY:
        makePlayerTelepathic(300);
        break;
    case POTION_LEVITATION:
        giveStatus(STATUS_LEVITATING, 100);
        player.bookkeepingFlags &= ~BK_SEIZED; // no longer held by anything below
        message("you float into the air!", false);
        break;
    case POTION_DETECT_MAGIC:
        detectMagic(theItem);
        break;
    case POTION_SPEED:
        if (!playerCannotBeAffected()) {
            // Slowness is cleared, maximum included, before haste is given, so the two do not run
            // side by side. Encumbrance is worked out again once both are settled.
            player.status[STATUS_SLOWED] = player.maxStatus[STATUS_SLOWED] = 0;
            giveStatus(STATUS_HASTED, 25);
            updateEncumbrance();
        }
        message("you feel yourself speed up.", false);
        break;
    case POTION_FIRE_IMMUNITY:
        giveStatus(STATUS_IMMUNE_TO_FIRE, 150);
        // Immunity alone does not end a fire that is already burning on the player, so it is put
        // out here.
        if (player.status[STATUS_BURNING]) {
            extinguishFireOnCreature(&player);
        }
        message("a comforting breeze envelops you, and you no longer fear fire.", false);
        break;
    case POTION_INVISIBILITY:
        giveStatus(STATUS_INVISIBLE, 75);
        message("you shiver as a chill runs up your spine.", false);
        break;
    case POTION_CAUSTIC_GAS:
        spawnAtPlayer(DF_POISON_GAS_CLOUD_POTION);
        message("caustic gas billows out of the open flask!", false);
        break;
    case POTION_PARALYSIS:
        spawnAtPlayer(DF_PARALYSIS_GAS_CLOUD_POTION);
        message("your muscles stiffen as a cloud of pink gas bursts from the open flask!", false);
        break;
    case POTION_HALLUCINATION:
        giveStatus(STATUS_HALLUCINATING, 300);
        message("colors are everywhere! The walls are singing!", false);
        break;
    case POTION_CONFUSION:
        spawnAtPlayer(DF_CONFUSION_GAS_CLOUD_POTION);
        message("a shimmering cloud of rainbow-colored gas billows out of the open flask!", false);
        break;
    case POTION_INCINERATION:
        // The message comes first so that the explosion is announced before anything the fire
        // itself may report.
        message("as you uncork the flask, it explodes in flame!", false);
        spawnAtPlayer(DF_INCINERATION_POTION);
        exposeCreatureToFire(&player);
        break;
    case POTION_DARKNESS:
        // Unlike giveStatus, this never shortens a longer darkness: 100 turns left become 400, but
        // 600 stay 600.
        player.status[STATUS_DARKENED] = std::max<int16_t>(400, player.status[STATUS_DARKENED]);
        player.maxStatus[STATUS_DARKENED] = std::max<int16_t>(400, player.maxStatus[STATUS_DARKENED]);
        // The light radius is brought up to date first, because the vision pass that follows
        // depends on how far the player's light reaches.
        updateMinersLightRadius();
        updateVision(true);
        message("your vision flickers as a cloak of darkness settles around you!", false);
        break;
    case POTION_DESCENT:
        colorFlash(&darkBlue, 0, IN_FIELD_OF_VIEW, 3, 3, player.loc.x, player.loc.y);
        message("vapor pours out of the flask and causes the floor to disappear!", false);
        spawnAtPlayer(DF_HOLE_POTION);
        // A levitating player hovers over the new hole. Anyone else is only marked as falling
        // here; the fall itself is not carried out in this case.
        if (!player.status[STATUS_LEVITATING]) {
            player.bookkeepingFlags |= BK_IS_FALLING;
        }
        break;
    case POTION_CREEPING_DEATH:
        message("a handful of tiny spores burst out of the open flask!", false);
        spawnAtPlayer(DF_LICHEN_SPREAD);
        break;
    default:
        message("you feel very strange, as though your body doesn't know how to react!", REQUIRE_ACKNOWLEDGMENT);
        break;
    }
}
