// Every verification case through the engine: each row within its tolerance, and the manual
// docs/verification.md equal to what the cases give today. With TRAMVEL_WRITE_VERIFICATION=PATH
// the manual is written to PATH instead of compared (scripts/update-verification.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "verification.h"

namespace tramvel::verification {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kCasesPath = std::string(TRAMVEL_SOURCE_DIR) + "/tests/verification/cases.json";
const std::string kManualPath = std::string(TRAMVEL_SOURCE_DIR) + "/docs/verification.md";

// The first line in which two texts differ, both versions.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // Both streams advance once per round, before either result is tested, so the two texts stay
    // on the same line number.
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = static_cast<bool>(std::getline(sa, la));
        const bool hb = static_cast<bool>(std::getline(sb, lb));
        // Texts that differ in nothing but a final newline also end here, because getline drops
        // it.
        if (!ha && !hb) return "(none)";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(line) + "\n  file:      " + (ha ? la : "(end)") +
                   "\n  generated: " + (hb ? lb : "(end)");
    }
}

std::size_t FailedRows(const std::vector<TCaseOutcome>& cases) {
    std::size_t failed = 0;
    for (const TCaseOutcome& c : cases)
        for (const TRowOutcome& r : c.Rows) failed += !r.Ok;
    return failed;
}

// The engine runs once for the whole suite, and both tests read the same outcomes through the
// static pointer, so neither may change them.
class Verification : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cases_ = new std::vector<TCaseOutcome>(RunCases(nlohmann::json::parse(ReadText(kCasesPath))));
    }
    static void TearDownTestSuite() { delete cases_; }
    static std::vector<TCaseOutcome>* cases_;
};
std::vector<TCaseOutcome>* Verification::cases_ = nullptr;

TEST_F(Verification, EveryRowIsWithinItsTolerance) {
    // Guards against a shortened data file, which would otherwise pass with few or no rows
    // checked.
    ASSERT_GE(cases_->size(), 4u);
    // An empty case adds nothing to the failed count below, so it has to be caught separately.
    for (const TCaseOutcome& c : *cases_) EXPECT_FALSE(c.Rows.empty()) << "case " << c.Id;
    EXPECT_EQ(FailedRows(*cases_), 0u) << OutcomeText(*cases_);
}

TEST_F(Verification, ManualIsCurrent) {
    const std::string manual = VerificationMarkdown(*cases_);
    // In write mode the test returns before the comparison, so it says nothing about whether the
    // committed manual is current.
    if (const char* target = std::getenv("TRAMVEL_WRITE_VERIFICATION")) {
        std::ofstream out(target, std::ios::binary);
        out << manual;
        ASSERT_TRUE(out.good()) << "cannot write " << target;
        return;
    }
    const std::string committed = ReadText(kManualPath);
    // Comparing inside EXPECT_TRUE keeps gtest from printing both whole documents; the message
    // shows the first differing line instead.
    EXPECT_TRUE(committed == manual) << "docs/verification.md no longer matches the cases and the program "
                                        "(run scripts/update-verification.sh); first difference:\n"
                                     << FirstDifference(committed, manual);
}

// The checker itself: a reference outside its tolerance, a wrong message, an unknown quantity or
// a unit that does not belong to the quantity each fail their row; the rows that hold pass.
TEST(VerificationChecker, FailsEveryRowThatDoesNotHold) {
    // The numbers pin down how rows are judged. The tolerance is absolute: 20.01 must fail against
    // a value near 20.0 at 0.005, though the relative gap is about 0.0005. A model row is held to
    // "expected", since 292.34 passes while the reference is 300. Adding "sheet_model" 310 to that
    // same passing row must make it fail.
    const auto data = nlohmann::json::parse(R"({"cases": [{"id": "t", "title": "t", "input": {}, "rows": [
        {"quantity": "fcd", "label": "holds", "unit": "MPa", "reference": 20.0, "decimals": 2, "tol": 0.005},
        {"quantity": "fcd", "label": "outside", "unit": "MPa", "reference": 20.01, "decimals": 2, "tol": 0.005},
        {"quantity": "Ftd", "label": "model holds", "unit": "kN", "reference": 300, "decimals": 0,
         "kind": "model", "expected": 292.34, "expected_decimals": 2, "tol": 0.01},
        {"quantity": "Ftd", "label": "model off", "unit": "kN", "reference": 300, "decimals": 0,
         "kind": "model", "expected": 292.0, "expected_decimals": 2, "tol": 0.01},
        {"quantity": "Ftd", "label": "published model off", "unit": "kN", "reference": 300, "decimals": 0,
         "kind": "model", "expected": 292.34, "expected_decimals": 2, "tol": 0.01, "sheet_model": 310,
         "sheet_tol": 0.5},
        {"quantity": "fcd", "label": "wrong unit", "unit": "kN", "reference": 20.0, "decimals": 2, "tol": 0.005},
        {"quantity": "nonsense", "label": "unknown", "unit": "MPa", "reference": 1, "decimals": 0, "tol": 1},
        {"quantity": "message", "kind": "pravilo", "label": "right text", "set": {"FEd": "0"}, "done": false,
         "message": "GREŠKA: Vertikalna sila FEd mora biti veća od 0."},
        {"quantity": "message", "kind": "pravilo", "label": "wrong text", "set": {"FEd": "0"}, "done": false,
         "message": "GREŠKA: nešto drugo."},
        {"quantity": "message", "kind": "pravilo", "label": "wrong verdict", "set": {"FEd": "0"}, "done": true,
         "message": "GREŠKA: Vertikalna sila FEd mora biti veća od 0."},
        {"quantity": "fcd", "label": "value of a rejected input", "set": {"FEd": "0"}, "unit": "MPa",
         "reference": 20.0, "decimals": 2, "tol": 0.005},
        {"quantity": "fcd", "label": "unreadable input", "set": {"gc": "x"}, "unit": "MPa",
         "reference": 20.0, "decimals": 2, "tol": 0.005}
    ]}]})");
    const std::vector<TCaseOutcome> cases = RunCases(data);
    // Stops here on a wrong count, because cases[0] is read next.
    ASSERT_EQ(cases.size(), 1u);
    std::vector<std::pair<std::string, bool>> verdicts;
    // Cuts the input text that starts at " (ulaz" from a label. Where it is absent, find returns
    // npos and substr keeps the whole label.
    for (const TRowOutcome& r : cases[0].Rows)
        verdicts.emplace_back(r.Label.substr(0, r.Label.find(" (ulaz")), r.Ok);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"holds", true},
        {"outside", false},
        {"model holds", true},
        {"model off", false},
        {"published model off", false},
        {"wrong unit", false},
        {"unknown", false},
        {"right text", true},
        {"wrong text", false},
        {"wrong verdict", false},
        {"value of a rejected input", false},
        {"unreadable input", false},
    };
    // Compares labels, verdicts, order and row count together, so a dropped or added row fails
    // too.
    EXPECT_EQ(verdicts, expected);
    // Failed rows must also be visible in the generated manual, not just in the Ok flags.
    EXPECT_NE(VerificationMarkdown(cases).find("**IZVAN TOLERANCIJE.**"), std::string::npos);
}

} // namespace
} // namespace tramvel::verification
