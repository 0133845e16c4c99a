// quelmo-batch census: generates the game of a seed and lists, for each
// depth, the creatures it holds once generated (kind, cell, state, leader,
// whether shackled, and the item carried) and its items (category, kind,
// quantity, enchantment, cell, and the monster carrying it), and the machines
// built on it (number, blueprint, origin, interior size, the items and
// monsters it generated); as text or as JSON lines.
#include <cstdio>
#include <string>
#include <vector>

#include "batch.h"
#include "creatures/creature.h"
#include "data/monster_catalog.h"
#include "dungeon/machine_building.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "shell/game_state.h"

namespace {

int runCensus(int argc, char **argv);

} // namespace

const BatchSubcommand censusSubcommand = {
    .name = "census",
    .synopsis = "--seed N [--depth A[-B]] [--json]",
    .summary = "generates the game of seed N and lists the monsters, items and machines of each depth (default 1-40)",
    .run = runCensus,
};

namespace {

const char *stateName(CreatureState state) {
    switch (state) {
    case STATE_SLEEPING: return "sleeping";
    case STATE_HUNTING: return "hunting";
    case STATE_WANDERING: return "wandering";
    case STATE_FLEEING: return "fleeing";
    case STATE_ALLY: return "ally";
    }
    return "unknown";
}

// The level's creatures in chain order, the dormant ones after the rest.
std::vector<const Creature *> levelCreatures() {
    std::vector<const Creature *> list;
    for (const Creature *chain : {monsters, dormantMonsters}) {
        for (const Creature *monst = chain->nextCreature; monst != nullptr; monst = monst->nextCreature) {
            list.push_back(monst);
        }
    }
    return list;
}

// The leader as the list knows it: its index, "player", or "none" (also for
// a leader that is not on the level).
std::string leaderText(const Creature *monst, const std::vector<const Creature *> &list) {
    if (monst->leader == &player) {
        return "player";
    }
    for (size_t i = 0; i < list.size(); i++) {
        if (list[i] == monst->leader) {
            return std::to_string(i);
        }
    }
    return "none";
}

// An item of the level: on the floor, or carried by the monster of that index.
struct LevelItem {
    const Item *item;
    int carrier; // index into the creature list, -1 on the floor
};

// The floor items in chain order, then the items the monsters carry, in
// the monsters' order.
std::vector<LevelItem> levelItems(const std::vector<const Creature *> &creatures) {
    std::vector<LevelItem> list;
    for (const Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        list.push_back({theItem, -1});
    }
    for (size_t i = 0; i < creatures.size(); i++) {
        if (creatures[i]->carriedItem != nullptr) {
            list.push_back({creatures[i]->carriedItem, static_cast<int>(i)});
        }
    }
    return list;
}

Pos itemCell(const LevelItem &entry, const std::vector<const Creature *> &creatures) {
    return entry.carrier < 0 ? entry.item->loc : creatures[entry.carrier]->loc;
}

std::string itemText(const Item *theItem) {
    if (theItem == nullptr) {
        return "none";
    }
    return "category " + std::to_string(theItem->category) + " kind " + std::to_string(theItem->kind);
}

// Text for a JSON string: the names are plain words, but quotes and
// backslashes are escaped all the same.
std::string jsonString(const char *text) {
    std::string out = "\"";
    for (const char *c = text; *c != '\0'; c++) {
        if (*c == '"' || *c == '\\') {
            out.push_back('\\');
        }
        out.push_back(*c);
    }
    return out + "\"";
}

void printPlain(int depth) {
    const std::vector<const Creature *> list = levelCreatures();
    const std::vector<LevelItem> items = levelItems(list);
    int machineCount = 0;
    for (int16_t n = 1; n <= rogue.machineNumber && n < MACHINE_RECORD_COUNT; n++) {
        machineCount += machineRecords[n].blueprint > 0;
    }
    printf("Depth %d: %zu monsters, %zu items, %d machines\n", depth, list.size(), items.size(), machineCount);
    for (size_t i = 0; i < list.size(); i++) {
        const Creature *monst = list[i];
        printf("  %zu: kind %d %s at (%d, %d), %s, leader %s%s%s, item %s\n", i, monst->info.monsterID,
               monst->info.monsterName[0] ? monst->info.monsterName : "(unnamed)", monst->loc.x, monst->loc.y,
               stateName(monst->creatureState), leaderText(monst, list).c_str(),
               (monst->bookkeepingFlags & BK_CAPTIVE) ? ", captive" : "",
               (monst->bookkeepingFlags & BK_IS_DORMANT) ? ", dormant" : "", itemText(monst->carriedItem).c_str());
    }
    for (size_t i = 0; i < items.size(); i++) {
        const Item *theItem = items[i].item;
        const Pos cell = itemCell(items[i], list);
        printf("  item %zu: %s kind %d %s, quantity %d, enchant %d, at (%d, %d)", i,
               itemCategoryName(theItem->category), theItem->kind, itemKindName(theItem->category, theItem->kind),
               theItem->quantity, theItem->enchant1, cell.x, cell.y);
        if (items[i].carrier >= 0) {
            printf(", carried by %d", items[i].carrier);
        }
        printf("\n");
    }
    for (int16_t n = 1; n <= rogue.machineNumber && n < MACHINE_RECORD_COUNT; n++) {
        const MachineRecord &record = machineRecords[n];
        if (record.blueprint > 0) {
            printf("  machine %d: blueprint %d at (%d, %d), interior %d, %d items, %d monsters\n", n,
                   record.blueprint, record.originX, record.originY, record.interiorSize, record.itemCount,
                   record.monsterCount);
        }
    }
}

void printJson(int depth) {
    const std::vector<const Creature *> list = levelCreatures();
    printf("{\"depth\": %d, \"seed\": %u, \"monsters\": [", depth, rogue.seed);
    for (size_t i = 0; i < list.size(); i++) {
        const Creature *monst = list[i];
        const std::string leader = leaderText(monst, list);
        const std::string leaderJson = (leader == "none" || leader == "player") ? jsonString(leader.c_str()) : leader;
        std::string item = "null";
        if (monst->carriedItem != nullptr) {
            item = "{\"category\": " + std::to_string(monst->carriedItem->category)
                + ", \"kind\": " + std::to_string(monst->carriedItem->kind) + "}";
        }
        printf("%s{\"index\": %zu, \"kind\": %d, \"name\": %s, \"cell\": [%d, %d], \"state\": \"%s\", "
               "\"leader\": %s, \"captive\": %s, \"dormant\": %s, \"item\": %s}",
               i ? ", " : "", i, monst->info.monsterID, jsonString(monst->info.monsterName).c_str(), monst->loc.x,
               monst->loc.y, stateName(monst->creatureState), leaderJson.c_str(),
               (monst->bookkeepingFlags & BK_CAPTIVE) ? "true" : "false",
               (monst->bookkeepingFlags & BK_IS_DORMANT) ? "true" : "false", item.c_str());
    }
    printf("], \"items\": [");
    const std::vector<LevelItem> items = levelItems(list);
    for (size_t i = 0; i < items.size(); i++) {
        const Item *theItem = items[i].item;
        const Pos cell = itemCell(items[i], list);
        const std::string carrier = items[i].carrier < 0 ? "null" : std::to_string(items[i].carrier);
        printf("%s{\"index\": %zu, \"category\": \"%s\", \"kind\": %d, \"name\": %s, \"quantity\": %d, "
               "\"enchant\": %d, \"cell\": [%d, %d], \"carriedBy\": %s}",
               i ? ", " : "", i, itemCategoryName(theItem->category), theItem->kind,
               jsonString(itemKindName(theItem->category, theItem->kind)).c_str(), theItem->quantity,
               theItem->enchant1, cell.x, cell.y, carrier.c_str());
    }
    printf("], \"machines\": [");
    bool first = true;
    for (int16_t n = 1; n <= rogue.machineNumber && n < MACHINE_RECORD_COUNT; n++) {
        const MachineRecord &record = machineRecords[n];
        if (record.blueprint <= 0) {
            continue;
        }
        printf("%s{\"number\": %d, \"blueprint\": %d, \"origin\": [%d, %d], \"interior\": %d, "
               "\"items\": %d, \"monsters\": %d}",
               first ? "" : ", ", n, record.blueprint, record.originX, record.originY, record.interiorSize,
               record.itemCount, record.monsterCount);
        first = false;
    }
    printf("]}\n");
}

int runCensus(int argc, char **argv) {
    return batchRunDepthWalk(censusSubcommand, argc, argv, printPlain, printJson);
}

} // namespace
