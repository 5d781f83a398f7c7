/*
 * Checks the binary form of a notification queue in both directions: two sample notifications are
 * encoded, written and read back field by field, then the same bytes are cut short or altered to
 * see that decoding refuses them. A refusal is an empty optional with an error text from the
 * in-memory decoder, while the file reader puts its reason on stderr. The fixture supplies the
 * platform that decoding takes and keeps the last error text.
 */
#include "game/notifications/DefaultSerializer.h"

#include <fstream>

#include "game/notifications/AndroidNotificationsPlatform.h"
#include "tests/game/notifications/NotificationFixture.h"

namespace {

using Halvex::Notifications::DefaultSerializer;
using Halvex::Notifications::IGameNotification;
using Halvex::Notifications::PendingNotification;
using Halvex::Notifications::Android::AndroidNotificationsPlatform;

class SerializerTest : public NotificationTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        platform = std::make_unique<AndroidNotificationsPlatform>(*service);
    }
    void TearDown() override {
        // The platform was built on *service, which the base TearDown destroys, so it has to go
        // first.
        platform.reset();
        Fixture::TearDown();
    }
    // The first notification sets every compared field, with a negative id to prove the sign
    // survives. The second leaves its fields at their defaults and has no badge, so absent values
    // go through the format too.
    std::vector<std::shared_ptr<PendingNotification>> Two() {
        auto a = platform->CreateNotification();
        a->SetId(-3);
        a->SetTitle("Whiskerby");
        a->SetBody(std::string(200, 'x'));  // a length that takes two bytes
        a->SetGroup("main");
        a->SetBadgeNumber(4);
        a->SetDeliveryTime(In(86400));
        auto b = platform->CreateNotification();
        // Without this a fresh notification reads 0, which is a badge number and not an absent
        // one.
        b->SetBadgeNumber(std::nullopt);
        return {std::make_shared<PendingNotification>(a), std::make_shared<PendingNotification>(b)};
    }
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> Decode(std::string_view bytes) {
        // Clearing first means an error text seen after the call belongs to this decode and not to
        // an earlier refusal.
        error.clear();
        return DefaultSerializer::Decode(bytes, *platform, error);
    }
    std::unique_ptr<AndroidNotificationsPlatform> platform;
    std::string error;
};

TEST_F(SerializerTest, AQueueReadsBackAsItWasWritten) {
    const auto written = Two();
    DefaultSerializer file(dir / "notifications.bin");
    EXPECT_EQ(file.Deserialize(*platform), std::nullopt) << "no file: none";
    ASSERT_TRUE(file.Serialize(written));
    const auto read = file.Deserialize(*platform);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const IGameNotification& w = *written[i]->Notification();
        const IGameNotification& r = *(*read)[i];
        EXPECT_EQ(r.Id(), w.Id());
        EXPECT_EQ(r.Title(), w.Title());
        EXPECT_EQ(r.Body(), w.Body());
        EXPECT_EQ(r.Group(), w.Group());
        EXPECT_EQ(r.BadgeNumber(), w.BadgeNumber());
        EXPECT_EQ(r.DeliveryTime(), w.DeliveryTime());
    }
    // The explicit length 5 is needed because the literal holds zero bytes, which would otherwise
    // end the string at once. Two records give the count bytes 2, 0, 0, 0.
    const std::string bytes = DefaultSerializer::Encode(written);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\0\2\0\0\0", 5)) << "version 0, then the count, little-endian";
}

TEST_F(SerializerTest, EveryCutOfAQueueIsRefused) {
    const std::string bytes = DefaultSerializer::Encode(Two());
    // The loop stops one byte short of the full size, as the whole text is valid; size 0 covers
    // empty input.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(Decode(bytes.substr(0, size)), std::nullopt) << size << " of " << bytes.size() << " bytes";
    }
}

TEST_F(SerializerTest, MalformedHeadersAndFieldsAreRefused) {
    const std::string good = DefaultSerializer::Encode(Two());
    // Overwrites as many bytes as the replacement has, so the total length and the position of
    // everything after it stay the same. The offsets follow the layout: version at 0, count at 1
    // to 4, first record from 5. A change to the format has to move them.
    auto with = [&](size_t at, std::string_view replacement) {
        std::string bytes = good;
        bytes.replace(at, replacement.size(), replacement);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an unknown version", with(0, "\1")},
        {"a negative count", with(1, std::string("\xff\xff\xff\xff", 4))},
        {"the smallest count", with(1, std::string("\0\0\0\x80", 4))},
        {"more records than bytes", with(1, std::string("\xff\xff\xff\x7f", 4))},
        {"a bool that is neither 0 nor 1", with(5, "\2")},
        {"a length beyond the data", with(10, "\x7f")},
        {"a length prefix that never ends", with(10, "\xff\xff\xff\xff\xff\xff")},
        {"bytes after the last record", good + "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.bytes), std::nullopt) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The unaltered bytes must still decode, or the refusals above would prove nothing.
    EXPECT_TRUE(Decode(good)) << error;
}

TEST_F(SerializerTest, AnUnreadableFileReadsAsNoneAndSaysWhy) {
    // A valid version and a count of 5 with no records after it. The temporary stream closes at
    // the end of the statement, so the bytes are on disk before they are read.
    std::ofstream(dir / "notifications.bin", std::ios::binary) << std::string("\0\x05\0\0\0", 5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DefaultSerializer(dir / "notifications.bin").Deserialize(*platform), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("notifications.bin"), std::string::npos);
}

}  // namespace
