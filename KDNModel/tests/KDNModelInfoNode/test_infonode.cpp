// Information nodes: string and list attributes, children filed by key, the
// text form of one level and of a tree, and reading one level back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATLiveComponents.h"
#include "KDNIInfoNode.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::Join;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

// A new information node keyed by its string attribute "k" (set to iKey when
// given), with the attributes of the text iLevel.
KDNIInfoNode_var InfoNode(const char* iKey = nullptr, const char* iLevel = nullptr) {
  // A creation failure is reported with EXPECT_ because ASSERT_ returns void and cannot be used in
  // a function with a result. The null handle goes back to the caller, and the test below it keeps
  // the helper from calling through it.
  KDNIInfoNode_var spNode(kdn_model_test::MakeNode("KDNInfoNode"));
  EXPECT_TRUE(!!spNode);
  if (!spNode) return spNode;
  // SetChildNode reads the key through this name, so it is set even when iKey is null. Such a node
  // has a key name without a key value, which the tests use for the refused child.
  spNode->SetKeyAttrName("k");
  // The key is set before iLevel is read, and reading keeps what is already there, so the key
  // leads the text: InfoNode("r", "a=1") is written "k=r|a=1".
  if (iKey) spNode->SetAttr("k", iKey, 0);
  if (iLevel) {
    EXPECT_EQ(spNode->BuildFromString(iLevel), S_OK) << iLevel;
  }
  return spNode;
}

// Gives either the text or the outcome of the failure, so one comparison covers both. "untouched"
// would show up if ToString succeeded without writing its output.
std::string InfoText(const KDNIInfoNode_var& spNode, int iWithChildren = 0, const char* iPrefix = "") {
  CATUnicodeString usText = "untouched";
  HRESULT hr = spNode->ToString(&usText, iWithChildren, iPrefix);
  return SUCCEEDED(hr) ? Narrow(usText) : Outcome(hr);
}

// The leaves of a tree's text, in sorted order (children come in the order of
// their table, which the text form does not fix).
std::string InfoLeaves(const KDNIInfoNode_var& spNode) {
  // Leaves are parted by "|||" and the levels of one path by "||". An empty level in mid-path
  // gives "||||", which would be cut here as well: "z=9||||k=leaf" would fall into "z=9" and
  // "|k=leaf". Use this only on trees without empty levels.
  std::string Text = InfoText(spNode, 1), Leaf;
  std::vector<std::string> Leaves;
  // The last leaf has no separator behind it, so it is stored before the loop ends. An empty text
  // gives one empty leaf.
  for (size_t Start = 0;;) {
    const size_t End = Text.find("|||", Start);
    Leaves.push_back(Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
    if (End == std::string::npos) break;
    Start = End + 3;
  }
  std::sort(Leaves.begin(), Leaves.end());
  std::string Joined;
  for (const std::string& l : Leaves) Joined += (Joined.empty() ? "" : " / ") + l;
  return Joined;
}

}  // namespace

// Setting a name again replaces its value in place: a, b and a again give "a=3|b=2", not
// "b=2|a=3".
TEST(InfoNode, OneLevelKeepsTheOrderOfFirstSetting) {
  KDNIInfoNode_var spNode = InfoNode();
  spNode->SetAttr("a", "1", 1);
  spNode->SetAttr("b", "2", 0);
  spNode->SetAttr("a", "3", 0);
  EXPECT_EQ(InfoText(spNode), "a=3|b=2");
  EXPECT_EQ(InfoText(InfoNode()), "") << "no attributes: the empty level";

  // Reading one level: table of texts, what they set and how they end.
  struct Case {
    // The outcome is compared as a prefix. The level is what the node holds afterwards, also when
    // reading failed.
    const char* text;
    const char* outcome;
    // Entries read before the bad one stay set: "a=1||b=2" sets a, stops at the empty entry and
    // never reaches b. "a=x=y" stops at its only entry and sets nothing.
    const char* level;
  } Cases[] = {
      {"a=1|b=2", "ok", "a=1|b=2"},
      {"a=", "ok", "a="},
      {"a=1||b=2", kdn_test::kAssertionFailed.c_str(), "a=1"},
      {"", kdn_test::kAssertionFailed.c_str(), ""},
      {"a=x=y", kdn_test::kAssertionFailed.c_str(), ""},
      {"a=1|", kdn_test::kAssertionFailed.c_str(), "a=1"},
      {"a=1|||b=2", kdn_test::kAssertionFailed.c_str(), "a=1"},
  };
  for (const Case& c : Cases) {
    KDNIInfoNode_var spRead = InfoNode();
    const std::string Result = Outcome(spRead->BuildFromString(c.text));
    EXPECT_EQ(Result.substr(0, std::string(c.outcome).size()), c.outcome) << c.text;
    if (Result != "ok") {
      // An entry must split at "=" into exactly two parts. "a=" passes with an empty second part,
      // "a=x=y" has three, and the "|" at the end of "a=1|" leaves an empty entry that fails.
      EXPECT_EQ(Result, kdn_test::kAssertionFailed + "NvEntry.Size() == 2") << c.text;
    }
    EXPECT_EQ(InfoText(spRead), c.level) << c.text;
  }
}

TEST(InfoNode, StringAndListAttributesAreApart) {
  KDNIInfoNode_var spNode = InfoNode(nullptr, "s=1|both=text");
  ASSERT_EQ(spNode->SetAttr("both", kdn_test::ListOf({"x", "y"})), S_OK);
  ASSERT_EQ(spNode->SetAttr("list", kdn_test::ListOf({"p"})), S_OK);
  // The second list replaces the first: "p" is gone and "q|r" remains.
  ASSERT_EQ(spNode->SetAttr("list", kdn_test::ListOf({"q", "r"})), S_OK);
  struct Case {
    const char* name;
    // The kind is 0 for a string, 1 for a list and -1 when the name is not found. "both" is set as
    // each and reports 0, so the string is looked at first.
    CATBoolean exists;
    int kind;
    const char* value;
  } Cases[] = {
      {"s", TRUE, 0, "1"}, {"both", TRUE, 0, "text"}, {"list", TRUE, 1, "q|r"}, {"none", FALSE, -1, ""},
      {"", FALSE, -1, ""},
  };
  for (const Case& c : Cases) {
    // 7 is none of the expected kinds, so a call that leaves the output alone is noticed, also for
    // a missing name.
    int iKind = 7;
    CATUnicodeString usValue;
    CATListValCATUnicodeString Values;
    EXPECT_EQ(spNode->AttrExists(c.name, &iKind, &usValue, &Values), c.exists) << c.name;
    EXPECT_EQ(iKind, c.kind) << c.name;
    EXPECT_EQ(c.kind == 1 ? Join(Values) : Narrow(usValue), c.value) << c.name;
  }
  CATListValCATUnicodeString Names;
  ASSERT_EQ(spNode->GetAttrNames(&Names, 0), S_OK);
  EXPECT_EQ(Join(Names), "s|both|both|list") << "string names first, then the list names";
  // Names still holds the four names of the call before. Only two are expected, so the output list
  // is emptied first.
  ASSERT_EQ(spNode->GetAttrNames(&Names, 1), S_OK);
  EXPECT_EQ(Join(Names), "s|both");
  CATUnicodeString usValue;
  // Indexes start at 1: "s" is 1 and "both" is 2. 0 and 3 lie just outside and are refused by
  // separate checks.
  ASSERT_EQ(spNode->GetStrAttrByIndex(2, &usValue, 0), S_OK);
  EXPECT_EQ(Narrow(usValue), "text");
  EXPECT_EQ(Outcome(spNode->GetStrAttrByIndex(0, &usValue, 0)), kdn_test::kAssertionFailed + "Index > 0");
  EXPECT_EQ(Outcome(spNode->GetStrAttrByIndex(3, &usValue, 0)),
            kdn_test::kAssertionFailed + "Index <= StrAttrNames.Size()");
  EXPECT_EQ(Outcome(spNode->GetAttr("list", &usValue, 1)), "fail") << "a list is no string attribute";
  CATListValCATUnicodeString Values;
  EXPECT_EQ(Outcome(spNode->GetAttr("s", &Values, 1)), "fail");
  ASSERT_EQ(spNode->GetAttr("both", &Values, 0), S_OK);
  EXPECT_EQ(Join(Values), "x|y");
}

TEST(InfoNode, ChildrenAreFiledByTheirKey) {
  KDNIInfoNode_var spRoot = InfoNode("root");
  KDNIInfoNode_var spFirst = InfoNode("same", "v=first"), spSecond = InfoNode("same", "v=second");
  ASSERT_EQ(spRoot->SetChildNode(spFirst, 0), S_OK);
  // With 0 as the second argument a child of the same key is replaced; with 1, as for the third
  // child below, it is refused.
  ASSERT_EQ(spRoot->SetChildNode(spSecond, 0), S_OK);
  KDNIInfoNode_var spFound;
  CATBoolean bExists = FALSE;
  ASSERT_EQ(spRoot->ChildNodeExists("same", &bExists, &spFound), S_OK);
  EXPECT_TRUE(bExists);
  // Both children have the key "same", so the handles are compared to tell which one is filed.
  EXPECT_TRUE(spFound == spSecond) << "the second replaced the first";
  KDNIInfoNode_var spThird = InfoNode("same", "v=third");
  EXPECT_EQ(Outcome(spRoot->SetChildNode(spThird, 1)), "KDNMessageUtil.KeyAlreadyExistsInTable_1121 same");
  ASSERT_EQ(spRoot->ChildNodeExists("same", &bExists, &spFound), S_OK);
  EXPECT_TRUE(spFound == spSecond) << "refused: the child stays";

  EXPECT_EQ(Outcome(spRoot->SetChildNode(InfoNode(), 0)), "HResultFailedERR_1001 GetAttr")
      << "a child without its key attribute";
  KDNIInfoNode_var spUnnamed(kdn_model_test::MakeNode("KDNInfoNode"));
  EXPECT_EQ(kdn_test::ErrorKey(spRoot->SetChildNode(spUnnamed, 0)), "AssertionFailedERR_1003")
      << "a child whose key attribute name is empty";
  EXPECT_EQ(Outcome(spRoot->SetChildNode(KDNIInfoNode_var(), 0)), "NoInterfaceERR_1002 spIInfoNodeOnChild");
  // The node output may be null when only the existence matters. A key without a child is no
  // error: the call succeeds and sets the flag, still TRUE from before, to FALSE.
  ASSERT_EQ(spRoot->ChildNodeExists("nothing", &bExists, nullptr), S_OK);
  EXPECT_FALSE(bExists);
  EXPECT_EQ(Outcome(spRoot->ChildNodeExists("", &bExists, nullptr)),
            kdn_test::kAssertionFailed + "usKey.GetLengthInChar() > 0");

  // A node never becomes its own descendant: it would hold itself and its
  // text would never end.
  KDNIInfoNode_var spGrandChild = InfoNode("grand");
  // The chain is now root, second, grandchild, so the loop offers the grandchild its grandparent,
  // its parent and finally itself.
  ASSERT_EQ(spSecond->SetChildNode(spGrandChild, 0), S_OK);
  for (const KDNIInfoNode_var& spTop : {spRoot, spSecond, spGrandChild}) {
    // The node was filed as "grand" and now has another key value, so the refusal must hold
    // although its key no longer matches the one it is filed by.
    spGrandChild->SetAttr("k", "looping", 0);
    EXPECT_EQ(Outcome(spGrandChild->SetChildNode(spTop, 0)), kdn_test::kAssertionFailed + "!bIsAncestor");
  }
}

TEST(InfoNode, TreesAreWrittenLeafByLeafAndSearchedBelowTheRoot) {
  // a=1 with the leaf b=2 and the node c=3 holding the leaf d=4.
  KDNIInfoNode_var spRoot = InfoNode("r", "a=1");
  KDNIInfoNode_var spB = InfoNode(), spC = InfoNode(), spD = InfoNode();
  // These nodes take their key from the text, so it must be read before SetChildNode files them by
  // it.
  ASSERT_EQ(spB->BuildFromString("k=b|b=2"), S_OK);
  ASSERT_EQ(spC->BuildFromString("k=c|c=3|x=c"), S_OK);
  ASSERT_EQ(spD->BuildFromString("k=d|d=4|x=c"), S_OK);
  ASSERT_EQ(spC->SetChildNode(spD, 0), S_OK);
  ASSERT_EQ(spRoot->SetChildNode(spB, 0), S_OK);
  ASSERT_EQ(spRoot->SetChildNode(spC, 0), S_OK);
  // Each leaf repeats its whole path from the root. The node c has a child and therefore gets no
  // entry of its own.
  EXPECT_EQ(InfoLeaves(spRoot), "k=r|a=1||k=b|b=2 / k=r|a=1||k=c|c=3|x=c||k=d|d=4|x=c");
  EXPECT_EQ(InfoText(spRoot, 0), "k=r|a=1") << "without children, the level alone";
  // The prefix stands as the first level of the path. The text starts at the node asked, so the
  // parent's level "k=r|a=1" does not appear.
  EXPECT_EQ(InfoText(spB, 1, "p=0"), "p=0||k=b|b=2");

  // An empty level in the middle of a path stands between two separators.
  KDNIInfoNode_var spEmpty(kdn_model_test::MakeNode("KDNInfoNode"));
  spEmpty->SetKeyAttrName("k");
  KDNIInfoNode_var spTop = InfoNode(), spLeaf = InfoNode("leaf");
  spTop->SetKeyAttrName("k");
  ASSERT_EQ(spEmpty->SetChildNode(spLeaf, 0), S_OK);
  // The same empty level is dropped at the start but kept after a prefix: "z=9", "||", nothing,
  // "||", "k=leaf".
  EXPECT_EQ(InfoText(spEmpty, 1), "k=leaf") << "at the start of a path, nothing";
  EXPECT_EQ(InfoText(spEmpty, 1, "z=9"), "z=9||||k=leaf");

  // Search: a match is not searched below; the root is not tested.
  CATListValCATBaseUnknown_var Found;
  Found.Append(spRoot);
  ASSERT_EQ(spRoot->FindNodesByAttrValue("x", "c", &Found), S_OK);
  ASSERT_EQ(Found.Size(), 2) << "appended to what the list held";
  // The node d has x=c too, but lies below the match c and is not reported; with it the size would
  // be 3.
  EXPECT_TRUE(Found[2] == spC);
  Found.RemoveAll();
  ASSERT_EQ(spRoot->FindNodesByAttrValue("d", "4", &Found), S_OK);
  ASSERT_EQ(Found.Size(), 1);
  EXPECT_TRUE(Found[1] == spD);
  CATListValCATUnicodeString Values;
  // Unlike the search, collecting values goes on below a node that has one: c and d both give "c",
  // and equal values are kept. The empty value of b is skipped, and the root has no x.
  spB->SetAttr("x", "", 0);
  ASSERT_EQ(spRoot->GetAllValusesOfStrAttr("k", &Values), S_OK);
  EXPECT_EQ(Values.Size(), 4);
  EXPECT_EQ(Narrow(Values[1]), "r") << "the root first";
  Values.RemoveAll();
  ASSERT_EQ(spRoot->GetAllValusesOfStrAttr("x", &Values), S_OK);
  EXPECT_EQ(Join(Values), "c|c") << "empty values left out";
}

TEST(InfoNode, ATreeGoesWithItsRoot) {
  // Counted against the number before, since other nodes may be alive. Once the handles of the
  // inner block are gone, only the tree could keep its nodes; a child that also owned its parent
  // would form a cycle and leave the count higher.
  const int iBefore = CATGetLiveComponents("KDNInfoNode");
  {
    KDNIInfoNode_var spRoot = InfoNode("r");
    KDNIInfoNode_var spChild = InfoNode("c");
    ASSERT_EQ(spRoot->SetChildNode(spChild, 0), S_OK);
    ASSERT_EQ(spChild->SetChildNode(InfoNode("g"), 0), S_OK);
  }
  EXPECT_EQ(CATGetLiveComponents("KDNInfoNode"), iBefore);
}

// The text has no escape: a name or value holding "|" or "=" is refused,
// on its own level and from any level of a tree, and no text is written.
TEST(InfoNode, ANameOrValueHoldingASeparatorMakesNoText) {
  const std::string kRefused = "KDNMessageUtil.ValueContainsSeparator_1312 ";
  struct Case {
    const char* name;
    const char* value;
    const char* refused;  // the text named by the error
  } Cases[] = {
      {"a|b", "1", "a|b"}, {"a=b", "1", "a=b"}, {"a", "1|2", "1|2"},
      {"a", "x=y", "x=y"}, {"a", "||", "||"},   {"a", "=", "="},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.value);
    KDNIInfoNode_var spNode = InfoNode("n");
    // SetAttr accepts the separators; the refusal comes only when the text is written.
    ASSERT_EQ(spNode->SetAttr(c.name, c.value, 0), S_OK);
    EXPECT_EQ(InfoText(spNode), kRefused + c.refused);
    // The prefix holds "=" itself, yet the error names the attribute's text, not the prefix.
    EXPECT_EQ(InfoText(spNode, 1, "p=0"), kRefused + c.refused);
    // Below a root, the tree's text is refused as well.
    KDNIInfoNode_var spRoot = InfoNode("r");
    ASSERT_EQ(spRoot->SetChildNode(spNode, 0), S_OK);
    // One bad level fails the text of the whole tree. Without children, the bad child is not
    // looked at and the root's level is written.
    EXPECT_EQ(InfoText(spRoot, 1), kRefused + c.refused);
    EXPECT_EQ(InfoText(spRoot, 0), "k=r") << "the root's own level is sound";
  }
}
