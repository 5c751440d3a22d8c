#pragma once
// A parsed JSON text held compactly, for walking a data file's structure fast: every value is one
// node in a single array, strings point into the text itself (or into a side store where they
// had escapes), and nothing is freed piece by piece. Field values become nlohmann::json (what the
// reflection reads) only when taken with ToJson. Strict RFC 8259 JSON with UTF-8 checked; a
// duplicate key reads as its last value, as nlohmann's parser has it.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonTree {
 public:
  enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

 private:
  struct Node {
    Kind kind = Kind::Null;
    bool boolean = false;
    uint32_t first = 0;  // arrays and objects: index of the first child in nodes_ (and keys_)
    uint32_t count = 0;
    union {
      int64_t integer;
      uint64_t unsignedInteger;
      double number = 0;
    };
    std::string_view text;  // strings
  };

 public:
  // A view of one value; an empty view (false) stands for a missing member.
  class Value {
   public:
    Value() = default;
    explicit operator bool() const { return tree_ != nullptr; }

    Kind kind() const { return node().kind; }
    bool is_null() const { return kind() == Kind::Null; }
    bool is_boolean() const { return kind() == Kind::Boolean; }
    bool is_number() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
    bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool is_string() const { return kind() == Kind::String; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_object() const { return kind() == Kind::Object; }
    // As nlohmann names the kinds in its messages: "object", "array", "string", "number", ...
    const char* type_name() const;

    bool boolean() const { return node().boolean; }
    int64_t integer() const;  // Integer, or Unsigned within int64 (else clamped)
    std::string_view str() const { return node().text; }

    // Elements of an array, members of an object.
    size_t size() const { return is_array() || is_object() ? node().count : 0; }
    Value operator[](size_t i) const { return {tree_, node().first + static_cast<uint32_t>(i)}; }
    std::string_view key(size_t i) const { return tree_->keys_[node().first + i]; }
    Value Find(std::string_view key) const;

    nlohmann::json ToJson() const;

   private:
    friend class JsonTree;
    Value(const JsonTree* tree, uint32_t index) : tree_(tree), index_(index) {}
    const Node& node() const { return tree_->nodes_[index_]; }
    const JsonTree* tree_ = nullptr;
    uint32_t index_ = 0;
  };

  // False with `error` set ("line 3, column 5: expected ':' after an object key") when `text`
  // is not JSON. The tree keeps its own copy of the text.
  bool Parse(std::string text, std::string& error);
  Value root() const { return nodes_.empty() ? Value() : Value(this, rootIndex_); }

 private:
  class Parser;

  std::string text_;
  std::vector<Node> nodes_;
  std::vector<std::string_view> keys_;  // parallel to nodes_: the key of each object member
  std::deque<std::string> decoded_;     // strings that had escapes
  uint32_t rootIndex_ = 0;
};

}  // namespace engine
