// The kinds' texts and the monster classes, checked as tables: every text fits
// and ends, attack verbs end at the first empty one, the kinds that need a
// message have one, and the classes are the game's fifteen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/monster_catalog.h"

namespace {

template <size_t N>
size_t textLength(const char (&text)[N]) {
    return strnlen(text, N);
}

// Every dollar sign must open one of the pronoun escapes.
bool escapesAreKnown(const char *text) {
    static const char *const escapes[] = {"$HESHE", "$HIMHER", "$HISHER", "$HIMSELFHERSELF"};
    for (const char *at = strchr(text, '$'); at != nullptr; at = strchr(at + 1, '$')) {
        bool known = false;
        for (const char *escape : escapes) {
            known = known || strncmp(at, escape, strlen(escape)) == 0;
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

TEST(MonsterText, EveryTextFitsItsFieldAndIsEnded) {
    for (int i = 0; i < NUMBER_MONSTER_KINDS; i++) {
        const MonsterText &text = monsterText[i];
        const char *name = monsterCatalog[i].monsterName;
        EXPECT_LT(textLength(text.flavorText), sizeof(text.flavorText)) << name;
        EXPECT_GT(textLength(text.flavorText), 0u) << name << " has no description";
        EXPECT_LT(textLength(text.absorbing), sizeof(text.absorbing)) << name;
        EXPECT_LT(textLength(text.absorbStatus), sizeof(text.absorbStatus)) << name;
        EXPECT_EQ(text.absorbing[0] == '\0', text.absorbStatus[0] == '\0')
            << name << ": absorbing and its sidebar word go together";
        for (const auto &verb : text.attack) {
            EXPECT_LT(textLength(verb), sizeof(verb)) << name;
        }
        EXPECT_LT(textLength(text.DFMessage), sizeof(text.DFMessage)) << name;
        EXPECT_LT(textLength(text.summonMessage), sizeof(text.summonMessage)) << name;
        for (const char *field : {text.flavorText, text.DFMessage, text.summonMessage}) {
            EXPECT_TRUE(escapesAreKnown(field)) << name << ": " << field;
        }
    }
}

TEST(MonsterText, AttackVerbsEndAtTheFirstEmptyOne) {
    for (int i = 0; i < NUMBER_MONSTER_KINDS; i++) {
        const MonsterText &text = monsterText[i];
        const MonsterType &kind = monsterCatalog[i];
        bool ended = false;
        int verbs = 0;
        for (const auto &verb : text.attack) {
            if (verb[0] == '\0') {
                ended = true;
            } else {
                EXPECT_FALSE(ended) << kind.monsterName << ": \"" << verb << "\" follows an empty verb";
                verbs++;
            }
        }
        if (kind.damage.upper > 0) {
            EXPECT_GE(verbs, 1) << kind.monsterName << " can attack but has no verb";
        }
    }
}

TEST(MonsterText, KindsWithADeathFeatureOrSummonsHaveTheirMessage) {
    for (int i = 0; i < NUMBER_MONSTER_KINDS; i++) {
        const MonsterType &kind = monsterCatalog[i];
        if (kind.abilityFlags & ABILITY_FEATURE_ON_DEATH) {
            EXPECT_NE(monsterText[i].DFMessage[0], '\0') << kind.monsterName;
        }
        if (kind.abilityFlags & ABILITY_SUMMONS) {
            EXPECT_NE(monsterText[i].summonMessage[0], '\0') << kind.monsterName;
        } else {
            EXPECT_EQ(monsterText[i].summonMessage[0], '\0') << kind.monsterName << " never summons";
        }
    }
}

TEST(MonsterText, QuotedTexts) {
    EXPECT_STREQ(monsterText[MK_RAT].attack[0], "scratches");
    EXPECT_STREQ(monsterText[MK_RAT].attack[1], "bites");
    EXPECT_STREQ(monsterText[MK_RAT].attack[2], "");
    EXPECT_STREQ(monsterText[MK_RAT].absorbing, "gnawing at");
    EXPECT_STREQ(monsterText[MK_RAT].absorbStatus, "Eating");
    EXPECT_STREQ(monsterText[MK_BLOAT].DFMessage, "bursts, leaving behind an expanding cloud of caustic gas!");
    EXPECT_STREQ(monsterText[MK_GOBLIN_CONJURER].summonMessage, "gestures ominously!");
}

struct ClassRow {
    MonsterClassIndex index;
    const char *name;
    int16_t frequency;
    int16_t maxDepth;
    std::vector<const char *> members;
};

TEST(MonsterClasses, AreTheFifteenWithTheirMembers) {
    const std::vector<ClassRow> want = {
        {MC_ABOMINATION, "abomination", 10, -1, {"bog monster", "underworm", "kraken", "tentacle horror"}},
        {MC_DAR, "dar", 10, 22, {"dar blademaster", "dar priestess", "dar battlemage"}},
        {MC_ANIMAL, "animal", 10, 10,
         {"rat", "monkey", "jackal", "eel", "toad", "vampire bat", "centipede", "spider"}},
        {MC_GOBLIN, "goblin", 10, 10,
         {"goblin", "goblin conjurer", "goblin mystic", "goblin totem", "goblin warlord", "spectral blade"}},
        {MC_OGRE, "ogre", 10, 16, {"ogre", "ogre shaman", "ogre totem"}},
        {MC_DRAGON, "dragon", 10, -1, {"dragon"}},
        {MC_UNDEAD, "undead", 10, -1, {"zombie", "wraith", "vampire", "phantom", "lich", "revenant"}},
        {MC_JELLY, "jelly", 10, 15, {"pink jelly", "black jelly", "acidic jelly"}},
        {MC_TURRET, "turret", 5, 18, {"arrow turret", "spark turret", "dart turret", "flame turret"}},
        {MC_INFERNAL, "infernal", 10, -1, {"flamedancer", "imp", "revenant", "fury", "phantom", "ifrit"}},
        {MC_MAGE, "mage", 10, -1,
         {"goblin conjurer", "goblin mystic", "ogre shaman", "dar battlemage", "pixie", "lich"}},
        {MC_WATERBORNE, "waterborne", 10, 17, {"eel", "naga", "kraken"}},
        {MC_AIRBORNE, "airborne", 10, 15,
         {"vampire bat", "wisp", "pixie", "phantom", "fury", "ifrit", "phoenix"}},
        {MC_FIREBORNE, "fireborne", 10, 12, {"wisp", "salamander", "flamedancer", "phoenix"}},
        {MC_TROLL, "troll", 10, 15, {"troll"}},
    };
    ASSERT_EQ(want.size(), static_cast<size_t>(MONSTER_CLASS_COUNT));
    for (const ClassRow &row : want) {
        const MonsterClass &theClass = monsterClassCatalog[row.index];
        EXPECT_STREQ(theClass.name, row.name);
        EXPECT_EQ(theClass.frequency, row.frequency) << row.name;
        EXPECT_EQ(theClass.maxDepth, row.maxDepth) << row.name;
        std::vector<std::string> members;
        bool ended = false;
        for (int32_t member : theClass.memberList) {
            if (member == 0) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << row.name << " lists a member after its end";
            ASSERT_TRUE(member > 0 && member < NUMBER_MONSTER_KINDS) << row.name << " names no kind: " << member;
            members.push_back(monsterCatalog[member].monsterName);
        }
        EXPECT_EQ(members, std::vector<std::string>(row.members.begin(), row.members.end())) << row.name;
    }
}

} // namespace
