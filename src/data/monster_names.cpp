// The given names of bonded allies; any may be drawn, so none may be empty.
#include "data/monster_names.h"

#include <algorithm>

constexpr char monsterNames[MONSTER_NAME_COUNT][100] = {
    "Abelard", "Adalwin", "Aelfric", "Agatha", "Aldo", "Alina", "Ambrose", "Anselm", "Ardith", "Aurek",
    "Baldric", "Bartholomew", "Beatrix", "Bellamy", "Bertrand", "Bramwell", "Brisa", "Caddoc", "Calloway",
    "Casimir", "Cedrin", "Celandine", "Corvin", "Cyprian", "Dagny", "Dalibor", "Desmond", "Dorian",
    "Drusilla", "Eamon", "Edda", "Eldric", "Elowen", "Emeric", "Ennis", "Esmer", "Evander", "Fabian", "Falk",
    "Fenna", "Ferris", "Florian", "Fulke", "Galen", "Garrick", "Gerda", "Gideon", "Godric", "Greta",
    "Griselda", "Gunnar", "Halvard", "Hamish", "Hedda", "Hilde", "Hollis", "Horatio", "Ida", "Ignatius",
    "Ilse", "Isolde", "Ivo", "Jasper", "Jocasta", "Jorin", "Jovan", "Katrin", "Kester", "Kilian", "Ladislas",
    "Leander", "Leofric", "Linnea", "Lorcan", "Lucan", "Mabel", "Magnus", "Malvina", "Marek", "Matthias",
    "Meriel", "Milo", "Mirela", "Morwen", "Nadia", "Nestor", "Niall", "Norbert", "Odalys", "Odo", "Olwen",
    "Orrin", "Osric", "Pavel", "Percival", "Petra", "Philippa", "Quentin", "Quilla", "Radek", "Ragna",
    "Reinhold", "Rhoswen", "Roderick", "Rosalind", "Rupert", "Sabine", "Saoirse", "Severin", "Sigrun",
    "Silvan", "Solveig", "Stellan", "Sybil", "Tamsin", "Tancred", "Thaddeus", "Theda", "Tobiah", "Torvald",
    "Ulric", "Una", "Urban", "Valda", "Valentin", "Vesna", "Viggo", "Wendel", "Wilhelmina", "Wolfram",
    "Wynne", "Xavian", "Yara", "Yorick", "Ysolde", "Zander", "Zelda", "Zephyrine", "Zora", "Alaric",
    "Brunhild", "Wystan",
};

// The header gives the array its length, so a list that fell short would be
// padded with empty names rather than refused: every slot must hold a name.
static_assert(std::ranges::none_of(monsterNames, [](const char (&name)[100]) { return name[0] == '\0'; }),
              "one name per slot of MONSTER_NAME_COUNT");
