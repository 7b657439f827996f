/*
 * Turns XML text into a flat list of elements in document order, each with spans over shared
 * tables of attributes, children and texts. Read first counts the markup against a limit, then
 * lets pugixml parse, walks the tree to fill the tables, and ends with Gather, which sets the
 * spans. Attribute values point into the pugixml document that the object keeps, so they last only
 * until the next Read or the object's end.
 */
#include "platform/xml_reader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <pugixml.hpp>


struct XmlDocument::Parsed {
    pugi::xml_document xml;
};

// Defaulted here, below Parsed, because destroying the owned Parsed needs its full definition. A
// move hands over the heap object itself, so views into its text stay good.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// Null means the attribute is absent, which differs from one present with an empty value. Of two
// with the same name the first is found.
const std::string_view* XmlElement::Attribute(std::string_view attributeName) const {
    for (const XmlAttribute& a : attributes) {
        if (a.name == attributeName) return &a.value;
    }
    return nullptr;
}

namespace {

// Line numbers of offsets asked in increasing order (document order), counted on from
// the last one asked: no table of lines is kept.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text(text) {}
    int LineOf(size_t offset) {
        if (offset < at) at = 0, line = 1;  // asked backwards: count again from the start
        offset = std::min(offset, text.size());
        for (; at < offset; ++at) line += text[at] == '\n';
        return line;
    }

private:
    std::string_view text;
    size_t at = 0;
    int line = 1;
};

// Leaves out closing tags, comments, sections and declarations, whose second character is '/', '!'
// or '?'. Bytes from 0x80 up begin a non-ASCII UTF-8 name; the cast is needed because isalpha is
// undefined for negative values.
bool StartsElement(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

// Scans the raw text before pugixml builds any node. "<a><b/></a>" has 2 starts and 3 pieces of
// markup. A '<' inside a comment or CDATA counts too, so the result can exceed the real number of
// elements.
bool XmlDocument::TooMuchMarkup(std::string_view text, size_t maxElements) {
    const size_t maxMarkup = maxElements > SIZE_MAX / 4 ? SIZE_MAX : maxElements * 4;
    size_t starts = 0, markup = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const bool element = at + 1 < text.size() && StartsElement(text[at + 1]);
        starts += element;
        ++markup;
        if (starts > maxElements || markup > maxMarkup) {
            error = starts > maxElements ? "more than " + std::to_string(maxElements) + " elements"
                                         : "more than " + std::to_string(maxMarkup) +
                                               " tags, comments and sections";
            errorLine = LineCounter(text).LineOf(at);
            markupLimit = true;
            return true;
        }
    }
    elements.reserve(starts);
    return false;
}

bool XmlDocument::Read(std::string_view text, size_t maxElements) {
    elements.clear();
    attributeFirst.clear();
    error.clear();
    errorLine = 0;
    markupLimit = false;
    if (TooMuchMarkup(text, maxElements)) return false;
    LineCounter lines(text);
    if (!parsed) parsed = std::make_unique<Parsed>();
    pugi::xml_document& xml = parsed->xml;
    // pugixml parses its own copy, so text need not outlive the call. Naming the encoding rules
    // out a conversion, which keeps its offsets valid in text for the line counter.
    const pugi::xml_parse_result result =
        xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        xml.reset();
        error = result.description();
        errorLine = lines.LineOf(size_t(std::max<ptrdiff_t>(result.offset, 0)));
        return false;
    }
    // A walk without recursion: next in document order is the first child, else the next
    // sibling of the node or of its nearest ancestor that has one. Attributes are read
    // element by element; texts are gathered by element after the walk.
    attributeTable.clear();
    textsRead.clear();
    textOwners.clear();
    open.clear();  // the element index of each open ancestor element
    pugi::xml_node node = xml.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            XmlElement e;
            e.name = node.name();
            e.line = lines.LineOf(size_t(node.offset_debug()));
            e.parent = open.empty() ? XmlElement::NONE : open.back();
            // The spans are made once the tables have stopped growing.
            attributeFirst.push_back(attributeTable.size());
            for (pugi::xml_attribute a : node.attributes()) attributeTable.push_back({a.name(), a.value()});
            elements.push_back(e);
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && !open.empty()) {
            textsRead.push_back({node.value(), lines.LineOf(size_t(node.offset_debug()))});
            textOwners.push_back(open.back());
        }
        if (node.type() == pugi::node_element && node.first_child()) {
            // An index, not a pointer, and always the element just added; its children take it as
            // their parent.
            open.push_back(elements.size() - 1);
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling, closing each element it leaves. After c in
        // "<a><b/><c/></a>" it pops a, passes the document node, which was never pushed, and ends
        // on a null node.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node && node.type() == pugi::node_element) open.pop_back();
        }
        if (node) node = node.next_sibling();
    }
    Gather();
    return true;
}

// Groups children and texts by owner with a counting sort that keeps document order. The attribute
// spans must come first, since attributeFirst is then reused for the offsets.
void XmlDocument::Gather() {
    const std::vector<size_t>& owners = textOwners;
    for (size_t i = 0; i < elements.size(); ++i) {
        const size_t end = i + 1 < elements.size() ? attributeFirst[i + 1] : attributeTable.size();
        elements[i].attributes = {attributeTable.data() + attributeFirst[i], end - attributeFirst[i]};
    }
    // Counts, then each element's run in the tables, filled in document order.
    std::vector<size_t>& offsets = attributeFirst;
    // Counts go one slot up, so the running sum gives each run's start. For "<a><b/><c/></a>" the
    // counts 0 2 0 0 become 0 2 2 2; the root has no parent and takes no place in childTable.
    offsets.assign(elements.size() + 1, 0);
    for (const XmlElement& e : elements) {
        if (e.parent != XmlElement::NONE) ++offsets[e.parent + 1];
    }
    for (size_t i = 0; i < elements.size(); ++i) offsets[i + 1] += offsets[i];
    childTable.resize(offsets.back());
    for (size_t i = 0; i < elements.size(); ++i) {
        const size_t parent = elements[i].parent;
        if (parent != XmlElement::NONE) childTable[offsets[parent]++] = i;
    }
    // Filling moved each start to its run's end, which is the next run's start. Shifting by one
    // restores them, from the back so that no value is overwritten before it is copied.
    for (size_t i = elements.size(); i > 0; --i) offsets[i] = offsets[i - 1];
    offsets[0] = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i].children = {childTable.data() + offsets[i], offsets[i + 1] - offsets[i]};
    }
    offsets.assign(elements.size() + 1, 0);
    for (const size_t owner : owners) ++offsets[owner + 1];
    for (size_t i = 0; i < elements.size(); ++i) offsets[i + 1] += offsets[i];
    textTable.resize(textsRead.size());
    // Texts of nested elements are interleaved as read: "<a>x<b>y</b>z</a>" gives x, y, z, stored
    // here as x, z, y.
    for (size_t t = 0; t < textsRead.size(); ++t) textTable[offsets[owners[t]]++] = textsRead[t];
    for (size_t i = elements.size(); i > 0; --i) offsets[i] = offsets[i - 1];
    offsets[0] = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i].texts = {textTable.data() + offsets[i], offsets[i + 1] - offsets[i]};
    }
    attributeFirst.clear();
}

// The first match in document order, at any depth. Compare the result with NONE before using it as
// an index.
size_t XmlDocument::Find(std::string_view elementName) const {
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name == elementName) return i;
    }
    return XmlElement::NONE;
}
