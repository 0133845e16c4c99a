// Stand-ins for what combat calls and other topics build: runics, monster
// placement, cloning, awareness, allies, item upkeep and the monster texts.
// Each is weak, so the real definition replaces it at link time.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "combat/attack.h"
#include "combat/runics.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

// TODO(runics): stealing, burning, poison, sapping, corrosion, hallucination, knock-back.
[[gnu::weak]] void specialHit(Creature *, Creature *, int16_t) {}

// TODO(runics): the weapon runics (speed, quietus, paralysis, ... plenty).
[[gnu::weak]] void magicWeaponHit(Creature *, Item *, bool) {}

// TODO(runics): the armour runics; until then the blow is unchanged and nothing is said.
[[gnu::weak]] void applyArmorRunicEffect(char *returnString, Creature *, int16_t *, bool) {
    returnString[0] = '\0';
}

// TODO(movement): submerging, secret doors underfoot and the player's pickup
// and vision; until then the move, its flags, the redraws and the terrain.
[[gnu::weak]] void setMonsterLocation(Creature *monst, int16_t x, int16_t y) {
    const uint32_t presence = monst == &player ? HAS_PLAYER : HAS_MONSTER;
    pmap[monst->loc.x][monst->loc.y].flags &= ~presence;
    refreshDungeonCell(monst->loc.x, monst->loc.y);
    monst->turnsSpentStationary = 0;
    monst->loc = Pos{x, y};
    pmap[x][y].flags |= presence;
    refreshDungeonCell(x, y);
    applyInstantTileEffectsToCreature(monst);
}

// TODO(movement): the flash of the creature's own colour; until then its cell is redrawn.
[[gnu::weak]] void fadeInMonster(Creature *monst) {
    refreshDungeonCell(monst->loc.x, monst->loc.y);
}

// TODO(hordes): generate the copy as a new monster of the kind (its draws),
// clone a carried monster, re-roll gender, the player's clone and the
// Jellymancer feat; until then a plain copy at the head of the chain.
[[gnu::weak]] Creature *cloneMonster(Creature *monst, bool announce, bool placeClone) {
    if (monst == nullptr || monsters == nullptr) {
        return nullptr;
    }
    Creature *clone = new Creature{};
    *clone = *monst;
    clone->nextCreature = monsters->nextCreature;
    monsters->nextCreature = clone;
    clone->mapToMe = nullptr;
    clone->safetyMap = nullptr;
    clone->carriedItem = nullptr;
    clone->carriedMonster = nullptr;
    clone->ticksUntilTurn = 101;
    clone->bookkeepingFlags &= ~(BK_LEADER | BK_CAPTIVE | BK_RESURRECTABLE);
    if (clone->creatureState != STATE_ALLY) {
        clone->bookkeepingFlags &= ~BK_TELEPATHICALLY_REVEALED;
    }
    clone->bookkeepingFlags |= BK_FOLLOWER;
    if (monst->leader != nullptr) {
        clone->leader = monst->leader;
    } else {
        clone->leader = monst;
        monst->bookkeepingFlags |= BK_LEADER;
    }
    if (placeClone) {
        const uint32_t avoided = avoidedFlagsForMonster(&clone->info);
        int16_t x = monst->loc.x;
        int16_t y = monst->loc.y;
        getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true, avoided & 0x82181, HAS_PLAYER, avoided,
                                 HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
        clone->loc = Pos{x, y};
        pmap[x][y].flags |= HAS_MONSTER;
        refreshDungeonCell(x, y);
        if (announce && canSeeMonster(clone)) {
            char buf[MONSTER_NAME_LENGTH + 20];
            std::snprintf(buf, sizeof(buf), "another %s appears!", clone->info.monsterName);
            message(buf, false);
        }
    }
    return clone;
}

// TODO(awareness): the monster's alarm (this is the whole rule).
[[gnu::weak]] void alertMonster(Creature *monst) {
    if (monst->creatureState == STATE_ALLY) {
        return;
    }
    monst->creatureState = monst->creatureMode == MODE_PERM_FLEEING ? STATE_FLEEING : STATE_HUNTING;
    monst->lastSeenPlayerAt = player.loc;
}

// TODO(awareness): waking (this is the whole rule, on the awareness stand-ins).
[[gnu::weak]] void wakeUp(Creature *monst) {
    alertMonster(monst);
    monst->ticksUntilTurn = 100;
    for (Creature *teammate = firstMonster(); teammate != nullptr; teammate = teammate->nextCreature) {
        if (teammate == monst || !monstersAreTeammates(monst, teammate) || teammate->creatureMode != MODE_NORMAL) {
            continue;
        }
        if ((teammate->creatureState == STATE_SLEEPING || teammate->creatureState == STATE_WANDERING)
            && teammate->ticksUntilTurn < 100) {
            teammate->ticksUntilTurn = 100;
        }
        if (monst->creatureState != STATE_ALLY) {
            teammate->creatureState = STATE_HUNTING;
            updateMonsterState(teammate);
        }
    }
}

// TODO(allies): an ally turns on the player (this is the whole rule).
[[gnu::weak]] void unAlly(Creature *monst) {
    if (monst->creatureState != STATE_ALLY) {
        return;
    }
    monst->creatureState = STATE_HUNTING;
    monst->bookkeepingFlags &= ~(BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED);
    monst->leader = nullptr;
}

// TODO(awareness): the pronoun escapes, written out here so that combat's
// texts read right until the creature texts land.
[[gnu::weak]] void resolvePronounEscapes(char *text, Creature *monst) {
    static const char *const escapes[4] = {"$HESHE", "$HIMHER", "$HISHER", "$HIMSELFHERSELF"};
    static const char *const forms[4][4] = {
        {"you", "he", "she", "it"},
        {"you", "him", "her", "it"},
        {"your", "his", "her", "its"},
        {"yourself", "himself", "herself", "itself"},
    };
    int form = 3;
    if (monst == &player) {
        form = 0;
    } else if (canSeeMonster(monst) || rogue.playbackOmniscient) {
        form = (monst->info.flags & BEHAVIOR_MALE) ? 1 : (monst->info.flags & BEHAVIOR_FEMALE) ? 2 : 3;
    }
    std::string resolved;
    bool capitalizeNext = false;
    for (size_t i = 0; text[i] != '\0';) {
        if (text[i] == COLOR_ESCAPE && colorEscapeAt(text, i)) {
            resolved.append(text + i, COLOR_ESCAPE_LENGTH);
            i += COLOR_ESCAPE_LENGTH;
            continue;
        }
        if (text[i] == '$') {
            int matched = -1;
            for (int e = 0; e < 4 && matched < 0; e++) {
                if (std::strncmp(text + i, escapes[e], std::strlen(escapes[e])) == 0) {
                    matched = e;
                }
            }
            if (matched >= 0) {
                std::string word = forms[matched][form];
                if (capitalizeNext) {
                    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
                }
                capitalizeNext = false;
                resolved += word;
                i += std::strlen(escapes[matched]);
                continue;
            }
        }
        if (text[i] == '.') {
            capitalizeNext = true;
        } else if (text[i] != ' ') {
            capitalizeNext = false;
        }
        resolved += text[i];
        i++;
    }
    std::memcpy(text, resolved.c_str(), resolved.size() + 1); // every form is shorter than its escape
}

// TODO(items): the runic lost and the curse lifted when the enchantment falls.
[[gnu::weak]] void checkForDisenchantment(Item *) {}

// TODO(items): the warnings about a weapon or armour too heavy; until then the load alone.
[[gnu::weak]] void strengthCheck(Item *) {
    updateEncumbrance();
}

// TODO(catalog): the kinds' texts; until then only the player's verb, so that
// the player's blows read "you hit".
[[gnu::weak]] extern const MonsterText monsterText[NUMBER_MONSTER_KINDS] = {
    {.flavorText = "", .absorbing = "", .absorbStatus = "", .attack = {"hit"}, .DFMessage = "", .summonMessage = ""},
};

// TODO(catalog): the mutations; until then none adds anything.
[[gnu::weak]] extern const Mutation mutationCatalog[NUMBER_MUTATIONS] = {};
