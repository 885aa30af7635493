/*
 * Wraps a TQuery made lazily on the attached connection's database. Each time before Open or
 * ExecSQL runs, Prepared builds the TQuery if needed and hands it the current SQL text and all
 * stored parameters. The query holds its connection in a component reference and registers with
 * that connection, which closes it when the connection closes.
 */
#include "controls/KmADOQuery.h"

#include "controls/KmADOConnection.h"
#include "platform/Database.h"
#include "platform/SysUtils.h"
#include "ui/Strings.h"

namespace vondrel {

TKmADOQuery::TKmADOQuery(TComponent* owner) : TComponent(owner), sql_(std::make_unique<TStringList>()) {
    static const TClassInfo& info =
        DescribeClass<TKmADOQuery>("TKmADOQuery", [](TClassBuilder<TKmADOQuery>& c) {
            c.Property("Connection", &TKmADOQuery::Connection, &TKmADOQuery::SetConnection);
            c.Property("EnableBCD", &TKmADOQuery::EnableBCD, &TKmADOQuery::SetEnableBCD);
            c.Property("CachedUpdates", &TKmADOQuery::CachedUpdates, &TKmADOQuery::SetCachedUpdates);
            c.Property("SQL", &TKmADOQuery::SQL);
            c.Property("Active", &TKmADOQuery::Active, &TKmADOQuery::SetActive);
        });
    SetClass(info);
    // Any edit of the statement lines closes the query and drops the parameters, through
    // SqlChanged.
    sql_->OnChange = [this](TObject*) { SqlChanged(); };
}

TKmADOQuery::~TKmADOQuery() {
    Close();
    if (TKmADOConnection* connection = connection_.Get())
        connection->Detach(this);
}

void TKmADOQuery::SetConnection(TKmADOConnection* connection) {
    if (connection == connection_.Get())
        return;
    Close();
    // The prepared TQuery was made on the old connection's database, so it is dropped and rebuilt
    // on the next Prepared.
    query_.reset();
    if (TKmADOConnection* old = connection_.Get())
        old->Detach(this);
    connection_ = connection;
    if (connection)
        connection->Attach(this);
}

void TKmADOQuery::SqlChanged() {
    Close();
    params_.clear();
}

void TKmADOQuery::SetParam(std::string_view name, const Variant& value) {
    // Names are stored upper-cased, so "Id" and "ID" set one parameter and the later call wins.
    params_[UpperCase(std::string(name))] = value;
}

bool TKmADOQuery::Active() const noexcept {
    return query_ && query_->Active();
}

void TKmADOQuery::SetActive(bool value) {
    if (value == Active())
        return;
    if (value)
        Open();
    else
        Close();
}

TQuery& TKmADOQuery::Prepared() {
    TKmADOConnection* connection = connection_.Get();
    if (!connection)
        throw EDatabaseError(Name() + ": no connection");
    // Raises EDatabaseError while the connection is not open.
    TDatabase& database = connection->Database();
    if (!query_)
        query_ = std::make_unique<TQuery>(database);
    query_->SetSQL(sql_->Text());
    for (const auto& [name, value] : params_)
        query_->SetParam(name, value);
    return *query_;
}

void TKmADOQuery::Open() {
    // Closing first lets Open be called on an active query to run it again.
    Close();
    Prepared().Open();
}

std::int64_t TKmADOQuery::ExecSQL() {
    Close();
    return Prepared().ExecSQL();
}

void TKmADOQuery::Close() noexcept {
    if (query_)
        query_->Close();
}

bool TKmADOQuery::Eof() const noexcept {
    // With no TQuery yet the query counts as at its end, so a row loop runs zero times.
    return !query_ || query_->Eof();
}

void TKmADOQuery::Next() {
    if (!Active())
        throw EDatabaseError(Name() + ": the query is not open");
    query_->Next();
}

const TQueryField& TKmADOQuery::FieldByName(std::string_view name) const {
    if (!Active())
        throw EDatabaseError(Name() + ": the query is not open");
    return query_->FieldByName(name);
}

} // namespace vondrel
