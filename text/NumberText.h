// Numbers in the text of the dialog's edit boxes: ScanNumber reads the leading number of a
// box's text and FormatNumber writes a value back in the window's usual form. Both behave
// the same whatever the process locale says. Reading and writing the boxes themselves,
// and deciding what an unreadable entry means, are left to the dialog layer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace afx {

// Text past this many UTF-16 code units is never looked at.
inline constexpr std::size_t MaxScannedChars = 399;

// Reads one number from a box's text the way the window always has: leading white space,
// an optional sign, decimal digits with an optional point and exponent; whatever follows
// is ignored. Returns nullopt when no number could be scanned.
std::optional<double> ScanNumber(std::u16string_view text);

// Shows a number the way the window always has: at most 15 significant digits, plain
// decimals for moderate magnitudes, otherwise an exponent of at least three digits.
std::string FormatNumber(double value);

} // namespace afx
