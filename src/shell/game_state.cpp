// Definitions of the game state and the program-wide settings.
#include "shell/game_state.h"

GameState rogue;

int32_t renderer = 2;
int16_t quelmoFontSize = -1;
bool noMenu = false;
bool serverMode = false;
uint32_t previousGameSeed = 0;
char currentFilePath[PATH_MAX_LENGTH];
char annotationPathname[PATH_MAX_LENGTH];
