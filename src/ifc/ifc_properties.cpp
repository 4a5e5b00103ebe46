#include "ifc/ifc_parts.h"

namespace tramvel {

namespace {

void AddDesignValues(TStepWriter& w, const TUlaz& in, const TRezultat& res, double steelMass) {
    w.AddProperty("FEd", Measure("IFCFORCEMEASURE", in.FEd));
    w.AddProperty("HEd", Measure("IFCFORCEMEASURE", res.HEdCalc));
    w.AddProperty("Beton", "IFCLABEL(" + MarkupLiteral(ConcreteClasses[in.Beton].Name) + ")");
    w.AddProperty("Celik", "IFCLABEL(" + MarkupLiteral("B" + FmtFixed(0, in.fyk) + "B") + ")");
    w.AddProperty("ac", Measure("IFCLENGTHMEASURE", in.ac));
    w.AddProperty("z0", Measure("IFCLENGTHMEASURE", res.z0));
    w.AddProperty("Ftd", Measure("IFCFORCEMEASURE", res.Ftd / 1000));
    w.AddProperty("As,potr", Measure("IFCAREAMEASURE", res.AsPotr));
    w.AddProperty("As,prov", Measure("IFCAREAMEASURE", res.AsProv));
    w.AddProperty("Glavna armatura",
                  "IFCLABEL(" + MarkupLiteral(std::to_string(res.count1) + "{fi}" + FmtFixed(0, res.fi1)) +
                      ")");
    w.AddProperty("Iskoristenost", Measure("IFCRATIOMEASURE", res.MaxUtil));
    w.AddProperty("Masa armature", Measure("IFCMASSMEASURE", steelMass));
    w.AddProperty("BrKom", Measure("IFCCOUNTMEASURE", in.BrKom));
}

// Areas in mm2, the file's area unit.
int AddQuantities(TStepWriter& w, const TIfcFrame& frame, const TCorbelQuantities& q) {
    const int volume =
        w.AddEntity("IFCQUANTITYVOLUME('Volumen betona',$,$," + FormatReal(q.ConcreteVolume) + ",$)");
    const int area = w.AddEntity("IFCQUANTITYAREA(" + EncodeString("Površina oplate") + ",$,$," +
                                 FormatReal(q.FormworkArea * 1e6) + ",$)");
    const int mass = w.AddEntity("IFCQUANTITYWEIGHT('Masa armature',$,$," + FormatReal(q.SteelMass) + ",$)");
    return w.AddEntity("IFCELEMENTQUANTITY(" + GlobalId(w, frame, "quantities") +
                       ",$,'HR_KolicineKonzole',$,$,(" + JoinRefs({volume, area, mass}) + "))");
}

} // namespace

void AddCorbelProperties(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, const TRezultat& res,
                         const TCorbelQuantities& q, int corbel) {
    AddDesignValues(w, in, res, q.SteelMass);
    const int pset = w.AddEntity("IFCPROPERTYSET(" + GlobalId(w, frame, "design values") +
                                 ",$,'HR_ProracunKonzole',$,(" + JoinRefs(w.TakeProperties()) + "))");
    w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + GlobalId(w, frame, "design values link") + ",$,$,$,(" +
                Ref(corbel) + ")," + Ref(pset) + ")");
    const int quantities = AddQuantities(w, frame, q);
    w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + GlobalId(w, frame, "quantities link") + ",$,$,$,(" +
                Ref(corbel) + ")," + Ref(quantities) + ")");
}

} // namespace tramvel
