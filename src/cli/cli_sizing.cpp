/*
 * Carries the search for dimensions from its options to the printed result. ParseSizingOption
 * fills a TSizingCliOptions one argument at a time, and CheckSizingOptions judges the combination
 * once the whole line is read. RunSizingCli then converts the options, runs ProposeDimensions and
 * prints either text lines or JSON. The order and the prices stay empty optionals until given,
 * which both reveals a repeated option and leaves the search's defaults in place.
 */
#include "cli/cli_sizing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/ascii_case.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "input/number_syntax.h"
#include "report/design_json.h"
#include "report/sizing_text.h"

namespace tramvel {

namespace {

// One price option as data, so that a single loop in ParseSizingOption can read, check and store
// all three prices.
struct TPriceOption {
    std::string_view Option;
    std::string_view Name; // as the messages name it
    std::string_view Unit;
    // Pointer to the member that the row fills; it is applied to an object as o.*p.Field.
    std::optional<double> TSizingCliOptions::*Field;
};

// A new price needs more than a row here: FirstSearchOption, SearchOptions and the usage text name
// the prices one by one.
constexpr std::array<TPriceOption, 3> kPriceOptions = {{
    {"--cijena-betona", "Cijena betona", "EUR/m³", &TSizingCliOptions::ConcretePrice},
    {"--cijena-armature", "Cijena armature", "EUR/kg", &TSizingCliOptions::SteelPrice},
    {"--cijena-oplate", "Cijena oplate", "EUR/m²", &TSizingCliOptions::FormworkPrice},
}};

// The option's name when any search option but --predlozi is given, for the message that it
// goes only with --predlozi.
const char* FirstSearchOption(const TSizingCliOptions& o) {
    // The message names the first option in this fixed order, not the first one typed:
    // "--mijenjaj-razred --cijena-oplate 5" reports --cijena-oplate.
    if (o.Order) return "--redoslijed";
    // Tests whether a price was given, not its value, so a price of 0 counts as given.
    if (o.ConcretePrice) return "--cijena-betona";
    if (o.SteelPrice) return "--cijena-armature";
    if (o.FormworkPrice) return "--cijena-oplate";
    if (o.VaryClass) return "--mijenjaj-razred";
    return nullptr;
}

// Gives the same words that --redoslijed accepts, so the "Order" of the JSON can be passed back as
// the option's value.
const char* OrderWord(TSizingOrder order) {
    return order == TSizingOrder::LeastCost ? "cijena" : "dubina";
}

// Rows of cells as lines: every column right-aligned to its widest cell (in characters), two
// blanks apart.
std::vector<std::string> AlignedColumns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> width;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Rows may differ in length. Since c rises from 0 in steps of one, adding a single
            // column is enough to make width[c] exist.
            if (width.size() <= c) width.push_back(0);
            width[c] = std::max(width[c], Utf8Length(row[c]));
        }
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            // The difference cannot wrap below zero, because width[c] is the largest length among
            // these same cells. A cell of 2 characters in a column of width 5 gets 3 blanks in
            // front.
            line.append(width[c] - Utf8Length(row[c]), ' ');
            line += row[c];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The inner lists all begin with a string, so nlohmann::json builds an object from them and not an
// array. The concrete appears twice, as the stored Beton value and as its class name.
nlohmann::json CandidateToJson(const TCandidate& c) {
    return {
        {"hc", c.hc},
        {"hf", c.hf},
        {"lc", c.lc},
        {"hcol", c.hcol},
        {"Beton", c.Beton},
        {"Class", ConcreteClassName(c.Beton)},
        {"fi1", c.fi1},
        {"count1", c.count1},
        {"fi2", c.fi2},
        {"count2", c.count2},
        {"fi3", c.fi3},
        {"count3", c.count3},
        {"fi4", c.fi4},
        {"count4", c.count4},
        {"SteelMass", c.SteelMass},
        {"ConcreteVolume", c.ConcreteVolume},
        {"FormworkArea", c.FormworkArea},
        {"Cost", c.Cost},
        {"MaxUtil", c.MaxUtil},
        {"Warnings", c.Warnings},
    };
}

} // namespace

// Only what was given replaces a default of TSizingOptions. VaryClass is a plain flag and is
// copied in either case.
TSizingOptions TSizingCliOptions::SearchOptions() const {
    TSizingOptions o;
    if (Order) o.Order = *Order;
    if (ConcretePrice) o.Prices.Concrete = *ConcretePrice;
    if (SteelPrice) o.Prices.Steel = *SteelPrice;
    if (FormworkPrice) o.Prices.Formwork = *FormworkPrice;
    o.VaryClass = VaryClass;
    return o;
}

// NotOurs leaves i, o and error untouched, so the caller can go on testing the same argument.
// Taken leaves i on the last argument used, which is the value where the option has one. Error
// means that the message is set.
TOptionParse ParseSizingOption(const std::vector<std::string>& args, std::size_t& i, TSizingCliOptions& o,
                               std::string& error) {
    const std::string& a = args[i];
    // Repeats are recognised from what o already holds, so the rule does not depend on the caller
    // keeping a list of options seen.
    auto twice = [&] {
        error = "Opcija " + a + " je zadana dvaput.";
        return TOptionParse::Error;
    };
    auto value = [&](std::string& out) { return TakeOptionValue(args, i, out, error); };
    if (a == "--predlozi") {
        if (o.Propose) return twice();
        o.Propose = true;
        return TOptionParse::Taken;
    }
    if (a == "--mijenjaj-razred") {
        if (o.VaryClass) return twice();
        o.VaryClass = true;
        return TOptionParse::Taken;
    }
    if (a == "--redoslijed") {
        if (o.Order) return twice();
        std::string v;
        if (!value(v)) return TOptionParse::Error;
        // Blanks around the word and capital letters do not matter, so " Cijena" is read as
        // "cijena"; the error message still quotes the text as typed.
        const std::string word = LowerAscii(TrimBlanks(v));
        if (word == "dubina") {
            o.Order = TSizingOrder::LeastDepth;
        } else if (word == "cijena") {
            o.Order = TSizingOrder::LeastCost;
        } else {
            error = "Opcija --redoslijed prima \"dubina\" ili \"cijena\", a ne \"" + v + "\".";
            return TOptionParse::Error;
        }
        return TOptionParse::Taken;
    }
    for (const TPriceOption& p : kPriceOptions) {
        if (a != p.Option) continue;
        // A reference into o, so the assignment at the end of the loop body stores the price in
        // the options themselves.
        std::optional<double>& field = o.*p.Field;
        if (field) return twice();
        std::string v;
        if (!value(v)) return TOptionParse::Error;
        const std::optional<double> price = ParseFieldNumber(v);
        // Tested before the range, so that a number which can be read in two ways gets the message
        // about that, whatever ParseFieldNumber made of it.
        if (IsAmbiguousNumber(v)) {
            error = AmbiguousNumberMessage(v, std::string(p.Name) + " (" + a + ")");
            return TOptionParse::Error;
        }
        // The test for a missing number must come first, as the second one dereferences price. The
        // limits in the message are written out by hand and have to agree with ValidUnitPrice.
        if (!price || !ValidUnitPrice(*price)) {
            error = std::string(p.Name) + " (" + a + ") mora biti broj od 0 do 1000000 " +
                    std::string(p.Unit) + ", a ne \"" + v + "\".";
            return TOptionParse::Error;
        }
        // Stored only after all tests have passed, so a refused price leaves the field empty.
        field = *price;
        return TOptionParse::Taken;
    }
    return TOptionParse::NotOurs;
}

std::optional<std::string> CheckSizingOptions(const TCliOptions& o) {
    const TSizingCliOptions& s = o.Sizing;
    if (!s.Propose) {
        // The options of the search have no effect without --predlozi, so a lone one is reported
        // and not silently ignored.
        if (const char* name = FirstSearchOption(s))
            return std::string("Opcija ") + name + " ide samo uz --predlozi.";
        return std::nullopt;
    }
    // RunCli returns with the result of the search before it runs a design, so reports and file
    // outputs would never be written. A batch is a run of its own and is refused as well.
    if (o.Report || o.ReportLines || !o.Outputs.empty() || !o.BatchSheet.empty() || !o.OutFolder.empty())
        return std::string(
            "Opcija --predlozi ide samo uz ulaznu datoteku, --set, --decimal-separator i --json.");
    return std::nullopt;
}

std::string SizingUsageText() {
    // The prices quoted in the text come from a default TUnitPrices, so the help follows when
    // those defaults change.
    const TUnitPrices d;
    return "Prijedlog dimenzija (hc, hf, lc, po želji i razred betona) koje zadovoljavaju:\n"
           "  tramvel-cli [ULAZ.kon] [--set KLJUČ=TEKST]... --predlozi [--json]\n"
           "              [--redoslijed dubina | cijena] [--mijenjaj-razred]\n"
           "              [--cijena-betona EUR/m³] [--cijena-armature EUR/kg] [--cijena-oplate EUR/m²]\n"
           "  dubina: najmanja visina hc, zatim najmanje armature (zadano); cijena: najmanja cijena\n"
           "  zadane cijene: beton " +
           FmtFixed(2, d.Concrete) + " EUR/m³, armatura " + FmtFixed(2, d.Steel) + " EUR/kg, oplata " +
           FmtFixed(2, d.Formwork) + " EUR/m²\n";
}

std::vector<std::string> SizingTextLines(const TUlaz& input, const TSizingResult& r) {
    std::vector<std::string> lines = {"Prijedlog dimenzija: " + input.Naziv};
    for (const std::string& line : SizingSummaryLines(input, r)) lines.push_back(MarkupToPlain(line));
    lines.emplace_back();
    // Without a candidate the lines end with the reasons for the failure; neither the table nor
    // the warnings follow.
    if (r.Best.empty()) {
        for (const std::string& line : SizingFailureLines(r)) lines.push_back(MarkupToPlain(line));
        return lines;
    }
    const TSizingTable table = SizingTable(r);
    // Names and units go in as the first two rows, so they are counted in the column widths and
    // line up with the figures.
    std::vector<std::vector<std::string>> rows = {table.Names, table.Units};
    rows.insert(rows.end(), table.Rows.begin(), table.Rows.end());
    // Markup has to go before the columns are aligned, otherwise its characters would count in the
    // widths.
    for (auto& row : rows)
        for (std::string& cell : row) cell = MarkupToPlain(cell);
    for (std::string& line : AlignedColumns(rows)) lines.push_back(std::move(line));
    // Set by the first warning, so the blank line and the heading appear once, and not at all when
    // no candidate has warnings.
    bool heading = false;
    for (std::size_t i = 0; i < r.Best.size(); ++i)
        for (const std::string& w : r.Best[i].Warnings) {
            if (!heading) {
                lines.emplace_back();
                lines.emplace_back("Upozorenja:");
                heading = true;
            }
            // Candidates are numbered from 1 in the order of r.Best, so a warning of r.Best[0]
            // begins with "  1: ".
            lines.push_back("  " + std::to_string(i + 1) + ": " + MarkupToPlain(w));
        }
    return lines;
}

nlohmann::json SizingToJson(const TUlaz& input, const TSizingResult& r) {
    using nlohmann::json;
    const TSizingOptions& o = r.Options;
    const TSizingGrid& g = r.Grid;
    json j;
    // Says that the search ended without errors and was not cancelled, not that it found anything:
    // Best can be empty while Done is true.
    j["Done"] = r.Errors.empty() && !r.Cancelled;
    j["Errors"] = r.Errors;
    j["Input"] = InputToJson(input);
    j["Order"] = OrderWord(o.Order);
    j["Prices"] = {
        {"Concrete", o.Prices.Concrete}, {"Steel", o.Prices.Steel}, {"Formwork", o.Prices.Formwork}};
    j["VaryClass"] = o.VaryClass;
    j["Grid"] = {{"hcFrom", g.HcFrom}, {"hcTo", g.HcTo},           {"lcFrom", g.LcFrom},  {"lcTo", g.LcTo},
                 {"Step", SizingStep}, {"BetonFrom", g.BetonFrom}, {"BetonTo", g.BetonTo}};
    j["GridSize"] = r.GridSize;
    j["Designed"] = r.Designed;
    // Starts as an array on purpose: a default json is null, so an empty result would be written
    // as null and not as [].
    json best = json::array();
    for (const TCandidate& c : r.Best) best.push_back(CandidateToJson(c));
    j["Best"] = best;
    json passing = json::array();
    for (const TSizingPoint& p : r.Passing)
        passing.push_back({{"hc", p.hc},
                           {"hf", p.hf},
                           {"lc", p.lc},
                           {"Beton", p.Beton},
                           {"SteelMass", p.SteelMass},
                           {"Cost", p.Cost}});
    j["Passing"] = passing;
    if (r.Deepest) {
        const TSizingFailure& f = *r.Deepest;
        json checks = json::array();
        for (const TCheck& c : f.FailedChecks)
            checks.push_back({{"Label", std::string(c.Label)},
                              {"Design", c.Design},
                              {"Capacity", c.Capacity},
                              {"Unit", std::string(c.Unit)},
                              {"Ratio", c.Ratio},
                              {"NoCapacity", c.NoCapacity}});
        // Here the key "Warnings" holds only ForbiddenWarnings, while for a candidate it holds all
        // of its Warnings.
        j["Deepest"] = {{"hc", f.hc},
                        {"hf", f.hf},
                        {"lc", f.lc},
                        {"Beton", f.Beton},
                        {"Errors", f.Errors},
                        {"FailedChecks", checks},
                        {"Warnings", f.ForbiddenWarnings}};
    } else {
        // Written as null so that the key is present in both cases and a reader need not test for
        // it.
        j["Deepest"] = nullptr;
    }
    // Has to stay after the last assignment, since it works on the finished tree; a value of -0.0
    // added later would be printed with its sign.
    DropNegativeZeros(j);
    return j;
}

int RunSizingCli(const TSizingCliOptions& o, bool json, const TUlaz& input, std::ostream& out,
                 std::ostream& err) {
    const TSizingResult r = ProposeDimensions(input, o.SearchOptions());
    // JSON is printed even when the search reports errors, because it carries them itself. The
    // text form is left out then, and in both forms the errors also go to the error stream.
    if (json) {
        out << SizingToJson(input, r).dump(1) << "\n";
    } else if (r.Errors.empty()) {
        for (const std::string& line : SizingTextLines(input, r)) out << line << "\n";
    }
    for (const std::string& e : r.Errors) err << MarkupToPlain(e) << "\n";
    // Buffered text may fail only when it is really written, so the stream is flushed before its
    // state is tested.
    out.flush();
    if (!out) {
        err << "Standardni izlaz se ne može zapisati.\n";
        return ExitUsage;
    }
    // With the output written, the status depends on Best alone: 0 with at least one candidate, 1
    // with none. Output that cannot be written has already returned 2.
    return r.Best.empty() ? ExitRejected : ExitOk;
}

} // namespace tramvel
