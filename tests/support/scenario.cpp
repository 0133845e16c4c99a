// The scenario helper: a generated game with its current depth replaced by a
// picture, and key text run through the real input loop.
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/tile_catalog.h"
#include "dungeon/lakes.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/key_text.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "support/message_escapes.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Keys wait in the queue until the game asks for one.
bool pauseWithoutInput(int16_t) {
    return false;
}

// Stairs a picture leaves out are put in the far granite corner.
constexpr Pos noStairs = {MAP_WIDTH - 1, MAP_HEIGHT - 1};

void removeCreatures(Creature *chain) {
    if (chain == nullptr) {
        return;
    }
    Creature *monst = chain->nextCreature;
    chain->nextCreature = nullptr;
    while (monst != nullptr) {
        Creature *next = monst->nextCreature;
        freeCreature(monst);
        monst = next;
    }
}

void removeFloorItems() {
    if (floorItems == nullptr) {
        return;
    }
    Item *theItem = floorItems->next;
    floorItems->next = nullptr;
    while (theItem != nullptr) {
        Item *next = theItem->next;
        deleteItem(theItem);
        theItem = next;
    }
}

void setCell(int16_t x, int16_t y, TileTypeIndex dungeon, TileTypeIndex liquid = NOTHING,
             TileTypeIndex surface = NOTHING) {
    pmap[x][y].layers[DUNGEON_LAYER] = dungeon;
    pmap[x][y].layers[LIQUID_LAYER] = liquid;
    pmap[x][y].layers[SURFACE_LAYER] = surface;
}

} // namespace

void Scenario::startGame(uint32_t seed) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseWithoutInput;
    noMenu = false;
    clearDisplayBuffer(displayBuffer);
    makeOpaque(displayBuffer);

    char path[PATH_MAX_LENGTH];
    getAvailableFilePath(path, "LastGame", ".quelmosave");
    copyPath(currentFilePath, path, PATH_MAX_LENGTH);
    appendExtension(currentFilePath, ".quelmosave", PATH_MAX_LENGTH);
    rogue.pendingGameMode = NEXT_GAME_NONE;
    rogue.gameEnded = false;
    initializeRogue(seed);
    startLevel(rogue.depth, 1);
}

void removeLevelMonsters() {
    removeCreatures(monsters);
    removeCreatures(dormantMonsters);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            pmap[x][y].flags &= ~(HAS_MONSTER | HAS_DORMANT_MONSTER);
        }
    }
    displayLevel();
}

void monsterOnlyWaits(Creature *monst) {
    monst->ticksUntilTurn = static_cast<int16_t>(monst->ticksUntilTurn + monst->movementDuration);
}

MonstersOnlyWait::MonstersOnlyWait() {
    monstersTurnScript = monsterOnlyWaits;
}

MonstersOnlyWait::~MonstersOnlyWait() {
    monstersTurnScript = nullptr;
}

Scenario::Scenario(GeneratedGame game) {
    startGame(game.seed);
    startPlaying();
}

Scenario::Scenario(const char *picture, uint32_t seed) {
    startGame(seed);
    removeCreatures(monsters);
    removeCreatures(dormantMonsters);
    removeFloorItems();

    const char *p = picture;
    if (*p == '\n') {
        p++; // a raw string may start on the line after its quote
    }
    while (*p != '\0') {
        const char *end = strchr(p, '\n');
        const size_t length = end ? static_cast<size_t>(end - p) : strlen(p);
        rows.emplace_back(p, length);
        p += length + (end ? 1 : 0);
    }
    EXPECT_LE(rows.size(), static_cast<size_t>(MAP_HEIGHT)) << "the picture is taller than the map";

    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            pmap[x][y] = MapCell{};
            pmap[x][y].layers = {GRANITE, NOTHING, NOTHING, NOTHING};
        }
    }
    rogue.upLoc = noStairs;
    rogue.downLoc = noStairs;
    bool playerPlaced = false;
    for (size_t row = 0; row < rows.size() && row < static_cast<size_t>(MAP_HEIGHT); row++) {
        EXPECT_LE(rows[row].size(), static_cast<size_t>(MAP_WIDTH)) << "picture row " << row << " is too wide";
        for (size_t column = 0; column < rows[row].size() && column < static_cast<size_t>(MAP_WIDTH); column++) {
            const int16_t x = static_cast<int16_t>(column);
            const int16_t y = static_cast<int16_t>(row);
            switch (rows[row][column]) {
                case ' ': setCell(x, y, GRANITE); break;
                case '#': setCell(x, y, WALL); break;
                case '.': setCell(x, y, FLOOR); break;
                case '+': setCell(x, y, DOOR); break;
                case '\'': setCell(x, y, OPEN_DOOR); break;
                case 'S': setCell(x, y, SECRET_DOOR); break;
                case 'L': setCell(x, y, LOCKED_DOOR); break;
                case '~': setCell(x, y, FLOOR, DEEP_WATER); break;
                case '-': setCell(x, y, FLOOR, SHALLOW_WATER); break;
                case ':': setCell(x, y, FLOOR, CHASM); break;
                case '%': setCell(x, y, FLOOR, LAVA); break;
                case '"': setCell(x, y, FLOOR, NOTHING, GRASS); break;
                case '>':
                    setCell(x, y, DOWN_STAIRS);
                    pmap[x][y].flags |= HAS_STAIRS;
                    rogue.downLoc = Pos{x, y};
                    break;
                case '<':
                    setCell(x, y, rogue.depth == 1 ? DUNGEON_EXIT : UP_STAIRS);
                    pmap[x][y].flags |= HAS_STAIRS;
                    rogue.upLoc = Pos{x, y};
                    break;
                case '@':
                    setCell(x, y, FLOOR);
                    player.loc = Pos{x, y};
                    pmap[x][y].flags |= HAS_PLAYER;
                    playerPlaced = true;
                    break;
                default:
                    ADD_FAILURE() << "unknown picture character '" << rows[row][column] << "'";
                    setCell(x, y, FLOOR);
                    break;
            }
        }
    }
    EXPECT_TRUE(playerPlaced) << "the picture has no '@'";

    // The stairs of this depth are where the neighbouring depths will meet it.
    levels[rogue.depth - 1].upStairsLoc = rogue.upLoc;
    levels[rogue.depth - 1].downStairsLoc = rogue.downLoc;
    if (rogue.depth < DEEPEST_LEVEL) {
        levels[rogue.depth].upStairsLoc = rogue.downLoc;
    }
    rogue.updatedSafetyMapThisTurn = false;
    rogue.updatedAllySafetyMapThisTurn = false;
    rogue.updatedMapToSafeTerrainThisTurn = false;
    rogue.updatedMapToShoreThisTurn = false;
    rogue.staleLoopMap = true;
    rogue.inWater = false;
    rogue.cursorLoc = Pos{-1, -1};

    updateMapToShore();
    updateVision(true);
    displayLevel();
    refreshSideBar(-1, -1, false);
    startPlaying();
}

// The game runs in a thread of its own, one mainInputLoop for the whole
// scenario as in a real game. Whenever it waits for input and none is
// queued, it hands control back to the test and sleeps until more keys come
// or the scenario closes (then the closed window unwinds it). The hand-over
// goes through the mutex, so the two threads never run at the same time.
namespace {

std::mutex handOver;
std::condition_variable turnChanged;
bool gameWaiting = false;  // the game thread sleeps, waiting for keys
bool gameFinished = false; // its input loop has returned
bool closing = false;      // the scenario ends: let the queue run dry
std::thread gameThread;
std::thread::id gameThreadId; // set by the game thread itself as it starts

void nextEventOrWait(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    if (std::this_thread::get_id() != gameThreadId) {
        // Game code a test calls itself reads the queue as the plain headless
        // console does (running dry is a closed window), instead of waiting
        // for keys that only the test itself could give.
        headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(handOver);
        if (headlessEventsQueued() == 0 && !closing) {
            commitDraws(); // the test sees what the player would see now
            gameWaiting = true;
            turnChanged.notify_all();
            turnChanged.wait(lock, [] { return headlessEventsQueued() > 0 || closing; });
            gameWaiting = false;
        }
    }
    headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
}

void runGame() {
    gameThreadId = std::this_thread::get_id();
    mainInputLoop();
    std::lock_guard<std::mutex> lock(handOver);
    gameFinished = true;
    turnChanged.notify_all();
}

// Waits until the game thread sleeps with nothing queued, or has finished.
void waitForTheGame(std::unique_lock<std::mutex> &lock) {
    turnChanged.wait(lock, [] { return gameFinished || (gameWaiting && headlessEventsQueued() == 0); });
}

} // namespace

void Scenario::startPlaying() {
    currentConsole.nextKeyOrMouseEvent = nextEventOrWait;
    gameWaiting = false;
    gameFinished = false;
    closing = false;
    rogue.gameEnded = false;
    std::unique_lock<std::mutex> lock(handOver);
    gameThread = std::thread(runGame);
    waitForTheGame(lock);
    ended = gameFinished;
}

Scenario::~Scenario() {
    {
        std::lock_guard<std::mutex> lock(handOver);
        closing = true;
        turnChanged.notify_all();
    }
    if (gameThread.joinable()) {
        gameThread.join();
    }
    gameThreadId = std::thread::id();
    freeEverything();
    remove(currentFilePath); // the working directory is shared by every test
    resetHeadlessConsole();
    rogue.gameEnded = false;
    rogue.pendingGameMode = NEXT_GAME_NONE;
}

bool Scenario::press(const char *keyText) {
    std::vector<InputEvent> events;
    std::string error;
    if (!parseKeyText(keyText, &events, &error)) {
        ADD_FAILURE() << "bad key text: " << error;
        return false;
    }
    pressEvents(events);
    return true;
}

void Scenario::pressEvents(const std::vector<InputEvent> &events) {
    std::unique_lock<std::mutex> lock(handOver);
    if (gameFinished) {
        ended = true;
        return; // nobody is left to read them
    }
    for (const InputEvent &event : events) {
        queueHeadlessEvent(event);
    }
    turnChanged.notify_all();
    waitForTheGame(lock);
    ended = gameFinished;
}

Pos Scenario::find(char glyph) const {
    for (size_t row = 0; row < rows.size(); row++) {
        const size_t column = rows[row].find(glyph);
        if (column != std::string::npos) {
            return Pos{static_cast<int16_t>(column), static_cast<int16_t>(row)};
        }
    }
    return Pos{-1, -1};
}

std::vector<std::string> Scenario::screen() const {
    return headlessScreenLines();
}

std::string Scenario::screenText() const {
    return headlessScreenText();
}

bool Scenario::messageShown(const char *text) const {
    for (const auto &line : displayedMessage) {
        if (withoutEscapes(line).find(text) != std::string::npos) {
            return true;
        }
    }
    for (const auto &entry : messageArchive) {
        if (withoutEscapes(entry).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string Scenario::screenInconsistency() const {
    commitDraws();
    std::string problems;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            uint16_t glyph;
            Color fore, back;
            getCellAppearance(x, y, &glyph, &fore, &back);
            const uint16_t shown = headlessCell(mapToWindowX(x), mapToWindowY(y)).character;
            // A glyph that cannot be told from its background is drawn as a blank.
            if (shown != glyph && !(shown == ' ' || shown == 0)) {
                problems += "map cell (" + std::to_string(x) + ", " + std::to_string(y) + ") shows "
                          + std::to_string(shown) + " instead of " + std::to_string(glyph) + "\n";
            }
        }
    }
    const std::string bottom = headlessScreenLines()[SCREEN_HEIGHT - 1];
    for (const char *label : {"Explore", "Rest (z)", "Search (s)", "Menu", "Inventory"}) {
        if (bottom.find(label) == std::string::npos) {
            problems += std::string("the bottom row lacks \"") + label + "\": \"" + bottom + "\"\n";
        }
    }
    return problems;
}

std::string clickOnMap(Pos cell, bool control) {
    return std::string(control ? "{C-click " : "{click ") + std::to_string(cell.x + MAP_LEFT) + " "
         + std::to_string(cell.y + MAP_TOP) + "}";
}

std::string clickOnButton(const char *label) {
    const std::string bottom = headlessScreenLines()[SCREEN_HEIGHT - 1];
    const size_t column = bottom.find(label);
    if (column == std::string::npos) {
        ADD_FAILURE() << "no button shows \"" << label << "\" on the bottom row: \"" << bottom << "\"";
        return "";
    }
    return "{click " + std::to_string(column) + " " + std::to_string(SCREEN_HEIGHT - 1) + "}";
}

int16_t kingDistance(Pos a, Pos b) {
    return static_cast<int16_t>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)));
}

bool stepCutsACorner(Pos from, int16_t dir) {
    if (dir < 4) {
        return false;
    }
    const int16_t x = static_cast<int16_t>(from.x + nbDirs[dir][0]);
    const int16_t y = static_cast<int16_t>(from.y + nbDirs[dir][1]);
    return cellHasTerrainFlag(from.x, y, T_BLOCKS_DIAGONAL) || cellHasTerrainFlag(x, from.y, T_BLOCKS_DIAGONAL);
}
