/*
 * Compares the rows of a sheet with each other in two passes. The first groups them by identity
 * and refuses every group of two or more; the second tests the remaining rows pair by pair for
 * corbels back to back on one column. The second pass reads the refusals of the first, so their
 * order cannot be exchanged. Findings stand at the same index as their row.
 */
#include "batch/row_conflicts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/identity.h"

namespace tramvel {

namespace {

constexpr double ColumnTolerance = 0.01;   // m, between the two columns' centres
constexpr double DirectionTolerance = 1.0; // degrees from opposite

// "retku 3", "retcima 3 i 7", "retcima 3, 7 i 9".
std::string LineList(const std::vector<std::size_t>& lines) {
    std::string s = lines.size() == 1 ? "retku " : "retcima ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) s += i + 1 == lines.size() ? " i " : ", ";
        s += std::to_string(lines[i]);
    }
    return s;
}

// The centre of the column a corbel projects from, in metres of the building.
struct TColumnAt {
    double X, Y;
};

// Steps back from the corbel's position, against its direction, by half of hcol. With hcol 400 mm,
// direction 0 and X = 5 the step is 0.2 m, so the centre is at X = 4.8.
TColumnAt ColumnCentre(const TRowCorbel& c) {
    const double a = c.Project.Polozaj.Smjer * std::numbers::pi / 180;
    const double back = c.hcol / 2000; // m
    return {c.Project.Polozaj.X - back * std::cos(a), c.Project.Polozaj.Y - back * std::sin(a)};
}

bool Opposed(const TRowCorbel& a, const TRowCorbel& b) {
    const TPolozaj& p = a.Project.Polozaj;
    const TPolozaj& q = b.Project.Polozaj;
    if (!p.Zadan || !q.Zadan || StoreyName(p) != StoreyName(q)) return false;
    if (JobKey(a.Project) != JobKey(b.Project) || a.Project.Gradevina != b.Project.Gradevina) return false;
    // The remainder brings the difference into -180 to 180, so the turn past 360 does no harm: 10
    // and 190.5 differ by -180.5, which becomes 179.5 and lies within the tolerance.
    const double turn = std::fabs(std::remainder(p.Smjer - q.Smjer, 360.0));
    if (std::fabs(turn - 180) > DirectionTolerance) return false;
    const TColumnAt ca = ColumnCentre(a), cb = ColumnCentre(b);
    if (std::hypot(ca.X - cb.X, ca.Y - cb.Y) > ColumnTolerance) return false;
    // The corbels' heights (their tops at Z, m) overlap.
    const double topA = p.Z, bottomA = p.Z - a.hc / 1000;
    const double topB = q.Z, bottomB = q.Z - b.hc / 1000;
    // The comparison is strict: corbels that merely touch, one's top level with the other's
    // bottom, do not overlap.
    return std::min(topA, topB) > std::max(bottomA, bottomB);
}

} // namespace

std::vector<TRowFindings> FindRowConflicts(const std::vector<TRowCorbel>& rows) {
    std::vector<TRowFindings> found(rows.size());
    std::map<std::string, std::vector<std::size_t>> byIdentity;
    // Indices are added in row order, so the message lists the lines ascending.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Read) byIdentity[CorbelIdentity(rows[i].Project, rows[i].Naziv)].push_back(i);
    for (const auto& [identity, same] : byIdentity) {
        if (same.size() < 2) continue;
        std::vector<std::size_t> lines;
        for (std::size_t i : same) lines.push_back(rows[i].Line);
        const std::string text = "Ista konzola u " + LineList(lines) +
                                 " (isti projekt, naziv i položaj u građevini): promijeniti naziv ili "
                                 "položaj, jer bi IFC modeli dijelili iste oznake (GlobalId).";
        for (std::size_t i : same) found[i].Refusal = text;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // A refused row is not designed, so a warning about its bars would name a corbel that
            // is not made.
            if (!rows[i].Read || !rows[j].Read || !found[i].Refusal.empty() || !found[j].Refusal.empty())
                continue;
            if (!Opposed(rows[i], rows[j])) continue;
            const auto warn = [](const std::string& other) {
                return "Konzola " + other +
                       " na suprotnoj strani istog stupa: sidra glavne armature se preklapaju u stupu - "
                       "armaturu uskladiti (npr. kontinuirane šipke kroz stup).";
            };
            // Both rows are told, and one row can gather several warnings, one for each opposed
            // corbel.
            found[i].Warnings.push_back(warn(rows[j].Naziv));
            found[j].Warnings.push_back(warn(rows[i].Naziv));
        }
    return found;
}

} // namespace tramvel
