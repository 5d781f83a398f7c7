/*
 * Checks that Signals::Get gives one lasting instance per event class, and that the listeners on
 * it follow the lives of their components. The first test turns a list of event types into
 * addresses and compares them. The scene tests send SceneProbeEvent to two kinds of component:
 * Subscriber, which adds and removes its listener through BusSubscriptions, and Forgetful, which
 * adds straight to the event and leaves the rest to its own destruction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/BusSubscriptions.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"

using namespace Halvex::Plink;

namespace {

// Carries event types as a parameter pack and holds no data; the functions below deduce the types
// from an empty value of it.
template <class... Events>
struct EventList {};

using NoArgumentEvents = EventList<
    BeforeWinEvent, BeforeLoseEvent, StartMovingEvent, StopAnimationEvent, StartAnimationEvent,
    ForceHidePiecesEvent, FinishLoadingEvent, ForceStopGameLoading, StartGamePlayEvent, AdManagerInitializedEvent,
    FullscreenAdsShownEvent, FullscreenAdsHiddenEvent, IntersShowCompletedEvent, BannerLoadedEvent,
    Halvex::Ads::AppOpenAdLoadedEvent, Halvex::Ads::AppOpenAdDismissedEvent, OnRewardedAdsSkipEvent,
    OnRewardedAdsHintEvent, OnRewardedAdsEarnCoinEvent, OnRewardedAdsWinMultiplyCoinEvent,
    OnRewardedAdsClaimCatSkinEvent, OnRewardedAdsClaimHouseSkinEvent, OnRewardedShowFailEvent,
    OnRewardedDismissedEvent, OnRewardedTimeCounterChangeStatusEvent, OnRewardedWinMultiplyCoinRunningResumeEvent,
    OnClaimCatSkinEvent, OnClaimHouseSkinEvent, CatSkinActivedEvent, HouseSkinActivedEvent,
    SkinSuggestPopupClaimedEvent, SkinSuggestPopupClosedEvent, ResetAllChooseItemButtonEvent,
    ContinuePlayingWhenHasConnectionEvent>;

template <class... Events>
constexpr bool AllWithoutArgument(EventList<Events...>) {
    // The fold joins the checks with &&, so a single class with another argument list makes the
    // result false and stops the build at the static_assert.
    return (std::is_base_of_v<AQuibEvent<>, Events> && ...);
}
static_assert(AllWithoutArgument(NoArgumentEvents{}));
// This event carries an integer, so it cannot stand in the list above and is named separately in
// InstancesOf.
static_assert(std::is_base_of_v<AQuibEvent<std::int32_t>, OnChangeValueNameChapterr>);

template <class... Events>
std::vector<const IQuibEvent*> InstancesOf(EventList<Events...>) {
    // Each address converts to the common base, so one vector can hold events of different
    // classes.
    return {&Signals::Get<Events>()..., &Signals::Get<OnChangeValueNameChapterr>()};
}

TEST(Signals, EachEventClassHasExactlyOneInstance) {
    const std::vector<const IQuibEvent*> first = InstancesOf(NoArgumentEvents{});
    const std::vector<const IQuibEvent*> again = InstancesOf(NoArgumentEvents{});
    EXPECT_EQ(first, again) << "the same class gives the same instance";
    // A set drops equal addresses, so two classes sharing an instance would make it smaller than
    // the vector. Naming a class twice in the list would fail here too.
    EXPECT_EQ(std::set<const IQuibEvent*>(first.begin(), first.end()).size(), first.size())
        << "different classes, even without fields, give different instances";
}

// Test-only event, so the scene test shares no listeners with other tests.
class SceneProbeEvent final : public AQuibEvent<> {};

using Log = std::vector<std::string>;

// Listens while enabled, as every component of the game does.
class Subscriber final : public Engine::Component {
public:
    Subscriber(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    // bus_ records what it adds, so OnDisable can take it back without naming the event or the
    // method again.
    void OnEnable() override { bus_.Subscribe<SceneProbeEvent>(this, &Subscriber::OnProbe); }
    void OnDisable() override { bus_.UnsubscribeAll(); }
    void OnProbe() { log_->push_back(name_); }

private:
    BusSubscriptions bus_;
    Log* log_;
    std::string name_;
};

// Adds its listener and forgets to remove it.
class Forgetful final : public Engine::Component {
public:
    explicit Forgetful(Log* log) : log_(log) {}
    void OnEnable() override { Signals::Get<SceneProbeEvent>().AddListener(this, &Forgetful::OnProbe); }
    void OnProbe() { log_->push_back("forgetful"); }

private:
    Log* log_;
};

class SignalsSceneTest : public ::testing::Test {
protected:
    // The instance outlives each test, so listeners left by an earlier one would be called in this
    // one.
    void SetUp() override { Signals::Get<SceneProbeEvent>().CleanHandlers(); }
    // Runs before the world member is destroyed, so components disabled at the world's end find
    // their entries already gone.
    void TearDown() override { Signals::Get<SceneProbeEvent>().CleanHandlers(); }

    Log Dispatched() {
        log.clear();
        Signals::Get<SceneProbeEvent>().Dispatch();
        return log;
    }

    Log log;  // outlives the world, whose end still disables components
    Engine::World world;
};

TEST_F(SignalsSceneTest, InstancesAndListenersSurviveASceneChangeButNotTheirDisabledOwners) {
    world.scenes().CreateScene("Loading");
    Engine::GameObject* survivor = Engine::GameObject::Create("survivor");
    survivor->AddComponent<Subscriber>(&log, "survivor");
    // Without this the object would go with the Loading scene once GamePlay replaces it.
    Engine::GameObject::DontDestroyOnLoad(survivor);
    // The component is enabled on being added and then disabled, so its entry has come and gone
    // before the first dispatch.
    Engine::GameObject::Create("disabled")->AddComponent<Subscriber>(&log, "disabled")->SetEnabled(false);
    Engine::GameObject::Create("unloaded")->AddComponent<Subscriber>(&log, "unloaded");
    Engine::GameObject::Create("forgetful")->AddComponent<Forgetful>(&log);
    // The callback runs when the scene is loaded, not when it is registered, so newcomer is absent
    // from the first dispatch.
    world.scenes().RegisterScene("GamePlay", [this](Engine::Scene&) {
        Engine::GameObject::Create("newcomer")->AddComponent<Subscriber>(&log, "newcomer");
        return true;
    });
    const SceneProbeEvent* before = &Signals::Get<SceneProbeEvent>();
    EXPECT_EQ(Dispatched(), (Log{"survivor", "unloaded", "forgetful"}));

    ASSERT_NE(world.scenes().LoadSceneAsync("GamePlay"), nullptr);
    world.TickFrames(2);
    ASSERT_EQ(world.scenes().GetActiveScene()->name(), "GamePlay");

    EXPECT_EQ(&Signals::Get<SceneProbeEvent>(), before);
    // unloaded left the bus through OnDisable; forgetful never removed its entry, which dropped
    // out with the component.
    EXPECT_EQ(Dispatched(), (Log{"survivor", "newcomer"}));
    EXPECT_EQ(Signals::Get<SceneProbeEvent>().ListenerCount(), 2);
}

TEST_F(SignalsSceneTest, SubscriptionsFollowEnablingAndACopyNeverRemovesItsOriginalsListeners) {
    Engine::GameObject* object = Engine::GameObject::Create("subscriber");
    auto* subscriber = object->AddComponent<Subscriber>(&log, "original");
    EXPECT_EQ(Dispatched(), (Log{"original"}));
    // An entry left behind by disabling would log the name twice after enabling again; the second
    // round shows that nothing builds up.
    for (int round = 0; round < 2; ++round) {
        subscriber->SetEnabled(false);
        EXPECT_EQ(Dispatched(), Log{}) << "round " << round;
        subscriber->SetEnabled(true);
        EXPECT_EQ(Dispatched(), (Log{"original"})) << "re-enabled listens once, round " << round;
    }

    BusSubscriptions original;
    // Adds a second entry for the same component and method beside the one Subscriber made itself,
    // so the name is logged twice until it is removed.
    original.Subscribe<SceneProbeEvent>(subscriber, &Subscriber::OnProbe);
    // The copy starts empty. If it took over the records, both objects would claim the same entry,
    // and UnsubscribeAll on the copy would silence a listener that the original still holds.
    BusSubscriptions copy = original;
    EXPECT_TRUE(copy.empty());
    copy.UnsubscribeAll();
    EXPECT_EQ(Dispatched(), (Log{"original", "original"})) << "the copy removed nothing";
    original.UnsubscribeAll();
    EXPECT_EQ(Dispatched(), (Log{"original"}));
}

}  // namespace
