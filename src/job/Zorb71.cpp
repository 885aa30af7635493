#include "job/Zorb71.h"

#include "ui/Label.h"

namespace vondrel {

namespace {

constexpr const char* kAppServerClass = "Quorvex.dmReportCounter";

} // namespace

TfrmZorb71::TfrmZorb71(TComponent* owner) : TfrmBaseGene(owner) {
    static const TClassInfo& info = DescribeClass<TfrmZorb71>(
        "TfrmZorb71", [](TClassBuilder<TfrmZorb71>& c) { c.Field("lblNotice", &TfrmZorb71::lblNotice); });
    SetClass(info);
    ReadDescription(Description());
}

void TfrmZorb71::PrepareConnection(TSocketConnection* connection) {
    TfrmBaseGene::PrepareConnection(connection);
    connection->SetServerName(kAppServerClass);
}

} // namespace vondrel
