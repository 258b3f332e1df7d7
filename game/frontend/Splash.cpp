#include "game/frontend/Splash.h"

#include "game/data/DataManager.h"
#include "game/services/RemoteValues.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

#include <algorithm>

namespace game {

using platform::Store;

void Splash::Start() {
    if (Store::Current().GetInt(kPolicyKey, 0) == 1) {
        PrivacyPolicy->SetActive(false);
        StartSequence(Loading(kLoadingSeconds));
    } else {
        Invoke("PolicyOpen", kPolicyDelay, [this] { PolicyOpen(); });
    }
}

void Splash::PolicyOpen() {
    PrivacyPolicy->SetActive(true);
}

// The consent is saved at once: it must not depend on a later save happening before the app dies.
void Splash::AcceptPolicy() {
    Store& store = Store::Current();
    store.SetInt(kPolicyKey, 1);
    store.Save();
    PrivacyPolicy->SetActive(false);
    StartSequence(Loading(kLoadingSeconds));
}

void Splash::VisitLink() {
    platform::Engine::Current().device().OpenURL(privacyPolicyUrl);
}

// The fill is set before the time advances, so the last fill shown stays just below 1.
platform::Sequence Splash::Loading(float duration) {
    RemoteValues::Instance->LogSplash();
    time = 0;
    while (time < duration) {
        loadingBar->SetFillAmount(time / std::max(duration, kShortestFill));
        time += platform::Time::deltaTime();
        if (time >= duration) StartSequence(LoadScene());
        co_await platform::EndOfFrame();
    }
}

platform::Sequence Splash::LoadScene() {
    DataManager& data = *DataManager::Instance;
    if (data.UnlockAllBallGetSet() == 0) {
        for (int n = 1; n < DataManager::kSkinCount; ++n)
            data.SetBallPref(n, 0);
        data.CurrentBallGetSet(0);
    }
    co_await platform::WaitForSecondsRealtime(kLoadDelay);
    platform::SceneManager::LoadSceneAsync(kNextScene);
}

} // namespace game
