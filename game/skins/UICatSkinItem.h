#pragma once

#include <memory>

#include "game/skins/UISkinItemBase.h"

namespace Halvex::Plink {

class CatSkinSO;

// A cat skin in the skin shop's cat tab.
class UICatSkinItem final : public UISkinItemBase {
public:
    void UpdateDisplay(int id, const CatSkinSO& skin);
    void OnUseButtonClicked() override;
    void OnClaimButtonClicked() override;

    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = CloneAs<UICatSkinItem>();
        RememberPathsIn(static_cast<UICatSkinItem&>(*copy));
        return copy;
    }
};

}  // namespace Halvex::Plink
