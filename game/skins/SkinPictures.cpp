#include "game/skins/SkinPictures.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/anim/SkeletonPicture.h"
#include "engine/core/SharedCache.h"

namespace Halvex::Plink {

namespace {

std::shared_ptr<const Engine::Sprite> Scaled(const Engine::Sprite& sprite, float k) {
    std::vector<Engine::Shape> shapes = sprite.shapes();
    for (Engine::Shape& shape : shapes) {
        for (Engine::Vec2& p : shape.points) p = {p.x * k, p.y * k};
        shape.center = {shape.center.x * k, shape.center.y * k};
        shape.radii = {shape.radii.x * k, shape.radii.y * k};
        shape.rect = {shape.rect.x * k, shape.rect.y * k, shape.rect.width * k, shape.rect.height * k};
        shape.cornerRadius *= k;
        shape.width *= k;
    }
    return Engine::Sprite::FromShapes(std::move(shapes), sprite.name());
}

// Keyed by the parsed data itself: a skeleton file whose text changed is
// parsed anew (SkeletonDataCache), so its pictures are drawn anew too. The
// entry holds the data, so its address is never reused while it is a key.
using Key = std::tuple<const Engine::SkeletonData*, std::string, float>;

struct Entry {
    std::shared_ptr<const Engine::SkeletonData> data;
    std::shared_ptr<const Engine::Sprite> picture;
};

std::shared_ptr<const Engine::Sprite> Draw(std::string_view skeleton, std::string_view skin, float scale) {
    std::shared_ptr<const Engine::Sprite> picture = Engine::SkeletonPicture::Make(skeleton, skin);
    return scale == 1.0f ? picture : Scaled(*picture, scale);
}

}  // namespace

std::shared_ptr<const Engine::Sprite> SkinPictures::Get(std::string_view skeleton, std::string_view skin, float scale) {
    std::shared_ptr<const Engine::SkeletonData> data = Engine::SkeletonDataCache::Find(skeleton);
    if (!data || !data->FindSkin(skin)) return Draw(skeleton, skin, scale);
    static Engine::SharedCache<Key, Entry> pictures(256);  // the catalogue has a few dozen
    const Key key{data.get(), std::string(skin), scale};
    return pictures.Get(key, [&] { return std::make_shared<const Entry>(Entry{data, Draw(skeleton, skin, scale)}); })
        ->picture;
}

}  // namespace Halvex::Plink
