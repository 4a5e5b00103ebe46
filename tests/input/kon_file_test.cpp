/*
 * Checks how the input texts are saved to a .kon file and read back, byte by byte where it
 * matters. The KonContent tests work on strings in memory through BuildKonContent and
 * ApplyKonContent; the KonFile tests go through SaveKonFile and LoadKonFile in a temporary folder
 * of their own. Saving merges into what the file already holds, so order, foreign lines and
 * encoding come from the old content. Reading starts from the fields' current state and replaces
 * only what the file gives. Refusals are checked together with their side effects: fields, old
 * bytes and the number of files must stay as they were.
 */
#include "input/kon_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tramvel {
namespace {

namespace fs = std::filesystem;

// The exact bytes of a new file saved from the defaults: CR LF line ends, the texts in registry
// order, then Beton and HMin. RazredIzlozenosti is a registered field too, but at its default it
// is not written. Several tests below build their expected content from this string, so a changed
// default has to be changed here as well.
const std::string DefaultFile = "[Ulaz]\r\nNaziv=Konzola K1\r\nBrKom=1\r\nFEd=400\r\nHEd=60\r\nfyk=500\r\n"
                                "gc=1,5\r\ngs=1,15\r\nacc=1,0\r\ncnom=35\r\ndg=16\r\nb=400\r\nhcol=400\r\n"
                                "hc=550\r\nhf=300\r\nlc=400\r\nac=250\r\nap=150\r\nbp=300\r\nhb=20\r\n"
                                "HGore=600\r\nHDolje=600\r\nBeton=2\r\nHMin=1\r\n";

// Gives each test an empty folder of its own, so that counting its entries shows whether a save
// left a temporary file behind.
class KonFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, which is why the pattern is a string that can be
        // written to and must end in them. Dir is set only after that has succeeded, because
        // TearDown deletes whatever Dir names with everything in it.
        std::string pattern = (fs::temp_directory_path() / "tramvel-kon-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string PathOf(const std::string& name) const { return (Dir / name).string(); }
    // Binary mode keeps CR LF and the bytes of code page 1250 as they are on disk. A file that
    // cannot be opened reads as an empty string.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary, so it is closed at the end of the statement and the bytes are
    // written out before the next call reads the file. Old content is cut off, not appended to.
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Folders count as entries too, but what is inside them does not.
    std::size_t FilesInDir() const {
        return std::distance(fs::directory_iterator(Dir), fs::directory_iterator());
    }

    fs::path Dir;
};

TEST_F(KonFile, SavingTheDefaultsWritesTheTwentyThreeKeysInOrder) {
    const std::string path = PathOf("k1.kon");
    ASSERT_EQ(SaveKonFile(path, TFieldTexts{}), std::nullopt);
    EXPECT_EQ(ReadBytes(path), DefaultFile);
}

TEST_F(KonFile, RoundTripKeepsTheTextsAsTyped) {
    TFieldTexts saved;
    // All these letters, the euro sign included, exist in code page 1250; one that did not would
    // make the save fail.
    saved.Text("Naziv") = "Konzola Š-č €";
    saved.Text("gc") = "1.5";
    saved.Text("gs") = "1,15";
    saved.Text("FEd") = "abc"; // a text that does not parse is saved as it is
    // An empty text must come back empty. The object it is loaded into starts with HEd at "60", so
    // a reader that took an empty value for a missing one would fail here.
    saved.Text("HEd") = "";
    // -1 stands for no selection and is written and read like any other number.
    saved.Beton = -1;
    saved.HMin = false;
    const std::string path = PathOf("k.kon");
    ASSERT_EQ(SaveKonFile(path, saved), std::nullopt);

    TFieldTexts loaded;
    ASSERT_EQ(LoadKonFile(path, loaded), std::nullopt);
    EXPECT_EQ(loaded.Texts, saved.Texts);
    EXPECT_EQ(loaded.Beton, -1);
    EXPECT_FALSE(loaded.HMin);
}

TEST_F(KonFile, CodePage1250OnDisk) {
    TFieldTexts fields;
    fields.Text("Naziv") = "Konzola Š-č";
    std::string content;
    ASSERT_EQ(BuildKonContent(fields, "", content), std::nullopt);
    // In code page 1250 the letter Š is the byte 8A and č is E8. The search includes the line ends
    // on both sides, so nothing else may stand on the line.
    EXPECT_NE(content.find("\r\nNaziv=Konzola \x8A-\xE8\r\n"), std::string::npos);

    TFieldTexts loaded;
    // These bytes are not valid UTF-8, so the content is read as code page 1250: 8A 8E E6 E8 F0
    // gives ŠŽćčđ.
    ApplyKonContent("[Ulaz]\r\nNaziv=Stup \x8A\x8E\xE6\xE8\xF0\r\n", loaded);
    EXPECT_EQ(loaded.Text("Naziv"), "Stup ŠŽćčđ");
}

// Each case: file content, then what it does to a window at its defaults.
TEST(KonContent, ReadingRules) {
    // FEd, Beton and HMin are the expected state after reading. The defaults are "400", 2 and
    // true, so a row that shows one of these for a key found in its content means that the value
    // had no effect or was equal to the default.
    const struct {
        const char* Name;
        // A std::string, because one row holds a NUL. Its literal is split after "\0" so that the
        // digit that follows does not become part of the octal escape.
        std::string Content;
        std::string FEd;
        int Beton;
        bool HMin;
    } cases[] = {
        {"only FEd", "[Ulaz]\r\nFEd=450\r\n", "450", 2, true},
        {"LF line ends", "[Ulaz]\nFEd=450\nBeton=4\n", "450", 4, true},
        {"no final line end", "[Ulaz]\r\nFEd=450", "450", 2, true},
        {"names in any case", "[uLAZ]\r\nfed=450\r\nBETON=3\r\nhmin=0\r\n", "450", 3, false},
        {"blanks trimmed", "  [ Ulaz ]  \r\n  FEd  =  4,5e2 \t\r\n", "4,5e2", 2, true},
        {"empty value is a text", "[Ulaz]\r\nFEd=\r\n", "", 2, true},
        {"first of two keys", "[Ulaz]\r\nFEd=1\r\nFEd=2\r\n", "1", 2, true},
        {"other section ignored", "[Drugo]\r\nFEd=1\r\nHMin=0\r\n[Ulaz]\r\nBeton=1\r\n", "400", 1, true},
        {"no section Ulaz", "FEd=1\r\n[Ulaz2]\r\nFEd=2\r\n", "400", 2, true},
        {"empty file", "", "400", 2, true},
        {"HMin=5 checks", "[Ulaz]\r\nHMin=5\r\n", "400", 2, true},
        {"HMin=0 clears", "[Ulaz]\r\nHMin=0\r\n", "400", 2, false},
        {"HMin=-1 checks", "[Ulaz]\r\nHMin=-1\r\nBeton=-1\r\n", "400", -1, true},
        {"Beton=9 selects none", "[Ulaz]\r\nBeton=9\r\n", "400", -1, true},
        {"Beton=7 selects none", "[Ulaz]\r\nBeton=7\r\n", "400", -1, true},
        {"Beton=6", "[Ulaz]\r\nBeton=6\r\n", "400", 6, true},
        {"Beton not an integer", "[Ulaz]\r\nBeton=C30/37\r\n", "400", 2, true},
        {"Beton too big for an integer", "[Ulaz]\r\nBeton=99999999999\r\n", "400", 2, true},
        {"value cut at NUL",
         std::string("[Ulaz]\r\nFEd=45\0"
                     "0\r\nBeton=1\r\n",
                     28),
         "45", 1, true},
        {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[Ulaz]\r\nFEd=1\r\n", "1", 2, true},
        {"comment and junk lines", "; komentar\r\n[Ulaz]\r\n;FEd=1\r\nsmece\r\n=5\r\nFEd=7\r\n", "7", 2,
         true},
    };
    for (const auto& c : cases) {
        TFieldTexts fields;
        ApplyKonContent(c.Content, fields);
        EXPECT_EQ(fields.Text("FEd"), c.FEd) << c.Name;
        EXPECT_EQ(fields.Beton, c.Beton) << c.Name;
        EXPECT_EQ(fields.HMin, c.HMin) << c.Name;
        // No row mentions HEd, so it must keep its default whatever else the content holds.
        EXPECT_EQ(fields.Text("HEd"), "60") << c.Name;
    }
}

// Old Mac editors and some exports end lines in a lone CR: every kind of line end ends a line,
// also mixed in one file.
TEST(KonContent, CrLfAndCrLfAllEndALine) {
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        TFieldTexts fields;
        // InputKeys counts the input keys that were recognised, here FEd and HEd. With a line end
        // that is not understood, the whole content would be one line and the count would not be
        // 2.
        const TKonInfo info = ApplyKonContent("[Ulaz]" + eol + "FEd=500" + eol + "HEd=10" + eol, fields);
        EXPECT_EQ(fields.Text("FEd"), "500") << int(eol.back());
        EXPECT_EQ(fields.Text("HEd"), "10") << int(eol.back());
        EXPECT_EQ(info.InputKeys, 2u);
    }
    TFieldTexts mixed;
    // The two CR before hc are two line ends with an empty line between them, not one line end.
    // The last line has none at all and is still read.
    ApplyKonContent("[Ulaz]\rFEd=1\r\nHEd=2\nb=3\r\rhc=4", mixed);
    EXPECT_EQ(mixed.Text("FEd") + mixed.Text("HEd") + mixed.Text("b") + mixed.Text("hc"), "1234");
}

// Only the first [Ulaz] is read; what else the file holds is named once per section.
TEST(KonContent, SectionsThatAreNotReadAreReported) {
    TFieldTexts fields;
    const TKonInfo info = ApplyKonContent("Verzija=2\r\n[Ulaz]\r\nFEd=410\r\n[Biljeske]\r\nNaziv=Most\r\n"
                                          "[Prazno]\r\n[ulaz]\r\nFEd=999\r\nHEd=1\r\n[Drugo\x1b]\r\nx=1\r\n",
                                          fields);
    EXPECT_EQ(fields.Text("FEd"), "410");
    EXPECT_EQ(fields.Text("HEd"), "60");
    // Naziv=Most stands in [Biljeske]; a key counts only in its own section, so the default name
    // stays.
    EXPECT_EQ(fields.Text("Naziv"), "Konzola K1");
    EXPECT_EQ(KonWarnings(info),
              (std::vector<std::string>{
                  "Ključevi prije odjeljka [Ulaz] se ne čitaju.", "Odjeljak [Biljeske] (redak 4) se ne čita.",
                  "Odjeljak [ulaz] (redak 7) se ponavlja i ne čita se; vrijedi prvi.",
                  "Odjeljak [Drugo\x1b] (redak 10) se ne čita.", // escaped where shown
              }));
    // An empty repeated [Ulaz] is still a second one.
    EXPECT_EQ(KonWarnings(ApplyKonContent("[Ulaz]\nFEd=1\n[Ulaz]\n", fields)),
              std::vector<std::string>{"Odjeljak [Ulaz] (redak 3) se ponavlja i ne čita se; vrijedi prvi."});
    EXPECT_TRUE(KonWarnings(ApplyKonContent("[Ulaz]\nFEd=1\n", fields)).empty());
}

// Missing or unreadable values keep what the window shows, whatever it shows.
TEST(KonContent, DefaultsAreTheCurrentState) {
    // All three start away from their defaults. If an unreadable value fell back to a default
    // instead of the current state, HMin would turn true and Beton would become 2.
    TFieldTexts fields;
    fields.HMin = false;
    fields.Beton = 5;
    fields.Text("HEd") = "77";
    ApplyKonContent("[Ulaz]\r\nHMin=\r\nBeton=x\r\nFEd=1\r\n", fields);
    EXPECT_FALSE(fields.HMin);
    EXPECT_EQ(fields.Beton, 5);
    EXPECT_EQ(fields.Text("HEd"), "77");
    EXPECT_EQ(fields.Text("FEd"), "1");

    // The same with HMin set: together with the part above this shows that unreadable text counts
    // neither as 0 nor as 1.
    fields.HMin = true;
    ApplyKonContent("[Ulaz]\r\nHMin=ne\r\n", fields);
    EXPECT_TRUE(fields.HMin);
}

TEST(KonContent, MergingReplacesInPlaceAppendsAtTheSectionEndAndKeepsTheRest) {
    TFieldTexts fields;
    fields.Text("FEd") = "500";
    fields.Text("Naziv") = "K2";
    // The old content mixes LF and CR LF, spells names in other letter cases, has an FEd in
    // another section and lacks a final line end, so that one merge meets all of these.
    const std::string existing = "; napomena\n"
                                 "[Prije]\n"
                                 "FEd=1\n"
                                 "[ulaz]\r\n"
                                 "fed = 3\r\n"
                                 "Stari=kljuc\r\n"
                                 "HMIN=0\r\n"
                                 "\r\n"
                                 "[Poslije]\r\n"
                                 "x=y";
    std::string content;
    ASSERT_EQ(BuildKonContent(fields, existing, content), std::nullopt);
    // A line whose key is known is rewritten whole, with the registered spelling: "fed = 3"
    // becomes "FEd=500". Missing keys go after the section's last line that is not blank, so the
    // empty line before [Poslije] stays a separator. FEd=1 in [Prije] is not touched, the
    // section's own name keeps its letter case, and every line end becomes CR LF.
    EXPECT_EQ(content, "; napomena\r\n"
                       "[Prije]\r\n"
                       "FEd=1\r\n"
                       "[ulaz]\r\n"
                       "FEd=500\r\n"
                       "Stari=kljuc\r\n"
                       "HMin=1\r\n"
                       "Naziv=K2\r\nBrKom=1\r\nHEd=60\r\nfyk=500\r\ngc=1,5\r\ngs=1,15\r\nacc=1,0\r\n"
                       "cnom=35\r\ndg=16\r\nb=400\r\nhcol=400\r\nhc=550\r\nhf=300\r\nlc=400\r\nac=250\r\n"
                       "ap=150\r\nbp=300\r\nhb=20\r\nHGore=600\r\nHDolje=600\r\nBeton=2\r\n"
                       "\r\n"
                       "[Poslije]\r\n"
                       "x=y\r\n");
}

TEST(KonContent, NodeModelIsWrittenWhenItIsNotTheDefaultOrTheFileNamesIt) {
    // 0 is the default model. In the last row 7 is read as 0, and since the file already names the
    // key, its line is rewritten to 0 instead of being left at 7.
    const struct {
        std::string Existing;
        std::int32_t Model;  // as read from Existing, then saved
        const char* Written; // the key's line after saving, or null when absent
    } cases[] = {
        {"[Ulaz]\r\nFEd=400\r\n", 0, nullptr},                 // an older file stays as it was
        {"[Ulaz]\r\ncvorustupu=1\r\n", 1, "CvorUStupu=1\r\n"}, // any letter case
        {"[Ulaz]\r\nCvorUStupu=7\r\n", 0, "CvorUStupu=0\r\n"}, // not a model: the face
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Existing);
        TFieldTexts fields;
        // The fields come from the same content that is then merged into, as when a file is opened
        // and saved again.
        ApplyKonContent(c.Existing, fields);
        EXPECT_EQ(fields.CvorUStupu, c.Model);
        std::string content;
        ASSERT_EQ(BuildKonContent(fields, c.Existing, content), std::nullopt);
        if (c.Written)
            EXPECT_NE(content.find(c.Written), std::string::npos) << content;
        else
            EXPECT_EQ(content.find("CvorUStupu"), std::string::npos) << content;
    }
    // With no old content the key is written only because the model is not 0, and it comes last,
    // after HMin.
    TFieldTexts model1;
    model1.CvorUStupu = 1;
    std::string content;
    ASSERT_EQ(BuildKonContent(model1, "", content), std::nullopt);
    EXPECT_TRUE(content.ends_with("HMin=1\r\nCvorUStupu=1\r\n")) << content;
}

TEST(KonContent, FileWithoutTheSectionGetsItAppended) {
    std::string content;
    ASSERT_EQ(BuildKonContent(TFieldTexts{}, "[Drugo]\r\na=1\r\n", content), std::nullopt);
    // The new section follows the old lines directly, with no empty line between them.
    EXPECT_EQ(content, "[Drugo]\r\na=1\r\n" + DefaultFile);
}

TEST_F(KonFile, TextOutsideCodePage1250IsRefusedAndNothingIsWritten) {
    // "\xC3" is the first byte of a UTF-8 pair without its second, and gets the same message as a
    // letter outside the code page. A line break is refused because the rest of the text would
    // become a line of its own, here a second FEd. A NUL is refused because a value is cut there
    // on reading.
    const struct {
        const char* Key;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"Naziv", "Konzola → K1",
         "Tekst u polju \"Oznaka elementa\" sadrži znak koji se ne može zapisati u datoteku (kodna stranica "
         "1250)."},
        {"FEd", "中",
         "Tekst u polju \"Vertikalna sila FEd\" sadrži znak koji se ne može zapisati u datoteku (kodna "
         "stranica "
         "1250)."},
        {"gc", "\xC3",
         "Tekst u polju \"Parcijalni koef. betona gama,c\" sadrži znak koji se ne može zapisati u "
         "datoteku (kodna stranica 1250)."},
        {"Naziv", "K1\r\nFEd=1",
         "Tekst u polju \"Oznaka elementa\" sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u "
         "datoteku."},
        {"Naziv",
         std::string("K\0"
                     "1",
                     3),
         "Tekst u polju \"Oznaka elementa\" sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u "
         "datoteku."},
    };
    const std::string path = PathOf("postojeca.kon");
    const std::string before = "[Ulaz]\r\nFEd=123\r\n";
    for (const auto& c : cases) {
        // Written anew for each row, so that a row which damaged the file could not affect the
        // next one.
        WriteBytes(path, before);
        TFieldTexts fields;
        fields.Text(c.Key) = c.Text;
        EXPECT_EQ(SaveKonFile(path, fields), std::optional<std::string>(c.Message));
        EXPECT_EQ(ReadBytes(path), before);
        // One entry means that the refused save left no temporary file beside the old one.
        EXPECT_EQ(FilesInDir(), 1u);
    }
    // The same refusal for a name that does not exist yet: no empty or partial file may appear.
    EXPECT_EQ(SaveKonFile(PathOf("nova.kon"),
                          [] {
                              TFieldTexts f;
                              f.Text("Naziv") = "→";
                              return f;
                          }())
                  .has_value(),
              true);
    EXPECT_FALSE(fs::exists(PathOf("nova.kon")));
}

TEST_F(KonFile, SavingLeavesNoTemporaryFileAndKeepsPermissions) {
    const std::string path = PathOf("k.kon");
    WriteBytes(path, "[Ulaz]\r\nFEd=1\r\n");
    // The file gets a mode of its own before saving, so that a save which puts a new file in its
    // place must carry the permissions over. 0640 lets the owner read and write and the group
    // read.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(SaveKonFile(path, TFieldTexts{}), std::nullopt);
    // The second save merges into the output of the first. The bytes compared below are those
    // after both, so saving again may neither move nor repeat a key.
    ASSERT_EQ(SaveKonFile(path, TFieldTexts{}), std::nullopt);
    EXPECT_EQ(FilesInDir(), 1u);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string expected = DefaultFile;
    // The FEd line is 9 bytes long with its CR LF. It is cut from its usual place and put at
    // offset 8, right after the 8 bytes of "[Ulaz]" and its line end, because the old file had
    // only this key there.
    expected.erase(expected.find("FEd=400\r\n"), 9);
    expected.insert(8, "FEd=400\r\n"); // the key that was there stays in its place
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(KonFile, SavingFailuresAreReportedAndLeaveNoTrace) {
    // A missing folder is reported, not created.
    const std::string noFolder = PathOf("nema/k.kon");
    EXPECT_EQ(SaveKonFile(noFolder, TFieldTexts{}),
              "Datoteka se ne može zapisati (mapa ne postoji): " + noFolder);

    // A folder may bear a .kon name as well. It must survive the attempt, and no temporary file
    // may be left next to it.
    const std::string folder = PathOf("mapa.kon");
    fs::create_directory(folder);
    EXPECT_EQ(SaveKonFile(folder, TFieldTexts{}),
              "Datoteka se ne može zapisati (postoji pod tim imenom, a nije obična datoteka): " + folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(FilesInDir(), 1u);

    const std::string big = PathOf("velika.kon");
    // One byte over the limit. The size of the old file matters even when saving, because its
    // content would have to be merged.
    WriteBytes(big, std::string(MaxKonFileSize + 1, 'x'));
    EXPECT_EQ(SaveKonFile(big, TFieldTexts{}), "Datoteka je prevelika (najviše 1 MB): " + big);
    EXPECT_EQ(fs::file_size(big), MaxKonFileSize + 1);
    // The two entries are the folder made above and the big file itself.
    EXPECT_EQ(FilesInDir(), 2u);
}

TEST_F(KonFile, LoadingFailuresChangeNoField) {
    TFieldTexts fields;
    fields.Text("FEd") = "999";
    const TFieldTexts before = fields;

    const std::string missing = PathOf("nema.kon");
    EXPECT_EQ(LoadKonFile(missing, fields), "Datoteka ne postoji: " + missing);
    // With KeepFields a file that is not there is no error, and the fields stay as they are.
    EXPECT_EQ(LoadKonFile(missing, fields, TMissingKon::KeepFields), std::nullopt);

    const std::string big = PathOf("velika.kon");
    // The content starts with a valid FEd=1 and is only then padded past the limit. Had any of it
    // been applied before the refusal, the comparison of the texts below would show it.
    WriteBytes(big, "[Ulaz]\r\nFEd=1\r\n" + std::string(MaxKonFileSize, ' '));
    EXPECT_EQ(LoadKonFile(big, fields), "Datoteka je prevelika (najviše 1 MB): " + big);

    EXPECT_EQ(LoadKonFile(Dir.string(), fields), "Datoteka se ne može pročitati: " + Dir.string());
    EXPECT_EQ(fields.Texts, before.Texts);

    const std::string justFits = PathOf("puna.kon");
    std::string content = "[Ulaz]\r\nFEd=1\r\n;";
    // Fills the file up to exactly MaxKonFileSize, which is still accepted. The padding continues
    // the line begun with ";", so it is a comment and not a value.
    content += std::string(MaxKonFileSize - content.size(), 'x');
    WriteBytes(justFits, content);
    EXPECT_EQ(LoadKonFile(justFits, fields), std::nullopt);
    EXPECT_EQ(fields.Text("FEd"), "1");
}

TEST_F(KonFile, WhatIsNoTextOrNoInputFileIsRefusedAndChangesNothing) {
    // The strings with NUL bytes need their length given, since a plain literal would end at the
    // first one. The random bytes hold no NUL and pass as text, so they are refused only for the
    // missing section. ApplyKonContent cuts a value at a NUL, but LoadKonFile refuses the whole
    // file.
    const struct {
        std::string Name;
        std::string Bytes;
        bool NotText;       // else: no section [Ulaz],
        bool NoKey = false; // or no input in it
    } cases[] = {
        {"empty", "", false},
        {"random bytes", std::string("\x93\x17\xC4\x01\xFFq", 6), false},
        {"UTF-16 little endian", std::string("\xFF\xFE[\0U\0l\0a\0z\0]\0", 14), true},
        {"UTF-16 big endian", std::string("\xFE\xFF\0[\0U\0l\0a\0z\0]", 14), true},
        {"a NUL inside a value", std::string("[Ulaz]\r\nNaziv=K\0X\r\n", 19), true},
        {"a password file", "root:x:0:0:root:/root:/bin/bash\n", false},
        {"another section only", "[Drugo]\r\nFEd=1\r\n", false},
        // Read as one line, a CR-only file was a section without keys: the default corbel.
        {"no input in [Ulaz]", "[Ulaz]\r\nFed2=500\r\n", false, true},
        {"an empty [Ulaz]", "[Ulaz]\r\n", false, true},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf("k.kon");
        WriteBytes(path, c.Bytes);
        TFieldTexts fields;
        fields.Text("FEd") = "999";
        const TFieldTexts before = fields;
        // NotText decides first, then NoKey; a row with neither set expects the message about the
        // missing section.
        EXPECT_EQ(LoadKonFile(path, fields), c.NotText ? NotTextFileMessage(path)
                                             : c.NoKey ? NoInputKeyMessage(path)
                                                       : NotKonFileMessage(path))
            << c.Name;
        EXPECT_EQ(fields.Texts, before.Texts) << c.Name;
    }
    // The loop takes its expected messages from the same functions as the code under test, so the
    // wording of these two is fixed here.
    EXPECT_EQ(NotKonFileMessage("a.kon"),
              "Datoteka nije ulazna datoteka konzole (nema odjeljka [Ulaz]): a.kon");
    EXPECT_EQ(NoInputKeyMessage("a.kon"), "Datoteka nema nijedan poznat ulazni podatak: a.kon");
}

TEST_F(KonFile, EncodingIsDetectedOnReadingAndKeptOnSaving) {
    // Č is the single byte C8 in code page 1250 and the pair C4 8C in UTF-8. C8 followed by "v" is
    // not valid UTF-8, which tells the first row from the second.
    const struct {
        std::string Name;
        std::string Bytes;
        TKonEncoding Encoding;
    } cases[] = {
        {"code page 1250", "[Ulaz]\r\nNaziv=\xC8vor\r\n", TKonEncoding::Cp1250},
        {"UTF-8 without a mark", "[Ulaz]\r\nNaziv=\xC4\x8Cvor\r\n", TKonEncoding::Utf8},
        {"UTF-8 with a mark", "\xEF\xBB\xBF[Ulaz]\r\nNaziv=\xC4\x8Cvor\r\n", TKonEncoding::Utf8WithBom},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf("k.kon");
        WriteBytes(path, c.Bytes);
        TFieldTexts fields;
        TKonInfo info;
        ASSERT_EQ(LoadKonFile(path, fields, TMissingKon::IsError, &info), std::nullopt) << c.Name;
        EXPECT_EQ(fields.Text("Naziv"), "Čvor") << c.Name;
        EXPECT_EQ(info.Encoding, c.Encoding) << c.Name;
        // Saved back into the same file, then read again: the same encoding and text; a letter
        // code page 1250 cannot hold is refused only there.
        fields.Text("Naziv") = "Čvor ∑";
        // No encoding is passed, so it has to come from the file that is being replaced.
        const auto saved = SaveKonFile(path, fields);
        if (c.Encoding == TKonEncoding::Cp1250) {
            EXPECT_NE(saved, std::nullopt) << c.Name;
            continue;
        }
        ASSERT_EQ(saved, std::nullopt) << c.Name;
        // Looks at the bytes on disk rather than at what the loader reports, so a lost or added
        // byte-order mark would show.
        EXPECT_EQ(DetectKonEncoding(ReadBytes(path)), c.Encoding) << c.Name;
        TFieldTexts again;
        ASSERT_EQ(LoadKonFile(path, again), std::nullopt);
        EXPECT_EQ(again.Text("Naziv"), "Čvor ∑") << c.Name;
    }
    // ASCII only is code page 1250 (which it also is).
    EXPECT_EQ(DetectKonEncoding("[Ulaz]\r\nFEd=1\r\n"), TKonEncoding::Cp1250);
}

// A key of another section is not read where it stands: it is named with the section it
// belongs to, and a file of nothing but such keys is refused, never the default corbel.
TEST_F(KonFile, KeysInTheWrongSectionAreNamedAndNotRead) {
    // The message repeats the key as the file spells it, as with slucaj2, and names both sections.
    // Izradio stands where it belongs and gets no warning. The last row has no usable input, so
    // its hint is not a warning but the end of the refusal.
    const struct {
        const char* Name;
        const char* Bytes;
        std::vector<std::string> Warnings; // of the file read, or the end of the refusal
        const char* Refused = nullptr;
    } cases[] = {
        {"project key in [Ulaz]",
         "[Ulaz]\nFEd=450\nIfcStup=0\n",
         {"Ključ IfcStup u odjeljku [Ulaz] pripada odjeljku [Projekt] i ne čita se."}},
        {"input key in [Projekt]",
         "[Ulaz]\nFEd=450\n[Projekt]\nIzradio=A\nhc=600\n",
         {"Ključ hc u odjeljku [Projekt] pripada odjeljku [Ulaz] i ne čita se."}},
        {"case key in [Ulaz] and [Projekt]",
         "[Ulaz]\nFEd=450\nslucaj2=a;1;1\n[Projekt]\nNaziv1=b\n",
         {"Ključ slucaj2 u odjeljku [Ulaz] pripada odjeljku [Opterecenja] i ne čita se.",
          "Ključ Naziv1 u odjeljku [Projekt] pripada odjeljku [Opterecenja] i ne čita se."}},
        {"keys of both others in [Opterecenja]",
         "[Ulaz]\nFEd=450\n[Opterecenja]\nDatum=1.1.2026.\nb=300\n",
         {"Ključ Datum u odjeljku [Opterecenja] pripada odjeljku [Projekt] i ne čita se.",
          "Ključ b u odjeljku [Opterecenja] pripada odjeljku [Ulaz] i ne čita se."}},
        {"only project keys in [Ulaz]",
         "[Ulaz]\nProjekt=Hala X\n",
         {},
         ". Ključ Projekt u odjeljku [Ulaz] pripada odjeljku [Projekt] i ne čita se."},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf("k.kon");
        WriteBytes(path, c.Bytes);
        TFieldTexts fields;
        TKonInfo info;
        const auto error = LoadKonFile(path, fields, TMissingKon::IsError, &info);
        if (c.Refused) {
            EXPECT_EQ(error, NoInputKeyMessage(path) + c.Refused) << c.Name;
            // The whole object is compared, so project data and load cases must be untouched as
            // well as the texts.
            EXPECT_EQ(fields, TFieldTexts{}) << c.Name;
            continue;
        }
        ASSERT_EQ(error, std::nullopt) << c.Name;
        EXPECT_EQ(KonWarnings(info), c.Warnings) << c.Name;
        EXPECT_EQ(fields.Text("FEd"), "450") << c.Name;
        // Here and below, the fields that misplaced keys would have set must still hold their
        // defaults.
        EXPECT_EQ(fields.Text("hc"), TFieldTexts{}.Text("hc")) << c.Name;
        EXPECT_EQ(fields.Project.IfcStupText, "") << c.Name;
        EXPECT_EQ(fields.Project.Datum, "") << c.Name;
        EXPECT_TRUE(fields.Cases.empty()) << c.Name;
        EXPECT_EQ(fields.Naziv1, "1") << c.Name;
    }
}

TEST_F(KonFile, UnknownKeysAreReportedAndKeptOnSaving) {
    const std::string path = PathOf("k.kon");
    // "hmin" is a known key in another letter case and is not reported. Fed2 is unknown here
    // although SetFieldText accepts FEd2, because the file keeps load cases in a section of their
    // own. Z belongs to another section and is not listed among the unknown keys.
    WriteBytes(path, "[Ulaz]\r\nFEd=450\r\nFed2=1\r\nhmin=0\r\nNapomena=x\r\n[Drugo]\r\nZ=1\r\n");
    TFieldTexts fields;
    TKonInfo info;
    ASSERT_EQ(LoadKonFile(path, fields, TMissingKon::IsError, &info), std::nullopt);
    EXPECT_EQ(info.UnknownKeys, (std::vector<std::string>{"Fed2", "Napomena"}));
    EXPECT_EQ(fields.Text("FEd"), "450");
    // The save merges into the file that was just read, which is how lines that TFieldTexts cannot
    // hold survive.
    ASSERT_EQ(SaveKonFile(path, fields), std::nullopt);
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("Fed2=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Napomena=x\r\n"), std::string::npos);
}

// Python's INI reader reads what we write.
TEST_F(KonFile, AnotherIniReaderReadsTheFile) {
    if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    TFieldTexts fields;
    fields.Text("Naziv") = "Konzola Š-č";
    const std::string path = PathOf("k.kon");
    ASSERT_EQ(SaveKonFile(path, fields), std::nullopt);
    const std::string out = PathOf("out.txt");
    // Setting optionxform to str keeps the letter case of the keys, which configparser would
    // otherwise turn to lower case. The keys are joined in file order, so the comparison checks
    // the order as well.
    const std::string script =
        "import configparser,sys; c=configparser.ConfigParser(); c.optionxform=str; "
        "c.read(sys.argv[1], encoding='cp1250'); s=c['Ulaz']; "
        "open(sys.argv[2],'w',encoding='utf-8').write('|'.join(k+'='+s[k] for k in s))";
    // The script stands in double quotes on the shell's command line, so it may use only single
    // quotes itself and no character that the shell expands there.
    const std::string cmd = "/usr/bin/python3 -c \"" + script + "\" '" + path + "' '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The script writes UTF-8, so the name can be compared with the literal here, although the
    // .kon file holds it in code page 1250.
    EXPECT_EQ(ReadBytes(out),
              "Naziv=Konzola Š-č|BrKom=1|FEd=400|HEd=60|fyk=500|gc=1,5|gs=1,15|acc=1,0|cnom=35|"
              "dg=16|b=400|hcol=400|hc=550|hf=300|lc=400|ac=250|ap=150|bp=300|hb=20|HGore=600|"
              "HDolje=600|Beton=2|HMin=1");
}

} // namespace
} // namespace tramvel
