/*
 * Pins down the edge cases of small numeric, vector, layer and material helpers: halves,
 * negatives, zero divisors, overflow and indexes out of range. Most tests are tables or single
 * calls with hand-worked results, so a change of rounding rule shows up as a named case. The
 * material test alone needs a world, because it works on a real renderer.
 */
#include <gtest/gtest.h>

#include "effects/Extensions.h"

using fortfire::Extensions;

// The value is divided by the step, rounded to a whole number with halves going to even, and
// multiplied back. 25 / 10 = 2.5 gives 2 and so 20, while 35 / 10 = 3.5 gives 4 and so 40.
// Dividing in double would put 0.35f / 0.1f just under 3.5 and end at 0.3.
TEST(Extensions, RoundToSendsExactHalvesToTheEvenMultiple) {
  struct Case { float value, step, expected; };
  for (auto c :
       {Case{25, 10, 20}, Case{35, 10, 40}, Case{26, 10, 30}, Case{-25, 10, -20}, Case{-35, 10, -40},
        Case{-26, 10, -30}, Case{24, 10, 20}, Case{0, 10, 0}, Case{150, 100, 200}, Case{7.5f, 5, 10},
        // Single-precision quotients: 0.35f / 0.1f is the exact half 3.5 in float.
        Case{0.35f, 0.1f, 0.4f}, Case{0.25f, 0.1f, 0.2f}, Case{-0.35f, 0.1f, -0.4f}, Case{1.05f, 0.1f, 1.0f}}) {
    EXPECT_FLOAT_EQ(Extensions::RoundTo(c.value, c.step), c.expected) << c.value << " to " << c.step;
  }
}

TEST(Extensions, FloorCeilAndPercent) {
  EXPECT_FLOAT_EQ(Extensions::RoundToFloor(29, 10), 20);
  EXPECT_FLOAT_EQ(Extensions::RoundToCeil(21, 10), 30);
  // Floor goes towards minus infinity, not towards zero: -2.1 becomes -3.
  EXPECT_FLOAT_EQ(Extensions::RoundToFloor(-21, 10), -30);
  // Percentages drop their fraction towards zero, so 66.67 gives 66 and -66.67 gives -66.
  EXPECT_EQ(Extensions::PercentOf(2, 3), 66);
  EXPECT_EQ(Extensions::PercentOf(-2, 3), -66);
  EXPECT_EQ(Extensions::PercentOf(3, 3), 100);
  EXPECT_EQ(Extensions::PercentOf(0.7f, 1), 70);  // 69 in double: 0.7f is a shade under 0.7
  // Nothing to measure against, or out of int's range: no undefined conversion.
  EXPECT_EQ(Extensions::PercentOf(5, 0), 0);
  EXPECT_EQ(Extensions::PercentOf(0, 0), 0);
  // Negative zero equals zero in a comparison, so it takes the same path as the two cases above.
  EXPECT_EQ(Extensions::PercentOf(-5, -0.0f), 0);
  EXPECT_EQ(Extensions::PercentOf(1e30f, 1e-10f), 2147483647);
  // Too large a result stops at int's limits. The lowest int is written as a subtraction because
  // 2147483648 by itself does not fit an int.
  EXPECT_EQ(Extensions::PercentOf(-1e30f, 1e-10f), -2147483647 - 1);
}

// 1450 / 1000 gives 1.5 because the rounding works on integers; as a double, 1.45 lies slightly
// below the half. A zero decimal is left off, and a value rounded to zero loses its minus sign.
// The lowest long long is included because its negation does not fit the type.
TEST(Extensions, OneDecimalTextRoundsHalvesAwayFromZeroFromTheWholeNumber) {
  struct Case { long long value, divisor; const char* expected; };
  for (auto c : {Case{1500, 1000, "1.5"}, Case{2000, 1000, "2"}, Case{1450, 1000, "1.5"}, Case{1449, 1000, "1.4"},
                 Case{1950, 1000, "2"}, Case{49, 1000, "0"}, Case{50, 1000, "0.1"}, Case{0, 1000, "0"},
                 Case{-1450, 1000, "-1.5"}, Case{-40, 1000, "0"}, Case{1234567, 1000, "1234.6"}, Case{25, 10, "2.5"},
                 Case{-9223372036854775807LL - 1, 1000000000000000000LL, "-9.2"}}) {
    EXPECT_EQ(Extensions::OneDecimalText(c.value, c.divisor), c.expected) << c.value << " / " << c.divisor;
  }
  EXPECT_THROW(Extensions::OneDecimalText(1, 0), std::invalid_argument);
}

TEST(Extensions, VectorHelpers) {
  EXPECT_EQ(Extensions::GetRight({0, 0, 1}), platform::Vector3(-1, 0, 0));
  EXPECT_NEAR(Extensions::Angle({1, 1, 0}), 45.0f, 1e-4f);
  // The slope is measured in degrees against the horizontal and has no sign, so pointing down also
  // gives 45. A vertical vector has no horizontal part and gives 0, not 90.
  EXPECT_NEAR(Extensions::Angle({0, -1, 1}), 45.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Extensions::Angle({0, 0, 5}), 0.0f);
  EXPECT_FLOAT_EQ(Extensions::Angle({0, 3, 0}), 0.0f);
}

// Bits 1 and 3 are set, and layer 35 wraps to 35 - 32 = 3. The wrap must be explicit, since C++
// leaves a 32-bit shift by 35 undefined.
TEST(Extensions, ContainsWrapsTheLayerAt32) {
  platform::LayerMask mask(0b1010u);
  EXPECT_TRUE(Extensions::Contains(mask, 1));
  EXPECT_FALSE(Extensions::Contains(mask, 2));
  EXPECT_TRUE(Extensions::Contains(mask, 35));
}

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/World.h"

TEST(Extensions, SetMaterialReplacesOneSlotOrAll) {
  fortfire::testing::World world;
  auto& renderer = world.engine().CreateObject("Mesh").AddComponent<platform::MeshRenderer>();
  platform::Material a, b, c;
  renderer.SetMaterials({&a, &b});
  Extensions::SetMaterial(renderer, 1, &c);
  EXPECT_EQ(renderer.materials(), (std::vector<platform::Material*>{&a, &c}));
  Extensions::SetMaterial(renderer, 5, &c);  // no such slot: nothing changes
  EXPECT_EQ(renderer.materials(), (std::vector<platform::Material*>{&a, &c}));
  // Without an index the material goes into both slots, and their number stays the same.
  Extensions::SetMaterial(renderer, &b);
  EXPECT_EQ(renderer.materials(), (std::vector<platform::Material*>{&b, &b}));
}
