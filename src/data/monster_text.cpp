// What is said of each kind, in catalog order: its description, how an ally
// absorbing its corpse is described, its attack verbs from the weakest hit to
// the strongest, and the messages of its death feature and its summoning.
#include "data/monster_catalog.h"

// Supplies the wording shown for a creature, one row per monster kind, and holds no behaviour of
// its own: a text that speaks of flight, venom or invulnerability grants none of it. Rows are
// matched to kinds purely by position, so the row's place in the list is its index. The numbered
// remarks with the MK_ names are plain comments that the compiler does not check. Adding, removing
// or moving a kind therefore means making the same change at the same place here, or the later
// kinds take on their neighbours' texts.
const MonsterText monsterText[NUMBER_MONSTER_KINDS] = {
    // 0 MK_YOU
    {.flavorText = "A dungeon explorer with a pack on $HISHER back and a light at $HISHER brow.",
     .absorbing = "", .absorbStatus = "", .attack = {"hit"},
     .DFMessage = "",
     .summonMessage = ""},
    // 1 MK_RAT
    {.flavorText = "A rat the size of a cat, its fur matted with filth, its teeth yellow and long. It "
                   "squeals when cornered and bites at anything that moves.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"scratches", "bites"},
     .DFMessage = "",
     .summonMessage = ""},
    // 2 MK_KOBOLD
    {.flavorText = "A small, scaly creature with a dog's snout and a scavenger's cunning. It carries a "
                   "crude club and uses it without hesitation.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"clubs", "bashes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 3 MK_JACKAL
    {.flavorText = "A lean, yellow-eyed scavenger that hunts in packs. It is quicker than you are, and it "
                   "knows it.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"nips", "bites", "mauls"},
     .DFMessage = "",
     .summonMessage = ""},
    // 4 MK_EEL
    {.flavorText = "A long, slick eel with a mouth full of needle teeth. It waits beneath the surface, "
                   "strikes at whatever wades within reach, and slips back into the depths before it can be "
                   "struck.",
     .absorbing = "eating", .absorbStatus = "Eating", .attack = {"nips", "bites", "savages"},
     .DFMessage = "",
     .summonMessage = ""},
    // 5 MK_MONKEY
    {.flavorText = "A wiry monkey with clever fingers and a cackling laugh. It would rather steal from you "
                   "than fight you, and it runs the moment it has what it came for.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"tweaks", "cuffs", "scratches"},
     .DFMessage = "",
     .summonMessage = ""},
    // 6 MK_BLOAT
    {.flavorText = "A bladder of caustic gas drifting on the air currents, bobbing gently toward the warmth "
                   "of living things. One prick is enough to burst it.",
     .absorbing = "slurping at", .absorbStatus = "Slurping", .attack = {"bumps"},
     .DFMessage = "bursts, leaving behind an expanding cloud of caustic gas!",
     .summonMessage = ""},
    // 7 MK_PIT_BLOAT
    {.flavorText = "A pale, swollen bladder that hums faintly as it drifts. Whatever fills it eats through "
                   "stone: when it bursts, the floor beneath it goes too.",
     .absorbing = "slurping at", .absorbStatus = "Slurping", .attack = {"bumps"},
     .DFMessage = "bursts, and the floor beneath it crumbles into a pit!",
     .summonMessage = ""},
    // 8 MK_GOBLIN
    {.flavorText = "A squat, snarling goblin in mismatched scraps of armour. Goblins are stronger than they "
                   "look and fight with a savage, gleeful cruelty.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slashes", "cuts", "stabs", "skewers"},
     .DFMessage = "",
     .summonMessage = ""},
    // 9 MK_GOBLIN_CONJURER
    {.flavorText = "A goblin draped in bone charms who mutters over a fistful of knucklebones. With a word "
                   "and a wave $HESHE calls blades of pale light out of nothing and sends them at $HISHER "
                   "enemies.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"thumps", "whacks", "batters"},
     .DFMessage = "",
     .summonMessage = "gestures ominously!"},
    // 10 MK_GOBLIN_MYSTIC
    {.flavorText = "A goblin hunched under a cowl stitched with glowing runes. $HESHE hangs back from the "
                   "fighting and wraps $HISHER kin in shimmering shields of force.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slaps", "thumps"},
     .DFMessage = "",
     .summonMessage = ""},
    // 11 MK_GOBLIN_TOTEM
    {.flavorText = "A pole of lashed timber hung with skulls and feathers, daubed with a pink paste that "
                   "glows in the dark. The goblins who raised it draw courage and speed from its presence.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = ""},
    // 12 MK_PINK_JELLY
    {.flavorText = "A quivering mound of pink slime, warm to the touch. Every wound opens it into two "
                   "jellies where there was one, and a careless fighter soon finds $HIMSELFHERSELF "
                   "surrounded.",
     .absorbing = "absorbing", .absorbStatus = "Absorbing", .attack = {"smears", "slimes", "drenches"},
     .DFMessage = "",
     .summonMessage = ""},
    // 13 MK_TOAD
    {.flavorText = "A bloated toad with warty, glistening skin. Its sweat is a mild hallucinogen, and its "
                   "bite is mostly harmless.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slimes", "slams"},
     .DFMessage = "",
     .summonMessage = ""},
    // 14 MK_VAMPIRE_BAT
    {.flavorText = "A bat with leathery wings as wide as your arm span. It flits about unpredictably and "
                   "drinks the blood it draws.",
     .absorbing = "draining", .absorbStatus = "Feeding", .attack = {"nips", "bites", "drains"},
     .DFMessage = "",
     .summonMessage = ""},
    // 15 MK_ARROW_TURRET
    {.flavorText = "A narrow slit in the wall, behind which a crossbow creaks as it is wound. It fires "
                   "whenever it can see you.",
     .absorbing = "", .absorbStatus = "", .attack = {"shoots"},
     .DFMessage = "",
     .summonMessage = ""},
    // 16 MK_ACID_MOUND
    {.flavorText = "A heap of translucent green sludge that smells of a tannery. The acid it sweats pits "
                   "steel and eats through leather.",
     .absorbing = "slurping at", .absorbStatus = "Slurping", .attack = {"slimes", "douses", "drenches"},
     .DFMessage = "",
     .summonMessage = ""},
    // 17 MK_CENTIPEDE
    {.flavorText = "A centipede as long as a man, its many legs clicking on the stone. Its bite carries a "
                   "venom that leaves the limbs weak and heavy.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"pricks", "stings"},
     .DFMessage = "",
     .summonMessage = ""},
    // 18 MK_OGRE
    {.flavorText = "A towering brute with a club the size of a small tree. Ogres are slow to swing but a "
                   "single blow can break bones.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"cudgels", "clubs", "batters"},
     .DFMessage = "",
     .summonMessage = ""},
    // 19 MK_BOG_MONSTER
    {.flavorText = "A mass of rotting weed and muscle that lurks beneath the surface of the mire. It grabs "
                   "whatever wades past and holds it under until it stops struggling.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"squeezes", "strangles", "crushes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 20 MK_OGRE_TOTEM
    {.flavorText = "A great slab of carved stone, smeared with old blood and glowing pink. Ogre shamans "
                   "draw on it to quicken and protect their kin.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = ""},
    // 21 MK_SPIDER
    {.flavorText = "A spider the size of a hound, with a swollen black abdomen and eyes that catch the "
                   "light. It spins sticky webs across the passage and poisons whatever it catches.",
     .absorbing = "draining", .absorbStatus = "Feeding", .attack = {"bites", "stings"},
     .DFMessage = "",
     .summonMessage = ""},
    // 22 MK_SPARK_TURRET
    {.flavorText = "A crackling crystal set into the wall, its surface alive with blue light. It discharges "
                   "bolts of lightning at anything that moves in front of it.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = ""},
    // 23 MK_WISP
    {.flavorText = "A drifting knot of flame that dances just out of reach. It burns whatever it touches "
                   "and flits away as quickly as it came.",
     .absorbing = "", .absorbStatus = "", .attack = {"scorches", "burns"},
     .DFMessage = "",
     .summonMessage = ""},
    // 24 MK_WRAITH
    {.flavorText = "A gaunt figure of shadow and rags with burning eyes. It moves with an unsettling speed "
                   "and rakes at the living with long, cold fingers.",
     .absorbing = "devouring", .absorbStatus = "Devouring", .attack = {"lashes", "claws", "rakes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 25 MK_ZOMBIE
    {.flavorText = "A shambling corpse held together by spite and rot. It is slow, but it will not stop, "
                   "and the stench of decay that rolls off it turns the stomach.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"hits", "bludgeons", "smashes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 26 MK_TROLL
    {.flavorText = "A hulking troll with grey-green hide and arms that reach to its knees. Its wounds close "
                   "almost as quickly as they are opened.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"cuffs", "clubs", "pounds", "crushes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 27 MK_OGRE_SHAMAN
    {.flavorText = "An ogre wrapped in furs and hung with fetishes of bone. $HESHE stays behind the "
                   "fighting, calling lightning from the air and hastening the ogres who guard $HIMHER.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"cudgels", "clubs", "batters"},
     .DFMessage = "",
     .summonMessage = "calls out to the ogres of the depths!"},
    // 28 MK_NAGA
    {.flavorText = "A woman's torso above the coils of an enormous serpent. She glides through water as "
                   "easily as through air, and her blades strike at everything around her.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"lashes", "slashes", "cleaves"},
     .DFMessage = "",
     .summonMessage = ""},
    // 29 MK_SALAMANDER
    {.flavorText = "A lizard-man wreathed in flame who swims through lava as a fish swims in water. His "
                   "touch sets flesh alight.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"scorches", "burns", "immolates"},
     .DFMessage = "",
     .summonMessage = ""},
    // 30 MK_EXPLOSIVE_BLOAT
    {.flavorText = "A bladder of volatile gas, orange and taut, that glows faintly from within. It drifts "
                   "toward the living, and when it bursts it takes everything nearby with it.",
     .absorbing = "slurping at", .absorbStatus = "Slurping", .attack = {"bumps"},
     .DFMessage = "detonates with terrifying force!",
     .summonMessage = ""},
    // 31 MK_DAR_BLADEMASTER
    {.flavorText = "A dark elf in close-fitting black mail, a curved blade in each hand. Dar blademasters "
                   "vanish in a flicker and reappear at their enemy's side.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"grazes", "cuts", "slices", "eviscerates"},
     .DFMessage = "",
     .summonMessage = ""},
    // 32 MK_DAR_PRIESTESS
    {.flavorText = "A dark elf in robes of deep violet, a silver sigil at her throat. She keeps to the "
                   "rear, mending the wounds of her companions and unravelling the magic of her foes.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"cuts", "slices"},
     .DFMessage = "",
     .summonMessage = ""},
    // 33 MK_DAR_BATTLEMAGE
    {.flavorText = "A dark elf whose fingertips smoulder with barely contained power. Battlemages hurl "
                   "fire, slow their foes and turn allies against one another.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"cuts", "slices"},
     .DFMessage = "",
     .summonMessage = ""},
    // 34 MK_ACIDIC_JELLY
    {.flavorText = "A seething mass of green jelly that hisses where it touches the stone. It splits when "
                   "struck, and the acid it sheds eats at weapons and armour alike.",
     .absorbing = "absorbing", .absorbStatus = "Absorbing", .attack = {"burns", "sears", "dissolves"},
     .DFMessage = "",
     .summonMessage = ""},
    // 35 MK_CENTAUR
    {.flavorText = "A horse's body beneath a warrior's torso, a longbow in hand and a quiver at the hip. "
                   "Centaurs keep their distance and loose arrows until their prey stops moving.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"kicks", "tramples"},
     .DFMessage = "",
     .summonMessage = ""},
    // 36 MK_UNDERWORM
    {.flavorText = "A pale worm as thick as a tree trunk, its round maw lined with rings of teeth. It moves "
                   "slowly, but what it catches it grinds to pulp.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slams", "bites", "tears", "shreds"},
     .DFMessage = "",
     .summonMessage = ""},
    // 37 MK_SENTINEL
    {.flavorText = "A statue of a robed figure carved from pale crystal, its eyes lit from within. "
                   "Sentinels cannot be harmed, and they lend their power to the creatures who guard the "
                   "place they watch.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = ""},
    // 38 MK_DART_TURRET
    {.flavorText = "A small round hole in the wall, stained green around its rim. It fires darts coated in "
                   "a venom that saps the strength from the limbs.",
     .absorbing = "", .absorbStatus = "", .attack = {"pricks"},
     .DFMessage = "",
     .summonMessage = ""},
    // 39 MK_KRAKEN
    {.flavorText = "A vast grey mass of tentacles and a single unblinking eye, lurking in the deep water. "
                   "It seizes swimmers and drags them down.",
     .absorbing = "eating", .absorbStatus = "Eating", .attack = {"slaps", "smites", "batters", "crushes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 40 MK_LICH
    {.flavorText = "A skeletal sorcerer in the tatters of royal robes, green fire burning in its empty "
                   "sockets. Its soul is kept elsewhere, in a phylactery; while that stands, the lich "
                   "cannot truly die.",
     .absorbing = "", .absorbStatus = "", .attack = {"touches", "claws"},
     .DFMessage = "",
     .summonMessage = "rasps a spell, and the air fills with the shapes of the dead!"},
    // 41 MK_PHYLACTERY
    {.flavorText = "A small casket of green crystal humming with trapped life. The soul of a lich is bound "
                   "inside, and while the casket stands the lich will rise again.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = "swirls with dark sorcery as the lich's body knits itself back together!"},
    // 42 MK_PIXIE
    {.flavorText = "A tiny winged figure trailing motes of coloured light, laughing as she darts from place "
                   "to place. Her magic is far more dangerous than her size suggests.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"pokes", "stings"},
     .DFMessage = "",
     .summonMessage = ""},
    // 43 MK_PHANTOM
    {.flavorText = "A ripple in the air, nothing more; a smell of cold earth and a chill at the back of the "
                   "neck. The phantom is invisible, and it strikes from where it is least expected.",
     .absorbing = "devouring", .absorbStatus = "Devouring", .attack = {"hits", "clubs", "strangles"},
     .DFMessage = "",
     .summonMessage = ""},
    // 44 MK_FLAME_TURRET
    {.flavorText = "A soot-blackened vent in the wall with a blue pilot flame flickering at its mouth. It "
                   "spews gouts of fire at anything in its sight.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = ""},
    // 45 MK_IMP
    {.flavorText = "A grinning red imp with quick fingers and a spiked tail. It blinks from place to place, "
                   "snatches what it can, and laughs as spells glance off its hide.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slices", "cuts", "stabs"},
     .DFMessage = "",
     .summonMessage = ""},
    // 46 MK_FURY
    {.flavorText = "A winged woman with bloodied talons and a shriek like tearing metal. Furies hunt in "
                   "flocks and never rest.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"drubs", "rakes", "shreds"},
     .DFMessage = "",
     .summonMessage = ""},
    // 47 MK_REVENANT
    {.flavorText = "An armoured corpse animated by an old and bitter curse. Blades pass through it as "
                   "though through smoke; only magic can lay it to rest.",
     .absorbing = "", .absorbStatus = "", .attack = {"hits", "smashes", "crushes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 48 MK_TENTACLE_HORROR
    {.flavorText = "A heaving mass of grey flesh and writhing tentacles, each as thick as a man. It fills "
                   "the passage and batters everything in its way.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slaps", "batters", "crushes", "pulverizes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 49 MK_GOLEM
    {.flavorText = "A giant of stone and iron bound together by runes. It is slow to anger and almost "
                   "impossible to stop, and spells turn aside from its skin.",
     .absorbing = "", .absorbStatus = "", .attack = {"backhands", "punches", "pounds"},
     .DFMessage = "",
     .summonMessage = ""},
    // 50 MK_DRAGON
    {.flavorText = "A dragon, vast and ancient, its scales the green of deep water, its breath a torrent of "
                   "white fire. Its tail, claws and jaws sweep everything around it at once.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"claws", "bites", "tears", "eviscerates"},
     .DFMessage = "",
     .summonMessage = ""},
    // 51 MK_GOBLIN_WARLORD
    {.flavorText = "A scarred goblin in a crown of iron spikes, with trophies of past victories on $HISHER "
                   "belt. With a roar $HESHE calls $HISHER war band from the shadows.",
     .absorbing = "gnawing at", .absorbStatus = "Eating", .attack = {"slashes", "cuts", "stabs", "skewers"},
     .DFMessage = "",
     .summonMessage = "lets loose a deafening war cry!"},
    // 52 MK_BLACK_JELLY
    {.flavorText = "A jelly as black as pitch, its surface rippling like oil. It divides when struck, and "
                   "it never seems to grow smaller.",
     .absorbing = "absorbing", .absorbStatus = "Absorbing", .attack = {"smears", "slimes", "drenches"},
     .DFMessage = "",
     .summonMessage = ""},
    // 53 MK_VAMPIRE
    {.flavorText = "A pale noble in black, with burning eyes and a smile that shows too many teeth. He "
                   "drinks the life of what he bites, turns foes against one another, and calls the bats of "
                   "the deep to his side.",
     .absorbing = "draining", .absorbStatus = "Feeding", .attack = {"grazes", "bites", "drains"},
     .DFMessage = "dissolves into a spray of blood!",
     .summonMessage = "spreads his cloak, and bats pour out of its folds!"},
    // 54 MK_FLAMEDANCER
    {.flavorText = "A figure of living fire twirling in a ceaseless dance, leaving flames wherever she "
                   "steps. The heat around her is hard to bear.",
     .absorbing = "", .absorbStatus = "", .attack = {"singes", "burns", "immolates"},
     .DFMessage = "",
     .summonMessage = ""},
    // 55 MK_SPECTRAL_BLADE
    {.flavorText = "A blade of pale blue light hanging in the air, conjured for a few moments of service. "
                   "It will vanish soon.",
     .absorbing = "", .absorbStatus = "", .attack = {"nicks"},
     .DFMessage = "",
     .summonMessage = ""},
    // 56 MK_SPECTRAL_SWORD
    {.flavorText = "The spectral image of a weapon, glowing and weightless, that fights at your side for a "
                   "few moments before it fades.",
     .absorbing = "", .absorbStatus = "", .attack = {"nicks", "cuts", "slashes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 57 MK_STONE_GUARDIAN
    {.flavorText = "A huge armoured statue that moves only when you do. It cannot be harmed, and a single "
                   "blow from it can kill.",
     .absorbing = "", .absorbStatus = "", .attack = {"strikes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 58 MK_WINGED_GUARDIAN
    {.flavorText = "A winged statue of polished stone that moves only when you do, leaping from place to "
                   "place in a flash of light. It cannot be harmed.",
     .absorbing = "", .absorbStatus = "", .attack = {"strikes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 59 MK_GUARDIAN_SPIRIT
    {.flavorText = "A tall shape of silver light in the form of a warrior. Called by the charm, it fights "
                   "at your side and cannot be harmed.",
     .absorbing = "", .absorbStatus = "", .attack = {"strikes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 60 MK_WARDEN_OF_YENDOR
    {.flavorText = "An ancient, towering figure bound to the amulet by old oaths. It cannot be harmed or "
                   "stopped, and it follows the amulet wherever it is carried.",
     .absorbing = "", .absorbStatus = "", .attack = {"strikes"},
     .DFMessage = "",
     .summonMessage = ""},
    // 61 MK_ELDRITCH_TOTEM
    {.flavorText = "A black monolith carved with sigils that hurt to look at. Something on the other side "
                   "of it answers when it calls.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = "pulses with dark light, and shapes step out of the air!"},
    // 62 MK_MIRRORED_TOTEM
    {.flavorText = "A pillar of polished silver that reflects the room in warped shapes. It flashes "
                   "whenever the glyphs around it glow.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = ""},
    // 63 MK_UNICORN
    {.flavorText = "A white horse with a single spiralling horn, so bright it seems to glow. Its touch "
                   "mends wounds, and it defends its companions fiercely.",
     .absorbing = "", .absorbStatus = "", .attack = {"pokes", "stabs", "gores"},
     .DFMessage = "",
     .summonMessage = ""},
    // 64 MK_IFRIT
    {.flavorText = "A spirit of smoke and flame with a warrior's body from the waist up. It moves with "
                   "blinding speed and strikes with twin scimitars.",
     .absorbing = "", .absorbStatus = "", .attack = {"cuts", "slices", "carves"},
     .DFMessage = "",
     .summonMessage = ""},
    // 65 MK_PHOENIX
    {.flavorText = "A bird of living fire, its feathers glowing like embers. When it dies it leaves an egg, "
                   "from which it will be born again.",
     .absorbing = "", .absorbStatus = "", .attack = {"pecks", "burns", "scorches"},
     .DFMessage = "",
     .summonMessage = ""},
    // 66 MK_PHOENIX_EGG
    {.flavorText = "A large egg glowing cherry red, too hot to touch. Something inside it is stirring.",
     .absorbing = "", .absorbStatus = "", .attack = {},
     .DFMessage = "",
     .summonMessage = "cracks open, and a phoenix rises from the flames!"},
    // 67 MK_MANGROVE_DRYAD
    {.flavorText = "A woman of bark and leaves with roots for feet. Vines spring from the ground at her "
                   "call to bind her enemies.",
     .absorbing = "", .absorbStatus = "", .attack = {"whips", "lashes"},
     .DFMessage = "",
     .summonMessage = ""},
};
