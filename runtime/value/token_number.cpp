#include "runtime/value/token_number.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "runtime/value/text_bytes.h"
#include "runtime/value/value.h"

namespace {

// Every power of ten up to 10^22 is a double exactly, and so is every whole number below
// 10^15 (under 2^53).
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int EXACT_DIGITS = 15;
constexpr int EXACT_POWERS = 22;

// Digits with an optional point and no exponent, of at most 15 significant digits and 22
// after the point: both the digits as a whole number and the power of ten are exact, so
// the one correctly rounded division gives the correctly rounded value of the text, as
// strtod does. Anything longer or with an exponent gives none.
std::optional<double> shortDecimal(std::string_view text) {
  const char* c = text.data();
  const char* end = c + text.size();
  uint64_t digits = 0;
  int significant = 0;
  // Adds the run of digits at c; false once they are more than a double holds exactly.
  auto readDigits = [&] {
    for (; c != end && isTextDigit(static_cast<unsigned char>(*c)); c++) {
      significant += digits != 0 || *c != '0';
      if (significant > EXACT_DIGITS) return false;
      digits = digits * 10 + uint64_t(*c - '0');
    }
    return true;
  };
  if (!readDigits()) return std::nullopt;
  bool anyDigit = c != text.data();
  ptrdiff_t afterPoint = 0;
  if (c != end && *c == '.') {
    const char* fraction = ++c;
    if (!readDigits()) return std::nullopt;
    afterPoint = c - fraction;
    anyDigit = anyDigit || afterPoint > 0;
  }
  if (c != end || !anyDigit || afterPoint > EXACT_POWERS) return std::nullopt;
  return double(digits) / EXACT_POWERS_OF_TEN[afterPoint];
}

}  // namespace

std::optional<double> tokenNumber(std::string_view token) {
  // strtod takes one sign; from_chars takes no "+", so it is passed over here, and a sign
  // after it ("+-1") is left to strtod, which refuses it.
  std::string_view text = token.starts_with('+') ? token.substr(1) : token;
  bool negative = text.starts_with('-') && text.size() == token.size();
  std::string_view magnitude = negative ? text.substr(1) : text;
  // Only text that opens like a decimal: from_chars would read "inf" and "nan" too, and
  // strtod's own reading of those is kept.
  if (!magnitude.empty() && (isTextDigit(static_cast<unsigned char>(magnitude[0])) || magnitude[0] == '.')) {
    // Rounding to nearest is symmetric, so the sign can come after it.
    if (std::optional<double> exact = shortDecimal(magnitude)) return negative ? -*exact : *exact;
    double number = 0;
    const char* end = text.data() + text.size();
    std::from_chars_result read = std::from_chars(text.data(), end, number);
    if (read.ec == std::errc() && read.ptr == end) return number;
  }
  // Hex, "inf", "nan", values out of range and whatever is not a number at all.
  return parseNumber(std::string(token).c_str());
}
