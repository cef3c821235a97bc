// How the results screens write numbers: amounts grouped by thousands with "," and, when not
// whole, up to two decimals ("-50.5"); times in seconds with three decimals ("12.345"); rewards
// rows named by their index in three digits ("000") so the table keeps their order.
#pragma once

#include <string>

namespace ResultsFormat {
std::string Amount(double amount);
std::string Time(double seconds);
std::string RowName(int index);
// Level numbers: at least two digits, padded on the left with '0'.
std::string Level(int level);
}  // namespace ResultsFormat
