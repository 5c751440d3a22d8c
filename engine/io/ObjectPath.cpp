#include "engine/io/ObjectPath.h"

#include <charconv>
#include <unordered_map>

namespace engine::ObjectPath {

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

Match Find(std::string_view segment, size_t n, const std::function<std::string_view(size_t)>& nameAt) {
  Match m;
  for (size_t i = 0; i < n; ++i)
    if (nameAt(i) == segment) {
      if (m.count++ == 0) m.index = static_cast<int>(i);
    }
  if (m.count > 1) m.index = -1;
  if (m.count > 0) return m;
  // "Name[k]": the k-th sibling called Name.
  if (segment.size() < 4 || segment.back() != ']') return m;
  size_t open = segment.rfind('[');
  if (open == std::string_view::npos || open == 0) return m;
  std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  size_t k = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return m;
  std::string_view base = segment.substr(0, open);
  size_t seen = 0;
  for (size_t i = 0; i < n; ++i)
    if (nameAt(i) == base && seen++ == k) {
      m.index = static_cast<int>(i);
      m.count = 1;
      return m;
    }
  return m;
}

std::vector<std::string> Segments(const std::vector<std::string_view>& names) {
  std::vector<std::string> out(names.begin(), names.end());
  if (names.size() < 2) return out;
  std::unordered_map<std::string_view, int> counts;
  for (std::string_view n : names) ++counts[n];
  std::unordered_map<std::string_view, int> seen;
  for (size_t i = 0; i < names.size(); ++i)
    if (counts[names[i]] > 1) out[i] += "[" + std::to_string(seen[names[i]]++) + "]";
  return out;
}

}  // namespace engine::ObjectPath
