// The one-pass writer of element trees against libxml2's own writer: every
// element of every document, written by both, must be the same bytes.

#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "../LocalInterfaces/CATXMLCore.h"
#include "../LocalInterfaces/CATXMLDOMImpl.h"
#include "XMLTestSupport.h"

using namespace xmltest;
using CATXMLCore::MarkupResult;

namespace {

int AppendTo(void* iContext, const char* iBuffer, int iLength) {
  static_cast<std::string*>(iContext)->append(iBuffer, static_cast<size_t>(iLength));
  return iLength;
}

// The tree of iNode as libxml2 writes it for a string.
std::string LibraryWrite(xmlNodePtr iNode) {
  std::string bytes;
  xmlSaveCtxtPtr save = xmlSaveToIO(AppendTo, nullptr, &bytes, "UTF-8", XML_SAVE_AS_XML | XML_SAVE_NO_DECL);
  EXPECT_NE(nullptr, save);
  if (!save) return bytes;
  xmlSaveTree(save, iNode);
  xmlSaveClose(save);
  return bytes;
}

// What the comparison of a tree found.
struct Tally {
  int handled = 0;
  int left = 0;  // left to libxml2
};

// Writes iNode both ways and compares; then Serialize, which must give the
// same bytes whichever way it took.
void Compare(xmlNodePtr iNode, Tally& ioTally, const std::string& iWhere) {
  const std::string expected = LibraryWrite(iNode);
  std::string fast = "kept";
  const MarkupResult result = CATXMLCore::WriteMarkup(iNode, fast);
  ASSERT_NE(MarkupResult::TooDeep, result) << iWhere;
  if (result == MarkupResult::Written) {
    ++ioTally.handled;
    ASSERT_EQ("kept" + expected, fast) << iWhere;
  } else {
    ++ioTally.left;
    ASSERT_EQ("kept", fast) << iWhere;
  }
  std::string serialized, reason;
  ASSERT_TRUE(CATXMLCore::Serialize(iNode, false, serialized, reason)) << iWhere << ": " << reason;
  ASSERT_EQ(expected, serialized) << iWhere;
}

// Every element of the tree under iNode, and its texts, compared.
void CompareAll(xmlNodePtr iNode, Tally& ioTally, const std::string& iWhere) {
  for (xmlNodePtr n = iNode; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE || n->type == XML_TEXT_NODE) Compare(n, ioTally, iWhere);
    if (::testing::Test::HasFatalFailure()) return;
    if (n->type == XML_ELEMENT_NODE) CompareAll(n->children, ioTally, iWhere);
  }
}

xmlDocPtr ParseBytes(const std::string& iBytes, const std::string& iName, bool iUnicodeText = false) {
  CATXMLSource source;
  source.blocks.push_back(iBytes);
  source.systemId = iName;
  source.unicodeText = iUnicodeText;
  std::vector<CATXMLDiagnostic> diagnostics;
  return CATXMLCore::Parse(source, diagnostics);
}

const xmlChar* X(const char* iText) { return reinterpret_cast<const xmlChar*>(iText); }

}  // namespace

// The documents the system reads and writes: the peer's fixtures, canned
// answers of the server, requests, result files, schemas, saved documents.
TEST(XMLMarkup, EveryElementOfTheFixturesIsWrittenAsLibxml2WritesIt) {
  const char* source = std::getenv("KDN_SOURCE_DIR");
  ASSERT_NE(nullptr, source);
  const char* const folders[] = {
      "KDNPdmPeer/fixtures",          "KDNPdmPeer/tests",
      "host/tests/fixtures",          "KDNBase/tests/fixtures",
      "KDNBase/fuzz",                 "KDNModel/fuzz",
      "KDNCommunication/fuzz",        "KDNUI/tests",
      "resources",
  };
  Tally tally;
  int documents = 0;
  for (const char* folder : folders) {
    const std::filesystem::path root = std::filesystem::path(source) / folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      xmlDocPtr doc = ParseBytes(text.str(), entry.path().string());
      if (!doc) continue;  // the fuzzers' seeds hold broken documents too
      ++documents;
      CompareAll(doc->children, tally, entry.path().string());
      CATXMLCore::FreeDocument(doc, true);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(documents, 50);
  // Comments and the like stand in some documents; the elements of the
  // answers are written in one pass.
  EXPECT_GT(tally.handled, 10 * tally.left);
}

// Hand-made documents: each element is compared, and the first tells
// whether it is left to libxml2.
TEST(XMLMarkup, EdgeCasesAreWrittenAsLibxml2WritesThem) {
  struct Case {
    const char* text;
    bool handled;
  };
  const Case cases[] = {
      {"<a/>", true},
      {"<a></a>", true},
      {"<a>x</a>", true},
      {"<a b=\"\"/>", true},
      {"<a>&lt;&amp;&gt;&quot;&apos;\"'</a>", true},
      {"<a v=\"&lt;&amp;&gt;&quot;'&#9;&#10;&#13;\">&#13;&#10;&#9;</a>", true},
      {"<a v=\"\t\n\r\"> \t\r\n </a>", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a v=\"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\">\xC3\xA9</a>", true},
      {"<a v=\"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xF4\x8F\xBF\xBD\">\xC3\xA9\xF0\x9F\x98\x80</a>", true},
      {"<a v=\"&#xFFFD;&#x7F;&#x80;\">&#x10FFFF;</a>", true},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xE9\">\xE9</a>", true},
      {"<a xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:b p:c=\"1\" d=\"2\"><c xmlns=\"\"/></p:b></a>", true},
      {"<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xml:lang=\"en\"/>", true},
      {"<a xmlns:p=\"urn:a&amp;b&lt;\"><p:b/></a>", true},
      {"<a xmlns:p='urn:\"q\"'><p:b/></a>", false},
      {"<a xmlns:p=\"urn:'q'\"><p:b/></a>", false},
      {"<r><a>1<b>2</b>3<c/>4</a></r>", true},
      {"<a><!-- c --></a>", false},
      {"<a><![CDATA[<x>]]></a>", false},
      {"<a><?pi data?></a>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    xmlDocPtr doc = ParseBytes(c.text, "case");
    ASSERT_NE(nullptr, doc);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    std::string fast;
    EXPECT_EQ(c.handled ? MarkupResult::Written : MarkupResult::NotHandled, CATXMLCore::WriteMarkup(root, fast));
    Tally tally;
    CompareAll(root, tally, c.text);
    CATXMLCore::FreeDocument(doc, true);
    if (HasFatalFailure()) return;
  }
}

// The same through the builder: an element of a parsed answer written to a
// string, as the graph's fingerprint writes it, and a nest too deep.
TEST(XMLMarkup, BuilderWritesElementsAndRefusesDeepNests) {
  CATIDOMDocument_var doc =
      ParseText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><o k=\"&lt;1&gt;\" n=\"Gr\xC3\xBC\xC3\x9F" "e\">"
                "t&amp;&#13;</o></r>");
  ASSERT_TRUE(!!doc);
  CATUnicodeString text;
  CATListValCATUnicodeString none;
  ASSERT_EQ(S_OK, Builder()->Write(First(doc, "o"), &text, none, none));
  EXPECT_EQ("<o k=\"&lt;1&gt;\" n=\"Gr\xC3\xBC\xC3\x9F" "e\">t&amp;&#13;</o>", text.ConvertToStdString());

  // 257 levels are written, 258 are not, whichever road the tree takes.
  for (bool withComment : {false, true}) {
    SCOPED_TRACE(withComment ? "with a comment" : "elements only");
    xmlDocPtr deep = xmlNewDoc(X("1.0"));
    xmlNodePtr root = xmlNewDocNode(deep, nullptr, X("e"), nullptr);
    xmlDocSetRootElement(deep, root);
    if (withComment) xmlAddChild(root, xmlNewDocComment(deep, X("c")));
    xmlNodePtr last = root;
    for (int level = 2; level <= CATXMLCore::kMaxElementDepth; ++level)
      last = xmlAddChild(last, xmlNewDocNode(deep, nullptr, X("e"), nullptr));
    std::string bytes, reason;
    EXPECT_TRUE(CATXMLCore::Serialize(root, false, bytes, reason)) << reason;
    EXPECT_EQ(LibraryWrite(root), bytes);
    xmlAddChild(last, xmlNewDocNode(deep, nullptr, X("e"), nullptr));
    bytes = "old";
    EXPECT_FALSE(CATXMLCore::Serialize(root, false, bytes, reason));
    EXPECT_EQ("", bytes);
    EXPECT_NE(std::string::npos, reason.find("257")) << reason;
    xmlFreeDoc(deep);
  }
}

namespace {

// Random trees built through libxml2, as the DOM builds them and as no
// parse would: names and texts drawn from the awkward characters, bytes that
// are no UTF-8, namespaces declared and used anywhere, adjacent and empty
// texts, now and then a node of a kind left to libxml2.
class TreeGenerator {
 public:
  explicit TreeGenerator(unsigned iSeed) : _random(iSeed) {}

  xmlDocPtr Document() {
    xmlDocPtr doc = xmlNewDoc(X("1.0"));
    if (Chance(2)) doc->encoding = xmlStrdup(X("UTF-8"));
    xmlNodePtr root = Element(doc, nullptr, 0);
    xmlDocSetRootElement(doc, root);
    return doc;
  }

 private:
  bool Chance(int iOneIn) { return std::uniform_int_distribution<int>(0, iOneIn - 1)(_random) == 0; }
  int Below(int iCount) { return std::uniform_int_distribution<int>(0, iCount - 1)(_random); }

  std::string Name() {
    static const char* const parts[] = {"a", "b", "Node", "x-y", "_z", "n.1", "\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5"};
    std::string name = parts[Below(8)];
    if (Chance(3)) name += parts[Below(8)];
    return name;
  }

  std::string Text() {
    static const char* const pieces[] = {
        "plain", " ", "&", "<", ">", "\"", "'", "\r", "\n", "\t", "\r\n", "]]>", "&amp;", "\x01", "\x7F",
        "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xEF\xBF\xBE", "\xEF\xBF\xBF",
        "\xED\xA0\x80",  // a surrogate
        "\xC0\x80", "\xE0\x80\xAF",  // too long forms
        "\x80", "\xBF", "\xC3", "\xE6\x97", "\xF0\x9F\x98", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF",
        "0123456789abcdefghijklmnopqrstuvwxyz",
    };
    std::string text;
    const int count = Below(6);
    // Mostly what answers hold: readable text with a few escaped characters.
    const int range = Chance(3) ? 33 : 18;
    for (int i = 0; i < count; ++i) text += pieces[Chance(2) ? 0 : Below(range)];
    return text;
  }

  xmlNsPtr SomeNamespace(xmlNodePtr iElement) {
    if (_namespaces.empty() || Chance(2)) return nullptr;
    (void)iElement;
    return _namespaces[static_cast<size_t>(Below(static_cast<int>(_namespaces.size())))];
  }

  xmlNodePtr Element(xmlDocPtr iDoc, xmlNodePtr iParent, int iDepth) {
    xmlNodePtr e = xmlNewDocNode(iDoc, nullptr, X(Name().c_str()), nullptr);
    if (iParent) xmlAddChild(iParent, e);
    if (Chance(4)) {
      const std::string prefix = Chance(5) ? "" : (Chance(6) ? "xml" : Name());
      const char* const hrefs[] = {"urn:a", "http://x/y?a=1&b=2", "urn:<\xC3\xA9>", "urn:\"q\"", "urn:'q'", ""};
      xmlNsPtr ns = xmlNewNs(e, X(hrefs[Below(6)]), prefix.empty() ? nullptr : X(prefix.c_str()));
      if (ns) _namespaces.push_back(ns);
    }
    xmlSetNs(e, SomeNamespace(e));
    const int attributes = Below(5);
    for (int i = 0; i < attributes; ++i) {
      const std::string name = Name() + std::to_string(i);
      const std::string value = Text();
      xmlNsPtr ns = SomeNamespace(e);
      if (ns && ns->prefix)
        xmlNewNsProp(e, ns, X(name.c_str()), X(value.c_str()));
      else
        xmlNewProp(e, X(name.c_str()), X(value.c_str()));
    }
    const int children = iDepth > 5 ? 0 : Below(5);
    for (int i = 0; i < children; ++i) {
      const int kind = Below(20);
      if (kind < 8) {
        Element(iDoc, e, iDepth + 1);
      } else if (kind < 17) {
        // Adjacent texts stay apart: libxml2 would merge them on xmlAddChild.
        xmlNodePtr text = xmlNewDocText(iDoc, X(Text().c_str()));
        if (e->last && e->last->type == XML_TEXT_NODE) {
          text->parent = e;
          text->prev = e->last;
          e->last->next = text;
          e->last = text;
        } else {
          xmlAddChild(e, text);
        }
      } else if (kind == 17) {
        xmlAddChild(e, xmlNewDocComment(iDoc, X("note")));
      } else if (kind == 18) {
        xmlAddChild(e, xmlNewCDataBlock(iDoc, X("<x>&"), 4));
      } else {
        xmlNodePtr empty = xmlNewDocText(iDoc, nullptr);
        xmlAddChild(e, empty);
      }
    }
    return e;
  }

  std::mt19937 _random;
  std::vector<xmlNsPtr> _namespaces;
};

}  // namespace

void IgnoreLibraryMessage(void*, const char*, ...) {}

TEST(XMLMarkup, GeneratedTreesAreWrittenAsLibxml2WritesThem) {
  // libxml2 tells of every byte that is no UTF-8 it writes as it is.
  xmlSetGenericErrorFunc(nullptr, IgnoreLibraryMessage);
  Tally tally;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    TreeGenerator generator(seed);
    xmlDocPtr doc = generator.Document();
    CompareAll(doc->children, tally, "seed " + std::to_string(seed));
    xmlFreeDoc(doc);
    if (HasFatalFailure()) break;
  }
  xmlSetGenericErrorFunc(nullptr, nullptr);
  // Both roads are taken often.
  EXPECT_GT(tally.handled, 2000);
  EXPECT_GT(tally.left, 200);
}

// Trees made through the DOM, as the system makes the documents it writes.
TEST(XMLMarkup, BuiltDocumentsAreWrittenAsLibxml2WritesThem) {
  CATIDOMDocument_var doc;
  ASSERT_EQ(S_OK, Builder()->CreateDocument(doc));
  CATIDOMElement_var root;
  ASSERT_EQ(S_OK, doc->CreateElement("request", root));
  ASSERT_EQ(S_OK, doc->AppendChild(root));
  const char* const values[] = {"plain", "a&b<c>d\"e'f", "tab\tline\nfeed\r\nreturn",
                                ("Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"), ""};
  for (const char* value : values) {
    CATIDOMElement_var e;
    ASSERT_EQ(S_OK, doc->CreateElement("p:item", e));
    ASSERT_EQ(S_OK, e->SetAttribute("value", value));
    ASSERT_EQ(S_OK, e->SetAttribute("x:y", value));
    CATIDOMText_var text;
    ASSERT_EQ(S_OK, doc->CreateTextNode(value, text));
    ASSERT_EQ(S_OK, e->AppendChild(text));
    ASSERT_EQ(S_OK, root->AppendChild(e));
  }
  CATIDOMNode_var rootNode(root);
  CATXMLDOMNode* node = CATXMLDOMNode::From(rootNode);
  ASSERT_NE(nullptr, node);
  Tally tally;
  CompareAll(node->XmlNode(), tally, "built");
  EXPECT_EQ(0, tally.left);
}
