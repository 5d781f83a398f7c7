/*
 * Tells the component registry which popup and button types a template can name and which of their
 * members it can set. PopupFields supplies the entries shared by types built on Popup; the others
 * list their own. Links, callbacks and running state are not listed, so code has to bind or set
 * those after the build.
 */
#include "game/ui/PopupComponents.h"

#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/NoAdsPopup.h"
#include "game/ui/NoConnectionPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupItem.h"
#include "game/ui/QuitPopup.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SupportUsPopup.h"

namespace Halvex::Plink {

namespace {

// The base fields every popup type carries, then its own.
std::vector<Engine::FieldInfo> PopupFields(std::vector<Engine::FieldInfo> own = {}) {
    std::vector<Engine::FieldInfo> fields{Engine::Field("contentPanel", &Popup::contentPanel),
                                          Engine::Field("startScaleValue", &Popup::startScaleValue)};
    // The list was taken by value, so its entries can be moved out. The base fields stay in front.
    for (Engine::FieldInfo& field : own) fields.push_back(std::move(field));
    return fields;
}

}  // namespace

void RegisterPopupComponents() {
    using Engine::Field;
    Engine::RegisterComponent<Popup>("Popup", PopupFields());
    // The menu link is a function and has no entry here; until code binds it, closing the popup
    // loads no level.
    Engine::RegisterComponent<ComingSoonPopup>("ComingSoonPopup", PopupFields());
    Engine::RegisterComponent<SupportUsPopup>("SupportUsPopup", PopupFields());
    Engine::RegisterComponent<NoConnectionPopup>("NoConnectionPopup", PopupFields());
    Engine::RegisterComponent<QuitPopup>("QuitPopup", PopupFields());
    // The two pages and the star buttons are references into the template. The order of ListButton
    // matters, as RatingPopup fills stars by index.
    Engine::RegisterComponent<RatingPopup>(
        "RatingPopup", PopupFields({Field("ContentGO", &RatingPopup::ContentGO),
                                    Field("ContentGoThankyou", &RatingPopup::ContentGoThankyou),
                                    Field("ListButton", &RatingPopup::ListButton)}));
    Engine::RegisterComponent<PopupItem>(
        "PopupItem", {Field("imgBg", &PopupItem::imgBg), Field("disableObj", &PopupItem::disableObj),
                      Field("spriteEnable", &PopupItem::spriteEnable),
                      Field("spriteDisable", &PopupItem::spriteDisable)});
    // Registered without PopupFields: a template sets this popup's panel as "panel", not
    // "contentPanel".
    Engine::RegisterComponent<SettingPopup>(
        "SettingPopup",
        {Field("panel", &SettingPopup::panel), Field("musicItem", &SettingPopup::musicItem),
         Field("soundItem", &SettingPopup::soundItem), Field("vibrateItem", &SettingPopup::vibrateItem),
         Field("anchoMusicShow", &SettingPopup::anchoMusicShow), Field("anchoSoundShow", &SettingPopup::anchoSoundShow),
         Field("anchovibrateShow", &SettingPopup::anchovibrateShow)});
    // NoAdsPopup derives from Component rather than Popup, so it has no base popup fields to add.
    Engine::RegisterComponent<NoAdsPopup>(
        "NoAdsPopup", {Field("imageBg", &NoAdsPopup::imageBg), Field("timeShowed", &NoAdsPopup::timeShowed)});
    // isAnimRun is left out because it belongs to a press in progress, not to the design of the
    // button.
    Engine::RegisterComponent<BaseButton>(
        "BaseButton", {Field("percentScale", &BaseButton::percentScale), Field("isbtnSound", &BaseButton::isbtnSound)});
}

}  // namespace Halvex::Plink
