/*
 * Feeds small XML strings to XmlDocument and checks the flat element list that Read builds.
 * Elements sit in document order, and parents, children and Find results are indices into that
 * list, with XmlElement::NONE for no element. Further cases cover text runs, failed reads and very
 * deep nesting.
 */
#include "platform/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Flattens the list to "name@line" entries parted by spaces, so one comparison checks order, names
// and lines together.
std::string Names(const XmlDocument& xml) {
    std::string out;
    for (const XmlElement& e : xml.Elements()) out += (out.empty() ? "" : " ") + std::string(e.name) + "@" + std::to_string(e.line);
    return out;
}

TEST(XmlReaderTest, ElementsInDocumentOrderWithParentsAttributesAndLines) {
    XmlDocument xml;
    ASSERT_TRUE(xml.Read("<?xml version=\"1.0\"?>\n"
                         "<!-- a comment -->\n"
                         "<root a=\"1\" b='x &amp; y'>\n"
                         "  <first><inner/></first>\n"
                         "  <second\n"
                         "     c=\"3\"/>\n"
                         "</root>\n"));
    // An element's line is where its start tag opens: second is at 5 although its attribute c is
    // on 6.
    EXPECT_EQ(Names(xml), "root@3 first@4 inner@4 second@5");
    const XmlElement& root = xml[0];
    EXPECT_EQ(root.parent, XmlElement::NONE);
    ASSERT_EQ(root.attributes.size(), 2u);
    EXPECT_EQ(root.attributes[0].name, "a");
    EXPECT_EQ(root.attributes[1].name, "b");
    ASSERT_NE(root.Attribute("b"), nullptr);
    EXPECT_EQ(*root.Attribute("b"), "x & y");
    EXPECT_EQ(root.Attribute("c"), nullptr);
    // Direct children only: inner, index 2, belongs to first and is absent here.
    EXPECT_EQ(std::vector<size_t>(root.children.begin(), root.children.end()), (std::vector<size_t>{1, 3}));
    EXPECT_EQ(xml[2].parent, 1u);
    EXPECT_EQ(*xml[3].Attribute("c"), "3");
    EXPECT_EQ(xml.Find("second"), 3u);
    EXPECT_EQ(xml.Find("third"), XmlElement::NONE);
}

TEST(XmlReaderTest, TextRunsAndCdataKeepTheirLines) {
    XmlDocument xml;
    ASSERT_TRUE(xml.Read("<layer>a,\r\nb<!-- cut --><![CDATA[<c>\nd]]>\n\n  e &lt;<x/>tail</layer>"));
    const XmlElement& layer = xml[0];
    ASSERT_EQ(layer.texts.size(), 4u);
    EXPECT_EQ(layer.texts[0].value, "a,\nb") << "line ends come as \\n";
    EXPECT_EQ(layer.texts[0].line, 1);
    EXPECT_EQ(layer.texts[1].value, "<c>\nd");
    EXPECT_EQ(layer.texts[1].line, 2);
    EXPECT_EQ(layer.texts[2].value, "\n\n  e <");
    EXPECT_EQ(layer.texts[2].line, 3);
    EXPECT_EQ(layer.texts[3].value, "tail");
    EXPECT_EQ(layer.texts[3].line, 5);
    EXPECT_TRUE(xml[1].texts.empty());
}

TEST(XmlReaderTest, BadTextGivesOneErrorWithItsLineAndNoElements) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"<a>\n<b>\n</a>\n", 3},          // mismatched end tag
        {"<a>\n  <b c=\"1\" d></b></a>", 2},  // attribute without a value
        {"<a>\n\n<b attr=oops/></a>", 3},  // unquoted value
        {"", 1},                           // no element at all
    };
    for (const auto& c : cases) {
        XmlDocument xml;
        // Fills the document first, so the empty list below proves that a failed Read drops
        // earlier elements.
        ASSERT_TRUE(xml.Read("<kept/>"));
        EXPECT_FALSE(xml.Read(c.text)) << c.text;
        EXPECT_FALSE(xml.Error().empty()) << c.text;
        EXPECT_EQ(xml.ErrorLine(), c.line) << c.text;
        EXPECT_TRUE(xml.Elements().empty()) << c.text;
    }
}

TEST(XmlReaderTest, DeepNestingCostsNoStack) {
    // One call per level would mean 200000 nested calls.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<d>";
    for (int i = 0; i < depth; ++i) text += "</d>";
    XmlDocument xml;
    ASSERT_TRUE(xml.Read(text));
    ASSERT_EQ(xml.Elements().size(), size_t(depth));
    EXPECT_EQ(xml[depth - 1].parent, size_t(depth - 2));
}

}  // namespace
