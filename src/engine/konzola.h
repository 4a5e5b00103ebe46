// The design object of one short corbel: input, results, bar marks, 3D bars, report lines
// and warnings. Lengths in mm, input forces and HEdCalc in kN, the other forces inside
// TRezultat in N, stresses in MPa, areas in mm2, angles in radians.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/numeric.h"
#include "engine/project.h"
#include "engine/shape_code.h"

namespace tramvel {

class TCrtez;

// A further load case of the same corbel: the input's own FEd and HEd are case 1.
struct TSlucaj {
    std::string Naziv; // name of the case; empty = its number
    double FEd = 0;    // kN
    double HEd = 0;    // kN
};
inline constexpr int MaxLoadCases = 20; // case 1 and up to 19 more

struct TUlaz {
    std::string Naziv = "Konzola K1"; // element label
    double FEd = 400;                 // kN, vertical design load on the bearing plate
    double HEd = 60;                  // kN, horizontal design load, away from the column
    bool HMin = true;                 // raise HEd to at least 0.2 FEd (bearings)
    double b = 400;                   // width of the corbel and of the column
    double hcol = 400;                // column dimension in the direction of the corbel
    double hc = 550;                  // depth of the corbel at the column face
    double hf = 300;                  // depth of the corbel at the free end
    double lc = 400;                  // projection of the corbel from the column face
    double ac = 250;                  // distance of FEd from the column face
    double ap = 150;                  // bearing plate length along the corbel
    double bp = 300;                  // bearing plate width across the corbel
    double hb = 20;                   // height of the bearing above the corbel's top (lever of HEd)
    double HGore = 600;               // length of the column drawn and modelled above the corbel
    double HDolje = 600;              // length of the column drawn and modelled below the corbel
    std::int32_t Beton = 2;           // index into ConcreteClasses
    double fyk = 500;                 // MPa, characteristic yield strength of the reinforcement
    double gc = 1.5;                  // partial factor of the concrete
    double gs = 1.15;                 // partial factor of the reinforcement
    double acc = 1.0;                 // long-term coefficient alpha,cc
    double cnom = 35;                 // nominal cover
    double dg = 16;                   // largest aggregate size
    std::int32_t BrKom = 1;           // number of identical corbels
    // Model of the compression node at the column: 0 = on the column face (EN 1992-1-1 figure
    // J.5), 1 = inside the column by half its width x1, so FEd acts at ac + x1/2.
    std::int32_t CvorUStupu = 0;
    // Exposure class (index into ExposureClasses): for the documents; the design takes cnom as given.
    std::int32_t RazredIzlozenosti = 0;
    std::string Naziv1 = "1";       // name of load case 1 (FEd, HEd above)
    std::vector<TSlucaj> Slucajevi; // load cases 2 and up
};

// Every result of a run, one row each: type, name (the symbol the report prints), unit, meaning.
// Lengths and coordinates are corbel coordinates in mm; a digit in a name is the bar mark it
// belongs to. The JSON output and the check that every result is finite both read this list.
// clang-format off
#define TRAMVEL_RESULT_FIELDS(X) \
    X(double, fck, "MPa", "characteristic cylinder strength of the concrete class")                           \
    X(double, fcd, "MPa", "design compressive strength of the concrete")                                      \
    X(double, fctm, "MPa", "mean axial tensile strength of the concrete")                                     \
    X(double, fctk005, "MPa", "5 % fractile of the tensile strength")                                         \
    X(double, fctd, "MPa", "design tensile strength")                                                         \
    X(double, fyd, "MPa", "design yield strength of the reinforcement")                                       \
    X(double, nuPrime, "-", "strength reduction factor nu' of nodes and struts")                              \
    X(double, sigmaRdMaxCCC, "MPa", "stress limit of the compression node at the column face")                \
    X(double, sigmaRdMaxCCT, "MPa", "stress limit of the node under the bearing plate (anchored tie)")        \
    X(double, sigmaRdMaxStrut, "MPa", "stress limit of the strut with transverse tension")                    \
    X(double, HEdCalc, "kN", "horizontal design force used, after the 0.2 FEd minimum")                       \
    X(double, fiSponeV, "mm", "diameter of the vertical links between the cover and the main bars; 0 = none") \
    X(double, d, "mm", "effective depth at the column face, to the axis of the main bars")                    \
    X(double, aH, "mm", "lever arm of HEd above the tie: hc - d + hb")                                        \
    X(double, x1, "mm", "width of the compression node inside the column (node model 1); 0 = on the face")    \
    X(double, aF, "mm", "lever arm of FEd about the compression node: ac, or ac + x1/2 (node model 1)")       \
    X(double, y, "mm", "depth of the compression node at the column face")                                    \
    X(double, z0, "mm", "lever arm of the internal forces used (capped at 2.5 ac)")                           \
    X(double, z0Unlimited, "mm", "lever arm d - y/2 before the cap")                                          \
    X(bool, Z0Limited, "", "z0 was capped at 2.5 ac")                                                         \
    X(bool, CompZoneOk, "", "y < d and z0 > 0.2 d")                                                           \
    X(bool, MainInOneRow, "", "the main bars fit in one row")                                                 \
    X(double, Ftd, "N", "tie force")                                                                          \
    X(double, Fc, "N", "horizontal compression in the node at the column face: Ftd - HEd")                    \
    X(double, theta, "rad", "angle of the strut to the horizontal")                                           \
    X(double, Fcd, "N", "strut force")                                                                        \
    X(double, sigmaEdPlate, "MPa", "bearing stress under the plate")                                          \
    X(double, w1, "mm", "width of the strut at the node under the plate")                                     \
    X(double, sigmaEdStrut, "MPa", "stress in the strut")                                                     \
    X(double, AsFtd, "mm2", "tie area for Ftd: Ftd / fyd")                                                    \
    X(double, AsMin, "mm2", "minimum tension reinforcement")                                                  \
    X(double, AsPotr, "mm2", "required main reinforcement: the larger of AsFtd and AsMin")                    \
    X(double, AsProv, "mm2", "provided area of the main bars (mark 1)")                                       \
    X(std::int32_t, count1, "-", "number of main bars (mark 1)")                                              \
    X(double, fi1, "mm", "diameter of the main bars (mark 1)")                                                \
    X(double, s1, "mm", "axis spacing of the main bars (mark 1)")                                             \
    X(double, fi3, "mm", "diameter of the U-bars (mark 3)")                                                   \
    X(double, AsInPlate, "mm2", "area of the main bars whose axis lies within the plate width")               \
    X(double, b1, "mm", "width of the main-bar group, axis of the first to axis of the last bar")             \
    X(double, Ttrans, "N", "transverse tension at the tie level from the spread of the load in plan")         \
    X(std::int32_t, nTrans, "-", "top legs of mark 3 within the spreading region that carry Ttrans")          \
    X(double, AsTrans, "mm2", "area of those legs")                                                           \
    X(double, xTransFrom, "mm", "spreading region of the tie force in plan: from x")                          \
    X(double, xTransTo, "mm", "spreading region of the tie force in plan: to x")                              \
    X(double, beff, "mm", "effective width of the tie through the node under the plate")                      \
    X(double, AsEff, "mm2", "area of the main bars whose axis lies within beff: the area the tie counts")     \
    X(double, lFront, "mm", "length of the plan spread: load axis ac to the front leg of mark 1")             \
    X(double, yHalf, "mm", "mean distance of the main bars from the centre line of the corbel")               \
    X(double, FtdBar, "N", "force of one main bar at the node: largest tie force of the cases / n")           \
    X(double, Fbt, "N", "force of one main bar at the start of its front bend")                               \
    X(double, abBend, "mm", "ab of the front bend: half the bar spacing or the side cover plus fi/2")         \
    X(double, lBondFront, "mm", "straight bar from the near plate edge to the front bend (bond)")             \
    X(double, MandrelMin1, "mm", "least mandrel diameter of mark 1 by table 8.1N")                            \
    X(double, MandrelConc1, "mm", "least mandrel diameter of the front bend of mark 1 by (8.1)")              \
    X(double, MandrelD1, "mm", "mandrel diameter of the front bend of mark 1, up to 10 mm")                   \
    X(double, xBendStart, "mm", "x where the front bend of mark 1 begins")                                    \
    X(double, bendRoom, "mm", "room for the front bend: far plate edge to the front leg axis")                \
    X(double, bendDrop, "mm", "height the two bends at the free end take along the front leg")                \
    X(double, dropAvail, "mm", "height of the front leg of mark 1 between tie and lower leg")                 \
    X(double, lLowMin, "mm", "least useful length of the lower leg of mark 1 in the column")                  \
    X(double, lLowRoom, "mm", "room for the lower leg of mark 1 in the column")                               \
    X(double, cNomMin, "mm", "nominal cover the bar sizes ask for: fi + delta cdev, largest")                 \
    X(double, lv3, "mm", "vertical leg of one U-bar (mark 3)")                                                \
    X(double, lap3, "mm", "overlap of the vertical legs of an upper and a lower U-bar (mark 3)")              \
    X(double, hook2, "mm", "hook length of the horizontal links (mark 2)")                                    \
    X(double, lbdLow, "mm", "required anchorage of the lower inclined leg of mark 1 in the column")           \
    X(double, lLowBuilt, "mm", "built length of the lower inclined leg of mark 1 in the column")              \
    X(double, s3, "mm", "spacing of the U-bar pairs along the corbel (mark 3)")                               \
    X(std::int32_t, count3, "-", "number of U-bar pairs (mark 3)")                                            \
    X(TDblArr, x3, "mm", "x of each upper U-bar (mark 3)")                                                    \
    X(std::string, PozV, "", "marks of the vertical links ("4" or "4-6"); empty = none")                      \
    X(double, k, "-", "size factor of the shear resistance")                                                  \
    X(double, rhoL, "-", "ratio of the main reinforcement, at most 0.02")                                     \
    X(double, sigmaCp, "MPa", "axial stress from HEd; negative = tension")                                    \
    X(double, vmin, "MPa", "minimum shear stress resistance")                                                 \
    X(double, VRdc, "N", "shear resistance without shear reinforcement")                                      \
    X(double, nu, "-", "strength reduction factor for concrete cracked in shear")                             \
    X(double, VRdMax, "N", "upper limit of the shear force at the column face")                               \
    X(bool, HorLinksRequired, "", "ac <= 0.5 hc: horizontal links required (else detailing only)")            \
    X(double, AsLnkH, "mm2", "required area of the horizontal links (mark 2)")                                \
    X(double, AsLnkHProv, "mm2", "provided area of the horizontal links (mark 2)")                            \
    X(double, fi2, "mm", "diameter of the horizontal links (mark 2)")                                         \
    X(double, s2, "mm", "vertical spacing of the horizontal links (mark 2)")                                  \
    X(std::int32_t, count2, "-", "number of horizontal links (mark 2)")                                       \
    X(bool, VertLinksNeeded, "", "ac > 0.5 hc and FEd > VRdc: vertical links required")                       \
    X(double, AsLnkV, "mm2", "required area of the vertical links (marks 4 and up)")                          \
    X(double, AsLnkVProv, "mm2", "provided area of the vertical links (marks 4 and up)")                      \
    X(double, fi4, "mm", "diameter of the vertical links (marks 4 and up); 0 = none")                         \
    X(double, s4, "mm", "spacing of the vertical links along the corbel (marks 4 and up)")                    \
    X(double, x4First, "mm", "x of the first vertical link (marks 4 and up)")                                 \
    X(std::int32_t, count4, "-", "number of vertical links (marks 4 and up)")                                 \
    X(double, eta1, "-", "bond condition coefficient of the main bar at the top")                             \
    X(double, fbd, "MPa", "design bond stress of the main bar at the top")                                    \
    X(double, sigmaSd, "MPa", "design stress of the main bar at the start of its anchorage")                  \
    X(double, lbRqd, "mm", "basic required anchorage length of the main bar (mark 1)")                        \
    X(double, lbMin, "mm", "minimum anchorage length of the main bar (mark 1)")                               \
    X(double, lbd, "mm", "design anchorage length of the main bar with its 90 degree bend (mark 1)")          \
    X(double, lTopInCol, "mm", "horizontal length of the top of mark 1 inside the column")                    \
    X(double, L2, "mm", "vertical leg of mark 1 in the column: hc + lbd, rounded up to 10 mm")                \
    X(double, zTie, "mm", "z of the axis of the tie (mark 1)")                                                \
    X(double, xColLeg, "mm", "x of the vertical leg of mark 1 in the column (negative)")                      \
    X(double, xFreeLeg, "mm", "x of the vertical leg of mark 1 at the free end (as the schedule builds it)")  \
    X(double, dzLowLeg, "mm", "rise of the lower leg of mark 1 above its cover, left by the schedule's rounding") \
    X(double, x2Back, "mm", "x of the back side of the horizontal links, in the column (mark 2)")             \
    X(double, x2Front, "mm", "x of the front side of the horizontal links (mark 2)")                          \
    X(double, xSection2, "mm", "x of section 2-2 of the reinforcement drawing")                               \
    X(TDblArr, z2, "mm", "z of each horizontal link (mark 2)")                                                \
    X(TDblArr, x4, "mm", "x of each vertical link (marks 4 and up)")                                          \
    X(std::int32_t, clashPozA, "-", "mark of the first of the two bars that overlap most; 0 = no bars overlap") \
    X(std::int32_t, clashPozB, "-", "mark of the second of those bars")                                       \
    X(double, clashGap, "mm", "distance of the centre lines of those bars")                                  \
    X(double, clashNeed, "mm", "the distance they need: the sum of their radii")                              \
    X(double, MaxUtil, "-", "largest utilisation of the checks that have one (1 = fully used)")             \
    X(bool, NoCapacity, "", "a check has a load and nothing that resists it: failed, without a utilisation")
// clang-format on

struct TRezultat {
#define TRAMVEL_DECLARE_FIELD(type, name, unit, meaning) type name{};
    TRAMVEL_RESULT_FIELDS(TRAMVEL_DECLARE_FIELD)
#undef TRAMVEL_DECLARE_FIELD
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
    // Mandrel diameter of the bar's bends (mm). Mark 1: its front bend at the free end (table
    // 8.1N and expression (8.1) of EN 1992-1-1); the other bends of mark 1 and every other
    // mark: table 8.1N (ec2::MandrelMin).
    double MandrelD = 0;
    TBendingShape Bending; // ISO 3766 shape code and parameters
};
using TPozArr = std::vector<TPozicija>;

// A row of the bill of materials: one bar mark for all BrKom identical corbels.
struct TScheduleRow {
    std::int64_t Count = 0; // bars of the mark in all corbels
    double Total = 0;       // m, total length
    double PerM = 0;        // kg/m
    double Mass = 0;        // kg
};
TScheduleRow ScheduleRow(const TPozicija& p, std::int32_t brKom);

// The centre line of one bar in corbel coordinates.
struct TBar3D {
    std::int32_t Poz = 0;
    std::int32_t Lower = 0; // 1 for the lower bar of a U-bar pair
    double Fi = 0;
    TPt3Arr Pts;
    double MandrelD = 0; // mm, as TPozicija::MandrelD of its mark (the points keep sharp corners)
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

// The name of the concrete class of a Beton index; "-" for an index outside the list.
inline const char* ConcreteClassName(std::int32_t beton) {
    return beton >= 0 && beton < ConcreteClassCount ? ConcreteClasses[beton].Name : "-";
}

// The exposure classes of EN 1992-1-1 table 4.1 for carbonation, chlorides and sea water.
inline constexpr const char* ExposureClasses[10] = {"XC1", "XC2", "XC3", "XC4", "XD1",
                                                    "XD2", "XD3", "XS1", "XS2", "XS3"};
inline constexpr int ExposureClassCount = 10;

// The name of an exposure class index; "-" for an index outside the list.
inline const char* ExposureClassName(std::int32_t razred) {
    return razred >= 0 && razred < ExposureClassCount ? ExposureClasses[razred] : "-";
}

// Safety limit: a position never holds more bars than this.
inline constexpr double MaxBarsPerPosition = 1000;

inline const char* const ColumnTooNarrowText =
    "GREŠKA: Stup je preuzak za sidrenje armature konzole - povećati širinu stupa hcol.";
inline const char* const CompZoneUnsolvableText =
    "GREŠKA: Tlačni čvor uz stup ne može preuzeti opterećenje (tlačna zona dublja od d) - povećati hc, b ili "
    "razred betona.";
inline const char* const InfeasibleInputText =
    "GREŠKA: Ulazni podaci daju neizvedivu konzolu - provjeriti sile, dimenzije i materijale.";

// One load case designed with the common layout of bars: its forces and its analysis and
// checks (the layout fields of Res are those of the design).
struct TCaseResult {
    std::string Naziv;
    double FEd = 0; // kN
    double HEd = 0; // kN, as given
    TRezultat Res;
    double MaxUtil = 0; // the largest utilisation of this case's checks
};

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
    // The project's texts for the documents; not part of the design (a run leaves them).
    TProjekt Project;
    // Every load case with its checks, case 1 first; the case whose tie area governs the main
    // bars (Res holds its full calculation) and the case with the largest utilisation.
    std::vector<TCaseResult> Cases;
    std::int32_t GoverningCase = 0;
    std::int32_t WorstCase = 0;

    // Number of load cases, case 1 included.
    int CaseCount() const { return 1 + static_cast<int>(Input.Slucajevi.size()); }
    // The name of case i (0 = case 1): as given, or its number.
    std::string CaseName(int i) const;
    // The input with the forces of case i (case 1 for an index out of range).
    TUlaz CaseInput(int i) const;
    // Whether the run checked more than one load case (Cases holds each with its results).
    bool SeveralCases() const {
        return CaseCount() > 1 && Cases.size() == static_cast<std::size_t>(CaseCount());
    }
    // The input with the forces of the governing case: the forces of Res.
    TUlaz GoverningInput() const { return CaseInput(GoverningCase); }

    void SetDefaults() { Input = TUlaz{}; }

    // The whole design; Done tells whether it went through.
    void Run();
    // Every step of Run but the report; true when the design went through (Done stays false).
    bool RunDesign();
    bool Validate();
    void ComputeMaterials();
    void AnalyseStrutTie(double fi1, double fiSponeV);
    void SelectMainBars();
    // The main bars of one diameter fi, at least minCount of them, for the required area.
    void SelectMainBarsOfDiameter(double fi, double minCount);
    void ComputeShear();
    void DesignVerticalLinks();
    void DesignHorizontalLinks();
    void ComputeAnchorage();
    // The front bend of mark 1 as an anchorage: its mandrel (table 8.1N, (8.1)) and the room it
    // takes beyond the plate and in the drop at the free end (after ComputeAnchorage).
    void DesignFrontBend();
    // The spread of the tie force in plan from the plate width to the width of the main bars
    // and the U-bar legs that carry its transverse tension (after the detailing).
    void CheckTransverseTension();
    // Every bar mark with its schedule row and every single bar in 3D, one function per mark.
    void DetailBars();
    // Mark 1's segments rounded to whole 10 mm so that the bar bent to them keeps its cover:
    // sets xFreeLeg, dzLowLeg and lLowBuilt to what the schedule builds.
    void RoundMainBarSegments();
    void DetailMainBars();        // mark 1
    void DetailUBars();           // mark 3
    void DetailHorizontalLinks(); // mark 2
    void DetailVerticalLinks();   // marks 4 and up

    void AddBar(std::int32_t poz, std::int32_t lower, double fi, TPt3Arr pts);
    void AddPosition(std::int32_t poz, const std::string& name, double fi, std::int32_t count, double length,
                     const TPt2Arr& shape, const TDblArr& segLengths, bool closed, const std::string& desc);
    void SortPositions();

    // Rise of the sloping bottom edge at x above the corbel's lowest point.
    double SoffitRise(double x) const;
    // Cosine of the slope of the bottom edge.
    double SoffitCos() const;
    // z of the axis of the lower leg of mark 1 at x: at its cover, square to the bottom edge,
    // raised by dzLowLeg, as the schedule builds it.
    double LowerLegZ(double x) const;
    // The same at its cover, before the rounding of the schedule.
    double LowerLegCoverZ(double x) const;
    double MinBarZ() const;
    double ColumnBelowLength() const;
    // The least column width hcol (mm) in which the lower leg of mark 1, as this design bends it,
    // gets its full anchorage length lbd beyond the column face (after a design that went through).
    double ColumnForFullLowerLeg() const;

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
    // only the bars with that Lower) with leaders from about (x, y), returning the height they
    // start from; the bar schedule, totals and notes.
    void AddLoadArrows(TCrtez& drawing, double len) const;
    void AddCorbelElevation(TCrtez& drawing) const;
    double AddBarMark(TCrtez& drawing, std::int32_t poz, std::int32_t filter, double x, double y,
                      bool toRight) const;
    // The schedule's top-left corner is (tx, ty); returns the lowest y of what it drew.
    double AddSchedule(TCrtez& drawing, double tx, double ty) const;
    // The drawing's note of the forces designed for: the label with the governing case's forces,
    // and with several cases its name and their number (symbol markup).
    std::string LoadNote() const;

private:
    void AddError(const std::string& message);
    // Appends a warning unless the run has appended the same text already.
    void AddWarningOnce(const std::string& text);
    bool DesignSteps(); // steps after validation up to the warnings; false when infeasible
    bool Feasible() const;
    // A bar count computed as a double, checked before it becomes an integer: above
    // `limit` (or not finite) the design is marked infeasible and the count clamped.
    std::int32_t CheckedCount(double n, double limit = MaxBarsPerPosition);
    void AppendDesignWarnings(const std::string& suffix = "");
    // Puts the forces of case i into Input (and HEdCalc into Res); the run restores case 1.
    void LoadCase(int i);
    // The analysis of every case with the same bars; leaves the governing case (the largest tie
    // area) loaded and analysed, and records it in GoverningCase.
    void AnalyseCases(double fi1, double fiSponeV);
    // The vertical links for the case with the largest FEd of those that need them (every case
    // when none does), then the governing case loaded again with its shear resistances.
    void DesignVerticalLinksForCases();
    // Every case checked with the final layout: Cases, WorstCase and MaxUtil; Res is the
    // governing case's full calculation afterwards.
    void CheckCases();

    // Every bar has a positive length, every segment of it too, and every schedule value is
    // positive or 0 (no label).
    bool Buildable() const;

    bool infeasible_ = false;
    bool columnTooNarrow_ = false;    // the bars cannot be anchored in the column (hcol)
    bool compZoneUnsolvable_ = false; // no depth of the node at the column carries the moment
    TSlucaj case1_;                   // the forces of case 1 while other cases are loaded
    double maxFtd_ = 0;               // N, the largest tie force of the cases in the last analysis
};

} // namespace tramvel
