#pragma once
// The persistent key-value store: typed integers, floats and strings by key, kept in one JSON file
// (store.json in the data folder; its format is in platform/store/StoreFormat.h).
//
// Reading a key as another type than it holds yields the default. Setters change memory only; Save()
// writes the file (a new file of this process's own beside the old one, flushed, then renamed over it;
// see platform/store/AtomicFile.h): at once outside a frame, and inside one once for all the saves asked
// for, before the frame is drawn or telemetry leaves (see Engine::DeferWrite), so a frame that changes
// eleven values does not stall on eleven flushes.
// Unsaved writes are saved by Flush() and by the destructor, so an orderly exit loses nothing. A file that
// cannot be read is moved aside to store.json.corrupt-<n>, logged as an error, and the store starts
// empty. Main thread only.
#include "platform/store/StoreFormat.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Store {
public:
    static constexpr std::string_view kFileName = "store.json";
    static constexpr std::string_view kCorruptSuffix = ".corrupt-";

    // Loads <dataDir>/store.json, which may be missing. Temporary files of unfinished saves are removed
    // (see store::RemoveStaleTemps), never read.
    explicit Store(const std::filesystem::path& dataDir);
    // Flushes, and empties the current slot when it holds this store.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file, now or (inside a frame) before the frame is drawn. On failure logs an error naming
    // the file, keeps the values in memory as unsaved and returns false (a deferred write returns true
    // and logs when it fails); the file on disk stays as it was.
    bool Save();
    // Writes now when there are unsaved writes; true when nothing is left unsaved.
    bool Flush();
    bool HasUnsavedChanges() const { return unsaved_; }
    // Files written by this store so far (by Save, Flush or the destructor).
    int SaveCount() const { return saveCount_; }
    const std::filesystem::path& FilePath() const { return file_; }

    // The process-wide store the game reads and writes; the engine sets it. Current() throws
    // std::logic_error when none is set.
    static Store& Current();
    static void SetCurrent(Store* store);

private:
    void Load();
    void MoveAside(const std::string& problem);
    bool Write();
    template <class T> T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, store::Value value);

    std::filesystem::path file_;
    store::Values values_;
    bool unsaved_ = false;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool keepOffFile_ = false;
    int saveCount_ = 0;
    bool writeQueued_ = false;
    // Reads as null once this store is gone, for a write still waiting in the engine.
    std::shared_ptr<Store*> self_ = std::make_shared<Store*>(this);
};

} // namespace platform
