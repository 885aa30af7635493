/*
 * Checks that VariantToJson and VariantFromJson carry each Variant kind through JSON text and back
 * unchanged. This covers array bounds, non-finite doubles and strings that are not valid Unicode.
 * It also checks that VariantFromJson refuses malformed texts. Further tests weigh declared array
 * sizes against the elements actually given, measured by the process's peak resident size, and
 * check that nesting beyond a fixed depth is refused in both directions.
 */
#include "VariantJson.h"

#include <vondrel/Dispatch.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <limits>

namespace vondrel {
namespace {

TEST(VariantJson, RoundTripsEveryKindExactly) {
    // Two by two with bounds 1..2 and -1..0, so a negative low bound has to survive the trip.
    Variant grid = VarArrayCreate({{1, 2}, {-1, 0}});
    // An empty dimension after a non-empty one: no elements at all.
    const Variant emptyRows = VarArrayCreate({{0, 3}, {0, -1}});
    grid.At({1, -1}) = u"左上";
    grid.At({2, 0}) = Variant::Null();
    // 9007199254740993 is 2^53 + 1, which no double holds exactly, so the integer must not pass
    // through a double on the way; 0.1 and -1e-300 need every digit kept.
    const Variant values[] = {
        Variant(),
        Variant::Null(),
        Variant(true),
        Variant(-7),
        Variant(9007199254740993LL),
        Variant(0.1),
        Variant(-1e-300),
        Variant::FromDate(46387.770833333336),
        Variant("汇兑损益结转"),
        Variant(std::string("\xB9\xFA\xFF", 3)), // bytes that are not UTF-8
        Variant(u"期末"),
        Variant(std::u16string(u"a\xD800z")), // an unpaired surrogate
        VarArrayOf({}),
        VarArrayOf({std::string(1, '\x04'), "USD", VarArrayOf({1, u"x"})}),
        grid,
        emptyRows,
    };
    for (const Variant& value : values) {
        SCOPED_TRACE(VariantToJson(value));
        const Variant back = VariantFromJson(VariantToJson(value));
        // Equality alone is not enough: the kind has to match too, and for arrays each dimension's
        // bounds, since emptyRows has no elements for equality to compare.
        EXPECT_EQ(back.Type(), value.Type());
        EXPECT_EQ(back, value);
        if (value.IsArray()) {
            for (int d = 1; d <= value.DimCount(); ++d) {
                EXPECT_EQ(back.LowBound(d), value.LowBound(d));
                EXPECT_EQ(back.HighBound(d), value.HighBound(d));
            }
        }
    }
}

TEST(VariantJson, KeepsNonFiniteNumbers) {
    // JSON has no literal for infinity or NaN, so these values must be written some other way and
    // still come back as such.
    const Variant back = VariantFromJson(VariantToJson(Variant(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isinf(back.AsDouble()));
    EXPECT_TRUE(std::isnan(VariantFromJson(VariantToJson(Variant(std::nan("")))).AsDouble()));
}

TEST(VariantJson, RefusesObjectsAndMalformedTexts) {
    class Object : public TAutoObject {
    public:
        Object() : TAutoObject("Object") {}
    };
    EXPECT_THROW(VariantToJson(Variant(std::static_pointer_cast<Dispatch>(std::make_shared<Object>()))),
                 Exception);
    // For the pair -2147483648..2147483647 the count is 4294967296, one past what 32 bits hold;
    // 0..1e10 declares 10000000001 elements.
    for (const char* text :
         {"", "[", "{}", "[\"Q\"]", "[\"A\",[[0,1]],[[\"E\"]]]", "[\"X\",\"zz\"]", "[\"I\"]",
          // Numbers that do not fit their kind, and bounds whose count does not fit.
          "[\"I\",1e20]", "[\"I\",3000000000]", "[\"I\",1.5]", "[\"L\",1e30]", "[\"L\",18446744073709551615]",
          "[\"U\",[70000]]", "[\"A\",[[-2147483648,2147483647]],[]]", "[\"A\",[[0,1e10]],[]]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(VariantFromJson(text), Exception);
    }
}

// ru_maxrss is the highest resident size the process has reached, so it never falls, and the
// difference between two readings is the new peak reached in between.
long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(VariantJson, ChecksDeclaredBoundsAgainstTheElementsBeforeAllocating) {
    // 20 bytes that declare 60 million elements: refused without reserving gigabytes.
    const long before = PeakMemoryKiB();
    // Each text declares more than it holds: 60000001 elements with none, 60001 with one, 30000 ×
    // 30000 = 900 million with none, and an object where the element list belongs.
    for (const char* text : {"[\"A\",[[0,60000000]],[]]", "[\"A\",[[0,60000]],[[\"E\"]]]",
                             "[\"A\",[[1,30000],[1,30000]],[]]", "[\"A\",[[0,9]],{}]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(VariantFromJson(text), Exception);
    }
    // 100 * 1024 KiB is a ceiling of 100 MiB on the growth of the peak across all four refusals.
    EXPECT_LT(PeakMemoryKiB() - before, 100 * 1024);
    // An empty dimension declares no elements, whatever the other ones say.
    const Variant empty = VariantFromJson("[\"A\",[[0,-1],[0,100000000]],[]]");
    EXPECT_EQ(empty.HighBound(2), 100000000);
    EXPECT_THROW(VariantFromJson("[\"A\",[[0,-1],[0,100000000]],[[\"E\"]]]"), Exception);
}

TEST(VariantJson, RefusesArraysNestedBeyondAnyOptionArray) {
    // Each level is one call deeper: tens of thousands of levels overflowed the stack.
    Variant deep = 1;
    // Wraps the integer in 100 one-element arrays; the text below is built to the same depth.
    for (int level = 0; level < 100; ++level) {
        Variant outer = VarArrayCreate({{0, 0}});
        outer[0] = std::move(deep);
        deep = std::move(outer);
    }
    EXPECT_THROW(VariantToJson(deep), Exception);
    std::string text = "[\"I\",1]";
    for (int level = 0; level < 100; ++level)
        text = "[\"A\",[[0,0]],[" + text + "]]";
    EXPECT_THROW(VariantFromJson(text), Exception);

    // Five levels of arrays still round-trip, so the limit lies between five and one hundred
    // levels.
    Variant options = VarArrayOf({VarArrayOf({VarArrayOf({VarArrayOf({"\x05", VarArrayOf({"A", "B"})})})})});
    EXPECT_EQ(VariantFromJson(VariantToJson(options)), options);
}

} // namespace
} // namespace vondrel
