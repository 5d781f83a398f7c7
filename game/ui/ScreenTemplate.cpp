/*
 * Loads screen templates as text and either builds them into an object tree or only checks that
 * they parse. Both paths start from the same resource read, report failure through the caller's
 * error string and leave that string untouched on success. Building hands the text to the template
 * engine, while checking stops at the JSON level, so a template that passes the check can still
 * fail to build.
 */
#include "game/ui/ScreenTemplate.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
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

bool ScreenTemplate::Check(std::string_view resourcePath, std::string& error) {
    // The resolved file path is used only to name the template in messages; without one, the
    // resource path stands in.
    const std::optional<std::filesystem::path> file = Engine::Resources::FileFor(resourcePath);
    const std::string name = file ? file->string() : std::string(resourcePath);
    const std::optional<std::string> text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        error = "screen template " + name + " cannot be read";
        return false;
    }
    std::string problem;
    const auto description = Engine::BoundedJson::Parse(*text, problem);
    if (!description || !description->is_object()) {
        // A text that parses to, say, an array gets no parser detail, since `problem` explains
        // only a failed parse.
        error = "screen template " + name + " is not a JSON object" + (description ? "" : ": the text " + problem);
        return false;
    }
    return true;
}

}  // namespace Halvex::Plink
