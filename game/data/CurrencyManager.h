#pragma once
// Shows the stored coin balance in a UI text and adds coins to it. Coins are the player's, so every
// change is saved at once.
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game {

class CurrencyManager : public platform::Behaviour<CurrencyManager> {
public:
    static inline platform::Ref<CurrencyManager> Instance;

    platform::Ref<platform::Text> CurrencyText;

    void Awake() override;
    void Start() override;

    // Adds `Amount` to the stored balance, saves, and shows the new balance.
    void UpdateCurrencyAmount(int Amount);

private:
    void ShowBalance();
};

} // namespace game
