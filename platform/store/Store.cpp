/*
 * Holds the values in memory and moves them to and from one JSON file. Construction clears
 * leftovers and loads; setters and deletions only mark the store unsaved; Save, Flush and the
 * destructor all end in Write, which replaces the whole file. A shared slot pointing back at the
 * store lets a write queued in the engine notice that the store is gone.
 */
#include "platform/store/Store.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileSync.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Not owned: SetCurrent stores the pointer, and the destructor of that same store clears it.
Store* current = nullptr;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Throws when the file cannot be read or is not a store file.
store::Values ReadValuesFrom(const fs::path& file) {
    if (!fs::is_regular_file(file)) throw store::FormatError("it is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw store::FormatError(std::string("cannot open the file: ") + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw store::FormatError("cannot read the file");
    return store::ParseValues(text);
}

} // namespace

Store::Store(const fs::path& dataDir) : file_(dataDir / kFileName) {
    Load();
}

Store::~Store() {
    // Saves while the store is still whole. The slot is emptied next, so a queued write that runs
    // later finds null and returns.
    Flush();
    *self_ = nullptr;
    if (current == this) current = nullptr;
}

void Store::Load() {
    for (const store::StaleTemp& temp : store::RemoveStaleTemps(file_))
        if (temp.error)
            Log::Error("store: cannot remove " + temp.path.string() +
                       " left by an unfinished save: " + temp.error.message());
        else
            Log::Message("store: removed " + temp.path.string() + " left by an unfinished save");

    std::error_code error;

    // Looks at the link itself, not its target: a dangling link counts as present, fails the
    // regular file test and is moved aside instead of passing for a first start.
    if (!fs::exists(fs::symlink_status(file_, error))) return;
    // Whatever makes the file unreadable (its format, the JSON reader, the disk, memory), the game
    // must still start: the file goes aside and the store starts empty.
    try {
        values_ = ReadValuesFrom(file_);
    } catch (const std::exception& e) {
        values_.clear();
        MoveAside(e.what());
    }
}

void Store::MoveAside(const std::string& problem) {
    std::string message = "store: cannot read " + file_.string() + ": " + problem;
    std::error_code error;
    // Takes the first free number, so earlier corrupt copies are kept: with .corrupt-1 and
    // .corrupt-2 present, the file becomes .corrupt-3.
    for (int n = 1;; ++n) {
        fs::path aside = WithSuffix(file_, std::string(kCorruptSuffix) + std::to_string(n));
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        fs::rename(file_, aside, error);
        if (error) break;
        Log::Error(message + "; moved it aside to " + aside.string() + " and started empty");
        return;
    }
    // From here on Write refuses, so changes live in memory only and unsaved_ stays set once
    // something is changed.
    keepOffFile_ = true;
    Log::Error(message + "; it cannot be moved aside (" + error.message() +
               "), so it stays in place, the store starts empty and will not save over it");
}

template <class T> T Store::Get(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: after SetInt("a", 1), GetFloat("a") finds an int and returns
    // the default.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

// An existing key takes the new value's type as well. The store is marked unsaved even when the
// value is equal to the old one.
void Store::Set(std::string_view key, store::Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    unsaved_ = true;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}
float Store::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}
std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

void Store::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// True whatever the type, so a getter of another type can still return its default for this key.
bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Store::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    unsaved_ = true;
}

void Store::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    unsaved_ = true;
}

bool Store::Save() {
    Engine* engine = Engine::TryCurrent();
    if (!engine || !engine->InFrame()) return Write();
    // In a frame, one write serves every save asked for before the frame is drawn.
    if (!writeQueued_) {
        writeQueued_ = true;
        // The lambda holds the slot, not the store, so it may outlive the store. It clears
        // writeQueued_ before writing, so a later Save can queue again, and it writes the values
        // as they are then, including those set after this call.
        engine->DeferWrite([self = self_] {
            if (!*self) return;
            (*self)->writeQueued_ = false;
            (*self)->Write();
        });
    }
    return true;
}

bool Store::Write() {
    if (keepOffFile_) {
        Log::Error("store: not saving over " + file_.string() + ", which could not be read or moved aside");
        return false;
    }
    try {
        // The text is built before the file is touched, so a failure to serialize leaves the old
        // file alone. The flag and the count below change only when both calls return, so after an
        // exception Flush tries again.
        store::ReplaceFile(file_, store::SerializeValues(values_));
        store::SyncWrittenFile(file_);
    } catch (const std::exception& e) {
        Log::Error("store: cannot save " + file_.string() + ": " + e.what());
        return false;
    }
    unsaved_ = false;
    ++saveCount_;
    return true;
}

bool Store::Flush() {
    return !unsaved_ || Write();
}

Store& Store::Current() {
    if (current == nullptr) throw std::logic_error("no current store: the engine has not set one");
    return *current;
}

void Store::SetCurrent(Store* store) {
    current = store;
}

} // namespace platform
