// What a creature is called in the game's texts: its display name (in
// monsters.h, `monsterName`), the pronoun escapes of its texts ("$HESHE" and
// kin), the one-sided prefix comparison the vowel test uses, the gender a
// creature of a two-gendered kind settles on, and membership of a class.
#pragma once

struct Creature;

// Rewrites "$HESHE", "$HIMHER", "$HISHER" and "$HIMSELFHERSELF" in place with
// the creature's forms (the player's, male, female or neuter, by what the
// player can see). Every replacement is shorter than its escape, so the text
// only shrinks and nothing is written past its terminator.
void resolvePronounEscapes(char *text, Creature *monst);

// Whether the two texts agree up to the end of the shorter one (true when
// either is empty); case matters.
bool stringsMatch(const char *str1, const char *str2);
