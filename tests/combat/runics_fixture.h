// The combat room with the runic tests' own tools: a runic sword in the
// player's hand or runic armour on the player's back, the monster catalog
// numbered as in a game, and seeds chosen so that the next percent roll of
// the game stream comes out as a test needs it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "core/random.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"

namespace combattest {

// A seed after which the game stream's next rand_range(0, 99) is `roll`;
// the generator is left seeded with it.
inline uint32_t seedWithNextPercentRoll(int32_t roll) {
    for (uint32_t seed = 1; seed < 100000; seed++) {
        seedRandomGenerator(seed);
        if (rand_range(0, 99) == roll) {
            seedRandomGenerator(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed rolls " << roll;
    return 0;
}

// A seed after which the next rand_range(lower, upper) is at least `atLeast`,
// and the value it rolls; the generator is left seeded with it.
inline int32_t seedWithNextRollAtLeast(int32_t lower, int32_t upper, int32_t atLeast) {
    for (uint32_t seed = 1; seed < 100000; seed++) {
        seedRandomGenerator(seed);
        const int32_t roll = rand_range(lower, upper);
        if (roll >= atLeast) {
            seedRandomGenerator(seed);
            return roll;
        }
    }
    ADD_FAILURE() << "no seed rolls " << atLeast << " or more";
    return lower;
}

// Whether the game stream's next draw is what a freshly seeded stream draws
// first: nothing was drawn since seeding.
inline bool nothingDrawnSince(uint32_t seed) {
    const int32_t next = rand_range(0, 1 << 20);
    seedRandomGenerator(seed);
    return next == rand_range(0, 1 << 20);
}

class RunicTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        numberMonsterCatalog();
        weapon.category = WEAPON;
        weapon.kind = SWORD;
        weapon.quantity = 1;
        weapon.damage = weaponTable[SWORD].range;
        weapon.strengthRequired = 12; // the player's strength: the enchantment is all there is
        weapon.enchant1 = 3;
        weapon.flags = ITEM_RUNIC | ITEM_EQUIPPED;
        weapon.charges = 20;
        armor.category = ARMOR;
        armor.kind = LEATHER_ARMOR;
        armor.quantity = 1;
        armor.armor = 30;
        armor.strengthRequired = 12;
        armor.flags = ITEM_RUNIC | ITEM_EQUIPPED;
        player.status[STATUS_DONNING] = 0;
        // Bolts and summons recompute what is seen: let the room be seen the way the game sees it.
        updateVision(true);
    }

    void TearDown() override {
        rogue.weapon = nullptr;
        rogue.armor = nullptr;
        CombatTest::TearDown();
    }

    void wieldRunic(int16_t runic) {
        weapon.enchant2 = runic;
        weapon.flags = ITEM_RUNIC | ITEM_EQUIPPED;
        rogue.weapon = &weapon;
    }

    void wearRunic(int16_t runic) {
        armor.enchant2 = runic;
        armor.flags = ITEM_RUNIC | ITEM_EQUIPPED;
        rogue.armor = &armor;
    }

    static std::string nameOf(const Item &theItem) {
        char name[ITEM_NAME_LENGTH];
        itemName(&theItem, name, sizeof(name), false, false, nullptr);
        return name;
    }

    // The monsters of the chain other than those given, in chain order.
    static std::vector<Creature *> newcomers(std::initializer_list<const Creature *> known) {
        std::vector<Creature *> found;
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            if (std::find(known.begin(), known.end(), monst) == known.end()) {
                found.push_back(monst);
            }
        }
        return found;
    }

    // A spectral image a runic called up: of the spectral blade's kind under
    // its own name, on the map, the player's ally bound to the player, and
    // acting a turn from now.
    static void expectSpectralImageOfThePlayer(const Creature *image, const char *name) {
        EXPECT_STREQ(image->info.monsterName, name);
        EXPECT_EQ(image->info.monsterID, MK_SPECTRAL_SWORD);
        EXPECT_EQ(image->creatureState, STATE_ALLY);
        EXPECT_EQ(image->leader, &player);
        const uint32_t bound = BK_ROAMS_FREELY | BK_BOUND_TO_LEADER | BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED;
        EXPECT_EQ(image->bookkeepingFlags & bound, bound);
        EXPECT_FALSE(image->bookkeepingFlags & BK_JUST_SUMMONED);
        EXPECT_EQ(image->ticksUntilTurn, 100);
        EXPECT_TRUE(pmap[image->loc.x][image->loc.y].flags & HAS_MONSTER);
    }

    // Takes every monster off the level (the fixture frees them at the end).
    void clearLevelOfMonsters() {
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
            created.push_back(monst);
        }
        monsters->nextCreature = nullptr;
    }

    Item weapon{};
    Item armor{};
};

} // namespace combattest
