#pragma once

#include <memory>

#include "game/ui/ComingSoonPopupLinks.h"
#include "game/ui/Popup.h"

namespace Halvex::Plink {

// "Coming soon": shown when the level to load has no template (the player
// finished the last level). Closing it sends the game round to level 1.
class ComingSoonPopup final : public Popup {
public:
    static constexpr int kSortingOrder = 6;

    ComingSoonPopupLinks menu;

    void OnOpen() override;
    // The same popup as a notice for a feature the game lacks (the shops):
    // its close only closes.
    void OnOpenNotice();
    void OnClose() override;

    // Closing goes round to level 1: the popup was opened for the end of the levels.
    bool WrapsToFirstLevel() const { return wrapToFirstLevel; }

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<ComingSoonPopup>(); }

private:
    bool wrapToFirstLevel = true;
};

}  // namespace Halvex::Plink
