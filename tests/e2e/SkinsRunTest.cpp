/*
 * Plays the ways a skin is won, declined, bought and claimed, and checks each from two sides: the
 * trace tells what happened during the run, the save store what remained after it. A test may
 * first seed save.db, then builds a script, runs it and reads both. The data folder of a
 * ProgramRun is the shared state, so running the same object again acts as a restart of the game.
 * The store is therefore seeded before the program starts and read once it has ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::GameLoopScript;
using E2e::ProgramRun;
using nlohmann::json;

// The arguments common to the runs here. Each run within a test gets its own trace name, so a
// restart doesn't mix with the run before it. The script and the data folder are not included:
// KillOn has to add them itself.
std::vector<std::string> Args(const ProgramRun& run, std::string_view trace) {
    return {"--game", "--test-app", "--trace", run.Path(trace), "--max-seconds", "300"};
}

std::string StoredText(const ProgramRun& run, const char* key) {
    const Engine::KeyValueStore store(run / "data" / "save.db");
    return store.GetString(key, "<none>");
}

// Here -1 marks a missing key, so expecting -1 means that the value was never written.
int SavedInt(const ProgramRun& run, const char* key) {
    const Engine::KeyValueStore store(run / "data" / "save.db");
    return store.GetInt(key, -1);
}

// A returning player at the lobby with `coins`.
void SeedReturningPlayer(const ProgramRun& run, int coins) {
    // No run has made the folder yet, and the store's file needs it.
    std::filesystem::create_directories(run / "data");
    Engine::KeyValueStore store(run / "data" / "save.db");
    store.SetInt("UseLevelMaxKey", 5);
    store.SetInt("CoinNum", coins);
    // Written out before the program opens the same file.
    store.Flush();
}

// The worn skins of each "state" entry the skin controller wrote.
std::vector<json> SlotEntries(const std::vector<json>& trace, std::string_view why) {
    // `why` is "load" for the skins read at the start or "activation" for a change of skin.
    // Records without these fields give an empty string and are passed over.
    std::vector<json> found;
    for (const json& e : trace) {
        if (e.value("kind", "") == "state" && e.value("skins", "") == why) found.push_back(e);
    }
    return found;
}

// Records carry their identifier under "name" or under "event", so both are tried. Order and
// number don't matter here. An empty name would match a record that lacks either field.
bool Has(const std::vector<json>& trace, std::string_view name) {
    for (const json& e : trace) {
        if (e.value("name", "") == name || e.value("event", "") == name) return true;
    }
    return false;
}

// Into the lobby's shop tab.
GameLoopScript& ToShop(GameLoopScript& script) {
    // Returns the script it was given, so the caller can go on chaining; that script must outlive
    // the chain.
    return script.Loaded().Tap("rectButtonShop", 4.0).Until("UISkinShopPopup", 3);
}

TEST(SkinsRun, ALevelTrackSkinClaimedAfterItsLevelIsWornNextAndAfterARestart) {
    ProgramRun run;
    GameLoopScript script;
    // The three wins are levels 0 to 2, so the level solved below is level 3, the one whose end
    // brings the skin.
    script.Loaded().WinLevels(3).LevelStarted();
    script.Add({{"wait", 1.5}, {"solve", true}}).Until("BeforeWinEvent", 30).Until("WinFailPopup", 6);
    // The bar fills to 100 and the suggestion shows the skin: claimed (a test build pays at once).
    script.Until("UISkinSuggestPopup", 6).Tap("ButtonClaimSuggest", 0.6).Until("SkinSuggestPopupClaimedEvent", 3);
    script.Tap("transGetNormalCoinButton", 2.5).LevelStarted().Quit(1.0);
    ASSERT_EQ(run.RunScript(script.Text(), Args(run, "first.jsonl")), 0) << run.err();
    const std::vector<json> first = run.Trace("first.jsonl");

    const std::vector<json> loads = SlotEntries(first, "load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].value("orange", ""), "orange");
    EXPECT_EQ(loads[0].value("house", ""), "classic");
    const std::vector<json> activations = SlotEntries(first, "activation");
    // One activation, and it changes the orange slot alone: green still wears its plain skin.
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].value("orange", ""), "orange.tabby");
    EXPECT_EQ(activations[0].value("green", ""), "green");
    EXPECT_TRUE(Has(first, "CatSkinActivedEvent"));
    EXPECT_EQ(StoredText(run, "SkinCatOrange"), "orange.tabby");
    EXPECT_EQ(SavedInt(run, "Orangeorange.tabbyIsCollected"), 1);
    EXPECT_EQ(SavedInt(run, "SkinLevelUnlock"), 4) << "the unlock is the last one now";

    // Still worn after a restart; the skin shop's use button puts the plain one back.
    GameLoopScript again;
    // Same ProgramRun, so this run starts from the save the first one left.
    again.Loaded().Tap("rectButtonSkinShop", 4.0).Until("UISkinShopPopup", 3).Tap("CatSkinUse0");
    again.Until("CatSkinActivedEvent", 2).Quit(1.0);
    ASSERT_EQ(run.RunScript(again.Text(), Args(run, "second.jsonl")), 0) << run.err();
    const std::vector<json> second = run.Trace("second.jsonl");
    const std::vector<json> reloads = SlotEntries(second, "load");
    ASSERT_EQ(reloads.size(), 1u);
    // The load entry is written before the use button is tapped, so it shows what the save held;
    // the activation below shows the change back.
    EXPECT_EQ(reloads[0].value("orange", ""), "orange.tabby");
    const std::vector<json> used = SlotEntries(second, "activation");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].value("orange", ""), "orange");
    EXPECT_EQ(StoredText(run, "SkinCatOrange"), "orange");
}

// A skip that reaches the next skin shows it before the next level.
TEST(SkinsRun, ASkipOntoASkinUnlockShowsTheSkinThenTheNextLevel) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().WinLevels(3).LevelStarted().Tap("ButtonSkipLevel", 1.5);
    script.Until("UISkinSuggestPopup", 5).Tap("ButtonLoseIt", 2.1).LevelStarted().Quit(1.0);
    ASSERT_EQ(run.RunScript(script.Text(), Args(run, "trace.jsonl")), 0) << run.err();
    std::vector<int> played;
    for (const json& e : run.Trace("trace.jsonl")) {
        // level_id is text. A record without it counts as -1 and so fails the comparison of the
        // list.
        if (e.value("event", "") == "af_level_played") played.push_back(std::stoi(e["params"].value("level_id", "-1")));
    }
    // Levels 0 to 2 are won, 3 is skipped, and 4 starts after the skin was declined.
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4}));
    // The unlock moves on just as it does for a claimed skin, so declining doesn't hold it back.
    EXPECT_EQ(SavedInt(run, "SkinLevelUnlock"), 4);
    EXPECT_EQ(StoredText(run, "SkinCatOrange"), "orange") << "declined";
}

TEST(SkinsRun, BuyingACoinSkinBringsTheGiftAndTheClaimGrantsIt) {
    ProgramRun run;
    SeedReturningPlayer(run, 100);
    GameLoopScript script;
    // A second tap while the mole comes up is ignored.
    ToShop(script).Tap("ButtonPurchaseSkin").Tap("ButtonPurchaseSkin", 0.5).Until("ShopGift", 5).Until("ShopClaimPanel", 5);
    script.Tap("ButtonClaimSkin", 2.5).Until("CatSkinActivedEvent", 2);
    // A second purchase costs 110; 40 coins are left.
    script.Tap("ButtonPurchaseSkin", 1.0).Until("ShopShowNotEnough", 2);
    // Free coins for a rewarded ad (a test build pays at once), then the countdown.
    script.Tap("ButtonEarnCoin", 1.0).Until("OnRewardedAdsEarnCoinEvent", 2).Quit(2.0);
    ASSERT_EQ(run.RunScript(script.Text(), Args(run, "trace.jsonl")), 0) << run.err();
    const std::vector<json> trace = run.Trace("trace.jsonl");
    // 100 coins less 60 for the first skin leave 40, and the ad adds 100.
    EXPECT_EQ(SavedInt(run, "CoinNum"), 140);
    EXPECT_EQ(SavedInt(run, "PurchaseSkinIndex"), 1);
    EXPECT_EQ(SavedInt(run, "EarnByRewardedIndex"), 1);
    EXPECT_EQ(StoredText(run, "PurchasePendingClaim"), "<none>");
    const std::vector<json> activations = SlotEntries(trace, "activation");
    ASSERT_EQ(activations.size(), 1u) << "the coin skin is worn at once";
    size_t refusals = 0;
    // The comparison gives 0 or 1, which is added up. Had the early second tap counted as a
    // purchase, it would have met 40 coins against a price of 110 and could have added a refusal.
    for (const json& e : trace) refusals += e.value("name", "") == "ShopShowNotEnough";
    EXPECT_EQ(refusals, 1u) << "only the second purchase was refused";
    std::vector<std::string> giftSounds;
    for (const json& e : ProgramRun::OfKind(trace, "sound")) {
        const std::string clip = e.value("clip", "");
        // Sounds marked as refused are left out, and so are other clips, so that the list compares
        // just the order and number of these three.
        if (!e.contains("refused") && (clip == "ThrowSfx" || clip == "MoleGivesGiftSfx" || clip == "GiftOpenSfx"))
            giftSounds.push_back(clip);
    }
    EXPECT_EQ(giftSounds, (std::vector<std::string>{"ThrowSfx", "MoleGivesGiftSfx", "GiftOpenSfx"}))
        << "the mole throws, brings the gift, and the gift opens, once each";
}

TEST(SkinsRun, WithTooFewCoinsThePurchaseIsRefusedAndNothingChanges) {
    ProgramRun run;
    // One coin short of the first price of 60, the nearest amount that must be refused.
    SeedReturningPlayer(run, 59);
    GameLoopScript script;
    ToShop(script).Tap("ButtonPurchaseSkin").Until("ShopShowNotEnough", 2).Quit(3.0);
    ASSERT_EQ(run.RunScript(script.Text(), Args(run, "trace.jsonl")), 0) << run.err();
    const std::vector<json> trace = run.Trace("trace.jsonl");
    EXPECT_FALSE(Has(trace, "ShopGift"));
    EXPECT_EQ(SavedInt(run, "CoinNum"), 59);
    EXPECT_EQ(SavedInt(run, "PurchaseSkinIndex"), -1);
    EXPECT_EQ(StoredText(run, "PurchasePendingClaim"), "<none>");
    EXPECT_TRUE(SlotEntries(trace, "activation").empty());
}

// Kills the program with SIGKILL once its trace shows `name`.
bool KillOn(const ProgramRun& run, const std::string& script, const std::string& trace, std::string_view name) {
    // Start takes the whole command line, so the options for the script and the data folder are
    // put in front of the common ones.
    std::vector<std::string> args{"--headless", "--script", run.Script(script), "--data-dir", run.Path("data")};
    for (const std::string& a : Args(run, trace)) args.push_back(a);
    const pid_t pid = run.Start(args);
    if (pid < 0) return false;
    bool seen = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, waitpid gives 0 while the program still runs. Any other answer ends the wait,
    // so a program that quits early doesn't use up the 60 seconds.
    while (!seen && std::chrono::steady_clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0) {
        // The file is opened and read from the top each round. If it doesn't exist yet, no line is
        // read; a half-written line is read again, complete, in a later round.
        std::ifstream in(run.Path(trace));
        for (std::string line; !seen && std::getline(in, line);) {
            const json e = json::parse(line, nullptr, false);  // the last line may be half written
            seen = !e.is_discarded() && e.value("name", "") == name;
        }
        // A short pause, so that the kill follows soon after the record appears and before the
        // script gets further.
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // If the loop has already collected the ended program, there is no process left to signal and
    // the result is false. After a timeout the program is still killed here, so it isn't left
    // running.
    if (kill(pid, SIGKILL) != 0) return false;
    // A program may exit by itself just before the signal; its status then shows a normal exit,
    // and WIFSIGNALED turns that into false.
    return waitpid(pid, &status, 0) == pid && seen && WIFSIGNALED(status);
}

TEST(SkinsRun, AKillBetweenPayingAndClaimingBringsTheClaimBackAndChargesOnce) {
    ProgramRun run;
    SeedReturningPlayer(run, 100);
    GameLoopScript paying;
    // Nothing is tapped after the purchase, so the gift stays unclaimed while the program idles
    // and waits to be killed.
    ToShop(paying).Tap("ButtonPurchaseSkin").Idle(60);
    ASSERT_TRUE(KillOn(run, paying.Text(), "first.jsonl", "ShopGift"));
    EXPECT_EQ(SavedInt(run, "CoinNum"), 40) << "paid";
    // The charge and the pending claim must both be in the save by the time ShopGift is in the
    // trace, or a kill at this point would take the coins and leave no skin.
    EXPECT_NE(StoredText(run, "PurchasePendingClaim"), "<none>") << "with the skin it pays for";

    GameLoopScript claiming;
    // This script never taps the purchase button, so the claim can only come from what the killed
    // run stored.
    ToShop(claiming).Until("ShopPendingClaim", 2).Tap("ButtonClaimSkin").Until("CatSkinActivedEvent", 2).Quit(1.0);
    ASSERT_EQ(run.RunScript(claiming.Text(), Args(run, "second.jsonl")), 0) << run.err();
    EXPECT_EQ(SavedInt(run, "CoinNum"), 40) << "charged once";
    EXPECT_EQ(SavedInt(run, "PurchaseSkinIndex"), 1);
    EXPECT_EQ(StoredText(run, "PurchasePendingClaim"), "<none>");
    EXPECT_EQ(SlotEntries(run.Trace("second.jsonl"), "activation").size(), 1u);
}

}  // namespace
