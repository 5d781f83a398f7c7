#include "game/ui/ScreenTemplate.h"

#include <optional>

#include "engine/core/Template.h"
#include "engine/storage/Resources.h"

namespace Halvex::Plink {

Engine::GameObject* ScreenTemplate::Instantiate(std::string_view resourcePath, Engine::Transform* parent,
                                                std::string& error) {
    const std::optional<std::string> text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        error = "cannot read \"" + std::string(resourcePath) + "\"";
        return nullptr;
    }
    std::string reason;
    Engine::GameObject* root = Engine::Template::InstantiateText(*text, parent, &reason);
    if (!root) error = "\"" + std::string(resourcePath) + "\": " + reason;
    return root;
}

}  // namespace Halvex::Plink
