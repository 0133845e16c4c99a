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
