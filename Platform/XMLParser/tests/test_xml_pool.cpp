// The pages our parses take libxml2's blocks from, and the lifetime of the
// trees in them: a tree as it was read is given back whole, a changed one
// block by block, and nothing of a parse outlives its tree. Where the pages
// are not installed (the address sanitizer's builds) the same documents run
// through libxml2's own freeing, which the sanitizer watches.

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CATXMLPool.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

// A response of iObjects objects, each with a short and a long attribute
// value and texts of every length class.
std::string Response(int iObjects) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>";
  for (int i = 0; i < iObjects; ++i) {
    const std::string n = std::to_string(i);
    text += "<o><a name=\"id\">G-" + n + "</a><a name=\"KdnIsCheckOutAllowed_" + n + "\">" + std::string(40, 'x') +
            n + "</a><a name=\"long\">" + std::string(300 + i % 7, 'y') + "</a></o>";
  }
  return text + "</response>";
}

// Bytes of the C library's heap in use.
size_t HeapInUse() { return mallinfo2().uordblks; }

// What the pages hold now, to compare after the trees of a test are gone.
struct PoolState {
  long blocks = CATXMLPool::BlocksHeld();
  long pages = CATXMLPool::PagesHeld();
};

void ExpectNothingHeldBeyond(const PoolState& iBefore, const std::string& iWhat) {
  EXPECT_EQ(iBefore.blocks, CATXMLPool::BlocksHeld()) << iWhat;
  EXPECT_EQ(iBefore.pages, CATXMLPool::PagesHeld()) << iWhat;
}

// Runs iRound (a parse, maybe a change, the document released) often enough
// to see a tree's block left to the C library: the heap in use must not grow
// by iLeak bytes a round. Only where the pages are installed (the address
// sanitizer reports leaks itself).
void ExpectNoHeapGrowth(const std::function<void()>& iRound, size_t iLeak, const std::string& iWhat) {
  for (int round = 0; round < 3; ++round) iRound();
  if (!CATXMLPool::Installed()) return;
  const int rounds = 16;
  const size_t before = HeapInUse();
  for (int round = 0; round < rounds; ++round) iRound();
  const size_t after = HeapInUse();
  EXPECT_LT(after, before + iLeak) << iWhat << ": " << after - before << " bytes more after " << rounds << " rounds";
}

// Parses through the SAX parser, without handlers.
HRESULT ParseSax(const std::string& iText) {
  CATIXMLSAXFactory_var factory;
  EXPECT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
  CATISAXParser_var parser;
  EXPECT_EQ(S_OK, factory->CreateParser(parser));
  CATISAXInputSource_var source;
  EXPECT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer(iText.c_str(), "InputSourceId", source));
  return parser->Parse(source);
}

// A restorer of the dropping switch.
class DroppingTrees {
 public:
  explicit DroppingTrees(bool iOn) : _was(CATXMLPool::SetDroppingTrees(iOn)) {}
  ~DroppingTrees() { CATXMLPool::SetDroppingTrees(_was); }

 private:
  bool _was;
};

}  // namespace

TEST(XMLPool, ParsedTreesGiveTheirBlocksBackAndReadAndEditAsBefore) {
  if (!CATXMLPool::Installed()) GTEST_SKIP() << "not installed in this build";
  const long before = CATXMLPool::BlocksHeld();
  for (int round = 0; round < 3; ++round) {
    {
      CATIDOMDocument_var doc = ParseText(Response(500).c_str());
      ASSERT_TRUE(!!doc);
      EXPECT_LT(before + 500 * 10, CATXMLPool::BlocksHeld()) << "round " << round;
      CATIDOMNodeList_var values = ByTag(doc, "a");
      ASSERT_EQ(1500u, Length(values));
      EXPECT_EQ("G-499", CharData(Item(values, 1497)));
      EXPECT_EQ("KdnIsCheckOutAllowed_7", Attr(CATIDOMElement_var(Item(values, 22)), "name"));
      EXPECT_EQ(std::string(40, 'x') + "7", CharData(Item(values, 22)));
      EXPECT_EQ(std::string(300 + 7 % 7, 'y'), CharData(Item(values, 23)));
      // Edits of parsed nodes (their blocks are the pages') through every
      // size class and past the largest.
      CATIDOMElement_var a(Item(values, 4));
      for (size_t bytes : {1u, 15u, 16u, 17u, 100u, 255u, 256u, 257u, 1000u, 5000u}) {
        const std::string value(bytes, 'v');
        ASSERT_EQ(S_OK, a->SetAttribute("name", value.c_str()));
        EXPECT_EQ(value, Attr(a, "name"));
        CATIDOMNode_var text;
        ASSERT_EQ(S_OK, a->GetFirstChild(text));
        CATIDOMCharacterData_var data(text);
        ASSERT_TRUE(!!data);
        ASSERT_EQ(S_OK, data->SetData(value.c_str()));
        ASSERT_EQ(S_OK, data->AppendData("z"));
        EXPECT_EQ(value + "z", CharData(a));
      }
      EXPECT_EQ("<a name=\"" + std::string(5000, 'v') + "\">" + std::string(5000, 'v') + "z</a>", WriteString(a));
    }
    // The document is gone: every block it took from the pages is back.
    EXPECT_EQ(before, CATXMLPool::BlocksHeld()) << "round " << round;
  }
}

// Every kind of document our parses meet: freed block by block, every block
// of the parse comes back (nothing of it lives on outside the tree, so a tree
// given back whole takes nothing with it that is still used); given back
// whole, nothing is left to the C library either.
TEST(XMLPool, NothingOfAParseOutlivesItsTree) {
  const std::string longText(100000, 't');
  struct Case {
    const char* what;
    std::string text;
    bool parses;
    bool whole;  // given back whole when dropping is on
  };
  const std::vector<Case> cases = {
      {"a response", Response(200), true, true},
      {"namespaces, the xml prefix",
       "<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:a xml:lang=\"en\" p:b=\"1\">x</p:a><c/></p:r>", true, true},
      {"a warning (a relative namespace)", "<r xmlns:p=\"relative\"><p:a/></r>", true, true},
      // Tables that hold the dictionary too: freed by libxml2.
      {"an identifier", "<r><a xml:id=\"i1\">x</a></r>", true, false},
      {"an internal subset with attribute defaults",
       "<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r k CDATA \"default\" id ID #IMPLIED>]><r id=\"x\">t</r>", true, false},
      {"a catalog instruction", "<?oasis-xml-catalog catalog=\"file:///nowhere/catalog.xml\"?><r/>", true, true},
      {"comments, instructions, CDATA, references",
       "<!-- c --><?pi data?><r>a &amp; b &lt; c<![CDATA[ <raw> ]]>&#x263A;<!-- d --></r>", true, true},
      {"a long text, a long attribute value, many pieces of text",
       "<r v=\"" + longText + "\">" + longText + "&amp;" + longText + "</r>", true, true},
      {"not well-formed", "<r><a></r>", false, false},
      {"an entity declaration", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", false, false},
      {"an undeclared entity", "<r>&e;</r>", false, false},
  };
  for (bool dropping : {false, true}) {
    const DroppingTrees setting(dropping);
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (dropping ? ", given back whole" : ", freed block by block");
      const PoolState before;
      const long dropped = CATXMLPool::TreesDropped();
      const long walked = CATXMLPool::TreesWalked();
      {
        HRESULT hr = S_OK;
        CATIDOMDocument_var doc = ParseText(c.text.c_str(), &hr);
        EXPECT_EQ(c.parses, !!doc) << what;
        CATError::CATCleanLastError();
      }
      ExpectNothingHeldBeyond(before, what);
      EXPECT_EQ(c.parses ? ParseSax(c.text) == S_OK : FAILED(ParseSax(c.text)), true) << what;
      CATError::CATCleanLastError();
      ExpectNothingHeldBeyond(before, what + ", SAX");
      if (CATXMLPool::Installed() && c.parses) {
        const bool whole = dropping && c.whole;
        EXPECT_EQ(dropped + (whole ? 2 : 0), CATXMLPool::TreesDropped()) << what;
        EXPECT_EQ(walked + (whole ? 0 : 2), CATXMLPool::TreesWalked()) << what;
      }
      ExpectNoHeapGrowth(
          [&] {
            CATIDOMDocument_var doc = ParseText(c.text.c_str());
            ParseSax(c.text);
            CATError::CATCleanLastError();
          },
          2000, what);
    }
  }
}

// A file in another encoding: the parse switches its input to a converter.
TEST(XMLPool, DocumentsInOtherEncodingsLeaveNothingBehind) {
  TempFolder folder;
  const std::string path = folder.File("latin.xml");
  WriteBytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xe9t\xe9\">caf\xe9</r>");
  for (bool dropping : {false, true}) {
    const DroppingTrees setting(dropping);
    const PoolState before;
    {
      CATIDOMDocument_var doc = ParseFile(path);
      ASSERT_TRUE(!!doc);
      EXPECT_EQ("caf\xc3\xa9", CharData(Root(doc)));
      EXPECT_EQ("\xc3\xa9t\xc3\xa9", Attr(Root(doc), "a"));
    }
    ExpectNothingHeldBeyond(before, dropping ? "given back whole" : "freed block by block");
    ExpectNoHeapGrowth([&] { CATIDOMDocument_var doc = ParseFile(path); }, 2000, "ISO-8859-1");
  }
}

// A tree changed after its parse holds blocks of the C library: it is freed
// block by block (none of them is lost), and what it holds reads right until
// then. A tree only read, with nodes made beside it, or with a node taken out
// of it, is given back whole.
TEST(XMLPool, AChangedTreeIsFreedBlockByBlock) {
  const std::string big(4000, 'n');
  const char* const kText = "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c>more</c><!-- note --></r>";
  using Change = std::function<void(const CATIDOMDocument_var&)>;
  auto element = [](const CATIDOMDocument_var& iDoc, const char* iTag) { return First(iDoc, iTag); };
  auto firstChild = [](const CATIDOMNode_var& iNode) {
    CATIDOMNode_var child;
    EXPECT_EQ(S_OK, iNode->GetFirstChild(child));
    return child;
  };
  struct Case {
    const char* what;
    bool changes;
    Change change;
    std::string expected;  // the root written after the change
  };
  const std::vector<Case> cases = {
      {"read and written only", false,
       [&](const CATIDOMDocument_var& d) {
         EXPECT_EQ("w", Attr(element(d, "a"), "l"));
         EXPECT_EQ("<a k=\"v\" l=\"w\">text<b>old</b></a>", WriteString(element(d, "a")));
       },
       "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c>more</c><!-- note --></r>"},
      {"nodes made beside the tree (a new name in its dictionary)", false,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMElement_var made;
         ASSERT_EQ(S_OK, d->CreateElement(big.c_str(), made));
         CATIDOMText_var text;
         ASSERT_EQ(S_OK, d->CreateTextNode(big.c_str(), text));
       },
       "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c>more</c><!-- note --></r>"},
      {"an attribute set", true,
       [&](const CATIDOMDocument_var& d) { ASSERT_EQ(S_OK, element(d, "a")->SetAttribute("k", big.c_str())); },
       "<r><a k=\"" + big + "\" l=\"w\">text<b>old</b></a><c>more</c><!-- note --></r>"},
      {"an attribute added", true,
       [&](const CATIDOMDocument_var& d) { ASSERT_EQ(S_OK, element(d, "c")->SetAttribute("n", big.c_str())); },
       "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c n=\"" + big + "\">more</c><!-- note --></r>"},
      {"an attribute node's value set", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMAttr_var attr;
         ASSERT_EQ(S_OK, element(d, "a")->GetAttributeNode("l", attr));
         ASSERT_EQ(S_OK, attr->SetValue(big.c_str()));
       },
       "<r><a k=\"v\" l=\"" + big + "\">text<b>old</b></a><c>more</c><!-- note --></r>"},
      {"an attribute removed", true, [&](const CATIDOMDocument_var& d) { element(d, "a")->RemoveAttribute("k"); },
       "<r><a l=\"w\">text<b>old</b></a><c>more</c><!-- note --></r>"},
      {"a text replaced", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMCharacterData_var text(firstChild(element(d, "a")));
         ASSERT_EQ(S_OK, text->SetData(big.c_str()));
       },
       "<r><a k=\"v\" l=\"w\">" + big + "<b>old</b></a><c>more</c><!-- note --></r>"},
      {"a short text appended to", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMCharacterData_var text(firstChild(element(d, "b")));
         ASSERT_EQ(S_OK, text->AppendData(big.c_str()));
       },
       "<r><a k=\"v\" l=\"w\">text<b>old" + big + "</b></a><c>more</c><!-- note --></r>"},
      {"a node value set", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMNodeList_var children;
         ASSERT_EQ(S_OK, Root(d)->GetChildNodes(children));
         ASSERT_EQ(S_OK, Item(children, 2)->SetNodeValue(big.c_str()));
       },
       "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c>more</c><!--" + big + "--></r>"},
      {"a made element put in", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMElement_var made;
         ASSERT_EQ(S_OK, d->CreateElement("new", made));
         ASSERT_EQ(S_OK, made->SetAttribute("x", big.c_str()));
         CATIDOMNode_var appended;
         ASSERT_EQ(S_OK, element(d, "c")->AppendChild(made, appended));
       },
       "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c>more<new x=\"" + big + "\"/></c><!-- note --></r>"},
      // A node taken out brings no block into the tree nor takes one from
      // its pages: the tree still goes whole, the node with it.
      {"a node taken out", false,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMNode_var removed;
         ASSERT_EQ(S_OK, element(d, "a")->RemoveChild(element(d, "b"), removed));
       },
       "<r><a k=\"v\" l=\"w\">text</a><c>more</c><!-- note --></r>"},
      {"a node taken out and let go, then the tree changed", true,
       [&](const CATIDOMDocument_var& d) {
         {
           CATIDOMNode_var removed;
           ASSERT_EQ(S_OK, element(d, "a")->RemoveChild(element(d, "b"), removed));
         }
         ASSERT_EQ(S_OK, element(d, "c")->SetAttribute("n", big.c_str()));
       },
       "<r><a k=\"v\" l=\"w\">text</a><c n=\"" + big + "\">more</c><!-- note --></r>"},
      {"a node moved and one replaced", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMNode_var done;
         ASSERT_EQ(S_OK, Root(d)->InsertBefore(element(d, "c"), element(d, "a"), done));
         CATIDOMText_var text;
         ASSERT_EQ(S_OK, d->CreateTextNode("x", text));
         ASSERT_EQ(S_OK, element(d, "a")->ReplaceChild(text, element(d, "b"), done));
       },
       "<r><c>more</c><a k=\"v\" l=\"w\">textx</a><!-- note --></r>"},
      {"a node copied in", true,
       [&](const CATIDOMDocument_var& d) {
         CATIDOMNode_var copy, appended;
         ASSERT_EQ(S_OK, element(d, "a")->CloneNode(TRUE, copy));
         ASSERT_EQ(S_OK, element(d, "c")->AppendChild(copy, appended));
       },
       "<r><a k=\"v\" l=\"w\">text<b>old</b></a><c>more<a k=\"v\" l=\"w\">text<b>old</b></a></c><!-- note --></r>"},
  };
  for (const Case& c : cases) {
    const PoolState before;
    const long dropped = CATXMLPool::TreesDropped();
    const long walked = CATXMLPool::TreesWalked();
    auto round = [&] {
      CATIDOMDocument_var doc = ParseText(kText);
      ASSERT_TRUE(!!doc) << c.what;
      c.change(doc);
      EXPECT_EQ(c.expected, WriteString(Root(doc))) << c.what;
    };
    round();
    ExpectNothingHeldBeyond(before, c.what);
    if (CATXMLPool::Installed()) {
      EXPECT_EQ(dropped + (c.changes ? 0 : 1), CATXMLPool::TreesDropped()) << c.what;
      EXPECT_EQ(walked + (c.changes ? 1 : 0), CATXMLPool::TreesWalked()) << c.what;
    }
    ExpectNoHeapGrowth(round, 2000, c.what);
  }
}

// Nodes cannot move from one document into another; a copy taken in from
// another document is the taking document's own and lives on without the
// document it came from, whatever is parsed into that one's pages after it.
TEST(XMLPool, NodesCopiedBetweenDocumentsOutliveTheirSource) {
  const PoolState before;
  const std::string value(3000, 'q');
  const std::string source = "<s xmlns:p=\"urn:p\"><p:item xml:lang=\"de\" p:k=\"" + value +
                             "\">T<b>inner</b></p:item><other/></s>";
  CATIDOMDocument_var target = ParseText("<t><here/></t>");
  ASSERT_TRUE(!!target);
  CATIDOMNode_var copy;
  {
    CATIDOMDocument_var from = ParseText(source.c_str());
    ASSERT_TRUE(!!from);
    CATIDOMElement_var item = First(from, "p:item");
    ASSERT_TRUE(!!item);
    CATIDOMNode_var done;
    EXPECT_EQ(E_INVALIDARG, First(target, "here")->AppendChild(item, done));
    EXPECT_EQ(E_INVALIDARG, Root(target)->InsertBefore(item, First(target, "here"), done));
    EXPECT_EQ(E_INVALIDARG, Root(target)->ReplaceChild(item, First(target, "here"), done));
    ASSERT_EQ(S_OK, target->ImportNode(item, TRUE, copy));
    ASSERT_EQ(S_OK, First(target, "here")->AppendChild(copy, done));
    // The source is whole after the refusals and the copy.
    EXPECT_EQ("<s xmlns:p=\"urn:p\"><p:item xml:lang=\"de\" p:k=\"" + value + "\">T<b>inner</b></p:item><other/></s>",
              WriteString(Root(from)));
  }
  // The source's pages are reused by the next parses.
  std::vector<CATIDOMDocument_var> later;
  for (int i = 0; i < 5; ++i) later.push_back(ParseText(Response(50).c_str()));
  const std::string expected = "<t><here><p:item xmlns:p=\"urn:p\" xml:lang=\"de\" p:k=\"" + value +
                               "\">T<b>inner</b></p:item></here></t>";
  EXPECT_EQ(expected, WriteString(Root(target)));
  EXPECT_EQ("inner", CharData(First(target, "b")));
  later.clear();
  EXPECT_EQ(expected, WriteString(Root(target)));
  copy = NULL_var;
  target = NULL_var;
  ExpectNothingHeldBeyond(before, "every document released");
}

// Many documents alive at once, released in any order while others are
// parsed into the pages given back: each reads as it was read.
TEST(XMLPool, ManyDocumentsReleasedInAnyOrder) {
  const PoolState before;
  std::mt19937 random(33);
  struct Held {
    int number;
    CATIDOMDocument_var doc;
  };
  // Document i: i objects, and every seventh one a text of its own run.
  auto text = [](int i) {
    std::string t = "<d n=\"" + std::to_string(i) + "\">" + Response(i % 40).substr(39);
    if (i % 7 == 0) t += "<big>" + std::string(5000 + i, char('a' + i % 26)) + "</big>";
    return t + "</d>";
  };
  auto check = [&](const Held& iHeld) {
    ASSERT_TRUE(!!iHeld.doc) << iHeld.number;
    EXPECT_EQ(std::to_string(iHeld.number), Attr(Root(iHeld.doc), "n"));
    EXPECT_EQ(unsigned(3 * (iHeld.number % 40)), Length(ByTag(iHeld.doc, "a"))) << iHeld.number;
    if (iHeld.number % 40 > 0)
      EXPECT_EQ("G-" + std::to_string(iHeld.number % 40 - 1), CharData(Item(ByTag(iHeld.doc, "a"), 3 * (iHeld.number % 40 - 1))));
    if (iHeld.number % 7 == 0)
      EXPECT_EQ(std::string(5000 + iHeld.number, char('a' + iHeld.number % 26)), CharData(First(iHeld.doc, "big")));
  };
  std::vector<Held> held;
  int next = 0;
  for (; next < 300; ++next) held.push_back({next, ParseText(text(next).c_str())});
  for (const Held& h : held) check(h);
  // Half of them released at random, each release followed by a new parse.
  for (int round = 0; round < 150; ++round) {
    const size_t at = random() % held.size();
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
    if (round % 2 == 0) held.push_back({next, ParseText(text(next).c_str())}), ++next;
  }
  for (const Held& h : held) check(h);
  std::shuffle(held.begin(), held.end(), random);
  while (!held.empty()) {
    held.pop_back();
    if (held.size() % 50 == 0)
      for (const Held& h : held) check(h);
  }
  ExpectNothingHeldBeyond(before, "every document released");
}

// What a parse frees on its way is reused by it: attribute values holding
// references are built in buffers of their own, given back at each value.
TEST(XMLPool, AParseReusesWhatItGivesBack) {
  if (!CATXMLPool::Installed()) GTEST_SKIP() << "not installed in this build";
  auto pagesOf = [](const std::string& iValue) {
    std::string text = "<r>";
    for (int i = 0; i < 2000; ++i) text += "<a v=\"" + iValue + "\"/>";
    const long before = CATXMLPool::PagesHeld();
    CATIDOMDocument_var doc = ParseText((text + "</r>").c_str());
    EXPECT_EQ(2000u, Length(ByTag(doc, "a")));
    return CATXMLPool::PagesHeld() - before;
  };
  const long plain = pagesOf(std::string(700, 'p'));
  const long withReferences = pagesOf(std::string(690, 'p') + "&amp;&lt;");
  EXPECT_LT(withReferences, plain + plain / 5) << plain;
}

// A session runs all day: the memory of a large tree goes back to the system
// once the tree is gone, but for a small reserve that the next parses take
// first; taken again, those pages read and edit as new ones.
TEST(XMLPool, AClosedLargeTreeGivesItsMemoryBackButASmallReserve) {
  if (!CATXMLPool::Installed()) GTEST_SKIP() << "not installed in this build";
  auto residentKiB = [] {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(statm);
    }
    return resident * 4;
  };
  const long reserve = CATXMLPool::ReservePages();
  const std::string text = Response(80000);
  for (int round = 0; round < 2; ++round) {
    const long heldBefore = CATXMLPool::PagesHeld();
    long treePages = 0, residentWithTree = 0, returnedWithTree = 0;
    {
      CATIDOMDocument_var doc = ParseText(text.c_str());
      ASSERT_TRUE(!!doc);
      treePages = CATXMLPool::PagesHeld() - heldBefore;
      residentWithTree = residentKiB();
      // (The second round's parse took the pages the first gave back.)
      returnedWithTree = CATXMLPool::PagesReturned();
      CATIDOMNodeList_var values = ByTag(doc, "a");
      ASSERT_EQ(240000u, Length(values));
      EXPECT_EQ("G-79999", CharData(Item(values, 239997))) << "round " << round;
    }
    CATXMLPool::WaitForReturnedPages();
    // Far above the reserve.
    ASSERT_LT(2 * reserve, treePages);
    EXPECT_GE(reserve, CATXMLPool::PagesKept()) << "round " << round;
    EXPECT_LE(returnedWithTree + treePages - reserve, CATXMLPool::PagesReturned()) << "round " << round;
    EXPECT_GT(residentWithTree - (treePages - reserve) * 4 / 2, residentKiB()) << "round " << round;
  }
}

// The memory of a large tree goes back to the system off the thread that
// gave the tree back, while that thread parses on: a run on its way back is
// taken by no parse before its memory is back (else the tree parsed into it
// would lose its pages' contents). The way back is held while the next tree
// is parsed, so that the parse meets every run still on its way.
TEST(XMLPool, PagesOnTheirWayBackAreNotTakenByTheParsesMeanwhile) {
  if (!CATXMLPool::Installed()) GTEST_SKIP() << "not installed in this build";
  const long reserve = CATXMLPool::ReservePages();
  const std::string text = Response(80000);
  CATIDOMDocument_var kept = ParseText(text.c_str());
  ASSERT_TRUE(!!kept);
  for (int round = 0; round < 2; ++round) {
    const std::string what = "round " + std::to_string(round);
    const long heldBefore = CATXMLPool::PagesHeld();
    const long returnedBefore = CATXMLPool::PagesReturned();
    // The tree of the last round given back, and a tree as large parsed (it
    // takes the reserve and more) while the memory waits to go back.
    const bool wasHolding = CATXMLPool::SetHoldingReturns(true);
    kept = NULL_var;
    const long goingBack = heldBefore - CATXMLPool::PagesHeld();
    ASSERT_LT(2 * reserve, goingBack) << what;
    kept = ParseText(text.c_str());
    ASSERT_TRUE(!!kept) << what;
    const long returnedWhileHeld = CATXMLPool::PagesReturned();
    CATXMLPool::SetHoldingReturns(wasHolding);
    CATXMLPool::WaitForReturnedPages();
    // Nothing went back while held, and then every page beyond the reserve:
    // none of them was taken by the parse.
    EXPECT_GE(returnedBefore, returnedWhileHeld) << what;
    EXPECT_LE(returnedWhileHeld + goingBack - reserve, CATXMLPool::PagesReturned()) << what;
    // Every value of the new tree is as parsed.
    CATIDOMNodeList_var values = ByTag(kept, "a");
    ASSERT_EQ(240000u, Length(values)) << what;
    int wrong = 0;
    for (unsigned int i = 0; i < 240000u; i += 3) {
      const std::string n = std::to_string(i / 3);
      if (CharData(Item(values, i)) != "G-" + n) ++wrong;
      if (CharData(Item(values, i + 1)) != std::string(40, 'x') + n) ++wrong;
      if (CharData(Item(values, i + 2)).size() != 300 + (i / 3) % 7) ++wrong;
    }
    EXPECT_EQ(0, wrong) << what;
  }
}
