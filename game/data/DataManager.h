#pragma once
// The player's progress and settings: mirrors every persisted value in a field, serves each through a
// property whose setter writes the store and saves it at once, and carries the transient mode and
// failure-advert counter of the running app. Survives scene loads.
#include "platform/core/Engine.h"

#include <string>

namespace game {

class DataManager : public platform::Behaviour<DataManager> {
public:
    static inline platform::Ref<DataManager> Instance;

    int LevelNo = 0;        // 0-based row of the level table that the next level-mode run plays
    int currentLevelNo = 0; // 1-based level number shown to the player
    int ModeNum = 0;        // 0 level mode, 1 endless mode; not persisted
    int FailAdsCounter = 0; // level-mode failures since the last failure interstitial; not persisted

    void Awake() override;

    int TotalEarningGetSet() const { return totalEarning; }
    void TotalEarningGetSet(int value) { SetInt("TotalEarning", totalEarning, value); }
    float SoundGetSet() const { return sound; }
    void SoundGetSet(float value) { SetFloat("Sound", sound, value); }
    float MusicGetSet() const { return music; }
    void MusicGetSet(float value) { SetFloat("Music", music, value); }
    int LevelNoGetSet() const { return LevelNo; }
    void LevelNoGetSet(int value) { SetInt("LevelNo", LevelNo, value); }
    int CurrentLevelNoGetSet() const { return currentLevelNo; }
    void CurrentLevelNoGetSet(int value) { SetInt("CurrentLevelNo", currentLevelNo, value); }
    int VibrateGetSet() const { return Vibrate; }
    void VibrateGetSet(int value) { SetInt("Vibrate", Vibrate, value); }
    int CurrentBallGetSet() const { return currentBall; }
    void CurrentBallGetSet(int value) { SetInt("CurrentBall", currentBall, value); }
    int RemoveAdsGetSet() const { return removeAds; }
    void RemoveAdsGetSet(int value) { SetInt("RemoveAds", removeAds, value); }
    int UnlockAllBallGetSet() const { return unlockAllBall; }
    void UnlockAllBallGetSet(int value) { SetInt("UnlockAllBall", unlockAllBall, value); }
    int BallSelectionOnOneTimeGetSet() const { return ballSelectionOnOneTime; }
    void BallSelectionOnOneTimeGetSet(int value) {
        SetInt("BallSelectionOnOneTime", ballSelectionOnOneTime, value);
    }
    const std::string& HighScoreGetSet() const { return highScore; }
    void HighScoreGetSet(const std::string& value);
    int HighestNoGetSet() const { return HighestNo; }
    void HighestNoGetSet(int value) { SetInt("HighestNo", HighestNo, value); }
    int HighestCounterGetSet() const { return HighestCounter; }
    void HighestCounterGetSet(int value) { SetInt("HighestCounter", HighestCounter, value); }

    // Skin unlock flags, stored under "Ball" + n.
    void SetBallPref(int BallNumber, int PrefStatus);
    bool GetBallUnlocked(int BallNumber) const;

    static constexpr int kSkinCount = 9;

private:
    void SetAllPrefOnetime();
    void AsignVeriablesValue();
    void SetInt(const char* key, int& field, int value);
    void SetFloat(const char* key, float& field, float value);

    int totalEarning = 0;
    float music = 0;
    float sound = 0;
    int Vibrate = 1;
    int currentBall = 0;
    int removeAds = 0;
    int unlockAllBall = 0;
    int ballSelectionOnOneTime = 0;
    std::string highScore = "0";
    int HighestNo = 0;
    int HighestCounter = 0;
};

// "Ball" + n and "BallVideoNum" + n.
std::string BallKey(int n);
std::string BallVideoKey(int n);

} // namespace game
