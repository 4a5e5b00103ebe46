#include "ifc/bar_centre_line.h"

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
    const double cut = 2 * (300 + 200) + 2 * 100 + 10; // 10 mm of rounding in the schedule
    const TPt3Arr line = ModelCentreLine(HorizontalLink, cut);
    ASSERT_EQ(line.size(), 7u);
    EXPECT_NEAR(PolylineLength(line), cut, 1e-6);
    // The loop from the closing corner, its end a diameter above its start.
    ExpectPoint(line[1], {0, 200, 50}, "closing corner");
    ExpectPoint(line[5], {0, 200, 60}, "closing corner, second pass");
    // Both hooks along the corner's bisector into the link, a diameter apart.
    const TPt3 first = Diff(line[0], line[1]), second = Diff(line[6], line[5]);
    ExpectPoint(first, second, "hooks parallel and equal");
    EXPECT_NEAR(first.X, -first.Y, 1e-9);
    EXPECT_GT(first.X, 0);
}

TEST(ModelCentreLine, HooksTakeWhatTheCutLengthLeaves) {
    // A vertical link drawn as a closed rectangle, no hooks: they start at its first corner.
    const TBar3D vertical{
        4, 0, 10, {{45, 40, 60}, {45, 360, 60}, {45, 360, 500}, {45, 40, 500}, {45, 40, 60}}};
    const double loop = 320 + 440 + 320 + std::hypot(440, 10);
    const struct {
        const char* name;
        double cut;
        std::size_t points;
        double length;
    } cases[] = {
        {"hooks of 100", loop + 200, 7, loop + 200},
        {"no schedule row: no hooks", 0, 5, loop},
        {"cut length shorter than the loop", loop - 50, 5, loop},
        {"hooks at most the shorter side", loop + 2000, 7, loop + 2 * 320},
    };
    for (const auto& c : cases) {
        const TPt3Arr line = ModelCentreLine(vertical, c.cut);
        EXPECT_EQ(line.size(), c.points) << c.name;
        EXPECT_NEAR(PolylineLength(line), c.length, 1e-6) << c.name;
        // The second pass of the first corner stands a diameter toward the column.
        const std::size_t corner = c.points == 7 ? 5 : 4;
        ExpectPoint(line[corner], {35, 40, 60}, c.name);
    }
}

} // namespace
