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
  if (ValueLess()(tableB, tableA)) std::swap(tableA, tableB);
  // Ascending: nil, booleans, numbers, strings (unsigned bytes, prefix first), tables.
  std::vector<Value> ascending = {
      Value(),    flag(false), flag(true), num(-1),         num(2),          bytes(""),
      bytes("a"), bytes("ab"), bytes("b"), bytes("\x7f"), bytes("\x80"), bytes("\xff"),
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
  EXPECT_FALSE(less(num(0), num(-0.0)));
  EXPECT_FALSE(less(num(-0.0), num(0)));
}

TEST(Value, LengthCountsConsecutiveNumberKeysFromOne) {
  struct Case {
    std::vector<Value> keys;
    int length;
  };
  const Case cases[] = {
      {{}, 0},
      {{num(1), num(2), num(3)}, 3},
      {{num(1), num(2), num(4)}, 2},
      {{num(2), num(3)}, 0},
      {{num(1.5)}, 0},
      {{num(0), num(-1), num(1)}, 1},
      {{bytes("1"), bytes("2")}, 0},
      {{num(1), bytes("2"), num(3)}, 1},
  };
  for (const Case& c : cases) {
    Value t = Value::newTable();
    for (const Value& k : c.keys) t.set(k, flag(true));
    EXPECT_EQ(t.len(), c.length) << valueToText(t);
  }
  EXPECT_EQ(num(3).len(), 0);
  EXPECT_EQ(bytes("abc").len(), 0);
  EXPECT_EQ(Value().len(), 0);
}

TEST(Value, SettingNilErasesTheKey) {
  Value t = tableOf({{"a", num(1)}, {"b", num(2)}});
  t.set("c", Value());
  EXPECT_EQ(valueToText(t), "{[\"a\"]=1,[\"b\"]=2}");
  t.set("a", Value());
  EXPECT_EQ(valueToText(t), "{[\"b\"]=2}");
  EXPECT_EQ(&t.getFieldC("a"), &NIL_VALUE);
  t.set("b", num(5));
  EXPECT_EQ(valueToText(t), "{[\"b\"]=5}");
}

TEST(Value, SetIgnoresNonTablesAndKeysNoTextCanCarry) {
  Value n = num(4);
  n.set("a", num(1));
  EXPECT_EQ(n.kind, VALUE_NUMBER);
  EXPECT_EQ(n.tableRef, nullptr);

  // Marked as a table by hand, with no entries behind it.
  Value bare;
  bare.kind = VALUE_TABLE;
  bare.set("a", num(1));
  EXPECT_TRUE(bare.table().empty());
  EXPECT_EQ(&bare.getFieldC("a"), &NIL_VALUE);

  Value t = Value::newTable();
  t.set(Value(), num(1));
  t.set(num(std::nan("")), num(2));
  EXPECT_TRUE(t.table().empty());
}

TEST(Value, CopiesShareTablesButNotStrings) {
  Value a = Value::newTable();
  Value b = a;
  b.set("k", num(7));
  EXPECT_EQ(a.getFieldC("k").number, 7);
  a.set(num(1), bytes("x"));
  EXPECT_EQ(b.getIndex(1).string, "x");
  EXPECT_EQ(a.tableRef, b.tableRef);

  Value s("one");
  Value t = s;
  t.string = "two";
  EXPECT_EQ(s.string, "one");
}

TEST(Value, LookupsFallBackToTheStatics) {
  Value t = tableOf({{num(1), bytes("first")}, {"name", bytes("Gloomcap")}, {num(2.5), flag(true)}});
  EXPECT_EQ(t.getIndex(1).string, "first");
  EXPECT_TRUE(t.getIndex(2.5).boolean);
  EXPECT_EQ(t.getFieldC("name").string, "Gloomcap");
  EXPECT_EQ(t.getField(std::string("name")).string, "Gloomcap");
  EXPECT_EQ(&t.getIndex(3), &NIL_VALUE);
  EXPECT_EQ(&t.getFieldC("missing"), &NIL_VALUE);
  // NaN equals no key, even though the map's order cannot tell it apart from any number.
  EXPECT_EQ(&t.getIndex(std::nan("")), &NIL_VALUE);

  for (const Value& notTable : {Value(), flag(true), num(1), bytes("name")}) {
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
  const Case cases[] = {
      {num(2.5), 2.5},
      {bytes(" 12 "), 12},
      {bytes("\t-3.5\n"), -3.5},
      {bytes("1e3"), 1000},
      {bytes("12abc"), std::nullopt},
      {bytes(""), std::nullopt},
      {bytes("   "), std::nullopt},
      {bytes(std::string("12\0" "5", 4)), std::nullopt},
      {flag(true), std::nullopt},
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
