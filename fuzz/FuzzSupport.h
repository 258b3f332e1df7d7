#pragma once
// What the fuzz targets share: the input as text, and the rule that a loader refuses bad input only with
// its own error (naming the file and the JSON path); any other exception escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Runs `load`; `Refusal` is the loader's own error type. Anything else thrown aborts, so libFuzzer
// keeps the input.
template <class Refusal, class Load> void ExpectOnlyRefusals(Load&& load) {
    try {
        load();
    } catch (const Refusal&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "escaped the loader: %s\n", e.what());
        std::abort();
    }
}

} // namespace fuzz
