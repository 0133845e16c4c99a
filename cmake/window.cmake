# The `quelmo` program: the game in a libtcod window. Only this target links
# the console library. Its font images and icon are drawn at build time by
# quelmo-fontgen from a free monospaced font and placed beside the program.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TCOD REQUIRED IMPORTED_TARGET libtcod)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)

file(GLOB QUELMO_TCOD_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/tcod_*.cpp)
add_executable(quelmo ${CMAKE_SOURCE_DIR}/src/shell/main.cpp ${QUELMO_TCOD_SOURCES})
target_link_libraries(quelmo PRIVATE quelmo_game PkgConfig::TCOD PkgConfig::SDL2)
set_target_properties(quelmo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(QUELMO_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/quelmo)
target_compile_definitions(quelmo PRIVATE QUELMO_DATA_DIR="${QUELMO_INSTALLED_DATA_DIR}")

# The font images and the icon.
find_file(QUELMO_FONT_FILE DejaVuSansMono.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts
  DOC "Monospaced TrueType font the game's font images are drawn from" REQUIRED)
find_file(QUELMO_FALLBACK_FONT_FILE DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts
  DOC "Font for the symbols the monospaced font lacks")
set(QUELMO_FONT_FILES ${QUELMO_FONT_FILE})
if(QUELMO_FALLBACK_FONT_FILE)
  list(APPEND QUELMO_FONT_FILES ${QUELMO_FALLBACK_FONT_FILE})
endif()

add_executable(quelmo-fontgen ${CMAKE_SOURCE_DIR}/tools/fontgen/fontgen.cpp)
target_include_directories(quelmo-fontgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quelmo-fontgen PRIVATE PkgConfig::FREETYPE PkgConfig::PNG)

set(QUELMO_ASSETS ${CMAKE_BINARY_DIR}/icon.bmp)
foreach(size RANGE 1 13)
  list(APPEND QUELMO_ASSETS ${CMAKE_BINARY_DIR}/fonts/font-${size}.png)
endforeach()
add_custom_command(OUTPUT ${QUELMO_ASSETS}
  COMMAND quelmo-fontgen ${CMAKE_BINARY_DIR} ${QUELMO_FONT_FILES}
  DEPENDS quelmo-fontgen ${QUELMO_FONT_FILES}
  COMMENT "Drawing the font images and the icon"
  VERBATIM)
add_custom_target(quelmo-assets ALL DEPENDS ${QUELMO_ASSETS})
add_dependencies(quelmo quelmo-assets)

install(TARGETS quelmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/quelmo)
install(FILES ${CMAKE_BINARY_DIR}/icon.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/quelmo)
