#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/BusSubscriptions.h"
#include "game/data/SkinType.h"
#include "game/level/HouseType.h"
#include "game/skins/SkinCatalogue.h"
#include "game/skins/SkinLinks.h"
#include "game/skins/SkinUnlocks.h"

namespace Halvex::Plink {

// The one long-lived keeper of the four skin slots (orange, green and purple
// cats, houses): loads the catalogue and the worn skins, activates skins,
// claims level-track skins through a rewarded ad, and tracks the progress
// toward the next level-track skin.
class SkinController final : public Engine::Component {
public:
    inline static Engine::Weak<SkinController> instance;
    inline static SkinLinks links;

    static constexpr float TimeResetClickReward = 2.0f;
    static constexpr int kLastUnlockFloor = 3;

    // --- Run-time state ----------------------------------------------------------
    bool isClickReward = false;
    SkinType nextUnlockSkinType = SkinType::Cat;
    int nextUnlockSkinId = -1;
    int nextUnlockLevelId = SkinUnlocks::kNone;
    int lastUnlockLevelId = kLastUnlockFloor;
    std::pair<int, int> nextUnlockPercent{0, 0};

    CatDataSO& CatSkinData() { return catalogue.cats; }
    HouseDataSO& HouseSkinData() { return catalogue.houses; }
    const CatSkinSO* CurrentCatSkin(CatType type) const;
    const CatSkinSO* CurrentCatOrangeSkin() const { return CurrentCatSkin(CatType::Orange); }
    const CatSkinSO* CurrentCatGreenSkin() const { return CurrentCatSkin(CatType::Green); }
    const CatSkinSO* CurrentCatPurpleSkin() const { return CurrentCatSkin(CatType::Purple); }
    const HouseSkinSO* CurrentHouseSkin() const { return currentHouseSkin; }
    SkinType NextUnlockSkinType() const { return nextUnlockSkinType; }
    int NextUnlockSkinId() const { return nextUnlockSkinId; }
    std::pair<int, int> NextUnlockPercent() const { return nextUnlockPercent; }
    int NextUnlockLevelId() const { return nextUnlockLevelId; }
    // The worn skin's name; the colour's plain skin without a controller.
    static std::string CatSkinNameFor(CatType type);
    // The picture of a house of that colour; null for the level's own.
    static std::shared_ptr<const Engine::Sprite> HouseSpriteFor(HouseType type);

    // Replaces the catalogue (content/skins.json by default) and reloads.
    void UseCatalogue(SkinCatalogue value);
    void LoadData();
    const CatSkinSO* GetCatSkinByName(CatType catType, std::string_view skinName, const CatSkinSO* skinDefault) const;
    const HouseSkinSO* GetHouseSkinByName(std::string_view skinName, const HouseSkinSO* skinDefault) const;
    void SetCatSkinActive(CatType catType, std::string_view oldSkinName, std::string_view newSkinName, std::string_view key);
    void SetHouseSkinActive(std::string_view oldSkinName, std::string_view newSkinName);
    void OnActiveNewSkin();
    void OnClaimNewSkin(SkinType skinType, int skinId);
    void ResetClickReward();
    void ProcessClaimNewCatSkinByRewardedAd();
    void ProcessClaimNewHouseSkinByRewardedAd();
    void ProcessClaimNewCatSkin();
    void ProcessClaimNewHouseSkin();
    void FindLastUnlockLevelId();
    void OnStartLevel();
    void SetLastUnlockLevelId();
    // A skip reaches a skin unlock: there is a next skin and its progress is at 100.
    bool UnlockDue() const { return nextUnlockSkinId > 0 && nextUnlockPercent.second >= 100; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<SkinController>(); }

private:
    struct PendingClaim {
        SkinType type;
        int id;
    };

    bool IsInstance() const { return instance.Get() == this; }
    // A catalogue whose pictures are drawn already.
    void UseDrawnCatalogue(SkinCatalogue value);
    void ActivateCat(int skinId);
    void ActivateHouse(int skinId);
    void GrantByRewardedAd(SkinType type);
    void TraceSlots(std::string_view why) const;
    static std::string_view SlotKey(CatType type);

    SkinCatalogue catalogue;
    const CatSkinSO* currentCat[3] = {nullptr, nullptr, nullptr};
    const HouseSkinSO* currentHouseSkin = nullptr;
    // The claim a shown rewarded ad pays for: set when the show is accepted.
    std::optional<PendingClaim> rewardedClaim;
    bool loaded = false;
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
