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
  const CATIDOMDocument_var spDocument = ParseText(kCounterDocument);
  const CATIDOMElement_var spRoot = Root(spDocument);
  ASSERT_TRUE(!!spRoot);
  struct Case {
    const char* pcCall;
    unsigned long long expected;
  };
  const CATIDOMElement_var spA = First(spDocument, "a"), spB = First(spDocument, "b");
  ASSERT_TRUE(!!spA && !!spB);
  const Case cases[] = {{"document by tag", 7}, {"root by tag", 6},   {"children", 5},
                        {"first child", 1},      {"parent", 1},        {"next sibling", 1},
                        {"last sibling's next", 0}};
  for (const Case& c : cases) {
    CountingScope scope;
    const std::string call = c.pcCall;
    CATIDOMNodeList_var spList;
    CATIDOMNode_var spNode;
    if (call == "document by tag") {
      ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("b", spList));
    } else if (call == "root by tag") {
      ASSERT_EQ(S_OK, spRoot->GetElementsByTagName("*", spList));
      // Taking entries out of the list counts nothing more.
      ASSERT_EQ(2u, Length(spList));
      Item(spList, 1);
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

TEST(XmlDomCounter, IsOffByDefaultAndKeepsItsCountWhenSwitchedOff) {
  const CATIDOMDocument_var spDocument = ParseText(kCounterDocument);
  EXPECT_FALSE(CATXMLDOMCounter::SetCounting(false));
  CATXMLDOMCounter::Reset();
  CATIDOMNodeList_var spList;
  ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("a", spList));
  EXPECT_EQ(0u, CATXMLDOMCounter::NodesVisited());

  {
    CountingScope scope;
    ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("a", spList));
    // Paused and resumed: the walk in between is not counted, the count stays.
    EXPECT_TRUE(CATXMLDOMCounter::SetCounting(false));
    ASSERT_EQ(S_OK, spDocument->GetElementsByTagName("a", spList));
    EXPECT_FALSE(CATXMLDOMCounter::SetCounting(true));
    EXPECT_EQ(7u, CATXMLDOMCounter::NodesVisited());
  }
  EXPECT_FALSE(CATXMLDOMCounter::SetCounting(false));
  EXPECT_EQ(7u, CATXMLDOMCounter::NodesVisited());
}

}  // namespace
