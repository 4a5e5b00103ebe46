/*
 * Turns the finished report lines of a design into the bytes of a .docx, and optionally writes
 * them to a file. ExportReport goes through ReportDocxBytes, which refuses an unfinished design
 * and records both drawings as metafiles before WordReportBytes walks the lines. ExportToWord
 * enters at that last step with pictures the caller already has. A failure travels back as an
 * empty optional with a message in `error`, and the file is touched only once the whole package
 * exists in memory.
 */
#include "docx/word_export.h"

#include <string_view>
#include <vector>

#include "base/markup.h"
#include "drawing/crtez.h"
#include "drawing/emf_canvas.h"
#include "engine/konzola.h"
#include "report/report_lines.h"
#include "sketch/skica.h"

namespace tramvel {

namespace {

const char* const NoResultsText = "Najprije pokrenite proračun (bez grešaka u ulaznim podacima).";

std::string Unicode(std::string_view text) {
    return MarkupToUnicode(text);
}

// The rows of the table that starts at line i (raw cells, symbols converted); i moves past it.
std::vector<std::vector<std::string>> CollectTable(const std::vector<std::string>& lines, std::size_t& i) {
    // Stops on the first line that is no table row without stepping over it, so the caller's loop
    // handles that line next.
    std::vector<std::vector<std::string>> rows;
    for (; i < lines.size(); ++i) {
        const TReportLine line = ParseReportLine(lines[i]);
        if (line.Kind != TReportLineKind::TableRow) break;
        std::vector<std::string> cells;
        for (const std::string_view cell : line.Cells) cells.push_back(Unicode(cell));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// `what` opens the message as its grammatical subject, so it is passed capitalised and in a form
// that agrees with "ispravna slika".
bool AddPicture(TWordDocument& doc, const std::string& emf, double maxWidth, double maxHeight,
                const char* what, std::string& error) {
    if (doc.Picture(emf, maxWidth, maxHeight)) return true;
    error = std::string(what) + " nije ispravna slika (EMF); izvještaj nije zapisan.";
    return false;
}

// The paper of the sheet's page: A4 when the picture (the sheet at its scale) fits its page,
// otherwise A3 when it fits that, otherwise A2.
TSheetPaper SheetPaper(const std::string& emf) {
    const std::optional<TPictureSize> size = EmfFrameSize(emf);
    constexpr double mm = 72 / 25.4;
    // The limits are the page less the sheet margins, with 8 mm of height kept for the heading: A4
    // gives 297 - 18 - 8 = 271 mm by 210 - 20 - 8 = 182 mm, and the width has half a millimetre of
    // tolerance. In points that is about 769.6 x 515.9. Bytes without a readable frame get A4 here
    // and are refused later by SheetPicture.
    if (!size || (size->Width <= 271.5 * mm && size->Height <= 182 * mm)) return TSheetPaper::A4;
    return size->Width <= 395 * mm && size->Height <= 269 * mm ? TSheetPaper::A3 : TSheetPaper::A2;
}

// The running texts: the project and the element above, the author and the date below.
TRunningTexts RunningTextsOf(const TKonzola& k) {
    const TProjekt& p = k.Project;
    // The order follows the fields of TRunningTexts: header left and right, footer left and
    // centre. Without an author the "Izradio: " label goes too, since an empty text is left out.
    return {p.Projekt, k.Input.Naziv, p.Izradio.empty() ? "" : "Izradio: " + p.Izradio, p.Datum};
}

// Takes the first Heading 1 only; a report without one gives an empty title.
std::string ReportTitle(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        const TReportLine line = ParseReportLine(l);
        if (line.Kind == TReportLineKind::Heading1) return Unicode(line.Text);
    }
    return {};
}

// Each call records a fresh drawing; `sheet` picks both the drawing and its pixel width, and the
// result is empty when no metafile could be made.
std::optional<std::string> Metafile(const TKonzola& konzola, bool sheet) {
    TCrtez drawing;
    if (sheet)
        konzola.BuildReinforcementDrawing(drawing);
    else
        konzola.BuildStrutTieDrawing(drawing);
    return EmfBytes(drawing, sheet ? SheetMetafileWidth : ModelMetafileWidth);
}

} // namespace

std::optional<std::string> WordReportBytes(const TKonzola& konzola, const std::string& modelPicture,
                                           const std::string& drawingPicture, std::time_t time,
                                           std::string& error) {
    TWordDocument doc;
    doc.SetRunningTexts(RunningTextsOf(konzola));
    const std::vector<std::string>& lines = konzola.Report;
    bool contents = false;
    // The loop header does not advance i, because a table takes several lines at once. Each case
    // must move i itself, or the loop would never end.
    for (std::size_t i = 0; i < lines.size();) {
        const TReportLine line = ParseReportLine(lines[i]);
        switch (line.Kind) {
        case TReportLineKind::Heading1:
            doc.Paragraph(TWordStyle::Heading1, Unicode(line.Text));
            ++i;
            break;
        case TReportLineKind::Heading2:
            // The table of contents after the opening block, before the first section.
            if (!contents) {
                // Placed once, at the first Heading 2; a report without such headings gets no
                // table of contents.
                doc.TableOfContents("Sadržaj",
                                    "Sadržaj se popunjava pri otvaranju dokumenta (F9 ga osvježava).");
                contents = true;
            }
            doc.Paragraph(TWordStyle::Heading2, Unicode(line.Text));
            ++i;
            break;
        case TReportLineKind::TableRow: {
            const auto rows = CollectTable(lines, i);
            // The current line is a table row, so there is at least one row to take front() of.
            // Its cell count fixes the columns: after a header of 3 cells, a row of 5 loses two
            // and a row of 2 gains an empty one.
            doc.Table(rows, rows.front().size());
            break;
        }
        case TReportLineKind::ModelPicture:
            if (!AddPicture(doc, modelPicture, ModelPictureMaxWidth, ModelPictureMaxHeight,
                            "Slika modela tlačnih štapova i zatega", error))
                return std::nullopt;
            ++i;
            break;
        case TReportLineKind::SketchPicture: {
            // Unlike the other two pictures, the sketch is drawn here from the input, so callers
            // do not supply it.
            TCrtez sketch;
            BuildSketchFigure(konzola.Input, sketch);
            const std::optional<std::string> emf = EmfBytes(sketch, ModelMetafileWidth);
            if (!emf || !AddPicture(doc, *emf, ModelPictureMaxWidth, SketchPictureMaxHeight,
                                    "Skica ulaznih podataka", error))
                return std::nullopt;
            ++i;
            break;
        }
        case TReportLineKind::DrawingPicture:
            // The section comes first because it sets the page on which the heading and picture
            // land. Nothing here returns to portrait, so report lines after this one stay in the
            // sheet's section.
            doc.SheetSection(SheetPaper(drawingPicture));
            doc.SheetHeading(Unicode(SheetHeading));
            if (!doc.SheetPicture(drawingPicture)) {
                error = "Nacrt armature nije ispravna slika (EMF); izvještaj nije zapisan.";
                return std::nullopt;
            }
            ++i;
            break;
        case TReportLineKind::Caption:
        case TReportLineKind::Blank:
        case TReportLineKind::Text:
            // Captions and blank lines share the Normal style with plain text; an empty text still
            // gives a paragraph, which keeps the vertical gap.
            doc.Paragraph(TWordStyle::Normal, Unicode(line.Text));
            ++i;
            break;
        }
    }
    std::string zipError;
    // The author fallback is spelled out because an empty string passed here would replace the
    // default in TDocProperties. The subject is the project, or the element's name when the
    // project is empty.
    std::optional<std::string> bytes = doc.Package(
        {ReportTitle(lines), konzola.Project.Izradio.empty() ? "Tramvel" : konzola.Project.Izradio,
         konzola.Project.Projekt.empty() ? konzola.Input.Naziv : konzola.Project.Projekt},
        time, zipError);
    if (!bytes) error = "Word dokument se ne može složiti: " + zipError;
    return bytes;
}

TFileError ExportToWord(const TKonzola& konzola, const std::string& fileName, const std::string& modelPicture,
                        const std::string& drawingPicture, std::time_t time) {
    std::string error;
    const std::optional<std::string> bytes =
        WordReportBytes(konzola, modelPicture, drawingPicture, time, error);
    if (!bytes) return error;
    return WriteFileAtomically(fileName, *bytes);
}

std::optional<std::string> ReportDocxBytes(const TKonzola& konzola, std::time_t time, std::string& error) {
    // Checked before any drawing is built, since the drawings and report lines come from a
    // completed design.
    if (!konzola.Done) {
        error = NoResultsText;
        return std::nullopt;
    }
    const std::optional<std::string> model = Metafile(konzola, false);
    if (!model) {
        error = "Slika modela tlačnih štapova i zatega ne može se izraditi; izvještaj nije zapisan.";
        return std::nullopt;
    }
    const std::optional<std::string> sheet = Metafile(konzola, true);
    if (!sheet) {
        error = "Nacrt armature ne može se izraditi; izvještaj nije zapisan.";
        return std::nullopt;
    }
    return WordReportBytes(konzola, *model, *sheet, time, error);
}

TFileError ExportReport(const TKonzola& konzola, const std::string& fileName, std::time_t time) {
    std::string error;
    const std::optional<std::string> bytes = ReportDocxBytes(konzola, time, error);
    // Returning here leaves an existing file of that name as it was.
    if (!bytes) return error;
    return WriteFileAtomically(fileName, *bytes);
}

} // namespace tramvel
