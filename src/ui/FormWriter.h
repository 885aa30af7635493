#pragma once

#include "ui/FormDescription.h"

namespace vondrel {

class TComponent;

/// The live component tree of a component, as a description ("object Name: TClass"): the
/// component and the components it owns, each nested in the one it sits in
/// (GetParentComponent), in the order they were made. Each carries the properties that
/// differ from those of a newly made component of its class, in the order the classes
/// publish them; for the root, from a newly made component of the nearest class of its
/// chain that is made by name and reads no description of its own (TForm for a form), so
/// that the tree shows what the descriptions and the code gave it. Not written: the name,
/// properties marked as not stored, a Font, Color, ShowHint, Ctl3D or BiDiMode taken from
/// the parent (ParentFont and its kind are True), handlers not bound by name, references to
/// unnamed components.
TDescriptionNode WriteComponentTree(const TComponent& root);

} // namespace vondrel
