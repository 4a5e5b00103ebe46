// IFC files of real designs opened by three readers independent of our writer and of each
// other, web-ifc, IFC-Lite and IfcPlusPlus (where the build has it): every product gets a mesh where the
// design puts it (at its place in the building when the project gives one), and every bar's mesh lies inside
// the concrete; web-ifc also finds the bars as parts of the corbel, each typed by the bar type of its mark,
// and the corbel's property sets. The bars' centre lines are checked in the file itself: none cuts another.
// web-ifc and IfcPlusPlus find every bar's steel.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/konzola.h"
#include "ifc/ifc_model.h"
#include "ifc_fixture.h"
#include "input/project_data.h"

namespace fs = std::filesystem;
using namespace tramvel;

namespace {

using TBox = std::array<double, 6>; // xmin, ymin, zmin, xmax, ymax, zmax
constexpr double Tol = 0.01;        // mm

// Reads the files with both readers in one node process (each reader started once): for each
// file, in order, an object with the reading of each reader by its name.
std::vector<nlohmann::json> ReadWithBothReaders(const std::vector<fs::path>& files) {
    std::string command = "node '" + std::string(TRAMVEL_SOURCE_DIR) + "/tests/ifc/reader/read_ifcs.mjs'";
    for (const fs::path& file : files) command += " '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start node");
    std::string out;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int status = ::pclose(pipe);
    if (status != 0)
        throw std::runtime_error("the IFC readers failed (is scripts/install-test-deps.sh run?): " + command);
    std::vector<nlohmann::json> readings = nlohmann::json::parse(out);
    if (readings.size() != files.size())
        throw std::runtime_error("the IFC readers skipped a file: " + command);
#ifdef TRAMVEL_IFCPP_READER
    // IfcPlusPlus, a program of its own: one line of JSON per file, all files in one process.
    std::string ifcpp = "'" TRAMVEL_IFCPP_READER "'";
    for (const fs::path& file : files) ifcpp += " '" + file.string() + "'";
    FILE* lines = ::popen(ifcpp.c_str(), "r");
    if (!lines) throw std::runtime_error("cannot start IfcPlusPlus");
    std::string text;
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, lines)) > 0;) text.append(buf, n);
    if (::pclose(lines) != 0) throw std::runtime_error("the IfcPlusPlus reader failed: " + ifcpp);
    std::istringstream in(text);
    std::string line;
    for (nlohmann::json& reading : readings) {
        if (!std::getline(in, line)) throw std::runtime_error("IfcPlusPlus skipped a file: " + ifcpp);
        reading["IfcPlusPlus"] = nlohmann::json::parse(line);
    }
#endif
    return readings;
}

TBox EmptyBox() {
    return {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
}

void Extend(TBox& box, const TPt3& p) {
    const double q[3] = {p.X, p.Y, p.Z};
    for (int k = 0; k < 3; ++k) {
        box[k] = std::min(box[k], q[k]);
        box[k + 3] = std::max(box[k + 3], q[k]);
    }
}

// The entities of a file by number, and the references and numbers inside an entity's text.
struct TStepFile {
    std::map<int, std::string> Entities;

    explicit TStepFile(const std::string& text) {
        static const std::regex line(R"(#(\d+)=([^\r\n]*);\r\n)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
             ++it)
            Entities[std::stoi((*it)[1])] = (*it)[2];
    }
    std::vector<int> Refs(int id) const {
        std::vector<int> refs;
        const std::string& t = Entities.at(id);
        static const std::regex ref(R"(#(\d+))");
        for (auto it = std::sregex_iterator(t.begin(), t.end(), ref); it != std::sregex_iterator(); ++it)
            refs.push_back(std::stoi((*it)[1]));
        return refs;
    }
    std::vector<int> OfType(const std::string& type) const {
        std::vector<int> ids;
        for (const auto& [id, t] : Entities)
            if (t.rfind(type + "(", 0) == 0) ids.push_back(id);
        return ids;
    }
    TPt3 Point(int id) const {
        double x = 0, y = 0, z = 0;
        if (std::sscanf(Entities.at(id).c_str(), "IFCCARTESIANPOINT((%lf,%lf,%lf))", &x, &y, &z) != 3)
            throw std::runtime_error("not a 3D point: " + Entities.at(id));
        return {x, y, z};
    }
    // The centre line of a reinforcing bar: shape, representation, swept disk, polyline.
    TPt3Arr Directrix(int bar) const {
        const int shape = Refs(bar).back();
        const int rep = Refs(shape).at(0);
        const int solid = Refs(rep).back();
        const int line = Refs(solid).at(0);
        TPt3Arr pts;
        for (int p : Refs(line)) pts.push_back(Point(p));
        return pts;
    }
};

// Inside the column or inside the corbel, on their faces included.
bool InConcrete(const TKonzola& k, const TPt3& p) {
    const TUlaz& in = k.Input;
    if (p.Y < -Tol || p.Y > in.b + Tol) return false;
    const bool column = p.X >= -in.hcol - Tol && p.X <= Tol && p.Z >= -k.ColumnBelowLength() - Tol &&
                        p.Z <= in.hc + in.HGore + Tol;
    const bool corbel =
        p.X >= -Tol && p.X <= in.lc + Tol && p.Z >= k.SoffitRise(p.X) - Tol && p.Z <= in.hc + Tol;
    return column || corbel;
}

void ExpectBox(const TBox& got, const TBox& want, const std::string& what) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], Tol) << what << " coordinate " << i;
}

// The readers by the names their readings go under: web-ifc and IFC-Lite, and IfcPlusPlus where
// the build found it.
const char* const Readers[] = {
    "web-ifc",
    "IFC-Lite",
#ifdef TRAMVEL_IFCPP_READER
    "IfcPlusPlus",
#endif
};

// A folder of its own for the files a test hands to the readers, removed with everything in it.
struct TReaderFolder {
    fs::path Dir = fs::temp_directory_path() / ("tramvel-ifc-reader-" + std::to_string(::getpid()));
    TReaderFolder() { fs::create_directories(Dir); }
    ~TReaderFolder() {
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }
};

const TPozicija* RowOf(const TKonzola& k, std::int32_t poz);

// What web-ifc finds of the model's structure: the bars as the parts of the corbel, each of one
// bar type of its mark that carries the mark's count (once, not on every bar), and the corbel's
// property sets.
void CheckStructure(const nlohmann::json& r, const TKonzola& k, int corbel, const std::vector<int>& barIds) {
    SCOPED_TRACE("web-ifc structure");
    std::vector<int> parts;
    for (const auto& a : r.at("aggregates"))
        if (a.at("whole") == corbel) parts = a.at("parts").get<std::vector<int>>();
    std::vector<int> sortedBars = barIds;
    std::sort(sortedBars.begin(), sortedBars.end());
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, sortedBars) << "the bars are not the corbel's parts";

    std::map<int, int> typeOf;
    for (const auto& t : r.at("types")) {
        EXPECT_EQ(t.at("type"), "IfcReinforcingBarType");
        for (int bar : t.at("objects")) typeOf[bar] += 1;
        const int first = t.at("objects").at(0);
        const auto at = std::find(barIds.begin(), barIds.end(), first);
        ASSERT_NE(at, barIds.end());
        const TBar3D& bar = k.Bars[static_cast<std::size_t>(at - barIds.begin())];
        EXPECT_EQ(t.at("name"), k.Input.Naziv + " poz. " + std::to_string(bar.Poz) + " Ø" +
                                    std::to_string(static_cast<int>(bar.Fi)));
        EXPECT_DOUBLE_EQ(t.at("nominalDiameter").get<double>(), bar.Fi);
        const TPozicija* row = RowOf(k, bar.Poz);
        if (!row) continue;
        EXPECT_NEAR(t.at("barLength").get<double>(), row->Length, 1e-6);
        if (!row->SegLengths.empty()) {
            EXPECT_GT(t.at("bendingParameters").get<int>(), 0);
        }
        EXPECT_EQ(t.at("properties").at("Broj komada").get<double>(), row->Count);
    }
    for (int bar : barIds) EXPECT_EQ(typeOf[bar], 1) << "bar #" << bar << " is not typed once";

    std::map<std::string, nlohmann::json> sets;
    for (const auto& p : r.at("propertySets")) {
        if (std::find(p.at("objects").begin(), p.at("objects").end(), corbel) != p.at("objects").end())
            sets[p.at("name")] = p.at("values");
    }
    ASSERT_TRUE(sets.count("Pset_ConcreteElementGeneral"));
    EXPECT_EQ(sets["Pset_ConcreteElementGeneral"].at("StrengthClass"), ConcreteClasses[k.Input.Beton].Name);
    EXPECT_NEAR(sets["Pset_ConcreteElementGeneral"].at("ReinforcementVolumeRatio").get<double>(),
                k.SteelMass() / k.ConcreteVolume(), 1e-3);
    ASSERT_TRUE(sets.count("HR_ProracunKonzole"));
    const auto& design = sets["HR_ProracunKonzole"];
    EXPECT_NEAR(design.at("Najveća iskorištenost (omjer)").get<double>(), k.Res.MaxUtil, 1e-6);
    EXPECT_EQ(design.at("Broj upozorenja").get<double>(), static_cast<double>(k.Warnings.size()));
    EXPECT_FALSE(design.contains("Masa armature")) << "the steel mass is a quantity, not a property";
    ASSERT_TRUE(sets.count("HR_KolicineKonzole"));
    EXPECT_NEAR(sets["HR_KolicineKonzole"].at("Površina oplate").get<double>(),
                k.FormworkArea() / k.Input.BrKom, 1e-4)
        << "the formwork area in m2";
}

// Where the corbel stands: the building's coordinates of a point given in the corbel's, and back.
struct TFrame {
    TPt3 Origin{0, 0, 0};
    double Cos = 1, Sin = 0;
    TPt3 ToCorbel(const TPt3& w) const {
        const double dx = w.X - Origin.X, dy = w.Y - Origin.Y;
        return {Cos * dx + Sin * dy, -Sin * dx + Cos * dy, w.Z - Origin.Z};
    }
};

// A design for the readers, with a name for the messages; `Frame` puts the corbel's coordinates
// into the building's.
struct TReadCase {
    std::string Name;
    TKonzola Design;
    TFrame Frame;
};

// Checks what both readers read of a design written to `file`.
void CheckReadings(const TKonzola& k, const fs::path& file, const nlohmann::json& readings,
                   const TFrame& frame) {
    const TStepFile step(IfcText(k, file.string(), tramvel::testing::FixedOptions()));
    const std::vector<int> barIds = step.OfType("IFCREINFORCINGBAR");
    ASSERT_EQ(barIds.size(), k.Bars.size());
    const std::vector<int> columns = step.OfType("IFCCOLUMN");
    ASSERT_EQ(columns.size(), k.Project.IfcStup ? 1u : 0u);
    const int column = columns.empty() ? 0 : columns[0];
    const int corbel = step.OfType("IFCBUILDINGELEMENTPROXY").at(0);
    std::vector<TPt3Arr> directrices;
    for (int id : barIds) directrices.push_back(step.Directrix(id));

    const TUlaz& in = k.Input;
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        const nlohmann::json& r = readings.at(reader);
        // The steel of every bar, found by the reader (on the bar or its type).
        if (r.contains("materials"))
            for (int bar : barIds) {
                const nlohmann::json& m = r.at("materials").at(std::to_string(bar));
                const std::string text = m.dump();
                EXPECT_NE(text.find("B500B"), std::string::npos) << "bar #" << bar << ": " << text;
            }
        std::map<int, TBox> boxes;
        std::map<int, std::size_t> outside;
        for (const auto& p : r.at("products")) {
            const int id = p.at("id");
            TBox box = EmptyBox();
            for (const auto& q : p.at("points")) {
                const TPt3 pt = frame.ToCorbel({q[0], q[1], q[2]});
                Extend(box, pt);
                if (id != column && id != corbel && !InConcrete(k, pt)) ++outside[id];
            }
            if (!p.at("points").empty()) boxes[id] = box;
        }
        ASSERT_TRUE(boxes.count(corbel)) << "the corbel has no mesh";
        if (k.Project.IfcStup) {
            ASSERT_TRUE(boxes.count(column)) << "the column has no mesh";
            ExpectBox(boxes[column], {-in.hcol, 0, -k.ColumnBelowLength(), 0, in.b, in.hc + in.HGore},
                      "column");
        }
        ExpectBox(boxes[corbel], {0, 0, 0, in.lc, in.b, in.hc}, "corbel");
        for (std::size_t i = 0; i < barIds.size(); ++i) {
            const std::string what = "bar " + std::to_string(i) + " (#" + std::to_string(barIds[i]) +
                                     ", mark " + std::to_string(k.Bars[i].Poz) + ")";
            ASSERT_TRUE(boxes.count(barIds[i])) << what << " has no mesh";
            EXPECT_EQ(outside[barIds[i]], 0u) << what << ": vertices outside the concrete";
            // The mesh covers the whole centre line, not a piece of it.
            TBox line = EmptyBox();
            for (const TPt3& p : directrices[i]) Extend(line, p);
            for (int c = 0; c < 3; ++c) {
                EXPECT_LE(boxes[barIds[i]][c], line[c] + Tol) << what;
                EXPECT_GE(boxes[barIds[i]][c + 3], line[c + 3] - Tol) << what;
            }
        }
    }
    CheckStructure(readings.at("web-ifc"), k, corbel, barIds);
    // IFC-Lite's tree of the model: the bars under the corbel, the corbel in the storey, and the
    // corbel's sets.
    const nlohmann::json& lite = readings.at("IFC-Lite");
    const int storey = step.OfType("IFCBUILDINGSTOREY").at(0);
    EXPECT_EQ(lite.at("parents").at(std::to_string(corbel)), storey);
    for (int bar : barIds)
        EXPECT_EQ(lite.at("parents").at(std::to_string(bar)), corbel) << "IFC-Lite, bar #" << bar;
    const auto sets = lite.at("propertySets").at(std::to_string(corbel)).get<std::vector<std::string>>();
    for (const char* name : {"HR_ProracunKonzole", "Pset_ConcreteElementGeneral", "HR_KolicineKonzole"})
        EXPECT_NE(std::find(sets.begin(), sets.end(), name), sets.end()) << "IFC-Lite: " << name;
}

// Writes each design to a file of its own, reads them all back with both readers in one
// process and checks what they read; the readings of each file, in order.
std::vector<nlohmann::json> CheckWithReaders(const std::vector<TReadCase>& cases) {
    const TReaderFolder folder;
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        files.push_back(folder.Dir / ("konzola-" + std::to_string(i + 1) + ".ifc"));
        if (WriteIfc(cases[i].Design, files.back().string(), tramvel::testing::FixedOptions()))
            throw std::runtime_error("cannot write " + files.back().string());
    }
    const std::vector<nlohmann::json> readings = ReadWithBothReaders(files);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        CheckReadings(cases[i].Design, files[i], readings[i], cases[i].Frame);
    }
    return readings;
}

// The schedule row of a mark: the last one, as the export takes it.
const TPozicija* RowOf(const TKonzola& k, std::int32_t poz) {
    const TPozicija* row = nullptr;
    for (const TPozicija& p : k.Positions)
        if (p.Poz == poz) row = &p;
    return row;
}

double Distance(const TPt3& a, const TPt3& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

// In the file: no centre line repeats a point, and each one is as long as its bar is cut
// (within 2 %, its bends drawn as corners).
void CheckDirectrices(const TKonzola& k) {
    const TStepFile step(IfcText(k, "konzola.ifc", tramvel::testing::FixedOptions()));
    const std::vector<int> barIds = step.OfType("IFCREINFORCINGBAR");
    ASSERT_EQ(barIds.size(), k.Bars.size());
    for (std::size_t i = 0; i < barIds.size(); ++i) {
        const TPt3Arr line = step.Directrix(barIds[i]);
        const std::string what = "bar " + std::to_string(i) + " mark " + std::to_string(k.Bars[i].Poz);
        for (std::size_t a = 0; a < line.size(); ++a)
            for (std::size_t b = a + 1; b < line.size(); ++b)
                EXPECT_GT(Distance(line[a], line[b]), 0.5) << what << " repeats point " << a << " at " << b;
        double length = 0;
        for (std::size_t a = 1; a < line.size(); ++a) length += Distance(line[a - 1], line[a]);
        const TPozicija* row = RowOf(k, k.Bars[i].Poz);
        ASSERT_NE(row, nullptr) << what;
        EXPECT_NEAR(length, row->Length, 0.02 * row->Length) << what;
    }
}

struct TDesignCase {
    const char* Name;
    void (*Setup)(TUlaz&);
    bool VertLinks;
};

const TDesignCase DesignCases[] = {
    {"default corbel", [](TUlaz&) {}, false},
    {"corbel with vertical links",
     [](TUlaz& in) {
         in.ac = 300;
         in.lc = 500;
     },
     true},
    {"rectangular corbel with vertical links",
     [](TUlaz& in) {
         in.hc = 500;
         in.hf = 500;
         in.lc = 600;
         in.ac = 400;
         in.FEd = 600;
     },
     true},
    {"big corbel",
     [](TUlaz& in) {
         in.FEd = 1400;
         in.b = 600;
         in.hcol = 600;
         in.hc = 800;
         in.hf = 500;
         in.lc = 700;
         in.ac = 450;
     },
     true},
};

// The shortest distance between two segments.
double BarAxisDistance(const TPt3& p1, const TPt3& q1, const TPt3& p2, const TPt3& q2) {
    const auto sub = [](const TPt3& a, const TPt3& b) { return TPt3{a.X - b.X, a.Y - b.Y, a.Z - b.Z}; };
    const auto dot = [](const TPt3& a, const TPt3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; };
    const TPt3 d1 = sub(q1, p1), d2 = sub(q2, p2), r = sub(p1, p2);
    const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r), c = dot(d1, r), b = dot(d1, d2);
    const double denom = a * e - b * b;
    double sc = denom > 1e-12 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
    double tc = (b * sc + f) / e;
    if (tc < 0) {
        tc = 0;
        sc = std::clamp(-c / a, 0.0, 1.0);
    } else if (tc > 1) {
        tc = 1;
        sc = std::clamp((b - c) / a, 0.0, 1.0);
    }
    const TPt3 gap{r.X + d1.X * sc - d2.X * tc, r.Y + d1.Y * sc - d2.Y * tc, r.Z + d1.Z * sc - d2.Z * tc};
    return std::sqrt(dot(gap, gap));
}

// In the file: no two bars' centre lines come closer than the sum of their radii (a bar that
// bears on another by design touches it at exactly that distance).
void CheckNoBarCutsAnother(const TKonzola& k) {
    const TStepFile step(IfcText(k, "konzola.ifc", tramvel::testing::FixedOptions()));
    const std::vector<int> barIds = step.OfType("IFCREINFORCINGBAR");
    ASSERT_EQ(barIds.size(), k.Bars.size());
    std::vector<TPt3Arr> lines;
    for (int id : barIds) lines.push_back(step.Directrix(id));
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const double needed = (k.Bars[i].Fi + k.Bars[j].Fi) / 2 - 0.01;
            double closest = 1e300;
            for (std::size_t a = 1; a < lines[i].size(); ++a)
                for (std::size_t b = 1; b < lines[j].size(); ++b)
                    closest = std::min(
                        closest, BarAxisDistance(lines[i][a - 1], lines[i][a], lines[j][b - 1], lines[j][b]));
            EXPECT_GE(closest, needed) << "bar " << i << " (mark " << k.Bars[i].Poz << ") cuts bar " << j
                                       << " (mark " << k.Bars[j].Poz << ")";
        }
}

TEST(IfcReader, BothReadersReadAHandMadeModel) {
    CheckWithReaders({{"hand-made model", tramvel::testing::HandMadeDesign(), {}}});
}

TEST(IfcReader, EveryProductHasAMeshInBothReadersAndBarsStayInTheConcrete) {
    std::vector<TReadCase> cases;
    for (const auto& c : DesignCases) {
        SCOPED_TRACE(c.Name);
        TKonzola k;
        c.Setup(k.Input);
        k.Run();
        ASSERT_TRUE(k.Done);
        EXPECT_EQ(k.Res.VertLinksNeeded, c.VertLinks);
        cases.push_back({c.Name, k, {}});
    }
    CheckWithReaders(cases);
}

TEST(IfcModelBars, CentreLinesRepeatNoPointAndMatchTheCutLength) {
    for (const auto& c : DesignCases) {
        SCOPED_TRACE(c.Name);
        TKonzola k;
        c.Setup(k.Input);
        k.Run();
        ASSERT_TRUE(k.Done);
        CheckDirectrices(k);
    }
}

// Corbels whose soffit rises steeply: the legs of the upper U-bar nearest the free end stop
// short of the main bars' lower leg there, and the lowest horizontal link ends short of a lower
// U-bar the soffit lifts to nearly its level.
const TDesignCase SteepCases[] = {
    {"short corbel under a large load",
     [](TUlaz& in) {
         in.FEd = 900;
         in.ac = 150;
         in.lc = 300;
     },
     false},
    {"deep corbel under a large load",
     [](TUlaz& in) {
         in.FEd = 900;
         in.ac = 250;
         in.lc = 450;
         in.hc = 700;
         in.hf = 400;
     },
     false},
    {"deep corbel with a steep soffit",
     [](TUlaz& in) {
         in.FEd = 300;
         in.ac = 400;
         in.lc = 600;
         in.hc = 800;
         in.hf = 300;
     },
     false},
};

TEST(IfcModelBars, NoBarCutsAnother) {
    std::vector<TDesignCase> cases(std::begin(DesignCases), std::end(DesignCases));
    cases.insert(cases.end(), std::begin(SteepCases), std::end(SteepCases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKonzola k;
        c.Setup(k.Input);
        k.Run();
        ASSERT_TRUE(k.Done);
        CheckNoBarCutsAnother(k);
    }
}

// A corbel at X = 12,5 m, Y = 3 m, Z = 4,2 m (its top at the column face, mid-width), turned to
// project along Y, on a storey at 3,9 m; and the same without the column stub.
TEST(IfcReader, CorbelStandsAtItsPlaceInTheBuilding) {
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    TProjekt typed;
    typed.PolozajX = "12,5";
    typed.PolozajY = "3";
    typed.PolozajZ = "4.2";
    typed.Smjer = "90";
    typed.Etaza = "Kat 1";
    typed.KotaEtaze = "3,9";
    ASSERT_EQ(ReadProject(typed, k.Project, 0), std::nullopt);
    // The corbel's origin (column face, side face, lowest edge) lands at (12,7; 3; 3,65) m, its
    // x axis along Y and its y axis along -X.
    const TFrame frame{{12700, 3000, 3650}, 0, 1};
    TKonzola noColumn = k;
    noColumn.Project.IfcStup = false;
    const std::vector<nlohmann::json> readings =
        CheckWithReaders({{"with the column", k, frame}, {"without the column", noColumn, frame}});

    const int corbel = TStepFile(IfcText(k, "k.ifc", tramvel::testing::FixedOptions()))
                           .OfType("IFCBUILDINGELEMENTPROXY")
                           .at(0);
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        const nlohmann::json& r = readings[0].at(reader);
        TBox box = EmptyBox();
        for (const auto& p : r.at("products"))
            if (p.at("id") == corbel)
                for (const auto& q : p.at("points")) Extend(box, {q[0], q[1], q[2]});
        ExpectBox(box, {12300, 3000, 3650, 12700, 3400, 4200}, "corbel in the building");
        if (r.contains("storeys")) {
            ASSERT_EQ(r.at("storeys").size(), 1u);
            EXPECT_EQ(r.at("storeys")[0].at("name"), "Kat 1");
            EXPECT_DOUBLE_EQ(r.at("storeys")[0].at("elevation").get<double>(), 3900);
        }
    }
}

} // namespace
