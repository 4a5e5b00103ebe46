// IFC files of real designs opened by two readers independent of our writer and of each other,
// web-ifc and IFC-Lite: every product gets a mesh where the design puts it, and every bar's
// mesh lies inside the concrete. The bars' centre lines are checked in the file itself.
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

namespace fs = std::filesystem;
using namespace tramvel;

namespace {

using TBox = std::array<double, 6>; // xmin, ymin, zmin, xmax, ymax, zmax
constexpr double Tol = 0.01;        // mm

// Runs a reader script on a file; its standard output as JSON.
nlohmann::json RunReader(const std::string& script, const fs::path& file) {
    const std::string path = std::string(TRAMVEL_SOURCE_DIR) + "/tests/ifc/reader/" + script;
    const std::string command = "node '" + path + "' '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start node");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int status = ::pclose(pipe);
    if (status != 0)
        throw std::runtime_error("the IFC reader failed (is scripts/install-test-deps.sh run?): " + command);
    return nlohmann::json::parse(out);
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

struct TReader {
    const char* Name;
    const char* Script;
};

const TReader Readers[] = {{"web-ifc", "read_ifc.js"}, {"IFC-Lite", "read_ifc_lite.mjs"}};

// Writes the design and reads it back with both readers.
void CheckWithReaders(const TKonzola& k) {
    const fs::path dir = fs::temp_directory_path() / ("tramvel-ifc-reader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "konzola.ifc";
    const std::string text = IfcText(k, file.string(), tramvel::testing::FixedOptions());
    ASSERT_EQ(WriteIfc(k, file.string(), tramvel::testing::FixedOptions()), std::nullopt);
    const TStepFile step(text);
    const std::vector<int> barIds = step.OfType("IFCREINFORCINGBAR");
    ASSERT_EQ(barIds.size(), k.Bars.size());
    const int column = step.OfType("IFCCOLUMN").at(0);
    const int corbel = step.OfType("IFCBUILDINGELEMENTPROXY").at(0);
    std::vector<TPt3Arr> directrices;
    for (int id : barIds) directrices.push_back(step.Directrix(id));

    const TUlaz& in = k.Input;
    for (const TReader& reader : Readers) {
        SCOPED_TRACE(reader.Name);
        const nlohmann::json r = RunReader(reader.Script, file);
        std::map<int, TBox> boxes;
        std::map<int, std::size_t> outside;
        for (const auto& p : r.at("products")) {
            const int id = p.at("id");
            TBox box = EmptyBox();
            for (const auto& q : p.at("points")) {
                const TPt3 pt{q[0], q[1], q[2]};
                Extend(box, pt);
                if (id != column && id != corbel && !InConcrete(k, pt)) ++outside[id];
            }
            if (!p.at("points").empty()) boxes[id] = box;
        }
        ASSERT_TRUE(boxes.count(column)) << "the column has no mesh";
        ASSERT_TRUE(boxes.count(corbel)) << "the corbel has no mesh";
        ExpectBox(boxes[column], {-in.hcol, 0, -k.ColumnBelowLength(), 0, in.b, in.hc + in.HGore}, "column");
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
    fs::remove_all(dir);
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
};

TEST(IfcReader, BothReadersReadAHandMadeModel) {
    CheckWithReaders(tramvel::testing::HandMadeDesign());
}

TEST(IfcReader, EveryProductHasAMeshInBothReadersAndBarsStayInTheConcrete) {
    for (const auto& c : DesignCases) {
        SCOPED_TRACE(c.Name);
        TKonzola k;
        c.Setup(k.Input);
        k.Run();
        ASSERT_TRUE(k.Done);
        EXPECT_EQ(k.Res.VertLinksNeeded, c.VertLinks);
        CheckWithReaders(k);
    }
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

} // namespace
