/*
 * Keeps the balance in the store alone, with no copy in memory: a change reads, adds, saves, then
 * redraws the text from the store.
 */
#include "game/data/CurrencyManager.h"

#include "platform/core/Math.h"
#include "platform/store/Store.h"

#include <string>

namespace game {

namespace {
constexpr const char* kBalanceKey = "TotalEarning";
}

void CurrencyManager::Awake() {
    if (!Instance) {
        Instance = this;
        return;
    }
    platform::Destroy(gameObject());
}

void CurrencyManager::Start() {
    ShowBalance();
}

void CurrencyManager::UpdateCurrencyAmount(int Amount) {
    platform::Store& store = platform::Store::Current();
    // A missing key counts as 0, and the sum stops at the integer limits instead of wrapping.
    store.SetInt(kBalanceKey, platform::SaturatingAdd(store.GetInt(kBalanceKey, 0), Amount));
    store.Save();
    ShowBalance();
}

void CurrencyManager::ShowBalance() {
    CurrencyText->text = std::to_string(platform::Store::Current().GetInt(kBalanceKey, 0));
}

} // namespace game
