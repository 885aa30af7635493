/*
 * A small job form for tests, built on the base job form. The constructor registers its log
 * properties, its hide handler and its four controls under their names, then reads the compiled
 * description into the instance. The run-time overrides have two paths. OK sends a request to the
 * application server and closes with the returned job number. F2 in one of two edits asks a lookup
 * object and writes the chosen code into that edit. Its own show, hide and destroy handlers call
 * Echo, which shows a dialog only for the user "ECHO".
 */
#include "TestJobForm.h"

#include "platform/ClassFactory.h"
#include "platform/SysUtils.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"

namespace vondrel {

namespace {

// Renders a Variant as text for the command log. Empty and null become words, and any other scalar
// goes through VarToStr. A one-dimensional array is written recursively as a bracketed comma list,
// so an array holding 1 and a nested array of 2 and 3 gives "[1,[2,3]]".
std::string Describe(const Variant& value) {
    if (value.IsEmpty())
        return "empty";
    if (value.IsNull())
        return "null";
    if (value.IsArray()) {
        std::string text = "[";
        // The dimension test is part of the loop condition, so an array with more than one
        // dimension comes out as "[]".
        for (int i = value.LowBound(); value.DimCount() == 1 && i <= value.HighBound(); ++i)
            text += (i > value.LowBound() ? "," : "") + Describe(value[i]);
        return text + "]";
    }
    return VarToStr(value);
}

} // namespace

TfrmTestJob::TfrmTestJob(TComponent* owner) : TfrmBaseGene(owner) {
    // The static is initialised once, so every instance shares one class description. The
    // registered names are how the description's properties, the FormHide event and the controls
    // edCode, cbKind, chk15 and edAccount get bound.
    static const TClassInfo& info =
        DescribeClass<TfrmTestJob>("TfrmTestJob", [](TClassBuilder<TfrmTestJob>& c) {
            c.Property("MessageIdLog", &TfrmTestJob::MessageIdLog);
            c.Property("MessageTextLog", &TfrmTestJob::MessageTextLog);
            c.Property("CommandLog", &TfrmTestJob::CommandLog);
            c.Method("FormHide", &TfrmTestJob::FormHide);
            c.Field("edCode", &TfrmTestJob::edCode);
            c.Field("cbKind", &TfrmTestJob::cbKind);
            c.Field("chk15", &TfrmTestJob::chk15);
            c.Field("edAccount", &TfrmTestJob::edAccount);
        });
    // The class is set before the description is read, so that the reader sees the members
    // registered above.
    SetClass(info);
    ReadDescription(Description());
}

void TfrmTestJob::PrepareConnection(TSocketConnection* connection) {
    TfrmBaseGene::PrepareConnection(connection);
    // The base prepares the connection first; only the server name is replaced after it.
    connection->SetServerName("Quorvex.dmReportCounter");
}

void TfrmTestJob::FormShow(TObject* sender) {
    // The base handler runs before the echo, so the dialog order shows the base's show work coming
    // first.
    TfrmBaseGene::FormShow(sender);
    Echo("own OnShow");
}

void TfrmTestJob::FormHide(TObject*) {
    Echo("own OnHide");
}

void TfrmTestJob::FormDestroy(TObject* sender) {
    // The echo comes before the base destroy handler, while the form is still whole.
    Echo("own OnDestroy");
    TfrmBaseGene::FormDestroy(sender);
}

void TfrmTestJob::Echo(const char* what) {
    if (UserId() == "ECHO")
        ShowMessage(what);
}

void TfrmTestJob::ApplyRunCommand(const Variant& command) {
    // The second element is the run part. A mode of 99 in its element 0 throws before anything is
    // logged, so a refused command leaves CommandLog unchanged. Every accepted command is appended
    // with a trailing ";".
    const Variant run = command[1];
    if (run.IsArray() && run[0] == Variant(99))
        throw Exception("the test form refuses mode 99");
    commandLog_ += Describe(command) + ";";
}

void TfrmTestJob::btnOkClick(TObject*) {
    // The environment array is indexed 1 to 10. Slots 2 and 7 are never assigned and stay empty.
    Variant environment = VarArrayCreate({{1, 10}});
    environment[1] = ProgramCode();
    environment[3] = 1;
    environment[4] = CompanyCode();
    environment[5] = UserId();
    environment[6] = DatabaseName();
    environment[8] = ServerClassName();
    environment[9] = JobKind;
    environment[10] = 0;
    Variant names = VarArrayCreate({{1, 1}});
    names[1] = VarArrayOf({"Code", "edCode"});
    Variant values = VarArrayCreate({{1, 1}});
    values[1] = edCode->Text();
    // The server answers with a job number, or with "ERROR" in any letter case. On an error the
    // message E;000013 carries the server's description, and the form stays open with ResultCode
    // untouched.
    const Variant number = AppServer.Call("Request", VarArrayOf({environment, names, values}));
    if (SameText(VarToStr(number), "ERROR")) {
        PostMessageId("E;000013;" + VarToStr(AppServer.Call("ErrorDescript")));
        return;
    }
    ResultCode = 1;
    ResultValue = number;
    Close();
}

void TfrmTestJob::btnCancelClick(TObject* sender) {
    // ResultCode is set before the base handler runs, because that handler may close the form.
    ResultCode = 2;
    TfrmBaseGene::btnCancelClick(sender);
}

void TfrmTestJob::HandleF2Key(Word key, TWinControl* control) {
    if (control == edAccount) {
        const Variant tree(CreateOleObject("Pilvex.Class1"));
        const Variant request = VarArrayOf({"ACTMA", CompanyCode(), DatabaseName(), edAccount->Text(),
                                            VarArrayOf({"ACTMA", "13", VarArrayOf({""})}), UserId()});
        edAccount->SetText(VarToStr(tree.Call("ShowTree", request)));
        return;
    }
    // Controls other than edAccount and edCode go to the base's F2 handling.
    if (control != edCode) {
        TfrmBaseGene::HandleF2Key(key, control);
        return;
    }
    Variant request = VarArrayOf({"ACTMA", "13", VarArrayOf({""}), false, "", CompanyCode(), DatabaseName(),
                                  static_cast<int>(Handle()), 1, false, ProductCode, "", "", "", "", false,
                                  false, Session, UserId()});
    const Variant rows = Session.Call("Com_F2Window").Call("F2GetData", request);
    // Only a first row that is itself an array changes edCode, taking that row's element 0. Any
    // other answer, such as no rows, leaves the text as it was.
    if (rows.IsArray() && rows[rows.LowBound()].IsArray())
        edCode->SetText(VarToStr(rows[rows.LowBound()][0]));
}

} // namespace vondrel
