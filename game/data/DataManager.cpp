/*
 * Seeds the store on a first launch, then copies the stored progress and settings into fields, so
 * that reading those costs no store access. The setters change the store, then the field, and save
 * before they return. The skin flags have no field: they are read from and written to the store
 * directly, under the names the key functions build.
 */
#include "game/data/DataManager.h"

#include "platform/store/Store.h"

namespace game {

using platform::Store;

std::string BallKey(int n) {
    return "Ball" + std::to_string(n);
}
std::string BallVideoKey(int n) {
    return "BallVideoNum" + std::to_string(n);
}

void DataManager::Awake() {
    if (!Instance) Instance = this;
    platform::DontDestroyOnLoad(gameObject());
    // Seeding comes before loading: on a first launch Sound and Music would otherwise load as 0
    // instead of -20.
    SetAllPrefOnetime();
    AsignVeriablesValue();
    ModeNum = 0;
    FailAdsCounter = 0;
}

void DataManager::SetAllPrefOnetime() {
    Store& store = Store::Current();
    // Two independent guards: sound settings, then skin and video keys.
    if (!store.HasKey("Sound")) {
        store.SetFloat("Sound", -20.0f);
        store.SetFloat("Music", -20.0f);
    }
    // Skin 0's key stands for the whole set: once it exists, no skin or video key is written here
    // again.
    if (store.HasKey(BallKey(0))) return;
    store.SetInt(BallKey(0), 1);
    for (int n = 1; n < kSkinCount; ++n)
        store.SetInt(BallKey(n), 0);
    for (int n = 0; n < kSkinCount; ++n)
        store.SetInt(BallVideoKey(n), 1);
}

void DataManager::AsignVeriablesValue() {
    const Store& store = Store::Current();
    totalEarning = store.GetInt("TotalEarning", 0);
    music = store.GetFloat("Music", 0);
    sound = store.GetFloat("Sound", 0);
    Vibrate = store.GetInt("Vibrate", 1);
    LevelNo = store.GetInt("LevelNo", 0);
    currentLevelNo = store.GetInt("CurrentLevelNo", 1);
    currentBall = store.GetInt("CurrentBall", 0);
    removeAds = store.GetInt("RemoveAds", 0);
    unlockAllBall = store.GetInt("UnlockAllBall", 0);
    ballSelectionOnOneTime = store.GetInt("BallSelectionOnOneTime", 0);
    highScore = store.GetString("HighScore", "0");
    HighestNo = store.GetInt("HighestNo", 0);
    HighestCounter = store.GetInt("HighestCounter", 0);
}

// `field` must be the member that mirrors `key`; nothing here checks the pair.
void DataManager::SetInt(const char* key, int& field, int value) {
    Store& store = Store::Current();
    store.SetInt(key, value);
    field = value;
    store.Save();
}

void DataManager::SetFloat(const char* key, float& field, float value) {
    Store& store = Store::Current();
    store.SetFloat(key, value);
    field = value;
    store.Save();
}

void DataManager::HighScoreGetSet(const std::string& value) {
    Store& store = Store::Current();
    store.SetString("HighScore", value);
    highScore = value;
    store.Save();
}

void DataManager::SetBallPref(int BallNumber, int PrefStatus) {
    Store& store = Store::Current();
    store.SetInt(BallKey(BallNumber), PrefStatus);
    store.Save();
}

// A skin without a key counts as locked, as does one with a value other than 1.
bool DataManager::GetBallUnlocked(int BallNumber) const {
    return Store::Current().GetInt(BallKey(BallNumber), 0) == 1;
}

} // namespace game
