// tramvel-cli --batch: sheets in, per-corbel files and the summary out, read back with Python's
// csv module as a spreadsheet user's script would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp1250.h"
#include "base/file_io.h"
#include "base/number_text.h"
#include "batch/batch_run.h"
#include "batch/batch_summary.h"
#include "cli/cli_outputs.h"
#include "cli/cli_run.h"
#include "engine/konzola.h"

namespace tramvel {
namespace {

namespace fs = std::filesystem;
using Table = std::vector<std::vector<std::string>>;

class Batch : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tramvel-batch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Sheet = (Dir / "konzole.csv").string();
        Out = (Dir / "rezultati").string();
    }
    void TearDown() override { fs::remove_all(Dir); }

    void WriteSheet(const std::string& bytes) const { std::ofstream(Sheet, std::ios::binary) << bytes; }

    int Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int status = RunCli(args, out, err);
        Stdout = out.str();
        Stderr = err.str();
        return status;
    }
    int RunBatch(std::vector<std::string> outputs = {}) {
        std::vector<std::string> args = {"--batch", Sheet, "--out", Out};
        args.insert(args.end(), outputs.begin(), outputs.end());
        return Run(args);
    }

    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> FilesIn(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(e.path(), folder).string());
        return names;
    }

    // The summary as Python's csv module reads it (UTF-8 with the mark, the given delimiter).
    Table SummaryByPython(char delimiter) const {
        const fs::path script = Dir / "read_summary.py";
        std::ofstream(script) << "import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    json.dump(list(csv.reader(f, delimiter=sys.argv[2])), sys.stdout)\n";
        const std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + Out + "/sazetak.csv' '" +
                                std::string(1, delimiter) + "'";
        FILE* p = popen(cmd.c_str(), "r");
        std::string text;
        std::array<char, 4096> buf;
        for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) text.append(buf.data(), n);
        EXPECT_EQ(pclose(p), 0) << cmd;
        return nlohmann::json::parse(text).get<Table>();
    }

    fs::path Dir;
    std::string Sheet, Out, Stdout, Stderr;
};

// The largest utilisation in % of a design, as the summary writes it.
std::string UtilOf(double fed, double hed, char decimal) {
    TKonzola k;
    k.Input.FEd = fed;
    k.Input.HEd = hed;
    k.Input.lc = 500;
    k.Run();
    std::string s = FmtFixed(1, k.Res.MaxUtil * 100);
    for (char& c : s)
        if (c == DecimalSeparator()) c = decimal;
    return s;
}

const std::vector<std::string> SummaryHeader = {
    "Naziv",
    "Ocjena",
    "Poruka",
    "Iskorištenost [%]",
    "Glavna armatura",
    "Horizontalne spone",
    "Vertikalne spone",
    "BrKom",
    "Čelik 1 kom [kg]",
    "Čelik ukupno [kg]",
    "Beton ukupno [m3]",
    "Upozorenja",
    "Datoteke",
};

// The GlobalIds of an IFC file: the first attribute of every rooted entity.
std::set<std::string> GlobalIdsOf(const std::string& text) {
    static const std::regex id(R"(=IFC[A-Z0-9]+\('([0-9A-Za-z_$]{22})')");
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    return ids;
}

TEST_F(Batch, EveryRowDesignedOrReportedAndTheSummaryReadsBack) {
    // lc = 500 mm: the default corbel's tie fails behind the bearing plate, a longer corbel passes.
    const std::string rows = "Naziv;FEd;HEd;lc\r\n"
                             "K1;400;60;500\r\n"
                             "\"K;1 \"\"lijevi\"\"\";350,5;50;500\r\n"
                             "Nula;0;60;500\r\n"
                             "Slovo;4x0;60;500\r\n"
                             "k1;400;60;500\r\n"
                             "../a/b:c*..;400;60;500\r\n"
                             "Kratki;400;60\r\n"
                             "Čvor Š;380;40;500\r\n";
    std::string commas = rows;
    for (char& c : commas) c = c == ';' ? ',' : c == ',' ? '.' : c;
    struct Case {
        const char* name;
        std::string bytes;
        char separator;
        char decimal;
    } cases[] = {
        {"code page 1250, semicolons, decimal commas", *Utf8ToCp1250(rows), ';', ','},
        {"UTF-8 with the mark", "\xEF\xBB\xBF" + rows, ';', ','},
        {"UTF-8, commas, points", commas, ',', '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Out);
        fs::remove(Dir / "read_summary.py");
        WriteSheet(c.bytes);
        EXPECT_EQ(RunBatch({"--json", "--report", "--ifc"}), ExitRejected) << Stderr;
        EXPECT_EQ(Stdout, "Konzola: 8, zadovoljava: 5, ne zadovoljava: 0, greška: 3\n");
        // Progress: one line per row, since standard error is not a terminal here.
        EXPECT_EQ(Stderr.rfind("1/8 K1: ZADOVOLJAVA (99" + std::string(1, c.decimal) + "1 %)\n", 0), 0u);
        EXPECT_NE(Stderr.find("\n3/8 Nula: GREŠKA - Vertikalna sila FEd mora biti veća od 0.\n"),
                  std::string::npos);
        EXPECT_EQ(std::count(Stderr.begin(), Stderr.end(), '\n'), 8);

        // Files only inside the output folder, under safe and unique names, none for a failed row.
        const std::string k1 = std::string("K") + c.separator + "1 _lijevi_";
        std::set<std::string> expected = {"konzole.csv", "rezultati", "rezultati/sazetak.csv"};
        for (const std::string& stem :
             {std::string("K1"), k1, std::string("k1_2"), std::string("_a_b_c_"), std::string("Čvor Š")})
            for (const char* ext : {".json", ".txt", ".ifc"}) expected.insert("rezultati/" + stem + ext);
        EXPECT_EQ(FilesIn(Dir), expected);

        const std::string summary = ReadBytes(fs::path(Out) / "sazetak.csv");
        EXPECT_EQ(summary.rfind("\xEF\xBB\xBFNaziv", 0), 0u);
        const Table t = SummaryByPython(c.separator);
        ASSERT_EQ(t.size(), 9u);
        EXPECT_EQ(t[0], SummaryHeader);
        auto files = [](const std::string& stem) {
            return stem + ".json | " + stem + ".txt | " + stem + ".ifc";
        };
        struct Row {
            std::string naziv, verdict, message, util, files;
        } want[] = {
            {"K1", "ZADOVOLJAVA", "", UtilOf(400, 60, c.decimal), files("K1")},
            {std::string("K") + c.separator + "1 \"lijevi\"", "ZADOVOLJAVA", "", UtilOf(350.5, 50, c.decimal),
             files(k1)},
            {"Nula", "GREŠKA", "Vertikalna sila FEd mora biti veća od 0.", "", ""},
            {"Slovo", "GREŠKA", "Neispravan broj u polju: Vertikalna sila FEd.", "", ""},
            {"k1", "ZADOVOLJAVA", "", UtilOf(400, 60, c.decimal), files("k1_2")},
            {"../a/b:c*..", "ZADOVOLJAVA", "", UtilOf(400, 60, c.decimal), files("_a_b_c_")},
            {"Kratki", "GREŠKA", "Redak 8: broj ćelija (3) nije jednak broju stupaca zaglavlja (4).", "", ""},
            {"Čvor Š", "ZADOVOLJAVA", "", UtilOf(380, 40, c.decimal), files("Čvor Š")},
        };
        for (std::size_t i = 0; i < std::size(want); ++i) {
            const std::vector<std::string>& row = t[i + 1];
            ASSERT_EQ(row.size(), SummaryHeader.size()) << i;
            EXPECT_EQ(row[0], want[i].naziv) << i;
            EXPECT_EQ(row[1], want[i].verdict) << i;
            EXPECT_EQ(row[2], want[i].message) << i;
            EXPECT_EQ(row[3], want[i].util) << i;
            EXPECT_EQ(row[12], want[i].files) << i;
        }
        // The figures of the default corbel with lc = 500 mm, in the sheet's decimal convention.
        const std::string d(1, c.decimal);
        EXPECT_EQ(std::vector<std::string>(t[1].begin() + 4, t[1].end() - 1),
                  std::vector<std::string>({"6 × Ø12", "3 × Ø8", "-", "1", "22" + d + "66", "22" + d + "66",
                                            "0" + d + "085", "1"}));

        // The per-corbel files are those of a single run.
        const nlohmann::json j = nlohmann::json::parse(ReadBytes(fs::path(Out) / "Čvor Š.json"));
        EXPECT_TRUE(j["Done"].get<bool>());
        EXPECT_EQ(j["Input"]["Naziv"], "Čvor Š");
        EXPECT_EQ(j["Input"]["HEd"].get<double>(), 40);
        EXPECT_EQ(ReadBytes(fs::path(Out) / "K1.txt").rfind("PRORAČUN", 0), 0u);
        EXPECT_EQ(ReadBytes(fs::path(Out) / "K1.ifc").rfind("ISO-10303-21;", 0), 0u);
        // K1 and k1 are two corbels of one (unnamed) project: they share the project, site,
        // building and storey and their three relations, and no other GlobalId.
        const std::set<std::string> first = GlobalIdsOf(ReadBytes(fs::path(Out) / "K1.ifc"));
        const std::set<std::string> second = GlobalIdsOf(ReadBytes(fs::path(Out) / "k1_2.ifc"));
        EXPECT_GT(first.size(), 40u);
        std::vector<std::string> common;
        std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                              std::back_inserter(common));
        EXPECT_EQ(common.size(), 7u);
    }
}

TEST_F(Batch, ExitStatusesAndMessages) {
    const std::string good = "Naziv;FEd\r\nK1;400\r\nK2;300\r\n";
    struct Case {
        const char* name;
        std::string sheet;
        std::vector<std::string> args; // after --batch SHEET --out OUT unless it starts with "-"
        int status;
        std::string stderrStart;
    } cases[] = {
        {"every row designed, a few rows show no progress", good, {"--json"}, ExitOk, ""},
        {"unknown column",
         "Naziv;FEd;Visina\r\nK1;400;1\r\n",
         {},
         ExitUsage,
         "Nepoznat stupac tablice: \"Visina\": "},
        {"empty sheet", "", {}, ExitUsage, "Tablica je prazna: "},
        {"a rejected row", "Naziv;FEd\r\nK1;0\r\n", {}, ExitRejected, "K1: GREŠKA - Vertikalna sila FEd"},
        {"no folder", good, {"-", "--batch", "SHEET"}, ExitUsage, "Uz --batch treba i --out MAPA."},
        {"folder without a batch",
         good,
         {"-", "--out", "x"},
         ExitUsage,
         "Opcija --out vrijedi samo uz --batch."},
        {"input from --set", good, {"--set", "FEd=1"}, ExitUsage, "Opcija --set ne ide uz --batch"},
        {"an output a batch does not write",
         good,
         {"--png-model"},
         ExitUsage,
         "Opcija --png-model ne ide uz --batch "},
        {"an output a batch does not write, with a file name after it",
         good,
         {"--png-model", "slika.png"},
         ExitUsage,
         "Opcija --png-model ne ide uz --batch "},
        {"a second folder", good, {"--out", "drugi"}, ExitUsage, "Opcija --out je zadana dvaput."},
        {"a second sheet", good, {"--batch", "SHEET"}, ExitUsage, "Opcija --batch je zadana dvaput."},
        {"missing sheet",
         good,
         {"-", "--batch", "/nonexistent-tramvel/k.csv", "--out", "OUT"},
         ExitUsage,
         "Datoteka ne postoji: /nonexistent-tramvel/k.csv."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Out);
        WriteSheet(c.sheet);
        std::vector<std::string> args;
        if (!c.args.empty() && c.args[0] == "-") {
            for (std::size_t i = 1; i < c.args.size(); ++i)
                args.push_back(c.args[i] == "SHEET" ? Sheet : c.args[i] == "OUT" ? Out : c.args[i]);
        } else {
            args = {"--batch", Sheet, "--out", Out};
            args.insert(args.end(), c.args.begin(), c.args.end());
        }
        EXPECT_EQ(Run(args), c.status);
        EXPECT_EQ(Stderr.substr(0, c.stderrStart.size()), c.stderrStart);
        if (c.stderrStart.empty()) {
            EXPECT_EQ(Stderr, "");
        }
        // A usage error writes nothing at all.
        if (c.status == ExitUsage) {
            EXPECT_FALSE(fs::exists(Out));
        }
    }
}

// Project data come from columns named by their keys, in any letter case, each row its own;
// the same keys as --set.
TEST_F(Batch, ProjectDataFromColumnsAndFromSet) {
    WriteSheet("Naziv;izradio;BrojProjekta;Datum\nK1;Ivana Horvat;T-1;01.02.2026.\nK2;Marko Kovač;T-2;\n");
    ASSERT_EQ(RunBatch({"--report"}), 0) << Stderr;
    const std::string k1 = ReadBytes(fs::path(Out) / "K1.txt"), k2 = ReadBytes(fs::path(Out) / "K2.txt");
    for (const char* text : {"Izradio: Ivana Horvat\n", "Broj projekta: T-1\n", "Datum: 01.02.2026.\n"})
        EXPECT_NE(k1.find(text), std::string::npos) << text;
    EXPECT_NE(k2.find("Izradio: Marko Kovač\n"), std::string::npos);
    EXPECT_NE(k2.find("Datum: "), std::string::npos); // the day of the run

    ASSERT_EQ(Run({"--set", "Investitor=Grad {fi} Čakovec", "--set", "Datum=3.3.2026.", "--report-lines"}),
              0);
    EXPECT_NE(Stdout.find("\nInvestitor: Grad {{}fi} Čakovec\nDatum: 3.3.2026.\n"), std::string::npos)
        << Stdout;
    EXPECT_EQ(Run({"--set", "Izradio=A\tB", "--report"}), ExitUsage);
    EXPECT_EQ(Stderr, "Neispravan tekst u polju: Izradio.\n");

    // The place in the building and the column option, from columns.
    fs::remove_all(Out);
    WriteSheet("Naziv;PolozajX;Smjer;IfcStup\nK1;12,5;90;0\nK2;12 m;0;1\n");
    EXPECT_EQ(RunBatch({"--ifc"}), ExitRejected) << Stderr;
    const std::string ifc = ReadBytes(fs::path(Out) / "K1.ifc");
    EXPECT_EQ(ifc.find("IFCCOLUMN("), std::string::npos);
    EXPECT_NE(ifc.find("IFCDIRECTION((0.0,1.0,0.0))"), std::string::npos);
    EXPECT_NE(Stderr.find("K2: GREŠKA - Neispravan broj u polju: Položaj X"), std::string::npos) << Stderr;
}

TEST_F(Batch, LoadCasesFromColumnsAndEmptyCellsAreNoCase) {
    // K1 has two cases, K2 leaves case 2's cells empty and has one, K3's case 2 is not a number.
    WriteSheet("Naziv;FEd;HEd;Naziv2;FEd2;HEd2\nK1;400;60;kočenje;300;200\nK2;400;60;;;\nK3;400;60;x;3a;1\n");
    EXPECT_NE(RunBatch({"--json"}), ExitOk) << Stderr; // the row with the bad number fails
    const auto cases = [this](const char* file) {
        return nlohmann::json::parse(ReadBytes(fs::path(Out) / file)).at("Cases");
    };
    const nlohmann::json k1 = cases("K1.json");
    ASSERT_EQ(k1.size(), 2u);
    EXPECT_EQ(k1[1].at("Naziv"), "kočenje");
    EXPECT_EQ(k1[1].at("HEd"), 200);
    EXPECT_EQ(cases("K2.json").size(), 1u);
    EXPECT_FALSE(fs::exists(fs::path(Out) / "K3.json"));
    EXPECT_NE(Stderr.find("Neispravan broj u slučaju opterećenja 2: FEd."), std::string::npos) << Stderr;
}

// "1.000" is refused in every column that holds a number, the field named; "0.500" is no
// thousands grouping and reads.
TEST_F(Batch, AnAmbiguousNumberRefusesItsRow) {
    WriteSheet("Naziv;FEd;FEd2;HEd2;PolozajX;acc\nK1;1.000;;;;1\nK2;400;12.500;1;;1\nK3;400;;;1.500;1\n"
               "K4;400;;;;0.850\n");
    EXPECT_EQ(RunBatch({"--json"}), 1) << Stderr;
    const std::string summary = ReadBytes(fs::path(Out) / "sazetak.csv");
    for (const char* message :
         {"Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: "
          "Vertikalna sila FEd.",
          "Neodređen broj: 12.500 - tisuće pišite bez točke, decimale zarezom. Polje: FEd "
          "u slučaju opterećenja 2.",
          "Neodređen broj: 1.500 - tisuće pišite bez točke, decimale zarezom. Polje: "
          "Položaj X."})
        EXPECT_NE(summary.find(message), std::string::npos) << message << "\n" << summary;
    EXPECT_EQ(FilesIn(Out), (std::set<std::string>{"K4.json", "sazetak.csv"}));
}

// A count that is not a whole number is refused with the field named, as in the window; the
// other rows go on.
TEST_F(Batch, ACountThatIsNotWholeRefusesItsRow) {
    WriteSheet("Naziv;BrKom\nK1;2,5\nK2;3\n");
    EXPECT_EQ(RunBatch({"--json"}), 1) << Stderr;
    const std::string summary = ReadBytes(fs::path(Out) / "sazetak.csv");
    EXPECT_NE(summary.find("Broj komada nije cijeli broj u polju: Broj istih konzola (BrKom)"),
              std::string::npos)
        << summary;
    EXPECT_TRUE(fs::exists(fs::path(Out) / "K2.json"));
    EXPECT_FALSE(fs::exists(fs::path(Out) / "K1.json"));
}

TEST_F(Batch, ProgressIsABarOnATerminal) {
    WriteSheet("Naziv;FEd\r\nK1;400\r\nK2;410\r\nK3;420\r\nK4;430\r\nK5;440\r\nK6;0\r\n");
    // script(1) gives the command line a pseudo-terminal and copies what it shows to stdout.
    const std::string cmd = "/usr/bin/script -qec \"" + std::string(TRAMVEL_CLI_PATH) + " --batch '" + Sheet +
                            "' --out '" + Out + "'\" /dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string screen;
    std::array<char, 4096> buf;
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) screen.append(buf.data(), n);
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ExitRejected);
    EXPECT_NE(screen.find("\r[##########--------------------] 2/6"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\r[##############################] 6/6"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("1/6 K1"), std::string::npos) << screen; // no log lines
    EXPECT_NE(screen.find("K6: GREŠKA - Vertikalna sila FEd"), std::string::npos) << screen;
}

TEST_F(Batch, OutputsNotBuiltYetAreRefused) {
    for (const TCliOutput& o : CliOutputs()) {
        if (o.Write || !IsBatchFileOutput(o.Option)) continue;
        WriteSheet("Naziv\r\nK1\r\n");
        EXPECT_EQ(RunBatch({"--" + std::string(o.Option)}), ExitUsage);
        EXPECT_EQ(Stderr.rfind("Izlaz --" + std::string(o.Option) + " još nije dostupan", 0), 0u) << Stderr;
        EXPECT_FALSE(fs::exists(Out));
    }
}

// The row keeps its design's verdict and figures, with the write error beside them.
TEST_F(Batch, AFileThatCannotBeWrittenFailsItsRowAndTheBatchGoesOn) {
    WriteSheet("Naziv;lc\r\nK1;500\r\nK2;500\r\n");    // lc = 500 mm: a corbel that passes
    fs::create_directories(fs::path(Out) / "K1.json"); // a folder where the file should go
    EXPECT_EQ(RunBatch({"--json"}), ExitUsage);
    const std::string message =
        "Datoteka se ne može zapisati (postoji pod tim imenom, a nije obična datoteka): " +
        (fs::path(Out) / "K1.json").string() + ".";
    EXPECT_EQ(Stderr, "K1: ZADOVOLJAVA (99,1 %) - " + message + "\n" + message + "\n");
    const Table t = SummaryByPython(';');
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(t[1].begin(), t[1].begin() + 5),
              std::vector<std::string>({"K1", "ZADOVOLJAVA", message, "99,1", "6 × Ø12"}));
    EXPECT_EQ(t[2][1], "ZADOVOLJAVA");
    EXPECT_EQ(t[2][12], "K2.json");
}

TEST_F(Batch, NothingIsWrittenThroughALinkInTheFolder) {
    WriteSheet("Naziv\r\nK1\r\nK2\r\n");
    const fs::path outside = Dir / "izvan.txt";
    std::ofstream(outside) << "outside";
    fs::create_directories(Out);
    fs::create_symlink(outside, fs::path(Out) / "K1.json");
    EXPECT_EQ(RunBatch({"--json"}), ExitUsage);
    EXPECT_EQ(ReadBytes(outside), "outside");
    EXPECT_TRUE(fs::is_symlink(fs::path(Out) / "K1.json"));
    const Table t = SummaryByPython(';');
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1][2],
              "Datoteka je simbolička veza i ne piše se: " + (fs::path(Out) / "K1.json").string() + ".");
    EXPECT_EQ(t[2][12], "K2.json");
}

TEST_F(Batch, TheSummaryNeverReplacesTheSheet) {
    fs::create_directories(Out);
    Sheet = (fs::path(Out) / "sazetak.csv").string();
    WriteSheet("Naziv\r\nK1\r\n");
    EXPECT_EQ(RunBatch(), ExitUsage);
    // One message: a clash of files is no misuse of the options, so no usage text.
    EXPECT_EQ(Stderr, "Sažetak bi prebrisao tablicu: " + (fs::path(Out) / "sazetak.csv").string() + ".\n");
    EXPECT_EQ(ReadBytes(Sheet), "Naziv\r\nK1\r\n");
}

TEST_F(Batch, AFolderThatCannotBeMade) {
    WriteSheet("Naziv\r\nK1\r\n");
    std::ofstream(Out) << "a file, not a folder";
    EXPECT_EQ(RunBatch(), ExitUsage);
    // Only the error: no counts of a batch that never began.
    EXPECT_EQ(Stderr, "Mapa se ne može napraviti (pod tim imenom postoji datoteka): " + Out + ".\n");
    EXPECT_EQ(Stdout, "");
    EXPECT_EQ(ReadBytes(Out), "a file, not a folder");
}

TEST_F(Batch, TheExampleSheetDesignsEveryCorbel) {
    Sheet = std::string(TRAMVEL_SOURCE_DIR) + "/docs/primjer-konzole.csv";
    EXPECT_EQ(RunBatch(), ExitOk) << Stderr;
    const Table t = SummaryByPython(';');
    ASSERT_EQ(t.size(), 6u);
    for (std::size_t i = 1; i < t.size(); ++i) EXPECT_NE(t[i][1], "GREŠKA") << t[i][0] << ": " << t[i][2];
}

// No output of a batch may be the sheet itself, whatever its name and wherever a link puts it: the
// row whose file would be the sheet gets the next unique name, as a repeated label does.
TEST_F(Batch, NoOutputIsTheSheet) {
    const struct {
        const char* name;
        std::string sheetName; // inside the output folder
        std::vector<std::string> outputs;
        std::string row;  // the label of the row whose file would be the sheet
        std::string stem; // the name it gets
        bool throughLink; // the sheet is given by a symbolic link outside the folder
    } cases[] = {
        {"the report of a row", "konzole.txt", {"--report", "--json"}, "konzole", "konzole_2", false},
        {"the JSON of a row", "in.json", {"--json"}, "in", "in_2", false},
        {"a sheet reached through a link", "K1.json", {"--json"}, "K1", "K1_2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Out);
        fs::create_directories(Out);
        const std::string bytes = "Naziv\tFEd\n" + c.row + "\t400\nK2\t500\n";
        const fs::path real = fs::path(Out) / c.sheetName;
        std::ofstream(real, std::ios::binary) << bytes;
        Sheet = real.string();
        if (c.throughLink) {
            Sheet = (Dir / "tablica.csv").string();
            fs::remove(Sheet);
            fs::create_symlink(real, Sheet);
        }
        EXPECT_EQ(RunBatch(c.outputs), ExitOk) << Stderr;
        EXPECT_EQ(ReadBytes(real), bytes);
        const Table t = SummaryByPython('\t');
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[1][12].substr(0, c.stem.size() + 1), c.stem + ".");
        EXPECT_TRUE(fs::exists(fs::path(Out) / (c.stem + ".json")));
    }
}

// A spreadsheet evaluates a cell that begins with =, +, -, @, a tab or a CR: the summary writes
// such a text with a leading apostrophe (the file names too), numbers as they are.
TEST(SpreadsheetText, TextThatWouldBeAFormulaGetsAnApostrophe) {
    const struct {
        const char *Cell, *Written;
    } cases[] = {
        {"=cmd|'/C calc'!A0", "'=cmd|'/C calc'!A0"},
        {"+SUM(1)", "'+SUM(1)"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"-", "-"},        // "none"
        {"-2,5", "-2,5"},  // a number in the sheet's decimal mark
        {"+7", "+7"},      // also with a plus
        {"-2.5", "'-2.5"}, // not a number where the mark is a comma
        {"-2,5,1", "'-2,5,1"},
        {"K1 = 2", "K1 = 2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SpreadsheetText(c.Cell, ','), c.Written) << c.Cell;
}

TEST_F(Batch, TheSummaryHoldsNoFormula) {
    WriteSheet("Naziv;FEd\r\n=cmd|'/C calc'!A0;400\r\n+SUM(1);400\r\n-2+3;400\r\n@SUM(A1);400\r\n-5;0\r\n");
    EXPECT_EQ(RunBatch({"--json"}), ExitRejected) << Stderr;
    const Table t = SummaryByPython(';');
    ASSERT_EQ(t.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"'=cmd|'/C calc'!A0", "'=cmd_'_C calc'!A0.json"},
        {"'+SUM(1)", "'+SUM(1).json"},
        {"'-2+3", "'-2+3.json"},
        {"'@SUM(A1)", "'@SUM(A1).json"},
        {"-5", ""}, // a number, and a row that was rejected
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(t[i + 1][0], want[i].first) << i;
        EXPECT_EQ(t[i + 1][12], want[i].second) << i;
    }
    EXPECT_TRUE(fs::exists(fs::path(Out) / "=cmd_'_C calc'!A0.json")); // the file keeps its name
}

// Text from a sheet, a .kon file or an argument reaches the terminal with its control characters
// escaped: it can neither clear the screen nor retitle the terminal.
TEST_F(Batch, TextFromFilesIsShownSafely) {
    const std::string evil = "X\x1b]0;PWNED\x07\x1b[2JRED";
    const fs::path kon = Dir / "k.kon";
    std::ofstream(kon, std::ios::binary) << "[Ulaz]\r\nFEd=400\r\n" + evil + "=1\r\n";
    const struct {
        const char* name;
        std::string sheet;
        std::vector<std::string> args; // empty: the batch of the sheet
        std::string shown;
    } cases[] = {
        {"a label in the batch's message",
         "Naziv;FEd\r\n\"" + evil + "\";0\r\n",
         {},
         "X\\x1b]0;PWNED\\x07\\x1b[2JRED: GREŠKA"},
        {"an unknown column", "Naziv;" + evil + "\r\nK1;1\r\n", {}, "Nepoznat stupac tablice: \"X\\x1b]0\""},
        {"an unknown key of a .kon file", "", {kon.string()}, "Nepoznat ključ u datoteci: X\\x1b]0;PWNED"},
        {"a key of --set", "", {"--set", evil + "=1"}, "Nepoznat ključ ulaznog podatka: \"X\\x1b]0;"},
        {"an option", "", {"--" + evil}, "Nepoznata opcija: --X\\x1b]0;"},
        {"a file name", "", {"/nema/" + evil + ".kon"}, "Datoteka ne postoji: /nema/X\\x1b]0;"},
        // A typed backslash is doubled, once: a typed "\x1b" never reads as an escaped ESC.
        {"a typed backslash in a column",
         "Naziv;F\\x1bEd\r\nK1;1\r\n",
         {},
         "Nepoznat stupac tablice: \"F\\\\x1bEd\""},
        {"a typed backslash in a key of --set", "", {"--set", "F\\x1b=1"}, "ulaznog podatka: \"F\\\\x1b\""},
        {"a typed backslash in a row's message", "Naziv;Beton\r\nK1;4\\x1b\r\n", {}, "Beton: \"4\\\\x1b\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Out);
        WriteSheet(c.sheet);
        if (c.args.empty())
            RunBatch();
        else
            Run(c.args);
        EXPECT_EQ(Stderr.find_first_of("\x1b\x07"), std::string::npos) << Stderr;
        EXPECT_NE(Stderr.find(c.shown), std::string::npos) << Stderr;
    }
    // The summary lists the label escaped as well.
    WriteSheet(cases[0].sheet);
    fs::remove_all(Out);
    RunBatch();
    EXPECT_EQ(SummaryByPython(';')[1][0], "X\\x1b]0;PWNED\\x07\\x1b[2JRED");
    // A row's message is escaped once, on the terminal and in the summary alike.
    WriteSheet(cases[std::size(cases) - 1].sheet);
    fs::remove_all(Out);
    RunBatch();
    const std::string message = SummaryByPython(';')[1][2];
    EXPECT_NE(message.find("4\\\\x1b"), std::string::npos) << message;
    EXPECT_EQ(message.find("4\\\\\\\\x1b"), std::string::npos) << message;
    EXPECT_NE(Stderr.find(message), std::string::npos) << Stderr;
}

// Ctrl+C, SIGTERM or SIGHUP while a file is being written: the batch completes that row, writes the summary
// with the rows not designed marked PREKINUTO, ends with 128 + the signal, and leaves no
// temporary file behind. The signal is sent from inside the third write, so it always comes in
// the middle of the second row.
int g_signalToSend = 0;
int g_writes = 0;

TEST_F(Batch, ASignalFinishesTheRowAndWritesTheSummary) {
    // lc = 500 mm: corbels that pass.
    WriteSheet("Naziv;FEd;lc\r\nK1;400;500\r\nK2;410;500\r\nK3;420;500\r\nK4;430;500\r\n");
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) { // SIGHUP: a closed terminal, exit 129
        SCOPED_TRACE(signal);
        fs::remove_all(Out);
        g_signalToSend = signal;
        g_writes = 0;
        SetTemporaryFileHook([](const char*) {
            if (++g_writes == 3) std::raise(g_signalToSend);
        });
        const int status = RunBatch({"--json", "--report"});
        SetTemporaryFileHook(nullptr);
        EXPECT_EQ(status, 128 + signal);
        EXPECT_EQ(FilesIn(Out),
                  (std::set<std::string>{"K1.json", "K1.txt", "K2.json", "K2.txt", "sazetak.csv"}));
        EXPECT_TRUE(nlohmann::json::parse(ReadBytes(fs::path(Out) / "K2.json"))["Done"].get<bool>());
        const Table t = SummaryByPython(';');
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[2][1], "ZADOVOLJAVA");
        EXPECT_EQ(std::vector<std::string>(t[3].begin(), t[3].begin() + 4),
                  std::vector<std::string>({"K3", "PREKINUTO", "", ""}));
        EXPECT_EQ(t[4][1], "PREKINUTO");
        EXPECT_EQ(Stdout, "Konzola: 4, zadovoljava: 2, ne zadovoljava: 0, greška: 0, prekinuto: 2\n");
        EXPECT_EQ(Stderr,
                  "Proračun je prekinut nakon 2 od 4 konzola; ostale su u sažetku označene s PREKINUTO.\n");
    }
    // The handlers of the process are its own again.
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
} // namespace tramvel
