// A small writer of ISO 10303-21 physical files (STEP): numbered entity lines, the textual
// forms of references, reals and strings, the IFC GlobalId, a few entity shortcuts and the
// frame of the file. It knows nothing about corbels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numeric.h"

namespace tramvel {

// 16 bytes of a GUID in memory order (first field least significant byte first).
using TGuidBytes = std::array<std::uint8_t, 16>;
// The GUID of an object from a key that names it (the model decides what the key holds).
using TGuidSource = std::function<TGuidBytes(std::string_view key)>;

// The name-based UUID of a key in Tramvel's own namespace, in memory order: the same key
// always gives the same GUID.
TGuidBytes NameBasedGuid(std::string_view key);

// "#" and the number.
std::string Ref(int id);

// x with a full stop, at least one and at most six decimals, no exponent, no grouping:
// 400 -> 400.0, 201.0619298 -> 201.06193. Throws std::domain_error for NaN and infinity.
std::string FormatReal(double x);
void AppendReal(std::string& out, double x);

// A STEP string literal of a UTF-8 text, taken as it is (symbol markup is converted by the
// caller): apostrophes included, always 7-bit ASCII; every character outside 32..126 written
// as \X2\XXXX\X0\, or beyond U+FFFF as \X4\XXXXXXXX\X0\.
std::string EncodeString(const std::string& text);

// The 22-character IFC GlobalId of 16 GUID bytes, wrapped in apostrophes.
std::string GlobalIdFromBytes(const TGuidBytes& bytes);

// The entity list of one export.
class TStepWriter {
public:
    explicit TStepWriter(TGuidSource guid = NameBasedGuid);

    // Appends "#n=text;" under the next number and returns that number.
    int AddEntity(std::string_view text);
    int Count() const { return Counter; }
    // The entity lines so far, without their line ends.
    std::vector<std::string> Lines() const;

    // The GlobalId of the object named by key, from the GUID source, as a STEP string literal.
    std::string NewGlobalId(std::string_view key);

    int AddPoint3(double x, double y, double z);
    int AddPoint2(double x, double y);
    int AddDirection(double x, double y, double z);
    // The points and a polyline through them, closed by repeating the first point.
    int AddClosedPolyline2(const TPt2Arr& points);
    // An IFCPROPERTYSINGLEVALUE of a name (UTF-8) and a typed value such as IFCLABEL('x') or
    // IFCFORCEMEASURE(400.0); its number joins Properties() until TakeProperties().
    int AddProperty(const std::string& name, const std::string& typedValue);
    const std::vector<int>& Properties() const { return PropertyIds; }
    std::vector<int> TakeProperties();

    // The whole file: header section with the given lines, data section, CR LF line ends.
    std::string StepText(const std::vector<std::string>& headerLines) const;

private:
    // "ENTITY((x,y,z))" as a new entity: points and directions.
    int AddTriple(std::string_view entity, double x, double y, double z);
    TGuidSource Guid;
    int Counter = 0;
    std::string Data;    // the entity lines, each ending in CR LF
    std::string Scratch; // the text of a point or direction being added
    std::vector<int> PropertyIds;
};

} // namespace tramvel
