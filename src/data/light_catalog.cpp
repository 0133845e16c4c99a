// The light catalog: colour, radius (hundredths of a cell, lower and upper
// bound, clump 1), the strength left at the edge and whether creatures let the
// light through, for every light the game paints. Dark lights (the darkness
// patch and cloud) use colours with negative components and take light away.

#include "data/light_catalog.h"

#include "data/colors.h"

// Rows are found by position alone: the number and name above each are only comments, so a row
// inserted or moved shifts the index of those after it with no compile error, and one left out at
// the end is silently filled in by default. Radii of {300, 400, 1} mean 3 to 4 cells; equal
// bounds, as in {600, 600, 1}, fix the radius at 6. Row 0 has a null colour, so check before
// following lightColor. Row 1 has a colour but a zero radius, so its reach is not set here.
// Colours are shared by pointer: changing lavaLightColor alters rows 34, 43, 44 and 45 together.
const std::array<LightSource, NUMBER_LIGHT_KINDS> lightCatalog = {{
    // 0 LIGHT_NONE
    {.lightColor = nullptr, .lightRadius = {0, 0, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 1 MINERS_LIGHT
    {.lightColor = &minersLightColor, .lightRadius = {0, 0, 1}, .radialFadeToPercent = 35,
     .passThroughCreatures = true},
    // 2 BURNING_CREATURE_LIGHT
    {.lightColor = &fireBoltColor, .lightRadius = {300, 400, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 3 WISP_LIGHT
    {.lightColor = &wispLightColor, .lightRadius = {400, 800, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 4 SALAMANDER_LIGHT
    {.lightColor = &fireBoltColor, .lightRadius = {300, 400, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 5 TOTEM_LIGHT
    {.lightColor = &pink, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 6 PIXIE_LIGHT
    {.lightColor = &pixieColor, .lightRadius = {400, 600, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 7 LICH_LIGHT
    {.lightColor = &lichLightColor, .lightRadius = {1500, 1500, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 8 FLAMEDANCER_LIGHT
    {.lightColor = &flamedancerCoronaColor, .lightRadius = {1000, 2000, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 9 SENTINEL_LIGHT
    {.lightColor = &sentinelLightColor, .lightRadius = {300, 500, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 10 UNICORN_LIGHT
    {.lightColor = &unicornLightColor, .lightRadius = {300, 400, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 11 IFRIT_LIGHT
    {.lightColor = &ifritLightColor, .lightRadius = {300, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 12 PHOENIX_LIGHT
    {.lightColor = &fireBoltColor, .lightRadius = {400, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 13 PHOENIX_EGG_LIGHT
    {.lightColor = &fireBoltColor, .lightRadius = {150, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 14 YENDOR_LIGHT
    {.lightColor = &yendorLightColor, .lightRadius = {1500, 1500, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 15 SPECTRAL_BLADE_LIGHT
    {.lightColor = &spectralBladeLightColor, .lightRadius = {350, 350, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 16 SPECTRAL_IMAGE_LIGHT
    {.lightColor = &summonedImageLightColor, .lightRadius = {350, 350, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 17 SPARK_TURRET_LIGHT
    {.lightColor = &lightningColor, .lightRadius = {250, 250, 1}, .radialFadeToPercent = 35,
     .passThroughCreatures = false},
    // 18 EXPLOSIVE_BLOAT_LIGHT
    {.lightColor = &explosiveAuraColor, .lightRadius = {150, 200, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 19 BOLT_LIGHT_SOURCE
    {.lightColor = &lightningColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 20 TELEPATHY_LIGHT
    {.lightColor = &telepathyColor, .lightRadius = {200, 200, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 21 SACRIFICE_MARK_LIGHT
    {.lightColor = &sacrificeTargetColor, .lightRadius = {250, 250, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 22 SCROLL_PROTECTION_LIGHT
    {.lightColor = &scrollProtectionColor, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 23 SCROLL_ENCHANTMENT_LIGHT
    {.lightColor = &scrollEnchantmentColor, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 24 POTION_STRENGTH_LIGHT
    {.lightColor = &potionStrengthColor, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 25 EMPOWERMENT_LIGHT
    {.lightColor = &empowermentFlashColor, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 26 GENERIC_FLASH_LIGHT
    {.lightColor = &genericFlashColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 27 FALLEN_TORCH_FLASH_LIGHT
    {.lightColor = &fireFlashColor, .lightRadius = {800, 800, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 28 SUMMONING_FLASH_LIGHT
    {.lightColor = &summoningFlashColor, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 29 EXPLOSION_FLARE_LIGHT
    {.lightColor = &explosionFlareColor, .lightRadius = {5000, 5000, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 30 QUIETUS_FLASH_LIGHT
    {.lightColor = &quietusFlashColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 31 SLAYING_FLASH_LIGHT
    {.lightColor = &slayingFlashColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 32 CHARGE_FLASH_LIGHT
    {.lightColor = &lightningColor, .lightRadius = {800, 800, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 33 TORCH_LIGHT
    {.lightColor = &torchLightColor, .lightRadius = {1000, 1000, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 34 LAVA_LIGHT
    {.lightColor = &lavaLightColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 35 SUN_LIGHT
    {.lightColor = &sunLightColor, .lightRadius = {200, 200, 1}, .radialFadeToPercent = 25,
     .passThroughCreatures = true},
    // 36 DARKNESS_PATCH_LIGHT
    {.lightColor = &darknessPatchColor, .lightRadius = {400, 400, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 37 FUNGUS_LIGHT
    {.lightColor = &fungusLightColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 38 FUNGUS_FOREST_LIGHT
    {.lightColor = &fungusForestLightColor, .lightRadius = {500, 500, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 39 LUMINESCENT_ALGAE_BLUE_LIGHT
    {.lightColor = &algaeBlueLightColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 40 LUMINESCENT_ALGAE_GREEN_LIGHT
    {.lightColor = &algaeGreenLightColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 41 ECTOPLASM_LIGHT
    {.lightColor = &ectoplasmColor, .lightRadius = {200, 200, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 42 UNICORN_POOP_LIGHT
    {.lightColor = &unicornLightColor, .lightRadius = {200, 200, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 43 EMBER_LIGHT
    {.lightColor = &lavaLightColor, .lightRadius = {200, 200, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 44 FIRE_LIGHT
    {.lightColor = &lavaLightColor, .lightRadius = {500, 1000, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 45 BRIMSTONE_FIRE_LIGHT
    {.lightColor = &lavaLightColor, .lightRadius = {200, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 46 EXPLOSION_LIGHT
    {.lightColor = &explosionColor, .lightRadius = {7900, 7900, 1}, .radialFadeToPercent = 100,
     .passThroughCreatures = false},
    // 47 INCENDIARY_DART_LIGHT
    {.lightColor = &dartFlashColor, .lightRadius = {1500, 1500, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 48 PORTAL_ACTIVATE_LIGHT
    {.lightColor = &portalActivateLightColor, .lightRadius = {7900, 7900, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 49 CONFUSION_GAS_LIGHT
    {.lightColor = &confusionLightColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 100,
     .passThroughCreatures = false},
    // 50 DARKNESS_CLOUD_LIGHT
    {.lightColor = &darknessCloudColor, .lightRadius = {500, 500, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
    // 51 FORCEFIELD_LIGHT
    {.lightColor = &forceFieldLightColor, .lightRadius = {200, 200, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 52 CRYSTAL_WALL_LIGHT
    {.lightColor = &crystalWallLightColor, .lightRadius = {300, 500, 1}, .radialFadeToPercent = 50,
     .passThroughCreatures = false},
    // 53 CANDLE_LIGHT
    {.lightColor = &torchLightColor, .lightRadius = {200, 400, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 54 HAUNTED_TORCH_LIGHT
    {.lightColor = &hauntedTorchColor, .lightRadius = {400, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 55 GLYPH_LIGHT_DIM
    {.lightColor = &glyphLightColor, .lightRadius = {100, 100, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 56 GLYPH_LIGHT_BRIGHT
    {.lightColor = &glyphLightColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 57 SACRED_GLYPH_LIGHT
    {.lightColor = &sacredGlyphColor, .lightRadius = {300, 300, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 58 DESCENT_LIGHT
    {.lightColor = &descentLightColor, .lightRadius = {600, 600, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = false},
    // 59 DEMONIC_STATUE_LIGHT
    {.lightColor = &sacrificeTargetColor, .lightRadius = {800, 1200, 1}, .radialFadeToPercent = 0,
     .passThroughCreatures = true},
}};
