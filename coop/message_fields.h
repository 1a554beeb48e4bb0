#pragma once
// Reading the fields of a message from another copy of the game. The peer's parser reads
// "nan", "inf" and "1e999" like any number: NaN is never taken for a number here, and
// the handlers clamp whatever must stay inside a range, so an infinity lands on its edge.

#include <optional>
#include <string>

#include "runtime/value/value.h"

// The field's number when it is a number value, NaN excepted.
std::optional<double> numberIn(const Value& field);
// The same, also from a text that holds exactly one number.
std::optional<double> numberFrom(const Value& field);
// Whether there is a number, it is whole, and it lies within lo..hi.
bool isWholeWithin(std::optional<double> number, double lo, double hi);
// The field's text when it is a text, else the fallback.
std::string textOr(const Value& field, const std::string& fallback);
// The field when it is one of the four ways a figure faces, "left", "right", "up" and
// "down", else the fallback: the drawing knows no other.
std::string facingOr(const Value& field, const std::string& fallback);
