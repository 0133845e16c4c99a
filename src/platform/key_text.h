// Key text: a compact way to write a sequence of input events, shared by the
// tests and quelmo-batch. Every character is that key; braces name the rest:
// {esc} {ret} {enter} {tab} {del} {up} {down} {left} {right}, {C-x} and {S-x}
// (x with Control or Shift held; x a character or a key name), {click X Y}
// and {rclick X Y} (press and release at screen cell X, Y), and {{ for "{".
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

// Appends the events of `text` to `events`. On a mistake nothing is appended,
// false is returned and `error` says what is wrong, quoting the offending text.
bool parseKeyText(const char *text, std::vector<InputEvent> *events, std::string *error);
