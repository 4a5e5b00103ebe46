/*
 * Checks the verdict wording on two levels. The first test feeds hand-made verdicts to the status
 * line and compares the whole text; the second runs one design, overwrites single results in
 * copies of it and follows the verdict derived from them into the verdict text, the conclusion
 * line and the status line.
 */
#include "report/status_line.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/number_text.h"
#include "engine/konzola.h"

namespace tramvel {
namespace {

TEST(StatusLine, VerdictPercentageFailedChecksAndWarnings) {
    // Expected texts carry a decimal comma, so each test sets the separator itself and does not
    // depend on the other having run.
    SetDecimalSeparator(',');
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ratios print as percentages with one decimal (0.873 gives 87,3), a NaN as a dash; failed
    // checks are joined by semicolons, {<=} becomes ≤, and the warning count appears only above
    // zero.
    const struct {
        TVerdict Verdict;
        std::size_t Warnings;
        const char* Text;
    } cases[] = {
        {{true, 0.873, {}}, 0, "ZADOVOLJAVA - najveća iskorištenost 87,3 %"},
        {{true, 0.5, {}}, 3, "ZADOVOLJAVA - najveća iskorištenost 50,0 %  (upozorenja: 3)"},
        {{false, 1.125, {"Tlačna dijagonala: 112,5 %"}},
         2,
         "NE ZADOVOLJAVA - Tlačna dijagonala: 112,5 %  (upozorenja: 2)"},
        {{false, 1.3, {"Kratka konzola ac {<=} z0: 130,0 %", "Posmik VRd,max: 101,0 %"}},
         0,
         "NE ZADOVOLJAVA - Kratka konzola ac ≤ z0: 130,0 %; Posmik VRd,max: 101,0 %"},
        {{false, nan, {}}, 0, "NE ZADOVOLJAVA - iskorištenost - %"},
    };
    for (const auto& c : cases) {
        const TStatusLine s = ResultStatusLine(c.Verdict, c.Warnings);
        EXPECT_EQ(s.Text, c.Text);
        EXPECT_EQ(s.Passed, c.Verdict.Passed) << c.Text;
    }
}

TEST(StatusLine, VerdictFollowsEveryCheckWithItsTolerance) {
    SetDecimalSeparator(',');
    // A corbel that passes: the default one is too short for the main tie's front bend beyond
    // the plate.
    TKonzola k;
    k.Input.lc = 500;
    k.Run();
    ASSERT_TRUE(k.Done);
    const struct {
        // Changes results after the run; nothing is recalculated, so the verdict has to come from
        // the stored values.
        void (*Edit)(TKonzola&);
        bool Passed;
        const char* Text;
    } cases[] = {
        {[](TKonzola&) {}, true, "ZADOVOLJAVA - najveća iskorištenost "},
        // 1.0001 is still satisfied, 1.0002 is not.
        {[](TKonzola& k) { k.Res.sigmaEdPlate = 1.0001 * k.Res.sigmaRdMaxCCT; }, true,
         "ZADOVOLJAVA - najveća iskorištenost 100,0 %"},
        {[](TKonzola& k) { k.Res.sigmaEdPlate = 1.0002 * k.Res.sigmaRdMaxCCT; }, false,
         "NE ZADOVOLJAVA - Čvor ispod ležaja (C-C-T): 100,0 %"},
        // A check outside the largest utilisation of the engine still decides.
        {[](TKonzola& k) { k.Res.z0 = k.Input.ac / 1.2; }, false,
         "NE ZADOVOLJAVA - Kratka konzola ac {<=} z0: 120,0 %"},
        {[](TKonzola& k) { k.Res.AsLnkHProv = 0; }, false,
         "NE ZADOVOLJAVA - Horizontalne spone: nema armature"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps one edit from leaking into the next.
        TKonzola edited = k;
        c.Edit(edited);
        const TVerdict v = DesignVerdict(edited);
        EXPECT_EQ(v.Passed, c.Passed) << c.Text;
        // rfind from position 0 matches only at the start, so the text may continue after the
        // expected part. Here {<=} is still unconverted.
        EXPECT_EQ(VerdictText(v).rfind(c.Text, 0), 0u) << VerdictText(v);
        EXPECT_EQ(ConclusionLine(edited), ConclusionPrefix + VerdictText(v));
        EXPECT_EQ(ResultStatusLine(edited).Passed, c.Passed);
    }
}

} // namespace
} // namespace tramvel
