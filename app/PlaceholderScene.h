#pragma once

namespace App {

// A small scene that shows the renderers at work (`--placeholder`): a
// title, a cat, her kitten and the line between them, and a play button.
class PlaceholderScene final {
public:
    // Builds into the active scene of the current world.
    static void Build();
};

}  // namespace App
