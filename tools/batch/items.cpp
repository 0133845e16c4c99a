// quelmo-batch items: every kind table as the game holds it before a game
// starts — each kind's name, frequency, value, strength column (strength,
// nutrition or bolt), range (damage, armour, charges or enchantment) and
// whether the kind starts identified — as a table or as JSON lines.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "batch.h"
#include "data/item_tables.h"
#include "items/item_kinds.h"

namespace {

// Declared ahead because the record below needs its address, while its body needs the record for
// help and usage messages.
int runItems(int argc, char **argv);

} // namespace

const BatchSubcommand itemsSubcommand = {
    .name = "items",
    .synopsis = "[--json]",
    .summary = "prints every item kind table: names, frequencies, values, strength, ranges and what starts known",
    .run = runItems,
};

namespace {

// The span refers to the table without copying it, so printing shows the table's current contents.
// A null meaning drops that column from the text and that key from the JSON.
struct TableToPrint {
    uint16_t category;
    std::span<const ItemKind> kinds;
    const char *strengthMeaning; // what the strength column holds, or nullptr when nothing
    const char *rangeMeaning;    // what the range holds, or nullptr when nothing
};

// This order is the order of the output in both forms. The meaning strings serve as column
// headings and as JSON keys, so rewording one also changes what JSON readers must look up.
const TableToPrint tablesToPrint[] = {
    {FOOD, foodTable, "nutrition", nullptr},
    {WEAPON, weaponTable, "strength", "damage"},
    {ARMOR, armorTable, "strength", "armor"},
    {POTION, potionTable, nullptr, nullptr},
    {SCROLL, scrollTable, nullptr, nullptr},
    {STAFF, staffTable, "bolt", "charges"},
    {WAND, wandTable, "bolt", "charges"},
    {RING, ringTable, nullptr, "enchantment"},
    {CHARM, charmTable, nullptr, "enchantment"},
    {KEY, keyTable, nullptr, nullptr},
};

// Wraps the text in quotes, turning a"b into "a\"b". Other characters pass unchanged, so names
// must be non-null and hold no control characters.
std::string jsonString(const char *text) {
    std::string quoted = "\"";
    for (const char *c = text; *c != '\0'; c++) {
        if (*c == '"' || *c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(*c);
    }
    return quoted + "\"";
}

// Builds the whole object before writing it, and puts ends it with a newline, so each kind takes
// one line. The kind number is the row's index in its table.
void printJsonLine(const TableToPrint &table, size_t kind) {
    const ItemKind &row = table.kinds[kind];
    std::string line = "{\"category\": " + jsonString(itemCategoryName(table.category)) +
                       ", \"kind\": " + std::to_string(kind) + ", \"name\": " + jsonString(row.name) +
                       ", \"frequency\": " + std::to_string(row.frequency) +
                       ", \"value\": " + std::to_string(row.marketValue);
    if (table.strengthMeaning != nullptr) {
        line += std::string(", \"") + table.strengthMeaning + "\": " + std::to_string(row.strengthRequired);
    }
    // The JSON range has three numbers, lower, upper and clump; the text table shows only the
    // first two.
    if (table.rangeMeaning != nullptr) {
        line += std::string(", \"") + table.rangeMeaning + "\": [" + std::to_string(row.range.lower) + ", " +
                std::to_string(row.range.upper) + ", " + std::to_string(row.range.clump) + "]";
    }
    line += std::string(", \"identified\": ") + (row.identified ? "true" : "false") + "}";
    puts(line.c_str());
}

void printTable(const TableToPrint &table) {
    int32_t totalFrequency = 0;
    for (const ItemKind &row : table.kinds) {
        // Negative frequencies count as zero, so 30, 0 and -1 sum to 30.
        totalFrequency += row.frequency > 0 ? row.frequency : 0;
    }
    printf("%s (%zu kinds, frequencies summing to %d%s)\n", itemCategoryName(table.category), table.kinds.size(),
           totalFrequency, table.category == ARMOR ? "; armor in tenths" : "");
    // These widths must match those of the rows below, or the columns drift apart.
    printf("  %-3s %-19s %5s %6s", "#", "name", "freq", "value");
    if (table.strengthMeaning != nullptr) {
        printf(" %9s", table.strengthMeaning);
    }
    if (table.rangeMeaning != nullptr) {
        printf(" %-11s", table.rangeMeaning);
    }
    printf(" %s\n", "known");
    for (size_t kind = 0; kind < table.kinds.size(); kind++) {
        const ItemKind &row = table.kinds[kind];
        printf("  %-3zu %-19s %5d %6d", kind, row.name, row.frequency, row.marketValue);
        if (table.strengthMeaning != nullptr) {
            printf(" %9d", row.strengthRequired);
        }
        if (table.rangeMeaning != nullptr) {
            // Two 32-bit numbers take at most 11 characters each, so with the dash and the
            // terminator the longest range fills exactly 24.
            char range[24];
            // Equal ends print as one number: 3 and 3 give "3", while 2 and 4 give "2-4".
            if (row.range.lower == row.range.upper) {
                snprintf(range, sizeof(range), "%d", row.range.lower);
            } else {
                snprintf(range, sizeof(range), "%d-%d", row.range.lower, row.range.upper);
            }
            printf(" %-11s", range);
        }
        printf(" %s\n", row.identified ? "yes" : "no");
    }
}

int runItems(int argc, char **argv) {
    // Help is handled first, since the loop below would refuse it as an unknown argument. No game
    // is started here, so the known column shows the state before play.
    if (batchHelpRequested(itemsSubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    bool json = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--json") == 0) {
            json = true;
        } else {
            return batchUsageError(itemsSubcommand, "unknown argument");
        }
    }
    bool first = true;
    for (const TableToPrint &table : tablesToPrint) {
        if (json) {
            for (size_t kind = 0; kind < table.kinds.size(); kind++) {
                printJsonLine(table, kind);
            }
        } else {
            // A blank line separates the text tables, with none before the first; JSON lines
            // follow one another directly.
            printf("%s", first ? "" : "\n");
            printTable(table);
        }
        first = false;
    }
    return BATCH_EXIT_OK;
}

} // namespace
