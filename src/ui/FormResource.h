#pragma once

#include "ui/FormDescription.h"

#include <memory>
#include <string>
#include <string_view>

namespace vondrel {

/// A form description compiled into a library: the class it describes, the file it was
/// made from (as errors name it) and its text. The build makes one for every description
/// file of a library (see vondrel_add_form_descriptions).
struct TFormResource {
    std::string_view ClassName;
    std::string_view FileName;
    std::string_view Text;
};

/// A description as the component model keeps it once a class has read it.
struct TStoredDescription {
    std::string ClassName;
    std::string FileName;
    std::string Text;
    TDescriptionNode Tree;
};

/// The parsed description of a resource, kept under its class name (the latest one read for
/// a class wins; a copy, so that it outlives a library that is unloaded). Parses the text
/// only when it differs from the one kept. Raises EFormDescriptionError for a text that is
/// not a description.
std::shared_ptr<const TStoredDescription> LoadFormResource(const TFormResource& resource);

/// The description a class has read, by class name without regard to case; nullptr when
/// no component of that class has read one yet.
std::shared_ptr<const TStoredDescription> FindFormDescription(std::string_view className);

} // namespace vondrel
