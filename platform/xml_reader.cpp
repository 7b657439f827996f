/*
 * Parses UTF-8 text with pugixml and flattens the node tree into one vector of elements that refer
 * to each other by index. Read makes a single pass with a stack of open element indices, which
 * gives each element its parent and each run of text its owner; Attribute and Find are then linear
 * searches where the first match wins.
 */
#include "platform/xml_reader.h"

#include <algorithm>
#include <pugixml.hpp>

#include "platform/text_lines.h"

const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const XmlAttribute& a : attributes) {
        if (a.name == attributeName) return &a.value;
    }
    return nullptr;
}

bool XmlDocument::Read(std::string_view text) {
    elements.clear();
    error.clear();
    errorLine = 0;
    const TextLines lines(text);
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = parsed.description();
        // The parser's offset is signed, so a negative one is raised to 0 before the cast; it
        // would otherwise become a huge size_t.
        errorLine = lines.LineOf(size_t(std::max<ptrdiff_t>(parsed.offset, 0)));
        return false;
    }
    // A walk without recursion: next in document order is the first child, else the next
    // sibling of the node or of its nearest ancestor that has one.
    std::vector<size_t> open;  // the element index of each open ancestor element
    pugi::xml_node node = xml.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            XmlElement e;
            e.name = node.name();
            e.line = lines.LineOf(size_t(node.offset_debug()));
            e.parent = open.empty() ? XmlElement::NONE : open.back();
            for (pugi::xml_attribute a : node.attributes()) e.attributes.push_back({a.name(), a.value()});
            // elements.size() is the index this element is about to get, so the parent must be
            // told before the push_back below.
            if (e.parent != XmlElement::NONE) elements[e.parent].children.push_back(elements.size());
            elements.push_back(std::move(e));
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && !open.empty()) {
            elements[open.back()].texts.push_back({node.value(), lines.LineOf(size_t(node.offset_debug()))});
        }
        if (node.type() == pugi::node_element && node.first_child()) {
            open.push_back(elements.size() - 1);
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling, popping each element it leaves: in
        // <r><a><b/></a><c/></r> it goes from b up to a, pops a and moves on to c. Past the
        // document node the parent is null, which ends the outer loop.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node && node.type() == pugi::node_element) open.pop_back();
        }
        if (node) node = node.next_sibling();
    }
    return true;
}

size_t XmlDocument::Find(std::string_view elementName) const {
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name == elementName) return i;
    }
    return XmlElement::NONE;
}
