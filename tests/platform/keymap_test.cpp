// The keymap: entries built from tokens, the file "keymap", and how remappings
// apply to keys, during text entry and out of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/keyboard.h"
#include "support/file_bytes.h"
#include "support/library_keys.h"

namespace {

// The keymap list, the current console and the file "keymap" in the working directory all outlive
// a single test. The fixture clears or restores them on both sides of each test, so that no
// remapping leaks into the next one.
class PlatformKeymap : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy has to be taken before remap is replaced, or TearDown would put back the
        // changed console.
        savedConsole = currentConsole;
        currentConsole.remap = addKeymapEntry;
        freeKeymap();
        // A file left by an interrupted run would otherwise be loaded by the test that expects
        // none.
        std::remove("keymap");
    }
    void TearDown() override {
        freeKeymap();
        currentConsole = savedConsole;
        std::remove("keymap");
    }

    static void writeKeymap(const std::string &contents) { testfiles::writeTextFile("keymap", contents); }

    // The game key code a key gives after the keymap, or -1 for no event.
    static int32_t keyCodeAfterKeymap(LibraryKey key, bool textInput,
                                      const ModifierState &modifiers = {}) {
        // Size 5 lies between the limits, so an unmapped '+', '=' or '-' outside text entry
        // changes the font and comes back as -1.
        InputEvent event{};
        if (handleKey(key, modifiers, textInput, 5, &event) != KeystrokeAction::deliverEvent) {
            return -1;
        }
        return event.param1;
    }

    static int chainLength() {
        int length = 0;
        for (const KeymapEntry *entry = keymap; entry != nullptr; entry = entry->next) {
            length++;
        }
        return length;
    }

    ConsoleOperations savedConsole{};
};

TEST_F(PlatformKeymap, TokensNameLibraryKeysOrCharacters) {
    EXPECT_EQ(libraryKeyCodeNamed("KP8"), LK_KP8);
    EXPECT_EQ(libraryKeyCodeNamed("UP"), LK_UP);
    EXPECT_EQ(libraryKeyCodeNamed("NONE"), LK_NONE);
    EXPECT_EQ(libraryKeyCodeNamed("5"), LK_5);
    EXPECT_EQ(libraryKeyCodeNamed("SCROLLLOCK"), LK_SCROLLLOCK);
    EXPECT_EQ(libraryKeyCodeNamed("up"), LK_CHAR) << "names are matched exactly";
    EXPECT_EQ(libraryKeyCodeNamed("h"), LK_CHAR);
    EXPECT_EQ(libraryKeyCodeNamed(""), LK_CHAR) << "the empty entry ends the list, it names nothing";
    EXPECT_STREQ(tcodkeys[LIBRARY_KEY_NAME_COUNT], "");
    EXPECT_STREQ(tcodkeys[LK_KPENTER], "KPENTER");
    EXPECT_STREQ(tcodkeys[LK_F12], "F12");
}

TEST_F(PlatformKeymap, EntriesHoldCodesAndCharacters) {
    addKeymapEntry("h", "LEFT");
    ASSERT_NE(keymap, nullptr);
    EXPECT_EQ(keymap->fromKey, LK_CHAR);
    EXPECT_EQ(keymap->fromChar, 'h');
    EXPECT_EQ(keymap->toKey, LK_LEFT);
    EXPECT_EQ(keymap->toChar, 0);
    // The new entry goes to the head of the list, so keymap now points to it and no longer to the
    // "h" entry.
    addKeymapEntry("KP5", "search");
    EXPECT_EQ(keymap->fromKey, LK_KP5);
    EXPECT_EQ(keymap->fromChar, 0);
    EXPECT_EQ(keymap->toKey, LK_CHAR);
    EXPECT_EQ(keymap->toChar, 's') << "a character token stands for its first character";
}

TEST_F(PlatformKeymap, KeypadEightRemappedToUpGivesTheUpArrow) {
    EXPECT_EQ(keyCodeAfterKeymap(namedKey(LK_KP8), false), '8');
    writeKeymap("KP8 UP\n");
    loadKeymap();
    EXPECT_EQ(keyCodeAfterKeymap(namedKey(LK_KP8), false), KEY_UP);
}

TEST_F(PlatformKeymap, CharacterRemappingsAreIgnoredDuringTextEntry) {
    writeKeymap("h LEFT\n");
    loadKeymap();
    EXPECT_EQ(keyCodeAfterKeymap(charKey('h'), false), KEY_LEFT);
    EXPECT_EQ(keyCodeAfterKeymap(charKey('h'), true), 'h');
}

TEST_F(PlatformKeymap, NamedKeyRemappingsApplyDuringTextEntry) {
    // Only entries that start from a character are suspended while text is typed. These start from
    // named keys, so they apply even when the result is a character, as with 's'.
    writeKeymap("KP5 s\nTAB ESCAPE\n");
    loadKeymap();
    EXPECT_EQ(keyCodeAfterKeymap(namedKey(LK_KP5), true), 's');
    EXPECT_EQ(keyCodeAfterKeymap(namedKey(LK_TAB), true), KEY_ESCAPE);
}

TEST_F(PlatformKeymap, CapsLockIsCancelledBeforeTheKeymapIsSearched) {
    writeKeymap("j DOWN\n");
    loadKeymap();
    // Caps Lock alone turns 'J' into 'j', which matches the entry. With Shift held as well the key
    // stays 'J', and since matching respects case it finds no entry.
    EXPECT_EQ(keyCodeAfterKeymap(charKey('J'), false, ModifierState{.shift = false, .control = false, .alt = false, .capsLock = true}), KEY_DOWN);
    EXPECT_EQ(keyCodeAfterKeymap(charKey('J'), false, ModifierState{.shift = true, .control = false, .alt = false, .capsLock = true}), 'J');
}

TEST_F(PlatformKeymap, CommentsAndShortLinesAreSkipped) {
    // Just the 'k' and 'l' lines become entries. A line needs two tokens, so the lone "j" and the
    // blank lines give none; words after the second are ignored, and tabs and the carriage return
    // separate tokens as blanks do.
    writeKeymap("# h LEFT\n#h LEFT\nj\n\n   \nk DOWN and more words\n\tl\tRIGHT\r\n");
    loadKeymap();
    EXPECT_EQ(chainLength(), 2);
    EXPECT_EQ(keyCodeAfterKeymap(charKey('h'), false), 'h');
    EXPECT_EQ(keyCodeAfterKeymap(charKey('#'), false), '#');
    EXPECT_EQ(keyCodeAfterKeymap(charKey('j'), false), 'j');
    EXPECT_EQ(keyCodeAfterKeymap(charKey('k'), false), KEY_DOWN);
    EXPECT_EQ(keyCodeAfterKeymap(charKey('l'), false), KEY_RIGHT);
}

TEST_F(PlatformKeymap, LaterLinesWin) {
    // Entries are added at the head and the search stops at the first match, so the later line is
    // found first.
    writeKeymap("h LEFT\nh RIGHT\n");
    loadKeymap();
    EXPECT_EQ(keyCodeAfterKeymap(charKey('h'), false), KEY_RIGHT);
}

TEST_F(PlatformKeymap, OnlyTheFirstMatchApplies) {
    // h becomes j, and j's own remapping is not applied on top.
    writeKeymap("j DOWN\nh j\n");
    // With the newest entry first, the list runs h, then j. A search that carried on after its
    // first match would reach j's entry and give KEY_DOWN, so this order of lines exposes the
    // mistake.
    loadKeymap();
    EXPECT_EQ(keyCodeAfterKeymap(charKey('h'), false), 'j');
}

TEST_F(PlatformKeymap, AMissingFileIsNoError) {
    loadKeymap();
    EXPECT_EQ(keymap, nullptr);
}

TEST_F(PlatformKeymap, LongLinesAreReadInChunksWithoutSwallowingTheNextLine) {
    // 10 000 characters without a blank, then the same with blanks every
    // third character, then an ordinary line.
    std::string contents(10000, 'x');
    contents += "\n";
    // This line is 3333 * 3 = 9999 characters of short tokens, so a chunk may end inside a token
    // or between two.
    for (int i = 0; i < 3333; i++) {
        contents += "ab ";
    }
    contents += "\nh LEFT\n";
    writeKeymap(contents);
    loadKeymap();
    EXPECT_EQ(keyCodeAfterKeymap(charKey('h'), false), KEY_LEFT);
    for (const KeymapEntry *entry = keymap; entry != nullptr; entry = entry->next) {
        // Pieces of the long lines may become entries of their own, but each must start with a
        // character that begins a token or piece in this file.
        EXPECT_TRUE(entry->fromChar == 'a' || entry->fromChar == 'b' || entry->fromChar == 'h'
                    || entry->fromChar == 'x');
    }
}

TEST_F(PlatformKeymap, RandomBytesLoadWithoutHarm) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 generator(20261222);
    for (int round = 0; round < 20; round++) {
        std::string contents;
        for (int i = 0; i < 4000; i++) {
            contents += (char)(generator() & 0xFF);
        }
        writeKeymap(contents);
        loadKeymap();
    }
    for (const KeymapEntry *entry = keymap; entry != nullptr; entry = entry->next) {
        EXPECT_GE(entry->fromKey, 0);
        EXPECT_LE(entry->fromKey, LK_CHAR);
        EXPECT_GE(entry->toKey, 0);
        EXPECT_LE(entry->toKey, LK_CHAR);
        // Bytes above 127 are negative in a signed char. The range 0 to 255 shows that they are
        // stored as unsigned values.
        EXPECT_GE(entry->fromChar, 0);
        EXPECT_LE(entry->fromChar, 255);
        EXPECT_GE(entry->toChar, 0);
        EXPECT_LE(entry->toChar, 255);
    }
    // Every character still translates to something sane afterwards.
    for (int character = 1; character < 256; character++) {
        // The loop starts at 1 because character 0 means that a key has no character.
        const int32_t code = keyCodeAfterKeymap(charKey((char)character), false);
        EXPECT_TRUE(code == -1 || (code >= 0 && code <= 0xFFFF) || code == KEY_UP
                    || code == KEY_DOWN || code == KEY_LEFT || code == KEY_RIGHT);
    }
}

} // namespace
