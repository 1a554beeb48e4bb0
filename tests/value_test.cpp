/*
 * Pins the behaviour of the tagged value that holds nil, a boolean, a number, a string or a table:
 * its ordering, table reads and writes, sharing on copy, and the conversions between numbers and
 * text. Several tests compare a table through valueToText, which writes entries in key order, so
 * one string checks content and order together. Failed lookups are compared by address, because
 * they hand back a reference to the static NIL_VALUE or EMPTY_TABLE.
 */
#include "runtime/value/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "runtime/value/table_text.h"
#include "tests/value_builders.h"

TEST(Value, DefaultIsNilWithEveryMemberEmpty) {
  Value v;
  EXPECT_EQ(v.kind, VALUE_NIL);
  EXPECT_FALSE(v.boolean);
  EXPECT_EQ(v.number, 0);
  EXPECT_TRUE(v.string.empty());
  EXPECT_EQ(v.tableRef, nullptr);

  Value s("abc");
  EXPECT_EQ(s.kind, VALUE_STRING);
  EXPECT_EQ(s.string, "abc");
  EXPECT_FALSE(s.boolean);
  EXPECT_EQ(s.number, 0);
  EXPECT_EQ(s.tableRef, nullptr);
}

TEST(Value, OrderRunsAcrossKindsThenWithinEach) {
  Value tableA = Value::newTable();
  Value tableB = Value::newTable();
  // Which of two fresh tables sorts first is not known in advance, so they are put into whatever
  // order ValueLess gives. The loops below still require that order to be strict and one-sided.
  if (ValueLess()(tableB, tableA)) std::swap(tableA, tableB);
  // Ascending: nil, booleans, numbers, strings (unsigned bytes, prefix first), tables.
  std::vector<Value> ascending = {
      Value(),    booleanValue(false), booleanValue(true), numberValue(-1),         numberValue(2),          textValue(""),
      textValue("a"), textValue("ab"), textValue("b"), textValue("\x7f"), textValue("\x80"), textValue("\xff"),
      tableA,     tableB,
  };
  ValueLess less;
  for (size_t i = 0; i < ascending.size(); i++) {
    EXPECT_FALSE(less(ascending[i], ascending[i])) << i;
    for (size_t j = i + 1; j < ascending.size(); j++) {
      EXPECT_TRUE(less(ascending[i], ascending[j])) << i << " before " << j;
      EXPECT_FALSE(less(ascending[j], ascending[i])) << j << " not before " << i;
    }
  }
  EXPECT_FALSE(less(Value(), Value()));
  // Zero and negative zero must be equivalent in both directions, or a map ordered by ValueLess
  // would hold them as two separate keys.
  EXPECT_FALSE(less(numberValue(0), numberValue(-0.0)));
  EXPECT_FALSE(less(numberValue(-0.0), numberValue(0)));
}

TEST(Value, LengthCountsConsecutiveNumberKeysFromOne) {
  struct Case {
    std::vector<Value> keys;
    int length;
  };
  // Only the run of whole-number keys starting at 1 counts. Keys 2 and 3 without 1 give 0, and the
  // string "2" does not bridge the gap between 1 and 3.
  const Case cases[] = {
      {{}, 0},
      {{numberValue(1), numberValue(2), numberValue(3)}, 3},
      {{numberValue(1), numberValue(2), numberValue(4)}, 2},
      {{numberValue(2), numberValue(3)}, 0},
      {{numberValue(1.5)}, 0},
      {{numberValue(0), numberValue(-1), numberValue(1)}, 1},
      {{textValue("1"), textValue("2")}, 0},
      {{numberValue(1), textValue("2"), numberValue(3)}, 1},
      // Fractions and far keys around the list neither end it nor count.
      {{numberValue(1), numberValue(1.5), numberValue(2), numberValue(2.25), numberValue(3)}, 3},
      {{numberValue(0.5), numberValue(1), numberValue(2), numberValue(1e300), textValue("x")}, 2},
      {{numberValue(1), numberValue(2), numberValue(3.5), numberValue(4)}, 2},
  };
  for (const Case& c : cases) {
    Value t = Value::newTable();
    for (const Value& k : c.keys) t.set(k, booleanValue(true));
    EXPECT_EQ(t.len(), c.length) << valueToText(t);
  }
  // A long list counts to its first gap, wherever that lies.
  Value list = Value::newTable();
  // Key 60000 is left out, so the length must be 59999 although 40000 further keys follow the gap.
  for (int i = 1; i <= 100000; i++) {
    if (i != 60000) list.set(numberValue(i), booleanValue(true));
  }
  EXPECT_EQ(list.len(), 59999);
  EXPECT_EQ(numberValue(3).len(), 0);
  // Length here is a matter of table entries, not bytes: a string of three characters still gives
  // 0.
  EXPECT_EQ(textValue("abc").len(), 0);
  EXPECT_EQ(Value().len(), 0);
}

TEST(Value, SettingNilErasesTheKey) {
  Value t = tableOf({{"a", numberValue(1)}, {"b", numberValue(2)}});
  // Setting nil on a key that was never there must not leave an entry behind, just as it removes
  // one that exists.
  t.set("c", Value());
  EXPECT_EQ(valueToText(t), "{[\"a\"]=1,[\"b\"]=2}");
  t.set("a", Value());
  EXPECT_EQ(valueToText(t), "{[\"b\"]=2}");
  EXPECT_EQ(&t.getFieldC("a"), &NIL_VALUE);
  t.set("b", numberValue(5));
  EXPECT_EQ(valueToText(t), "{[\"b\"]=5}");
}

TEST(Value, SetKeepsKeyOrderAndReplacesWhereverTheKeyIs) {
  Value t = Value::newTable();
  // This order makes keys land at the end (5, 6), at the front (1) and in between (4, 2). The
  // later sets then replace the last, a middle and the first entry, and add 0 ahead of them all.
  for (double key : {3.0, 5.0, 1.0, 4.0, 2.0, 6.0}) t.set(numberValue(key), numberValue(key * 10));
  t.set(numberValue(6), "last");
  t.set(numberValue(3), "middle");
  t.set(numberValue(1), "first");
  t.set(numberValue(0), "before");
  EXPECT_EQ(valueToText(t), "{[0]=\"before\",[1]=\"first\",[2]=20,[3]=\"middle\",[4]=40,[5]=50,[6]=\"last\"}");
}

// A read save or message is freed as a whole and the next one is built right after: the
// entries of the first are handed to the second instead of going back to the heap.
TEST(Value, EntriesOfAFreedTableGoToTheNextOne) {
  // Kept only to compare addresses. The entry it points at ends with the block below, so it must
  // not be read through afterwards.
  const ValueTable::value_type* firstEntry = nullptr;
  {
    Value t = Value::newTable();
    t.set("only", numberValue(1));
    firstEntry = &*t.table().begin();
  }
  Value next = Value::newTable();
  next.set("again", numberValue(2));
  EXPECT_EQ(&*next.table().begin(), firstEntry);
}

TEST(Value, SetIgnoresNonTablesAndKeysNoTextCanCarry) {
  Value n = numberValue(4);
  n.set("a", numberValue(1));
  EXPECT_EQ(n.kind, VALUE_NUMBER);
  EXPECT_EQ(n.tableRef, nullptr);

  // Marked as a table by hand, with no entries behind it.
  Value bare;
  bare.kind = VALUE_TABLE;
  bare.set("a", numberValue(1));
  EXPECT_TRUE(bare.table().empty());
  EXPECT_EQ(&bare.getFieldC("a"), &NIL_VALUE);

  Value t = Value::newTable();
  // Both sets are dropped silently. NaN is neither less than nor greater than any number, so as a
  // key it would pass for whichever number the map compared it with.
  t.set(Value(), numberValue(1));
  t.set(numberValue(std::nan("")), numberValue(2));
  EXPECT_TRUE(t.table().empty());
}

TEST(Value, CopiesShareTablesButNotStrings) {
  Value a = Value::newTable();
  Value b = a;
  // One write goes through each copy in turn, since sharing has to hold in both directions.
  b.set("k", numberValue(7));
  EXPECT_EQ(a.getFieldC("k").number, 7);
  a.set(numberValue(1), textValue("x"));
  EXPECT_EQ(b.getIndex(1).string, "x");
  EXPECT_EQ(a.tableRef, b.tableRef);

  Value s("one");
  Value t = s;
  t.string = "two";
  EXPECT_EQ(s.string, "one");
}

TEST(Value, LookupsFallBackToTheStatics) {
  Value t = tableOf({{numberValue(1), textValue("first")}, {"name", textValue("Gloomcap")}, {numberValue(2.5), booleanValue(true)}});
  EXPECT_EQ(t.getIndex(1).string, "first");
  EXPECT_TRUE(t.getIndex(2.5).boolean);
  EXPECT_EQ(t.getFieldC("name").string, "Gloomcap");
  EXPECT_EQ(t.getField(std::string("name")).string, "Gloomcap");
  EXPECT_EQ(&t.getIndex(3), &NIL_VALUE);
  EXPECT_EQ(&t.getFieldC("missing"), &NIL_VALUE);
  // NaN equals no key, even though the map's order cannot tell it apart from any number.
  EXPECT_EQ(&t.getIndex(std::nan("")), &NIL_VALUE);

  // Because a non-table also answers with the static nil, reads can be chained through an absent
  // field without testing each step: a missing field's "name" is simply nil again.
  for (const Value& notTable : {Value(), booleanValue(true), numberValue(1), textValue("name")}) {
    EXPECT_EQ(&notTable.getIndex(1), &NIL_VALUE);
    EXPECT_EQ(&notTable.getFieldC("name"), &NIL_VALUE);
    EXPECT_EQ(&notTable.getField("name"), &NIL_VALUE);
    EXPECT_EQ(&notTable.table(), &EMPTY_TABLE);
  }
  EXPECT_TRUE(EMPTY_TABLE.empty());
  EXPECT_EQ(NIL_VALUE.kind, VALUE_NIL);
}

TEST(Value, ToNumberTakesNumbersAndWholeNumericStrings) {
  struct Case {
    Value value;
    std::optional<double> expected;
  };
  // The string with a zero byte is four bytes long: 1, 2, zero, 5. A parser that stopped at the
  // zero would accept it as 12, so the full length has to be examined. Blank text is no number,
  // rather than 0.
  const Case cases[] = {
      {numberValue(2.5), 2.5},
      {textValue(" 12 "), 12},
      {textValue("\t-3.5\n"), -3.5},
      {textValue("1e3"), 1000},
      {textValue("12abc"), std::nullopt},
      {textValue(""), std::nullopt},
      {textValue("   "), std::nullopt},
      {textValue(std::string("12\0" "5", 4)), std::nullopt},
      {booleanValue(true), std::nullopt},
      {Value(), std::nullopt},
      {Value::newTable(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.toNumber(), c.expected) << valueToText(c.value);
  }
}

TEST(Value, ParseNumberWantsTheWholeText) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"12", 12}, {"  12  ", 12}, {"-3.5", -3.5}, {"+2", 2},           {"1e-7", 1e-7},
      {".5", 0.5}, {"abc", std::nullopt}, {"", std::nullopt}, {"12 x", std::nullopt}, {"1.2.3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.expected) << c.text;
}

TEST(Value, NumberTextKeepsFourteenDigits) {
  struct Case {
    double number;
    const char* text;
  };
  // Fourteen significant digits hide rounding noise: 0.1 + 0.2 is really 0.30000000000000004 and
  // prints as 0.3. The price is exactness for large numbers: 9007199254740992 turns into
  // 9.007199254741e+15, which reads back as 9007199254741000.
  const Case cases[] = {
      {3, "3"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.33333333333333"},
      {-2.25, "-2.25"},
      {1e20, "1e+20"},
      {9007199254740992.0, "9.007199254741e+15"},
      {1e-7, "1e-07"},
      {-0.0, "-0"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberToText(c.number), c.text);
}
