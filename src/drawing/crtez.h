// The drawing model: a flat, ordered list of lines, polylines, circles and texts in model
// millimetres (x to the right, y upward), each on one of six layers, and the builders that the
// drawing generators fill it with.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
    // A line that joins a label or a bar's mark to what it names: others keep from crossing it.
    bool Leader = false;
};

struct TExtents {
    double MinX = 0, MinY = 0, MaxX = 1, MaxY = 1;
};

// Height of the capital letters as a share of a text's height (its em) in the drawing font,
// Liberation Sans (metric-compatible with Arial): a text of height h shows capitals
// CapHeightPerEm x h high. A DXF text's height is the height of its capitals.
inline constexpr double CapHeightPerEm = 0.688;

// A drawing made to be printed at its scale: the frame of the sheet in paper millimetres and
// its lower-left corner in model millimetres. A drawing without a format is no sheet.
struct TDrawingSheet {
    std::string Format;           // "A4", "A3", "A2": the paper, landscape
    double Width = 0, Height = 0; // the frame on paper, mm
    double Left = 0, Bottom = 0;  // the frame's lower-left corner, model mm
};

// White paper kept around a sheet's frame in its pictures, paper mm.
inline constexpr double SheetPaperMargin = 2;

// A label that names something and is placed where it crosses no line and no other text: at the
// first of its spots that is free, else at a free spot around its anchor (joined to it by a
// leader line), else where it crosses the least.
struct TLabelSpot {
    TPt2 At; // reference point on the baseline
    std::int32_t Align = AlignLeft;
};
struct TLabel {
    TLabel(std::string text, double height, std::int32_t layer, TPt2 anchor)
        : Text(std::move(text)), Height(height), Layer(layer), Anchor(anchor) {}

    std::string Text; // symbol markup
    double Height = 0;
    std::int32_t Layer = 0;
    TPt2 Anchor;                   // the point it names
    std::vector<TLabelSpot> Spots; // where it belongs, in order of preference
    bool Around = true;            // after the spots, try the places around the anchor
    bool Leader = true;            // a line to the anchor when it stands apart from its first spot
    bool Clipped = false;          // the label must lie inside Within
    TExtents Within;
};

class TCrtez {
public:
    std::vector<TEnt> Ents;
    double TextHeight = 0; // text unit in mm: 2.5 x Scale
    // Height of the ordinary texts (dimensions, loads, labels) in mm; 0: TextHeight, and 0.9
    // TextHeight for dimensions. A sheet sets it so that capitals are 2.5 mm on paper.
    double LetterHeight = 0;
    std::int32_t Scale = 0;
    TDrawingSheet Sheet;
    // The transform of the last successful Render; ViewZoom 0 while never rendered.
    double ViewMinX = 0, ViewMinY = 0, ViewZoom = 0, ViewOffX = 0, ViewBaseY = 0;

    void Clear() {
        Ents.clear();
        PendingLabels.clear();
        LabelReach = 12;
        Sheet = TDrawingSheet{};
        LetterHeight = 0;
    }
    // The height of an ordinary text: LetterHeight, or TextHeight when that is 0.
    double Letters() const { return LetterHeight > 0 ? LetterHeight : TextHeight; }
    double DimLetters() const { return LetterHeight > 0 ? LetterHeight : 0.9 * TextHeight; }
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
    // A label to be placed by PlaceLabels, once the lines it must keep clear of are drawn.
    void AddLabel(TLabel label) { PendingLabels.push_back(std::move(label)); }
    // Places the pending labels in their order, each clear of every line, circle and text drawn
    // so far and of the labels placed before it.
    void PlaceLabels();
    std::vector<TLabel> PendingLabels;
    // How far from its anchor a label may be moved, in its heights: a sheet keeps its labels close.
    double LabelReach = 12;
    // What a box would cover of the drawing so far: each line it crosses costs LineCost, each
    // circle CircleCost and each text TextCost (PlaceLabels weighs places so).
    static constexpr int LineCost = 100, CircleCost = 300, TextCost = 1000;
    // What a leader costs: each line it crosses LeaderOverLine, each other leader LeaderOverLeader,
    // each text and circle (but the one at its start) half of what covering it costs.
    static constexpr int LeaderOverLine = 1, LeaderOverLeader = 300;
    int Crowding(const TExtents& box) const;
    // The same for each of several boxes, the drawing taken in once.
    std::vector<int> Crowding(const std::vector<TExtents>& boxes) const;
    // A place to weigh: the box of what stands there and the leaders that would join it to what
    // it names, each from its first point.
    struct TPlaceProbe {
        TExtents Box;
        std::vector<std::pair<TPt2, TPt2>> Leaders;
    };
    // What each place would cover: its box and its leaders, the drawing taken in once.
    std::vector<int> Crowding(const std::vector<TPlaceProbe>& places) const;
    // The place whose cover plus its penalty is least (the first of equals; 0 when none).
    std::size_t LeastCrowded(const std::vector<TPlaceProbe>& places, const std::vector<int>& penalties) const;

    // Bounding box of all entities with an estimate of the room texts take; (0,0)-(1,1) when
    // nothing offers a point. Points that are not finite are left out. A sheet's extents are its
    // frame with SheetPaperMargin around it, so that every picture of it shows the whole sheet.
    TExtents GetExtents() const;
    // The extents of the entities alone, a sheet's included.
    TExtents EntityExtents() const;
    // Whether the drawing is a sheet with a frame (see TDrawingSheet).
    bool IsSheet() const { return !Sheet.Format.empty() && Scale > 0; }
};

// Estimated width of a text in model mm, with room to spare: 0.6 x height per character of its
// plain form.
double TextWidthEstimate(const std::string& markup, double height);
// Width of a text in model mm as the drawing font sets it: the advances of its characters (its
// Unicode form) for a text of that height.
double TextWidth(const std::string& markup, double height);

// The box a text entity covers: its capitals, accents and descenders, along its angle.
TExtents TextBox(const TEnt& text);

// The markup text in lines no wider than `width` (model mm) at that height: broken at blanks,
// a word wider than a line between its characters (a symbol token stays whole). Past maxLines
// the last line ends in "…". An empty text is one empty line.
std::vector<std::string> WrapText(const std::string& markup, double height, double width, int maxLines);

// |mm| / 10 with at most one decimal (none when it is zero), user's decimal separator.
std::string FormatCm(double mm);

} // namespace tramvel
