#pragma once
// Who and when an uploaded event is: a random UUID per event, an install id made once and kept in the
// data folder, and the device's wall-clock time. Ids come from a seeded generator, so a test (or any
// run given a seed) makes the same ids every time; the game seeds it from the operating system.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Random.h"

namespace platform::upload {

using UuidText = std::array<char, 36>;

class IdSource {
public:
    explicit IdSource(std::uint64_t seed) : random_(seed) {}
    // A version-4 UUID in lower-case hexadecimal, such as "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
    UuidText Next();

private:
    RandomGenerator random_;
};

// A seed the operating system draws, for ids that no other install repeats.
std::uint64_t SystemSeed();

// Milliseconds since 1970 by the device's clock.
std::int64_t WallClockMs();

// The install id in `<directory>/install_id`, made from `ids` and stored (replaced atomically) when the
// file is missing or does not hold one. Throws std::system_error when it cannot be stored.
std::string LoadOrMakeInstallId(const std::filesystem::path& directory, IdSource& ids);

bool IsUuid(std::string_view text);

} // namespace platform::upload
