/*
 * Turns one skin's record into the pictures, lock and buttons of a list item. InitData copies the
 * record's state; InitThumbnail then picks the pictures and RefreshDisplay shows the locked or
 * unlocked face, both from that copied state, so InitData has to come first. Copies are wired
 * separately: the original writes its references down as paths, and the copy looks them up again
 * below its own root.
 */
#include "game/skins/UISkinItemBase.h"

#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/core/Strings.h"
#include "game/data/GameData.h"
#include "game/skins/SkinSO.h"
#include "engine/ui/UiPaths.h"

namespace Halvex::Plink {

namespace {

void SetActive(const Engine::Weak<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A null sprite hides the whole picture object, which is how InitThumbnail blanks a lock.
void ShowPicture(const Engine::Weak<Engine::Image>& image, const std::shared_ptr<const Engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->preserveAspect = true;
    image->gameObject().SetActive(sprite != nullptr);
}

}  // namespace

void UISkinItemBase::RememberPathsIn(UISkinItemBase& copy) const {
    using Engine::UiPaths;
    const Engine::Transform& root = transform();
    // The position in this list is the key: BindCopiedReferences reads the same ten slots by
    // number, so a reference added or moved here has to change there too.
    copy.paths_ = {UiPaths::PathOf(root, lockedComponent),   UiPaths::PathOf(root, unlockedComponent),
                   UiPaths::PathOf(root, usedBackgroundGO),  UiPaths::PathOf(root, skinUsedGO),
                   UiPaths::PathOf(root, skinUseButtonGO),   UiPaths::PathOf(root, skinClaimButtonGO),
                   UiPaths::PathOf(root, lockButtonOpenShop), UiPaths::PathOf(root, txtLevel),
                   UiPaths::PathOf(root, imageDemoLock),     UiPaths::PathOf(root, imageDemo)};
}

void UISkinItemBase::BindCopiedReferences() {
    using Engine::UiPaths;
    Engine::Transform& root = transform();
    UiPaths::Rebind(lockedComponent, paths_[0], root);
    UiPaths::Rebind(unlockedComponent, paths_[1], root);
    UiPaths::Rebind(usedBackgroundGO, paths_[2], root);
    UiPaths::Rebind(skinUsedGO, paths_[3], root);
    UiPaths::Rebind(skinUseButtonGO, paths_[4], root);
    UiPaths::Rebind(skinClaimButtonGO, paths_[5], root);
    UiPaths::Rebind(lockButtonOpenShop, paths_[6], root);
    UiPaths::Rebind(txtLevel, paths_[7], root);
    UiPaths::Rebind(imageDemoLock, paths_[8], root);
    UiPaths::Rebind(imageDemo, paths_[9], root);
}

// The window includes the highest level reached and excludes its end: at level 10, skins for
// levels 10 to 14 qualify and one for level 15 does not.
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
    // The level test is strict: with level 10 reached, an unowned skin for level 9 is unlocked and
    // one for level 10 is still locked. Owned skins skip the test.
    if (levelUnlock < GameData::UserLevelMax() || isCollected) {
        ShowUnlocked();
    } else {
        ShowLocked();
    }
}

// Shows one of three states: in use (background and mark), owned but not in use (use button), or
// neither (claim button). A skin in use shows no button, whatever isCollected says.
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
