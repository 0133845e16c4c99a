// The command-line parser: which game the options ask for, the help text and
// the bad arguments.
#include <gtest/gtest.h>

#include "support/expected_help.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "shell/launch_options.h"

namespace {

// Feeds command lines to parseLaunchArguments and checks the outcome. The fixture's parse helper
// returns whether the program goes on, the exit code and the printed text as a ParseResult; the
// rest is read from globals such as rogue.pendingGameMode, rogue.pendingGamePath, renderer and
// noMenu. The fixture resets the option globals around each test, because the parser writes to
// them directly. Table-driven groups derive from the same fixture and cover seeds, file names and
// bad arguments.
struct ParseResult {
    bool goesOn;
    int exitCode;
    std::string output;
};

class LaunchOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        savedConsole = currentConsole;
        renderer = 2;
        quelmoFontSize = -1;
        noMenu = false;
        serverMode = false;
        // Emptied so that finding the headless console's functions here later proves the parser
        // installed them.
        currentConsole = ConsoleOperations{};
    }
    void TearDown() override {
        terminalRequested = false;
        renderer = 2;
        quelmoFontSize = -1;
        noMenu = false;
        serverMode = false;
        currentConsole = savedConsole;
    }
    ConsoleOperations savedConsole{};

    ParseResult parse(std::vector<std::string> arguments) {
        std::vector<const char *> argv = {"quelmo"};
        // Taken by reference because argv keeps pointers into these strings; a copy made for each
        // turn would be gone before the parser runs. The vector itself is a by-value parameter and
        // lives until parse returns.
        for (const std::string &argument : arguments) {
            argv.push_back(argument.c_str());
        }
        ParseResult result{};
        ::testing::internal::CaptureStdout();
        result.goesOn = parseLaunchArguments((int) argv.size(), argv.data(), headlessConsole, &result.exitCode);
        result.output = ::testing::internal::GetCapturedStdout();
        return result;
    }
};

const char *const helpText = expectedHelpText;

TEST_F(LaunchOptions, NoArgumentsShowTheMenuWithTheWindowConsole) {
    // Stale values on purpose: a parse without options must clear the mode, the seed and the path,
    // not leave them as they were.
    rogue.pendingGameMode = NEXT_GAME_QUIT;
    rogue.pendingGameSeed = 99;
    strcpy(rogue.pendingGamePath, "stale");
    ParseResult result = parse({});
    EXPECT_TRUE(result.goesOn);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NONE);
    EXPECT_EQ(rogue.pendingGameSeed, 0u);
    EXPECT_STREQ(rogue.pendingGamePath, "");
    // The consoles are compared by one of their function pointers.
    EXPECT_EQ(currentConsole.gameLoop, headlessConsole.gameLoop);
}

struct SeedCase {
    const char *value;
    uint32_t seed;
};

void PrintTo(const SeedCase &c, std::ostream *os) { *os << "-s " << c.value; }

// WithParamInterface adds just the parameter to the existing fixture. TestWithParam would bring in
// a second Test base class.
class LaunchSeeds : public LaunchOptions, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(LaunchSeeds, KeepTheLow32BitsOfTheTruncatedNumber) {
    ParseResult result = parse({"-s", GetParam().value});
    EXPECT_TRUE(result.goesOn);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW_WITH_SEED);
    EXPECT_EQ(rogue.pendingGameSeed, GetParam().seed);
}

// Here numbers wrap, whereas a typed seed is clamped: 4294967297 is 2^32 + 1 and leaves 1, -1
// becomes 4294967295, and -4294967295 + 2^32 is 1. Fractions are cut off, so 12.9 gives 12, and
// exponents are understood, so 1e3 gives 1000.
INSTANTIATE_TEST_SUITE_P(Values, LaunchSeeds, ::testing::Values(
    SeedCase{"7", 7},
    SeedCase{"-1", 4294967295u},
    SeedCase{"4294967295", 4294967295u},
    SeedCase{"4294967297", 1},
    SeedCase{"12.9", 12},
    SeedCase{"-4294967295", 1},
    SeedCase{"1e3", 1000}));

TEST_F(LaunchOptions, LongSeedOptionMatchesTheShortOne) {
    ParseResult result = parse({"--seed", "123"});
    EXPECT_TRUE(result.goesOn);
    EXPECT_EQ(rogue.pendingGameSeed, 123u);
}

TEST_F(LaunchOptions, NewGameFlagBeforeOrAfterTheSeedGivesTheSeededGame) {
    // The plain new-game flag must not undo the seeded mode when it comes second, nor block it
    // when it comes first.
    for (const auto &arguments : std::vector<std::vector<std::string>>{{"-n", "-s", "7"}, {"-s", "7", "-n"}}) {
        ParseResult result = parse(arguments);
        EXPECT_TRUE(result.goesOn);
        EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW_WITH_SEED) << arguments[0];
        EXPECT_EQ(rogue.pendingGameSeed, 7u) << arguments[0];
    }
}

TEST_F(LaunchOptions, NewGameFlagAloneAsksForAFreshGame) {
    EXPECT_TRUE(parse({"-n"}).goesOn);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW);
    EXPECT_FALSE(noMenu);
}

TEST_F(LaunchOptions, NoMenuStartsANewGameAndRemembersIt) {
    EXPECT_TRUE(parse({"-M"}).goesOn);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW);
    EXPECT_TRUE(noMenu);
    // Cleared so that the second parse has to set it again by itself.
    noMenu = false;
    EXPECT_TRUE(parse({"-s", "5", "--no-menu"}).goesOn);
    // Unlike -n, this option replaces the seeded mode even though the seed was given first.
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW);
    EXPECT_TRUE(noMenu);
}

TEST_F(LaunchOptions, ServerModeAndRenderers) {
    EXPECT_TRUE(parse({"--noteye-hack", "-gl"}).goesOn);
    EXPECT_TRUE(serverMode);
    // Of several renderer options the last one counts: -gl gives 1 here, and --SDL after --opengl
    // gives 2 below.
    EXPECT_EQ(renderer, 1);
    EXPECT_TRUE(parse({"--opengl", "--SDL"}).goesOn);
    EXPECT_EQ(renderer, 2);
    EXPECT_EQ(currentConsole.plotChar, headlessConsole.plotChar);
}

// The terminal is chosen by the entry point; the parser only notes the wish,
// which a later window option takes back and a later parse forgets.
TEST_F(LaunchOptions, TerminalIsAskedForUntilAWindowOptionFollows) {
    EXPECT_TRUE(parse({"--terminal", "-s", "7"}).goesOn);
    EXPECT_TRUE(terminalRequested);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW_WITH_SEED);
    EXPECT_EQ(currentConsole.plotChar, headlessConsole.plotChar);
    EXPECT_TRUE(parse({"--terminal", "--SDL"}).goesOn);
    EXPECT_FALSE(terminalRequested);
    EXPECT_TRUE(parse({"--terminal", "-gl"}).goesOn);
    EXPECT_FALSE(terminalRequested);
    EXPECT_TRUE(parse({"--SDL", "--terminal"}).goesOn);
    EXPECT_TRUE(terminalRequested);
    EXPECT_TRUE(parse({"-n"}).goesOn);
    EXPECT_FALSE(terminalRequested);
}

struct PathCase {
    std::vector<std::string> arguments;
    int32_t mode;
    const char *path;
};

void PrintTo(const PathCase &c, std::ostream *os) {
    for (const std::string &argument : c.arguments) {
        *os << argument << " ";
    }
}

class LaunchPaths : public LaunchOptions, public ::testing::WithParamInterface<PathCase> {};

TEST_P(LaunchPaths, NameTheFileToOpen) {
    ParseResult result = parse(GetParam().arguments);
    EXPECT_TRUE(result.goesOn);
    EXPECT_EQ(rogue.pendingGameMode, GetParam().mode);
    EXPECT_STREQ(rogue.pendingGamePath, GetParam().path);
}

// The extension of the chosen mode is added unless the name already ends in it, so viewing
// "run.quelmosave" opens "run.quelmosave.quelmorec". A bare name picks its mode by its extension.
// Later options win, but -n after -o changes the mode alone and leaves the path in place.
INSTANTIATE_TEST_SUITE_P(Files, LaunchPaths, ::testing::Values(
    PathCase{{"-o", "run"}, NEXT_GAME_OPEN_SAVED, "run.quelmosave"},
    PathCase{{"--open", "run.quelmosave"}, NEXT_GAME_OPEN_SAVED, "run.quelmosave"},
    PathCase{{"-v", "games/run"}, NEXT_GAME_VIEW_RECORDING, "games/run.quelmorec"},
    PathCase{{"--view", "run.quelmorec"}, NEXT_GAME_VIEW_RECORDING, "run.quelmorec"},
    PathCase{{"-v", "run.quelmosave"}, NEXT_GAME_VIEW_RECORDING, "run.quelmosave.quelmorec"},
    PathCase{{"x.quelmorec"}, NEXT_GAME_VIEW_RECORDING, "x.quelmorec"},
    PathCase{{"x.quelmosave"}, NEXT_GAME_OPEN_SAVED, "x.quelmosave"},
    PathCase{{"-o", "a", "-v", "b"}, NEXT_GAME_VIEW_RECORDING, "b.quelmorec"},
    PathCase{{"-o", "a", "-n"}, NEXT_GAME_NEW, "a.quelmosave"}));

TEST_F(LaunchOptions, OverlongFileNameIsCutAndLeftWithoutTheExtension) {
    const std::string longName(400, 'r');
    ParseResult result = parse({"-o", longName});
    EXPECT_TRUE(result.goesOn);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_OPEN_SAVED);
    // The name is cut to 259 characters, which leaves no room for the extension, so none is added,
    // not even in part.
    EXPECT_EQ(std::string(rogue.pendingGamePath), std::string(259, 'r'));
}

TEST_F(LaunchOptions, ExtensionIsAppendedOnlyWhenItFits) {
    // ".quelmorec" has 10 characters: 249 + 10 is 259 and just fits, while 250 + 10 is one too
    // many and the name stays bare.
    ParseResult fits = parse({"-v", std::string(249, 'f')});
    EXPECT_EQ(std::string(rogue.pendingGamePath), std::string(249, 'f') + ".quelmorec");
    ParseResult tooLong = parse({"-v", std::string(250, 'f')});
    EXPECT_EQ(std::string(rogue.pendingGamePath), std::string(250, 'f'));
    EXPECT_TRUE(fits.goesOn && tooLong.goesOn);
}

TEST_F(LaunchOptions, OverlongBareRecordingNameIsCut) {
    // The ending that marks this as a recording lies beyond the cut at 259, yet the argument must
    // still be accepted.
    const std::string longName = std::string(400, 'q') + ".quelmorec";
    EXPECT_TRUE(parse({longName}).goesOn);
    EXPECT_EQ(strlen(rogue.pendingGamePath), 259u);
}

TEST_F(LaunchOptions, FontSize) {
    EXPECT_TRUE(parse({"--size", "7"}).goesOn);
    EXPECT_EQ(quelmoFontSize, 7);
    EXPECT_TRUE(parse({"--size", "40"}).goesOn);
    EXPECT_EQ(quelmoFontSize, 40); // accepted; the console then chooses from the desktop
    EXPECT_TRUE(parse({"--size", "99999999999"}).goesOn);
    // A number too large for the option ends as -1, the value SetUp starts from, and not as the 40
    // of the parse before.
    EXPECT_EQ(quelmoFontSize, -1);
}

TEST_F(LaunchOptions, InformationOptionsPrintAndEnd) {
    struct Case {
        const char *option;
        std::string output;
    };
    const Case cases[] = {
        {"-V", "1.7.5\n"}, {"--version", "1.7.5\n"}, {"--target", "tcod\n"},
        {"-h", helpText}, {"-?", helpText}, {"--help", helpText},
    };
    for (const Case &c : cases) {
        // The second argument would be refused if it were reached; exit code 0 shows that parsing
        // stops at the information option.
        ParseResult result = parse({c.option, "ignored-bad-argument"});
        EXPECT_FALSE(result.goesOn) << c.option;
        EXPECT_EQ(result.exitCode, 0) << c.option;
        EXPECT_EQ(result.output, c.output) << c.option;
    }
}

TEST_F(LaunchOptions, HelpHasFourteenLines) {
    ParseResult result = parse({"--help"});
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 14);
}

TEST_F(LaunchOptions, ScoresEndAtOnce) {
    ParseResult result = parse({"--scores", "-n"});
    EXPECT_FALSE(result.goesOn);
    EXPECT_EQ(result.exitCode, 0);
    // -n stands after --scores and must not be reached, so the mode cannot have become a new game.
    EXPECT_NE(rogue.pendingGameMode, NEXT_GAME_NEW);
}

struct BadCase {
    std::vector<std::string> arguments;
    // The argument named in the message: the option itself, even when its value is what was
    // refused.
    const char *named;
};

void PrintTo(const BadCase &c, std::ostream *os) {
    for (const std::string &argument : c.arguments) {
        *os << argument << " ";
    }
}

class LaunchBadArguments : public LaunchOptions, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LaunchBadArguments, EndWithTheHelpAndCodeOne) {
    ParseResult result = parse(GetParam().arguments);
    EXPECT_FALSE(result.goesOn);
    EXPECT_EQ(result.exitCode, 1);
    // Compared in full, so the blank line between the message and the help is part of what is
    // checked.
    EXPECT_EQ(result.output, std::string("Bad argument: ") + GetParam().named + "\n\n" + helpText);
}

// 4294967296 is 2^32, whose low 32 bits are 0, and it is refused just as a plain 0 is. Options
// that need a value are refused when they come last. Spelling is case-sensitive, as "--HELP"
// shows, and a known extension counts only at the very end of a name.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchBadArguments, ::testing::Values(
    BadCase{{"-s", "0"}, "-s"},
    BadCase{{"-s", "abc"}, "-s"},
    BadCase{{"--seed", "4294967296"}, "--seed"},
    BadCase{{"-s", "1e30"}, "-s"},
    BadCase{{"-s"}, "-s"},
    BadCase{{"-n", "-s"}, "-s"},
    BadCase{{"--size", "0"}, "--size"},
    BadCase{{"--size", "big"}, "--size"},
    BadCase{{"--size"}, "--size"},
    BadCase{{"-o"}, "-o"},
    BadCase{{"--view"}, "--view"},
    BadCase{{"frobnicate"}, "frobnicate"},
    BadCase{{"-n", "--HELP"}, "--HELP"},
    BadCase{{"run.quelmosave.bak"}, "run.quelmosave.bak"}));

} // namespace
