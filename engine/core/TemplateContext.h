#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// The state of one template instantiation: references between objects are
// written as names and resolved once the whole tree exists.
class TemplateContext final {
public:
    explicit TemplateContext(GameObject* root = nullptr) : root_(root) {}

    void SetRoot(GameObject* root) { root_ = root; }
    GameObject* root() const { return root_; }
    // `resolve` runs after the tree is built; it returns false with a message when a name is unknown.
    void Defer(std::function<bool(TemplateContext&, std::string& error)> resolve) {
        pending_.push_back(std::move(resolve));
    }
    // An object of the tree by name (depth first, root included) or by path "a/b" below the root.
    GameObject* FindObject(const std::string& nameOrPath) const;
    bool ResolveAll(std::string& error);

private:
    GameObject* root_;
    std::vector<std::function<bool(TemplateContext&, std::string&)>> pending_;
};

}  // namespace Engine
