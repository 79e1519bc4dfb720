// The node counter of the DOM: what each navigation call counts, and that
// nothing is counted while it is off.

#include "CATXMLDOMCounter.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

// The root; below it text, <a> holding a text, a comment, <b/> and text:
// 7 nodes in the document, 6 below the root, 5 children of the root.
const char kCounterDocument[] = "<r> <a>t</a><!--c--><b/> </r>";

// Counting on for the life of the object, from zero; the state before is put back.
class CountingScope {
 public:
  CountingScope() {
    CATXMLDOMCounter::Reset();
    m_bWas = CATXMLDOMCounter::SetCounting(true);
  }
  ~CountingScope() { CATXMLDOMCounter::SetCounting(m_bWas); }
  CountingScope(const CountingScope&) = delete;
  CountingScope& operator=(const CountingScope&) = delete;

 private:
  bool m_bWas = false;
};

TEST(XmlDomCounter, CountsEveryNodeAWalkOrAListPassesAndEachStep) {
  struct Case {
    const char* pcCall;
    unsigned long long expected;
  };
  // A search of the whole tree (from the document or the root element) walks
  // it once and makes the document's index; later ones count the elements
  // they hand out. A search below another element walks its subtree.
  const Case cases[] = {{"document by tag", 7},   {"document by tag twice", 7 + 1},
                        {"root by tag", 7},       {"root by tag, indexed", 2},
                        {"element by tag", 1},    {"children", 5},
                        {"first child", 1},       {"parent", 1},
                        {"next sibling", 1},      {"last sibling's next", 0}};
  for (const Case& c : cases) {
    // A document of its own for each case: the index is not shared.
    const CATIDOMDocument_var spDocument = ParseText(kCounterDocument);
    const CATIDOMElement_var spRoot = Root(spDocument);
    ASSERT_TRUE(!!spRoot);
    CATIDOMNode_var spFirst, spSecond, spThird;
    ASSERT_EQ(S_OK, spRoot->GetFirstChild(spFirst));
    ASSERT_EQ(S_OK, spFirst->GetNextSibling(spSecond));
    const CATIDOMElement_var spA(spSecond);
    ASSERT_EQ(S_OK, spSecond->GetNextSibling(spThird));
    ASSERT_EQ(S_OK, spThird->GetNextSibling(spFirst));
    const CATIDOMElement_var spB(spFirst);
    ASSERT_TRUE(!!spA && !!spB);
    CATIDOMNodeList_var spList;
    const std::string call = c.pcCall;
    if (call == "root by tag, indexed") ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("a", spList));
    CountingScope scope;
    CATIDOMNode_var spNode;
    if (call == "document by tag") {
      ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("b", spList));
    } else if (call == "document by tag twice") {
      ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("b", spList));
      ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("a", spList));
      ASSERT_EQ(1u, Length(spList));
    } else if (call == "root by tag" || call == "root by tag, indexed") {
      ASSERT_EQ(S_OK, spRoot->GetElementsByTagName("*", spList));
      // Taking entries out of the list counts nothing more.
      ASSERT_EQ(2u, Length(spList));
      Item(spList, 1);
    } else if (call == "element by tag") {
      ASSERT_EQ(S_OK, spA->GetElementsByTagName("*", spList));
      ASSERT_EQ(0u, Length(spList));
    } else if (call == "children") {
      ASSERT_EQ(S_OK, spRoot->GetChildNodes(spList));
    } else if (call == "first child") {
      ASSERT_EQ(S_OK, spRoot->GetFirstChild(spNode));
    } else if (call == "parent") {
      ASSERT_EQ(S_OK, spRoot->GetParentNode(spNode));
    } else if (call == "next sibling") {
      ASSERT_EQ(S_OK, spA->GetNextSibling(spNode));
    } else {
      CATIDOMNode_var spText;
      ASSERT_EQ(S_OK, spB->GetNextSibling(spText));
      ASSERT_EQ(S_OK, spText->GetNextSibling(spNode));
      EXPECT_TRUE(!spNode);
      CATXMLDOMCounter::Reset();
      ASSERT_EQ(S_OK, spText->GetNextSibling(spNode));
    }
    EXPECT_EQ(c.expected, CATXMLDOMCounter::NodesVisited()) << c.pcCall;
  }
}

// A tree that changes is walked at its first search after the change (a
// tree searched between changes costs what walks cost), indexed at the
// second, and answered from the index from the third on.
TEST(XmlDomCounter, AChangedTreeIsWalkedOnceAgainBeforeItIsIndexedAnew) {
  const CATIDOMDocument_var spDocument = ParseText(kCounterDocument);
  const CATIDOMElement_var spRoot = Root(spDocument);
  ASSERT_TRUE(!!spRoot);
  CATIDOMNodeList_var spList;
  ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("b", spList));
  CATIDOMElement_var spC;
  ASSERT_EQ(S_OK, spDocument->CreateElement("c", spC));
  ASSERT_EQ(S_OK, spRoot->AppendChild(spC));
  const unsigned long long expected[] = {8, 8, 1};  // walk, walk making the index, from the index
  for (unsigned long long n : expected) {
    CountingScope scope;
    ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("c", spList));
    EXPECT_EQ(1u, Length(spList));
    EXPECT_EQ(n, CATXMLDOMCounter::NodesVisited());
  }
}

TEST(XmlDomCounter, IsOffByDefaultAndKeepsItsCountWhenSwitchedOff) {
  const CATIDOMDocument_var spDocument = ParseText(kCounterDocument);
  const CATIDOMElement_var spRoot = Root(spDocument);
  ASSERT_TRUE(!!spRoot);
  EXPECT_FALSE(CATXMLDOMCounter::SetCounting(false));
  CATXMLDOMCounter::Reset();
  CATIDOMNodeList_var spList;
  ASSERT_EQ(S_OK, spRoot->GetChildNodes(spList));
  EXPECT_EQ(0u, CATXMLDOMCounter::NodesVisited());

  {
    CountingScope scope;
    ASSERT_EQ(S_OK, spRoot->GetChildNodes(spList));
    // Paused and resumed: the list in between is not counted, the count stays.
    EXPECT_TRUE(CATXMLDOMCounter::SetCounting(false));
    ASSERT_EQ(S_OK, spRoot->GetChildNodes(spList));
    EXPECT_FALSE(CATXMLDOMCounter::SetCounting(true));
    EXPECT_EQ(5u, CATXMLDOMCounter::NodesVisited());
  }
  EXPECT_FALSE(CATXMLDOMCounter::SetCounting(false));
  EXPECT_EQ(5u, CATXMLDOMCounter::NodesVisited());
}

}  // namespace
