/*
 * Writes the property sets and quantities of the corbel and the common set of the column.
 * Properties first gather in the writer through AddProperty; AddSetOfCorbel then takes all that
 * are pending into one set and relates it to an object. Each group must therefore be closed by its
 * set before the next one begins, or its properties would end up in the wrong set. The quantities
 * do not use this collection: they are written as entities directly and related on their own.
 */
#include "ifc/ifc_parts.h"

namespace tramvel {

namespace {

// For texts that may hold symbol markup. Plain text typed by the user, such as the corbel's label
// or the author, is passed through EncodeString instead.
std::string Label(const std::string& text) {
    return "IFCLABEL(" + MarkupLiteral(text) + ")";
}

// fyk = 500 gives "B500B". AddMaterials builds the name of the steel material in the same way, so
// the two must change together.
std::string SteelName(const TUlaz& in) {
    return "B" + FmtFixed(0, in.fyk) + "B";
}

// BuildIfc passes the input of the governing load case as in, so that FEd belongs to the same case
// as the forces in res.
void AddDesignValues(TStepWriter& w, const TUlaz& in, const TRezultat& res, std::size_t warnings) {
    w.AddProperty("FEd", Measure("IFCFORCEMEASURE", in.FEd));
    w.AddProperty("HEd", Measure("IFCFORCEMEASURE", res.HEdCalc));
    w.AddProperty("Beton", Label(ConcreteClasses[in.Beton].Name));
    w.AddProperty("Čelik", Label(SteelName(in)));
    w.AddProperty("ac", Measure("IFCLENGTHMEASURE", in.ac));
    w.AddProperty("z0", Measure("IFCLENGTHMEASURE", res.z0));
    // Ftd is held in a unit a thousand times smaller than that of FEd, so 400000 is written as
    // 400. CheckFinite tests the same quotient.
    w.AddProperty("Ftd", Measure("IFCFORCEMEASURE", res.Ftd / 1000));
    w.AddProperty("As,potr", Measure("IFCAREAMEASURE", res.AsPotr));
    w.AddProperty("As,prov", Measure("IFCAREAMEASURE", res.AsProv));
    // Four bars of 16 mm read "4{fi}16", which Label treats as markup.
    w.AddProperty("Glavna armatura", Label(std::to_string(res.count1) + "{fi}" + FmtFixed(0, res.fi1)));
    w.AddProperty("Najveća iskorištenost (omjer)", Measure("IFCRATIOMEASURE", res.MaxUtil));
    // A pass needs both conditions: NoCapacity fails the corbel whatever its utilisation, and
    // otherwise MaxUtil may reach UtilTolerance but not exceed it.
    w.AddProperty("Ocjena", Label(PassFailText(!res.NoCapacity && res.MaxUtil <= UtilTolerance)));
    w.AddProperty("Broj upozorenja", Measure("IFCCOUNTMEASURE", static_cast<double>(warnings)));
    w.AddProperty("BrKom", Measure("IFCCOUNTMEASURE", in.BrKom));
}

// The standard set of a concrete element: the classes of concrete and steel, the cover and the
// mass of reinforcement per volume of concrete (kg/m3).
void AddConcreteElementGeneral(TStepWriter& w, const TUlaz& in, const TCorbelQuantities& q) {
    w.AddProperty("StrengthClass", Label(ConcreteClasses[in.Beton].Name));
    w.AddProperty("ReinforcementStrengthClass", Label(SteelName(in)));
    w.AddProperty("ConcreteCover", Measure("IFCPOSITIVELENGTHMEASURE", in.cnom));
    // Without a concrete volume the ratio is left out, which avoids a division by zero. For
    // example, 30 kg in 0.25 m3 gives 120 kg/m3. Both quantities are for one corbel, so BrKom
    // cancels out.
    if (q.ConcreteVolume > 0)
        w.AddProperty("ReinforcementVolumeRatio",
                      Measure("IFCMASSDENSITYMEASURE", q.SteelMass / q.ConcreteVolume));
}

// The formwork area in m2, like the volume in m3, with a unit of its own.
int AddQuantities(TStepWriter& w, const TIfcFrame& frame, const TCorbelQuantities& q) {
    // An unset unit, here and for the mass, means that the unit assigned in the project applies.
    const int volume =
        w.AddEntity("IFCQUANTITYVOLUME('Volumen betona',$,$," + FormatReal(q.ConcreteVolume) + ",$)");
    const int squareMetre = w.AddEntity("IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)");
    const int area = w.AddEntity("IFCQUANTITYAREA(" + EncodeString("Površina oplate") + ",$," +
                                 Ref(squareMetre) + "," + FormatReal(q.FormworkArea) + ",$)");
    const int mass = w.AddEntity("IFCQUANTITYWEIGHT('Masa armature',$,$," + FormatReal(q.SteelMass) + ",$)");
    return w.AddEntity("IFCELEMENTQUANTITY(" + GlobalId(w, frame, "quantities") +
                       ",$,'HR_KolicineKonzole',$,$,(" + JoinRefs({volume, area, mass}) + "))");
}

// A property set of the properties added since the last one, given to one object (the corbel).
void AddSetOfCorbel(TStepWriter& w, const TIfcFrame& frame, const char* name, std::string_view role,
                    int corbel) {
    // The set and its relation need different GlobalIds, so the relation's role is derived:
    // "documents" gives "documents link". For the same reason no two sets of a model may share a
    // role.
    const std::string link = std::string(role) + " link";
    // name goes between the quotes as it is, without encoding, so it must be plain ASCII without
    // an apostrophe. The object may also be the column, which AddCommonProperties passes as
    // corbel.
    const int pset = w.AddEntity("IFCPROPERTYSET(" + GlobalId(w, frame, role) + ",$,'" + name + "',$,(" +
                                 JoinRefs(w.TakeProperties()) + "))");
    w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + GlobalId(w, frame, link) + ",$,$,$,(" + Ref(corbel) + ")," +
                Ref(pset) + ")");
}

std::string Boolean(bool value) {
    return value ? "IFCBOOLEAN(.T.)" : "IFCBOOLEAN(.F.)";
}

} // namespace

void AddCommonProperties(TStepWriter& w, const TIfcFrame& frame, const std::string& label, int column,
                         int corbel) {
    const std::string reference = "IFCIDENTIFIER(" + EncodeString(label) + ")";
    // The column's set is closed inside this branch, so Reference and IsExternal are added afresh
    // for the corbel below.
    if (column) {
        w.AddProperty("Reference", reference);
        w.AddProperty("LoadBearing", Boolean(true));
        w.AddProperty("IsExternal", Boolean(false));
        AddSetOfCorbel(w, frame, "Pset_ColumnCommon", "column common", column);
    }
    // The proxy's common set has no LoadBearing property.
    w.AddProperty("Reference", reference);
    w.AddProperty("IsExternal", Boolean(false));
    AddSetOfCorbel(w, frame, "Pset_BuildingElementProxyCommon", "corbel common", corbel);
}

void AddDocumentProperties(TStepWriter& w, const TIfcFrame& frame, const TProjekt& project, int corbel) {
    // Holds pointers to the project's strings, not copies; the order here is the order of the
    // properties in the set.
    const std::pair<const char*, const std::string*> texts[] = {
        {"Investitor", &project.Investitor},
        {"Izradio", &project.Izradio},
        {"Kontrolirao", &project.Kontrolirao},
        {"Revizija", &project.Revizija},
    };
    for (const auto& [name, text] : texts)
        if (!text->empty()) w.AddProperty(name, "IFCLABEL(" + EncodeString(*text) + ")");
    // A property set must hold at least one property, so none is written when all four texts are
    // empty. The test looks at everything pending in the writer, so earlier groups must already
    // have been taken.
    if (!w.Properties().empty()) AddSetOfCorbel(w, frame, "HR_Dokumentacija", "documents", corbel);
}

void AddCorbelProperties(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, const TRezultat& res,
                         const TCorbelQuantities& q, std::size_t warnings, int corbel) {
    AddDesignValues(w, in, res, warnings);
    AddSetOfCorbel(w, frame, "HR_ProracunKonzole", "design values", corbel);
    AddConcreteElementGeneral(w, in, q);
    AddSetOfCorbel(w, frame, "Pset_ConcreteElementGeneral", "concrete element", corbel);
    // IFC relates an element quantity through the same kind of relation as a property set, but
    // AddSetOfCorbel would wrap it in a set, so the relation is written here.
    const int quantities = AddQuantities(w, frame, q);
    w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + GlobalId(w, frame, "quantities link") + ",$,$,$,(" +
                Ref(corbel) + ")," + Ref(quantities) + ")");
}

} // namespace tramvel
