/*
 * Builds the hint tool's panel and turns clicks and drags into calls on its HintController. Build
 * makes the canvas, the rows and the four actions once; SetCats refills the cat row for a level.
 * Update handles dragging: a press outside the UI picks a marker through Pick, later frames move
 * it and have the controller redraw its trail, and the release drops it. selectedCat_ is set by
 * cat buttons and by picked markers, and tells the undo button whose marker to remove. The markers
 * themselves stay in the controller's lists, which Pick searches.
 */
#include "game/level/HintAuthoringPanel.h"

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/HintController.h"
#include "game/level/HintIconPlus.h"

namespace Halvex::Plink {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

// Canvas units of the 1080-wide reference layout.
constexpr float kMargin = 20.0f;
constexpr float kRowHeight = 96.0f;
constexpr float kStatusHeight = 56.0f;
// 20 + 96 + 20 + 96 + 20 + 56 + 20 = 328 units: a margin above each row and one below the status
// line. The offsets in Build follow the same sum, so a new row has to change both.
constexpr float kPanelHeight = 3 * kMargin + 2 * kRowHeight + kStatusHeight + kMargin;
constexpr float kCatButtonWidth = 200.0f;
// Four buttons and five margins fill the 1080 units: (1080 - 100) / 4 = 245, so the buttons start
// at 20, 285, 550 and 815 and the last ends at 1060.
constexpr float kActionWidth = (1080.0f - 5 * kMargin) / 4;
constexpr float kFontSize = 34.0f;
constexpr int kPanelOrder = 100;  // over the game's own screens
constexpr Color kPanelColor{0.1f, 0.1f, 0.12f, 0.55f};
constexpr Color kActionColor{0.3f, 0.33f, 0.4f, 1.0f};
constexpr Color kSaveColor{0.2f, 0.55f, 0.3f, 1.0f};

std::shared_ptr<const Engine::Sprite> Pill() {
    // Made on the first call and then shared by the buttons, which get their own colour from the
    // image.
    static const auto pill =
        Engine::Sprite::FromShapes({Engine::Shape::RoundedRect({0, 0, 24, 10}, 3.0f, Color::White())}, "hint_pill");
    return pill;
}

// A rectangle hung from the top left of `parent`, `y` canvas units down.
RectTransform& Place(const std::string& name, Engine::Transform& parent, float x, float y, Vec2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.0f, 1.0f};
    rect.sizeDelta = size;
    // Positions grow upwards from the top anchor, so the distance down is negated.
    rect.SetAnchoredPosition({x, -y});
    return rect;
}

Engine::Text& Label(Engine::Transform& parent, std::string text, Engine::TextAnchor alignment) {
    RectTransform& rect = RectTransform::Create("Label", &parent);
    rect.Stretch();
    auto* label = rect.gameObject().AddComponent<Engine::Text>();
    label->text = std::move(text);
    label->fontSize = kFontSize;
    label->bold = true;
    label->bestFit = true;
    label->alignment = alignment;
    label->SetColor(Color::White());
    return *label;
}

}  // namespace

HintAuthoringPanel* HintAuthoringPanel::Build(HintController& owner) {
    GameObject* root = GameObject::Create("CreateHintPanelUI");
    root->AddComponent<Engine::Canvas>()->sortingOrder = kPanelOrder;
    RectTransform& bar = RectTransform::Create("HintPanel", &root->transform());
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {0.0f, kPanelHeight};
    bar.SetAnchoredPosition({0.0f, 0.0f});
    bar.gameObject().AddComponent<Engine::Image>()->SetColor(kPanelColor);

    auto* panel = root->AddComponent<HintAuthoringPanel>();
    panel->controller = &owner;
    panel->catRow_ = &Place("HintCatRow", bar.transform(), 0.0f, kMargin, {1080.0f, kRowHeight}).gameObject();

    Engine::Transform& actions = Place("HintActionRow", bar.transform(), 0.0f, 2 * kMargin + kRowHeight,
                                       {1080.0f, kRowHeight}).transform();
    // The listeners hold the controller weakly, so a click after it is gone does nothing.
    Engine::Weak<HintController> weak = &owner;
    const float step = kActionWidth + kMargin;
    panel->AddButton(actions, "HintButtonGetDemo", "get hint demo", kActionColor, kMargin, kActionWidth)
        ->onClick.AddListener(panel, [weak] {
            if (weak) weak->OnGetHintDemoClicked();
        });
    panel->AddButton(actions, "HintButtonRefresh", "refresh demo", kActionColor, kMargin + step, kActionWidth)
        ->onClick.AddListener(panel, [weak] {
            if (weak) weak->OnRefreshDemoAllClicked();
        });
    // Reads selectedCat_ at the click, not when the panel is built, so it follows the last cat
    // used.
    panel->AddButton(actions, "HintButtonUndo", "remove last", kActionColor, kMargin + 2 * step, kActionWidth)
        ->onClick.AddListener(panel, [weak, self = Engine::Weak<HintAuthoringPanel>(panel)] {
            if (weak && self) weak->RemoveLastHintIcon(self->selectedCat_);
        });
    panel->AddButton(actions, "HintButtonSave", "save", kSaveColor, kMargin + 3 * step, kActionWidth)
        ->onClick.AddListener(panel, [weak] {
            if (weak) weak->Save();
        });

    RectTransform& status = Place("HintStatus", bar.transform(), kMargin, 3 * kMargin + 2 * kRowHeight,
                                  {1080.0f - 2 * kMargin, kStatusHeight});
    panel->status_ = &Label(status.transform(), "hint authoring", Engine::TextAnchor::MiddleLeft);
    return panel;
}

Engine::Button* HintAuthoringPanel::AddButton(Engine::Transform& row, const std::string& name,
                                              const std::string& label, Color color, float x, float width) {
    RectTransform& rect = Place(name, row, x, 0.0f, {width, kRowHeight});
    auto* image = rect.gameObject().AddComponent<Engine::Image>();
    image->sprite = Pill();
    image->SetColor(color);
    Label(rect.transform(), label, Engine::TextAnchor::MiddleCenter);
    return rect.gameObject().AddComponent<Engine::Button>();
}

void HintAuthoringPanel::SetCats(const std::vector<Color>& colors, const std::string& levelName) {
    for (const auto& button : catButtons_) {
        if (button) {
            // Destroy takes effect later, so the old button is hidden at once and does not show
            // beside the new ones.
            button->gameObject().SetActive(false);
            GameObject::Destroy(&button->gameObject());
        }
    }
    catButtons_.clear();
    // An index from the previous level could exceed the new level's cats, so the choice goes back
    // to the first.
    selectedCat_ = 0;
    if (!catRow_) return;
    Engine::Weak<HintController> weak = controller;
    for (size_t i = 0; i < colors.size(); ++i) {
        // Each listener needs its own copy of the index. The third cat has i = 2, and its button
        // starts at 20 + 2 * 220 = 460.
        const int index = static_cast<int>(i);
        const float x = kMargin + static_cast<float>(i) * (kCatButtonWidth + kMargin);
        Engine::Button* button = AddButton(catRow_->transform(), "HintButtonCat" + std::to_string(i + 1),
                                           "cat " + std::to_string(i + 1), colors[i], x, kCatButtonWidth);
        button->onClick.AddListener(this, [weak, index, self = Engine::Weak<HintAuthoringPanel>(this)] {
            if (self) self->selectedCat_ = index;
            if (weak) weak->OnCatButtonClicked(index);
        });
        catButtons_.emplace_back(button);
    }
    if (controller) controller->listButtons = catButtons_;
    SetStatus(levelName.empty() ? "no level" : levelName + ": add markers per cat, drag them, save");
}

void HintAuthoringPanel::SetStatus(std::string text) {
    if (status_) status_->SetText(std::move(text));
}

const std::string& HintAuthoringPanel::status() const {
    // The method returns a reference, so the empty text must outlive the call.
    static const std::string none;
    return status_ ? status_->text : none;
}

HintIconPlus* HintAuthoringPanel::Pick(Vec2 world) const {
    if (!controller) return nullptr;
    HintIconPlus* best = nullptr;
    // Starting at the radius makes it the limit: a marker exactly 0.5 away is still picked, one
    // further off is not.
    float bestDistance = kPickRadius;
    for (const auto& markers : controller->listHintIcon) {
        for (const auto& marker : markers) {
            if (!marker || !marker->gameObject().activeInHierarchy() || marker->gameObject().IsDestroyPending()) {
                continue;
            }
            // Ties go to the newer marker, drawn last, over the others.
            const float distance = Vec2::Distance(marker->transform().position().xy(), world);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = marker.Get();
            }
        }
    }
    return best;
}

void HintAuthoringPanel::Update() {
    Engine::World& world = Engine::World::Current();
    const Engine::Input& input = world.System<Engine::Input>();
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera || !controller) return;
    const Engine::Vec3 mouse = input.mousePosition();
    const Vec2 at = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f}).xy();

    if (input.GetMouseButtonDown(0) && !world.System<Engine::EventSystem>().IsPointerOverUI(mouse.xy())) {
        dragged_ = Pick(at);
        if (dragged_) {
            // Keeps the marker from jumping to the pointer: pressed at (1, 2), a marker at (1.2,
            // 1.9) gives (0.2, -0.1), and with the pointer at (3, 3) it goes to (3.2, 2.9).
            grabOffset_ = dragged_->transform().position().xy() - at;
            lastDragAt_ = at;
            selectedCat_ = dragged_->itemIndex;
        }
    }
    if (!dragged_) return;
    // The release frame counts too, so the last pointer movement is applied before dragged_ is
    // reset below.
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
        // A press without movement leaves the marker where it is, and a still pointer does not
        // rebuild the trail on each frame.
        if (!(at == lastDragAt_)) {
            const Vec2 to = at + grabOffset_;
            dragged_->transform().SetPosition({to.x, to.y, 0.0f});
            lastDragAt_ = at;
            controller->RefreshDemoLineForItem(dragged_->itemIndex);
        }
    }
    if (!input.GetMouseButton(0)) dragged_.Reset();
}

}  // namespace Halvex::Plink
