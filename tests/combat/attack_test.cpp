// The melee attack: blows on a defender who cannot answer them, immunity,
// the verbs, the messages of a kill, monsters striking the player, seizing,
// the sweep, the stagger, the weapon worn down and the weapon learned by use.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "core/random.h"
#include "data/colors.h"
#include "items/item.h"
#include "shell/game_end.h"

namespace combattest {
namespace {

// The length is compared first, because the unsigned subtraction would wrap round for a text
// shorter than the ending.
bool endsWith(const std::string &text, const std::string &ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The damage the player's next blow rolls from this seed, drawn the same way.
int16_t rolledDamage(uint32_t seed) {
    // This restarts the shared generator and uses up draws, so the caller must seed it again
    // before attacking. The prediction holds because an unready defender is hit without an
    // accuracy roll, which leaves the damage as the first draw.
    seedRandomGenerator(seed);
    return randClump(player.info.damage);
}

// One way of being unready. The factor multiplies the rolled damage, and the suffix is what the
// combat text must end with.
struct UnreadyRow {
    const char *name;
    CreatureState state;
    int16_t paralysis;
    bool sneakBonusWeapon;
    int16_t factor;
    const char *suffix;
};

TEST_F(CombatTest, AnUnreadyDefenderIsHitWithoutARollForTripleOrQuintupleDamage) {
    const UnreadyRow rows[] = {
        {"asleep", STATE_SLEEPING, 0, false, 3, " in her sleep"},
        {"asleep, struck with a sneak-attack weapon", STATE_SLEEPING, 0, true, 5, " in her sleep"},
        {"wandering, unaware", STATE_WANDERING, 0, false, 3, ", catching her unaware"},
        {"wandering, struck with a sneak-attack weapon", STATE_WANDERING, 0, true, 5, ", catching her unaware"},
        {"paralysed", STATE_HUNTING, 10, false, 3, " while she is paralyzed"},
    };
    // A real spread of damage, so the factor is tested on a rolled number and not on a constant.
    player.info.damage = {2, 6, 1};
    Item dagger{};
    dagger.category = WEAPON;
    dagger.flags = ITEM_SNEAK_ATTACK_BONUS;
    dagger.strengthRequired = 12;
    Creature *goblin = monsterAt(5, 3, "goblin");
    goblin->info.flags |= BEHAVIOR_FEMALE;
    goblin->info.defense = 2000; // a rolled blow would never land
    // The two durations differ on purpose, to show that the longer one is added to the wait. They
    // are set both in the record and on the creature itself.
    goblin->info.movementDuration = goblin->movementDuration = 100;
    goblin->info.attackDuration = goblin->attackDuration = 150;
    for (const UnreadyRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Restored for each row. The worst case is 5 * 6 = 30, so the goblin survives and its
        // state can be looked at afterwards.
        goblin->info.maxHP = goblin->currentHP = 100;
        goblin->creatureState = row.state;
        goblin->status[STATUS_PARALYZED] = row.paralysis;
        goblin->ticksUntilTurn = 20;
        // The dagger matters through its flag. Its own damage is left at zero, and the roll is
        // taken from the player's record.
        rogue.weapon = row.sneakBonusWeapon ? &dagger : nullptr;
        combatText[0] = '\0';
        const uint32_t seed = 11;
        const int16_t rolled = rolledDamage(seed);
        // Rewinds to the point where rolledDamage began, so the attack draws the same number.
        seedRandomGenerator(seed);
        EXPECT_TRUE(attack(&player, goblin, false));
        // A roll of 4 would leave 100 - 12 = 88 for a plain sneak attack, and 100 - 20 = 80 with
        // the dagger.
        EXPECT_EQ(goblin->currentHP, 100 - row.factor * rolled);
        EXPECT_TRUE(endsWith(combatTextNow(), row.suffix)) << combatTextNow();
        EXPECT_EQ(goblin->creatureState, STATE_HUNTING) << "the blow woke it";
        if (row.paralysis == 0) {
            // The delay is added to the 20 ticks already waiting, giving 170. In the paralysed row
            // below the 20 is replaced instead.
            EXPECT_EQ(goblin->ticksUntilTurn, 20 + 150) << "flat-footed for the longer of its move and attack";
        } else {
            EXPECT_EQ(goblin->status[STATUS_PARALYZED], 0) << "the blow broke the paralysis";
            EXPECT_EQ(goblin->ticksUntilTurn, 99) << "and it answers before the next blow";
        }
    }
    // The dagger lives on this test's stack, so the global pointer must not outlast it.
    rogue.weapon = nullptr;
}

TEST_F(CombatTest, TheSleepSuffixNamesTheDefendersOwnPronoun) {
    struct Row {
        const char *name;
        uint32_t flags;
        bool visible;
        const char *message;
    };
    // The last row keeps the male flag but hides the monster. The pronoun must then fall back to
    // "its", or the text would tell more than the player can see.
    const Row rows[] = {
        {"a female kind", BEHAVIOR_FEMALE, true, "you punch the kobold in her sleep"},
        {"a male kind", BEHAVIOR_MALE, true, "you punch the kobold in his sleep"},
        {"neither", 0, true, "you punch the kobold in its sleep"},
        {"a male kind out of sight", BEHAVIOR_MALE, false, " in its sleep"},
    };
    Creature *kobold = monsterAt(5, 3, "kobold", MK_KOBOLD);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        kobold->info.flags = row.flags;
        // Restored because a sleeping monster takes triple damage on each round.
        kobold->currentHP = 20;
        kobold->creatureState = STATE_SLEEPING;
        if (row.visible) {
            pmap[5][3].flags |= VISIBLE;
        } else {
            // Plain sight is not the only kind, so the other forms of visibility are cleared with
            // it.
            pmap[5][3].flags &= ~(VISIBLE | ANY_KIND_OF_VISIBLE);
        }
        combatText[0] = '\0';
        attack(&player, kobold, false);
        if (row.visible) {
            EXPECT_EQ(combatTextNow(), row.message);
        } else {
            EXPECT_TRUE(endsWith(combatTextNow(), row.message)) << combatTextNow(); // named as the sight allows
        }
    }
}

TEST_F(CombatTest, AWeaponImmuneMonsterTakesNoDamageButStillWakes) {
    Creature *wraith = monsterAt(5, 3, "wraith", MK_WRAITH);
    wraith->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS;
    wraith->creatureState = STATE_SLEEPING;
    rogue.disturbed = false;
    seedRandomGenerator(3);
    // Notes the first number this seed yields. After seeding again and attacking, the next draw
    // must be that same number. Sleep matters here too, since it spares the roll to hit.
    const int32_t untouched = rand_range(0, 99);
    seedRandomGenerator(3);
    EXPECT_TRUE(attack(&player, wraith, false));
    EXPECT_EQ(wraith->currentHP, 20);
    EXPECT_EQ(combatTextNow(), "you punch the wraith but do no damage");
    EXPECT_EQ(wraith->creatureState, STATE_HUNTING);
    EXPECT_TRUE(rogue.disturbed);
    EXPECT_EQ(rand_range(0, 99), untouched) << "no damage was rolled against an immune defender";

    // A monster's blow on an immune ally reads in the monster's form.
    Creature *goblin = monsterAt(3, 3, "goblin");
    // As an ally the wraith is a fair target for the goblin, and its immunity has to hold against
    // a monster's blow as well.
    wraith->creatureState = STATE_ALLY;
    combatText[0] = '\0';
    attack(goblin, wraith, false);
    EXPECT_TRUE(endsWith(combatTextNow(), " but does no damage")) << combatTextNow();
}

TEST_F(CombatTest, AttackVerbsShareTheRangeEvenly) {
    // Entries that are not listed are empty strings, so the function has to find out for itself
    // how many verbs there are.
    const char three[MONSTER_ATTACK_VERBS][30] = {"nips", "bites", "mauls"};
    const char one[MONSTER_ATTACK_VERBS][30] = {"hits"};
    const char two[MONSTER_ATTACK_VERBS][30] = {"scratches", "bites"};
    const char four[MONSTER_ATTACK_VERBS][30] = {"a", "b", "c", "d"};
    const char five[MONSTER_ATTACK_VERBS][30] = {"a", "b", "c", "d", "e"};
    struct Row {
        const char (*verbs)[30];
        int16_t percent;
        int16_t index;
    };
    // With three verbs the steps fall between 32 and 33 and between 65 and 66. With two, they fall
    // between 49 and 50. Percentages outside the range, such as -40 and 100, are held to the first
    // and last verb.
    const Row rows[] = {
        {three, 99, 2}, {three, 98, 2}, {three, 66, 2}, {three, 65, 1}, {three, 33, 1}, {three, 32, 0},
        {three, 0, 0},  {three, -40, 0}, {three, 100, 2},
        {one, 99, 0},   {one, 100, 0},
        {two, 49, 0},   {two, 50, 1},   {two, 100, 1},
        {four, 99, 3},  {four, 74, 2},
        {five, 99, 4},  {five, 100, 4}, {five, 20, 1},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(attackVerbIndex(row.verbs, row.percent), row.index) << row.verbs[0] << " at " << row.percent;
    }
}

TEST_F(CombatTest, AttackVerbsOfThePlayerAndOfUnseenMonsters) {
    char verb[100];
    attackVerb(verb, &player, 50);
    EXPECT_STREQ(verb, "punch") << "no weapon";

    Item sword{};
    sword.category = WEAPON;
    rogue.weapon = &sword;
    attackVerb(verb, &player, 99);
    // With a weapon in hand the verb comes from the player's own list, at the index the percentage
    // selects.
    EXPECT_STREQ(verb, monsterText[MK_YOU].attack[attackVerbIndex(monsterText[MK_YOU].attack, 99)]);
    player.status[STATUS_HALLUCINATING] = 10;
    attackVerb(verb, &player, 99);
    // Hallucination blurs the verbs of others. The next check uses a jackal while the player is
    // still hallucinating to show the difference.
    EXPECT_STRNE(verb, "hits") << "the player's verbs stay the player's";
    rogue.weapon = nullptr;

    Creature *jackal = monsterAt(5, 3, "jackal", MK_JACKAL);
    attackVerb(verb, jackal, 0);
    EXPECT_STREQ(verb, "hits") << "the player hallucinates";
    // Cleared before the jackal is hidden, so the plain "hits" below can be due only to its being
    // out of sight.
    player.status[STATUS_HALLUCINATING] = 0;
    pmap[5][3].flags &= ~ANY_KIND_OF_VISIBLE;
    attackVerb(verb, jackal, 0);
    EXPECT_STREQ(verb, "hits") << "the attacker is out of sight";
}

TEST_F(CombatTest, TheMessageOfAKillSaysHowItDied) {
    struct Row {
        const char *name;
        CreatureState state;
        uint32_t flags;
        bool visible;
        const char *message;
    };
    const Row rows[] = {
        {"awake", STATE_HUNTING, 0, true, "you defeated the goblin"},
        {"asleep", STATE_SLEEPING, 0, true, "you dispatched the goblin in its sleep"},
        {"a thing", STATE_HUNTING, BEHAVIOR_INANIMATE, true, "you destroyed the goblin"},
        {"unseen", STATE_HUNTING, 0, false, "you hear something die in combat"},
        {"an unseen thing", STATE_HUNTING, BEHAVIOR_INANIMATE, false, "you hear something get destroyed in combat"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Creature *goblin = monsterAt(5, 3, "goblin");
        // Exactly what the unseen kobold's fixed blow of 3 takes, so that single blow kills.
        goblin->currentHP = 3;
        goblin->creatureState = row.state;
        goblin->info.flags = row.flags;
        combatText[0] = '\0';
        const uint32_t sight = row.visible ? VISIBLE : 0;
        // Clears all kinds of sight before setting the wanted one, so nothing carries over from
        // the previous row.
        pmap[5][3].flags = (pmap[5][3].flags & ~ANY_KIND_OF_VISIBLE) | sight;
        Creature *attacker = &player;
        if (!row.visible) {
            // The player is never unseen; an unseen kobold strikes instead.
            attacker = monsterAt(6, 3, "kobold", MK_KOBOLD);
            attacker->info.damage = {3, 3, 1};
            // The striker is hidden as well as the victim, which is the case where the text can
            // report no more than a sound.
            pmap[6][3].flags &= ~ANY_KIND_OF_VISIBLE;
        }
        EXPECT_TRUE(attack(attacker, goblin, false));
        EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);
        EXPECT_EQ(combatTextNow(), row.message);
        // The kobold is taken away so that its cell is free when the next unseen row places
        // another.
        if (attacker != &player) {
            killCreature(attacker, true);
        }
    }
}

TEST_F(CombatTest, KillingADragonEarnsTheDragonslayerFeat) {
    // Cleared first, so that finding it set afterwards proves that the kill did it.
    rogue.featRecord[FEAT_DRAGONSLAYER] = false;
    Creature *dragon = monsterAt(5, 3, "dragon", MK_DRAGON);
    dragon->currentHP = 2;
    attack(&player, dragon, false);
    EXPECT_TRUE(rogue.featRecord[FEAT_DRAGONSLAYER]);
    // One blow settles several feats: striking a visible enemy forfeits two of them, while the
    // third survives because the dragon was neither asleep nor unaware.
    EXPECT_FALSE(rogue.featRecord[FEAT_PURE_MAGE]) << "the player struck what it could see";
    EXPECT_FALSE(rogue.featRecord[FEAT_PACIFIST]);
    EXPECT_TRUE(rogue.featRecord[FEAT_PALADIN]) << "the dragon was hunting";
}

TEST_F(CombatTest, AWanderingMonsterThatStrikesThePlayerHuntsAndAParalysedPlayerTakesTriple) {
    player.info.maxHP = player.currentHP = 40;
    Creature *jackal = monsterAt(5, 3, "jackal", MK_JACKAL);
    jackal->creatureState = STATE_WANDERING;
    // Lower and upper are both 2, so the damage is certain: 6 when tripled here, and 2 in the
    // second half.
    jackal->info.damage = {2, 2, 1};
    player.status[STATUS_PARALYZED] = 5;
    combatText[0] = '\0';
    EXPECT_TRUE(attack(jackal, &player, false));
    EXPECT_EQ(jackal->creatureState, STATE_HUNTING);
    EXPECT_EQ(player.currentHP, 40 - 6);
    EXPECT_TRUE(endsWith(combatTextNow(), " you while you are paralyzed")) << combatTextNow();
    EXPECT_FALSE(rogue.featRecord[FEAT_INDOMITABLE]) << "the player was hurt";
    EXPECT_TRUE(player.bookkeepingFlags & BK_WILL_FLASH);

    // A sleeping player is no easier to hit: only paralysis counts against the player.
    player.status[STATUS_PARALYZED] = 0;
    player.creatureState = STATE_SLEEPING;
    player.currentHP = 40;
    attack(jackal, &player, false);
    EXPECT_EQ(player.currentHP, 38);
    // The player is shared state, so the sleep set for this check is taken back.
    player.creatureState = STATE_ALLY;
}

TEST_F(CombatTest, ASeizingMonsterGrabsFirstAndStrikesAfter) {
    player.info.maxHP = player.currentHP = 40;
    Creature *eel = monsterAt(5, 3, "bog monster", MK_BOG_MONSTER);
    eel->info.abilityFlags |= ABILITY_SEIZES;
    // The grab uses up the first attack. It returns false and costs no hit points, but marks both
    // sides, and those marks are what let the second attack strike.
    EXPECT_FALSE(attack(eel, &player, false));
    EXPECT_TRUE(eel->bookkeepingFlags & BK_SEIZING);
    EXPECT_TRUE(player.bookkeepingFlags & BK_SEIZED);
    EXPECT_EQ(player.currentHP, 40);
    EXPECT_TRUE(messagePosted("The bog monster seizes your legs!"));
    EXPECT_TRUE(attack(eel, &player, false));
    EXPECT_EQ(player.currentHP, 38);
}

TEST_F(CombatTest, ALiquidBoundMonsterCannotReachALevitatingDefender) {
    Creature *eel = monsterAt(5, 3, "eel", MK_EEL);
    eel->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID;
    player.status[STATUS_LEVITATING] = 10;
    player.currentHP = 20;
    // The attack is refused outright: it returns false, takes no hit points and leaves no text.
    EXPECT_FALSE(attack(eel, &player, false));
    EXPECT_EQ(player.currentHP, 20);
    EXPECT_EQ(combatTextNow(), "");
}

TEST_F(CombatTest, AKamikazeDiesInTheAttempt) {
    Creature *bloat = monsterAt(5, 3, "bloat", MK_BLOAT);
    bloat->info.abilityFlags |= ABILITY_DIES_WHEN_ATTACKING;
    player.currentHP = 20;
    // The attempt counts as an attack even though the player loses nothing.
    EXPECT_TRUE(attack(bloat, &player, false));
    EXPECT_EQ(player.currentHP, 20);
    EXPECT_FALSE(inChain(monsters, bloat));
    // The dead monster moves from one chain to the other and is not freed at once, so the pointer
    // can still be looked up.
    EXPECT_TRUE(inChain(graveyard, bloat));
}

TEST_F(CombatTest, ASweepStrikesEveryNeighbourClockwiseFromTheDefender) {
    // Neighbours of the player at (4, 3): east, south-east, north-west.
    Creature *east = monsterAt(5, 3, "east");
    Creature *southEast = monsterAt(5, 4, "south-east");
    Creature *northWest = monsterAt(3, 2, "north-west");
    // Left without initial values, so the null checks below show that buildHitList clears the
    // slots it does not use.
    Creature *hitList[16];
    buildHitList(hitList, &player, southEast, false);
    EXPECT_EQ(hitList[0], southEast);
    for (int i = 1; i < 16; i++) {
        EXPECT_EQ(hitList[i], nullptr);
    }
    // The defender lies at nbDirs index 7 (down-right); the circle of cDirs is
    // walked from its index 7 (down-left), so: index 7, 0 (down), 1 (down-right),
    // 2 (right), 3 (up-right), 4 (up), 5 (up-left), 6 (left).
    buildHitList(hitList, &player, southEast, true);
    // Positions in the list count steps of the walk and not direction numbers. Step 2 is
    // down-right at (5, 4), step 3 is right at (5, 3), and step 6 is up-left at (3, 2).
    EXPECT_EQ(hitList[2], southEast);
    EXPECT_EQ(hitList[3], east);
    EXPECT_EQ(hitList[6], northWest);
    int struck = 0;
    // Goes through all 16 slots, so a neighbour entered twice would show up in the count.
    for (Creature *monst : hitList) {
        struck += monst != nullptr;
    }
    EXPECT_EQ(struck, 3);
    // An ally beside the player is spared.
    east->creatureState = STATE_ALLY;
    buildHitList(hitList, &player, southEast, true);
    // The ally's slot stays empty and the others are not moved up, so whoever reads the list must
    // skip nulls along the way.
    EXPECT_EQ(hitList[3], nullptr);
}

TEST_F(CombatTest, AStaggeringBlowPushesTheDefenderAStepAway) {
    Item hammer{};
    hammer.category = WEAPON;
    hammer.flags = ITEM_ATTACKS_STAGGER;
    hammer.strengthRequired = 12;
    rogue.weapon = &hammer;
    // Down and to the right of the player at (4, 3). The push continues in that direction, by one
    // in each coordinate, to (6, 5).
    Creature *goblin = monsterAt(5, 4, "goblin");
    attack(&player, goblin, false);
    EXPECT_EQ(goblin->loc.x, 6);
    EXPECT_EQ(goblin->loc.y, 5);
    // The map has to follow the creature: the flag is set on the new cell and gone from the old
    // one.
    EXPECT_TRUE(pmap[6][5].flags & HAS_MONSTER);
    EXPECT_FALSE(pmap[5][4].flags & HAS_MONSTER);
    // With the wall behind it, it stays.
    processStaggerHit(&player, goblin);
    EXPECT_EQ(goblin->loc.x, 6);
    EXPECT_EQ(goblin->loc.y, 5);
    // Nor is a captive pushed.
    Creature *captive = monsterAt(3, 3, "captive");
    captive->bookkeepingFlags |= BK_CAPTIVE;
    // Called directly, without a blow, so that staying put can be put down to the captivity.
    processStaggerHit(&player, captive);
    EXPECT_EQ(captive->loc.x, 3);
    rogue.weapon = nullptr;
}

TEST_F(CombatTest, AMonsterThatCorrodesWeaponsWearsTheWeaponDown) {
    struct Row {
        const char *name;
        uint32_t flags;
        int16_t enchant;
        int16_t after;
    };
    // Wear takes one point at a time and stops at -11: a sword at -10 still loses its last point,
    // and one at -11 loses nothing.
    const Row rows[] = {
        {"a plain sword", 0, 2, 1},
        {"a protected sword", ITEM_PROTECTED, 2, 2},
        {"a ruined sword", 0, -11, -11},
        {"at the last point it still can", 0, -10, -11},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Item sword{};
        sword.category = WEAPON;
        sword.flags = row.flags;
        sword.enchant1 = row.enchant;
        sword.strengthRequired = 12;
        // The sword belongs to this round of the loop. The pointer is set anew before each attack
        // and cleared once the loop is over.
        rogue.weapon = &sword;
        Creature *mound = monsterAt(5, 3, "acid mound", MK_ACID_MOUND);
        mound->info.flags |= BEHAVIOR_CORRODES_WEAPONS;
        mound->info.maxHP = mound->currentHP = 100;
        mound->status[STATUS_STUCK] = 1; // always hit
        attack(&player, mound, false);
        EXPECT_EQ(sword.enchant1, row.after);
        // The message and the loss go together, so a weapon that is spared must be spared in
        // silence.
        EXPECT_EQ(messagePosted("weakens!"), row.enchant != row.after);
        killCreature(mound, true);
        // Without this, the message from the first sword would still be found when the protected
        // one is checked.
        clearMessageArchive();
    }
    rogue.weapon = nullptr;
}

TEST_F(CombatTest, KillingASoulWithAnUnknownWeaponBringsItNearerToBeingKnown) {
    Item sword{};
    sword.category = WEAPON;
    sword.strengthRequired = 12;
    // Counts the kills left before the weapon is known. It goes from 2 to 1 to 0, and the second
    // kill identifies it.
    sword.charges = 2;
    sword.quantity = 1;
    rogue.weapon = &sword;
    for (int kill = 1; kill <= 2; kill++) {
        Creature *rat = monsterAt(5, 3, "rat", MK_RAT);
        rat->currentHP = 1;
        rat->bookkeepingFlags |= BK_RESURRECTABLE;
        attack(&player, rat, false);
        EXPECT_EQ(sword.charges, 2 - kill);
    }
    EXPECT_TRUE(sword.flags & ITEM_IDENTIFIED);
    EXPECT_TRUE(messagePosted("you are now familiar enough with your weapon to identify it."));
    EXPECT_TRUE(messagePosted("It is "));
    // A soulless kill teaches nothing.
    sword.flags &= ~ITEM_IDENTIFIED;
    // The sword is made unknown again with kills to spare, so a wrongly counted one would show as
    // 4.
    sword.charges = 5;
    Creature *totem = monsterAt(5, 3, "totem", MK_GOBLIN_TOTEM);
    totem->currentHP = 1;
    attack(&player, totem, false);
    EXPECT_EQ(sword.charges, 5);
    rogue.weapon = nullptr;
}

TEST_F(CombatTest, StrikingAnAllyTurnsItAgainstThePlayer) {
    Creature *ally = monsterAt(5, 3, "monkey", MK_MONKEY);
    // Enough for the ally to live through the three blows of this test.
    ally->info.maxHP = ally->currentHP = 50;
    ally->creatureState = STATE_ALLY;
    // The bond is set up on both counts, the leader and the flag, because turning hostile must
    // undo both.
    ally->leader = &player;
    ally->bookkeepingFlags |= BK_FOLLOWER;
    attack(&player, ally, false);
    EXPECT_EQ(ally->creatureState, STATE_HUNTING);
    EXPECT_EQ(ally->leader, nullptr);
    EXPECT_FALSE(ally->bookkeepingFlags & BK_FOLLOWER);

    // A discordant ally is only struck, and a confused player's blow is forgiven.
    for (int row = 0; row < 2; row++) {
        ally->creatureState = STATE_ALLY;
        // Row 0 has discord without confusion and row 1 confusion without discord, so each excuse
        // is tested alone. The state is set back to ally first, because the earlier blow made it
        // hostile.
        ally->status[STATUS_DISCORDANT] = row == 0 ? 5 : 0;
        player.status[STATUS_CONFUSED] = row == 1 ? 5 : 0;
        attack(&player, ally, false);
        EXPECT_EQ(ally->creatureState, STATE_ALLY) << row;
    }
}

TEST_F(CombatTest, AHitBreaksFearAndTrance) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    goblin->status[STATUS_FRIGHTENED] = 20;
    goblin->status[STATUS_ENTRANCED] = 20;
    goblin->info.defense = 2000; // the blow misses: the attempt alone does it
    attack(&player, goblin, false);
    // Fear is cut to 1 and not to 0, whereas the trance ends outright.
    EXPECT_EQ(goblin->status[STATUS_FRIGHTENED], 1);
    EXPECT_EQ(goblin->status[STATUS_ENTRANCED], 0);
}

} // namespace
} // namespace combattest
