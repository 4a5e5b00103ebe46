// The whole IFC text of three designs against files kept beside the tests, byte for byte, with a
// fixed clock and the name-based GlobalIds (so a change of any id shows here too). TRAMVEL_UPDATE_GOLDEN=1
// rewrites the files instead (scripts/update-golden.sh); review their diff before committing it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/number_text.h"
#include "engine/konzola.h"
#include "golden.h"
#include "ifc/ifc_model.h"
#include "ifc_fixture.h"

namespace fs = std::filesystem;
using namespace tramvel;

namespace {

void CheckGolden(const std::string& name, const std::string& text) {
    tramvel::testing::ExpectMatchesGolden("ifc/golden/" + name, text);
}

TIfcOptions GoldenOptions() {
    TIfcOptions o = tramvel::testing::FixedOptions();
    o.Guid = NameBasedGuid;
    return o;
}

class IfcGolden : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(IfcGolden, HandMadeDesign) {
    CheckGolden("hand_made.ifc", IfcText(tramvel::testing::HandMadeDesign(), "konzola.ifc", GoldenOptions()));
}

TEST_F(IfcGolden, DefaultDesign) {
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    CheckGolden("default.ifc", IfcText(k, "konzola.ifc", GoldenOptions()));
}

TEST_F(IfcGolden, DesignWithVerticalLinks) {
    TKonzola k;
    k.Input.ac = 300;
    k.Input.lc = 500;
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_TRUE(k.Res.VertLinksNeeded);
    CheckGolden("vertical_links.ifc", IfcText(k, "konzola.ifc", GoldenOptions()));
}

} // namespace
