#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orvessa::Internal::Utilities {

// Number text in the classic ("C") format whatever the process locale, so content reads and
// compares the same on every device.

/// White space as number parsing trims it: tab, line feed, vertical tab, form feed, carriage
/// return and space.
std::string_view TrimNumberSpace(std::string_view text);

/// A 32-bit int: optional surrounding white space, an optional sign, then digits only.
/// None on anything else or on overflow.
std::optional<int> ParseInt(std::string_view text);

/// A finite 32-bit float: optional surrounding white space, an optional sign, digits with an
/// optional decimal point and an optional exponent ("-1.5", ".5", "2.", "1e-3"). No group
/// separators, no "inf" or "nan", no hexadecimal. None on anything else, or when the value is
/// too large for a float or too small to be told from zero.
std::optional<float> ParseFloat(std::string_view text);

/// "True" or "False", any case, optional surrounding white space. None otherwise.
std::optional<bool> ParseBool(std::string_view text);

/// The shortest decimal text that reads back as the same float ("0.5", "3", "1e+20", "nan").
std::string FormatFloat(float value);
/// "True" or "False".
std::string FormatBool(bool value);

/// FormatFloat from printf and strtof, for standard libraries without float to_chars: the
/// same text.
std::string FormatFloatPortable(float value);
/// A plain decimal ("1.5", "2e-3", no sign or space) read with strtof, for standard libraries
/// without float from_chars; none when out of range or not all of it is read.
std::optional<float> ReadFloatPortable(std::string_view plainDecimal);

}  // namespace Orvessa::Internal::Utilities
