// One-line text entry: a prompt, a default text, a suffix after the cursor,
// and the characters each entry type accepts. Used for seeds, file names and
// item names; the typed text is the caller's to record.
#pragma once

#include <cstdint>

enum TextEntryType : int16_t {
    TEXT_INPUT_NORMAL = 0,     // codes 32-126
    TEXT_INPUT_FILENAME = 1,   // codes 32-126, characters forbidden in file names become "-"
    TEXT_INPUT_NUMBERS = 2,    // "0"-"9" only
};

// inputText must hold maxLength + 1 bytes. With useDialogBox the entry is a
// box in the middle of the screen, otherwise it follows the prompt on the
// message line. Returns false when cancelled with Escape; an empty accepted
// entry returns true.
bool getInputTextString(char *inputText, const char *prompt, int16_t maxLength,
                        const char *defaultEntry, const char *promptSuffix,
                        TextEntryType textEntryType, bool useDialogBox);
