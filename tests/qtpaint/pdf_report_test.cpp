// The PDF report read back with poppler-utils: pages, title, headings in order, the landscape
// drawing page, symbols as text, no raster pictures, the outline; pagination of oversized items.
#include "qtpaint/pdf_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "../drawing/drawing_fixture.h"
#include "base/markup.h"
#include "drawing/crtez.h"
#include "report/report_lines.h"
#include "report/status_line.h"

namespace tramvel {
namespace {

using test::TTempDir;

bool HavePoppler() {
    int status = 0;
    test::RunCommand("command -v pdfinfo >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1", status);
    return status == 0;
}

std::string Poppler(const std::string& cmd) {
    int status = 0;
    std::string out = test::RunCommand(cmd + " 2>&1", status);
    if (status != 0) throw std::runtime_error(cmd + ": " + out);
    return out;
}

int Pages(const std::string& pdf) {
    const std::string info = Poppler("pdfinfo '" + pdf + "'");
    std::smatch m;
    if (!std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) return -1;
    return std::stoi(m[1]);
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PdfReport, DefaultDesignHasItsHeadingsSymbolsLandscapeDrawingAndNoRasterImages) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    const TKonzola k = test::DesignedCorbel();
    TTempDir dir;
    const std::string pdf = dir.File("izvjestaj.pdf");
    ASSERT_FALSE(SavePdfReport(k, pdf));
    EXPECT_EQ(test::QpdfProblems(pdf), "");

    std::string title;
    std::vector<std::string> headings;
    for (const std::string& l : k.Report) {
        const TReportLine line = ParseReportLine(l);
        if (line.Kind == TReportLineKind::Heading1) title = MarkupToUnicode(std::string(line.Text));
        if (line.Kind == TReportLineKind::Heading2)
            headings.push_back(MarkupToUnicode(std::string(line.Text)));
        if (line.Kind == TReportLineKind::DrawingPicture) headings.push_back("12. Nacrt armature");
    }
    const std::string info = Poppler("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+" + title + "\n"))) << info;
    const int pages = Pages(pdf);
    EXPECT_GE(pages, 3);

    const std::string text = Poppler("pdftotext '" + pdf + "' -");
    std::size_t at = text.find(title);
    ASSERT_NE(at, std::string::npos);
    for (const std::string& h : headings) {
        const std::size_t next = text.find(h, at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: " << h;
        at = next;
    }
    for (const char* symbol : {"θ", "Ø", "≤", "γc", "Konzola K1"})
        EXPECT_NE(text.find(symbol), std::string::npos) << symbol;
    EXPECT_NE(text.find("Stranica 1 od " + std::to_string(pages)), std::string::npos);

    const std::string last = std::to_string(pages);
    const std::string lastInfo = Poppler("pdfinfo -f " + last + " -l " + last + " '" + pdf + "'");
    EXPECT_TRUE(test::IsLandscape(lastInfo)) << lastInfo;
    const std::string lastText = Poppler("pdftotext -f " + last + " -l " + last + " '" + pdf + "' -");
    EXPECT_NE(lastText.find("12. Nacrt armature"), std::string::npos);
    EXPECT_NE(text.find("STRUT-TIE MODEL"), std::string::npos); // the model drawn as vectors

    // pdfimages lists a header of two lines and one line per raster image.
    const std::string images = Poppler("pdfimages -list '" + pdf + "'");
    EXPECT_EQ(Count(images, "\n"), 2u) << images;

    // The outline: one entry per heading, readable by poppler's XML output.
    const std::string xml = Poppler("pdftohtml -xml -i -stdout -q '" + pdf + "'");
    EXPECT_NE(xml.find("<outline>"), std::string::npos);
    for (const std::string& h : headings) {
        EXPECT_NE(xml.find(">" + h + "</"), std::string::npos) << "bookmark " << h;
    }
}

// A grey picture as pdftoppm -gray writes it (binary PGM), dark where a value is below 128.
struct TGreyPicture {
    int Width = 0, Height = 0;
    std::string Pixels;
    bool Dark(int x, int y) const {
        return static_cast<unsigned char>(Pixels[static_cast<std::size_t>(y) * Width + x]) < 128;
    }
};

TGreyPicture ReadPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    TGreyPicture p;
    in >> magic >> p.Width >> p.Height >> max;
    in.get();
    p.Pixels.resize(static_cast<std::size_t>(p.Width) * p.Height);
    in.read(p.Pixels.data(), static_cast<std::streamsize>(p.Pixels.size()));
    if (magic != "P5" || max != 255 || !in) throw std::runtime_error("not a PGM: " + path);
    return p;
}

// The centres of the runs of dark pixels along a row, from x0 to x1.
std::vector<double> DarkRuns(const TGreyPicture& p, int y, int x0, int x1) {
    std::vector<double> centres;
    for (int x = x0; x < x1; ++x) {
        if (!p.Dark(x, y)) continue;
        const int start = x;
        while (x < x1 && p.Dark(x, y)) ++x;
        centres.push_back((start + x - 1) / 2.0);
    }
    return centres;
}

// The reinforcement sheet's page is printed at the scale its title states: the column measured
// on the page rendered at 300 DPI is hcol / scale millimetres wide, the frame has the size the
// sheet was made for, and the page is the paper the title block names.
TEST(PdfReport, SheetPageIsPrintedAtItsStatedScale) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    for (const auto edit :
         {+[](TUlaz&) {}, +[](TUlaz& u) { u.hcol = 600, u.b = 600, u.hc = 900, u.hf = 600; }}) {
        const TKonzola k = test::DesignedCorbel(edit);
        TCrtez sheet;
        k.BuildReinforcementDrawing(sheet);
        ASSERT_TRUE(sheet.IsSheet());
        TTempDir dir;
        const std::string pdf = dir.File("izvjestaj.pdf");
        ASSERT_FALSE(SavePdfReport(k, pdf));
        EXPECT_EQ(test::QpdfProblems(pdf), "");
        EXPECT_EQ(test::QpdfProblems(pdf), "");
        const std::string last = std::to_string(Pages(pdf));
        const std::string info = Poppler("pdfinfo -f " + last + " -l " + last + " '" + pdf + "'");
        EXPECT_NE(info.find("(" + sheet.Sheet.Format + ")"), std::string::npos) << info;
        const std::string text = Poppler("pdftotext -f " + last + " -l " + last + " '" + pdf + "' -");
        EXPECT_NE(text.find("Mjerilo: 1:" + std::to_string(sheet.Scale)), std::string::npos);
        EXPECT_NE(text.find("Format: " + sheet.Sheet.Format), std::string::npos);

        constexpr double dpi = 300, pxPerMm = dpi / 25.4;
        Poppler("pdftoppm -gray -r 300 -f " + last + " -l " + last + " -singlefile '" + pdf + "' '" +
                dir.File("stranica") + "'");
        const TGreyPicture page = ReadPgm(dir.File("stranica.pgm"));
        // The frame: the outermost dark runs of the row through the page's middle and of the
        // column through the frame's left part.
        const std::vector<double> across = DarkRuns(page, page.Height / 2, 0, page.Width);
        ASSERT_GE(across.size(), 2u);
        const double frameLeft = across.front(), frameRight = across.back();
        EXPECT_NEAR((frameRight - frameLeft) / pxPerMm, sheet.Sheet.Width, sheet.Sheet.Width / 100);
        // The frame's top: the first dark pixel below the heading in a column a little inside it.
        const int probe = static_cast<int>(frameLeft + 2 * pxPerMm);
        int frameTop = static_cast<int>(15 * pxPerMm);
        while (frameTop < page.Height && !page.Dark(probe, frameTop)) ++frameTop;

        // The row through the column above the corbel, in model millimetres.
        const double scale = sheet.Scale;
        const double topModel = sheet.Sheet.Bottom + sheet.Sheet.Height * scale;
        const double yModel = k.Input.hc + k.Input.HGore / 2;
        const int row = static_cast<int>(std::lround(frameTop + (topModel - yModel) / scale * pxPerMm));
        auto xPixel = [&](double xModel) {
            return frameLeft + (xModel - sheet.Sheet.Left) / scale * pxPerMm;
        };
        // The column's faces: of the dark runs along the row, those that are long vertical lines.
        std::vector<double> faces;
        for (const double x : DarkRuns(page, row, static_cast<int>(xPixel(-1.3 * k.Input.hcol)),
                                       static_cast<int>(xPixel(0.3 * k.Input.hcol)))) {
            bool vertical = true;
            for (int dy = -40; dy <= 40 && vertical; dy += 8)
                vertical = page.Dark(static_cast<int>(std::lround(x)), row + dy);
            if (vertical) faces.push_back(x);
        }
        ASSERT_EQ(faces.size(), 2u) << "row " << row;
        const double columnMm = (faces[1] - faces[0]) / pxPerMm;
        EXPECT_NEAR(columnMm, k.Input.hcol / scale, k.Input.hcol / scale / 100) << "1:" << scale;
    }
}

// Every page carries the project and the element above and the author, the date and its number
// below; the report ends with its conclusion, and the sheet of a failed design says it is not
// for construction in its title block, beside the project's data.
TEST(PdfReport, RunningHeaderFooterConclusionAndTitleBlock) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    TKonzola k =
        test::DesignedCorbel([](TUlaz& u) { u.FEd = 2500, u.HEd = 600, u.b = 600, u.hc = 900, u.hf = 600; });
    k.Project.Projekt = "Hala Čakovec";
    k.Project.Izradio = "Ivana Horvat";
    k.Project.Kontrolirao = "Marko Kovač";
    k.Project.BrojProjekta = "T-12/2026";
    k.Project.Datum = "16.12.2026.";
    k.Report.clear();
    k.WriteReport();
    TTempDir dir;
    const std::string pdf = dir.File("izvjestaj.pdf");
    ASSERT_FALSE(SavePdfReport(k, pdf));
    EXPECT_EQ(test::QpdfProblems(pdf), "");
    const int pages = Pages(pdf);
    for (int n = 1; n <= pages; ++n) {
        const std::string page = std::to_string(n);
        const std::string text = Poppler("pdftotext -f " + page + " -l " + page + " '" + pdf + "' -");
        for (const std::string& running :
             {std::string("Hala Čakovec"), std::string("Konzola K1"), std::string("Izradio: Ivana Horvat"),
              std::string("16.12.2026."), "Stranica " + page + " od " + std::to_string(pages)})
            EXPECT_NE(text.find(running), std::string::npos) << "page " << n << ": " << running;
    }
    const std::string all = Poppler("pdftotext '" + pdf + "' -");
    EXPECT_NE(all.find("ZAKLJUČAK: NE ZADOVOLJAVA - Čvor ispod ležaja (C-C-T): "), std::string::npos);
    // The conclusion stands whole on one page: the page that opens it holds its last check too.
    const TVerdict verdict = DesignVerdict(k);
    ASSERT_FALSE(verdict.Failed.empty());
    const std::string lastCheck = MarkupToUnicode(verdict.Failed.back());
    const std::string tail = lastCheck.substr(lastCheck.rfind(": ") + 2);
    for (int n = 1; n <= pages; ++n) {
        const std::string page = std::to_string(n);
        const std::string text = Poppler("pdftotext -f " + page + " -l " + page + " '" + pdf + "' -");
        if (text.find("ZAKLJUČAK: ") != std::string::npos) {
            EXPECT_NE(text.find(tail), std::string::npos) << "page " << n << ": " << tail;
        }
    }
    // The document information: the report's title, the author and the project.
    const std::string info = Poppler("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Author:\\s+Ivana Horvat\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Subject:\\s+Hala Čakovec\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+PRORAČUN KRATKE KONZOLE - Konzola K1\n")))
        << info;
    const std::string last = std::to_string(pages);
    const std::string sheet = Poppler("pdftotext -f " + last + " -l " + last + " '" + pdf + "' -");
    for (const char* text :
         {"NE ZADOVOLJAVA - nije za izvedbu", "NACRT ARMATURE - Konzola K1", "Projekt: Hala Čakovec",
          "Marko Kovač", "T-12/2026", "16.12.2026.", "Program: Tramvel"})
        EXPECT_NE(sheet.find(text), std::string::npos) << text;
}

TEST(PdfReport, OversizedItemsAreSplitAndLongTablesRepeatTheirHeader) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    std::string longWord(3000, 'x');
    std::string longText;
    for (int i = 0; i < 4000; ++i) longText += "riječ ";
    TKonzola k;
    k.Done = true;
    k.Report = {"#1 Naslov", longText, "|Zaglavlje A|Zaglavlje B"};
    for (int i = 0; i < 150; ++i) k.Report.push_back("|red " + std::to_string(i) + "|vrijednost");
    k.Report.push_back("|" + longText + "|" + longWord);
    k.Report.push_back("#2 Kraj");
    TTempDir dir;
    const std::string pdf = dir.File("dugi.pdf");
    ASSERT_FALSE(SavePdfReport(k, pdf));
    EXPECT_EQ(test::QpdfProblems(pdf), "");
    const int pages = Pages(pdf);
    EXPECT_GT(pages, 6);
    EXPECT_LT(pages, 200);
    const std::string text = Poppler("pdftotext '" + pdf + "' -");
    // Every page the table continues on starts with its header row.
    EXPECT_GE(Count(text, "Zaglavlje A"), 4u);
    EXPECT_NE(text.find("red 149"), std::string::npos);
    EXPECT_NE(text.find("Kraj"), std::string::npos);
    EXPECT_EQ(Count(text, "riječ"), 8000u);
}

TEST(PdfReport, NoResultsAndUnwritableTargetsWriteNothing) {
    TTempDir dir;
    TKonzola notRun;
    const TFileError noResults = SavePdfReport(notRun, dir.File("a.pdf"));
    ASSERT_TRUE(noResults);
    EXPECT_NE(noResults->find("Najprije pokrenite proračun"), std::string::npos);
    const TFileError noFolder = SavePdfReport(test::DesignedCorbel(), dir.File("nema/a.pdf"));
    ASSERT_TRUE(noFolder);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

} // namespace
} // namespace tramvel
