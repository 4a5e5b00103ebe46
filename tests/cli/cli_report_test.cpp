// tramvel-cli --report and --report-lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "engine/konzola.h"
#include "report/report_view.h"

namespace tramvel {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(CliReport, PrintsTheTextViewOrTheRawLines) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Project.Datum = "16.12.2026.";
    k.Run();
    ASSERT_TRUE(k.Done);
    const struct {
        std::vector<std::string> Args;
        std::string Expected;
    } cases[] = {
        {{"--set", "Datum=16.12.2026.", "--decimal-separator", ",", "--report"},
         Joined(ReportTextLines(k.Report))},
        {{"--set", "Datum=16.12.2026.", "--decimal-separator", ",", "--report-lines"}, Joined(k.Report)},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(c.Args, out, err), ExitOk) << err.str();
        EXPECT_EQ(out.str(), c.Expected) << c.Args.back();
        EXPECT_EQ(err.str(), "");
    }
}

TEST(CliReport, RejectedInputPrintsNoReport) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--set", "FEd=0", "--report"}, out, err), ExitRejected);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("GREŠKA: ", 0), 0u);
}

} // namespace
} // namespace tramvel
