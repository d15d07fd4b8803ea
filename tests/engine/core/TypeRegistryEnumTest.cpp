/*
 * Registers two enums and a plain struct with the type registry, then reads them back by name and
 * by C++ type.
 */
#include "engine/core/TypeBuilder.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// The values have gaps, run out of order and include a negative, so a position in the list can't
// pass for the stored value.
enum class Light { Off = 0, On = 5, Broken = -2 };
enum class Nothing {};
struct Plain {};
}  // namespace

TEST(RegisterEnum, ListsTheValuesByNameOnce) {
    RegisterEnum<Light>("TypeRegistryEnumTest.Light",
                        {{"Off", Light::Off}, {"On", Light::On}, {"Broken", Light::Broken}});
    RegisterEnum<Light>("TypeRegistryEnumTest.Light", {{"Other", Light::On}});  // a second registration changes nothing
    RegisterEnum<Nothing>("TypeRegistryEnumTest.Nothing", {});
    RegisterType<Plain>("TypeRegistryEnumTest.Plain");
    const TypeInfo* light = TypeRegistry::Instance().Find("TypeRegistryEnumTest.Light");
    ASSERT_NE(light, nullptr);
    // Name and type must lead to the same TypeInfo, not to two equal copies.
    EXPECT_EQ(light, TypeRegistry::Instance().Find<Light>());
    EXPECT_TRUE(light->IsEnum);
    ASSERT_EQ(light->EnumValues.size(), 3u);
    EXPECT_EQ(light->EnumValues[0].Name, "Off");  // in the order given
    EXPECT_EQ(light->FindEnumValue("Broken")->Value, -2);
    EXPECT_EQ(light->FindEnumValue("broken"), nullptr);  // names are exact
    EXPECT_EQ(light->FindEnumValue("Other"), nullptr);
    // An enum without values is still an enum: the flag can't be derived from EnumValues being
    // non-empty.
    EXPECT_TRUE(TypeRegistry::Instance().Find("TypeRegistryEnumTest.Nothing")->IsEnum);
    EXPECT_FALSE(TypeRegistry::Instance().Find("TypeRegistryEnumTest.Plain")->IsEnum);
}
