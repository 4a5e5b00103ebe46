#include "cli/json_output.h"

namespace tramvel {

using nlohmann::json;

namespace {
json PointsToJson(const TPt2Arr& pts) {
    json a = json::array();
    for (const TPt2& p : pts) a.push_back({p.X, p.Y});
    return a;
}
json PointsToJson(const TPt3Arr& pts) {
    json a = json::array();
    for (const TPt3& p : pts) a.push_back({p.X, p.Y, p.Z});
    return a;
}
} // namespace

json InputToJson(const TUlaz& u) {
    return {
        {"Naziv", u.Naziv}, {"FEd", u.FEd}, {"HEd", u.HEd},     {"HMin", u.HMin},   {"b", u.b},
        {"hcol", u.hcol},   {"hc", u.hc},   {"hf", u.hf},       {"lc", u.lc},       {"ac", u.ac},
        {"ap", u.ap},       {"bp", u.bp},   {"hb", u.hb},       {"HGore", u.HGore}, {"HDolje", u.HDolje},
        {"Beton", u.Beton}, {"fyk", u.fyk}, {"gc", u.gc},       {"gs", u.gs},       {"acc", u.acc},
        {"cnom", u.cnom},   {"dg", u.dg},   {"BrKom", u.BrKom},
    };
}

json ResultToJson(const TRezultat& r) {
    json j;
#define TRAMVEL_FIELD(name) j[#name] = r.name
    TRAMVEL_FIELD(fck);
    TRAMVEL_FIELD(fcd);
    TRAMVEL_FIELD(fctm);
    TRAMVEL_FIELD(fctk005);
    TRAMVEL_FIELD(fctd);
    TRAMVEL_FIELD(fyd);
    TRAMVEL_FIELD(nuPrime);
    TRAMVEL_FIELD(sigmaRdMaxCCC);
    TRAMVEL_FIELD(sigmaRdMaxCCT);
    TRAMVEL_FIELD(sigmaRdMaxStrut);
    TRAMVEL_FIELD(HEdCalc);
    TRAMVEL_FIELD(fiSponeV);
    TRAMVEL_FIELD(d);
    TRAMVEL_FIELD(aH);
    TRAMVEL_FIELD(y);
    TRAMVEL_FIELD(z0);
    TRAMVEL_FIELD(z0Unlimited);
    TRAMVEL_FIELD(Z0Limited);
    TRAMVEL_FIELD(CompZoneOk);
    TRAMVEL_FIELD(MainInOneRow);
    TRAMVEL_FIELD(Ftd);
    TRAMVEL_FIELD(Fc);
    TRAMVEL_FIELD(theta);
    TRAMVEL_FIELD(Fcd);
    TRAMVEL_FIELD(sigmaEdPlate);
    TRAMVEL_FIELD(w1);
    TRAMVEL_FIELD(sigmaEdStrut);
    TRAMVEL_FIELD(AsFtd);
    TRAMVEL_FIELD(AsMin);
    TRAMVEL_FIELD(AsPotr);
    TRAMVEL_FIELD(AsProv);
    TRAMVEL_FIELD(count1);
    TRAMVEL_FIELD(fi1);
    TRAMVEL_FIELD(s1);
    TRAMVEL_FIELD(fi3);
    TRAMVEL_FIELD(lv3);
    TRAMVEL_FIELD(lap3);
    TRAMVEL_FIELD(hook2);
    TRAMVEL_FIELD(lbdLow);
    TRAMVEL_FIELD(lLowBuilt);
    TRAMVEL_FIELD(s3);
    TRAMVEL_FIELD(count3);
    TRAMVEL_FIELD(x3);
    TRAMVEL_FIELD(PozV);
    TRAMVEL_FIELD(k);
    TRAMVEL_FIELD(rhoL);
    TRAMVEL_FIELD(sigmaCp);
    TRAMVEL_FIELD(vmin);
    TRAMVEL_FIELD(VRdc);
    TRAMVEL_FIELD(nu);
    TRAMVEL_FIELD(VRdMax);
    TRAMVEL_FIELD(HorLinksRequired);
    TRAMVEL_FIELD(AsLnkH);
    TRAMVEL_FIELD(AsLnkHProv);
    TRAMVEL_FIELD(fi2);
    TRAMVEL_FIELD(s2);
    TRAMVEL_FIELD(count2);
    TRAMVEL_FIELD(VertLinksNeeded);
    TRAMVEL_FIELD(AsLnkV);
    TRAMVEL_FIELD(AsLnkVProv);
    TRAMVEL_FIELD(fi4);
    TRAMVEL_FIELD(s4);
    TRAMVEL_FIELD(x4First);
    TRAMVEL_FIELD(count4);
    TRAMVEL_FIELD(eta1);
    TRAMVEL_FIELD(fbd);
    TRAMVEL_FIELD(sigmaSd);
    TRAMVEL_FIELD(lbRqd);
    TRAMVEL_FIELD(lbMin);
    TRAMVEL_FIELD(lbd);
    TRAMVEL_FIELD(lTopInCol);
    TRAMVEL_FIELD(L2);
    TRAMVEL_FIELD(zTie);
    TRAMVEL_FIELD(xColLeg);
    TRAMVEL_FIELD(xFreeLeg);
    TRAMVEL_FIELD(x2Back);
    TRAMVEL_FIELD(x2Front);
    TRAMVEL_FIELD(xSection2);
    TRAMVEL_FIELD(z2);
    TRAMVEL_FIELD(x4);
    TRAMVEL_FIELD(MaxUtil);
#undef TRAMVEL_FIELD
    return j;
}

json DesignToJson(const TKonzola& k) {
    json j;
    j["Done"] = k.Done;
    j["Warnings"] = k.Warnings;
    j["Input"] = InputToJson(k.Input);
    j["Res"] = ResultToJson(k.Res);
    json positions = json::array();
    for (const TPozicija& p : k.Positions)
        positions.push_back({{"Poz", p.Poz},
                             {"Name", p.Name},
                             {"Fi", p.Fi},
                             {"Count", p.Count},
                             {"Length", p.Length},
                             {"Shape", PointsToJson(p.Shape)},
                             {"SegLengths", p.SegLengths},
                             {"Closed", p.Closed},
                             {"Desc", p.Desc},
                             {"Spacing", p.Spacing}});
    j["Positions"] = positions;
    json bars = json::array();
    for (const TBar3D& b : k.Bars)
        bars.push_back({{"Poz", b.Poz}, {"Lower", b.Lower}, {"Fi", b.Fi}, {"Pts", PointsToJson(b.Pts)}});
    j["Bars"] = bars;
    j["Quantities"] = {{"SteelMass", k.SteelMass()},
                       {"ConcreteVolume", k.ConcreteVolume()},
                       {"FormworkArea", k.FormworkArea()}};
    return j;
}

} // namespace tramvel
