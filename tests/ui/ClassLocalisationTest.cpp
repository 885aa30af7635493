/*
 * Checks that each localisation hook a class describes is looked up from the nearest class in its
 * inheritance chain that declares it. Three box classes are stacked: TSourceBox declares a text
 * conversion and a glyph-button hook, TPlainBox declares nothing, and TOwnTextBox replaces only
 * the conversion. For each box, the test asks the box's class info for each hook and calls what it
 * finds. Each conversion hook pushes its class name into Converted, so the recorded name shows
 * which class's hook ran.
 */
#include "fixtures/UiFixture.h"

#include "ui/Form.h"
#include "ui/WinControl.h"

#include <string>
#include <vector>

namespace vondrel::test {
namespace {

/// Leaves texts as they are: which class's conversion runs is the point here.
class TIdentityConverter : public ITextConverter {
public:
    // Returns the text unchanged, so the only visible effect of a conversion is the class name its
    // hook pushes.
    std::string GBToBig5(std::string_view text) const override { return std::string(text); }
};

class TSourceBox : public TWinControl {
public:
    explicit TSourceBox(TComponent* owner) : TWinControl(owner) {
        // The static reference means the class is described once, on the first construction, and
        // later boxes reuse that class info. A descendant constructor runs after this one and
        // calls SetClass again, so ClassType reports the most derived class.
        static const TClassInfo& info =
            DescribeClass<TSourceBox>("TSourceBox", [](TClassBuilder<TSourceBox>& c) {
                c.ConvertTexts(
                    [](TSourceBox& box, const ITextConverter&) { box.Converted.push_back("TSourceBox"); });
                c.GlyphButtons([](TSourceBox& box) { return std::vector<TComponent*>{&box}; });
            });
        SetClass(info);
    }
    std::vector<std::string> Converted;
};

class TPlainBox : public TSourceBox {
public:
    explicit TPlainBox(TComponent* owner) : TSourceBox(owner) {
        // Described with no hooks, so both hooks must be found on TSourceBox.
        static const TClassInfo& info = DescribeClass("TPlainBox");
        SetClass(info);
    }
};

class TOwnTextBox : public TPlainBox {
public:
    explicit TOwnTextBox(TComponent* owner) : TPlainBox(owner) {
        static const TClassInfo& info =
            DescribeClass<TOwnTextBox>("TOwnTextBox", [](TClassBuilder<TOwnTextBox>& c) {
                c.ConvertTexts(
                    [](TOwnTextBox& box, const ITextConverter&) { box.Converted.push_back("TOwnTextBox"); });
            });
        SetClass(info);
    }
};

class ClassLocalisation : public UiTest {};

TEST_F(ClassLocalisation, EachHookIsTheNearestDeclaringClasssOwn) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    const TIdentityConverter converter;
    const struct {
        const char* name;
        TSourceBox* box;
        std::vector<std::string> converted;
    } cases[] = {
        {"the declaring class", new TSourceBox(form.get()), {"TSourceBox"}},
        {"a descendant declaring nothing", new TPlainBox(form.get()), {"TSourceBox"}},
        {"a descendant declaring its own conversion", new TOwnTextBox(form.get()), {"TOwnTextBox"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TClassInfo& info = c.box->ClassType();
        // The hook is named by a member pointer of TClassLocalisation. The result tests false when
        // no class in the chain declares that hook.
        const auto& convert = info.FindLocalisation(&TClassLocalisation::ConvertTexts);
        ASSERT_TRUE(convert);
        convert(*c.box, converter);
        EXPECT_EQ(c.box->Converted, c.converted);
        const auto& glyphButtons = info.FindLocalisation(&TClassLocalisation::GlyphButtons);
        ASSERT_TRUE(glyphButtons) << "a hook the class does not declare is inherited";
        EXPECT_EQ(glyphButtons(*c.box), std::vector<TComponent*>{c.box});
        // No class from TSourceBox up to TOwnTextBox declares ReadLanguage or
        // TakesDocumentElement, so both lookups come back empty for every case.
        EXPECT_FALSE(info.FindLocalisation(&TClassLocalisation::ReadLanguage));
        EXPECT_FALSE(info.FindLocalisation(&TClassLocalisation::TakesDocumentElement));
    }
    // TForm's class info does find TakesDocumentElement, so the empty results above come from the
    // box classes, not from the hook.
    EXPECT_TRUE(form->ClassType().FindLocalisation(&TClassLocalisation::TakesDocumentElement));
}

} // namespace
} // namespace vondrel::test
