// Key text: a compact way to write a sequence of input events, shared by the
// tests and quelmo-batch. Every character is that key; braces name the rest:
// {esc} {ret} {enter} {tab} {del} {up} {down} {left} {right}, {C-x} and {S-x}
// (x with Control or Shift held; x a character or a key name), {click X Y}
// and {rclick X Y} (press and release at screen cell X, Y; {C-click X Y} and
// {S-click X Y} with the modifier held), and {{ for "{". A NUL byte is no key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// Appends the events of `text` to `events`. On a mistake nothing is appended,
// false is returned and `error` says what is wrong, quoting the offending text
// (or, for a NUL byte, giving its place counted from 1).
bool parseKeyText(std::string_view keyText, std::vector<InputEvent> *events, std::string *error);
