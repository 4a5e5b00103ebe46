/*
 * Checks SVG output in two ways: by searching for exact attributes in the string, and by having an
 * independent XML parser read the whole document. Whole drawings go through SvgDocument, while
 * escaping, rotation and alignment are tested on a TSvgCanvas directly, whose text is collected
 * with Finish after the calls.
 */
#include "drawing/svg_canvas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "drawing/render.h"
#include "drawing_fixture.h"

using namespace tramvel;
using namespace tramvel::test;

namespace {

// Whether Python's XML parser reads the document, and the number of its elements.
int XmlElements(const std::string& document) {
    TTempDir dir;
    const std::string file = dir.File("p.svg");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it.
    std::ofstream(file, std::ios::binary) << document;
    int status = 0;
    // The script also requires the root to be svg in its namespace. A parse error or a failed
    // assertion ends it with a nonzero status.
    const std::string out = RunCommand(
        "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
        "assert r.tag == \"{http://www.w3.org/2000/svg}svg\"; print(len(list(r.iter())))' '" +
            file + "' 2>&1",
        status);
    // The count includes the root. The -1 fails every "greater than" check below, so an unreadable
    // document cannot pass.
    return status == 0 ? std::stoi(out) : -1;
}

TEST(SvgCanvas, BothDrawingsAreSvgDocumentsAndTheSheetIsSizedAtItsScale) {
    const TKonzola k = DesignedCorbel();
    TCrtez model, sheet;
    k.BuildStrutTieDrawing(model);
    k.BuildReinforcementDrawing(sheet);
    const auto modelSvg = SvgDocument(model, 1600, "Model");
    const auto sheetSvg = SvgDocument(sheet, 2400, "Nacrt");
    ASSERT_TRUE(modelSvg && sheetSvg);
    EXPECT_GT(XmlElements(*modelSvg), 20);
    EXPECT_GT(XmlElements(*sheetSvg), 100);
    EXPECT_NE(modelSvg->find("width=\"1600\""), std::string::npos);
    // The sheet states its paper size in millimetres, the picture's width in pixels as its view box.
    const auto paper = SheetPaperSize(sheet, 2400, *PictureHeight(sheet, 2400, 0), 0);
    ASSERT_TRUE(paper);
    EXPECT_NE(sheetSvg->find("mm\" height=\""), std::string::npos);
    EXPECT_NE(sheetSvg->find("viewBox=\"0 0 2400 "), std::string::npos);
    EXPECT_EQ(*SvgDocument(model, 1600, "Model"), *modelSvg); // deterministic
}

TEST(SvgCanvas, TextIsEscapedAndControlCharactersAreLeftOut) {
    struct Case {
        std::string Text, Shown;
    };
    // The literals are split after the control characters because a hex escape takes every hex
    // digit that follows: "\x01b" would be one character, not two.
    const Case cases[] = {
        {"<K1> & \"A\"", "&lt;K1&gt; &amp; &quot;A&quot;"},
        {"a\x01"
         "b\x1F"
         "c",
         "abc"},
        {"Ø16 σ ≤", "Ø16 σ ≤"},
    };
    for (const Case& c : cases) {
        TSvgCanvas canvas(100, 50);
        canvas.SetTitle(c.Text);
        canvas.Text(10, 20, c.Text, 12, 900, 1, {0, 0, 0});
        const std::string svg = canvas.Finish();
        EXPECT_NE(svg.find(">" + c.Shown + "</text>"), std::string::npos) << svg;
        EXPECT_NE(svg.find("<title>" + c.Shown + "</title>"), std::string::npos) << svg;
        // More than two means at least the root, the title and the text.
        EXPECT_GT(XmlElements(svg), 2) << svg;
    }
}

TEST(SvgCanvas, TurnsTextCounterClockwiseAndRefusesBadWidths) {
    TSvgCanvas canvas(100, 100);
    canvas.Text(50, 60, "x", 10, 900, 2, {0, 112, 0});
    const std::string svg = canvas.Finish();
    // The canvas takes tenths of a degree counter-clockwise, while SVG turns clockwise for
    // positive angles, so 900 becomes -90 about the text's own point.
    EXPECT_NE(svg.find("transform=\"rotate(-90 50 60)\""), std::string::npos) << svg;
    // Alignment 2 anchors the text at its end, and 112 is 70 in hex.
    EXPECT_NE(svg.find("text-anchor=\"end\" fill=\"#007000\""), std::string::npos) << svg;
    TCrtez empty;
    // The width limits are the same as for PictureHeight. An empty drawing is no reason to refuse,
    // as the last check shows with a width of 200.
    EXPECT_FALSE(SvgDocument(empty, 30, ""));
    EXPECT_FALSE(SvgDocument(empty, MaxPictureSide + 1, ""));
    EXPECT_TRUE(SvgDocument(empty, 200, ""));
}

} // namespace
