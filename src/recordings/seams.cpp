// Stand-ins for recording, playback and saved-game functions not built yet;
// each is weak, so the real definition replaces it at link time.
#include <cstdio>

#include "recordings/playback.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "shell/game_state.h"
#include "ui/messages.h"
