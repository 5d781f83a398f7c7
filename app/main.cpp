#include <cstdio>
#include <string>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ExitCode.h"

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
    App::Application app(*options);
    return app.Run();
}
