// Lighting: the light catalog, flares and the lighting pass.
#pragma once

void deleteAllFlares();   // frees every flare; the flare array itself stays
