/*
 * Picks one job from the command line and turns its outcome into the exit code. The options are
 * tested in a fixed order and the first match returns, so with several given the earlier test
 * wins. Help and version answer before GameLaunch::Prepare runs; the icon, sound and level jobs
 * need it but return without building an Application. When none of them is asked for, the app runs
 * and its Run() supplies the exit code.
 */
#include <cstdio>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "app/GameLaunch.h"
#include "app/IconWriter.h"
#include "app/LevelSheetWriter.h"
#include "app/OutsideServices.h"
#include "app/SoundExport.h"
#include "game/core/GameBuild.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = App::CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "whiskerby: %s\n\n%s", error.c_str(), App::CommandLine::Usage().c_str());
        return App::ExitCode::kBadInput;
    }
    if (options->help) {
        std::fputs(App::CommandLine::Usage().c_str(), stdout);
        return App::ExitCode::kOk;
    }
    if (options->version) {
        std::printf("%s %s\n", Halvex::Plink::GameBuild::kName.data(), Halvex::Plink::GameBuild::kVersion.data());
        return App::ExitCode::kOk;
    }
    App::OutsideServices::UseStandIns();
    if (!App::GameLaunch::Prepare(error)) {
        std::fprintf(stderr, "whiskerby: %s\n", error.c_str());
        return App::ExitCode::kFailed;
    }
    // A failure here ends the program only when options->adsFile is set; otherwise the message is
    // printed and the start goes on.
    if (!App::OutsideServices::UseAdSettings(*options, error)) {
        std::fprintf(stderr, "whiskerby: %s\n", error.c_str());
        if (!options->adsFile.empty()) return App::ExitCode::kBadInput;
    }
    if (!options->writeIcons.empty()) {
        if (App::IconWriter::Write(options->writeIcons, error)) return App::ExitCode::kOk;
        std::fprintf(stderr, "whiskerby: %s\n", error.c_str());
        return App::ExitCode::kFailed;
    }
    if (!options->exportSounds.empty()) {
        if (App::SoundExport::Write(options->exportSounds, error)) return App::ExitCode::kOk;
        std::fprintf(stderr, "whiskerby: %s\n", error.c_str());
        return App::ExitCode::kFailed;
    }
    if (options->checkLevels) return App::GameLaunch::CheckLevels();
    if (!options->levelSheet.empty()) return App::GameLaunch::WriteLevelSheet(options->levelSheet);
    if (options->solveLevel > 0) return App::GameLaunch::SolveLevel(options->solveLevel, options->writeHint);
    // A level above 0 takes precedence over placeholder, which only keeps UseGame from being
    // called.
    if (options->level > 0) {
        App::GameLaunch::UseLevel(options->level, options->editor);
    } else if (!options->placeholder) {
        App::GameLaunch::UseGame();
    }
    App::Application app(*options);
    return app.Run();
}
