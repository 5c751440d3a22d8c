// The compact JSON reader of the data files agrees with nlohmann's parser: the same values for
// every valid text, a refusal with line and column for every invalid one.
#include <gtest/gtest.h>

#include "engine/io/JsonTree.h"

using engine::JsonTree;

namespace {
// A refused text is recorded as a failure but does not stop the test; the caller then gets a null
// value. The result is an nlohmann value of its own, so it can outlive the local tree.
nlohmann::json Read(const std::string& text) {
  JsonTree tree;
  std::string error;
  EXPECT_TRUE(tree.Parse(text, error)) << text << ": " << error;
  return tree.root() ? tree.root().ToJson() : nlohmann::json();
}
}  // namespace

TEST(JsonTree, ReadsEveryValidTextAsNlohmannDoes) {
  // Several numbers sit at the 64-bit limits. 18446744073709551615 is the largest unsigned value;
  // one more, or one below -9223372036854775808, fits no integer and becomes a floating-point
  // number in nlohmann.
  const std::vector<std::string> texts = {
      "0", "-0", "7", "-7", "3.25", "-0.5e-3", "1E+5", "2e0", "0.1",
      "9223372036854775807", "-9223372036854775808", "18446744073709551615",
      "18446744073709551616", "-9223372036854775809", "1e308", "5e-324",
      "true", "false", "null", "\"\"", "\"plain\"",
      R"("esc \" \\ \/ \b \f \n \r \t")", R"("\u00e9\u4e2d\ud83d\ude00")", "\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80\"",
      "[]", "{}", " [ 1 , [ 2 , [ ] ] , { } ] ", R"({"a": 1, "b": [true, null], "c": {"d": "e"}})",
      R"({"dup": 1, "dup": 2})", "\t\r\n{\"k\":\n[1,2]\n}\n",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    nlohmann::json expected = nlohmann::json::parse(t);
    nlohmann::json got = Read(t);
    EXPECT_EQ(got, expected);
    // The types need their own check because nlohmann compares numbers by value: an integer 2 and
    // a floating 2.0 are equal.
    EXPECT_EQ(got.type(), expected.type()) << "integers stay integers, signed and unsigned as nlohmann has them";
  }
}

TEST(JsonTree, RefusesEveryInvalidTextWithItsPlace) {
  const std::vector<std::string> texts = {
      "", " ", "{", "[1,", "[1 2]", "[1,]", "{\"a\" 1}", "{\"a\":}", "{a:1}", "{\"a\":1,}", "01", "1.", ".5", "+1",
      "-", "1e", "1e+", "tru", "nul", "falsey", "\"open", "\"bad \\q\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"",
      "\"\\ud800\\u0041\"", "\"tab\there\"", "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"",
      "\"\xe4\xb8\"", "[] []", "NaN", "Infinity", "'single'", "[1] // comment",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    // Guards the table itself: a text that nlohmann accepts would make the refusal below
    // meaningless. accept() returns false where parse() would throw.
    EXPECT_FALSE(nlohmann::json::accept(t)) << "the case itself is invalid JSON";
    JsonTree tree;
    std::string error;
    EXPECT_FALSE(tree.Parse(t, error));
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    EXPECT_FALSE(tree.root());
  }
}

TEST(JsonTree, WalksMembersAndRefusesDeepNesting) {
  JsonTree tree;
  std::string error;
  ASSERT_TRUE(tree.Parse(R"({"name": "Ship", "list": [1, "two", {"x": 3}], "name": "Boat"})", error));
  JsonTree::Value root = tree.root();
  // Three members, since both "name" entries are kept and counted; Find then picks the later one.
  EXPECT_EQ(root.size(), 3u);
  EXPECT_EQ(root.Find("name").str(), "Boat") << "the last of duplicate keys";
  EXPECT_FALSE(root.Find("missing"));
  JsonTree::Value list = root.Find("list");
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].str(), "two");
  EXPECT_EQ(list[2].Find("x").integer(), 3);
  EXPECT_STREQ(list[2].type_name(), "object");

  // 512 open brackets are the deepest nesting allowed.
  EXPECT_TRUE(tree.Parse(std::string(512, '[') + std::string(512, ']'), error));
  EXPECT_FALSE(tree.Parse("\n" + std::string(513, '[') + std::string(513, ']'), error));
  EXPECT_EQ(error, "line 2, column 513: nested deeper than 512 levels");
}
