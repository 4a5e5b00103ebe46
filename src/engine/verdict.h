// The verdict of a design: satisfied or not, its largest utilisation and the checks that fail.
// It is the design's own statement, read by the report's conclusion, the status line, the
// drawings' note, the command line and every file, so that they never disagree.
#pragma once

#include <string>
#include <vector>

namespace tramvel {

class TKonzola;
struct TCheck;

// The note that a drawing of a failed design carries in its title block.
inline constexpr const char* NotForConstructionNote = "NE ZADOVOLJAVA - nije za izvedbu";

struct TVerdict {
    bool Passed = false;
    double MaxUtil = 0; // the largest utilisation of the checks that have one
    // The checks that are not satisfied, in the order of the summary of checks, each as
    // "label: 112,5 %" or "label: nema armature" (symbol markup).
    std::vector<std::string> Failed;
    // A check has a load and nothing that resists it: failed without a utilisation.
    bool NoCapacity = false;
    std::string NoCapacityWord = "nema armature"; // what the first such check shows
};

// The verdict on a successful design: satisfied when every check of the summary is (up to
// UtilTolerance); a utilisation that is not finite is not satisfied, nor is a check with a
// load and no capacity.
TVerdict DesignVerdict(const TKonzola& k);

// "112,5 %", or NoCapacityText for a check without capacity.
std::string UtilText(const TCheck& check);
// The verdict's largest utilisation as the documents print it: "87,3 %", or "nema armature"
// (the word of the check) when a check has no capacity.
std::string MaxUtilText(const TVerdict& verdict);

// "ZADOVOLJAVA - najveća iskorištenost 87,3 %", or "NE ZADOVOLJAVA - " followed by the failed
// checks with their utilisations, separated by "; " (symbol markup).
std::string VerdictText(const TVerdict& verdict);

} // namespace tramvel
