// Given names an ally takes when it forms a telepathic bond with the player.
#pragma once

constexpr int MONSTER_NAME_COUNT = 142;

extern const char monsterNames[MONSTER_NAME_COUNT][100];
