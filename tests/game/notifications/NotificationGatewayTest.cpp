/*
 * Tests the gateway that turns a list of days into reminder notifications, together with the
 * language lookup for texts. The gateway works through a manager on the same game object: about
 * one second after it starts it cancels what was scheduled and sends one reminder per day in its
 * list, and it can also send single notifications on request. Tests set the gateway's fields
 * before the first frame, let time run and read the outcome from the service and the trace.
 * Parsing of the days and the choice of language are checked without a world.
 */
#include "game/notifications/NotificationGateway.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "game/core/Strings.h"
#include "sdk/ContentLocalization.h"
#include "tests/game/notifications/NotificationFixture.h"

namespace {

using Halvex::Notifications::LocalNotificationsManager;
using Halvex::Plink::NotificationGateway;

TEST(NotificationGatewayDays, OnlyUsableDaysAreRead) {
    // An empty list and no list are different answers: an empty vector is a valid setting, while
    // nullopt means the text held no usable list. In the mixed case 3650 is kept and 3651 dropped,
    // and the entries of other types are skipped without spoiling the rest.
    const struct {
        const char* config;
        std::optional<std::vector<float>> days;
    } cases[] = {
        {R"({"NotificationGateway": {"notificationDays": [1, 3, 7]}})", std::vector<float>{1, 3, 7}},
        {R"({"NotificationGateway": {"notificationDays": []}})", std::vector<float>{}},
        {R"({"NotificationGateway": {"notificationDays": [0.5, -1, 3651, "2", null, 3650]}})",
         std::vector<float>{0.5f, 3650}},
        {R"({"NotificationGateway": {"notificationDays": 3}})", std::nullopt},
        {R"({"GameConfig": {}})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NotificationGateway::ReadDays(c.config), c.days) << c.config;
    // The limits just missed on either side, and the values that are not finite; a plain range
    // test written the wrong way round would let NaN through.
    for (double day : {std::nan(""), HUGE_VAL, -HUGE_VAL, -1e-9, 3650.0001}) EXPECT_FALSE(NotificationGateway::IsUsableDay(day)) << day;
}

class GatewayTest : public NotificationTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // This is static and outlives a test, so it is set for each one.
        NotificationGateway::localization = nullptr;  // the built-in texts, whatever the machine's language
        object = Engine::GameObject::Create("AppManager");
        // The gateway uses the manager beside it, so the manager is added to the object before any
        // gateway.
        object->AddComponent<LocalNotificationsManager>();
    }
    // Call it before ticking the world: the fields are filled in after AddComponent but have to be
    // in place when the gateway starts. With the path cleared, the days given here are the ones in
    // effect.
    NotificationGateway* AddGateway(std::vector<float> days) {
        auto* gateway = object->AddComponent<NotificationGateway>();
        gateway->configPath.clear();
        gateway->notificationDays = std::move(days);
        return gateway;
    }
    Engine::GameObject* object = nullptr;
};

TEST_F(GatewayTest, OneSecondInItReplacesEverythingWithOneReminderPerDay) {
    // The service refuses unknown channels, and the gateway that would use this one has not been
    // added yet.
    service->RegisterNotificationChannel(ServiceChannel(std::string(NotificationGateway::ChannelId)));
    Sdk::NotificationRecord earlier;
    earlier.fireTime = In(5 * 86400);
    service->SendNotification(earlier, std::string(NotificationGateway::ChannelId));  // an earlier start's
    // Drops the trace of the send above, so the sends counted later are the gateway's own.
    Engine::Trace::Clear();
    AddGateway({1, 3});
    // 0.9 s is just short of the one second wait, and the further 0.2 s takes it to 1.1 s, just
    // past.
    world->TickSeconds(0.9);
    EXPECT_TRUE(Events("cancel-all").empty());
    world->TickSeconds(0.2);
    ASSERT_EQ(Events("cancel-all").size(), 1u);
    EXPECT_EQ(Events("cancel-all")[0]["count"], 1);
    const auto sends = Events("send");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_NEAR(sends[0]["inSeconds"].get<double>(), 86400, 1e-3);
    EXPECT_NEAR(sends[1]["inSeconds"].get<double>(), 3 * 86400, 1e-3);
    for (const auto& e : service->Scheduled()) {
        EXPECT_EQ(e.channel, NotificationGateway::ChannelId);
        EXPECT_EQ(e.record.title, "Whiskerby");
        EXPECT_EQ(e.record.smallIcon, "small_icon");
        EXPECT_EQ(e.record.largeIcon, "large_icon");
        // The text may be any of the built-in bodies, so the test asks for membership and not for
        // a certain one.
        const auto& bodies = Halvex::Plink::Strings::NotificationBodies;
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), e.record.text), bodies.end()) << e.record.text;
    }
}

TEST_F(GatewayTest, AnEmptyListOnlyCancels) {
    // With no days the old reminders must still go, which is how an empty list switches reminders
    // off.
    AddGateway({});
    world->TickSeconds(1.2);
    EXPECT_EQ(Events("cancel-all").size(), 1u);
    EXPECT_TRUE(Events("send").empty());
}

TEST_F(GatewayTest, SendsOnTheGivenChannelOrTheGameOne) {
    auto* gateway = AddGateway({});
    // One frame lets the gateway and the manager start, so the game's channel exists before the
    // sends. It is far short of a second, so the cancelling step has not come yet.
    world->TickFrames(1);
    service->RegisterNotificationChannel(ServiceChannel("news"));
    gateway->SendNotification("a", "b", In(60));
    // Every optional argument is given here, while the call before leaves them out and so falls
    // back to the game's channel.
    gateway->SendNotification("a", "b", In(60), 3, false, "news", "tiny", "big");
    const auto& sent = service->Scheduled();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].channel, NotificationGateway::ChannelId);
    EXPECT_EQ(sent[1].channel, "news");
    EXPECT_EQ(sent[1].record.number, 3);
    EXPECT_EQ(sent[1].record.smallIcon, "tiny");
    EXPECT_EQ(sent[1].record.largeIcon, "big");
}

TEST_F(GatewayTest, WithoutAManagerBesideItTheGatewayDoesNothing) {
    Engine::GameObject* alone = Engine::GameObject::Create("Alone");
    auto* gateway = alone->AddComponent<NotificationGateway>();
    gateway->configPath.clear();
    // Long enough for the one second step to have run, had there been a manager.
    world->TickSeconds(1.5);
    gateway->SendNotification("a", "b", In(60));
    EXPECT_TRUE(Events("send").empty());
    EXPECT_TRUE(Events("channel").empty());
}

TEST_F(GatewayTest, TextsComeFromTheLanguageWithTheBuiltInOnesAsFallback) {
    // The resource root is global, so it is kept and put back at the end. The checks between are
    // EXPECTs, which carry on after a failure and so still reach the restore.
    const std::filesystem::path root = Engine::Resources::Root();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    Sdk::ContentLocalization french;
    french.UseLanguage("fr");
    EXPECT_EQ(french.Translate("Body_0", "Meoww! I miss you."), "Miaou ! Tu me manques.");
    EXPECT_EQ(french.Translate("Body_99", "fallback"), "fallback");
    Sdk::ContentLocalization unknown;
    unknown.UseLanguage("xx");
    EXPECT_EQ(unknown.Translate("Body_1", "?"), "Let's take a break!") << "a language without a file reads English";
    Engine::Resources::SetRoot(root);
}

TEST(ContentLocalizationLanguage, ComesFromTheEnvironment) {
    const struct {
        const char* lang;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"fr", "fr"}, {"C", "en"}, {"POSIX", "en"}, {"../../etc", "en"}, {"", "en"}};
    const char* saved[] = {getenv("LANGUAGE"), getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG")};
    // The values are copied because setenv and unsetenv may invalidate what getenv returned. After
    // this the saved pointers serve only to tell a variable that was unset from one that was
    // empty.
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : "",
                                saved[3] ? saved[3] : ""};
    // These would take part in choosing the language, so they are removed to let LANG alone
    // decide.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Sdk::ContentLocalization::LanguageFromEnvironment(), c.language) << c.lang;
    }
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // A variable that was not set is unset again; setting it to an empty string would leave the
    // process in a different state.
    for (int i = 0; i < 4; ++i) saved[i] ? setenv(names[i], keep[i].c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
