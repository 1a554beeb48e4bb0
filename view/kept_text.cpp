/*
 * Holds the shared text buffer; assign replaces the old text, so earlier references show the new
 * one.
 */
#include "view/kept_text.h"

namespace {

std::string buffer;

}  // namespace

std::string& keptText(std::string_view start) { return buffer.assign(start); }
