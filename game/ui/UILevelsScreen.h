#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Shape.h"

namespace Engine {
class Transform;
}

namespace Halvex::Plink {

class UILevelsPopup;

// The levels list screen, built from content/ui/levels.json, and the popup
// art the game's popups share: the card, the title ribbon and the chunky
// buttons. Shapes are in sprite units of 100 canvas units, sized to the
// rectangle that shows them so corners keep their roundness.
class UILevelsScreen final {
public:
    UILevelsScreen() = delete;

    static constexpr std::string_view TemplatePath = "ui/levels";

    // Registers the components the levels template names (engine UI too).
    static void RegisterComponents();
    // Puts the list's vector art into the current world's sprite library.
    static void RegisterSprites();
    // Builds the popup, closed, under `parent` (a root when null) in the
    // current world; registers what it needs first. Null, with the reason in
    // `error` and on stderr, when the template is missing or malformed.
    static UILevelsPopup* Build(Engine::Transform* parent = nullptr, std::string* error = nullptr);

    // Shared popup art.
    static std::vector<Engine::Shape> CardShapes(Engine::Vec2 size);
    static std::vector<Engine::Shape> RibbonShapes(Engine::Vec2 size, Engine::Color main);
    // A raised button: a darker base under the face and a shine on top.
    static std::vector<Engine::Shape> ButtonShapes(Engine::Vec2 size, Engine::Color base, Engine::Color face,
                                                   Engine::Color shine);
    static std::vector<Engine::Shape> RoundButtonShapes(float diameter, Engine::Color base, Engine::Color face);
};

}  // namespace Halvex::Plink
