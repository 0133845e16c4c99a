// Stand-ins for catalogs that the creature text needs and that are not built
// yet; each is weak, so the real definition replaces it at link time.
#include "data/monster_catalog.h"

// TODO(monster-catalog): the fifteen monster classes; until then every
// member list is empty, so no creature is of any class.
[[gnu::weak]] extern const MonsterClass monsterClassCatalog[MONSTER_CLASS_COUNT] = {};
