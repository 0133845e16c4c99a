// The bookkeeping every group of monsters shares: a leader that dies or
// leaves hands its group to its first follower, and followers bound to it
// are left leaderless (they dissipate). No follower keeps pointing at a
// creature that is gone: the stored levels' chains are walked too.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/grid.h"
#include "shell/game_state.h"

namespace {

struct Succession {
    Creature *oldLeader;
    Creature *newLeader = nullptr;
    bool newLeaderHasFollowers = false;
};

void passLeadership(Succession &succession, Creature *first) {
    Creature *oldLeader = succession.oldLeader;
    for (Creature *follower = first; follower != nullptr; follower = follower->nextCreature) {
        if (follower == oldLeader || follower->leader != oldLeader) {
            continue;
        }
        if (follower->bookkeepingFlags & BK_BOUND_TO_LEADER) {
            follower->leader = nullptr; // it will dissipate at the end of the turn
            follower->bookkeepingFlags &= ~BK_FOLLOWER;
        } else if (succession.newLeader == nullptr) {
            succession.newLeader = follower;
            follower->leader = nullptr;
            follower->bookkeepingFlags &= ~BK_FOLLOWER;
            follower->bookkeepingFlags |= BK_LEADER;
        } else {
            follower->leader = succession.newLeader;
            succession.newLeaderHasFollowers = true;
            follower->targetWaypointIndex = oldLeader->targetWaypointIndex;
            if (follower->targetWaypointIndex >= 0 && follower->targetWaypointIndex < MAX_WAYPOINTS_PER_LEVEL) {
                follower->waypointAlreadyVisited[follower->targetWaypointIndex] = false;
            }
        }
    }
}

void releaseDormantFollowers(Creature *oldLeader, Creature *first) {
    for (Creature *follower = first; follower != nullptr; follower = follower->nextCreature) {
        if (follower != oldLeader && follower->leader == oldLeader) {
            follower->leader = nullptr;
            follower->bookkeepingFlags &= ~BK_FOLLOWER;
        }
    }
}

} // namespace

void demoteMonsterFromLeadership(Creature *monst) {
    monst->bookkeepingFlags &= ~BK_LEADER;
    if (monst->mapToMe) {
        freeGrid(monst->mapToMe);
        monst->mapToMe = nullptr;
    }
    // The level's own monsters first, so that the new leader is one of them.
    Succession succession{monst};
    passLeadership(succession, firstMonster());
    if (levels != nullptr) {
        for (int i = 0; i < LEVEL_RECORD_COUNT; i++) {
            passLeadership(succession, levels[i].monsters);
        }
    }
    if (succession.newLeader != nullptr && !succession.newLeaderHasFollowers) {
        succession.newLeader->bookkeepingFlags &= ~BK_LEADER;
    }
    releaseDormantFollowers(monst, dormantMonsters != nullptr ? dormantMonsters->nextCreature : nullptr);
    if (levels != nullptr) {
        for (int i = 0; i < LEVEL_RECORD_COUNT; i++) {
            releaseDormantFollowers(monst, levels[i].dormantMonsters);
        }
    }
}

void checkForContinuedLeadership(Creature *monst) {
    bool keepsLeadership = false;
    if (monst->bookkeepingFlags & BK_LEADER) {
        for (Creature *follower = firstMonster(); follower != nullptr; follower = follower->nextCreature) {
            if (follower->leader == monst && follower != monst) {
                keepsLeadership = true;
                break;
            }
        }
    }
    if (!keepsLeadership) {
        monst->bookkeepingFlags &= ~BK_LEADER;
    }
}
