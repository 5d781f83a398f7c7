#pragma once

#include <array>
#include <string_view>

namespace Halvex::Plink {

// Texts shown to the player.
class Strings final {
public:
    Strings() = delete;

    static constexpr std::array<std::string_view, 9> WinTitles{
        "Cheer up!", "You got it!",      "Well done!", "Good job!", "Amazing!",
        "Whoo-hoo!", "Congratulation!", "Excellent!", "Perfect!"};
    static constexpr std::array<std::string_view, 6> FailTitles{
        "Go on, you can do it!", "Do it again!",          "Try harder next time",
        "Just a little harder",  "You're almost got it", "Don't give up"};
    // Fallbacks of the notification texts when no translation is found.
    static constexpr std::array<std::string_view, 1> NotificationTitles{"Whiskerby"};
    static constexpr std::array<std::string_view, 7> NotificationBodies{
        "Meoww! I miss you.",
        "Let's take a break!",
        "It's time to Meow.",
        "Don't miss out on our new levels!",
        "Adorable kittens need your help.",
        "I choose you, human. Come back and take me home.",
        "Time spent with cats is never wasted. Come back now."};
    // "{0}" stands for the level number shown to the player.
    static constexpr std::string_view LEVEL_TEXT_FORMAT = "Level {0}";
};

}  // namespace Halvex::Plink
