#pragma once

namespace App {

// The outside services the game talks to. This machine has none of the
// publisher's, so the program hands the game the stand-ins of sdk/.
class OutsideServices final {
public:
    OutsideServices() = delete;

    static void UseStandIns();
};

}  // namespace App
