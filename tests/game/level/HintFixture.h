#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/HintController.h"
#include "game/level/HintData.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTest {

// A level of one or two cats with hint data given as text, played through a
// level session whose hint controller is the one under test.
class HintPlay : public LevelPlay {
protected:
    static constexpr Vec2 kOrangeCat{-2.0f, -4.0f};
    static constexpr Vec2 kGreenCat{2.0f, -4.0f};
    static constexpr Vec2 kOnOrangeCat{-1.8f, -3.0f};  // inside her touch area
    static constexpr Vec2 kOnGreenCat{2.2f, -3.0f};

    Halvex::Plink::HintController& hints() { return *session->hints(); }

    // Replaces the loaded hint data; the next level start uses it.
    void UseHints(const std::string& text) {
        std::string error;
        auto data = Halvex::Plink::HintData::Parse(text, &error);
        ASSERT_TRUE(data) << error;
        hints().hintData = *data;
    }

    static LevelBuilder Cats(int count, const std::string& name = "test_level") {
        LevelBuilder level(name);
        level.Cat("CatOrange", 0, kOrangeCat, false).Kitten("KittenOrange", 0, {-2.0f, 5.0f}, false);
        if (count > 1) level.Cat("CatGreen", 1, kGreenCat, false).Kitten("KittenGreen", 1, {2.0f, 5.0f}, false);
        return level;
    }

    // The paw strips of the shown hint that are still meant to be seen.
    std::vector<Engine::SpriteRenderer*> Strips() {
        std::vector<Engine::SpriteRenderer*> strips;
        for (const auto& strip : hints().listHintSpriteGO) {
            if (strip && !strip->IsDestroyPending()) strips.push_back(strip->GetComponent<Engine::SpriteRenderer>());
        }
        return strips;
    }

    int ActiveHands() {
        int active = 0;
        for (const auto& hand : hints().listHandAnim) active += hand && hand->activeSelf() ? 1 : 0;
        return active;
    }

    static int HintNotes(const std::string& what) { return static_cast<int>(Entries("state", "hint", what).size()); }
};

}  // namespace LevelTest
