// The IFC files of one project, as a BIM coordinator federates them: one spatial structure
// across files, GlobalIds that follow the corbel (not the file, the row or the way it was
// run), the project's data in the model, and the batch's findings about its rows (two rows of
// one corbel, two corbels back to back on one column). Files written by tramvel-cli (in
// process) and read back by web-ifc and IFC-Lite.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_run.h"

namespace fs = std::filesystem;
using namespace tramvel;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a reader script on files; one JSON value per line of its standard output.
nlohmann::json RunNode(const std::string& script, const std::vector<fs::path>& files) {
    std::string command = "node '" + std::string(TRAMVEL_SOURCE_DIR) + "/tests/ifc/reader/" + script + "'";
    for (const fs::path& f : files) command += " '" + f.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start node");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    if (::pclose(pipe) != 0)
        throw std::runtime_error("the IFC reader failed (is scripts/install-test-deps.sh run?): " + command);
    return nlohmann::json::parse(out);
}

// The GlobalId of every rooted entity of a file, by its entity type (in the order of the file).
std::multimap<std::string, std::string> IdsByType(const std::string& text) {
    static const std::regex rooted(R"(=(IFC[A-Z]+)\('([0-9A-Za-z_$]{22})')");
    std::multimap<std::string, std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rooted); it != std::sregex_iterator(); ++it)
        ids.emplace((*it)[1], (*it)[2]);
    return ids;
}

std::set<std::string> AllIds(const std::string& text) {
    std::set<std::string> ids;
    for (const auto& [type, id] : IdsByType(text)) ids.insert(id);
    return ids;
}

std::string ProjectIdOf(const std::string& text, const std::string& type) {
    const auto ids = IdsByType(text);
    const auto it = ids.find(type);
    return it == ids.end() ? std::string() : it->second;
}

const char* const SpatialTypes[] = {"IFCPROJECT", "IFCSITE", "IFCBUILDING", "IFCBUILDINGSTOREY"};

class IfcProject : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tramvel-ifc-project-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }

    // A single run with these --set texts, its IFC file's text.
    std::string Single(const std::string& name, const std::vector<std::string>& sets) {
        std::vector<std::string> args;
        for (const std::string& s : sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        const fs::path file = Dir / name;
        args.push_back("--ifc");
        args.push_back(file.string());
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
        return ReadText(file);
    }

    // A batch of a sheet (";" separated, first line the keys) into Dir/out; its summary rows.
    std::vector<std::string> Batch(const std::string& sheet) {
        const fs::path path = Dir / "konzole.csv";
        std::ofstream(path, std::ios::binary) << sheet;
        fs::remove_all(Dir / "out");
        std::ostringstream out, err;
        RunCli({"--batch", path.string(), "--out", (Dir / "out").string(), "--ifc"}, out, err);
        std::vector<std::string> rows;
        std::istringstream summary(ReadText(Dir / "out" / "sazetak.csv"));
        for (std::string line; std::getline(summary, line);) rows.push_back(line);
        return rows;
    }

    fs::path Dir;
};

const std::vector<std::string> Hala = {
    "Projekt=Hala A",    "BrojProjekta=T-14",    "Gradevina=Skladište", "Investitor=Tvrtka d.o.o.",
    "Izradio=I. Horvat", "Kontrolirao=M. Kovač", "Revizija=B",          "Etaza=Kat 1",
    "KotaEtaze=3,9"};

std::vector<std::string> With(std::vector<std::string> sets, const std::vector<std::string>& more) {
    sets.insert(sets.end(), more.begin(), more.end());
    return sets;
}

// Two corbels of one project on other columns and with other labels: their files share the
// project, site, building and storey (and the relations between them), and nothing else; merged
// by IFC-Lite they stand in one storey. Each file names the project, its number and the building
// as typed, and its column after the corbel it carries.
TEST_F(IfcProject, FilesOfOneProjectShareTheSpatialStructure) {
    const std::string k1 =
        Single("k1.ifc", With(Hala, {"Naziv=K1", "PolozajX=10", "PolozajY=5", "PolozajZ=4,2"}));
    const std::string k2 =
        Single("k2.ifc",
               With(Hala, {"Naziv=K2", "PolozajX=20", "PolozajY=5", "PolozajZ=4,2", "Smjer=180", "FEd=300"}));
    for (const char* type : SpatialTypes) {
        EXPECT_FALSE(ProjectIdOf(k1, type).empty()) << type;
        EXPECT_EQ(ProjectIdOf(k1, type), ProjectIdOf(k2, type)) << type;
    }
    std::vector<std::string> shared;
    const auto a = AllIds(k1), b = AllIds(k2);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
    EXPECT_EQ(shared.size(), 4u + 3u) << "the four spatial objects and their three relations";

    const nlohmann::json merged = RunNode("merge_ifc_lite.mjs", {Dir / "k1.ifc", Dir / "k2.ifc"});
    EXPECT_EQ(merged.at("projects"), 1);
    EXPECT_EQ(merged.at("buildings"), 1);
    ASSERT_EQ(merged.at("storeys").size(), 1u);
    EXPECT_EQ(merged.at("storeys")[0].at("globalId"), ProjectIdOf(k1, "IFCBUILDINGSTOREY"));
    EXPECT_EQ(merged.at("products"), 2) << "both corbels in the merged model";

    const nlohmann::json r = RunNode("read_ifc.js", {Dir / "k1.ifc"});
    EXPECT_EQ(r.at("project").at("name"), "Hala A");
    EXPECT_EQ(r.at("project").at("longName"), "T-14");
    EXPECT_EQ(r.at("buildings"), nlohmann::json::array({"Skladište"}));
    EXPECT_EQ(r.at("columns"), nlohmann::json::array({"Stup (K1)"}));
    std::map<std::string, nlohmann::json> sets;
    for (const auto& p : r.at("propertySets")) sets[p.at("name")] = p.at("values");
    ASSERT_TRUE(sets.count("Pset_ColumnCommon"));
    EXPECT_EQ(sets["Pset_ColumnCommon"].at("Reference"), "K1");
    EXPECT_EQ(sets["Pset_ColumnCommon"].at("LoadBearing"), true);
    ASSERT_TRUE(sets.count("Pset_BuildingElementProxyCommon"));
    EXPECT_EQ(sets["Pset_BuildingElementProxyCommon"].at("Reference"), "K1");
    ASSERT_TRUE(sets.count("HR_Dokumentacija"));
    EXPECT_EQ(sets["HR_Dokumentacija"].at("Revizija"), "B");
    EXPECT_EQ(sets["HR_Dokumentacija"].at("Investitor"), "Tvrtka d.o.o.");
    EXPECT_NE(k1.find("FILE_NAME('k1.ifc','"), std::string::npos);
    EXPECT_NE(k1.find(",('I. Horvat'),(''),"), std::string::npos) << "the author in the header";
    // Every bar's steel, on the bar and on its type.
    ASSERT_FALSE(r.at("materials").empty());
    for (const auto& [bar, m] : r.at("materials").items()) {
        EXPECT_EQ(m.at("own"), nlohmann::json::array({"B500B"})) << "bar #" << bar;
        EXPECT_EQ(m.at("ofType"), nlohmann::json::array({"B500B"})) << "bar #" << bar;
    }
}

// A corbel's ids depend on its job, building, storey, label and face of the column alone: the
// same from a single run and from a batch, whichever row it stands in and whatever its file is
// called; two rows of one corbel are refused, each naming both.
TEST_F(IfcProject, IdsFollowTheCorbelNotTheRun) {
    const std::string keys = "Naziv;BrojProjekta;Projekt;Etaza;PolozajX;PolozajY;PolozajZ;Smjer;FEd\n";
    const std::string atA = "K1;T-14;Hala A;Kat 1;10;5;4,2;0;400\n";
    const std::string atB = "K1;T-14;Hala A;Kat 1;20;5;4,2;180;300\n";
    const std::string single = Single("k1.ifc", {"Naziv=K1", "BrojProjekta=T-14", "Projekt=Hala A",
                                                 "Etaza=Kat 1", "PolozajX=10", "PolozajY=5", "PolozajZ=4,2"});
    Batch(keys + atA + atB);
    const std::string firstA = ReadText(Dir / "out" / "K1.ifc");
    const std::string firstB = ReadText(Dir / "out" / "K1_2.ifc");
    Batch(keys + atB + atA);
    const std::string swappedA = ReadText(Dir / "out" / "K1_2.ifc");
    const std::string swappedB = ReadText(Dir / "out" / "K1.ifc");
    // The same project renamed keeps its number, and so every id; moved up its column and
    // with a longer column above it is the same corbel.
    const std::string renamed =
        Single("renamed.ifc", {"Naziv=K1", "BrojProjekta=T-14", "Projekt=Hala A - nova", "Etaza=Kat 1",
                               "PolozajX=10", "PolozajY=5", "PolozajZ=4,5", "HGore=900"});
    const struct {
        const char* Name;
        const std::string& Text;
    } sameAsSingle[] = {
        {"batch, first row", firstA}, {"batch, rows swapped", swappedA}, {"renamed", renamed}};
    for (const auto& c : sameAsSingle) EXPECT_EQ(AllIds(c.Text), AllIds(single)) << c.Name;
    EXPECT_EQ(AllIds(swappedB), AllIds(firstB));
    EXPECT_NE(ProjectIdOf(firstA, "IFCBUILDINGELEMENTPROXY"), ProjectIdOf(firstB, "IFCBUILDINGELEMENTPROXY"));

    const std::vector<std::string> rows = Batch(keys + atA + atB + atA);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t row : {1u, 3u}) {
        EXPECT_NE(rows[row].find("GREŠKA"), std::string::npos) << rows[row];
        EXPECT_NE(rows[row].find("Ista konzola u retcima 2 i 4"), std::string::npos) << rows[row];
    }
    EXPECT_EQ(rows[2].find("GREŠKA"), std::string::npos) << rows[2];
    EXPECT_FALSE(fs::exists(Dir / "out" / "K1.ifc")) << "a refused row writes nothing";
}

// Corbels on opposite faces of one column at overlapping heights: both rows of the batch warn,
// each naming the other; at another height, on another column or at a right angle none does.
TEST_F(IfcProject, OpposedCorbelsOnOneColumnAreWarnedOf) {
    const std::string keys = "Naziv;Etaza;PolozajX;PolozajY;PolozajZ;Smjer;hcol\n";
    const struct {
        const char* Name;
        std::string Second;
        bool Warned;
    } cases[] = {
        // K1's column (400 mm) has its centre 0,2 m behind K1's face, at (9,8; 5).
        {"opposite face", "K2;Kat 1;9,6;5;4,2;180;400\n", true},
        {"opposite face, 300 mm lower", "K2;Kat 1;9,6;5;3,9;180;400\n", true},
        {"opposite face, below the corbel", "K2;Kat 1;9,6;5;3,6;180;400\n", false},
        {"another storey", "K2;Kat 2;9,6;5;4,2;180;400\n", false},
        {"the next column", "K2;Kat 1;15,6;5;4,2;180;400\n", false},
        {"a side face", "K2;Kat 1;9,8;5,2;4,2;90;400\n", false},
    };
    const std::string warning =
        " na suprotnoj strani istog stupa: sidra glavne armature se preklapaju u stupu - "
        "armaturu uskladiti (npr. kontinuirane šipke kroz stup).";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> rows = Batch(keys + "K1;Kat 1;10;5;4,2;0;400\n" + c.Second);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].find("Konzola K2" + warning) != std::string::npos, c.Warned) << rows[1];
        EXPECT_EQ(rows[2].find("Konzola K1" + warning) != std::string::npos, c.Warned) << rows[2];
        EXPECT_TRUE(fs::exists(Dir / "out" / "K1.ifc")) << "a warning writes the files";
    }
}

} // namespace
