#include "base/markup.h"
#include "ifc/ifc_parts.h"

namespace tramvel {

void AddProperties(TStepWriter& w, const TUlaz& in, const TRezultat& res, double steelMass, int corbel) {
    const auto add = [&w](const std::string& name, const std::string& value) {
        w.AddProperty(name, MarkupToUnicode(value));
    };
    add("FEd", FmtFixed(2, in.FEd) + " kN");
    add("HEd", FmtFixed(2, res.HEdCalc) + " kN");
    add("Beton", ConcreteClasses[in.Beton].Name);
    add("ac", FmtFixed(0, in.ac) + " mm");
    add("z0", FmtFixed(1, res.z0) + " mm");
    add("Ftd", FmtFixed(2, res.Ftd / 1000) + " kN");
    add("As,potr", FmtFixed(1, res.AsPotr) + " mm2");
    add("As,prov", std::to_string(res.count1) + "{fi}" + FmtFixed(0, res.fi1) + " = " +
                       FmtFixed(1, res.AsProv) + " mm2");
    add("Iskoristenost", FmtFixed(1, res.MaxUtil * 100) + " %");
    add("Masa armature", FmtFixed(2, steelMass / in.BrKom) + " kg");
    const int pset = w.AddEntity("IFCPROPERTYSET(" + w.NewGlobalId() + ",$,'HR_ProracunKonzole',$,(" +
                                 JoinRefs(w.Properties()) + "))");
    w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + w.NewGlobalId() + ",$,$,$,(" + Ref(corbel) + ")," + Ref(pset) +
                ")");
}

} // namespace tramvel
