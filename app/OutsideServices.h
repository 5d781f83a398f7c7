#pragma once

#include <string>

#include "app/CommandLine.h"

namespace App {

// The outside services the game talks to. Until the data folder is known
// the game gets the trace stand-ins of sdk/; a game run then gets the real
// clients (remote values over HTTP, events through the outbox), which keep
// writing to the trace too.
class OutsideServices final {
public:
    OutsideServices() = delete;

    static void UseStandIns();
    // The simulated ad networks' settings: --ads FILE, else the content's
    // ads.json. Headless runs close ads after their countdown unless the
    // settings say otherwise. False, with `error`, for a missing or bad file.
    static bool UseAdSettings(const LaunchOptions& options, std::string& error);

    // The settings file (--services, else the shipped one), the data folder
    // and the save store must be ready. False with `error` set when the
    // settings file given on the command line cannot be used.
    static bool UseDurable(const LaunchOptions& options, std::string& error);
    // Writes the queued events and goes back to the stand-ins.
    static void Stop();

private:
    static void BindScriptHook();
};

}  // namespace App
