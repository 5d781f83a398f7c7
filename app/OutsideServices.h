#pragma once

#include <string>

namespace App {

struct LaunchOptions;

// The outside services the game talks to. This machine has none of the
// publisher's, so the program hands the game the stand-ins of sdk/.
class OutsideServices final {
public:
    OutsideServices() = delete;

    static void UseStandIns();
    // The simulated ad networks' settings: --ads FILE, else the content's
    // ads.json. Headless runs close ads after their countdown unless the
    // settings say otherwise. False, with `error`, for a missing or bad file.
    static bool UseAdSettings(const LaunchOptions& options, std::string& error);

private:
    static void BindScriptHook();
};

}  // namespace App
