/*
 * Turns loosely typed message fields into checked values: a number comes back as an optional that
 * is empty for NaN or a field that gives no number, and a text falls back to what the caller
 * passes.
 */
#include "coop/message_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> FACINGS{"left", "right", "up", "down"};

std::optional<double> unlessNaN(std::optional<double> number) {
  if (number && std::isnan(*number)) return std::nullopt;
  return number;
}

}  // namespace

std::optional<double> numberIn(const Value& field) {
  if (field.kind != VALUE_NUMBER) return std::nullopt;
  return unlessNaN(field.number);
}

std::optional<double> numberFrom(const Value& field) { return unlessNaN(field.toNumber()); }

bool isWholeWithin(std::optional<double> number, double lo, double hi) {
  // An empty optional fails first, so the number is read only when present. An infinity equals its
  // own floor, so finite bounds are what refuse it.
  return number && std::floor(*number) == *number && *number >= lo && *number <= hi;
}

std::string textOr(const Value& field, const std::string& fallback) {
  return field.kind == VALUE_STRING ? field.string : fallback;
}

std::string facingOr(const Value& field, const std::string& fallback) {
  bool known = field.kind == VALUE_STRING && std::find(FACINGS.begin(), FACINGS.end(), field.string) != FACINGS.end();
  return known ? field.string : fallback;
}
