// How a game ends: death or quitting (gameOver), escape from the dungeon
// (victory), and the easy-mode bargain whose price is paid in the score. Both
// endings run once per game: they flush the recording, show the run's line
// and its feats, enter the score, keep the recording under a chosen name and
// set gameEnded, which unwinds every input loop back to the junction.
#include "shell/game_end.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "creatures/creature.h"
#include "data/colors.h"
#include "data/feat_table.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "shell/game_state.h"
#include "shell/high_scores.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

namespace {

constexpr int16_t DESCRIPTION_ROW = SCREEN_HEIGHT / 2;
constexpr int16_t FEATS_ROW = DESCRIPTION_ROW + 3;
constexpr int16_t DEATH_FADE_STEPS = 120;
constexpr int16_t VICTORY_FADE_STEPS = 240;
constexpr int16_t INVENTORY_HINT_MILLISECONDS = 1500;

void printCentered(const char *text, int16_t row, const Color *foreColor) {
    printString(text, (int16_t) std::max(0, (SCREEN_WIDTH - strLenWithoutEscapes(text)) / 2), row, foreColor,
                &black, nullptr);
}

// One centred line per feat to the run's credit, from `row` down; returns the row after them.
int16_t printAchievedFeats(int16_t row, bool gameWon) {
    for (int16_t i = 0; i < FEAT_COUNT && row < SCREEN_HEIGHT - 1; i++) {
        if (featAchieved((FeatIndex) i, gameWon)) {
            char text[SCREEN_WIDTH * 3];
            snprintf(text, sizeof(text), "%s: %s", featTable[i].name, featTable[i].description);
            printCentered(text, row++, &advancementMessageColor);
        }
    }
    return row;
}

bool packHoldsTheAmulet() {
    return packItems != nullptr && numberOfMatchingPackItems(AMULET, 0, 0, false) > 0;
}

// The screen as it is now, faded out from the player's cell.
void fadeOutFromPlayer(const Color *toward, int16_t steps) {
    auto screen = std::make_unique<ScreenCopy>();
    copyDisplayBuffer(screen->cells, displayBuffer);
    funkyFade(screen->cells, toward, nullptr, steps, mapToWindowX(player.loc.x), mapToWindowY(player.loc.y),
              false);
}

// The dead player may look through the pack (every item named for what it
// is) before going on; Space, Escape or a click goes on.
void offerInventoryAfterDeath() {
    char text[MESSAGE_LINE_LENGTH];
    snprintf(text, sizeof(text), "You die...");
    const int16_t length = (int16_t) strlen(text);
    encodeMessageColor(text, length, &gray);
    snprintf(text + length + COLOR_ESCAPE_LENGTH, sizeof(text) - length - COLOR_ESCAPE_LENGTH, "%s",
             " (press 'i' to view your inventory)");
    player.currentHP = 0; // the health bar shows the death
    refreshSideBar(-1, -1, false);
    messageWithColor(text, &badMessageColor, false);
    displayMoreSignWithoutWaitingForAcknowledgment();
    if (rogue.isPlayback) {
        return; // the recording holds no answer; the viewer sees the death and goes on
    }
    for (;;) {
        InputEvent theEvent;
        nextQuelmoEvent(&theEvent, false, false, false);
        if (theEvent.eventType == EVENT_KEY && theEvent.param1 == 'i') {
            for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
                identify(theItem);
            }
            displayInventory(ALL_ITEMS, 0, 0, true, false);
            displayMoreSignWithoutWaitingForAcknowledgment();
        } else if ((theEvent.eventType == EVENT_KEY
                    && (theEvent.param1 == ' ' || theEvent.param1 == KEY_ESCAPE))
                   || theEvent.eventType == EVENT_MOUSE_UP) {
            break;
        } else if (theEvent.eventType == EVENT_KEY) {
            flashTemporaryAlert(" -- Press space or click to continue, or press 'i' to view inventory -- ",
                                INVENTORY_HINT_MILLISECONDS);
        } else if (theEvent.eventType == EVENT_ERROR && rogue.gameEnded) {
            break; // the console has closed
        }
    }
}

// The score entered (when it makes the list), the list shown, the recording
// kept, and the game over. Nothing of it in playback: the recorded game
// already did all of it. Once the window has closed (which ends the game at
// once) nobody is there to read the list or to name the recording: the score
// is entered all the same, and the recording stays where it was written.
void enterScoreAndKeepRecording(int32_t score, const char *description) {
    if (!rogue.isPlayback) {
        const bool windowClosed = rogue.gameEnded;
        if (saveHighScore(score, description) && !windowClosed) {
            printHighScores(true);
        }
        if (!rogue.gameEnded) {
            blackOutScreen();
            saveRecording();
        }
    }
    rogue.gameEnded = true;
}

} // namespace

int32_t scoreOfTreasure(int32_t treasure) {
    return rogue.easyMode ? treasure / 10 : treasure;
}

void gameOverDescription(char *text, size_t size, const char *killedBy, bool useCustomPhrasing, int32_t score) {
    if (size == 0) {
        return;
    }
    size_t used;
    if (useCustomPhrasing) {
        used = (size_t) snprintf(text, size, "%s on depth %i", killedBy, rogue.depth);
    } else {
        used = (size_t) snprintf(text, size, "Killed by a%s %s on depth %i", isVowelish(killedBy) ? "n" : "",
                                 killedBy, rogue.depth);
    }
    if (used < size && score > 0) {
        used += (size_t) snprintf(text + used, size - used, " with %li gold", (long) score);
    }
    if (used < size && packHoldsTheAmulet()) {
        used += (size_t) snprintf(text + used, size - used, ", amulet in hand");
    }
    if (used < size) {
        snprintf(text + used, size - used, ".");
    }
}

void gameOver(const char *killedBy, bool useCustomPhrasing) {
    // 1. Once per game: a death inside the death screen changes nothing.
    if (rogue.gameOverStarted) {
        return;
    }
    rogue.gameOverStarted = true;
    rogue.autoPlayingLevel = false;
    rogue.disturbed = true;
    flushBufferToFile();

    // 2.
    if (rogue.playerQuit) {
        if (rogue.isPlayback) {
            // The viewer is told, and asked to acknowledge it themselves.
            rogue.isPlayback = rogue.playbackFastForward;
            message("(The player quit at this point.)", REQUIRE_ACKNOWLEDGMENT);
            rogue.isPlayback = true;
        }
    } else {
        offerInventoryAfterDeath();
        confirmMessages();
    }
    rogue.creaturesWillFlashThisTurn = false;

    // 3.
    if (rogue.playerQuit) {
        blackOutScreen();
    } else {
        fadeOutFromPlayer(&black, DEATH_FADE_STEPS);
    }

    // 4.
    const int32_t score = scoreOfTreasure(rogue.gold);
    char description[HIGH_SCORE_TEXT_LENGTH];
    gameOverDescription(description, sizeof(description), killedBy, useCustomPhrasing, score);

    // 5.
    if (!rogue.playerQuit) {
        printCentered(description, DESCRIPTION_ROW, &gray);
        printAchievedFeats(FEATS_ROW, false);
        displayMoreSign();
    }

    // 6-7.
    enterScoreAndKeepRecording(score, description);
}

void victory(bool superVictory) {
    if (rogue.gameOverStarted) {
        return;
    }
    rogue.gameOverStarted = true;
    rogue.autoPlayingLevel = false;
    flushBufferToFile();
    deleteMessages();

    // The last view, fading into the light, then the banner over the first rows.
    if (superVictory) {
        message("Light streams through the portal, and you are teleported out of the dungeon.", false);
        fadeOutFromPlayer(&superVictoryColor, VICTORY_FADE_STEPS);
        displayMoreSign();
        blackOutScreen();
        printString("Congratulations; you have transcended the Dungeons of Doom!                 ", MAP_LEFT,
                    MESSAGE_LINES - 1, &black, &white, nullptr);
        printString("You retire in splendor, forever renowned for your remarkable triumph.     ", MAP_LEFT,
                    MESSAGE_LINES, &black, &white, nullptr);
    } else {
        message("You are bathed in sunlight as you throw open the heavy doors.", false);
        fadeOutFromPlayer(&white, VICTORY_FADE_STEPS);
        displayMoreSign();
        blackOutScreen();
        printString("Congratulations; you have escaped from the Dungeons of Doom!     ", MAP_LEFT,
                    MESSAGE_LINES - 1, &black, &white, nullptr);
    }

    // The treasure: names from the left of the map, values in a column on its right.
    const int16_t nameColumn = MAP_LEFT + 2;
    const int16_t valueColumn = MAP_LEFT + 60;
    int16_t row = MESSAGE_LINES + 3;
    char text[SCREEN_WIDTH * 2];
    printString("Gold", nameColumn, row, &white, &black, nullptr);
    snprintf(text, sizeof(text), "%li", (long) rogue.gold);
    printString(text, valueColumn, row++, &itemMessageColor, &black, nullptr);
    int64_t total = std::max<int32_t>(rogue.gold, 0);
    int32_t lumenstones = 0;
    for (Item *theItem = packItems != nullptr ? packItems->next : nullptr; theItem != nullptr;
         theItem = theItem->next) {
        if (theItem->category & GEM) {
            lumenstones += theItem->quantity;
        }
        identify(theItem);
        char name[SCREEN_WIDTH * 2];
        if (theItem->category & AMULET) {
            snprintf(name, sizeof(name), "The Birthright of Yendor");
        } else {
            itemName(theItem, name, sizeof(name), true, true, &white);
            upperCase(name);
        }
        const int32_t value = std::max<int32_t>(0, itemValue(theItem));
        if (value > 0 && row < SCREEN_HEIGHT - 6) {
            printString(name, nameColumn, row, &white, &black, nullptr);
            snprintf(text, sizeof(text), "%li", (long) value);
            printString(text, valueColumn, row++, &itemMessageColor, &black, nullptr);
        }
        total += value;
    }
    total = std::min<int64_t>(total, INT32_MAX);
    row++;
    printString("TOTAL:", nameColumn, row, &itemMessageColor, &black, nullptr);
    snprintf(text, sizeof(text), "%li", (long) total);
    printString(text, valueColumn, row++, &itemMessageColor, &black, nullptr);
    printAchievedFeats((int16_t) (row + 1), true);

    char description[HIGH_SCORE_TEXT_LENGTH];
    const char *verb = superVictory ? "Mastered" : "Escaped";
    if (lumenstones == 1) {
        snprintf(description, sizeof(description), "%s the Dungeons of Doom with a lumenstone!", verb);
    } else {
        snprintf(description, sizeof(description), "%s the Dungeons of Doom with %i lumenstones!", verb,
                 (int) lumenstones);
    }
    displayMoreSign();
    enterScoreAndKeepRecording(scoreOfTreasure((int32_t) total), description);
}

void enableEasyMode() {
    if (rogue.easyMode) {
        message("Alas, all hope of salvation is lost. You shed scalding tears at your plight.", false);
        return;
    }
    message("A dark presence surrounds you, whispering promises of stolen power.", REQUIRE_ACKNOWLEDGMENT);
    if (!confirm("Succumb to demonic temptation (i.e. enable Easy Mode)?", false)) {
        message("The evil dissipates, hissing, from the air around you.", false);
        return;
    }
    recordKeystroke('&', false, true);
    message("An ancient and terrible evil burrows into your willing flesh!", REQUIRE_ACKNOWLEDGMENT);
    rogue.easyMode = true;
    player.info.displayChar = '&';
    refreshDungeonCell(player.loc.x, player.loc.y);
    refreshSideBar(-1, -1, false);
    message("Wracked by spasms, your body contorts into an ALL-POWERFUL AMPERSAND!!!", false);
    message("You have a feeling that you will take 20% as much damage from now on.", false);
    message("But great power comes at a great price -- specifically, a 90% income tax rate.", false);
}
