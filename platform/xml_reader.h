#pragma once
// XmlDocument: an XML text read into plain values for the game's own readers: every
// element in document order with its attributes, its own character data and the line it
// starts on. Reading never throws; a text that is not well-formed gives one error and its
// line. The tree is flat (indices, no nesting of values), so a deeply nested document costs
// no stack. Names, values and texts are views of the document's own parsed copy: they
// stay good until the next Read or the document's end, and reading copies no text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

// A run of character data (plain text or a CDATA section) directly inside an element.
struct XmlText {
    std::string_view value;  // entities replaced, line ends as "\n"
    int line = 1;       // the line its first character is on
};

struct XmlElement {
    static constexpr size_t NONE = size_t(-1);

    // The value of the named attribute; null when the element has none of that name.
    const std::string_view* Attribute(std::string_view name) const;

    std::string_view name;
    int line = 1;                            // the line of its "<"
    size_t parent = NONE;                    // index in the document; NONE at the top
    std::span<const XmlAttribute> attributes;  // in document order
    std::span<const size_t> children;          // child elements' indices, in document order
    std::span<const XmlText> texts;            // its own character data, in document order
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Reads text, replacing what was read before. False when it is not well-formed or
    // holds more than maxElements elements (or four times as many tags, comments and
    // sections of any kind, each of which may cost the parser a node); then Error() says
    // why and ErrorLine() where, and the document holds no element. The count is made
    // before parsing, so a hostile text costs no more than its own size to refuse.
    bool Read(std::string_view text, size_t maxElements = SIZE_MAX);
    const std::string& Error() const { return error; }
    bool MarkupLimitReached() const { return markupLimit; }  // the error is a count
    int ErrorLine() const { return errorLine; }

    // Every element in document order (a parent before its children).
    const std::vector<XmlElement>& Elements() const { return elements; }
    const XmlElement& operator[](size_t index) const { return elements[index]; }
    // The first element named name in document order; XmlElement::NONE when there is none.
    size_t Find(std::string_view name) const;

private:
    // True (with the error) past the bounds; otherwise makes room for the elements.
    bool TooMuchMarkup(std::string_view text, size_t maxElements);

    // Makes every element's children and texts the runs of one table each.
    void Gather();

    struct Parsed;                  // the parser's tree, which the views point into
    std::unique_ptr<Parsed> parsed;
    std::vector<XmlElement> elements;
    // The tables the elements' spans view, kept with their room from one reading to the next.
    std::vector<XmlAttribute> attributeTable;
    std::vector<XmlText> textTable, textsRead;
    std::vector<size_t> childTable, textOwners, open, attributeFirst;
    std::string error;
    int errorLine = 0;
    bool markupLimit = false;
};
