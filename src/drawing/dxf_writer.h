// The DXF writer: a drawing as a release 12 ASCII DXF file (AC1009), code page 1250, one unit
// one millimetre, the six layers, every polyline as single LINEs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "drawing/crtez.h"

namespace tramvel {

// x with at least one and at most four decimals and a full stop, whatever the user's separator;
// halves of the exact binary value away from zero, never "-0"; "0.0" for a value that is not
// finite.
std::string FormatDxfNumber(double x);

// A text as DXF writes it: symbol markup in the DXF form, code page 1250 bytes, a character the
// code page cannot hold as \U+XXXX, control characters (which would break the line structure)
// as blanks. A backslash that would start such an escape ("\U+0041" typed) is written as
// \U+005C, so that the text reads back as typed; a character beyond U+FFFF, which \U+ cannot
// name, as U+FFFD (the replacement character); `replaced`, when given, counts those.
std::string DxfTextValue(const std::string& markup, std::size_t* replaced = nullptr);

// The complete DXF file of the drawing, lines ended by CR LF.
std::string DxfText(const TCrtez& drawing);

// Writes DxfText to the file, completely or not at all.
TFileError SaveDxf(const TCrtez& drawing, const std::string& fileName);

// What DxfText changes of the drawing's texts that the user should hear of, in Croatian, each
// ending with a full stop: the characters beyond U+FFFF written as U+FFFD. Empty for most.
std::vector<std::string> DxfWarnings(const TCrtez& drawing);

} // namespace tramvel
