#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/skins/CatDataSO.h"
#include "game/skins/HouseDataSO.h"

namespace Halvex::Plink {

// The skin catalogue as content/skins.json writes it: the cat list, the
// house list and the skin each slot falls back to. Pictures (thumbnails,
// house pictures) are drawn from the skeletons when loaded in a world.
struct SkinCatalogue final {
    static constexpr std::string_view ResourcePath = "skins";
    static constexpr std::string_view CatSkeleton = "cat";
    static constexpr std::string_view KittenSkeleton = "kitten";
    static constexpr std::string_view HouseSkeleton = "house";

    CatDataSO cats;
    HouseDataSO houses;
    std::string defaultCat[3];  // by CatType
    std::string defaultHouse;
    // House skeleton skins per house colour, by house skin id (empty: the level's own picture).
    std::vector<std::vector<std::string>> houseSkeletonSkins;

    // Null with a reason for a malformed catalogue.
    static std::optional<SkinCatalogue> Parse(std::string_view text, std::string* error);
    static std::optional<SkinCatalogue> Load(std::string* error);
    // The same parse, shared by every world while the file's text stays the same.
    static std::shared_ptr<const SkinCatalogue> LoadShared(std::string* error);
    // Every skin it names exists in its skeletons and every default names a
    // skin of its list; false with the first fault.
    bool Check(std::string* error) const;
    // Thumbnails and house pictures from the skeletons.
    void DrawPictures();
};

}  // namespace Halvex::Plink
