#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class SkinSO;

// One skin in a skin shop list: locked (with the level that unlocks it),
// claimable by a rewarded ad, owned (use button) or in use.
class UISkinItemBase : public Engine::Component {
public:
    static constexpr int kNextUnlockLevels = 5;  // a lock shows its skin this close to it

    Engine::Weak<Engine::GameObject> lockedComponent;
    Engine::Weak<Engine::GameObject> unlockedComponent;
    Engine::Weak<Engine::GameObject> usedBackgroundGO;
    Engine::Weak<Engine::GameObject> skinUsedGO;
    Engine::Weak<Engine::GameObject> skinUseButtonGO;
    Engine::Weak<Engine::GameObject> skinClaimButtonGO;
    Engine::Weak<Engine::Button> lockButtonOpenShop;
    Engine::Weak<Engine::Text> txtLevel;
    Engine::Weak<Engine::Image> imageDemoLock;
    Engine::Weak<Engine::Image> imageDemo;

    int skinId = -1;
    int levelUnlock = 0;
    bool isActived = false;
    bool isCollected = false;
    bool isUsedByCoin = false;
    // The lobby's use request (an interstitial may come first); set by the shop.
    std::function<void()> onActiveNewSkinClicked;

    virtual void OnUseButtonClicked() {}
    virtual void OnClaimButtonClicked() {}
    bool IsNextUnlock() const;
    void RefreshDisplay();
    // A copy's references point into the template until found again under the copy.
    void BindCopiedReferences();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UISkinItemBase>(); }

protected:
    // Notes where the references sit below this item, for a copy of it.
    void RememberPathsIn(UISkinItemBase& copy) const;
    void InitData(int id, const SkinSO& skin);
    void InitThumbnail(bool useCoin, const std::shared_ptr<const Engine::Sprite>& thumbnail);

private:
    void ShowUnlocked();
    void ShowLocked();

    std::array<std::optional<std::string>, 10> paths_;
};

}  // namespace Halvex::Plink
