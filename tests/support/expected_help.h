// The help lines the program must print, written out here on their
// own so the tests check the program against the text itself, not its code.
#pragma once

inline constexpr char expectedHelpText[] =
    "--help         -h          print this help message\n"
    "--version      -V          print the version (i.e., 1.7.5)\n"
    "--target                   print the makefile target (i.e., tcod)\n"
    "--scores                   dump scores to output and exit immediately\n"
    "-n                         start a new game, skipping the menu\n"
    "-s seed                    start a new game with the specified numerical seed\n"
    "-o filename[.quelmosave]   open a save file (extension optional)\n"
    "-v recording[.quelmorec]   view a recording (extension optional)\n"
    "--size N                   starts the game at font size N (1 to 13)\n"
    "--noteye-hack              ignore SDL-specific application state checks\n"
    "--no-menu      -M          never display the menu (automatically pick new game)\n"
    "--SDL                      force libtcod mode with an SDL renderer (default)\n"
    "--opengl       -gl         force libtcod mode with an OpenGL renderer\n"
    "--terminal                 play in this terminal instead of a window\n";
