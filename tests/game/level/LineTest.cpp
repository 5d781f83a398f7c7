/*
 * Checks how lines are handed out by a pool, shown, drawn and given back. The fixture builds a
 * pool of two from a hidden template; Get then returns a hidden line, Init shows it, and Clear or
 * SetInactiveAll frees it for a later Get.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"

using Engine::GameObject;
using Engine::LineRenderer;
using Engine::Vec3;
using Halvex::Plink::Line;
using Halvex::Plink::PoolLine;

namespace {

class LineTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* lineTemplate = GameObject::Create("LineTemplate");
        lineTemplate->SetActive(false);
        auto* renderer = lineTemplate->AddComponent<LineRenderer>();
        lineTemplate->AddComponent<Line>()->lr = renderer;
        GameObject* poolObject = GameObject::Create("PoolLine");
        // The pool's object stays inactive until its template and size are set, so the pool first
        // becomes active with both in place.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<PoolLine>();
        pool->templateObject = lineTemplate;
        pool->size = 2;
        poolObject->SetActive(true);
        world.TickFrames(1);
    }

    Engine::World world;
    PoolLine* pool = nullptr;
};

TEST_F(LineTest, InitShowsTwoPointsInOneColourAtItsOrder) {
    Line* line = pool->Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->gameObject().activeSelf());
    line->Init({1, 2, 0}, {1, 0, 0, 1}, 3);
    EXPECT_TRUE(line->gameObject().activeSelf());
    LineRenderer* renderer = line->Renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(&renderer->gameObject(), &line->gameObject());  // its own, not the template's
    // Init puts both points at the start position, so the line has no length until UpdatePositions
    // is called.
    EXPECT_EQ(renderer->positions(), (std::vector<Vec3>{{1, 2, 0}, {1, 2, 0}}));
    EXPECT_EQ(renderer->startColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(renderer->endColor, renderer->startColor);
    EXPECT_EQ(renderer->sortingOrder, 3);

    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line->UpdatePositions(points);
    // The three new points replace the two from Init; they are not added to them.
    EXPECT_EQ(renderer->positions(), points);
}

TEST_F(LineTest, ClearedLinesGoBackToThePoolAndThePoolGrowsWhenAllAreShown) {
    Line* first = pool->Get();
    // Init has to come before the next Get: it shows the line, and a line that is still hidden
    // counts as free.
    first->Init({}, {}, 0);
    Line* second = pool->Get();
    EXPECT_NE(second, first);
    second->Init({}, {}, 1);
    Line* third = pool->Get();  // both built lines are shown: a new one
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool->Items().size(), 3u);
    first->Clear();
    EXPECT_EQ(pool->Get(), first);

    third->Init({}, {}, 2);
    pool->SetInactiveAll();
    for (const auto& item : pool->Items()) EXPECT_FALSE(item->gameObject().activeSelf());
    // All three lines are free now, and the first one built is handed out again.
    EXPECT_EQ(pool->Get(), first);
}

}  // namespace
