/*
 * Applies a parsed form description to a root component that already exists. TReader checks the
 * root's class and keyword and sets its name, then applies its properties. It then walks nested
 * nodes, creating components from the class registry or finding inherited ones, setting parents
 * and applying properties. Component-valued properties are only recorded during the walk and are
 * written in ResolveReferences once every component exists, so a name can refer to a component
 * described later. Finally CheckFields requires every field the root's class declares to be
 * filled. Every failure is an EFormDescriptionError at the node's or value's position, and a
 * process-wide hook runs only after a read that did not throw.
 */
#include "ui/FormReader.h"

#include "ui/ClassRegistry.h"
#include "ui/Collection.h"
#include "ui/Component.h"
#include "ui/Strings.h"

#include "platform/SysUtils.h"

namespace vondrel {

namespace {

// A function-local static holds the one hook shared by ReadFormDescription and
// SetDescriptionReadHook; it is created on first use.
TDescriptionReadHook& ReadHook() {
    static TDescriptionReadHook hook;
    return hook;
}

// Splits at each dot: "Font.Style" gives {"Font", "Style"}, and a name without dots gives one
// segment. When find returns npos, dot - start is huge, so substr takes the rest of the string.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        segments.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos)
            return segments;
        start = dot + 1;
    }
}

const char* ValueKindText(TDescriptionValueKind kind) {
    switch (kind) {
    case TDescriptionValueKind::Integer:
        return "a number";
    case TDescriptionValueKind::Float:
        return "a floating-point number";
    case TDescriptionValueKind::String:
        return "a text";
    case TDescriptionValueKind::Identifier:
        return "a name";
    case TDescriptionValueKind::Set:
        return "a set";
    case TDescriptionValueKind::List:
        return "a list";
    case TDescriptionValueKind::Collection:
        return "a collection";
    case TDescriptionValueKind::Binary:
        return "binary data";
    }
    return "a value";
}

// Keeps quoted values in messages to 60 characters: a longer text is cut to 57 and "..." is added.
std::string Shown(const TDescriptionValue& value) {
    std::string text = FormatDescriptionValue(value);
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

class TReader {
public:
    TReader(TComponent& root, const TStoredDescription& description)
        : root_(root), fileName_(description.FileName) {}

    // The steps run in a fixed order: checks, name, properties, children, then references, then
    // fields. References must wait for all children, and CheckFields must follow child creation
    // because Create is what fills the fields.
    void Read(const TDescriptionNode& node) {
        if (!SameText(node.ClassName, root_.ClassName()))
            Fail(node.Position, "the description is of " + node.ClassName +
                                    ", the component being made is a " + root_.ClassName());
        // An inline root is refused, and so is a child position on the root.
        if (node.Keyword == TDescriptionKeyword::Inline)
            Fail(node.Position, "a description begins with object or inherited");
        if (node.ChildIndex)
            Fail(node.Position, "the root of a description has no child position");
        if (!node.Name.empty()) {
            try {
                root_.SetName(node.Name);
            } catch (const Exception& error) {
                // Turns the component's own error into one that carries the description's file and
                // position.
                Fail(node.Position, error.Message());
            }
        }
        for (const TDescriptionProperty& property : node.Properties)
            Apply(root_, root_, property);
        for (const TDescriptionNode& child : node.Children)
            ReadChild(child, root_, root_);
        ResolveReferences();
        CheckFields(node);
    }

private:
    // A component-valued assignment waiting for its component to exist. It records the object and
    // property to write, the component the name is searched from, the property path and the name
    // for messages, and the value's position.
    struct Reference {
        TObject* Target;
        const TPropInfo* Info;
        TComponent* From;
        std::string Path;
        std::string Name;
        TDescriptionPosition Position;
    };

    [[noreturn]] void Fail(TDescriptionPosition at, const std::string& what) const {
        throw EFormDescriptionError(fileName_, at, what);
    }

    // An inherited node must name a component that scope already finds, of the same class. Any
    // other node creates one. A component that can have a parent is moved under the enclosing
    // component when it is not there already. One that cannot have a parent may appear only
    // directly under the scope.
    void ReadChild(const TDescriptionNode& node, TComponent& parent, TComponent& scope) {
        if (node.ChildIndex)
            Fail(node.Position, "child positions are not supported");
        TComponent* component = nullptr;
        if (node.Keyword == TDescriptionKeyword::Inherited) {
            if (node.Name.empty())
                Fail(node.Position, "an inherited component is named");
            component = scope.FindComponent(node.Name);
            if (!component)
                Fail(node.Position, "no component named " + node.Name + " was made before to inherit");
            if (!SameText(component->ClassName(), node.ClassName))
                Fail(node.Position,
                     node.Name + " is a " + component->ClassName() + ", not a " + node.ClassName);
        } else {
            component = Create(node, scope);
        }

        if (component->HasParent()) {
            if (component->GetParentComponent() != &parent) {
                try {
                    component->SetParentComponent(&parent);
                } catch (const Exception& error) {
                    Fail(node.Position, error.Message());
                }
            }
        } else if (&parent != &scope) {
            Fail(node.Position, Label(node) + " is a " + node.ClassName +
                                    ", which sits in no other component: it belongs at the top");
        }

        for (const TDescriptionProperty& property : node.Properties)
            Apply(*component, *component, property);
        // An inline component becomes the scope of its own children, so their names are found and
        // created under it; other nodes pass the current scope on.
        TComponent& childScope = node.Keyword == TDescriptionKeyword::Inline ? *component : scope;
        for (const TDescriptionNode& child : node.Children)
            ReadChild(child, *component, childScope);
    }

    static std::string Label(const TDescriptionNode& node) {
        return node.Name.empty() ? "the " + node.ClassName : node.Name;
    }

    // The registered factory is given the scope. The made object must report the class it was
    // registered under, and a component that failed to read its own description stops the read
    // with that failure. A named component made directly in the root's scope also fills the root's
    // field of the same name, if there is one.
    TComponent* Create(const TDescriptionNode& node, TComponent& scope) {
        const TComponentFactory factory = FindComponentClass(node.ClassName);
        if (!factory)
            Fail(node.Position, "unknown class " + node.ClassName);
        TComponent* component = nullptr;
        try {
            component = factory(&scope);
        } catch (const Exception& error) {
            Fail(node.Position, "making a " + node.ClassName + " failed: " + error.Message());
        }
        if (!SameText(component->ClassName(), node.ClassName)) {
            const std::string made = component->ClassName();
            component->Free();
            Fail(node.Position, "the class registered as " + node.ClassName + " makes a " + made);
        }
        // A component that brings a description of its own and could not read it.
        if (const std::exception_ptr failure = component->DescriptionFailure())
            std::rethrow_exception(failure);
        if (!node.Name.empty()) {
            try {
                component->SetName(node.Name);
            } catch (const Exception& error) {
                Fail(node.Position, error.Message());
            }
            // Only components whose scope is the root fill the root's fields; components inside an
            // inline component do not.
            if (&scope == &root_)
                if (const TFieldInfo* field = root_.ClassType().FindField(node.Name);
                    field && !field->Assign(root_, component))
                    Fail(node.Position, "the field " + field->Name + " of " + root_.ClassName() +
                                            " does not take a " + node.ClassName);
        }
        return component;
    }

    /// One assignment to the object (a component, or an item of a collection); references
    /// are looked up from the component.
    void Apply(TObject& object, TComponent& from, const TDescriptionProperty& property) {
        // The walk steps through object properties. For "Font.Style = [fsBold]", Font is found on
        // the component and ReadObject returns the font object, then Style is found on that object
        // and receives the set. SplitPath always yields at least one segment, so info is set after
        // the loop.
        const std::vector<std::string> path = SplitPath(property.Name);
        TObject* target = &object;
        const TPropInfo* info = nullptr;
        for (std::size_t i = 0; i < path.size(); ++i) {
            info = target->FindProperty(path[i]);
            if (!info)
                Fail(property.Position, "unknown property " + property.Name + " of " + object.ClassName());
            const bool last = i + 1 == path.size();
            // "Lines.Strings" stops at Lines when Lines is a strings property, so that written
            // form assigns the lines just as "Lines" alone does.
            if (info->Kind == TPropKind::Strings && i + 2 == path.size() && SameText(path[i + 1], "Strings"))
                break;
            if (last)
                break;
            // Only an embedded object that can be read can be stepped into; a component reference
            // cannot, because the component it names may not exist yet.
            if (info->Kind != TPropKind::Class || info->ComponentReference || !info->ReadObject)
                Fail(property.Position,
                     path[i] + " of " + target->ClassName() + " has no properties of its own");
            TObject* inner = info->ReadObject(*target);
            if (!inner)
                Fail(property.Position, path[i] + " of " + target->ClassName() + " is empty");
            target = inner;
        }

        const TDescriptionValue& value = property.Value;
        switch (info->Kind) {
        case TPropKind::Event:
            BindEvent(*target, *info, property);
            return;
        case TPropKind::Strings:
            AssignStrings(*target, *info, property);
            return;
        case TPropKind::Class:
            // A component reference takes a bare name and is only recorded here; ResolveReferences
            // writes it after all components exist.
            if (info->ComponentReference) {
                if (value.Kind != TDescriptionValueKind::Identifier)
                    Fail(value.Position,
                         property.Name + " names a component, not " + ValueKindText(value.Kind));
                if (!info->Writable)
                    Fail(property.Position,
                         "read-only property " + property.Name + " of " + object.ClassName());
                references_.push_back({target, info, &from, property.Name, value.Text, value.Position});
                return;
            }
            if (value.Kind == TDescriptionValueKind::Collection) {
                AssignCollection(*target, *info, from, property);
                return;
            }
            // An object property takes a collection value or nothing; any other value must be
            // split into assignments to its own properties.
            Fail(property.Position, property.Name + " is an object: its properties are set one by one (" +
                                        property.Name + ".Name = ...)");
        default:
            AssignValue(*target, *info, property);
            return;
        }
    }

    // Converts the written value to a Variant by the property's kind and leaves the final
    // conversion and range checks to Write. An integer property with Idents also takes a name as
    // text, and a float takes an integer. A set is rejoined without blanks, so [biMaximize,
    // biHelp] becomes "[biMaximize,biHelp]".
    void AssignValue(TObject& target, const TPropInfo& info, const TDescriptionProperty& property) {
        const TDescriptionValue& value = property.Value;
        if (!info.Writable || !info.Write)
            Fail(property.Position, "read-only property " + property.Name + " of " + target.ClassName());
        // Never returns, because Fail throws; so each break after expected(...) runs only when a
        // conversion was made.
        const auto expected = [&](const std::string& what) {
            Fail(value.Position,
                 "bad value " + Shown(value) + " for " + property.Name + ": expected " + what);
        };
        Variant converted;
        switch (info.Kind) {
        case TPropKind::Integer:
            if (value.Kind == TDescriptionValueKind::Integer)
                converted = Variant(static_cast<long long>(value.Integer));
            else if (value.Kind == TDescriptionValueKind::Identifier && info.Idents)
                converted = Variant(value.Text);
            else
                expected(info.Idents ? "a number or a name of " + info.Idents->TypeName() : "a number");
            break;
        case TPropKind::Float:
            if (value.Kind == TDescriptionValueKind::Integer)
                converted = Variant(static_cast<double>(value.Integer));
            else if (value.Kind == TDescriptionValueKind::Float)
                converted = Variant(value.Float);
            else
                expected("a number");
            break;
        case TPropKind::Boolean:
            if (value.Kind == TDescriptionValueKind::Identifier && SameText(value.Text, "True"))
                converted = Variant(true);
            else if (value.Kind == TDescriptionValueKind::Identifier && SameText(value.Text, "False"))
                converted = Variant(false);
            else
                expected("True or False");
            break;
        case TPropKind::Enumeration:
            if (value.Kind != TDescriptionValueKind::Identifier)
                expected("a value of " + info.Enum->TypeName());
            converted = Variant(value.Text);
            break;
        case TPropKind::Set: {
            if (value.Kind != TDescriptionValueKind::Set)
                expected("a set of " + info.Enum->TypeName());
            std::string text = "[";
            for (const std::string& element : value.Elements)
                text += (text.size() > 1 ? "," : "") + element;
            converted = Variant(text + "]");
            break;
        }
        case TPropKind::Text:
            if (value.Kind != TDescriptionValueKind::String)
                expected("a text in quotes");
            converted = Variant(value.Text);
            break;
        default:
            expected("a value of another kind");
        }
        try {
            info.Write(target, converted);
        } catch (const Exception& error) {
            Fail(value.Position,
                 "bad value " + Shown(value) + " for " + property.Name + ": " + error.Message());
        }
    }

    // Only a list of quoted texts is taken, and it replaces all existing lines. The strings object
    // is reached through ReadObject and must be a TStrings on a writable property.
    void AssignStrings(TObject& target, const TPropInfo& info, const TDescriptionProperty& property) {
        const TDescriptionValue& value = property.Value;
        std::vector<std::string> lines;
        if (value.Kind == TDescriptionValueKind::List) {
            for (const TDescriptionValue& line : value.Values) {
                if (line.Kind != TDescriptionValueKind::String)
                    Fail(line.Position, "the lines of " + property.Name + " are texts in quotes");
                lines.push_back(line.Text);
            }
        } else {
            Fail(value.Position, "bad value " + Shown(value) + " for " + property.Name +
                                     ": expected a list of texts ('a' 'b')");
        }
        auto* strings = dynamic_cast<TStrings*>(info.ReadObject ? info.ReadObject(target) : nullptr);
        if (!strings || !info.Writable)
            Fail(property.Position, "read-only property " + property.Name + " of " + target.ClassName());
        try {
            // BeginUpdate and EndUpdate bracket the whole replacement, so Clear and the Adds form
            // one update.
            strings->BeginUpdate();
            strings->Clear();
            for (const std::string& line : lines)
                strings->Add(line);
            strings->EndUpdate();
        } catch (const Exception& error) {
            Fail(value.Position, "bad value for " + property.Name + ": " + error.Message());
        }
    }

    // The collection is cleared, then one item is added per written item and filled through Apply
    // with the same from component. Component names inside items are therefore looked up from the
    // component that owns the collection.
    void AssignCollection(TObject& target, const TPropInfo& info, TComponent& from,
                          const TDescriptionProperty& property) {
        auto* collection = dynamic_cast<TCollection*>(info.ReadObject(target));
        if (!collection)
            Fail(property.Position, property.Name + " of " + target.ClassName() + " is not a collection");
        collection->Clear();
        for (const TDescriptionItem& item : property.Value.Items) {
            TCollectionItem* added = collection->AddItem();
            for (const TDescriptionProperty& itemProperty : item.Properties)
                Apply(*added, from, itemProperty);
        }
    }

    // Handlers are always looked up among the root class's published methods and bound to the
    // root, whichever component holds the event. A dotted name or a non-name value is refused. A
    // bad_any_cast from WriteEvent means the method's signature does not fit the event.
    void BindEvent(TObject& target, const TPropInfo& info, const TDescriptionProperty& property) {
        const TDescriptionValue& value = property.Value;
        if (value.Kind != TDescriptionValueKind::Identifier || value.Text.find('.') != std::string::npos)
            Fail(value.Position, property.Name + " names a method, not " + ValueKindText(value.Kind));
        const TMethodInfo* method = root_.ClassType().FindMethod(value.Text);
        if (!method)
            Fail(value.Position, "unknown handler " + value.Text + ": " + root_.ClassName() +
                                     " publishes no method of that name");
        try {
            info.WriteEvent(target, method->BindByName(root_, *method));
        } catch (const std::bad_any_cast&) {
            Fail(value.Position, "the handler " + value.Text + " does not fit the event " + property.Name);
        }
    }

    // Searches the owners of from, nearest first, then the components the root finds, and finally
    // the root's own name. A name known to both an inline component and the root therefore
    // resolves to the inline component's.
    TComponent* FindReferenced(TComponent& from, const std::string& name) const {
        for (TComponent* owner = from.Owner(); owner; owner = owner->Owner())
            if (TComponent* found = owner->FindComponent(name))
                return found;
        if (TComponent* found = root_.FindComponent(name))
            return found;
        if (SameText(root_.Name(), name))
            return &root_;
        return nullptr;
    }

    void ResolveReferences() {
        for (const Reference& reference : references_) {
            TComponent* target = nullptr;
            // "nil" writes a null reference instead of looking for a component of that name.
            if (!SameText(reference.Name, "nil")) {
                target = FindReferenced(*reference.From, reference.Name);
                if (!target)
                    Fail(reference.Position,
                         "no component named " + reference.Name + " for " + reference.Path);
            }
            try {
                reference.Info->WriteObject(*reference.Target, target);
            } catch (const Exception& error) {
                Fail(reference.Position, reference.Name + " cannot be the " + reference.Path + " of " +
                                             reference.Target->ClassName() + ": " + error.Message());
            }
        }
        // Clearing lets a second Read on the same reader start without leftover references.
        references_.clear();
    }

    // Every field the root's class declares must hold a component after the read. A field whose
    // name no component created in the root's scope used fails at the root node's position.
    void CheckFields(const TDescriptionNode& node) {
        for (const TFieldInfo* field : root_.ClassType().OwnFields())
            if (!field->Read(root_))
                Fail(node.Position, "the field " + field->Name + " of " + root_.ClassName() +
                                        " names no component of the description");
    }

    TComponent& root_;
    // Refers to the stored description's file name; ReadFormDescription keeps that description
    // alive through its shared_ptr for as long as the reader exists.
    const std::string& fileName_;
    std::vector<Reference> references_;
};

} // namespace

void ReadFormDescription(TComponent& root, const TFormResource& resource) {
    const std::shared_ptr<const TStoredDescription> description = LoadFormResource(resource);
    // The shared_ptr held above keeps the tree and the file name alive during the whole read.
    TReader(root, *description).Read(description->Tree);
    // Runs only after a read that did not throw, and an empty hook is skipped.
    if (const TDescriptionReadHook& hook = ReadHook())
        hook(root, description->ClassName);
}

// Returns the previous hook so that a caller can restore it; setting an empty hook turns the hook
// off.
TDescriptionReadHook SetDescriptionReadHook(TDescriptionReadHook hook) {
    TDescriptionReadHook previous = std::move(ReadHook());
    ReadHook() = std::move(hook);
    return previous;
}

} // namespace vondrel
