/*
 * Implements the ownership tree of components. Each owner lists the components it owns, each
 * component points to its owner, and names among an owner's components are compared with SameText.
 * Components end through Free: it marks the whole subtree as destroying and then deletes, and the
 * destructor frees owned components and detaches from the owner. A component created under a
 * loading owner starts out loading. AfterConstruction either frees the component and rethrows a
 * description failure found in its tree, or finishes loading bottom-up through LoadedTree.
 */
#include "ui/Component.h"

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/FormReader.h"
#include "ui/Strings.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <cassert>

namespace vondrel {

const TEnumInfo& TEnumTraits<TComponentStateFlag>::Info() {
    static const TEnumInfo info("TComponentStateFlag", {"csLoading", "csReading", "csWriting", "csDestroying",
                                                        "csDesigning", "csUpdating"});
    return info;
}

// Accepts ASCII letters and underscore anywhere, and digits only after the first character.
// "Edit1" passes, while "1Edit" and the empty string fail.
bool IsValidIdent(std::string_view name) noexcept {
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// alive_ is released in Free before the delete.
TComponent::TComponent(TComponent* owner) : alive_(std::make_shared<int>(0)) {
    static const TClassInfo& info = DescribeClass<TComponent>("TComponent", [](TClassBuilder<TComponent>& c) {
        c.Property("Name", &TComponent::Name, &TComponent::SetName);
        c.Property("Tag", &TComponent::Tag, &TComponent::SetTag);
    });
    SetClass(info);
    if (owner) {
        if (owner->Loading())
            state_.Include(csLoading);
        owner->InsertComponent(this);
    }
}

// Each owned component's destructor calls RemoveComponent on this owner, which shrinks
// components_. That is why the loop keeps freeing back() until the list is empty.
TComponent::~TComponent() {
    assert(freeing_ && "components end with Free(), never with delete");
    while (!components_.empty())
        components_.back()->Free();
    if (owner_)
        owner_->RemoveComponent(this);
}

// freeing_ makes a second Free do nothing. MarkDestroying covers the whole subtree first, so owned
// components already carry csDestroying before any of them is deleted.
void TComponent::Free() {
    if (freeing_)
        return;
    freeing_ = true;
    MarkDestroying();
    BeforeDestruction();
    alive_.reset();
    delete this;
}

void TComponent::MarkDestroying() {
    state_.Include(csDestroying);
    for (TComponent* component : components_)
        component->MarkDestroying();
}

// An empty name is always accepted and never checked for clashes. Renaming a component to its own
// name in different case passes, because FindComponent then returns this.
void TComponent::SetName(const std::string& name) {
    if (name == name_)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const noexcept {
    if (!owner_)
        return -1;
    const auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const noexcept {
    if (name.empty())
        return nullptr;
    for (TComponent* component : components_)
        if (SameText(component->name_, name))
            return component;
    return nullptr;
}

// Inserting into the current owner does nothing. A name clash throws before the component leaves
// its old owner, so a failed move leaves it where it was.
void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this)
        return;
    if (!component->name_.empty()) {
        TComponent* other = FindComponent(component->name_);
        if (other)
            throw EComponentError("A component named " + component->name_ + " already exists");
    }
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

// A component not in the list is ignored. ComponentRemoved runs after the owner pointer is already
// cleared.
void TComponent::RemoveComponent(TComponent* component) {
    const auto found = std::find(components_.begin(), components_.end(), component);
    if (found == components_.end())
        return;
    components_.erase(found);
    component->owner_ = nullptr;
    ComponentRemoved(component);
}

// A failure anywhere in the tree frees this component, and with it its whole subtree, then
// rethrows the first failure found depth-first. Loaded runs only when no failure exists.
void TComponent::AfterConstruction() {
    if (const std::exception_ptr failure = DescriptionFailureInTree()) {
        Free();
        std::rethrow_exception(failure);
    }
    if (Loading())
        LoadedTree(*this);
}

void TComponent::SetParentComponent(TComponent* parent) {
    throw EComponentError("A " + ClassName() + " cannot sit in " + (parent ? parent->Name() : "nothing"));
}

std::exception_ptr TComponent::DescriptionFailureInTree() const noexcept {
    if (descriptionFailure_)
        return descriptionFailure_;
    for (const TComponent* component : components_)
        if (std::exception_ptr failure = component->DescriptionFailureInTree())
            return failure;
    return nullptr;
}

// Only the first failure is kept, and later reads are skipped. While loading, the error is only
// stored for AfterConstruction; otherwise the application's handler also gets it.
void TComponent::ReadDescription(const TFormResource& resource) {
    if (descriptionFailure_)
        return;
    try {
        ReadFormDescription(*this, resource);
    } catch (const std::exception& error) {
        descriptionFailure_ = std::current_exception();
        if (!Loading())
            Application().HandleException(error);
    }
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

void TComponent::BeginLoading() {
    state_.Include(csLoading);
}

// Owned components that are still loading finish before their owner. Loaded on the root runs last.
void LoadedTree(TComponent& root) {
    // Copy: Loaded may create or free components.
    const std::vector<TComponent*> owned(root.components_.begin(), root.components_.end());
    for (TComponent* component : owned)
        if (component->Loading())
            LoadedTree(*component);
    root.Loaded();
}

namespace detail {

std::string ComponentReferenceName(const TObject* target) {
    const auto* component = dynamic_cast<const TComponent*>(target);
    return component ? component->Name() : std::string();
}

// Nearer owners are searched first, so a nearer component with the same name wins. A holder that
// is not a component finds nothing.
TObject* ResolveComponentReference(const TObject& from, std::string_view name) {
    // The name is looked for among the components of the root owner (the form), then in
    // the owner chain of the object that holds the reference.
    const auto* component = dynamic_cast<const TComponent*>(&from);
    const TComponent* root = component;
    while (root && root->Owner())
        root = root->Owner();
    for (const TComponent* owner = component ? component->Owner() : nullptr; owner; owner = owner->Owner())
        if (TComponent* found = owner->FindComponent(name))
            return found;
    if (root)
        if (TComponent* found = root->FindComponent(name))
            return found;
    return nullptr;
}

} // namespace detail

} // namespace vondrel
