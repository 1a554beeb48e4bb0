/*
 * Checks with fixed examples how values become table text and how the two parsers read it back.
 * The peer parser is strict and takes little beyond the writer's own form, while the save parser
 * wants a leading "return" and allows looser syntax. Most parsed results are written out again and
 * compared as text, which works because the writer orders its keys. Both parsers answer nil on
 * failure, so the error messages are checked by running parseValue directly.
 */
#include "runtime/value/table_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "tests/value_builders.h"

namespace {

// The error a parse from the given position raises, or "" when it parses.
std::string parseError(const std::string& text, bool strict, size_t start = 0) {
  ValueParser parser{text, start, 0, strict};
  try {
    // Only the error matters, so the value is dropped. An exception of another type is not caught
    // here and fails the test.
    parseValue(parser);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// Tables nested n deep, each holding the next under key 1.
std::string nestedText(int n) {
  // The innermost "{}" is itself a level, so both loops run n - 1 times: 3 gives {[1]={[1]={}}}.
  std::string text;
  for (int i = 1; i < n; i++) text += "{[1]=";
  text += "{}";
  for (int i = 1; i < n; i++) text += "}";
  return text;
}

}  // namespace

TEST(TableText, WriterWritesEachKindWithoutOptionalSyntax) {
  struct Case {
    Value value;
    const char* text;
  };
  // Keys come out grouped by kind, booleans before numbers before strings, and ascending within a
  // kind, whatever the order they were set in. Numbers keep fourteen significant digits, so a
  // third ends after fourteen 3s.
  const Case cases[] = {
      {Value(), "nil"},
      {booleanValue(true), "true"},
      {booleanValue(false), "false"},
      {numberValue(3), "3"},
      {numberValue(-0.5), "-0.5"},
      {numberValue(1.0 / 3.0), "0.33333333333333"},
      {textValue("coffee"), "\"coffee\""},
      {Value::newTable(), "{}"},
      {tableOf({{numberValue(2), textValue("two")}, {numberValue(1), textValue("one")}, {"b", numberValue(1)}, {"a", numberValue(2)}, {booleanValue(true), numberValue(3)}}),
       "{[true]=3,[1]=\"one\",[2]=\"two\",[\"a\"]=2,[\"b\"]=1}"},
      {tableOf({{"kind", "coffee"}, {"x", numberValue(1200.5)}, {"y", numberValue(880)}, {"q", numberValue(62)}}),
       "{[\"kind\"]=\"coffee\",[\"q\"]=62,[\"x\"]=1200.5,[\"y\"]=880}"},
      {tableOf({{"coffee", tableOf({{"best", numberValue(71)}, {numberValue(3), tableOf({{"n", numberValue(2)}, {"best", numberValue(71)}})}})}}),
       "{[\"coffee\"]={[3]={[\"best\"]=71,[\"n\"]=2},[\"best\"]=71}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(valueToText(c.value), c.text);
}

// The same three entries set in two orders must give one text; the other tests rely on this when
// they compare results as text.
TEST(TableText, TextDependsOnlyOnContents) {
  Value first = tableOf({{"x", numberValue(1)}, {"y", numberValue(2)}, {numberValue(1), booleanValue(false)}});
  Value second = tableOf({{numberValue(1), booleanValue(false)}, {"y", numberValue(2)}, {"x", numberValue(1)}});
  EXPECT_EQ(valueToText(first), valueToText(second));
}

TEST(TableText, QuoteStringEscapesOnlyWhatItMust) {
  struct Case {
    std::string bytes;
    std::string quoted;
  };
  // A control byte is written as its decimal code, padded to three digits only when a digit
  // follows. Tab then "5" becomes \0095, because \95 would read back as byte 95; tab then "x"
  // stays \9x. Byte 127 already fills three digits. The explicit lengths keep zero bytes in the
  // strings, and the split literals stop a hex escape from swallowing the digit after it.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"\t5", "\"\\0095\""},
      {"\tx", "\"\\9x\""},
      {"a\r", "\"a\\13\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines", "\"two\\\nlines\""},
      {std::string("\0", 1), "\"\\0\""},
      {std::string("\0" "1", 2), "\"\\0001\""},
      {"\x1f" "9", "\"\\0319\""},
      {"\x7f", "\"\\127\""},
      {"\x7f" "0", "\"\\1270\""},
      {"\x01\x02", "\"\\1\\2\""},
      {"\x01" "2", "\"\\0012\""},
      {"'single'", "\"'single'\""},
      {"\x80\xc3\xa9\xff", "\"\x80\xc3\xa9\xff\""},
  };
  for (const Case& c : cases) {
    // The text already in the buffer must survive, since quoteString appends to it.
    std::string out = "prefix:";
    quoteString(out, c.bytes);
    EXPECT_EQ(out, "prefix:" + c.quoted);
  }
}

TEST(TableText, StringEscapesReadBack) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  // A decimal escape takes at most three digits, so \0651 is byte 65, "A", followed by a plain
  // "1". Codes past 255 wrap: 256 becomes byte 0. A backslash before a letter with no meaning of
  // its own gives that letter.
  const Case cases[] = {
      {"\"\\65\"", "A"},
      {"\"\\0651\"", "A1"},
      {"\"\\256\"", std::string("\0", 1)},
      {"\"\\q\"", "q"},
      {"\"\\a\\b\\f\\n\\r\\t\\v\"", "\a\b\f\n\r\t\v"},
      {"\"\\\\\\\"\\'\"", "\\\"'"},
      {"\"a\\\nb\"", "a\nb"},
      {"\"raw\nline\"", "raw\nline"},
      {"\"\x80\xff\"", "\x80\xff"},
      {"\"\\9x\"", "\tx"},
      {"\"\\0095\"", "\t5"},
  };
  for (const Case& c : cases) {
    Value peer = parsePeerText(c.text);
    EXPECT_EQ(peer.kind, VALUE_STRING) << c.text;
    EXPECT_EQ(peer.string, c.bytes) << c.text;
    EXPECT_EQ(parseSaveText("return " + c.text).string, c.bytes) << c.text;
  }
  // A doubled quote is no escape: the string ends after "it", and what follows is trailing text,
  // which the save parser refuses.
  EXPECT_EQ(parseSaveText("return 'it''s'").kind, VALUE_NIL);
  EXPECT_EQ(parseSaveText("return 'say \"hi\"'").string, "say \"hi\"");
  EXPECT_EQ(parsePeerText("'single'").kind, VALUE_NIL);
}

TEST(TableText, SaveParserTakesTheHandEditingConveniences) {
  struct Case {
    std::string text;
    const char* expected;  // the text the writer makes of the result; nullptr for nil
  };
  // List items count their positions even when nil, so {nil, 2} fills only key 2. When a position
  // and a written key meet, the later one wins: {5, [1]=7} gives 7 and {[1]=7, 5} gives 5. The
  // separator between entries may be missing but not doubled, and after the value one semicolon
  // may stand, then only blanks and comments.
  const Case cases[] = {
      {"return {1, 2, x = 3, ['y'] = 'z'; -- note\n}", "{[1]=1,[2]=2,[\"x\"]=3,[\"y\"]=\"z\"}"},
      {"return {};", "{}"},
      {"return {} ; \n", "{}"},
      {"return {} junk", nullptr},
      {"return {};;", nullptr},
      {"return", nullptr},
      {"returnnil", nullptr},
      {"returntrue", "true"},
      {"return{[\"a\"]=1}", "{[\"a\"]=1}"},
      {"retur", nullptr},
      {"", nullptr},
      {"{}", nullptr},
      {"-- saved by hand\n  return 5 -- five", "5"},
      {"return {nil, 2}", "{[2]=2}"},
      {"return {true, false, nil}", "{[1]=true,[2]=false}"},
      {"return {abc}", nullptr},
      {"return {_x}", nullptr},
      {"return {x -- gap\n = 3}", "{[\"x\"]=3}"},
      {"return {[1] = 2}", "{[1]=2}"},
      {"return {[1]=2 [2]=3}", "{[1]=2,[2]=3}"},
      {"return {[1]=1, [1]=2}", "{[1]=2}"},
      {"return {5, [1]=7}", "{[1]=7}"},
      {"return {[1]=7, 5}", "{[1]=5}"},
      {"return {a_1=1, B=2}", "{[\"B\"]=2,[\"a_1\"]=1}"},
      {"return {1,,2}", nullptr},
      {"return {1;;2}", nullptr},
      {"return {[nan]=1}", nullptr},
      {"return {fresh=true}", "{[\"fresh\"]=true}"},
  };
  for (const Case& c : cases) {
    Value v = parseSaveText(c.text);
    // Nil stands both for a failed parse and for a nil that was read, as in "returnnil"; the error
    // test below tells the two apart.
    if (c.expected == nullptr) {
      EXPECT_EQ(v.kind, VALUE_NIL) << c.text;
    } else {
      EXPECT_EQ(valueToText(v), c.expected) << c.text;
    }
  }
}

TEST(TableText, PeerParserAcceptsOnlyTheWritersForm) {
  struct Case {
    std::string text;
    const char* expected;  // the text the writer makes of the result; nullptr for nil
  };
  // Text after the first complete value is ignored here, unlike in a save. Blanks are taken in
  // most places, but not between the closing bracket and the equals sign. An entry set to nil
  // leaves no key behind, so {[1]=nil} comes back as an empty table.
  const Case cases[] = {
      {"{[1]=2}junk", "{[1]=2}"},
      {"{[1]=2}}", "{[1]=2}"},
      {" \n{[\"t\"]=\"me\"}", "{[\"t\"]=\"me\"}"},
      {"{[1]=2 [2]=3}", "{[1]=2,[2]=3}"},
      {"{[1]=2,}", "{[1]=2}"},
      {"{ [ 1 ]= 2 }", "{[1]=2}"},
      {"{1, 2, x = 3, ['y'] = 'z'; -- note\n}", nullptr},
      {"{[1]=2;}", nullptr},
      {"{[1] =2}", nullptr},
      {"{x=1}", nullptr},
      {"{['a']=1}", nullptr},
      {"-- note\n{}", nullptr},
      {"{[1]=2,,}", nullptr},
      {"{[nan]=1}", nullptr},
      {"{[-nan]=1}", nullptr},
      {"{[nil]=1}", nullptr},
      {"{[1]=nil}", "{}"},
      {"", nullptr},
      {"return {}", nullptr},
      {"12", "12"},
  };
  for (const Case& c : cases) {
    Value v = parsePeerText(c.text);
    if (c.expected == nullptr) {
      EXPECT_EQ(v.kind, VALUE_NIL) << c.text;
    } else {
      EXPECT_EQ(valueToText(v), c.expected) << c.text;
    }
  }
}

TEST(TableText, ParserRaisesTheRightError) {
  struct Case {
    std::string text;
    bool strict;
    const char* error;
  };
  // The same slip can raise different errors in the two modes. After a doubled comma the strict
  // parser wants a bracketed key and reports a bad key, while the loose one tries a list item and
  // reports a bad value. Unquoted words that are no known value are read as numbers, hence "bad
  // number" for abc, and 1-2 is taken as one malformed number.
  const Case cases[] = {
      {"\"abc", true, "unfinished string"},
      {"\"abc\\", false, "unfinished string"},
      {"'abc\"", false, "unfinished string"},
      {"{", true, "unfinished table"},
      {"{  ", false, "unfinished table"},
      {"{[1]=2", true, "unfinished table"},
      {"{[1]=2 ", true, "unfinished table"},
      {"{[1]=2,", true, "unfinished table"},
      {"{1;", false, "unfinished table"},
      {"{1 -- to the end", false, "unfinished table"},
      {"{[nan]=1}", true, "bad key"},
      {"{[nan]=1}", false, "bad key"},
      {"{[nil]=1}", false, "bad key"},
      {"{[1 2]=1}", true, "bad key"},
      {"{[1]2}", false, "bad key"},
      {"{[1] =2}", true, "bad key"},
      {"{x=1}", true, "bad key"},
      {"{1, 2, x = 3, ['y'] = 'z'; -- note\n}", true, "bad key"},
      {"{[1]=2,,}", true, "bad key"},
      {"{1,,2}", false, "bad value"},
      {"", true, "bad value"},
      {"   ", false, "bad value"},
      {"}", true, "bad value"},
      {"{[1]=}", true, "bad value"},
      {"{[]=1}", false, "bad value"},
      {"abc", true, "bad number"},
      {"12abc", false, "bad number"},
      {"{abc}", false, "bad number"},
      {"{[1]=1-2}", true, "bad number"},
      {nestedText(17), true, "too deep"},
      {nestedText(65), false, "too deep"},
      {"{[1]=2}", true, ""},
      {"{x=1}", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text, c.strict), c.error) << c.text;

  // After "return" the save parser reads one value like any other.
  EXPECT_EQ(parseError("return", false, 6), "bad value");
  // Position 6 is just past "return". No error here means the nil was read as a value.
  EXPECT_EQ(parseError("returnnil", false, 6), "");
}

TEST(TableText, NestingLimits) {
  // Each limit is tried at its last accepted depth and one past it: 16 and 17 for peers, 64 and 65
  // for saves.
  EXPECT_EQ(parsePeerText(nestedText(16)).kind, VALUE_TABLE);
  EXPECT_EQ(parsePeerText(nestedText(17)).kind, VALUE_NIL);
  EXPECT_EQ(parseSaveText("return " + nestedText(64)).kind, VALUE_TABLE);
  EXPECT_EQ(parseSaveText("return " + nestedText(65)).kind, VALUE_NIL);
  // Tables used as keys count too.
  EXPECT_EQ(parsePeerText("{[" + nestedText(15) + "]=1}").kind, VALUE_TABLE);
  // The outer table is level 1, so a key nested 16 deep reaches level 17, one too many.
  EXPECT_EQ(parsePeerText("{[" + nestedText(16) + "]=1}").kind, VALUE_NIL);
  // Hostile nesting far past the limits fails without running the stack out.
  std::string braces(1000000, '{');
  EXPECT_EQ(parsePeerText(braces).kind, VALUE_NIL);
  EXPECT_EQ(parseSaveText("return " + braces).kind, VALUE_NIL);
  std::string keys;
  for (int i = 0; i < 100000; i++) keys += "{[";
  EXPECT_EQ(parsePeerText(keys).kind, VALUE_NIL);
}

TEST(TableText, NonFiniteNumbersReadBack) {
  double inf = std::numeric_limits<double>::infinity();
  // These are allowed as values, although nan as a key is refused.
  Value t = tableOf({{"big", numberValue(inf)}, {"small", numberValue(-inf)}, {"odd", numberValue(std::nan(""))}});
  std::string text = valueToText(t);
  EXPECT_EQ(text, "{[\"big\"]=inf,[\"odd\"]=nan,[\"small\"]=-inf}");
  for (const Value& back : {parsePeerText(text), parseSaveText("return " + text)}) {
    EXPECT_EQ(back.getFieldC("big").number, inf);
    EXPECT_EQ(back.getFieldC("small").number, -inf);
    // NaN never equals itself, so an equality check would fail even on a correct result.
    EXPECT_TRUE(std::isnan(back.getFieldC("odd").number));
  }
}

TEST(TableText, TableKeysWriteAsTablesAndReadBack) {
  Value inner = tableOf({{numberValue(1), numberValue(2)}});
  Value outer = Value::newTable();
  outer.set(inner, textValue("v"));
  std::string text = valueToText(outer);
  EXPECT_EQ(text, "{[{[1]=2}]=\"v\"}");
  Value back = parsePeerText(text);
  // Must hold before the first entry is taken below, since an empty table has none to dereference.
  ASSERT_EQ(back.table().size(), 1u);
  const auto& [key, value] = *back.table().begin();
  EXPECT_EQ(valueToText(key), "{[1]=2}");
  EXPECT_EQ(value.string, "v");
}
