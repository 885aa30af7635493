#pragma once

#include "ui/Component.h"

#include <vondrel/Variant.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vondrel {

class TKmADOConnection;
class TQuery;
class TQueryField;
class TStrings;

/// A statement on a TKmADOConnection, in the manner of the platform's datasets: close it,
/// put the statement into SQL, set its ":NAME" parameters, then Open it and walk the rows
/// (Eof, Next, FieldByName) or ExecSQL it. Changing the statement closes the query and
/// forgets the parameters. EnableBCD and CachedUpdates are kept for the descriptions:
/// decimals always come as floating point, and every change goes to the database at once.
class TKmADOQuery : public TComponent {
public:
    explicit TKmADOQuery(TComponent* owner);
    ~TKmADOQuery() override;

    TKmADOConnection* Connection() const noexcept { return connection_.Get(); }
    void SetConnection(TKmADOConnection* connection);
    bool EnableBCD() const noexcept { return enableBCD_; }
    void SetEnableBCD(bool value) noexcept { enableBCD_ = value; }
    bool CachedUpdates() const noexcept { return cachedUpdates_; }
    void SetCachedUpdates(bool value) noexcept { cachedUpdates_ = value; }
    /// The statement, one or more lines.
    TStrings* SQL() const noexcept { return sql_.get(); }

    /// A parameter's value, by name without the colon (compared without regard to case).
    void SetParam(std::string_view name, const Variant& value);

    bool Active() const noexcept;
    /// Activating opens the query; deactivating closes it.
    void SetActive(bool value);
    /// Runs the statement and reads its first row; raises EDatabaseError.
    void Open();
    /// Runs a statement without rows; the number of rows it changed (-1 unknown).
    std::int64_t ExecSQL();
    void Close() noexcept;

    bool Eof() const noexcept;
    void Next();
    /// A column of the current row; raises EDatabaseError when there is none of that name.
    const TQueryField& FieldByName(std::string_view name) const;

private:
    TQuery& Prepared();
    void SqlChanged();

    TComponentRef<TKmADOConnection> connection_;
    bool enableBCD_ = true;
    bool cachedUpdates_ = false;
    std::unique_ptr<TStrings> sql_;
    std::map<std::string, Variant> params_;
    std::unique_ptr<TQuery> query_;
};

} // namespace vondrel
