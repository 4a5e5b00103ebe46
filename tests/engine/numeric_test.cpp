#include <gtest/gtest.h>

#include <string>

#include "engine/numeric.h"

namespace tramvel {
namespace {

TEST(Numeric, BarMassPerMetre) {
    EXPECT_NEAR(BarMassPerM(12), 0.8878, 0.00005);
    EXPECT_NEAR(BarMassPerM(16), 1.5783, 0.00005);
}

TEST(Numeric, PassFail) {
    EXPECT_EQ(PassFailText(true), "ZADOVOLJAVA");
    EXPECT_EQ(PassFailText(false), "NE ZADOVOLJAVA");
}

} // namespace
} // namespace tramvel
