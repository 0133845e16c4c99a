// The monster catalog: one row per kind of creature, row 0 the player's.
#pragma once

#include "creatures/creature.h"

extern const MonsterType monsterCatalog[NUMBER_MONSTER_KINDS];
