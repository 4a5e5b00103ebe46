// tramvel-cli --png-sketch: the sketch of the input as a PNG, also for an input the design
// refuses.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "../drawing/drawing_fixture.h"
#include "drawing/render.h"
#include "sketch/skica.h"

namespace tramvel {
namespace {

// The height the picture of the sketch of this input gets at 1200 pixels wide.
int ExpectedHeight(void (*edit)(TUlaz&)) {
    TUlaz in;
    edit(in);
    TCrtez d;
    THotArr hots;
    BuildSketch(in, d, hots);
    return PictureHeight(d, 1200).value_or(-1);
}

TEST(CliSketch, WritesThePngOfTheInputWhateverTheVerdict) {
    struct Case {
        const char* name;
        const char* sets;
        int status;
        void (*edit)(TUlaz&);
    } const cases[] = {
        {"default corbel", "", 0, [](TUlaz&) {}},
        {"other values", "--set hc=700 --set lc=250 --set HGore=1000 --set ac=120", 0,
         [](TUlaz& u) { u.hc = 700, u.lc = 250, u.HGore = 1000, u.ac = 120; }},
        {"refused by the design", "--set FEd=0 --set hf=900", 1, [](TUlaz& u) { u.FEd = 0, u.hf = 900; }},
        {"an absurd length", "--set lc=1e300", 1, [](TUlaz& u) { u.lc = 1e300; }},
    };
    for (const Case& c : cases) {
        test::TTempDir dir;
        const std::string file = dir.File("skica.png");
        int status = 0;
        test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" TRAMVEL_CLI_PATH "' " +
                             std::string(c.sets) + " --png-sketch '" + file + "' >/dev/null 2>&1",
                         status);
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(file), "PNG")) << c.name;
        EXPECT_EQ(image.width(), 1200) << c.name;
        EXPECT_EQ(image.height(), ExpectedHeight(c.edit)) << c.name;
    }
}

TEST(CliSketch, FieldThatIsNotANumberWritesNothing) {
    test::TTempDir dir;
    int status = 0;
    test::RunCommand(
        "'" TRAMVEL_CLI_PATH "' --set hc=abc --png-sketch '" + dir.File("s.png") + "' 2>/dev/null", status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

} // namespace
} // namespace tramvel
