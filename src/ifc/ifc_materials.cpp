/*
 * Writes the concrete and steel materials and relates them to the elements made of them. It needs
 * the numbers of the finished elements, and the steel number it returns goes on to AddBarTypes.
 */
#include "ifc/ifc_parts.h"

namespace tramvel {

int AddMaterials(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, int column, int corbel,
                 const std::vector<int>& bars) {
    // Beton is used as an index unchecked here; IfcText has already rejected values out of range.
    const int concrete =
        w.AddEntity("IFCMATERIAL(" + MarkupLiteral(ConcreteClasses[in.Beton].Name) + ",$,'Concrete')");
    const std::string concreteParts = column ? Ref(column) + "," + Ref(corbel) : Ref(corbel);
    w.AddEntity("IFCRELASSOCIATESMATERIAL(" + GlobalId(w, frame, "concrete") + ",$,$,$,(" + concreteParts +
                ")," + Ref(concrete) + ")");
    if (bars.empty()) return 0;
    const int steel =
        w.AddEntity("IFCMATERIAL(" + MarkupLiteral("B" + FmtFixed(0, in.fyk) + "B") + ",$,'Steel')");
    w.AddEntity("IFCRELASSOCIATESMATERIAL(" + GlobalId(w, frame, "steel") + ",$,$,$,(" + JoinRefs(bars) +
                ")," + Ref(steel) + ")");
    return steel;
}

} // namespace tramvel
