/*
 * Answers from a forced value while one is set, and otherwise from the kernel's route tables,
 * whose result is cached between calls. All of this is static state, so one forced or cached
 * answer serves the whole process.
 */
#include "engine/platform/Reachability.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Engine {

std::optional<bool> Reachability::forced_;
std::optional<bool> Reachability::machine_;
std::chrono::steady_clock::time_point Reachability::machineAsked_;

bool Reachability::IsReachable() { return forced_ ? *forced_ : MachineAnswer(); }

void Reachability::Force(bool reachable) { forced_ = reachable; }

void Reachability::Reset() {
    forced_.reset();
    machine_.reset();
}

bool Reachability::MachineAnswer() {
    const auto now = std::chrono::steady_clock::now();
    // The empty test comes first because machineAsked_ means nothing before the first answer. With
    // a life of 1000 ms, an answer taken at 5.0 s is reused at 5.9 s and replaced at 6.0 s.
    if (!machine_ || now - machineAsked_ >= kMachineAnswerLife) {
        machine_ = MachineHasDefaultRoute();
        machineAsked_ = now;
    }
    return *machine_;
}

bool Reachability::MachineHasDefaultRoute() {
    // Linux lists IPv4 routes here; a default route has destination 00000000.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000") return true;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        // Destination ::/0 on a non-loopback interface.
        if (line.rfind("00000000000000000000000000000000 00", 0) == 0 && line.find(" lo") == std::string::npos) {
            return true;
        }
    }
    // A table that cannot be opened yields no lines, so it counts as having no route.
    return false;
}

}  // namespace Engine
