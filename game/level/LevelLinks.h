#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/level/CatType.h"
#include "game/level/HouseType.h"

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

namespace Halvex::Plink {

class LevelController;
class PoolLine;

// What a level asks of the flow and the lobby around it: the shared line
// pool and spline template, whether the level was won before, the hand-over
// of its win and loss, and the in-game overlay, lock and fade panel. Whoever
// creates the level binds them; an unbound link does nothing (or answers
// none / false), so a level also plays on its own in tests and tools.
struct LevelLinks {
    // The flow's shared pieces and its view of the attempt.
    std::function<PoolLine*()> poolLine;
    std::function<Engine::GameObject*()> splineTemplate;  // carries a BezierSpline; each cat gets a copy
    std::function<bool()> levelHasWon;                    // before its coins appear
    std::function<LevelController*()> currentLevel;       // the level being played, not one being removed
    std::function<void()> win;                            // the cats are home: results, after the connection check
    std::function<void()> lose;
    // The in-game interface.
    std::function<void(bool shown)> showOverlay;  // over the in-game buttons while a line is drawn
    std::function<void(bool locked)> lockUI;      // while the cats run
    std::function<void(float alpha)> fadeInPanel;  // covers the screen (scripted scenes)
    std::function<void()> fadeOutPanel;
    // The skins worn: a cat colour's skin name (kittens share it), and the
    // picture of a house of a colour (null: the level's own picture).
    std::function<std::string(CatType)> catSkinName;
    std::function<std::shared_ptr<const Engine::Sprite>(HouseType)> houseSprite;
    // Screen pixels the banner keeps at the bottom; the level is shown above them.
    std::function<float()> bannerHeight;

    PoolLine* LinePool() const { return poolLine ? poolLine() : nullptr; }
    Engine::GameObject* SplineTemplate() const { return splineTemplate ? splineTemplate() : nullptr; }
    bool LevelHasWon() const { return levelHasWon && levelHasWon(); }
    LevelController* CurrentLevel() const { return currentLevel ? currentLevel() : nullptr; }
    void Win() const { Call(win); }
    void Lose() const { Call(lose); }
    void ShowOverlay(bool shown) const { Call(showOverlay, shown); }
    void LockUI(bool locked) const { Call(lockUI, locked); }
    void FadeInPanel(float alpha) const { Call(fadeInPanel, alpha); }
    void FadeOutPanel() const { Call(fadeOutPanel); }
    std::string CatSkinName(CatType type) const { return catSkinName ? catSkinName(type) : std::string(); }
    float BannerHeight() const { return bannerHeight ? bannerHeight() : 0.0f; }
    std::shared_ptr<const Engine::Sprite> HouseSprite(HouseType type) const {
        return houseSprite ? houseSprite(type) : nullptr;
    }

private:
    template <class F, class... Args>
    static void Call(const F& link, Args... args) {
        if (link) link(args...);
    }
};

}  // namespace Halvex::Plink
