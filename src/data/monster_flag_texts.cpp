// The descriptions of the creature flags, bit by bit in flag order.
#include "data/monster_flag_texts.h"

// Gives creature flags their wording in three parallel tables, for behavior, ability and
// bookkeeping flags. An entry is tied to its flag only by position, counted from 0 at the lowest
// bit: "flies" is entry 10, so it describes bit 10. The trailing comments name the flag but bind
// nothing, so inserting, dropping or moving a string shifts the wording of the flags after it.
// Flags with no wording keep an empty entry to hold their place. Texts are predicates without a
// subject, to follow a creature's name or pronoun, and may hold escapes such as `$HISHER`, which
// have to be replaced before the text is shown.
const char *const monsterBehaviorFlagDescriptions[MONSTER_BEHAVIOR_FLAG_COUNT] = {
    "is invisible",                  // BEHAVIOR_INVISIBLE
    "is an inanimate object",        // BEHAVIOR_INANIMATE
    "cannot move",                   // BEHAVIOR_IMMOBILE
    "",                              // BEHAVIOR_ALWAYS_CARRIES_ITEM
    "",                              // BEHAVIOR_SOMETIMES_CARRIES_ITEM
    "",                              // BEHAVIOR_ALWAYS_HUNTING
    "flees at low health",           // BEHAVIOR_FLEES_AT_LOW_HEALTH
    "",                              // BEHAVIOR_LIVES_IN_WALLS
    "corrodes weapons when hit",     // BEHAVIOR_CORRODES_WEAPONS
    "is immune to weapon damage",    // BEHAVIOR_IMMUNE_TO_WEAPONS
    "flies",                         // BEHAVIOR_FLIES
    "moves erratically",             // BEHAVIOR_MOVES_ERRATICALLY
    "is immune to fire",             // BEHAVIOR_IMMUNE_TO_FIRE
    "",                              // BEHAVIOR_CASTS_SLOWLY
    "cannot be entangled",           // BEHAVIOR_CANNOT_BE_ENTANGLED
    "can reflect magic spells",      // BEHAVIOR_REFLECTS_SPELLS
    "never sleeps",                  // BEHAVIOR_NEVER_SLEEPS
    "burns unceasingly",             // BEHAVIOR_BURNS_UNCEASINGLY
    "is invulnerable",               // BEHAVIOR_INVULNERABLE
    "is at home in water",           // BEHAVIOR_AT_HOME_IN_WATER
    "cannot venture onto dry land",  // BEHAVIOR_RESTRICTED_TO_LIQUID
    "submerges",                     // BEHAVIOR_SUBMERGES
    "keeps $HISHER distance",        // BEHAVIOR_KEEPS_DISTANCE
    "",                              // BEHAVIOR_STAYS_BEHIND
    "is animated purely by magic",   // BEHAVIOR_ANIMATED_BY_MAGIC
    "",                              // BEHAVIOR_MALE
    "",                              // BEHAVIOR_FEMALE
    "",                              // BEHAVIOR_NOT_LISTED_IN_SIDEBAR
    "moves only when activated",     // BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED
    "",                              // BEHAVIOR_ALWAYS_USES_ABILITY
    "",                              // BEHAVIOR_CANNOT_BE_POLYMORPHED
};

// Positions start again from 0 here, so a bit number means nothing without its flag word: entry 2
// is setting enemies on fire in this table, but "cannot move" in the behavior table. Wording that
// looks alike can also belong to different words: corroding armor when the creature hits is
// ability entry 4, while corroding weapons when it is hit is behavior entry 8. Only entry 8, the
// feature on death, is left empty.
const char *const monsterAbilityFlagDescriptions[MONSTER_ABILITY_FLAG_COUNT] = {
    "can induce hallucinations",                   // ABILITY_HIT_CAUSES_HALLUCINATION
    "can steal items",                             // ABILITY_STEALS_ITEMS
    "lights enemies on fire when $HESHE hits",     // ABILITY_HIT_SETS_ON_FIRE
    "can possess $HISHER summoned allies",         // ABILITY_POSSESSES_SUMMONS
    "corrodes armor when $HESHE hits",             // ABILITY_CORRODES_ARMOR
    "can summon allies",                           // ABILITY_SUMMONS
    "immobilizes $HISHER prey",                    // ABILITY_SEIZES
    "injects poison when $HESHE hits",             // ABILITY_POISONS
    "",                                            // ABILITY_FEATURE_ON_DEATH
    "divides in two when struck",                  // ABILITY_SPLITS
    "dies when $HESHE attacks",                    // ABILITY_DIES_WHEN_ATTACKING
    "recovers health when $HESHE inflicts damage", // ABILITY_DRAINS_HEALTH
    "saps strength when $HESHE inflicts damage",   // ABILITY_SAPS_STRENGTH
    "attacks up to two opponents in a line",       // ABILITY_HITS_TWO_IN_LINE
    "attacks all adjacent opponents at once",      // ABILITY_HITS_ALL_ADJACENT
    "attacks with a whip",                         // ABILITY_WHIP_ATTACK
    "pushes opponents backward when $HESHE hits",  // ABILITY_KNOCKS_BACK
    "avoids attacking in corridors in a group",    // ABILITY_AVOIDS_CORRIDORS
};

// These texts tell of a creature's present state rather than its nature: "is submerged" here is
// entry 11, while the lasting trait "submerges" is behavior entry 21. Six of the 24 entries have
// wording. Entries 9 and 10 are the two sides of one hold, the creature held and the one holding,
// so swapping them would reverse who is said to be immobilized. The empty strings at the end
// matter too: an array element without an initializer would be a null pointer, not an empty
// string.
const char *const monsterBookkeepingFlagDescriptions[MONSTER_BOOKKEEPING_FLAG_COUNT] = {
    "",                                            // BK_WAS_VISIBLE
    "is telepathically bonded with you",           // BK_TELEPATHICALLY_REVEALED
    "",                                            // BK_IS_IN_TRANSIT
    "",                                            // BK_APPROACHING_UPSTAIRS
    "",                                            // BK_APPROACHING_DOWNSTAIRS
    "",                                            // BK_APPROACHING_PIT
    "",                                            // BK_LEADER
    "",                                            // BK_FOLLOWER
    "",                                            // BK_CAPTIVE
    "has been immobilized",                        // BK_SEIZED
    "is currently holding $HISHER prey immobile",  // BK_SEIZING
    "is submerged",                                // BK_SUBMERGED
    "",                                            // BK_JUST_SUMMONED
    "",                                            // BK_WILL_FLASH
    "is anchored to reality by $HISHER summoner",  // BK_BOUND_TO_LEADER
    "is marked for demonic sacrifice",             // BK_MARKED_FOR_SACRIFICE
    "",                                            // BK_ABSORBING
    "",                                            // BK_ROAMS_FREELY
    "",                                            // BK_IS_FALLING
    "",                                            // BK_IS_DYING
    "",                                            // BK_GIVEN_UP_ON_SCENT
    "",                                            // BK_IS_DORMANT
    "",                                            // BK_RESURRECTABLE
    "",                                            // BK_SEEN_AT_AUTOMATION_START
};
