// What a bolt does: to the creature in each cell it enters (updateBolt), and
// where it comes to rest (detonateBolt) — the blink's landing, the
// obstruction's crystal, the conjured blades and the target's feature.
#include <algorithm>
#include <cstdio>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/light_ids.h"
#include "data/monster_catalog.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/level_assembly.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/bolts.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Applies a bolt's catalog fields to creatures and to the map. For a cell on the path, updateBolt
// first hands a creature that is not submerged to affectCreature, which picks the effect by
// boltEffect, and only then changes the tile. Effects that need a resting place do nothing to
// creatures there and act in detonateBolt instead. The functions share the autoID flag, which they
// raise but do not clear, so its starting value is the caller's business. A true result from
// damageCreature means the player is dead and passes straight up through affectCreature and
// updateBolt.
constexpr int16_t INVISIBILITY_DURATION = 150;
// Room for the names plus the fixed words around them; a longer sentence is cut off by snprintf,
// not written past the buffer.
constexpr int TEXT_LENGTH = 3 * MONSTER_NAME_LENGTH + BOLT_NAME_LENGTH + 40;

// Not every effect asks this: slowing, haste, healing, shielding and negation are applied without
// the test, so a creature with either flag still reaches those calls.
bool beyondMagic(const Creature *monst) {
    return monst->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_INANIMATE);
}

// The flash of a catalog row's light over the creature, when the row has one.
void flashAs(Creature *monst, BoltKind row) {
    if (boltCatalog[row].backColor != nullptr) {
        flashMonster(monst, boltCatalog[row].backColor, 100);
    }
}

// The formulas take fixed point, so the whole-number magnitude is scaled first: magnitude 3 goes
// in as 3 * FP_ONE.
int16_t magnitudeEffect(int16_t (*formula)(FixedPoint), const BoltType *theBolt) {
    return formula(FixedPoint{theBolt->magnitude} * FP_ONE);
}

// A bolt of fire or lightning hitting a creature: damage, or the words of one it cannot touch.
// True when the player died by it, which ends everything in this cell.
bool damageCreature(BoltType *theBolt, Creature *caster, Creature *monst, const char *monstName, int16_t x,
                    int16_t y, bool boltInView, bool alreadyReflected) {
    char text[TEXT_LENGTH];
    // The messages say "the" bolt when the player can see who cast it, and "a" bolt when the
    // caster is unseen or there is none.
    const char *article = caster != nullptr && canSeeMonster(caster) ? "the" : "a";
    // Immunity to fire counts only against fiery bolts, invulnerability against any. Returning
    // early also skips the tile exposure at the end of this function, but updateBolt still exposes
    // the cell to a fiery bolt afterwards.
    if (((theBolt->flags & BF_FIERY) && monst->status[STATUS_IMMUNE_TO_FIRE])
        || (monst->info.flags & BEHAVIOR_INVULNERABLE)) {
        if (canSeeMonster(monst)) {
            std::snprintf(text, sizeof(text), "%s ignore%s %s %s", monstName, monst == &player ? "" : "s", article,
                          theBolt->name);
            combatMessage(text, nullptr);
        }
        return false;
    }
    const int16_t damage = magnitudeEffect(fp_staffDamage, theBolt);
    if (inflictDamage(caster, monst, damage, theBolt->backColor, false)) {
        // This comes before the kill messages, so the player's death is never reported as that of
        // a slain monster. gameOver is called here only when the player's own bolt came back; for
        // another caster the true result is the only signal.
        if (player.currentHP <= 0) {
            if (caster == &player) {
                std::snprintf(text, sizeof(text), "Killed by a reflected %s", theBolt->name);
                gameOver(text, true);
            }
            return true;
        }
        // The name in the message was filled in by affectCreature before the damage was dealt, so
        // it still describes the creature as it was alive.
        const bool inanimate = monst->info.flags & BEHAVIOR_INANIMATE;
        if (boltInView || canSeeMonster(monst)) {
            std::snprintf(text, sizeof(text), "%s %s %s %s", article, theBolt->name,
                          inanimate ? "destroys" : "kills", monstName);
            combatMessage(text, messageColorFromVictim(monst));
        } else {
            std::snprintf(text, sizeof(text), "you hear %s %s", monstName, inanimate ? "get destroyed" : "die");
            combatMessage(text, nullptr);
        }
    } else {
        // A survivor turns on its attacker, and one that fled out of fright loses the fright.
        // Allies, permanent fleers and creatures fleeing for some other reason keep their state.
        if (monst->creatureMode != MODE_PERM_FLEEING && monst->creatureState != STATE_ALLY
            && (monst->creatureState != STATE_FLEEING || monst->status[STATUS_FRIGHTENED])) {
            monst->creatureState = STATE_HUNTING;
            monst->status[STATUS_FRIGHTENED] = 0;
        }
        if (boltInView) {
            std::snprintf(text, sizeof(text), "%s %s hits %s", article, theBolt->name, monstName);
            combatMessage(text, messageColorFromVictim(monst));
        }
        // Only a survivor is exposed to fire itself; the cell below is exposed whether the
        // creature lived or died.
        if (theBolt->flags & BF_FIERY) {
            exposeCreatureToFire(monst);
        }
        // Once reflected, the player's own bolt no longer counts as the player's attack on
        // whomever it hits.
        if (caster != nullptr && !(caster == &player && alreadyReflected)) {
            moralAttack(caster, monst);
        }
    }
    if (theBolt->flags & BF_FIERY) {
        exposeTileToFire(x, y, true);
    }
    return false;
}

void poisonCreature(const BoltType *theBolt, Creature *monst, const char *monstName, bool *autoID) {
    if (beyondMagic(monst)) {
        return;
    }
    addPoison(monst, magnitudeEffect(fp_staffPoison, theBolt), 1);
    // The poison has already taken hold; a creature out of sight just gives no flash, no message
    // and no identification.
    if (!canSeeMonster(monst)) {
        return;
    }
    flashAs(monst, BOLT_POISON);
    *autoID = true;
    if (monst != &player) {
        // Compares the poison still to come with the creature's health: 10 turns at 1 each against
        // 12 HP reads "very sick", while 12 turns against 12 HP reads "fatally". A hallucinating
        // player is told "very" whatever the numbers.
        const bool survivable = int32_t{monst->status[STATUS_POISONED]} * monst->poisonAmount < monst->currentHP
            || player.status[STATUS_HALLUCINATING];
        char text[TEXT_LENGTH];
        std::snprintf(text, sizeof(text), "%s %s %s sick", monstName, "looks", survivable ? "very" : "fatally");
        combatMessage(text, messageColorFromVictim(monst));
    }
}

void entranceCreature(const BoltType *theBolt, Creature *monst, const char *monstName, bool *autoID) {
    const int16_t duration = magnitudeEffect(fp_staffEntrancementDuration, theBolt);
    // The player is confused instead of entranced, and this branch comes before the beyondMagic
    // test, so that test does not apply to the player.
    if (monst == &player) {
        flashMonster(&player, &confusionGasColor, 100);
        player.status[STATUS_CONFUSED] = duration;
        // The new duration replaces the running one, but the maximum only rises: with 8 as the
        // maximum, a bolt of 5 leaves 5 of 8.
        player.maxStatus[STATUS_CONFUSED] = std::max(player.maxStatus[STATUS_CONFUSED], duration);
        message("the bolt hits you and you suddently feel disoriented.", REQUIRE_ACKNOWLEDGMENT);
        *autoID = true;
        return;
    }
    if (beyondMagic(monst)) {
        return;
    }
    monst->status[STATUS_ENTRANCED] = monst->maxStatus[STATUS_ENTRANCED] = duration;
    wakeUp(monst);
    if (canSeeMonster(monst)) {
        flashAs(monst, BOLT_ENTRANCEMENT);
        *autoID = true;
        char text[TEXT_LENGTH];
        std::snprintf(text, sizeof(text), "%s is entranced!", monstName);
        message(text, false);
    }
}

void dominateCreature(Creature *monst, const char *monstName, bool *autoID) {
    if (monst == &player || beyondMagic(monst)) {
        return;
    }
    char text[TEXT_LENGTH];
    // One roll decides. Failure changes nothing on the creature, yet a visible resistance still
    // identifies the bolt.
    if (rand_percent(wandDominate(monst))) {
        // Discord is cleared before the change of sides, so the new ally does not start out
        // discordant.
        monst->status[STATUS_DISCORDANT] = 0;
        becomeAllyWith(monst);
        refreshDungeonCell(monst->loc.x, monst->loc.y);
        if (canSeeMonster(monst)) {
            *autoID = true;
            std::snprintf(text, sizeof(text), "%s is bound to your will!", monstName);
            message(text, false);
            flashAs(monst, BOLT_DOMINATION);
        }
    } else if (canSeeMonster(monst)) {
        *autoID = true;
        std::snprintf(text, sizeof(text), "%s resists the bolt of domination.", monstName);
        message(text, false);
    }
}

void duplicateCreature(Creature *monst, bool *autoID) {
    if (beyondMagic(monst)) {
        return;
    }
    // The clone is made before any health is halved, so each of the two is halved once. When no
    // clone can be made, the original keeps its full health and the bolt stays unidentified.
    Creature *clone = cloneMonster(monst, true, true);
    if (clone == nullptr) {
        return;
    }
    // Rounds up, so a living creature is not halved to zero: 15 HP becomes 8, and 1 HP stays 1.
    monst->currentHP = static_cast<int16_t>((monst->currentHP + 1) / 2);
    clone->currentHP = static_cast<int16_t>((clone->currentHP + 1) / 2);
    flashAs(monst, BOLT_PLENTY);
    flashAs(clone, BOLT_PLENTY);
    *autoID = true;
}

// The effect on the creature the bolt meets in its cell.
// True when the player died of it.
bool affectCreature(BoltType *theBolt, Creature *caster, Creature *monst, int16_t x, int16_t y, bool boltInView,
                    bool alreadyReflected, bool *autoID) {
    char monstName[MONSTER_NAME_LENGTH];
    monsterName(monstName, monst, true);
    switch (theBolt->boltEffect) {
    case BE_ATTACK:
        // A creature in a cell that blocks movement can be struck only if it lives in walls.
        // Without a caster there is nobody to make the attack.
        if (caster != nullptr
            && (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS))) {
            attack(caster, monst, false);
            *autoID = true;
        }
        break;
    case BE_TELEPORT:
        if (!(monst->info.flags & BEHAVIOR_IMMOBILE)) {
            // A captive is released before it is moved, so it does not arrive elsewhere still
            // shackled.
            if (monst->bookkeepingFlags & BK_CAPTIVE) {
                freeCaptive(monst);
            }
            teleport(monst, -1, -1, false);
        }
        break;
    case BE_SLOW:
        // Magnitude 2 gives slow a value of 10.
        slow(monst, static_cast<int16_t>(theBolt->magnitude * 5));
        flashAs(monst, BOLT_SLOW);
        *autoID = true;
        break;
    case BE_POLYMORPH:
        if (polymorph(monst) && !monst->status[STATUS_INVISIBLE]) {
            *autoID = true;
        }
        break;
    case BE_NEGATION:
        negate(monst);
        flashAs(monst, BOLT_NEGATION);
        break;
    case BE_DOMINATION:
        dominateCreature(monst, monstName, autoID);
        break;
    // A creature already next to the caster is left alone, as there is no distance to pull it
    // across. Sight is tested before and after the move, since the pull may bring it into view or
    // out of it.
    case BE_BECKONING:
        if (!(monst->info.flags & BEHAVIOR_IMMOBILE) && caster != nullptr
            && distanceBetween(caster->loc.x, caster->loc.y, monst->loc.x, monst->loc.y) > 1) {
            const bool seenBefore = canSeeMonster(monst);
            beckonMonster(monst, caster->loc.x, caster->loc.y);
            if (seenBefore || canSeeMonster(monst)) {
                *autoID = true;
            }
        }
        break;
    case BE_PLENTY:
        duplicateCreature(monst, autoID);
        break;
    case BE_INVISIBILITY:
        if (!beyondMagic(monst) && !(monst->info.flags & BEHAVIOR_INVISIBLE)) {
            monst->status[STATUS_INVISIBLE] = monst->maxStatus[STATUS_INVISIBLE] = INVISIBILITY_DURATION;
            refreshDungeonCell(monst->loc.x, monst->loc.y);
            refreshSideBar(-1, -1, false);
            flashAs(monst, BOLT_INVISIBILITY);
            // Only the player or an ally vanishing identifies the bolt; a hostile creature turning
            // invisible does not give it away.
            if (monst == &player || monst->creatureState == STATE_ALLY) {
                *autoID = true;
            }
        }
        break;
    case BE_EMPOWERMENT:
        if (monst != &player && !beyondMagic(monst)) {
            empowerMonster(monst);
            createFlare(monst->loc.x, monst->loc.y, EMPOWERMENT_LIGHT);
            if (canSeeMonster(monst)) {
                *autoID = true;
            }
        }
        break;
    // Raised before the damage is worked out, so even a creature that ignores the bolt identifies
    // it. This is the only case that can return true.
    case BE_DAMAGE:
        *autoID = true;
        return damageCreature(theBolt, caster, monst, monstName, x, y, boltInView, alreadyReflected);
    case BE_POISON:
        poisonCreature(theBolt, monst, monstName, autoID);
        break;
    case BE_ENTRANCEMENT:
        entranceCreature(theBolt, monst, monstName, autoID);
        break;
    case BE_DISCORD:
        if (!beyondMagic(monst)) {
            // A weaker bolt does not shorten discord already running: with 10 left and a new
            // duration of 4, both status and maximum become 10. Shielding below follows the same
            // rule.
            const int16_t duration = std::max(monst->status[STATUS_DISCORDANT],
                                              magnitudeEffect(fp_staffDiscordDuration, theBolt));
            monst->status[STATUS_DISCORDANT] = monst->maxStatus[STATUS_DISCORDANT] = duration;
            if (canSeeMonster(monst)) {
                flashAs(monst, BOLT_DISCORD);
                *autoID = true;
            }
        }
        break;
    case BE_HEALING:
        heal(monst, static_cast<int16_t>(theBolt->magnitude * 10), false);
        if (canSeeMonster(monst)) {
            *autoID = true;
        }
        break;
    case BE_HASTE:
        haste(monst, magnitudeEffect(fp_staffHasteDuration, theBolt));
        flashAs(monst, BOLT_HASTE_OTHER);
        *autoID = true;
        break;
    case BE_SHIELDING: {
        const int16_t shield = std::max(monst->status[STATUS_SHIELDED], magnitudeEffect(fp_staffProtection, theBolt));
        monst->status[STATUS_SHIELDED] = monst->maxStatus[STATUS_SHIELDED] = shield;
        flashAs(monst, BOLT_SHIELDING);
        *autoID = true;
        break;
    }
    case BE_NONE:
    case BE_TUNNELING:
    case BE_BLINKING:
    case BE_OBSTRUCTION:
    case BE_CONJURATION:
        break;
    }
    return false;
}

} // namespace

// The stronger the bolt, the farther its crystal spreads.
int16_t obstructionCrystalDecrement(int16_t magnitude) {
    // The clamp keeps the products within 128 bits: at 40 the numerator is 2^96 and the
    // denominator 5^40 is below 2^93. Nothing is lost by it, because the result has already sunk
    // to its floor of 1 by then.
    const int m = std::clamp<int>(magnitude, 0, 40);
    // 65536 x 0.8^m, exactly: 65536 x 4^m / 5^m.
    unsigned __int128 numerator = 65536;
    unsigned __int128 denominator = 1;
    for (int i = 0; i < m; i++) {
        numerator *= 4;
        denominator *= 5;
    }
    const int64_t strength = static_cast<int64_t>(numerator / denominator);
    // Both divisions round down. Magnitude 0 gives 75; magnitude 2 gives a strength of 41943, and
    // 75 * 41943 / 65536 comes to 47, not 48.
    return static_cast<int16_t>(std::max<int64_t>(1, 75 * strength / 65536));
}

namespace {

// The blinking creature lands; a submerged creature already there makes way.
void landBlink(Creature *caster, int16_t x, int16_t y) {
    if (pmap[x][y].flags & HAS_MONSTER) {
        caster->loc = Pos{-1, -1}; // so that the search finds the one who was there, not the blinker
        Creature *occupant = monsterAtLoc(x, y);
        if (occupant != nullptr) {
            int16_t newX = -1;
            int16_t newY = -1;
            // The coordinates start at -1, and a newX still negative afterwards is taken to mean
            // that no home was found.
            findAlternativeHomeFor(occupant, &newX, &newY, true);
            // Cleared whether the occupant moves or dies; the landing creature sets its own flag
            // below. The caster's starting cell is not touched in this function.
            pmap[x][y].flags &= ~HAS_MONSTER;
            if (newX >= 0) {
                occupant->loc = Pos{newX, newY};
                pmap[newX][newY].flags |= HAS_MONSTER;
            } else {
                killCreature(occupant, true); // nowhere at all to go
            }
        }
    }
    caster->bookkeepingFlags &= ~BK_SUBMERGED;
    if (caster == &player) {
        // Flag and position are set before the tile effects, which act on the creature where it
        // now stands. Vision is refreshed last, once those effects and the pickup are done.
        pmap[x][y].flags |= HAS_PLAYER;
        player.loc = Pos{x, y};
        applyInstantTileEffectsToCreature(&player);
        // The sum wraps at 16 bits: 65530 becomes 24.
        rogue.scentTurnNumber = static_cast<uint16_t>(rogue.scentTurnNumber + 30);
        if (pmap[x][y].flags & HAS_ITEM) {
            pickUpItemAt(x, y);
        }
        updateVision(true);
    } else {
        pmap[x][y].flags |= HAS_MONSTER;
        caster->loc = Pos{x, y};
        applyInstantTileEffectsToCreature(caster);
    }
}

// Takes no caster: the blades follow the player whoever cast the bolt.
void conjureBlades(const BoltType *theBolt, int16_t x, int16_t y) {
    const int16_t count = magnitudeEffect(fp_staffBladeCount, theBolt);
    for (int16_t j = 0; j < count; j++) {
        Creature *blade = generateMonster(MK_SPECTRAL_BLADE, true, false);
        const uint32_t avoided = avoidedFlagsForMonster(&blade->info);
        constexpr uint32_t BLADE_BLOCKERS =
            T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER | T_TRAP_TRIGGER;
        int16_t bladeX = x;
        int16_t bladeY = y;
        // Occupied cells are among the flags passed here, and each blade marks its own cell before
        // the next one searches, so that blades do not share a cell.
        getQualifyingPathLocNear(&bladeX, &bladeY, x, y, true, avoided & BLADE_BLOCKERS, HAS_PLAYER,
                                 avoided & ~T_IGNITES_SPONTANEOUSLY, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
        blade->loc = Pos{bladeX, bladeY};
        blade->leader = &player;
        blade->creatureState = STATE_ALLY;
        blade->bookkeepingFlags |= BK_FOLLOWER | BK_BOUND_TO_LEADER | BK_ROAMS_FREELY;
        blade->bookkeepingFlags &= ~BK_JUST_SUMMONED;
        // An attack duration of 100 gives 101 ticks, so a blade does not act the moment it
        // appears.
        blade->ticksUntilTurn = static_cast<int16_t>(blade->info.attackDuration + 1);
        pmap[bladeX][bladeY].flags |= HAS_MONSTER;
        fadeInMonster(blade);
    }
    updateVision(true);
}

} // namespace

// Returns true when the bolt must go no farther. lightingChanged is reset on each call and speaks
// for this cell only, while autoID carries over from cell to cell.
bool updateBolt(BoltType *theBolt, Creature *caster, int16_t x, int16_t y, bool boltInView, bool alreadyReflected,
                bool *autoID, bool *lightingChanged) {
    *lightingChanged = false;
    bool stops = false;
    Creature *monst = monsterAtLoc(x, y);
    if (monst != nullptr && !(monst->bookkeepingFlags & BK_SUBMERGED)) {
        if (affectCreature(theBolt, caster, monst, x, y, boltInView, alreadyReflected, autoID)) {
            return true; // the player died of it
        }
        // Depends on the bolt alone, so a creature that was killed or teleported away still stops
        // it. The creature pointer is not used after this point.
        stops = !(theBolt->flags & BF_PASSES_THRU_CREATURES);
    }

    // The player's position travels with the blink so that lighting follows it; the map flag is
    // set only on landing. A blinking monster keeps its old position until then.
    if (theBolt->boltEffect == BE_BLINKING && caster == &player) {
        player.loc = Pos{x, y};
        *lightingChanged = true;
    }
    // The path feature is laid before the fire and lightning checks, so they meet the tile with
    // the feature already on it.
    if (theBolt->pathDF != DF_NONE) {
        spawnDungeonFeature(x, y, static_cast<DungeonFeatureIndex>(theBolt->pathDF), true, false);
    }
    if ((theBolt->flags & BF_FIERY) && exposeTileToFire(x, y, true)) {
        *lightingChanged = true;
        *autoID = true;
    }
    if ((theBolt->flags & BF_ELECTRIC) && exposeTileToElectricity(x, y)) {
        *lightingChanged = true;
        *autoID = true;
    }
    return stops;
}

void detonateBolt(BoltType *theBolt, Creature *caster, int16_t x, int16_t y, bool *autoID) {
    switch (theBolt->boltEffect) {
    case BE_BLINKING:
        if (caster != nullptr) {
            landBlink(caster, x, y);
            *autoID = true;
        }
        break;
    case BE_TUNNELING:
        setUpWaypoints(); // the map changed
        break;
    case BE_OBSTRUCTION: {
        // A copy, so the changed spread applies to this bolt only and the catalog row stays as it
        // was.
        DungeonFeature crystal = dungeonFeatureCatalog[DF_FORCEFIELD];
        crystal.probabilityDecrement = obstructionCrystalDecrement(theBolt->magnitude);
        spawnDungeonFeature(x, y, crystal, true, false);
        *autoID = true;
        break;
    }
    case BE_CONJURATION:
        conjureBlades(theBolt, x, y);
        *autoID = true;
        break;
    default:
        break;
    }
    // Runs after the switch for every effect, including those with no case of their own, so a
    // blinker has landed before the feature appears.
    if (theBolt->targetDF != DF_NONE) {
        spawnDungeonFeature(x, y, static_cast<DungeonFeatureIndex>(theBolt->targetDF), true, false);
    }
}
