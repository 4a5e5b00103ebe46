/*
 * Checks the DXF text made from a drawing, from single values up to whole files. The empty drawing
 * is compared byte for byte; for the others Lines builds the expected group codes and values,
 * which are searched for in the part that EntitiesOf cuts out. Numbers are tried under both
 * decimal separators and a comma locale, texts for their escapes and for the warning about lost
 * characters. The last tests save complete reinforcement sheets to a temporary folder and let
 * Python scripts read them back, so they need python3 with ezdxf.
 */
#include "drawing/dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <clocale>
#include <fstream>
#include <sstream>

#include "drawing_fixture.h"

using namespace tramvel;
using namespace tramvel::test;

namespace {

// DXF puts each group code and each value on a line of its own, so the strings alternate between
// code and value. The inner += returns s, which lets the line end be appended in the same
// expression.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += "\r\n";
    return s;
}

// The part of the file after the ENTITIES header and before its ENDSEC.
std::string EntitiesOf(const std::string& dxf) {
    const std::string start = "2\r\nENTITIES\r\n";
    const auto a = dxf.find(start) + start.size();
    // The other sections close with the same two lines, so the search runs from the end, where
    // ENTITIES is the last section. Both markers must be present, as the positions are used
    // unchecked.
    const auto b = dxf.rfind("0\r\nENDSEC\r\n");
    return dxf.substr(a, b - a);
}

TEST(DxfWriter, EmptyDrawingIsACompleteFile) {
    SetDecimalSeparator(',');
    TCrtez d;
    // The extents 0 to 1 are the unit square that an empty drawing reports. The 6 in the head of
    // the LAYER table goes with the six layers listed after it, so adding a layer changes both
    // places. The layers stand in the order of the layer numbers the builders take: 0 is KONTURA,
    // 1 ARMATURA, 2 KOTE, 3 TEKST.
    const std::string expected =
        Lines({"0",  "SECTION",   "2",  "HEADER",  "9",  "$ACADVER", "1",  "AC1009", "9",  "$DWGCODEPAGE",
               "3",  "ANSI_1250", "9",  "$EXTMIN", "10", "0.0",      "20", "0.0",    "30", "0.0",
               "9",  "$EXTMAX",   "10", "1.0",     "20", "1.0",      "30", "0.0",    "9",  "$LUNITS",
               "70", "2",         "0",  "ENDSEC"}) +
        Lines({"0", "SECTION",    "2",  "TABLES", "0", "TABLE",      "2",  "LTYPE", "70", "1", "0",  "LTYPE",
               "2", "CONTINUOUS", "70", "0",      "3", "Solid line", "72", "65",    "73", "0", "40", "0.0",
               "0", "ENDTAB",     "0",  "TABLE",  "2", "LAYER",      "70", "6"}) +
        Lines({"0", "LAYER", "2", "KONTURA", "70", "0", "62", "7", "6", "CONTINUOUS"}) +
        Lines({"0", "LAYER", "2", "ARMATURA", "70", "0", "62", "1", "6", "CONTINUOUS"}) +
        Lines({"0", "LAYER", "2", "KOTE", "70", "0", "62", "3", "6", "CONTINUOUS"}) +
        Lines({"0", "LAYER", "2", "TEKST", "70", "0", "62", "7", "6", "CONTINUOUS"}) +
        Lines({"0", "LAYER", "2", "OPTERECENJE", "70", "0", "62", "5", "6", "CONTINUOUS"}) +
        Lines({"0", "LAYER", "2", "OSI", "70", "0", "62", "8", "6", "CONTINUOUS"}) +
        Lines({"0",        "ENDTAB", "0", "TABLE", "2",   "STYLE", "70",  "1",      "0",   "STYLE", "2",
               "STANDARD", "70",     "0", "40",    "0.0", "41",    "0.8", "50",     "0.0", "71",    "0",
               "42",       "2.5",    "3", "txt",   "4",   "",      "0",   "ENDTAB", "0",   "ENDSEC"}) +
        Lines({"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"});
    EXPECT_EQ(DxfText(d), expected);
}

TEST(DxfWriter, NumbersUseAFullStopWhateverTheSeparator) {
    struct Case {
        double x;
        const char* text;
    };
    // The process locale too: a C library that formats with the locale would write commas here.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null when the system lacks this locale. The checks below still run then,
    // under the old locale, and the test reports itself skipped at its end.
    const bool comma = std::setlocale(LC_ALL, "hr_HR.UTF-8") != nullptr;
    for (char sep : {',', '.'}) {
        SetDecimalSeparator(sep);
        // At most four decimals are kept and at least one is written: 12.34567 gives 12.3457 and
        // 400 gives 400.0. A value that rounds to zero loses its minus sign, and NaN and infinity
        // become 0.0, as DXF has no notation for them.
        for (const Case c : {Case{400, "400.0"}, Case{12.34567, "12.3457"}, Case{0.25, "0.25"},
                             Case{-0.00001, "0.0"}, Case{-2.5, "-2.5"}, Case{0.00005, "0.0001"},
                             Case{1234567.125, "1234567.125"}, Case{NAN, "0.0"}, Case{INFINITY, "0.0"}})
            EXPECT_EQ(FormatDxfNumber(c.x), c.text) << c.x << " with '" << sep << "'";
    }
    // The loop leaves the separator at '.', so a comma in this file could come only from the
    // process locale.
    TCrtez d;
    d.AddLine(0, 0.5, 1.25, 400, -2);
    EXPECT_NE(DxfText(d).find("10\r\n0.5\r\n20\r\n1.25\r\n"), std::string::npos);
    // Locale and separator outlive the test, so they are put back before GTEST_SKIP, which returns
    // from the function. The old locale's name was copied into a string because a later setlocale
    // call may overwrite the one it returned.
    std::setlocale(LC_ALL, oldLocale.c_str());
    SetDecimalSeparator(',');
    if (!comma) GTEST_SKIP() << "no hr_HR locale to test under";
}

TEST(DxfWriter, PolylinesBecomeLinesPerSegment) {
    TCrtez d;
    d.AddRect(0, 0, 0, 10, 5);
    d.AddPolyline({{0, 0}, {1, 1}, {2, 0}}, false, 1);
    const std::string e = EntitiesOf(DxfText(d));
    std::size_t lines = 0;
    // The closed rectangle gives 4 segments and the open polyline of three points gives 2. The "0"
    // line in the pattern keeps it from matching the end of a POLYLINE.
    for (auto p = e.find("0\r\nLINE\r\n"); p != std::string::npos; p = e.find("0\r\nLINE\r\n", p + 1))
        ++lines;
    EXPECT_EQ(lines, 6u);
    EXPECT_EQ(e.find("POLYLINE"), std::string::npos);
    // Sixty characters reach through the first segment's start and its end x, 10.0, up to the
    // group code 21.
    EXPECT_EQ(e.substr(0, 60), Lines({"0", "LINE", "8", "KONTURA", "10", "0.0", "20", "0.0", "30", "0.0",
                                      "11", "10.0", "21", "0.0", "31", "0.0"})
                                   .substr(0, 60));
    // The pattern runs on into the next entity's layer, which ties it to the rectangle's last
    // segment: the first line on ARMATURA belongs to the polyline added after it.
    EXPECT_NE(e.find(Lines({"11", "0.0", "21", "0.0", "31", "0.0", "0", "LINE", "8", "ARMATURA"})),
              std::string::npos); // the closing segment back to the first corner
}

TEST(DxfWriter, TextsCirclesAndDiscs) {
    SetDecimalSeparator(',');
    TCrtez d;
    // The factor is 0.688: 50 * 0.688 = 34.4 here and 45 * 0.688 = 30.96 for the next text. The
    // expected lines run on to the next TEXT, which shows that a left-aligned horizontal text gets
    // no angle and no alignment groups.
    d.AddText("5{fi}12 45{deg}", AlignLeft, 1, 2, 50, 3, 0);
    // A centred text carries its point twice, in 10/20 and again in 11/21, because DXF readers
    // place a text with a horizontal alignment (72) by the second point.
    d.AddText("Šipka č. 1 θ≠", AlignCenter, 10, 20, 45, 2, 90);
    d.AddCircle(false, 3, 0, 0, 7.5);
    d.AddCircle(true, 1, 100, 50, 6);
    const std::string e = EntitiesOf(DxfText(d));
    // The height written is that of the capitals: CapHeightPerEm of the text's height.
    EXPECT_NE(e.find(Lines({"0", "TEXT", "8", "TEKST", "10", "1.0", "20", "2.0", "30", "0.0", "40", "34.4",
                            "1", "5%%c12 45%%d", "41", "0.8", "0", "TEXT"})),
              std::string::npos);
    // Code page 1250 bytes for Croatian letters; \U+XXXX for what it cannot hold.
    EXPECT_NE(
        e.find(Lines({"0",    "TEXT", "8",    "KOTE", "10",    "10.0", "20",
                      "20.0", "30",   "0.0",  "40",   "30.96", "1",    "\x8Aipka \xE8. 1 \\U+03B8\\U+2260",
                      "50",   "90.0", "41",   "0.8",  "72",    "1",    "11",
                      "10.0", "21",   "20.0", "31",   "0.0"})),
        std::string::npos);
    EXPECT_NE(
        e.find(Lines({"0", "CIRCLE", "8", "TEKST", "10", "0.0", "20", "0.0", "30", "0.0", "40", "7.5"})),
        std::string::npos);
    // A disc becomes a closed polyline of two half circles (bulge 1) drawn with a wide line. For
    // radius 6 at x = 100 the vertices lie at 97 and 103, half the radius from the centre, and the
    // width is 6, so the stroke covers everything from the centre out to 6.
    EXPECT_NE(
        e.find(Lines({"0",   "POLYLINE", "8",   "ARMATURA", "66",  "1",    "10",     "0.0",  "20",
                      "0.0", "30",       "0.0", "70",       "1",   "40",   "6.0",    "41",   "6.0",
                      "0",   "VERTEX",   "8",   "ARMATURA", "10",  "97.0", "20",     "50.0", "30",
                      "0.0", "40",       "6.0", "41",       "6.0", "42",   "1.0",    "0",    "VERTEX",
                      "8",   "ARMATURA", "10",  "103.0",    "20",  "50.0", "30",     "0.0",  "40",
                      "6.0", "41",       "6.0", "42",       "1.0", "0",    "SEQEND", "8",    "ARMATURA"})),
        std::string::npos);
}

TEST(DxfWriter, ControlCharactersCannotBreakTheLineStructure) {
    // Each control character becomes one space, hence two for "\r\n". A line break left in a value
    // would make the reader take the rest of the text for a group code.
    EXPECT_EQ(DxfTextValue("a\r\nb\tc"), "a  b c");
}

// A typed escape stays text, a unit's superscript is DXF's escape, and a character that \U+ cannot name
// becomes the replacement character rather than another character and a digit.
TEST(DxfWriter, TypedEscapesAndCharactersBeyondTheBmpStayPlainText) {
    // Left alone, "K1 \U+0041" would read back as "K1 A", so its backslash is itself written as
    // \U+005C and the rest follows as plain characters. \U+ takes four hex digits: U+1F600 would
    // come back as U+1F60 followed by a 0.
    const struct {
        const char* Text;
        const char* Written;
    } cases[] = {
        {"K1 \\U+0041", "K1 \\U+005CU+0041"},
        {"a\\u+0041", "a\\U+005Cu+0041"},
        {"C:\\K1 \\x", "C:\\K1 \\x"}, // a backslash that starts no escape stays
        {"K1 \xF0\x9F\x98\x80", "K1 \\U+FFFD"},
        // The superscripts of the units, which code page 1250 lacks, as DXF's own escape.
        {"0,068 m{3}", "0,068 m\\U+00B3"},
        {"0,65 m{2}", "0,65 m\\U+00B2"},
    };
    for (const auto& c : cases) EXPECT_EQ(DxfTextValue(c.Text), c.Written) << c.Text;
}

// Each character written as U+FFFD is counted, and a drawing with any has one warning; a drawing
// without them has none.
TEST(DxfWriter, ReplacedCharactersAreWarnedOf) {
    const struct {
        std::vector<std::string> Texts;
        std::size_t Replaced; // 0: no warning
    } cases[] = {
        {{"K1", "Čvor Š-1 {fi}12 ≤ €", "C:\\K1 \\U+0041"}, 0}, // the code page, \U+ escapes: nothing lost
        {{"K1 \xF0\x9F\x98\x80"}, 1},
        {{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "a", "\xF0\x90\x8D\x88"}, 3}, // over several texts
    };
    for (const auto& c : cases) {
        TCrtez d;
        std::size_t replaced = 0;
        for (const std::string& t : c.Texts) {
            TEnt e;
            e.Kind = ekText;
            e.Pts = {{0, 0}};
            e.Text = t;
            d.Ents.push_back(e);
            // The counter is added to and not reset, so it sums over the texts of a case: 2 + 0 +
            // 1 = 3 in the last one. DxfWarnings gets only the drawing and has to find the same
            // characters by itself.
            DxfTextValue(t, &replaced);
        }
        EXPECT_EQ(replaced, c.Replaced);
        const std::vector<std::string> w = DxfWarnings(d);
        if (c.Replaced == 0) {
            EXPECT_TRUE(w.empty());
            continue;
        }
        // Three lost characters still give a single warning. The assertion ends the test before
        // w[0] is read from an empty list.
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find("zamjenski znak U+FFFD."), std::string::npos) << w[0];
    }
}

// The default reinforcement drawing as ezdxf reads it: a clean audit, the six layers, the texts.
TEST(DxfWriter, DefaultReinforcementDrawingReadsCleanlyInEzdxf) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    TTempDir dir;
    const std::string file = dir.File("nacrt.dxf");
    // The result holds an error message on failure, so false means the file was written.
    ASSERT_FALSE(SaveDxf(d, file));
    const std::string script = dir.File("read.py");
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before Python starts. Every line printed begins with a tag, and the checks
    // below search for tag and value together. The layers "0" and "Defpoints" are left out because
    // they are not among the writer's own six.
    std::ofstream(script) << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
print("version", doc.dxfversion)
print("layers", " ".join(sorted(l.dxf.name for l in doc.layers if l.dxf.name not in ("0", "Defpoints"))))
msp = doc.modelspace()
print("lines", len(msp.query("LINE")))
print("discs", len(msp.query("POLYLINE")))
for t in msp.query("TEXT"):
    print("text", t.dxf.text)
)";
    int status = 0;
    // The texts hold Croatian letters, so Python's output is set to UTF-8 whatever the locale of
    // the test run.
    const std::string out =
        RunCommand("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" + script + "' '" + file + "'", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("version AC1009\n"), std::string::npos);
    EXPECT_NE(out.find("layers ARMATURA KONTURA KOTE OPTERECENJE OSI TEKST\n"), std::string::npos) << out;
    // The leading "text " and the closing line end make a match cover the whole text. The concrete
    // note has no line end because only its beginning is compared. Diameters appear as %%c, the
    // way the file stores them.
    for (const char* text : {"text PRESJEK 1-1   M 1:25\n", "text PRESJEK 2-2\n", "text TLOCRT\n",
                             "text ISKAZ ARMATURE  (1 kom. konzole)\n", "text 6%%c12\n",
                             "text - Beton C30/37, razred izloženosti XC1, ", "text 3%%c8/11\n",
                             "text 3%%c12/10\n", "text NACRT ARMATURE - Konzola K1\n", "text Mjerilo: 1:25\n",
                             "text Format: A4\n", "text Program: Tramvel " TRAMVEL_VERSION "\n"})
        EXPECT_NE(out.find(text), std::string::npos) << text << out;
}

// No two texts of the sheet cover each other, read back by ezdxf with the boxes their heights and
// lengths give: the default corbel, one with vertical links, an overloaded one (whose title block
// carries the failed-design note) and one with a long label.
TEST(DxfWriter, NoTwoTextsOfTheSheetOverlap) {
    // The edits are lambdas without captures, so they convert to the plain function pointer that
    // DesignedCorbel calls on the input before the run. A design that does not reach Done throws
    // there, so each case must still complete, the overloaded one included.
    const struct {
        const char* Name;
        void (*Edit)(TUlaz&);
    } cases[] = {
        {"default", [](TUlaz&) {}},
        {"vertical links", [](TUlaz& u) { u.ac = 300; }},
        {"big",
         [](TUlaz& u) {
             u.FEd = 2500, u.HEd = 600, u.b = 600, u.hc = 900, u.hf = 600, u.lc = 600, u.hcol = 600;
         }},
        {"long label",
         [](TUlaz& u) {
             u.Naziv = "Konzola K-12 na stupu S-7, os B/7, kota +4,20 m, hala Čakovec, dilatacija 2";
         }},
    };
    for (const auto& c : cases) {
        TKonzola k = DesignedCorbel(c.Edit);
        TCrtez d;
        k.BuildReinforcementDrawing(d);
        TTempDir dir;
        const std::string file = dir.File("nacrt.dxf");
        ASSERT_FALSE(SaveDxf(d, file));
        int status = 0;
        const std::string out = RunCommand("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" TRAMVEL_SOURCE_DIR
                                           "/tests/drawing/text_overlaps.py' '" +
                                               file + "' 2>&1",
                                           status);
        // The status has to be checked first: error output is merged into out, and a Python
        // traceback naming text_overlaps.py would itself contain the word searched for next.
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("overlap"), std::string::npos) << c.Name << "\n" << out;
        // Finding no "overlap" would also be true of empty output, so the script's "texts " line
        // must be there to show that it reported on the sheet.
        EXPECT_NE(out.find("texts "), std::string::npos) << out;
    }
}

} // namespace
