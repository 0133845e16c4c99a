// The mutation catalog: the eight rare changes a monster may be born with,
// what each multiplies and adds, and who cannot take it.
#include "creatures/creature.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/horde_catalog.h"
#include "data/light_ids.h"

// Describes each mutation as a set of changes laid over an ordinary monster: percentages for its
// numbers, flags to add, flags that rule a monster out, and a sentence for its description. A
// factor of 100 leaves a value as it is, so a monster with 40 health would have 120 as a
// juggernaut and 20 as an explosive one. The two speed factors scale the time an action takes, so
// lower is faster: 50 makes the agile mutant move twice as fast, while 200 makes the juggernaut
// half as fast. Rows are told apart by position, so their order must match any index used for
// them.
const Mutation mutationCatalog[NUMBER_MUTATIONS] = {
    {.title = "explosive", .textColor = &orange, .healthFactor = 50, .moveSpeedFactor = 100,
     .attackSpeedFactor = 100, .defenseFactor = 50, .damageFactor = 100, .DFChance = 0,
     .DFType = DF_MUTATION_EXPLOSION, .lightType = EXPLOSIVE_BLOAT_LIGHT, .monsterFlags = 0,
     .monsterAbilityFlags = ABILITY_FEATURE_ON_DEATH, .forbiddenFlags = BEHAVIOR_SUBMERGES,
     .forbiddenAbilityFlags = 0,
     .description = "A rare mutation will cause $HIMHER to explode violently when $HESHE dies."},
    {.title = "infested", .textColor = &lichenColor, .healthFactor = 50, .moveSpeedFactor = 100,
     .attackSpeedFactor = 100, .defenseFactor = 50, .damageFactor = 100, .DFChance = 0,
     .DFType = DF_MUTATION_LICHEN, .lightType = LIGHT_NONE, .monsterFlags = 0,
     .monsterAbilityFlags = ABILITY_FEATURE_ON_DEATH, .forbiddenFlags = 0, .forbiddenAbilityFlags = 0,
     .description = "$HESHE has been infested by deadly lichen spores; poisonous fungus will spread from "
                    "$HISHER corpse when $HESHE dies."},
    {.title = "agile", .textColor = &lightBlue, .healthFactor = 100, .moveSpeedFactor = 50,
     .attackSpeedFactor = 100, .defenseFactor = 150, .damageFactor = 100, .DFChance = -1, .DFType = DF_NONE,
     .lightType = LIGHT_NONE, .monsterFlags = BEHAVIOR_FLEES_AT_LOW_HEALTH, .monsterAbilityFlags = 0,
     .forbiddenFlags = BEHAVIOR_FLEES_AT_LOW_HEALTH, .forbiddenAbilityFlags = 0,
     .description = "A rare mutation greatly enhances $HISHER mobility."},
    {.title = "juggernaut", .textColor = &brown, .healthFactor = 300, .moveSpeedFactor = 200,
     .attackSpeedFactor = 200, .defenseFactor = 75, .damageFactor = 200, .DFChance = -1, .DFType = DF_NONE,
     .lightType = LIGHT_NONE, .monsterFlags = 0, .monsterAbilityFlags = ABILITY_KNOCKS_BACK,
     .forbiddenFlags = BEHAVIOR_KEEPS_DISTANCE, .forbiddenAbilityFlags = 0,
     .description = "A rare mutation has hardened $HISHER flesh, increasing $HISHER health and power but "
                    "compromising $HISHER speed."},
    {.title = "grappling", .textColor = &tanColor, .healthFactor = 150, .moveSpeedFactor = 100,
     .attackSpeedFactor = 100, .defenseFactor = 50, .damageFactor = 100, .DFChance = -1, .DFType = DF_NONE,
     .lightType = LIGHT_NONE, .monsterFlags = 0, .monsterAbilityFlags = ABILITY_SEIZES,
     .forbiddenFlags = BEHAVIOR_KEEPS_DISTANCE, .forbiddenAbilityFlags = ABILITY_SEIZES,
     .description = "A rare mutation has caused suckered tentacles to sprout from $HISHER frame, increasing "
                    "$HISHER health and allowing $HIMHER to grapple with $HISHER prey."},
    {.title = "vampiric", .textColor = &red, .healthFactor = 100, .moveSpeedFactor = 100,
     .attackSpeedFactor = 100, .defenseFactor = 100, .damageFactor = 100, .DFChance = -1, .DFType = DF_NONE,
     .lightType = LIGHT_NONE, .monsterFlags = 0, .monsterAbilityFlags = ABILITY_DRAINS_HEALTH,
     .forbiddenFlags = BEHAVIOR_KEEPS_DISTANCE, .forbiddenAbilityFlags = ABILITY_DRAINS_HEALTH,
     .description = "A rare mutation allows $HIMHER to heal $HIMSELFHERSELF with every attack."},
    {.title = "toxic", .textColor = &green, .healthFactor = 100, .moveSpeedFactor = 100,
     .attackSpeedFactor = 200, .defenseFactor = 100, .damageFactor = 20, .DFChance = -1, .DFType = DF_NONE,
     .lightType = LIGHT_NONE, .monsterFlags = 0, .monsterAbilityFlags = ABILITY_POISONS | ABILITY_SAPS_STRENGTH,
     .forbiddenFlags = BEHAVIOR_KEEPS_DISTANCE, .forbiddenAbilityFlags = ABILITY_POISONS | ABILITY_SAPS_STRENGTH,
     .description = "A rare mutation causes $HIMHER to poison $HISHER victims and sap their strength with "
                    "every attack."},
    {.title = "reflective", .textColor = &darkTurquoise, .healthFactor = 100, .moveSpeedFactor = 100,
     .attackSpeedFactor = 100, .defenseFactor = 100, .damageFactor = 100, .DFChance = -1, .DFType = DF_NONE,
     .lightType = LIGHT_NONE, .monsterFlags = BEHAVIOR_REFLECTS_SPELLS, .monsterAbilityFlags = 0,
     .forbiddenFlags = BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_ALWAYS_USES_ABILITY, .forbiddenAbilityFlags = 0,
     .description = "A rare mutation has coated $HISHER flesh with reflective scales."},
};
