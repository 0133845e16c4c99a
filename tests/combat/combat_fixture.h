// A small lit room for the combat tests: the player in the middle with no
// weapon (so the player's blows "punch"), every cell in view, and monsters of
// kinds the tests describe themselves. Catalog rows a test writes are put back.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/monster_catalog.h"
#include "support/message_escapes.h"
#include "../dungeon/vision_fixture.h"

namespace combattest {

class CombatTest : public visiontest::PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture({
            "#########",
            "#.......#",
            "#.......#",
            "#...@...#",
            "#.......#",
            "#.......#",
            "#########",
        });
        seeEverything();
        std::snprintf(player.info.monsterName, MONSTER_NAME_LENGTH, "you");
        player.info.accuracy = 100;
        player.info.damage = {3, 3, 1};
        rogue.strength = 12;
        for (bool &feat : rogue.featRecord) {
            feat = true;
        }
    }

    void TearDown() override {
        for (const auto &saved : savedRows) {
            monsterCatalog[saved.first] = saved.second;
        }
        savedRows.clear();
        PictureLevelTest::TearDown();
    }

    static void seeEverything() {
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell.flags |= VISIBLE | DISCOVERED;
            }
        }
    }

    // A monster of a kind described here: hunting, accurate, 20 hit points, 2 damage.
    Creature *monsterAt(int16_t x, int16_t y, const char *name, int32_t kind = MK_GOBLIN) {
        Creature *monst = addMonster(x, y, 100);
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
        monst->info.monsterID = kind;
        monst->info.accuracy = 100;
        monst->info.damage = {2, 2, 1};
        monst->info.maxHP = monst->currentHP = 20;
        monst->creatureState = STATE_HUNTING;
        monst->mutationIndex = -1;
        monst->targetWaypointIndex = -1;
        return monst;
    }

    // Makes the kind's catalog row the monster's own description (restored after the test).
    void describeKind(const Creature *monst) {
        const int32_t kind = monst->info.monsterID;
        savedRows.emplace_back(kind, monsterCatalog[kind]);
        monsterCatalog[kind] = monst->info;
    }

    static std::string combatTextNow() {
        return withoutEscapes(combatText);
    }

    // The combat text still waiting and every message posted, as the combat
    // text reads before it is posted (first letter small, no full stop): a
    // message that follows a blow (a weapon becoming known) posts the blow's
    // text first.
    static std::vector<std::string> combatTextsShown() {
        std::vector<std::string> texts{combatTextNow()};
        for (const auto &entry : messageArchive) {
            std::string line = withoutEscapes(entry);
            if (!line.empty()) {
                line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
            }
            if (!line.empty() && line.back() == '.') {
                line.pop_back();
            }
            texts.push_back(line);
        }
        return texts;
    }

    // Whether the blow's combat text is this one, waiting or already posted;
    // an empty text means none was written.
    static bool combatTextWas(const std::string &expected) {
        if (expected.empty()) {
            return combatTextNow().empty();
        }
        for (const std::string &text : combatTextsShown()) {
            if (text == expected) {
                return true;
            }
        }
        return false;
    }

    static bool inChain(const Creature *head, const Creature *monst) {
        for (const Creature *other = head ? head->nextCreature : nullptr; other != nullptr; other = other->nextCreature) {
            if (other == monst) {
                return true;
            }
        }
        return false;
    }

    Pos playerStart{4, 3};

private:
    std::vector<std::pair<int32_t, MonsterType>> savedRows;
};

} // namespace combattest
