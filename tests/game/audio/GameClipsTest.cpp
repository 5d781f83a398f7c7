/*
 * Makes the game's sound clips by name and checks them as sample data: repeatable, loud enough,
 * below full scale and of a fitting length. The looping background tune has its own limits for
 * length and seam. A second test looks up the clip names held in the sound controller's fields and
 * checks that a clip is kept between lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/audio/BackgroundTune.h"
#include "game/audio/GameClips.h"
#include "game/audio/SoundController.h"

namespace {

using Halvex::Plink::GameClips;

struct Measure {
    int peak = 0;
    double rms = 0.0;
};

// The peak stays in raw sample units, while the rms is a share of full scale, 32767. An empty clip
// is divided by 1 and gives 0 instead of a division by zero.
Measure Of(const Engine::AudioClip& clip) {
    Measure m;
    double sum = 0.0;
    for (int16_t s : clip.samples()) {
        m.peak = std::max(m.peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    m.rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(1, clip.samples().size()))) / 32767.0;
    return m;
}

TEST(GameClips, EachClipIsTheSameEveryTimeAudibleUnclippedAndShort) {
    for (const std::string& name : GameClips::Names()) {
        SCOPED_TRACE(name);
        const GameClips::Clip a = GameClips::Make(name);
        const GameClips::Clip b = GameClips::Make(name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->samples(), b->samples());
        EXPECT_EQ(a->name(), name);
        const Measure m = Of(*a);
        EXPECT_GT(m.rms, 0.03) << "silent";
        EXPECT_LT(m.peak, 32767) << "clipped";
        EXPECT_GT(m.peak, 0.5 * 32767);
        if (name == Halvex::Plink::BackgroundTune::kName) {
            EXPECT_GE(a->length(), 20.0f);
            EXPECT_LE(a->length(), 40.0f);
            // The loop's seam is no bigger a step than the tune takes anywhere else.
            const auto& s = a->samples();
            int largest = 0;
            // The samples are promoted to int before the subtraction, so even a step of 65535 does
            // not wrap.
            for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largest);
        } else {
            EXPECT_GT(a->length(), 0.05f);
            EXPECT_LE(a->length(), 2.5f);
            // An effect that stopped on a non-zero sample would jump to silence and be heard as a
            // click.
            EXPECT_EQ(a->samples().back(), 0) << "ends on a step";
        }
    }
}

TEST(GameClips, EveryClipTheSoundControllerNamesIsMadeAndUnknownNamesAreNot) {
    // Attached to no game object: it serves just for the default clip names in its fields.
    const Halvex::Plink::SoundController fields;
    for (const std::string* clip :
         {&fields.Button, &fields.StageSuccess, &fields.StageFail, &fields.Ding, &fields.CoinCollect, &fields.CatMewEf,
          &fields.FailColider, &fields.ComeHome, &fields.FightClound, &fields.FootStepSfx, &fields.CoinSfx,
          &fields.MoleGivesGiftSfx, &fields.GiftOpenSfx, &fields.ThrowSfx, &fields.Listbg[0]}) {
        EXPECT_NE(GameClips::Get(*clip), nullptr) << *clip;
    }
    // Compares pointers, not samples: a second Get must hand back the very clip that was kept.
    EXPECT_EQ(GameClips::Get(*GameClips::Names().begin()), GameClips::Get(*GameClips::Names().begin())) << "kept";
    EXPECT_EQ(GameClips::Get("NoSuchClip"), nullptr);
}

}  // namespace
