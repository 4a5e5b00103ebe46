#include "input/project_data.h"

#include <cmath>

#include "base/ascii_case.h"
#include "base/cp1250.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "input/ini_text.h"
#include "input/number_syntax.h"
#include "input/read_input.h"

namespace tramvel {

namespace {
// Building coordinates and storey elevations in metres, a hundred kilometres either way: far
// beyond any building, and still exact to a hundredth of a millimetre in the file.
constexpr double MaxCoordinate = 100000;
} // namespace

const std::array<TProjectFieldDef, ProjectFieldCount> ProjectFields = {{
    {"Projekt", "Projekt", &TProjekt::Projekt},
    {"Gradevina", "Građevina", &TProjekt::Gradevina},
    {"Investitor", "Investitor", &TProjekt::Investitor},
    {"BrojProjekta", "Broj projekta", &TProjekt::BrojProjekta},
    {"Izradio", "Izradio", &TProjekt::Izradio},
    {"Kontrolirao", "Kontrolirao", &TProjekt::Kontrolirao},
    {"Datum", "Datum", &TProjekt::Datum},
    {"Revizija", "Revizija", &TProjekt::Revizija},
    {"BrojNacrta", "Broj nacrta", &TProjekt::BrojNacrta},
    {"Projektant", "Projektant", &TProjekt::Projektant},
    {"RazinaRazrade", "Razina razrade", &TProjekt::RazinaRazrade},
    {"ZOP", "ZOP", &TProjekt::ZOP},
    {"PolozajX", "Položaj X", &TProjekt::PolozajX, TProjectFieldKind::Number, "m", MaxCoordinate},
    {"PolozajY", "Položaj Y", &TProjekt::PolozajY, TProjectFieldKind::Number, "m", MaxCoordinate},
    {"PolozajZ", "Položaj Z", &TProjekt::PolozajZ, TProjectFieldKind::Number, "m", MaxCoordinate},
    {"Smjer", "Smjer", &TProjekt::Smjer, TProjectFieldKind::Number, "°", 360},
    {"Etaza", "Etaža", &TProjekt::Etaza},
    {"KotaEtaze", "Kota etaže", &TProjekt::KotaEtaze, TProjectFieldKind::Number, "m", MaxCoordinate},
    {"IfcStup", "Stup u IFC modelu", &TProjekt::IfcStupText, TProjectFieldKind::Flag},
}};

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

int FindProjectField(std::string_view key) {
    for (int i = 0; i < ProjectFieldCount; ++i)
        if (EqualsIgnoringAsciiCase(ProjectFields[static_cast<std::size_t>(i)].Key, key)) return i;
    return -1;
}

std::string DocumentDate(std::time_t time) {
    std::tm tm{};
    if (!localtime_r(&time, &tm)) return {};
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y.", &tm);
    return buf;
}

std::optional<std::string> ReadProject(const TProjekt& typed, TProjekt& project, std::time_t now,
                                       std::string* failedKey) {
    TProjekt read;
    const auto refuse = [&](const TProjectFieldDef& f, std::string message) {
        if (failedKey) *failedKey = std::string(f.Key);
        return std::optional<std::string>(std::move(message));
    };
    for (const TProjectFieldDef& f : ProjectFields) {
        const std::string& text = typed.*f.Text;
        const std::string caption(f.Caption);
        if (!IsCleanText(text)) return refuse(f, "Neispravan tekst u polju: " + caption);
        read.*f.Text = Trimmed(text);
        const std::string& t = read.*f.Text;
        if (const std::size_t length = Utf8Length(t); length > MaxTextLength)
            return refuse(f, TooLongMessage(caption, length));
        if (f.Kind == TProjectFieldKind::Number && !t.empty()) {
            const std::optional<double> value = ParseFieldNumber(t);
            if (!value)
                return refuse(f, IsAmbiguousNumber(t) ? AmbiguousNumberMessage(t, caption)
                                                      : "Neispravan broj u polju: " + caption);
            if (std::fabs(*value) > f.Limit) {
                const std::string unit = f.Unit == "°" ? "°" : " " + std::string(f.Unit);
                return refuse(f, caption + " mora biti između " + FmtFixed(0, -f.Limit) + " i " +
                                     FmtFixed(0, f.Limit) + unit + ".");
            }
        }
        if (f.Kind == TProjectFieldKind::Flag && !t.empty()) {
            const std::optional<std::int32_t> value = ParseInteger(t);
            if (!value) return refuse(f, "Neispravan cijeli broj u polju: " + caption);
            read.IfcStup = *value != 0;
        }
    }
    const auto number = [](const std::string& t) { return t.empty() ? 0.0 : *ParseFieldNumber(t); };
    TPolozaj& p = read.Polozaj;
    p.Zadan = !(read.PolozajX.empty() && read.PolozajY.empty() && read.PolozajZ.empty() &&
                read.Smjer.empty() && read.Etaza.empty() && read.KotaEtaze.empty());
    p.X = number(read.PolozajX);
    p.Y = number(read.PolozajY);
    p.Z = number(read.PolozajZ);
    p.Smjer = number(read.Smjer);
    p.Etaza = read.Etaza;
    p.KotaEtaze = number(read.KotaEtaze);
    if (read.Datum.empty()) read.Datum = DocumentDate(now);
    project = std::move(read);
    return std::nullopt;
}

void ReadProjectSection(const TIniText& ini, bool utf8, TProjekt& project,
                        std::vector<std::string>& unknown) {
    for (const TProjectFieldDef& f : ProjectFields)
        if (const std::optional<std::string> value = ini.ReadString(ProjectSection, f.Key))
            project.*f.Text = utf8 ? *value : Cp1250ToUtf8(*value);
    for (const std::string& key : ini.KeyNames(ProjectSection))
        if (FindProjectField(key) < 0) unknown.push_back("Projekt/" + (utf8 ? key : Cp1250ToUtf8(key)));
}

std::optional<std::string> WriteProjectSection(TIniText& ini, bool utf8, const TProjekt& project) {
    bool any = ini.HasSection(ProjectSection);
    for (const TProjectFieldDef& f : ProjectFields) any = any || !(project.*f.Text).empty();
    if (!any) return std::nullopt;
    std::vector<std::string> values;
    for (const TProjectFieldDef& f : ProjectFields) {
        const std::string& text = project.*f.Text;
        const std::string field = "Tekst u polju \"" + std::string(f.Caption) + "\"";
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return field + " sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u datoteku.";
        if (utf8) {
            if (!IsValidUtf8(text)) return field + " nije ispravan tekst (UTF-8).";
            values.push_back(text);
        } else {
            const std::optional<std::string> bytes = Utf8ToCp1250(text);
            if (!bytes)
                return field + " sadrži znak koji se ne može zapisati u datoteku (kodna stranica 1250).";
            values.push_back(*bytes);
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        ini.WriteString(ProjectSection, ProjectFields[i].Key, values[i]);
    return std::nullopt;
}

} // namespace tramvel
