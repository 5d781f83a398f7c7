/*
 * Draws each level into its own picture file, solves it, and then lays all the pictures out with
 * captions on one sheet. The first pass in Write counts levels up from index 0 until a level's
 * text cannot be loaded, and collects one entry per level. The second pass can size the sheet
 * because the number of entries is then known, and it loads the pictures back from the folder
 * beside the output. One headless backend serves all the small pictures and is released before the
 * sheet's own is created.
 */
#include "app/LevelSheetWriter.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/storage/Resources.h"
#include "game/flow/LevelChecker.h"
#include "game/flow/LevelSession.h"
#include "game/flow/LevelSheet.h"
#include "game/flow/LevelSolver.h"
#include "game/level/HintController.h"
#include "game/level/HintData.h"

namespace App {

namespace {

using Halvex::Plink::LevelSheetEntry;

constexpr int kPictureWidth = 270, kPictureHeight = 480;  // a 9:16 thumbnail
// A column takes 270 + 12 pixels, so the pictures start at x = 12, 294, 576 and so on.
constexpr int kCaption = 64, kGap = 12, kHeader = 70, kColumns = 8;

// Rounds up, so a part-filled row still counts: 8 levels give 1 row and 9 give 2.
int Rows(size_t levels) { return static_cast<int>((levels + kColumns - 1) / kColumns); }

// The level as the player sees it once every hint line is drawn, saved at `file`.
bool Picture(int levelIndex, const std::shared_ptr<Engine::SdlRenderBackend>& backend, const std::string& file) {
    using namespace Halvex::Plink;
    // Each picture gets a world of its own, so nothing carries over from the level before. The
    // session is declared after the world and is therefore destroyed before it.
    Engine::World world(1);
    auto& render = world.System<Engine::RenderSystem>();
    render.SetBackend(backend);
    render.SetDrawing(false);  // only the saved frame is drawn
    LevelSession session;
    if (!session.StartLevel(levelIndex)) return false;
    world.TickFrames(1);
    // A level without a hint is no failure: it is pictured without lines.
    const HintLevel* hint = session.hints() ? session.hints()->hintData.Find(LevelSession::LevelTemplateName(levelIndex)) : nullptr;
    if (hint) LevelChecker::DrawHint(world, session, *hint);
    render.SetDrawing(true);
    // The request is served by the next frame, so drawing must be on again and the frame ticked
    // before the result is read. Anything but a definite true counts as failure.
    render.RequestScreenshot(file);
    world.TickFrames(1);
    return render.screenshotResult() == true;
}

void DrawCell(Engine::SdlRenderBackend& sheet, const LevelSheetEntry& entry, const std::string& picture) {
    // Index 10 is column 2 of row 1: x = 12 + 2 × 282 = 576, and y = 70 + 556 = 626.
    const float x = static_cast<float>(kGap + (entry.levelIndex % kColumns) * (kPictureWidth + kGap));
    const float y = static_cast<float>(kHeader + (entry.levelIndex / kColumns) * (kPictureHeight + kCaption + kGap));
    // A picture that cannot be loaded leaves its place empty, but the captions are still drawn.
    if (const auto texture = sheet.LoadTexture(picture)) {
        const Engine::Vec2 corners[4] = {{x, y}, {x + kPictureWidth, y}, {x + kPictureWidth, y + kPictureHeight},
                                         {x, y + kPictureHeight}};
        sheet.DrawTexture(*texture, corners);
    }
    Engine::TextStyle title;
    title.size = 22.0f;
    title.bold = true;
    // Levels the solver could not win stand out by a red title.
    title.color = entry.solved ? Engine::Color::White() : Engine::Color(1.0f, 0.4f, 0.3f, 1.0f);
    title.align = Engine::TextAlign::Left;
    title.vertical = Engine::TextVerticalAlign::Top;
    sheet.DrawText(Halvex::Plink::LevelSheet::Title(entry), {x + 4, y + kPictureHeight + 6}, title);
    Engine::TextStyle details = title;
    details.size = 15.0f;
    details.bold = false;
    details.color = {0.85f, 0.88f, 0.8f, 1.0f};
    sheet.DrawText(Halvex::Plink::LevelSheet::Details(entry), {x + 4, y + kPictureHeight + 36}, details);
}

}  // namespace

bool LevelSheetWriter::Write(const std::filesystem::path& file, std::string& error) {
    using namespace Halvex::Plink;
    // The suffix goes after the whole name: sheet.png gets the folder sheet.png.pictures.
    const std::filesystem::path pictures = file.string() + ".pictures";
    std::error_code ec;
    std::filesystem::create_directories(pictures, ec);
    if (ec) return error = "cannot make " + pictures.string() + ": " + ec.message(), false;

    Engine::SdlRenderOptions small;
    small.headless = true;
    // Twice the cell's size, 540 × 960, and scaled down when the cell is drawn.
    small.width = kPictureWidth * 2;
    small.height = kPictureHeight * 2;
    small.vsync = false;
    std::shared_ptr<Engine::SdlRenderBackend> levelBackend = Engine::SdlRenderBackend::Create(small, &error);
    if (!levelBackend) return false;
    std::vector<LevelSheetEntry> entries;
    for (int index = 0; Engine::Resources::LoadText(LevelSession::LevelResourcePath(index)); ++index) {
        const std::string picture = (pictures / (LevelSession::LevelTemplateName(index) + ".png")).string();
        // One failed picture ends the whole job, before any sheet is made.
        if (!Picture(index, levelBackend, picture)) return error = "cannot draw " + picture, false;
        LevelSheetEntry entry;
        entry.levelIndex = index;
        entry.mechanics = LevelSheet::MechanicsOf(index);
        const LevelSolveResult solved = LevelSolver::Solve(index);
        entry.solved = solved.solved;
        entry.candidates = solved.candidates;
        entry.straightLinesWin = solved.straightLinesWin;
        std::printf("%s: %s\n", LevelSheet::Title(entry).c_str(), LevelSheet::Details(entry).c_str());
        // Solving takes a while, so each line is pushed out at once to show progress even through
        // a pipe.
        std::fflush(stdout);
        entries.push_back(std::move(entry));
    }
    levelBackend.reset();
    // Reached with no entries when even index 0 cannot be loaded.
    if (entries.empty()) return error = "no levels under " + Engine::Resources::Root().string(), false;

    Engine::SdlRenderOptions big;
    big.headless = true;
    // The extra gap closes the left edge: 12 + 8 × 282 = 2268 wide. Nine levels take two rows, 70
    // + 2 × 556 = 1182 high.
    big.width = kGap + kColumns * (kPictureWidth + kGap);
    big.height = kHeader + Rows(entries.size()) * (kPictureHeight + kCaption + kGap);
    big.vsync = false;
    std::unique_ptr<Engine::SdlRenderBackend> sheet = Engine::SdlRenderBackend::Create(big, &error);
    if (!sheet) return false;
    sheet->BeginFrame({0.16f, 0.18f, 0.2f, 1.0f});
    Engine::TextStyle heading;
    heading.size = 30.0f;
    heading.bold = true;
    heading.align = Engine::TextAlign::Left;
    sheet->DrawText("Whiskerby levels: number - solver tries before a win - mechanics", {static_cast<float>(kGap), kHeader * 0.5f},
                    heading);
    for (const LevelSheetEntry& entry : entries) {
        // Entries hold no path, so it is built again here and must match the name the first pass
        // saved under.
        DrawCell(*sheet, entry, (pictures / (LevelSession::LevelTemplateName(entry.levelIndex) + ".png")).string());
    }
    const Engine::Bitmap image = sheet->ReadPixels();
    sheet->Present();
    return Engine::SdlRenderBackend::SaveImageFile(image, file.string(), &error);
}

}  // namespace App
