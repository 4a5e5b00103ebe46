/*
 * Moves the load cases between the form's texts and their section of an INI text. Reading collects
 * the case numbers from the key names, sorts them and fetches each value by its key, so the
 * position in the file does not matter; a second pass sorts out the keys that were not used.
 * Writing first converts every text and only then touches the INI text. The vector has no numbers
 * of its own: element 0 is case 2, and saving numbers the cases anew without gaps.
 */
#include "input/kon_cases.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "base/cp1250.h"
#include "base/utf8.h"
#include "engine/konzola.h"
#include "input/ini_text.h"

namespace tramvel {

namespace {

constexpr std::string_view Naziv1Key = "Naziv1";

// Reading, writing and deleting stop at MaxCaseKey, so the two limits must change together.
static_assert(MaxCaseKey == MaxLoadCases);

// The number N of a key "SlucajN" (any letter case, N without leading zeros, any size up to
// 999999), or 0.
int AnyCaseNumber(std::string_view key) {
    const std::string lower = LowerAscii(key);
    if (!lower.starts_with("slucaj")) return 0;
    const std::string_view digits = std::string_view(lower).substr(6);
    // Six digits at most keep n within int. "Slucaj02" and a bare "Slucaj" give 0, while "Slucaj1"
    // gives 1 and is turned away by CaseNumber.
    if (digits.empty() || digits.size() > 6 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = 10 * n + (c - '0');
    }
    return n;
}

// The case number of a key "SlucajN" with N from 2 to MaxCaseKey, or 0.
int CaseNumber(std::string_view key) {
    const int n = AnyCaseNumber(key);
    return n >= 2 && n <= MaxCaseKey ? n : 0;
}

// The text as it goes into the file, or the message naming what cannot be written.
std::optional<std::string> FileText(const std::string& text, bool utf8, const std::string& what,
                                    std::string& bytes) {
    // TIniText::WriteString throws on these characters, so they are caught here and become a
    // message for the user.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return what + " sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u datoteku.";
    if (utf8) {
        if (!IsValidUtf8(text)) return what + " nije ispravan tekst (UTF-8).";
        bytes = text;
        return std::nullopt;
    }
    const std::optional<std::string> converted = Utf8ToCp1250(text);
    if (!converted) return what + " sadrži znak koji se ne može zapisati u datoteku (kodna stranica 1250).";
    bytes = *converted;
    return std::nullopt;
}

} // namespace

bool IsCasesSectionKey(std::string_view key) {
    // With MaxCaseKey at 20, "slucaj20" belongs to the section, but "Slucaj1" and "Slucaj21" do
    // not.
    return EqualsIgnoringAsciiCase(key, Naziv1Key) || CaseNumber(key) != 0;
}

std::string CaseKey(int i) {
    return "Slucaj" + std::to_string(i);
}

void ReadCasesSection(const TIniText& ini, bool utf8, std::string& naziv1, std::vector<TCaseTexts>& cases,
                      std::vector<std::string>& unknown, std::vector<std::string>& beyondLimit) {
    const auto text = [utf8](const std::string& bytes) { return utf8 ? bytes : Cp1250ToUtf8(bytes); };
    naziv1 = text(ini.ReadString(CasesSection, Naziv1Key, "1"));
    cases.clear();
    std::vector<int> numbers;
    for (const std::string& key : ini.KeyNames(CasesSection))
        if (const int n = CaseNumber(key)) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    // KeyNames lists a repeated key each time, so without this step the case would be added twice.
    // ReadString then takes its first line.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const int i : numbers) {
        const std::optional<std::string> value = ini.ReadString(CasesSection, CaseKey(i));
        if (!value) continue;
        TCaseTexts c;
        // A result that tests true means the text did not split; c is then replaced as a whole, so
        // nothing half parsed remains.
        if (ParseCaseText(text(*value), c)) c = {text(*value), "", ""};
        cases.push_back(std::move(c));
    }
    for (const std::string& key : ini.KeyNames(CasesSection)) {
        if (LowerAscii(key) == LowerAscii(Naziv1Key) || CaseNumber(key) != 0) continue;
        // A number over the limit, such as "Slucaj21", is kept apart because LoadKonFile refuses
        // the file for it, while unknown keys lead to warnings. The section prefix on those tells
        // KonWarnings where the key stood.
        if (AnyCaseNumber(key) > MaxCaseKey)
            beyondLimit.push_back(text(key));
        else
            unknown.push_back(std::string(CasesSection) + "/" + text(key));
    }
}

std::optional<std::string> WriteCasesSection(TIniText& ini, bool utf8, const std::string& naziv1,
                                             const std::vector<TCaseTexts>& cases) {
    if (cases.empty() && naziv1 == "1" && !ini.HasSection(CasesSection)) return std::nullopt;
    std::string name;
    if (auto error = FileText(naziv1, utf8, "Naziv slučaja opterećenja 1", name)) return error;
    // All texts are converted before the first write, so an error returns with ini unchanged.
    std::vector<std::string> values;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string bytes;
        const std::string what = "Slučaj opterećenja " + std::to_string(i + 2);
        if (auto error = FileText(CaseText(cases[i]), utf8, what, bytes)) return error;
        values.push_back(std::move(bytes));
    }
    ini.WriteString(CasesSection, Naziv1Key, name);
    // The loop runs over every possible key to clear old ones. A file with Slucaj2 and Slucaj5
    // loads as two cases and is saved as Slucaj2 and Slucaj3, and Slucaj5 is deleted.
    for (int i = 2; i <= MaxCaseKey; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 2);
        if (at < values.size())
            ini.WriteString(CasesSection, CaseKey(i), values[at]);
        else
            ini.DeleteKey(CasesSection, CaseKey(i));
    }
    return std::nullopt;
}

} // namespace tramvel
