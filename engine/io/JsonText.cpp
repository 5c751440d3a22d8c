/*
 * Loads a data file into a string under a byte limit, and lays a JSON value out as indented text.
 * FormatJson starts Write at indent 0; Write calls itself for object members and array elements,
 * adds each piece to one shared output string and leaves numbers to WriteNumber. The reading and
 * writing halves share no state.
 */
#include "engine/io/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/StdCompat.h"

namespace engine {
namespace {
// Keys written first, in this order; any others follow alphabetically.
constexpr std::array<std::string_view, 19> kKeyOrder = {
    "comment", "name",  "template", "type",   "tag",       "layer",     "active",
    "enabled", "index", "transform", "position", "rotation", "scale",   "object",
    "component", "fields", "overrides", "components", "children"};

// Position in kKeyOrder, or 19 for a key that is not listed, so unlisted keys tie behind the
// listed ones.
size_t KeyRank(std::string_view key) {
  auto it = std::find(kKeyOrder.begin(), kKeyOrder.end(), key);
  return static_cast<size_t>(it - kKeyOrder.begin());
}

void WriteNumber(const nlohmann::json& v, std::string& out) {
  if (!v.is_number_float()) {
    out += v.dump();
    return;
  }
  double d = v.get<double>();
  // JSON has no way to write infinity or NaN, so they become null.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[64];
  float f = static_cast<float>(d);
  // Field values are mostly floats: print the float's shortest form so that 0.1f reads "0.1".
  auto r = static_cast<double>(f) == d ? ToChars(buf, buf + sizeof buf, f) : ToChars(buf, buf + sizeof buf, d);
  out.append(buf, r.ptr);
}

bool IsFlat(const nlohmann::json& v) { return !v.is_object() && !v.is_array(); }

void Write(const nlohmann::json& v, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent) * 2, ' ');
  const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
  if (v.is_object()) {
    if (v.empty()) {
      out += "{}";
      return;
    }
    std::vector<std::string_view> keys;
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
    // Default nlohmann objects iterate in alphabetical order, and the stable sort keeps that order
    // among equal ranks: alpha, name, zeta comes out as name, alpha, zeta.
    std::stable_sort(keys.begin(), keys.end(), [](std::string_view a, std::string_view b) { return KeyRank(a) < KeyRank(b); });
    out += "{\n";
    for (size_t i = 0; i < keys.size(); ++i) {
      out += inner;
      // With the replace handler, ill-formed UTF-8 turns into U+FFFD; the default handler would
      // throw.
      out += nlohmann::json(keys[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      out += ": ";
      Write(v.at(std::string(keys[i])), indent + 1, out);
      out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += pad + "}";
  } else if (v.is_array()) {
    if (v.empty()) {
      out += "[]";
      return;
    }
    // At most eight scalars share a line, such as [1, 2, 3]; a ninth element, or a nested object
    // or array even if empty, gives each element its own line.
    if (std::all_of(v.begin(), v.end(), IsFlat) && v.size() <= 8) {
      out += "[";
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        Write(v[i], indent + 1, out);
      }
      out += "]";
      return;
    }
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out += inner;
      Write(v[i], indent + 1, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += pad + "]";
  } else if (v.is_number()) {
    WriteNumber(v, out);
  } else {
    out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}
}  // namespace

bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error, std::uintmax_t limit) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return false;
  }
  if (auto problem = SizeLimits::FileSizeProblem(file, limit)) {
    error = *problem + "; not read";
    return false;
  }
  // Opened at the end, so tellg gives the size in bytes; binary mode keeps that count equal to
  // what read delivers.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  // Measured again on the open file: one that grew past the limit since is refused too.
  if (size < 0 || static_cast<std::uintmax_t>(size) > limit) {
    error = size < 0 ? "cannot be read" : *SizeLimits::SizeProblem(static_cast<std::uintmax_t>(size), limit) + "; not read";
    return false;
  }
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  // A file that shrank since it was measured makes this read fail; an empty file succeeds with an
  // empty out.
  if (!in.read(out.data(), size)) {
    error = "cannot be read";
    return false;
  }
  return true;
}

std::string FormatJson(const nlohmann::json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace engine
