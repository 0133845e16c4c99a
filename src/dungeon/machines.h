// Machines: blueprints built into the level as reward rooms and lesser
// machines, and the map analysis they are placed by.
#pragma once

void addMachines();                          // the reward rooms of the depth
void runAutogenerators(bool buildMachines);  // autogenerators without (false) or with (true) a machine

// Marks loops, chokepoints and, when asked, the choke map and gate sites.
void analyzeMap(bool calculateChokeMap);
