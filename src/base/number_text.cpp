#include "base/number_text.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

namespace tramvel {

namespace {
std::atomic<char> g_decimalSeparator{','};

// Fixed-point digits of x, correctly rounded from its exact binary value, with a full stop
// whatever the process locale; empty when the buffer is too small.
std::string FixedDigits(double x, int decimals) {
    char buf[512];
    const auto r = fmt::format_to_n(buf, sizeof buf, "{:.{}f}", x, decimals);
    if (r.size > sizeof buf) return {};
    return std::string(buf, r.out);
}

// The shortest text that reads back as x, in fixed-point form (no exponent) with a full stop.
std::string ShortestFixedDigits(double x) {
    std::string s = fmt::format("{}", x);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    // d.ddde±XX: place the point among the digits.
    const bool negative = s[0] == '-';
    const std::string mantissa = s.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    std::string digits;
    int intDigits = 0;
    bool seenPoint = false;
    for (const char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        digits += c;
        if (!seenPoint) ++intDigits;
    }
    const int point = intDigits + exponent; // digits before the point
    std::string out = negative ? "-" : "";
    if (point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point)) + "." +
               digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

// Exact decimal expansion check: is |x|·10^decimals exactly k + 1/2?
bool IsExactHalf(int decimals, double x) {
    const int extra = 60; // far more digits than a non-tie near a tie can hide in
    const std::string s = FixedDigits(std::fabs(x), decimals + extra);
    const auto dotPos = s.find('.');
    if (dotPos == std::string::npos) return false;
    const char* dot = s.c_str() + dotPos;
    const char* tail = dot + 1 + decimals;
    if (*tail != '5') return false;
    for (const char* p = tail + 1; *p; ++p)
        if (*p != '0') return false;
    return true;
}
// Exact powers of ten (every one up to 1e22 is a double).
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                             1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

// The text of n / 10^decimals with the given sign and separator, written from the back.
std::string Compose(std::uint64_t n, bool negative, int decimals, char sep) {
    char buf[48];
    char* p = buf + sizeof buf;
    int written = 0;
    do {
        if (written == decimals && decimals > 0) *--p = sep;
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        ++written;
    } while (n != 0 || written <= decimals);
    if (negative) *--p = '-';
    return std::string(p, static_cast<std::size_t>(buf + sizeof buf - p));
}
// x in fixed-point form rounded at its 15th significant digit, with a full stop, when the form
// with `decimals` places would show more than 15 significant digits; otherwise empty.
std::string FifteenDigitFixed(double x, int decimals) {
    if (x == 0) return {};
    char buf[64];
    const auto r = fmt::format_to_n(buf, sizeof buf, "{:.14e}", std::fabs(x));
    if (r.size > sizeof buf) return {};
    const std::string_view sci(buf, r.size); // d.dddddddddddddde+XX
    const std::size_t ePos = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    if (exponent + 1 + decimals <= 15) return {};
    std::string digits; // the 15 significant digits
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    std::string out = x < 0 ? "-" : "";
    // Digit i of `digits` stands for 10^(exponent - i).
    auto digitAt = [&](int power) -> char {
        const int i = exponent - power;
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    };
    for (int power = std::max(exponent, 0); power >= 0; --power) out += digitAt(power);
    if (decimals > 0) {
        out += '.';
        for (int power = -1; power >= -decimals; --power) out += digitAt(power);
    }
    return out;
}
} // namespace

void SetDecimalSeparator(char sep) {
    g_decimalSeparator.store(sep);
}
char DecimalSeparator() {
    return g_decimalSeparator.load();
}

std::string FmtFixed(int decimals, double x) {
    if (!std::isfinite(x)) return "-";
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    // The common case without a detour through the shortest decimal form: |x|·10^decimals below
    // 2^30 is computed with an error below 1.2e-7, so unless it lies within 1e-6 of a half, the
    // nearest integer of the exact value is the nearest integer of the computed one.
    const double ax = std::fabs(x);
    const double fast = ax * kPow10[decimals];
    if (fast < 1073741824.0) {
        const auto whole = static_cast<std::uint64_t>(fast); // fast >= 0: truncation is floor
        const double frac = fast - static_cast<double>(whole);
        if (std::fabs(frac - 0.5) > 1e-6) {
            const std::uint64_t n = whole + (frac > 0.5 ? 1 : 0);
            return Compose(n, x < 0 && n != 0, decimals, DecimalSeparator());
        }
        // Near a half (12.5 mm, 56.25 %): the exact product is fast + its rounding error, which
        // fma gives exactly; frac - 0.5 is exact here, and the sign of their sum is the side of
        // the half the exact value lies on. On the half itself it goes away from zero.
        const double error = std::fma(ax, kPow10[decimals], -fast);
        const std::uint64_t n = whole + ((frac - 0.5) + error >= 0 ? 1 : 0);
        return Compose(n, x < 0 && n != 0, decimals, DecimalSeparator());
    }
    // Precision: 15 significant digits. A number that would show more is rounded at its 15th
    // digit and the places after it are written as zeros.
    if (std::string digits = FifteenDigitFixed(x, decimals); !digits.empty()) {
        for (char& c : digits)
            if (c == '.') c = DecimalSeparator();
        return digits;
    }
    double v = x;
    // The fixed-point formatting rounds correctly but sends exact ties to the even neighbour; move a true tie
    // outward by one ulp so that it rounds away from zero. Beyond 2^53 there are no halves.
    const double scaled = ax * kPow10[decimals];
    if (scaled < 1e16) {
        const double frac = scaled - std::floor(scaled);
        if (std::fabs(frac - 0.5) < 1e-6 && IsExactHalf(decimals, x))
            v = std::nextafter(x, x < 0 ? -INFINITY : INFINITY);
    }
    std::string s = FixedDigits(v, decimals);
    if (s.empty()) return "-";
    if (s[0] == '-') {
        bool allZero = true;
        for (char c : s)
            if (c >= '1' && c <= '9') allZero = false;
        if (allZero) s.erase(0, 1);
    }
    const char sep = DecimalSeparator();
    if (sep != '.')
        for (char& c : s)
            if (c == '.') c = sep;
    return s;
}

std::string FmtShortest(double x, int maxDecimals) {
    if (!std::isfinite(x)) return "-";
    std::string s = ShortestFixedDigits(x);
    const std::size_t dot = s.find('.');
    if (s.empty() ||
        (dot != std::string::npos && s.size() - dot - 1 > static_cast<std::size_t>(maxDecimals))) {
        s = FmtFixed(maxDecimals, x);
        const std::size_t sep = s.find(DecimalSeparator());
        if (sep != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == DecimalSeparator()) s.pop_back();
        }
        return s == "-0" ? "0" : s;
    }
    if (s == "-0") return "0";
    if (dot != std::string::npos) s[dot] = DecimalSeparator();
    return s;
}

double RoundUp10(double x) {
    // + 0.0 turns the -0 that ceil gives just below zero into +0.
    return std::ceil(x / 10.0 - 1e-9) * 10.0 + 0.0;
}

std::string CountedNoun(long long n, std::string_view one, std::string_view few, std::string_view many) {
    const long long last = (n < 0 ? -n : n) % 10, lastTwo = (n < 0 ? -n : n) % 100;
    std::string_view noun = many;
    if (last == 1 && lastTwo != 11)
        noun = one;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        noun = few;
    return std::to_string(n) + " " + std::string(noun);
}

} // namespace tramvel
