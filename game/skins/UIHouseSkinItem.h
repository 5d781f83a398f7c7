#pragma once

#include <memory>

#include "game/skins/UISkinItemBase.h"

namespace Halvex::Plink {

class HouseSkinSO;

// A house skin in the skin shop's house tab.
class UIHouseSkinItem final : public UISkinItemBase {
public:
    void UpdateDisplay(int id, const HouseSkinSO& skin);
    void OnUseButtonClicked() override;
    void OnClaimButtonClicked() override;

    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = CloneAs<UIHouseSkinItem>();
        RememberPathsIn(static_cast<UIHouseSkinItem&>(*copy));
        return copy;
    }
};

}  // namespace Halvex::Plink
