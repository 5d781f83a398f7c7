/*
 * Fills a scrolling grid with one cell per level plus fillers, keeps the cells in step with the
 * level catalogue and scrolls to the current level. InitData has to succeed before Refresh has any
 * effect, and it also sets the cell total on which the scroll position depends. Taps travel from a
 * cell through this popup to the lobby links, which decide what happens next.
 */
#include "game/ui/UILevelsPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTween.h"
#include "game/core/Const.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/ui/UILevelItem.h"

namespace Halvex::Plink {

namespace {

// Clears any offset or rotation taken over from the template, and activates the copy so that it
// shows even when the template is kept inactive.
Engine::GameObject* Copy(const Engine::GameObject& original, Engine::Transform& parent, std::string name) {
    Engine::GameObject* cell = Engine::GameObject::Instantiate(original, &parent);
    cell->SetName(std::move(name));
    cell->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    cell->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    cell->SetActive(true);
    return cell;
}

}  // namespace

void UILevelsPopup::InitData(const std::vector<Level>& levels) {
    if (isInitiated) return;
    if (!contentContainer || !levelItemTemplate || !levelFakeItemTemplate) {
        Engine::Log::Error("levels list: the content or a cell template is missing");
        return;
    }
    // Set only after the references are checked, so a call that failed on a missing template can
    // be repeated later.
    isInitiated = true;
    listLevelItem.clear();
    totalLevelNum = static_cast<int>(levels.size());
    Engine::Transform& parent = contentContainer->transform();
    for (const Level& level : levels) {
        Engine::GameObject* cell = Copy(*levelItemTemplate, parent, "Level" + std::to_string(level.id + 1));
        UILevelItem* item = cell->GetComponent<UILevelItem>();
        if (!item) continue;
        item->popup = this;
        // The popup is linked and the cell drawn here, without waiting for the cell to wake.
        item->UpdateDisplay(level);
        listLevelItem.emplace_back(item);
    }
    if (totalLevelNum < Const::TotalFakeLevelCount) {
        // Filler numbering carries on from the real levels: with 3 levels and a minimum of 5, this
        // adds LevelFake4 and LevelFake5.
        for (int i = totalLevelNum; i < Const::TotalFakeLevelCount; ++i) {
            Copy(*levelFakeItemTemplate, parent, "LevelFake" + std::to_string(i + 1));
        }
        // Fillers take up grid rows too, so they must count in the total used for scrolling.
        totalLevelNum = Const::TotalFakeLevelCount;
    }
}

void UILevelsPopup::Refresh() {
    if (!isInitiated) return;
    const LevelManager* catalogue = LevelManager::instance.Get();
    for (size_t i = 0; i < listLevelItem.size(); ++i) {
        UILevelItem* item = listLevelItem[i].Get();
        if (!item) continue;
        // Cells and records are paired by index, so the catalogue must keep the order that
        // InitData was given.
        if (catalogue && i < catalogue->Levels().size()) {
            item->UpdateDisplay(catalogue->Levels()[i]);
        } else {
            item->RefreshDisplay();
        }
    }
}

float UILevelsPopup::NormalizedPositionFor(int current, int total, int perRow) {
    // Guards the divisions below against a zero or negative row size.
    perRow = std::max(1, perRow);
    const int rows = total / perRow;
    if (rows <= 0) return 1.0f;
    const float cells = static_cast<float>(perRow);
    // The first half rounds down and the second half up, which pulls the list towards the nearer
    // end. With 100 cells, 4 to a row, there are 25 rows: index 10 gives floor(9 / 4) = 2 and
    // position 0.92, while index 90 gives ceil(22.5) = 23 and position 0.08.
    const float row = current > total / 2 ? std::ceil(static_cast<float>(current) / cells)
                                          : std::floor(static_cast<float>(current - 1) / cells);
    // The first rows give a little over 1 and the last row can pass 0: hold the list at its ends.
    return std::clamp(1.0f - row / static_cast<float>(rows), 0.0f, 1.0f);
}

int UILevelsPopup::CellsPerRow() const {
    const Engine::GridLayoutGroup* grid = contentContainer ? contentContainer->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    return grid ? std::max(1, grid->constraintCount) : 1;
}

void UILevelsPopup::UpdateNormalizedPosition() {
    if (!scrollRect) return;
    const float to = NormalizedPositionFor(GameData::levelData.Current, totalLevelNum, CellsPerRow());
    Engine::Tw::VerticalNormalizedPos(*scrollRect, to, kScrollSeconds);
}

void UILevelsPopup::OnOpen() {
    Popup::OnOpen();
    // The target is worked out when the delay ends, so it uses the current level and cell total of
    // that moment.
    TaskUtil::Schedule(this, [this] { UpdateNormalizedPosition(); }, kScrollDelaySeconds);
}

void UILevelsPopup::OnSelectLevelInLevelPopup(int lvId) {
    menu.OnLevelListSelectLevelClicked(lvId);
}

void UILevelsPopup::OnCloseButtonClicked() {
    // Only notifies the lobby; unlike OnCloseWithBack, this does not close the popup itself.
    menu.OnBackInLevelListPopup();
}

void UILevelsPopup::OnCloseWithBack() {
    menu.BackToMainFromOtherPopup();
    Popup::OnClose();
}

}  // namespace Halvex::Plink
