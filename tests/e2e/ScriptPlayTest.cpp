/*
 * Plays short JSON action scripts through the whole program and judges the runs by exit code, by
 * trace and, for the scene itself, by screenshots. The usual path is a ProgramRun that runs a
 * script with a trace file, after which the records of one kind are picked out and their fields
 * and times compared. Trace times are game time, which moves in frames of a sixtieth of a second,
 * so waits and drags can be checked to the millisecond. The exit code is checked before the trace
 * is read, so a run that failed is reported as such.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::ProgramRun;
using nlohmann::json;

// The placeholder scene's camera: half height 10 units on 1080 × 1920, so 96
// pixels per unit and the world origin at the screen centre (540, 960).
json Screen(double x, double y) { return json::array({540.0 + 96.0 * x, 960.0 + 96.0 * y}); }

// One expected input record. World is in units about the screen centre, screen in pixels from the
// bottom left, so y grows upwards in both.
struct TouchSeen {
    const char* phase;
    json world;
    json screen;
};

// The trace rounds to thousandths.
void ExpectNear(const json& point, const json& expected) {
    // An ASSERT in a helper returns from that helper only. Here it keeps a missing or malformed
    // point from being indexed below.
    ASSERT_TRUE(point.is_array() && point.size() == 2) << point.dump();
    EXPECT_NEAR(point[0].get<double>(), expected[0].get<double>(), 1e-3) << point.dump();
    EXPECT_NEAR(point[1].get<double>(), expected[1].get<double>(), 1e-3) << point.dump();
}

void ExpectTouches(const std::vector<json>& inputs, const std::vector<TouchSeen>& expected) {
    // The loop indexes inputs by the length of expected, so the lengths must agree before it
    // starts.
    ASSERT_EQ(inputs.size(), expected.size()) << json(inputs).dump();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("input " + std::to_string(i) + ": " + inputs[i].dump());
        EXPECT_EQ(inputs[i]["phase"], expected[i].phase);
        ExpectNear(inputs[i]["world"], expected[i].world);
        ExpectNear(inputs[i]["screen"], expected[i].screen);
    }
}

TEST(E2eScript, WorldDragPressesMovesThroughEachPointAndLifts) {
    ProgramRun run;
    ASSERT_EQ(run.RunScript(R"({"actions": [
                  {"wait": 0.5, "drag": {"points": [[-3, 0], [0, 2], [3, 0]], "seconds": 0.5}}]})",
                            {"--trace", run.Path("trace.jsonl")}),
              0)
        << run.err();
    auto trace = run.Trace();
    ExpectTouches(ProgramRun::OfKind(trace, "input"), {{"Began", {-3.0, 0.0}, Screen(-3, 0)},
                                                       {"Moved", {0.0, 2.0}, Screen(0, 2)},
                                                       {"Moved", {3.0, 0.0}, Screen(3, 0)},
                                                       {"Ended", {3.0, 0.0}, Screen(3, 0)}});
    // Pressed on the first frame after the wait; the last point half a second later.
    auto inputs = ProgramRun::OfKind(trace, "input");
    // 0.5 + 0.0167 is written as 0.517 in the trace, hence the tolerance of a thousandth.
    EXPECT_NEAR(inputs[0]["t"].get<double>(), 0.5 + 1.0 / 60, 1e-3);
    EXPECT_NEAR(inputs[2]["t"].get<double>() - inputs[0]["t"].get<double>(), 0.5, 1e-3);
    // The lift takes a frame of its own after the last move, which is why Ended repeats the last
    // point.
    EXPECT_NEAR(inputs[3]["t"].get<double>() - inputs[2]["t"].get<double>(), 1.0 / 60, 1e-3);
}

TEST(E2eScript, ScreenDragAndTapLandWhereTheCameraSays) {
    ProgramRun run;
    ASSERT_EQ(run.RunScript(R"({"actions": [
                  {"drag": {"points": [[540, 960], [636, 768]], "seconds": 0.1, "space": "screen"}},
                  {"tap": "Title"}, {"tap": "Cat"}]})",
                            {"--trace", run.Path("trace.jsonl")}),
              0)
        << run.err();
    auto inputs = ProgramRun::OfKind(run.Trace(), "input");
    // Three records for the two-point drag (Began, Moved, Ended) and two for each tap: 3 + 2 + 2.
    // The count also keeps begin() + 5 and inputs[6] in range. In world units the drag ends at
    // ((636 - 540) / 96, (768 - 960) / 96) = (1, -2).
    ASSERT_EQ(inputs.size(), 7u);
    // The title is text at (0, 6.2): pressed and lifted at its origin.
    ExpectTouches({inputs.begin(), inputs.begin() + 5}, {{"Began", {0.0, 0.0}, {540.0, 960.0}},
                                                         {"Moved", {1.0, -2.0}, {636.0, 768.0}},
                                                         {"Ended", {1.0, -2.0}, {636.0, 768.0}},
                                                         {"Began", {0.0, 6.2}, Screen(0, 6.2)},
                                                         {"Ended", {0.0, 6.2}, Screen(0, 6.2)}});
    // The cat at (-2.2, -0.6) is a sprite: tapped amid her picture (about 4
    // units tall, her origin at her paws), not at her origin.
    EXPECT_EQ(inputs[5]["phase"], "Began");
    EXPECT_EQ(inputs[6]["phase"], "Ended");
    // The tap point depends on the picture, so it is held to a box and not to an exact value.
    const double x = inputs[5]["world"][0], y = inputs[5]["world"][1];
    EXPECT_GT(x, -3.4);
    EXPECT_LT(x, -1.0);
    EXPECT_GT(y, -1.2);
    EXPECT_LT(y, 1.4);
    // The origin lies inside the box above, so the bounds alone would not tell a tap on the
    // picture from a tap on the origin.
    EXPECT_NE(inputs[5]["world"], json::array({-2.2, -0.6}));
}

TEST(E2eScript, TapOnAUiButtonClicksItThroughTheEventSystem) {
    ProgramRun run;
    ASSERT_EQ(run.RunScript(R"({"actions": [{"tap": "ButtonPlay"}, {"until": "PlayClicked", "timeout": 0.5}]})",
                            {"--trace", run.Path("trace.jsonl")}),
              0)
        << run.err();
    // The button: 480 × 150 canvas units, 120 above the bottom, centred.
    auto inputs = ProgramRun::OfKind(run.Trace(), "input");
    ASSERT_EQ(inputs.size(), 2u);
    // The lower edge is at 120 and half the height is 75, so the centre is at 195, counted up from
    // the bottom of the screen.
    ExpectNear(inputs[0]["screen"], {540.0, 195.0});
    // A tap elsewhere clicks nothing.
    EXPECT_EQ(run.RunScript(R"({"actions": [{"tap": "Cat"}, {"until": "PlayClicked", "timeout": 0.5}]})"), 4);
}

TEST(E2eScript, SameScriptAndSeedGiveTheSameTraceByteForByte) {
    const char* script = R"({"actions": [
        {"online": false}, {"wait": 0.25, "online": true}, {"clock": 86400},
        {"drag": {"points": [[-4, 3], [-1, -1], [2, 1], [4, -6]], "seconds": 0.7}},
        {"app": "background"}, {"wait": 0.5, "app": "foreground"},
        {"ads": {"fill": false}}, {"tap": "Kitten"}, {"tap": "ButtonPlay"}, {"until": "PlayClicked"}]})";
    // Both runs get the same seed and the same script, so whatever differs between the traces
    // comes from the program itself.
    ProgramRun first, second;
    ASSERT_EQ(first.RunScript(script, {"--seed", "42", "--trace", first.Path("trace.jsonl")}), 0) << first.err();
    ASSERT_EQ(second.RunScript(script, {"--seed", "42", "--trace", second.Path("trace.jsonl")}), 0) << second.err();
    const std::string trace = first.Read("trace.jsonl");
    // Two empty traces would also be equal, so the first must hold more than 15 lines for the
    // comparison to mean something.
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 15);
    EXPECT_EQ(trace, second.Read("trace.jsonl"));
    // --data-dir made the save store's folder.
    EXPECT_TRUE(std::filesystem::is_directory(first / "data"));
}

TEST(E2eScript, OnlineActionsChangeWhatTheGameReads) {
    ProgramRun run;
    ASSERT_EQ(run.RunScript(R"({"actions": [{"online": false}, {"wait": 0.1, "online": true}]})",
                            {"--trace", run.Path("trace.jsonl")}),
              0);
    auto reach = ProgramRun::OfKind(run.Trace(), "reachability");
    // Just the two changes are recorded; the state at the start leaves no record of its own.
    ASSERT_EQ(reach.size(), 2u);
    EXPECT_EQ(reach[0]["online"], false);
    EXPECT_EQ(reach[1]["online"], true);
    EXPECT_NEAR(reach[1]["t"].get<double>() - reach[0]["t"].get<double>(), 0.1, 1e-3);
}

TEST(E2eScript, BackgroundStopsGameTimeButNotTheScript) {
    ProgramRun run;
    ASSERT_EQ(run.RunScript(R"({"actions": [{"wait": 0.2, "app": "background"}, {"wait": 1, "app": "foreground"},
                                            {"wait": 0.2, "quit": true}]})",
                            {"--trace", run.Path("trace.jsonl")}),
              0);
    auto apps = ProgramRun::OfKind(run.Trace(), "app");
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0]["state"], "background");
    EXPECT_EQ(apps[1]["state"], "foreground");
    EXPECT_EQ(apps[0]["t"], apps[1]["t"]);  // no frame ran while away
    auto scripts = ProgramRun::OfKind(run.Trace(), "script");
    ASSERT_EQ(scripts.size(), 3u);
    // 0.2 before leaving plus 0.2 after returning. The second spent in the background let the
    // script go on but added nothing to t.
    EXPECT_NEAR(scripts[2]["t"].get<double>(), 0.4, 1e-3);
}

// Distinct colours over a coarse grid: a blank frame has one.
size_t ColoursOnGrid(const Engine::Bitmap& image) {
    // On 1080 × 1920 this samples 27 columns by 48 rows, 1296 pixels, enough to tell a drawn scene
    // from a blank one without reading the whole image.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height(); y += 40) {
        for (int x = 0; x < image.width(); x += 40) colours.insert(image.GetArgb(x, y));
    }
    return colours.size();
}

TEST(E2eScript, ScreenshotsShowTheScene) {
    ProgramRun run;
    // The raw string stops just after an opening quote and resumes with the closing one, so the
    // path lands inside a JSON string.
    ASSERT_EQ(run.RunScript(R"({"actions": [{"screenshot": ")" + run.Path("mid.png") +
                                R"("}, {"drag": {"points": [[-3, 0], [3, 0]]}}]})",
                            {"--screenshot", run.Path("end.png")}),
              0)
        << run.err();
    // The first image is taken by a script action during play, the second by the command-line
    // option; both must pass the same checks.
    for (const char* name : {"mid.png", "end.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto image = Engine::SdlRenderBackend::LoadImageFile(run.Path(name), &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), 1080);
        EXPECT_EQ(image->height(), 1920);
        EXPECT_GT(ColoursOnGrid(*image), 5u);
        // The cat's orange fur, #faa00d, on her flank at world (-1.3, -1.15);
        // image rows run from the top.
        Engine::Color fur = image->GetPixel(540 - 125, 1920 - (960 - 110));
        // The bytes 250, 160 and 13 divided by 255. The pixel is column 415, row 1070, and the
        // tolerance allows about five steps of 255 in each channel.
        EXPECT_NEAR(fur.r, 0.980f, 0.02f);
        EXPECT_NEAR(fur.g, 0.627f, 0.02f);
        EXPECT_NEAR(fur.b, 0.051f, 0.02f);
    }
}

}  // namespace
