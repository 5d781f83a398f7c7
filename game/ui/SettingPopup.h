#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Halvex::Plink {

class PopupItem;

// The settings drop-down under the lobby's settings button: music, sound
// and vibration toggles that slide down out of the button and back up into
// it. The same button opens and closes it. The settings are GameData's
// stored flags; a toggle writes through at once.
class SettingPopup final : public Engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;
    static constexpr float kHiddenY = -50.0f;  // anchored y the toggles close to
    static constexpr long long kVibrateMilliseconds = 90;
    static constexpr float kClickVolume = 1.3f;

    Engine::Weak<Engine::GameObject> panel;
    Engine::Weak<PopupItem> musicItem;
    Engine::Weak<PopupItem> soundItem;
    Engine::Weak<PopupItem> vibrateItem;
    // Shown anchored y of each toggle, canvas units.
    float anchoMusicShow = -140.0f;
    float anchoSoundShow = -270.0f;
    float anchovibrateShow = -400.0f;
    bool isShow = false;

    // Hidden, toggles read from the store and tucked in at (0, 0).
    void Init();
    // Opens, or closes when shown.
    void OnOpen();
    void OnClose();
    void OnSoundButtonClick();
    void OnMusicButtonClick();
    void OnVibrateButtonClick();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<SettingPopup>(); }

private:
    void RefreshItems();
    void StopToggleTweens();
    void SetPanelShown(bool shown);
};

}  // namespace Halvex::Plink
