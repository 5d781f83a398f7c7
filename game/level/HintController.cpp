/*
 * Shows a level's hint as strips of paw marks with moving hands, nudges the player through the
 * hint button's animator, and lets hints be authored as markers. Load fills hintData; GameOn then
 * binds it to the current level and sets hintAvailable, which Show and OnGetHintDemoClicked
 * require. An itemIndex is a place in the level's cat list and indexes listItemCats,
 * listLineColors, listHintIcon and listHintDemoFoot alike, so these are resized together. Show
 * draws the strips and schedules the hands, and Hide removes both. AuthoredHint turns the markers
 * back into a HintLevel, which Save keeps in memory and writes out.
 */
#include "game/level/HintController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>


#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Animator.h"
#include "game/core/ColorData.h"
#include "game/core/TaskUtil.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/level/GamePlayConstants.h"
#include "game/level/HintArt.h"
#include "game/level/HintDataCache.h"
#include "game/level/HintAuthoringPanel.h"
#include "game/level/HintFile.h"
#include "game/level/HintIconPlus.h"
#include "game/level/ItemCat.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kHandCount = 3;        // built-in hands: one per cat colour
constexpr int kHandOrder = 40;       // over the level and its effects
constexpr int kMarkerOrder = 20;     // over the authoring trails
constexpr float kHandFirstWait = 0.5f;
constexpr float kHandPointWait = 0.3f;
constexpr float kHandLoopWait = 0.3f;
constexpr float kMarkerLabelSize = 0.36f;
const Vec3 kNewMarkerPosition{-1.0f, 0.0f, 0.0f};

// A deferred destroy that stops drawing at once, so a rebuilt trail never shows twice for a frame.
void Remove(GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    GameObject::Destroy(object);
}

// An inactive object counts as gone too: Remove deactivates at once while the destroy is still
// pending, and trails must skip such a marker.
bool Dying(const GameObject& object) { return object.IsDestroyPending() || !object.activeInHierarchy(); }

// Every live level controller under `object`, in hierarchy order.
void CollectLevels(GameObject& object, std::vector<LevelController*>& found) {
    // Cuts off the whole subtree, so a level under an inactive parent is not found.
    if (object.IsDestroyPending() || !object.activeInHierarchy()) return;
    if (auto* level = object.GetComponent<LevelController>(); level && level->isActiveAndEnabled()) found.push_back(level);
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        CollectLevels(object.transform().GetChild(i).gameObject(), found);
    }
}

// Both numbers count from 1 in the name: the second marker of the first cat (itemIndex 0, number
// 2) is "hint-1-num-2".
std::string MarkerName(int itemIndex, size_t number) {
    return "hint-" + std::to_string(itemIndex + 1) + "-num-" + std::to_string(number);
}

}  // namespace

void HintController::Note(const char* what) { Engine::Trace::Record(Engine::Trace::kState, {{"hint", what}}); }

// --- Life --------------------------------------------------------------------------

void HintController::Awake() {
    instance = this;
    if (const auto file = Engine::Resources::FileFor(path)) pathEditor = file->string();
    EnsureTemplates();
    SetAnimatorTrigger("Idle");
    // Has to come before the two SetActive calls, which also switch the objects it may create.
    // Outside the editor, objects bound in the scene are hidden by them.
    if (Utils::IsEditor()) EnsureEditorObjects();
    if (createHintPanelUI) createHintPanelUI->SetActive(Utils::IsEditor());
    if (createHintParent) createHintParent->SetActive(Utils::IsEditor());
}

void HintController::OnDestroy() {
    // Another controller may have taken over instance in its own Awake, so only the current holder
    // clears it.
    if (instance.Get() == this) instance.Reset();
}

void HintController::EnsureTemplates() {
    PawTemplate();
    // Hands bound in the scene replace the built-in ones altogether; the two sets are not mixed.
    if (!listHandAnim.empty()) return;
    const auto hand = HintArt::Hand();
    for (int k = 0; k < kHandCount; ++k) {
        GameObject* object = GameObject::Create("HintHand" + std::to_string(k + 1), &transform());
        object->SetActive(false);
        object->AddComponent<Engine::SpriteRenderer>(hand)->sortingOrder = kHandOrder;
        listHandAnim.emplace_back(object);
    }
}

GameObject* HintController::PawTemplate() {
    // A template bound in the scene is returned untouched. builtInPaw_ is needed to tell it from
    // the built-in one, since both are kept in footHintGO and only the built-in one may have its
    // sprite replaced.
    if (footHintGO && !builtInPaw_) return footHintGO.Get();
    if (!footHintGO) {
        GameObject* object = GameObject::Create("FootHintTemplate", &transform());
        object->SetActive(false);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->drawMode = Engine::SpriteDrawMode::Tiled;
        footHintGO = object;
        builtInPaw_ = true;
    }
    // The built-in tile is drawn for the tile size, so it follows a changed footSize.
    if (!pawSprite_ || !(pawSpriteSize_ == footSize)) {
        pawSprite_ = HintArt::PawTile(footSize);
        pawSpriteSize_ = footSize;
        footHintGO->GetComponent<Engine::SpriteRenderer>()->sprite = pawSprite_;
    }
    return footHintGO.Get();
}

// Builds the marker template on first use, unless the scene has bound one. It stays inactive, so
// NewMarker can set up a copy before it is switched on.
GameObject* HintController::MarkerTemplate() {
    if (hintIconPlusGO) return hintIconPlusGO.Get();
    GameObject* object = GameObject::Create("HintIconPlusTemplate", &transform());
    object->SetActive(false);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>(HintArt::Marker());
    renderer->sortingOrder = kMarkerOrder;
    object->AddComponent<HintIconPlus>()->spriteRender = renderer;
    GameObject* label = GameObject::Create("Label", &object->transform());
    auto* text = label->AddComponent<Engine::TextRenderer>("", kMarkerLabelSize, Engine::Color::White());
    text->bold = true;
    text->sortingOrder = kMarkerOrder + 1;
    hintIconPlusGO = object;
    return object;
}

void HintController::EnsureEditorObjects() {
    if (!createHintParent) createHintParent = GameObject::Create("CreateHintParent");
    if (!createHintPanelUI) {
        HintAuthoringPanel* built = HintAuthoringPanel::Build(*this);
        panel_ = built;
        createHintPanelUI = &built->gameObject();
    } else if (!panel_) {
        panel_ = createHintPanelUI->GetComponent<HintAuthoringPanel>();
    }
}

Engine::Transform* HintController::AuthoringParent() {
    if (!createHintParent) createHintParent = GameObject::Create("CreateHintParent");
    return &createHintParent->transform();
}

// --- Data and level start ----------------------------------------------------------

void HintController::Load() {
    // Emptied first, so that a missing or empty text leaves no hints of an earlier load behind.
    hintData = HintData{};
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text || text->empty()) return;
    const std::shared_ptr<const HintDataCache::Parsed> parsed = HintDataCache::Get(*text);
    // The cached parse is const and Save edits hintData, so the data is copied. Data and error are
    // tested separately because a parse may carry both.
    if (parsed->data) hintData = *parsed->data;
    if (!parsed->error.empty()) std::cerr << "hint data \"" << path << "\": " << parsed->error << "\n";
}

// Gathers the levels of all loaded scenes, scene by scene, and searches them from the back, so
// among levels of the same name the last one found wins.
LevelController* HintController::FindLevelController() const {
    std::vector<LevelController*> levels;
    for (Engine::Scene* scene : Engine::World::Current().scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) CollectLevels(*root, levels);
    }
    // While an old level still stands, the one named by the caller wins, else the newest.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        if (!levelName.empty() && (*it)->gameObject().name() == levelName) return *it;
    }
    return levels.empty() ? nullptr : levels.back();
}

bool HintController::ValidItem(int itemIndex) const {
    return itemIndex >= 0 && static_cast<size_t>(itemIndex) < listLineColors.size();
}

// Gives the origin for an index outside the list or a cat that is gone, so callers can draw or
// save without a check of their own.
Vec2 HintController::CatPosition(int itemIndex) const {
    const size_t i = static_cast<size_t>(itemIndex);
    if (itemIndex < 0 || i >= listItemCats.size() || !listItemCats[i]) return {};
    return listItemCats[i]->transform().position().xy();
}

// Rebuilds the hint state for the level now standing. The order matters: Hide reads isShowing and
// showHandAnim to know what to take away, so it runs before they are cleared, and the cat lists
// must be filled before trails are checked against them.
void HintController::GameOn() {
    // What the previous level showed goes with it, even when nobody hid it.
    Hide();
    isInitialized = isShowing = hintAvailable = showHandAnim = suggestHint = false;

    levelController = FindLevelController();
    if (levelController) {
        levelName = levelController->gameObject().name();
    } else if (auto name = Utils::GetLevelTemplateName(GameData::levelData.Current)) {
        levelName = *name;
    }

    listItemCats.clear();
    listLineColors.clear();
    if (levelController) {
        const auto& colors = Core::ColorData::ListHintColors();
        for (ItemCat* cat : levelController->GetListItemCats()) {
            listItemCats.emplace_back(cat);
            const size_t type = static_cast<size_t>(cat->catType);
            // Each cat gets a colour, white if its type is outside the table, so listLineColors
            // stays as long as listItemCats. ValidItem relies on that. A negative type becomes a
            // huge size_t and ends up white too.
            listLineColors.push_back(type < colors.size() ? colors[type] : Engine::Color::White());
        }
    }

    currentHintLevel.reset();
    if (const HintLevel* level = hintData.Find(levelName)) {
        // Hint data comes from outside: a trail for a cat the level does not have is left out.
        HintLevel usable{level->levelName, {}};
        for (const HintItem& item : level->ListItems) {
            if (ValidItem(item.itemIndex)) {
                usable.ListItems.push_back(item);
            } else {
                std::cerr << "hint of \"" << levelName << "\": trail of itemIndex " << item.itemIndex
                          << " names no cat of the level (it has " << listLineColors.size() << "); left out\n";
            }
        }
        currentHintLevel = std::move(usable);
        hintAvailable = true;
    }

    // Needs the new listItemCats, whose length decides how many marker and trail lists there are.
    RefreshListIconAndDemoLine();
    StopHands();
    if (Utils::IsEditor()) {
        ClearDemo(true);
        if (panel_) panel_->SetCats(listLineColors, levelName);
    }
    // Set only when the lists are complete, because WaitToShowHintOnStartLevel uses it as its
    // signal to go on.
    isInitialized = true;
    suggestHint = !GameData::IsTutorialLevel;
}

// --- Showing -------------------------------------------------------------------------

Engine::Routine HintController::WaitToShowHintOnStartLevel() {
    // Ready means ready for a level that is being played: a state left by a
    // level that has gone (or is going) waits for the next GameOn.
    co_await Engine::WaitUntil{[this] {
        return isInitialized && levelController && !Dying(levelController->gameObject());
    }};
    // Must be set before Show, which schedules the hands only if it finds the flag already on.
    showHandAnim = true;
    isHintTutorial = true;
    Show();
}

void HintController::ShowHintOnStartLevel() { StartRoutine(WaitToShowHintOnStartLevel()); }

void HintController::Show() {
    // InstantiateLineFoot takes the sorting order from this flag; left on after authoring, it
    // would draw the player's strips in the demo order.
    isDemoCreated = false;
    // Comes before the check for a hint, so asking for one ends the nudges of this level even when
    // there is nothing to show.
    ForceStopSuggest();
    if (isShowing) Hide();
    if (Utils::IsEditor() && !listHintIcon.empty()) ClearDemo(false);
    if (!hintAvailable || !currentHintLevel) return;

    listHintSpriteGO.clear();
    for (const HintItem& item : currentHintLevel->ListItems) {
        // Joins neighbouring positions: four positions give three strips, one or none gives no
        // strip. Writing k + 1 < size() avoids size() - 1, which would wrap round for an empty
        // list.
        for (size_t k = 0; k + 1 < item.ListPos.size(); ++k) {
            if (GameObject* strip = InstantiateLineFoot(item.itemIndex, item.ListPos[k], item.ListPos[k + 1])) {
                listHintSpriteGO.emplace_back(strip);
            }
        }
    }
    if (showHandAnim) pendingHands_ = TaskUtil::Schedule(this, [this] { PlayAnimHand(); }, kHandDelay);
    isShowing = true;
    Note("Show");
}

void HintController::Hide() {
    // Kept for the trace at the end, since Hide is also called when no marks are shown and should
    // not be recorded then.
    const bool wasShowing = isShowing;
    isShowing = false;
    isHintTutorial = false;
    for (const auto& strip : listHintSpriteGO) Remove(strip.Get());
    listHintSpriteGO.clear();
    // The hands go too, whether or not marks were shown.
    if (showHandAnim || !listSeq.empty() || pendingHands_.IsRunning()) HideHandAnim();
    if (wasShowing) Note("Hide");
}

// Stops a pending start as well as running sequences, so hands scheduled by Show cannot appear
// after a Hide. It leaves showHandAnim alone; HideHandAnim clears that.
void HintController::StopHands() {
    if (pendingHands_.IsRunning()) StopRoutine(pendingHands_);
    pendingHands_ = {};
    for (Engine::Sequence& sequence : listSeq) sequence.Kill(false);
    listSeq.clear();
    for (const auto& hand : listHandAnim) {
        if (hand) hand->SetActive(false);
    }
}

void HintController::HideHandAnim() {
    showHandAnim = false;
    StopHands();
    Note("HideHandAnim");
}

// Takes away the hands and the tutorial flag but leaves the paw strips standing.
void HintController::HideHandAnimOnly() {
    isHintTutorial = false;
    if (showHandAnim) HideHandAnim();
}

void HintController::PlayAnimHand() {
    // The scheduled call that led here has fired, so its handle is dropped and StopHands has
    // nothing left to stop.
    pendingHands_ = {};
    for (Engine::Sequence& sequence : listSeq) sequence.Kill(false);
    listSeq.clear();
    if (!currentHintLevel) return;
    const auto& items = currentHintLevel->ListItems;
    // Hands go to trails by their place in the list, not by itemIndex. With the three built-in
    // hands, a fourth trail is shown without one.
    for (size_t k = 0; k < items.size() && k < listHandAnim.size(); ++k) {
        GameObject* hand = listHandAnim[k].Get();
        const auto& points = items[k].ListPos;
        if (!hand || points.empty()) continue;
        // The built-in hand's fingertip lies up and left of its origin, so the hand is placed
        // right and down of the point it should touch.
        auto at = [](Vec2 p) { return Vec3{p.x + kHandOffset, p.y - kHandOffset, 0.0f}; };
        Engine::Transform& moved = hand->transform();
        Engine::Sequence sequence = Engine::Tw::NewSequence();
        // A move of zero length puts the hand at the first point before the callback shows it, and
        // takes it back there at the start of each loop.
        sequence.Append(Engine::Tw::Move(moved, at(points[0].pos), 0.0f));
        sequence.AppendCallback([weak = Engine::Weak<GameObject>(hand)] {
            if (weak) weak->SetActive(true);
        });
        sequence.AppendInterval(kHandFirstWait);
        for (size_t i = 1; i < points.size(); ++i) {
            // A distance of 8 gives 10 / 8 = 1.25 s, 20 gives 0.5 raised to 1 s, and 4 gives 2.5
            // cut to 1.5 s. Two equal points would divide by zero, so they take 1.5 s directly.
            const float distance = Vec2::Distance(points[i - 1].pos, points[i].pos);
            // Short segments are drawn slowly, long ones quickly: 1 to 1.5 s each.
            const float seconds = distance > 0.0f ? std::clamp(10.0f / distance, 1.0f, 1.5f) : 1.5f;
            sequence.Append(Engine::Tw::Move(moved, at(points[i].pos), seconds));
            sequence.AppendInterval(kHandPointWait);
        }
        sequence.AppendInterval(kHandLoopWait);
        sequence.SetLoops(-1).SetGroup(Engine::TweenGroup::Level).SetTarget(hand);
        // The loop has no end of its own; StopHands ends it through this list.
        listSeq.push_back(sequence);
    }
    Note("PlayAnimHand");
}

// Lays one strip of paw tiles between two points, in the cat's colour. It returns null for an
// unknown cat or an unusable tile length, so callers test the result before keeping it; the
// negated comparison also turns away NaN.
GameObject* HintController::InstantiateLineFoot(int itemIndex, HintPosition fromPos, HintPosition toPos,
                                                Engine::Transform* parent) {
    // A tile without length would need infinitely many tiles.
    if (!ValidItem(itemIndex) || !(footSize.y > 0.0f) || !std::isfinite(footSize.y)) return nullptr;
    GameObject* object = GameObject::Instantiate(*PawTemplate(), parent ? parent : &transform());
    auto* renderer = object->GetComponent<Engine::SpriteRenderer>();
    // A template bound in the scene may lack a sprite renderer; the copy then gets one with the
    // built-in tile.
    if (!renderer) renderer = object->AddComponent<Engine::SpriteRenderer>(HintArt::PawTile(footSize));
    renderer->drawMode = Engine::SpriteDrawMode::Tiled;

    const Vec2 from = fromPos.pos, to = toPos.pos;
    const float distance = Vec2::Distance(from, to);
    // Rounds down to whole tiles so that no paw is cut. With a tile length of 1, a distance of 3.7
    // gives 3 tiles, and as the strip is centred, 0.35 stays free at each end. A segment shorter
    // than one tile shows none.
    const int tiles = static_cast<int>(distance / footSize.y);
    renderer->size = {footSize.x, static_cast<float>(tiles) * footSize.y};
    const Vec2 middle = (from + to) * 0.5f;
    object->transform().SetPosition({middle.x, middle.y, 0.0f});
    // The tile's toes point to +y while atan2 measures from +x, hence the 90 degrees. A segment
    // going right gives 0 - 90 = -90, which turns +y to +x; one going up gives 90 - 90 = 0.
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * kRadiansToDegrees - 90.0f;
    object->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    renderer->color = listLineColors[static_cast<size_t>(itemIndex)];
    renderer->sortingOrder = isDemoCreated ? kOrderDemo : kOrderBehindLevel;
    object->SetActive(true);
    return object;
}

Engine::LineRenderer* HintController::InstantiateLine(int itemIndex, HintPosition fromPos, HintPosition toPos) {
    if (!ValidItem(itemIndex)) return nullptr;
    GameObject* object = lineHintGO ? GameObject::Instantiate(*lineHintGO, &transform())
                                    : GameObject::Create("LineHint", &transform());
    auto* line = object->GetComponent<Engine::LineRenderer>();
    if (!line) line = object->AddComponent<Engine::LineRenderer>();
    const Vec3 points[2] = {{fromPos.pos.x, fromPos.pos.y, 0.0f}, {toPos.pos.x, toPos.pos.y, 0.0f}};
    line->SetPositions(points);
    line->startColor = line->endColor = listLineColors[static_cast<size_t>(itemIndex)];
    line->startWidth = line->endWidth = GamePlayConstants::LineWidth;
    line->sortingOrder = isDemoCreated ? kOrderDemo : kOrderBehindLevel;
    object->SetActive(true);
    return line;
}

// --- Nudge -------------------------------------------------------------------------------

void HintController::FixedUpdate() {
    // The counter stands still while the game is not playing, so a pause does not bring the next
    // nudge closer.
    if (!suggestHint || !GameData::IsPlaying) return;
    timeCounter += Engine::World::Current().time().fixedDeltaTime;
    if (timeCounter > timeSuggestSleep) ShowSuggest();
}

// Sets the counter below the threshold by kTimeSuggestRepeat, so the pause between nudges stays
// the same whatever timeSuggestSleep is set to.
void HintController::ShowSuggest() {
    // Back to −6: the next nudge comes 16 s later.
    timeCounter = timeSuggestSleep - kTimeSuggestRepeat;
    SetAnimatorTrigger("Hint");
    Note("Nudge");
}

// GameOn is what turns the suggestion on again, so nudges stay off for the rest of the level.
void HintController::ForceStopSuggest() {
    suggestHint = false;
    SetAnimatorTrigger("Idle");
}

// Binds the button whose animator plays the nudge. An animator already on the button is used as it
// is and must itself answer the triggers "Idle" and "Hint"; otherwise one is built here.
void HintController::UseHintButton(GameObject& button) {
    Engine::Animator* animator = button.GetComponent<Engine::Animator>();
    if (!animator) {
        animator = button.AddComponent<Engine::Animator>();
        Engine::AnimatorState idle;
        idle.name = "Idle";
        Engine::AnimatorTrack punch;
        punch.property = Engine::AnimatorProperty::Scale;
        // Relative, so the button keeps its own scale; leaving the state mid-way puts it back.
        punch.relative = true;
        punch.ease = Engine::Ease::OutQuad;
        const float s = kNudgeSeconds;
        // Times are fractions of kNudgeSeconds and values are offsets from the button's scale. If
        // kNudgeScale were 0.3, the scale would go up by 0.3, down by 0.1, up by 0.05 and back to
        // its own size.
        punch.keys = {{0.0f, 0.0f}, {0.2f * s, kNudgeScale}, {0.5f * s, -kNudgeScale / 3.0f},
                      {0.75f * s, kNudgeScale / 6.0f}, {s, 0.0f}};
        Engine::AnimatorState hint;
        hint.name = "Hint";
        hint.clip.tracks = {punch};
        // The button returns to rest by itself after one play, so no second trigger is needed.
        hint.next = "Idle";
        animator->defaultState = "Idle";
        animator->states = {idle, hint};
        animator->anyStateTransitions = {{"Idle", "Idle"}, {"Hint", "Hint"}};
    }
    hintAnimator = animator;
}

void HintController::SetAnimatorTrigger(const char* trigger) {
    if (hintAnimator) hintAnimator->SetTrigger(trigger);
}

// --- Authoring -------------------------------------------------------------------------

void HintController::RefreshListIconAndDemoLine() {
    listHintIcon.assign(listItemCats.size(), {});
    listHintDemoFoot.assign(listItemCats.size(), {});
}

// Adds a marker at the end of a cat's list. The index is not checked here, so callers must have
// done it. iconIndex counts from 0, but the name and the label count from 1: the third marker has
// iconIndex 2 and shows "3".
GameObject* HintController::NewMarker(int itemIndex, Vec2 at) {
    auto& markers = listHintIcon[static_cast<size_t>(itemIndex)];
    const size_t before = markers.size();
    GameObject* object = GameObject::Instantiate(*MarkerTemplate(), AuthoringParent());
    object->SetName(MarkerName(itemIndex, before + 1));
    object->transform().SetPosition({at.x, at.y, 0.0f});
    auto* icon = object->GetComponent<HintIconPlus>();
    if (!icon) icon = object->AddComponent<HintIconPlus>();
    icon->Init(itemIndex, static_cast<int>(before), listLineColors[static_cast<size_t>(itemIndex)]);
    if (Engine::Transform* label = object->transform().Find("Label")) {
        if (auto* text = label->gameObject().GetComponent<Engine::TextRenderer>()) text->text = std::to_string(before + 1);
    }
    object->SetActive(true);
    markers.emplace_back(icon);
    return object;
}

void HintController::OnCatButtonClicked(int itemIndex) {
    if (!ValidItem(itemIndex) || static_cast<size_t>(itemIndex) >= listHintIcon.size()) return;
    // Set before the trail is drawn, so the new strip gets the demo's sorting order.
    isDemoCreated = true;
    NewMarker(itemIndex, kNewMarkerPosition.xy());
    AddNewDemoLineForItem(itemIndex);
}

// Draws only the strip that leads to the newest marker, so it must be called after NewMarker. The
// strip starts at the marker before it, or at the cat when the marker is the first.
void HintController::AddNewDemoLineForItem(int itemIndex) {
    if (!ValidItem(itemIndex) || static_cast<size_t>(itemIndex) >= listHintIcon.size()) return;
    const auto& markers = listHintIcon[static_cast<size_t>(itemIndex)];
    if (markers.empty() || !markers.back()) return;
    const Vec2 newest = markers.back()->transform().position().xy();
    const Vec2 previous = markers.size() >= 2 && markers[markers.size() - 2]
                              ? markers[markers.size() - 2]->transform().position().xy()
                              : CatPosition(itemIndex);
    // Drawn the way the player's hint goes, so the preview looks like the hint.
    if (GameObject* strip = InstantiateLineFoot(itemIndex, {previous}, {newest}, AuthoringParent())) {
        listHintDemoFoot[static_cast<size_t>(itemIndex)].emplace_back(strip);
    }
}

// Rebuilds a cat's whole trail from the cat through its markers, since moving or removing one
// marker changes the strips on both sides of it.
void HintController::RefreshDemoLineForItem(int itemIndex) {
    if (!ValidItem(itemIndex) || static_cast<size_t>(itemIndex) >= listHintIcon.size()) return;
    auto& trail = listHintDemoFoot[static_cast<size_t>(itemIndex)];
    for (const auto& strip : trail) Remove(strip.Get());
    trail.clear();
    Vec2 previous = CatPosition(itemIndex);
    for (const auto& marker : listHintIcon[static_cast<size_t>(itemIndex)]) {
        // previous is not moved for a skipped marker, so its neighbours are joined: with markers
        // A, B and C and B going, the strips run from the cat to A and from A to C.
        if (!marker || Dying(marker->gameObject())) continue;
        const Vec2 at = marker->transform().position().xy();
        if (GameObject* strip = InstantiateLineFoot(itemIndex, {previous}, {at}, AuthoringParent())) {
            trail.emplace_back(strip);
        }
        previous = at;
    }
}

void HintController::OnRefreshDemoAllClicked() {
    for (size_t i = 0; i < listHintIcon.size(); ++i) RefreshDemoLineForItem(static_cast<int>(i));
}

void HintController::OnRemoveHintIcon(int itemIndex, int /*iconIndex*/) {
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= listHintIcon.size()) return;
    // By identity, not by the index the marker was given: after one removal
    // the indices of the later markers would name the wrong ones.
    auto& markers = listHintIcon[static_cast<size_t>(itemIndex)];
    std::erase_if(markers, [](const Engine::Weak<HintIconPlus>& marker) {
        return !marker || marker->IsDestroyed() || marker->gameObject().IsDestroyPending();
    });
    // Null handles were erased just above, so each one left can be dereferenced. Renumbering
    // closes the gap that the removed marker left.
    for (size_t k = 0; k < markers.size(); ++k) markers[k]->iconIndex = static_cast<int>(k);
    // Nothing is rebuilt while the authoring objects themselves are going.
    if (IsDestroyed() || !createHintParent || createHintParent->IsDestroyPending()) return;
    RefreshDemoLineForItem(itemIndex);
}

void HintController::RemoveLastHintIcon(int itemIndex) {
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= listHintIcon.size()) return;
    auto& markers = listHintIcon[static_cast<size_t>(itemIndex)];
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        // Skips markers already on their way out, so a second click before the end of the frame
        // removes the next older one.
        if (*it && !Dying((*it)->gameObject())) {
            Remove(&(*it)->gameObject());
            break;
        }
    }
    // The marker tells us when it goes (end of frame); the trail follows now.
    RefreshDemoLineForItem(itemIndex);
}

void HintController::OnGetHintDemoClicked() {
    if (isShowing) Hide();
    if (!hintAvailable || !currentHintLevel) return;
    // Empties the lists first; otherwise the loaded markers would be added behind those already
    // placed.
    ClearDemo(false);
    isDemoCreated = true;
    for (const HintItem& item : currentHintLevel->ListItems) {
        const auto i = static_cast<size_t>(item.itemIndex);
        if (i >= listHintIcon.size()) continue;
        // Starts at 1 because position 0 is where the trail leaves the cat and gets no marker.
        // AuthoredHint puts the cat's position there again.
        for (size_t k = 1; k < item.ListPos.size(); ++k) {
            NewMarker(item.itemIndex, item.ListPos[k].pos);
            if (GameObject* strip =
                    InstantiateLineFoot(item.itemIndex, item.ListPos[k - 1], item.ListPos[k], AuthoringParent())) {
                listHintDemoFoot[i].emplace_back(strip);
            }
        }
    }
}

// Makes one item for each cat, in cat order. A cat without markers gets its own position only, for
// which Show draws no strip.
HintLevel HintController::AuthoredHint() const {
    HintLevel level{levelName, {}};
    for (size_t i = 0; i < listItemCats.size(); ++i) {
        HintItem item{static_cast<int>(i), {}};
        const Vec2 cat = CatPosition(static_cast<int>(i));
        item.ListPos.push_back({{HintFile::Rounded(cat.x), HintFile::Rounded(cat.y)}});
        if (i < listHintIcon.size()) {
            for (const auto& marker : listHintIcon[i]) {
                // Not the same test as for trails: an inactive marker is still saved as long as
                // its destroy is not pending.
                if (!marker || marker->IsDestroyed() || marker->gameObject().IsDestroyPending()) continue;
                const Vec2 at = marker->transform().position().xy();
                item.ListPos.push_back({{HintFile::Rounded(at.x), HintFile::Rounded(at.y)}});
            }
        }
        level.ListItems.push_back(std::move(item));
    }
    return level;
}

bool HintController::Save() {
    lastSaveError.clear();
    if (levelName.empty() || listItemCats.empty()) {
        lastSaveError = "no level with cats is being played";
    } else {
        // The hint in memory is replaced before the file is written, so after a failed write Show
        // still uses the new one in this session.
        const HintLevel level = AuthoredHint();
        auto existing = std::find_if(hintData.ListHints.begin(), hintData.ListHints.end(),
                                     [&](const HintLevel& h) { return h.levelName == levelName; });
        if (existing != hintData.ListHints.end()) {
            // Replaces the trails of an entry with the same name, so saving a level twice does not
            // add a second one.
            existing->ListItems = level.ListItems;
        } else {
            hintData.ListHints.push_back(level);
        }
        currentHintLevel = level;
        hintAvailable = true;
        if (pathEditor.empty()) {
            if (const auto file = Engine::Resources::FileFor(path)) pathEditor = file->string();
        }
        if (pathEditor.empty()) {
            lastSaveError = "no hint file: the content folder is not set";
        } else {
            // Success is judged by lastSaveError, which was cleared at the top: still empty at the
            // end means saved.
            HintFile::SaveLevel(pathEditor, level, &lastSaveError);
        }
    }
    if (!lastSaveError.empty()) std::cerr << "hint authoring: " << lastSaveError << "\n";
    if (panel_) {
        panel_->SetStatus(lastSaveError.empty() ? "saved " + levelName + " to " + pathEditor
                                                : "not saved: " + lastSaveError);
    }
    return lastSaveError.empty();
}

void HintController::SaveAndClear() {
    Save();
    TaskUtil::Schedule(this, [this] { ClearDemo(false); }, 0.3f);
}

// Empties the marker and trail lists, then destroys the authoring objects for a new level, or only
// hides them when the flag is false.
void HintController::ClearDemo(bool destroyOnStartLevel) {
    RefreshListIconAndDemoLine();
    if (!createHintParent) return;
    Engine::Transform& parent = createHintParent->transform();
    // The children are gathered first, so changing them in the second loop cannot disturb the
    // indexing.
    std::vector<GameObject*> children;
    for (size_t i = 0; i < parent.childCount(); ++i) children.push_back(&parent.GetChild(i).gameObject());
    for (GameObject* child : children) {
        if (destroyOnStartLevel) {
            GameObject::Destroy(child);
        } else {
            child->SetActive(false);
        }
    }
}

}  // namespace Halvex::Plink
