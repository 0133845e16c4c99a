// Monsters put into a scenario's level by hand, of a catalog kind, and a
// blow struck at the player the next time the game waits for input (so that
// the death it may bring runs inside the game, whose screens the test sees).
#pragma once

#include <cstdint>

#include "creatures/creature.h"
#include "data/monster_catalog.h"
#include "shell/game_state.h"

// A monster of the kind at full health on the cell, in the level's chain,
// asleep or in the given state; drawn on the map.
Creature *placeMonster(MonsterKind kind, Pos at, CreatureState state = STATE_SLEEPING);

// The next time the game asks for input, the attacker strikes the player
// once, sure to hit (for `damage`), before the game reads the event.
void strikeAtNextWait(Creature *attacker, int16_t damage);
// Takes strikeAtNextWait's hook off the console again.
void stopStriking();
