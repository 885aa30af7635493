/*
 * Turns a live component and everything it owns into a description tree that records only what
 * differs from newly made components. WriteComponentTree makes a TWriter for one call: WriteRoot
 * writes the root against a baseline and nests owned components under the one they sit in, and
 * WriteComponent recurses through child controls and parented components. WriteProperties compares
 * each published property with the same property of a component Fresh makes once per class and
 * keeps in fresh_ until the writer is destroyed. Nested object properties come out flat under
 * dotted names, and collections through WriteCollection.
 */
#include "ui/FormWriter.h"

#include "ui/ClassRegistry.h"
#include "ui/Collection.h"
#include "ui/Component.h"
#include "ui/FormResource.h"
#include "ui/Strings.h"
#include "ui/WinControl.h"

#include "platform/SysUtils.h"

#include <map>
#include <set>

namespace vondrel {

namespace {

/// Object properties are written this deep at most ("Font.Style" is one level).
constexpr int kMaxObjectDepth = 4;

/// Properties that a component takes from its parent while Parent<Name> is True.
constexpr const char* kParentTaken[] = {"Font", "Color", "ShowHint", "Ctl3D", "BiDiMode"};

TDescriptionValue Identifier(std::string text) {
    TDescriptionValue value;
    value.Kind = TDescriptionValueKind::Identifier;
    value.Text = std::move(text);
    return value;
}

class TWriter {
public:
    // Frees each component Fresh made; classes with no factory were cached as null and are
    // skipped.
    ~TWriter() {
        for (auto& [name, component] : fresh_)
            if (component)
                component->Free();
    }

    // The root is compared with Baseline rather than Fresh, so what the descriptions of its own
    // class chain set shows up too.
    TDescriptionNode WriteRoot(const TComponent& root) {
        TDescriptionNode node;
        node.ClassName = root.ClassName();
        node.Name = root.Name();
        WriteProperties(root, Baseline(root), node.Properties, "", 0);
        std::set<const TComponent*> owned(root.OwnedComponents().begin(), root.OwnedComponents().end());
        for (const TComponent* component : root.OwnedComponents()) {
            const TComponent* parent = component->HasParent() ? component->GetParentComponent() : nullptr;
            // Only components sitting in nothing, in the root, or in something the root does not
            // own go at the top level; the rest are written nested under their parent by
            // WriteComponent.
            if (!parent || parent == &root || !owned.contains(parent))
                node.Children.push_back(WriteComponent(root, *component));
        }
        return node;
    }

private:
    // When no factory is registered under the class name, Fresh gives null and every property with
    // a value is written.
    TDescriptionNode WriteComponent(const TComponent& root, const TComponent& component) {
        TDescriptionNode node;
        node.ClassName = component.ClassName();
        node.Name = component.Name();
        WriteProperties(component, Fresh(component.ClassName()), node.Properties, "", 0);
        // Controls in their parent's order (a control moved into it comes last), other
        // components in the order they were made.
        if (const auto* control = dynamic_cast<const TWinControl*>(&component))
            for (const TControl* child : control->ChildControls())
                if (child->Owner() == &root)
                    node.Children.push_back(WriteComponent(root, *child));
        // Controls are left out here because the ChildControls loop above already wrote those the
        // root owns.
        for (const TComponent* child : root.OwnedComponents())
            if (child->HasParent() && child->GetParentComponent() == &component &&
                !dynamic_cast<const TControl*>(child))
                node.Children.push_back(WriteComponent(root, *child));
        return node;
    }

    /// A newly made component of the class, made once per write.
    const TComponent* Fresh(const std::string& className) {
        auto found = fresh_.find(className);
        if (found != fresh_.end())
            return found->second;
        TComponent* made = nullptr;
        if (const TComponentFactory factory = FindComponentClass(className))
            made = factory(nullptr);
        fresh_[className] = made;
        return made;
    }

    const TComponent* Baseline(const TComponent& root) {
        // Takes the first class from the root's own toward its ancestors that has no stored
        // description yet can be made by name, such as TForm for a form whose class read one; with
        // none, nullptr makes every property with a value be written.
        for (const TClassInfo* info = &root.ClassType(); info; info = info->Parent())
            if (!FindFormDescription(info->Name()) && FindComponentClass(info->Name()))
                return Fresh(info->Name());
        return nullptr;
    }

    /// The tab order a control has from the order its parent's windowed controls were put
    /// in it; only a tab order set otherwise is written.
    static int MadeTabOrder(const TWinControl& control) {
        // Gives -1 without a parent, or when the control is not among its parent's children.
        if (!control.Parent())
            return -1;
        int order = 0;
        for (const TControl* sibling : control.Parent()->ChildControls()) {
            if (sibling == &control)
                return order;
            // Only windowed siblings count: with children Label1, Edit1, Button1 in that order and
            // the label not a TWinControl, Button1's made tab order is 1.
            if (dynamic_cast<const TWinControl*>(sibling))
                ++order;
        }
        return -1;
    }

    static bool TakenFromParent(const TObject& object, const std::string& name) {
        for (const char* taken : kParentTaken)
            if (SameText(name, taken)) {
                // For Font this reads ParentFont; a class without that property or its reader
                // never counts the property as taken.
                const TPropInfo* parent = object.FindProperty(std::string("Parent") + taken);
                return parent && parent->Read && parent->Read(object).AsBoolean();
            }
        return false;
    }

    void WriteProperties(const TObject& live, const TObject* fresh, std::vector<TDescriptionProperty>& out,
                         const std::string& prefix, int depth) {
        const bool component = dynamic_cast<const TComponent*>(&live) != nullptr;
        for (const TPropInfo* info : live.ClassType().Properties()) {
            if (!info->Stored || (component && SameText(info->Name, "Name")) ||
                TakenFromParent(live, info->Name))
                continue;
            if (SameText(info->Name, "TabOrder")) {
                if (const auto* control = dynamic_cast<const TWinControl*>(&live);
                    control && control->TabOrder() == MadeTabOrder(*control))
                    continue;
            }
            // With a baseline whose class does not publish the property, as for one the root's own
            // class adds, nothing is written for it.
            const TPropInfo* freshInfo = fresh ? fresh->FindProperty(info->Name) : nullptr;
            if (fresh && !freshInfo)
                continue;
            // Nested calls pass a prefix, so Style under Font is written as Font.Style.
            const std::string name = prefix + info->Name;
            TDescriptionProperty property;
            property.Name = name;
            switch (info->Kind) {
            case TPropKind::Event: {
                const std::string handler =
                    info->ReadHandlerName ? info->ReadHandlerName(live) : std::string();
                const std::string was = freshInfo && freshInfo->ReadHandlerName
                                            ? freshInfo->ReadHandlerName(*fresh)
                                            : std::string();
                // Handlers are compared by name without regard to case; an unbound handler is
                // never written, even when the baseline has one.
                if (handler.empty() || SameText(handler, was))
                    continue;
                property.Value = Identifier(handler);
                break;
            }
            case TPropKind::Strings: {
                const auto* lines = dynamic_cast<const TStrings*>(info->ReadObject(live));
                const auto* was =
                    freshInfo ? dynamic_cast<const TStrings*>(freshInfo->ReadObject(*fresh)) : nullptr;
                // With a baseline the whole text is compared; without one only a non-empty list is
                // written.
                if (!lines || (was ? lines->Text() == was->Text() : lines->Count() == 0))
                    continue;
                property.Name = name + ".Strings";
                property.Value.Kind = TDescriptionValueKind::List;
                for (int i = 0; i < lines->Count(); ++i) {
                    TDescriptionValue line;
                    line.Kind = TDescriptionValueKind::String;
                    line.Text = lines->Get(i);
                    property.Value.Values.push_back(std::move(line));
                }
                break;
            }
            case TPropKind::Class: {
                const TObject* object = info->ReadObject ? info->ReadObject(live) : nullptr;
                const TObject* was =
                    freshInfo && freshInfo->ReadObject ? freshInfo->ReadObject(*fresh) : nullptr;
                // A reference is written by the target's name; an unnamed target is skipped, and
                // nil is written only when the baseline pointed at a named component and this one
                // points at nothing.
                if (info->ComponentReference) {
                    const auto* target = dynamic_cast<const TComponent*>(object);
                    const auto* wasTarget = dynamic_cast<const TComponent*>(was);
                    const std::string targetName = target ? target->Name() : std::string();
                    const std::string wasName = wasTarget ? wasTarget->Name() : std::string();
                    if (SameText(targetName, wasName) || (target && targetName.empty()))
                        continue;
                    property.Value = Identifier(target ? targetName : "nil");
                    break;
                }
                if (!object)
                    continue;
                if (const auto* collection = dynamic_cast<const TCollection*>(object)) {
                    if (!WriteCollection(*collection, dynamic_cast<const TCollection*>(was), property.Value))
                        continue;
                    break;
                }
                // Sub-properties go straight into out under the dotted prefix, with no entry for
                // the object itself; past kMaxObjectDepth levels they are dropped.
                if (depth < kMaxObjectDepth)
                    WriteProperties(*object, was, out, name + ".", depth + 1);
                continue;
            }
            default: {
                if (!info->Read)
                    continue;
                const Variant value = info->Read(live);
                // Compared as Variants with the baseline's value; with no baseline, or no reader
                // on it, the value is always written.
                if (freshInfo && freshInfo->Read && freshInfo->Read(*fresh) == value)
                    continue;
                property.Value = ToDescription(*info, value);
                break;
            }
            }
            out.push_back(std::move(property));
        }
    }

    static TDescriptionValue ToDescription(const TPropInfo& info, const Variant& value) {
        TDescriptionValue out;
        switch (info.Kind) {
        case TPropKind::Integer: {
            const auto number = value.AsInt64();
            if (info.Idents)
                if (auto ident = info.Idents->ToIdent(static_cast<std::int32_t>(number)))
                    return Identifier(*ident);
            out.Kind = TDescriptionValueKind::Integer;
            out.Integer = number;
            return out;
        }
        case TPropKind::Enumeration:
            return Identifier(info.Enum->NameOf(value.AsInteger()));
        case TPropKind::Boolean:
            return Identifier(value.AsBoolean() ? "True" : "False");
        case TPropKind::Set: {
            out.Kind = TDescriptionValueKind::Set;
            // Bit i stands for the enumeration's value i, so bits 0b101 give its first and third
            // names; only the first 32 values are reached.
            const auto bits = static_cast<std::uint32_t>(value.AsInt64());
            for (int i = 0; i < info.Enum->Count() && i < 32; ++i)
                if (bits & (1u << i))
                    out.Elements.push_back(info.Enum->NameOf(i));
            return out;
        }
        case TPropKind::Float:
            out.Kind = TDescriptionValueKind::Float;
            out.Float = value.AsDouble();
            return out;
        default:
            out.Kind = TDescriptionValueKind::String;
            out.Text = VarToStr(value);
            return out;
        }
    }

    /// The items of a collection with what differs from a new item; false when the
    /// collection holds what a newly made one holds.
    bool WriteCollection(const TCollection& live, const TCollection* was, TDescriptionValue& out) {
        // A new item, made in the newly made component's collection and taken out again.
        auto* scratch = const_cast<TCollection*>(was);
        // The blank item serves as the baseline for every item, so each is written with only what
        // differs from a new item.
        const TCollectionItem* blank = scratch ? scratch->AddItem() : nullptr;
        const auto items = [&](const TCollection& collection, int count) {
            std::vector<TDescriptionItem> written;
            for (int i = 0; i < count; ++i) {
                TDescriptionItem item;
                WriteProperties(*collection.Item(i), blank, item.Properties, "", kMaxObjectDepth);
                written.push_back(std::move(item));
            }
            return written;
        };
        out.Kind = TDescriptionValueKind::Collection;
        out.Items = items(live, live.Count());
        TDescriptionValue before;
        before.Kind = TDescriptionValueKind::Collection;
        if (scratch) {
            // The newly made collection's own items, minus the blank added last, are written the
            // same way for comparison, then the blank is deleted again.
            before.Items = items(*scratch, scratch->Count() - 1);
            scratch->Delete(scratch->Count() - 1);
        }
        // The two are compared as formatted text; with no baseline, before stays empty, so an
        // empty live collection is skipped and any items are written.
        return FormatDescriptionValue(before) != FormatDescriptionValue(out);
    }

    std::map<std::string, TComponent*> fresh_;
};

} // namespace

TDescriptionNode WriteComponentTree(const TComponent& root) {
    // A new writer per call, so newly made components are not kept between writes and are freed
    // when it returns.
    return TWriter().WriteRoot(root);
}

} // namespace vondrel
