#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vondrel {

class TComponent;
class TObject;

/// The reading of one element of a language file, as a class's own reading sees it.
class ILangRead {
public:
    virtual ~ILangRead() = default;
    /// Makes the element's assignments on the component, attribute by attribute.
    virtual void Read(TComponent& component) const = 0;
};

/// The conversion of a form to traditional Chinese as a class's own conversion sees it.
class ITextConverter {
public:
    virtual ~ITextConverter() = default;
    virtual std::string GBToBig5(std::string_view text) const = 0;
};

/// How localisation treats a class beyond its published properties. A class declares it
/// with its properties (TClassBuilder); each hook holds for the descendants too, until one
/// declares its own. The language reader, the form conversion and the localised base form
/// find them through the class description, so that a class of any layer takes part.
struct TClassLocalisation {
    /// Applies a language element to the component: calls read.Read with whatever it keeps
    /// around it (a combo box its selected item). Without it the element is applied as it
    /// is.
    std::function<void(TComponent& component, const ILangRead& read)> ReadLanguage;
    /// The object an indexed segment of a language path ("Items_2", "Columns_1", name
    /// "Items" or "Columns") reaches from an object of the class; nullptr when none. Without
    /// it the segment reaches the class property of that name.
    std::function<TObject*(TObject& object, std::string_view name, int index)> IndexedItem;
    /// The document element of a language file stands for the component (forms).
    bool TakesDocumentElement = false;
    /// Makes the component draw its own items, so that they show in the interface's font;
    /// run for every converted interface.
    std::function<void(TComponent& component)> OwnerDraw;
    /// What the conversion to traditional Chinese does to the component beyond its published
    /// properties: mostly the texts it keeps elsewhere (list rows, cells, nodes, the texts of
    /// its parts). Run only when the interface converts texts, after the pass over the
    /// published properties.
    std::function<void(TComponent& component, const ITextConverter& converter)> ConvertTexts;
    /// The glyph buttons the component is or holds: each whose glyph has a single image gets
    /// a greyed image for its disabled state.
    std::function<std::vector<TComponent*>(TComponent& component)> GlyphButtons;
};

} // namespace vondrel
