/*
 * Holds the reflection layer: a registry of TClassInfo records linked parent to child, each
 * listing its own properties, methods and fields. Lookups walk from a class up to its ancestors,
 * so entries closer to the class take precedence. TObject resolves dotted property paths through
 * object-valued properties, then reads or writes the final property as a Variant, as text, as an
 * object or as an event handler. Conversion failures thrown by setters are turned into TPropResult
 * codes instead of reaching the caller.
 */
#include "ui/Object.h"

#include "platform/SysUtils.h"

#include <cassert>
#include <map>
#include <mutex>

namespace vondrel {

namespace {

// The registry owns every class record. The unique_ptrs keep the records at fixed addresses as the
// vector grows, and the mutex guards registration and lookup.
struct ClassRegistry {
    std::mutex Lock;
    std::vector<std::unique_ptr<TClassInfo>> Classes;
};

ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}

// The root class lives outside the registry, so FindClass checks for its name separately.
const TClassInfo& RootClass() {
    static TClassInfo info("TObject", nullptr);
    return info;
}

} // namespace

const char* PropResultText(TPropResult result) noexcept {
    switch (result) {
    case TPropResult::Ok:
        return "ok";
    case TPropResult::UnknownProperty:
        return "unknown property";
    case TPropResult::ReadOnly:
        return "read-only property";
    case TPropResult::BadValue:
        return "bad value";
    case TPropResult::NotAValue:
        return "not a value property";
    }
    // Values outside the listed enumerators yield "?".
    return "?";
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent)
    : name_(std::move(name)), parent_(parent) {}

bool TClassInfo::InheritsFrom(std::string_view className) const noexcept {
    // The class's own name is matched as well as the names of its ancestors.
    for (const TClassInfo* info = this; info; info = info->parent_)
        if (SameText(info->name_, className))
            return true;
    return false;
}

const TClassInfo::Entry* TClassInfo::Find(std::string_view name, bool publishedOnly) const noexcept {
    for (const TClassInfo* info = this; info; info = info->parent_)
        for (const Entry& entry : info->own_)
            if (SameText(entry.Info->Name, name)) {
                // A matching entry that is not published does not end the search when only
                // published entries are wanted.
                if (entry.Published || !publishedOnly)
                    return &entry;
                // A declared property hides nothing: an ancestor may still publish it.
            }
    return nullptr;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const noexcept {
    const Entry* entry = Find(name, true);
    return entry ? entry->Info.get() : nullptr;
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
    // The chain is ordered root first. A descendant entry with the same name overwrites the
    // ancestor's entry in place, so the property keeps the ancestor's position in the list.
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* info = this; info; info = info->parent_)
        chain.insert(chain.begin(), info);
    std::vector<const TPropInfo*> result;
    for (const TClassInfo* info : chain)
        for (const Entry& entry : info->own_) {
            if (!entry.Published)
                continue;
            bool replaced = false;
            for (const TPropInfo*& existing : result)
                if (SameText(existing->Name, entry.Info->Name)) {
                    existing = entry.Info.get();
                    replaced = true;
                }
            if (!replaced)
                result.push_back(entry.Info.get());
        }
    return result;
}

void TClassInfo::Add(TPropInfo info, bool published) {
    own_.push_back(Entry{std::make_unique<TPropInfo>(std::move(info)), published});
}

void TClassInfo::Publish(std::string_view name) {
    // Publishing copies the ancestor's property record into this class as a published entry, which
    // Find then reaches before the ancestor's record.
    const Entry* inherited = parent_ ? parent_->Find(name, false) : nullptr;
    if (!inherited) {
        assert(false && "publishing a property no ancestor declares");
        return;
    }
    Add(*inherited->Info, true);
}

void TClassInfo::SetNotStored(std::string_view name) {
    // Only the class's own entries are searched, and the first one with a matching name is marked.
    for (Entry& entry : own_)
        if (SameText(entry.Info->Name, name)) {
            entry.Info->Stored = false;
            return;
        }
    assert(false && "only a property of the class itself can be marked as not stored");
}

void TClassInfo::AddMethod(TMethodInfo info) {
    methods_.push_back(std::make_unique<TMethodInfo>(std::move(info)));
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const noexcept {
    // The nearest class is searched first, so a method in a subclass shadows one with the same
    // name in an ancestor.
    for (const TClassInfo* info = this; info; info = info->parent_)
        for (const auto& method : info->methods_)
            if (SameText(method->Name, name))
                return method.get();
    return nullptr;
}

void TClassInfo::AddField(TFieldInfo info) {
    fields_.push_back(std::make_unique<TFieldInfo>(std::move(info)));
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const noexcept {
    for (const TClassInfo* info = this; info; info = info->parent_)
        for (const auto& field : info->fields_)
            if (SameText(field->Name, name))
                return field.get();
    return nullptr;
}

// Only fields declared on this class are returned, not inherited ones.
std::vector<const TFieldInfo*> TClassInfo::OwnFields() const {
    std::vector<const TFieldInfo*> result;
    for (const auto& field : fields_)
        result.push_back(field.get());
    return result;
}

const TClassInfo* FindClass(std::string_view name) noexcept {
    ClassRegistry& registry = Registry();
    std::lock_guard guard(registry.Lock);
    // Classes are matched in registration order, so the first class registered under a name wins.
    for (const auto& info : registry.Classes)
        if (SameText(info->Name(), name))
            return info.get();
    if (SameText(name, "TObject"))
        return &RootClass();
    return nullptr;
}

namespace detail {

const TClassInfo& ClassInfoOf(const TObject& object) noexcept {
    return object.ClassType();
}

void BadPropertyValue(const std::string& why) {
    throw EPropertyValueError(why);
}

std::int64_t IntegerFromVariant(const Variant& value, const TIdentMap* idents) {
    // Text is trimmed and then read through the ident map if there is one, otherwise parsed as an
    // integer. Text that fails throws.
    if (value.IsText()) {
        const std::string text = Trim(value.AsString());
        if (idents) {
            if (const auto number = idents->FromText(text))
                return *number;
        } else if (const auto number = TryStrToInt64(text)) {
            return *number;
        }
        BadPropertyValue("'" + text + "' is not a valid integer value");
    }
    // Empty, null, array and dispatch values are rejected instead of being converted.
    if (value.IsEmpty() || value.IsNull() || value.IsArray() || value.IsDispatch())
        BadPropertyValue("not an integer value");
    return value.AsInt64();
}

int OrdinalFromVariant(const Variant& value, const TEnumInfo& info) {
    if (value.IsText()) {
        const std::string text = Trim(value.AsString());
        if (const auto ordinal = info.ValueOf(text))
            return *ordinal;
        BadPropertyValue("'" + text + "' is not a value of " + info.TypeName());
    }
    // Booleans are rejected even though they convert to a number. Numbers must lie in 0 to Count -
    // 1.
    if (value.Type() == VarType::Boolean || !value.IsNumeric())
        BadPropertyValue("not a value of " + info.TypeName());
    const std::int64_t ordinal = value.AsInt64();
    if (ordinal < 0 || ordinal >= info.Count())
        BadPropertyValue(std::to_string(ordinal) + " is out of range for " + info.TypeName());
    return static_cast<int>(ordinal);
}

std::uint32_t SetFromVariant(const Variant& value, const TEnumInfo& info) {
    // The mask has one bit for each enum value. For example, a count of 3 gives 7, and 32 or more
    // gives all 32 bits.
    const std::uint64_t all = info.Count() >= 32 ? 0xFFFFFFFFull : (1ull << info.Count()) - 1;
    if (value.IsText()) {
        const std::string text = Trim(value.AsString());
        if (const auto bits = info.TextToSet(text))
            return *bits;
        // Numeric text is also accepted as a raw bitmask if it fits within the mask.
        if (const auto number = TryStrToInt64(text);
            number && *number >= 0 && static_cast<std::uint64_t>(*number) <= all)
            return static_cast<std::uint32_t>(*number);
        BadPropertyValue("'" + text + "' is not a set of " + info.TypeName());
    }
    if (value.Type() == VarType::Boolean || !value.IsNumeric())
        BadPropertyValue("not a set of " + info.TypeName());
    const std::int64_t bits = value.AsInt64();
    if (bits < 0 || static_cast<std::uint64_t>(bits) > all)
        BadPropertyValue("not a set of " + info.TypeName());
    return static_cast<std::uint32_t>(bits);
}

} // namespace detail

TObject::TObject() noexcept : class_(&RootClass()) {}

TObject::~TObject() = default;

// Registered classes are never removed, so the returned reference stays valid for the rest of the
// program.
TClassInfo& TObject::NewClassInfo(std::string name, const TClassInfo* parent) {
    ClassRegistry& registry = Registry();
    std::lock_guard guard(registry.Lock);
    registry.Classes.push_back(std::make_unique<TClassInfo>(std::move(name), parent));
    return *registry.Classes.back();
}

TPropResult TObject::Resolve(std::string_view path, const TObject*& owner, const TPropInfo*& info) const {
    owner = this;
    while (true) {
        // Each segment before a dot must be an object-valued property. For example, "Font.Name"
        // reads Font and then looks up Name on that object.
        const std::size_t dot = path.find('.');
        const std::string segment = Trim(path.substr(0, dot));
        info = owner->FindProperty(segment);
        if (!info)
            return TPropResult::UnknownProperty;
        if (dot == std::string_view::npos)
            return TPropResult::Ok;
        if (!info->ReadObject)
            return TPropResult::UnknownProperty;
        owner = info->ReadObject(*owner);
        if (!owner)
            return TPropResult::UnknownProperty;
        path.remove_prefix(dot + 1);
    }
}

bool TObject::HasProperty(std::string_view path) const {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    return Resolve(path, owner, info) == TPropResult::Ok;
}

TPropResult TObject::GetPropValue(std::string_view path, Variant& value) const {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (const TPropResult found = Resolve(path, owner, info); found != TPropResult::Ok)
        return found;
    if (!info->Read)
        return TPropResult::NotAValue;
    value = info->Read(*owner);
    return TPropResult::Ok;
}

TPropResult TObject::SetPropValue(std::string_view path, const Variant& value) {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (const TPropResult found = Resolve(path, owner, info); found != TPropResult::Ok)
        return found;
    TObject& target = const_cast<TObject&>(*owner);
    // Class properties are set by component name. An empty or null value writes nullptr, and a
    // name that cannot be resolved gives BadValue.
    if (info->Kind == TPropKind::Class) {
        if (!info->ComponentReference)
            return TPropResult::NotAValue;
        if (!info->Writable)
            return TPropResult::ReadOnly;
        if (!value.IsEmpty() && !value.IsNull() && !value.IsText())
            return TPropResult::BadValue;
        const std::string name = Trim(VarToStr(value));
        TObject* referenced = nullptr;
        if (!name.empty() && !(referenced = detail::ResolveComponentReference(target, name)))
            return TPropResult::BadValue;
        try {
            info->WriteObject(target, referenced);
        } catch (const Exception&) {
            return TPropResult::BadValue;
        }
        return TPropResult::Ok;
    }
    if (info->Kind == TPropKind::Event)
        return TPropResult::NotAValue;
    if (!info->Writable || !info->Write)
        return TPropResult::ReadOnly;
    // Only exceptions derived from Exception are turned into BadValue; any other exception
    // propagates to the caller.
    try {
        info->Write(target, value);
    } catch (const Exception&) {
        return TPropResult::BadValue;
    }
    return TPropResult::Ok;
}

TPropResult TObject::GetPropText(std::string_view path, std::string& text) const {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (const TPropResult found = Resolve(path, owner, info); found != TPropResult::Ok)
        return found;
    if (info->Kind == TPropKind::Class) {
        if (!info->ComponentReference)
            return TPropResult::NotAValue;
        text = detail::ComponentReferenceName(info->ReadObject(*owner));
        return TPropResult::Ok;
    }
    if (!info->Read)
        return TPropResult::NotAValue;
    const Variant value = info->Read(*owner);
    // Integers use the ident map when there is one, enumerations and sets use their names, and
    // booleans become "True" or "False".
    switch (info->Kind) {
    case TPropKind::Integer:
        text = info->Idents ? info->Idents->ToText(static_cast<std::int32_t>(value.AsInt64()))
                            : value.AsString();
        break;
    case TPropKind::Enumeration:
        text = info->Enum->NameOf(value.AsInteger());
        break;
    case TPropKind::Set:
        text = info->Enum->SetToText(static_cast<std::uint32_t>(value.AsInt64()));
        break;
    case TPropKind::Boolean:
        text = value.AsBoolean() ? "True" : "False";
        break;
    default:
        text = value.AsString();
        break;
    }
    return TPropResult::Ok;
}

TPropResult TObject::SetPropText(std::string_view path, std::string_view text) {
    // The text is passed as a text Variant, so each property's own conversion parses it.
    return SetPropValue(path, Variant(std::string(text)));
}

TObject* TObject::GetPropObject(std::string_view path) const {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (Resolve(path, owner, info) != TPropResult::Ok || !info->ReadObject)
        return nullptr;
    return info->ReadObject(*owner);
}

TPropResult TObject::SetPropObject(std::string_view path, TObject* value) {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (const TPropResult found = Resolve(path, owner, info); found != TPropResult::Ok)
        return found;
    // Only class-kind properties accept an object here.
    if (info->Kind != TPropKind::Class)
        return TPropResult::NotAValue;
    if (!info->WriteObject)
        return TPropResult::ReadOnly;
    try {
        info->WriteObject(const_cast<TObject&>(*owner), value);
    } catch (const Exception&) {
        return TPropResult::BadValue;
    }
    return TPropResult::Ok;
}

TPropResult TObject::GetPropEvent(std::string_view path, std::any& handler) const {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (const TPropResult found = Resolve(path, owner, info); found != TPropResult::Ok)
        return found;
    if (info->Kind != TPropKind::Event)
        return TPropResult::NotAValue;
    handler = info->ReadEvent(*owner);
    return TPropResult::Ok;
}

TPropResult TObject::SetPropEvent(std::string_view path, const std::any& handler) {
    const TObject* owner = nullptr;
    const TPropInfo* info = nullptr;
    if (const TPropResult found = Resolve(path, owner, info); found != TPropResult::Ok)
        return found;
    if (info->Kind != TPropKind::Event)
        return TPropResult::NotAValue;
    try {
        // A handler whose type does not match the event raises std::bad_any_cast, which is
        // reported as BadValue.
        info->WriteEvent(const_cast<TObject&>(*owner), handler);
    } catch (const std::bad_any_cast&) {
        return TPropResult::BadValue;
    }
    return TPropResult::Ok;
}

TPersistent::TPersistent() {
    static const TClassInfo& info = DescribeClass("TPersistent");
    SetClass(info);
}

void TPersistent::Assign(const TPersistent& source) {
    // The base Assign always throws; classes that support copying override it.
    throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

} // namespace vondrel
