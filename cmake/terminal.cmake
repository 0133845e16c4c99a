# The terminal console of the `quelmo` program, on ncurses (its wide-character
# build). Only this program links ncurses; the game library keeps the parts
# that need no terminal library (colours, key sequences, cell diffing).
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED ncursesw)

file(GLOB QUELMO_CURSES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/curses_*.cpp)
target_sources(quelmo PRIVATE ${QUELMO_CURSES_SOURCES})
target_link_libraries(quelmo PRIVATE ${NCURSESW_LINK_LIBRARIES})
