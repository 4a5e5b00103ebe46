// Helpers shared by the strut-and-tie drawing and the reinforcement drawing.
#pragma once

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

// Text of a force in N as kN with one decimal.
std::string KiloNewtons(double newtons);

} // namespace tramvel
