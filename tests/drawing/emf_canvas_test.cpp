/*
 * Renders corbel drawings to enhanced metafile bytes with EmfBytes, or to disk with SaveEmf, and
 * parses the bytes back with ReadEmf to compare header, record counts and texts with the drawing's
 * own entities. TPictures supplies the two pictures: a model sized by its pixel width and a sheet
 * bound to its paper. Further tests cover repeatable output, an empty drawing, refused widths and
 * the saved file. The last one hands saved files to soffice and is skipped where that is missing.
 */
#include "drawing/emf_canvas.h"
#include "drawing/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drawing_fixture.h"
#include "emf_reader.h"

using namespace tramvel;
using namespace tramvel::test;

namespace {

struct TPictures {
    TCrtez Model, Sheet;
    TPictures() {
        TKonzola k = DesignedCorbel();
        k.BuildStrutTieDrawing(Model);
        k.BuildReinforcementDrawing(Sheet);
    }
};

TEST(EmfCanvas, DefaultPicturesAreValidMetafiles) {
    TPictures p;
    struct Case {
        TCrtez* drawing;
        int width;
    };
    for (const Case c : {Case{&p.Model, 1600}, Case{&p.Sheet, 2400}}) {
        const auto bytes = EmfBytes(*c.drawing, c.width);
        ASSERT_TRUE(bytes);
        const TEmfSummary s = ReadEmf(*bytes);
        // The message is built only when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(s.Errors.empty()) << s.Errors.front();
        // The sheet is drawn without a margin and its frame is its paper size at its scale.
        const bool sheet = c.drawing->IsSheet();
        const int height = *PictureHeight(*c.drawing, c.width, sheet ? 0 : RenderMargin);
        // Bounds are inclusive pixels: a width of 1600 ends at 1599.
        EXPECT_EQ(s.Bounds[2], c.width - 1);
        EXPECT_EQ(s.Bounds[3], height - 1);
        // The frame is in hundredths of a millimetre. At 96 pixels per inch, 1600 pixels give 1600
        // * 2540 / 96 = 42333; a sheet takes its paper millimetres times 100.
        const double paperWidth =
            sheet ? (c.drawing->Sheet.Width + 2 * SheetPaperMargin) * 100 : c.width * 2540.0 / 96;
        EXPECT_NEAR(s.Frame[2], paperWidth, sheet ? paperWidth / 1000 : 1.5);
        EXPECT_EQ(s.CountOf.at(EMR_HEADER), 1);
        EXPECT_EQ(s.CountOf.at(EMR_EOF), 1);
        EXPECT_EQ(s.CountOf.at(EMR_SETMAPMODE), 1);
        // One font per text, each selected, drawn and deleted.
        std::size_t texts = 0, circles = 0;
        for (const TEnt& e : c.drawing->Ents) {
            texts += e.Kind == ekText;
            circles += e.Kind == ekCircle;
        }
        // at() throws for a record type that never occurred, so these checks also need at least
        // one text and one circle in both pictures.
        EXPECT_EQ(s.CountOf.at(EMR_EXTTEXTOUTW), static_cast<int>(texts));
        EXPECT_EQ(s.CountOf.at(EMR_EXTCREATEFONTINDIRECTW), static_cast<int>(texts));
        EXPECT_EQ(s.CountOf.at(EMR_ELLIPSE), static_cast<int>(circles));
        // A negative font height measures the em instead of the cell, so this asks for at least 6
        // units.
        EXPECT_TRUE(std::all_of(s.FontHeights.begin(), s.FontHeights.end(), [](int h) { return h <= -6; }));
    }
    // Real symbols in UTF-16 and upward-reading dimension texts.
    const TEmfSummary s = ReadEmf(*EmfBytes(p.Sheet, 2400));
    EXPECT_NE(std::find(s.Texts.begin(), s.Texts.end(), u"6Ø12"), s.Texts.end());
    EXPECT_NE(std::find(s.Texts.begin(), s.Texts.end(), u"0,068 m³"), s.Texts.end());
    // Escapements are in tenths of a degree: 900 is a quarter turn.
    EXPECT_NE(std::find(s.Escapements.begin(), s.Escapements.end(), 900), s.Escapements.end());
    const TEmfSummary m = ReadEmf(*EmfBytes(p.Model, 1600));
    EXPECT_TRUE(std::any_of(m.Texts.begin(), m.Texts.end(), [](const std::u16string& t) {
        return t.rfind(u"θ = ", 0) == 0 && t.back() == u'°';
    }));
}

TEST(EmfCanvas, SameDrawingGivesTheSameBytes) {
    TPictures p;
    EXPECT_EQ(*EmfBytes(p.Model, 1600), *EmfBytes(p.Model, 1600));
}

TEST(EmfCanvas, EmptyDrawingIsAWhitePictureAndBadWidthsAreRefused) {
    TCrtez d;
    const auto bytes = EmfBytes(d, 200);
    ASSERT_TRUE(bytes);
    const TEmfSummary s = ReadEmf(*bytes);
    EXPECT_TRUE(s.Errors.empty());
    EXPECT_EQ(s.Bounds[3], 229);
    EXPECT_EQ(s.CountOf.at(EMR_RECTANGLE), 1);
    EXPECT_FALSE(EmfBytes(d, 30));
    EXPECT_FALSE(EmfBytes(d, -5));
    EXPECT_FALSE(EmfBytes(d, 100000));
    TTempDir dir;
    // The result tests true on failure, and a refused width must leave no file behind.
    const auto error = SaveEmf(d, dir.File("x.emf"), 0);
    ASSERT_TRUE(error);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.emf")));
}

TEST(EmfCanvas, SaveEmfWritesTheFile) {
    TPictures p;
    TTempDir dir;
    ASSERT_FALSE(SaveEmf(p.Model, dir.File("konzola_model.emf"), 1600));
    std::ifstream in(dir.File("konzola_model.emf"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), *EmfBytes(p.Model, 1600));
}

// LibreOffice, an independent reader, converts both pictures to PNG.
TEST(LibreOffice, ConvertsTheMetafilesToPng) {
    int status = 0;
    RunCommand("command -v soffice >/dev/null 2>&1", status);
    if (status != 0) GTEST_SKIP() << "soffice is not installed";
    TPictures p;
    TTempDir dir;
    ASSERT_FALSE(SaveEmf(p.Model, dir.File("konzola_model.emf"), 1600));
    ASSERT_FALSE(SaveEmf(p.Sheet, dir.File("konzola_nacrt.emf"), 2400));
    // A profile inside the temporary directory keeps the run apart from the user's own LibreOffice
    // settings.
    const std::string profile = "file://" + dir.File("profile");
    const std::string cmd = "cd '" + dir.Path().string() +
                            "' && timeout 180 soffice -env:UserInstallation=" + profile +
                            " --headless --norestore --convert-to png --outdir '" + dir.File("out") +
                            "' konzola_model.emf konzola_nacrt.emf 2>&1";
    const std::string out = RunCommand(cmd, status);
    EXPECT_EQ(status, 0) << out;
    for (const char* png : {"out/konzola_model.png", "out/konzola_nacrt.png"}) {
        // A zero exit status alone does not show that both pictures were converted, so each PNG is
        // looked for by name.
        ASSERT_TRUE(std::filesystem::exists(dir.File(png))) << png << "\n" << out;
        EXPECT_GT(std::filesystem::file_size(dir.File(png)), 1000u) << png;
    }
}

} // namespace
