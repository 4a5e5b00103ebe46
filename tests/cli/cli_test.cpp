// tramvel-cli: exit statuses, messages and the JSON contract, run as a real process.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/konzola.h"

namespace tramvel {
namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the command line with stdout captured and stderr into a file.
Result RunCliProcess(const std::string& args, std::string* err = nullptr) {
    // Tests run in parallel processes: each call gets its own file.
    static int calls = 0;
    const std::string errFile = testing::TempDir() + "cli_stderr_" + std::to_string(getpid()) + "_" +
                                std::to_string(++calls) + ".txt";
    const std::string cmd = std::string(TRAMVEL_CLI_PATH) + " " + args + " 2>" + errFile;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    if (err) {
        std::ifstream f(errFile);
        err->assign(std::istreambuf_iterator<char>(f), {});
    }
    std::remove(errFile.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Cli, ExitStatuses) {
    struct Case {
        const char* args;
        int status;
        const char* stderrStart; // nullptr: standard error stays empty
    } cases[] = {
        {"", 0, nullptr},
        {"--json", 0, nullptr},
        {"--set FEd=0 --json", 1, "GREŠKA: Vertikalna sila FEd mora biti veća od 0."},
        {"--set HEd=abc", 2, "Neispravan broj u polju: Horizontalna sila HEd."},
        {"--set BrKom=2,5", 2, "Broj komada nije cijeli broj u polju: Broj istih konzola (BrKom)."},
        {"--set Nepostoji=1", 2, "Nepoznat ključ ulaznog podatka: \"Nepostoji\"."},
        {"--set FEd", 2, "Opcija --set traži oblik KLJUČ=TEKST: FEd.\nUpotreba: tramvel-cli"},
        {"--set fed=500 --set HMIN=0 --set ' beton '=3", 0, nullptr}, // keys in any letter case
        {"--set beton=C30", 2, "Neispravan cijeli broj za ključ Beton: \"C30\"."},
        {"--json --json", 2, "Opcija --json je zadana dvaput.\nUpotreba: tramvel-cli"},
        {"--decimal-separator , --decimal-separator .", 2, "Opcija --decimal-separator je zadana dvaput."},
        {"--decimal-separator ';'", 2, "Decimalni separator"},
        {"--decimal-separator ''", 2, "Decimalni separator mora biti \",\" ili \".\", a ne \"\"."},
        {"--version --json", 2, "Opcija --version ne ide uz druge opcije."},
        {"--json -- --json", 2, "Datoteka ne postoji: --json."}, // after "--" a file name
        {"--bogus", 2, "Nepoznata opcija: --bogus"},
        {"/nonexistent/dir/k.kon", 2, "Datoteka ne postoji: /nonexistent/dir/k.kon."},
        {"--json --report", 2, "Najviše jedan od izlaza --json, --report i --report-lines"},
        {"--report --report-lines", 2, "Najviše jedan od izlaza --json, --report i --report-lines"},
        {"--version", 0, nullptr},
        {"--help", 0, nullptr},
        {"--set FEd=100000", 1, "GREŠKA: Tlačni čvor uz stup ne može preuzeti opterećenje"},
        {"--set CvorUStupu=2", 2, "Položaj tlačnog čvora uz stup (CvorUStupu) mora biti 0 ili 1."},
        {"--case 'x;1'", 2, "Opcija --case: Slučaj opterećenja traži oblik naziv;FEd;HEd: \"x;1\"."},
        {"--case 'Kocenje;600;200;0'", 2,
         "Opcija --case: Slučaj opterećenja \"Kocenje;600;200;0\" ima polje previše: oblik je naziv;FEd;HEd"},
        {"--set Naziv2='a;5' --set FEd2=1 --set HEd2=1", 2,
         "Naziv u slučaju opterećenja 2 (\"a;5\") završava poljem: oblik je naziv;FEd;HEd"},
        {"--case 'x;a;1'", 2, "Neispravan broj u slučaju opterećenja 2: FEd."},
        {"--case 'x;0;1'", 1, "GREŠKA: Slučaj opterećenja 2 (x): vertikalna sila FEd mora biti veća od 0"},
        {"--batch a.csv --out b --case 'x;1;1'", 2, "Opcija --case ne ide uz --batch"},
        // An ambiguous number, in a field, a load case, the project data and a price.
        {"--set FEd=1.000", 2,
         "Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: Vertikalna sila FEd."},
        {"--case 'x;12.500;1'", 2,
         "Neodređen broj: 12.500 - tisuće pišite bez točke, decimale zarezom. Polje: FEd u slučaju "
         "opterećenja 2."},
        {"--set PolozajX=1.500", 2,
         "Neodređen broj: 1.500 - tisuće pišite bez točke, decimale zarezom. Polje: Položaj X."},
        {"--predlozi --cijena-betona 1.000", 2, "Neodređen broj: 1.000 - tisuće pišite bez točke"},
        {"--set FEd=1e9", 1, "GREŠKA: Vertikalna sila FEd izvan dopuštenog raspona: 0 < FEd <= 100000 kN."},
    };
    for (const Case& c : cases) {
        std::string err;
        const Result r = RunCliProcess(c.args, &err);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << err;
        if (c.stderrStart)
            EXPECT_EQ(err.rfind(c.stderrStart, 0), 0u) << c.args << "\n" << err;
        else
            EXPECT_EQ(err, "") << c.args;
    }
}

// Every number of the JSON is a finite number, never null, also for a rejected input.
bool NoNullOrNonFinite(const nlohmann::json& j) {
    if (j.is_null()) return false;
    if (j.is_number_float()) return std::isfinite(j.get<double>());
    if (j.is_structured())
        for (const auto& item : j)
            if (!NoNullOrNonFinite(item)) return false;
    return true;
}

TEST(Cli, RejectedJsonHasNoQuantitiesAndNoNullNumbers) {
    for (const char* args :
         {"--json --set FEd=0", "--json --set hc=-5 --set hf=-9 --set lc=0", "--json --set hcol=80"}) {
        const Result r = RunCliProcess(args);
        EXPECT_EQ(r.status, 1) << args;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_FALSE(j["Done"].get<bool>()) << args;
        // No verdict and no quantities of values the validation refused.
        EXPECT_TRUE(j["Quantities"].is_null()) << args;
        EXPECT_TRUE(j["Verdict"].is_null()) << args;
        nlohmann::json rest = j;
        rest.erase("Quantities");
        rest.erase("Verdict");
        EXPECT_TRUE(NoNullOrNonFinite(rest)) << args;
    }
    const nlohmann::json done = nlohmann::json::parse(RunCliProcess("--json").out);
    EXPECT_TRUE(NoNullOrNonFinite(done));
}

TEST(Cli, HelpAndVersion) {
    EXPECT_EQ(RunCliProcess("--version").out, std::string("tramvel-cli ") + TRAMVEL_VERSION + "\n");
    const std::string usage = RunCliProcess("--help").out;
    EXPECT_EQ(usage.rfind("Upotreba: tramvel-cli", 0), 0u);
    EXPECT_NE(usage.find("--ifc DATOTEKA"), std::string::npos);
}

// Standard output that cannot take the text (a full disk) is an error, never a success.
TEST(Cli, AFailedWriteToStandardOutputExitsWithTwo) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const char* args : {"", "--json", "--report", "--report-lines", "--set FEd=0 --json"}) {
        const std::string cmd = std::string(TRAMVEL_CLI_PATH) + " " + args + " >/dev/full 2>/dev/null";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}

TEST(Cli, NoOutputOverwritesTheInputOrAnotherOutput) {
    const std::string dir = testing::TempDir() + "cli_same_" + std::to_string(getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string input = dir + "/a.kon";
    const std::string content = "[Ulaz]\r\nFEd=450\r\nNapomena=1\r\n";
    { std::ofstream(input, std::ios::binary) << content; }
    const struct {
        std::string Args;
        std::string Stderr;
    } cases[] = {
        {input + " --ifc " + input, "Izlazna datoteka ne smije biti ulazna datoteka: " + input},
        {input + " --ifc " + dir + "/./a.kon",
         "Izlazna datoteka ne smije biti ulazna datoteka: " + dir + "/./a.kon"},
        {"--ifc " + dir + "/m.ifc --dxf " + dir + "/../" + dir.substr(dir.rfind('/') + 1) + "/m.ifc",
         "Dva izlaza ne mogu u istu datoteku: "},
        // A repeated option is a mistake, never "the last one wins".
        {"--ifc " + dir + "/m.ifc --ifc " + dir + "/n.ifc", "Opcija --ifc je zadana dvaput."},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(RunCliProcess(c.Args, &err).status, 2) << c.Args;
        EXPECT_EQ(err.rfind(c.Stderr, 0), 0u) << err;
        // A clash of files is one message; only a misused option shows the usage text.
        EXPECT_EQ(err.find("Upotreba:") == std::string::npos, c.Stderr.find("dvaput") == std::string::npos)
            << err;
    }
    std::ifstream in(input, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
    // An unknown key of the file is named on standard error; the design goes on.
    std::string err;
    EXPECT_EQ(RunCliProcess(input, &err).status, 0);
    EXPECT_EQ(err, "Nepoznat ključ u datoteci: Napomena.\n");
    std::filesystem::remove_all(dir);
}

TEST(Cli, StatusLineUsesTheChosenSeparator) {
    // The decimal comma whatever the locale, the constants of the formulas included.
    for (const char* locale : {"C", "en_US.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(RunCliProcess("").out,
                  "NE ZADOVOLJAVA - Savijanje zatege iza ležajne ploče (J.3(2)): 330,8 %  (upozorenja: 2)\n");
        const std::string report = RunCliProcess("--report").out;
        EXPECT_NE(report.find("fctm = 0,30·fck^(2/3) = 2,90 MPa;   fctk,0,05 = 0,7·fctm = 2,03 MPa"),
                  std::string::npos);
        unsetenv("LC_ALL");
    }
    const std::string points = RunCliProcess("--decimal-separator . --report").out;
    EXPECT_NE(points.find("fctm = 0.30·fck^(2/3) = 2.90 MPa;   fctk,0.05 = 0.7·fctm = 2.03 MPa"),
              std::string::npos);
    EXPECT_EQ(RunCliProcess("--decimal-separator ,").out,
              "NE ZADOVOLJAVA - Savijanje zatege iza ležajne ploče (J.3(2)): 330,8 %  (upozorenja: 2)\n");
    EXPECT_EQ(RunCliProcess("--decimal-separator .").out,
              "NE ZADOVOLJAVA - Savijanje zatege iza ležajne ploče (J.3(2)): 330.8 %  (upozorenja: 2)\n");
}

TEST(Cli, JsonReadsBackExactly) {
    const Result r = RunCliProcess("--json --set gc=1,5 --set \"Naziv= K'1 Š \" --set ac=300 --set lc=500");
    ASSERT_EQ(r.status, 0);
    const nlohmann::json j = nlohmann::json::parse(r.out);

    TKonzola k;
    k.Input.Naziv = "K'1 Š";
    k.Input.ac = 300;
    k.Input.lc = 500;
    k.Run();
    ASSERT_TRUE(k.Done);

    EXPECT_TRUE(j["Done"].get<bool>());
    EXPECT_EQ(j["Input"]["Naziv"], "K'1 Š");
    EXPECT_EQ(j["Input"]["gc"].get<double>(), 1.5);
    EXPECT_EQ(j["Input"].size(), 25u);
    EXPECT_EQ(j["Warnings"].get<std::vector<std::string>>(), k.Warnings);
    // Doubles read back bit for bit.
    EXPECT_EQ(j["Res"]["Ftd"].get<double>(), k.Res.Ftd);
    EXPECT_EQ(j["Res"]["theta"].get<double>(), k.Res.theta);
    EXPECT_EQ(j["Res"]["MaxUtil"].get<double>(), k.Res.MaxUtil);
    EXPECT_EQ(j["Res"]["x4"].get<std::vector<double>>(), k.Res.x4);
    EXPECT_EQ(j["Res"]["PozV"], "4-6");
    EXPECT_TRUE(j["Res"]["VertLinksNeeded"].get<bool>());
    EXPECT_EQ(j["Quantities"]["SteelMass"].get<double>(), k.SteelMass());

    ASSERT_EQ(j["Positions"].size(), k.Positions.size());
    for (std::size_t i = 0; i < k.Positions.size(); ++i) {
        const auto& p = j["Positions"][i];
        EXPECT_EQ(p["Poz"], k.Positions[i].Poz);
        EXPECT_EQ(p["Name"], k.Positions[i].Name);
        EXPECT_EQ(p["Length"].get<double>(), k.Positions[i].Length);
        EXPECT_EQ(p["SegLengths"].get<std::vector<double>>(), k.Positions[i].SegLengths);
        EXPECT_EQ(p["Shape"].size(), k.Positions[i].Shape.size());
        EXPECT_EQ(p["Shape"][1][1].get<double>(), k.Positions[i].Shape[1].Y);
    }
    ASSERT_EQ(j["Bars"].size(), k.Bars.size());
    const auto& lastBar = j["Bars"].back();
    EXPECT_EQ(lastBar["Poz"], k.Bars.back().Poz);
    EXPECT_EQ(lastBar["Pts"][2][2].get<double>(), k.Bars.back().Pts[2].Z);

    // One load case: a one-element Cases with every check's utilisation.
    ASSERT_EQ(j["Cases"].size(), 1u);
    const auto& c = j["Cases"][0];
    EXPECT_EQ(c["Naziv"], "1");
    EXPECT_EQ(c["MaxUtil"].get<double>(), k.Res.MaxUtil);
    EXPECT_TRUE(c["Governing"].get<bool>() && c["Worst"].get<bool>());
    ASSERT_EQ(c["Checks"].size(), 18u); // with the vertical links and the main tie's detailing checks
    EXPECT_EQ(c["Checks"][7]["Label"], "Poprečni vlak u ravnini zatege (6.5.3(3))");
    EXPECT_EQ(c["Checks"][14]["Label"], "Savijanje zatege iza ležajne ploče (J.3(2))");
    EXPECT_EQ(c["Checks"][0]["Ratio"].get<double>(), k.Res.sigmaEdPlate / k.Res.sigmaRdMaxCCT);
}

TEST(Cli, LoadCasesFollowCaseOne) {
    const Result r = RunCliProcess("--json --set HMin=0 --case 'kran; sjever;600;5' --case ';300,5;20'");
    ASSERT_EQ(r.status, 0);
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["Cases"].size(), 3u);
    EXPECT_EQ(j["Cases"][0]["Naziv"], "1");
    EXPECT_EQ(j["Cases"][1]["Naziv"], "kran; sjever"); // a name may hold a semicolon
    EXPECT_EQ(j["Cases"][1]["FEd"].get<double>(), 600);
    EXPECT_EQ(j["Cases"][1]["HEd"].get<double>(), 5);
    EXPECT_EQ(j["Cases"][2]["Naziv"], "3");
    EXPECT_EQ(j["Cases"][2]["FEd"].get<double>(), 300.5);
    EXPECT_TRUE(j["Cases"][1]["Governing"].get<bool>()); // 600 kN pulls hardest on the tie
    double worst = 0;
    for (const auto& c : j["Cases"]) worst = std::max(worst, c["MaxUtil"].get<double>());
    EXPECT_EQ(j["Res"]["MaxUtil"].get<double>(), worst);
    EXPECT_EQ(j["Input"]["FEd"].get<double>(), 400); // the input is case 1
}

TEST(Cli, RejectedInputStillPrintsJson) {
    const Result r = RunCliProcess("--json --set FEd=0 --set hf=600");
    EXPECT_EQ(r.status, 1);
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j["Done"].get<bool>());
    EXPECT_EQ(j["Warnings"].size(), 2u);
    EXPECT_TRUE(j["Bars"].empty());
    EXPECT_TRUE(j["Cases"].empty());
}

// "--" ends the options: a file whose name begins with "-" is read.
TEST(Cli, TwoDashesEndTheOptions) {
    const std::string dir = testing::TempDir() + "cli_dashes_" + std::to_string(getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    { std::ofstream(dir + "/-x.kon", std::ios::binary) << "[Ulaz]\nFEd=450\n"; }
    const std::string cmd =
        "cd '" + dir + "' && " + std::string(TRAMVEL_CLI_PATH) + " --json -- -x.kon > out.json";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir + "/out.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["Input"]["FEd"].get<double>(), 450);
    std::filesystem::remove_all(dir);
}

TEST(Cli, ReadsKonFileThenAppliesSets) {
    const std::string path = testing::TempDir() + "cli_input_" + std::to_string(getpid()) + ".kon";
    {
        std::ofstream f(path, std::ios::binary);
        f << "[Ulaz]\r\nFEd=500\r\nac=300\r\nlc=500\r\nHMin=0\r\n";
    }
    const Result r = RunCliProcess(path + " --set FEd=450 --json");
    ASSERT_EQ(r.status, 0);
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Input"]["FEd"].get<double>(), 450);
    EXPECT_EQ(j["Input"]["ac"].get<double>(), 300);
    EXPECT_FALSE(j["Input"]["HMin"].get<bool>());
    EXPECT_EQ(j["Res"]["HEdCalc"].get<double>(), 60);
}

// A file with CR line ends (old Mac editors) is read as it reads, never designed as the default
// corbel; a file that names no input at all is refused.
TEST(Cli, KonFilesWithCrLineEndsAndWithoutInputs) {
    const std::string dir = testing::TempDir() + "cli_cr_" + std::to_string(getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    { std::ofstream(dir + "/cr.kon", std::ios::binary) << "[Ulaz]\rFEd=500\rHEd=10\r[Biljeske]\rx=1\r"; }
    { std::ofstream(dir + "/none.kon", std::ios::binary) << "[Ulaz]\nFed2=500\n"; }
    std::string err;
    const Result r = RunCliProcess(dir + "/cr.kon --json", &err);
    EXPECT_EQ(r.status, 0) << err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Input"]["FEd"].get<double>(), 500);
    EXPECT_EQ(j["Input"]["HEd"].get<double>(), 10);
    EXPECT_EQ(err, "Odjeljak [Biljeske] (redak 4) se ne čita.\n");

    const Result none = RunCliProcess(dir + "/none.kon --json", &err);
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(err, "Datoteka nema nijedan poznat ulazni podatak: " + dir + "/none.kon.\n");
    std::filesystem::remove_all(dir);
}

// The .kon reader applies the one number rule: a point before exactly three digits is refused
// with the field named, in [Ulaz] and in [Opterecenja].
TEST(Cli, AnAmbiguousNumberInAKonFileIsRefused) {
    const std::string dir = testing::TempDir() + "cli_ambiguous_" + std::to_string(getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const struct {
        const char* Content;
        const char* Message;
    } cases[] = {
        {"[Ulaz]\nFEd=1.000\n",
         "Neodređen broj: 1.000 - tisuće pišite bez točke, decimale zarezom. Polje: Vertikalna sila FEd.\n"},
        {"[Ulaz]\nFEd=400\n[Opterecenja]\nSlucaj2=x;300;12.500\n",
         "Neodređen broj: 12.500 - tisuće pišite bez točke, decimale zarezom. Polje: HEd u slučaju "
         "opterećenja "
         "2.\n"},
    };
    for (const auto& c : cases) {
        { std::ofstream(dir + "/k.kon", std::ios::binary) << c.Content; }
        std::string err;
        const Result r = RunCliProcess(dir + "/k.kon --report", &err);
        EXPECT_EQ(r.status, 2) << c.Content;
        EXPECT_EQ(err, c.Message);
    }
    std::filesystem::remove_all(dir);
}

// HEd = 0 gives sigmaCp = -0.0 inside the engine: the JSON writes every zero without a sign.
TEST(Cli, JsonHasNoNegativeZero) {
    const Result r = RunCliProcess("--json --set HEd=0 --set HMin=0");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("-0.0"), std::string::npos);
    EXPECT_EQ(r.out.find("-0,"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Res"]["sigmaCp"].get<double>(), 0);
    EXPECT_FALSE(std::signbit(j["Res"]["sigmaCp"].get<double>()));
}

// The label is plain text: braces and percent signs typed into it are no symbol markup in the
// report, the IFC names or the DXF drawing.
TEST(Cli, TheLabelIsPlainTextInEveryOutput) {
    const std::string dir = testing::TempDir() + "cli_label_" + std::to_string(getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string args =
        "--set \"Naziv=Greda {fi}12 50%%c\" --ifc " + dir + "/k.ifc --dxf " + dir + "/k.dxf";
    const Result report = RunCliProcess(args + " --report");
    ASSERT_EQ(report.status, 0);
    EXPECT_EQ(report.out.rfind("PRORAČUN KRATKE KONZOLE - Greda {fi}12 50%%c\n", 0), 0u) << report.out;
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string ifc = read(dir + "/k.ifc");
    EXPECT_NE(ifc.find("IFCPROJECT('"), std::string::npos);
    EXPECT_NE(ifc.find(",$,'Stup (Greda {fi}12 50%%c)',"), std::string::npos);
    EXPECT_NE(ifc.find(",$,'Greda {fi}12 50%%c','Kratka konzola','Kratka konzola'"), std::string::npos);
    // In DXF a percent sign is written "%%%", so that "%%c" does not become a diameter sign.
    const std::string dxf = read(dir + "/k.dxf");
    EXPECT_NE(dxf.find("- Greda {fi}12 50%%%%%%c: FEd ="), std::string::npos);
    EXPECT_EQ(dxf.find("Greda %%c"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tramvel
