#pragma once
// The number in a token of table text, read without a terminated copy: the same double
// parseNumber (strtod) gives for the same bytes, or none where it gives none. Decimal
// text, the form the writer gives every finite number, takes exact shortcuts; strtod
// still reads every other form.

#include <optional>
#include <string_view>

std::optional<double> tokenNumber(std::string_view token);
