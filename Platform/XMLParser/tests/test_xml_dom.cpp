// Reading, identity, order, editing and lifetime of DOM documents.

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

const char kResponse[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<response>\n"
    "  <function name=\"query\">\n"
    "    <o key=\"1\"><a name=\"n\">Gr\xC3\xBC\xC3\x9F" "e &amp;lt; &#x263A;</a></o>\n"
    "    <!-- note -->\n"
    "    <o key=\"2\"><a name=\"n\"><![CDATA[x &amp; <y>]]></a><o key=\"2.1\"/></o>\n"
    "  </function>\n"
    "  <o key=\"3\"/>\n"
    "</response>\n";

std::vector<std::string> Keys(const CATIDOMNodeList_var& iList) {
  std::vector<std::string> keys;
  for (unsigned int i = 0; i < Length(iList); ++i) keys.push_back(Attr(CATIDOMElement_var(Item(iList, i)), "key"));
  return keys;
}

std::vector<unsigned short> Types(const CATIDOMNodeList_var& iList) {
  std::vector<unsigned short> types;
  for (unsigned int i = 0; i < Length(iList); ++i) {
    unsigned short t = 0;
    EXPECT_EQ(S_OK, Item(iList, i)->GetNodeType(t));
    types.push_back(t);
  }
  return types;
}

}  // namespace

TEST(XMLDOMRead, ValuesAreDecodedExactlyOnce) {
  CATIDOMDocument_var doc = ParseText(kResponse);
  ASSERT_TRUE(!!doc);
  CATIDOMNodeList_var values = ByTag(doc, "a");
  ASSERT_EQ(2u, Length(values));
  // "&amp;lt;" reads as "&lt;" (one level), a character reference as the character.
  EXPECT_EQ("Gr\xC3\xBC\xC3\x9F" "e &lt; \xE2\x98\xBA", CharData(Item(values, 0)));
  // CDATA is taken literally.
  EXPECT_EQ("x &amp; <y>", CharData(Item(values, 1)));

  CATIDOMDocument_var attrs = ParseText("<r a=\"&lt;&amp;amp;&quot;&#10;\" b='' />");
  ASSERT_TRUE(!!attrs);
  EXPECT_EQ("<&amp;\"\n", Attr(Root(attrs), "a"));
  // Missing and empty attributes both read as empty text; HasAttribute tells them apart.
  EXPECT_EQ("", Attr(Root(attrs), "b"));
  EXPECT_EQ("", Attr(Root(attrs), "missing"));
  CATBoolean has = FALSE;
  EXPECT_EQ(S_OK, Root(attrs)->HasAttribute("b", has));
  EXPECT_TRUE(has);
  EXPECT_EQ(S_OK, Root(attrs)->HasAttribute("missing", has));
  EXPECT_FALSE(has);
  CATIDOMAttr_var node;
  EXPECT_EQ(S_OK, Root(attrs)->GetAttributeNode("missing", node));
  EXPECT_TRUE(node == NULL_var);
}

TEST(XMLDOMRead, ChildNodesKeepWhitespaceCommentsAndOrder) {
  CATIDOMDocument_var doc = ParseText(kResponse);
  CATIDOMElement_var function = First(doc, "function");
  CATIDOMNodeList_var children;
  ASSERT_EQ(S_OK, function->GetChildNodes(children));
  const std::vector<unsigned short> expected = {CATIDOMNode::TEXT_NODE,    CATIDOMNode::ELEMENT_NODE,
                                                CATIDOMNode::TEXT_NODE,    CATIDOMNode::COMMENT_NODE,
                                                CATIDOMNode::TEXT_NODE,    CATIDOMNode::ELEMENT_NODE,
                                                CATIDOMNode::TEXT_NODE};
  EXPECT_EQ(expected, Types(children));
  EXPECT_EQ("#text", Name(Item(children, 0)));
  EXPECT_EQ("#comment", Name(Item(children, 3)));
  CATIDOMNode_var past;
  EXPECT_EQ(E_INVALIDARG, children->Item(Length(children), past));
  EXPECT_TRUE(past == NULL_var);

  // Siblings walk the same way.
  CATIDOMNode_var first, next;
  ASSERT_EQ(S_OK, function->GetFirstChild(first));
  ASSERT_EQ(S_OK, first->GetNextSibling(next));
  EXPECT_TRUE(next == Item(children, 1));
}

TEST(XMLDOMRead, ElementsByTagNameInDocumentOrder) {
  CATIDOMDocument_var doc = ParseText(kResponse);
  // Nested elements come in the order of their start tags.
  EXPECT_EQ((std::vector<std::string>{"1", "2", "2.1", "3"}), Keys(ByTag(doc, "o")));
  // From an element: its descendants only, never itself.
  CATIDOMElement_var second = CATIDOMElement_var(Item(ByTag(doc, "o"), 1));
  EXPECT_EQ((std::vector<std::string>{"2.1"}), Keys(ByTag(second, "o")));
  EXPECT_EQ(0u, Length(ByTag(second, "function")));
  // The document's search includes the root; "*" matches every element.
  EXPECT_EQ(1u, Length(ByTag(doc, "response")));
  EXPECT_EQ(8u, Length(ByTag(doc, "*")));
  // Names are compared exactly.
  EXPECT_EQ(0u, Length(ByTag(doc, "O")));
}

TEST(XMLDOMRead, QualifiedNamesAreMatchedAsWritten) {
  CATIDOMDocument_var doc = ParseText(
      "<s:Envelope xmlns:s=\"urn:s\" xmlns=\"urn:d\"><s:Body s:id=\"7\"><item/></s:Body></s:Envelope>");
  ASSERT_TRUE(!!doc);
  CATUnicodeString tag;
  ASSERT_EQ(S_OK, Root(doc)->GetTagName(tag));
  EXPECT_EQ("s:Envelope", tag.ConvertToStdString());
  CATIDOMElement_var body = First(doc, "s:Body");
  ASSERT_TRUE(!!body);
  EXPECT_EQ(0u, Length(ByTag(doc, "Body")));
  EXPECT_EQ("7", Attr(body, "s:id"));
  EXPECT_EQ("urn:s", Attr(Root(doc), "xmlns:s"));
  EXPECT_EQ(1u, Length(ByTag(doc, "item")));
}

// Names are given out again and again (a response is read element by
// element): every road gives the name as written, whichever document or
// edit it comes from, and a name a caller changes is the caller's own.
TEST(XMLDOMRead, NamesOfElementsAndAttributesAreThoseWrittenOnEveryRoad) {
  CATIDOMDocument_var doc = ParseText(
      "<response xmlns:s=\"urn:s\"><object id=\"1\" s:kind=\"part\"/><object id=\"2\"/><s:object/></response>");
  CATIDOMDocument_var other = ParseText("<other><object name=\"x\"/></other>");
  ASSERT_TRUE(!!doc);
  ASSERT_TRUE(!!other);
  CATIDOMNodeList_var objects = ByTag(doc, "*");
  ASSERT_EQ(4u, Length(objects));
  const char* const expected[] = {"response", "object", "object", "s:object"};
  for (int round = 0; round < 2; ++round) {
    for (unsigned int i = 0; i < 4; ++i) {
      CATIDOMElement_var element(Item(objects, i));
      CATUnicodeString tag, name;
      ASSERT_EQ(S_OK, element->GetTagName(tag));
      ASSERT_EQ(S_OK, element->GetNodeName(name));
      EXPECT_EQ(expected[i], tag.ConvertToStdString());
      EXPECT_EQ(expected[i], name.ConvertToStdString());
      tag.Append("-changed");  // the caller's own copy
    }
  }
  CATIDOMElement_var first(Item(objects, 1));
  CATIDOMNamedNodeMap_var attributes;
  ASSERT_EQ(S_OK, first->GetAttributes(attributes));
  unsigned int count = 0;
  ASSERT_EQ(S_OK, attributes->GetLength(count));
  ASSERT_EQ(2u, count);
  CATIDOMNode_var id, kind;
  ASSERT_EQ(S_OK, attributes->GetNamedItem("id", id));
  ASSERT_EQ(S_OK, attributes->GetNamedItem("s:kind", kind));
  CATUnicodeString idName, kindName;
  ASSERT_EQ(S_OK, id->GetNodeName(idName));
  ASSERT_EQ(S_OK, kind->GetNodeName(kindName));
  EXPECT_EQ("id", idName.ConvertToStdString());
  EXPECT_EQ("s:kind", kindName.ConvertToStdString());

  // The same name in another document, and elements made by an edit.
  CATUnicodeString otherName;
  ASSERT_EQ(S_OK, First(other, "object")->GetTagName(otherName));
  EXPECT_EQ("object", otherName.ConvertToStdString());
  CATIDOMElement_var made;
  ASSERT_EQ(S_OK, doc->CreateElement("made\xC3\xA9", made));
  ASSERT_EQ(S_OK, Root(doc)->AppendChild(made));
  for (int round = 0; round < 2; ++round) {
    CATUnicodeString madeName;
    ASSERT_EQ(S_OK, made->GetTagName(madeName));
    EXPECT_EQ("made\xC3\xA9", madeName.ConvertToStdString());
  }
  CATIDOMElement_var object;
  ASSERT_EQ(S_OK, doc->CreateElement("object", object));
  CATUnicodeString objectName;
  ASSERT_EQ(S_OK, object->GetTagName(objectName));
  EXPECT_EQ("object", objectName.ConvertToStdString());
}

TEST(XMLDOMRead, AttributesAreFoundByTheirWholeQualifiedName) {
  CATIDOMDocument_var doc = ParseText(
      "<r xmlns:s=\"urn:s\" xmlns=\"urn:d\" name=\"plain\" s:name=\"prefixed\" na=\"short\" "
      "s:x=\"1\" \xC3\xA4" "b=\"umlaut\"/>");
  ASSERT_TRUE(!!doc);
  CATIDOMElement_var root = Root(doc);
  const CATUnicodeString withNul(std::u16string_view(u"name\0x", 6));
  const struct {
    CATUnicodeString name;
    const char* value;  // null: no such attribute
  } cases[] = {
      {"name", "plain"},         {"s:name", "prefixed"}, {"na", "short"},   {"nam", nullptr},
      {"names", nullptr},        {"s:", nullptr},        {"s", nullptr},    {":name", nullptr},
      {"t:name", nullptr},       {"s:x", "1"},           {"x", nullptr},    {"\xC3\xA4" "b", "umlaut"},
      {"\xC3\xA4", nullptr},     {"xmlns:s", "urn:s"},   {"xmlns", "urn:d"}, {"xmlns:t", nullptr},
      {withNul, nullptr},        {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.ConvertToStdString());
    CATUnicodeString value("stale");
    ASSERT_EQ(S_OK, root->GetAttribute(c.name, value));
    CATBoolean has = FALSE;
    ASSERT_EQ(S_OK, root->HasAttribute(c.name, has));
    EXPECT_EQ(c.value != nullptr, has == TRUE);
    EXPECT_EQ(c.value ? c.value : "", value.ConvertToStdString());
  }
}

TEST(XMLDOMIdentity, SameNodeIsSameComponentByEveryRoad) {
  CATIDOMDocument_var doc = ParseText(kResponse);
  CATIDOMElement_var viaSearch = Item(ByTag(doc, "o"), 0);
  CATIDOMElement_var viaSecondSearch = Item(ByTag(doc, "o"), 0);
  EXPECT_TRUE(viaSearch == viaSecondSearch);
  // Same interface of the same node: the very same pointer.
  EXPECT_EQ(static_cast<CATIDOMElement*>(viaSearch), static_cast<CATIDOMElement*>(viaSecondSearch));

  CATIDOMElement_var function = First(doc, "function");
  CATIDOMNode_var parent;
  ASSERT_EQ(S_OK, viaSearch->GetParentNode(parent));
  EXPECT_TRUE(parent == function);
  CATIDOMNodeList_var children;
  ASSERT_EQ(S_OK, function->GetChildNodes(children));
  EXPECT_TRUE(Item(children, 1) == viaSearch);
  EXPECT_TRUE(Item(children, 0) != viaSearch);

  // The root's parent and every node's owner are the document itself.
  CATIDOMNode_var rootParent;
  ASSERT_EQ(S_OK, Root(doc)->GetParentNode(rootParent));
  EXPECT_TRUE(rootParent == doc);
  CATIDOMDocument_var owner;
  ASSERT_EQ(S_OK, viaSearch->GetOwnerDocument(owner));
  EXPECT_TRUE(owner == doc);
  CATIDOMNode_var docParent;
  ASSERT_EQ(S_OK, doc->GetParentNode(docParent));
  EXPECT_TRUE(docParent == NULL_var);

  // An attribute: same node through the map and by name; its element is the owner.
  CATIDOMAttr_var byName;
  ASSERT_EQ(S_OK, viaSearch->GetAttributeNode("key", byName));
  CATIDOMNamedNodeMap_var map;
  ASSERT_EQ(S_OK, viaSearch->GetAttributes(map));
  CATIDOMNode_var fromMap;
  ASSERT_EQ(S_OK, map->GetNamedItem("key", fromMap));
  EXPECT_TRUE(fromMap == byName);
  CATIDOMElement_var ownerElement;
  ASSERT_EQ(S_OK, byName->GetOwnerElement(ownerElement));
  EXPECT_TRUE(ownerElement == viaSearch);
  // Attributes are no children: no parent (W3C DOM).
  CATIDOMNode_var attrParent;
  ASSERT_EQ(S_OK, byName->GetParentNode(attrParent));
  EXPECT_TRUE(attrParent == NULL_var);
}

TEST(XMLDOMIdentity, EachKindAnswersItsOwnInterfaces) {
  CATIDOMDocument_var doc = ParseText("<r a=\"1\">t<![CDATA[c]]><!--m--><e/></r>");
  CATIDOMNodeList_var children;
  ASSERT_EQ(S_OK, Root(doc)->GetChildNodes(children));
  ASSERT_EQ(4u, Length(children));
  CATIDOMNode_var text = Item(children, 0), cdata = Item(children, 1), comment = Item(children, 2),
                  element = Item(children, 3);
  CATIDOMAttr_var attr;
  ASSERT_EQ(S_OK, Root(doc)->GetAttributeNode("a", attr));

  struct Case {
    const char* what;
    CATBaseUnknown_var node;
    bool element, text, cdata, comment, characterData, attribute, document;
  } cases[] = {
      {"text", text, false, true, false, false, true, false, false},
      {"cdata", cdata, false, true, true, false, true, false, false},
      {"comment", comment, false, false, false, true, true, false, false},
      {"element", element, true, false, false, false, false, false, false},
      {"attribute", attr, false, false, false, false, false, true, false},
      {"document", doc, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(!!CATIDOMNode_var(c.node));
    EXPECT_EQ(c.element, !!CATIDOMElement_var(c.node));
    EXPECT_EQ(c.text, !!CATIDOMText_var(c.node));
    EXPECT_EQ(c.cdata, !!CATIDOMCDATASection_var(c.node));
    EXPECT_EQ(c.comment, !!CATIDOMComment_var(c.node));
    EXPECT_EQ(c.characterData, !!CATIDOMCharacterData_var(c.node));
    EXPECT_EQ(c.attribute, !!CATIDOMAttr_var(c.node));
    EXPECT_EQ(c.document, !!CATIDOMDocument_var(c.node));
  }
}

TEST(XMLDOMEdit, AttributesAndCharacterData) {
  CATIDOMDocument_var doc = ParseText("<r a=\"1\"><v>old</v></r>");
  CATIDOMElement_var root = Root(doc);
  EXPECT_EQ(S_OK, root->SetAttribute("a", "2 & <3>"));
  EXPECT_EQ(S_OK, root->SetAttribute("b", "&amp;"));
  EXPECT_EQ("2 & <3>", Attr(root, "a"));
  EXPECT_EQ("&amp;", Attr(root, "b"));  // stored as given, not decoded
  EXPECT_EQ(S_OK, root->RemoveAttribute("a"));
  EXPECT_EQ(S_OK, root->RemoveAttribute("never"));
  CATBoolean has = TRUE;
  EXPECT_EQ(S_OK, root->HasAttribute("a", has));
  EXPECT_FALSE(has);

  // An attribute node held while it is removed stays readable, detached.
  CATIDOMAttr_var b;
  ASSERT_EQ(S_OK, root->GetAttributeNode("b", b));
  EXPECT_EQ(S_OK, root->RemoveAttribute("b"));
  CATUnicodeString value;
  EXPECT_EQ(S_OK, b->GetValue(value));
  EXPECT_EQ("&amp;", value.ConvertToStdString());
  CATIDOMElement_var gone;
  EXPECT_EQ(S_OK, b->GetOwnerElement(gone));
  EXPECT_TRUE(gone == NULL_var);

  CATIDOMElement_var v = First(doc, "v");
  CATIDOMNode_var firstChild;
  ASSERT_EQ(S_OK, v->GetFirstChild(firstChild));
  CATIDOMCharacterData_var text = firstChild;
  ASSERT_TRUE(!!text);
  EXPECT_EQ(S_OK, text->SetData("new &lt;"));
  EXPECT_EQ("new &lt;", CharData(v));
  EXPECT_EQ(S_OK, text->AppendData("\xE2\x98\xBA"));
  unsigned int length = 0;
  EXPECT_EQ(S_OK, text->GetLength(length));
  EXPECT_EQ(9u, length);
  // Many appends, a replacement in between, appends again.
  std::string expected = "new &lt;\xE2\x98\xBA";
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(S_OK, text->AppendData("ab"));
    expected += "ab";
  }
  EXPECT_EQ(expected, CharData(v));
  EXPECT_EQ(S_OK, text->SetData("s"));
  EXPECT_EQ(S_OK, text->AppendData("t"));
  EXPECT_EQ("st", CharData(v));
  EXPECT_EQ(S_OK, firstChild->SetNodeValue("via node"));
  EXPECT_EQ("via node", CharData(v));

  // What XML cannot carry is refused, nothing changes.
  struct Refused {
    const char* what;
    HRESULT hr;
  } refused[] = {
      {"control character in a value", root->SetAttribute("c", CATUnicodeString("a\x01" "b"))},
      {"name with a blank", root->SetAttribute("c d", "x")},
      {"empty name", root->SetAttribute("", "x")},
      {"name holding a zero", root->SetAttribute(CATUnicodeString("c\0d", 3), "x")},
      {"control character in text", text->SetData(CATUnicodeString("\x0B"))},
  };
  for (const Refused& r : refused) EXPECT_EQ(E_INVALIDARG, r.hr) << r.what;
  EXPECT_EQ("via node", CharData(v));
  EXPECT_EQ(S_OK, root->HasAttribute("c", has));
  EXPECT_FALSE(has);

  // A comment never gets what would end it early or make it unreadable.
  CATIDOMDocument_var withComment = ParseText("<r><!--a-b--></r>");
  CATIDOMNode_var commentNode;
  ASSERT_EQ(S_OK, Root(withComment)->GetFirstChild(commentNode));
  CATIDOMComment_var comment = commentNode;
  ASSERT_TRUE(!!comment);
  EXPECT_EQ(E_INVALIDARG, comment->SetData("x--y"));
  EXPECT_EQ(E_INVALIDARG, comment->SetData("x-"));
  EXPECT_EQ(E_INVALIDARG, comment->AppendData("-"));
  EXPECT_EQ(S_OK, comment->AppendData("-c"));
  EXPECT_EQ("<r><!--a-b-c--></r>", WriteString(Root(withComment)));
}

namespace xml_dom_tests {

// An allocator for libxml2 that hands the block freed last out again for the
// next request it can hold, as the allocator of a release build often does
// (the sanitizers' allocator never does). Installed for its lifetime.
class RecyclingAllocator {
 public:
  RecyclingAllocator() {
    _setup = reinterpret_cast<Setup>(::dlsym(RTLD_DEFAULT, "xmlGcMemSetup"));
    Get get = reinterpret_cast<Get>(::dlsym(RTLD_DEFAULT, "xmlGcMemGet"));
    if (!_setup || !get || get(&_free, &_malloc, &_mallocAtomic, &_realloc, &_strdup) != 0) {
      _setup = nullptr;
      return;
    }
    s_sizes = new std::map<void*, size_t>;
    s_reused = 0;
    _setup(Free, Malloc, Malloc, Realloc, Strdup);
  }
  ~RecyclingAllocator() {
    if (!_setup) return;
    _setup(_free, _malloc, _mallocAtomic, _realloc, _strdup);
    std::free(s_held);
    s_held = nullptr;
    delete s_sizes;
    s_sizes = nullptr;
  }
  RecyclingAllocator(const RecyclingAllocator&) = delete;
  RecyclingAllocator& operator=(const RecyclingAllocator&) = delete;

  bool Installed() const { return _setup != nullptr; }
  // How many blocks were handed out again.
  static int Reused() { return s_reused; }

 private:
  using FreeFn = void (*)(void*);
  using MallocFn = void* (*)(size_t);
  using ReallocFn = void* (*)(void*, size_t);
  using StrdupFn = char* (*)(const char*);
  using Setup = int (*)(FreeFn, MallocFn, MallocFn, ReallocFn, StrdupFn);
  using Get = int (*)(FreeFn*, MallocFn*, MallocFn*, ReallocFn*, StrdupFn*);

  static void* Malloc(size_t iSize) {
    if (s_held && iSize <= (*s_sizes)[s_held]) {
      void* block = s_held;
      s_held = nullptr;
      ++s_reused;
      return block;
    }
    void* block = std::malloc(iSize);
    if (block) (*s_sizes)[block] = iSize;
    return block;
  }
  static void Free(void* iBlock) {
    if (!iBlock) return;
    if (!s_sizes->count(iBlock)) {
      std::free(iBlock);  // from before the allocator was installed
      return;
    }
    if (s_held) {
      s_sizes->erase(s_held);
      std::free(s_held);
    }
    s_held = iBlock;
  }
  static void* Realloc(void* iBlock, size_t iSize) {
    if (!iBlock) return Malloc(iSize);
    void* block = std::realloc(iBlock, iSize);
    if (!block) return nullptr;
    s_sizes->erase(iBlock);
    (*s_sizes)[block] = iSize;
    return block;
  }
  static char* Strdup(const char* iText) {
    size_t size = std::strlen(iText) + 1;
    char* copy = static_cast<char*>(Malloc(size));
    if (copy) std::memcpy(copy, iText, size);
    return copy;
  }

  static inline std::map<void*, size_t>* s_sizes = nullptr;
  static inline void* s_held = nullptr;
  static inline int s_reused = 0;
  Setup _setup = nullptr;
  FreeFn _free = nullptr;
  MallocFn _malloc = nullptr, _mallocAtomic = nullptr;
  ReallocFn _realloc = nullptr;
  StrdupFn _strdup = nullptr;
};

}  // namespace xml_dom_tests

using namespace xml_dom_tests;

TEST(XMLDOMEdit, AppendingAfterAReplacementAppendsToTheNewText) {
  CATIDOMDocument_var doc = ParseText("<r><v>a</v></r>");
  CATIDOMElement_var v = First(doc, "v");
  CATIDOMNode_var node;
  ASSERT_EQ(S_OK, v->GetFirstChild(node));
  CATIDOMCharacterData_var text = node;
  ASSERT_TRUE(!!text);
  // The replaced text's block is freed and the new text gets the same
  // address: the room kept by the appends before must not be taken for the
  // new text's.
  RecyclingAllocator allocator;
  ASSERT_TRUE(allocator.Installed());
  ASSERT_EQ(S_OK, text->AppendData("b"));
  ASSERT_EQ(S_OK, text->SetData(std::string(60, 'x').c_str()));
  ASSERT_EQ(S_OK, text->AppendData("yz"));
  EXPECT_EQ(std::string(60, 'x') + "yz", CharData(v));
  EXPECT_LT(0, RecyclingAllocator::Reused());
  // Every way of replacing, interleaved with appends of every size.
  std::string expected = CharData(v);
  for (int i = 0; i < 300; ++i) {
    std::string piece(static_cast<size_t>(1 + (i * 37) % 90), static_cast<char>('a' + i % 26));
    switch (i % 4) {
      case 0:
        ASSERT_EQ(S_OK, text->SetData(piece.c_str()));
        expected = piece;
        break;
      case 1:
        ASSERT_EQ(S_OK, node->SetNodeValue(piece.c_str()));
        expected = piece;
        break;
      default:
        ASSERT_EQ(S_OK, text->AppendData(piece.c_str()));
        expected += piece;
        break;
    }
    ASSERT_EQ(expected, CharData(v)) << "step " << i;
    unsigned int length = 0;
    ASSERT_EQ(S_OK, text->GetLength(length));
    ASSERT_EQ(expected.size(), length) << "step " << i;
  }
}

TEST(XMLDOMEdit, InsertRemoveReplaceKeepOrderAndNeverMergeTexts) {
  CATIXMLDOMDocumentBuilder_var builder = Builder();
  CATIDOMDocument_var doc;
  ASSERT_EQ(S_OK, builder->CreateDocument(doc));
  CATIDOMElement_var root, a, b, c;
  ASSERT_EQ(S_OK, doc->CreateElement("root", root));
  ASSERT_EQ(S_OK, doc->AppendChild(root));
  ASSERT_EQ(S_OK, doc->CreateElement("a", a));
  ASSERT_EQ(S_OK, doc->CreateElement("b", b));
  ASSERT_EQ(S_OK, doc->CreateElement("c", c));
  CATIDOMNode_var appended;
  ASSERT_EQ(S_OK, root->AppendChild(c, appended));
  EXPECT_TRUE(appended == c);
  ASSERT_EQ(S_OK, root->InsertBefore(a, c));
  ASSERT_EQ(S_OK, root->InsertBefore(b, c));
  EXPECT_EQ("<root><a/><b/><c/></root>", WriteString(root));

  // Moving an element that is already in the tree.
  ASSERT_EQ(S_OK, root->AppendChild(a));
  EXPECT_EQ("<root><b/><c/><a/></root>", WriteString(root));
  ASSERT_EQ(S_OK, b->AppendChild(c));
  EXPECT_EQ("<root><b><c/></b><a/></root>", WriteString(root));

  CATIDOMElement_var d;
  ASSERT_EQ(S_OK, doc->CreateElement("d", d));
  CATIDOMNode_var replaced;
  ASSERT_EQ(S_OK, root->ReplaceChild(d, b, replaced));
  EXPECT_TRUE(replaced == b);
  EXPECT_EQ("<root><d/><a/></root>", WriteString(root));
  // The replaced subtree is detached but intact, and can come back.
  EXPECT_EQ("<b><c/></b>", WriteString(b));
  CATIDOMNode_var bParent;
  ASSERT_EQ(S_OK, b->GetParentNode(bParent));
  EXPECT_TRUE(bParent == NULL_var);
  ASSERT_EQ(S_OK, root->AppendChild(b));
  CATIDOMNode_var removed;
  ASSERT_EQ(S_OK, root->RemoveChild(a, removed));
  EXPECT_TRUE(removed == a);
  EXPECT_EQ("<root><d/><b><c/></b></root>", WriteString(root));

  // Two texts appended side by side stay two nodes.
  CATIDOMText_var t1, t2;
  ASSERT_EQ(S_OK, doc->CreateTextNode("x", t1));
  ASSERT_EQ(S_OK, doc->CreateTextNode("y", t2));
  ASSERT_EQ(S_OK, d->AppendChild(t1));
  ASSERT_EQ(S_OK, d->AppendChild(t2));
  CATIDOMNodeList_var dChildren;
  ASSERT_EQ(S_OK, d->GetChildNodes(dChildren));
  EXPECT_EQ(2u, Length(dChildren));
  EXPECT_TRUE(Item(dChildren, 0) == t1);
  EXPECT_EQ(S_OK, t1->SetData("x2"));
  EXPECT_EQ("<d>x2y</d>", WriteString(d));
}

// The document and its root element answer searches from an index of the
// tree: each search, after every kind of change to the tree, must give what a
// walk gives (the search below an inner element still walks).
TEST(XMLDOMEdit, SearchesOfTheWholeTreeFollowEveryChange) {
  CATIDOMDocument_var doc = ParseText("<s:r xmlns:s=\"urn:s\" xmlns:t=\"urn:s\"><o key=\"1\"><o key=\"1.1\"/>"
                                      "<s:o key=\"s1\"/><t:o key=\"t1\"/></o><r key=\"r1\"/><o key=\"2\"/></s:r>");
  ASSERT_TRUE(!!doc);
  const CATIDOMElement_var root = Root(doc);
  // Every search from the whole tree as a walk over the written text finds it.
  auto Expect = [&](const std::vector<std::string>& iO, const std::vector<std::string>& iAll, const char* iStep) {
    SCOPED_TRACE(iStep);
    EXPECT_EQ(iO, Keys(ByTag(doc, "o")));
    EXPECT_EQ(iO, Keys(ByTag(root, "o")));
    EXPECT_EQ(iAll, Keys(ByTag(doc, "*")));
    std::vector<std::string> belowRoot(iAll.begin() + 1, iAll.end());
    EXPECT_EQ(belowRoot, Keys(ByTag(root, "*")));
  };
  Expect({"1", "1.1", "2"}, {"", "1", "1.1", "s1", "t1", "r1", "2"}, "as parsed");
  // Names as written: two prefixes of one namespace are two names; the root's
  // own name is found from the document, never below the root.
  EXPECT_EQ((std::vector<std::string>{"s1"}), Keys(ByTag(doc, "s:o")));
  EXPECT_EQ((std::vector<std::string>{"t1"}), Keys(ByTag(root, "t:o")));
  EXPECT_EQ(1u, Length(ByTag(doc, "s:r")));
  EXPECT_EQ(0u, Length(ByTag(root, "s:r")));
  EXPECT_EQ((std::vector<std::string>{"r1"}), Keys(ByTag(root, "r")));
  EXPECT_EQ(0u, Length(ByTag(doc, "")));

  const CATIDOMElement_var first = CATIDOMElement_var(Item(ByTag(doc, "o"), 0));
  const CATIDOMElement_var last = CATIDOMElement_var(Item(ByTag(doc, "o"), 2));
  CATIDOMElement_var added, inner;
  ASSERT_EQ(S_OK, doc->CreateElement("o", added));
  ASSERT_EQ(S_OK, added->SetAttribute("key", "3"));
  // A new element is not in the tree until it is put there.
  Expect({"1", "1.1", "2"}, {"", "1", "1.1", "s1", "t1", "r1", "2"}, "created");
  ASSERT_EQ(S_OK, root->InsertBefore(added, first));
  Expect({"3", "1", "1.1", "2"}, {"", "3", "1", "1.1", "s1", "t1", "r1", "2"}, "inserted");
  // A subtree built while detached comes in whole.
  ASSERT_EQ(S_OK, doc->CreateElement("o", inner));
  ASSERT_EQ(S_OK, inner->SetAttribute("key", "3.1"));
  ASSERT_EQ(S_OK, added->AppendChild(inner));
  Expect({"3", "3.1", "1", "1.1", "2"}, {"", "3", "3.1", "1", "1.1", "s1", "t1", "r1", "2"}, "grown");
  ASSERT_EQ(S_OK, root->RemoveChild(first));
  Expect({"3", "3.1", "2"}, {"", "3", "3.1", "r1", "2"}, "removed");
  ASSERT_EQ(S_OK, root->ReplaceChild(first, last));
  Expect({"3", "3.1", "1", "1.1"}, {"", "3", "3.1", "r1", "1", "1.1", "s1", "t1"}, "replaced");
  // Moved within the tree.
  ASSERT_EQ(S_OK, root->AppendChild(added));
  Expect({"1", "1.1", "3", "3.1"}, {"", "r1", "1", "1.1", "s1", "t1", "3", "3.1"}, "moved");
  // The removed element's own subtree is walked as before.
  EXPECT_EQ(0u, Length(ByTag(last, "o")));
  EXPECT_EQ((std::vector<std::string>{"1.1"}), Keys(ByTag(first, "o")));
  // A list taken before a change keeps what it held.
  CATIDOMNodeList_var before = ByTag(doc, "o");
  ASSERT_EQ(S_OK, root->RemoveChild(added));
  EXPECT_EQ((std::vector<std::string>{"1", "1.1", "3", "3.1"}), Keys(before));
  Expect({"1", "1.1"}, {"", "r1", "1", "1.1", "s1", "t1"}, "removed again");
}

TEST(XMLDOMEdit, TreeRulesAreEnforced) {
  CATIDOMDocument_var doc = ParseText("<r><a><b/></a></r>");
  CATIDOMDocument_var other = ParseText("<o/>");
  CATIDOMElement_var r = Root(doc), a = First(doc, "a"), b = First(doc, "b");
  CATIDOMText_var text;
  ASSERT_EQ(S_OK, doc->CreateTextNode("t", text));
  CATIDOMElement_var extra;
  ASSERT_EQ(S_OK, doc->CreateElement("extra", extra));
  CATIDOMElement_var bad;
  struct Case {
    const char* what;
    HRESULT got, expected;
  } cases[] = {
      {"a node below itself", b->AppendChild(a), E_FAIL},
      {"a node into itself", a->AppendChild(a), E_FAIL},
      {"a second document element", doc->AppendChild(extra), E_FAIL},
      {"text directly under the document", doc->AppendChild(text), E_FAIL},
      {"a child under a text", text->AppendChild(extra), E_FAIL},
      {"a node of another document", r->AppendChild(Root(other)), E_INVALIDARG},
      {"a null node", r->AppendChild(CATIDOMNode_var()), E_INVALIDARG},
      {"removing a non-child", r->RemoveChild(b), E_INVALIDARG},
      {"inserting before a non-child", r->InsertBefore(extra, b), E_INVALIDARG},
      {"replacing a non-child", r->ReplaceChild(extra, b), E_INVALIDARG},
      {"an element name that is not a name", doc->CreateElement("1x", bad), E_INVALIDARG},
      {"an element name holding a zero", doc->CreateElement(CATUnicodeString("a\0", 2), bad), E_INVALIDARG},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.got) << c.what;
  EXPECT_EQ("<r><a><b/></a></r>", WriteString(r));
  // Replacing the document element is allowed.
  EXPECT_EQ(S_OK, doc->ReplaceChild(extra, r));
  EXPECT_TRUE(Root(doc) == extra);
}

TEST(XMLDOMEdit, CloneAndImportMakeDetachedCopies) {
  CATIDOMDocument_var doc = ParseText("<r><o k=\"1\"><a>v</a></o></r>");
  CATIDOMElement_var o = First(doc, "o");
  CATIDOMNode_var deep, shallow;
  ASSERT_EQ(S_OK, o->CloneNode(TRUE, deep));
  ASSERT_EQ(S_OK, o->CloneNode(FALSE, shallow));
  EXPECT_EQ("<o k=\"1\"><a>v</a></o>", WriteString(deep));
  EXPECT_EQ("<o k=\"1\"/>", WriteString(shallow));
  EXPECT_TRUE(deep != o);
  CATIDOMNode_var parent;
  ASSERT_EQ(S_OK, deep->GetParentNode(parent));
  EXPECT_TRUE(parent == NULL_var);
  // The copy is independent of the original.
  ASSERT_EQ(S_OK, CATIDOMElement_var(deep)->SetAttribute("k", "2"));
  EXPECT_EQ("1", Attr(o, "k"));
  ASSERT_EQ(S_OK, Root(doc)->AppendChild(deep));
  EXPECT_EQ((std::vector<std::string>{"1", "2"}),
            (std::vector<std::string>{Attr(Item(ByTag(doc, "o"), 0), "k"), Attr(Item(ByTag(doc, "o"), 1), "k")}));

  CATIDOMDocument_var target = ParseText("<t/>");
  CATIDOMNode_var imported;
  EXPECT_EQ(E_INVALIDARG, Root(target)->AppendChild(o));
  ASSERT_EQ(S_OK, target->ImportNode(o, TRUE, imported));
  ASSERT_EQ(S_OK, Root(target)->AppendChild(imported));
  EXPECT_EQ("<t><o k=\"1\"><a>v</a></o></t>", WriteString(Root(target)));
  CATIDOMDocument_var importedOwner;
  ASSERT_EQ(S_OK, imported->GetOwnerDocument(importedOwner));
  EXPECT_TRUE(importedOwner == target);

  CATIDOMNode_var docClone;
  EXPECT_EQ(E_NOTIMPL, doc->CloneNode(TRUE, docClone));
}

TEST(XMLDOMLifetime, NodeHandleOutlivesDocumentHandle) {
  CATIDOMElement_var element;
  CATIDOMNodeList_var list;
  {
    CATIDOMDocument_var doc = ParseText(kResponse);
    element = First(doc, "function");
    list = ByTag(doc, "a");
  }
  // Every document handle is gone; the nodes and the list still work.
  EXPECT_EQ("query", Attr(element, "name"));
  EXPECT_EQ(2u, Length(list));
  EXPECT_EQ("x &amp; <y>", CharData(Item(list, 1)));
  CATIDOMDocument_var owner;
  ASSERT_EQ(S_OK, element->GetOwnerDocument(owner));
  EXPECT_TRUE(!!owner);
  EXPECT_TRUE(!!Root(owner));
}

TEST(XMLDOMLifetime, ManyWrappersGoAndComeInAnyOrderAfterTheDocumentHandle) {
  // More wrappers than the document's first blocks hold, of every kind
  // (elements, texts, attributes), let go in an order unlike the one they
  // were made in and made again: every one reads its own node.
  std::string text = "<r>";
  for (int i = 0; i < 3000; ++i) text += "<e n=\"" + std::to_string(i) + "\">t" + std::to_string(i) + "</e>";
  text += "</r>";
  std::vector<CATIDOMElement_var> elements;
  std::vector<CATIDOMNode_var> texts;
  std::vector<CATIDOMAttr_var> attributes;
  {
    CATIDOMDocument_var doc = ParseText(text.c_str());
    CATIDOMNodeList_var list = ByTag(doc, "e");
    ASSERT_EQ(3000u, Length(list));
    for (unsigned int i = 0; i < 3000; ++i) {
      CATIDOMElement_var element = Item(list, i);
      CATIDOMNode_var child;
      ASSERT_EQ(S_OK, element->GetFirstChild(child));
      CATIDOMAttr_var attribute;
      ASSERT_EQ(S_OK, element->GetAttributeNode("n", attribute));
      elements.push_back(element);
      texts.push_back(child);
      attributes.push_back(attribute);
    }
  }
  for (size_t i = 0; i < elements.size(); i += 3) elements[i] = NULL_var;
  for (size_t i = 1; i < texts.size(); i += 2) texts[i] = NULL_var;
  for (size_t i = 0; i < attributes.size(); i += 2) attributes[i] = NULL_var;
  CATIDOMElement_var root;
  {
    CATIDOMDocument_var owner;
    ASSERT_EQ(S_OK, elements[1]->GetOwnerDocument(owner));
    root = Root(owner);
  }
  CATIDOMNodeList_var again = ByTag(root, "e");
  for (size_t i = 0; i < elements.size(); ++i) {
    if (!elements[i]) elements[i] = Item(again, static_cast<unsigned int>(i));
    if (!texts[i]) ASSERT_EQ(S_OK, elements[i]->GetFirstChild(texts[i]));
    if (!attributes[i]) ASSERT_EQ(S_OK, elements[i]->GetAttributeNode("n", attributes[i]));
  }
  again = NULL_var;
  root = NULL_var;
  for (size_t i = 0; i < elements.size(); ++i) {
    ASSERT_EQ(std::to_string(i), Attr(elements[i], "n"));
    CATUnicodeString value;
    ASSERT_EQ(S_OK, CATIDOMCharacterData_var(texts[i])->GetData(value));
    ASSERT_EQ("t" + std::to_string(i), value.ConvertToStdString());
    ASSERT_EQ(S_OK, attributes[i]->GetValue(value));
    ASSERT_EQ(std::to_string(i), value.ConvertToStdString());
    CATIDOMNode_var parent;
    ASSERT_EQ(S_OK, texts[i]->GetParentNode(parent));
    ASSERT_TRUE(parent == elements[i]) << "one wrapper per node, whatever its room";
  }
  // The last handles go in reverse order: the document goes with the last.
  while (!elements.empty()) {
    attributes.pop_back();
    texts.pop_back();
    elements.pop_back();
  }
}

TEST(XMLDOMLifetime, RemovedNodesStayValidWhileSeen) {
  CATIDOMDocument_var doc = ParseText("<r><o k=\"1\"><a>one</a></o><o k=\"2\"><a>two</a></o></r>");
  CATIDOMNodeList_var snapshot = ByTag(doc, "a");
  CATIDOMElement_var inner = Item(snapshot, 0);
  {
    CATIDOMElement_var first = Item(ByTag(doc, "o"), 0);
    ASSERT_EQ(S_OK, Root(doc)->RemoveChild(first));
  }
  // No handle on the removed <o> itself any more; a descendant and a list
  // taken before still read it.
  EXPECT_EQ("one", CharData(inner));
  CATIDOMNode_var up;
  ASSERT_EQ(S_OK, inner->GetParentNode(up));
  ASSERT_TRUE(!!up);
  EXPECT_EQ("1", Attr(CATIDOMElement_var(up), "k"));
  inner = NULL_var;
  up = NULL_var;
  EXPECT_EQ("one", CharData(Item(snapshot, 0)));
  EXPECT_EQ(1u, Length(ByTag(doc, "a")));

  // Removing many nodes one by one while holding nothing (what a cleanup loop does).
  for (int i = 0; i < 3; ++i) {
    CATIDOMElement_var element;
    ASSERT_EQ(S_OK, doc->CreateElement("x", element));
    ASSERT_EQ(S_OK, Root(doc)->AppendChild(element));
  }
  CATIDOMNodeList_var xs = ByTag(doc, "x");
  for (unsigned int i = 0; i < Length(xs); ++i) ASSERT_EQ(S_OK, Root(doc)->RemoveChild(Item(xs, i)));
  xs = NULL_var;
  EXPECT_EQ(0u, Length(ByTag(doc, "x")));
}

TEST(XMLDOMLifetime, NamespacesOfRemovedNodesSurviveTheirAncestors) {
  CATIDOMDocument_var doc = ParseText("<p:r xmlns:p=\"urn:p\"><p:s><p:t p:a=\"1\"/></p:s></p:r>");
  CATIDOMElement_var t = First(doc, "p:t");
  CATIDOMElement_var s = First(doc, "p:s");
  ASSERT_EQ(S_OK, s->RemoveChild(t));
  ASSERT_EQ(S_OK, Root(doc)->RemoveChild(s));
  s = NULL_var;  // the former ancestors (and their declarations) may now go
  ASSERT_EQ(S_OK, doc->ReplaceChild(t, Root(doc)));
  CATUnicodeString tag;
  ASSERT_EQ(S_OK, t->GetTagName(tag));
  EXPECT_EQ("p:t", tag.ConvertToStdString());
  CATIDOMDocument_var again = ParseText(WriteString(doc).c_str());
  ASSERT_TRUE(!!again);
  EXPECT_EQ("1", Attr(Root(again), "p:a"));
}
