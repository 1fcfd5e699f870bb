#pragma once
// The coroutine vocabulary under one name, eng::coro: the standard <coroutine>
// where the library has it, else the <experimental/coroutine> that older
// libc++ releases (the one WebAssembly builds use among them) still ship.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif
