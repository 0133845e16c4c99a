// Terrain and status effects on creatures: instant and gradual terrain effects,
// fire on creatures, falling, the player's status countdowns and hunger, item
// recharging and self-identification, and the flavour line.
#pragma once

#include <cstdint>

struct Creature;

// Hunger thresholds of the player's nutrition status.
constexpr int16_t STOMACH_SIZE = 2150;
constexpr int16_t HUNGER_THRESHOLD = 350;
constexpr int16_t WEAK_THRESHOLD = 150;
constexpr int16_t FAINT_THRESHOLD = 50;

void applyInstantTileEffectsToCreature(Creature *monst);
void applyGradualTileEffectsToCreature(Creature *monst, int16_t ticks);
void exposeCreatureToFire(Creature *monst);
void extinguishFireOnCreature(Creature *monst);
bool monsterShouldFall(Creature *monst);
void monstersFall();
void playerFalls();

// The player's statuses, once per 100 ticks.
void decrementPlayerStatus();
void checkNutrition();

void processIncrementalAutoID();
void rechargeItemsIncrementally(int16_t multiplier);
void updateFlavorText();

struct Item;
// The floor item burns up where it lies, leaving flames; its caller deletes it.
void burnItem(Item *theItem);
// The player's regeneration: thousandths of a turn per hit point, and the hit
// points regained every turn besides, from the regeneration bonus and maximum health.
void updatePlayerRegenerationDelay();
