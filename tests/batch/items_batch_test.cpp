// quelmo-batch items from outside: one JSON line per kind of every table,
// carrying the table's numbers as the game holds them; the plain tables for
// players; bad arguments get the usage answer.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <unistd.h>

#include <span>
#include <string>
#include <vector>

#include "data/item_tables.h"
#include "items/item_kinds.h"

namespace {

// Bound by const reference at namespace scope, which would keep even a returned temporary alive
// for the whole run. The fixture's check and runItems therefore speak of the same program.
const std::string &batchProgram = batchProgramPath();

// Several arguments travel as one string after the subcommand, and an empty string asks for the
// plain tables.
ProgramRun runItems(const std::string &arguments) {
    return runProgram(batchProgram, "items " + arguments);
}

class ItemsBatch : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to judge the
    // output of a program that could not start.
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

// Pairs a category with a view of its rows. The span owns nothing, and its size is the number of
// kinds expected in the output.
struct Table {
    uint16_t category;
    std::span<const ItemKind> kinds;
};

// The order is part of the expectation: both table tests walk this array with one running position
// in the output, so it has to match the order in which the program prints the categories.
const Table tables[] = {
    {FOOD, foodTable},     {WEAPON, weaponTable}, {ARMOR, armorTable}, {POTION, potionTable},
    {SCROLL, scrollTable}, {STAFF, staffTable},   {WAND, wandTable},   {RING, ringTable},
    {CHARM, charmTable},   {KEY, keyTable},
};

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// Builds the JSON form of a range, so lower 2, upper 6 and clump 1 give "[2, 6, 1]".
std::string range(const ItemKind &kind) {
    return "[" + std::to_string(kind.range.lower) + ", " + std::to_string(kind.range.upper) + ", " +
           std::to_string(kind.range.clump) + "]";
}

TEST_F(ItemsBatch, JsonHasOneLinePerKindWithItsNumbers) {
    const ProgramRun run = runItems("--json");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = outputLines(run.output);
    size_t line = 0;
    for (const Table &table : tables) {
        for (size_t kind = 0; kind < table.kinds.size(); kind++, line++) {
            // Fatal, because a short output would otherwise be indexed past its end.
            ASSERT_LT(line, lines.size());
            const std::string &text = lines[line];
            const ItemKind &row = table.kinds[kind];
            SCOPED_TRACE(text);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the line begins with this text.
            EXPECT_EQ(text.rfind(std::string("{\"category\": \"") + itemCategoryName(table.category) +
                                     "\", \"kind\": " + std::to_string(kind) + ", \"name\": \"" + row.name + "\"",
                                 0),
                      0u);
            // Both numbers sit in one search string, so their order and adjacency are checked
            // along with their values.
            EXPECT_TRUE(contains(text, "\"frequency\": " + std::to_string(row.frequency) +
                                           ", \"value\": " + std::to_string(row.marketValue)));
            EXPECT_TRUE(contains(text, std::string("\"identified\": ") + (row.identified ? "true" : "false") + "}"));
            // The column strengthRequired serves several purposes: strength for weapons and
            // armour, nutrition for food, the bolt for staffs and wands. The JSON key has to
            // follow the category.
            switch (table.category) {
            case WEAPON:
                EXPECT_TRUE(contains(text, "\"strength\": " + std::to_string(row.strengthRequired) +
                                               ", \"damage\": " + range(row)));
                break;
            case ARMOR:
                EXPECT_TRUE(contains(text, "\"strength\": " + std::to_string(row.strengthRequired) +
                                               ", \"armor\": " + range(row)));
                break;
            case FOOD: EXPECT_TRUE(contains(text, "\"nutrition\": " + std::to_string(row.strengthRequired))); break;
            case STAFF:
            case WAND:
                EXPECT_TRUE(contains(text, "\"bolt\": " + std::to_string(row.strengthRequired) +
                                               ", \"charges\": " + range(row)));
                break;
            case RING:
            case CHARM: EXPECT_TRUE(contains(text, "\"enchantment\": " + range(row))); break;
            // Potions, scrolls and keys end up here, where the column must not be passed off as a
            // strength.
            default: EXPECT_FALSE(contains(text, "\"strength\": ")); break;
            }
        }
    }
    EXPECT_EQ(line, lines.size()) << "no line beyond the tables";
    // A fixed total, independent of the tables. A row added to a table and printed faithfully
    // would pass the check above but not this one.
    EXPECT_EQ(lines.size(), 97u);
}

TEST_F(ItemsBatch, TheTablesForPlayersHaveALinePerKind) {
    const ProgramRun run = runItems("");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = outputLines(run.output);
    size_t at = 0;
    for (const Table &table : tables) {
        // Skips however many blank lines separate one table from the next.
        while (at < lines.size() && lines[at].empty()) {
            at++;
        }
        // Two lines must remain, the heading and the column names, before both are stepped over.
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at].rfind(std::string(itemCategoryName(table.category)) + " (" +
                                      std::to_string(table.kinds.size()) + " kinds, frequencies summing to ",
                                  0),
                  0u)
            << lines[at];
        at += 2; // the heading and the column names
        for (size_t kind = 0; kind < table.kinds.size(); kind++, at++) {
            ASSERT_LT(at, lines.size());
            EXPECT_TRUE(contains(lines[at], table.kinds[kind].name)) << lines[at];
            EXPECT_TRUE(contains(lines[at], table.kinds[kind].identified ? " yes" : " no")) << lines[at];
        }
    }
    // The sums were left out of the heading check in the loop. These two are literal, so a changed
    // potion or weapon frequency has to be followed here.
    EXPECT_TRUE(contains(run.output, "potion (16 kinds, frequencies summing to 189)"));
    EXPECT_TRUE(contains(run.output, "weapon (15 kinds, frequencies summing to 140)"));
}

TEST_F(ItemsBatch, BadArgumentsGetTheUsage) {
    // The second case shows that a valid option does not excuse a stray word after it.
    for (const char *arguments : {"--frobnicate", "--json x", "7"}) {
        EXPECT_EQ(runItems(arguments).exitCode, 2) << arguments;
    }
    const ProgramRun help = runItems("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(contains(help.output, "usage: quelmo-batch items [--json]"));
}

} // namespace
