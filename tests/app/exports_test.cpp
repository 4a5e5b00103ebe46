// The export commands: their guard, dialogs, file names and closing messages.
#include <QFile>

#include "app_fixture.h"

namespace tramvel {
namespace {

// Runs the window's four export commands and checks both what they ask and what they leave on
// disk. A command first needs a finished design, then asks about stale results, then for a path,
// and once more before it replaces a file; only after that does it write and report. The seam
// takes its replies from preset lists, where an empty list means a cancelled dialog or the answer
// No. The helper reads the first bytes of a result and gives an empty text if the file can't be
// opened.
std::string Head(const QString& path, int n) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n).toStdString();
}

// One row per export, so that the four commands pass through the same checks.
struct TExportCase {
    void (TFormMain::*Command)();
    const char* Filter;
    const char* Suffix;
    // A .docx begins with the signature of a ZIP archive, because that is its container.
    const char* Magic; // how the written file begins
    bool Opened;       // handed to the desktop's program afterwards
};

const TExportCase ExportCases[] = {
    {&TFormMain::ExportReport, "Word dokument (*.docx)", "docx", "PK\x03\x04", true},
    {&TFormMain::ExportPdf, "PDF dokument (*.pdf)", "pdf", "%PDF", true},
    {&TFormMain::ExportDxf, "AutoCAD DXF (*.dxf)", "dxf", "0\r\nSECTION", false},
    {&TFormMain::ExportIfc, "IFC4 (*.ifc)", "ifc", "ISO-10303-21;", false},
};

TEST_F(WindowTest, BeforeTheFirstCalculationEveryExportOnlyWarns) {
    for (const TExportCase& c : ExportCases) {
        seam.Messages.clear();
        (window.get()->*c.Command)();
        ASSERT_EQ(seam.Messages.size(), 1u) << c.Suffix;
        EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Warning);
        EXPECT_EQ(seam.Messages[0].Text, "Najprije pokrenite proračun (bez grešaka u ulaznim podacima).");
    }
    // The guard comes before the dialog: nobody is asked for a file name that could not be used.
    EXPECT_TRUE(seam.Dialogs.empty());
    EXPECT_TRUE(seam.Questions.empty());
}

TEST_F(WindowTest, EachExportProposesTheLabelWritesTheFileAndNamesIt) {
    window->Calculate();
    for (const TExportCase& c : ExportCases) {
        seam.Messages.clear();
        seam.Dialogs.clear();
        seam.Opened.clear();
        const QString chosen = Path(QString("izlaz_") + c.Suffix); // typed without extension
        // The window has to add the extension itself: izlaz_dxf is chosen and izlaz_dxf.dxf must
        // be written.
        const QString written = chosen + "." + c.Suffix;
        seam.SavePaths = {chosen};
        (window.get()->*c.Command)();

        ASSERT_EQ(seam.Dialogs.size(), 1u);
        EXPECT_EQ(seam.Dialogs[0].Filter.toStdString(), c.Filter);
        EXPECT_EQ(seam.Dialogs[0].DefaultSuffix.toStdString(), c.Suffix);
        EXPECT_EQ(seam.Dialogs[0].PresetName.toStdString(), std::string("Konzola K1.") + c.Suffix);
        // Only as many bytes are read as the signature has. strlen can count them because none of
        // the signatures contains a zero byte.
        EXPECT_EQ(Head(written, static_cast<int>(std::strlen(c.Magic))), c.Magic) << c.Suffix;
        ASSERT_EQ(seam.Messages.size(), 1u) << c.Suffix;
        EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Information);
        EXPECT_NE(seam.Messages[0].Text.find(written.toStdString()), std::string::npos)
            << seam.Messages[0].Text;
        EXPECT_EQ(seam.Opened, c.Opened ? std::vector<QString>{written} : std::vector<QString>{}) << c.Suffix;
    }
}

TEST_F(WindowTest, ClosingMessagesOfTheExports) {
    window->Calculate();
    const struct {
        void (TFormMain::*Command)();
        const char* Name;
        std::string Message;
    } cases[] = {
        {&TFormMain::ExportReport, "r.docx", "Izvještaj je spremljen: " + Path("r.docx").toStdString()},
        {&TFormMain::ExportDxf, "n.dxf",
         "DXF je spremljen:\n" + Path("n.dxf").toStdString() +
             "\nJedinice: mm, mjerilo ispisa 1:25, format A4"},
        {&TFormMain::ExportIfc, "m.ifc", "IFC je spremljen:\n" + Path("m.ifc").toStdString()},
    };
    for (const auto& c : cases) {
        // These names already have their extension, and the messages show that it is not added
        // twice.
        seam.SavePaths = {Path(c.Name)};
        (window.get()->*c.Command)();
        EXPECT_EQ(seam.LastMessage(), c.Message);
    }
}

TEST_F(WindowTest, CancellingOrRefusingToReplaceWritesNothing) {
    window->Calculate();
    window->ExportDxf(); // the dialog is cancelled
    EXPECT_TRUE(seam.Messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The existing file has the full name n.dxf, so the chosen n meets it only once the extension
    // is added.
    QFile old(Path("n.dxf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    seam.SavePaths = {Path("n")}; // the extension is added before the check
    seam.Answers = {TAnswer::No};
    window->ExportDxf();
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::ReplaceFile});
    EXPECT_EQ(Head(Path("n.dxf"), 10), "old");
    EXPECT_TRUE(seam.Messages.empty());
}

TEST_F(WindowTest, AnExportThatCannotWriteShowsTheErrorOnly) {
    window->Calculate();
    seam.SavePaths = {Path("no/such/folder/k.ifc")};
    window->ExportIfc();
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Error);
    // The reason, and the path whole on the last line, with no full stop stuck to it.
    EXPECT_EQ(
        seam.Messages[0].Text,
        ("Datoteka se ne može zapisati (mapa ne postoji):\n" + Path("no/such/folder/k.ifc")).toStdString());
}

TEST_F(WindowTest, AnExportOfStaleResultsAsksFirst) {
    window->Calculate();
    SetField("FEd", "500");
    // A path is ready, so a missing question would show up as a dialog and a written file.
    seam.SavePaths = {Path("k.ifc")};
    window->ExportIfc(); // the answer is No
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::ExportStale});
    EXPECT_TRUE(seam.Dialogs.empty());
    EXPECT_FALSE(QFileInfo::exists(Path("k.ifc")));
}

TEST_F(WindowTest, ThePresetNameIsSafeForEveryFileSystem) {
    const struct {
        const char* Label;
        const char* Preset;
    } cases[] = {{"", "Konzola.dxf"}, {"K1/2: \"A\"", "K1_2_ _A_.dxf"}};
    // An empty label falls back to Konzola. In the second label the slash, the colon and both
    // quotes each become an underscore while the space stays, which gives K1_2_ _A_.
    for (const auto& c : cases) {
        SetField("Naziv", c.Label);
        window->Calculate();
        seam.Dialogs.clear();
        // No path is preset, so the dialog is recorded with its proposed name and then cancelled.
        window->ExportDxf();
        ASSERT_EQ(seam.Dialogs.size(), 1u);
        EXPECT_EQ(seam.Dialogs[0].PresetName.toStdString(), c.Preset);
    }
}

} // namespace
} // namespace tramvel
