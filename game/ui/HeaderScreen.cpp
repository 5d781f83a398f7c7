/*
 * Builds the header coin counter from its template and draws its art in code. Build registers the
 * component types and the sprites, has ScreenTemplate create the objects and find the Wallet, then
 * lets DressImages fill the images that still lack a sprite. The current world's sprite library
 * links the two halves: RegisterSprites writes it and DressImages reads it by the same names.
 */
#include "game/ui/ScreenTemplate.h"
#include "game/ui/HeaderScreen.h"

#include <optional>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Utils.h"
#include "game/data/DataComponents.h"
#include "game/data/Wallet.h"
#include "game/ui/GameUiComponents.h"

namespace Halvex::Plink {

namespace {

using Engine::Shape;
using Engine::Vec2;

Engine::Color Hex(std::string_view hex) { return Utils::ConverterHexToColor(hex); }

// A gold coin one unit across: rim, face, a paw print and a shine.
std::vector<Shape> CoinShapes() {
    const Engine::Color paw = Hex("#e0870c");
    // Listed from back to front. The face is smaller than the rim and raised by 0.02, so the rim
    // shows 0.06 below it but 0.02 above, which gives the coin a thick lower edge.
    return {Shape::Circle({0, 0}, 0.5f, Hex("#c7790a")),
            Shape::Circle({0, 0.02f}, 0.46f, Hex("#f3a712")),
            Shape::Circle({0, 0.03f}, 0.38f, Hex("#ffc93c")),
            Shape::Ellipse({0, -0.07f}, {0.13f, 0.105f}, paw),
            Shape::Circle({-0.15f, 0.07f}, 0.055f, paw),
            Shape::Circle({-0.055f, 0.155f}, 0.055f, paw),
            Shape::Circle({0.055f, 0.155f}, 0.055f, paw),
            Shape::Circle({0.15f, 0.07f}, 0.055f, paw),
            Shape::Ellipse({-0.2f, 0.22f}, {0.08f, 0.045f}, Hex("#fff4c2cc"), 40.0f)};
}

std::vector<Shape> BarShapes() {
    // Each corner radius is half its height (1.12 and 1.0), which makes the ends full half
    // circles. The inner shape is inset by 0.06 on each side: 0.06 + 3.28 + 0.06 = 3.4.
    return {Shape::RoundedRect({0, 0, 3.4f, 1.12f}, 0.56f, Hex("#2b1d3acc")),
            Shape::RoundedRect({0.06f, 0.06f, 3.28f, 1.0f}, 0.5f, Hex("#4a3566cc"))};
}

std::vector<Shape> PlusShapes() {
    // Both strokes are 0.44 long and cross at y = 0.03, the centre of the raised face: -0.19 to
    // 0.25 has its middle there.
    return {Shape::Circle({0, 0}, 0.5f, Hex("#3e8e3a")), Shape::Circle({0, 0.03f}, 0.45f, Hex("#6aad65")),
            Shape::Stroke({{-0.22f, 0.03f}, {0.22f, 0.03f}}, 0.12f, Hex("#ffffff")),
            Shape::Stroke({{0, -0.19f}, {0, 0.25f}}, 0.12f, Hex("#ffffff"))};
}

// The images that show each sprite, by path below the screen's root.
struct SpriteSlot {
    std::string_view path;
    // Key in the sprite library; it must match a name RegisterSprites uses.
    std::string_view sprite;
};
constexpr SpriteSlot kSpriteSlots[] = {{"HeaderCoin/Bar", HeaderScreen::SpriteBar},
                                       {"HeaderCoin/ImageCoin", HeaderScreen::SpriteCoinIcon},
                                       {"HeaderCoin/ButtonAddCoinTest", HeaderScreen::SpritePlus}};

void DressImages(Engine::GameObject& root) {
    const Engine::SpriteLibrary& library = Engine::SpriteLibrary::Get();
    for (const SpriteSlot& slot : kSpriteSlots) {
        Engine::Transform* found = root.transform().Find(std::string(slot.path));
        // A path the template lacks, or an object without an Image, is passed over, so a template
        // may drop parts of the header.
        Engine::Image* image = found ? found->gameObject().GetComponent<Engine::Image>() : nullptr;
        if (image && !image->sprite) image->sprite = library.Find(slot.sprite);
    }
}

// Logs the reason and also hands it to the caller if one asked for it; error may be null.
bool Fail(const std::string& message, std::string* error) {
    Engine::Log::Error("header screen: " + message);
    if (error) *error = message;
    return false;
}

}  // namespace

void HeaderScreen::RegisterSprites() {
    Engine::SpriteLibrary& library = Engine::SpriteLibrary::Get();
    library.Register(std::string(SpriteCoinIcon), Engine::Sprite::FromShapes(CoinShapes(), std::string(SpriteCoinIcon)));
    library.Register(std::string(SpriteBar), Engine::Sprite::FromShapes(BarShapes(), std::string(SpriteBar)));
    library.Register(std::string(SpritePlus), Engine::Sprite::FromShapes(PlusShapes(), std::string(SpritePlus)));
}

Wallet* HeaderScreen::Build(Engine::Transform* parent, std::string* error) {
    // Types come before the template that names them, and sprites before DressImages looks them
    // up.
    Engine::RegisterUiComponents();
    Engine::RegisterAnimComponents();
    RegisterDataComponents();
    RegisterGameUiComponents();
    RegisterSprites();

    std::string reason;
    Wallet* wallet = ScreenTemplate::Build<Wallet>(TemplatePath, parent, "Wallet", reason);
    // The comma drops Fail's bool, so the caller gets the null pointer.
    if (!wallet) return Fail(reason, error), nullptr;
    Engine::GameObject* root = &wallet->gameObject();
    DressImages(*root);
    return wallet;
}

}  // namespace Halvex::Plink
