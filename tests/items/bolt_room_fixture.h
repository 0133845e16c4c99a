// The room the bolt tests fire in: a picture level of twelve cells by three
// inside its walls, the player at its west end and every cell in plain view.
#pragma once

#include "creatures/creature_fixture.h"

namespace itemtest {

class BoltRoomTest : public creaturetest::CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "##############",
            "#............#",
            "#@...........#",
            "#............#",
            "##############",
        });
        seeEverything();
    }
};

} // namespace itemtest
