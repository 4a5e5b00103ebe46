#include "input/load_cases.h"

#include "base/utf8.h"
#include "engine/konzola.h"
#include "input/number_syntax.h"
#include "input/read_input.h"

namespace tramvel {

namespace {
constexpr std::string_view NameRule = ", a \";\" u nazivu ne smije biti ispred broja ni na kraju naziva.";
} // namespace

bool NameEndsInAField(std::string_view naziv) {
    const std::size_t last = naziv.rfind(';');
    if (last == std::string_view::npos) return false;
    const std::string_view piece = naziv.substr(last + 1);
    return TrimBlanks(piece).empty() || ParseFieldNumber(piece) || IsAmbiguousNumber(piece);
}

std::optional<std::string> ParseCaseText(std::string_view text, TCaseTexts& out) {
    const std::size_t second = text.rfind(';');
    const std::size_t first = second == std::string_view::npos || second == 0 ? std::string_view::npos
                                                                              : text.rfind(';', second - 1);
    if (first == std::string_view::npos)
        return "Slučaj opterećenja traži oblik naziv;FEd;HEd: \"" + std::string(text) + "\".";
    if (NameEndsInAField(text.substr(0, first)))
        return "Slučaj opterećenja \"" + std::string(text) + "\" ima polje previše: oblik je naziv;FEd;HEd" +
               std::string(NameRule);
    out.Naziv = std::string(text.substr(0, first));
    out.FEd = std::string(text.substr(first + 1, second - first - 1));
    out.HEd = std::string(text.substr(second + 1));
    return std::nullopt;
}

std::string CaseText(const TCaseTexts& c) {
    return c.Naziv + ";" + c.FEd + ";" + c.HEd;
}

std::optional<std::string> ReadCases(const std::string& naziv1, const std::vector<TCaseTexts>& cases,
                                     TUlaz& input) {
    if (!IsCleanText(naziv1)) return "Neispravan tekst u nazivu slučaja opterećenja 1.";
    if (const std::size_t length = Utf8Length(TrimBlanks(naziv1)); length > MaxTextLength)
        return TooLongMessage("Naziv slučaja opterećenja 1", length);
    std::vector<TSlucaj> read;
    read.reserve(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCaseTexts& c = cases[i];
        if (TrimBlanks(c.Naziv).empty() && TrimBlanks(c.FEd).empty() && TrimBlanks(c.HEd).empty()) continue;
        const std::string which = "slučaju opterećenja " + std::to_string(i + 2);
        if (!IsCleanText(c.Naziv)) return "Neispravan tekst u nazivu u " + which + ".";
        if (const std::size_t length = Utf8Length(TrimBlanks(c.Naziv)); length > MaxTextLength)
            return TooLongMessage("Naziv u " + which, length);
        if (NameEndsInAField(c.Naziv))
            return "Naziv u " + which + " (\"" + c.Naziv + "\") završava poljem: oblik je naziv;FEd;HEd" +
                   std::string(NameRule);
        const auto badNumber = [&](const std::string& text, const char* force) {
            return IsAmbiguousNumber(text) ? AmbiguousNumberMessage(text, force + (" u " + which))
                                           : "Neispravan broj u " + which + ": " + force + ".";
        };
        const std::optional<double> FEd = ParseFieldNumber(c.FEd);
        if (!FEd) return badNumber(c.FEd, "FEd");
        const std::optional<double> HEd = ParseFieldNumber(c.HEd);
        if (!HEd) return badNumber(c.HEd, "HEd");
        read.push_back({TrimBlanks(c.Naziv), *FEd, *HEd});
    }
    input.Naziv1 = TrimBlanks(naziv1);
    if (input.Naziv1.empty()) input.Naziv1 = "1";
    input.Slucajevi = std::move(read);
    return std::nullopt;
}

} // namespace tramvel
