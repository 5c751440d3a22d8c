#pragma once
// The few C++20 library pieces that the browser build's standard library (Emscripten's libc++ 13)
// lacks, behind one header that both builds use, so the code has a single path:
//   - <coroutine>: libc++ 13 has only <experimental/coroutine>; its types are brought into std.
//   - floating-point text: std::to_chars/std::from_chars for float and double are missing there;
//     ToChars/FromChars below use the header-only fast_float (exact parsing) and fmt (shortest
//     round-trip writing) in its place, and the standard functions wherever they exist.
//   - std::bit_cast: BitCast below, on the compiler's builtin.
// Tail calls (symmetric transfer between routines) need no code: the browser build compiles with
// WebAssembly tail calls on.
#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <fast_float/fast_float.h>
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fmt/format.h>
#endif

namespace engine {

// The shortest text that reads back as exactly `value`.
template <typename Float>
std::to_chars_result ToChars(char* first, char* last, Float value) {
  static_assert(std::is_floating_point_v<Float>);
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  const auto r = fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{}", value);
  if (r.size > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  return {r.out, std::errc()};
#endif
}

// `value` with `decimals` digits after the point ("%.*f" without the locale).
template <typename Float>
std::to_chars_result ToCharsFixed(char* first, char* last, Float value, int decimals) {
  static_assert(std::is_floating_point_v<Float>);
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#else
  const auto r = fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{:.{}f}", value, decimals);
  if (r.size > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  return {r.out, std::errc()};
#endif
}

// Reads a decimal floating-point number as std::from_chars does (no leading '+' or spaces); a
// number too large for the type reads as infinity, too small as zero.
template <typename Float>
std::from_chars_result FromChars(const char* first, const char* last, Float& value) {
  static_assert(std::is_floating_point_v<Float>);
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  const auto r = fast_float::from_chars(first, last, value);
  return {r.ptr, r.ec};
#endif
}

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
