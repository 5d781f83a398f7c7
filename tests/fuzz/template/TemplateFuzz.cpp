#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelComponents.h"

// Levels are built as the game builds them: the level components known and
// prefabs read from the shipped content.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    Halvex::Plink::RegisterLevelComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine::World world;
    std::string error;
    Engine::GameObject* root =
        Engine::Template::InstantiateText(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, &error);
    if (root) {
        (void)Engine::Template::Save(*root);
        Engine::GameObject::Destroy(root);
    }
    // Destroyed objects go at the end of a frame.
    world.TickFrames(1);
    return 0;
}
