// Input validation: every rule, its message and its order; warnings only on valid input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/konzola.h"

namespace tramvel {
namespace {

struct Case {
    const char* name;
    std::function<void(TUlaz&)> edit;
    std::vector<std::string> warnings;
    bool done;
};

TEST(Validation, RulesGiveTheirMessagesInOrder) {
    const std::string hfHalf = "Visina na slobodnom kraju hf je manja od hc/2 - preporuka je hf >= hc/2.";
    const Case cases[] = {
        {"FEd zero and hf above hc",
         [](TUlaz& u) {
             u.FEd = 0;
             u.hf = 600;
         },
         {"GREŠKA: Vertikalna sila FEd mora biti veća od 0.",
          "GREŠKA: Visina na slobodnom kraju hf ne smije biti veća od hc."},
         false},
        {"negative HEd",
         [](TUlaz& u) { u.HEd = -1; },
         {"GREŠKA: Horizontalna sila HEd ne smije biti negativna."},
         false},
        {"zero width",
         [](TUlaz& u) { u.b = 0; },
         {"GREŠKA: Dimenzije konzole i stupa moraju biti veće od 0 (b).",
          "GREŠKA: Širina ležajne ploče bp ne smije biti veća od širine konzole b."},
         false},
        {"column and length zero",
         [](TUlaz& u) {
             u.hcol = 0;
             u.lc = -1;
         },
         {"GREŠKA: Dimenzije konzole i stupa moraju biti veće od 0 (hcol, lc).",
          "GREŠKA: Položaj sile ac mora biti unutar konzole (0 < ac < lc)."},
         false},
        {"ac equal to lc",
         [](TUlaz& u) { u.ac = 400; },
         {"GREŠKA: Položaj sile ac mora biti unutar konzole (0 < ac < lc)."},
         false},
        {"zero plate",
         [](TUlaz& u) { u.ap = 0; },
         {"GREŠKA: Dimenzije ležajne ploče moraju biti veće od 0 (ap)."},
         false},
        {"cover zero",
         [](TUlaz& u) { u.cnom = 0; },
         {"GREŠKA: Zaštitni sloj cnom izvan granica (0 - 100 mm)."},
         false},
        {"cover above 100",
         [](TUlaz& u) { u.cnom = 100.5; },
         {"GREŠKA: Zaštitni sloj cnom izvan granica (0 - 100 mm)."},
         false},
        {"partial factor of steel below 1",
         [](TUlaz& u) { u.gs = 0.99; },
         {"GREŠKA: Parcijalni koeficijent čelika {gama}s (gs) mora biti >= 1,0."},
         false},
        {"partial factor of concrete below 1",
         [](TUlaz& u) { u.gc = 0.999; },
         {"GREŠKA: Parcijalni koeficijent betona {gama}c (gc) mora biti >= 1,0."},
         false},
        {"partial factor above its range",
         [](TUlaz& u) { u.gc = 3.5; },
         {"GREŠKA: Parcijalni koeficijent {gama}c (gc) izvan dopuštenog raspona: 1 {<=} {gama}c {<=} 3."},
         false},
        {"class index 7",
         [](TUlaz& u) { u.Beton = 7; },
         {"GREŠKA: Neispravan razred betona (Beton)."},
         false},
        {"no class selected",
         [](TUlaz& u) { u.Beton = -1; },
         {"GREŠKA: Neispravan razred betona (Beton)."},
         false},
        {"zero corbels",
         [](TUlaz& u) { u.BrKom = 0; },
         {"GREŠKA: Broj konzola BrKom mora biti barem 1."},
         false},
        {"fyk and acc zero",
         [](TUlaz& u) {
             u.fyk = 0;
             u.acc = -1;
         },
         {"GREŠKA: Granica popuštanja čelika fyk mora biti veća od 0.",
          "GREŠKA: Koeficijent {alfa}cc (acc) mora biti veći od 0."},
         false},
        {"errors suppress warnings",
         [](TUlaz& u) {
             u.hf = 100;
             u.BrKom = 0;
         },
         {"GREŠKA: Broj konzola BrKom mora biti barem 1."},
         false},
        // The plate lies on the corbel's top, between the column face and the free end.
        {"plate over the column face",
         [](TUlaz& u) { u.ac = 70; },
         {"GREŠKA: Ležajna ploča prelazi lice stupa: mora biti ap/2 {<=} ac."},
         false},
        {"plate beyond the free end",
         [](TUlaz& u) { u.ac = 330; },
         {"GREŠKA: Ležajna ploča prelazi slobodni kraj konzole: mora biti ac + ap/2 {<=} lc."},
         false},
        {"plate longer than the corbel",
         [](TUlaz& u) {
             u.ac = 350;
             u.ap = 2000;
         },
         {"GREŠKA: Ležajna ploča prelazi lice stupa: mora biti ap/2 {<=} ac.",
          "GREŠKA: Ležajna ploča prelazi slobodni kraj konzole: mora biti ac + ap/2 {<=} lc."},
         false},
        {"plate edge at the column face", [](TUlaz& u) { u.ac = 75; }, {}, true},
        {"plate edge at the free end", [](TUlaz& u) { u.ac = 325; }, {}, true},
        {"cover 100 accepted", [](TUlaz& u) { u.cnom = 100; }, {}, true},
        {"low free end", [](TUlaz& u) { u.hf = 270; }, {hfHalf}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKonzola k;
        c.edit(k.Input);
        const bool ok = k.Validate();
        EXPECT_EQ(ok, c.done);
        EXPECT_EQ(k.Warnings, c.warnings);
    }
}

TEST(Validation, RejectedRunKeepsPreviousResults) {
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    const double z0 = k.Res.z0;
    k.Input.FEd = -5;
    k.Run();
    EXPECT_FALSE(k.Done);
    EXPECT_EQ(k.Warnings, std::vector<std::string>{"GREŠKA: Vertikalna sila FEd mora biti veća od 0."});
    EXPECT_TRUE(k.Report.empty() && k.Bars.empty() && k.Positions.empty());
    EXPECT_EQ(k.Res.z0, z0);
}

TEST(Materials, HorizontalForceFloor) {
    struct Row {
        bool hmin;
        double HEd;
        double expected;
    } rows[] = {{true, 60, 80}, {true, 100, 100}, {false, 60, 60}, {false, 0, 0}, {true, 0, 80}};
    for (const Row& r : rows) {
        TKonzola k;
        k.Input.HMin = r.hmin;
        k.Input.HEd = r.HEd;
        k.ComputeMaterials();
        EXPECT_EQ(k.Res.HEdCalc, r.expected) << r.hmin << " " << r.HEd;
    }
}

} // namespace
} // namespace tramvel
