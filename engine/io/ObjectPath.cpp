/*
 * Splits slash-separated object paths and matches a segment to one of several siblings by name,
 * where "Name[k]" picks among equal names. Find scans the siblings on each call, while
 * SiblingIndex sorts them once for repeated lookups; both try the segment as a literal name first.
 * A count of 0 means no match, 1 a match at index, and more an ambiguous name. Segments works the
 * other way, from names to segments.
 */
#include "engine/io/ObjectPath.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace engine::ObjectPath {

// The parts are views into path and live only as long as its text. Empty parts are kept: "a//b"
// gives three, and an empty path gives one.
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

namespace {
// "Name[k]" split into Name and k; false for anything else.
bool SplitIndex(std::string_view segment, std::string_view& base, size_t& k) {
  // The shortest valid form, such as "A[0]", has four characters.
  if (segment.size() < 4 || segment.back() != ']') return false;
  size_t open = segment.rfind('[');
  if (open == std::string_view::npos || open == 0) return false;
  // In "Ship[12]" open is 4 and the size 8, so this takes two characters from position 5.
  std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  // The number must fill the brackets, so "Ship[1x]" is refused.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
  base = segment.substr(0, open);
  return true;
}
}  // namespace

// Stores views, so the names behind nameAt must outlive the index or its next Build.
void SiblingIndex::Build(size_t n, const std::function<std::string_view(size_t)>& nameAt) {
  sorted_.clear();
  sorted_.reserve(n);
  for (size_t i = 0; i < n; ++i) sorted_.emplace_back(nameAt(i), i);
  // Pairs sort by name, then by position, so equal names stay in sibling order; Find depends on
  // that for "[k]".
  std::sort(sorted_.begin(), sorted_.end());
}

Match SiblingIndex::Find(std::string_view segment) const {
  auto range = [&](std::string_view name) {
    // Only names are compared; the 0 is a filler.
    return std::equal_range(sorted_.begin(), sorted_.end(), std::pair<std::string_view, size_t>(name, 0),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
  };
  Match m;
  auto [lo, hi] = range(segment);
  m.count = static_cast<int>(hi - lo);
  if (m.count == 1) m.index = static_cast<int>(lo->second);
  if (m.count > 0) return m;
  std::string_view base;
  size_t k = 0;
  if (!SplitIndex(segment, base, k)) return m;
  auto [blo, bhi] = range(base);
  if (k < static_cast<size_t>(bhi - blo)) {
    // With Ship at positions 1 and 4, "Ship[1]" steps one past blo and gives 4.
    m.index = static_cast<int>((blo + static_cast<std::ptrdiff_t>(k))->second);
    m.count = 1;
  }
  return m;
}

Match Find(std::string_view segment, size_t n, const std::function<std::string_view(size_t)>& nameAt) {
  Match m;
  for (size_t i = 0; i < n; ++i)
    if (nameAt(i) == segment) {
      if (m.count++ == 0) m.index = static_cast<int>(i);
    }
  // An ambiguous name must not pass for its first match.
  if (m.count > 1) m.index = -1;
  if (m.count > 0) return m;
  // "Name[k]": the k-th sibling called Name.
  std::string_view base;
  size_t k = 0;
  if (!SplitIndex(segment, base, k)) return m;
  // Counts only siblings whose name equals base, because && skips the increment for the others.
  size_t seen = 0;
  for (size_t i = 0; i < n; ++i)
    if (nameAt(i) == base && seen++ == k) {
      m.index = static_cast<int>(i);
      m.count = 1;
      return m;
    }
  return m;
}

// Numbers repeated names from zero and leaves unique ones bare: Ship, Ship, Sun gives Ship[0],
// Ship[1], Sun.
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
