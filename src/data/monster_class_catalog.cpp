// The monster classes: groups of kinds against which slaying weapons and
// immunity armour are made. A kind may belong to several classes.
#include "data/monster_catalog.h"

// Groups creature kinds into named classes, each with a frequency, a depth limit and a member
// list. Rows are matched to `MonsterClassIndex` by position alone, so a new class goes at the same
// place in both; the header's assertion compares the counts, not the order. Slots left out of a
// `memberList` are zero-filled, and the first 0 ends the list, so `MK_YOU`, which is 0, can't be a
// member. The longest list, "animal", uses 8 of the 15 slots. With `.maxDepth` 10, "goblin" is
// eligible at depth 10 but not at 11, while -1 sets no limit. `MK_PHANTOM` sits in three classes:
// undead, infernal and airborne.
const MonsterClass monsterClassCatalog[MONSTER_CLASS_COUNT] = {
    {.name = "abomination", .frequency = 10, .maxDepth = -1,
     .memberList = {MK_BOG_MONSTER, MK_UNDERWORM, MK_KRAKEN, MK_TENTACLE_HORROR}},
    {.name = "dar", .frequency = 10, .maxDepth = 22,
     .memberList = {MK_DAR_BLADEMASTER, MK_DAR_PRIESTESS, MK_DAR_BATTLEMAGE}},
    {.name = "animal", .frequency = 10, .maxDepth = 10,
     .memberList = {MK_RAT, MK_MONKEY, MK_JACKAL, MK_EEL, MK_TOAD, MK_VAMPIRE_BAT, MK_CENTIPEDE, MK_SPIDER}},
    {.name = "goblin", .frequency = 10, .maxDepth = 10,
     .memberList = {MK_GOBLIN, MK_GOBLIN_CONJURER, MK_GOBLIN_MYSTIC, MK_GOBLIN_TOTEM, MK_GOBLIN_WARLORD,
                    MK_SPECTRAL_BLADE}},
    {.name = "ogre", .frequency = 10, .maxDepth = 16, .memberList = {MK_OGRE, MK_OGRE_SHAMAN, MK_OGRE_TOTEM}},
    {.name = "dragon", .frequency = 10, .maxDepth = -1, .memberList = {MK_DRAGON}},
    {.name = "undead", .frequency = 10, .maxDepth = -1,
     .memberList = {MK_ZOMBIE, MK_WRAITH, MK_VAMPIRE, MK_PHANTOM, MK_LICH, MK_REVENANT}},
    {.name = "jelly", .frequency = 10, .maxDepth = 15, .memberList = {MK_PINK_JELLY, MK_BLACK_JELLY, MK_ACIDIC_JELLY}},
    {.name = "turret", .frequency = 5, .maxDepth = 18,
     .memberList = {MK_ARROW_TURRET, MK_SPARK_TURRET, MK_DART_TURRET, MK_FLAME_TURRET}},
    {.name = "infernal", .frequency = 10, .maxDepth = -1,
     .memberList = {MK_FLAMEDANCER, MK_IMP, MK_REVENANT, MK_FURY, MK_PHANTOM, MK_IFRIT}},
    {.name = "mage", .frequency = 10, .maxDepth = -1,
     .memberList = {MK_GOBLIN_CONJURER, MK_GOBLIN_MYSTIC, MK_OGRE_SHAMAN, MK_DAR_BATTLEMAGE, MK_PIXIE, MK_LICH}},
    {.name = "waterborne", .frequency = 10, .maxDepth = 17, .memberList = {MK_EEL, MK_NAGA, MK_KRAKEN}},
    {.name = "airborne", .frequency = 10, .maxDepth = 15,
     .memberList = {MK_VAMPIRE_BAT, MK_WISP, MK_PIXIE, MK_PHANTOM, MK_FURY, MK_IFRIT, MK_PHOENIX}},
    {.name = "fireborne", .frequency = 10, .maxDepth = 12,
     .memberList = {MK_WISP, MK_SALAMANDER, MK_FLAMEDANCER, MK_PHOENIX}},
    {.name = "troll", .frequency = 10, .maxDepth = 15, .memberList = {MK_TROLL}},
};
