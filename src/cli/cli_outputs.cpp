/*
 * Ties the name of each file output to the function that writes it and builds the usage text from
 * the same rows. The exporters take different arguments, so small adapters bring them to the one
 * signature that the table's function pointers need. The picture adapters build a fresh drawing on
 * each call and save it at a fixed width. The sketch alone starts from the field texts, so it
 * needs no computed design.
 */
#include "cli/cli_outputs.h"

#include <array>

#include "base/clock.h"
#include "cli/cli_sizing.h"
#include "docx/word_export.h"
#include "drawing/crtez.h"
#include "drawing/dxf_writer.h"
#include "drawing/emf_canvas.h"
#include "engine/konzola.h"
#include "ifc/ifc_model.h"
#include "input/fields.h"
#include "qtpaint/pdf_report.h"
#include "qtpaint/picture_files.h"
#include "sketch/skica.h"

namespace tramvel {

namespace {

TFileError WriteIfcOutput(const TKonzola& k, const std::string& path) {
    return WriteIfc(k, path);
}

TFileError WriteDocxOutput(const TKonzola& k, const std::string& path) {
    return ExportReport(k, path, DocumentTime());
}
TFileError WritePdfOutput(const TKonzola& k, const std::string& path) {
    return SavePdfReport(k, path);
}

// Picture widths in pixels: those of the Word report's pictures.
constexpr int ModelPictureWidth = 1600;
constexpr int SheetPictureWidth = 2400;
// The sketch of the input, about as wide as the window shows it on a large screen.
constexpr int SketchPictureWidth = 1200;

TCrtez ModelDrawing(const TKonzola& k) {
    TCrtez d;
    k.BuildStrutTieDrawing(d);
    return d;
}

// The DXF, EMF, PNG and SVG sheets all start from this one drawing, so a change here reaches every
// format.
TCrtez SheetDrawing(const TKonzola& k) {
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    return d;
}

TFileError WriteDxfOutput(const TKonzola& k, const std::string& path) {
    return SaveDxf(SheetDrawing(k), path);
}
// The writer returns only a TFileError, so the drawing is built again to ask for the warnings.
// RunCli does so after the file has been written.
std::vector<std::string> DxfOutputWarnings(const TKonzola& k) {
    return DxfWarnings(SheetDrawing(k));
}
TFileError WriteEmfModel(const TKonzola& k, const std::string& path) {
    TCrtez d = ModelDrawing(k);
    return SaveEmf(d, path, ModelPictureWidth);
}
TFileError WriteEmfSheet(const TKonzola& k, const std::string& path) {
    TCrtez d = SheetDrawing(k);
    return SaveEmf(d, path, SheetPictureWidth);
}
TFileError WritePngModel(const TKonzola& k, const std::string& path) {
    TCrtez d = ModelDrawing(k);
    return SavePng(d, path, ModelPictureWidth);
}
TFileError WritePngSheet(const TKonzola& k, const std::string& path) {
    TCrtez d = SheetDrawing(k);
    return SavePng(d, path, SheetPictureWidth);
}
TFileError WriteSvgModel(const TKonzola& k, const std::string& path) {
    TCrtez d = ModelDrawing(k);
    // Unlike the EMF and PNG savers, SaveSvg is also given a text, which ends with the corbel's
    // name from the input.
    return SaveSvg(d, path, ModelPictureWidth, "Model tlačnih štapova i zatega - " + k.Input.Naziv);
}
TFileError WriteSvgSheet(const TKonzola& k, const std::string& path) {
    TCrtez d = SheetDrawing(k);
    return SaveSvg(d, path, SheetPictureWidth, "Nacrt armature - " + k.Input.Naziv);
}

// The sketch of the input as the input tab draws it. It is written only after every field has
// read as a number, so the defaults behind the texts are never shown.
TFileError WritePngSketch(const TFieldTexts& fields, const std::string& path) {
    TCrtez d;
    // Passed only because BuildSketch asks for it; the picture is made from d alone.
    THotArr hots;
    BuildSketch(SketchInput(fields, TUlaz{}), d, hots);
    return SavePng(d, path, SketchPictureWidth);
}

// A new row also needs the count raised, here from 11 to 12: too many rows do not compile, while
// too high a count would leave a row with an empty name. Pointers left out at the end of a row are
// null. The sketch has a null Write, so RunCli passes over it in the loop that runs after a
// successful design.
constexpr std::array<TCliOutput, 11> kOutputs = {{
    {"ifc", WriteIfcOutput, "IFC4 model stupa, konzole i svih šipki"},
    {"dxf", WriteDxfOutput, "nacrt armature (DXF)", nullptr, DxfOutputWarnings},
    {"docx", WriteDocxOutput, "izvještaj u Wordu (.docx)"},
    {"pdf", WritePdfOutput, "izvještaj u PDF-u"},
    {"emf-model", WriteEmfModel, "slika modela tlačnih štapova i zatega (EMF)"},
    {"emf-drawing", WriteEmfSheet, "slika nacrta armature (EMF)"},
    {"png-model", WritePngModel, "slika modela tlačnih štapova i zatega (PNG)"},
    {"png-drawing", WritePngSheet, "slika nacrta armature (PNG)"},
    {"svg-model", WriteSvgModel, "slika modela tlačnih štapova i zatega (SVG)"},
    {"svg-drawing", WriteSvgSheet, "slika nacrta armature (SVG)"},
    {"png-sketch", nullptr, "skica ulaznih podataka (PNG)", WritePngSketch},
}};

} // namespace

// The span looks into a constant of static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const TCliOutput> CliOutputs() {
    return kOutputs;
}

// Compares the whole name, with case: "pdf" is found, "PDF" and "--pdf" are not. The pointer leads
// into the table, so the caller must not free it. The parser relies on nullptr to go on to the
// options of the search.
const TCliOutput* FindCliOutput(std::string_view option) {
    for (const TCliOutput& o : kOutputs)
        if (o.Option == option) return &o;
    return nullptr;
}

// This list is separate from the table: a new row is not offered for a batch in the usage text
// until its name is added here too.
bool IsBatchFileOutput(std::string_view option) {
    for (std::string_view o : {"ifc", "dxf", "docx", "pdf"})
        if (o == option) return true;
    return false;
}

std::string CliUsageText() {
    std::string s = "Upotreba: tramvel-cli [ULAZ.kon] [--set KLJUČ=TEKST]... [--decimal-separator , | .]\n"
                    "                      [--case \"NAZIV;FEd;HEd\"]...\n"
                    "                      [--json | --report | --report-lines] [--IZLAZ DATOTEKA]...\n"
                    "       tramvel-cli --help | --version\n"
                    "Izlazi u datoteke:\n";
    for (const TCliOutput& o : kOutputs) {
        // A row with neither writer is left out of the help, though the parser still knows its
        // name and RunCli refuses it with a message of its own.
        if (!o.Built()) continue;
        std::string option = "  --" + std::string(o.Option) + " DATOTEKA";
        // Pads the option column to 28 characters: "  --ifc DATOTEKA" has 16 and gets 12 blanks,
        // the longest, such as --emf-drawing, has 24 and gets 4. A longer one would not be cut,
        // but its description would follow without a gap.
        if (option.size() < 28) option.resize(28, ' ');
        s += option + std::string(o.Usage) + "\n";
    }
    s += "Proračun svih konzola iz tablice (jedan redak po konzoli, prvi redak ključevi):\n"
         "  tramvel-cli --batch TABLICA.csv --out MAPA [--json] [--report]";
    // Adds " [--ifc] [--dxf] [--docx] [--pdf]", in the order of the table.
    for (const TCliOutput& o : kOutputs)
        if (o.Write && IsBatchFileOutput(o.Option)) s += " [--" + std::string(o.Option) + "]";
    s += "\n";
    s += SizingUsageText();
    return s;
}

} // namespace tramvel
