#pragma once

#include "ui/FormResource.h"

#include <functional>

namespace vondrel {

class TComponent;

/// Reads a form description into a component whose class is being constructed: the root
/// of the description must name that class. Along the class chain each constructor reads
/// its own class's description, the base first; a descendant's description begins with
/// "inherited" and adds components or changes those an ancestor's created.
///
/// - "object Name: TClass" creates a component of a class registered by name
///   (RegisterComponentClass), owned by the root, and sits it in the component it is nested
///   in (SetParentComponent); "inherited Name: TClass" finds a component created before;
///   "inline Name: TClass" creates a component that reads its own description and changes
///   the components of it nested below.
/// - Properties are assigned through the published properties, in the order written; a
///   dotted name reaches into object properties ("Font.Name"), a strings property takes a
///   list ("Items.Strings = ('a' 'b')"), a collection its items ("Columns = < item ... end >").
/// - A property naming a component is resolved after the whole description is read.
/// - An event property names a method the root's class publishes (TClassBuilder::Method);
///   the handler runs the method of that name the root's class finds when it runs, so a
///   descendant's method of the same name replaces it.
/// - A component named like a published field of the root's class is put into that field;
///   every field the class publishes must be filled by the end.
///
/// Raises EFormDescriptionError naming the file, line and column, for a description that
/// does not fit: an unknown class, component, property or handler, a bad value, a component
/// that cannot sit where it is nested. What was read before the error stays with the root.
void ReadFormDescription(TComponent& root, const TFormResource& resource);

/// Called after each description has been read into its component (before the constructor
/// that read it goes on), with the component and the description's class name. Tests and
/// design tools use it to see what the descriptions made. Returns the previous hook.
using TDescriptionReadHook = std::function<void(TComponent& root, const std::string& className)>;
TDescriptionReadHook SetDescriptionReadHook(TDescriptionReadHook hook);

} // namespace vondrel
