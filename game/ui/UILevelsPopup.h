#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/Level.h"
#include "game/ui/Popup.h"
#include "game/ui/UILevelsPopupLinks.h"

namespace Engine {
class ScrollRect;
}  // namespace Engine

namespace Halvex::Plink {

class UILevelItem;

// The levels list: a scrolling grid of numbered cells, one per level of the
// catalogue, completed with inert filler cells to at least
// Const::TotalFakeLevelCount. Cells are made once, at the first opening; each
// opening scrolls so the current level is in view.
class UILevelsPopup final : public Popup {
public:
    static constexpr float kScrollDelaySeconds = 0.25f;  // after the open, as the content has scaled in
    static constexpr float kScrollSeconds = 0.25f;

    // Editor fields.
    UILevelsPopupLinks menu;  // the lobby, bound by the scene
    Engine::Weak<Engine::GameObject> contentContainer;  // the scroll content, with the grid layout
    Engine::Weak<Engine::GameObject> levelItemTemplate;      // carries a UILevelItem
    Engine::Weak<Engine::GameObject> levelFakeItemTemplate;  // a filler cell
    Engine::Weak<Engine::ScrollRect> scrollRect;

    // Run-time state.
    bool isInitiated = false;
    int totalLevelNum = 0;  // cells, fillers included
    std::vector<Engine::Weak<UILevelItem>> listLevelItem;  // index = level id

    bool IsInitiated() const { return isInitiated; }
    // Creates the cells, once: a later call changes nothing.
    void InitData(const std::vector<Level>& levels);
    // Redraws every cell from the level catalogue's current records (from the
    // cells' own copies when there is no catalogue). Nothing before InitData.
    void Refresh();
    // Tweens the list to the current level (GameData's level record).
    void UpdateNormalizedPosition();
    // The vertical normalized position that shows level index `current` in a
    // grid of `total` cells, `perRow` to a row; always in [0, 1].
    static float NormalizedPositionFor(int current, int total, int perRow);
    // Cells per row: the grid's constraint count (1 without a grid).
    int CellsPerRow() const;

    void OnOpen() override;
    void OnSelectLevelInLevelPopup(int lvId) override;
    // The close button.
    void OnCloseButtonClicked();
    // Back to the lobby, then closed.
    void OnCloseWithBack();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UILevelsPopup>(); }
};

}  // namespace Halvex::Plink
