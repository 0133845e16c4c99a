# The `quelmo` program: the game in a libtcod window. Only this target links
# the console library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TCOD REQUIRED IMPORTED_TARGET libtcod)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
file(GLOB QUELMO_TCOD_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/tcod_*.cpp)
add_executable(quelmo ${CMAKE_SOURCE_DIR}/src/shell/main.cpp ${QUELMO_TCOD_SOURCES})
target_link_libraries(quelmo PRIVATE quelmo_game PkgConfig::TCOD PkgConfig::SDL2)
