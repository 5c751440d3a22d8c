/*
 * Parses JSON text into flat arrays and reads it back through Value. Parse takes ownership of the
 * text, and the Parser walks it once, filling nodes_ with values and keys_ with the key of the
 * node at the same index; a container refers to its children by first index and count. Strings are
 * views, into text_ when they hold no escapes and into decoded_ otherwise, so both must stay
 * unchanged while the tree is read. The first failure stops the parse and comes back with its line
 * and column.
 */
#include "engine/io/JsonTree.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/StdCompat.h"

namespace engine {
namespace {
// Deeper nesting than any data file needs would only exhaust the stack.
constexpr int kMaxNesting = 512;
}  // namespace

// Recursive descent; a container's children are gathered on a scratch stack and laid down
// together once it closes, so that each container's children are contiguous in nodes_.
class JsonTree::Parser {
 public:
  // The pointers are taken from text_ here, so the text has to be in place before the parser is
  // made.
  explicit Parser(JsonTree& tree) : t_(tree), begin_(tree.text_.data()), p_(begin_), end_(begin_ + tree.text_.size()) {}

  bool Run(std::string& error) {
    Node root;
    SkipSpace();
    bool ok = ParseValue(root, 0);
    if (ok) {
      SkipSpace();
      if (p_ != end_) ok = Fail("unexpected text after the end of the value");
    }
    if (!ok) {
      error = error_;
      return false;
    }
    // The root goes in last, after its descendants, and with an empty key so that nodes_ and keys_
    // stay the same length.
    t_.rootIndex_ = static_cast<uint32_t>(t_.nodes_.size());
    t_.nodes_.push_back(root);
    t_.keys_.emplace_back();
    return true;
  }

 private:
  struct Pending {
    Node node;
    std::string_view key;
  };

  bool Fail(const char* what) {
    if (!error_.empty()) return false;
    int line = 1;
    const char* lineStart = begin_;
    for (const char* c = begin_; c < p_; ++c)
      if (*c == '\n') {
        ++line;
        lineStart = c + 1;
      }
    error_ = "line " + std::to_string(line) + ", column " + std::to_string(p_ - lineStart + 1) + ": " +
             (p_ == end_ && std::strcmp(what, "unexpected text after the end of the value") != 0
                  ? std::string("unexpected end of input")
                  : std::string(what));
    return false;
  }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool ParseValue(Node& out, int depth) {
    if (p_ == end_) return Fail("expected a value");
    switch (*p_) {
      case '{': return ParseContainer(out, depth, true);
      case '[': return ParseContainer(out, depth, false);
      case '"':
        out.kind = Kind::String;
        return ParseString(out.text);
      case 't': return ParseLiteral(out, "true", Kind::Boolean, true);
      case 'f': return ParseLiteral(out, "false", Kind::Boolean, false);
      case 'n': return ParseLiteral(out, "null", Kind::Null, false);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber(out);
        return Fail("expected a value");
    }
  }

  // Checks just the word's own length: in `truex` the literal matches, and the leftover x is
  // refused by whoever reads on.
  bool ParseLiteral(Node& out, std::string_view word, Kind kind, bool value) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return Fail("expected a value");
    p_ += word.size();
    out.kind = kind;
    out.boolean = value;
    return true;
  }

  // For [1,[2,3]] the inner array closes first and puts 2 and 3 at nodes 0 and 1; the outer one
  // then puts 1 and the inner array at 2 and 3, and the root lands at 4.
  bool ParseContainer(Node& out, int depth, bool object) {
    // The root has depth 0, so 512 nested containers pass and the 513th is refused.
    if (depth >= kMaxNesting) return Fail("nested deeper than 512 levels");
    const char close = object ? '}' : ']';
    ++p_;
    const size_t mark = scratch_.size();
    SkipSpace();
    if (p_ < end_ && *p_ == close) {
      ++p_;
    } else {
      for (;;) {
        Pending item;
        if (object) {
          SkipSpace();
          if (p_ == end_ || *p_ != '"') return Fail("expected a string key");
          if (!ParseString(item.key)) return false;
          SkipSpace();
          if (p_ == end_ || *p_ != ':') return Fail("expected ':' after an object key");
          ++p_;
        }
        SkipSpace();
        if (!ParseValue(item.node, depth + 1)) return false;
        // Pushed only once its value is complete: a nested container has by then used scratch_
        // above this point and shrunk it back.
        scratch_.push_back(item);
        SkipSpace();
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          // A trailing comma is an error: the next round finds the closing bracket where a value
          // or key must start.
          SkipSpace();
          continue;
        }
        if (p_ < end_ && *p_ == close) {
          ++p_;
          break;
        }
        return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
      }
    }
    out.kind = object ? Kind::Object : Kind::Array;
    out.first = static_cast<uint32_t>(t_.nodes_.size());
    out.count = static_cast<uint32_t>(scratch_.size() - mark);
    for (size_t i = mark; i < scratch_.size(); ++i) {
      t_.nodes_.push_back(scratch_[i].node);
      t_.keys_.push_back(scratch_[i].key);
    }
    scratch_.resize(mark);
    return true;
  }

  // cp must be a valid code point, which the surrogate checks in ParseString ensure. U+00E9
  // becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
  static void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Length of the well-formed UTF-8 sequence at p_ (0 when ill-formed): no overlong forms, no
  // surrogates, nothing above U+10FFFF.
  size_t Utf8Length() const {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const size_t left = static_cast<size_t>(end_ - p_);
    // Testing the bound here makes a sequence cut off by the end of the text ill-formed instead of
    // reading past it.
    auto cont = [&](size_t i) { return i < left && (u[i] & 0xC0) == 0x80; };
    if (u[0] >= 0xC2 && u[0] <= 0xDF) return cont(1) ? 2 : 0;
    if (u[0] >= 0xE0 && u[0] <= 0xEF) {
      if (!cont(1) || !cont(2)) return 0;
      if (u[0] == 0xE0 && u[1] < 0xA0) return 0;   // overlong
      if (u[0] == 0xED && u[1] >= 0xA0) return 0;  // surrogate
      return 3;
    }
    if (u[0] >= 0xF0 && u[0] <= 0xF4) {
      if (!cont(1) || !cont(2) || !cont(3)) return 0;
      if (u[0] == 0xF0 && u[1] < 0x90) return 0;   // overlong
      if (u[0] == 0xF4 && u[1] >= 0x90) return 0;  // above U+10FFFF
      return 4;
    }
    return 0;
  }

  // Reads four digits, so 00E9 gives 233; 16 marks a character that is no hex digit. On such a
  // character p_ has already moved past it.
  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      uint32_t d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 16;
      if (d == 16) return false;
      out = out * 16 + d;
    }
    return true;
  }

  bool ParseString(std::string_view& out) {
    ++p_;  // the opening quote
    const char* start = p_;
    std::string* decoded = nullptr;
    for (;;) {
      if (p_ == end_) return Fail("unterminated string");
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return Fail("control character in a string (write it as an escape)");
      if (c >= 0x80) {
        size_t n = Utf8Length();
        if (n == 0) return Fail("ill-formed UTF-8 in a string");
        if (decoded) decoded->append(p_, n);
        p_ += n;
        continue;
      }
      if (c != '\\') {
        if (decoded) *decoded += static_cast<char>(c);
        ++p_;
        continue;
      }
      if (!decoded) {
        // Copies what was read so far, and everything after it is added here too: `ab\n` starts
        // from ab. The view returned below points at this element, so decoded_ must not move its
        // elements as it grows.
        decoded = &t_.decoded_.emplace_back(start, p_);
      }
      ++p_;
      if (p_ == end_) return Fail("unterminated string");
      char e = *p_++;
      switch (e) {
        case '"': *decoded += '"'; break;
        case '\\': *decoded += '\\'; break;
        case '/': *decoded += '/'; break;
        case 'b': *decoded += '\b'; break;
        case 'f': *decoded += '\f'; break;
        case 'n': *decoded += '\n'; break;
        case 'r': *decoded += '\r'; break;
        case 't': *decoded += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!Hex4(cp)) return Fail("bad \\u escape (four hex digits)");
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone surrogate in a \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("lone surrogate in a \\u escape");
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("lone surrogate in a \\u escape");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(*decoded, cp);
          break;
        }
        default:
          // Steps back so that the error column is that of the bad letter.
          --p_;
          return Fail("bad escape in a string");
      }
    }
    out = decoded ? std::string_view(*decoded) : std::string_view(start, static_cast<size_t>(p_ - start));
    ++p_;  // the closing quote
    return true;
  }

  bool ParseNumber(Node& out) {
    const char* s = p_;
    auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
    if (*p_ == '-') ++p_;
    if (!digit()) return Fail("bad number");
    // A leading zero stands alone: for `012` the number ends after the 0 and the caller refuses
    // the 12.
    if (*p_ == '0') ++p_;
    else
      while (digit()) ++p_;
    bool isFloat = false;
    if (p_ < end_ && *p_ == '.') {
      isFloat = true;
      ++p_;
      if (!digit()) return Fail("bad number");
      while (digit()) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      isFloat = true;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digit()) return Fail("bad number");
      while (digit()) ++p_;
    }
    // Whole numbers as nlohmann reads them: negative ones signed, others unsigned, too big ones
    // as floats.
    if (!isFloat) {
      if (*s == '-') {
        int64_t v;
        // Fails only on overflow, as the digits are already checked; -9223372036854775809 then
        // goes on to the double below.
        if (std::from_chars(s, p_, v).ec == std::errc()) {
          out.kind = Kind::Integer;
          out.integer = v;
          return true;
        }
      } else {
        uint64_t v;
        if (std::from_chars(s, p_, v).ec == std::errc()) {
          out.kind = Kind::Unsigned;
          out.unsignedInteger = v;
          return true;
        }
      }
    }
    double d = 0;
    auto r = FromChars(s, p_, d);
    if (r.ec == std::errc::result_out_of_range) {
      // Too large reads as infinity, too small as zero (fields refuse the former).
      const char* e = s;
      while (e < p_ && *e != 'e' && *e != 'E') ++e;
      bool tiny = e < p_ && e + 1 < p_ && e[1] == '-';
      d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
      if (*s == '-') d = -d;
    } else if (r.ec != std::errc()) {
      return Fail("bad number");
    }
    out.kind = Kind::Float;
    out.number = d;
    return true;
  }

  JsonTree& t_;
  const char* begin_;
  const char* p_;
  const char* end_;
  std::vector<Pending> scratch_;
  std::string error_;
};

bool JsonTree::Parse(std::string text, std::string& error) {
  text_ = std::move(text);
  // Views from an earlier parse point into the replaced text, so the old nodes and keys must go.
  nodes_.clear();
  keys_.clear();
  decoded_.clear();
  // A guess of one node per eight bytes, 100 for 800 bytes of text; it saves regrowth and sets no
  // limit.
  nodes_.reserve(text_.size() / 8);
  keys_.reserve(text_.size() / 8);
  if (Parser(*this).Run(error)) return true;
  // Containers closed before the error have already put nodes down; none of them may remain.
  nodes_.clear();
  keys_.clear();
  return false;
}

const char* JsonTree::Value::type_name() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "value";
}

// Whole numbers only: a Float gives 0, even 2.0, and so do the other kinds. An Unsigned above the
// signed range is clamped, so 9223372036854775808 reads as 9223372036854775807.
int64_t JsonTree::Value::integer() const {
  if (kind() == Kind::Integer) return node().integer;
  if (kind() == Kind::Unsigned)
    return node().unsignedInteger > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(node().unsignedInteger);
  return 0;
}

JsonTree::Value JsonTree::Value::Find(std::string_view k) const {
  if (!is_object()) return {};
  // The last of duplicate keys wins.
  for (size_t i = size(); i-- > 0;)
    if (key(i) == k) return (*this)[i];
  return {};
}

// Builds a deep copy that no longer depends on the tree; the parser's nesting limit also bounds
// this recursion.
nlohmann::json JsonTree::Value::ToJson() const {
  const Node& n = node();
  switch (n.kind) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return n.boolean;
    case Kind::Integer: return n.integer;
    case Kind::Unsigned: return n.unsignedInteger;
    case Kind::Float: return n.number;
    case Kind::String: return std::string(n.text);
    case Kind::Array: {
      // Started as an array on purpose: a default json is null, and an empty array would stay
      // null.
      nlohmann::json out = nlohmann::json::array();
      out.get_ref<nlohmann::json::array_t&>().reserve(n.count);
      for (uint32_t i = 0; i < n.count; ++i) out.push_back((*this)[i].ToJson());
      return out;
    }
    case Kind::Object: {
      nlohmann::json out = nlohmann::json::object();
      // Assigning in file order lets a later duplicate overwrite an earlier one, in step with
      // Find: {"a":1,"a":2} gives 2.
      for (uint32_t i = 0; i < n.count; ++i) out[std::string(key(i))] = (*this)[i].ToJson();
      return out;
    }
  }
  return nullptr;
}

}  // namespace engine
