#pragma once
// Checks shared by everything that hands an outside address to the system or the network:
// the link buttons of the menus, the store pages of promoted apps, image downloads.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine::url {

// The scheme before the first ':' in lower case, or empty when there is none.
std::string SchemeOf(std::string_view url);

// Why `url` must not be used, or nothing when it is fine. Accepted: a scheme from `schemes`
// (lower case) followed by "://" and a host (not starting with '/'); no control characters,
// spaces or non-ASCII bytes (addresses come percent-encoded), none of the characters RFC 3986
// excludes, and at most 2048 bytes.
std::optional<std::string> Problem(std::string_view url, std::initializer_list<std::string_view> schemes);

// `text` cut to 200 bytes with control and non-ASCII bytes written as \xNN, so that a rejected
// address still fits on one log line.
std::string Printable(std::string_view text);

}  // namespace engine::url
