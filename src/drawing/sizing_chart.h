// The chart of a search for proposed dimensions: the cost or the steel of every passing candidate
// against its depth hc (against lc, or hf, when every one has the same hc), the best ones marked
// and the chosen one ringed, with axes, ticks and a legend, built as a drawing so that every
// canvas paints it.
#pragma once

#include "drawing/crtez.h"
#include "sizing/sizing.h"

namespace tramvel {

enum class TChartMeasure { Cost, Steel };

// Clears the drawing and builds the chart. `chosen` is an index into r.Best (-1: none). Without
// a passing candidate the chart holds only its note.
void BuildSizingChart(const TSizingResult& r, TChartMeasure measure, int chosen, TCrtez& drawing);

// A step of 1, 2, 2.5 or 5 times a power of ten that divides `range` into at most about
// `count` parts; 1 for a range that is not positive and finite.
double ChartTickStep(double range, int count);

} // namespace tramvel
