// The base forms are made from their descriptions: written back, each level of the class
// chain is what its descriptions say, and a descendant replaces a published handler by
// registering one of the same name.
#include "JobFormFixture.h"

#include "fixtures/DescriptionRoundTrip.h"

#include "controls/ExtPageControl.h"
#include "controls/F2Button.h"
#include "ui/Button.h"
#include "ui/ClientDataSet.h"
#include "ui/ListView.h"
#include "ui/MaskEdit.h"
#include "ui/Menus.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/UserSimulation.h"

#include <gtest/gtest.h>

namespace vondrel::test {
namespace {

// Takes the job-form fixture for its demo company, session object and UI driver; only the last
// test starts a session.
class FormDescriptionsTest : public JobFormTest {};

TEST_F(FormDescriptionsTest, EveryLevelOfTheBaseFormWritesBackAsItsDescriptions) {
    // The round-trip helper is made before the form is created and read after it.
    TDescriptionRoundTrip roundTrip;
    TOwnedPtr<TfrmBaseGene> form(Create<TfrmBaseGene>(nullptr));
    // The chain is checked most basic first: TKMForm, then TfrmBaseGene.
    EXPECT_EQ(roundTrip.CheckedClasses(), (std::vector<std::string>{"TKMForm", "TfrmBaseGene"}));
    // On failure each check prints the differences and both texts, described and live, so the
    // differing lines can be found.
    for (const auto& check : roundTrip.Checks())
        EXPECT_TRUE(check.Differences.empty())
            << check.ClassName << ": " << ::testing::PrintToString(check.Differences) << "\ndescribed:\n"
            << check.Described << "live:\n"
            << check.Live;
}

// Checks values that only the description sets: bounds, border icons, parents, modal result, the
// active page, links between components, and the data set's index definition with its fields.
TEST_F(FormDescriptionsTest, TheBaseFormsComponentsAreWhereTheDescriptionPutsThem) {
    TOwnedPtr<TfrmBaseGene> form(Create<TfrmBaseGene>(nullptr));
    EXPECT_EQ(form->Name(), "frmBaseGene");
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 509, 355));
    EXPECT_EQ(form->BorderIcons(), TBorderIcons{biMaximize});
    EXPECT_EQ(form->FindComponent("KmConverter"), &form->KmConverter());
    EXPECT_EQ(form->btnOk->Parent(), form->Panel1);
    EXPECT_EQ(form->btnCancel->ModalResult(), mrCancel);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    EXPECT_EQ(form->tsOption2->PageIndex(), 1);
    EXPECT_EQ(form->btnPrintDate->F2Control(), form->edPrintDate);
    EXPECT_EQ(form->mnList->Items()->Count(), 4);
    EXPECT_TRUE(form->N7->Checked());
    EXPECT_EQ(form->lstCondition->PopupMenu(), form->muOperation);
    EXPECT_EQ(form->ClientDataSet1->RemoteServer(), form->MainMidas);
    // ASSERT first because the next line dereferences the index that was found.
    ASSERT_NE(form->ClientDataSet1->IndexDefs()->Find("Index1"), nullptr);
    EXPECT_EQ(form->ClientDataSet1->IndexDefs()->Find("Index1")->Fields(), "NCONDITION;CREATOR;PROGRAMME");
    EXPECT_EQ(form->MainMidas->ObjectBroker(), form->ObjBroker);
}

// A descendant with a page-change handler of its own under the base form's name.
class TfrmOwnPageChange : public TfrmTestJob {
public:
    // The class description is built once, as a function-local static. It registers this class's
    // method under the base form's published handler name, so a lookup of pgOptionChange by name
    // finds this method.
    explicit TfrmOwnPageChange(TComponent* owner) : TfrmTestJob(owner) {
        static const TClassInfo& info =
            DescribeClass<TfrmOwnPageChange>("TfrmOwnPageChange", [](TClassBuilder<TfrmOwnPageChange>& c) {
                c.Method("pgOptionChange", &TfrmOwnPageChange::pgOptionChange);
            });
        SetClass(info);
    }
    // Counts calls of this class's handler; a run of the base handler is told apart by the focus
    // change it makes.
    int OwnChanges = 0;

private:
    void pgOptionChange(TObject*) { ++OwnChanges; }
};

// The form is started as the controller starts it: module path, session object, then the session
// parameters. Only after that is a page chosen as a user would choose it.
TEST_F(FormDescriptionsTest, ADescendantReplacesAPublishedHandlerByName) {
    TfrmOwnPageChange* form = Create<TfrmOwnPageChange>(nullptr);
    TOwnedPtr<TfrmOwnPageChange> owned(form);
    form->SetModulePath(kTestModulePath);
    form->Session = SessionObject();
    ASSERT_TRUE(form->AcceptSession(SessionParam()));
    form->Show();
    EXPECT_EQ(form->OwnChanges, 0) << "showing the form calls the base form's operation itself";
    // Choosing page index 1 fires the page-change event, which is dispatched by name.
    ASSERT_TRUE(User::Choose(*form->pgOption, 1));
    EXPECT_EQ(form->OwnChanges, 1);
    EXPECT_NE(form->ActiveControl(), form->edPrintDate)
        << "the base form's handler, which focuses the page's first field, did not run";
}

} // namespace
} // namespace vondrel::test
