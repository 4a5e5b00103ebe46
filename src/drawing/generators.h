// Helpers shared by the strut-and-tie drawing and the reinforcement drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawing/crtez.h"
#include "engine/konzola.h"

namespace tramvel {

// Drawing scale denominator for a drawing whose larger extent is `size` mm: 10 up to 1300 mm,
// 20 up to 2600 mm, 25 beyond.
std::int32_t ChooseDrawingScale(double size);

// Sets the drawing's scale for `size` and the text unit 2.5 mm on paper at that scale.
void SetDrawingScale(TCrtez& drawing, double size);

// Column (cut off `below` mm under the corbel and HGore above it), the corbel outline and the
// bearing plate, on the outline layer.
void AddElevationOutline(TCrtez& drawing, const TUlaz& in, double below);

// One bar seen in the elevation (view 0: X, Z) or in the plan (view 1: X, Y), shifted by
// (offX, offY): an open polyline, or a disc of the bar's diameter when it is seen end-on.
void AddBarProjection(TCrtez& drawing, const TBar3D& bar, int view, double offX, double offY);

// The title block of a sheet: TitleBlockWidth text units wide (as wide as the bar schedule),
// TitleBlockHeight high (model mm: its texts wrap, so it grows with them), its lower right corner
// at (right, bottom). A failed design gets the note that the drawing is not for construction.
inline constexpr double TitleBlockWidth = 60;
double TitleBlockHeight(const TCrtez& drawing, const TKonzola& konzola);
void AddTitleBlock(TCrtez& drawing, const TKonzola& konzola, double right, double bottom);

// Where the bar schedule, its quantities and the notes go on a sheet (model mm): the first
// column's table with its top left corner at (Left, Top), down to FirstBottom (the title block);
// further columns left of it, not left of LeftLimit, then under the views from SheetLeft, each
// down to Bottom. The notes stand under the views when there is room, else after the quantities;
// on a sheet, quantities or notes that do not fit there take the first free room in the frame
// (Room, clear of the views and the title block), the notes wrapped to the width they find.
struct TScheduleArea {
    double Left = 0, Top = 0;
    double FirstBottom = -1e300, Bottom = -1e300;
    double LeftLimit = 1e300;
    bool MoreColumns = false; // the schedule may run on in further columns
    bool HasViews = false;
    TExtents Views;
    double SheetLeft = 0;
    TExtents Room;       // the frame less its margin
    TExtents TitleBlock; // kept clear of, with the views, by whatever takes free room
};
struct TScheduleResult {
    bool Fits = true;   // everything within its column
    double LowestY = 0; // the lowest y of what was drawn
    std::size_t Columns = 1;
};
TScheduleResult AddScheduleInArea(const TKonzola& konzola, TCrtez& drawing, const TScheduleArea& area);

// Text of a force in N as kN with one decimal.
std::string KiloNewtons(double newtons);

} // namespace tramvel
