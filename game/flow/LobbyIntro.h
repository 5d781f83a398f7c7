#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace Halvex::Plink {

class UISkeletonGraphic;

// The lobby's entrance. The settings button pops in every time (its taps
// wait for it). The first showing has the orange cat run in from the right
// and pick up its kitten; later ones start with the cat already holding it.
// Then the play and levels buttons pop in and the start text pops in and
// pulses. On the first visit the skin-shop and shop buttons slide in from
// off the screen's edges. The Menu gives it the lobby's objects.
class LobbyIntro final : public Engine::Component {
public:
    static constexpr float kButtonPopSeconds = 0.5f;
    static constexpr float kSettingButtonDelay = 0.25f;
    static constexpr float kCatRunInSeconds = 1.0f;
    static constexpr float kCatRunInFromX = 1000.0f;  // anchored x the cat runs in from
    static constexpr float kStartTextDelay = 0.75f;
    static constexpr float kStartTextSeconds = 1.0f;
    static constexpr float kStartTextPulseScale = 1.03f;
    static constexpr float kStartTextPulseSeconds = 0.75f;
    static constexpr float kSkinShopButtonDelay = 2.0f;
    static constexpr float kShopButtonDelay = 2.2f;
    static constexpr float kSideButtonSeconds = 1.0f;

    // --- The lobby's objects ---------------------------------------------------------
    Engine::Weak<Engine::GameObject> ButtonSettingGO;
    Engine::Weak<Engine::GameObject> ButtonPlayGO;
    Engine::Weak<Engine::GameObject> ButtonLstLevelGO;
    Engine::Weak<Engine::GameObject> startTextGO;
    Engine::Weak<UISkeletonGraphic> catOrange;
    Engine::Weak<UISkeletonGraphic> kittenOrange;
    Engine::Weak<Engine::RectTransform> rectButtonSkinShop;
    Engine::Weak<Engine::RectTransform> rectButtonShop;

    // --- Run-time state ----------------------------------------------------------------
    bool isPlayingAnimShow = false;  // the settings button is still popping in
    Engine::Tween tweenerStartText;
    bool hasAnimButSkinShop = true;  // the side buttons have not slid in yet
    int uiMainShowNum = 0;
    Engine::Vec2 startPosOfButSkinShop;
    Engine::Vec2 startPosOfButShop;

    // The buttons back to where the entrance starts from.
    void ResetMainMenu();
    // Plays the entrance on the shown lobby.
    void ShowAnimMenu();
    void StartAnimationFirst();
    void StartAnimationMain();
    // Dresses the cat and kitten in the orange cat's stored skin.
    void UpdateAnimSkin();
    void ShowButtonSkinShop();
    void ShowButtonShop();
    // A skin-shop slide-in still running ends where it would have.
    void SettleButtonSkinShop();
    void HideStartTextPulse();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<LobbyIntro>(); }

private:
    void PulseStartText();
};

}  // namespace Halvex::Plink
