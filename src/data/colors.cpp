// The named colours. Columns: red, green, blue, redRandom, greenRandom,
// blueRandom, sharedRandom, dances. Interface colours and the multipliers are
// fixed values other code relies on; terrain, creature and effect colours are
// tuned by eye. Light colours are added to a cell's light and may go far past
// 100; multipliers carry spreads equal to their components.
#include "data/colors.h"

// Basic hues.
const Color white =        {100, 100, 100, 0, 0, 0, 0, false};
// A const at namespace scope is private to its file by default; the extern declarations in the
// included header are what let other files link to these. A new colour therefore needs a
// declaration there, a definition here and an entry in `namedColors`, with NUMBER_NAMED_COLORS
// raised by one.
const Color gray =         {50, 50, 50, 0, 0, 0, 0, false};
const Color darkGray =     {30, 30, 30, 0, 0, 0, 0, false};
const Color veryDarkGray = {15, 15, 15, 0, 0, 0, 0, false};
const Color black =        {0, 0, 0, 0, 0, 0, 0, false};
const Color yellow =       {100, 100, 0, 0, 0, 0, 0, false};
// The dark hues below, from this one to darkRed, are half their bright partner in each component:
// orange {100, 50, 0} gives darkOrange {50, 25, 0}. Nothing computes this, so a change to a bright
// hue has to be carried over by hand. The dark grays and darkTurquoise do not follow the rule.
const Color darkYellow =   {50, 50, 0, 0, 0, 0, 0, false};
const Color teal =         {30, 100, 100, 0, 0, 0, 0, false};
const Color purple =       {100, 0, 100, 0, 0, 0, 0, false};
const Color darkPurple =   {50, 0, 50, 0, 0, 0, 0, false};
const Color brown =        {60, 40, 0, 0, 0, 0, 0, false};
const Color green =        {0, 100, 0, 0, 0, 0, 0, false};
const Color darkGreen =    {0, 50, 0, 0, 0, 0, 0, false};
const Color orange =       {100, 50, 0, 0, 0, 0, 0, false};
const Color darkOrange =   {50, 25, 0, 0, 0, 0, 0, false};
const Color blue =         {0, 0, 100, 0, 0, 0, 0, false};
const Color darkBlue =     {0, 0, 50, 0, 0, 0, 0, false};
const Color darkTurquoise = {0, 40, 65, 0, 0, 0, 0, false};
const Color lightBlue =    {40, 40, 100, 0, 0, 0, 0, false};
const Color pink =         {100, 60, 66, 0, 0, 0, 0, false};
const Color red =          {100, 0, 0, 0, 0, 0, 0, false};
const Color darkRed =      {50, 0, 0, 0, 0, 0, 0, false};
const Color tanColor =     {80, 67, 15, 0, 0, 0, 0, false};
// The base lies below zero so that a wide spread still ends at full strength: -70 + 170 = 100 in
// each component. sharedRandom is 0, so no common part ties the three together and the hue itself
// varies, not just the brightness.
const Color rainbow =      {-70, -70, -70, 170, 170, 170, 0, true};

// Interface: messages, titles, buttons, boxes, bars.
const Color goodMessageColor =        {60, 50, 100, 0, 0, 0, 0, false};
const Color badMessageColor =         {100, 50, 60, 0, 0, 0, 0, false};
const Color advancementMessageColor = {50, 100, 60, 0, 0, 0, 0, false};
const Color itemMessageColor =        {100, 100, 50, 0, 0, 0, 0, false};
const Color flavorTextColor =         {50, 40, 90, 0, 0, 0, 0, false};
const Color backgroundMessageColor =  {60, 20, 70, 0, 0, 0, 0, false};
// Goes past 100 although it is an interface colour, so code that draws with it has to cope with
// components as high as 300.
const Color superVictoryColor =       {150, 100, 300, 0, 0, 0, 0, false};
// The base is zero, so whatever heat the letters get comes from the spreads. Blue has the widest
// one, 6 against 3 and 2; with the spreads at 0 this would be plain black.
const Color flameTitleColor =         {0, 0, 0, 3, 2, 6, 0, true};  // heat of the title letters
const Color titleButtonColor =        {23, 15, 30, 0, 0, 0, 0, false};
const Color buttonHoverColor =        {100, 70, 40, 0, 0, 0, 0, false};
const Color interfaceButtonColor =    {18, 15, 38, 0, 0, 0, 0, false};
const Color interfaceBoxColor =       {7, 6, 15, 0, 0, 0, 0, false};
// Has the same values as yellow but is an object of its own, so retuning yellow leaves highlights
// unchanged.
const Color hiliteColor =             {100, 100, 0, 0, 0, 0, 0, false};
const Color redBar =                  {45, 10, 15, 0, 0, 0, 0, false};
const Color blueBar =                 {15, 10, 50, 0, 0, 0, 0, false};
// The negative blue must be made up before any blue shows: adding a colour with 30 blue only
// brings it to 0, which keeps the result yellow under a weak bluish tint.
const Color itemColor =               {100, 95, -30, 0, 0, 0, 0, false};

// Multipliers and tints.
const Color undiscoveredColor =         {0, 0, 0, 0, 0, 0, 0, false};
// An exception among the tints: the spreads are a flat 20 instead of copies of the components 25,
// 25 and 50.
const Color memoryColor =               {25, 25, 50, 20, 20, 20, 0, false};
// Repeats the three components of memoryColor without its spreads, so it brings no variation of
// its own. The two are separate rows; retuning the memory tint means changing both.
const Color memoryOverlay =             {25, 25, 50, 0, 0, 0, 0, false};
// From here to the end of the group each component is repeated in its own spread, here 60, 20, 60
// twice. Change both halves of a row together, or the component and its spread drift apart.
const Color magicMapColor =             {60, 20, 60, 60, 20, 60, 0, false};
const Color clairvoyanceColor =         {50, 90, 50, 50, 90, 50, 66, false};
const Color telepathyMultiplier =       {30, 30, 130, 30, 30, 130, 66, false};
const Color omniscienceColor =          {140, 100, 60, 140, 100, 60, 90, false};
const Color basicLightColor =           {180, 180, 180, 180, 180, 180, 180, false};
// Read as percentages, seven values of 100 leave a colour as it is, and the seven values of 25 in
// the next row keep a quarter of it: 80 becomes 20. The shared spread carries the same number as
// the rest.
const Color colorMultiplier100 =        {100, 100, 100, 100, 100, 100, 100, false};
const Color colorDim25 =                {25, 25, 25, 25, 25, 25, 25, false};
// This row and the next pull in opposite directions. Read as percentages, a gray of 40, 40, 40
// becomes 60, 60, 30 here, brighter and warmer, and about 26, 26, 48 in the next row, darker and
// bluer.
const Color inLightMultiplierColor =    {150, 150, 75, 150, 150, 75, 100, true};
const Color inDarknessMultiplierColor = {66, 66, 120, 66, 66, 120, 66, true};

// The player's glyph.
const Color playerInLightColor =    {100, 90, 30, 0, 0, 0, 0, false};
const Color playerInShadowColor =   {60, 60, 100, 0, 0, 0, 0, false};
const Color playerInDarknessColor = {30, 30, 65, 0, 0, 0, 0, false};
// Only blue has a spread, and a wide one: it runs from 30 to 110 while red and green stay at 20,
// so the glyph shifts between near black and strong blue.
const Color playerInvisibleColor =  {20, 20, 30, 0, 0, 80, 0, true};

// Depth colours: start (shallow) and end (depth 26 and below). constexpr, so
// the variable colours below are initialised before any other file runs.
constexpr Color minersLightStartColor =      {180, 180, 180, 0, 0, 0, 0, false};
// Against the start colour, red and green fall by half, from 180 to 90, but blue only by a third,
// to 120. The light thus turns bluish with depth as well as dimmer.
constexpr Color minersLightEndColor =        {90, 90, 120, 0, 0, 0, 0, false};
constexpr Color wallBackColorStart =         {45, 40, 40, 15, 0, 5, 20, false};
// The spreads differ between the two ends too, so the kind of variation changes with depth and not
// just the base: redRandom goes from 15 to 0, greenRandom from 0 to 20 and blueRandom from 5 to
// 30.
constexpr Color wallBackColorEnd =           {40, 30, 35, 0, 20, 30, 20, false};
constexpr Color deepWaterBackColorStart =    {5, 10, 31, 5, 5, 5, 6, true};
// Both ends of each depth pair hold the same `dances` value. Keep it so when editing a pair,
// because a flag has no halfway value between start and end.
constexpr Color deepWaterBackColorEnd =      {5, 8, 20, 2, 3, 5, 5, true};
constexpr Color shallowWaterBackColorStart = {20, 20, 60, 0, 0, 10, 10, true};
constexpr Color shallowWaterBackColorEnd =   {12, 15, 40, 0, 0, 5, 5, true};
constexpr Color floorBackColorStart =        {2, 2, 10, 2, 2, 0, 0, false};
// Red and green rise from 2 to 5 while blue drops from 10 to 5, so the floor loses its blue cast
// and ends as a neutral gray of much the same darkness.
constexpr Color floorBackColorEnd =          {5, 5, 5, 2, 2, 0, 0, false};
constexpr Color chasmEdgeBackColorStart =    {5, 5, 25, 2, 2, 2, 0, false};
constexpr Color chasmEdgeBackColorEnd =      {8, 8, 20, 2, 2, 2, 0, false};

// Terrain: walls, floors, doors, furniture.
const Color graniteBackColor =      {10, 7, 5, 0, 0, 0, 0, false};
const Color wallForeColor =         {7, 7, 7, 3, 3, 3, 0, false};
const Color mudWallForeColor =      {45, 35, 12, 5, 5, 0, 5, false};
const Color mudWallBackColor =      {25, 18, 6, 5, 4, 0, 5, false};
const Color wallCrystalColor =      {40, 40, 65, 20, 20, 35, 0, true};
// The only spread is the shared one, which moves all three components by the same amount. The gray
// therefore stays gray and only its brightness varies, from 30, 30, 30 up to 65, 65, 65. Three
// separate spreads of 35 would tint it at random instead.
const Color floorForeColor =        {30, 30, 30, 0, 0, 0, 35, false};
const Color stairsBackColor =       {15, 15, 5, 0, 0, 0, 0, false};
const Color firstStairsBackColor =  {10, 10, 25, 0, 0, 0, 0, false};
const Color refuseBackColor =       {24, 17, 10, 0, 0, 0, 6, false};
const Color rubbleBackColor =       {28, 25, 20, 0, 0, 0, 6, false};
const Color obsidianBackColor =     {7, 0, 9, 0, 0, 0, 0, false};
const Color carpetForeColor =       {45, 20, 15, 0, 0, 0, 0, false};
const Color carpetBackColor =       {30, 6, 6, 0, 0, 0, 2, false};
const Color marbleForeColor =       {60, 60, 66, 0, 0, 0, 0, false};
const Color marbleBackColor =       {40, 40, 45, 0, 0, 0, 4, false};
const Color doorForeColor =         {70, 35, 15, 0, 0, 0, 0, false};
const Color doorBackColor =         {30, 12, 5, 0, 0, 0, 0, false};
const Color ironDoorForeColor =     {90, 90, 95, 0, 0, 0, 0, false};
const Color ironDoorBackColor =     {15, 15, 20, 0, 0, 0, 0, false};
const Color bridgeFrontColor =      {55, 35, 12, 0, 0, 0, 0, false};
const Color bridgeBackColor =       {35, 20, 8, 0, 6, 0, 4, false};
const Color statueBackColor =       {20, 20, 22, 0, 0, 0, 0, false};
const Color bedrollBackColor =      {40, 22, 10, 0, 0, 0, 0, false};
const Color altarForeColor =        {100, 90, 60, 0, 0, 0, 0, false};
const Color altarBackColor =        {35, 20, 28, 0, 0, 0, 0, false};
const Color greenAltarBackColor =   {15, 40, 20, 0, 0, 0, 0, false};
const Color goldAltarBackColor =    {45, 35, 5, 0, 0, 0, 0, false};
const Color pedestalBackColor =     {15, 10, 25, 0, 0, 0, 0, false};
const Color glyphColor =            {50, 30, 75, 0, 0, 10, 0, true};
const Color glyphLightColor =       {40, 15, 60, 0, 0, 0, 0, false};
const Color sacredGlyphColor =      {80, 100, 50, 0, 0, 0, 0, false};
// Half of sacredGlyphColor in each component: 80, 100, 50 gives 40, 50, 25. The glyph and its glow
// keep the same hue only as long as both rows are changed in the same proportion.
const Color sacredGlyphLightColor = {40, 50, 25, 0, 0, 0, 0, false};
const Color forceFieldColor =       {0, 45, 35, 0, 25, 20, 15, true};

// Terrain: liquids, chasms, fire.
const Color deepWaterForeColor =    {5, 20, 60, 0, 0, 20, 5, true};
const Color shallowWaterForeColor = {25, 40, 90, 0, 0, 20, 10, true};
const Color mudForeColor =          {20, 14, 5, 0, 0, 0, 0, false};
const Color mudBackColor =          {25, 15, 5, 5, 5, 0, 5, false};
const Color chasmForeColor =        {15, 15, 40, 0, 0, 10, 5, false};
const Color fireForeColor =         {70, 20, 0, 15, 10, 0, 0, true};
// The base is a dark gray and nearly all the variation is in red, which runs from 20 to 120 while
// green gains at most 10 and blue nothing. The glyph thus moves between dull crust and bright red.
const Color lavaForeColor =         {20, 20, 20, 100, 10, 0, 0, true};
// Matches fireForeColor in every field, so lava's background has the tone of a flame's glyph. They
// are two separate objects and a change to one does not reach the other.
const Color lavaBackColor =         {70, 20, 0, 15, 10, 0, 0, true};
// Red is fixed at 100 while green runs from 50 to 100 and blue from 10 to 50, which takes the
// colour from orange to a pale yellow.
const Color brimstoneForeColor =    {100, 50, 10, 0, 50, 40, 0, true};
const Color brimstoneBackColor =    {20, 14, 6, 10, 5, 5, 5, false};
const Color acidBackColor =         {15, 70, 25, 5, 15, 10, 0, true};

// Terrain: plants and debris.
const Color grassColor =              {15, 40, 15, 15, 50, 15, 10, false};
// Has spreads but does not dance, like most of the plants here, whereas the fungus in the next row
// has `dances` set. Check the flag as well as the spreads when copying a row.
const Color deadGrassColor =          {40, 35, 15, 10, 15, 0, 5, false};
const Color fungusColor =             {5, 45, 30, 0, 20, 10, 5, true};
const Color grayFungusColor =         {45, 40, 35, 5, 0, 10, 10, false};
const Color foliageColor =            {25, 90, 20, 10, 30, 10, 10, false};
const Color deadFoliageColor =        {35, 45, 15, 10, 20, 5, 10, false};
const Color lichenColor =             {30, 70, 30, 10, 10, 10, 10, false};
const Color hayColor =                {70, 60, 25, 10, 10, 0, 10, false};
const Color ashForeColor =            {25, 25, 25, 0, 0, 0, 15, false};
const Color bonesForeColor =          {80, 80, 70, 0, 0, 0, 10, false};
const Color ectoplasmColor =          {25, 50, 20, 10, 15, 10, 0, true};  // also a glow
const Color bloodflowerForeColor =    {60, 5, 10, 10, 5, 5, 5, false};
// The shared spread lifts all three components together, at most from 100, 15, 25 to 120, 35, 45,
// so the pod varies in brightness but keeps its red lead of 85 over green.
const Color bloodflowerPodForeColor = {100, 15, 25, 0, 0, 0, 20, true};
const Color bloodflowerBackColor =    {15, 5, 5, 5, 0, 0, 5, false};

// Spills and gases.
const Color humanBloodColor =   {60, 5, 5, 15, 0, 0, 5, false};
const Color insectBloodColor =  {10, 50, 10, 0, 15, 0, 5, false};
const Color vomitColor =        {60, 50, 10, 0, 0, 0, 10, false};
const Color urineColor =        {70, 70, 30, 0, 0, 0, 10, false};
const Color methaneColor =      {40, 45, 40, 0, 0, 0, 0, false};
const Color poisonGasColor =    {75, 25, 90, 0, 0, 0, 0, false};
// Each component varies on its own between 60 and 100, so the gas drifts through pale tints
// instead of staying gray. The two gases above have no spread and keep a single colour.
const Color confusionGasColor = {60, 60, 60, 40, 40, 40, 0, true};

// Lights. Negative components subtract light.
const Color torchColor =               {100, 65, 15, 0, 15, 0, 10, true};
const Color torchLightColor =          {80, 45, 10, 0, 20, 0, 15, true};
const Color hauntedTorchColor =        {60, 20, 60, 30, 0, 30, 10, true};
const Color hauntedTorchLightColor =   {65, 20, 40, 20, 0, 20, 10, true};
// Blue starts at 500, five times the normal full strength, so the light stays strong after heavy
// dimming: at a fifth of its strength it still adds 100 blue, with 20 red and 30 green.
const Color lightningColor =           {100, 150, 500, 50, 50, 0, 50, true};
const Color fungusLightColor =         {3, 45, 30, 0, 20, 10, 0, true};
const Color fungusTrampledLightColor = {10, 70, 40, 0, 20, 10, 0, true};
const Color fungusForestLightColor =   {15, 50, 20, 0, 15, 5, 5, true};
const Color lavaLightColor =           {60, 18, 0, 15, 10, 0, 0, true};
// Unlike its neighbours this one scales light instead of adding to it, hence the spreads equal to
// the components. Read as percentages, a white light of 100, 100, 100 becomes 10, 30, 100: blue
// passes whole and red is nearly lost.
const Color deepWaterLightColor =      {10, 30, 100, 10, 30, 100, 0, false};  // a multiplier
const Color sunLightColor =            {100, 100, 70, 0, 0, 0, 0, false};
const Color crystalWallLightColor =    {15, 20, 30, 0, 10, 20, 0, true};
const Color forceFieldLightColor =     {5, 25, 20, 0, 15, 10, 0, true};
const Color algaeGreenLightColor =     {0, 30, 15, 0, 15, 10, 5, true};
const Color algaeBlueLightColor =      {5, 15, 45, 0, 10, 20, 5, true};
const Color ectoplasmLightColor =      {20, 45, 15, 10, 10, 10, 0, true};
const Color descentLightColor =        {20, 20, 70, 0, 0, 0, 0, false};
const Color portalActivateLightColor = {300, 400, 500, 0, 0, 0, 0, true};
const Color confusionLightColor =      {15, 15, 15, 30, 30, 30, 0, true};
const Color sentinelLightColor =       {20, 20, 120, 40, 40, 60, 10, true};
const Color telepathyColor =           {120, 70, 130, 0, 0, 0, 0, false};
const Color yendorLightColor =         {60, 20, 40, 0, 0, 0, 0, true};
// Takes up to 40 red out of the cell's light while adding at least 60 green, so the surroundings
// turn green instead of merely brighter. A cell with 50 red is left with 10.
const Color lichLightColor =           {-40, 60, 30, 0, 20, 10, 0, true};
const Color wispLightColor =           {80, 50, 10, 30, 20, 10, 0, true};
const Color unicornLightColor =        {60, 50, 70, 20, 20, 20, 0, true};
// Green is nearly fixed at 10 by having no spread, while red runs from 0 to 100 and blue from 150
// to 250. The glow swings between blue and violet, and blue leads throughout.
const Color ifritLightColor =          {0, 10, 150, 100, 0, 100, 0, true};
const Color spectralBladeLightColor =  {40, 0, 100, 0, 0, 0, 0, false};
const Color summonedImageLightColor =  {100, 0, 100, 0, 0, 0, 0, false};
const Color explosiveAuraColor =       {200, 40, 0, 100, 40, 0, 0, true};
// Green runs from -100 to 0 and blue from -300 to -200, so neither ever adds light and blue is
// subtracted even at the top of its range. What remains of the cell's light is pushed hard towards
// red.
const Color sacrificeTargetColor =     {100, -100, -300, 0, 100, 100, 0, true};
const Color darknessPatchColor =       {-10, -10, -10, 0, 0, 0, 0, false};
// Twice as strong as darknessPatchColor. All three components are equal and there is no spread, so
// the same amount is taken from each channel: light of 60, 50, 40 becomes 40, 30, 20.
const Color darknessCloudColor =       {-20, -20, -20, 0, 0, 0, 0, false};
const Color flameSourceColor =         {20, 7, 7, 60, 40, 40, 0, true};
// A far weaker companion to flameSourceColor: red reaches at most 17 here, against 80 in the row
// above, and blue stays at 0.
const Color flameSourceColorSecondary = {7, 2, 0, 10, 0, 0, 0, true};

// Creatures.
const Color goblinColor =            {40, 30, 20, 0, 0, 0, 0, false};
// In both creature groups `dances` is set in exactly the rows that carry a spread. A creature
// colour is thus either one fixed value or a moving one, unlike terrain, where grass and others
// have a spread without the flag.
const Color goblinConjurerColor =    {67, 10, 100, 0, 0, 0, 0, false};
const Color goblinMysticColor =      {10, 67, 100, 0, 0, 0, 0, false};
const Color jackalColor =            {70, 60, 40, 0, 0, 0, 0, false};
const Color eelColor =               {30, 12, 12, 0, 0, 0, 0, false};
const Color ogreColor =              {60, 25, 25, 0, 0, 0, 0, false};
const Color toadColor =              {40, 65, 30, 0, 0, 0, 0, false};
const Color trollColor =             {40, 60, 15, 0, 0, 0, 0, false};
const Color centipedeColor =         {75, 25, 85, 0, 0, 0, 0, false};
const Color dragonColor =            {20, 80, 15, 0, 0, 0, 0, false};
const Color krakenColor =            {100, 55, 55, 0, 0, 0, 0, false};
const Color salamanderColor =        {100, 30, 0, 0, 20, 0, 10, true};
const Color pixieColor =             {60, 60, 100, 40, 40, 40, 0, true};  // also its light
const Color darPriestessColor =      {90, 50, 100, 0, 0, 0, 0, false};
const Color darMageColor =           {60, 30, 90, 0, 0, 0, 0, false};
const Color wraithColor =            {66, 66, 25, 0, 0, 0, 0, false};
const Color pinkJellyColor =         {100, 40, 75, 0, 0, 0, 0, false};
const Color wormColor =              {80, 60, 40, 0, 0, 0, 0, false};
const Color sentinelColor =          {50, 50, 90, 0, 0, 10, 0, true};
const Color ifritColor =             {50, 10, 100, 75, 0, 20, 0, true};
// Red stays at 100 while green covers its full range from 0 to 100, so the colour sweeps from pure
// red through orange to yellow.
const Color phoenixColor =           {100, 0, 0, 0, 100, 0, 0, true};
// Blue gets its own spread of 70 on top of the shared 50 and reaches 180, while red and green have
// only the shared part and stop at 65. Blue therefore leads at every point of the range.
const Color spectralBladeColor =     {15, 15, 60, 0, 0, 70, 50, true};
const Color spectralImageColor =     {55, 55, 100, 0, 0, 0, 0, false};
const Color flamedancerCoronaColor = {500, 150, 100, 100, 50, 20, 0, true};

// Creatures: the kinds whose colour no other table borrows.
const Color ratColor =            {80, 63, 45, 0, 0, 0, 0, false};
const Color koboldColor =         {75, 60, 30, 0, 0, 0, 0, false};
const Color monkeyColor =         {85, 55, 25, 0, 0, 0, 0, false};
const Color bloatColor =          {80, 35, 90, 0, 0, 0, 0, false};
const Color pitBloatColor =       {40, 45, 100, 0, 0, 0, 0, false};
const Color vampireBatColor =     {45, 35, 40, 0, 0, 0, 0, false};
const Color arrowTurretColor =    {85, 75, 55, 0, 0, 0, 0, false};
const Color acidMoundColor =      {25, 95, 35, 0, 0, 0, 0, false};
const Color bogMonsterColor =     {55, 60, 30, 0, 0, 0, 0, false};
const Color totemColor =          {95, 70, 20, 0, 0, 0, 0, false};
const Color spiderColor =         {70, 70, 75, 0, 0, 0, 0, false};
const Color sparkTurretColor =    {70, 80, 100, 0, 0, 20, 0, true};
const Color wispColor =           {100, 85, 40, 0, 20, 20, 15, true};
const Color zombieColor =         {75, 85, 55, 0, 0, 0, 0, false};
const Color ogreShamanColor =     {45, 65, 95, 0, 0, 0, 0, false};
const Color nagaColor =           {70, 95, 60, 0, 0, 0, 0, false};
const Color explosiveBloatColor = {100, 60, 10, 0, 15, 0, 0, true};
const Color darBlademasterColor = {75, 45, 95, 0, 0, 0, 0, false};
const Color acidicJellyColor =    {60, 100, 45, 0, 0, 0, 0, false};
const Color centaurColor =        {95, 80, 50, 0, 0, 0, 0, false};
const Color lichColor =           {85, 100, 80, 0, 0, 0, 0, false};
const Color phylacteryColor =     {35, 100, 60, 0, 25, 0, 10, true};
const Color phantomColor =        {60, 60, 75, 0, 0, 15, 10, true};
const Color flameTurretColor =    {100, 50, 15, 0, 20, 0, 0, true};
const Color impColor =            {100, 35, 65, 0, 0, 0, 0, false};
const Color furyColor =           {90, 20, 45, 0, 0, 0, 0, false};
const Color revenantColor =       {100, 95, 90, 0, 0, 0, 0, false};
const Color tentacleHorrorColor = {100, 75, 80, 0, 0, 0, 0, false};
const Color golemColor =          {75, 70, 65, 0, 0, 0, 0, false};
const Color goblinWarlordColor =  {70, 30, 15, 0, 0, 0, 0, false};
const Color blackJellyColor =     {25, 20, 30, 0, 0, 0, 0, false};
const Color vampireColor =        {85, 15, 25, 0, 0, 0, 0, false};
const Color flamedancerColor =    {100, 65, 25, 0, 30, 0, 10, true};
const Color guardianColor =       {70, 70, 95, 0, 0, 0, 0, false};
const Color wingedGuardianColor = {50, 75, 100, 0, 0, 0, 0, false};
const Color guardianSpiritColor = {85, 85, 100, 0, 0, 15, 10, true};
// Only the shared spread is used, so the pale yellow brightens as a whole, to at most 115, 115,
// 80, without changing its tint.
const Color wardenColor =         {100, 100, 65, 0, 0, 0, 15, true};
const Color eldritchTotemColor =  {60, 25, 95, 0, 0, 20, 0, true};
const Color mirroredTotemColor =  {80, 95, 100, 0, 0, 0, 15, true};
const Color unicornColor =        {100, 95, 100, 0, 0, 0, 0, false};
const Color phoenixEggColor =     {100, 60, 30, 0, 20, 0, 0, true};
const Color dryadColor =          {45, 85, 35, 0, 0, 0, 0, false};

// Flashes and explosions (lights of flares, or colours flashed over cells).
const Color genericFlashColor =     {80, 80, 80, 0, 0, 0, 0, false};
const Color redFlashColor =         {100, 10, 10, 0, 0, 0, 0, false};
const Color fireFlashColor =        {75, 30, 0, 0, 0, 0, 0, false};
const Color explosionColor =        {90, 50, 10, 10, 20, 10, 0, true};
// Large enough to stay at full strength after strong dimming: at one hundredth it is still 100,
// 60, 10, a full orange. The proportion 10 to 6 to 1 sets the hue, so scale all three components
// together.
const Color explosionFlareColor =   {10000, 6000, 1000, 0, 0, 0, 0, false};
const Color dartFlashColor =        {80, 60, 20, 0, 0, 0, 0, false};
// Subtracts light instead of adding it. Ordinary light of 100, 100, 100 becomes -900, -100, 100,
// so only blue is left above zero for as long as the flash is strong.
const Color slayingFlashColor =     {-1000, -200, 0, 0, 0, 0, 0, true};
// Also subtracts, but leaves red alone: 100, 100, 100 becomes 100, 20, 60, so the cells look
// redder without any red being added.
const Color quietusFlashColor =     {0, -80, -40, 0, 0, 0, 0, false};
const Color summoningFlashColor =   {20, 0, 60, 50, 30, 50, 0, true};
const Color empowermentFlashColor = {50, 100, 70, 0, 0, 0, 0, false};
// Repeats the components of magicMapColor with no spreads, since this one is a flash and not a
// multiplier. The shared hue is kept by hand.
const Color magicMapFlashColor =    {60, 20, 60, 0, 0, 0, 0, false};

// Bolts, potions, scrolls and their effects.
const Color fireBoltColor =          {400, 120, 0, 40, 30, 0, 0, true};
// All three components are far past 100, so it burns close to white, whereas fireBoltColor above
// has no blue at all and stays orange. Even its lowest component, blue at 300, is well above the
// green of 120 there.
const Color dragonFireColor =        {500, 400, 300, 50, 50, 50, 0, true};
const Color poisonColor =            {0, 80, 20, 0, 20, 0, 0, false};
const Color beckonColor =            {70, 35, 90, 0, 0, 0, 0, false};
const Color dominationColor =        {40, 0, 70, 0, 0, 0, 0, false};
const Color discordColor =           {80, 25, 100, 0, 0, 0, 0, false};
// The ranges do not overlap: green runs from 100 to 180, while red ends at 55 and blue at 65. The
// colour thus stays green however the spreads fall.
const Color empowermentColor =       {30, 100, 40, 25, 80, 25, 0, true};
const Color invulnerabilityColor =   {90, 80, 30, 0, 0, 0, 0, false};
const Color shieldingColor =         {40, 70, 150, 0, 0, 50, 0, true};
const Color descentBoltColor =       {20, 40, 150, 0, 0, 0, 0, false};
const Color potionStrengthColor =    {110, 45, 20, 0, 0, 0, 0, false};
const Color scrollProtectionColor =  {30, 90, 110, 0, 0, 0, 0, false};
const Color scrollEnchantmentColor = {90, 70, 120, 0, 0, 0, 0, false};

// Holds pointers in the order of the definitions above, with the twelve start and end depth
// colours but not the six variable ones. The size comes from NUMBER_NAMED_COLORS and not from the
// list: one entry too many stops the build, but one too few compiles and leaves a null pointer at
// the end, which a loop over the array would then follow. A colour listed twice is not noticed
// either.
const std::array<const Color *, NUMBER_NAMED_COLORS> namedColors = {
    &white, &gray, &darkGray, &veryDarkGray, &black, &yellow, &darkYellow, &teal, &purple,
    &darkPurple, &brown, &green, &darkGreen, &orange, &darkOrange, &blue, &darkBlue, &darkTurquoise,
    &lightBlue, &pink, &red, &darkRed, &tanColor, &rainbow, &goodMessageColor, &badMessageColor,
    &advancementMessageColor, &itemMessageColor, &flavorTextColor, &backgroundMessageColor,
    &superVictoryColor, &flameTitleColor, &titleButtonColor, &buttonHoverColor,
    &interfaceButtonColor, &interfaceBoxColor, &hiliteColor, &redBar, &blueBar, &itemColor,
    &undiscoveredColor, &memoryColor, &memoryOverlay, &magicMapColor, &clairvoyanceColor,
    &telepathyMultiplier, &omniscienceColor, &basicLightColor, &colorMultiplier100, &colorDim25,
    &inLightMultiplierColor, &inDarknessMultiplierColor, &playerInLightColor, &playerInShadowColor,
    &playerInDarknessColor, &playerInvisibleColor, &minersLightStartColor, &minersLightEndColor,
    &wallBackColorStart, &wallBackColorEnd, &deepWaterBackColorStart, &deepWaterBackColorEnd,
    &shallowWaterBackColorStart, &shallowWaterBackColorEnd, &floorBackColorStart,
    &floorBackColorEnd, &chasmEdgeBackColorStart, &chasmEdgeBackColorEnd, &graniteBackColor,
    &wallForeColor, &mudWallForeColor, &mudWallBackColor, &wallCrystalColor, &floorForeColor,
    &stairsBackColor, &firstStairsBackColor, &refuseBackColor, &rubbleBackColor, &obsidianBackColor,
    &carpetForeColor, &carpetBackColor, &marbleForeColor, &marbleBackColor, &doorForeColor,
    &doorBackColor, &ironDoorForeColor, &ironDoorBackColor, &bridgeFrontColor, &bridgeBackColor,
    &statueBackColor, &bedrollBackColor, &altarForeColor, &altarBackColor, &greenAltarBackColor,
    &goldAltarBackColor, &pedestalBackColor, &glyphColor, &glyphLightColor, &sacredGlyphColor,
    &sacredGlyphLightColor, &forceFieldColor, &deepWaterForeColor, &shallowWaterForeColor,
    &mudForeColor, &mudBackColor, &chasmForeColor, &fireForeColor, &lavaForeColor, &lavaBackColor,
    &brimstoneForeColor, &brimstoneBackColor, &acidBackColor, &grassColor, &deadGrassColor,
    &fungusColor, &grayFungusColor, &foliageColor, &deadFoliageColor, &lichenColor, &hayColor,
    &ashForeColor, &bonesForeColor, &ectoplasmColor, &bloodflowerForeColor,
    &bloodflowerPodForeColor, &bloodflowerBackColor, &humanBloodColor, &insectBloodColor,
    &vomitColor, &urineColor, &methaneColor, &poisonGasColor, &confusionGasColor, &torchColor,
    &torchLightColor, &hauntedTorchColor, &hauntedTorchLightColor, &lightningColor,
    &fungusLightColor, &fungusTrampledLightColor, &fungusForestLightColor, &lavaLightColor,
    &deepWaterLightColor, &sunLightColor, &crystalWallLightColor, &forceFieldLightColor,
    &algaeGreenLightColor, &algaeBlueLightColor, &ectoplasmLightColor, &descentLightColor,
    &portalActivateLightColor, &confusionLightColor, &sentinelLightColor, &telepathyColor,
    &yendorLightColor, &lichLightColor, &wispLightColor, &unicornLightColor, &ifritLightColor,
    &spectralBladeLightColor, &summonedImageLightColor, &explosiveAuraColor, &sacrificeTargetColor,
    &darknessPatchColor, &darknessCloudColor, &flameSourceColor, &flameSourceColorSecondary,
    &goblinColor, &goblinConjurerColor, &goblinMysticColor, &jackalColor, &eelColor, &ogreColor,
    &toadColor, &trollColor, &centipedeColor, &dragonColor, &krakenColor, &salamanderColor,
    &pixieColor, &darPriestessColor, &darMageColor, &wraithColor, &pinkJellyColor, &wormColor,
    &sentinelColor, &ifritColor, &phoenixColor, &spectralBladeColor, &spectralImageColor,
    &flamedancerCoronaColor,
    &ratColor, &koboldColor, &monkeyColor, &bloatColor, &pitBloatColor, &vampireBatColor,
    &arrowTurretColor, &acidMoundColor, &bogMonsterColor, &totemColor, &spiderColor,
    &sparkTurretColor, &wispColor, &zombieColor, &ogreShamanColor, &nagaColor, &explosiveBloatColor,
    &darBlademasterColor, &acidicJellyColor, &centaurColor, &lichColor, &phylacteryColor,
    &phantomColor, &flameTurretColor, &impColor, &furyColor, &revenantColor, &tentacleHorrorColor,
    &golemColor, &goblinWarlordColor, &blackJellyColor, &vampireColor, &flamedancerColor,
    &guardianColor, &wingedGuardianColor, &guardianSpiritColor, &wardenColor, &eldritchTotemColor,
    &mirroredTotemColor, &unicornColor, &phoenixEggColor, &dryadColor,
    &genericFlashColor, &redFlashColor, &fireFlashColor, &explosionColor,
    &explosionFlareColor, &dartFlashColor, &slayingFlashColor, &quietusFlashColor,
    &summoningFlashColor, &empowermentFlashColor, &magicMapFlashColor, &fireBoltColor,
    &dragonFireColor, &poisonColor, &beckonColor, &dominationColor, &discordColor,
    &empowermentColor, &invulnerabilityColor, &shieldingColor, &descentBoltColor,
    &potionStrengthColor, &scrollProtectionColor, &scrollEnchantmentColor,
};

// The depth colours start as their shallow values; `updateColors` moves them.
Color minersLightColor = minersLightStartColor;
// Each variable colour is a copy, so writing to it leaves the start constant intact. That matters
// because `dynamicColors` refers to both: the shallow value must still be there when the variable
// has moved towards its end value.
Color wallBackColor = wallBackColorStart;
Color deepWaterBackColor = deepWaterBackColorStart;
Color shallowWaterBackColor = shallowWaterBackColorStart;
Color floorBackColor = floorBackColorStart;
// Another depth colour needs a constexpr start and end pair, a variable here, a row in
// `dynamicColors` and a higher NUMBER_DYNAMIC_COLORS. Its pair also belongs in `namedColors`,
// which raises that count by two. Without its row, the variable would not be reached through the
// table and would keep its shallow value.
Color chasmEdgeBackColor = chasmEdgeBackColorStart;

// to_array counts the rows, so a missing or extra one stops the build.
constexpr std::array<DynamicColorRow, NUMBER_DYNAMIC_COLORS> dynamicColors = std::to_array<DynamicColorRow>({
    {.variableColor = &minersLightColor, .startColor = &minersLightStartColor, .endColor = &minersLightEndColor},
    {.variableColor = &wallBackColor, .startColor = &wallBackColorStart, .endColor = &wallBackColorEnd},
    {.variableColor = &deepWaterBackColor, .startColor = &deepWaterBackColorStart, .endColor = &deepWaterBackColorEnd},
    {.variableColor = &shallowWaterBackColor, .startColor = &shallowWaterBackColorStart, .endColor = &shallowWaterBackColorEnd},
    {.variableColor = &floorBackColor, .startColor = &floorBackColorStart, .endColor = &floorBackColorEnd},
    {.variableColor = &chasmEdgeBackColor, .startColor = &chasmEdgeBackColorStart, .endColor = &chasmEdgeBackColorEnd},
});
