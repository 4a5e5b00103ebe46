#include <gtest/gtest.h>

#include "engine/numeric.h"

TEST(Skeleton, Builds) { EXPECT_EQ(tramvel::RoundUp10(401), 410); }
