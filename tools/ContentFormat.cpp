// Rewrites content files in the form designers edit: templates (levels,
// screens, prefabs) as Template::Save writes them, other JSON (hint data,
// skeletons) laid out by JsonText. A template is written only when the new
// text builds exactly the tree the old one did.
//
//   content-format [--content DIR] [--adopt NAME[,NAME]...=prefabs/x]... FILE...
//   content-format [--content DIR] --expand FILE    the tree a template builds, every field written
//
// --adopt makes every object called NAME an instance of the prefab, written
// as its "use" and what differs from it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/ContentFolder.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/core/GameBuild.h"
#include "game/data/DataComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameScenes.h"
#include "game/level/HintComponents.h"
#include "game/level/LevelComponents.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/PopupComponents.h"

namespace {

using Json = nlohmann::ordered_json;
using Engine::Template;

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Decides which path Format takes: a top-level "name" sends the file through the rebuild and
// comparison in FormatTemplate, while other JSON is only laid out again.
bool IsTemplate(const Json& description) { return description.is_object() && description.contains("name"); }

// A template built under an inactive holder, so that nothing of it wakes.
class Built final {
public:
    // The holder is made inactive before Build can hang anything under it.
    Built() : holder_(Engine::GameObject::Create("ContentFormat")) { holder_->SetActive(false); }
    ~Built() { holder_->DestroyNow(); }
    // The returned object sits under the holder, so use it only while this Built lives. On null,
    // `error` carries the reason.
    Engine::GameObject* Build(const Json& description, std::string& error) {
        return Template::Instantiate(description, &holder_->transform(), &error);
    }

private:
    Engine::GameObject* holder_;
};

// Builds the tree and saves it with every field written, which gives two differently written
// templates a common form to compare. The result is a separate JSON value, so it outlives the
// temporary tree.
std::optional<Json> Expanded(const Json& description, std::string& error) {
    Built built;
    Engine::GameObject* root = built.Build(description, error);
    if (!root) return std::nullopt;
    return Template::Save(*root, Template::SaveForm::Expanded);
}

// Matches exact names, starting with the root, and goes on into the children whether or not the
// parent matched, so nested objects are adopted too.
void Adopt(Engine::GameObject& object, const std::map<std::string, std::string>& adopt) {
    if (auto it = adopt.find(object.name()); it != adopt.end()) object.SetPrefab(it->second);
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        Adopt(object.transform().GetChild(i).gameObject(), adopt);
    }
}

std::optional<std::string> FormatTemplate(const Json& description, const std::map<std::string, std::string>& adopt,
                                          std::string& error) {
    Built built;
    Engine::GameObject* root = built.Build(description, error);
    if (!root) return std::nullopt;
    // Must be taken before Adopt changes the tree, as it is the reference the new text is checked
    // against.
    const Json before = Template::Save(*root, Template::SaveForm::Expanded);
    Adopt(*root, adopt);
    const Json edited = Template::Save(*root);
    // Builds a second tree from the edited description itself, so the check covers what a later
    // load would read rather than the objects in memory.
    const std::optional<Json> after = Expanded(edited, error);
    if (!after) return std::nullopt;
    // The comma expression sets the message and then yields nullopt, so Format reports it and
    // leaves the file as it was.
    if (*after != before) return (error = "the new text would build a different tree", std::nullopt);
    return Engine::JsonText::Write(edited);
}

bool Format(const std::filesystem::path& file, const std::map<std::string, std::string>& adopt, bool expand) {
    const std::optional<std::string> text = ReadFile(file);
    // With exceptions turned off, bad JSON comes back as a discarded value. An unreadable file
    // gives plain null, which is not discarded, hence the separate test of `text` below.
    const Json description = text ? Json::parse(*text, nullptr, false) : Json();
    if (!text || description.is_discarded()) {
        std::cerr << file.string() << ": cannot read it as JSON\n";
        return false;
    }
    std::string error;
    std::optional<std::string> formatted;
    // Expanding only prints to standard output, so it returns before the write check and works on
    // installed content too. Adoption rules play no part in it.
    if (expand) {
        const std::optional<Json> tree = Expanded(description, error);
        if (tree) std::cout << Engine::JsonText::Write(*tree);
        if (!tree) std::cerr << file.string() << ": " << error << "\n";
        return tree.has_value();
    }
    // Installed content belongs to the package: a rewrite there would be lost on update.
    if (std::string refusal = Engine::ContentFolder::WriteRefusal(file, Halvex::Plink::GameBuild::kName);
        !refusal.empty()) {
        std::cerr << file.string() << ": not rewritten: " << refusal << "; format a copy of the content\n";
        return false;
    }
    formatted = IsTemplate(description) ? FormatTemplate(description, adopt, error)
                                        : Engine::JsonText::Write(Engine::JsonText::FloatPrecision(description));
    // The short circuit means WriteFile runs only when there is text to write. Below, `formatted`
    // being set tells a failed write from a failed format.
    if (!formatted || !WriteFile(file, *formatted)) {
        std::cerr << file.string() << ": " << (formatted ? "cannot write it" : error) << "\n";
        return false;
    }
    return true;
}

// Has to run before the first template is built. A new group of components used in templates needs
// its registration call added here.
void RegisterAll() {
    Engine::RegisterUiComponents();
    Engine::RegisterAnimComponents();
    Halvex::Plink::RegisterLevelComponents();
    Halvex::Plink::RegisterHintComponents();
    Halvex::Plink::RegisterDataComponents();
    Halvex::Plink::RegisterGameUiComponents();
    Halvex::Plink::RegisterPopupComponents();
    Halvex::Plink::RegisterFlowComponents();
    Halvex::Plink::RegisterScreenParts();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = WHISKERBY_CONTENT_DIR;
    std::map<std::string, std::string> adopt;
    std::vector<std::filesystem::path> files;
    bool expand = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--adopt" && i + 1 < argc) {
            const std::string rule = argv[++i];
            // The first '=' splits the rule, so the prefab path may itself contain one.
            const size_t equals = rule.find('=');
            if (equals == std::string::npos) {
                std::cerr << "--adopt NAME[,NAME]...=prefabs/x\n";
                return 2;
            }
            // For "A,B=prefabs/x", `equals` is 3: the first pass takes "A" up to the comma at 1,
            // the second starts at 2, finds no further comma and stops at 3 with "B". Capping at
            // `equals` keeps commas in the path out of the names. A name given twice keeps its
            // last prefab.
            for (size_t start = 0; start < equals;) {
                const size_t comma = std::min(rule.find(',', start), equals);
                adopt[rule.substr(start, comma - start)] = rule.substr(equals + 1);
                start = comma + 1;
            }
        } else if (arg == "--expand") {
            expand = true;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::cerr << "usage: content-format [--content DIR] [--adopt NAME[,NAME]...=prefabs/x]... FILE...\n";
        // Exit code 2 marks wrong usage, 1 that at least one file failed.
        return 2;
    }
    // Declared ahead of the loop so that it outlives the objects each Format call creates and
    // destroys.
    Engine::World world;
    RegisterAll();
    Engine::Resources::SetRoot(content);
    bool ok = true;
    // Format stands on the left of && so that it runs for every file; the other way round, the
    // first failure would skip the rest.
    for (const auto& file : files) ok = Format(file, adopt, expand) && ok;
    return ok ? 0 : 1;
}
