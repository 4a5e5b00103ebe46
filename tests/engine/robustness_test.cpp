// Wide random inputs: the run never crashes or hangs, and either completes with finite
// results or ends with a clean error.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/konzola.h"

namespace tramvel {
namespace {

bool Finite(const TKonzola& k) {
    for (const TBar3D& b : k.Bars)
        for (const TPt3& p : b.Pts)
            if (!std::isfinite(p.X + p.Y + p.Z)) return false;
    for (const TPozicija& p : k.Positions)
        if (!std::isfinite(p.Length) || p.Count < 0 || p.Count > 1000) return false;
    const TRezultat& r = k.Res;
    return std::isfinite(r.MaxUtil + r.d + r.z0 + r.Ftd + r.AsProv + r.lbd + r.x2Front + r.lv3) &&
           std::isfinite(k.SteelMass() + k.ConcreteVolume() + k.FormworkArea());
}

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
            switch (rng() % 20) {
            case 0:
                u.FEd = value(400);
                break;
            case 1:
                u.HEd = value(60);
                break;
            case 2:
                u.HMin = !u.HMin;
                break;
            case 3:
                u.b = value(400);
                break;
            case 4:
                u.hcol = value(400);
                break;
            case 5:
                u.hc = value(550);
                break;
            case 6:
                u.hf = value(300);
                break;
            case 7:
                u.lc = value(400);
                break;
            case 8:
                u.ac = value(250);
                break;
            case 9:
                u.ap = value(150);
                break;
            case 10:
                u.bp = value(300);
                break;
            case 11:
                u.hb = value(20);
                break;
            case 12:
                u.HDolje = value(600);
                break;
            case 13:
                u.Beton = static_cast<int>(rng() % 9) - 1;
                break;
            case 14:
                u.fyk = value(500);
                break;
            case 15:
                u.gc = value(1.5);
                break;
            case 16:
                u.gs = value(1.15);
                break;
            case 17:
                u.acc = value(1);
                break;
            case 18:
                u.cnom = value(35);
                break;
            default:
                u.dg = value(16);
                break;
            }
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

TEST(Robustness, HugeLoadIsInfeasibleNotThousandsOfBars) {
    TKonzola k;
    k.Run();
    const double previousZ0 = k.Res.z0;
    k.Input.FEd = 1e9;
    k.Run();
    EXPECT_FALSE(k.Done);
    EXPECT_EQ(k.Warnings, std::vector<std::string>{InfeasibleInputText});
    EXPECT_EQ(k.Res.z0, previousZ0);
}

TEST(Robustness, HugeLengthIsInfeasible) {
    TKonzola k;
    k.Input.lc = 1e12;
    k.Input.ac = 250;
    k.Run();
    EXPECT_FALSE(k.Done);
    EXPECT_EQ(k.Warnings, std::vector<std::string>{InfeasibleInputText});
}

} // namespace
} // namespace tramvel
