/*
 * Runs the corbel design for a web page behind plain C functions that take JSON texts or file
 * bytes. Input texts pass from JSON into TFieldTexts, are read into a TKonzola and run; a finished
 * run replaces g_design, from which the views and the single-file downloads are drawn, so those
 * need a completed tramvel_design first. The size search, the batch and the .kon functions work on
 * their own local data and leave g_design alone. Answers go through g_out, so the page has to copy
 * one, with its size, before it asks for the next. Failures come back either inside the JSON
 * answer or as an empty answer with the message in g_error.
 */
#include "web/web_api.h"

#include <sys/stat.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/clock.h"
#include "base/file_io.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "base/utf8.h"
#include "batch/batch_run.h"
#include "batch/sheet_reader.h"
#include "docx/word_export.h"
#include "docx/zip_package.h"
#include "drawing/crtez.h"
#include "drawing/dxf_writer.h"
#include "drawing/emf_canvas.h"
#include "drawing/render.h"
#include "drawing/sizing_chart.h"
#include "drawing/svg_canvas.h"
#include "engine/konzola.h"
#include "engine/ranges.h"
#include "ifc/ifc_model.h"
#include "input/fields.h"
#include "input/kon_file.h"
#include "input/project_data.h"
#include "input/read_input.h"
#include "report/design_json.h"
#include "report/report_html.h"
#include "report/report_view.h"
#include "report/sizing_text.h"
#include "report/status_line.h"
#include "sizing/sizing.h"
#include "sketch/skica.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// Nothing in the C++ code calls the exported functions, so without this attribute the linker would
// drop them as dead code. It also puts them on the module's export list, where the page's script
// finds them.
#define TRAMVEL_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define TRAMVEL_EXPORT
#endif

using nlohmann::json;

namespace tramvel {
namespace {

// Emscripten's in-memory file system starts with the umask 0777, under which a file written
// cannot be read back; the usual mask for the files the module writes and reads.
const bool g_umaskSet = [] {
    ::umask(022);
    // The value means nothing: giving the constant an initializer is what gets umask called while
    // the module's globals are set up, ahead of the exported functions. With 022 a file created
    // with mode 0666 ends up as 0644, readable again.
    return true;
}();

// Owns the bytes of the last answer. They may contain zero bytes, so their length is this string's
// size and not the distance to the first terminator.
std::string g_out;
// Message for the functions whose answer is plain text or bytes and has no room for one. The
// functions that answer with a JSON object put their message in that object instead and leave this
// as it was.
std::string g_error;
TKonzola g_design; // the last good design
// Set once by the first finished design and not reset afterwards; until then g_design is a default
// object that must not be shown as a result.
bool g_haveDesign = false;

// Assigning g_out may free or overwrite the previous buffer, so a pointer handed out earlier is
// dead after this call. The text is taken by value, which also makes it fine to pass a string
// built from the old answer.
const char* Answer(std::string s) {
    g_out = std::move(s);
    return g_out.c_str();
}
// Compact output, with UTF-8 left unescaped. The replace handler puts U+FFFD where a text is not
// valid UTF-8; the default handler would throw, and the calls made from the catch blocks below
// have nothing around them to stop that.
const char* Answer(const json& j) {
    return Answer(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Picture widths in pixels: those of the command line's and the Word report's pictures.
constexpr int ModelPictureWidth = 1600;
constexpr int SheetPictureWidth = 2400;
constexpr int ChartPictureWidth = 900;
constexpr int SketchPictureWidth = 900;

// The field texts of a JSON object of texts by key, applied as the command line's --set does;
// a key that does not apply gives its message.
std::optional<std::string> FieldsFromJson(const char* text, TFieldTexts& fields) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an object either,
    // so both cases end in the same message.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return "Neispravni ulazni podaci.";
    // The library's object keeps its keys sorted, so the texts are applied in key order and not in
    // the order the page wrote them. The first refusal stops the loop with the earlier keys
    // already applied; the callers therefore throw the whole TFieldTexts away on an error.
    for (const auto& [key, value] : j.items()) {
        // Only strings count as input: {"FEd": "500"} sets the field, {"FEd": 500} is passed over
        // and the field keeps the text it had.
        if (!value.is_string()) continue;
        if (auto e = SetFieldText(fields, key, value.get<std::string>())) return e;
    }
    return std::nullopt;
}

// The counterpart of FieldsFromJson: every value is written as a string, numbers and the flag
// included, because values of other types would be skipped on the way back.
json FieldsToJson(const TFieldTexts& f) {
    json j = json::object();
    for (int i = 0; i < FieldCount; ++i) j[std::string(InputFields[i].Key)] = f.Texts[i];
    j["Beton"] = std::to_string(f.Beton);
    j["HMin"] = f.HMin ? "1" : "0";
    j["CvorUStupu"] = std::to_string(f.CvorUStupu);
    // Text is a pointer to a member of the project data, so the table of definitions picks the
    // string to read and a new project field needs no line here.
    for (const TProjectFieldDef& p : ProjectFields) j[std::string(p.Key)] = f.Project.*(p.Text);
    j["Naziv1"] = f.Naziv1;
    for (std::size_t c = 0; c < f.Cases.size(); ++c) {
        // Cases holds the load cases from the second on; the first one lives in the ordinary
        // fields and Naziv1. So index 0 gives "Naziv2", "FEd2" and "HEd2".
        const std::string n = std::to_string(c + 2);
        j["Naziv" + n] = f.Cases[c].Naziv;
        j["FEd" + n] = f.Cases[c].FEd;
        j["HEd" + n] = f.Cases[c].HEd;
    }
    return j;
}

// Draws the sketch from the texts as typed, before they are checked. SketchInput also gets the
// input of the last good design, or a default one when there is none yet.
json SketchJson(const TFieldTexts& fields) {
    TCrtez d;
    THotArr hots;
    BuildSketch(SketchInput(fields, g_haveDesign ? g_design.Input : TUlaz{}), d, hots);
    const std::optional<std::string> svg = SvgDocument(d, SketchPictureWidth, "Skica");
    json spots = json::array();
    for (const THot& h : hots) {
        // The hot spots are given in the drawing's own coordinates and the page needs pixels of
        // the picture. The two corners can change order in the mapping, for instance when an axis
        // is turned over, so min and max below make (x1, y1) the smaller corner in both
        // directions.
        const TPixel a = WorldToScreen(d, h.X1, h.Y1), b = WorldToScreen(d, h.X2, h.Y2);
        spots.push_back({{"key", h.Key},
                         {"x1", std::min(a.X, b.X)},
                         {"y1", std::min(a.Y, b.Y)},
                         {"x2", std::max(a.X, b.X)},
                         {"y2", std::max(a.Y, b.Y)}});
    }
    // A picture that could not be made becomes an empty "svg" text, and the hot spots are still
    // sent.
    return {{"svg", svg.value_or("")}, {"hots", spots}};
}

// Builds a new drawing from g_design at each call, so nothing has to be refreshed when the design
// changes. Callers check g_haveDesign first; this function does not.
TCrtez ModelDrawing() {
    TCrtez d;
    g_design.BuildStrutTieDrawing(d);
    return d;
}
TCrtez SheetDrawing() {
    TCrtez d;
    g_design.BuildReinforcementDrawing(d);
    return d;
}

// The first row is the header and the rest are the bars' rows, all in one array, so the page has
// to set row 0 apart itself.
json ScheduleJson() {
    json rows = json::array();
    rows.push_back(ScheduleGridHeader());
    for (const TGridRow& r : ScheduleGridRows(g_design)) rows.push_back(r);
    return rows;
}

// Collects what a 3-D view needs: the concrete's dimensions from the input, each bar as a list of
// [x, y, z] points, and the positions. A bar and its position are tied together by the same "poz"
// value.
json BarsJson() {
    const TUlaz& in = g_design.Input;
    json bars = json::array();
    for (const TBar3D& b : g_design.Bars) {
        json pts = json::array();
        for (const TPt3& p : b.Pts) pts.push_back({p.X, p.Y, p.Z});
        bars.push_back({{"poz", b.Poz}, {"fi", b.Fi}, {"lower", b.Lower}, {"pts", pts}});
    }
    json positions = json::array();
    for (const TPozicija& p : g_design.Positions)
        positions.push_back({{"poz", p.Poz},
                             {"name", MarkupToUnicode(p.Name)},
                             {"fi", p.Fi},
                             {"count", p.Count},
                             {"length", p.Length},
                             {"desc", MarkupToUnicode(p.Desc)}});
    return {{"b", in.b},   {"hcol", in.hcol},   {"hc", in.hc},         {"hf", in.hf},
            {"lc", in.lc}, {"HGore", in.HGore}, {"HDolje", in.HDolje}, {"ac", in.ac},
            {"ap", in.ap}, {"bp", in.bp},       {"bars", bars},        {"positions", positions}};
}

// The batch's writers share one signature, a design and a path in and a TFileError out. They draw
// from the design they are given and not from g_design, so a batch leaves the page's current
// design as it is.
TFileError WriteBatchDocx(const TKonzola& k, const std::string& path) {
    return ExportReport(k, path, DocumentTime());
}
TFileError WriteBatchDxf(const TKonzola& k, const std::string& path) {
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    return SaveDxf(d, path);
}
TFileError WriteBatchJson(const TKonzola& k, const std::string& path) {
    // The same indent and closing newline as the "json" download in tramvel_file; change both
    // together to keep the two files alike.
    return WriteFileAtomically(path, DesignToJson(k).dump(1) + "\n");
}

} // namespace
} // namespace tramvel

using namespace tramvel;

extern "C" {

// Has to be read before the next call that answers. Answers such as the Word parts hold binary
// data, which a search for the terminating zero would cut short.
TRAMVEL_EXPORT std::size_t tramvel_out_size() {
    return g_out.size();
}

// Does not touch g_out, so it can be called between receiving an answer and copying it.
TRAMVEL_EXPORT const char* tramvel_error() {
    return g_error.c_str();
}

TRAMVEL_EXPORT const char* tramvel_form() {
    // The groups of the window's input tab: the field list in its order, cut into four.
    static constexpr const char* Groups[4] = {"Opći podaci", "Opterećenje - računske vrijednosti (GSN)",
                                              "Materijali", "Geometrija konzole i stupa"};
    json fields = json::array();
    for (int i = 0; i < FieldCount; ++i) {
        const TFieldDef& f = InputFields[i];
        // The cut goes by position: fields 0-1 are group 0, 2-3 group 1, 4-9 group 2 and the rest
        // group 3. A field inserted into InputFields moves the ones after it, so these limits must
        // be adjusted with it.
        const int group = i < 2 ? 0 : i < 4 ? 1 : i < 10 ? 2 : 3;
        fields.push_back({{"key", f.Key},
                          {"caption", ShownCaption(f.Caption)},
                          {"unit", f.Unit},
                          {"default", f.Default},
                          {"hint", ShownCaption(FieldHint(f))},
                          {"group", group}});
    }
    json classes = json::array();
    for (int c = 0; c < ConcreteClassCount; ++c) classes.push_back(ConcreteClassName(c));
    json project = json::array();
    for (const TProjectFieldDef& p : ProjectFields)
        project.push_back({{"key", p.Key},
                           {"caption", p.Caption},
                           {"unit", p.Unit},
                           {"flag", p.Kind == TProjectFieldKind::Flag}});
    // A freshly constructed TFieldTexts is the source of the defaults, sent under the same keys
    // that tramvel_design accepts, so the page can send them back unchanged.
    const TFieldTexts defaults;
    return Answer(json{{"groups", Groups},
                       {"fields", fields},
                       {"classes", classes},
                       {"betonCaption", BetonCaption},
                       {"hminCaption", ShownCaption(HMinCaption)},
                       {"cvorCaption", CvorCaption},
                       {"cvorItems", CvorItems},
                       {"project", project},
                       {"maxCases", MaxLoadCases},
                       {"defaults", FieldsToJson(defaults)}});
}

// Three outcomes: texts that cannot be read give "ok" false; a run that does not finish gives "ok"
// true with "done" false; a finished run gives its status line and becomes the design that the
// views and files use.
TRAMVEL_EXPORT const char* tramvel_design(const char* fieldsJson) {
    try {
        TFieldTexts fields;
        if (auto e = FieldsFromJson(fieldsJson, fields))
            return Answer(json{{"ok", false}, {"message", EscapeControls(*e)}});
        // Made before the numbers are read, so an answer that reports a wrong field still brings a
        // sketch. Only a refusal by FieldsFromJson above, or an exception, answers without one.
        json out{{"sketch", SketchJson(fields)}};
        TKonzola k;
        std::string failedKey;
        std::optional<std::string> e = ReadInput(fields, k.Input, &failedKey);
        // The project data is read only when the main input was accepted, so one message is
        // reported at a time and failedKey belongs to it.
        if (!e) e = ReadProject(fields.Project, k.Project, DocumentTime(), &failedKey);
        if (e) {
            out["ok"] = false;
            out["message"] = EscapeControls(*e);
            out["key"] = failedKey;
            return Answer(out);
        }
        // The run works on a local object: if it throws or does not finish, g_design still holds
        // the previous good result.
        k.Run();
        out["ok"] = true;
        out["done"] = k.Done;
        json warnings = json::array();
        for (const std::string& w : k.Warnings) warnings.push_back(MarkupToUnicode(w));
        out["warnings"] = warnings;
        // The input was readable but the calculation stopped. The warnings are already in the
        // answer, and the return comes before g_design is replaced.
        if (!k.Done) {
            out["status"] = InputErrorStatus;
            out["passed"] = false;
            return Answer(out);
        }
        // Has to come before the move below, which leaves k without its contents.
        const TStatusLine status = ResultStatusLine(k);
        out["status"] = status.Text;
        out["passed"] = status.Passed;
        g_design = std::move(k);
        g_haveDesign = true;
        return Answer(out);
    } catch (const std::exception& ex) {
        return Answer(json{{"ok", false}, {"message", std::string(RunFailedStatus) + ": " + ex.what()}});
    }
}

TRAMVEL_EXPORT const char* tramvel_view(const char* name) {
    const std::string view = name;
    // An empty answer is the only sign of failure here; an unknown view name ends the same way at
    // the bottom.
    if (!g_haveDesign) return Answer(std::string());
    try {
        if (view == "report") return Answer(ReportHtml(g_design.Report, 800, 1000));
        if (view == "model") {
            TCrtez d = ModelDrawing();
            return Answer(SvgDocument(d, ModelPictureWidth, "Model tlačnih štapova i zatega").value_or(""));
        }
        if (view == "sheet") {
            TCrtez d = SheetDrawing();
            return Answer(SvgDocument(d, SheetPictureWidth, "Nacrt armature").value_or(""));
        }
        if (view == "schedule") return Answer(ScheduleJson());
        if (view == "bars") return Answer(BarsJson());
        if (view == "json") return Answer(DesignToJson(g_design).dump(1));
    } catch (const std::exception& ex) {
        g_error = ex.what();
    }
    return Answer(std::string());
}

TRAMVEL_EXPORT const char* tramvel_file(const char* name) {
    const std::string file = name;
    // Cleared first, so that a message found after this call comes from this call.
    g_error.clear();
    if (!g_haveDesign) {
        g_error = "Nema rezultata proračuna.";
        return Answer(std::string());
    }
    try {
        if (file == "json") return Answer(DesignToJson(g_design).dump(1) + "\n");
        if (file == "ifc") return Answer(IfcText(g_design, "konzola.ifc", CurrentIfcOptions()));
        if (file == "dxf") return Answer(DxfText(SheetDrawing()));
        if (file == "svg-model" || file == "svg-drawing") {
            TCrtez d = file == "svg-model" ? ModelDrawing() : SheetDrawing();
            const std::string title =
                (file == "svg-model" ? "Model tlačnih štapova i zatega - " : "Nacrt armature - ") +
                g_design.Input.Naziv;
            // When no picture comes back, control falls past the other names, which cannot match,
            // down to the general message.
            if (auto svg = SvgDocument(d, file == "svg-model" ? ModelPictureWidth : SheetPictureWidth, title))
                return Answer(*svg);
        }
        if (file == "emf-model" || file == "emf-drawing") {
            TCrtez d = file == "emf-model" ? ModelDrawing() : SheetDrawing();
            if (auto emf = EmfBytes(d, file == "emf-model" ? ModelPictureWidth : SheetPictureWidth))
                return Answer(*emf);
        }
        if (file == "docx-parts") {
            // ReportDocxBytes writes its own message into g_error, so the empty answer is returned
            // at once and the general message below is not used.
            if (auto parts = ReportDocxBytes(g_design, DocumentTime(), g_error)) return Answer(*parts);
            return Answer(std::string());
        }
        // Reached by an unknown name and by a picture that could not be made.
        if (g_error.empty()) g_error = "Datoteka se ne može izraditi.";
    } catch (const std::exception& ex) {
        g_error = ex.what();
    }
    return Answer(std::string());
}

// Searches from the typed input without running or storing a design. Input that cannot be read, or
// an exception, gives an object with just "error"; a search that ran gives the full object, where
// "errors" is a list and may be empty.
TRAMVEL_EXPORT const char* tramvel_propose(const char* fieldsJson, int varyClass) {
    try {
        TFieldTexts fields;
        if (auto e = FieldsFromJson(fieldsJson, fields)) return Answer(json{{"error", EscapeControls(*e)}});
        TUlaz input;
        if (auto e = ReadInput(fields, input)) return Answer(json{{"error", EscapeControls(*e)}});
        TSizingOptions options;
        options.VaryClass = varyClass != 0;
        const TSizingResult r = ProposeDimensions(input, options);
        json errors = json::array();
        for (const std::string& e : r.Errors) errors.push_back(MarkupToUnicode(e));
        json summary = json::array(), failure = json::array();
        for (const std::string& line : SizingSummaryLines(input, r)) summary.push_back(MarkupToUnicode(line));
        for (const std::string& line : SizingFailureLines(r)) failure.push_back(MarkupToUnicode(line));
        const TSizingTable table = SizingTable(r);
        // The table's texts carry the report's markup ({fi}, m{3}): the page shows them as Unicode.
        const auto unicode = [](const std::vector<std::string>& texts) {
            json out = json::array();
            for (const std::string& t : texts) out.push_back(MarkupToUnicode(t));
            return out;
        };
        json rows = json::array(), best = json::array();
        for (const auto& row : table.Rows) rows.push_back(unicode(row));
        for (const TCandidate& c : r.Best)
            best.push_back({{"hc", FmtShortest(c.hc, 1)},
                            {"hf", FmtShortest(c.hf, 1)},
                            {"lc", FmtShortest(c.lc, 1)},
                            {"hcol", FmtShortest(c.hcol, 1)},
                            {"Beton", std::to_string(c.Beton)}});
        // The search's chart by cost and by steel, as the window's dialog draws it (no row chosen).
        json charts = json::object();
        // With errors there is nothing to plot, and "charts" stays an empty object, so the page
        // must not count on its two keys.
        if (r.Errors.empty()) {
            for (const auto& [name, measure] :
                 {std::pair{"cost", TChartMeasure::Cost}, std::pair{"steel", TChartMeasure::Steel}}) {
                TCrtez chart;
                BuildSizingChart(r, measure, -1, chart);
                charts[name] = SvgDocument(chart, ChartPictureWidth, "Prijedlog dimenzija").value_or("");
            }
        }
        return Answer(json{{"errors", errors},
                           {"summary", summary},
                           {"failure", failure},
                           {"names", unicode(table.Names)},
                           {"units", unicode(table.Units)},
                           {"rows", rows},
                           {"best", best},
                           {"charts", charts}});
    } catch (const std::exception& ex) {
        return Answer(json{{"error", std::string(RunFailedStatus) + ": " + ex.what()}});
    }
}

TRAMVEL_EXPORT const char* tramvel_batch(const char* sheetBytes, std::size_t size, const char* outputs) {
    // The batch writes into a fresh folder of the module's memory; its files go back to the page
    // in the layout of the Word package's parts (zip_parts.cpp), and the folder is removed.
    g_error.clear();
    // Each call takes the next number, "/batch1", "/batch2" and so on, so files left from one run
    // cannot get among those of another.
    static int runs = 0;
    const std::string folder = "/batch" + std::to_string(++runs);
    try {
        TSheet sheet;
        // The view carries the length explicitly, so the sheet's bytes need no terminating zero.
        if (auto e = ParseSheet(std::string_view(sheetBytes, size), sheet)) {
            g_error = EscapeControls(*e);
            return Answer(std::string());
        }
        TBatchOptions options;
        options.OutFolder = folder;
        // The names are looked for as substrings, so any separator will do and the order does not
        // matter. This works because none of the four names contains another; a new one must keep
        // to that.
        const std::string wanted = outputs ? outputs : "";
        if (wanted.find("json") != std::string::npos) options.Writers.push_back({"json", WriteBatchJson});
        if (wanted.find("ifc") != std::string::npos)
            options.Writers.push_back(
                {"ifc", [](const TKonzola& k, const std::string& path) { return WriteIfc(k, path); }});
        if (wanted.find("dxf") != std::string::npos) options.Writers.push_back({"dxf", WriteBatchDxf});
        if (wanted.find("docx") != std::string::npos) options.Writers.push_back({"docx", WriteBatchDocx});
        const TBatchResult result = RunBatch(sheet, options);
        // Only a failure without a single row counts as a failed batch. If some rows were worked
        // through, the files written so far still go back to the page.
        if (result.Status == TBatchStatus::Failed && result.Rows.empty()) {
            g_error = EscapeControls(result.Error);
            std::filesystem::remove_all(folder);
            return Answer(std::string());
        }
        std::vector<std::string> names, contents;
        // The order of a directory listing is not specified, so the page has to go by the parts'
        // names and not by their position.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string bytes;
            // A file that cannot be read within the limit of 256 MiB is left out and the others
            // are still returned.
            if (ReadFileLimited(entry.path().string(), 256 * 1024 * 1024, bytes) != TReadStatus::Ok) continue;
            names.push_back(entry.path().filename().string());
            contents.push_back(std::move(bytes));
        }
        std::filesystem::remove_all(folder);
        std::vector<TZipEntry> entries;
        for (std::size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], contents[i]});
        TZipResult parts = ZipBytes(entries, DocumentTime());
        // ZipBytes stores lengths in 4 bytes and gives no bytes, only a message, when a name or a
        // file does not fit.
        if (!parts.Bytes) {
            g_error = parts.Error;
            return Answer(std::string());
        }
        return Answer(*parts.Bytes);
    } catch (const std::exception& ex) {
        std::error_code ec;
        // The overload with an error code does not throw, so a failing removal cannot raise a
        // second exception out of this handler, and the first one's message is still reported.
        std::filesystem::remove_all(folder, ec);
        g_error = ex.what();
        return Answer(std::string());
    }
}

TRAMVEL_EXPORT double tramvel_bench_run(int runs) {
    // The whole run of the default corbel, its report included, as the native BM_RunDefault.
    TKonzola k;
    const auto start = std::chrono::steady_clock::now();
    // The same object is run again each time, so building it is not part of the measured time.
    for (int i = 0; i < runs; ++i) k.Run();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    // The mean per run: 10 runs in 250 ms give 25. Zero or a negative count runs nothing and gives
    // 0 without dividing.
    return runs > 0 ? spent.count() / runs : 0;
}

TRAMVEL_EXPORT const char* tramvel_kon_read(const char* name, const char* bytes, std::size_t size) {
    try {
        // The file goes through the same reader as in the window, under its own name (without a
        // folder) in the module's memory, so that the messages name it as the user knows it.
        std::string fileName = std::filesystem::path(name ? name : "").filename().string();
        // These names cannot stand for a file: "mapa/" for example has an empty last part. The
        // substitute keeps the path below inside /tmp.
        if (fileName.empty() || fileName == "." || fileName == "..") fileName = "ulaz.kon";
        const std::string path = "/tmp/" + fileName;
        {
            // The inner block closes the stream, which flushes it; without that LoadKonFile could
            // open a file that is still incomplete.
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f.write(bytes, static_cast<std::streamsize>(size));
            if (!f) return Answer(json{{"error", "Datoteka se ne može učitati: " + fileName + "."}});
        }
        TFieldTexts fields;
        TKonInfo info;
        std::optional<std::string> e = LoadKonFile(path, fields, TMissingKon::IsError, &info);
        // Removed before the result is looked at, so a refused file does not stay in memory
        // either.
        std::filesystem::remove(path);
        if (e) {
            std::string message = *e;
            // Takes the module's own folder out of the message: "/tmp/a.kon" becomes "a.kon". Only
            // the first mention is replaced.
            if (const auto at = message.find(path); at != std::string::npos)
                message.replace(at, path.size(), fileName);
            // Closes the message with a full stop unless it already has one.
            if (message.empty() || message.back() != '.') message += '.';
            return Answer(json{{"error", EscapeControls(message)}});
        }
        json j = FieldsToJson(fields);
        json warnings = json::array();
        for (const std::string& w : KonWarnings(info)) warnings.push_back(EscapeControls(w));
        // Added to the same object as the field texts. Being an array, it is skipped by
        // FieldsFromJson should the page send the object back.
        j["warnings"] = warnings;
        j["encoding"] = info.Encoding == TKonEncoding::Cp1250 ? "cp1250" : "utf8";
        return Answer(j);
    } catch (const std::exception& ex) {
        return Answer(json{{"error", ex.what()}});
    }
}

TRAMVEL_EXPORT const char* tramvel_kon_write(const char* fieldsJson, const char* existing, std::size_t size) {
    g_error.clear();
    TFieldTexts fields;
    if (auto e = FieldsFromJson(fieldsJson, fields)) {
        g_error = *e;
        return Answer(std::string());
    }
    std::string content;
    // Without existing bytes the length is forced to 0, whatever size says, so the null pointer is
    // not read.
    if (auto e = BuildKonContent(fields, std::string_view(existing ? existing : "", existing ? size : 0),
                                 content)) {
        g_error = *e;
        return Answer(std::string());
    }
    // The file's bytes may be in code page 1250, so they go out through the string overload
    // unchanged; as JSON, the letters that are not valid UTF-8 would be replaced.
    return Answer(content);
}
}
