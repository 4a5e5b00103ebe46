// The IFC file of a real design opened by web-ifc, an IFC4 reader independent of our writer:
// the products it finds and where their geometry lies.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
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

// Runs the reader script on a file; its standard output as JSON.
nlohmann::json ReadWithWebIfc(const fs::path& file) {
    const std::string script = std::string(TRAMVEL_SOURCE_DIR) + "/tests/ifc/reader/read_ifc.js";
    const std::string command = "node '" + script + "' '" + file.string() + "'";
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

// The product's box; NaN when the reader made no mesh for it.
TBox BoxOf(const nlohmann::json& product) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (product.at("vertices") == 0) return {nan, nan, nan, nan, nan, nan};
    const auto& mn = product.at("min");
    const auto& mx = product.at("max");
    return {mn[0], mn[1], mn[2], mx[0], mx[1], mx[2]};
}

void ExpectBox(const TBox& got, const TBox& want, double tol, const std::string& what) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " coordinate " << i;
}

// Where a swept disk along a polyline can reach: around every vertex, the radius grows to
// r / cos(turn / 2) in the mitred joint, and a segment stays in the hull of its end sections.
TBox BarEnvelope(const TBar3D& bar) {
    TBox box = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    const double r = bar.Fi / 2;
    for (std::size_t i = 0; i < bar.Pts.size(); ++i) {
        double reach = r;
        if (i > 0 && i + 1 < bar.Pts.size()) {
            const TPt3 &a = bar.Pts[i - 1], &p = bar.Pts[i], &c = bar.Pts[i + 1];
            const double ux = p.X - a.X, uy = p.Y - a.Y, uz = p.Z - a.Z;
            const double vx = c.X - p.X, vy = c.Y - p.Y, vz = c.Z - p.Z;
            const double cosTurn = (ux * vx + uy * vy + uz * vz) / (std::sqrt(ux * ux + uy * uy + uz * uz) *
                                                                    std::sqrt(vx * vx + vy * vy + vz * vz));
            reach = r / std::sqrt((1 + cosTurn) / 2); // cos(turn / 2)
        }
        const double q[3] = {bar.Pts[i].X, bar.Pts[i].Y, bar.Pts[i].Z};
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], q[k] - reach);
            box[k + 3] = std::max(box[k + 3], q[k] + reach);
        }
    }
    return box;
}

// The box of the centre line itself, which the bar must cover.
TBox CentreLineBox(const TBar3D& bar) {
    TBox box = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    for (const TPt3& p : bar.Pts) {
        const double q[3] = {p.X, p.Y, p.Z};
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], q[k]);
            box[k + 3] = std::max(box[k + 3], q[k]);
        }
    }
    return box;
}

struct TReaderCase {
    const char* name;
    void (*setup)(TUlaz&);
    bool vertLinks;
};

const TReaderCase ReaderCases[] = {
    {"default corbel", [](TUlaz&) {}, false},
    {"corbel with vertical links",
     [](TUlaz& in) {
         in.hc = 500;
         in.hf = 500;
         in.lc = 600;
         in.ac = 400;
         in.FEd = 600;
     },
     true},
};

// Writes the design, reads it back with web-ifc and checks products and boxes.
void CheckWithWebIfc(const TKonzola& k) {
    const fs::path dir = fs::temp_directory_path() / ("tramvel-ifc-reader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "konzola.ifc";
    WriteIfc(k, file.string(), tramvel::testing::FixedOptions());
    const nlohmann::json r = ReadWithWebIfc(file);
    fs::remove_all(dir);

    EXPECT_EQ(r.at("schema"), "IFC4");
    EXPECT_EQ(r.at("IFCCOLUMN"), 1);
    EXPECT_EQ(r.at("IFCBUILDINGELEMENTPROXY"), 1);
    EXPECT_EQ(r.at("IFCREINFORCINGBAR"), k.Bars.size());

    // The bars' entity numbers: the first at #48, each taking its points and five more.
    std::map<int, std::size_t> barOfId;
    int next = 48;
    for (std::size_t i = 0; i < k.Bars.size(); ++i) {
        next += static_cast<int>(k.Bars[i].Pts.size()) + 5;
        barOfId[next - 1] = i;
    }

    const TUlaz& in = k.Input;
    const double tol = 0.01;
    std::size_t columns = 0, corbels = 0, bars = 0;
    for (const auto& p : r.at("products")) {
        const std::string type = p.at("type");
        const TBox box = BoxOf(p);
        if (type == "IfcColumn") {
            ++columns;
            ExpectBox(box, {-in.hcol, 0, -k.ColumnBelowLength(), 0, in.b, in.hc + in.HGore}, tol, "column");
        } else if (type == "IfcBuildingElementProxy") {
            ++corbels;
            ExpectBox(box, {0, 0, 0, in.lc, in.b, in.hc}, tol, "corbel");
        } else if (type == "IfcReinforcingBar") {
            ++bars;
            const auto it = barOfId.find(p.at("id"));
            ASSERT_NE(it, barOfId.end()) << p.dump();
            const TBar3D& bar = k.Bars[it->second];
            const std::string what = "bar " + std::to_string(it->second) + " " + p.dump();
            EXPECT_EQ(p.at("tag"), std::to_string(bar.Poz)) << what;
            if (p.at("vertices") == 0) {
                // web-ifc reads a polyline whose last point is its first as closed; a closed
                // link whose two hooks run along the same line then turns back on itself where
                // the curve closes, and web-ifc gives such a disk no mesh. Every other bar must
                // have one.
                EXPECT_TRUE(bar.Pts.size() > 2 && bar.Pts.front() == bar.Pts.back() &&
                            bar.Pts[1] == bar.Pts[bar.Pts.size() - 2])
                    << what;
                continue;
            }
            const TBox outer = BarEnvelope(bar), inner = CentreLineBox(bar);
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(box[i], outer[i] - tol) << what;
                EXPECT_LE(box[i + 3], outer[i + 3] + tol) << what;
                EXPECT_LE(box[i], inner[i] + tol) << what;
                EXPECT_GE(box[i + 3], inner[i + 3] - tol) << what;
            }
        }
    }
    EXPECT_EQ(columns, 1u);
    EXPECT_EQ(corbels, 1u);
    EXPECT_EQ(bars, k.Bars.size());
}

TEST(IfcReader, WebIfcReadsAHandMadeModel) {
    CheckWithWebIfc(tramvel::testing::HandMadeDesign());
}

TEST(IfcReader, WebIfcFindsEveryProductWhereTheDesignPutsIt) {
    for (const auto& c : ReaderCases) {
        SCOPED_TRACE(c.name);
        TKonzola k;
        c.setup(k.Input);
        k.Run();
        ASSERT_TRUE(k.Done);
        EXPECT_EQ(k.Res.VertLinksNeeded, c.vertLinks);
        EXPECT_FALSE(k.Bars.empty());
        CheckWithWebIfc(k);
    }
}

} // namespace
