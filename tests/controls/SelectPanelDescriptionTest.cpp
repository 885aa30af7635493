// The suite's controls are made by name, as descriptions name them; the selection panel's
// parts come from its description, and written back they are the same.
#include "fixtures/DescriptionRoundTrip.h"
#include "fixtures/UiFixture.h"

#include "controls/BitCheckBox.h"
#include "controls/ControlClasses.h"
#include "controls/F2Button.h"
#include "controls/GSpeedButton.h"
#include "controls/SelectPanel.h"
#include "ui/ClassRegistry.h"
#include "ui/Label.h"
#include "ui/MaskEdit.h"

namespace vondrel::test {
namespace {

class SelectPanelDescriptionTest : public UiTest {};

TEST_F(SelectPanelDescriptionTest, EveryControlOfTheSuiteIsMadeByItsName) {
    // Registers the suite's classes. The loop then expects a factory under each name, and a built
    // object that reports that same class name.
    RegisterControlClasses();
    for (const char* name :
         {"TBitCheckBox", "TDBLabel", "TExtPageControl", "TF2Button", "TGSpeedButton", "TKmBtnDBEdit",
          "TKmDBEdit", "TKmEdit", "TKmRadioButton", "TKmRadioGroup", "TKmSpinEdit", "TSelectPanel"}) {
        SCOPED_TRACE(name);
        const TComponentFactory factory = FindComponentClass(name);
        ASSERT_NE(factory, nullptr);
        // The object is created without an owner, so TOwnedPtr alone frees it at the end of each
        // pass.
        TOwnedPtr<TComponent> component(factory(nullptr));
        EXPECT_EQ(component->ClassName(), name);
    }
}

TEST_F(SelectPanelDescriptionTest, ThePartsWriteBackAsTheDescriptionMadeThem) {
    // The round trip is set up before the panel is built. Afterwards it must report exactly one
    // checked class, TSelectPanel, with no differences between its described and live parts; both
    // are printed on failure.
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* panel = new TSelectPanel(form.get());
    ASSERT_EQ(roundTrip.CheckedClasses(), std::vector<std::string>{"TSelectPanel"});
    const auto& check = roundTrip.Checks().front();
    EXPECT_TRUE(check.Differences.empty()) << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
                                           << check.Described << "live:\n"
                                           << check.Live;

    // What the description gives the parts, and where they sit.
    EXPECT_EQ(panel->FromEdit()->Parent(), panel->RangePage());
    EXPECT_EQ(panel->List()->Parent(), panel->ListPage());
    EXPECT_EQ(panel->FromLabel()->FocusControl(), panel->FromEdit());
    EXPECT_FALSE(panel->FromButton()->AutoAlign());
    EXPECT_EQ(panel->DeleteButton()->GlyphIndex(), 4);
    EXPECT_EQ(panel->ClearButton()->GlyphIndex(), 6);
    EXPECT_EQ(panel->List()->Columns()->Count(), 1);
}

// The panel's handlers are reached through the parts' own handlers. Each call reports the panel as
// sender rather than the part that got the key.
TEST_F(SelectPanelDescriptionTest, ThePartsEventsAreThePanelsWithThePanelAsSender) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* panel = new TSelectPanel(form.get());
    std::vector<TObject*> senders;
    panel->OnKeyDown = [&](TObject* sender, Word&, TShiftState) { senders.push_back(sender); };
    panel->OnKeyPress = [&](TObject* sender, char32_t&) { senders.push_back(sender); };
    Word key = 'A';
    char32_t character = U'a';
    // The parts' handlers are called directly, so no focus or key simulation is involved.
    panel->FromEdit()->OnKeyDown(panel->FromEdit(), key, {});
    panel->List()->OnKeyPress(panel->List(), character);
    panel->ChoiceBox()->OnKeyDown(panel->ChoiceBox(), key, {});
    EXPECT_EQ(senders, (std::vector<TObject*>{panel, panel, panel}));
}

} // namespace
} // namespace vondrel::test
