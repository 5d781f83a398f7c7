#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace Halvex::Plink {

// A level template: the JSON object tree that Engine::Template builds a level
// from. Shared and immutable once loaded; null stands for "no such level".
using LevelTemplate = std::shared_ptr<const nlohmann::ordered_json>;

}  // namespace Halvex::Plink
