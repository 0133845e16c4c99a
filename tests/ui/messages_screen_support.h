// A fixture for the screen tests of the message log, dialogs and buttons: a
// fresh game state on the headless console, scripted keys in, screen text out,
// and the screens the player saw each time the game asked for input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

// The screen as it stood each time the game fetched an event.
inline std::vector<std::string> screensAtInput;

inline void capturingNextEvent(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
    screensAtInput.push_back(headlessScreenText());
}

class UiScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        rogue = GameState{};
        player = Creature{};
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        currentConsole.nextKeyOrMouseEvent = capturingNextEvent;
        screensAtInput.clear();
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell = MapCell{};
            }
        }
        clearDisplayBuffer(displayBuffer);
        refreshScreen();
        clearMessageArchive();
    }

    void TearDown() override {
        currentConsole = headlessConsole;
        rogue = GameState{};
    }

    static void queueKeys(const char *keyText) {
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(keyText, &error)) << error;
    }

    // One screen row as text, after sending what is pending.
    static std::string screenRow(int row) {
        commitDraws();
        return headlessScreenLines()[row];
    }

    // Row `row` of a captured screen.
    static std::string rowOf(const std::string &screen, int row) {
        size_t start = 0;
        for (int i = 0; i < row; i++) {
            start = screen.find('\n', start) + 1;
        }
        return screen.substr(start, screen.find('\n', start) - start);
    }

    // The column of `text` in a row of ASCII text, or -1.
    static int columnOf(const std::string &rowText, const std::string &text) {
        size_t at = rowText.find(text);
        return at == std::string::npos ? -1 : static_cast<int>(at);
    }
};
