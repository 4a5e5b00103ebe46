// The drawing model: a flat, ordered list of lines, polylines, circles and texts in model
// millimetres (x to the right, y upward), each on one of six layers, and the builders that the
// drawing generators fill it with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/numeric.h"

namespace tramvel {

inline constexpr int LayerCount = 6;
inline constexpr int LayerKontura = 0;     // concrete outline
inline constexpr int LayerArmatura = 1;    // reinforcement
inline constexpr int LayerKote = 2;        // dimensions
inline constexpr int LayerTekst = 3;       // texts, schedule table, bar marks
inline constexpr int LayerOpterecenje = 4; // loads, struts and ties
inline constexpr int LayerOsi = 5;         // axes, section marks, bearing plate in plan

struct TRgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};

inline constexpr const char* LayerNames[LayerCount] = {"KONTURA", "ARMATURA",    "KOTE",
                                                       "TEKST",   "OPTERECENJE", "OSI"};
inline constexpr TRgb LayerScreenColors[LayerCount] = {{0, 0, 0}, {255, 0, 0}, {0, 112, 0},
                                                       {0, 0, 0}, {0, 0, 255}, {128, 128, 128}};
inline constexpr int LayerDxfColors[LayerCount] = {7, 1, 3, 7, 5, 8};

// The colour of a layer on screen; black for an index outside 0..5.
TRgb LayerColor(std::int32_t layer);

enum TEntKind : std::uint8_t { ekLine = 0, ekPolyline = 1, ekCircle = 2, ekText = 3 };

// Text alignment about the reference point on the baseline.
inline constexpr std::int32_t AlignLeft = 0;
inline constexpr std::int32_t AlignCenter = 1;
inline constexpr std::int32_t AlignRight = 2;

struct TEnt {
    TEntKind Kind = ekLine;
    std::int32_t Layer = 0;
    TPt2Arr Pts;         // line: start, end; polyline: vertices; circle: centre; text: reference point
    bool Closed = false; // polyline: last vertex joins the first
    double Radius = 0;   // circle, mm
    bool Filled = false; // circle: solid disc in the layer colour
    std::string Text;    // text in symbol markup (UTF-8)
    double Height = 0;   // text height, mm
    std::int32_t Align = 0;
    double Angle = 0; // degrees, counter-clockwise
};

struct TExtents {
    double MinX = 0, MinY = 0, MaxX = 1, MaxY = 1;
};

class TCrtez {
public:
    std::vector<TEnt> Ents;
    double TextHeight = 0; // text unit in mm: 2.5 x Scale
    std::int32_t Scale = 0;
    // The transform of the last successful Render; ViewZoom 0 while never rendered.
    double ViewMinX = 0, ViewMinY = 0, ViewZoom = 0, ViewOffX = 0, ViewBaseY = 0;

    void Clear() { Ents.clear(); }
    void AddEnt(const TEnt& e) { Ents.push_back(e); }
    void AddLine(std::int32_t layer, double x1, double y1, double x2, double y2);
    // The vertices points[0..high]; nothing when that is fewer than two.
    void AddPolyline(const TPt2* points, int high, bool closed, std::int32_t layer);
    void AddPolyline(const TPt2Arr& points, bool closed, std::int32_t layer);
    void AddRect(std::int32_t layer, double x1, double y1, double x2, double y2);
    void AddCircle(bool filled, std::int32_t layer, double x, double y, double r);
    void AddText(const std::string& text, std::int32_t align, double x, double y, double height,
                 std::int32_t layer, double angle);
    // A shaft from (x1, y1) to (x2, y2) with an open head at (x2, y2).
    void AddArrow(std::int32_t layer, double x1, double y1, double x2, double y2);
    // A horizontal dimension between x = xA and x = xB, drawn at yDim for an object edge at yRef;
    // an empty text shows the distance in cm. Nothing when the distance is under 0.5 mm.
    void AddDimX(const std::string& text, double xA, double xB, double yRef, double yDim);
    // The same, vertical: between y = yA and y = yB, drawn at xDim for an object edge at xRef.
    void AddDimY(const std::string& text, double yA, double yB, double xRef, double xDim);
    // A cut-off line across a member from xA to xB at height y, with one zigzag.
    void AddBreakLine(double xA, double xB, double y);

    // Bounding box of all entities with an estimate of the room texts take; (0,0)-(1,1) when
    // nothing offers a point. Points that are not finite are left out.
    TExtents GetExtents() const;
};

// Estimated width of a text in model mm: 0.6 x height per character of its plain form.
double TextWidthEstimate(const std::string& markup, double height);

// |mm| / 10 with at most one decimal (none when it is zero), user's decimal separator.
std::string FormatCm(double mm);

} // namespace tramvel
