// What the texts call a creature: its name as the player perceives it, the
// pronoun escapes of its texts, the prefix comparison of the vowel test, the
// gender a two-gendered creature settles on, and class membership.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "creatures/monster_naming.h"
#include "creatures/monsters.h"
#include "data/monster_catalog.h"
#include "ui/messages.h"
#include "creature_fixture.h"

namespace {

using creaturetest::CreatureTest;

// Who the text is about, as the player perceives it.
enum class Subject { Player, SeenMale, SeenFemale, SeenNeuter, UnseenFemale, UnseenMaleOmniscient };

// Supplies a small room with the player at (1, 1) and places the creature to be named at (4, 2),
// where each case can show or hide it. The text helpers work on that creature.
class MonsterText : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "#######",
            "#@....#",
            "#.....#",
            "#######",
        });
    }

    // Except for the player, each call makes a new goblin and sets what perception depends on:
    // whether its cell is seen, its gender flag and the omniscience of playback. That last one is
    // a global that outlives the call, so the caller has to switch it off again.
    Creature *subject(Subject who) {
        if (who == Subject::Player) {
            return &player;
        }
        Creature *monst = monster(4, 2, "goblin");
        const bool seen = who != Subject::UnseenFemale && who != Subject::UnseenMaleOmniscient;
        seeCell(4, 2, seen);
        switch (who) {
        case Subject::SeenMale:
        case Subject::UnseenMaleOmniscient: monst->info.flags |= BEHAVIOR_MALE; break;
        case Subject::SeenFemale:
        case Subject::UnseenFemale: monst->info.flags |= BEHAVIOR_FEMALE; break;
        default: break;
        }
        // Assigned for every monster, not just the omniscient one, so an earlier case cannot leave
        // it on.
        rogue.playbackOmniscient = who == Subject::UnseenMaleOmniscient;
        return monst;
    }

    // Resolves the text in a heap buffer of exactly its size, so that any
    // write past the terminator shows under the address sanitizer.
    std::string resolved(const std::string &text, Creature *monst) {
        std::vector<char> buffer(text.begin(), text.end());
        // Characters copied from a string's range come without a terminator, which the in-place
        // rewriting needs to find the end.
        buffer.push_back('\0');
        // The text is rewritten where it stands. That works in a buffer of this exact size because
        // each form is shorter than its escape: "yourself" has 8 characters against 15 in
        // $HIMSELFHERSELF.
        resolvePronounEscapes(buffer.data(), monst);
        return std::string(buffer.data());
    }
};

struct PronounCase {
    const char *name;
    Subject who;
    std::string text;
    std::string expected;
};

// A colour escape is this byte followed by three more. The cases put text such as "$HE" in those
// three places to show that they are carried over unread.
const std::string ESC(1, COLOR_ESCAPE);

TEST_F(MonsterText, PronounEscapesTakeTheFormOfWhatThePlayerPerceives) {
    // A full stop arms the capital; spaces and colour escapes keep it armed, and other characters
    // cancel it. When a dollar sign starts no escape, it alone is copied and the scan goes on
    // behind it, which is how "$HE$HESHE" still yields "$HEshe". A shortened escape such as "$HES"
    // must not match, so the prefix rule of stringsMatch would be too loose here.
    const std::vector<PronounCase> cases = {
        {"her for a visible female", Subject::SeenFemale, "$HISHER claws", "her claws"},
        {"its for an unseen female", Subject::UnseenFemale, "$HISHER claws", "its claws"},
        {"He after a full stop and a space", Subject::SeenMale, "It stops. $HESHE turns.", "It stops. He turns."},
        {"capital straight after the stop", Subject::SeenMale, "It stops.$HESHE", "It stops.He"},
        {"several spaces still capitalise", Subject::SeenFemale, "stop.   $HESHE", "stop.   She"},
        {"another character cancels", Subject::SeenMale, "stops. x $HESHE", "stops. x he"},
        {"not capitalised at the very start", Subject::SeenMale, "$HESHE waits.", "he waits."},
        {"the player's forms", Subject::Player, "$HESHE hurt $HIMSELFHERSELF with $HISHER own hands; $HIMHER",
         "you hurt yourself with your own hands; you"},
        {"male forms", Subject::SeenMale, "$HIMHER $HISHER $HIMSELFHERSELF", "him his himself"},
        {"female forms", Subject::SeenFemale, "$HESHE $HIMHER $HIMSELFHERSELF", "she her herself"},
        {"neuter forms", Subject::SeenNeuter, "$HESHE $HIMHER $HISHER $HIMSELFHERSELF", "it it its itself"},
        {"omniscience shows the gender", Subject::UnseenMaleOmniscient, "$HISHER", "his"},
        {"an unmatched dollar sign is copied", Subject::SeenMale, "costs $5 or $HES", "costs $5 or $HES"},
        {"a lone dollar at the end", Subject::SeenMale, "cash$", "cash$"},
        {"a failed match does not swallow the next escape", Subject::SeenFemale, "$HE$HESHE", "$HEshe"},
        {"an unmatched dollar cancels the capital", Subject::SeenMale, "stop. $X $HESHE", "stop. $X he"},
        {"colour bytes are not read as text", Subject::SeenMale, "a" + ESC + "$HE" + "SHE", "a" + ESC + "$HESHE"},
        {"a colour escape keeps the capital", Subject::SeenMale, "stop. " + ESC + "..." + "$HESHE",
         "stop. " + ESC + "..." + "He"},
        {"a cut-off colour escape ends the copy", Subject::SeenMale, "$HESHE" + ESC + "$H", "he" + ESC + "$H"},
        {"text without escapes is untouched", Subject::SeenMale, "plain text.", "plain text."},
    };
    for (const PronounCase &c : cases) {
        SCOPED_TRACE(c.name);
        Creature *monst = subject(c.who);
        EXPECT_EQ(resolved(c.text, monst), c.expected);
        // Omniscience is reset at the end of each case, so the last one does not leave it on for
        // whatever runs next.
        rogue.playbackOmniscient = false;
    }
}

struct NameCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They work on
    // the monster they are given and on globals.
    void (*arrange)(Creature *monst);
    bool article;
    const char *expected;
};

TEST_F(MonsterText, NamesFollowSightAllegianceAndBonds) {
    // The rows pin down which rule wins. A creature that is not perceived is "something" even when
    // an article is asked for; omniscience or telepathy brings its name back, and omniscience also
    // beats hallucination.
    const std::vector<NameCase> cases = {
        {"a seen monster with its article", [](Creature *) {}, true, "the goblin"},
        {"a seen monster without", [](Creature *) {}, false, "goblin"},
        {"an ally is the player's", [](Creature *m) { m->creatureState = STATE_ALLY; }, true, "your goblin"},
        {"a bonded ally by its given name alone",
         [](Creature *m) {
             m->creatureState = STATE_ALLY;
             // This flag on an ally marks the bond. The given name then stands alone: neither
             // "the" nor "your" is put in front, although the article was requested.
             m->bookkeepingFlags |= BK_TELEPATHICALLY_REVEALED;
             std::strcpy(m->info.monsterName, "Abelard");
         },
         true, "Abelard"},
        {"unseen is something", [](Creature *) { seeCell(4, 2, false); }, true, "something"},
        {"unseen but omniscient",
         [](Creature *) {
             seeCell(4, 2, false);
             rogue.playbackOmniscient = true;
         },
         true, "the goblin"},
        {"omniscience sees through hallucination",
         [](Creature *) {
             rogue.playbackOmniscient = true;
             player.status[STATUS_HALLUCINATING] = 10;
         },
         true, "the goblin"},
        {"seen through telepathy", [](Creature *) {
             seeCell(4, 2, false);
             player.status[STATUS_TELEPATHIC] = 10;
         },
         false, "goblin"},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name);
        Creature *monst = monster(4, 2, "goblin");
        // The cell is made visible before arrange runs, because some rows hide it again. In the
        // other order those rows would test a visible goblin.
        seeCell(4, 2);
        c.arrange(monst);
        char name[MONSTER_NAME_LENGTH];
        monsterName(name, monst, c.article);
        EXPECT_STREQ(name, c.expected);
        rogue.playbackOmniscient = false;
        // These statuses sit on the shared player, so each round has to clear them or later names
        // would be hallucinated or read through telepathy.
        player.status[STATUS_HALLUCINATING] = 0;
        player.status[STATUS_TELEPATHIC] = 0;
    }
    char name[MONSTER_NAME_LENGTH];
    monsterName(name, &player, true);
    EXPECT_STREQ(name, "you");
}

TEST_F(MonsterText, ALongNameIsCutToTheBuffer) {
    Creature *monst = monster(4, 2);
    seeCell(4, 2);
    monst->creatureState = STATE_ALLY;
    // The longest name the field can hold. The "your " put in front of it needs five more
    // characters, so the last five x's have to give way.
    std::memset(monst->info.monsterName, 'x', MONSTER_NAME_LENGTH - 1);
    monst->info.monsterName[MONSTER_NAME_LENGTH - 1] = '\0';
    std::vector<char> buffer(MONSTER_NAME_LENGTH, '?'); // exactly the size callers give
    monsterName(buffer.data(), monst, true);
    const std::string name(buffer.data());
    EXPECT_EQ(name.size(), static_cast<size_t>(MONSTER_NAME_LENGTH - 1));
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix. It shows that the end was cut and not the front.
    EXPECT_EQ(name.rfind("your xxx", 0), 0u);
}

// Each kind's catalog row holds a name of its own here, whatever the catalog
// holds now; the rows are put back afterwards.
class HallucinatedNames : public MonsterText {
protected:
    void SetUp() override {
        MonsterText::SetUp();
        // The catalog is a global that other tests read too, so all of it is copied before the
        // names are overwritten.
        std::memcpy(savedCatalog, monsterCatalog, sizeof(savedCatalog));
        for (int kind = 0; kind < NUMBER_MONSTER_KINDS; kind++) {
            // The row number becomes part of the name, so a test can tell from the text which row
            // was picked.
            std::snprintf(monsterCatalog[kind].monsterName, MONSTER_NAME_LENGTH, "kind %d", kind);
        }
    }
    void TearDown() override {
        // The rows are restored before the base class tears down, so nothing after this sees the
        // numbered names.
        std::memcpy(monsterCatalog, savedCatalog, sizeof(savedCatalog));
        MonsterText::TearDown();
    }
    MonsterType savedCatalog[NUMBER_MONSTER_KINDS];
};

TEST_F(HallucinatedNames, ARandomKindEachTimeWithoutTouchingTheGamesDraws) {
    Creature *monst = monster(4, 2, "goblin");
    seeCell(4, 2);
    player.status[STATUS_HALLUCINATING] = 20;

    seedRandomGenerator(4242);
    std::set<std::string> seenNames;
    for (int i = 0; i < 30; i++) {
        char name[MONSTER_NAME_LENGTH];
        monsterName(name, monst, true);
        const std::string text(name);
        ASSERT_EQ(text.rfind("the kind ", 0), 0u) << text;
        // "the kind " is nine characters long, so the rest is the row number: "the kind 12" gives
        // 12.
        const int kind = std::stoi(text.substr(9));
        EXPECT_GE(kind, 1) << "never the player's row";
        EXPECT_LE(kind, NUMBER_MONSTER_KINDS - 1);
        seenNames.insert(text);
        // Random names are drawn from another stream. If the game's stream were not selected again
        // after each call, later game draws would come from the wrong one.
        EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE) << "the stream is handed back";
    }
    EXPECT_GT(seenNames.size(), 5u) << "the name changes from one look to the next";
    // This is the first draw from the game's stream after thirty names. It is compared with the
    // first draw after a fresh seeding, and the two agree only if naming used none.
    const int32_t afterNaming = rand_range(0, 1 << 30);
    seedRandomGenerator(4242);
    EXPECT_EQ(afterNaming, rand_range(0, 1 << 30)) << "the game's own stream did not move";

    char name[MONSTER_NAME_LENGTH];
    monsterName(name, monst, false);
    EXPECT_EQ(std::string(name).rfind("kind ", 0), 0u) << "no article when none is asked for";
}

TEST_F(HallucinatedNames, AnUnseenMonsterIsStillSomething) {
    Creature *monst = monster(4, 2, "goblin");
    seeCell(4, 2, false);
    // Hallucination changes only the names of creatures that are perceived. Here the cell is
    // hidden, so the answer has to stay "something".
    player.status[STATUS_HALLUCINATING] = 20;
    char name[MONSTER_NAME_LENGTH];
    monsterName(name, monst, true);
    EXPECT_STREQ(name, "something");
}

TEST(StringsMatch, AgreeUpToTheEndOfTheShorter) {
    struct Case {
        const char *a;
        const char *b;
        bool match;
    };
    // The order of the arguments makes no difference, and letter case counts. "EU" and "EEL" agree
    // on the first letter but differ on the second, before either one ends.
    const std::vector<Case> cases = {
        {"goblin", "gob", true}, {"gob", "goblin", true}, {"", "eel", true},   {"eel", "", true},
        {"UNI", "UNICORN", true}, {"EU", "EEL", false},   {"abc", "abd", false}, {"Abc", "abc", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stringsMatch(c.a, c.b), c.match) << '"' << c.a << "\" / \"" << c.b << '"';
    }
}

TEST_F(MonsterText, BothGendersSettleOnOneWithOneDraw) {
    for (uint32_t seed = 1; seed <= 20; seed++) {
        seedRandomGenerator(seed);
        // A rehearsal with the same seed: it records which way the coin falls and what the draw
        // after it would be. initializeGender then has to reach the same result from the same
        // starting point.
        const bool loseMale = rand_percent(50);
        const int32_t nextDraw = rand_range(0, 1 << 30);

        seedRandomGenerator(seed);
        Creature monst{};
        // BEHAVIOR_FLIES has nothing to do with gender. It is there to show that only one of the
        // two gender bits is removed and the others stay.
        monst.info.flags = BEHAVIOR_MALE | BEHAVIOR_FEMALE | BEHAVIOR_FLIES;
        initializeGender(&monst);
        EXPECT_EQ(monst.info.flags, (loseMale ? BEHAVIOR_FEMALE : BEHAVIOR_MALE) | BEHAVIOR_FLIES) << "seed " << seed;
        // The next number equals the rehearsed one only if a single draw was used up. An extra
        // draw would shift everything random that follows for the same seed.
        EXPECT_EQ(rand_range(0, 1 << 30), nextDraw) << "exactly one draw";
    }
    for (uint32_t flags : {uint32_t{BEHAVIOR_MALE}, uint32_t{BEHAVIOR_FEMALE}, uint32_t{0}}) {
        seedRandomGenerator(7);
        // Here the rehearsal takes the very first number after seeding. Getting the same number
        // after the call means that nothing was drawn for one gender or for none.
        const int32_t nextDraw = rand_range(0, 1 << 30);
        seedRandomGenerator(7);
        Creature monst{};
        monst.info.flags = flags;
        initializeGender(&monst);
        EXPECT_EQ(monst.info.flags, flags);
        EXPECT_EQ(rand_range(0, 1 << 30), nextDraw) << "a settled gender draws nothing";
    }
}

// Membership is exactly the class's list up to its first 0, whatever the
// catalog's rows hold.
TEST(MonsterClasses, MembershipIsTheListUpToItsEnd) {
    for (int16_t c = 0; c < MONSTER_CLASS_COUNT; c++) {
        std::set<int32_t> members;
        // The list has a fixed size and 0 marks its end, so whatever stands behind the first 0
        // does not count.
        for (int32_t member : monsterClassCatalog[c].memberList) {
            if (member == 0) {
                break;
            }
            members.insert(member);
        }
        // All kinds are tried against all classes, so wrong members are caught as well as missing
        // ones. Kind 0 cannot belong to any class, because its number is the end mark.
        for (int32_t kind = 0; kind < NUMBER_MONSTER_KINDS; kind++) {
            Creature monst{};
            monst.info.monsterID = kind;
            EXPECT_EQ(monsterIsInClass(&monst, c), members.count(kind) == 1) << "class " << c << ", kind " << kind;
        }
    }
    Creature monst{};
    // A class number just outside the catalog at either end must be answered with false and not
    // used as an index.
    EXPECT_FALSE(monsterIsInClass(&monst, -1));
    EXPECT_FALSE(monsterIsInClass(&monst, MONSTER_CLASS_COUNT));
}

} // namespace
