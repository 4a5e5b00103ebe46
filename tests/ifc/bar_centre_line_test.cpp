#include "ifc/bar_centre_line.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace tramvel;

namespace {

TPt3 Diff(const TPt3& a, const TPt3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

void ExpectPoint(const TPt3& got, const TPt3& want, const char* what) {
    EXPECT_NEAR(got.X, want.X, 1e-9) << what;
    EXPECT_NEAR(got.Y, want.Y, 1e-9) << what;
    EXPECT_NEAR(got.Z, want.Z, 1e-9) << what;
}

TEST(ModelCentreLine, OpenBarKeepsItsPointsWithoutRepeats) {
    const TBar3D bar{1, 0, 16, {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 0, 50}}};
    const TPt3Arr line = ModelCentreLine(bar, 150);
    ASSERT_EQ(line.size(), 3u);
    ExpectPoint(line[2], {100, 0, 50}, "end");
}

TEST(ModelCentreLine, FlatLoopOpensWithoutRepeatingAPoint) {
    const TBar3D bar{2, 0, 10, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {0, 0, 0}}};
    const TPt3Arr line = ModelCentreLine(bar, 500);
    ASSERT_EQ(line.size(), 3u);
    ExpectPoint(line.back(), {200, 0, 0}, "end");
}

// A horizontal link of 300 x 200 closed at (0, 200) with both 135 degree hooks of 100 drawn
// over the same diagonal, as the design details it.
const double H = 100 / std::sqrt(2.0);
const TBar3D HorizontalLink{2,
                            0,
                            10,
                            {{H, 200 - H, 50},
                             {0, 200, 50},
                             {300, 200, 50},
                             {300, 0, 50},
                             {0, 0, 50},
                             {0, 200, 50},
                             {H, 200 - H, 50}}};

TEST(ModelCentreLine, ClosedLinkGetsItsHooksSideBySide) {
    const double cut = 2 * (300 + 200) + 2 * 80 + 10; // 10 mm of rounding in the schedule
    const TPt3Arr line = ModelCentreLine(HorizontalLink, cut);
    ASSERT_EQ(line.size(), 8u);
    EXPECT_NEAR(PolylineLength(line), cut, 1e-6);
    // The loop from the closing corner, its end a diameter above its start.
    ExpectPoint(line[1], {0, 200, 50}, "closing corner");
    ExpectPoint(line[6], {0, 200, 60}, "closing corner, second pass");
    // Each hook runs on past the corner along the other leg, the two equally long.
    const TPt3 first = Diff(line[0], line[1]), second = Diff(line[7], line[6]);
    EXPECT_NEAR(first.X, 0, 1e-9);
    EXPECT_LT(first.Y, 0);
    EXPECT_NEAR(second.Y, 0, 1e-9);
    EXPECT_NEAR(second.X, -first.Y, 1e-9);
}

// The shortest distance in the y-z plane from a point to a segment.
double DistanceInPlane(const TPt3& p, const TPt3& a, const TPt3& b) {
    const double dy = b.Y - a.Y, dz = b.Z - a.Z;
    const double len2 = dy * dy + dz * dz;
    const double t = len2 > 0 ? std::clamp(((p.Y - a.Y) * dy + (p.Z - a.Z) * dz) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.Y - a.Y - t * dy, p.Z - a.Z - t * dz);
}

// A vertical link drawn as a closed rectangle from a bottom corner, no hooks: it is closed at
// its top corner, where the hooks bend around the longitudinal bar (Ø16) without cutting it.
TEST(ModelCentreLine, VerticalLinkIsClosedAtATopCornerAroundItsBar) {
    const TBar3D vertical{
        4, 0, 10, {{45, 40, 60}, {45, 360, 60}, {45, 360, 500}, {45, 40, 500}, {45, 40, 60}}};
    const double cornerFi = 16, r = (10 + cornerFi) / 2;
    const TPt3Arr loopOnly = ModelCentreLine(vertical, 0);
    const double loop = PolylineLength(loopOnly);
    ASSERT_EQ(loopOnly.size(), 6u);
    ExpectPoint(loopOnly.front(), {45, 360, 500}, "closed at the first top corner");
    ExpectPoint(loopOnly.back(), {35, 360, 500}, "its second pass a diameter toward the column");
    const struct {
        const char* name;
        double cut;
        std::size_t points;
        double length;
    } cases[] = {
        {"hooks of 100", loop + 200, 8, loop + 200},
        {"no schedule row: no hooks", 0, 6, loop},
        {"cut length shorter than the loop", loop - 50, 6, loop},
        {"hooks at most half the shorter leg", loop + 2000, 8, loop + 320},
    };
    for (const auto& c : cases) {
        const TPt3Arr line = ModelCentreLine(vertical, c.cut);
        EXPECT_EQ(line.size(), c.points) << c.name;
        EXPECT_NEAR(PolylineLength(line), c.length, 1e-6) << c.name;
        // The corner bar inside the top corner against both legs, along x.
        const TPt3 bar{0, 360 - r, 500 - r};
        for (std::size_t i = 1; i < line.size(); ++i)
            EXPECT_GE(DistanceInPlane(bar, line[i - 1], line[i]), r - 1e-9) << c.name << ", segment " << i;
    }
}

} // namespace
