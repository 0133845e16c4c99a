// The given names of bonded allies; any may be drawn, so none may be empty.
#include "data/monster_names.h"

const char monsterNames[MONSTER_NAME_COUNT][100] = {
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

static_assert(sizeof(monsterNames) / sizeof(monsterNames[0]) == MONSTER_NAME_COUNT);
