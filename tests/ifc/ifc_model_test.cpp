/*
 * Checks the IFC text of a design line by line, and the file written from it. Most tests take the
 * hand-made design, change a field or two and compare the resulting lines, whose entity numbers
 * follow from what was written before them. Fixed options hold the clock and the GlobalIds
 * constant, so the expected text can be spelled out. The GlobalId test instead runs a real design
 * with name-based ids and compares the sets of ids before and after a change. IfcText reports a
 * refusal by throwing, WriteIfc by returning a message, and both ways are tested.
 */
#include "ifc/ifc_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ifc_fixture.h"

namespace fs = std::filesystem;
using namespace tramvel;
using namespace tramvel::testing;

namespace {

// The GlobalId as it stands in the file, quotes included. FixedOptions gives each entity the same
// one, so expected lines can be built by joining this string in.
const std::string G = "'0000000000000000000000'";

// The decimal separator is set outside any object and outlives a test, so it is set before each
// test here and put back to a point after it.
class IfcModel : public ::testing::Test {
protected:
    // A comma on purpose: IFC numbers need a decimal point whatever the program's separator is. A
    // number formatted with the separator would come out as 412,345 and miss the expected 412.345.
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }

    // Splits the text into lines without their CRLF. Seven lines precede the first entity (five of
    // the header with its opening, then ENDSEC and DATA), so entity #n stands at index 7 + n - 1;
    // the tests below index with that rule. The folder in the path is there to be dropped: only
    // model.ifc may reach FILE_NAME.
    std::vector<std::string> Lines(const TKonzola& k) {
        return SplitCrLf(IfcText(k, "/tmp/x/model.ifc", FixedOptions()));
    }
};

// The whole file of the hand-made design, entity by entity.
TEST_F(IfcModel, WritesTheWholeModelInOrder) {
    // The input keeps its default values, so a changed default moves the expected lines below as
    // well as a changed writer does.
    const TKonzola k = HandMadeDesign();
    // Some numbers are derived. The corbel is 550 deep at the column and 300 at its front, 400
    // long and 400 wide: 425 x 400 x 400 mm3 gives 0.068 m3. The formwork is two sides (340000),
    // the front (120000) and the sloping soffit (471.7 x 400), together 0.64868 m2. Ftd is held in
    // N and written in kN, 123456 as 123.456. The column solid starts at -600 and is 1750 high, so
    // it ends 600 above the corbel's top. The bar area is pi x 8 x 8 = 201.06193.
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
        // A project without a name or number is named "Projekt" (IFC requires a name).
        "#14=IFCPROJECT(" + G + ",$,'Projekt',$,$,$,$,(#12),#7);",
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
        "#36=IFCCOLUMN(" + G + ",$,'Stup (Konzola K1)',$,$,#24,#35,$,.COLUMN.);",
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
        // A bar of three points: #50 to #57; its mark has two rows, the last one counts. Its name
        // carries the corbel's label.
        "#50=IFCCARTESIANPOINT((-300.0,50.0,300.0));",
        "#51=IFCCARTESIANPOINT((380.0,50.0,500.0));",
        "#52=IFCCARTESIANPOINT((380.0,50.0,400.0));",
        "#53=IFCPOLYLINE((#50,#51,#52));",
        "#54=IFCSWEPTDISKSOLID(#53,8.0,$,$,$);",
        "#55=IFCSHAPEREPRESENTATION(#13,'Body','AdvancedSweptSolid',(#54));",
        "#56=IFCPRODUCTDEFINITIONSHAPE($,$,(#55));",
        "#57=IFCREINFORCINGBAR(" + G +
            ",$,'Konzola K1 poz. 1 \\X2\\00D8\\X0\\16','Glavna "
            "armatura',$,#24,#56,'1',$,16.0,201.06193,1200.0,.MAIN.,.TEXTURED.);",
        // A bar of two points whose mark has no schedule row: #58 to #64.
        "#58=IFCCARTESIANPOINT((100.0,20.0,100.0));",
        "#59=IFCCARTESIANPOINT((100.0,380.0,100.0));",
        "#60=IFCPOLYLINE((#58,#59));",
        "#61=IFCSWEPTDISKSOLID(#60,5.0,$,$,$);",
        "#62=IFCSHAPEREPRESENTATION(#13,'Body','AdvancedSweptSolid',(#61));",
        "#63=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));",
        "#64=IFCREINFORCINGBAR(" + G +
            ",$,'Konzola K1 poz. 7 "
            "\\X2\\00D8\\X0\\10','',$,#24,#63,'7',$,10.0,78.539816,0.0,.LIGATURE.,.TEXTURED.);",
        // The bars are the parts of the corbel.
        "#65=IFCRELAGGREGATES(" + G + ",$,'Armatura',$,#49,(#57,#64));",
        "#66=IFCMATERIAL('C30/37',$,'Concrete');",
        "#67=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#36,#49),#66);",
        "#68=IFCMATERIAL('B500B',$,'Steel');",
        "#69=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#57,#64),#68);",
        // The design values as typed measures in the units of #1 to #6, the verdict and the warnings.
        "#70=IFCPROPERTYSINGLEVALUE('FEd',$,IFCFORCEMEASURE(400.0),$);",
        "#71=IFCPROPERTYSINGLEVALUE('HEd',$,IFCFORCEMEASURE(80.0),$);",
        "#72=IFCPROPERTYSINGLEVALUE('Beton',$,IFCLABEL('C30/37'),$);",
        "#73=IFCPROPERTYSINGLEVALUE('\\X2\\010C\\X0\\elik',$,IFCLABEL('B500B'),$);",
        "#74=IFCPROPERTYSINGLEVALUE('ac',$,IFCLENGTHMEASURE(250.0),$);",
        "#75=IFCPROPERTYSINGLEVALUE('z0',$,IFCLENGTHMEASURE(412.345),$);",
        "#76=IFCPROPERTYSINGLEVALUE('Ftd',$,IFCFORCEMEASURE(123.456),$);",
        "#77=IFCPROPERTYSINGLEVALUE('As,potr',$,IFCAREAMEASURE(456.78),$);",
        "#78=IFCPROPERTYSINGLEVALUE('As,prov',$,IFCAREAMEASURE(804.248),$);",
        "#79=IFCPROPERTYSINGLEVALUE('Glavna armatura',$,IFCLABEL('4\\X2\\00D8\\X0\\16'),$);",
        "#80=IFCPROPERTYSINGLEVALUE('Najve\\X2\\0107\\X0\\a iskori\\X2\\0161\\X0\\tenost "
        "(omjer)',$,IFCRATIOMEASURE(0.8766),$);",
        "#81=IFCPROPERTYSINGLEVALUE('Ocjena',$,IFCLABEL('ZADOVOLJAVA'),$);",
        "#82=IFCPROPERTYSINGLEVALUE('Broj upozorenja',$,IFCCOUNTMEASURE(0.0),$);",
        "#83=IFCPROPERTYSINGLEVALUE('BrKom',$,IFCCOUNTMEASURE(1.0),$);",
        "#84=IFCPROPERTYSET(" + G +
            ",$,'HR_ProracunKonzole',$,(#70,#71,#72,#73,#74,#75,#76,#77,#78,#79,#80,#81,#82,#83));",
        "#85=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#49),#84);",
        // The standard set of a concrete element.
        "#86=IFCPROPERTYSINGLEVALUE('StrengthClass',$,IFCLABEL('C30/37'),$);",
        "#87=IFCPROPERTYSINGLEVALUE('ReinforcementStrengthClass',$,IFCLABEL('B500B'),$);",
        "#88=IFCPROPERTYSINGLEVALUE('ConcreteCover',$,IFCPOSITIVELENGTHMEASURE(35.0),$);",
        "#89=IFCPROPERTYSINGLEVALUE('ReinforcementVolumeRatio',$,IFCMASSDENSITYMEASURE(0.0),$);",
        "#90=IFCPROPERTYSET(" + G + ",$,'Pset_ConcreteElementGeneral',$,(#86,#87,#88,#89));",
        "#91=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#49),#90);",
        // One corbel's quantities; the formwork area in m2, with a unit of its own.
        "#92=IFCQUANTITYVOLUME('Volumen betona',$,$,0.068,$);",
        "#93=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);",
        "#94=IFCQUANTITYAREA('Povr\\X2\\0161\\X0\\ina oplate',$,#93,0.64868,$);",
        "#95=IFCQUANTITYWEIGHT('Masa armature',$,$,0.0,$);",
        "#96=IFCELEMENTQUANTITY(" + G + ",$,'HR_KolicineKonzole',$,$,(#92,#94,#95));",
        "#97=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#49),#96);",
        // The common sets of the column and of the corbel, the label as their reference.
        "#98=IFCPROPERTYSINGLEVALUE('Reference',$,IFCIDENTIFIER('Konzola K1'),$);",
        "#99=IFCPROPERTYSINGLEVALUE('LoadBearing',$,IFCBOOLEAN(.T.),$);",
        "#100=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.F.),$);",
        "#101=IFCPROPERTYSET(" + G + ",$,'Pset_ColumnCommon',$,(#98,#99,#100));",
        "#102=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#36),#101);",
        "#103=IFCPROPERTYSINGLEVALUE('Reference',$,IFCIDENTIFIER('Konzola K1'),$);",
        "#104=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.F.),$);",
        "#105=IFCPROPERTYSET(" + G + ",$,'Pset_BuildingElementProxyCommon',$,(#103,#104));",
        "#106=IFCRELDEFINESBYPROPERTIES(" + G + ",$,$,$,(#49),#105);",
        // One type for each mark, with its count, on all its bars; no shape code where the
        // position has none.
        "#107=IFCPROPERTYSINGLEVALUE('Pozicija',$,IFCIDENTIFIER('1'),$);",
        "#108=IFCPROPERTYSINGLEVALUE('Broj komada',$,IFCCOUNTMEASURE(0.0),$);",
        "#109=IFCPROPERTYSET(" + G + ",$,'HR_Pozicija',$,(#107,#108));",
        "#110=IFCREINFORCINGBARTYPE(" + G +
            ",$,'Konzola K1 poz. 1 \\X2\\00D8\\X0\\16','Glavna "
            "armatura',$,(#109),$,'1',$,.MAIN.,16.0,201.06193,1200.0,.TEXTURED.,$,$);",
        "#111=IFCRELDEFINESBYTYPE(" + G + ",$,$,$,(#57),#110);",
        "#112=IFCPROPERTYSINGLEVALUE('Pozicija',$,IFCIDENTIFIER('7'),$);",
        "#113=IFCPROPERTYSINGLEVALUE('Broj komada',$,IFCCOUNTMEASURE(1.0),$);",
        "#114=IFCPROPERTYSET(" + G + ",$,'HR_Pozicija',$,(#112,#113));",
        "#115=IFCREINFORCINGBARTYPE(" + G +
            ",$,'Konzola K1 poz. 7 "
            "\\X2\\00D8\\X0\\10','',$,(#114),$,'7',$,.LIGATURE.,10.0,78.539816,0.0,.TEXTURED.,$,$);",
        "#116=IFCRELDEFINESBYTYPE(" + G + ",$,$,$,(#64),#115);",
        // The types are of steel too, for readers that look there.
        "#117=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#110,#115),#68);",
        "#118=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G + ",$,$,$,(#36,#49),#20);",
        "ENDSEC;",
        "END-ISO-10303-21;",
    };
    const auto lines = Lines(k);
    // Goes only as far as the shorter list, so a missing or extra line can't index past an end. An
    // entity added or dropped renumbers all that follow it, so many lines fail at once and the
    // first one is the one to read.
    for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]);
    // Catches surplus or missing lines at the end, which the loop above doesn't reach.
    EXPECT_EQ(lines.size(), expected.size());
}

// An IFC relation must name at least one related object, so with no bars the relations that list
// them have to go, not be written with an empty list.
TEST_F(IfcModel, DesignWithoutBarsHasNoSteel) {
    TKonzola k = HandMadeDesign();
    // The schedule rows stay in Positions, so this also shows that the bar types follow the bars
    // drawn and not the schedule.
    k.Bars.clear();
    const auto lines = Lines(k);
    // Entity #50, the first number after the corbel, was a bar's point in the full model; here the
    // concrete takes it, with no gap in the numbering.
    EXPECT_EQ(lines[7 + 49], "#50=IFCMATERIAL('C30/37',$,'Concrete');");
    EXPECT_EQ(lines[7 + 50], "#51=IFCRELASSOCIATESMATERIAL(" + G + ",$,$,$,(#36,#49),#50);");
    EXPECT_EQ(lines[7 + 51], "#52=IFCPROPERTYSINGLEVALUE('FEd',$,IFCFORCEMEASURE(400.0),$);");
    // The containment is the last entity, followed by ENDSEC and the closing line, hence size() -
    // 3. Its number drops from 118 to 89: 15 entities of the two bars, 1 aggregation, 2 for the
    // steel and 11 for the types and their links are gone.
    EXPECT_EQ(lines[lines.size() - 3],
              "#89=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + G + ",$,$,$,(#36,#49),#20);");
    // Searches every line, because a leftover reference to steel or to a mark could stand anywhere
    // and not just at the places checked above.
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("Steel"), std::string::npos) << l;
        EXPECT_EQ(l.find("HR_Pozicija"), std::string::npos) << l;
        EXPECT_EQ(l.find("'Armatura'"), std::string::npos) << l;
    }
}

// The place in the building: the storey at its elevation, the element placement relative to it
// with the corbel's x axis along the direction and its top, mid-width at the column face, at
// the given point. Without the column stub, the concrete and the storey hold the corbel alone.
TEST_F(IfcModel, CorbelPlacedInTheBuildingAndColumnLeftOut) {
    TKonzola k = HandMadeDesign();
    // In order: place given, X, Y and Z of the point in metres, direction in degrees, storey name
    // and storey elevation in metres. With direction 90 the corbel's x axis is the building's +Y
    // and its width runs toward -X, so the origin lies half the width of 400 beyond the point:
    // 12500 + 200 = 12700.
    k.Project.Polozaj = {true, 12.5, 3, 4.2, 90, "Kat 1", 3.9};
    k.Project.IfcStup = false;
    // The braces must come through untouched in the label, while the diameter sign that the writer
    // adds to a bar's name is encoded.
    k.Input.Naziv = "K{fi}1";
    const std::string text = IfcText(k, "k.ifc", FixedOptions());
    // Looked up as parts of the text, since some entries are only a piece of a line. The corbel is
    // #42 and not #49: five more entities place the storey and the corbel, and the twelve of the
    // column are gone.
    for (const char* line : {
             "#19=IFCCARTESIANPOINT((0.0,0.0,3900.0));",
             "#20=IFCAXIS2PLACEMENT3D(#19,$,$);",
             "#21=IFCLOCALPLACEMENT(#17,#20);",
             "#22=IFCBUILDINGSTOREY('0000000000000000000000',$,'Kat 1',$,$,#21,$,$,.ELEMENT.,3900.0);",
             // (12,5 + 0,2; 3; 4,2 - 0,55 - 3,9) m: the corbel's origin relative to the storey
             "#26=IFCCARTESIANPOINT((12700.0,3000.0,-250.0));",
             "#27=IFCDIRECTION((0.0,1.0,0.0));",
             "#28=IFCAXIS2PLACEMENT3D(#26,#9,#27);",
             "#29=IFCLOCALPLACEMENT(#21,#28);",
             "'K{fi}1 poz. 1 \\X2\\00D8\\X0\\16'",
             "IFCRELASSOCIATESMATERIAL('0000000000000000000000',$,$,$,(#42),",
             "IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000000',$,$,$,(#42),#22);",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The material and containment lists above already name #42 alone; this makes sure no
    // unreferenced column is left in the file.
    EXPECT_EQ(text.find("IFCCOLUMN"), std::string::npos);
}

// In a STEP file an apostrophe ends a string, so one inside the text is written twice. A single
// one would cut the string short and make the file unreadable.
TEST_F(IfcModel, ApostropheInTheLabelIsDoubled) {
    TKonzola k = HandMadeDesign();
    k.Input.Naziv = "K'1";
    k.Project.Projekt = "Hala 'A'";
    const auto lines = Lines(k);
    // The name is quoted at its end too, so two doubled apostrophes and the closing quote meet as
    // three in a row.
    EXPECT_EQ(lines[7 + 13], "#14=IFCPROJECT(" + G + ",$,'Hala ''A''',$,$,$,$,(#12),#7);");
    EXPECT_EQ(lines[7 + 35], "#36=IFCCOLUMN(" + G + ",$,'Stup (K''1)',$,$,#24,#35,$,.COLUMN.);");
    EXPECT_EQ(lines[7 + 48], "#49=IFCBUILDINGELEMENTPROXY(" + G +
                                 ",$,'K''1','Kratka konzola','Kratka konzola',#24,#48,$,.USERDEFINED.);");
}

// Every GlobalId of a file, in the order of the lines.
std::vector<std::string> GlobalIds(const std::string& text) {
    // Recognises an id by its shape and not by entity type: the first argument is a quoted string
    // of exactly 22 characters, so the quotes stand at open + 1 and open + 24. Another entity
    // whose first argument is a 22-character text would be counted as well. The quotes are kept in
    // the result.
    std::vector<std::string> ids;
    for (const auto& line : SplitCrLf(text)) {
        const std::size_t open = line.find('(');
        if (open != std::string::npos && line.compare(open + 1, 1, "'") == 0 && line.size() > open + 25 &&
            line[open + 24] == '\'')
            ids.push_back(line.substr(open + 1, 24));
    }
    return ids;
}

// The GlobalId of the first entity of a type, or empty.
std::string IdOf(const std::string& text, const std::string& type) {
    // The equals sign and the bracket make the match exact: without the bracket, IFCBUILDING would
    // also find IFCBUILDINGSTOREY. Skipping both characters, hence + 2, lands on the opening
    // quote, and 24 characters take the id with its quotes, the form GlobalIds gives.
    const std::size_t at = text.find("=" + type + "(");
    return at == std::string::npos ? std::string() : text.substr(at + type.size() + 2, 24);
}

// The spatial structure's ids come from the project data alone (job, building, storey); the
// corbel's, its column's and its bars' from its job, building, storey, label and the face of
// the column it stands on. Exported again, moved up its column, its column longer or with its project
// renamed (the job number kept), every id stays; changed in any of these, the corbel shares
// none of its own ids with the old one.
TEST_F(IfcModel, GlobalIdsFollowTheCorbel) {
    // A real run, not the hand-made design, so that there are enough bars and marks for two ids to
    // collide.
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    k.Project.BrojProjekta = "T-14";
    k.Project.Projekt = "Hala A";
    k.Project.Gradevina = "Skladište";
    k.Project.Revizija = "B";
    k.Project.Polozaj = {true, 12.5, 3, 4.2, 90, "Kat 1", 3.9};
    TIfcOptions options = FixedOptions();
    // The fixed options give one constant id; only ids made from names can show what they depend
    // on.
    options.Guid = NameBasedGuid;
    const std::string base = IfcText(k, "a.ifc", options);
    const auto first = GlobalIds(base);
    // 7 of the spatial structure + column + corbel + bars + the bars' aggregation + 2 materials
    // + 6 sets of the corbel and column and their links + a set, a type and its link per mark,
    // the types' steel + containment
    EXPECT_EQ(first.size(), 7 + 2 + k.Bars.size() + 1 + 2 + 12 + 3 * k.Positions.size() + 1 + 1);
    // Sorted copy, because adjacent_find sees equal ids only when they are neighbours. The
    // unsorted list keeps the order of the file.
    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id repeats";
    // Position 0 is the quote. Twenty-two characters of 6 bits hold 132 bits for an id of 128, so
    // the first character carries only two bits and can't go above 3.
    for (const auto& id : first) EXPECT_TRUE(id[1] >= '0' && id[1] <= '3') << id;
    // Every id of the base file, spatial ones included, kept sorted for the comparisons in the
    // loop.
    const std::vector<std::string> own(sorted.begin(), sorted.end());

    // One change to the design or options and what must survive it. Change is a plain function
    // pointer, so its lambdas can't capture anything.
    struct TVariant {
        const char* Name;
        void (*Change)(TKonzola&, TIfcOptions&);
        // Counts from the top of the chain, as each level's id also depends on the levels above
        // it: 2 for another building means that project and site stay while building and storey
        // both change.
        int SameSpatial; // how many of project, site, building and storey keep their ids
        bool SameCorbel;
    };
    const int all = 4;
    // Pairs worth keeping together: -270 and 90 are the same direction and must give the same ids,
    // while 270 is the opposite face and must not. The case without a job number puts the old
    // number in the project's name, so a name can't pass for a number.
    const TVariant variants[] = {
        {"exported again later", [](TKonzola&, TIfcOptions& o) { o.LocalTime.tm_year += 1; }, all, true},
        {"moved up its column", [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj.Z = 6.1; }, all, true},
        {"the storey's elevation corrected",
         [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj.KotaEtaze = 4; }, all, true},
        {"the direction typed as -270", [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj.Smjer = -270; },
         all, true},
        {"the project renamed", [](TKonzola& c, TIfcOptions&) { c.Project.Projekt = "Hala B"; }, all, true},
        {"another revision and author",
         [](TKonzola& c, TIfcOptions&) {
             c.Project.Revizija = "C";
             c.Project.Izradio = "A. B.";
         },
         all, true},
        {"the column shown longer above", [](TKonzola& c, TIfcOptions&) { c.Input.HGore = 900; }, all, true},
        {"another job number", [](TKonzola& c, TIfcOptions&) { c.Project.BrojProjekta = "T-15"; }, 0, false},
        {"no job number",
         [](TKonzola& c, TIfcOptions&) {
             c.Project.BrojProjekta = "";
             c.Project.Projekt = "T-14";
         },
         0, false},
        {"another building", [](TKonzola& c, TIfcOptions&) { c.Project.Gradevina = "Hala 2"; }, 2, false},
        {"another storey", [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj.Etaza = "Kat 2"; }, 3, false},
        {"another label", [](TKonzola& c, TIfcOptions&) { c.Input.Naziv = "Konzola K2"; }, all, false},
        {"a blank after the label", [](TKonzola& c, TIfcOptions&) { c.Input.Naziv = "Konzola K1 "; }, all,
         false},
        {"an empty label", [](TKonzola& c, TIfcOptions&) { c.Input.Naziv = ""; }, all, false},
        {"another column", [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj.X = 18.5; }, all, false},
        {"the opposite face", [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj.Smjer = 270; }, all, false},
        {"no place", [](TKonzola& c, TIfcOptions&) { c.Project.Polozaj = {false, 0, 0, 0, 0, "Kat 1", 0}; },
         all, false},
    };
    for (const TVariant& v : variants) {
        SCOPED_TRACE(v.Name);
        // Each variant starts from fresh copies, so that changes don't add up from one case to the
        // next.
        TKonzola c = k;
        TIfcOptions o = options;
        v.Change(c, o);
        // Run again after the change, since some variants alter the input and the bars must belong
        // to it.
        c.Run();
        ASSERT_TRUE(c.Done);
        const std::string text = IfcText(c, "b.ifc", o);
        const char* const spatialTypes[] = {"IFCPROJECT", "IFCSITE", "IFCBUILDING", "IFCBUILDINGSTOREY"};
        // Checks both directions: the first SameSpatial types must keep their id and the rest must
        // have a new one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(IdOf(text, spatialTypes[i]) == IdOf(base, spatialTypes[i]), i < v.SameSpatial)
                << spatialTypes[i];
        std::vector<std::string> ids = GlobalIds(text);
        // The first seven ids in the file are project, site, building, storey and the three
        // aggregations between them. This must be read before the sort below, and it relies on the
        // writer putting no other entity with a GlobalId ahead of them.
        const std::set<std::string> spatialIds(ids.begin(), ids.begin() + 7);
        std::sort(ids.begin(), ids.end());
        // Equal lists mean equal counts too, so a variant that gained or lost an entity with an id
        // would fail here.
        if (v.SameCorbel) {
            EXPECT_EQ(ids, own);
            continue;
        }
        std::vector<std::string> common;
        // Needs both ranges sorted, as they are by now. Anything the two files share must be a
        // spatial id; a shared bar, set or containment id would tie the new corbel to the old one.
        std::set_intersection(ids.begin(), ids.end(), own.begin(), own.end(), std::back_inserter(common));
        for (const std::string& id : common) EXPECT_TRUE(spatialIds.count(id)) << "the corbel shares " << id;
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
    // Each case spoils one number in a different part of the design: results, input, bar geometry,
    // bar diameter and schedule. Positions[1] is spoiled because the later of the two rows for
    // mark 1 is the one written. The diameter 1e200 is itself finite, so the check has to cover
    // computed values as well.
    const std::vector<std::function<void(TKonzola&)>> spoil = {
        [&](TKonzola& k) { k.Res.z0 = nan; },
        [&](TKonzola& k) { k.Res.MaxUtil = inf; },
        [&](TKonzola& k) { k.Input.lc = nan; },
        [&](TKonzola& k) { k.Bars[0].Pts[1].Z = -inf; },
        [&](TKonzola& k) { k.Bars[1].Fi = 1e200; }, // its area overflows
        [&](TKonzola& k) { k.Positions[1].Length = nan; },
    };
    for (std::size_t i = 0; i < spoil.size(); ++i) {
        // A fresh design for each case, so that only one number is bad at a time.
        TKonzola k = HandMadeDesign();
        spoil[i](k);
        // Caught by hand and not with EXPECT_THROW, because the message is compared too. The
        // failure line is reached only when nothing was thrown.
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
    // Everything else in the design is complete, so the flag alone must cause the refusal.
    k.Done = false;
    EXPECT_THROW(IfcText(k, "a.ifc", FixedOptions()), std::runtime_error);
}

TEST_F(IfcModel, WriteIfcWritesTheTextToTheFile) {
    const TKonzola k = HandMadeDesign();
    // The process id keeps test runs going on at the same time from writing the same file.
    const fs::path path = fs::temp_directory_path() / ("tramvel-ifc-" + std::to_string(::getpid()) + ".ifc");
    // nullopt means the file was written; any failure comes back as the text for the user.
    EXPECT_EQ(WriteIfc(k, path.string(), FixedOptions()), std::nullopt);
    // Binary, so the CRLF line ends arrive unchanged and the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the comparison, so a mismatch leaves nothing behind, and so the last check of
    // this test starts with no file at this path.
    fs::remove(path);
    // Given the same path, since the file's name is part of the text.
    EXPECT_EQ(written, IfcText(k, path.string(), FixedOptions()));
    // A folder that doesn't exist is reported with its own reason and the full path.
    EXPECT_EQ(WriteIfc(k, "/nonexistent-folder-tramvel/x.ifc", FixedOptions()),
              "Datoteka se ne može zapisati (mapa ne postoji): /nonexistent-folder-tramvel/x.ifc");
    TKonzola notRun = k;
    notRun.Done = false;
    // The same condition that makes IfcText throw arrives here as a returned message, with no
    // exception for the caller to handle.
    EXPECT_EQ(WriteIfc(notRun, path.string(), FixedOptions()),
              "IFC se ne može izvesti: nema uspješnog proračuna.");
    // A refused design must not leave an empty or partial file, nor by the same rule overwrite a
    // good one.
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
