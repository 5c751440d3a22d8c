#include "engine/io/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
// Keys written first, in this order; any others follow alphabetically.
constexpr std::array<std::string_view, 19> kKeyOrder = {
    "comment", "name",  "template", "type",   "tag",       "layer",     "active",
    "enabled", "index", "transform", "position", "rotation", "scale",   "object",
    "component", "fields", "overrides", "components", "children"};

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
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[64];
  float f = static_cast<float>(d);
  // Field values are mostly floats: print the float's shortest form so that 0.1f reads "0.1".
  auto r = static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, d);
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
    std::stable_sort(keys.begin(), keys.end(), [](std::string_view a, std::string_view b) { return KeyRank(a) < KeyRank(b); });
    out += "{\n";
    for (size_t i = 0; i < keys.size(); ++i) {
      out += inner;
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
// Deeper nesting than any data file needs would only exhaust the stack (JSON values are copied
// and destroyed recursively), so it is refused before parsing.
constexpr int kMaxNesting = 512;

bool NestingTooDeep(std::string_view text, std::string& error) {
  int depth = 0, line = 1, column = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) {
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": nested deeper than " +
                std::to_string(kMaxNesting) + " levels";
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}
}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
  if (NestingTooDeep(text, error)) return false;
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...; last read:
    // '...'; expected ..." -> "line 3, column 5: syntax error ...; expected ...". The echoed input
    // may hold line breaks, so it goes.
    std::string what = e.what();
    if (size_t at = what.find("parse error at "); at != std::string::npos) what = what.substr(at + 15);
    else if (size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    if (size_t read = what.find("; last read: "); read != std::string::npos) {
      size_t expected = what.find("; expected ", read);
      what.erase(read, expected == std::string::npos ? std::string::npos : expected - read);
    }
    for (char& c : what)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    error = what;
    return false;
  }
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  out = std::move(buffer).str();
  return true;
}

std::string FormatJson(const nlohmann::json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace engine
