// quelmo-batch census from outside: the same seed lists the same monsters and
// items in two runs of the program, the lists have their shape (every leader
// and carrier named by its index in the list), and bad arguments get the
// usage answer.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// Runs the census subcommand, splits its output into lines and checks them with regular
// expressions. With --json there is one line per depth, holding a monster list, an item list and a
// machine list in that order, and the tests cut the line at those headings. A regular expression
// search silently skips text that does not fit, so the tests also count entries in a second,
// looser way and demand the same number. Monsters are referred to by their position in the list of
// the same line, which is why leaders and carriers are compared with its length.
const std::string &batchProgram = batchProgramPath();

ProgramRun runCensus(const std::string &arguments) {
    return runProgram(batchProgram, "census " + arguments);
}

class CensusBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

TEST_F(CensusBatch, TwoRunsListTheSameMonsters) {
    const ProgramRun first = runCensus("--seed 2718 --json");
    const ProgramRun second = runCensus("--seed 2718 --json");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(outputLines(first.output).size(), 40u);
    // A different seed must change the text; otherwise the equality above would also hold for
    // output that ignores the seed.
    EXPECT_NE(first.output, runCensus("--seed 2719 --json").output);
}

TEST_F(CensusBatch, JsonLinesListEveryMonsterWithItsLeader) {
    const ProgramRun run = runCensus("--seed 12 --depth 3-12 --json");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_EQ(rows.size(), 10u);
    // Captures 3 and 4 are the cell and 6 is the leader. The raw strings need the delimiter re
    // because the pattern itself contains a parenthesis followed by a quote, which would end a
    // plain raw string.
    const std::regex entry(
        R"re(\{"index": (\d+), "kind": (\d+), "name": "[^"]+", "cell": \[(\d+), (\d+)\], )re"
        R"re("state": "(sleeping|hunting|wandering|fleeing|ally)", "leader": ("none"|"player"|\d+), )re"
        R"re("captive": (true|false), "dormant": (true|false), )re"
        R"re("item": (null|\{"category": \d+, "kind": -?\d+\})\})re");
    int followers = 0;
    for (size_t i = 0; i < rows.size(); i++) {
        const std::string &row = rows[i];
        EXPECT_EQ(row.rfind("{\"depth\": " + std::to_string(3 + i) + ", \"seed\": 12, \"monsters\": [", 0), 0u);
        EXPECT_EQ(row.substr(row.size() - 2), "]}");
        ASSERT_NE(row.find("], \"items\": ["), std::string::npos) << row;
        size_t count = 0;
        std::vector<int> leaders;
        for (auto it = std::sregex_iterator(row.begin(), row.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::smatch &m = *it;
            // The index must equal the number of entries matched so far, so a gap or a repeat
            // fails at once.
            EXPECT_EQ(std::stoul(m[1]), count) << "entries in order";
            // The pattern admits digits only, so a negative cell cannot match and the upper bound
            // is all that is left to check.
            EXPECT_LT(std::stoi(m[3]), 79);
            EXPECT_LT(std::stoi(m[4]), 29);
            // A leader is either a quoted word, none or player, or a bare number. Only the number
            // is an index into the list.
            if (m[6].str().front() != '"') {
                leaders.push_back(std::stoi(m[6]));
            }
            count++;
        }
        EXPECT_GT(count, 0u) << "depth " << 3 + i;
        size_t entries = 0;
        const size_t itemsAt = row.find("\"items\": [");
        // This counts the openings of entries whatever follows them. Counting braces would not do,
        // since a carried item nests an object of its own. When nothing more is found, npos is
        // larger than any position and ends the loop too.
        for (size_t at = row.find("{\"index\": "); at < itemsAt; at = row.find("{\"index\": ", at + 1)) {
            entries++;
        }
        EXPECT_EQ(entries, count) << "every entry has its shape: " << row;
        // Leaders are checked after the whole row is read, because one may stand later in the list
        // than its follower and the length is not known before.
        for (int leader : leaders) {
            EXPECT_LT(leader, static_cast<int>(count));
        }
        followers += static_cast<int>(leaders.size());
    }
    EXPECT_GT(followers, 0) << "some horde of depths 3-12 has members";
}

// Every depth holds items, each on a cell of the map or carried by a monster
// of the list; lumenstones lie only below the amulet's depth, and the amulet
// only on it.
TEST_F(CensusBatch, JsonLinesListEveryItemOnTheFloorOrCarried) {
    const ProgramRun run = runCensus("--seed 12 --json");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_EQ(rows.size(), 40u);
    // The start of an entry is enough for counting monsters. Items also begin with an index but go
    // on with a category, so they cannot match.
    const std::regex monster(R"re(\{"index": \d+, "kind": \d+, )re");
    // The captures used below are 1 for the index, 2 for the category, 4 for the quantity, 6 and 7
    // for the cell and 8 for the carrier.
    const std::regex item(
        R"re(\{"index": (\d+), "category": "(food|weapon|armor|potion|scroll|staff|wand|ring|charm|gold|amulet|gem|key)", )re"
        R"re("kind": (\d+), "name": "[^"]+", "quantity": (\d+), "enchant": (-?\d+), "cell": \[(\d+), (\d+)\], )re"
        R"re("carriedBy": (null|\d+)\})re");
    int carried = 0;
    for (size_t i = 0; i < rows.size(); i++) {
        const int depth = static_cast<int>(i) + 1;
        const std::string &row = rows[i];
        const size_t itemsAt = row.find("\"items\": [");
        ASSERT_NE(itemsAt, std::string::npos) << row;
        const std::string monsters = row.substr(0, itemsAt);
        const size_t machinesAt = row.find(", \"machines\": [");
        ASSERT_NE(machinesAt, std::string::npos) << row;
        // The slice ends where the machines begin, so that the brace count below sees items alone.
        const std::string items = row.substr(itemsAt, machinesAt - itemsAt);
        const auto monsterCount = static_cast<int>(
            std::distance(std::sregex_iterator(monsters.begin(), monsters.end(), monster), std::sregex_iterator()));
        size_t count = 0;
        int amulets = 0;
        int gems = 0;
        for (auto it = std::sregex_iterator(items.begin(), items.end(), item); it != std::sregex_iterator(); ++it) {
            const std::smatch &m = *it;
            EXPECT_EQ(std::stoul(m[1]), count) << "entries in order";
            EXPECT_GE(std::stoi(m[4]), 1) << "no empty stack";
            EXPECT_LT(std::stoi(m[6]), 79);
            EXPECT_LT(std::stoi(m[7]), 29);
            // A carrier is null for an item on the floor; otherwise it must be a valid index into
            // this depth's monsters.
            if (m[8] != "null") {
                EXPECT_LT(std::stoi(m[8]), monsterCount) << "the carrier is a monster of the list";
                carried++;
            }
            if (m[2] == "gem") {
                EXPECT_GT(depth, 26) << "lumenstones lie only below the amulet's depth: " << m[0];
                gems++;
            }
            if (m[2] == "amulet") {
                EXPECT_EQ(m[8], "null") << "the amulet lies on the floor: " << m[0];
                amulets++;
            }
            count++;
        }
        EXPECT_GT(count, 0u) << "depth " << depth;
        // Item entries nest no objects and the slice starts after the row's own opening brace, so
        // each brace here opens one item. An entry of another shape would make the two counts
        // differ.
        EXPECT_EQ(static_cast<size_t>(std::count(items.begin(), items.end(), '{')), count) << items;
        // This works both ways: depth 26 must have exactly one amulet and the other depths none.
        EXPECT_EQ(amulets, depth == 26 ? 1 : 0) << "depth " << depth;
        if (depth > 26) {
            EXPECT_GT(gems, 0) << "depth " << depth;
        }
    }
    EXPECT_GT(carried, 0) << "some monster carries an item";
}

TEST_F(CensusBatch, PlainOutputIsADepthLineAndAMonsterLineEach) {
    const ProgramRun run = runCensus("--seed 12 --depth 40");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_FALSE(rows.empty());
    const std::regex heading(R"(Depth 40: (\d+) monsters, (\d+) items, (\d+) machines)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(rows[0], m, heading)) << rows[0];
    const size_t monsterCount = std::stoul(m[1]);
    const size_t itemCount = std::stoul(m[2]);
    // One heading line, then one line for each monster, item and machine it announces.
    EXPECT_EQ(rows.size(), 1 + monsterCount + itemCount + std::stoul(m[3]));
    for (size_t i = 1; i < rows.size(); i++) {
        // Row 0 is the heading, so monster numbers are i - 1. With 12 monsters, row 12 holds
        // monster 11 and row 13 holds item 13 - 1 - 12 = 0.
        if (i <= monsterCount) {
            EXPECT_EQ(rows[i].rfind("  " + std::to_string(i - 1) + ": kind ", 0), 0u) << rows[i];
        } else if (i <= monsterCount + itemCount) {
            EXPECT_EQ(rows[i].rfind("  item " + std::to_string(i - 1 - monsterCount) + ": ", 0), 0u) << rows[i];
        } else {
            EXPECT_EQ(rows[i].rfind("  machine ", 0), 0u) << rows[i];
        }
    }
    // The same depth, asked for alone, is the depth 40 of the whole game.
    const auto whole = outputLines(runCensus("--seed 12").output);
    // Without this guard a shorter listing would make the subtraction below step in front of the
    // first element.
    ASSERT_GE(whole.size(), rows.size());
    // Depth 40 is the last one printed, so it is compared with the tail of the full listing.
    EXPECT_EQ(std::vector<std::string>(whole.end() - rows.size(), whole.end()), rows);
}

TEST_F(CensusBatch, BadArgumentsGetTheUsage) {
    for (const char *arguments : {"", "--seed", "--seed x", "--seed 0", "--seed 5 --depth 0", "--seed 5 --depth 41",
                                  "--seed 5 --depth 9-3", "--seed 5 --frobnicate"}) {
        EXPECT_EQ(runCensus(arguments).exitCode, 2) << arguments;
    }
}

// Each depth lists its machines: numbered in order, each with a blueprint of
// the catalog, an origin on the map, and what it generated; reward rooms come
// about every fourth depth down to the amulet, which has its altar.
TEST_F(CensusBatch, EveryDepthListsItsMachines) {
    const ProgramRun run = runCensus("--seed 7 --json");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_EQ(rows.size(), 40u);
    // Unlike a monster's cell, an origin may match with a minus sign, and only its upper bounds
    // are checked below.
    const std::regex machine(
        R"re(\{"number": (\d+), "blueprint": (\d+), "origin": \[(-?\d+), (-?\d+)\], "interior": (\d+), )re"
        R"re("items": (\d+), "monsters": (\d+)\})re");
    int rewardRooms = 0;
    int total = 0;
    for (size_t i = 0; i < rows.size(); i++) {
        const std::string &row = rows[i];
        const size_t at = row.find("\"machines\": [");
        ASSERT_NE(at, std::string::npos) << row;
        const std::string list = row.substr(at);
        // Starting from 0 makes the first number at least 1. Later ones need only be larger, so
        // gaps are allowed.
        int last = 0;
        bool amuletAltar = false;
        for (auto it = std::sregex_iterator(list.begin(), list.end(), machine); it != std::sregex_iterator(); ++it) {
            const std::smatch &m = *it;
            EXPECT_GT(std::stoi(m[1]), last) << "numbered in order: " << list;
            last = std::stoi(m[1]);
            const int blueprint = std::stoi(m[2]);
            EXPECT_GE(blueprint, 1);
            EXPECT_LE(blueprint, 71);
            EXPECT_LT(std::stoi(m[3]), 79);
            EXPECT_LT(std::stoi(m[4]), 29);
            // The comparison adds 1 when true. Blueprints 1 to 14 count as reward rooms and 15 as
            // the amulet's altar, so renumbering the catalog means changing these bounds.
            rewardRooms += blueprint <= 14;
            amuletAltar = amuletAltar || blueprint == 15;
            total++;
        }
        EXPECT_EQ(amuletAltar, i + 1 == 26) << "depth " << i + 1;
        // The slice begins inside the row and machine entries nest nothing, so every opening brace
        // belongs to one machine.
        EXPECT_EQ(static_cast<size_t>(std::count(list.begin(), list.end(), '{')),
                  static_cast<size_t>(std::distance(std::sregex_iterator(list.begin(), list.end(), machine),
                                                    std::sregex_iterator())))
            << "every entry has its shape: " << list;
    }
    // 26 depths at one room in four give 6.5, so 6 is the least accepted.
    EXPECT_GE(rewardRooms, 6) << "a reward room about every fourth depth to 26";
    EXPECT_GT(total, 40);
}

} // namespace
