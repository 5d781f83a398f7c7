#pragma once

#include <string_view>

namespace Halvex::Plink {

// The vector art of the lobby, the in-game buttons and the small popups,
// registered in the current world's sprite library under the names the
// template content/ui/menu.json uses. Each sprite is drawn in its own box
// and stretched over the image that shows it, so the boxes keep the aspect
// of their images.
class MenuArt final {
public:
    MenuArt() = delete;

    static constexpr std::string_view Background = "LobbyBackground";
    static constexpr std::string_view TitleRibbon = "TitleRibbon";
    static constexpr std::string_view ButtonGreen = "ButtonGreen";
    static constexpr std::string_view ButtonBlue = "ButtonBlue";
    static constexpr std::string_view ButtonRoundOrange = "ButtonRoundOrange";
    static constexpr std::string_view ButtonRoundPurple = "ButtonRoundPurple";
    static constexpr std::string_view ButtonRoundTeal = "ButtonRoundTeal";
    static constexpr std::string_view ButtonRoundPink = "ButtonRoundPink";
    static constexpr std::string_view ButtonRoundGrey = "ButtonRoundGrey";
    static constexpr std::string_view ButtonClose = "ButtonClose";
    static constexpr std::string_view IconGear = "IconGear";
    static constexpr std::string_view IconGrid = "IconGrid";
    static constexpr std::string_view IconBack = "IconBack";
    static constexpr std::string_view IconRestart = "IconRestart";
    static constexpr std::string_view IconBulb = "IconBulb";
    static constexpr std::string_view IconSkip = "IconSkip";
    static constexpr std::string_view IconShop = "IconShop";
    static constexpr std::string_view IconSkin = "IconSkin";
    static constexpr std::string_view IconMusic = "IconMusic";
    static constexpr std::string_view IconSound = "IconSound";
    static constexpr std::string_view IconVibrate = "IconVibrate";
    static constexpr std::string_view IconOff = "IconOff";
    static constexpr std::string_view IconVideo = "IconVideo";
    static constexpr std::string_view IconWifiOff = "IconWifiOff";
    static constexpr std::string_view IconHeart = "IconHeart";
    static constexpr std::string_view NotiDot = "NotiDot";
    static constexpr std::string_view Panel = "PopupPanel";
    static constexpr std::string_view PanelHeader = "PopupHeader";
    static constexpr std::string_view Pill = "CaptionPill";
    static constexpr std::string_view LightPill = "LightPill";
    static constexpr std::string_view StarEmpty = "StarEmpty";
    static constexpr std::string_view StarFull = "StarFull";

    static void RegisterSprites();
};

}  // namespace Halvex::Plink
