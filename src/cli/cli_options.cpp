/*
 * Turns the argument list of tramvel-cli into one TCliOptions or an error message. ParseCliArgs
 * first looks for "--" and --batch, because both change how the other arguments are read, then
 * takes the names after "--" and walks the options from left to right. An option with a value
 * moves the shared index onto that value, so the loop's own step passes over it. Rules about
 * combinations are checked only once the whole line is read, and clashes between files come last.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include "cli/cli_batch.h"
#include "cli/cli_outputs.h"
#include "cli/cli_sizing.h"

namespace tramvel {

bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The error_code overloads report failures without throwing. If exists() fails it returns
    // false, and the comparison of resolved paths below decides instead.
    std::error_code ea, eb;
    // Both there: the same file whatever the names (links, "./", another spelling).
    if (fs::exists(a, ea) && fs::exists(b, eb)) return fs::equivalent(a, b, ea);
    // Otherwise the same path once links and dots are resolved as far as they exist.
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    // For two outputs not yet written, "./a.pdf" and "a.pdf" both resolve to the same absolute
    // path and so count as one file.
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return pa == pb;
}

bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string& out,
                     std::string& error) {
    if (i + 1 >= args.size()) {
        error = "Opciji " + args[i] + " nedostaje vrijednost.";
        return false;
    }
    // The increment comes first, so i ends on the value and the caller's loop goes on with the
    // argument after it. The value is taken as it stands, even when it begins with "-".
    out = args[++i];
    return true;
}

std::optional<TCliOptions> ParseCliArgs(const std::vector<std::string>& args, std::string& error,
                                        bool* fileConflict) {
    // Cleared before anything can fail, so on an error it is true only where a clash of files was
    // found.
    if (fileConflict) *fileConflict = false;
    TCliOptions o;
    // "--" ends the options: what follows is a file name, even one that begins with "-".
    const std::size_t optionsEnd =
        static_cast<std::size_t>(std::find(args.begin(), args.end(), "--") - args.begin());
    // In a batch the outputs are named without a file: each corbel gets its own.
    const bool batch =
        std::find(args.begin(), args.begin() + optionsEnd, "--batch") != args.begin() + optionsEnd;
    // An empty InputFile doubles as the mark that no input was named yet, so a second name is
    // refused.
    const auto positional = [&](const std::string& a) {
        if (o.InputFile.empty() && !a.empty()) {
            o.InputFile = a;
            return true;
        }
        error = "Previše ulaznih datoteka: " + a;
        return false;
    };
    // Without "--" this loop does not run: with 3 arguments optionsEnd is 3 and i starts at 4.
    // Names after "--" are taken before the others, so for "a.kon -- b.kon" the message names
    // a.kon as the surplus file.
    for (std::size_t i = optionsEnd + 1; i < args.size(); ++i)
        if (!positional(args[i])) return std::nullopt;
    // Every option but --set and --case counts once: a second --out or --ifc is a mistake, not the
    // last word.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < optionsEnd; ++i) {
        // The reference stays on the option while value() moves i, so the branches and messages
        // below still see the option's name.
        const std::string& a = args[i];
        const bool option = a.size() > 2 && a.compare(0, 2, "--") == 0;
        if (option && a != "--set" && a != "--case" && !seen.insert(a).second) {
            error = "Opcija " + a + " je zadana dvaput.";
            return std::nullopt;
        }
        auto value = [&](std::string& out) { return TakeOptionValue(args, i, out, error); };
        // Must stand before the branches for --json, --report and the file outputs: those would
        // set the flags of a single design or take the next argument as a path. "--batch s.csv
        // --out m --pdf --json" gives BatchOutputs "pdf", "json".
        if (batch &&
            (a == "--json" || a == "--report" ||
             (a.size() > 2 && a.compare(0, 2, "--") == 0 && FindCliOutput(std::string_view(a).substr(2))))) {
            o.BatchOutputs.push_back(a.substr(2));
        } else if (a == "--batch" || a == "--out") {
            std::string& target = a == "--batch" ? o.BatchSheet : o.OutFolder;
            if (!value(target)) return std::nullopt;
            // An empty name is refused here because later code reads an empty BatchSheet as no
            // batch asked for.
            if (target.empty()) {
                error = "Opciji " + a + " nedostaje naziv.";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--version") {
            o.Version = true;
        } else if (a == "--json") {
            o.Json = true;
        } else if (a == "--report") {
            o.Report = true;
        } else if (a == "--report-lines") {
            o.ReportLines = true;
        } else if (a == "--set") {
            std::string kv;
            if (!value(kv)) return std::nullopt;
            // Only the first "=" splits, so "K=a=b" gives the key "K" and the text "a=b". "K=" is
            // accepted with an empty text, while "=a" has no key and is refused.
            const auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "Opcija --set traži oblik KLJUČ=TEKST: " + kv;
                return std::nullopt;
            }
            o.Sets.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else if (a == "--case") {
            std::string text;
            if (!value(text)) return std::nullopt;
            TCaseTexts c;
            if (auto e = ParseCaseText(text, c)) {
                error = "Opcija --case: " + *e;
                return std::nullopt;
            }
            o.Cases.push_back(std::move(c));
        } else if (a == "--decimal-separator") {
            std::string sep;
            if (!value(sep)) return std::nullopt;
            if (sep != "," && sep != ".") {
                error = "Decimalni separator mora biti \",\" ili \".\", a ne \"" + sep + "\"";
                return std::nullopt;
            }
            o.DecimalSeparator = sep[0];
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0 &&
                   FindCliOutput(std::string_view(a).substr(2))) {
            std::string path;
            if (!value(path)) return std::nullopt;
            if (path.empty()) {
                error = "Opciji " + a + " nedostaje naziv datoteke.";
                return std::nullopt;
            }
            // The name is stored without "--", as the table spells it. RunCli looks the row up
            // again by this name and uses it without a null test, so only names found in the table
            // may be added.
            o.Outputs.emplace_back(a.substr(2), path);
        } else if (const TOptionParse p = ParseSizingOption(args, i, o.Sizing, error);
                   p != TOptionParse::NotOurs) {
            // On Taken there is nothing left to do: o.Sizing is filled and i already stands on the
            // last argument used.
            if (p == TOptionParse::Error) return std::nullopt;
        } else if (!a.empty() && a[0] == '-') {
            error = "Nepoznata opcija: " + a;
            return std::nullopt;
        } else if (!positional(a)) {
            return std::nullopt;
        }
    }
    // The version is one line for people; with anything else asked it would be silently dropped.
    if (o.Version && args.size() > 1) {
        error = "Opcija --version ne ide uz druge opcije.";
        return std::nullopt;
    }
    // Returns before the checks of combinations, so --help works beside options that would
    // otherwise exclude each other.
    if (o.Help || o.Version) return o;
    if (auto sizingError = CheckSizingOptions(o)) {
        error = *sizingError;
        return std::nullopt;
    }
    if (auto batchError = CheckBatchOptions(o)) {
        error = *batchError;
        // CheckBatchOptions returns only a text, so the clash is recognised by how the message
        // begins. The message and this test must keep sharing the constant.
        if (fileConflict) *fileConflict = error.starts_with(SummaryOverSheetMessage);
        return std::nullopt;
    }
    if (int(o.Json) + int(o.Report) + int(o.ReportLines) > 1) {
        error = "Najviše jedan od izlaza --json, --report i --report-lines (svi pišu na standardni izlaz).";
        return std::nullopt;
    }
    // Each output is compared with the input and with the outputs before it, so every pair is
    // tested once: the third one against the first two.
    for (std::size_t i = 0; i < o.Outputs.size(); ++i) {
        const std::string& path = o.Outputs[i].second;
        if (!o.InputFile.empty() && SameFile(o.InputFile, path)) {
            error = "Izlazna datoteka ne smije biti ulazna datoteka: " + path;
            if (fileConflict) *fileConflict = true;
            return std::nullopt;
        }
        for (std::size_t k = 0; k < i; ++k)
            if (SameFile(o.Outputs[k].second, path)) {
                error = "Dva izlaza ne mogu u istu datoteku: " + path;
                if (fileConflict) *fileConflict = true;
                return std::nullopt;
            }
    }
    return o;
}

} // namespace tramvel
