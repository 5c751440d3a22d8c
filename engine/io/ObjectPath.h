#pragma once
// Paths of objects inside one file: names from a root object down, joined by '/', as in
// "Level/Spawn/Ship". Where siblings share a name, "Boat[2]" picks the third of them (counting
// from 0); a plain name that several siblings carry is ambiguous and refused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ObjectPath {

// The names of a path; empty parts are kept so that the caller can refuse "A//B".
std::vector<std::string_view> Split(std::string_view path);

struct Match {
  int index = -1;  // the candidate the segment designates, -1 for none
  int count = 0;   // how many candidates carry the plain name (> 1 with index -1: ambiguous)
};

// Which of `n` siblings (`nameAt(i)` gives the name of sibling i) the segment designates.
Match Find(std::string_view segment, size_t n, const std::function<std::string_view(size_t)>& nameAt);

// The names of many siblings sorted once, for finding many paths among them (same answers as Find).
class SiblingIndex {
 public:
  void Build(size_t n, const std::function<std::string_view(size_t)>& nameAt);
  Match Find(std::string_view segment) const;

 private:
  std::vector<std::pair<std::string_view, size_t>> sorted_;  // by name, then position
};

// How each of the siblings is written in a path: the plain name where it is unique among them,
// else "Name[k]".
std::vector<std::string> Segments(const std::vector<std::string_view>& names);

}  // namespace engine::ObjectPath
