/*
 * Describes and runs a client data set whose records come from a remote provider or, while
 * CreateDataSet runs, from its own field definitions. Index definitions live in a collection;
 * either a named index or a semicolon list of field names chooses the sort order. CurrentIndex
 * turns that choice into field positions and options. SortRecords and FindKey both compare field
 * values through CompareValues. Changing the index while the set is open re-sorts the records and
 * moves to the first one.
 */
#include "ui/ClientDataSet.h"

#include "ui/Errors.h"
#include "ui/RemoteServer.h"

#include "platform/SysUtils.h"

#include <algorithm>

namespace vondrel {

// The texts are in ordinal order, so the text at position i names the enumerator with ordinal i.
const TEnumInfo& TEnumTraits<TIndexOption>::Info() {
    static const TEnumInfo info("TIndexOption",
                                {"ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive"});
    return info;
}

TIndexDef::TIndexDef(TCollection* collection) : TCollectionItem(collection) {
    // The static makes the description get built only once, on the first construction; every
    // instance then points at it.
    static const TClassInfo& info = DescribeClass<TIndexDef>("TIndexDef", [](TClassBuilder<TIndexDef>& c) {
        c.Property("Name", &TIndexDef::Name, &TIndexDef::SetName);
        c.Property("Fields", &TIndexDef::Fields, &TIndexDef::SetFields);
        c.Property("Options", &TIndexDef::Options, &TIndexDef::SetOptions);
    });
    SetClass(info);
}

void TIndexDef::SetName(const std::string& name) {
    name_ = name;
    Changed();
}

void TIndexDef::SetFields(const std::string& fields) {
    fields_ = fields;
    Changed();
}

void TIndexDef::SetOptions(TIndexOptions options) {
    options_ = options;
    Changed();
}

// The collection's factory makes TIndexDef items, which is why Add can cast what AddItem returns.
TIndexDefs::TIndexDefs()
    : TCollection([](TCollection* owner) { return std::make_unique<TIndexDef>(owner); }) {
    static const TClassInfo& info = DescribeClass("TIndexDefs");
    SetClass(info);
}

TIndexDef* TIndexDefs::Add(const std::string& name, const std::string& fields, TIndexOptions options) {
    auto* def = static_cast<TIndexDef*>(AddItem());
    def->SetName(name);
    def->SetFields(fields);
    def->SetOptions(options);
    return def;
}

// Names are compared without regard to case, and the first match wins, since Add does not refuse
// duplicates.
TIndexDef* TIndexDefs::Find(std::string_view name) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Name(), name))
            return Items(i);
    return nullptr;
}

TClientDataSet::TClientDataSet(TComponent* owner)
    : TDataSet(owner), indexDefs_(std::make_unique<TIndexDefs>()) {
    static const TClassInfo& info =
        DescribeClass<TClientDataSet>("TClientDataSet", [](TClassBuilder<TClientDataSet>& c) {
            // With no setter, IndexDefs is published as a read-only object property.
            c.Property("IndexDefs", &TClientDataSet::IndexDefs);
            c.Property("IndexFieldNames", &TClientDataSet::IndexFieldNames,
                       &TClientDataSet::SetIndexFieldNames);
            c.Property("IndexName", &TClientDataSet::IndexName, &TClientDataSet::SetIndexName);
            c.Property("ProviderName", &TClientDataSet::ProviderName, &TClientDataSet::SetProviderName);
            c.Property("RemoteServer", &TClientDataSet::RemoteServer, &TClientDataSet::SetRemoteServer);
        });
    SetClass(info);
}

TCustomRemoteServer* TClientDataSet::RemoteServer() const noexcept {
    return remoteServer_.Get();
}

void TClientDataSet::SetRemoteServer(TCustomRemoteServer* server) {
    remoteServer_ = server;
}

void TClientDataSet::AddIndex(const std::string& name, const std::string& fields, TIndexOptions options) {
    indexDefs_->Add(name, fields, options);
}

// Choosing a named index clears the field list, so only one of the two drives the order. An empty
// name clears nothing. If both end up empty, SortRecords leaves the records in their current
// order.
void TClientDataSet::SetIndexName(const std::string& name) {
    indexName_ = name;
    if (!name.empty())
        indexFieldNames_.clear();
    if (Active()) {
        CheckBrowseMode();
        SortRecords();
        First();
    }
}

void TClientDataSet::SetIndexFieldNames(const std::string& names) {
    indexFieldNames_ = names;
    if (!names.empty())
        indexName_.clear();
    if (Active()) {
        CheckBrowseMode();
        SortRecords();
        First();
    }
}

// While creating_ is set, LoadData reports the fields already defined and no records. The flag is
// reset on both paths, so a failed Open does not leave it set.
void TClientDataSet::CreateDataSet() {
    creating_ = true;
    try {
        Open();
    } catch (...) {
        creating_ = false;
        throw;
    }
    creating_ = false;
}

namespace {

[[noreturn]] void BadPacket(const std::string& provider, const std::string& why) {
    throw EDatabaseError("The data of provider '" + provider + "' cannot be read: " + why);
}

} // namespace

// In the packet, the first element holds descriptors of the form [name, type, size], and size may
// be left out. The second element holds rows. For example, a descriptor whose size is absent, or
// whose size is not a number, gets size 0 from StrToIntDef.
void TClientDataSet::LoadData(std::vector<FieldDescription>& fields,
                              std::vector<std::vector<Variant>>& records) {
    if (creating_) {
        for (int i = 0; i < FieldCount(); ++i)
            fields.push_back({Fields(i)->FieldName(), Fields(i)->DataType(), Fields(i)->Size()});
        return;
    }
    TCustomRemoteServer* server = remoteServer_.Get();
    // The message carries the component's name as a prefix only when it has one.
    if (providerName_.empty() || !server)
        throw EDatabaseError((Name().empty() ? std::string() : Name() + ": ") +
                             "Missing data provider or data packet");
    Variant appServer = server->AppServer();
    if (!appServer.IsDispatch())
        throw EDatabaseError((Name().empty() ? std::string() : Name() + ": ") +
                             "The remote server is not connected");
    Variant params = params_;
    const Variant packet = appServer.Call("AS_GetRecords", Variant(providerName_), params);

    // The difference of the bounds must be at least 1, that is, at least two elements; any
    // elements after the second are ignored.
    if (!packet.IsArray() || packet.DimCount() != 1 || packet.HighBound() - packet.LowBound() < 1)
        BadPacket(providerName_, "not an array of field descriptors and rows");
    const Variant& descriptors = packet[packet.LowBound()];
    const Variant& rows = packet[packet.LowBound() + 1];
    if (!descriptors.IsArray() || !rows.IsArray())
        BadPacket(providerName_, "not an array of field descriptors and rows");
    for (int i = descriptors.LowBound(); i <= descriptors.HighBound(); ++i) {
        const Variant& descriptor = descriptors[i];
        if (!descriptor.IsArray() || descriptor.HighBound() - descriptor.LowBound() < 1)
            BadPacket(providerName_, "field descriptor " + std::to_string(i) + " is not [name, type, size]");
        const int low = descriptor.LowBound();
        FieldDescription description;
        description.Name = VarToStr(descriptor[low]);
        const std::string typeText = VarToStr(descriptor[low + 1]);
        description.Type = FieldTypeFromText(typeText);
        if (description.Name.empty())
            BadPacket(providerName_, "field " + std::to_string(i) + " has no name");
        if (description.Type == ftUnknown)
            BadPacket(providerName_,
                      "field '" + description.Name + "' has the unknown type '" + typeText + "'");
        if (descriptor.HighBound() >= low + 2)
            description.Size = StrToIntDef(VarToStr(descriptor[low + 2]), 0);
        fields.push_back(description);
    }
    for (int r = rows.LowBound(); r <= rows.HighBound(); ++r) {
        const Variant& row = rows[r];
        // A row must hold exactly as many values as there are entries in fields; one value more or
        // less rejects the whole packet.
        if (!row.IsArray() || row.HighBound() - row.LowBound() + 1 != static_cast<int>(fields.size()))
            BadPacket(providerName_, "row " + std::to_string(r) + " does not hold one value per field");
        std::vector<Variant> record;
        for (int i = row.LowBound(); i <= row.HighBound(); ++i)
            record.push_back(row[i]);
        records.push_back(std::move(record));
    }
}

TClientDataSet::ActiveIndex TClientDataSet::CurrentIndex() const {
    ActiveIndex index;
    std::string names = indexFieldNames_;
    // A named index overrides the field list and supplies the options. A plain field list always
    // sorts with default options.
    if (!indexName_.empty()) {
        const TIndexDef* found = indexDefs_->Find(indexName_);
        if (!found)
            throw EDatabaseError("Index '" + indexName_ + "' not found");
        names = found->Fields();
        index.Options = found->Options();
    }
    std::size_t start = 0;
    // Splits on ';', trims each part and skips empty ones, so "Name; ID;" yields Name then ID.
    // After a trailing ';', start equals the size: the empty part is skipped, and npos ends the
    // loop.
    while (!names.empty() && start <= names.size()) {
        const std::size_t end = names.find(';', start);
        const std::string name = Trim(names.substr(start, end - start));
        if (!name.empty())
            index.Fields.push_back(FieldByName(name)->Index());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return index;
}

int TClientDataSet::CompareValues(const Variant& a, const Variant& b, TIndexOptions options) const {
    const bool aNull = a.IsNull() || a.IsEmpty();
    const bool bNull = b.IsNull() || b.IsEmpty();
    // Null and empty values are equal to each other and sort before every other value.
    if (aNull || bNull)
        return aNull == bNull ? 0 : aNull ? -1 : 1;
    // Numbers are compared only when both sides are numeric, so 2 comes before 10. Compared as
    // texts, "10" would come before "2".
    if (a.IsNumeric() && b.IsNumeric()) {
        const double x = a.AsDouble();
        const double y = b.AsDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const std::string x = VarToStr(a);
    const std::string y = VarToStr(b);
    if (options.Contains(ixCaseInsensitive))
        return CompareText(x, y);
    return x.compare(y);
}

void TClientDataSet::SortRecords() {
    if (indexName_.empty() && indexFieldNames_.empty())
        return;
    const ActiveIndex index = CurrentIndex();
    const bool descending = index.Options.Contains(ixDescending);
    // The sort is stable, so records with equal keys keep their relative order, even when
    // descending. Descending flips only the unequal comparisons.
    std::stable_sort(Records().begin(), Records().end(), [&](const auto& a, const auto& b) {
        for (int field : index.Fields) {
            const int result = CompareValues(a[static_cast<std::size_t>(field)],
                                             b[static_cast<std::size_t>(field)], index.Options);
            if (result != 0)
                return descending ? result > 0 : result < 0;
        }
        return false;
    });
}

bool TClientDataSet::FindKey(const std::vector<Variant>& values) {
    CheckBrowseMode();
    const ActiveIndex index = CurrentIndex();
    if (index.Fields.empty())
        throw EDatabaseError("No index currently active");
    // Only the leading index fields are matched, one per value given. Two values against a
    // three-field index compare only the first two fields.
    if (values.empty() || values.size() > index.Fields.size())
        throw EDatabaseError("FindKey needs at most one value per index field");
    // A linear scan that stops at the first match. RecNo counts from 1, hence r + 1. When no
    // record matches, the position is not moved here.
    for (int r = 0; r < RecordCount(); ++r) {
        bool match = true;
        for (std::size_t k = 0; k < values.size() && match; ++k) {
            const Variant key = Fields(index.Fields[k])->Convert(values[k]);
            match = CompareValues(
                        Records()[static_cast<std::size_t>(r)][static_cast<std::size_t>(index.Fields[k])],
                        key, index.Options) == 0;
        }
        if (match) {
            SetRecNo(r + 1);
            return true;
        }
    }
    return false;
}

} // namespace vondrel
