#include "ifc/ifc_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ifc_fixture.h"

namespace fs = std::filesystem;
using namespace tramvel;
using namespace tramvel::testing;

namespace {

const std::string G = "'0000000000000000000000'";

class IfcModel : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }

    std::vector<std::string> Lines(const TKonzola& k) {
        return SplitCrLf(IfcText(k, "/tmp/x/model.ifc", FixedOptions()));
    }
};

// The whole file of the hand-made design, entity by entity.
TEST_F(IfcModel, WritesTheWholeModelInOrder) {
    const TKonzola k = HandMadeDesign();
    const std::vector<std::string> expected = {
        "ISO-10303-21;",
        "HEADER;",
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView]'),'2;1');",
        "FILE_NAME('model.ifc','2024-03-05T07:08:09',(''),(''),'Tramvel (test)','Tramvel','');",
        "FILE_SCHEMA(('IFC4'));",
        "ENDSEC;",
        "DATA;",
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);",
        "#2=IFCSIUNIT(*,.AREAUNIT.,.MILLI.,.SQUARE_METRE.);",
        "#3=IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.);",
        "#4=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);",
        "#5=IFCUNITASSIGNMENT((#1,#2,#3,#4));",
        "#6=IFCCARTESIANPOINT((0.0,0.0,0.0));",
        "#7=IFCDIRECTION((0.0,0.0,1.0));",
        "#8=IFCDIRECTION((1.0,0.0,0.0));",
        "#9=IFCAXIS2PLACEMENT3D(#6,#7,#8);",
        "#10=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.0E-05,#9,$);",
        "#11=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#10,$,.MODEL_VIEW.,$);",
        "#12=IFCPROJECT(" + G + ",$,'Konzola K1','Kratka konzola - EN 1992-1-1',$,$,$,(#10),#5);",
        "#13=IFCLOCALPLACEMENT($,#9);",
        "#14=IFCSITE(" + G + ",$,'Lokacija',$,$,#13,$,$,.ELEMENT.,$,$,$,$,$);",
        "#15=IFCLOCALPLACEMENT(#13,#9);",
        "#16=IFCBUILDING(" + G + ",$,'Gra\\X2\\0111\\X0\\evina',$,$,#15,$,$,.ELEMENT.,$,$,$);",
        "#17=IFCLOCALPLACEMENT(#15,#9);",
        "#18=IFCBUILDINGSTOREY(" + G + ",$,'Eta\\X2\\017E\\X0\\a',$,$,#17,$,$,.ELEMENT.,0.0);",
        "#19=IFCRELAGGREGATES(" + G + ",$,$,$,#12,(#14));",
        "#20=IFCRELAGGREGATES(" + G + ",$,$,$,#14,(#16));",
        "#21=IFCRELAGGREGATES(" + G + ",$,$,$,#16,(#18));",
        "#22=IFCLOCALPLACEMENT(#17,#9);",
        "#23=IFCCARTESIANPOINT((-400.0,0.0));",
        "#24=IFCCARTESIANPOINT((0.0,0.0));",
        "#25=IFCCARTESIANPOINT((0.0,400.0));",
        "#26=IFCCARTESIANPOINT((-400.0,400.0));",
        "#27=IFCPOLYLINE((#23,#24,#25,#26,#23));",
        "#28=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Stup',#27);",
        "#29=IFCCARTESIANPOINT((0.0,0.0,-600.0));",
        "#30=IFCAXIS2PLACEMENT3D(#29,$,$);",
        "#31=IFCEXTRUDEDAREASOLID(#28,#30,#7,1750.0);",
        "#32=IFCSHAPEREPRESENTATION(#11,'Body','SweptSolid',(#31));",
        "#33=IFCPRODUCTDEFINITIONSHAPE($,$,(#32));",
        "#34=IFCCOLUMN(" + G + ",$,'Stup',$,$,#22,#33,$,.COLUMN.);",
        "#35=IFCCARTESIANPOINT((0.0,0.0));",
        "#36=IFCCARTESIANPOINT((400.0,250.0));",
        "#37=IFCCARTESIANPOINT((400.0,550.0));",
        "#38=IFCCARTESIANPOINT((0.0,550.0));",
        "#39=IFCPOLYLINE((#35,#36,#37,#38,#35));",
        "#40=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Konzola',#39);",
        "#41=IFCCARTESIANPOINT((0.0,400.0,0.0));",
        "#42=IFCDIRECTION((0.0,-1.0,0.0));",
        "#43=IFCAXIS2PLACEMENT3D(#41,#42,#8);",
        "#44=IFCEXTRUDEDAREASOLID(#40,#43,#7,400.0);",
        "#45=IFCSHAPEREPRESENTATION(#11,'Body','SweptSolid',(#44));",
        "#46=IFCPRODUCTDEFINITIONSHAPE($,$,(#45));",
        "#47=IFCBUILDINGELEMENTPROXY(" + G +
            ",$,'Konzola K1','Kratka konzola','Corbel',#22,#46,$,.NOTDEFINED.);",
        // A bar of three points: #48 to #55; its mark has two rows, the last one counts.
        "#48=IFCCARTESIANPOINT((-300.0,50.0,300.0));",
        "#49=IFCCARTESIANPOINT((380.0,50.0,500.0));",
        "#50=IFCCARTESIANPOINT((380.0,50.0,400.0));",
        "#51=IFCPOLYLINE((#48,#49,#50));",
        "#52=IFCSWEPTDISKSOLID(#51,8.0,$,$,$);",
        "#53=IFCSHAPEREPRESENTATION(#11,'Body','AdvancedSweptSolid',(#52));",
        "#54=IFCPRODUCTDEFINITIONSHAPE($,$,(#53));",
        "#55=IFCREINFORCINGBAR(" + G +
            ",$,'Poz. 1 \\X2\\00D8\\X0\\16','Glavna armatura',$,#22,#54,'1',$,16.0,201.06193,1200.0,.MAIN.,"
            ".TEXTURED.);",
        // A bar of two points whose mark has no schedule row: #56 to #62.
        "#56=IFCCARTESIANPOINT((100.0,20.0,100.0));",
        "#57=IFCCARTESIANPOINT((100.0,380.0,100.0));",
        "#58=IFCPOLYLINE((#56,#57));",
        "#59=IFCSWEPTDISKSOLID(#58,5.0,$,$,$);",
        "#60=IFCSHAPEREPRESENTATION(#11,'Body','AdvancedSweptSolid',(#59));",
        "#61=IFCPRODUCTDEFINITIONSHAPE($,$,(#60));",
        "#62=IFCREINFORCINGBAR(" + G +
            ",$,'Poz. 7 \\X2\\00D8\\X0\\10','',$,#22,#61,'7',$,10.0,78.539816,0.0,.LIGATURE.,.TEXTURED.);",
        "#63=IFCMATERIAL('C30/37',$,'Concrete');",
        "#64=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#34,#47),#63);",
        "#65=IFCMATERIAL('B500B',$,'Steel');",
        "#66=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#55,#62),#65);",
        "#67=IFCPROPERTYSINGLEVALUE('FEd',$,IFCLABEL('400,00 kN'),$);",
        "#68=IFCPROPERTYSINGLEVALUE('HEd',$,IFCLABEL('80,00 kN'),$);",
        "#69=IFCPROPERTYSINGLEVALUE('Beton',$,IFCLABEL('C30/37'),$);",
        "#70=IFCPROPERTYSINGLEVALUE('ac',$,IFCLABEL('250 mm'),$);",
        "#71=IFCPROPERTYSINGLEVALUE('z0',$,IFCLABEL('412,3 mm'),$);",
        "#72=IFCPROPERTYSINGLEVALUE('Ftd',$,IFCLABEL('123,46 kN'),$);",
        "#73=IFCPROPERTYSINGLEVALUE('As,potr',$,IFCLABEL('456,8 mm2'),$);",
        "#74=IFCPROPERTYSINGLEVALUE('As,prov',$,IFCLABEL('4\\X2\\00D8\\X0\\16 = 804,2 mm2'),$);",
        "#75=IFCPROPERTYSINGLEVALUE('Iskoristenost',$,IFCLABEL('87,7 %'),$);",
        "#76=IFCPROPERTYSINGLEVALUE('Masa armature',$,IFCLABEL('" + FmtFixed(2, k.SteelMass()) + " kg'),$);",
        "#77=IFCPROPERTYSET(" + G + ",$,'HR_ProracunKonzole',$,(#67,#68,#69,#70,#71,#72,#73,#74,#75,#76));",
        "#78=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#47),#77);",
        "#79=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G + ",$,$,$,(#34,#47,#55,#62),#18);",
        "ENDSEC;",
        "END-ISO-10303-21;",
    };
    const auto lines = Lines(k);
    for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]);
    EXPECT_EQ(lines.size(), expected.size());
}

TEST_F(IfcModel, DesignWithoutBarsHasNoSteel) {
    TKonzola k = HandMadeDesign();
    k.Bars.clear();
    const auto lines = Lines(k);
    const std::vector<std::string> tail(lines.end() - 17, lines.end() - 2); // #48 to #62
    EXPECT_EQ(tail[0], "#48=IFCMATERIAL('C30/37',$,'Concrete');");
    EXPECT_EQ(tail[1], "#49=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#34,#47),#48);");
    EXPECT_EQ(tail[2], "#50=IFCPROPERTYSINGLEVALUE('FEd',$,IFCLABEL('400,00 kN'),$);");
    EXPECT_EQ(tail[12], "#60=IFCPROPERTYSET(" + G +
                            ",$,'HR_ProracunKonzole',$,(#50,#51,#52,#53,#54,#55,#56,#57,#58,#59));");
    EXPECT_EQ(tail[14], "#62=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G + ",$,$,$,(#34,#47),#18);");
    for (const auto& l : lines) EXPECT_EQ(l.find("Steel"), std::string::npos) << l;
}

TEST_F(IfcModel, ApostropheInTheLabelIsDoubled) {
    TKonzola k = HandMadeDesign();
    k.Input.Naziv = "K'1";
    const auto lines = Lines(k);
    EXPECT_EQ(lines[7 + 11],
              "#12=IFCPROJECT(" + G + ",$,'K''1','Kratka konzola - EN 1992-1-1',$,$,$,(#10),#5);");
    EXPECT_EQ(lines[7 + 46], "#47=IFCBUILDINGELEMENTPROXY(" + G +
                                 ",$,'K''1','Kratka konzola','Corbel',#22,#46,$,.NOTDEFINED.);");
}

TEST_F(IfcModel, SameClockAndGuidsGiveTheSameFile) {
    const TKonzola k = HandMadeDesign();
    EXPECT_EQ(IfcText(k, "a.ifc", FixedOptions()), IfcText(k, "a.ifc", FixedOptions()));

    // Random GlobalIds: the files differ in their ids only, and no id repeats.
    TIfcOptions random = FixedOptions();
    random.Guid = RandomGuid;
    const auto a = SplitCrLf(IfcText(k, "a.ifc", random));
    const auto b = SplitCrLf(IfcText(k, "a.ifc", FixedOptions()));
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t p = b[i].find(G);
        if (p == std::string::npos) {
            EXPECT_EQ(a[i], b[i]);
            continue;
        }
        ids.push_back(a[i].substr(p, 24));
        EXPECT_EQ(a[i].substr(0, p) + G + a[i].substr(p + 24), b[i]);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), 16u); // 7 structure, column, corbel, 2 bars, 2 material links, set and 2 links
}

TEST_F(IfcModel, FileNameDropsTheFolderAndIsEncoded) {
    const TKonzola k = HandMadeDesign();
    EXPECT_EQ(SplitCrLf(IfcText(k, "/home/ana/Konzola č'1.ifc", FixedOptions()))[3],
              "FILE_NAME('Konzola \\X2\\010D\\X0\\''1.ifc','2024-03-05T07:08:09',(''),(''),'Tramvel (test)',"
              "'Tramvel','');");
}

TEST_F(IfcModel, RefusesNumbersThatAreNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::function<void(TKonzola&)>> spoil = {
        [&](TKonzola& k) { k.Res.z0 = nan; },
        [&](TKonzola& k) { k.Res.MaxUtil = inf; },
        [&](TKonzola& k) { k.Input.lc = nan; },
        [&](TKonzola& k) { k.Bars[0].Pts[1].Z = -inf; },
        [&](TKonzola& k) { k.Bars[1].Fi = 1e200; }, // its area overflows
        [&](TKonzola& k) { k.Positions[1].Length = nan; },
    };
    for (std::size_t i = 0; i < spoil.size(); ++i) {
        TKonzola k = HandMadeDesign();
        spoil[i](k);
        try {
            IfcText(k, "a.ifc", FixedOptions());
            ADD_FAILURE() << "case " << i;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "IFC se ne može izvesti: rezultat proračuna sadrži neispravan broj.") << i;
        }
    }
}

TEST_F(IfcModel, RefusesADesignThatDidNotRun) {
    TKonzola k = HandMadeDesign();
    k.Done = false;
    EXPECT_THROW(IfcText(k, "a.ifc", FixedOptions()), std::runtime_error);
}

TEST_F(IfcModel, WriteIfcWritesTheTextToTheFile) {
    const TKonzola k = HandMadeDesign();
    const fs::path path = fs::temp_directory_path() / ("tramvel-ifc-" + std::to_string(::getpid()) + ".ifc");
    EXPECT_EQ(WriteIfc(k, path.string(), FixedOptions()), std::nullopt);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    EXPECT_EQ(written, IfcText(k, path.string(), FixedOptions()));
    EXPECT_EQ(WriteIfc(k, "/nonexistent-folder-tramvel/x.ifc", FixedOptions()),
              "Datoteka se ne može zapisati: /nonexistent-folder-tramvel/x.ifc");
    TKonzola notRun = k;
    notRun.Done = false;
    EXPECT_EQ(WriteIfc(notRun, path.string(), FixedOptions()),
              "IFC se ne može izvesti: nema uspješnog proračuna.");
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
