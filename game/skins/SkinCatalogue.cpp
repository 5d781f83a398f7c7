/*
 * Turns the catalogue's JSON text into cat and house lists, checks them against the skeletons and
 * draws their pictures. LoadShared fetches the text and reuses one parse per distinct text, while
 * Load hands out a copy of that parse. Parsing looks at the JSON alone; Check then compares the
 * names with the loaded skeletons, and DrawPictures fills in the sprites. Failures travel as an
 * empty result plus a reason, and exceptions from the JSON library end in Parse.
 */
#include "game/skins/SkinCatalogue.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/SharedCache.h"
#include "engine/storage/Resources.h"
#include "game/skins/SkinPictures.h"

namespace Halvex::Plink {

namespace {

using nlohmann::json;

// The house skeleton is drawn larger than a level's house picture.
constexpr float kHouseScale = 0.6f;

// Always returns false, so a bool caller can return it directly; callers with another result type
// use the comma operator to run it and then return their own empty value.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = "skin catalogue: " + message;
    return false;
}

// A level number: whole and in range (a float such as 2e41 converted to an int is undefined).
int LevelNumber(const json& entry, const char* key) {
    const auto member = entry.find(key);
    if (member == entry.end()) return 0;
    // The parser stores 5.0 as a float, so it is refused just like 5.5. The range is compared
    // before the conversion because get<int> would narrow a larger number silently.
    if (!member->is_number_integer() || *member < std::numeric_limits<int>::min() ||
        *member > std::numeric_limits<int>::max()) {
        throw std::invalid_argument(std::string(key) + " is not a level number");
    }
    return member->get<int>();
}

// An absent member takes the default given here, while one of the wrong type throws and is
// reported by Parse.
void ReadBase(const json& entry, SkinSO& skin) {
    skin.SkinName = entry.value("name", "");
    skin.isPreUnlocked = entry.value("preUnlocked", false);
    skin.useCoin = entry.value("coin", false);
    skin.levelUnlock = LevelNumber(entry, "levelUnlock");
}

bool ReadCats(const json& list, SkinCatalogue& out, std::string* error) {
    // A single number or string in place of the list iterates as one entry, so the object test
    // refuses that too.
    for (const json& entry : list) {
        if (!entry.is_object()) return Fail(error, "a cat skin is not an object");
        CatSkinSO skin;
        ReadBase(entry, skin);
        const CatType* type = Engine::ValueOf<CatType>(entry.value("catType", ""));
        if (!type) return Fail(error, "cat skin \"" + skin.SkinName + "\" has no catType (" + Engine::NameList<CatType>() + ")");
        skin.catType = *type;
        skin.animNameDemo = entry.value("demo", "idle");
        out.cats.ListCatSkin.push_back(std::move(skin));
    }
    return true;
}

bool ReadHouses(const json& list, SkinCatalogue& out, std::string* error) {
    for (const json& entry : list) {
        if (!entry.is_object()) return Fail(error, "a house skin is not an object");
        HouseSkinSO skin;
        ReadBase(entry, skin);
        std::vector<std::string> skins;
        // The order of the names matters: DrawPictures keeps it, and GetSpriteHouseByType later
        // uses the HouseType value as the position.
        for (const json& name : entry.value("houses", json::array())) {
            if (!name.is_string()) return Fail(error, "house skin \"" + skin.SkinName + "\" names a house that is not a string");
            skins.push_back(name.get<std::string>());
        }
        // None or exactly three: with two names, one colour would have no picture while the others
        // changed.
        if (!skins.empty() && skins.size() != 3) {
            return Fail(error, "house skin \"" + skin.SkinName + "\" needs one house per colour");
        }
        // Both vectors grow together, so index i in one belongs to index i in the other;
        // DrawPictures relies on that.
        out.houses.ListHouseSkin.push_back(std::move(skin));
        out.houseSkeletonSkins.push_back(std::move(skins));
    }
    return true;
}

// A skeleton that can't be found counts as lacking the skin, so Check reports both cases with the
// same message.
bool HasSkin(std::string_view skeleton, std::string_view skin) {
    std::shared_ptr<const Engine::SkeletonData> data = Engine::SkeletonDataCache::Find(skeleton);
    return data && data->FindSkin(skin) != nullptr;
}

// Throws on a member of the wrong type.
std::optional<SkinCatalogue> ReadCatalogue(const json& root, std::string* error) {
    SkinCatalogue out;
    if (!ReadCats(root.value("cats", json::array()), out, error)) return std::nullopt;
    if (!ReadHouses(root.value("houses", json::array()), out, error)) return std::nullopt;
    // Check calls front() on both lists, which is undefined on an empty one.
    if (out.cats.ListCatSkin.empty() || out.houses.ListHouseSkin.empty()) {
        return Fail(error, "needs at least one cat skin and one house skin"), std::nullopt;
    }
    const json defaults = root.value("defaults", json::object());
    for (const auto& [type, name] : Engine::EnumNames<CatType>::values) {
        // A colour absent from the defaults gets an empty name and still parses; whether the name
        // leads to a skin is left to Check.
        out.defaultCat[static_cast<int>(type)] = defaults.value(std::string(name), "");
    }
    out.defaultHouse = defaults.value("House", "");
    out.cats.Init();
    out.houses.Init();
    return out;
}

// Parses by file text, for the whole process: every world (each level
// attempt of a checker or solver has its own) wakes a skin controller that
// loads the catalogue, and an edited file is parsed anew.
struct SharedParse {
    // Empty when the text was refused, and error then holds the reason.
    std::optional<SkinCatalogue> catalogue;
    std::string error;
};

std::shared_ptr<const SharedParse> SharedParseOf(const std::string& text) {
    static Engine::SharedCache<std::string, SharedParse> parses(8);  // the game has one catalogue
    // The maker never returns null: a refused text also yields an entry, one that carries its
    // error.
    return parses.Get(text, [&text] {
        auto parsed = std::make_shared<SharedParse>();
        parsed->catalogue = SkinCatalogue::Parse(text, &parsed->error);
        return std::shared_ptr<const SharedParse>(std::move(parsed));
    });
}

}  // namespace

std::optional<SkinCatalogue> SkinCatalogue::Parse(std::string_view text, std::string* error) {
    std::string problem;
    const std::optional<json> root = Engine::BoundedJson::Parse<json>(text, problem);
    if (!root) return Fail(error, problem), std::nullopt;
    if (!root->is_object()) return Fail(error, "not a JSON object"), std::nullopt;
    // Catches the library's type errors as well as the invalid_argument thrown by LevelNumber.
    try {
        return ReadCatalogue(*root, error);
    } catch (const std::exception& e) {
        // A member of the wrong type (say a number for a name); the message names types, never values.
        return Fail(error, e.what()), std::nullopt;
    }
}

std::optional<SkinCatalogue> SkinCatalogue::Load(std::string* error) {
    const std::shared_ptr<const SkinCatalogue> shared = LoadShared(error);
    if (!shared) return std::nullopt;
    return *shared;
}

std::shared_ptr<const SkinCatalogue> SkinCatalogue::LoadShared(std::string* error) {
    const std::shared_ptr<const std::string> text = Engine::Resources::SharedText(ResourcePath);
    if (!text) return Fail(error, "no file content/skins.json"), nullptr;
    const std::shared_ptr<const SharedParse> parsed = SharedParseOf(*text);
    if (!parsed->catalogue) {
        // The parse may have run for an earlier caller, so its stored reason is passed on; it
        // already has the prefix that Fail adds.
        if (error) *error = parsed->error;
        return nullptr;
    }
    // Points at the catalogue inside the parse but shares ownership of the whole parse, so it
    // stays valid even if the cache drops its entry.
    return std::shared_ptr<const SkinCatalogue>(parsed, &*parsed->catalogue);
}

bool SkinCatalogue::Check(std::string* error) const {
    for (const CatSkinSO& skin : cats.ListCatSkin) {
        for (std::string_view skeleton : {CatSkeleton, KittenSkeleton}) {
            if (!HasSkin(skeleton, skin.SkinName)) {
                return Fail(error, "cat skin \"" + skin.SkinName + "\" is missing from skeleton \"" + std::string(skeleton) + "\"");
            }
        }
    }
    for (const std::vector<std::string>& names : houseSkeletonSkins) {
        for (const std::string& name : names) {
            if (!HasSkin(HouseSkeleton, name)) return Fail(error, "house \"" + name + "\" is missing from skeleton \"house\"");
        }
    }
    for (const auto& [type, name] : Engine::EnumNames<CatType>::values) {
        const std::string& skin = defaultCat[static_cast<int>(type)];
        // The lookup takes the colour too, so an existing skin of another colour doesn't satisfy
        // the default.
        if (!cats.GetSkinByName(type, skin)) return Fail(error, "the " + std::string(name) + " default \"" + skin + "\" is no skin of that colour");
    }
    if (!houses.GetSkinByName(defaultHouse)) return Fail(error, "the house default \"" + defaultHouse + "\" is no house skin");
    if (!cats.ListCatSkin.front().isPreUnlocked || !houses.ListHouseSkin.front().isPreUnlocked) {
        return Fail(error, "the first skin of each list is the default and must be owned from the start");
    }
    return true;
}

void SkinCatalogue::DrawPictures() {
    for (CatSkinSO& skin : cats.ListCatSkin) skin.Thumbnail = SkinPictures::Get(CatSkeleton, skin.SkinName);
    for (size_t i = 0; i < houses.ListHouseSkin.size(); ++i) {
        HouseSkinSO& skin = houses.ListHouseSkin[i];
        const std::vector<std::string>& names = houseSkeletonSkins[i];
        // Cleared first so that drawing a catalogue twice leaves three pictures, not six.
        skin.spriteHouses.clear();
        for (const std::string& name : names) skin.spriteHouses.push_back(SkinPictures::Get(HouseSkeleton, name, kHouseScale));
        // The default house has no pictures of its own: its thumbnail is the plain orange house.
        skin.Thumbnail = SkinPictures::Get(HouseSkeleton, names.empty() ? "orange" : names.front());
    }
}

}  // namespace Halvex::Plink
