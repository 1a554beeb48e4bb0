// The table text reader converts number tokens without strtod where it can; every token
// must still be accepted or refused as strtod (parseNumber) does, and read as the very
// same double, bit for bit.

#include "runtime/value/token_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "runtime/value/table_text.h"
#include "runtime/value/value.h"

namespace {

// Empty when both agree, else what differs.
std::string disagreement(const std::string& token) {
  std::optional<double> direct = parseNumber(token.c_str());
  std::optional<double> read = tokenNumber(token);
  if (!direct && !read) return "";
  if (direct && read && std::bit_cast<uint64_t>(*direct) == std::bit_cast<uint64_t>(*read)) return "";
  char text[96];
  std::snprintf(text, sizeof text, "strtod %s %a, token reader %s %a", direct ? "reads" : "refuses", direct.value_or(0),
                read ? "reads" : "refuses", read.value_or(0));
  return token + ": " + text;
}

std::string formatted(const char* format, double x) {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

}  // namespace

TEST(TokenNumber, AgreesWithStrtodOnEveryForm) {
  const char* const tokens[] = {
      // What the writer makes, and shortcuts at their edges.
      "0", "-0", "+0", "00", "12", "-3.5", "+2", "0.1", "0.5", "4521.5", "0.12345678901234", "1e-07",
      "1.2345678901234e+20", "123456789012345", "1234567890123456", "999999999999999.9", "0.0000000000000000000001",
      "0.00000000000000000000001", "-0.000", "5.", ".5", "-.5", "+.5", "000000000000000000000000001.5",
      "9007199254740993", "9007199254740992.5", "0.1000000000000000055511151231257827",
      // Out of range, tiny and at the limits of a double.
      "1e999", "-1e999", "1e-400", "4.9e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
      "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308", "1e400000000000000000000",
      // Forms only strtod reads.
      "inf", "-inf", "+inf", "INF", "Infinity", "-infinity", "nan", "-nan", "+nan", "NaN", "NAN", "0x10", "0X1p-3",
      "-0x1.8p1", "+0x.8", "0x1P+1023", "0x1p-1075",
      // Not numbers, or not wholly.
      "", "-", "+", ".", "-.", "+-1", "-+1", "++1", "--1", "1e", "1e+", "1e-", "1.2.3", "1e5e5", "e5", "abc",
      "0x", "0xg", "1x", "12abc", "1-", "1+1", "..5", "5..", "infinit", "nanx", "0x1p", "1E5", "1e+05",
  };
  for (const char* token : tokens) EXPECT_EQ(disagreement(token), "");
}

TEST(TokenNumber, AgreesWithStrtodOnManyRandomTokens) {
  std::mt19937_64 random(2024);
  const char* const formats[] = {"%.14g", "%.17g", "%.6e", "%.3f", "%.25f", "%a"};
  auto digitString = [&](size_t length) {
    std::string s;
    for (size_t i = 0; i < length; i++) s += char('0' + random() % 10);
    return s;
  };
  for (int i = 0; i < 100000; i++) {
    std::string token;
    switch (i % 4) {
      case 0: {
        // Any finite double, in the forms numbers take in text.
        double x = std::bit_cast<double>(random());
        if (!std::isfinite(x)) continue;
        token = formatted(formats[random() % std::size(formats)], x);
        break;
      }
      case 1: {
        // Plain doubles of every size around the shortcuts' limits.
        double x = std::ldexp(double(random() % 100000000), int(random() % 140) - 90);
        token = formatted(formats[random() % 3], x);
        break;
      }
      default: {
        // Digit runs with a point, an exponent and signs anywhere they may or may not go.
        token = digitString(random() % 24);
        if (random() % 2) token.insert(random() % (token.size() + 1), ".");
        if (random() % 3 == 0) token += (random() % 2 ? "e" : "E") + std::string(random() % 4 ? "" : "-") +
                                        std::to_string(random() % 340);
        if (random() % 4 == 0) token.insert(0, random() % 2 ? "-" : "+");
        if (random() % 50 == 0) token.insert(random() % (token.size() + 1), random() % 2 ? "-" : "+");
      }
    }
    ASSERT_EQ(disagreement(token), "");
  }
}

TEST(TokenNumber, ThePeerReaderTakesTheSameNumbers) {
  struct Case {
    const char* token;
    bool number;
  };
  const Case cases[] = {{"0.12345678901234", true}, {"-0x1.8p1", true}, {"1e999", true}, {"+-1", false}, {"nan", true}};
  for (const Case& c : cases) {
    Value v = parsePeerText(std::string("{[1]=") + c.token + "}");
    ASSERT_EQ(v.kind, c.number ? VALUE_TABLE : VALUE_NIL) << c.token;
    if (!c.number) continue;
    EXPECT_EQ(std::bit_cast<uint64_t>(v.getIndex(1).number), std::bit_cast<uint64_t>(*parseNumber(c.token))) << c.token;
  }
}
