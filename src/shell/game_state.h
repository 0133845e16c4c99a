// The state of a running game: the global `rogue`, plus the program-wide
// settings that outlive a game. `initializeRogue` fills it, `freeEverything`
// releases what it owns; nothing else of a game survives between games.
#pragma once

#include <cstdint>

#include "core/dimensions.h"
#include "core/fixed_point.h"
#include "dungeon/grid.h"
#include "dungeon/light.h"

struct Item;
struct Creature;
struct MapCell;

// What the game-mode junction does next (values are part of the design).
enum NGCommand : int32_t {
    NEXT_GAME_NONE = 0,
    NEXT_GAME_NEW = 1,
    NEXT_GAME_DAILY = 2,
    NEXT_GAME_NEW_WITH_SEED = 3,
    NEXT_GAME_OPEN_SAVED = 4,
    NEXT_GAME_VIEW_RECORDING = 5,
    NEXT_GAME_HIGH_SCORES = 6,
    NEXT_GAME_SEED_CATALOG = 7,
    NEXT_GAME_QUIT = 8,
};

struct Pos {
    int16_t x;
    int16_t y;
};

// Steps between two cells for a walker who may step diagonally.
constexpr int16_t kingMoveDistance(Pos a, Pos b) {
    const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return static_cast<int16_t>(dx > dy ? dx : dy);
}

constexpr int NUMBER_OF_FEATS = 11;
constexpr int MAX_WAYPOINT_COUNT = 40;
constexpr int ANNOTATION_LENGTH = 5000;

struct GameState {
    int16_t depth;
    int16_t deepestDepth;
    bool disturbed;
    bool gameEnded;
    bool gameOverStarted;
    bool suppressCombatFeedback;
    bool autoPlayingLevel;
    bool automationActive;
    bool justRested;
    bool justSearched;
    bool cautiousMode;
    bool hazardWarningGiven;
    bool updatedSafetyMapThisTurn;
    bool updatedAllySafetyMapThisTurn;
    bool updatedMapToSafeTerrainThisTurn;
    bool updatedMapToShoreThisTurn;
    bool easyMode;
    bool inWater;
    bool heardCombatThisTurn;
    bool creaturesWillFlashThisTurn;
    bool staleLoopMap;
    bool colorEffectsDisabled;
    bool displayStealthRangeMode;
    bool playerQuit;

    uint32_t seed;
    int16_t currentRNG;
    int32_t gold;
    int32_t goldGenerated;
    int16_t strength;
    int16_t monsterSpawnFuse;

    Item *weapon;
    Item *armor;
    Item *ringLeft;
    Item *ringRight;

    Flare **flares;
    int16_t flareCount;
    int16_t flareCapacity;

    Creature *yendorWarden;

    LightSource minersLight;
    FixedPoint minersLightRadius;
    int16_t ticksTillUpdateEnvironment;
    uint16_t scentTurnNumber;
    uint32_t playerTurnNumber;
    uint32_t absoluteTurnNumber;
    int16_t xpxpThisTurn;
    int16_t stealthRange;
    int16_t previousPoisonPercent;

    Pos upLoc;
    Pos downLoc;
    Pos cursorLoc;
    Creature *lastTarget;
    int16_t rewardRoomsGenerated;
    int16_t machineNumber;
    Pos sidebarLocationList[SCREEN_HEIGHT];

    Grid mapToShore;
    Grid mapToSafeTerrain;

    bool isPlayback;
    int32_t playbackTurnsTotal;
    int16_t playbackDelayPerTurn;
    int16_t playbackDelayThisTurn;
    bool playbackPaused;
    bool playbackFastForward;
    bool playbackOutOfSync;
    bool playbackOmniscient;
    bool playbackBetweenTurns;
    uint32_t nextAnnotationTurn;
    char nextAnnotation[ANNOTATION_LENGTH];
    uint32_t locationInAnnotationFile;

    // Item generation pacing.
    int16_t lifePotionFrequency;
    int16_t lifePotionsSpawned;
    int16_t strengthPotionFrequency;
    int16_t enchantScrollFrequency;
    int64_t foodSpawned;

    // Ring bonuses.
    int16_t clairvoyance;
    int16_t stealthBonus;
    int16_t regenerationBonus;
    int16_t lightMultiplier;
    int16_t awarenessBonus;
    int16_t transference;
    int16_t wisdomBonus;
    int16_t reaping;

    bool featRecord[NUMBER_OF_FEATS];

    Grid wpDistance[MAX_WAYPOINT_COUNT]; // written only by setUpWaypoints and refreshWaypoint
    int16_t wpCount;
    Pos wpCoordinates[MAX_WAYPOINT_COUNT];
    int16_t wpRefreshTicker;
    // A waypoint's map depends on nothing but its cell and the costs it was
    // scanned over: the costs of the latest scan, and which maps were scanned
    // over exactly those, spare the scan while nothing on the level changed.
    Grid wpCosts;
    bool wpScannedOverCosts[MAX_WAYPOINT_COUNT];

    int16_t cursorPathIntensity;
    bool cursorMode;

    int32_t pendingGameMode;   // an NGCommand
    char pendingGamePath[PATH_MAX_LENGTH];
    uint32_t pendingGameSeed;
};

extern GameState rogue;

constexpr int LEVEL_RECORD_COUNT = DEEPEST_LEVEL + 1;

// One depth while the player is elsewhere. `levels[depth - 1]`; the record
// after the deepest depth only carries the stairs of the one above it.
struct LevelRecord {
    bool visited;                        // the level has been generated
    MapCell (*mapStorage)[MAP_HEIGHT];   // the stored cells, [x][y]; allocated when first stored
    Item *items;                         // chain of floor items (no head record)
    Creature *monsters;                  // chains of creatures (no head records)
    Creature *dormantMonsters;
    Grid scentMap;
    uint32_t levelSeed;
    Pos upStairsLoc;
    Pos downStairsLoc;                   // the next depth's upStairsLoc
    Pos playerExitedVia;                 // where the player left when not by stairs
    uint32_t awaySince;                  // absoluteTurnNumber when the player left
};

extern LevelRecord *levels;              // LEVEL_RECORD_COUNT records, allocated per game

// Program-wide settings that survive from one game to the next.
extern int32_t renderer;          // 2 = SDL renderer (default), 1 = OpenGL
extern int16_t quelmoFontSize;    // -1: choose from the desktop
extern bool noMenu;
extern bool serverMode;
extern uint32_t previousGameSeed;
extern char currentFilePath[PATH_MAX_LENGTH];
extern char annotationPathname[PATH_MAX_LENGTH];
