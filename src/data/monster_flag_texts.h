// What a creature's description says of each of its flags: one text per bit
// of the behaviour, ability and bookkeeping flags (index n is bit 1 << n),
// empty where a flag goes unmentioned. Texts may hold pronoun escapes.
#pragma once

constexpr int MONSTER_BEHAVIOR_FLAG_COUNT = 31;    // BEHAVIOR_INVISIBLE ... BEHAVIOR_CANNOT_BE_POLYMORPHED
constexpr int MONSTER_ABILITY_FLAG_COUNT = 18;     // ABILITY_HIT_CAUSES_HALLUCINATION ... ABILITY_AVOIDS_CORRIDORS
constexpr int MONSTER_BOOKKEEPING_FLAG_COUNT = 24; // BK_WAS_VISIBLE ... BK_SEEN_AT_AUTOMATION_START

extern const char *const monsterBehaviorFlagDescriptions[MONSTER_BEHAVIOR_FLAG_COUNT];
extern const char *const monsterAbilityFlagDescriptions[MONSTER_ABILITY_FLAG_COUNT];
extern const char *const monsterBookkeepingFlagDescriptions[MONSTER_BOOKKEEPING_FLAG_COUNT];
