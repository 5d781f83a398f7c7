#include <cstdio>

#include "engine/core/World.h"

int main(int /*argc*/, char** /*argv*/) {
    Engine::World world;
    world.TickFrames(1);
    std::puts("Whiskerby");
    return 0;
}
