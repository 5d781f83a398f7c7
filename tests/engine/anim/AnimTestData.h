#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"

// A two-bone skeleton with timelines easy to check by hand:
//   "swing" (1 s): arm rotates 0 → 90 linearly, body moves up 2 over the second
//   "wave" (0.5 s): arm rotates 30 → 60 with a stepped key, tail slot hidden at 0.25
//   "nod" (2 s): body rotation 0 → 10 smoothly; eye colour fades to transparent
inline constexpr const char* kTestSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 1, "rotation": 10}
  ],
  "attachments": {
    "box": [{"rect": [-0.5, -0.5, 1, 1]}],
    "dot": [{"circle": [0, 0, 0.25], "color": "#ff0000"}],
    "star": [{"polygon": [0, 1, -0.5, 0, 0.5, 0]}]
  },
  "slots": [
    {"name": "body", "bone": "body", "attachment": "box", "tint": "fur"},
    {"name": "arm", "bone": "arm", "attachment": "box", "tint": "fur"},
    {"name": "eye", "bone": "body", "attachment": "dot"},
    {"name": "tail", "bone": "body", "attachment": "star"}
  ],
  "skins": {
    "default": {},
    "orange": {"tints": {"fur": "#faa00d"}},
    "marked": {"tints": {"fur": "#6aad65"}, "slots": {"arm": {"color": "#7d7dde", "attachment": "star"}}}
  },
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [[0, 0], [1, 90]]}, "body": {"translate": [[0, 0, 0], [1, 0, 2]]}}},
    "wave": {"duration": 0.5,
             "bones": {"arm": {"rotate": [[0, 30, "stepped"], [0.25, 60]]}},
             "slots": {"tail": {"attachment": [[0, "star"], [0.25, null]]}}},
    "nod": {"curve": "smooth",
            "bones": {"body": {"rotate": [[0, 0], [2, 10]], "scale": [[0, 1], [2, 2, 3]]}},
            "slots": {"eye": {"color": [[0, "#ffffff"], [2, "#ffffff00"]]}}}
  }
})";

inline std::shared_ptr<const Engine::SkeletonData> TestSkeletonData() {
    std::string error;
    auto data = Engine::SkeletonData::Parse(kTestSkeleton, "test", &error);
    EXPECT_TRUE(data) << error;
    return data;
}
