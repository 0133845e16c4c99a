// quelmo-batch monsters from outside: one JSON line per kind carrying the
// catalog's numbers, its horde depths and its flags in words; the table for
// players has a line per kind; bad arguments get the usage answer.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "data/horde_catalog.h"
#include "data/monster_balance.h"
#include "data/monster_catalog.h"

namespace {

const std::string &batchProgram = batchProgramPath();

ProgramRun runMonsters(const std::string &arguments) {
    return runProgram(batchProgram, "monsters " + arguments);
}

class MonstersBatch : public ::testing::Test {
  protected:
    // Being fatal, this check stops the test body as well, so an absent program gives one clear
    // failure rather than a string of wrong outputs.
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

TEST_F(MonstersBatch, JsonHasOneLinePerKindWithTheCatalogsNumbers) {
    const ProgramRun run = runMonsters("--json");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = outputLines(run.output);
    // Fatal, since the loop below indexes the lines by kind and relies on this count to stay in
    // range.
    ASSERT_EQ(lines.size(), static_cast<size_t>(NUMBER_MONSTER_KINDS - 1)) << "every kind but the player";
    for (int kind = 1; kind < NUMBER_MONSTER_KINDS; kind++) {
        const std::string &line = lines[kind - 1];
        const MonsterType &row = monsterCatalog[kind];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind("{\"kind\": " + std::to_string(kind) + ", \"name\": \"" + row.monsterName + "\", ", 0),
                  0u);
        // One long search string, so the four fields must follow one another in exactly this
        // order, with the damage as lower, upper and clump.
        EXPECT_TRUE(contains(line, "\"hp\": " + std::to_string(row.maxHP) + ", \"defense\": " +
                                       std::to_string(row.defense) + ", \"accuracy\": " +
                                       std::to_string(row.accuracy) + ", \"damage\": [" +
                                       std::to_string(row.damage.lower) + ", " + std::to_string(row.damage.upper) +
                                       ", " + std::to_string(row.damage.clump) + "]"));
        EXPECT_TRUE(contains(line, "\"movementDuration\": " + std::to_string(row.movementDuration) +
                                       ", \"attackDuration\": " + std::to_string(row.attackDuration)));
        // The depths are those of the hordes that bring the kind, whatever the horde catalog holds.
        const HordeDepthRange depths = hordeDepthRange(kind, hordeCatalog, HORDE_CATALOG_SIZE);
        // A lowest depth of 0 means that no horde brings the kind, and null is expected. Otherwise
        // both ends are printed, so 2 and 10 would give "[2, 10]".
        EXPECT_TRUE(contains(line, depths.lowest == 0 ? std::string("\"depths\": null")
                                                      : "\"depths\": [" + std::to_string(depths.lowest) + ", " +
                                                            std::to_string(depths.highest) + "]"));
        EXPECT_TRUE(contains(line, "\"nativeDepth\": " + std::to_string(monsterDesign[kind].nativeDepth)));
        // Either flag is enough to make blows useless. The comparison below works both ways: null
        // must appear for such a kind and must be absent for the others.
        const bool killable = !(row.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_WEAPONS));
        EXPECT_EQ(contains(line, "\"hitsToKill\": null"), !killable);
        // The last character has to close the object, so a line cut short fails.
        EXPECT_EQ(line.substr(line.size() - 1), "}");
    }
}

TEST_F(MonstersBatch, FlagsAreInWordsWithThePronounsOfTheKind) {
    const std::vector<std::string> lines = outputLines(runMonsters("--json").output);
    ASSERT_EQ(lines.size(), static_cast<size_t>(NUMBER_MONSTER_KINDS - 1));
    // Applies the same shift by one as the loop above, so it must not be asked for kind 0. The
    // size check before it keeps the other kinds in range.
    const auto line = [&](MonsterKind kind) { return lines[kind - 1]; };
    // The list is compared with both brackets, which fixes the order of the flags and rules out an
    // extra one.
    EXPECT_TRUE(contains(line(MK_EEL), "\"flags\": [\"moves erratically\", \"never sleeps\", \"is at home in water\", "
                                       "\"cannot venture onto dry land\", \"submerges\"]"));
    // A kind without flags still prints the key, with an empty list.
    EXPECT_TRUE(contains(line(MK_RAT), "\"flags\": []"));
    // The next four kinds cover the four forms a pronoun can take: his, her, its, and his or her.
    EXPECT_TRUE(contains(line(MK_VAMPIRE), "\"can possess his summoned allies\""));
    EXPECT_TRUE(contains(line(MK_PIXIE), "\"keeps her distance\""));
    EXPECT_TRUE(contains(line(MK_GOBLIN_CONJURER), "\"keeps its distance\""));
    EXPECT_TRUE(contains(line(MK_OGRE_SHAMAN), "\"keeps his or her distance\""));
    EXPECT_TRUE(contains(line(MK_DRAGON), "\"attacks all adjacent opponents at once\""));
    // Goes over the whole catalog, since the kinds named above would not reveal an escape left
    // over in another kind's text.
    for (const std::string &each : lines) {
        EXPECT_FALSE(contains(each, "$")) << "an unresolved escape: " << each;
    }
}

TEST_F(MonstersBatch, TheTableHasAHeaderAndALinePerKind) {
    const ProgramRun run = runMonsters("");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = outputLines(run.output);
    // The header takes the place the player would have had, so here lines[kind] matches the kind
    // without the shift used for the JSON.
    ASSERT_EQ(lines.size(), static_cast<size_t>(NUMBER_MONSTER_KINDS));
    EXPECT_EQ(lines[0].rfind("kind ", 0), 0u);
    for (int kind = 1; kind < NUMBER_MONSTER_KINDS; kind++) {
        EXPECT_EQ(lines[kind].rfind(monsterCatalog[kind].monsterName, 0), 0u) << lines[kind];
    }
    // The flags are put into words in the table too, not just in the JSON.
    EXPECT_TRUE(contains(lines[MK_EEL], "submerges"));
}

TEST_F(MonstersBatch, BadArgumentsGetTheUsage) {
    // The last case is the option without its dashes, which must be refused rather than taken for
    // the option.
    for (const char *arguments : {"--frobnicate", "--json extra", "json"}) {
        EXPECT_EQ(runMonsters(arguments).exitCode, 2) << arguments;
    }
}

} // namespace
