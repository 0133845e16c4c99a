// The feats: deeds a run is remembered for at its end. A feat whose initial
// value is true is kept by never doing something (never casting, never
// attacking) and lost at the first slip; one whose initial value is false is
// earned by a deed. `rogue.featRecord` starts from the initial values.
#pragma once

#include "shell/game_end.h"

struct FeatEntry {
    const char *name;
    const char *description;
    bool initialValue;
};

// One row per `FeatIndex`, in its order.
extern const FeatEntry featTable[FEAT_COUNT];

// Whether the run ended with the feat to its credit: a feat earned by a deed
// whenever its record is true; one kept by restraint only when the run was
// won, since dying early keeps every restraint for free.
bool featAchieved(FeatIndex feat, bool gameWon);
