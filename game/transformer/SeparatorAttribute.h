#pragma once
// A heading between groups of fields in a component's field list, for whoever edits scene files
// and tools that list fields. It changes nothing at run time.
#include <string>
#include <utility>

class SeparatorAttribute {
 public:
  SeparatorAttribute() = default;
  explicit SeparatorAttribute(std::string title) : title(std::move(title)) {}

  std::string title;
};
