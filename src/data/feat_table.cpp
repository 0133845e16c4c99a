// The feat table. When adding a feat: a row here, its name in FeatIndex
// (shell/game_end.h, which NUMBER_OF_FEATS in the game state must match), and
// the place in the rules that keeps, loses or earns it.
#include "data/feat_table.h"

#include "shell/game_state.h"

static_assert(FEAT_COUNT == NUMBER_OF_FEATS, "the game state keeps one record per feat");

const FeatEntry featTable[FEAT_COUNT] = {
    {.name = "Pure Mage", .description = "Won without once fighting hand to hand.", .initialValue = true},
    {.name = "Pure Warrior", .description = "Won without zapping a staff or wand or using a charm.",
     .initialValue = true},
    {.name = "Pacifist", .description = "Won without harming a creature you could see.",
     .initialValue = true},
    {.name = "Archivist", .description = "Won without drinking a potion or reading a scroll.",
     .initialValue = true},
    {.name = "Companion", .description = "Walked a long road beside a bonded ally.", .initialValue = false},
    {.name = "Specialist", .description = "Enchanted one item beyond +15.", .initialValue = false},
    {.name = "Jellymancer", .description = "Led an army of ninety allied jellies.", .initialValue = false},
    {.name = "Indomitable", .description = "Won without taking a single wound.", .initialValue = true},
    {.name = "Mystic", .description = "Won without eating a bite.", .initialValue = true},
    {.name = "Dragonslayer", .description = "Slew a dragon in single combat.", .initialValue = false},
    {.name = "Paladin", .description = "Won without striking a foe that was not hunting you.",
     .initialValue = true},
};

bool featAchieved(FeatIndex feat, bool gameWon) {
    if (feat < 0 || feat >= FEAT_COUNT || !rogue.featRecord[feat]) {
        return false;
    }
    return !featTable[feat].initialValue || gameWon;
}
