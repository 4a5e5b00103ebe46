// A hand-made design for the IFC export tests: the default input, a few result values and
// two bars, one of them without a schedule row.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "engine/konzola.h"
#include "ifc/ifc_model.h"

namespace tramvel::testing {

inline TKonzola HandMadeDesign() {
    TKonzola k;
    k.Res.HEdCalc = 80;
    k.Res.z0 = 412.345;
    k.Res.Ftd = 123456;
    k.Res.AsPotr = 456.78;
    k.Res.AsProv = 804.248;
    k.Res.count1 = 4;
    k.Res.fi1 = 16;
    k.Res.MaxUtil = 0.8766;
    k.Bars.push_back({1, 0, 16, {{-300, 50, 300}, {380, 50, 500}, {380, 50, 400}}});
    k.Bars.push_back({7, 0, 10, {{100, 20, 100}, {100, 380, 100}}});
    TPozicija old;
    old.Poz = 1;
    old.Name = "Stara";
    old.Length = 999;
    TPozicija main = old;
    main.Name = "Glavna armatura";
    main.Length = 1200;
    k.Positions = {old, main};
    k.Done = true;
    return k;
}

// Every GlobalId '0000000000000000000000' and a fixed clock.
inline TIfcOptions FixedOptions() {
    TIfcOptions o;
    o.Guid = [](std::string_view) { return TGuidBytes{}; };
    o.LocalTime.tm_year = 124;
    o.LocalTime.tm_mon = 2;
    o.LocalTime.tm_mday = 5;
    o.LocalTime.tm_hour = 7;
    o.LocalTime.tm_min = 8;
    o.LocalTime.tm_sec = 9;
    o.BuildLabel = "test";
    return o;
}

inline std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
        lines.push_back(text.substr(start, p - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

} // namespace tramvel::testing
