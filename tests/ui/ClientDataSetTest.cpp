/*
 * Tests a client data set that opens by calling a provider on an application server through a
 * local connection. The fixture's server answers AS_GetRecords with a packet stored under the
 * provider name. The packet is an array of field schemes (name, type and size) followed by an
 * array of rows. Each test starts from the provider pvdConSave, with seven fields and three rows.
 * The tests cover typed fields, indexes and key searches, local edits, text events, errors for bad
 * packets, and a data-aware edit bound through a data source.
 */
#include "fixtures/UiFixture.h"

#include "ui/ClientDataSet.h"
#include "ui/DBEdit.h"
#include "ui/DataSource.h"
#include "ui/Edit.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/RemoteServer.h"
#include "ui/UserSimulation.h"

#include <vondrel/Dispatch.h>

#include "platform/DateTime.h"

namespace vondrel::test {
namespace {

// An application server that answers AS_GetRecords from providers set up by the test.
class TRecordServer : public TAutoObject {
public:
    // Records the provider name and the parameters of every call, so tests can count round trips
    // and check what was sent. An unknown provider name throws, and the failure test expects that
    // to reach the client as EOleException.
    TRecordServer() : TAutoObject("TRecordServer") {
        RegisterMethod("AS_GetRecords", [this](std::span<Variant> args) -> Variant {
            calls.push_back(args[0].AsString());
            lastParams = args[1];
            const auto found = providers.find(args[0].AsString());
            if (found == providers.end())
                throw std::runtime_error("Provider not found: " + args[0].AsString());
            return found->second;
        });
    }
    std::map<std::string, Variant> providers;
    std::vector<std::string> calls;
    Variant lastParams;
};

// The first element holds the field schemes and the second holds the rows, with values in scheme
// order. Dates are year-month-day strings: "20240105" reads as 5 January 2024. The second row has
// a null NTIMES, which the index test expects to sort first.
Variant Schemes() {
    return VarArrayOf({
        VarArrayOf({VarArrayOf({"NCONDITION", "String", 20}), VarArrayOf({"CREATOR", "String", 10}),
                    VarArrayOf({"PROGRAMME", "String", 10}), VarArrayOf({"CREATE_DATE", "Date", 8}),
                    VarArrayOf({"NTIMES", "Integer", 0}), VarArrayOf({"RATE", "Float", 0}),
                    VarArrayOf({"LOCKED", "Boolean", 0})}),
        VarArrayOf({
            VarArrayOf({"期末", "DS", "ZORB71", "20240105", 3, 6.5, false}),
            VarArrayOf({"月结", "DS", "ZORB71", "20231231", Variant::Null(), 7.25, true}),
            VarArrayOf({"年度", "AB", "ZORB71", "20240301", 1, 0.5, false}),
        }),
    });
}

class ClientDataSetTest : public UiTest {
protected:
    // The form owns the connection and the data set, so resetting it in TearDown frees both. The
    // server is held by a shared pointer and passed to the connection as a dispatch variant.
    void SetUp() override {
        UiTest::SetUp();
        server = std::make_shared<TRecordServer>();
        server->providers["pvdConSave"] = Schemes();
        owner.reset(Create<TForm>(nullptr));
        connection = new TLocalConnection(owner.get());
        connection->SetAppServer(Variant(DispatchPtr(server)));
        data = new TClientDataSet(owner.get());
        data->SetName("ClientDataSet1");
        data->SetRemoteServer(connection);
        data->SetProviderName("pvdConSave");
    }
    void TearDown() override {
        owner.reset();
        UiTest::TearDown();
    }
    // Walks the data set from First until Eof, so it returns with the cursor at Eof. The check
    // that follows the first Column call relies on this.
    std::vector<std::string> Column(const char* field) {
        std::vector<std::string> values;
        for (data->First(); !data->Eof(); data->Next())
            values.push_back(data->FieldByName(field)->AsString());
        return values;
    }

    std::shared_ptr<TRecordServer> server;
    TOwnedPtr<TForm> owner;
    TLocalConnection* connection = nullptr;
    TClientDataSet* data = nullptr;
};

TEST_F(ClientDataSetTest, OpeningFetchesTheProvidersRecordsWithTypedFields) {
    // The parameters reach the server unchanged, as its second argument.
    data->SetParams(VarArrayOf({"DS", "ZORB71"}));
    data->Open();
    EXPECT_EQ(server->calls, (std::vector<std::string>{"pvdConSave"}));
    EXPECT_EQ(server->lastParams, VarArrayOf({"DS", "ZORB71"}));
    ASSERT_EQ(data->FieldCount(), 7);
    EXPECT_EQ(data->RecordCount(), 3);
    // Field lookup ignores case: "ncondition" finds the field declared as NCONDITION.
    EXPECT_EQ(data->FieldByName("ncondition")->DataType(), ftString);
    EXPECT_EQ(data->FieldByName("NCONDITION")->Size(), 20);
    EXPECT_EQ(data->FieldByName("CREATE_DATE")->DataType(), ftDate);
    EXPECT_EQ(data->FieldByName("CREATE_DATE")->AsDateTime(), *TryEncodeDate(2024, 1, 5));
    EXPECT_EQ(data->FieldByName("NTIMES")->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(data->FieldByName("RATE")->AsFloat(), 6.5);
    EXPECT_EQ(Column("NCONDITION"), (std::vector<std::string>{"期末", "月结", "年度"}));
    EXPECT_TRUE(data->Eof());
    data->First();
    data->Next();
    EXPECT_TRUE(data->FieldByName("NTIMES")->IsNull());
    // A null field reads as an empty string.
    EXPECT_EQ(data->FieldByName("NTIMES")->AsString(), "");
    EXPECT_TRUE(data->FieldByName("LOCKED")->AsBoolean());
    EXPECT_THROW(data->FieldByName("MISSING"), EDatabaseError);
    data->Close();
    // Fields built from the packet's schemes are dropped on Close. The persistent fields in
    // TextGoesThroughOnGetTextAndOnSetText stay after Close.
    EXPECT_EQ(data->FieldCount(), 0) << "fields made from the data go with it";
}

TEST_F(ClientDataSetTest, AnIndexOrdersTheRecordsAndFindsOneByItsKey) {
    // Index1 sorts on the three fields in the listed order. It takes effect only once SetIndexName
    // selects it after Open.
    data->AddIndex("Index1", "NCONDITION;CREATOR;PROGRAMME");
    data->Open();
    data->SetIndexName("Index1");
    EXPECT_EQ(Column("NCONDITION"), (std::vector<std::string>{"年度", "月结", "期末"}));
    // FindKey compares all three index fields. The same name with creator AB finds nothing,
    // because 月结 was created by DS.
    ASSERT_TRUE(data->FindKey({"月结", "DS", "ZORB71"}));
    EXPECT_EQ(data->FieldByName("CREATE_DATE")->AsDateTime(), *TryEncodeDate(2023, 12, 31));
    EXPECT_FALSE(data->FindKey({"月结", "AB", "ZORB71"}));
    data->SetIndexFieldNames("NTIMES");
    // With NTIMES as the index, the null in the second row sorts before 1 and 3, giving 月结, 年度,
    // 期末.
    EXPECT_EQ(Column("NCONDITION"), (std::vector<std::string>{"月结", "年度", "期末"})) << "nulls first";
    // Locate takes semicolon-separated field names with values in the same order.
    // loCaseInsensitive lets "ab" match the creator AB; the match is the row whose NTIMES is 1.
    EXPECT_TRUE(data->Locate("CREATOR;NCONDITION", {"ab", "年度"}, {loCaseInsensitive}));
    EXPECT_EQ(data->FieldByName("NTIMES")->AsInteger(), 1);
}

TEST_F(ClientDataSetTest, LocalEditsArePostedInPlaceAndKeepTheIndexOrder) {
    data->SetIndexFieldNames("NCONDITION");
    data->Open();
    ASSERT_TRUE(data->FindKey({"月结"}));
    // A field refuses writes while the data set is not in edit state.
    EXPECT_THROW(data->FieldByName("NCONDITION")->SetAsString("x"), EDatabaseError) << "not in edit state";
    data->Edit();
    data->FieldByName("NCONDITION")->SetAsString("上月");
    EXPECT_EQ(data->State(), dsEdit);
    data->Post();
    EXPECT_EQ(data->FieldByName("NCONDITION")->AsString(), "上月") << "the cursor stays on the posted record";
    // The renamed record moves to its new place in the NCONDITION order, and the cursor moves with
    // it.
    EXPECT_EQ(Column("NCONDITION"), (std::vector<std::string>{"上月", "年度", "期末"}));
    data->Append();
    data->FieldByName("NCONDITION")->SetAsString("新方案");
    // A date field accepts a string in the same year-month-day form the packet uses.
    data->FieldByName("CREATE_DATE")->SetAsString("20240607");
    data->Post();
    EXPECT_EQ(data->RecordCount(), 4);
    EXPECT_EQ(data->FieldByName("CREATE_DATE")->AsDateTime(), *TryEncodeDate(2024, 6, 7));
    data->Edit();
    data->FieldByName("NCONDITION")->SetAsString("discarded");
    // Cancel drops the pending change and restores the value from before Edit.
    data->Cancel();
    EXPECT_EQ(data->FieldByName("NCONDITION")->AsString(), "新方案");
    // Edits and appends change only the local copy; the server saw just the opening call.
    EXPECT_EQ(server->calls.size(), 1u) << "nothing went back to the server";
}

TEST_F(ClientDataSetTest, TextGoesThroughOnGetTextAndOnSetText) {
    // Fields added before Open are persistent. Open fills these fields instead of building new
    // ones, so their display labels and event handlers are kept.
    TField* name = data->AddField("NCONDITION", ftString, 20);
    name->SetDisplayLabel("方案名称");
    data->AddField("CREATOR", ftString, 10);
    data->AddField("PROGRAMME", ftString, 10);
    data->AddField("CREATE_DATE", ftDate);
    data->AddField("NTIMES", ftInteger);
    data->AddField("RATE", ftFloat);
    data->AddField("LOCKED", ftBoolean);
    // The display flag chooses the brackets: DisplayText passes true and gets "[期末]", Text passes
    // false and gets "(期末)".
    name->OnGetText = [](TField* field, std::string& text, bool display) {
        text = (display ? "[" : "(") + field->AsString() + (display ? "]" : ")");
    };
    // OnSetText stores a transformed value, so SetText("x") leaves "<x>" in the field.
    name->OnSetText = [](TField* field, const std::string& text) { field->SetAsString("<" + text + ">"); };
    data->Open();
    EXPECT_EQ(data->FieldByName("NCONDITION"), name) << "persistent fields are kept";
    EXPECT_EQ(name->DisplayLabel(), "方案名称");
    EXPECT_EQ(data->FieldByName("CREATOR")->DisplayLabel(), "CREATOR");
    EXPECT_EQ(name->DisplayText(), "[期末]");
    EXPECT_EQ(name->Text(), "(期末)");
    data->Edit();
    name->SetText("x");
    EXPECT_EQ(name->AsString(), "<x>");
    data->Close();
    // All seven persistent fields survive Close.
    EXPECT_EQ(data->FieldCount(), 7);
}

TEST_F(ClientDataSetTest, FailuresOfTheProviderAndOfItsDataAreReported) {
    // The server throws for this unknown provider. Open lets the exception through and the data
    // set stays closed.
    data->SetProviderName("pvdMissing");
    EXPECT_THROW(data->Open(), EOleException);
    EXPECT_FALSE(data->Active());
    struct Case {
        const char* Name;
        Variant Packet;
    };
    // Each packet breaks one rule of the packet shape: it is not an array; it has no row array; it
    // has an unknown type name; a row is shorter than the schemes; a value is not an integer; a
    // date has month 13. Each case must raise EDatabaseError and leave the data set closed.
    const Case cases[] = {
        {"not an array", Variant("oops")},
        {"one element", VarArrayOf({VarArrayOf({})})},
        {"unknown type", VarArrayOf({VarArrayOf({VarArrayOf({"A", "Blob", 0})}), VarArrayOf({})})},
        {"short row",
         VarArrayOf({VarArrayOf({VarArrayOf({"A", "String", 5}), VarArrayOf({"B", "String", 5})}),
                     VarArrayOf({VarArrayOf({"x"})})})},
        {"bad value",
         VarArrayOf({VarArrayOf({VarArrayOf({"N", "Integer", 0})}), VarArrayOf({VarArrayOf({"abc"})})})},
        {"bad date",
         VarArrayOf({VarArrayOf({VarArrayOf({"D", "Date", 8})}), VarArrayOf({VarArrayOf({"20241399"})})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        server->providers["pvdBad"] = c.Packet;
        data->SetProviderName("pvdBad");
        EXPECT_THROW(data->Open(), EDatabaseError);
        EXPECT_FALSE(data->Active());
    }
    // A variant array with bounds 0 to -1 has no elements. It is still a valid row array, so the
    // data set opens empty, at Eof, with a null field.
    server->providers["pvdEmpty"] =
        VarArrayOf({VarArrayOf({VarArrayOf({"A", "String", 5})}), VarArrayCreate({{0, -1}})});
    data->SetProviderName("pvdEmpty");
    data->Open();
    EXPECT_TRUE(data->IsEmpty());
    EXPECT_TRUE(data->Eof());
    EXPECT_TRUE(data->FieldByName("A")->IsNull());
}

TEST_F(ClientDataSetTest, ADataAwareEditShowsAndStoresItsField) {
    // The data source links the data set to the data-aware edit. The plain TEdit exists only so
    // that focus can be moved away.
    auto* source = new TDataSource(owner.get());
    source->SetDataSet(data);
    auto* edit = new TDBEdit(owner.get());
    edit->SetParent(owner.get());
    edit->SetDataSource(source);
    edit->SetDataField("NCONDITION");
    auto* other = new TEdit(owner.get());
    other->SetParent(owner.get());
    data->Open();
    EXPECT_EQ(edit->Text(), "期末");
    data->Next();
    EXPECT_EQ(edit->Text(), "月结") << "follows the cursor";
    owner->Show();
    // Typing into the bound edit puts the data set into edit state. The typed text reaches the
    // field once focus leaves the edit.
    ASSERT_TRUE(User::Set(*edit, "季度"));
    EXPECT_EQ(data->State(), dsEdit) << "typing starts an edit";
    User::Focus(*other);
    EXPECT_EQ(data->FieldByName("NCONDITION")->AsString(), "季度");
    data->Post();
    data->Close();
    // Closing the data set empties the bound edit, and the edit then refuses typing.
    EXPECT_EQ(edit->Text(), "");
    EXPECT_FALSE(User::Type(*edit, "x")) << "nothing to edit while closed";
}

} // namespace
} // namespace vondrel::test
