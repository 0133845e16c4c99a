// Turn processing: the end of the player's turn (upkeep, the monsters' turns,
// the 100-tick environment step, vision), the player's clocks, resting and
// searching, the stealth range, exploration experience shared with allies,
// health alerts, and monsters following the player between depths.
#pragma once

#include <cstdint>

struct Creature;
struct Item;

constexpr int16_t ENVIRONMENT_STEP_TICKS = 100;
constexpr int16_t MONSTER_TIME_CAP = 10000;   // the longest stride when no monster is waiting

// Called once by every command that took time, after it charged the player's clock.
void playerTurnEnded();
void playerRecoversFromAttacking(bool anAttackHit);
void synchronizePlayerTimeState();   // ticksTillUpdateEnvironment = the player's ticksUntilTurn
void resetScentTurnNumber();         // lowers every scent stamp by 15000

// The rest command (z) and the search commands (s once, and searching until disturbed).
void autoRest();
void searchTurn();
void manualSearch();
// True when the player's avoidance of any of the four orthogonal neighbours
// differs from what was recorded in danger.
bool dangerChanged(const bool danger[4]);

int16_t currentAggroValue();         // the player's stealth range now
int16_t armorAggroAdjustment(const Item *theArmor);

void handleXPXP();
void addXPXPToAlly(int16_t exploredCount, Creature *monst);
void handleHealthAlerts();

void monstersApproachStairs();
void monsterEntersLevel(Creature *monst, int16_t n);
void updateYendorWardenTracking();
