// Stand-ins for catalogs the display reads before their own files land; a
// real definition elsewhere replaces each at link time.
#include "data/monster_catalog.h"

// TODO(monster-catalog): the 68 monster kinds; until then every row is empty
// (no glyph, no colour), which the display treats as a blank white creature.
[[gnu::weak]] extern const MonsterType monsterCatalog[NUMBER_MONSTER_KINDS] = {};
