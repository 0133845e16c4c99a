// The flag descriptions: the text of every flag that has one sits at its
// bit's index, and every other index is empty.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include "creatures/creature.h"
#include "data/monster_flag_texts.h"

namespace {

// Texts keyed by flag; flags not listed must have an empty text.
void expectTable(const char *const *table, int count, uint32_t highestFlag,
                 const std::map<uint32_t, std::string> &texts) {
    ASSERT_EQ(count, std::countr_zero(highestFlag) + 1) << "one text per defined bit";
    for (int bit = 0; bit < count; bit++) {
        const uint32_t flag = 1u << bit;
        ASSERT_NE(table[bit], nullptr) << "bit " << bit;
        const auto found = texts.find(flag);
        EXPECT_EQ(std::string(table[bit]), found == texts.end() ? "" : found->second) << "flag 0x" << std::hex << flag;
    }
}

TEST(MonsterFlagTexts, BehaviourFlags) {
    expectTable(monsterBehaviorFlagDescriptions, MONSTER_BEHAVIOR_FLAG_COUNT, BEHAVIOR_CANNOT_BE_POLYMORPHED,
                {{BEHAVIOR_INVISIBLE, "is invisible"},
                 {BEHAVIOR_INANIMATE, "is an inanimate object"},
                 {BEHAVIOR_IMMOBILE, "cannot move"},
                 {BEHAVIOR_FLEES_AT_LOW_HEALTH, "flees at low health"},
                 {BEHAVIOR_CORRODES_WEAPONS, "corrodes weapons when hit"},
                 {BEHAVIOR_IMMUNE_TO_WEAPONS, "is immune to weapon damage"},
                 {BEHAVIOR_FLIES, "flies"},
                 {BEHAVIOR_MOVES_ERRATICALLY, "moves erratically"},
                 {BEHAVIOR_IMMUNE_TO_FIRE, "is immune to fire"},
                 {BEHAVIOR_CANNOT_BE_ENTANGLED, "cannot be entangled"},
                 {BEHAVIOR_REFLECTS_SPELLS, "can reflect magic spells"},
                 {BEHAVIOR_NEVER_SLEEPS, "never sleeps"},
                 {BEHAVIOR_BURNS_UNCEASINGLY, "burns unceasingly"},
                 {BEHAVIOR_INVULNERABLE, "is invulnerable"},
                 {BEHAVIOR_AT_HOME_IN_WATER, "is at home in water"},
                 {BEHAVIOR_RESTRICTED_TO_LIQUID, "cannot venture onto dry land"},
                 {BEHAVIOR_SUBMERGES, "submerges"},
                 {BEHAVIOR_KEEPS_DISTANCE, "keeps $HISHER distance"},
                 {BEHAVIOR_ANIMATED_BY_MAGIC, "is animated purely by magic"},
                 {BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED, "moves only when activated"}});
}

TEST(MonsterFlagTexts, AbilityFlags) {
    expectTable(monsterAbilityFlagDescriptions, MONSTER_ABILITY_FLAG_COUNT, ABILITY_AVOIDS_CORRIDORS,
                {{ABILITY_HIT_CAUSES_HALLUCINATION, "can induce hallucinations"},
                 {ABILITY_STEALS_ITEMS, "can steal items"},
                 {ABILITY_HIT_SETS_ON_FIRE, "lights enemies on fire when $HESHE hits"},
                 {ABILITY_POSSESSES_SUMMONS, "can possess $HISHER summoned allies"},
                 {ABILITY_CORRODES_ARMOR, "corrodes armor when $HESHE hits"},
                 {ABILITY_SUMMONS, "can summon allies"},
                 {ABILITY_SEIZES, "immobilizes $HISHER prey"},
                 {ABILITY_POISONS, "injects poison when $HESHE hits"},
                 {ABILITY_SPLITS, "divides in two when struck"},
                 {ABILITY_DIES_WHEN_ATTACKING, "dies when $HESHE attacks"},
                 {ABILITY_DRAINS_HEALTH, "recovers health when $HESHE inflicts damage"},
                 {ABILITY_SAPS_STRENGTH, "saps strength when $HESHE inflicts damage"},
                 {ABILITY_HITS_TWO_IN_LINE, "attacks up to two opponents in a line"},
                 {ABILITY_HITS_ALL_ADJACENT, "attacks all adjacent opponents at once"},
                 {ABILITY_WHIP_ATTACK, "attacks with a whip"},
                 {ABILITY_KNOCKS_BACK, "pushes opponents backward when $HESHE hits"},
                 {ABILITY_AVOIDS_CORRIDORS, "avoids attacking in corridors in a group"}});
}

TEST(MonsterFlagTexts, BookkeepingFlags) {
    expectTable(monsterBookkeepingFlagDescriptions, MONSTER_BOOKKEEPING_FLAG_COUNT, BK_SEEN_AT_AUTOMATION_START,
                {{BK_TELEPATHICALLY_REVEALED, "is telepathically bonded with you"},
                 {BK_SEIZED, "has been immobilized"},
                 {BK_SEIZING, "is currently holding $HISHER prey immobile"},
                 {BK_SUBMERGED, "is submerged"},
                 {BK_BOUND_TO_LEADER, "is anchored to reality by $HISHER summoner"},
                 {BK_MARKED_FOR_SACRIFICE, "is marked for demonic sacrifice"}});
}

} // namespace
