/*
 * Tells the engine how to build the player-data components from templates. Each call ties a class
 * to the name a template uses for it, and each Field ties a member to its key there.
 */
#include "game/data/DataComponents.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfigManager.h"
#include "game/data/LevelManager.h"
#include "game/data/Wallet.h"

namespace Halvex::Plink {

// The quoted names are what templates refer to, so renaming a C++ member is harmless while its
// string stays, but changing a string breaks the templates that use it.
void RegisterDataComponents() {
    using Engine::Field;
    Engine::RegisterComponent<GameConfigManager>("GameConfigManager",
                                                 {Field("configPath", &GameConfigManager::configPath)});
    Engine::RegisterComponent<LevelManager>("LevelManager",
                                            {Field("unlockAllLevelForTest", &LevelManager::unlockAllLevelForTest)});
    Engine::RegisterComponent<Wallet>(
        "Wallet", {Field("headerCoinGO", &Wallet::headerCoinGO), Field("textCoin", &Wallet::textCoin),
                   Field("uiCoinEffect", &Wallet::uiCoinEffect), Field("textCoinDetail", &Wallet::textCoinDetail),
                   Field("animatorTextCoinDetail", &Wallet::animatorTextCoinDetail),
                   Field("buttonAddCoinTestGO", &Wallet::buttonAddCoinTestGO),
                   Field("canvasWallet", &Wallet::canvasWallet)});
}

}  // namespace Halvex::Plink
