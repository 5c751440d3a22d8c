/*
 * Judges and prints addresses as plain text, without any lookup or decoding. Problem runs its
 * tests from cheap to specific and returns the first reason it meets: length, then single bytes,
 * then the scheme taken from SchemeOf, then the host. Printable is independent of the verdict and
 * makes a text fit for a log.
 */
#include "engine/platform/UrlCheck.h"

#include <algorithm>
#include <cstdio>

namespace engine::url {
namespace {
constexpr std::size_t kMaxLength = 2048;
constexpr std::size_t kMaxPrintable = 200;
constexpr std::string_view kExcluded = "\"<>\\^`{|}";

bool IsSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}
}  // namespace

std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  // A colon in first place, as in "://host", leaves no scheme to name.
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    // One illegal character before the colon voids the whole scheme: "1a:b" gives empty because a
    // digit may not come first.
    if (!IsSchemeChar(c, i == 0)) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme;
}

std::optional<std::string> Problem(std::string_view url, std::initializer_list<std::string_view> schemes) {
  if (url.empty()) return "empty address";
  if (url.size() > kMaxLength) return "address longer than " + std::to_string(kMaxLength) + " bytes";
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return "control character in address";
    if (c == ' ') return "space in address";
    if (c >= 0x80) return "non-ASCII byte in address (must be percent-encoded)";
    if (kExcluded.find(ch) != std::string_view::npos) return std::string("character '") + ch + "' in address";
  }
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) return "no scheme";
  if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) {
    return "scheme \"" + scheme + "\" is not allowed";
  }
  const std::string_view rest = url.substr(scheme.size() + 1);
  if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return "no \"//\" and host after the scheme";
  return std::nullopt;
}

std::string Printable(std::string_view text) {
  std::string out;
  const std::size_t n = std::min(text.size(), kMaxPrintable);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7f) {
      // Four characters such as \x0a and the terminating zero.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > n) out += "...";
  return out;
}

}  // namespace engine::url
