#pragma once

#include <cstdint>

#include "game/core/AQuibEvent.h"

// Every event of the game's bus, in one header: each is an empty class whose
// only content is its name and its base, so one file keeps the catalogue
// readable at a glance and one include gives a component all of them.
// Events carry no data: a raiser that has something to tell sets shared state
// (GameData) before it dispatches.

namespace Halvex::Plink {

// Level play.
class BeforeWinEvent final : public AQuibEvent<> {};
class BeforeLoseEvent final : public AQuibEvent<> {};
class StartMovingEvent final : public AQuibEvent<> {};
class StopAnimationEvent final : public AQuibEvent<> {};
class StartAnimationEvent final : public AQuibEvent<> {};
class ForceHidePiecesEvent final : public AQuibEvent<> {};

// Loading and start-up.
class FinishLoadingEvent final : public AQuibEvent<> {};
class ForceStopGameLoading final : public AQuibEvent<> {};
class StartGamePlayEvent final : public AQuibEvent<> {};

// Ads.
class AdManagerInitializedEvent final : public AQuibEvent<> {};
class FullscreenAdsShownEvent final : public AQuibEvent<> {};
class FullscreenAdsHiddenEvent final : public AQuibEvent<> {};
class IntersShowCompletedEvent final : public AQuibEvent<> {};
class BannerLoadedEvent final : public AQuibEvent<> {};

// Rewarded ads that paid, failed or were dismissed.
class OnRewardedAdsSkipEvent final : public AQuibEvent<> {};
class OnRewardedAdsHintEvent final : public AQuibEvent<> {};
class OnRewardedAdsEarnCoinEvent final : public AQuibEvent<> {};
class OnRewardedAdsWinMultiplyCoinEvent final : public AQuibEvent<> {};
class OnRewardedAdsClaimCatSkinEvent final : public AQuibEvent<> {};
class OnRewardedAdsClaimHouseSkinEvent final : public AQuibEvent<> {};
class OnRewardedShowFailEvent final : public AQuibEvent<> {};
class OnRewardedDismissedEvent final : public AQuibEvent<> {};
class OnRewardedTimeCounterChangeStatusEvent final : public AQuibEvent<> {};
class OnRewardedWinMultiplyCoinRunningResumeEvent final : public AQuibEvent<> {};

// Skins; the skin concerned is in GameData::SkinIdToProcess.
class OnClaimCatSkinEvent final : public AQuibEvent<> {};
class OnClaimHouseSkinEvent final : public AQuibEvent<> {};
class CatSkinActivedEvent final : public AQuibEvent<> {};
class HouseSkinActivedEvent final : public AQuibEvent<> {};
class SkinSuggestPopupClaimedEvent final : public AQuibEvent<> {};
class SkinSuggestPopupClosedEvent final : public AQuibEvent<> {};

// Interface.
class ResetAllChooseItemButtonEvent final : public AQuibEvent<> {};
class ContinuePlayingWhenHasConnectionEvent final : public AQuibEvent<> {};
class OnChangeValueNameChapterr final : public AQuibEvent<std::int32_t> {};

}  // namespace Halvex::Plink

namespace Halvex::Ads {

// Raised by the app-open ad manager.
class AppOpenAdLoadedEvent final : public Plink::AQuibEvent<> {};
class AppOpenAdDismissedEvent final : public Plink::AQuibEvent<> {};

}  // namespace Halvex::Ads
