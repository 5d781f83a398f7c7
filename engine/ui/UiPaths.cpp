/*
 * Names a transform by its path below a root, climbing the parents and joining the names in
 * reverse, like "Viewport/Content".
 */
#include "engine/ui/UiPaths.h"

#include <vector>

namespace Engine {

std::optional<std::string> UiPaths::PathBelow(const Transform& root, const Transform& target) {
    std::vector<const std::string*> names;
    const Transform* t = &target;
    for (; t && t != &root; t = t->parent()) names.push_back(&t->gameObject().name());
    // The climb passed the top without meeting root; target equal to root gives "".
    if (t != &root) return std::nullopt;
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path.push_back('/');
        path += **it;
    }
    return path;
}

}  // namespace Engine
