// The app's start as players see it: "Splash" is the first scene, makes the persistent objects, asks for
// the consent on a first launch, loads "GamePlay" after its bar, and skips the consent on the next launch.
#include "content/Game.h"
#include "content/gameplay/UiBuild.h"
#include "content/splash/SplashScene.h"
#include "game/data/DataManager.h"
#include "game/frontend/Splash.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/services/RemoteValues.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Serves both as the frame time of each launch and as the unit of slack when a time is checked.
constexpr double kFrame = 1.0 / 60;

// A launch of the app: the game installed, its first scene loaded.
struct Launch {
    TestWorld world;
    // Without storeFrom the launch runs on the store its new world came with. With it, the file is
    // put in place before the game is installed and the scene loaded, so whatever they read from
    // the store already comes from the earlier launch.
    explicit Launch(const std::filesystem::path* storeFrom = nullptr) {
        world.SetFrameTime(kFrame);
        if (storeFrom) {
            // Without overwrite_existing, copy_file throws when the world has already written a
            // store file of its own.
            std::filesystem::copy_file(*storeFrom, world.dataDir() / Store::kFileName,
                                       std::filesystem::copy_options::overwrite_existing);
            world.ReopenStore();
        }
        testing_support::InstallShippedGame(world);
        world.engine().LoadScene(content::FirstScene());
        // Lets the requested scene load and start, so that a test can look at it as soon as the
        // constructor returns.
        world.RunFrames(1);
    }
    GameObject* Find(const char* name) { return world.engine().Find(name); }
    bool Click(const char* name) { return UiSystem::Get().Click(name); }
    nlohmann::json Report() {
        nlohmann::json report = nlohmann::json::object();
        content::ReportScene(world.engine(), report);
        return report;
    }
    // The store as a new launch finds it on disk.
    std::filesystem::path SavedStore() {
        // Flushed first, so that the file whose path is returned holds the values set so far in
        // memory.
        world.store().Flush();
        return world.store().FilePath();
    }
};

TEST(SplashScene, IsTheFirstSceneAndMakesThePersistentObjects) {
    EXPECT_EQ(content::FirstScene(), content::splash::kSceneName);
    Launch app;
    EXPECT_EQ(app.world.engine().activeSceneName(), "Splash");
    ASSERT_TRUE(game::DataManager::Instance);
    ASSERT_TRUE(game::RemoteValues::Instance);
    // The addresses are compared: the managers must sit in the very scene that outlives the
    // loading of GamePlay.
    EXPECT_EQ(&game::DataManager::Instance->gameObject().scene(), &app.world.engine().persistentScene());
    EXPECT_EQ(&game::RemoteValues::Instance->gameObject().scene(), &app.world.engine().persistentScene());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST(SplashScene, FirstLaunchAsksForConsentThenLoadsGamePlayWhichEntersPlay) {
    Launch app;
    EXPECT_FALSE(app.Click(content::splash::kAcceptButton)) << "the panel shows after a second";
    app.world.RunSeconds(1);
    GameObject* panel = app.Find("PrivacyPolicy");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());

    // The link opens the configured address and the panel stays.
    ASSERT_TRUE(app.Click(content::splash::kPolicyLinkButton));
    EXPECT_EQ(app.world.device().calls().back(),
              (HeadlessDevice::Call{"OpenURL", "https://numroll.example/privacy-policy"}));
    // Longer than the wait of 4.1 to 4.3 s that follows the consent further down, so a bar that
    // ran without it would have loaded GamePlay by now.
    app.world.RunSeconds(5);
    EXPECT_EQ(app.world.engine().activeSceneName(), "Splash") << "nothing loads before the consent";

    // Kept from before the scene change, to tell the same DataManager from a new one made by
    // GamePlay.
    game::DataManager* data = game::DataManager::Instance.get();
    ASSERT_TRUE(app.Click(content::splash::kAcceptButton));
    // A second Store on the same directory reads what is on disk. Nothing here flushes the running
    // store first, so the click itself must have saved the value; the default 0 stands for a
    // missing key.
    EXPECT_EQ(Store(app.world.dataDir()).GetInt("Policy", 0), 1) << "saved at once";
    // Together with the 4.1 s lower bound checked below, this leaves a window of about 0.2 s for
    // the load.
    app.world.RunSeconds(4.3);
    EXPECT_EQ(app.world.engine().activeSceneName(), "GamePlay");
    EXPECT_EQ(game::DataManager::Instance.get(), data) << "the persistent objects came along";
    ASSERT_TRUE(game::UIManager::Instance);
    EXPECT_TRUE(game::UIManager::Instance->GamePlayScreen->activeSelf()) << "entered play by itself";

    const nlohmann::json launch = app.Report()["launch"];
    EXPECT_EQ(launch["consentAsked"], true);
    EXPECT_GE(double(launch["consentShownAt"]), 1);
    // Two frames of slack at 60 a second allow up to about 1.033 s.
    EXPECT_LE(double(launch["consentShownAt"]), 1 + 2 * kFrame);
    EXPECT_LT(double(launch["consentShownAt"]), double(launch["consentAcceptedAt"]));
    EXPECT_GT(double(launch["gamePlayLoadedAt"]) - double(launch["consentAcceptedAt"]), 4.1);
    EXPECT_EQ(launch["storedConsent"], 1);

    ASSERT_TRUE(app.Click(content::kTapToPlayButton));
    EXPECT_TRUE(game::UIManager::Instance->PlayerController->IsStartGame);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST(SplashScene, TheNextLaunchSkipsTheConsentAndLoadsAfterTheBar) {
    std::filesystem::path stored;
    {
        // The block ends the first launch before the second starts, so the two share nothing but
        // the copied file.
        Launch first;
        first.world.RunSeconds(1.5);
        ASSERT_TRUE(first.Click(content::splash::kAcceptButton));
        first.world.RunSeconds(4.5);
        ASSERT_EQ(first.world.engine().activeSceneName(), "GamePlay");
        // The copy goes beside the data directory, not into it, so it does not depend on that
        // directory outliving its world: a directory "run1" gives "run1-store" next to it.
        stored = first.world.dataDir().parent_path() / (first.world.dataDir().filename().string() + "-store");
        std::filesystem::copy_file(first.SavedStore(), stored);
    }
    Launch next(&stored);
    // The constructor has already copied the file into the new world, so the intermediate one can
    // go.
    std::filesystem::remove(stored);
    const auto* splash = next.world.engine().FindObjectOfType<game::Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->PrivacyPolicy->activeSelf());
    // Counted from the launch itself. On a first launch this would be too short, as the consent
    // panel alone takes a second to appear.
    next.world.RunSeconds(4.2);
    EXPECT_EQ(next.world.engine().activeSceneName(), "GamePlay");
    const nlohmann::json launch = next.Report()["launch"];
    EXPECT_EQ(launch["consentAsked"], false);
    EXPECT_TRUE(launch["consentShownAt"].is_null());
    EXPECT_LT(double(launch["gamePlayLoadedAt"]), 4.2);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST(SplashScene, AdvertSkinsAreLockedAgainOnEveryLaunch) {
    Launch app;
    Store& store = app.world.store();
    // Written after the splash scene's first frame, so the locking under test has to happen later
    // in the launch.
    store.SetInt("Ball5", 1);
    store.SetInt("CurrentBall", 5);
    app.world.RunSeconds(1.2);
    ASSERT_TRUE(app.Click(content::splash::kAcceptButton));
    app.world.RunSeconds(4.3);
    // The default -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("Ball5", -1), 0);
    EXPECT_EQ(store.GetInt("CurrentBall", -1), 0);
    EXPECT_EQ(store.GetInt("Ball0", -1), 1);
}

} // namespace
