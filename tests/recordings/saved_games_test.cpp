// Saving and loading games through the junction on the headless console: a
// game saved and loaded goes on exactly as if it had never stopped (screen,
// turn, every later check value); a save of no turns loads at once; a save cut
// inside a turn goes on live there; a save that fails says so, keeps the
// game's own file and lets play go on; a damaged or foreign file is refused
// with a message and left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "recordings/watch_support.h"
#include "dungeon/map.h"
#include "shell/files.h"
#include "shell/game_state.h"

namespace watch_test {
namespace {

using recording_test::Bytes;
using recording_test::bigEndianAt;
using recording_test::readWholeFile;
using recording_test::writeTextFile;
using recording_test::writeWholeFile;

constexpr char LAST_GAME[] = "LastGame.quelmosave";
constexpr char SAVED[] = "Saved game.quelmosave";
// The seed and keys of a wandering game that lasts long enough (chosen for
// each test: monsters hunt the wanderer, so no seed lasts for all time).
uint32_t seed;
std::string keys;
constexpr uint32_t WANDERING_TURNS = 200;
// The suspend command, agreed to, and the proposed name taken.
constexpr char SAVE_KEYS[] = "Sy{ret}";

bool exists(const char *path) {
    return access(path, F_OK) == 0;
}

Bytes textBytes(const std::string &text) {
    return Bytes(text.begin(), text.end());
}

Bytes after(const Bytes &bytes, size_t offset) {
    return offset <= bytes.size() ? Bytes(bytes.begin() + (long) offset, bytes.end()) : Bytes{};
}

Bytes slice(const Bytes &bytes, size_t from, size_t to) {
    return Bytes(bytes.begin() + (long) from, bytes.begin() + (long) std::min(to, bytes.size()));
}

// The last wait of a live game before the suspend question was shown.
const Wait *waitBeforeSaving(const Played &run) {
    for (size_t i = 1; i < run.waits.size(); i++) {
        if (onScreen(run.waits[i].screen, "Suspend this game?")) {
            return &run.waits[i - 1];
        }
    }
    return nullptr;
}

bool anyWaitShows(const Played &run, const std::string &text) {
    for (const Wait &wait : run.waits) {
        if (onScreen(wait.screen, text)) {
            return true;
        }
    }
    return false;
}

Played loadSaved(const char *path, const std::string &keys, const RunOptions &base = RunOptions{}) {
    RunOptions options = base;
    options.path = path;
    return runJunction(NEXT_GAME_OPEN_SAVED, keys, options);
}

Played playNew(const std::string &keys, const RunOptions &base = RunOptions{}) {
    remove(LAST_GAME);
    RunOptions options = base;
    options.seed = seed;
    return runJunction(NEXT_GAME_NEW_WITH_SEED, keys, options);
}

RecordingVerification verified(const char *path) {
    ::testing::internal::CaptureStdout();
    const RecordingVerification result = verifyRecording(path);
    ::testing::internal::GetCapturedStdout();
    return result;
}

class SavedGames : public ::testing::Test {
  protected:
    void SetUp() override {
        const WanderingGame game = recordWanderingGame("wandering.quelmosave", WANDERING_TURNS);
        seed = game.seed;
        keys = game.keys;
        straight = game.live;
        ASSERT_GT(seed, 0u);
    }
    void TearDown() override {
        writeRecordingBytes = realWriter;
        rogue = GameState{};
    }
    ssize_t (*const realWriter)(int, const void *, size_t, off_t) = writeRecordingBytes;
    Played straight; // the wandering game, recorded in wandering.quelmosave
};

ssize_t diskIsFull(int, const void *, size_t, off_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(SavedGames, SavingThenLoadingGoesOnAsIfTheGameNeverStopped) {
    const std::string before = keys.substr(0, 150);
    const std::string later = keys.substr(150);
    const Bytes straightFile = readWholeFile("wandering.quelmosave");

    const Played saving = playNew(before + SAVE_KEYS + " ");
    const Wait *lastSeen = waitBeforeSaving(saving);
    ASSERT_NE(lastSeen, nullptr);
    ASSERT_GT(lastSeen->turn, 50u);
    EXPECT_TRUE(anyWaitShows(saving, "Save game as (<esc> to cancel): Saved game"));
    EXPECT_TRUE(anyWaitShows(saving, "Saved."));
    EXPECT_FALSE(exists(LAST_GAME)) << "the running game's file became the save";
    const Bytes savedFile = readWholeFile(SAVED);
    ASSERT_GE(savedFile.size(), (size_t) RECORDING_HEADER_LENGTH);
    EXPECT_EQ(bigEndianAt(savedFile, 20), lastSeen->turn);
    EXPECT_EQ(bigEndianAt(savedFile, 28), savedFile.size());

    const Played loaded = loadSaved(SAVED, later);
    ASSERT_GE(loaded.waits.size(), 2u);
    const Wait &resumed = loaded.waits[0];
    EXPECT_FALSE(resumed.isPlayback) << "live play";
    EXPECT_EQ(resumed.turn, lastSeen->turn);
    EXPECT_EQ(mapRows(resumed.screen), mapRows(lastSeen->screen));
    EXPECT_FALSE(exists(SAVED)) << "the loaded file is gone";
    ASSERT_TRUE(exists(LAST_GAME)) << "play goes on into a LastGame file";

    // The new file: the saved events, the marker of the load, then what was
    // played after it, which is what the game played straight through did
    // (check values included: the same draws came next).
    const Bytes continued = readWholeFile(LAST_GAME);
    const size_t savedEvents = savedFile.size() - RECORDING_HEADER_LENGTH;
    ASSERT_GT(continued.size(), RECORDING_HEADER_LENGTH + savedEvents);
    EXPECT_EQ(slice(continued, RECORDING_HEADER_LENGTH, RECORDING_HEADER_LENGTH + savedEvents),
              after(savedFile, RECORDING_HEADER_LENGTH));
    EXPECT_EQ(continued[RECORDING_HEADER_LENGTH + savedEvents], SAVED_GAME_LOADED);
    EXPECT_EQ(after(continued, RECORDING_HEADER_LENGTH + savedEvents + 1),
              after(straightFile, RECORDING_HEADER_LENGTH + savedEvents));
    EXPECT_EQ(loaded.turn, straight.turn);
    EXPECT_EQ(mapRows(loaded.waits.back().screen), mapRows(straight.waits.back().screen));

    const RecordingVerification replay = verified(LAST_GAME);
    EXPECT_EQ(replay.verdict, RECORDING_IN_SYNC) << replay.problem;
    EXPECT_EQ(replay.turnsReplayed, straight.turn);
    remove(LAST_GAME);
}

// What the player remembers of each cell of the map: whether it is known,
// the glyph it is drawn with out of view, and the item last seen on it.
struct RememberedCell {
    uint32_t knownFlags;
    uint16_t character;
    uint32_t itemCategory;
    int16_t itemKind;
    int16_t itemQuantity;
    TileTypeIndex terrain;
    bool operator==(const RememberedCell &) const = default;
};
constexpr uint32_t KNOWN_FLAGS = DISCOVERED | MAGIC_MAPPED | STABLE_MEMORY;

std::vector<RememberedCell> rememberedMap() {
    std::vector<RememberedCell> cells;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            const MapCell &cell = pmap[x][y];
            cells.push_back(RememberedCell{cell.flags & KNOWN_FLAGS, cell.rememberedAppearance.character,
                                           cell.rememberedItemCategory, cell.rememberedItemKind,
                                           cell.rememberedItemQuantity, cell.rememberedTerrain});
        }
    }
    return cells;
}

// A load replays the save without drawing it; the map it then shows must be
// the one the player remembered when saving, cell for cell.
TEST_F(SavedGames, ALoadedGameRemembersTheMapAsItWasSeen) {
    const std::string before = keys.substr(0, 150);
    std::vector<RememberedCell> atSaving;
    RunOptions saving;
    saving.beforeEvent = [&](size_t event) {
        if (event == before.size()) { // the suspend command is next
            atSaving = rememberedMap();
        }
    };
    playNew(before + SAVE_KEYS + " ", saving);
    ASSERT_FALSE(atSaving.empty());
    size_t discovered = 0;
    for (const RememberedCell &cell : atSaving) {
        discovered += (cell.knownFlags & STABLE_MEMORY) != 0;
    }
    ASSERT_GT(discovered, 50u) << "the wanderer left cells behind";

    std::vector<RememberedCell> atLoading;
    RunOptions loading;
    loading.beforeEvent = [&](size_t event) {
        if (event == 0) {
            atLoading = rememberedMap();
        }
    };
    loadSaved(SAVED, keys.substr(150, 1), loading);
    ASSERT_EQ(atLoading.size(), atSaving.size());
    for (size_t i = 0; i < atSaving.size(); i++) {
        ASSERT_EQ(atLoading[i], atSaving[i]) << "cell " << i / MAP_HEIGHT << ", " << i % MAP_HEIGHT;
    }
    remove(LAST_GAME);
}

TEST_F(SavedGames, ASaveOfNoTurnsLoadsAtOnce) {
    const Played saving = playNew(std::string(SAVE_KEYS) + " ");
    const Bytes savedFile = readWholeFile(SAVED);
    ASSERT_EQ(savedFile.size(), (size_t) RECORDING_HEADER_LENGTH + 2) << "the header and the level's check";
    EXPECT_EQ(bigEndianAt(savedFile, 20), 0u);

    const Played loaded = loadSaved(SAVED, "");
    ASSERT_GE(loaded.waits.size(), 1u);
    EXPECT_FALSE(loaded.waits[0].isPlayback);
    EXPECT_EQ(loaded.waits[0].turn, 0u);
    EXPECT_EQ(mapRows(loaded.waits[0].screen), mapRows(saving.waits[0].screen));
    EXPECT_FALSE(exists(SAVED));
    Bytes expected = savedFile;
    expected.push_back(SAVED_GAME_LOADED);
    const Bytes continued = readWholeFile(LAST_GAME);
    EXPECT_EQ(after(continued, RECORDING_HEADER_LENGTH), after(expected, RECORDING_HEADER_LENGTH));
    const RecordingVerification replay = verified(LAST_GAME);
    EXPECT_EQ(replay.verdict, RECORDING_IN_SYNC) << replay.problem;
    remove(LAST_GAME);
}

// The window closed at an acknowledgement inside the last turn (hunger
// weakening a resting player, say) leaves a file whose last turn has its key
// but not its check. The same bytes are made here from a whole game by
// taking its last check away.
TEST_F(SavedGames, ASaveCutInsideATurnGoesOnLiveAtThatTurnsCheck) {
    Bytes whole = readWholeFile("wandering.quelmosave");
    const std::vector<size_t> checks = checkOffsets(whole);
    ASSERT_FALSE(checks.empty());
    ASSERT_EQ(checks.back() + 2, whole.size()) << "the game ends with a turn's check";
    const Bytes cut(whole.begin(), whole.end() - 2);
    Bytes cutFile = cut;
    recording_test::putBigEndian(&cutFile, 28, (uint32_t) cut.size());
    writeWholeFile("cut.quelmosave", cutFile);
    const uint32_t turns = bigEndianAt(cutFile, 20);

    const Played loaded = loadSaved("cut.quelmosave", "");
    ASSERT_GE(loaded.waits.size(), 1u);
    EXPECT_FALSE(loaded.waits[0].isPlayback) << "live, not ended";
    EXPECT_EQ(loaded.waits[0].turn, turns);
    EXPECT_FALSE(exists("cut.quelmosave"));
    const Bytes continued = readWholeFile(LAST_GAME);
    ASSERT_EQ(continued.size(), whole.size() + 1) << "the events, the check, the mark of the load";
    EXPECT_EQ(slice(continued, RECORDING_HEADER_LENGTH, whole.size()), after(whole, RECORDING_HEADER_LENGTH))
        << "the turn's check recorded anew is the one taken away";
    EXPECT_EQ(continued.back(), SAVED_GAME_LOADED);
    const RecordingVerification replay = verified(LAST_GAME);
    EXPECT_EQ(replay.verdict, RECORDING_IN_SYNC) << replay.problem;
    EXPECT_EQ(replay.turnsReplayed, turns);
    remove(LAST_GAME);
}

TEST_F(SavedGames, ASaveThatCannotBeMadeSaysSoAndPlayGoesOn) {
    // The name chosen is taken by a directory, which no file can replace.
    mkdir(SAVED, 0755);
    const std::string before = keys.substr(0, 60);
    // The proposal is "Saved game 2": two characters erased give the taken name.
    const Played run = playNew(before + "Sy{del}{del}{ret}y z");
    const Wait *lastSeen = waitBeforeSaving(run);
    ASSERT_NE(lastSeen, nullptr);
    EXPECT_TRUE(anyWaitShows(run, "The game could not be saved"));
    EXPECT_FALSE(anyWaitShows(run, "Saved."));
    EXPECT_EQ(run.turn, lastSeen->turn + 1) << "the game went on for the rest key";
    EXPECT_EQ(kindOfFile(SAVED), FILE_KIND_DIRECTORY);
    rmdir(SAVED);
    const RecordingVerification replay = verified(LAST_GAME);
    EXPECT_EQ(replay.verdict, RECORDING_IN_SYNC) << replay.problem;
    EXPECT_EQ(replay.turnsReplayed, run.turn) << "the game's own file kept every turn";
    remove(LAST_GAME);
}

// A full disk as the save writes what is still buffered: the file stays as
// it was, an old save of the chosen name too, and nothing says "Saved.".
TEST_F(SavedGames, AFullDiskAtSavingLeavesEveryFileAsItWas) {
    writeTextFile(SAVED, "an older save");
    const std::string before = keys.substr(0, 60);
    // The proposal is "Saved game 2": two characters erased give the old name.
    const std::string keys = before + "Sy{del}{del}{ret}y" + "  " + "z";
    const size_t returnKey = before.size() + 4;
    Bytes gameFileBefore;
    Bytes gameFileAfter;
    RunOptions options;
    options.beforeEvent = [&](size_t index) {
        if (index == before.size()) {
            gameFileBefore = readWholeFile(LAST_GAME);
        } else if (index == returnKey + 1) {
            writeRecordingBytes = diskIsFull; // as the overwrite is agreed to
        } else if (index == returnKey + 3) {
            gameFileAfter = readWholeFile(LAST_GAME);
            writeRecordingBytes = realWriter; // room again
        }
    };
    const Played run = playNew(keys, options);
    EXPECT_TRUE(anyWaitShows(run, "File of that name"));
    EXPECT_TRUE(anyWaitShows(run, "The game could not be saved"));
    EXPECT_FALSE(anyWaitShows(run, "Saved."));
    EXPECT_EQ(readWholeFile(SAVED), textBytes("an older save"));
    ASSERT_FALSE(gameFileBefore.empty());
    EXPECT_EQ(gameFileAfter, gameFileBefore) << "the header never claims what the disk refused";
    const RecordingVerification replay = verified(LAST_GAME);
    EXPECT_EQ(replay.verdict, RECORDING_IN_SYNC) << replay.problem;
    EXPECT_EQ(replay.turnsReplayed, run.turn);
    remove(LAST_GAME);
    remove(SAVED);
}

TEST_F(SavedGames, DecliningToOverwriteAsksAgainAndEscapeGoesBackToTheGame) {
    writeTextFile(SAVED, "an older save");
    const Played run = playNew(std::string("zz") + "Sy{del}{del}{ret}n{esc}z");
    EXPECT_TRUE(anyWaitShows(run, "File of that name"));
    EXPECT_EQ(run.turn, 3u) << "two rests, the save given up, one more rest";
    EXPECT_EQ(readWholeFile(SAVED), textBytes("an older save"));
    EXPECT_TRUE(exists(LAST_GAME));
    remove(LAST_GAME);
    remove(SAVED);
}

// The new file cannot be made as the load ends: the loaded save is kept, the
// game goes on, and its file is made once the disk takes it.
TEST_F(SavedGames, ALoadWhoseNewFileCannotBeMadeKeepsTheSave) {
    playNew(std::string("zzzzz") + SAVE_KEYS + " ");
    const Bytes savedFile = readWholeFile(SAVED);
    writeRecordingBytes = diskIsFull;
    RunOptions options;
    options.beforeEvent = [&](size_t) { writeRecordingBytes = realWriter; };
    const Played loaded = loadSaved(SAVED, " z", options);
    ASSERT_GE(loaded.waits.size(), 1u);
    EXPECT_TRUE(onScreen(loaded.waits[0].screen, "This game is not being recorded"));
    EXPECT_EQ(readWholeFile(SAVED), savedFile) << "the save stays, whole";
    const RecordingVerification replay = verified(LAST_GAME);
    EXPECT_EQ(replay.verdict, RECORDING_IN_SYNC) << replay.problem;
    EXPECT_EQ(replay.turnsReplayed, 6u) << "and the game's own file caught up";
    remove(LAST_GAME);
    remove(SAVED);
}

// A real save to spoil.
Bytes aSavedGame() {
    playNew(keys.substr(0, 80) + SAVE_KEYS + " ");
    Bytes file = readWholeFile(SAVED);
    remove(SAVED);
    return file;
}

struct DamagedCase {
    const char *name;
    Bytes (*spoil)(const Bytes &);
    const char *says;
};

const DamagedCase damagedCases[] = {
    {"another version",
     [](const Bytes &file) {
         Bytes spoilt = file;
         spoilt[4] = '4';
         return spoilt;
     },
     "This file is from version 1.7.4"},
    {"cut among its events", [](const Bytes &file) { return Bytes(file.begin(), file.begin() + (long) file.size() / 2); },
     "This saved game is"},
    {"cut inside its header", [](const Bytes &file) { return Bytes(file.begin(), file.begin() + 20); },
     "This file is too short"},
    {"empty", [](const Bytes &) { return Bytes{}; }, "This file is too short"},
    {"not a recording at all",
     [](const Bytes &) {
         const std::string text = "Dear diary, today I did not save a game, but this letter is longer than a header.";
         return Bytes(text.begin(), text.end());
     },
     "This file is from"},
};

TEST_F(SavedGames, DamagedOrForeignFilesAreRefusedAndLeftAsTheyWere) {
    const Bytes game = aSavedGame();
    for (const DamagedCase &c : damagedCases) {
        const Bytes spoilt = c.spoil(game);
        writeWholeFile("spoilt.quelmosave", spoilt);
        const Played run = loadSaved("spoilt.quelmosave", "");
        ASSERT_GE(run.waits.size(), 1u) << c.name;
        EXPECT_TRUE(onScreen(run.waits[0].screen, c.says)) << c.name << ": " << run.waits[0].screen[13];
        EXPECT_EQ(readWholeFile("spoilt.quelmosave"), spoilt) << c.name;
        EXPECT_FALSE(exists(LAST_GAME)) << c.name << ": nothing was loaded";
        EXPECT_EQ(run.pendingGameMode, NEXT_GAME_QUIT) << c.name << ": back to the title, which the closed window quits";
        remove("spoilt.quelmosave");
    }
}

TEST_F(SavedGames, ADirectoryIsRefused) {
    mkdir("folder.quelmosave", 0755);
    const Played folder = loadSaved("folder.quelmosave", "");
    ASSERT_GE(folder.waits.size(), 1u);
    EXPECT_TRUE(onScreen(folder.waits[0].screen, "This is a directory,"));
    EXPECT_EQ(kindOfFile("folder.quelmosave"), FILE_KIND_DIRECTORY);
    EXPECT_FALSE(exists(LAST_GAME));
    rmdir("folder.quelmosave");
}

TEST_F(SavedGames, AFileThatCannotBeReadIsLeftAlone) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not keep the superuser from reading a file";
    }
    const Bytes game = aSavedGame();
    writeWholeFile("locked.quelmosave", game);
    chmod("locked.quelmosave", 0);
    const Played locked = loadSaved("locked.quelmosave", "");
    chmod("locked.quelmosave", 0644);
    ASSERT_GE(locked.waits.size(), 1u);
    EXPECT_TRUE(onScreen(locked.waits[0].screen, "This file cannot be")) << "or the junction skips it as missing";
    EXPECT_EQ(readWholeFile("locked.quelmosave"), game);
    EXPECT_FALSE(exists(LAST_GAME));
    remove("locked.quelmosave");
}

// Bits flipped anywhere: the load never crashes or hangs. A file that no
// longer plays is refused or diverges and stays as it was; one that still
// makes a game (a flip the game cannot tell from a choice) loads, and its
// game goes on in a file that replays.
TEST_F(SavedGames, FlippedBitsNeverLoseTheFileOrBreakTheLoad) {
    const Bytes game = aSavedGame();
    std::mt19937 generator(99);
    std::uniform_int_distribution<size_t> anyByte(0, game.size() - 1);
    std::uniform_int_distribution<int> anyBit(0, 7);
    int keptAsTheyWere = 0;
    int loaded = 0;
    for (int flip = 0; flip < 120; flip++) {
        const size_t at = flip < 32 ? (size_t) flip : anyByte(generator);
        Bytes spoilt = game;
        spoilt[at] ^= (uint8_t) (1 << anyBit(generator));
        writeWholeFile("flipped.quelmosave", spoilt);
        remove(LAST_GAME);
        loadSaved("flipped.quelmosave", "");
        if (exists("flipped.quelmosave")) {
            EXPECT_EQ(readWholeFile("flipped.quelmosave"), spoilt) << "byte " << at;
            keptAsTheyWere++;
        } else {
            loaded++;
            ASSERT_TRUE(exists(LAST_GAME)) << "byte " << at << ": loaded, so it goes on in a file";
            EXPECT_EQ(verified(LAST_GAME).verdict, RECORDING_IN_SYNC) << "byte " << at;
        }
        remove("flipped.quelmosave");
        remove(LAST_GAME);
    }
    EXPECT_GT(keptAsTheyWere, 30) << "most flips spoil the game";
    EXPECT_GT(loaded, 0) << "a few (in the turn count, say) leave a game that loads";
}

TEST_F(SavedGames, ASaveThatDivergesLeavesTheViewerPausedAndTheFileAlone) {
    Bytes game = aSavedGame();
    const std::vector<size_t> checks = checkOffsets(game);
    ASSERT_GT(checks.size(), 20u);
    const size_t at = checks[checks.size() - 10]; // the tenth check from the end, spoilt
    game[at + 1] ^= 0x40;
    writeWholeFile("diverging.quelmosave", game);
    const Played run = loadSaved("diverging.quelmosave", " {tab}Q");
    ASSERT_GE(run.waits.size(), 3u);
    EXPECT_TRUE(onScreen(run.waits[0].screen, "Playback of the recording has diverged"));
    EXPECT_TRUE(run.waits[1].isPlayback) << "the paused viewer";
    EXPECT_TRUE(run.waits[1].paused);
    EXPECT_TRUE(run.waits[1].outOfSync);
    EXPECT_TRUE(run.waits[2].omniscient) << "whose keys work";
    EXPECT_EQ(readWholeFile("diverging.quelmosave"), game);
    EXPECT_FALSE(exists(LAST_GAME));
    remove("diverging.quelmosave");
}

TEST(CopyFile, CopiesTheFirstBytesAndReplacesTheTargetWhole) {
    writeTextFile("source.bin", "0123456789");
    writeTextFile("target.bin", "an old target");
    ASSERT_TRUE(copyFile("source.bin", "target.bin", 4));
    EXPECT_EQ(readWholeFile("target.bin"), (Bytes{'0', '1', '2', '3'}));
    // Asked for more than the source holds: refused, the target as it was.
    EXPECT_FALSE(copyFile("source.bin", "target.bin", 50));
    EXPECT_EQ(readWholeFile("target.bin"), (Bytes{'0', '1', '2', '3'}));
    EXPECT_FALSE(exists("target.bin.part")) << "no half-made file is left behind";
    EXPECT_FALSE(copyFile("missing.bin", "target.bin", 4));
    EXPECT_FALSE(copyFile("source.bin", "nowhere/target.bin", 4));
    remove("source.bin");
    remove("target.bin");
}

} // namespace
} // namespace watch_test
