// The exports (Word, PDF, DXF, IFC) and printing: the results of the last design written to a
// file the user names, or to the printer.
#include "app/main_window.h"

#include <QPrinter>

#include <ctime>
#include <exception>

#include "app/main_window_shared.h"
#include "app/ui_seam.h"
#include "batch/file_names.h"
#include "docx/word_export.h"
#include "drawing/dxf_writer.h"
#include "ifc/ifc_model.h"
#include "qtpaint/pdf_report.h"

namespace tramvel {

using namespace window;

// Runs the course shared by the Word, PDF, DXF and IFC exports, which differ only in their dialog
// texts and in the two callbacks: `write` makes the file and returns an error or nothing, and
// `message` words the success note. Printing has its own course but checks for results and reports
// failures in the same way.
void TFormMain::Export(const QString& caption, const QString& filter, const QString& suffix,
                       const std::function<TFileError(const std::string&)>& write,
                       const std::function<QString(const QString&)>& message, bool openAfter) {
    CommitInlineEdit();
    // The order matters: the results are checked first, then drawings a live run left for later
    // are built, since the DXF export writes `rebarDrawing_` itself.
    if (!RequireResults() || !EnsureDrawings()) return;
    const TFileDialog dialog{caption, filter, suffix,
                             Q(PresetFileName(design_.Input.Naziv, "." + suffix.toStdString())),
                             DialogFolder()};
    const QString path = AskSavePath(dialog);
    if (path.isEmpty()) return;
    TFileError err;
    try {
        // `busy` ends with the try block, also on a throw, so it is gone before any message box
        // opens.
        TBusyCursor busy;
        err = write(path.toStdString());
    } catch (const std::exception& e) {
        err = std::string("Neočekivana greška: ") + e.what();
    }
    if (err) {
        // No full stop is added, as the message ends in the path.
        ShowError(PathOnItsOwnLine(*err, path), false);
        return;
    }
    // Reached only after a successful write. DialogFolder uses this folder only while no input
    // file is open.
    RememberFolder(path);
    ShowInfo(message(path));
    if (openAfter) seam_.OpenDocument(path);
}

void TFormMain::ExportReport() {
    Export(
        "Izvještaj u Word", "Word dokument (*.docx)", "docx",
        [this](const std::string& path) {
            // Qualified because the plain name would find this member, which takes no arguments.
            return ::tramvel::ExportReport(design_, path, std::time(nullptr));
        },
        [](const QString& path) { return "Izvještaj je spremljen: " + path; }, true);
}

void TFormMain::ExportPdf() {
    Export(
        "Izvještaj u PDF", "PDF dokument (*.pdf)", "pdf",
        [this](const std::string& path) { return SavePdfReport(design_, path); },
        [](const QString& path) { return "Izvještaj je spremljen: " + path; }, true);
}

void TFormMain::Print() {
    CommitInlineEdit();
    if (!RequireResults()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(Q(PresetFileName(design_.Input.Naziv, "")));
    if (!seam_.ChoosePrinter(this, printer, DialogFolder())) return;
    // The report is laid out in points, as the PDF is: the same pages on the printer's paper.
    printer.setResolution(72);
    // Coordinates start at the paper's corner, not at the printable area; at 72 dpi one unit is
    // one point, so A4 is about 595 x 842.
    printer.setFullPage(true);
    TFileError err;
    try {
        TBusyCursor busy;
        err = PrintReport(design_, printer);
    } catch (const std::exception& e) {
        err = std::string("Neočekivana greška: ") + e.what();
    }
    if (err) ShowError(*err);
}

void TFormMain::ExportDxf() {
    Export(
        "Izvoz DXF", "AutoCAD DXF (*.dxf)", "dxf",
        [this](const std::string& path) { return SaveDxf(rebarDrawing_, path); },
        [this](const QString& path) {
            // Runs after the write, so scale and format are those of the drawing just saved: a
            // Scale of 25 reads "1:25".
            return "DXF je spremljen:\n" + path +
                   "\nJedinice: mm, mjerilo ispisa 1:" + QString::number(rebarDrawing_.Scale) + ", format " +
                   QString::fromStdString(rebarDrawing_.Sheet.Format);
        },
        false);
}

void TFormMain::ExportIfc() {
    Export(
        "Izvoz IFC", "IFC4 (*.ifc)", "ifc",
        [this](const std::string& path) { return WriteIfc(design_, path); },
        [](const QString& path) { return "IFC je spremljen:\n" + path; }, false);
}

} // namespace tramvel
