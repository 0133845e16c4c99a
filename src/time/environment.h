// The environment simulation: promotion, fire, gas and machines, one step per 100 ticks.
#pragma once

void updateEnvironment();
