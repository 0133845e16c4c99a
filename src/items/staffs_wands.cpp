// Zapping a staff or a wand: the target is chosen, the keys and the target
// are recorded, and the kind's bolt is fired; an empty one fizzles. A bolt
// that shows what it is names the kind.
#include <cstdio>

#include "combat/attack.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "items/throwing.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/turns.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

// Walks one zap from refusal to bolt. Prompts and the target cursor come first, and nothing is
// recorded or spent until a target is confirmed. After that the keys are recorded, and the item
// either fizzles or its bolt goes to zap. The result is true only when zap was called. False
// covers a refusal, a cancel and a fizzle alike, though the fizzle has already ended the turn
// here, while the true path calls neither playerTurnEnded nor anything here that lowers the
// charges.
bool useStaffOrWand(Item *theItem, bool alreadyRecorded) {
    char name[ITEM_NAME_LENGTH];
    char buf[2 * ITEM_NAME_LENGTH + 60];
    ItemKind *kind = itemKindOf(theItem);
    if (kind == nullptr) {
        return false;
    }
    // Only an identified item is refused for free; an unidentified empty one goes on, and the
    // player learns of it by the fizzle below.
    if (theItem->charges < 1 && (theItem->flags & ITEM_IDENTIFIED)) {
        itemName(theItem, name, sizeof(name), false, false, nullptr);
        std::snprintf(buf, sizeof(buf), "Your %s has no charges.", name);
        messageWithColor(buf, &itemMessageColor, false);
        return false;
    }
    temporaryMessage("Direction? (<hjklyubn>, mouse, or <tab>; <return> to confirm)", false);
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    std::snprintf(buf, sizeof(buf), "Zapping your %s:", name);
    printString(buf, mapToWindowX(0), 1, &itemMessageColor, &black, nullptr);

    // A copy, so that setting the magnitude leaves the catalog alone. A staff with enchant1 of 3
    // fires at magnitude 3, while a wand keeps the catalog's value.
    BoltType theBolt = boltCatalog[kind->strengthRequired];
    if (theItem->category & STAFF) {
        theBolt.magnitude = theItem->enchant1;
    }
    // Stays -1 unless the staff's level is known, since a range shown at the cursor would give
    // that level away.
    int16_t maxDistance = -1;
    if ((theItem->category & STAFF) && theItem->kind == STAFF_BLINKING
        && (theItem->flags & (ITEM_IDENTIFIED | ITEM_MAX_CHARGES_KNOWN))) {
        maxDistance = fp_staffBlinkDistance(fp_netEnchant(theItem));
    }
    const bool boltKnown = kind->identified;
    // An unknown bolt gets the same aiming defaults whatever it is, so the cursor reveals nothing;
    // a known one follows its flags, except under hallucination.
    bool autoTarget = true;
    bool targetAllies = false;
    if (boltKnown) {
        autoTarget = false;
        if (!player.status[STATUS_HALLUCINATING]) {
            autoTarget = (theBolt.flags & (BF_TARGET_ALLIES | BF_TARGET_ENEMIES)) != 0;
            targetAllies = (theBolt.flags & BF_TARGET_ALLIES) != 0;
        }
    }
    const Color *trajectoryColor = &gray;
    if (boltKnown) {
        trajectoryColor = theBolt.backColor != nullptr ? theBolt.backColor : &red;
    }

    Pos target = player.loc;
    bool confirmed = chooseTarget(&target, maxDistance, false, autoTarget, targetAllies,
                                  (theBolt.flags & BF_PASSES_THRU_CREATURES) != 0, trajectoryColor);
    if (confirmed && boltKnown && theBolt.boltEffect == BE_BLINKING
        && playerCancelsBlinking(player.loc, target, maxDistance)) {
        confirmed = false;
    }
    if (!confirmed) {
        return false;
    }
    // Reached only after confirmation, so a cancelled zap leaves no trace in the recording.
    if (!alreadyRecorded) {
        recordKeystroke('a', false, false);
        recordKeystroke(static_cast<unsigned char>(theItem->inventoryLetter), false, false);
        recordMouseClick(mapToWindowX(target.x), mapToWindowY(target.y), true, false);
    }
    confirmMessages();
    rogue.featRecord[FEAT_PURE_WARRIOR] = false;

    if (theItem->charges < 1) {
        itemName(theItem, name, sizeof(name), false, false, nullptr);
        std::snprintf(buf, sizeof(buf),
                      (theItem->category & STAFF) ? "Your %s fizzles; it must be out of charges for now."
                                                  : "Your %s fizzles; it must be depleted.",
                      name);
        messageWithColor(buf, &itemMessageColor, false);
        theItem->flags |= ITEM_MAX_CHARGES_KNOWN;
        playerTurnEnded();
        return false;
    }
    const Pos origin = player.loc;
    // The kind is tested again because zap itself may have identified it. The old name must be
    // taken before identifyItemKind changes what itemName prints.
    if (zap(origin, target, &theBolt, !boltKnown) && !kind->identified) {
        char oldName[ITEM_NAME_LENGTH];
        itemName(theItem, oldName, sizeof(oldName), false, false, nullptr);
        identifyItemKind(theItem);
        itemName(theItem, name, sizeof(name), false, true, nullptr);
        std::snprintf(buf, sizeof(buf), "(Your %s must be %s.)", oldName, name);
        messageWithColor(buf, &itemMessageColor, false);
    }
    return true;
}
