// A creature's name and pronouns as the player perceives them, its gender and
// its classes. Names drawn for a hallucinating player come from the cosmetic
// stream, so looking at the dungeon never changes the game.
#include "creatures/monster_naming.h"

#include <array>
#include <cstring>
#include <string_view>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/monster_catalog.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

enum PronounForm { FORM_PLAYER = 0, FORM_MALE, FORM_FEMALE, FORM_NEUTER, PRONOUN_FORM_COUNT };

struct PronounEscape {
    std::string_view escape;
    std::array<std::string_view, PRONOUN_FORM_COUNT> forms;
};

constexpr std::array<PronounEscape, 4> pronounEscapes = {{
    {"$HESHE", {"you", "he", "she", "it"}},
    {"$HIMHER", {"you", "him", "her", "it"}},
    {"$HISHER", {"your", "his", "her", "its"}},
    {"$HIMSELFHERSELF", {"yourself", "himself", "herself", "itself"}},
}};

// The rewrite in place is sound only while no form outgrows its escape.
constexpr bool formsFitTheirEscapes() {
    for (const PronounEscape &entry : pronounEscapes) {
        for (std::string_view form : entry.forms) {
            if (form.size() >= entry.escape.size()) {
                return false;
            }
        }
    }
    return true;
}
static_assert(formsFitTheirEscapes(), "a pronoun form as long as its escape would overrun the text");

PronounForm pronounFormOf(Creature *monst) {
    if (monst == &player) {
        return FORM_PLAYER;
    }
    if (!canSeeMonster(monst) && !rogue.playbackOmniscient) {
        return FORM_NEUTER;
    }
    if (monst->info.flags & BEHAVIOR_MALE) {
        return FORM_MALE;
    }
    if (monst->info.flags & BEHAVIOR_FEMALE) {
        return FORM_FEMALE;
    }
    return FORM_NEUTER;
}

// The prefix and then the name into a MONSTER_NAME_LENGTH buffer, cut to fit.
void writeName(char *buf, const char *prefix, const char *name) {
    size_t length = 0;
    for (const char *part : {prefix, name}) {
        for (size_t i = 0; part[i] != '\0' && length + 1 < MONSTER_NAME_LENGTH; i++) {
            buf[length++] = part[i];
        }
    }
    buf[length] = '\0';
}

bool startsWith(const char *text, std::string_view prefix) {
    return std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

} // namespace

void monsterName(char *buf, Creature *monst, bool includeArticle) {
    if (monst == &player) {
        writeName(buf, "", "you");
        return;
    }
    // A bonded ally goes by its given name alone.
    if ((monst->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED) && monst->creatureState == STATE_ALLY) {
        includeArticle = false;
    }
    if (!canSeeMonster(monst) && !rogue.playbackOmniscient) {
        writeName(buf, "", "something");
        return;
    }
    if (player.status[STATUS_HALLUCINATING] && !rogue.playbackOmniscient) {
        CosmeticRNG cosmetic;
        const int32_t kind = rand_range(1, NUMBER_MONSTER_KINDS - 1);
        writeName(buf, includeArticle ? "the " : "", monsterCatalog[kind].monsterName);
        return;
    }
    const char *article = !includeArticle ? "" : monst->creatureState == STATE_ALLY ? "your " : "the ";
    writeName(buf, article, monst->info.monsterName);
}

void resolvePronounEscapes(char *text, Creature *monst) {
    const PronounForm form = pronounFormOf(monst);
    bool capitalize = false; // a full stop came last, with nothing but spaces since
    char *insert = text;
    const char *scan = text;
    while (*scan != '\0') {
        if (*scan == '$') {
            const PronounEscape *match = nullptr;
            for (const PronounEscape &entry : pronounEscapes) {
                if (startsWith(scan, entry.escape)) {
                    match = &entry;
                    break;
                }
            }
            if (match == nullptr) {
                capitalize = false;
                *insert++ = *scan++;
                continue;
            }
            const std::string_view replacement = match->forms[form];
            scan += match->escape.size();
            std::memmove(insert, replacement.data(), replacement.size());
            if (capitalize) {
                upperCase(insert);
                capitalize = false;
            }
            insert += replacement.size();
        } else if (*scan == COLOR_ESCAPE) {
            // The marker and its three colour bytes pass untouched, whatever
            // they hold; a cut-off one is copied up to the text's end.
            for (int k = 0; k < COLOR_ESCAPE_LENGTH && *scan != '\0'; k++) {
                *insert++ = *scan++;
            }
        } else {
            if (*scan == '.') {
                capitalize = true;
            } else if (*scan != ' ') {
                capitalize = false;
            }
            *insert++ = *scan++;
        }
    }
    *insert = '\0';
}

bool stringsMatch(const char *str1, const char *str2) {
    for (size_t i = 0; str1[i] != '\0' && str2[i] != '\0'; i++) {
        if (str1[i] != str2[i]) {
            return false;
        }
    }
    return true;
}

void initializeGender(Creature *monst) {
    constexpr uint32_t bothGenders = BEHAVIOR_MALE | BEHAVIOR_FEMALE;
    if ((monst->info.flags & bothGenders) == bothGenders) {
        monst->info.flags &= rand_percent(50) ? ~BEHAVIOR_MALE : ~BEHAVIOR_FEMALE;
    }
}

bool monsterIsInClass(const Creature *monst, int16_t monsterClass) {
    if (monsterClass < 0 || monsterClass >= MONSTER_CLASS_COUNT) {
        return false;
    }
    for (int32_t member : monsterClassCatalog[monsterClass].memberList) {
        if (member == 0) {
            return false;
        }
        if (member == monst->info.monsterID) {
            return true;
        }
    }
    return false;
}
