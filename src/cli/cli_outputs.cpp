#include "cli/cli_outputs.h"

#include <array>

#include "ifc/ifc_model.h"

namespace tramvel {

namespace {

TFileError WriteIfcOutput(const TKonzola& k, const std::string& path) {
    return WriteIfc(k, path);
}

constexpr std::array<TCliOutput, 11> kOutputs = {{
    {"ifc", WriteIfcOutput, "IFC4 model stupa, konzole i svih šipki"},
    {"dxf", nullptr, "nacrt armature (DXF)"},
    {"docx", nullptr, "izvještaj u Wordu (.docx)"},
    {"pdf", nullptr, "izvještaj u PDF-u"},
    {"emf-model", nullptr, "slika strut-tie modela (EMF)"},
    {"emf-drawing", nullptr, "slika nacrta armature (EMF)"},
    {"png-model", nullptr, "slika strut-tie modela (PNG)"},
    {"png-drawing", nullptr, "slika nacrta armature (PNG)"},
    {"svg-model", nullptr, "slika strut-tie modela (SVG)"},
    {"svg-drawing", nullptr, "slika nacrta armature (SVG)"},
    {"png-sketch", nullptr, "skica ulaznih podataka (PNG)"},
}};

} // namespace

std::span<const TCliOutput> CliOutputs() {
    return kOutputs;
}

const TCliOutput* FindCliOutput(std::string_view option) {
    for (const TCliOutput& o : kOutputs)
        if (o.Option == option) return &o;
    return nullptr;
}

std::string CliUsageText() {
    std::string s = "Upotreba: tramvel-cli [ULAZ.kon] [--set KLJUČ=TEKST]... [--decimal-separator , | .]\n"
                    "                      [--json] [--report] [--report-lines] [--IZLAZ DATOTEKA]...\n"
                    "Izlazi u datoteke:\n";
    for (const TCliOutput& o : kOutputs) {
        if (!o.Write) continue;
        std::string option = "  --" + std::string(o.Option) + " DATOTEKA";
        if (option.size() < 28) option.resize(28, ' ');
        s += option + std::string(o.Usage) + "\n";
    }
    return s;
}

} // namespace tramvel
