// tramvel-cli --dxf, --emf-*, --png-*, --svg-*, --docx, --pdf: the drawing and report outputs, also without a
// display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../drawing/drawing_fixture.h"

namespace tramvel {
namespace {

// Returns at most n bytes. A shorter file gives a shorter string and one that cannot be opened an
// empty string, so callers must check the length before cutting at an offset. Binary mode keeps
// the line ends as written.
std::string Head(const std::string& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

// The DXF writer's warning reaches the user: a label with a character DXF cannot write is drawn
// with U+FFFD, said on standard error; the run still succeeds.
TEST(CliDrawing, ACharacterTheDxfCannotWriteIsWarnedOf) {
    test::TTempDir dir;
    // The second label ends in U+1F600, which lies above U+FFFF.
    const struct {
        const char* label;
        bool warned;
    } cases[] = {
        {"K1", false},
        {"K1 \xF0\x9F\x98\x80", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int status = 0;
        const std::string errFile = dir.File("stderr.txt");
        // The single quotes keep a label with a space as one shell argument, so a label added here
        // must not contain a single quote itself.
        test::RunCommand("'" TRAMVEL_CLI_PATH "' --set lc=500 --set 'Naziv=" + std::string(c.label) +
                             "' --dxf '" + dir.File("n.dxf") + "' 2>'" + errFile + "'",
                         status);
        const std::string err = Head(errFile, 100000);
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(err.find("Nacrt DXF: znakovi izvan U+FFFF") != std::string::npos, c.warned) << err;
        // The file holds the replacement as the seven characters \U+FFFD, not as an encoded
        // character. It must appear exactly when the warning does.
        EXPECT_EQ(Head(dir.File("n.dxf"), 1000000).find("\\U+FFFD") != std::string::npos, c.warned);
    }
}

TEST(CliDrawing, WritesEveryDrawingOutputWithoutADisplay) {
    test::TTempDir dir;
    // The expected bytes start at offset at: 40 for EMF, whose signature sits inside its header
    // record, and 1 for PNG, which skips the non-ASCII byte before the letters.
    struct Case {
        const char* option;
        const char* file;
        std::size_t at;
        std::string head;
    };
    const Case cases[] = {
        {"--dxf", "nacrt.dxf", 0, "0\r\nSECTION\r\n2\r\nHEADER\r\n"},
        {"--emf-model", "model.emf", 40, " EMF"},
        {"--emf-drawing", "nacrt.emf", 40, " EMF"},
        {"--png-model", "model.png", 1, "PNG"},
        {"--png-drawing", "nacrt.png", 1, "PNG"},
        {"--svg-model", "model.svg", 0, "<?xml"},
        {"--svg-drawing", "nacrt.svg", 0, "<?xml"},
        {"--docx", "izvjestaj.docx", 0, "PK\x03\x04"},
        {"--pdf", "izvjestaj.pdf", 0, "%PDF-"},
    };
    // lc = 500 mm: a corbel that passes, so the status line reads ZADOVOLJAVA.
    std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" TRAMVEL_CLI_PATH "' --set lc=500";
    // One run writes all nine outputs, with the display and Qt platform variables removed, so a
    // desktop session cannot help the test to pass.
    for (const Case& c : cases) cmd += std::string(" ") + c.option + " '" + dir.File(c.file) + "'";
    int status = 0;
    const std::string errFile = dir.File("stderr.txt");
    const std::string out = test::RunCommand(cmd + " 2>'" + errFile + "'", status);
    const std::string err = Head(errFile, 100000);
    ASSERT_EQ(status, 0) << out << err;
    EXPECT_EQ(out.rfind("ZADOVOLJAVA", 0), 0u) << out; // only the status line
    // The first line break must be the last character, so there is exactly one line. Empty output
    // would pass this comparison, npos being equal to 0 - 1, but it fails the check above.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    EXPECT_EQ(err.find("QStandardPaths"), std::string::npos) << err; // no toolkit noise
    EXPECT_EQ(err.find("qt."), std::string::npos) << err;
    for (const Case& c : cases) {
        const std::string head = Head(dir.File(c.file), c.at + c.head.size());
        // Stops the test before substr, which throws when the offset lies beyond the end of a
        // short or absent file.
        ASSERT_GE(head.size(), c.at + c.head.size()) << c.file;
        EXPECT_EQ(head.substr(c.at), c.head) << c.file;
    }
    EXPECT_EQ(test::QpdfProblems(dir.File("izvjestaj.pdf")), "");
}

TEST(CliDrawing, RejectedDesignWritesNoDrawing) {
    test::TTempDir dir;
    int status = 0;
    // Standard error goes to /dev/null and not to a file in dir, because the directory must end up
    // empty.
    test::RunCommand("'" TRAMVEL_CLI_PATH "' --set FEd=0 --dxf '" + dir.File("n.dxf") + "' --png-model '" +
                         dir.File("m.png") + "' 2>/dev/null",
                     status);
    // The status is in the form wait() gives, so the exit code has to be extracted before it is
    // compared with 1.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

} // namespace
} // namespace tramvel
