// Depth adjustment of the dungeon profiles.
#include "dungeon/dungeon_profiles.h"

#include <algorithm>

#include "shell/game_state.h"

int16_t descentPercent(int16_t depth) {
    if (depth <= 1) {
        return 0;
    }
    // The cap is reached at depth 26, where 25 * 4 = 100; from there on the shallow-depth bonuses
    // are zero.
    return static_cast<int16_t>(std::min(100, (depth - 1) * 4));
}

// Amounts are added to what the profile holds, so a second call on it would add them again.
// Divisions truncate: at depth 6 descent is 20, giving cross +16, symmetrical cross +8, circular
// +5, cave +2 and corridors +64.
void adjustDungeonProfileForDepth(DungeonProfile *theProfile) {
    const int16_t descent = descentPercent(rogue.depth);
    theProfile->roomFrequencies[ROOM_CROSS] += (100 - descent) / 5;
    theProfile->roomFrequencies[ROOM_SYMMETRICAL_CROSS] += (100 - descent) / 10;
    theProfile->roomFrequencies[ROOM_CIRCULAR] += 7 * (100 - descent) / 100;
    theProfile->roomFrequencies[ROOM_CAVE] += descent / 10;
    theProfile->corridorChance += 80 * (100 - descent) / 100;
}

void adjustDungeonFirstRoomProfileForDepth(DungeonProfile *theProfile) {
    const int16_t descent = descentPercent(rogue.depth);
    if (rogue.depth == 1) {
        // The first room of the first depth is always the entrance hall.
        for (int16_t &frequency : theProfile->roomFrequencies) {
            frequency = 0;
        }
        theProfile->roomFrequencies[ROOM_ENTRANCE] = 1;
    } else if (rogue.depth > 1) {
        // Grows from +2 at depth 2 to +50 at depth 26.
        theProfile->roomFrequencies[ROOM_CAVERN] += std::min(descent / 2, 50);
    }
}
