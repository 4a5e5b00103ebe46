// Wide random inputs: the run never crashes or hangs, and either completes with finite
// results or ends with a clean error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/konzola.h"

namespace tramvel {
namespace {

bool FiniteValue(double v) {
    return std::isfinite(v);
}
bool FiniteValue(const TDblArr& a) {
    return std::all_of(a.begin(), a.end(), [](double v) { return std::isfinite(v); });
}
template <class T> bool FiniteValue(const T&) {
    return true;
}

// Every result field, every bar point and schedule row, and the quantities are finite.
bool Finite(const TKonzola& k) {
    for (const TBar3D& b : k.Bars)
        for (const TPt3& p : b.Pts)
            if (!std::isfinite(p.X + p.Y + p.Z)) return false;
    for (const TPozicija& p : k.Positions)
        if (!std::isfinite(p.Length) || p.Count < 0 || p.Count > 1000) return false;
    bool ok = true;
#define TRAMVEL_CHECK(type, name, unit, meaning) ok = ok && FiniteValue(k.Res.name);
    TRAMVEL_RESULT_FIELDS(TRAMVEL_CHECK)
#undef TRAMVEL_CHECK
    return ok && std::isfinite(k.SteelMass() + k.ConcreteVolume() + k.FormworkArea());
}

// The number fields that the sweep changes, each with its typical size.
struct TSweptField {
    double TUlaz::*Field;
    double Typical;
};
constexpr TSweptField kSweptFields[] = {
    {&TUlaz::FEd, 400}, {&TUlaz::HEd, 60},     {&TUlaz::b, 400},   {&TUlaz::hcol, 400}, {&TUlaz::hc, 550},
    {&TUlaz::hf, 300},  {&TUlaz::lc, 400},     {&TUlaz::ac, 250},  {&TUlaz::ap, 150},   {&TUlaz::bp, 300},
    {&TUlaz::hb, 20},   {&TUlaz::HDolje, 600}, {&TUlaz::fyk, 500}, {&TUlaz::gc, 1.5},   {&TUlaz::gs, 1.15},
    {&TUlaz::acc, 1},   {&TUlaz::cnom, 35},    {&TUlaz::dg, 16},
};

TEST(Robustness, RandomInputsGiveDesignOrCleanError) {
    std::mt19937_64 rng(20261216);
    const double specials[] = {0, -1, 1e-300, 1e-9, 0.5, 1, 10, 1e6, 1e12, 1e300, -1e300};
    auto value = [&](double typical) {
        switch (rng() % 3) {
        case 0:
            return specials[rng() % std::size(specials)];
        case 1:
            return typical * std::uniform_real_distribution<double>(0.1, 3)(rng);
        default:
            return std::pow(10.0, std::uniform_real_distribution<double>(-6, 15)(rng));
        }
    };
    int done = 0, rejected = 0;
    for (int i = 0; i < 20000; ++i) {
        TKonzola k;
        TUlaz& u = k.Input;
        // Start from the default corbel and change a few fields, so that many runs get past
        // the validation and exercise the design itself.
        const int changes = 1 + static_cast<int>(rng() % 4);
        for (int c = 0; c < changes; ++c) {
            const std::size_t pick = rng() % (std::size(kSweptFields) + 2);
            if (pick < std::size(kSweptFields))
                u.*kSweptFields[pick].Field = value(kSweptFields[pick].Typical);
            else if (pick == std::size(kSweptFields))
                u.HMin = !u.HMin;
            else
                u.Beton = static_cast<int>(rng() % 9) - 1;
        }
        if (rng() % 10 == 0) u.BrKom = static_cast<int>(rng() % 2000000000);
        k.Run();
        if (k.Done) {
            ++done;
            ASSERT_TRUE(Finite(k)) << "run " << i;
        } else {
            ++rejected;
            ASSERT_FALSE(k.Warnings.empty());
            for (const std::string& w : k.Warnings) ASSERT_EQ(w.rfind("GREŠKA: ", 0), 0u) << w;
            ASSERT_TRUE(k.Bars.empty() && k.Positions.empty() && k.Report.empty());
        }
    }
    RecordProperty("done", done);
    EXPECT_GT(done, 0);
    EXPECT_GT(rejected, 0);
}

TEST(Robustness, HugeLoadIsRefusedNotThousandsOfBars) {
    TKonzola k;
    k.Run();
    const double previousZ0 = k.Res.z0;
    k.Input.FEd = 100000; // the top of its range: no compression zone at the column carries it
    k.Run();
    EXPECT_FALSE(k.Done);
    EXPECT_EQ(k.Warnings, std::vector<std::string>{CompZoneUnsolvableText});
    EXPECT_EQ(k.Res.z0, previousZ0);
}

// A bar or a segment of zero or negative length cannot be built: such a design is rejected,
// naming the column when it is too narrow to anchor the bars, or the bars that cannot be formed.
TEST(Robustness, UnbuildableBarsAreRejected) {
    const struct {
        double hcol, hc, hf, FEd, ac, ap;
        const char* Message;
    } cases[] = {
        {80, 550, 300, 400, 250, 150, ColumnTooNarrowText},
        {100, 550, 300, 400, 250, 150, ColumnTooNarrowText},
        {400, 120, 120, 20, 60, 100,
         "GREŠKA: Ulazni podaci daju neizvedivu konzolu: krakovi šipke poz. 3 (U-šipke gore i dolje) nemaju "
         "duljinu - provjeriti sile, dimenzije i materijale."},
        // At a 50 mm deep free end the main bar's front drop, cut to whole 10 mm, has no length.
        {400, 550, 50, 400, 250, 150,
         "GREŠKA: Ulazni podaci daju neizvedivu konzolu: krakovi šipke poz. 1 (Glavna armatura (zatega i "
         "donji "
         "krak)) nemaju duljinu - provjeriti sile, dimenzije i materijale."},
    };
    for (const auto& c : cases) {
        TKonzola k;
        k.Input.hcol = c.hcol;
        k.Input.hc = c.hc;
        k.Input.hf = c.hf;
        k.Input.FEd = c.FEd;
        k.Input.ac = c.ac;
        k.Input.ap = c.ap;
        k.Run();
        EXPECT_FALSE(k.Done) << c.hcol;
        EXPECT_EQ(k.Warnings, std::vector<std::string>{c.Message}) << c.hcol;
        EXPECT_TRUE(k.Bars.empty() && k.Positions.empty());
    }
}

TEST(Robustness, HugeLengthIsInfeasible) {
    TKonzola k;
    k.Input.lc = 10000; // the top of its range, loaded at its far end
    k.Input.ac = 9925;  // the plate's edge at the free end
    k.Run();
    EXPECT_FALSE(k.Done);
    EXPECT_EQ(k.Warnings, std::vector<std::string>{CompZoneUnsolvableText});
}

} // namespace
} // namespace tramvel
