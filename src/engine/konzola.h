// The design object of one short corbel: input, results, bar marks, 3D bars, report lines
// and warnings. Lengths in mm, input forces in kN, forces inside TRezultat in N, stresses in
// MPa, areas in mm2, angles in radians.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/numeric.h"

namespace tramvel {

class TCrtez;

struct TUlaz {
    std::string Naziv = "Konzola K1";
    double FEd = 400; // kN
    double HEd = 60;  // kN, away from the column
    bool HMin = true; // raise HEd to at least 0.2 FEd
    double b = 400;
    double hcol = 400;
    double hc = 550;
    double hf = 300;
    double lc = 400;
    double ac = 250;
    double ap = 150;
    double bp = 300;
    double hb = 20;
    double HGore = 600;
    double HDolje = 600;
    std::int32_t Beton = 2; // index into ConcreteClasses
    double fyk = 500;
    double gc = 1.5;
    double gs = 1.15;
    double acc = 1.0;
    double cnom = 35;
    double dg = 16;
    std::int32_t BrKom = 1;
};

struct TRezultat {
    double fck = 0, fcd = 0, fctm = 0, fctk005 = 0, fctd = 0, fyd = 0;
    double nuPrime = 0, sigmaRdMaxCCC = 0, sigmaRdMaxCCT = 0, sigmaRdMaxStrut = 0;
    double HEdCalc = 0; // kN
    double fiSponeV = 0;
    double d = 0, aH = 0, y = 0, z0 = 0, z0Unlimited = 0;
    bool Z0Limited = false, CompZoneOk = false, MainInOneRow = false;
    double Ftd = 0, Fc = 0, theta = 0, Fcd = 0;
    double sigmaEdPlate = 0, w1 = 0, sigmaEdStrut = 0;
    double AsFtd = 0, AsMin = 0, AsPotr = 0, AsProv = 0;
    std::int32_t count1 = 0;
    double fi1 = 0, s1 = 0, fi3 = 0, lv3 = 0, lap3 = 0, hook2 = 0;
    double lbdLow = 0, lLowBuilt = 0, s3 = 0;
    std::int32_t count3 = 0;
    TDblArr x3;
    std::string PozV;
    double k = 0, rhoL = 0, sigmaCp = 0, vmin = 0, VRdc = 0, nu = 0, VRdMax = 0;
    bool HorLinksRequired = false;
    double AsLnkH = 0, AsLnkHProv = 0, fi2 = 0, s2 = 0;
    std::int32_t count2 = 0;
    bool VertLinksNeeded = false;
    double AsLnkV = 0, AsLnkVProv = 0, fi4 = 0, s4 = 0, x4First = 0;
    std::int32_t count4 = 0;
    double eta1 = 0, fbd = 0, sigmaSd = 0, lbRqd = 0, lbMin = 0, lbd = 0;
    double lTopInCol = 0, L2 = 0, zTie = 0, xColLeg = 0, xFreeLeg = 0;
    double x2Back = 0, x2Front = 0, xSection2 = 0;
    TDblArr z2;
    TDblArr x4;
    double MaxUtil = 0;
};

// One bar mark: a row of the bar schedule.
struct TPozicija {
    std::int32_t Poz = 0;
    std::string Name;
    double Fi = 0;
    std::int32_t Count = 0;
    double Length = 0;  // cut length of one bar
    TPt2Arr Shape;      // sketch of the bar in its own plane
    TDblArr SegLengths; // value written on segment i; 0 = no label
    bool Closed = false;
    std::string Desc;
    double Spacing = 0; // 0 = none
};
using TPozArr = std::vector<TPozicija>;

// The centre line of one bar in corbel coordinates.
struct TBar3D {
    std::int32_t Poz = 0;
    std::int32_t Lower = 0; // 1 for the lower bar of a U-bar pair
    double Fi = 0;
    TPt3Arr Pts;
};
using TBar3DArr = std::vector<TBar3D>;

struct TConcreteClass {
    const char* Name;
    double fck; // MPa
};
inline constexpr TConcreteClass ConcreteClasses[7] = {
    {"C20/25", 20}, {"C25/30", 25}, {"C30/37", 30}, {"C35/45", 35},
    {"C40/50", 40}, {"C45/55", 45}, {"C50/60", 50},
};
inline constexpr int ConcreteClassCount = 7;

// Safety limit: a position never holds more bars than this.
inline constexpr double MaxBarsPerPosition = 1000;

inline const char* const InfeasibleInputText =
    "GREŠKA: Ulazni podaci daju neizvedivu konzolu - provjeriti sile, dimenzije i materijale.";

class TKonzola {
public:
    TKonzola() { SetDefaults(); }

    TUlaz Input;
    TRezultat Res;
    TBar3DArr Bars;
    TPozArr Positions;
    std::vector<std::string> Report;
    std::vector<std::string> Warnings;
    bool Done = false;

    void SetDefaults() { Input = TUlaz{}; }

    // The whole design; Done tells whether it went through.
    void Run();
    // Every step of Run but the report; true when the design went through (Done stays false).
    bool RunDesign();
    bool Validate();
    void ComputeMaterials();
    void AnalyseStrutTie(double fi1, double fiSponeV);
    void SelectMainBars();
    void ComputeShear();
    void DesignVerticalLinks();
    void DesignHorizontalLinks();
    void ComputeAnchorage();
    void DetailBars();

    void AddBar(std::int32_t poz, std::int32_t lower, double fi, const TPt3Arr& pts);
    void AddPosition(std::int32_t poz, const std::string& name, double fi, std::int32_t count, double length,
                     const TPt2Arr& shape, const TDblArr& segLengths, bool closed, const std::string& desc);
    void SortPositions();

    double SoffitRise(double x) const;
    double MinBarZ() const;
    double ColumnBelowLength() const;

    double SteelMass() const;      // kg
    double ConcreteVolume() const; // m3
    double FormworkArea() const;   // m2

    // The calculation report, written as the last step of a successful run
    // (defined with the report writer).
    void WriteReport();

    // The drawings of a successful run (defined with the drawing generators): each clears the
    // drawing and rebuilds it completely.
    void BuildStrutTieDrawing(TCrtez& drawing) const;
    void BuildReinforcementDrawing(TCrtez& drawing) const;
    // Parts of them: the load arrows with their values, shaft length `len`; the elevation of
    // column, corbel and bearing plate; the mark of position poz (filter -1 every bar, 0 or 1
    // only the bars with that Lower) with leaders from (x, y); the bar schedule, totals and notes.
    void AddLoadArrows(TCrtez& drawing, double len) const;
    void AddCorbelElevation(TCrtez& drawing) const;
    void AddBarMark(TCrtez& drawing, std::int32_t poz, std::int32_t filter, double x, double y,
                    bool toRight) const;
    void AddSchedule(TCrtez& drawing) const;

private:
    void AddError(const std::string& message);
    bool DesignSteps(); // steps after validation up to the warnings; false when infeasible
    bool Feasible() const;
    // A bar count computed as a double, checked before it becomes an integer: above
    // `limit` (or not finite) the design is marked infeasible and the count clamped.
    std::int32_t CheckedCount(double n, double limit = MaxBarsPerPosition);
    void AppendDesignWarnings();

    bool infeasible_ = false;
};

} // namespace tramvel
