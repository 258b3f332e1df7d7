#pragma once
// The only place that names the coroutine header: a toolchain with the pre-standard header changes here.
#include <coroutine>

namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::co
