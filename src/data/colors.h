// The game's named colours: 257 constants referred to by name everywhere, and
// the six colours that change with depth (`updateColors` sets them from
// `dynamicColors`). Tiles and lights point at the variable ones, so they always
// see the current depth's value.
#pragma once

#include <array>

#include "ui/color.h"

// Basic hues.
extern const Color white, gray, darkGray, veryDarkGray, black, yellow, darkYellow, teal, purple,
    darkPurple, brown, green, darkGreen, orange, darkOrange, blue, darkBlue, darkTurquoise,
    lightBlue, pink, red, darkRed, tanColor, rainbow;

// Interface: messages, titles, buttons, boxes, bars.
extern const Color goodMessageColor, badMessageColor, advancementMessageColor, itemMessageColor,
    flavorTextColor, backgroundMessageColor, superVictoryColor, flameTitleColor, titleButtonColor,
    buttonHoverColor, interfaceButtonColor, interfaceBoxColor, hiliteColor, redBar, blueBar,
    itemColor;

// Multipliers and tints: memory, magic sight, light (their spreads equal their components).
extern const Color undiscoveredColor, memoryColor, memoryOverlay, magicMapColor, clairvoyanceColor,
    telepathyMultiplier, omniscienceColor, basicLightColor, colorMultiplier100, colorDim25,
    inLightMultiplierColor, inDarknessMultiplierColor;

// The player's glyph.
extern const Color playerInLightColor, playerInShadowColor, playerInDarknessColor,
    playerInvisibleColor;

// Depth colours: the start and end of each of the six that change with depth.
extern const Color minersLightStartColor, minersLightEndColor, wallBackColorStart,
    wallBackColorEnd, deepWaterBackColorStart, deepWaterBackColorEnd, shallowWaterBackColorStart,
    shallowWaterBackColorEnd, floorBackColorStart, floorBackColorEnd, chasmEdgeBackColorStart,
    chasmEdgeBackColorEnd;

// Terrain: walls, floors, doors, furniture.
extern const Color graniteBackColor, wallForeColor, mudWallForeColor, mudWallBackColor,
    wallCrystalColor, floorForeColor, stairsBackColor, firstStairsBackColor, refuseBackColor,
    rubbleBackColor, obsidianBackColor, carpetForeColor, carpetBackColor, marbleForeColor,
    marbleBackColor, doorForeColor, doorBackColor, ironDoorForeColor, ironDoorBackColor,
    bridgeFrontColor, bridgeBackColor, statueBackColor, bedrollBackColor, altarForeColor,
    altarBackColor, greenAltarBackColor, goldAltarBackColor, pedestalBackColor, glyphColor,
    glyphLightColor, sacredGlyphColor, sacredGlyphLightColor, forceFieldColor;

// Terrain: liquids, chasms, fire.
extern const Color deepWaterForeColor, shallowWaterForeColor, mudForeColor, mudBackColor,
    chasmForeColor, fireForeColor, lavaForeColor, lavaBackColor, brimstoneForeColor,
    brimstoneBackColor, acidBackColor;

// Terrain: plants and debris.
extern const Color grassColor, deadGrassColor, fungusColor, grayFungusColor, foliageColor,
    deadFoliageColor, lichenColor, hayColor, ashForeColor, bonesForeColor, ectoplasmColor,
    bloodflowerForeColor, bloodflowerPodForeColor, bloodflowerBackColor;

// Spills and gases.
extern const Color humanBloodColor, insectBloodColor, vomitColor, urineColor, methaneColor,
    poisonGasColor, confusionGasColor;

// Lights.
extern const Color torchColor, torchLightColor, hauntedTorchColor, hauntedTorchLightColor,
    lightningColor, fungusLightColor, fungusTrampledLightColor, fungusForestLightColor,
    lavaLightColor, deepWaterLightColor, sunLightColor, crystalWallLightColor,
    forceFieldLightColor, algaeGreenLightColor, algaeBlueLightColor, ectoplasmLightColor,
    descentLightColor, portalActivateLightColor, confusionLightColor, sentinelLightColor,
    telepathyColor, yendorLightColor, lichLightColor, wispLightColor, unicornLightColor,
    ifritLightColor, spectralBladeLightColor, summonedImageLightColor, explosiveAuraColor,
    sacrificeTargetColor, darknessPatchColor, darknessCloudColor, flameSourceColor,
    flameSourceColorSecondary;

// Creatures.
extern const Color goblinColor, goblinConjurerColor, goblinMysticColor, jackalColor, eelColor,
    ogreColor, toadColor, trollColor, centipedeColor, dragonColor, krakenColor, salamanderColor,
    pixieColor, darPriestessColor, darMageColor, wraithColor, pinkJellyColor, wormColor,
    sentinelColor, ifritColor, phoenixColor, spectralBladeColor, spectralImageColor,
    flamedancerCoronaColor;

// Creatures: the kinds whose colour no other table borrows.
extern const Color ratColor, koboldColor, monkeyColor, bloatColor, pitBloatColor, vampireBatColor,
    arrowTurretColor, acidMoundColor, bogMonsterColor, totemColor, spiderColor,
    sparkTurretColor, wispColor, zombieColor, ogreShamanColor, nagaColor, explosiveBloatColor,
    darBlademasterColor, acidicJellyColor, centaurColor, lichColor, phylacteryColor,
    phantomColor, flameTurretColor, impColor, furyColor, revenantColor, tentacleHorrorColor,
    golemColor, goblinWarlordColor, blackJellyColor, vampireColor, flamedancerColor,
    guardianColor, wingedGuardianColor, guardianSpiritColor, wardenColor, eldritchTotemColor,
    mirroredTotemColor, unicornColor, phoenixEggColor, dryadColor;

// Flashes and explosions.
extern const Color genericFlashColor, redFlashColor, fireFlashColor, explosionColor,
    explosionFlareColor, dartFlashColor, slayingFlashColor, quietusFlashColor, summoningFlashColor,
    empowermentFlashColor, magicMapFlashColor;

// Bolts, potions, scrolls and their effects.
extern const Color fireBoltColor, dragonFireColor, poisonColor, beckonColor, dominationColor,
    discordColor, empowermentColor, invulnerabilityColor, shieldingColor, descentBoltColor,
    potionStrengthColor, scrollProtectionColor, scrollEnchantmentColor;

constexpr int NUMBER_NAMED_COLORS = 257;
// Every named constant colour, for the checks that run over all of them.
extern const std::array<const Color *, NUMBER_NAMED_COLORS> namedColors;

// The colours that change with depth; writable, set by `updateColors`.
extern Color minersLightColor, wallBackColor, deepWaterBackColor, shallowWaterBackColor,
    floorBackColor, chasmEdgeBackColor;

struct DynamicColorRow {
    Color *variableColor;
    const Color *startColor;  // at depth 0 and above
    const Color *endColor;    // at depth 26 and below
};

constexpr int NUMBER_DYNAMIC_COLORS = 6;
extern const std::array<DynamicColorRow, NUMBER_DYNAMIC_COLORS> dynamicColors;
