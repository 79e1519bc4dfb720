// The readers that pass over children without a component for each: the
// child elements of one name and the first character data of a node give
// what the walk over every child gives.

#include <string>
#include <utility>
#include <vector>

#include "CATIDOMText.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATXMLDOMCounter.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

const char kChildren[] =
    "<r xmlns:p=\"urn:p\" xmlns=\"urn:default\">\n"
    "  <a n=\"1\"/>text<p:a n=\"2\"/><!--c--><a n=\"3\"><a n=\"nested\"/></a>\n"
    "  <b n=\"4\"><a n=\"5\"/></b><p:b n=\"6\"/><\xC3\xA4 n=\"7\"/><a n=\"8\">&amp;</a><pa n=\"9\"/>\n"
    "</r>";

// The direct child elements named iName, by the walk over every child.
std::vector<std::string> ChildrenByWalk(const CATIDOMElement_var& iParent, const CATUnicodeString& iName) {
  std::vector<std::string> found;
  CATIDOMNodeList_var children;
  EXPECT_EQ(S_OK, iParent->GetChildNodes(children));
  for (unsigned int i = 0; i < Length(children); ++i) {
    CATIDOMElement_var element = Item(children, i);
    if (!element) continue;
    CATUnicodeString tag;
    EXPECT_EQ(S_OK, element->GetTagName(tag));
    if (tag == iName) found.push_back(Attr(element, "n"));
  }
  return found;
}

std::vector<std::string> ChildrenByName(const CATIDOMElement_var& iParent, const CATUnicodeString& iName) {
  std::vector<std::string> found;
  CATIDOMNodeList_var list;
  EXPECT_EQ(S_OK, iParent->GetChildElementsByTagName(iName, list));
  EXPECT_TRUE(!!list);
  for (unsigned int i = 0; i < Length(list); ++i) {
    CATIDOMElement_var element = Item(list, i);
    EXPECT_TRUE(!!element);
    if (!!element) found.push_back(Attr(element, "n"));
  }
  return found;
}

// The first character data of a node, by the walk over its children.
bool FirstTextByWalk(const CATIDOMNode_var& iNode, CATUnicodeString& oText) {
  oText.Reset();
  CATIDOMNode_var child;
  EXPECT_EQ(S_OK, iNode->GetFirstChild(child));
  while (!!child) {
    unsigned short type = 0;
    EXPECT_EQ(S_OK, child->GetNodeType(type));
    if (type == CATIDOMNode::TEXT_NODE || type == CATIDOMNode::CDATA_SECTION_NODE) {
      EXPECT_EQ(S_OK, child->GetNodeValue(oText));
      return true;
    }
    CATIDOMNode_var next;
    EXPECT_EQ(S_OK, child->GetNextSibling(next));
    child = next;
  }
  return false;
}

// Every node of the tree below iNode, iNode included, in document order.
void Collect(const CATIDOMNode_var& iNode, std::vector<CATIDOMNode_var>& oNodes) {
  oNodes.push_back(iNode);
  CATIDOMNode_var child;
  EXPECT_EQ(S_OK, iNode->GetFirstChild(child));
  while (!!child) {
    Collect(child, oNodes);
    CATIDOMNode_var next;
    EXPECT_EQ(S_OK, child->GetNextSibling(next));
    child = next;
  }
}

}  // namespace

TEST(XMLDOMReads, ChildElementsOfANameAreThoseOfTheWalkOverEveryChild) {
  CATIDOMDocument_var doc = ParseText(kChildren);
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  struct Case {
    CATUnicodeString name;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a", {"1", "3", "8"}},  // direct children only, never the nested ones
      {"p:a", {"2"}},          // the prefix as written
      {"b", {"4"}},
      {"p:b", {"6"}},
      {"\xC3\xA4", {"7"}},  // a name beyond ASCII
      {"pa", {"9"}},        // no prefix that a plain name could be cut from
      {"p", {}},
      {"p:", {}},
      {":a", {}},
      {"A", {}},  // letter case counts
      {"*", {}},  // no wildcard among children
      {"", {}},
      {CATUnicodeString(std::u16string_view(u"a\0", 2)), {}},  // a name holding U+0000 names nothing
      {"c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.ConvertToStdString());
    EXPECT_EQ(ChildrenByName(root, c.name), c.expected);
    EXPECT_EQ(ChildrenByWalk(root, c.name), c.expected);
  }
  // Below an element without children, and below a text-only element.
  EXPECT_TRUE(ChildrenByName(CATIDOMElement_var(Item(ByTag(root, "b"), 0)), "x").empty());
  EXPECT_TRUE(ChildrenByName(CATIDOMElement_var(Item(ByTag(root, "pa"), 0)), "a").empty());
}

TEST(XMLDOMReads, ChildElementsOfANameAreASnapshotOfTheSameComponents) {
  CATIDOMDocument_var doc = ParseText(kChildren);
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  CATIDOMNodeList_var list;
  ASSERT_EQ(S_OK, root->GetChildElementsByTagName("a", list));
  ASSERT_EQ(3u, Length(list));
  // The same component as any other road gives.
  CATIDOMNode_var first;
  ASSERT_EQ(S_OK, root->GetFirstChild(first));
  CATIDOMNode_var second;
  ASSERT_EQ(S_OK, first->GetNextSibling(second));
  EXPECT_TRUE(Item(list, 0) == second);
  // Removing a listed child and adding one later changes nothing in the list.
  ASSERT_EQ(S_OK, root->RemoveChild(Item(list, 1)));
  CATIDOMElement_var added;
  ASSERT_EQ(S_OK, doc->CreateElement("a", added));
  ASSERT_EQ(S_OK, root->AppendChild(added));
  EXPECT_EQ(3u, Length(list));
  EXPECT_EQ("3", Attr(CATIDOMElement_var(Item(list, 1)), "n"));
  // A new list sees the tree as it is now.
  EXPECT_EQ(ChildrenByName(root, "a"), (std::vector<std::string>{"1", "8", ""}));
}

TEST(XMLDOMReads, FirstCharacterDataIsThatOfTheWalkOverTheChildren) {
  const char kTexts[] =
      "<r>"
      "<t>plain</t>"
      "<e>Gr\xC3\xBC\xC3\x9F" "e &amp;lt; &#x263A; &lt;x&gt;</e>"
      "<c><![CDATA[x &amp; <y>]]></c>"
      "<m><!--note--><k/>after<![CDATA[cd]]>tail</m>"
      "<s>one<k/>two</s>"
      "<x><k/><k/></x>"
      "<n/>"
      "<w>  </w>"
      "<q><![CDATA[]]>next</q>"
      "</r>";
  CATIDOMDocument_var doc = ParseText(kTexts);
  ASSERT_TRUE(!!doc);
  // Edited texts read as they are now: data appended, a value replaced, a
  // text put in front.
  CATIDOMNode_var tChild;
  ASSERT_EQ(S_OK, CATIDOMNode_var(Item(ByTag(doc, "s"), 0))->GetFirstChild(tChild));
  CATIDOMText_var sText = tChild;
  ASSERT_TRUE(!!sText);
  ASSERT_EQ(S_OK, sText->AppendData(" & more"));
  CATIDOMText_var front;
  ASSERT_EQ(S_OK, doc->CreateTextNode("front <", front));
  CATIDOMElement_var x = Item(ByTag(doc, "x"), 0);
  CATIDOMNode_var xFirst;
  ASSERT_EQ(S_OK, x->GetFirstChild(xFirst));
  ASSERT_EQ(S_OK, x->InsertBefore(front, xFirst));

  std::vector<CATIDOMNode_var> nodes;
  Collect(doc, nodes);
  CATIDOMAttr_var attr;
  CATIDOMDocument_var attrs = ParseText("<r a=\"v\">text</r>");
  ASSERT_EQ(S_OK, Root(attrs)->GetAttributeNode("a", attr));
  nodes.push_back(attr);  // an attribute shows no children
  nodes.push_back(attrs);
  size_t found = 0;
  for (const CATIDOMNode_var& node : nodes) {
    SCOPED_TRACE(Name(node));
    CATUnicodeString byWalk;
    const bool walkFound = FirstTextByWalk(node, byWalk);
    CATUnicodeString read("left over");
    CATBoolean readFound = TRUE;
    ASSERT_EQ(S_OK, node->GetFirstCharacterData(read, readFound));
    EXPECT_EQ(walkFound, readFound == TRUE);
    EXPECT_EQ(byWalk.ConvertToStdString(), read.ConvertToStdString());
    if (walkFound) ++found;
  }
  EXPECT_EQ(found, 8u);  // every element above but the empty one
  // The values themselves: decoded once, CDATA literal, the first text only.
  struct Case {
    const char* tag;
    const char* text;
  };
  const Case cases[] = {
      {"t", "plain"},
      {"e", "Gr\xC3\xBC\xC3\x9F" "e &lt; \xE2\x98\xBA <x>"},
      {"c", "x &amp; <y>"},
      {"m", "after"},
      {"s", "one & more"},
      {"x", "front <"},
      {"n", ""},
      {"w", "  "},
      {"q", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    CATUnicodeString read;
    CATBoolean readFound = FALSE;
    ASSERT_EQ(S_OK, CATIDOMNode_var(Item(ByTag(doc, c.tag), 0))->GetFirstCharacterData(read, readFound));
    EXPECT_EQ(c.text, read.ConvertToStdString());
  }
  CATUnicodeString root;
  CATBoolean rootFound = TRUE;
  ASSERT_EQ(S_OK, Root(attrs)->GetFirstCharacterData(root, rootFound));
  EXPECT_TRUE(rootFound);
  EXPECT_EQ("text", root.ConvertToStdString());
}

namespace {

const char kChildValues[] =
    "<r xmlns:p=\"urn:p\">"
    "<a k=\"1\" n=\"x\"/>text<a k=\"2\" n=\"a&amp;b\"/><!--c--><a k=\"3\" n=\"\xC3\xA4\"/>"
    "<a k=\"4\" n=\"ab\"><a k=\"nested\" n=\"x\"/></a><a k=\"5\" n=\"\"/><a k=\"6\"/>"
    "<p:a k=\"7\" n=\"x\"/><b k=\"8\" n=\"x\"/><a k=\"9\" p:n=\"x\" \xC3\xA4=\"y\" xmlns:q=\"urn:q\"/>"
    "<a k=\"10\" n=\"x&#10;y\"/><a k=\"11\" n=\"x\"/>"
    "</r>";

// The keys of the direct children named iName whose attribute reads iValue,
// by GetChildElementsByTagName and GetAttribute.
std::vector<std::string> ChildrenByAttributeRead(const CATIDOMElement_var& iParent, const CATUnicodeString& iName,
                                                 const CATUnicodeString& iAttr, const CATUnicodeString& iValue) {
  std::vector<std::string> found;
  CATIDOMNodeList_var list;
  EXPECT_EQ(S_OK, iParent->GetChildElementsByTagName(iName, list));
  for (unsigned int i = 0; i < Length(list); ++i) {
    CATIDOMElement_var element = Item(list, i);
    CATUnicodeString value;
    EXPECT_EQ(S_OK, element->GetAttribute(iAttr, value));
    if (value == iValue) found.push_back(Attr(element, "k"));
  }
  return found;
}

}  // namespace

// The children of a name whose attribute has a value are those that
// GetAttribute reads it from, appended after what the list held, as the
// components any other road gives.
TEST(XMLDOMReads, ChildElementsOfAnAttributeValueAreThoseGetAttributeReadsItFrom) {
  CATIDOMDocument_var doc = ParseText(kChildValues);
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  struct Case {
    CATUnicodeString name, attr, value;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a", "n", "x", {"1", "11"}},                // direct children of the tag only
      {"a", "n", "a&b", {"2"}},                    // the value as decoded
      {"a", "n", "a&amp;b", {}},                   // never as written
      {"a", "n", "\xC3\xA4", {"3"}},             // beyond ASCII
      {"a", "n", "a", {}},                         // a value that begins another
      {"a", "n", "abc", {}},                       // longer than the one held
      {"a", "n", "AB", {}},                        // letter case counts
      {"a", "n", "x\ny", {"10"}},                 // a character reference
      {"a", "n", "", {"5", "6", "9"}},             // empty, or no such attribute
      {"a", "p:n", "x", {"9"}},                    // a prefixed name as written
      {"a", "\xC3\xA4", "y", {"9"}},             // a name beyond ASCII
      {"a", "xmlns:q", "urn:q", {"9"}},            // a declaration, as GetAttribute reads it
      {"p:a", "n", "x", {"7"}},
      {"b", "k", "8", {"8"}},
      {"c", "n", "x", {}},
      {"a", CATUnicodeString(std::u16string_view(u"n\0", 2)), "x", {}},  // a name holding U+0000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.ConvertToStdString() + " " + c.attr.ConvertToStdString() + "=" + c.value.ConvertToStdString());
    EXPECT_EQ(ChildrenByAttributeRead(root, c.name, c.attr, c.value), c.expected);
    CATListValCATBaseUnknown_var found;
    found.Append(CATBaseUnknown_var(root));
    ASSERT_EQ(S_OK, root->AppendChildElementsByAttribute(c.name, c.attr, c.value, found));
    ASSERT_EQ(static_cast<int>(c.expected.size()) + 1, found.Size());
    EXPECT_TRUE(CATIDOMElement_var(found[1]) == root);
    std::vector<std::string> keys;
    for (int i = 2; i <= found.Size(); ++i) keys.push_back(Attr(CATIDOMElement_var(found[i]), "k"));
    EXPECT_EQ(keys, c.expected);
  }
  // The components are those of the other roads.
  CATListValCATBaseUnknown_var found;
  ASSERT_EQ(S_OK, root->AppendChildElementsByAttribute("a", "k", "1", found));
  ASSERT_EQ(1, found.Size());
  CATIDOMNode_var first;
  ASSERT_EQ(S_OK, root->GetFirstChild(first));
  EXPECT_TRUE(CATIDOMNode_var(found[1]) == first);
}

// The readers count the children they pass as the walks they stand for.
TEST(XMLDOMReads, TheReadersCountTheChildrenTheyPass) {
  CATIDOMDocument_var doc = ParseText("<r><a/>x<b/><a/>y</r>");
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  const bool bWas = CATXMLDOMCounter::SetCounting(true);
  CATXMLDOMCounter::Reset();
  CATIDOMNodeList_var list;
  ASSERT_EQ(S_OK, root->GetChildElementsByTagName("a", list));
  EXPECT_EQ(5u, CATXMLDOMCounter::NodesVisited());
  CATXMLDOMCounter::Reset();
  CATListValCATBaseUnknown_var matching;
  ASSERT_EQ(S_OK, root->AppendChildElementsByAttribute("a", "n", "1", matching));
  EXPECT_EQ(5u, CATXMLDOMCounter::NodesVisited());
  CATXMLDOMCounter::Reset();
  CATUnicodeString text;
  CATBoolean found = FALSE;
  ASSERT_EQ(S_OK, root->GetFirstCharacterData(text, found));
  EXPECT_EQ(2u, CATXMLDOMCounter::NodesVisited());  // as GetFirstChild and one GetNextSibling
  CATXMLDOMCounter::Reset();
  ASSERT_EQ(S_OK, CATIDOMNode_var(Item(list, 0))->GetFirstCharacterData(text, found));
  EXPECT_EQ(0u, CATXMLDOMCounter::NodesVisited());
  EXPECT_FALSE(found);
  CATXMLDOMCounter::SetCounting(bWas);
}

// A list reads the attributes and the first character data of its nodes as
// the nodes' own components read them, and counts the same.
TEST(XMLDOMReads, AListReadsItsNodesAsTheirComponentsDo) {
  const char kEntries[] =
      "<r xmlns:p=\"urn:p\">"
      "<v name=\"KdnVersion\">A.1</v>"
      "<v name=\"a &amp;amp; b\" p:x=\"1\">x &amp;lt; y</v>"
      "<!--c-->loose"
      "<v>no name<k/></v>"
      "<v name=\"\"><![CDATA[&amp;]]></v>"
      "<v name=\"Gr\xC3\xBC\xC3\x9F" "e\" xmlns:q=\"urn:q\"/>"
      "<w name=\"other\"><k/>late</w>"
      "</r>";
  CATIDOMDocument_var doc = ParseText(kEntries);
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  CATIDOMNodeList_var entries, children, all;
  ASSERT_EQ(S_OK, root->GetChildElementsByTagName("v", entries));
  ASSERT_EQ(S_OK, root->GetChildNodes(children));
  ASSERT_EQ(S_OK, root->GetElementsByTagName("*", all));
  const CATUnicodeString names[] = {"name", "p:x", "x", "xmlns:q", "xmlns:p", "missing", ""};
  const bool bWas = CATXMLDOMCounter::SetCounting(true);
  for (const CATIDOMNodeList_var& list : {entries, children, all}) {
    const unsigned int length = Length(list);
    for (unsigned int i = 0; i < length; ++i) {
      CATIDOMNode_var node = Item(list, i);
      SCOPED_TRACE(Name(node) + " " + std::to_string(i));
      CATIDOMElement_var element = node;
      for (const CATUnicodeString& name : names) {
        CATUnicodeString read("left over");
        const HRESULT hr = list->GetItemAttribute(i, name, read);
        if (!element) {
          EXPECT_EQ(E_NOINTERFACE, hr);
          EXPECT_EQ("", read.ConvertToStdString());
          continue;
        }
        EXPECT_EQ(S_OK, hr);
        CATUnicodeString expected;
        ASSERT_EQ(S_OK, element->GetAttribute(name, expected));
        EXPECT_EQ(expected.ConvertToStdString(), read.ConvertToStdString());
      }
      CATXMLDOMCounter::Reset();
      CATUnicodeString expected;
      CATBoolean expectedFound = FALSE;
      ASSERT_EQ(S_OK, node->GetFirstCharacterData(expected, expectedFound));
      const unsigned long long expectedCount = CATXMLDOMCounter::NodesVisited();
      CATXMLDOMCounter::Reset();
      CATUnicodeString read("left over");
      CATBoolean readFound = !expectedFound;
      ASSERT_EQ(S_OK, list->GetItemFirstCharacterData(i, read, readFound));
      EXPECT_EQ(expectedCount, CATXMLDOMCounter::NodesVisited());
      EXPECT_EQ(expectedFound, readFound);
      EXPECT_EQ(expected.ConvertToStdString(), read.ConvertToStdString());
    }
    // Past the end: refused, the outputs empty.
    CATUnicodeString value("left over");
    EXPECT_EQ(E_INVALIDARG, list->GetItemAttribute(length, "name", value));
    EXPECT_EQ("", value.ConvertToStdString());
    value = "left over";
    CATBoolean found = TRUE;
    EXPECT_EQ(E_INVALIDARG, list->GetItemFirstCharacterData(length, value, found));
    EXPECT_EQ("", value.ConvertToStdString());
    EXPECT_FALSE(found);
  }
  CATXMLDOMCounter::SetCounting(bWas);
  // The texts themselves: decoded once, CDATA literal.
  struct Case {
    unsigned int index;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {0, "KdnVersion", "A.1"},
      {1, "a &amp; b", "x &lt; y"},
      {2, "", "no name"},
      {3, "", "&amp;"},
      {4, "Gr\xC3\xBC\xC3\x9F" "e", ""},
  };
  ASSERT_EQ(5u, Length(entries));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CATUnicodeString name, text;
    CATBoolean found = FALSE;
    ASSERT_EQ(S_OK, entries->GetItemAttribute(c.index, "name", name));
    ASSERT_EQ(S_OK, entries->GetItemFirstCharacterData(c.index, text, found));
    EXPECT_EQ(c.name, name.ConvertToStdString());
    EXPECT_EQ(c.text, text.ConvertToStdString());
  }
}

// The children's attribute and first character data read in one walk are
// what the list of those children reads, in its order, counted the same; a
// failing receiver ends the walk with its result.
TEST(XMLDOMReads, ChildTextsReadInOneWalkAsTheListReadsThem) {
  const char kEntries[] =
      "<r xmlns:p=\"urn:p\">"
      "<v name=\"KdnVersion\">A.1</v>"
      "<v name=\"a &amp;amp; b\" p:x=\"1\">x &amp;lt; y</v>"
      "<!--c-->loose"
      "<v>no name<k/></v>"
      "<v name=\"\"><![CDATA[&amp;]]></v>"
      "<v name=\"Gr\xC3\xBC\xC3\x9F" "e\" xmlns:q=\"urn:q\" \xC3\xA4=\"\xC3\xB6\"/>"
      "<p:v name=\"prefixed\">no</p:v>"
      "<v name=\"late\"><!--c--><k/>late text</v>"
      "<w name=\"other\"><k/>late</w>"
      "</r>";
  CATIDOMDocument_var doc = ParseText(kEntries);
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  struct Read {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<bool> found;
  };
  struct Receiver : CATIDOMChildElementTexts {
    Read* pRead = nullptr;
    size_t uFailAt = 1000;
    HRESULT Take(const char* iAttr, size_t iAttrBytes, const char* iText, size_t iTextBytes) override {
      if (pRead->texts.size() == uFailAt) return E_ABORT;
      pRead->texts.emplace_back(std::string(iAttr, iAttrBytes), iText ? std::string(iText, iTextBytes) : "");
      pRead->found.push_back(iText != nullptr);
      return S_OK;
    }
  };
  const bool bWas = CATXMLDOMCounter::SetCounting(true);
  for (const CATUnicodeString& tag : {CATUnicodeString("v"), CATUnicodeString("p:v"), CATUnicodeString("w"),
                                      CATUnicodeString("\xC3\xA4"), CATUnicodeString("none")}) {
    for (const CATUnicodeString& attr : {CATUnicodeString("name"), CATUnicodeString("p:x"),
                                         CATUnicodeString("xmlns:q"), CATUnicodeString("\xC3\xA4"),
                                         CATUnicodeString("missing"), CATUnicodeString("")}) {
      SCOPED_TRACE(tag.ConvertToStdString() + " " + attr.ConvertToStdString());
      // What the list reads, and what that counts.
      CATXMLDOMCounter::Reset();
      CATIDOMNodeList_var list;
      ASSERT_EQ(S_OK, root->GetChildElementsByTagName(tag, list));
      Read expected;
      for (unsigned int i = 0; i < Length(list); ++i) {
        CATUnicodeString value, text;
        CATBoolean found = FALSE;
        ASSERT_EQ(S_OK, list->GetItemAttribute(i, attr, value));
        ASSERT_EQ(S_OK, list->GetItemFirstCharacterData(i, text, found));
        expected.texts.emplace_back(value.ConvertToStdString(), text.ConvertToStdString());
        expected.found.push_back(found != FALSE);
      }
      const unsigned long long expectedCount = CATXMLDOMCounter::NodesVisited();
      CATXMLDOMCounter::Reset();
      Read read;
      Receiver receiver;
      receiver.pRead = &read;
      ASSERT_EQ(S_OK, root->ReadChildElementTexts(tag, attr, receiver));
      EXPECT_EQ(expectedCount, CATXMLDOMCounter::NodesVisited());
      EXPECT_EQ(expected.texts, read.texts);
      EXPECT_EQ(expected.found, read.found);
    }
  }
  CATXMLDOMCounter::SetCounting(bWas);
  // A receiver's failure ends the walk: nothing is read after it.
  Read read;
  Receiver receiver;
  receiver.pRead = &read;
  receiver.uFailAt = 2;
  EXPECT_EQ(E_ABORT, root->ReadChildElementTexts("v", "name", receiver));
  EXPECT_EQ(2u, read.texts.size());
}

// Attribute values read as the tree holds them however many there are, how
// often they repeat and however long they are, before and after a change.
TEST(XMLDOMReads, AttributeValuesReadAsTheTreeHoldsThem) {
  std::string text = "<r>";
  std::vector<std::string> values;
  for (int i = 0; i < 5000; ++i) {
    // Repeated names, distinct ones beyond any room kept for them, long
    // ones, texts beyond ASCII and a decoded reference.
    std::string value = i % 3 == 0   ? "CatiaFileName"
                        : i % 3 == 1 ? "v" + std::to_string(i)
                                     : std::string(60 + i % 10, 'x') + std::to_string(i);
    if (i % 7 == 0) value += "\xC3\xA4";
    values.push_back(i % 11 == 0 ? value + "&" : value);
    text += "<v name=\"" + (i % 11 == 0 ? value + "&amp;" : value) + "\"/>";
  }
  text += "</r>";
  CATIDOMDocument_var doc = ParseText(text.c_str());
  ASSERT_TRUE(!!doc);
  CATIDOMNodeList_var entries;
  ASSERT_EQ(S_OK, Root(doc)->GetChildElementsByTagName("v", entries));
  ASSERT_EQ(values.size(), Length(entries));
  for (int round = 0; round < 2; ++round) {
    for (unsigned int i = 0; i < values.size(); ++i) {
      CATUnicodeString byList, byElement, byNode;
      ASSERT_EQ(S_OK, entries->GetItemAttribute(i, "name", byList));
      CATIDOMElement_var element = Item(entries, i);
      ASSERT_EQ(S_OK, element->GetAttribute("name", byElement));
      CATIDOMAttr_var attr;
      ASSERT_EQ(S_OK, element->GetAttributeNode("name", attr));
      ASSERT_EQ(S_OK, attr->GetValue(byNode));
      ASSERT_EQ(values[i], byList.ConvertToStdString()) << i;
      ASSERT_EQ(values[i], byElement.ConvertToStdString()) << i;
      ASSERT_EQ(values[i], byNode.ConvertToStdString()) << i;
    }
    // Changed values read as changed; a text read before stays as it was.
    CATUnicodeString before;
    ASSERT_EQ(S_OK, entries->GetItemAttribute(0, "name", before));
    const std::string valueBefore = values[0];
    for (unsigned int i = 0; i < values.size(); i += 2) {
      values[i] = i % 4 == 0 ? "CatiaFileName" : "changed" + std::to_string(i);
      ASSERT_EQ(S_OK, CATIDOMElement_var(Item(entries, i))->SetAttribute("name", values[i].c_str()));
    }
    EXPECT_EQ(valueBefore, before.ConvertToStdString());
  }
}
