// Saving and opening the input (.kon), unsaved changes, recent files and dropped files.
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "app/load_case_table.h"
#include "app_fixture.h"
#include "input/kon_file.h"
#include "input/kon_open.h"
#include "input/project_data.h"
#include "input/read_input.h"

namespace tramvel {
namespace {

// Tests the way between the window's fields and .kon files in both directions: the bytes that
// saving writes, what opening puts into the fields, and when the user is asked first. Texts() is
// the common measure: a snapshot is compared with the fields after a file is reopened or refused.
// Opening a file also calculates at once, so an unreadable field is reported by the opening
// itself. It asks about unsaved changes before that, so a test that has edited a field presets the
// answer. The helper returns the raw bytes, or an empty text if the file can't be opened.
std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void. The file
// is not opened in text mode, so \r\n stays as given, and writing by size keeps zero bytes.
void WriteAll(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST_F(WindowTest, SavingTheDefaultsWritesEveryKeyInOrder) {
    seam.SavePaths = {Path("ulaz")}; // typed without the extension
    ASSERT_TRUE(window->SaveInput());
    const std::string text = ReadAll(Path("ulaz.kon"));
    // The whole file is compared, so this also pins what is left out at the defaults: the sections
    // [Projekt] and [Opterecenja] and the key CvorUStupu. Numbers get a decimal comma, Beton is
    // the index in the list and the check box is written as 1.
    EXPECT_EQ(text,
              "[Ulaz]\r\nNaziv=Konzola K1\r\nBrKom=1\r\nFEd=400\r\nHEd=60\r\nfyk=500\r\ngc=1,5\r\ngs=1,15\r\n"
              "acc=1,0\r\ncnom=35\r\ndg=16\r\nb=400\r\nhcol=400\r\nhc=550\r\nhf=300\r\nlc=400\r\nac=250\r\n"
              "ap=150\r\nbp=300\r\nhb=20\r\nHGore=600\r\nHDolje=600\r\nBeton=2\r\nHMin=1\r\n");
    ASSERT_EQ(seam.Dialogs.size(), 1u);
    EXPECT_EQ(seam.Dialogs[0].Filter.toStdString(), "Ulaz konzole (*.kon)");
    EXPECT_EQ(seam.Dialogs[0].DefaultSuffix.toStdString(), "kon");
    EXPECT_TRUE(seam.Messages.empty()) << "no message follows a save";
    EXPECT_EQ(Status(), "");
}

TEST_F(WindowTest, ASavedInputOpensBackAndCalculates) {
    SetField("gc", "1.5");
    SetField("hc", "60O"); // a text that does not read is kept as typed
    window->InputTab()->ConcreteClassList()->setCurrentIndex(5);
    window->InputTab()->HMinBox()->setChecked(false);
    window->InputTab()->NodeModelList()->setCurrentIndex(1);
    const TFieldTexts saved = window->InputTab()->Texts();
    EXPECT_EQ(saved.CvorUStupu, 1);
    seam.SavePaths = {Path("a.kon")};
    ASSERT_TRUE(window->SaveInput());
    EXPECT_FALSE(window->Modified());

    // These values are changed again so that a match after opening can come only from the file,
    // and so that there are unsaved changes to ask about.
    SetField("hc", "550");
    SetField("gc", "1,4");
    window->InputTab()->ConcreteClassList()->setCurrentIndex(0);
    window->InputTab()->NodeModelList()->setCurrentIndex(0);
    seam.Answers = {TAnswer::No}; // do not save the changes
    seam.OpenPaths = {Path("a.kon")};
    window->OpenInput();
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::SaveChanges});
    EXPECT_TRUE(window->InputTab()->Texts() == saved);
    EXPECT_FALSE(window->Modified());
    // It calculated at once: hc does not read.
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Text, "Neispravan broj u polju: Visina konzole na licu stupa hc.");

    // This edit is an unsaved change, so the answer No is preset again. The letter O coming back
    // shows that the field was filled from the file.
    SetField("hc", "550");
    seam.Messages.clear();
    seam.Answers = {TAnswer::No};
    window->OpenFile(Path("a.kon"));
    EXPECT_EQ(Field("hc")->text().toStdString(), "60O");
}

// The group "Podaci o projektu": its texts are unsaved changes, go into the documents with the
// calculation (an empty date is today's), are saved in [Projekt] and open back.
TEST_F(WindowTest, ProjectDataGoIntoTheDocumentsAndTheInputFile) {
    ASSERT_EQ(window->InputTab()->ProjectEdits().size(), static_cast<std::size_t>(ProjectFieldCount));
    SetField("Izradio", "Ivana Horvat");
    // The braces are ordinary text here and have to come back from the file as typed.
    SetField("Projekt", "Hala {fi}");
    SetField("PolozajX", "12,5");
    SetField("Smjer", "90");
    window->InputTab()->IfcStupBox()->setChecked(false);
    EXPECT_TRUE(window->Modified());
    window->Calculate();
    ASSERT_TRUE(window->Design().Done);
    EXPECT_EQ(window->Design().Project.Izradio, "Ivana Horvat");
    EXPECT_EQ(window->Design().Project.Datum, DocumentDate(std::time(nullptr)));
    EXPECT_EQ(window->Design().Project.Polozaj.X, 12.5);
    EXPECT_EQ(window->Design().Project.Polozaj.Smjer, 90);
    EXPECT_FALSE(window->Design().Project.IfcStup);
    const auto& report = window->Design().Report;
    EXPECT_NE(std::find(report.begin(), report.end(), "Izradio: Ivana Horvat"), report.end());

    seam.SavePaths = {Path("p.kon")};
    ASSERT_TRUE(window->SaveInput());
    const TFieldTexts saved = window->InputTab()->Texts();
    SetField("Izradio", "");
    seam.Answers = {TAnswer::No};
    window->OpenFile(Path("p.kon"));
    EXPECT_TRUE(window->InputTab()->Texts() == saved);
    EXPECT_EQ(Field("Projekt")->text().toStdString(), "Hala {fi}");
    EXPECT_FALSE(window->InputTab()->IfcStupBox()->isChecked());

    // A place that does not read stops the calculation at its field.
    SetField("PolozajZ", "4,2 m");
    seam.Messages.clear();
    window->Calculate();
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Text, "Neispravan broj u polju: Položaj Z.");
    // Emptied again, because a place that does not read would stop the next calculation at its own
    // field; an empty one is allowed.
    SetField("PolozajZ", "");

    // A control character stops the calculation at its field.
    SetField("Revizija", QString::fromUtf8("A\tB"));
    seam.Messages.clear();
    window->Calculate();
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Text, "Neispravan tekst u polju: Revizija.");
}

// The table of further load cases: rows added and typed into are designed with case 1, are
// saved in the input file and open back; a bad force names its case; a removed row is gone.
TEST_F(WindowTest, LoadCasesFromTheTableAreDesignedSavedAndOpenBack) {
    TLoadCaseTable* cases = window->InputTab()->LoadCases();
    cases->Naziv1Edit()->setText("stalno");
    cases->AddCase();
    cases->AddCase();
    // The texts keep both rows although they are still blank; only the design leaves a blank row
    // out, as CaseCount shows below.
    EXPECT_TRUE(window->InputTab()->Texts().Cases.size() == 2);
    // The columns are the name, FEd and HEd.
    cases->Table()->item(0, 0)->setText("kočenje");
    cases->Table()->item(0, 1)->setText("300");
    cases->Table()->item(0, 2)->setText("150,5");
    window->Calculate();
    ASSERT_TRUE(window->Design().Done) << seam.LastMessage();
    ASSERT_EQ(window->Design().CaseCount(), 2); // the blank second row is no case
    EXPECT_EQ(window->Design().Cases[1].Naziv, "kočenje");
    EXPECT_EQ(window->Design().Cases[1].HEd, 150.5);
    EXPECT_EQ(window->Design().CaseName(0), "stalno");

    // Row index 1 is load case 3: case 1 stands outside the table, so a row's case number is its
    // index plus 2.
    cases->Table()->item(1, 1)->setText("3x");
    seam.Messages.clear();
    window->Calculate();
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Text, "Neispravan broj u slučaju opterećenja 3: FEd.");

    seam.SavePaths = {Path("c.kon")};
    ASSERT_TRUE(window->SaveInput());
    // The file holds č as the single byte E8, as Windows-1250 does, not as UTF-8. The literal is
    // split after it because a hex escape takes in every hex digit that follows, and the next
    // letter, e, is one. The unreadable 3x is saved as typed.
    EXPECT_NE(ReadAll(Path("c.kon"))
                  .find("[Opterecenja]\r\nNaziv1=stalno\r\nSlucaj2=ko\xE8"
                        "enje;300;150,5\r\n"
                        "Slucaj3=;3x;\r\n"),
              std::string::npos);
    const TFieldTexts saved = window->InputTab()->Texts();
    cases->Table()->setCurrentCell(0, 0);
    cases->RemoveCase();
    // RemoveCase took out the current row, the first one, and the row with 3x moved up into its
    // place.
    EXPECT_EQ(window->InputTab()->Texts().Cases, (std::vector<TCaseTexts>{{"", "3x", ""}}));
    seam.Answers = {TAnswer::No};
    window->OpenFile(Path("c.kon"));
    EXPECT_TRUE(window->InputTab()->Texts() == saved);
    EXPECT_EQ(cases->Table()->rowCount(), 2);
}

TEST_F(WindowTest, OpeningAValidFileShowsTheNewResult) {
    // lc = 500 mm: a corbel that passes (the default one fails its main tie behind the plate).
    WriteAll(Path("b.kon"), "[Ulaz]\r\nFEd=300\r\nlc=500\r\nNaziv=K2\r\n");
    window->OpenFile(Path("b.kon"));
    ASSERT_TRUE(window->Design().Done);
    EXPECT_EQ(window->Design().Input.FEd, 300);
    EXPECT_EQ(window->Design().Input.Naziv, "K2");
    EXPECT_EQ(Field("HEd")->text().toStdString(), "60") << "a key the file lacks is at its default";
    EXPECT_EQ(window->Tabs()->currentIndex(), tabReport);
    // rfind from position 0 tests for a prefix. That tells this verdict from NE ZADOVOLJAVA, which
    // contains the same word further on.
    EXPECT_EQ(Status().rfind("ZADOVOLJAVA", 0), 0u);
    EXPECT_TRUE(seam.Messages.empty());
    EXPECT_EQ(window->RecentFiles(), QStringList{QFileInfo(Path("b.kon")).absoluteFilePath()});
    EXPECT_EQ(window->RecentMenu()->actions().size(), 1);
    EXPECT_TRUE(window->windowTitle().contains("b.kon"));
}

// A file gives the file's corbel: every key it lacks is at its default, as the command line reads
// it, never at what the fields held before (an earlier file, or a value typed and not saved).
TEST_F(WindowTest, APartialFileOpensAsTheCommandLineReadsIt) {
    // The values differ from the defaults, for example b=450 against 400, so anything left over
    // from this file shows after the next one is opened.
    WriteAll(Path("full.kon"), "[Ulaz]\r\nNaziv=Puna\r\nBrKom=6\r\nFEd=500\r\nHEd=80\r\nb=450\r\nhc=600\r\n"
                               "lc=420\r\nac=260\r\nap=160\r\nBeton=3\r\nHMin=0\r\nCvorUStupu=1\r\n"
                               "[Projekt]\r\nProjekt=Hala\r\nIzradio=I. H.\r\n"
                               "[Opterecenja]\r\nNaziv2=Vjetar\r\nFEd2=300\r\nHEd2=90\r\n");
    // One file is short but whole; the other stops in the middle of a line, which the window and
    // the command line have to read the same way.
    const struct {
        const char* Name;
        std::string Bytes;
    } partial[] = {
        {"djelomicna.kon", "[Ulaz]\r\nNaziv=Djelomicna\r\nFEd=300\r\nHEd=50\r\n"},
        {"pola.kon", "[Ulaz]\r\nNaziv=Pola\r\nFEd=4"}, // no line end
    };
    for (const auto& p : partial) {
        window->OpenFile(Path("full.kon"), false);
        ASSERT_TRUE(window->Design().Done) << seam.LastMessage();
        // Makes sure that the full file really reached the fields; otherwise the checks below
        // could hold without proving anything.
        ASSERT_EQ(window->InputTab()->Texts().Text("b"), "450");
        // pola.kon has no HEd, so a leftover 77 would show there in place of the default 60.
        SetField("HEd", "77"); // typed, not saved
        WriteAll(Path(p.Name), p.Bytes);
        seam.Answers = {TAnswer::No};
        window->OpenFile(Path(p.Name));

        // OpenKonFile and ReadInput return something that tests as true on failure, hence
        // ASSERT_FALSE. cli starts at the defaults, and the keys of the file are laid over them.
        TFieldTexts cli;
        ASSERT_FALSE(OpenKonFile(Path(p.Name).toStdString(), cli)) << p.Name;
        EXPECT_TRUE(window->InputTab()->Texts() == cli) << p.Name;
        EXPECT_EQ(cli.Text("b"), TFieldTexts().Text("b"));
        EXPECT_EQ(cli.Beton, TFieldTexts().Beton);
        EXPECT_TRUE(cli.Cases.empty() && cli.Project.Projekt.empty()) << "the project and the cases too";
        TUlaz expected;
        ASSERT_FALSE(ReadInput(cli, expected));
        const TUlaz& shown = window->Design().Input;
        // Only the first pair names its type; the element type of the list is deduced from it, so
        // the others can be bare braces.
        for (const auto& [got, want] : {std::pair{shown.b, expected.b},
                                        {shown.hc, expected.hc},
                                        {shown.lc, expected.lc},
                                        {shown.ac, expected.ac},
                                        {shown.ap, expected.ap},
                                        {shown.FEd, expected.FEd},
                                        {shown.HEd, expected.HEd}})
            EXPECT_EQ(got, want) << p.Name;
        EXPECT_EQ(shown.Beton, expected.Beton) << p.Name;
        EXPECT_EQ(shown.BrKom, expected.BrKom) << p.Name;
        EXPECT_EQ(shown.HMin, expected.HMin) << p.Name;
    }
}

// A file that does not open leaves the file shown before open: its title, fields and results,
// and the status bar says why.
TEST_F(WindowTest, ARefusedOpenKeepsThePreviousFileAndSaysWhy) {
    WriteAll(Path("good.kon"), "[Ulaz]\r\nNaziv=Dobra\r\nFEd=350\r\n");
    WriteAll(Path("bad.kon"), "[Drugo]\r\nFEd=1\r\n");
    window->OpenFile(Path("good.kon"));
    ASSERT_TRUE(window->Design().Done);
    // Taken after the good file has opened, since this is the state that the refusal has to leave
    // alone.
    const QString title = window->windowTitle();
    const std::string status = Status();
    const TFieldTexts texts = window->InputTab()->Texts();
    window->OpenFile(Path("bad.kon"));
    EXPECT_EQ(window->windowTitle(), title);
    // The status keeps the verdict on good.kon; the reason for the refusal goes into a label of
    // its own.
    EXPECT_EQ(Status(), status);
    EXPECT_TRUE(window->InputTab()->Texts() == texts);
    EXPECT_TRUE(window->Design().Done);
    EXPECT_EQ(window->Design().Input.FEd, 350);
    // isHidden looks at the label's own state; isVisible would also be false while the window is
    // not shown.
    EXPECT_FALSE(window->NoteLabel()->isHidden());
    EXPECT_EQ(window->NoteLabel()->text().indexOf("Datoteka nije otvorena: "), 0);
    EXPECT_NE(window->NoteLabel()->text().indexOf(Path("bad.kon")), -1);
    // The next verdict clears the note.
    window->Calculate();
    EXPECT_TRUE(window->NoteLabel()->isHidden());
}

// "Novi" (Ctrl+N): asks about unsaved changes, then every input at its default and no file.
TEST_F(WindowTest, NewGivesTheDefaultCorbelAfterAsking) {
    WriteAll(Path("n.kon"), "[Ulaz]\r\nNaziv=Stara\r\nb=450\r\n[Opterecenja]\r\nFEd2=10\r\n");
    window->OpenFile(Path("n.kon"));
    SetField("hc", "610");
    seam.Answers = {TAnswer::Cancel};
    window->Action("new")->trigger();
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::SaveChanges});
    EXPECT_EQ(Field("hc")->text().toStdString(), "610") << "cancelled: nothing changes";
    seam.Answers = {TAnswer::No};
    // The second try goes through the keyboard, and a shortcut works only in an active window.
    ShowActive();
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(window->InputTab()->Texts() == TFieldTexts());
    EXPECT_FALSE(window->Modified());
    EXPECT_TRUE(window->CurrentFile().isEmpty());
    // Qt replaces [*] with its mark for unsaved changes only on the screen; windowTitle returns
    // the text as it was set.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("bez naziva[*] – Tramvel"));
    // Saving now asks for a name.
    seam.SavePaths = {Path("novi.kon")};
    ASSERT_TRUE(window->SaveInput());
    EXPECT_EQ(seam.Dialogs.size(), 1u);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("novi.kon[*] – Tramvel"));
}

// Ctrl+S saves into the file that has a name, without a dialog; Ctrl+Shift+S always asks.
TEST_F(WindowTest, QuickSaveWritesTheNamedFileAndSaveAsAsks) {
    WriteAll(Path("q.kon"), "[Ulaz]\r\nFEd=300\r\n");
    window->OpenFile(Path("q.kon"));
    ShowActive();
    SetField("FEd", "320");
    // The key goes to the edit box, as when the user is still typing there, and the shortcut has
    // to reach the window from it.
    QTest::keyClick(Field("FEd"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(seam.Dialogs.empty());
    EXPECT_TRUE(seam.Questions.empty()) << "its own file is replaced without asking";
    EXPECT_FALSE(window->Modified());
    EXPECT_NE(ReadAll(Path("q.kon")).find("FEd=320"), std::string::npos);

    seam.SavePaths = {Path("kopija.kon")};
    QTest::keyClick(Field("FEd"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(seam.Dialogs.size(), 1u);
    EXPECT_EQ(seam.Dialogs[0].PresetName.toStdString(), "q.kon");
    EXPECT_TRUE(QFileInfo::exists(Path("kopija.kon")));
    // Saving under another name makes the copy the current file, so a later Ctrl+S writes there.
    EXPECT_EQ(window->CurrentFile(), QFileInfo(Path("kopija.kon")).absoluteFilePath());
}

TEST_F(WindowTest, AClassOutOfRangeSelectsNoneAndTheDesignRefusesIt) {
    WriteAll(Path("c.kon"), "[Ulaz]\r\nBeton=9\r\nHMin=5\r\n");
    // Unchecked first, so that the check mark can come only from the file, where HMin is 5. The
    // change also counts as unsaved, hence the preset No.
    window->InputTab()->HMinBox()->setChecked(false);
    seam.Answers = {TAnswer::No};
    window->OpenFile(Path("c.kon"));
    // -1 means that no entry is selected. This keeps 9 from quietly turning into some other class,
    // and the design can refuse it.
    EXPECT_EQ(window->InputTab()->ConcreteClassList()->currentIndex(), -1);
    EXPECT_TRUE(window->InputTab()->HMinBox()->isChecked());
    EXPECT_FALSE(window->Design().Done);
    // Named when the file opens, as the command line names it.
    EXPECT_EQ(Status(), "Greška u ulaznim podacima: Neispravan razred betona (Beton).");
    EXPECT_NE(seam.LastMessage().find("Neispravan razred betona (Beton)"), std::string::npos);
}

TEST_F(WindowTest, AFileThatCannotBeOpenedChangesNoField) {
    WriteAll(Path("other.kon"), "[Drugo]\r\nFEd=1\r\n");
    // The length is given because a string made from the literal alone would end at the zero byte.
    WriteAll(Path("binary.kon"), std::string("[Ulaz]\r\nFEd=1\0\r\n", 17));
    QDir(dir.path()).mkdir("folder.kon");
    const TFieldTexts before = window->InputTab()->Texts();
    // Four ways to fail: no such file, no section [Ulaz], a zero byte in the text, and a folder
    // whose name ends in .kon.
    for (const char* name : {"missing.kon", "other.kon", "binary.kon", "folder.kon"}) {
        seam.Messages.clear();
        window->OpenFile(Path(name));
        ASSERT_EQ(seam.Messages.size(), 1u) << name;
        EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Error);
        EXPECT_NE(seam.Messages[0].Text.find(Path(name).toStdString()), std::string::npos)
            << seam.Messages[0].Text;
        EXPECT_EQ(seam.Messages[0].Text.back(), '.');
        EXPECT_TRUE(window->InputTab()->Texts() == before) << name;
        EXPECT_FALSE(window->Design().Done) << "nothing was calculated";
    }
}

TEST_F(WindowTest, WhatTheFileHoldsUnreadIsListedOnceBeforeTheCalculationAsTheCommandLineNamesIt) {
    WriteAll(Path("d.kon"), "[Ulaz]\r\nFEd=410\r\nBoja=plava\r\nfed=5\r\nInvestitor=Ivo\r\n"
                            "[Projekt]\r\nHEd=3\r\n[Ulaz]\r\nFEd=1\r\n");
    window->OpenFile(Path("d.kon"));
    ASSERT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(seam.Messages[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(seam.Messages[0].Text,
              "Datoteka je otvorena; ono što se ne čita, spremanje zadržava:\n"
              "Nepoznat ključ u datoteci: Boja.\n"
              "Ključ Investitor u odjeljku [Ulaz] pripada odjeljku [Projekt] i ne čita se.\n"
              "Ključ HEd u odjeljku [Projekt] pripada odjeljku [Ulaz] i ne čita se.\n"
              "Ključ fed se u odjeljku [Ulaz] ponavlja; vrijedi prvi redak.\n"
              "Odjeljak [Ulaz] (redak 8) se ponavlja i ne čita se; vrijedi prvi.");
    EXPECT_EQ(window->InputTab()->Texts().Text("FEd"), "410");
    EXPECT_TRUE(window->Design().Done);

    // Saving into the file keeps them.
    seam.Answers = {TAnswer::Yes}; // replace the existing file
    seam.SavePaths = {Path("d.kon")};
    // Save As asks about replacing even the file that is open, while a plain save into it does
    // not.
    ASSERT_TRUE(window->SaveInputAs());
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::ReplaceFile});
    EXPECT_NE(ReadAll(Path("d.kon")).find("Boja=plava"), std::string::npos);
}

TEST_F(WindowTest, SavingOverAFileAsksAndNoKeepsIt) {
    WriteAll(Path("e.kon"), "[Ulaz]\r\nFEd=1\r\n");
    // The chosen name e has to become e.kon before the check, or the existing file would not be
    // noticed.
    seam.SavePaths = {Path("e")};
    seam.Answers = {TAnswer::No};
    EXPECT_FALSE(window->SaveInput());
    EXPECT_EQ(seam.Questions, std::vector<TQuestion>{TQuestion::ReplaceFile});
    EXPECT_EQ(ReadAll(Path("e.kon")), "[Ulaz]\r\nFEd=1\r\n");
}

TEST_F(WindowTest, UnsavedChangesAreNeverLostSilently) {
    EXPECT_FALSE(window->Modified());
    SetField("FEd", "420");
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(window->isWindowModified());
    WriteAll(Path("f.kon"), "[Ulaz]\r\nFEd=300\r\n");

    // Cancel: nothing opens, the typed value stays.
    seam.Answers = {TAnswer::Cancel};
    window->OpenInput();
    EXPECT_TRUE(seam.Dialogs.empty());
    EXPECT_EQ(Field("FEd")->text().toStdString(), "420");

    // Cancel on closing keeps the window.
    window->show();
    seam.Answers = {TAnswer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    // Yes saves first (here the save dialog is cancelled, so nothing else happens either).
    seam.Answers = {TAnswer::Yes};
    // No path is preset, so the save does not happen and the opening is dropped with it; otherwise
    // 420 would be lost.
    window->OpenFile(Path("f.kon"));
    EXPECT_EQ(Field("FEd")->text().toStdString(), "420");

    // Yes with a file name saves, then opens.
    seam.Answers = {TAnswer::Yes};
    seam.SavePaths = {Path("saved.kon")};
    window->OpenFile(Path("f.kon"));
    // 420 in the saved file and 300 in the field show the order: the save comes first, then the
    // opening.
    EXPECT_NE(ReadAll(Path("saved.kon")).find("FEd=420\r\n"), std::string::npos);
    EXPECT_EQ(Field("FEd")->text().toStdString(), "300");
    EXPECT_FALSE(window->Modified());

    // No changes: no question on closing.
    seam.Questions.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(seam.Questions.empty());
}

TEST_F(WindowTest, ADroppedKonFileIsOpened) {
    WriteAll(Path("g.kon"), "[Ulaz]\r\nFEd=350\r\n");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Path("g.kon"))});
    const QPoint at(100, 100);
    // The events are built and sent directly, without a real drag. They only point to the mime
    // data, which has to live as long as they do.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(window->Design().Input.FEd, 350);

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(Path("g.txt"))});
    // The refusal has to come at this first event: Qt sends no drop to a widget that did not
    // accept the drag.
    QDragEnterEvent refused(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(WindowTest, TheRecentFilesMenuOpensAFile) {
    for (const char* name : {"1.kon", "2.kon", "3.kon", "4.kon", "5.kon", "6.kon"}) {
        WriteAll(Path(name), "[Ulaz]\r\nNaziv=" + std::string(name) + "\r\n");
        window->OpenFile(Path(name));
    }
    // Six files were opened and five are kept, so the menu reads 6, 5, 4, 3, 2 and 1.kon has
    // dropped out.
    QList<QAction*> items = window->RecentMenu()->actions();
    ASSERT_EQ(items.size(), MaxRecentFiles);
    EXPECT_TRUE(items[0]->text().contains("6.kon  ("));
    EXPECT_TRUE(items[4]->text().contains("2.kon  ("));
    // items[2] is 4.kon. Opening it gives the order 4, 6, 5, 3, 2, which puts 3.kon at index 3 for
    // the step below.
    items[2]->trigger();
    EXPECT_EQ(window->Design().Input.Naziv, "4.kon");
    // The actions are asked for again, because the menu has changed since items was filled.
    EXPECT_TRUE(window->RecentMenu()->actions()[0]->text().contains("4.kon  ("));

    // A file gone since leaves the list with the error.
    QFile::remove(Path("3.kon"));
    seam.Messages.clear();
    ASSERT_TRUE(window->RecentMenu()->actions()[3]->text().contains("3.kon  ("));
    window->RecentMenu()->actions()[3]->trigger();
    EXPECT_EQ(seam.Messages.size(), 1u);
    EXPECT_EQ(window->RecentFiles().size(), MaxRecentFiles - 1);
    EXPECT_FALSE(window->RecentFiles().contains(QFileInfo(Path("3.kon")).absoluteFilePath()));
}

} // namespace
} // namespace tramvel
