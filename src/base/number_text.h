// Numbers written for people: the process-wide decimal separator, fixed-point text and the
// rounding of lengths to whole centimetres.
#pragma once

#include <string>
#include <string_view>

namespace tramvel {

// The decimal separator of numbers written for people: a process-wide setting.
void SetDecimalSeparator(char sep);
char DecimalSeparator();

// x in fixed-point form with exactly `decimals` digits after the separator; exact halves
// (of the stored binary value) round away from zero; no minus on a value that rounds to 0.
// "-" for a value that is not finite.
std::string FmtFixed(int decimals, double x);

// x with as many decimals as it needs (at most maxDecimals, trailing zeros dropped): a value as
// the user typed it, 22,5 for 22.5 and 400 for 400. "-" for a value that is not finite.
std::string FmtShortest(double x, int maxDecimals = 6);

// A count with its noun in the Croatian form that the number asks for: `one` after 1, 21, 31, ...
// (not 11), `few` after 2-4, 22-24, ... (not 12-14), `many` otherwise ("1 slučaj", "3 slučaja",
// "5 slučajeva"; after "od": "od 1 slučaja", "od 4 slučaja", "od 5 slučajeva").
std::string CountedNoun(long long n, std::string_view one, std::string_view few, std::string_view many);

// The smallest multiple of 10 mm not below x.
double RoundUp10(double x);

} // namespace tramvel
