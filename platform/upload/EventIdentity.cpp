/*
 * Formats random draws as UUID text and keeps one such id in a file for the install.
 * LoadOrMakeInstallId accepts the stored line only if IsUuid does; otherwise it draws from the
 * caller's IdSource and stores the result. That draw advances the generator, so with equal seeds a
 * first run's later ids differ from those of a run that found the file.
 */
#include "platform/upload/EventIdentity.h"

#include <chrono>
#include <fstream>
#include <random>

#include "platform/store/AtomicFile.h"
#include "platform/store/FileSync.h"

namespace platform::upload {

UuidText IdSource::Next() {
    std::uint64_t high = random_.Next(), low = random_.Next();
    // These bits print as the first digit of the third group, so it is 4; the next line makes the
    // fourth group start with 8, 9, a or b.
    high = (high & ~0xF000ull) | 0x4000ull;               // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48); // variant 10
    static constexpr char kHex[] = "0123456789abcdef";
    UuidText text{};
    std::size_t at = 0;
    auto put = [&](std::uint64_t bits, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i)
            text[at++] = kHex[(bits >> (4 * i)) & 0xF];
    };
    put(high >> 32, 8);
    text[at++] = '-';
    put(high >> 16, 4);
    text[at++] = '-';
    // Each digit is shifted and masked, so only the low 16 bits of high are printed.
    put(high, 4);
    text[at++] = '-';
    put(low >> 48, 4);
    text[at++] = '-';
    put(low, 12);
    return text;
}

std::uint64_t SystemSeed() {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

std::int64_t WallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string LoadOrMakeInstallId(const std::filesystem::path& directory, IdSource& ids) {
    const std::filesystem::path file = directory / "install_id";
    std::string text;
    // A missing file leaves the text empty, which IsUuid refuses.
    if (std::ifstream in{file}) std::getline(in, text);
    if (IsUuid(text)) return text;
    const UuidText made = ids.Next();
    text.assign(made.begin(), made.end());
    std::filesystem::create_directories(directory);
    store::ReplaceFile(file, text + "\n");
    store::SyncWrittenFile(file);
    return text;
}

} // namespace platform::upload
