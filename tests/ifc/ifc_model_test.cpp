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
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');",
        "FILE_NAME('model.ifc','2024-03-05T07:08:09',(''),(''),'Tramvel (test)','Tramvel','');",
        "FILE_SCHEMA(('IFC4'));",
        "ENDSEC;",
        "DATA;",
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);",
        "#2=IFCSIUNIT(*,.AREAUNIT.,.MILLI.,.SQUARE_METRE.);",
        "#3=IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.);",
        "#4=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);",
        "#5=IFCSIUNIT(*,.FORCEUNIT.,.KILO.,.NEWTON.);",
        "#6=IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.);",
        "#7=IFCUNITASSIGNMENT((#1,#2,#3,#4,#5,#6));",
        "#8=IFCCARTESIANPOINT((0.0,0.0,0.0));",
        "#9=IFCDIRECTION((0.0,0.0,1.0));",
        "#10=IFCDIRECTION((1.0,0.0,0.0));",
        "#11=IFCAXIS2PLACEMENT3D(#8,#9,#10);",
        "#12=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.0E-05,#11,$);",
        "#13=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#12,$,.MODEL_VIEW.,$);",
        "#14=IFCPROJECT(" + G + ",$,'Konzola K1','Kratka konzola - EN 1992-1-1',$,$,$,(#12),#7);",
        "#15=IFCLOCALPLACEMENT($,#11);",
        "#16=IFCSITE(" + G + ",$,'Lokacija',$,$,#15,$,$,.ELEMENT.,$,$,$,$,$);",
        "#17=IFCLOCALPLACEMENT(#15,#11);",
        "#18=IFCBUILDING(" + G + ",$,'Gra\\X2\\0111\\X0\\evina',$,$,#17,$,$,.ELEMENT.,$,$,$);",
        "#19=IFCLOCALPLACEMENT(#17,#11);",
        "#20=IFCBUILDINGSTOREY(" + G + ",$,'Eta\\X2\\017E\\X0\\a',$,$,#19,$,$,.ELEMENT.,0.0);",
        "#21=IFCRELAGGREGATES(" + G + ",$,$,$,#14,(#16));",
        "#22=IFCRELAGGREGATES(" + G + ",$,$,$,#16,(#18));",
        "#23=IFCRELAGGREGATES(" + G + ",$,$,$,#18,(#20));",
        "#24=IFCLOCALPLACEMENT(#19,#11);",
        "#25=IFCCARTESIANPOINT((-400.0,0.0));",
        "#26=IFCCARTESIANPOINT((0.0,0.0));",
        "#27=IFCCARTESIANPOINT((0.0,400.0));",
        "#28=IFCCARTESIANPOINT((-400.0,400.0));",
        "#29=IFCPOLYLINE((#25,#26,#27,#28,#25));",
        "#30=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Stup',#29);",
        "#31=IFCCARTESIANPOINT((0.0,0.0,-600.0));",
        "#32=IFCAXIS2PLACEMENT3D(#31,$,$);",
        "#33=IFCEXTRUDEDAREASOLID(#30,#32,#9,1750.0);",
        "#34=IFCSHAPEREPRESENTATION(#13,'Body','SweptSolid',(#33));",
        "#35=IFCPRODUCTDEFINITIONSHAPE($,$,(#34));",
        "#36=IFCCOLUMN(" + G + ",$,'Stup',$,$,#24,#35,$,.COLUMN.);",
        "#37=IFCCARTESIANPOINT((0.0,0.0));",
        "#38=IFCCARTESIANPOINT((400.0,250.0));",
        "#39=IFCCARTESIANPOINT((400.0,550.0));",
        "#40=IFCCARTESIANPOINT((0.0,550.0));",
        "#41=IFCPOLYLINE((#37,#38,#39,#40,#37));",
        "#42=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Konzola',#41);",
        "#43=IFCCARTESIANPOINT((0.0,400.0,0.0));",
        "#44=IFCDIRECTION((0.0,-1.0,0.0));",
        "#45=IFCAXIS2PLACEMENT3D(#43,#44,#10);",
        "#46=IFCEXTRUDEDAREASOLID(#42,#45,#9,400.0);",
        "#47=IFCSHAPEREPRESENTATION(#13,'Body','SweptSolid',(#46));",
        "#48=IFCPRODUCTDEFINITIONSHAPE($,$,(#47));",
        "#49=IFCBUILDINGELEMENTPROXY(" + G +
            ",$,'Konzola K1','Kratka konzola','Kratka konzola',#24,#48,$,.USERDEFINED.);",
        // A bar of three points: #50 to #57; its mark has two rows, the last one counts.
        "#50=IFCCARTESIANPOINT((-300.0,50.0,300.0));",
        "#51=IFCCARTESIANPOINT((380.0,50.0,500.0));",
        "#52=IFCCARTESIANPOINT((380.0,50.0,400.0));",
        "#53=IFCPOLYLINE((#50,#51,#52));",
        "#54=IFCSWEPTDISKSOLID(#53,8.0,$,$,$);",
        "#55=IFCSHAPEREPRESENTATION(#13,'Body','AdvancedSweptSolid',(#54));",
        "#56=IFCPRODUCTDEFINITIONSHAPE($,$,(#55));",
        "#57=IFCREINFORCINGBAR(" + G +
            ",$,'Poz. 1 \\X2\\00D8\\X0\\16','Glavna "
            "armatura',$,#24,#56,'1',$,16.0,201.06193,1200.0,.MAIN.,.TEXTURED.);",
        // A bar of two points whose mark has no schedule row: #58 to #64.
        "#58=IFCCARTESIANPOINT((100.0,20.0,100.0));",
        "#59=IFCCARTESIANPOINT((100.0,380.0,100.0));",
        "#60=IFCPOLYLINE((#58,#59));",
        "#61=IFCSWEPTDISKSOLID(#60,5.0,$,$,$);",
        "#62=IFCSHAPEREPRESENTATION(#13,'Body','AdvancedSweptSolid',(#61));",
        "#63=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));",
        "#64=IFCREINFORCINGBAR(" + G +
            ",$,'Poz. 7 \\X2\\00D8\\X0\\10','',$,#24,#63,'7',$,10.0,78.539816,0.0,.LIGATURE.,.TEXTURED.);",
        "#65=IFCMATERIAL('C30/37',$,'Concrete');",
        "#66=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#36,#49),#65);",
        "#67=IFCMATERIAL('B500B',$,'Steel');",
        "#68=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#57,#64),#67);",
        // The design values as typed measures in the units of #1 to #6.
        "#69=IFCPROPERTYSINGLEVALUE('FEd',$,IFCFORCEMEASURE(400.0),$);",
        "#70=IFCPROPERTYSINGLEVALUE('HEd',$,IFCFORCEMEASURE(80.0),$);",
        "#71=IFCPROPERTYSINGLEVALUE('Beton',$,IFCLABEL('C30/37'),$);",
        "#72=IFCPROPERTYSINGLEVALUE('Celik',$,IFCLABEL('B500B'),$);",
        "#73=IFCPROPERTYSINGLEVALUE('ac',$,IFCLENGTHMEASURE(250.0),$);",
        "#74=IFCPROPERTYSINGLEVALUE('z0',$,IFCLENGTHMEASURE(412.345),$);",
        "#75=IFCPROPERTYSINGLEVALUE('Ftd',$,IFCFORCEMEASURE(123.456),$);",
        "#76=IFCPROPERTYSINGLEVALUE('As,potr',$,IFCAREAMEASURE(456.78),$);",
        "#77=IFCPROPERTYSINGLEVALUE('As,prov',$,IFCAREAMEASURE(804.248),$);",
        "#78=IFCPROPERTYSINGLEVALUE('Glavna armatura',$,IFCLABEL('4\\X2\\00D8\\X0\\16'),$);",
        "#79=IFCPROPERTYSINGLEVALUE('Iskoristenost',$,IFCRATIOMEASURE(0.8766),$);",
        "#80=IFCPROPERTYSINGLEVALUE('Masa armature',$,IFCMASSMEASURE(" + FormatReal(k.SteelMass()) + "),$);",
        "#81=IFCPROPERTYSINGLEVALUE('BrKom',$,IFCCOUNTMEASURE(1.0),$);",
        "#82=IFCPROPERTYSET(" + G +
            ",$,'HR_ProracunKonzole',$,(#69,#70,#71,#72,#73,#74,#75,#76,#77,#78,#79,#80,#81));",
        "#83=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#49),#82);",
        // One corbel's quantities; the formwork area in mm2.
        "#84=IFCQUANTITYVOLUME('Volumen betona',$,$,0.068,$);",
        "#85=IFCQUANTITYAREA('Povr\\X2\\0161\\X0\\ina oplate',$,$,648679.622641,$);",
        "#86=IFCQUANTITYWEIGHT('Masa armature',$,$,0.0,$);",
        "#87=IFCELEMENTQUANTITY(" + G + ",$,'HR_KolicineKonzole',$,$,(#84,#85,#86));",
        "#88=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#49),#87);",
        // One set for each mark, on all its bars.
        "#89=IFCPROPERTYSINGLEVALUE('Pozicija',$,IFCIDENTIFIER('1'),$);",
        "#90=IFCPROPERTYSINGLEVALUE('Promjer',$,IFCPOSITIVELENGTHMEASURE(16.0),$);",
        "#91=IFCPROPERTYSINGLEVALUE('Broj komada',$,IFCCOUNTMEASURE(0.0),$);",
        "#92=IFCPROPERTYSINGLEVALUE('Duljina',$,IFCLENGTHMEASURE(1200.0),$);",
        "#93=IFCPROPERTYSET(" + G + ",$,'HR_Pozicija',$,(#89,#90,#91,#92));",
        "#94=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#57),#93);",
        "#95=IFCPROPERTYSINGLEVALUE('Pozicija',$,IFCIDENTIFIER('7'),$);",
        "#96=IFCPROPERTYSINGLEVALUE('Promjer',$,IFCPOSITIVELENGTHMEASURE(10.0),$);",
        "#97=IFCPROPERTYSINGLEVALUE('Broj komada',$,IFCCOUNTMEASURE(1.0),$);",
        "#98=IFCPROPERTYSINGLEVALUE('Duljina',$,IFCLENGTHMEASURE(0.0),$);",
        "#99=IFCPROPERTYSET(" + G + ",$,'HR_Pozicija',$,(#95,#96,#97,#98));",
        "#100=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#64),#99);",
        "#101=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G + ",$,$,$,(#36,#49,#57,#64),#20);",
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
    EXPECT_EQ(lines[7 + 49], "#50=IFCMATERIAL('C30/37',$,'Concrete');");
    EXPECT_EQ(lines[7 + 50], "#51=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#36,#49),#50);");
    EXPECT_EQ(lines[7 + 51], "#52=IFCPROPERTYSINGLEVALUE('FEd',$,IFCFORCEMEASURE(400.0),$);");
    EXPECT_EQ(lines[lines.size() - 3],
              "#72=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G + ",$,$,$,(#36,#49),#20);");
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("Steel"), std::string::npos) << l;
        EXPECT_EQ(l.find("HR_Pozicija"), std::string::npos) << l;
    }
}

TEST_F(IfcModel, ApostropheInTheLabelIsDoubled) {
    TKonzola k = HandMadeDesign();
    k.Input.Naziv = "K'1";
    const auto lines = Lines(k);
    EXPECT_EQ(lines[7 + 13],
              "#14=IFCPROJECT(" + G + ",$,'K''1','Kratka konzola - EN 1992-1-1',$,$,$,(#12),#7);");
    EXPECT_EQ(lines[7 + 48], "#49=IFCBUILDINGELEMENTPROXY(" + G +
                                 ",$,'K''1','Kratka konzola','Kratka konzola',#24,#48,$,.USERDEFINED.);");
}

// Every GlobalId of a file, in the order of the lines.
std::vector<std::string> GlobalIds(const std::string& text) {
    std::vector<std::string> ids;
    for (const auto& line : SplitCrLf(text)) {
        const std::size_t open = line.find('(');
        if (open != std::string::npos && line.compare(open + 1, 1, "'") == 0 && line.size() > open + 25 &&
            line[open + 24] == '\'')
            ids.push_back(line.substr(open + 1, 24));
    }
    return ids;
}

TEST_F(IfcModel, GlobalIdsFollowTheCorbelsName) {
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    TIfcOptions options = FixedOptions();
    options.Guid = NameBasedGuid;
    const auto first = GlobalIds(IfcText(k, "a.ifc", options));
    // products, spatial structure and relations: 7 + column + corbel + bars + 2 materials +
    // design values, quantities and their 2 links + a set and a link per mark + containment
    EXPECT_EQ(first.size(), 7 + 2 + k.Bars.size() + 2 + 4 + 2 * k.Positions.size() + 1);
    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id repeats";
    for (const auto& id : first) EXPECT_TRUE(id[1] >= '0' && id[1] <= '3') << id;

    // Exported again, later and under another file name: the same ids.
    TIfcOptions later = options;
    later.LocalTime.tm_year += 1;
    EXPECT_EQ(GlobalIds(IfcText(k, "b.ifc", later)), first);

    // Another corbel name: not one id in common.
    for (const char* other : {"Konzola K2", "Konzola K1 ", ""}) {
        TKonzola renamed = k;
        renamed.Input.Naziv = other;
        std::vector<std::string> second = GlobalIds(IfcText(renamed, "a.ifc", options));
        ASSERT_EQ(second.size(), first.size());
        std::sort(second.begin(), second.end());
        std::vector<std::string> common;
        std::set_intersection(sorted.begin(), sorted.end(), second.begin(), second.end(),
                              std::back_inserter(common));
        EXPECT_TRUE(common.empty()) << other;
    }
}

TEST_F(IfcModel, FileNameDropsTheFolderAndIsEncoded) {
    const TKonzola k = HandMadeDesign();
    EXPECT_EQ(SplitCrLf(IfcText(k, "/home/ana/Konzola č'1.ifc", FixedOptions()))[3],
              "FILE_NAME('Konzola \\X2\\010D\\X0\\''1.ifc','2024-03-05T07:08:09',(''),(''),'Tramvel (test)',"
              "'Tramvel','');");
    // A file name is not a design text: braces in it stay as they are.
    EXPECT_EQ(SplitCrLf(IfcText(k, "K{fi}1.ifc", FixedOptions()))[3].substr(0, 23),
              "FILE_NAME('K{fi}1.ifc',");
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
              "Datoteka se ne može zapisati (mapa ne postoji): /nonexistent-folder-tramvel/x.ifc");
    TKonzola notRun = k;
    notRun.Done = false;
    EXPECT_EQ(WriteIfc(notRun, path.string(), FixedOptions()),
              "IFC se ne može izvesti: nema uspješnog proračuna.");
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
