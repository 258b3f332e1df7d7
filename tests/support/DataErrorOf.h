#pragma once
// The message of the data error that `read` throws, or "no error": how the tests of bad data files see
// what a loader says.
#include "platform/core/JsonData.h"

#include <functional>
#include <string>

namespace testing_support {

inline std::string DataErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const platform::DataError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace testing_support
