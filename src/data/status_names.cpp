// The status names of the sidebar's bars. When adding a status kind: its row
// here, at its StatusKind index ("" when no bar shows it).
#include "data/status_names.h"

const char *const statusNames[NUMBER_OF_STATUS_EFFECTS] = {
    "Searching",      // STATUS_SEARCHING
    "Donning Armor",  // STATUS_DONNING
    "Weakened: -",    // STATUS_WEAKENED, followed by the amount
    "Telepathic",     // STATUS_TELEPATHIC
    "Hallucinating",  // STATUS_HALLUCINATING
    "Levitating",     // STATUS_LEVITATING ("Flying" for creatures that fly)
    "Slowed",         // STATUS_SLOWED
    "Hasted",         // STATUS_HASTED
    "Confused",       // STATUS_CONFUSED
    "Burning",        // STATUS_BURNING
    "Paralyzed",      // STATUS_PARALYZED
    "Poisoned",       // STATUS_POISONED
    "Stuck",          // STATUS_STUCK
    "Nauseous",       // STATUS_NAUSEOUS
    "Discordant",     // STATUS_DISCORDANT
    "Immune to Fire", // STATUS_IMMUNE_TO_FIRE
    "",               // STATUS_EXPLOSION_IMMUNITY
    "",               // STATUS_NUTRITION: its own bar
    "",               // STATUS_ENTERS_LEVEL_IN
    "Frightened",     // STATUS_FRIGHTENED
    "Entranced",      // STATUS_ENTRANCED
    "Darkened",       // STATUS_DARKENED
    "Lifespan",       // STATUS_LIFESPAN_REMAINING
    "Shielded",       // STATUS_SHIELDED
    "Invisible",      // STATUS_INVISIBLE
    "",               // STATUS_AGGRAVATING
};
