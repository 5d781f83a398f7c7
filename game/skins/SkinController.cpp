/*
 * Keeps the worn skin of each slot in step with the store, pays out claimed skins and measures
 * progress toward the next level unlock. Awake obtains a checked and drawn catalogue and LoadData
 * resolves the stored names to pointers into it, so the catalogue must be in place before anything
 * is activated. A claim runs from OnClaimNewSkin through a reward event to a grant, which marks
 * the skin collected and activates it. The claim and activation steps pass the skin id through
 * GameData::SkinIdToProcess, and OnStartLevel must run before SetLastUnlockLevelId has a target to
 * move to.
 */
#include "game/skins/SkinController.h"

#include <array>
#include <cmath>
#include <iostream>
#include <mutex>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"
#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/ads/AdPlacement.h"
#include "game/core/Events.h"
#include "game/core/Keys.h"
#include "game/core/Signals.h"
#include "game/core/TaskUtil.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/services/GameAnalytics.h"

namespace Halvex::Plink {

namespace {

// What a broken or missing catalogue leaves: each slot's plain skin, owned.
SkinCatalogue FallbackCatalogue() {
    SkinCatalogue fallback;
    for (const auto& [type, name] : Engine::EnumNames<CatType>::values) {
        CatSkinSO skin;
        // These are skin names in the skeletons, written in lower case, unlike the colour names
        // they are chosen by.
        skin.SkinName = name == "Orange" ? "orange" : name == "Green" ? "green" : "purple";
        skin.catType = type;
        skin.isPreUnlocked = true;
        fallback.defaultCat[static_cast<int>(type)] = skin.SkinName;
        fallback.cats.ListCatSkin.push_back(skin);
    }
    HouseSkinSO house;
    house.SkinName = "classic";
    house.isPreUnlocked = true;
    fallback.houses.ListHouseSkin.push_back(house);
    // An empty entry for the one house: DrawPictures indexes this vector by house id and would
    // read past its end without it.
    fallback.houseSkeletonSkins.emplace_back();
    fallback.defaultHouse = house.SkinName;
    fallback.cats.Init();
    fallback.houses.Init();
    return fallback;
}

// The shipped catalogue checked against its skeletons, with its pictures
// drawn, for the whole process: every world (each level attempt of a checker
// or solver has its own) wakes a skin controller. Made anew when the
// catalogue's parse or a skeleton's changes; the entry holds them, so their
// addresses stay theirs while they are compared.
struct CheckedCatalogue {
    std::shared_ptr<const SkinCatalogue> parsed;
    std::array<std::shared_ptr<const Engine::SkeletonData>, 3> skeletons;
    std::shared_ptr<const SkinCatalogue> ready;
};

std::shared_ptr<const SkinCatalogue> CheckedAndDrawn(const std::shared_ptr<const SkinCatalogue>& parsed,
                                                     std::string& error) {
    static std::mutex mutex;
    static CheckedCatalogue kept;
    // Looked up on each call, so a reloaded skeleton shows up as a different pointer and the kept
    // catalogue no longer matches.
    const std::array<std::shared_ptr<const Engine::SkeletonData>, 3> skeletons{
        Engine::SkeletonDataCache::Find(SkinCatalogue::CatSkeleton),
        Engine::SkeletonDataCache::Find(SkinCatalogue::KittenSkeleton),
        Engine::SkeletonDataCache::Find(SkinCatalogue::HouseSkeleton)};
    {
        // The lock covers just the comparison, not the checking and drawing below. Two threads
        // that both miss will each draw a catalogue; the later one is kept and both results are
        // usable.
        std::lock_guard lock(mutex);
        if (kept.ready && kept.parsed == parsed && kept.skeletons == skeletons) return kept.ready;
    }
    // A failed check isn't remembered, so the next caller checks again and gets the reason as
    // well.
    if (!parsed->Check(&error)) return nullptr;
    // The parse is shared and const, so the pictures go into a copy.
    auto ready = std::make_shared<SkinCatalogue>(*parsed);
    ready->DrawPictures();
    std::lock_guard lock(mutex);
    kept = CheckedCatalogue{parsed, skeletons, ready};
    return ready;
}

// With its pictures drawn.
SkinCatalogue ShippedCatalogue() {
    std::string error;
    if (const std::shared_ptr<const SkinCatalogue> parsed = SkinCatalogue::LoadShared(&error)) {
        // Returned by value because the controller owns its catalogue: its slot pointers refer to
        // its own lists, not to the shared ones.
        if (const std::shared_ptr<const SkinCatalogue> ready = CheckedAndDrawn(parsed, error)) return *ready;
    }
    std::cerr << error << "; the cats and houses keep their plain skins\n";
    SkinCatalogue fallback = FallbackCatalogue();
    fallback.DrawPictures();
    return fallback;
}

}  // namespace

// --- Life ----------------------------------------------------------------------

void SkinController::Awake() {
    // A second controller removes its own object and leaves the first in charge, without loading a
    // catalogue.
    if (instance && !IsInstance()) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    // A catalogue handed in through UseCatalogue before waking is kept.
    if (!loaded) UseDrawnCatalogue(ShippedCatalogue());
}

void SkinController::OnEnable() {
    // A second controller never subscribes, so it can't answer a claim with its own empty
    // catalogue.
    if (!IsInstance()) return;
    bus.Subscribe<OnRewardedAdsClaimCatSkinEvent>(this, &SkinController::ProcessClaimNewCatSkinByRewardedAd);
    bus.Subscribe<OnRewardedAdsClaimHouseSkinEvent>(this, &SkinController::ProcessClaimNewHouseSkinByRewardedAd);
    bus.Subscribe<OnClaimCatSkinEvent>(this, &SkinController::ProcessClaimNewCatSkin);
    bus.Subscribe<OnClaimHouseSkinEvent>(this, &SkinController::ProcessClaimNewHouseSkin);
    bus.Subscribe<OnRewardedShowFailEvent>(this, &SkinController::ResetClickReward);
    bus.Subscribe<OnRewardedDismissedEvent>(this, &SkinController::ResetClickReward);
}

void SkinController::OnDisable() { bus.UnsubscribeAll(); }

void SkinController::OnDestroy() {
    // The test keeps a departing duplicate from clearing the pointer to the real controller.
    if (IsInstance()) instance.Reset();
}

void SkinController::UseCatalogue(SkinCatalogue value) {
    value.DrawPictures();
    UseDrawnCatalogue(std::move(value));
}

void SkinController::UseDrawnCatalogue(SkinCatalogue value) {
    // Replacing the lists leaves the old slot pointers dangling, so LoadData has to follow before
    // anything reads a slot.
    catalogue = std::move(value);
    loaded = true;
    LoadData();
}

// --- Slots ---------------------------------------------------------------------

std::string_view SkinController::SlotKey(CatType type) {
    switch (type) {
        case CatType::Green: return Keys::SkinCatGreenKey;
        case CatType::Purple: return Keys::SkinCatPurpleKey;
        case CatType::Orange: break;
    }
    // Orange and any value outside the enum share this key.
    return Keys::SkinCatOrangeKey;
}

const CatSkinSO* SkinController::CurrentCatSkin(CatType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < 3 ? currentCat[index] : nullptr;
}

std::string SkinController::CatSkinNameFor(CatType type) {
    if (SkinController* skins = instance.Get()) {
        if (const CatSkinSO* skin = skins->CurrentCatSkin(type)) return skin->SkinName;
    }
    const std::string_view* name = Engine::NameOf(type);
    std::string plain = name ? std::string(*name) : "Orange";
    // Skeleton skins start in lower case: "Green" becomes "green" by moving 'G' (71) up 32 to 'g'
    // (103). This needs a name that starts with an ASCII capital.
    plain[0] = static_cast<char>(plain[0] - 'A' + 'a');
    return plain;
}

std::shared_ptr<const Engine::Sprite> SkinController::HouseSpriteFor(HouseType type) {
    SkinController* skins = instance.Get();
    if (!skins || !skins->currentHouseSkin) return nullptr;
    return skins->currentHouseSkin->GetSpriteHouseByType(static_cast<int>(type));
}

void SkinController::LoadData() {
    catalogue.cats.Init();
    catalogue.houses.Init();
    for (const auto& [type, name] : Engine::EnumNames<CatType>::values) {
        const std::string_view key = SlotKey(type);
        // Null when the default names no skin of this colour; the slot then stays empty unless the
        // stored name is found.
        const CatSkinSO* fallback = catalogue.cats.GetSkinByName(type, catalogue.defaultCat[static_cast<int>(type)]);
        const CatSkinSO* skin = GetCatSkinByName(type, GameData::GetSkinName(key, ""), fallback);
        // Points into the catalogue's own list, so adding or removing skins there can leave the
        // slot dangling until the next LoadData.
        currentCat[static_cast<int>(type)] = skin;
        // A store with two worn skins in one slot keeps only the slot's.
        catalogue.cats.KeepOnlyActive(type, skin ? skin->SkinName : "");
        // Writes back the name that was settled on, so a stored name the catalogue no longer has
        // is replaced by the default.
        if (skin) GameData::SetSkinName(key, skin->SkinName);
    }
    currentHouseSkin = GetHouseSkinByName(GameData::GetSkinName(Keys::SkinHouseKey, ""),
                                          catalogue.houses.GetSkinByName(catalogue.defaultHouse));
    catalogue.houses.KeepOnlyActive(currentHouseSkin ? currentHouseSkin->SkinName : "");
    if (currentHouseSkin) GameData::SetSkinName(Keys::SkinHouseKey, currentHouseSkin->SkinName);
    FindLastUnlockLevelId();
    TraceSlots("load");
}

const CatSkinSO* SkinController::GetCatSkinByName(CatType catType, std::string_view skinName,
                                                  const CatSkinSO* skinDefault) const {
    // An empty or unknown name gives skinDefault, which may itself be null.
    if (skinName.empty()) return skinDefault;
    const CatSkinSO* skin = catalogue.cats.GetSkinByName(catType, skinName);
    return skin ? skin : skinDefault;
}

const HouseSkinSO* SkinController::GetHouseSkinByName(std::string_view skinName, const HouseSkinSO* skinDefault) const {
    if (skinName.empty()) return skinDefault;
    const HouseSkinSO* skin = catalogue.houses.GetSkinByName(skinName);
    return skin ? skin : skinDefault;
}

// The slot key and both flags reach the store in one flush.
void SkinController::SetCatSkinActive(CatType catType, std::string_view oldSkinName, std::string_view newSkinName,
                                      std::string_view key) {
    catalogue.cats.SetActive(catType, oldSkinName == newSkinName ? std::string_view{} : oldSkinName, newSkinName);
    GameData::SetSkinName(key, newSkinName);
}

void SkinController::SetHouseSkinActive(std::string_view oldSkinName, std::string_view newSkinName) {
    // Choosing the worn house again passes an empty old name; otherwise HouseDataSO::SetActive
    // would match the old name first and switch the flag off.
    catalogue.houses.SetActive(oldSkinName == newSkinName ? std::string_view{} : oldSkinName, newSkinName);
    GameData::SetSkinName(Keys::SkinHouseKey, newSkinName);
}

void SkinController::OnActiveNewSkin() {
    // Works on the type and id that the caller left in GameData; any type other than House is
    // treated as a cat.
    if (GameData::SkinTypeToActive == SkinType::House) {
        ActivateHouse(GameData::SkinIdToProcess);
    } else {
        ActivateCat(GameData::SkinIdToProcess);
    }
}

void SkinController::ActivateCat(int skinId) {
    const CatSkinSO* skin = catalogue.cats.At(skinId);
    if (!skin) return;
    // Only the skin worn in the same colour's slot is replaced: a new green skin leaves orange and
    // purple alone.
    const CatSkinSO* worn = CurrentCatSkin(skin->catType);
    SetCatSkinActive(skin->catType, worn ? worn->SkinName : "", skin->SkinName, SlotKey(skin->catType));
    currentCat[static_cast<int>(skin->catType)] = skin;
    TraceSlots("activation");
    // Dispatched last, when the store and the slot both hold the new skin, so a listener that asks
    // for the current skin gets this one.
    Signals::Get<CatSkinActivedEvent>().Dispatch();
}

void SkinController::ActivateHouse(int skinId) {
    const HouseSkinSO* skin = catalogue.houses.At(skinId);
    if (!skin) return;
    SetHouseSkinActive(currentHouseSkin ? currentHouseSkin->SkinName : "", skin->SkinName);
    // The slot is updated after the store call, which still needs the previous skin's name, and
    // before the event, whose listeners may read it.
    currentHouseSkin = skin;
    TraceSlots("activation");
    Signals::Get<HouseSkinActivedEvent>().Dispatch();
}

void SkinController::TraceSlots(std::string_view why) const {
    // An empty slot is recorded as an empty name.
    auto name = [](const SkinSO* skin) { return skin ? skin->SkinName : std::string(); };
    Engine::Trace::Record(Engine::Trace::kState, {{"skins", std::string(why)},
                                                  {"orange", name(currentCat[0])},
                                                  {"green", name(currentCat[1])},
                                                  {"purple", name(currentCat[2])},
                                                  {"house", name(currentHouseSkin)}});
}

// --- Claims --------------------------------------------------------------------

void SkinController::OnClaimNewSkin(SkinType skinType, int skinId) {
    // Further taps are ignored while a claim is open. The flag drops on a grant, on a failed or
    // dismissed ad, or after the delay below when no ad could be shown.
    if (isClickReward) return;
    isClickReward = true;
    GameData::SkinIdToProcess = skinId;
    const bool house = skinType == SkinType::House;
    if (links.IsTestApp()) {
        // The test app skips the ad and raises the reward event itself. The claim has to be noted
        // first, since GrantByRewardedAd pays nothing without one.
        rewardedClaim = PendingClaim{skinType, skinId};
        if (house) {
            Signals::Get<OnRewardedAdsClaimHouseSkinEvent>().Dispatch();
        } else {
            Signals::Get<OnRewardedAdsClaimCatSkinEvent>().Dispatch();
        }
        return;
    }
    const std::string_view placement = house ? Ads::AdPlacement::ClaimHouseSkin : Ads::AdPlacement::ClaimCatSkin;
    if (Utils::RewardedAdsAvailable() && Ads::AdManagerFactory::GetAdManager().ShowRewardedVideoAd(placement)) {
        // Noted only once the ad manager accepts the show, so a refused ad leaves no claim behind.
        rewardedClaim = PendingClaim{skinType, skinId};
        Analytics::GameAnalytics::SendRewardedCalledToAttribution();
        return;
    }
    links.ShowPopupNoAds();
    // No claim is pending on this path; the tap lock merely stays on for TimeResetClickReward, so
    // the popup isn't raised again by quick repeated taps.
    TaskUtil::Schedule(this, [this] { ResetClickReward(); }, TimeResetClickReward);
}

void SkinController::ResetClickReward() {
    isClickReward = false;
    // Drops the pending claim too, so a reward event that arrives afterwards pays nothing.
    rewardedClaim.reset();
}

void SkinController::ProcessClaimNewCatSkinByRewardedAd() { GrantByRewardedAd(SkinType::Cat); }

void SkinController::ProcessClaimNewHouseSkinByRewardedAd() { GrantByRewardedAd(SkinType::House); }

// Only the claim the ad was shown for is paid, whatever was tapped since.
void SkinController::GrantByRewardedAd(SkinType type) {
    // A reward of the other type is ignored and leaves the pending claim in place.
    if (!rewardedClaim || rewardedClaim->type != type) return;
    const int id = rewardedClaim->id;
    const int size = type == SkinType::House ? static_cast<int>(catalogue.houses.ListHouseSkin.size())
                                             : static_cast<int>(catalogue.cats.ListCatSkin.size());
    if (id < 0 || id >= size) return;
    // Cleared before the grant, so a second reward event for the same ad finds nothing to pay.
    rewardedClaim.reset();
    // Set again from the claim because the shared id may have changed while the ad was running,
    // and the grant below reads it.
    GameData::SkinIdToProcess = id;
    if (type == SkinType::House) {
        ProcessClaimNewHouseSkin();
    } else {
        ProcessClaimNewCatSkin();
    }
    isClickReward = false;
    links.UpdateTotalRewardedAds();
}

void SkinController::ProcessClaimNewCatSkin() {
    // Also runs directly on OnClaimCatSkinEvent, in which case whoever dispatches the event must
    // have set SkinIdToProcess.
    const CatSkinSO* skin = catalogue.cats.At(GameData::SkinIdToProcess);
    if (!skin) return;
    // Marked as collected first, so the skin is already owned when activation notifies its
    // listeners.
    skin->SetCollected(true);
    ActivateCat(GameData::SkinIdToProcess);
}

void SkinController::ProcessClaimNewHouseSkin() {
    const HouseSkinSO* skin = catalogue.houses.At(GameData::SkinIdToProcess);
    if (!skin) return;
    skin->SetCollected(true);
    ActivateHouse(GameData::SkinIdToProcess);
}

// --- The level track -------------------------------------------------------------

void SkinController::FindLastUnlockLevelId() {
    // A stored level wins over the derived one. Without it the highest of both lists and the floor
    // counts: 10 from the cats and 7 from the houses give 10. The derived level isn't stored here.
    if (GameData::HasSkinLevelUnlock()) {
        lastUnlockLevelId = GameData::GetSkinLevelUnlock(kLastUnlockFloor);
        return;
    }
    lastUnlockLevelId = std::max({catalogue.cats.FindLastUnlock(), catalogue.houses.FindLastUnlock(), kLastUnlockFloor});
}

void SkinController::OnStartLevel() {
    const int L = GameData::UserLevelMax();
    const int shown = GameData::LevelIdDisplay();
    nextUnlockPercent = {0, 0};
    // Progress counts only on a level past the last unlock and not below the player's highest.
    // With a last unlock of 10 and a highest level of 14, replaying level 12 shows no next skin.
    if (!(lastUnlockLevelId < shown && shown >= L)) {
        nextUnlockSkinId = -1;
        return;
    }
    nextUnlockSkinType = SkinType::Cat;
    nextUnlockSkinId = catalogue.cats.FindNextUnlock(L);
    const int h = catalogue.houses.FindNextUnlock(L);
    // Id 0 is the default skin and never a track reward, hence the test for 1 or more. Without a
    // cat the level becomes kNone, which lets a house with a lower level win below.
    nextUnlockLevelId = nextUnlockSkinId >= 1 ? catalogue.cats.At(nextUnlockSkinId)->levelUnlock : SkinUnlocks::kNone;
    // Strictly lower, so a cat and a house due at the same level resolve to the cat.
    if (h >= 1 && catalogue.houses.At(h)->levelUnlock < nextUnlockLevelId) {
        nextUnlockSkinType = SkinType::House;
        nextUnlockSkinId = h;
        nextUnlockLevelId = catalogue.houses.At(h)->levelUnlock;
    } else if (nextUnlockSkinId < 1) {
        return;
    }
    const int span = nextUnlockLevelId - lastUnlockLevelId;
    // Guards the divisions below against a zero or negative span; the percentages then stay at 0.
    if (span < 1) return;
    // Progress before and after this level. With the last unlock at 10 and the next at 14, level
    // 12 goes from 25 to 50, and level 14 from 75 to 100, where UnlockDue turns true.
    const float before = static_cast<float>(L - lastUnlockLevelId - 1) / static_cast<float>(span) * 100.0f;
    const float after = static_cast<float>(L - lastUnlockLevelId) / static_cast<float>(span) * 100.0f;
    // When the highest level equals the last unlock, the first figure would be negative (-25 for a
    // span of 4), so it is held at 0.
    nextUnlockPercent = {std::max(0, static_cast<int>(std::floor(before))), static_cast<int>(std::floor(after))};
}

// Moves only onto a real next unlock, so progress toward the one after it can start.
void SkinController::SetLastUnlockLevelId() {
    if (nextUnlockSkinId < 1 || nextUnlockLevelId >= SkinUnlocks::kNone) return;
    lastUnlockLevelId = nextUnlockLevelId;
    // Stored so that the next load starts from this level instead of deriving one. The nextUnlock
    // fields keep the reached target until OnStartLevel runs again.
    GameData::SetSkinLevelUnlock(lastUnlockLevelId);
}

}  // namespace Halvex::Plink
