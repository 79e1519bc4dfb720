// Comparing two trees as the writer writes them, without writing: the
// comparison's answer against the writer's own texts.

#include <unistd.h>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "CATError.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

// The first element named "e" of a document read from bytes (a file, so that
// a declared encoding counts as it does for a response read from disk).
CATIDOMElement_var ElementOf(const std::string& iBytes, const char* iFile) {
  // Named for this process: other test programs may run beside it.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_" + iFile;
  WriteBytes(path, iBytes);
  CATIDOMDocument_var doc = ParseFile(path);
  std::remove(path.c_str());
  EXPECT_TRUE(!!doc) << iBytes;
  return !doc ? CATIDOMElement_var() : First(doc, "e");
}

bool Alike(const CATIDOMNode_var& iA, const CATIDOMNode_var& iB) {
  CATBoolean alike = TRUE;
  EXPECT_EQ(S_OK, Builder()->WritesAlike(iA, iB, alike));
  return alike != FALSE;
}

const char kPlain[] = "<?xml version=\"1.0\"?>";
const char kUtf8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

struct Pair {
  const char* what;
  const char* declA;
  const char* a;
  const char* declB;
  const char* b;
  bool alike;  // the comparison's answer; "alike" must mean written alike
};

const Pair kPairs[] = {
    {"same element", kPlain, "<w><e k=\"1\" t=\"x\"><a name=\"n\">v</a></e></w>", kPlain,
     "<w><e k=\"1\" t=\"x\"><a name=\"n\">v</a></e></w>", true},
    {"other surroundings", kPlain, "<w><x/><e k=\"1\"/></w>", kPlain, "<r><y>text</y><e k=\"1\"/><z/></r>", true},
    {"attribute order", kPlain, "<w><e k=\"1\" t=\"x\"/></w>", kPlain, "<w><e t=\"x\" k=\"1\"/></w>", false},
    {"attribute value", kPlain, "<w><e k=\"1\"/></w>", kPlain, "<w><e k=\"2\"/></w>", false},
    {"attribute missing", kPlain, "<w><e k=\"1\" t=\"\"/></w>", kPlain, "<w><e k=\"1\"/></w>", false},
    {"attribute quoting", kPlain, "<w><e k='a\"b'/></w>", kPlain, "<w><e k=\"a&quot;b\"/></w>", true},
    {"text", kPlain, "<w><e>abc</e></w>", kPlain, "<w><e>abd</e></w>", false},
    {"text longer", kPlain, "<w><e>abc</e></w>", kPlain, "<w><e>abcd</e></w>", false},
    {"entities and references", kPlain, "<w><e v=\"&amp;&lt;\">&amp;&gt;&#65;</e></w>", kPlain,
     "<w><e v=\"&#38;&#60;\">&#38;&#62;A</e></w>", true},
    {"entity read as text", kPlain, "<w><e>&amp;</e></w>", kPlain, "<w><e>&amp;amp;</e></w>", false},
    {"CDATA beside text", kPlain, "<w><e><![CDATA[x]]></e></w>", kPlain, "<w><e>x</e></w>", false},
    {"same CDATA", kPlain, "<w><e><![CDATA[<x> & y]]></e></w>", kPlain, "<w><e><![CDATA[<x> & y]]></e></w>", true},
    {"comment", kPlain, "<w><e><!-- c --><a/></e></w>", kPlain, "<w><e><!-- d --><a/></e></w>", false},
    {"same comment", kPlain, "<w><e><!-- c --><a/></e></w>", kPlain, "<w><e><!-- c --><a/></e></w>", true},
    {"processing instruction", kPlain, "<w><e><?p one?></e></w>", kPlain, "<w><e><?p two?></e></w>", false},
    {"empty element forms", kPlain, "<w><e><a/></e></w>", kPlain, "<w><e><a></a></e></w>", true},
    {"empty or with a blank", kPlain, "<w><e><a/></e></w>", kPlain, "<w><e><a> </a></e></w>", false},
    {"nested child missing", kPlain, "<w><e><a><b/><c/></a></e></w>", kPlain, "<w><e><a><b/></a></e></w>", false},
    {"nested child extra", kPlain, "<w><e><a><b/></a></e></w>", kPlain, "<w><e><a><b/></a><c/></e></w>", false},
    {"nested order", kPlain, "<w><e><a/><b/></e></w>", kPlain, "<w><e><b/><a/></e></w>", false},
    {"deep same", kPlain, "<w><e><a><b><c x=\"1\">t</c></b></a><d/></e></w>", kPlain,
     "<w><e><a><b><c x=\"1\">t</c></b></a><d/></e></w>", true},
    {"deep differs at the end", kPlain, "<w><e><a><b><c x=\"1\">t</c></b></a><d/></e></w>", kPlain,
     "<w><e><a><b><c x=\"1\">t</c></b></a><f/></e></w>", false},
    {"whitespace between children", kPlain, "<w><e><a/><b/></e></w>", kPlain, "<w><e><a/>\n<b/></e></w>", false},
    {"prefix", kPlain, "<w xmlns:p=\"u\" xmlns:q=\"u\"><e><p:a/></e></w>", kPlain,
     "<w xmlns:p=\"u\" xmlns:q=\"u\"><e><q:a/></e></w>", false},
    {"declaration on the element", kPlain, "<w><e xmlns:p=\"u\"><p:a/></e></w>", kPlain,
     "<w><e xmlns:p=\"v\"><p:a/></e></w>", false},
    {"same declaration", kPlain, "<w><e xmlns=\"u\" xmlns:p=\"v\"><p:a p:x=\"1\"/></e></w>", kPlain,
     "<w><e xmlns=\"u\" xmlns:p=\"v\"><p:a p:x=\"1\"/></e></w>", true},
    {"declarations in another order", kPlain, "<w><e xmlns:p=\"u\" xmlns:q=\"v\"/></w>", kPlain,
     "<w><e xmlns:q=\"v\" xmlns:p=\"u\"/></w>", false},
    {"namespace declared above", kPlain, "<w xmlns:p=\"u\"><e><p:a/></e></w>", kPlain,
     "<w xmlns:p=\"v\"><e><p:a/></e></w>", false},
    {"attribute prefix", kPlain, "<w xmlns:p=\"u\"><e p:k=\"1\"/></w>", kPlain, "<w xmlns:p=\"u\"><e k=\"1\"/></w>",
     false},
    {"non-ASCII, both without encoding", kPlain, "<w><e v=\"\xC3\xA9\">\xC3\xA9</e></w>", kPlain,
     "<w><e v=\"\xC3\xA9\">\xC3\xA9</e></w>", true},
    {"non-ASCII value, one with encoding", kPlain, "<w><e v=\"\xC3\xA9\"/></w>", kUtf8, "<w><e v=\"\xC3\xA9\"/></w>",
     false},
    {"non-ASCII, both with encoding", kUtf8, "<w><e v=\"\xC3\xA9\"/></w>", kUtf8, "<w><e v=\"\xC3\xA9\"/></w>", true},
    {"line feed in a value", kPlain, "<w><e v=\"a&#10;b\"/></w>", kPlain, "<w><e v=\"a b\"/></w>", false},
    {"tag name", kPlain, "<w><e><a/></e></w>", kPlain, "<w><e><A/></e></w>", false},
};

}  // namespace

TEST(XMLWritesAlike, TableOfPairsAgainstTheWriter) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.what);
    CATIDOMElement_var a = ElementOf(std::string(pair.declA) + pair.a, "alike_a.xml");
    CATIDOMElement_var b = ElementOf(std::string(pair.declB) + pair.b, "alike_b.xml");
    ASSERT_TRUE(!!a && !!b);
    const bool written = WriteString(a) == WriteString(b);
    const bool alike = Alike(a, b);
    EXPECT_EQ(pair.alike, alike) << WriteString(a) << "\n" << WriteString(b);
    // Never alike where the texts differ; the answer is the same both ways.
    if (alike) EXPECT_TRUE(written) << WriteString(a) << "\n" << WriteString(b);
    EXPECT_EQ(alike, Alike(b, a));
    // The writer's digests are equal exactly where its texts are.
    unsigned long long digestA[2] = {0, 0}, digestB[2] = {0, 0};
    size_t lengthA = 0, lengthB = 0;
    ASSERT_EQ(S_OK, Builder()->WriteDigest(a, digestA, lengthA));
    ASSERT_EQ(S_OK, Builder()->WriteDigest(b, digestB, lengthB));
    EXPECT_EQ(WriteString(a).size(), lengthA);
    EXPECT_EQ(written, digestA[0] == digestB[0] && digestA[1] == digestB[1] && lengthA == lengthB);
    EXPECT_NE(digestA[0], digestA[1]);
  }
}

TEST(XMLWritesAlike, BuiltTreesAndChangesSinceTheRead) {
  CATIDOMElement_var a = ElementOf(std::string(kPlain) + "<w><e k=\"1\"><a>x</a></e></w>", "alike_a.xml");
  CATIDOMElement_var b = ElementOf(std::string(kPlain) + "<w><e k=\"1\"><a>x</a></e></w>", "alike_b.xml");
  ASSERT_TRUE(!!a && !!b);
  EXPECT_TRUE(Alike(a, b));
  EXPECT_TRUE(Alike(a, a));
  // A change through the DOM is seen at once.
  ASSERT_EQ(S_OK, b->SetAttribute("k", "2"));
  EXPECT_FALSE(Alike(a, b));
  ASSERT_EQ(S_OK, b->SetAttribute("k", "1"));
  EXPECT_TRUE(Alike(a, b));
  CATIDOMNode_var textOfB;
  CATIDOMNode_var childOfB;
  ASSERT_EQ(S_OK, b->GetFirstChild(childOfB));
  ASSERT_EQ(S_OK, childOfB->GetFirstChild(textOfB));
  ASSERT_EQ(S_OK, textOfB->SetNodeValue("y"));
  EXPECT_FALSE(Alike(a, b));
  // A text split in two is written as one but compared as two nodes.
  ASSERT_EQ(S_OK, textOfB->SetNodeValue(""));
  CATIDOMDocument_var docOfB;
  ASSERT_EQ(S_OK, b->GetOwnerDocument(docOfB));
  CATIDOMText_var x;
  ASSERT_EQ(S_OK, docOfB->CreateTextNode("x", x));
  ASSERT_EQ(S_OK, childOfB->AppendChild(x));
  EXPECT_EQ(WriteString(a), WriteString(b));
  EXPECT_FALSE(Alike(a, b));
  // Texts and comments compare as leaves; documents, attributes and null
  // nodes do not.
  CATIDOMNode_var textOfA;
  CATIDOMNode_var childOfA;
  ASSERT_EQ(S_OK, a->GetFirstChild(childOfA));
  ASSERT_EQ(S_OK, childOfA->GetFirstChild(textOfA));
  EXPECT_TRUE(Alike(textOfA, x));
  CATIDOMDocument_var docOfA;
  ASSERT_EQ(S_OK, a->GetOwnerDocument(docOfA));
  EXPECT_FALSE(Alike(docOfA, docOfA));
  CATIDOMAttr_var attrOfA;
  ASSERT_EQ(S_OK, a->GetAttributeNode("k", attrOfA));
  EXPECT_FALSE(Alike(attrOfA, attrOfA));
  CATBoolean alike = TRUE;
  EXPECT_EQ(E_INVALIDARG, Builder()->WritesAlike(a, NULL_var, alike));
  EXPECT_FALSE(alike);
}

TEST(XMLWritesAlike, DigestsOfTextsOfEveryLengthDiffer) {
  // Texts around the hash's blocks of sixteen bytes, and one character
  // changed at every place: every digest differs from the others.
  CATIDOMDocument_var doc;
  ASSERT_EQ(S_OK, Builder()->CreateDocument(doc));
  std::set<std::pair<unsigned long long, unsigned long long>> seen;
  int made = 0;
  for (size_t n = 0; n < 40; ++n) {
    for (size_t at = 0; at <= n; ++at) {
      std::string text(n, 'x');
      if (at < n) text[at] = 'y';
      CATIDOMText_var node;
      ASSERT_EQ(S_OK, doc->CreateTextNode(text.c_str(), node));
      unsigned long long digest[2] = {0, 0};
      size_t length = 99;
      ASSERT_EQ(S_OK, Builder()->WriteDigest(node, digest, length));
      EXPECT_EQ(n, length);
      seen.insert({digest[0], digest[1]});
      ++made;
    }
  }
  EXPECT_EQ(static_cast<size_t>(made), seen.size());
  unsigned long long digest[2] = {0, 0};
  size_t length = 0;
  EXPECT_EQ(E_INVALIDARG, Builder()->WriteDigest(NULL_var, digest, length));
}

TEST(XMLWritesAlike, TooDeepIsNeverAlike) {
  // Deeper than the writer writes: the writer fails, the comparison answers
  // "different" (the reader refuses such documents, so they are built).
  CATIDOMDocument_var doc;
  ASSERT_EQ(S_OK, Builder()->CreateDocument(doc));
  CATIDOMElement_var top, cur;
  ASSERT_EQ(S_OK, doc->CreateElement("e", top));
  cur = top;
  for (int i = 0; i < 300; ++i) {
    CATIDOMElement_var child;
    ASSERT_EQ(S_OK, doc->CreateElement("e", child));
    ASSERT_EQ(S_OK, cur->AppendChild(child));
    cur = child;
  }
  EXPECT_FALSE(Alike(top, top));
  unsigned long long digest[2] = {0, 0};
  size_t length = 0;
  HRESULT hr = Builder()->WriteDigest(top, digest, length);
  EXPECT_TRUE(FAILED(hr));
  if (CATError* error = CATError::CATGetLastError(hr)) error->Release();
  // Within the bound a deep tree is compared.
  CATIDOMNode_var inner;
  ASSERT_EQ(S_OK, top->GetFirstChild(inner));
  for (int i = 0; i < 100; ++i) {
    CATIDOMNode_var next;
    ASSERT_EQ(S_OK, inner->GetFirstChild(next));
    inner = next;
  }
  EXPECT_TRUE(Alike(inner, inner));
}
