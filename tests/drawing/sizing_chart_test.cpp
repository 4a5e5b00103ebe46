// The chart of proposed dimensions: every point inside the frame, the best filled, the chosen
// ringed at its own place, round ticks, and a note when nothing passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "drawing/sizing_chart.h"

namespace tramvel {
namespace {

TEST(SizingChart, TickSteps) {
    struct Case {
        double range;
        int count;
        double step;
    } cases[] = {
        {100, 6, 20}, {600, 6, 100}, {13, 6, 2.5}, {12, 6, 2},  {0.9, 6, 0.2},
        {1, 1, 1},    {0, 6, 1},     {-5, 6, 1},   {NAN, 6, 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ChartTickStep(c.range, c.count), c.step) << c.range;
}

TEST(SizingChart, MarksTheBestAndTheChosenAmongEveryPassingCandidate) {
    SetDecimalSeparator(',');
    TSizingResult r;
    for (int i = 0; i < 30; ++i) r.Passing.push_back({340.0 + 10 * (i % 6), 200, 400, 2, 20.0 + i, 60.0 + i});
    for (int i = 0; i < 3; ++i) {
        TCandidate c;
        c.hc = 340 + 10 * i;
        c.SteelMass = 20 + i;
        c.Cost = 60 + i;
        r.Best.push_back(c);
    }
    for (const TChartMeasure measure : {TChartMeasure::Cost, TChartMeasure::Steel}) {
        TCrtez d;
        BuildSizingChart(r, measure, 1, d);
        std::vector<const TEnt*> open, filled, chosen;
        for (const TEnt& e : d.Ents)
            if (e.Kind == ekCircle) {
                if (e.Layer == LayerOpterecenje)
                    chosen.push_back(&e);
                else if (e.Filled)
                    filled.push_back(&e);
                else
                    open.push_back(&e);
            }
        // One legend mark of each kind besides the points.
        EXPECT_EQ(open.size(), r.Passing.size() + 1);
        EXPECT_EQ(filled.size(), r.Best.size() + 1);
        ASSERT_EQ(chosen.size(), 2u);
        // The chosen ring sits on the second best point.
        EXPECT_EQ(chosen[0]->Pts[0], filled[1]->Pts[0]);
        // The frame holds every point.
        const TEnt& frame = d.Ents.front();
        ASSERT_EQ(frame.Kind, ekPolyline);
        double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
        for (const TPt2& p : frame.Pts) {
            x1 = std::min(x1, p.X), x2 = std::max(x2, p.X), y1 = std::min(y1, p.Y), y2 = std::max(y2, p.Y);
        }
        for (std::size_t i = 0; i + 1 < open.size(); ++i) {
            const TPt2 p = open[i]->Pts[0];
            EXPECT_TRUE(p.X >= x1 && p.X <= x2 && p.Y >= y1 && p.Y <= y2) << p.X << " " << p.Y;
        }
        auto hasText = [&d](const std::string& t) {
            return std::any_of(d.Ents.begin(), d.Ents.end(), [&](const TEnt& e) { return e.Text == t; });
        };
        EXPECT_TRUE(hasText("hc [mm]"));
        EXPECT_TRUE(hasText(measure == TChartMeasure::Cost ? "cijena [EUR]" : "armatura [kg]"));
        EXPECT_TRUE(hasText("zadovoljava (30)"));
        EXPECT_TRUE(hasText("340") && hasText("400")); // round ticks of hc
    }
}

TEST(SizingChart, NothingPassedLeavesANote) {
    TCrtez d;
    BuildSizingChart(TSizingResult{}, TChartMeasure::Cost, 0, d);
    ASSERT_EQ(d.Ents.size(), 1u);
    EXPECT_EQ(d.Ents[0].Kind, ekText);
    EXPECT_EQ(d.Ents[0].Text, "Nijedna konzola ne zadovoljava - nema što prikazati.");
}

} // namespace
} // namespace tramvel
