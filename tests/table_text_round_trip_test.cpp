#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/value/table_text.h"
#include "tests/value_builders.h"
#include "world/random.h"

namespace {

constexpr int PEER_DEPTH = 16;

// Bytes with a rule of their own in quoting, drawn often so that every rule meets every
// neighbour: controls before digits, a control as the last byte, quotes, backslashes.
constexpr char TRICKY_BYTES[] = {0, 1, 9, 10, 13, 31, 127, '"', '\\', '\'', '0', '5', '9', '-', '[', '{'};

std::string randomBytes(int maxLength) {
  std::string s;
  int length = static_cast<int>(randomInt(0, maxLength));
  for (int i = 0; i < length; i++) {
    if (randomUnit() < 0.5) {
      s += TRICKY_BYTES[static_cast<int>(randomInt(0, sizeof TRICKY_BYTES - 1))];
    } else {
      s += static_cast<char>(static_cast<int>(randomInt(0, 255)));
    }
  }
  return s;
}

double randomNumber() {
  switch (static_cast<int>(randomInt(0, 3))) {
    case 0: return randomInt(-1000000, 1000000);
    case 1: return randomInt(-4000, 4000) / 8;
    case 2: return (randomUnit() * 2 - 1) * std::pow(10.0, randomInt(-300, 300));
    default: return randomUnit() * 1e-310;  // subnormal
  }
}

Value randomTable(int depth, int maxDepth);

Value randomValue(int depth, int maxDepth) {
  double r = randomUnit();
  // Side branches stay shallow; the chain below reaches the full depth.
  if (r < 0.1 && depth < maxDepth) return randomTable(depth + 1, std::min(maxDepth, depth + 2));
  if (r < 0.25) return booleanValue(randomUnit() < 0.5);
  if (r < 0.6) return numberValue(randomNumber());
  return textValue(randomBytes(12));
}

// Keys that survive fourteen digits unchanged, so distinct keys stay distinct.
Value randomKey() {
  double r = randomUnit();
  if (r < 0.1) return booleanValue(randomUnit() < 0.5);
  if (r < 0.4) return numberValue(randomInt(-200, 200) / 4);
  return textValue(randomBytes(8));
}

Value randomTable(int depth, int maxDepth) {
  Value t = Value::newTable();
  int listLength = static_cast<int>(randomInt(0, 5));
  for (int i = 1; i <= listLength; i++) t.set(numberValue(i), randomValue(depth, maxDepth));
  int keyed = static_cast<int>(randomInt(0, 5));
  for (int i = 0; i < keyed; i++) t.set(randomKey(), randomValue(depth, maxDepth));
  // One chain always reaches the tree's chosen depth.
  if (depth < maxDepth) t.set("deeper", randomTable(depth + 1, maxDepth));
  return t;
}

// Equal trees, numbers compared to the fourteen digits the text keeps.
bool sameTree(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case VALUE_BOOLEAN: return a.boolean == b.boolean;
    case VALUE_NUMBER: return numberToText(a.number) == numberToText(b.number);
    case VALUE_STRING: return a.string == b.string;
    case VALUE_TABLE: {
      const ValueTable& x = a.table();
      const ValueTable& y = b.table();
      if (x.size() != y.size()) return false;
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
        if (!sameTree(i->first, j->first) || !sameTree(i->second, j->second)) return false;
      }
      return true;
    }
    default: return true;
  }
}

void expectRoundTrip(const Value& tree) {
  std::string text = valueToText(tree);
  Value fromPeer = parsePeerText(text);
  Value fromSave = parseSaveText("return " + text);
  EXPECT_TRUE(sameTree(tree, fromPeer)) << text;
  EXPECT_TRUE(sameTree(tree, fromSave)) << text;
  EXPECT_EQ(valueToText(fromPeer), text);
  EXPECT_EQ(valueToText(fromSave), text);
}

}  // namespace

TEST(TableTextRoundTrip, EveryByteInKeysAndValues) {
  std::string all;
  for (int b = 0; b < 256; b++) all += static_cast<char>(b);
  std::string reversed(all.rbegin(), all.rend());
  Value tree = tableOf({{textValue(all), textValue(reversed)}, {numberValue(1), textValue(all)}, {textValue(reversed), numberValue(2)}});
  expectRoundTrip(tree);
  // Every byte, each followed by every digit and as the last byte.
  for (int b = 0; b < 256; b++) {
    for (char next : std::string("0123456789a")) {
      expectRoundTrip(textValue(std::string(1, static_cast<char>(b)) + next));
    }
    expectRoundTrip(textValue(std::string(1, static_cast<char>(b))));
  }
}

TEST(TableTextRoundTrip, RandomTreesComeBackFromBothParsers) {
  for (uint64_t seed = 1; seed <= 300; seed++) {
    seedRandom(seed);
    int maxDepth = static_cast<int>(randomInt(1, PEER_DEPTH));
    expectRoundTrip(randomTable(1, maxDepth));
  }
}
