#pragma once
// The only place that names the coroutine header. Some toolchains (Emscripten's libc++ 13) have only the
// pre-standard header, whose names live in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::co
#else
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::co
#endif
