// quelmo-batch monsters: the monster catalog as a player would read it — each
// kind's numbers, the depths at which its hordes appear, its flags in words,
// and where it sits on the balance curve — as a table or as JSON lines.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "batch.h"
#include "data/horde_catalog.h"
#include "data/monster_balance.h"
#include "data/monster_catalog.h"
#include "data/monster_flag_texts.h"

namespace {

// Walks the monster catalog once and prints a table row or a JSON object for each kind after the
// player's row. Both printers join the same sources by kind number: the catalog row, the design
// row with its native depth, and the depth range worked out from the horde catalog. They also
// share the flag wording and the test for whether blows can kill, so the two formats agree on what
// they show. Catalog and design table must therefore keep the same order.
int runMonsters(int argc, char **argv);

} // namespace

const BatchSubcommand monstersSubcommand = {
    .name = "monsters",
    .synopsis = "[--json]",
    .summary = "prints every monster kind: its numbers, the depths of its hordes and its flags in words",
    .run = runMonsters,
};

namespace {

// Both printers read a lowest depth of 0 as a kind without hordes and show "null" or "none" for
// it.
HordeDepthRange hordeDepths(int kind) {
    return hordeDepthRange(kind, hordeCatalog, HORDE_CATALOG_SIZE);
}

// A flag text with its pronouns put for a kind rather than a creature: a kind
// that is both male and female is "he or she".
std::string pronounsForKind(const char *text, uint32_t behaviorFlags) {
    const bool male = behaviorFlags & BEHAVIOR_MALE;
    const bool female = behaviorFlags & BEHAVIOR_FEMALE;
    struct Escape {
        const char *escape, *male, *female, *both, *neuter;
    };
    // Matching is by prefix and the first hit wins, so no escape may be the beginning of a later
    // one.
    static const Escape escapes[] = {
        {"$HESHE", "he", "she", "he or she", "it"},
        {"$HIMHER", "him", "her", "him or her", "it"},
        {"$HISHER", "his", "her", "his or her", "its"},
    };
    std::string result;
    // Copies the text byte by byte and swaps each escape for a pronoun. With only the male flag
    // set, "$HESHE flies" becomes "he flies"; with neither flag it becomes "it flies". A $ that
    // starts no known escape is copied as it is.
    for (const char *at = text; *at != '\0';) {
        bool replaced = false;
        for (const Escape &e : escapes) {
            const size_t length = strlen(e.escape);
            if (strncmp(at, e.escape, length) == 0) {
                // Both flags together must be tested first, or a kind with both would read as
                // male.
                result += male && female ? e.both : male ? e.male : female ? e.female : e.neuter;
                at += length;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            result.push_back(*at++);
        }
    }
    return result;
}

// Lists behavior flags before ability flags, each in bit order. A flag with an empty description
// is left out, which keeps blank entries out of the lists.
std::vector<std::string> flagWords(const MonsterType &kind) {
    std::vector<std::string> words;
    for (int bit = 0; bit < MONSTER_BEHAVIOR_FLAG_COUNT; bit++) {
        if ((kind.flags & (1u << bit)) && monsterBehaviorFlagDescriptions[bit][0] != '\0') {
            words.push_back(pronounsForKind(monsterBehaviorFlagDescriptions[bit], kind.flags));
        }
    }
    for (int bit = 0; bit < MONSTER_ABILITY_FLAG_COUNT; bit++) {
        if ((kind.abilityFlags & (1u << bit)) && monsterAbilityFlagDescriptions[bit][0] != '\0') {
            // The pronoun flags are behavior flags, so kind.flags is passed here too, not the
            // ability flags being listed.
            words.push_back(pronounsForKind(monsterAbilityFlagDescriptions[bit], kind.flags));
        }
    }
    return words;
}

// No blow can kill an invulnerable kind or one immune to weapons.
bool killableByBlows(const MonsterType &kind) {
    return !(kind.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_WEAPONS));
}

// Escapes only quotes and backslashes and copies other bytes unchanged, so the text must hold no
// control characters if the line is to be valid JSON.
std::string jsonString(const std::string &text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    return quoted + "\"";
}

void printJsonLine(int kind) {
    const MonsterType &row = monsterCatalog[kind];
    const MonsterDesign &design = monsterDesign[kind];
    const HordeDepthRange depths = hordeDepths(kind);
    std::string line = "{\"kind\": " + std::to_string(kind) + ", \"name\": " + jsonString(row.monsterName);
    line += ", \"hp\": " + std::to_string(row.maxHP) + ", \"defense\": " + std::to_string(row.defense) +
            ", \"accuracy\": " + std::to_string(row.accuracy) + ", \"damage\": [" +
            std::to_string(row.damage.lower) + ", " + std::to_string(row.damage.upper) + ", " +
            std::to_string(row.damage.clump) + "]";
    line += ", \"movementDuration\": " + std::to_string(row.movementDuration) +
            ", \"attackDuration\": " + std::to_string(row.attackDuration);
    line += ", \"depths\": " + (depths.lowest == 0 ? std::string("null")
                                                   : "[" + std::to_string(depths.lowest) + ", " +
                                                         std::to_string(depths.highest) + "]");
    line += ", \"flags\": [";
    const std::vector<std::string> words = flagWords(row);
    for (size_t i = 0; i < words.size(); i++) {
        line += (i ? ", " : "") + jsonString(words[i]);
    }
    char numbers[160];
    // The text begins by closing the flags array and ends after the hitsToKill key, so one of the
    // two branches below must add the value and the closing brace.
    snprintf(numbers, sizeof(numbers), "], \"nativeDepth\": %d, \"damagePer100Ticks\": %.2f, \"hitsToKill\": ",
             design.nativeDepth, monsterDamagePer100Ticks(row, design.nativeDepth));
    line += numbers;
    // playerHitsToKill is asked only about kinds that blows can kill; the others get null here and
    // "-" in the table.
    if (killableByBlows(row)) {
        snprintf(numbers, sizeof(numbers), "%.2f}", playerHitsToKill(row, design.nativeDepth));
        line += numbers;
    } else {
        line += "null}";
    }
    puts(line.c_str());
}

void printTableHeader() {
    printf("%-17s %5s %4s %4s %-9s %4s %4s %-7s %6s %7s %6s  %s\n", "kind", "hp", "def", "acc", "damage",
           "move", "atk", "depths", "native", "dmg/100", "hits", "flags");
}

void printTableLine(int kind) {
    const MonsterType &row = monsterCatalog[kind];
    const MonsterDesign &design = monsterDesign[kind];
    const HordeDepthRange depths = hordeDepths(kind);
    char damage[24];
    // The table shows only the bounds of the damage, such as "2-4"; the clump value appears in the
    // JSON alone.
    snprintf(damage, sizeof(damage), "%d-%d", row.damage.lower, row.damage.upper);
    char depthText[16];
    if (depths.lowest == 0) {
        snprintf(depthText, sizeof(depthText), "none");
    } else {
        snprintf(depthText, sizeof(depthText), "%d-%d", depths.lowest, depths.highest);
    }
    std::string words;
    for (const std::string &word : flagWords(row)) {
        // The separator depends on what has been gathered so far, so the first word gets none and
        // a kind without described flags leaves the column empty.
        words += (words.empty() ? "" : ", ") + word;
    }
    char hits[16];
    if (killableByBlows(row)) {
        snprintf(hits, sizeof(hits), "%.2f", playerHitsToKill(row, design.nativeDepth));
    } else {
        snprintf(hits, sizeof(hits), "-");
    }
    printf("%-17s %5d %4d %4d %-9s %4d %4d %-7s %6d %7.2f %6s  %s\n", row.monsterName, row.maxHP, row.defense,
           row.accuracy, damage, row.movementDuration, row.attackDuration, depthText, design.nativeDepth,
           monsterDamagePer100Ticks(row, design.nativeDepth), hits, words.c_str());
}

int runMonsters(int argc, char **argv) {
    if (batchHelpRequested(monstersSubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    bool json = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--json") == 0) {
            json = true;
        } else {
            return batchUsageError(monstersSubcommand, "unknown argument");
        }
    }
    // The header belongs to the table only; with --json each output line has to be an object of
    // its own.
    if (!json) {
        printTableHeader();
    }
    // Row 0 is the player, not a monster.
    for (int kind = 1; kind < NUMBER_MONSTER_KINDS; kind++) {
        if (json) {
            printJsonLine(kind);
        } else {
            printTableLine(kind);
        }
    }
    return BATCH_EXIT_OK;
}

} // namespace
