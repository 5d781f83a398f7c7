#include "game/skins/UISkinItemBase.h"

#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/core/Strings.h"
#include "game/data/GameData.h"
#include "game/skins/SkinSO.h"

namespace Halvex::Plink {

namespace {

void SetActive(const Engine::Weak<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ShowPicture(const Engine::Weak<Engine::Image>& image, const std::shared_ptr<const Engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->preserveAspect = true;
    image->gameObject().SetActive(sprite != nullptr);
}

}  // namespace

bool UISkinItemBase::IsNextUnlock() const {
    const int reached = GameData::UserLevelMax();
    return levelUnlock >= reached && levelUnlock < reached + kNextUnlockLevels;
}

void UISkinItemBase::InitData(int id, const SkinSO& skin) {
    skinId = id;
    levelUnlock = skin.levelUnlock;
    isActived = skin.IsActived();
    isCollected = skin.IsCollected();
    isUsedByCoin = skin.UseCoin();
}

void UISkinItemBase::InitThumbnail(bool useCoin, const std::shared_ptr<const Engine::Sprite>& thumbnail) {
    ShowPicture(imageDemo, thumbnail);
    ShowPicture(imageDemoLock, IsNextUnlock() || useCoin ? thumbnail : nullptr);
}

void UISkinItemBase::RefreshDisplay() {
    Engine::Vec3 local = transform().localPosition();
    local.z = 0.0f;
    transform().SetLocalPosition(local);
    if (isUsedByCoin) {
        // Coin skins appear only once owned.
        gameObject().SetActive(isCollected);
        if (isCollected) ShowUnlocked();
        return;
    }
    gameObject().SetActive(true);
    if (levelUnlock < GameData::UserLevelMax() || isCollected) {
        ShowUnlocked();
    } else {
        ShowLocked();
    }
}

void UISkinItemBase::ShowUnlocked() {
    SetActive(lockedComponent, false);
    SetActive(usedBackgroundGO, isActived);
    SetActive(skinUsedGO, isActived);
    SetActive(skinClaimButtonGO, !isActived && !isCollected);
    SetActive(skinUseButtonGO, !isActived && isCollected);
    SetActive(unlockedComponent, true);
}

void UISkinItemBase::ShowLocked() {
    if (txtLevel) txtLevel->SetText(Engine::Format(Strings::LEVEL_TEXT_FORMAT, levelUnlock));
    if (lockButtonOpenShop) lockButtonOpenShop->interactable = isUsedByCoin;
    SetActive(lockedComponent, true);
    SetActive(unlockedComponent, false);
}

}  // namespace Halvex::Plink
