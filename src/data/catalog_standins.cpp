// Stand-ins for catalogs this branch reads but does not own; each is weak, so
// the real definition replaces it at link time.
#include "data/horde_catalog.h"

// TODO(hordes): the horde catalog. Until then every row is empty (frequency
// 0, never chosen), so no kind has a depth at which its hordes appear.
extern const HordeType hordeCatalog[HORDE_CATALOG_SIZE] [[gnu::weak]] = {};
