// The monsters' turns: the chain is walked from its head and the walk starts
// over after every turn, so a turn that changes the chain is honoured; idle
// kinds only wait, and the time loop strides to the soonest clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "creatures/monsters.h"
#include "time/turns.h"
#include "../dungeon/vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;
using visiontest::PLAYER_MAX_HP;
using visiontest::packChainHead;

// The scripted turns, in order, by each creature's name.
std::vector<std::string> turnLog;
// What a scripted turn does besides logging and charging its cost.
void (*extraAction)(Creature *monst) = nullptr;

void scriptedTurn(Creature *monst) {
    turnLog.emplace_back(monst->info.monsterName);
    monst->ticksUntilTurn = static_cast<int16_t>(monst->ticksUntilTurn + monst->movementDuration);
    if (extraAction != nullptr) {
        extraAction(monst);
    }
}

class MonsterTurnOrderTest : public PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture({
            "#########",
            "#.......#",
            "#...@...#",
            "#.......#",
            "#########",
        });
        turnLog.clear();
        extraAction = nullptr;
        monstersTurnScript = scriptedTurn;
    }

    void TearDown() override {
        monstersTurnScript = nullptr;
        PictureLevelTest::TearDown();
    }

    Creature *named(const char *name, int16_t x, int16_t ticks) {
        Creature *monst = addMonster(x, 1, ticks);
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
        return monst;
    }
};

Creature *spawnedAtHead = nullptr;

void spawnAtHeadOnce(Creature *monst) {
    if (std::string(monst->info.monsterName) == "goblin" && spawnedAtHead != nullptr
        && spawnedAtHead->nextCreature == nullptr && monsters->nextCreature != spawnedAtHead) {
        spawnedAtHead->nextCreature = monsters->nextCreature;
        monsters->nextCreature = spawnedAtHead;
    }
}

TEST_F(MonsterTurnOrderTest, ReadyMonstersActInChainOrder) {
    // Due when the player's step ends, so each acts once.
    named("rat", 1, 100);
    named("jackal", 2, 100);
    named("eel", 3, 100);
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_EQ(turnLog, (std::vector<std::string>{"rat", "jackal", "eel"}));
}

TEST_F(MonsterTurnOrderTest, TheWalkStartsOverFromTheHeadAfterEachTurn) {
    named("goblin", 1, 100);
    named("ogre", 2, 100);
    // The goblin's turn summons an imp at the head of the chain.
    spawnedAtHead = new Creature{};
    spawnedAtHead->info.maxHP = spawnedAtHead->currentHP = 5;
    spawnedAtHead->movementDuration = 100;
    spawnedAtHead->loc = Pos{3, 1};
    std::snprintf(spawnedAtHead->info.monsterName, MONSTER_NAME_LENGTH, "imp");
    created.push_back(spawnedAtHead);
    extraAction = spawnAtHeadOnce;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    // Without the restart the imp would be passed over until the next turn.
    EXPECT_EQ(turnLog, (std::vector<std::string>{"goblin", "imp", "ogre"}));
    spawnedAtHead = nullptr;
}

TEST_F(MonsterTurnOrderTest, FastMonstersActAsOftenAsTheirClocksAllow) {
    Creature *hasty = named("bat", 1, 50);
    hasty->movementDuration = 50;
    named("slug", 2, 200)->movementDuration = 200;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    int bats = 0;
    int slugs = 0;
    for (const std::string &name : turnLog) {
        bats += name == "bat";
        slugs += name == "slug";
    }
    EXPECT_EQ(bats, 4) << "a 50-tick creature acts four times in two turns";
    EXPECT_EQ(slugs, 1) << "a 200-tick creature once";
    EXPECT_EQ(turnLog.front(), "bat");
}

TEST_F(MonsterTurnOrderTest, HeldAndInactiveMonstersOnlyWait) {
    Creature *captive = named("captive", 1, 100);
    captive->bookkeepingFlags |= BK_CAPTIVE;
    Creature *paralysed = named("paralysed", 2, 100);
    paralysed->status[STATUS_PARALYZED] = 10;
    Creature *entranced = named("entranced", 3, 100);
    entranced->status[STATUS_ENTRANCED] = 10;
    Creature *totem = named("totem", 5, 100);
    totem->info.flags |= BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED;
    Creature *wounded = named("healthy", 6, 100);
    wounded->currentHP = 50; // above its maximum of 10
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_EQ(turnLog, (std::vector<std::string>{"healthy"}));
    EXPECT_EQ(wounded->currentHP, 10) << "hit points are clamped before a turn";
    for (Creature *monst : {captive, paralysed, entranced, totem}) {
        EXPECT_EQ(monst->ticksUntilTurn, monst->movementDuration) << monst->info.monsterName;
    }
}

TEST_F(MonsterTurnOrderTest, AMonsterWaitingLongerThanThePlayerDoesNotAct) {
    Creature *sleeper = named("later", 1, 250);
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_TRUE(turnLog.empty());
    EXPECT_EQ(sleeper->ticksUntilTurn, 150);
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_EQ(turnLog, (std::vector<std::string>{"later"}));
}

} // namespace
