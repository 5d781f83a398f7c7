/*
 * Checks which skeleton pictures SkinPictures::Get keeps and which it draws again. Every test
 * writes a skeleton into its own temporary content folder, asks for pictures by skeleton and skin
 * name, and compares the returned pointers: the same pointer means a kept picture, another one a
 * new drawing. Tests hold on to the earlier pointer while they compare, so a new sprite can't turn
 * up at the old address and pass for the old one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/SkeletonPicture.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/skins/SkinPictures.h"
#include "tests/engine/anim/AnimTestData.h"

namespace SkinPicturesTest {
namespace {

using Halvex::Plink::SkinPictures;

// A content folder of its own holding the test skeleton, which each test may edit.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two fixtures running side by side don't edit or
        // delete each other's skeleton.
        root = std::filesystem::temp_directory_path() /
               ("whiskerby-skinpictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "skeletons");
        Write(kTestSkeleton);
        Engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The resource root is moved away before the folder it points to is deleted.
        Engine::Resources::SetRoot({});
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file when Write returns; a second call replaces the first text.
    void Write(const std::string& text) const { std::ofstream(root / "skeletons" / "test.json") << text; }

    std::filesystem::path root;
};

TEST_F(Pictures, APictureIsDrawnOnceForEveryWorldAndLooksLikeAFreshOne) {
    std::shared_ptr<const Engine::Sprite> first, scaled;
    {
        // This world ends with the block, so the equal pointers below show that a picture outlives
        // the world it was first asked for in.
        Engine::World world;
        first = SkinPictures::Get("test", "marked");
        scaled = SkinPictures::Get("test", "marked", 0.5f);
    }
    Engine::World next;  // a new level attempt
    EXPECT_EQ(SkinPictures::Get("test", "marked"), first);
    EXPECT_EQ(SkinPictures::Get("test", "marked", 0.5f), scaled);

    // Drawn directly, without SkinPictures, as the reference for both kept pictures.
    const std::shared_ptr<const Engine::Sprite> fresh = Engine::SkeletonPicture::Make("test", "marked");
    EXPECT_EQ(first->name(), "test/marked");
    EXPECT_EQ(scaled->name(), "test/marked");
    ASSERT_EQ(first->shapes().size(), fresh->shapes().size());
    ASSERT_EQ(scaled->shapes().size(), fresh->shapes().size());
    for (size_t i = 0; i < fresh->shapes().size(); ++i) {
        const Engine::Shape& want = fresh->shapes()[i];
        EXPECT_EQ(first->shapes()[i].color, want.color) << i;
        EXPECT_EQ(first->shapes()[i].points, want.points) << i;
        // Sizes follow the scale while the shape count doesn't: a radius of 0.4 must come back as
        // 0.2.
        EXPECT_FLOAT_EQ(scaled->shapes()[i].radii.x, want.radii.x * 0.5f) << i;
        EXPECT_FLOAT_EQ(scaled->shapes()[i].rect.width, want.rect.width * 0.5f) << i;
        for (size_t p = 0; p < want.points.size(); ++p) {
            EXPECT_FLOAT_EQ(scaled->shapes()[i].points[p].x, want.points[p].x * 0.5f) << i;
        }
    }
}

TEST_F(Pictures, AnEditedSkeletonIsDrawnAnew) {
    std::shared_ptr<const Engine::Sprite> before;
    {
        Engine::World world;
        before = SkinPictures::Get("test", "orange");
    }
    std::string edited = kTestSkeleton;
    // Both colours have seven characters, so the file keeps its length and the edit can't be
    // noticed by size alone. If the test skeleton lost this colour, find would return npos and
    // replace would throw.
    edited.replace(edited.find("#faa00d"), 7, "#123456");
    Write(edited);
    Engine::World world;
    const std::shared_ptr<const Engine::Sprite> after = SkinPictures::Get("test", "orange");
    ASSERT_NE(after, before);
    EXPECT_NE(after->shapes().front().color, before->shapes().front().color);
}

TEST_F(Pictures, ASkinTheSkeletonLacksIsNotKept) {
    Engine::World world;
    const std::shared_ptr<const Engine::Sprite> first = SkinPictures::Get("test", "nosuchskin");
    // `first` is still held here, so a different pointer really is a second drawing.
    EXPECT_NE(SkinPictures::Get("test", "nosuchskin"), first) << "drawn afresh, with its message";
    EXPECT_FALSE(first->shapes().empty()) << "what the skeleton shows without it";
}

}  // namespace
}  // namespace SkinPicturesTest
