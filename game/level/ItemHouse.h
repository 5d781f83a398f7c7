#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/HouseStatus.h"
#include "game/level/HouseType.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Halvex::Plink {

// A cat's home: where the cat of its colour ends up. It shows the house
// picture of its colour.
class ItemHouse final : public Engine::Component {
public:
    HouseType houseType = HouseType::Orange;         // editor
    Engine::Weak<Engine::SpriteRenderer> spriteHouse;  // editor
    HouseStatus currentStatus = HouseStatus::Empty;

private:
    std::shared_ptr<const Engine::Sprite> authoredSprite;
    bool hasAuthoredSprite = false;

public:

    // `skinPicture` is the house skin's picture for this colour; null keeps
    // the picture the level gave it.
    void Init(std::shared_ptr<const Engine::Sprite> skinPicture = nullptr);
    void OnSelected() { currentStatus = HouseStatus::Selected; }
    HouseType CurrentHouseType() const { return houseType; }
    HouseStatus CurrentStatus() const { return currentStatus; }

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<ItemHouse>(); }
};

}  // namespace Halvex::Plink
