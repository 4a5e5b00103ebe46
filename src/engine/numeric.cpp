#include "engine/numeric.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tramvel {

namespace {
std::atomic<char> g_decimalSeparator{','};

// Exact decimal expansion check: is |x|·10^decimals exactly k + 1/2?
bool IsExactHalf(int decimals, double x) {
    char buf[512];
    const int extra = 60; // far more digits than a non-tie near a tie can hide in
    int n = std::snprintf(buf, sizeof buf, "%.*f", decimals + extra, std::fabs(x));
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return false;
    const char* dot = nullptr;
    for (int i = 0; i < n; ++i)
        if (buf[i] == '.') dot = buf + i;
    if (!dot) return false;
    const char* tail = dot + 1 + decimals;
    if (*tail != '5') return false;
    for (const char* p = tail + 1; *p; ++p)
        if (*p != '0') return false;
    return true;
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
    double v = x;
    // printf rounds correctly but sends exact ties to the even neighbour; move a true tie
    // outward by one ulp so that it rounds away from zero.
    const double scaled = std::fabs(x) * std::pow(10.0, decimals);
    if (scaled < 4.5e15) {
        const double frac = scaled - std::floor(scaled);
        if (std::fabs(frac - 0.5) < 1e-6 && IsExactHalf(decimals, x))
            v = std::nextafter(x, x < 0 ? -INFINITY : INFINITY);
    }
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return "-";
    std::string s(buf, static_cast<std::size_t>(n));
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

double BarMassPerM(double fi) {
    return fi * fi * std::numbers::pi / 4.0 * 7850.0 / 1e6;
}

double RoundUp10(double x) {
    return std::ceil(x / 10.0 - 1e-9) * 10.0;
}

std::string PassFailText(bool ok) {
    return ok ? "ZADOVOLJAVA" : "NE ZADOVOLJAVA";
}

} // namespace tramvel
