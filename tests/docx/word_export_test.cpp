// The Word report: the document read back by python-docx (an independent reader) and converted
// by LibreOffice; the picture sizes, the text escaping and the failures that write nothing.
#include "docx/word_export.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../drawing/drawing_fixture.h"
#include "base/markup.h"
#include "drawing/emf_canvas.h"
#include "report/report_lines.h"

namespace tramvel {
namespace {

using nlohmann::json;
using test::TTempDir;

constexpr std::time_t FixedTime = 1767225600; // 2026-01-01 00:00:00 UTC

json ReadBack(const std::string& file) {
    int status = 0;
    const std::string out = test::RunCommand(
        "/usr/bin/python3 '" TRAMVEL_SOURCE_DIR "/tests/docx/read_docx.py' '" + file + "' 2>&1", status);
    if (status != 0) throw std::runtime_error("read_docx.py: " + out);
    return json::parse(out);
}

// A design object holding only the given report, as a successful run leaves it.
TKonzola WithReport(std::vector<std::string> lines) {
    TKonzola k;
    k.Report = std::move(lines);
    k.Done = true;
    return k;
}

std::string ModelEmf() {
    TKonzola k = test::DesignedCorbel();
    TCrtez d;
    k.BuildStrutTieDrawing(d);
    return *EmfBytes(d, ModelMetafileWidth);
}

TEST(WordPicture, FitsWidthFirstThenHeightKeepingProportions) {
    struct Case {
        TPictureSize natural;
        double maxW, maxH;
        TPictureSize fitted;
    };
    const Case cases[] = {
        {{200, 100}, 430, 600, {200, 100}},   // within both limits: as it is
        {{1200, 600}, 430, 600, {430, 215}},  // too wide
        {{1200, 2400}, 430, 600, {300, 600}}, // too wide, then still too high
        {{300, 900}, 430, 600, {200, 600}},   // too high only
        {{1800, 1200}, 700, 400, {600, 400}},
    };
    for (const Case& c : cases) {
        const TPictureSize got = FitPicture(c.natural, c.maxW, c.maxH);
        EXPECT_NEAR(got.Width, c.fitted.Width, 1e-9) << c.natural.Width << "x" << c.natural.Height;
        EXPECT_NEAR(got.Height, c.fitted.Height, 1e-9) << c.natural.Width << "x" << c.natural.Height;
    }
}

TEST(WordPicture, MetafileFrameGivesItsSizeInPoints) {
    const std::string emf = ModelEmf();
    const auto size = EmfFrameSize(emf);
    ASSERT_TRUE(size);
    EXPECT_NEAR(size->Width, 1600 * 0.75, 2); // 96 pixels per inch
    EXPECT_FALSE(EmfFrameSize("not a metafile"));
    EXPECT_FALSE(EmfFrameSize(std::string(100, '\0')));
}

TEST(WordText, EscapesMarkupCharactersAndDropsWhatXmlCannotHold) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"a < b & c > \"d\" 'e'", "a &lt; b &amp; c &gt; &quot;d&quot; &apos;e&apos;"},
        {"Čćžšđ θ Ø ≤ ≥ ²", "Čćžšđ θ Ø ≤ ≥ ²"},
        {std::string("x\x01y\x1Fz\x7F", 6) + "\xEF\xBF\xBF", "xyz\x7F"}, // controls and U+FFFF out
        {"tab\there", "tab\there"},
        {"\xC3", "\xEF\xBF\xBD"}, // broken UTF-8 becomes the replacement character
    };
    for (const Case& c : cases) EXPECT_EQ(XmlText(c.in), c.out) << c.in;
}

TEST(WordReport, DefaultDesignReadsBackWithItsHeadingsTablesPicturesAndSections) {
    const TKonzola k = test::DesignedCorbel();
    TTempDir dir;
    const std::string file = dir.File("izvjestaj.docx");
    ASSERT_FALSE(ExportReport(k, file, FixedTime));
    const json doc = ReadBack(file);

    std::vector<std::string> expectedH2;
    std::string title;
    for (const std::string& l : k.Report) {
        const TReportLine line = ParseReportLine(l);
        if (line.Kind == TReportLineKind::Heading1) title = MarkupToUnicode(std::string(line.Text));
        if (line.Kind == TReportLineKind::Heading2)
            expectedH2.push_back(MarkupToUnicode(std::string(line.Text)));
        if (line.Kind == TReportLineKind::DrawingPicture) expectedH2.push_back("12. Nacrt armature");
    }
    std::vector<std::string> h1, h2;
    for (const json& b : doc["body"]) {
        if (b["kind"] != "p") continue;
        if (b["style"] == "Heading 1") h1.push_back(b["text"]);
        if (b["style"] == "Heading 2") h2.push_back(b["text"]);
    }
    EXPECT_EQ(h1, std::vector<std::string>{title});
    EXPECT_EQ(h2, expectedH2);
    EXPECT_EQ(doc["title"], title);
    EXPECT_EQ(doc["creator"], "Tramvel");
    EXPECT_EQ(doc["subject"], "Konzola K1"); // no project named: the element
    EXPECT_EQ(doc["normal_size"], 10.0);
    // A table of contents that Word fills when it opens the document.
    EXPECT_EQ(doc["body_fields"], json::array({"TOC \\o \"1-2\" \\h \\z \\u"}));
    EXPECT_TRUE(doc["update_fields"]);

    const json& t1 = doc["tables"][0];
    EXPECT_EQ(t1["columns"], 3);
    EXPECT_EQ(t1["grid"], 3);
    EXPECT_EQ(t1["rows"], 19);
    EXPECT_EQ(t1["cells"][0][0], "Veličina");
    EXPECT_EQ(t1["cells"][13][1], "γc / γs"); // symbols as Unicode
    EXPECT_TRUE(t1["header_bold"]);
    EXPECT_EQ(t1["header_fill"], json::array({"E6E6E6"}));
    EXPECT_EQ(t1["sizes"], json::array({9.0}));
    for (const json& t : doc["tables"]) EXPECT_TRUE(t["every_cell_has_paragraph"]);

    // The input sketch in section 3, the model in section 4, the sheet.
    ASSERT_EQ(doc["pictures"].size(), 3u);
    const json& sketch = doc["pictures"][0];
    const json& model = doc["pictures"][1];
    const json& sheet = doc["pictures"][2];
    EXPECT_LE(sketch["width_pt"].get<double>(), 430.01);
    EXPECT_LE(sketch["height_pt"].get<double>(), 300.01);
    EXPECT_LE(model["width_pt"].get<double>(), 430.01);
    EXPECT_LE(model["height_pt"].get<double>(), 600.01);
    // The sheet at its scale: its frame with 2 mm of paper around it, on a landscape page of its
    // paper (A4 for the default corbel) whose margins take exactly that width.
    TCrtez drawing;
    k.BuildReinforcementDrawing(drawing);
    ASSERT_EQ(drawing.Sheet.Format, "A4");
    constexpr double pt = 72 / 25.4;
    EXPECT_NEAR(sheet["width_pt"].get<double>(), (drawing.Sheet.Width + 4) * pt, 0.5);
    EXPECT_NEAR(sheet["height_pt"].get<double>(), (drawing.Sheet.Height + 4) * pt, 0.5);

    ASSERT_EQ(doc["sections"].size(), 2u);
    EXPECT_EQ(doc["sections"][0]["orientation"], "PORTRAIT (0)");
    EXPECT_EQ(doc["sections"][1]["orientation"], "LANDSCAPE (1)");
    EXPECT_EQ(doc["sections"][1]["start"], "NEW_PAGE (2)");
    EXPECT_NEAR(doc["sections"][0]["width_pt"].get<double>(), 595.3, 0.1);
    EXPECT_NEAR(doc["sections"][1]["width_pt"].get<double>(), 841.9, 0.1);
    EXPECT_NEAR(doc["sections"][1]["left_cm"].get<double>(), 1.8, 0.01);
    EXPECT_NEAR(doc["sections"][1]["width_pt"].get<double>() -
                    doc["sections"][1]["left_cm"].get<double>() * 10 * pt -
                    doc["sections"][1]["right_cm"].get<double>() * 10 * pt,
                sheet["width_pt"].get<double>(), 1);
    // The zip's times are the given clock: the same design gives the same bytes.
    EXPECT_EQ(doc["zip_times"], json::parse("[[2026, 1, 1, 0, 0, 0]]"));
    std::string error;
    EXPECT_EQ(*ReportDocxBytes(k, FixedTime, error), *ReportDocxBytes(k, FixedTime, error));
}

// The sheet's page is the paper it was laid out for: A3 for a corbel whose sheet needs more than
// A4 at 1:10, A2 for a schedule of 20 positions that keeps the views at the scale they take on A3.
TEST(WordReport, SheetPageIsThePaperOfTheSheet) {
    const struct {
        void (*Edit)(TUlaz&);
        const char* Format;
        double WidthPt;
    } cases[] = {{[](TUlaz& u) { u.lc = 500; }, "A3", 1190.6},
                 {[](TUlaz& u) {
                      u.FEd = 1400, u.HEd = 253.5, u.b = 670, u.hcol = 500, u.hc = 570, u.hf = 230,
                      u.lc = 800;
                      u.ac = 660, u.ap = 200, u.bp = 330, u.Beton = 0;
                  },
                  "A2", 1683.8}};
    for (const auto& c : cases) {
        SetDecimalSeparator(',');
        TKonzola k;
        c.Edit(k.Input);
        k.Run();
        ASSERT_TRUE(k.Done);
        TCrtez drawing;
        k.BuildReinforcementDrawing(drawing);
        ASSERT_EQ(drawing.Sheet.Format, c.Format);
        TTempDir dir;
        const std::string file = dir.File("izvjestaj.docx");
        ASSERT_FALSE(ExportReport(k, file, FixedTime));
        const json doc = ReadBack(file);
        ASSERT_EQ(doc["sections"].size(), 2u);
        EXPECT_NEAR(doc["sections"][1]["width_pt"].get<double>(), c.WidthPt, 0.2) << c.Format;
        constexpr double pt = 72 / 25.4;
        const json& sheet = doc["pictures"][2];
        EXPECT_NEAR(sheet["width_pt"].get<double>(), (drawing.Sheet.Width + 4) * pt, 0.5) << c.Format;
    }
}

TEST(WordReport, BlankLineBetweenTablesIsAnEmptyParagraphAndCellsFollowTheFirstRow) {
    const TKonzola k = WithReport({"#1 Naslov", "|a|b", "|1|2|3", "", "|c|", "|x", "Kraj  s   razmacima "});
    TTempDir dir;
    const std::string file = dir.File("t.docx");
    ASSERT_FALSE(ExportToWord(k, file, ModelEmf(), ModelEmf(), FixedTime));
    const json doc = ReadBack(file);
    std::vector<std::string> kinds;
    for (const json& b : doc["body"])
        kinds.push_back(b["kind"] == "tbl" ? "tbl" : b["text"].get<std::string>());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Naslov", "tbl", "", "tbl", "Kraj  s   razmacima "}));
    EXPECT_EQ(doc["tables"][0]["cells"], json::parse(R"([["a","b"],["1","2"]])")); // extra cell dropped
    EXPECT_EQ(doc["tables"][1]["cells"], json::parse(R"([["c",""],["x",""]])"));   // trailing "|": empty cell
    EXPECT_EQ(doc["pictures"].size(), 0u);
    EXPECT_EQ(doc["sections"].size(), 1u);
}

// A real Word header and footer on every section: the project and the element above; the
// author, the date and "Stranica N od M" with Word's PAGE and NUMPAGES fields below.
TEST(WordReport, HeaderAndFooterWithPageFields) {
    TKonzola k = test::DesignedCorbel();
    k.Input.Naziv = "K1 & <K2>";
    k.Project.Projekt = "Hala Čakovec";
    k.Project.Izradio = "Ivana Horvat";
    k.Project.Datum = "16.12.2026.";
    k.Report.clear();
    k.WriteReport();
    TTempDir dir;
    const std::string file = dir.File("izvjestaj.docx");
    ASSERT_FALSE(ExportReport(k, file, FixedTime));
    const json doc = ReadBack(file);
    ASSERT_EQ(doc["sections"].size(), 2u);
    for (const json& section : doc["sections"]) {
        EXPECT_EQ(section["header"]["texts"], json::array({"Hala Čakovec", "K1 & <K2>"}));
        EXPECT_EQ(section["footer"]["texts"],
                  json::array({"Izradio: Ivana Horvat", "16.12.2026.", "Stranica  od "}));
        // python-docx reads the fields' instructions, not their results.
        EXPECT_EQ(section["footer"]["fields"], json::array({"PAGE", "NUMPAGES"}));
    }
}

TEST(WordReport, LabelWithXmlCharactersArrivesAsTyped) {
    const std::string label = "K<1> & \"A\" 'b'";
    const TKonzola k = test::DesignedCorbel(+[](TUlaz& in) { in.Naziv = "K<1> & \"A\" 'b'"; });
    TTempDir dir;
    const std::string file = dir.File("k.docx");
    ASSERT_FALSE(ExportReport(k, file, FixedTime));
    const json doc = ReadBack(file);
    EXPECT_NE(doc["title"].get<std::string>().find(label), std::string::npos) << doc["title"];
    EXPECT_EQ(doc["body"][0]["style"], "Heading 1");
    EXPECT_NE(doc["body"][0]["text"].get<std::string>().find(label), std::string::npos);
}

TEST(WordReport, FailuresWriteNothing) {
    TTempDir dir;
    const std::string file = dir.File("r.docx");
    const TKonzola designed = test::DesignedCorbel();
    TKonzola notRun;
    struct Case {
        const char* name;
        TFileError error;
        std::string message;
    };
    const Case cases[] = {
        {"no results", ExportReport(notRun, file, FixedTime), "Najprije pokrenite proračun"},
        {"model picture is no metafile", ExportToWord(designed, file, "", ModelEmf(), FixedTime),
         "Slika modela tlačnih štapova i zatega nije ispravna slika"},
        {"sheet picture is no metafile", ExportToWord(designed, file, ModelEmf(), "EMF?", FixedTime),
         "Nacrt armature nije ispravna slika"},
        {"folder that does not exist", ExportReport(designed, dir.File("nema/r.docx"), FixedTime),
         "Datoteka se ne može zapisati"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.error) << c.name;
        EXPECT_NE(c.error->find(c.message), std::string::npos) << c.name << ": " << *c.error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// LibreOffice opens the document and converts it to PDF, the drawing's page included.
TEST(LibreOffice, ConvertsTheWordReportToPdf) {
    int status = 0;
    test::RunCommand("command -v soffice >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1", status);
    if (status != 0) GTEST_SKIP() << "soffice or poppler-utils is not installed";
    TTempDir dir;
    const TKonzola k = test::DesignedCorbel();
    ASSERT_FALSE(ExportReport(k, dir.File("izvjestaj.docx"), FixedTime));
    const std::string cmd = "cd '" + dir.Path().string() +
                            "' && timeout 180 soffice -env:UserInstallation=file://" + dir.File("profile") +
                            " --headless --norestore --convert-to pdf --outdir '" + dir.File("out") +
                            "' izvjestaj.docx 2>&1";
    const std::string out = test::RunCommand(cmd, status);
    EXPECT_EQ(status, 0) << out;
    const std::string pdf = dir.File("out/izvjestaj.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << out;
    const std::string info = test::RunCommand("pdfinfo '" + pdf + "'", status);
    const std::string pages = info.substr(info.find("Pages:") + 6);
    const int pageCount = std::stoi(pages);
    EXPECT_GE(pageCount, 4);
    // The last page is the landscape drawing, with the drawing's own texts.
    const std::string last = std::to_string(pageCount);
    const std::string lastInfo =
        test::RunCommand("pdfinfo -f " + last + " -l " + last + " '" + pdf + "'", status);
    EXPECT_TRUE(test::IsLandscape(lastInfo)) << lastInfo;
    const std::string lastText =
        test::RunCommand("pdftotext -f " + last + " -l " + last + " '" + pdf + "' - 2>/dev/null", status);
    EXPECT_NE(lastText.find("12. Nacrt armature"), std::string::npos) << lastText;
    // The whole sheet on that one page, its title block included.
    EXPECT_NE(lastText.find("Program: Tramvel"), std::string::npos) << lastText;
    const std::string all = test::RunCommand("pdftotext '" + pdf + "' - 2>/dev/null", status);
    EXPECT_NE(all.find("MODEL TLAČNIH ŠTAPOVA I ZATEGA"), std::string::npos); // the model picture was drawn
    // No word is broken inside a table's cell: every verdict of the report arrives whole.
    auto count = [](const std::string& text, const std::string& word) {
        std::size_t n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    std::string report;
    for (const std::string& line : k.Report) report += MarkupToUnicode(line) + "\n";
    // A word broken inside a cell would be missing from the text; the pages may hold a word more
    // often than the report's lines (a table that runs onto the next page repeats its header row,
    // and the sheet of a failing design carries its verdict).
    for (const char* word : {"ZADOVOLJAVA", "Iskorištenost", "Računska"})
        EXPECT_GE(count(all, word), count(report, word)) << word;
}

} // namespace
} // namespace tramvel
