/*
 * Checks that the currency manager keeps the label, the stored "TotalEarning" value and its single
 * instance in step. Each test writes the starting balance to the store first, then builds the
 * wallet and runs one frame, after which the label shows the balance. Amounts are then added
 * through the manager, and the result is read back from a reopened store, so a value that was set
 * but not saved would not pass.
 */
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;
using game::CurrencyManager;
using game::DataManager;
using testing_support::TestWorld;

namespace {

struct Wallet {
    CurrencyManager* manager = nullptr;
    Text* text = nullptr;
};

// Builds label and manager in one Build call, with the label made first so that the manager can be
// linked to it.
Wallet CreateWallet(TestWorld& world) {
    Wallet w;
    world.Build([&] {
        w.text = &world.Create("Coins").AddComponent<Text>();
        w.manager = &world.Create("CurrencyManager").AddComponent<CurrencyManager>();
        w.manager->CurrencyText = w.text;
    });
    return w;
}

TEST(CurrencyManager, ShowsStoredBalanceOnFirstFrame) {
    for (const bool stored : {false, true}) {
        TestWorld world;
        if (stored) world.store().SetInt("TotalEarning", 35);
        Wallet w = CreateWallet(world);
        world.RunFrames(1);
        EXPECT_EQ(w.text->text, stored ? "35" : "0");
    }
}

TEST(CurrencyManager, AddsToStoredBalanceSavesAtOnceAndLeavesDataManagerField) {
    TestWorld world;
    world.store().SetInt("TotalEarning", 5);
    DataManager* dm = nullptr;
    world.Build([&] { dm = &world.Create("DataManager").AddComponent<DataManager>(); });
    Wallet w = CreateWallet(world);
    world.RunFrames(1);
    // Counted after the first frame, so only the saves made by the update itself are compared.
    const int savesBefore = world.store().SaveCount();

    w.manager->UpdateCurrencyAmount(10);

    EXPECT_EQ(world.store().SaveCount(), savesBefore + 1);
    EXPECT_FALSE(world.store().HasUnsavedChanges());
    EXPECT_EQ(w.text->text, "15");
    EXPECT_EQ(dm->TotalEarningGetSet(), 5); // the property keeps what it read at creation
    EXPECT_EQ(world.ReopenStore().GetInt("TotalEarning", 0), 15);
}

TEST(CurrencyManager, ABalanceAtTheTopOfItsRangeStaysThere) {
    TestWorld world;
    // Adding 10 would pass the limit by 5; the sum has to stop at INT_MAX instead of overflowing
    // to a negative balance.
    world.store().SetInt("TotalEarning", INT_MAX - 5);
    Wallet w = CreateWallet(world);
    world.RunFrames(1);
    w.manager->UpdateCurrencyAmount(10);
    EXPECT_EQ(world.ReopenStore().GetInt("TotalEarning", 0), INT_MAX);
    EXPECT_EQ(w.text->text, std::to_string(INT_MAX));
}

TEST(CurrencyManager, DuplicateRemovesItsOwnObject) {
    TestWorld world;
    Wallet first = CreateWallet(world);
    Wallet second = CreateWallet(world);
    // The handle is taken while the second manager still exists. It tests false once its object is
    // destroyed, whereas the raw pointer in the wallet would dangle.
    Ref<GameObject> secondObject = &second.manager->gameObject();
    world.RunFrames(1);
    EXPECT_EQ(CurrencyManager::Instance.get(), first.manager);
    EXPECT_FALSE(secondObject);
}

} // namespace
