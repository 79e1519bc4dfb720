// The texts that stand for products, PDM nodes and tree nodes in message
// parameters.

#include <gtest/gtest.h>

#include "KDNMessageUtil.h"
#include "KDNMsgaTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// A one-entry list to hand in as output. Afterwards {"before"} means the call wrote nothing, {}
// means it emptied the list and found nothing to add, and anything else is what it wrote.
CATListValCATUnicodeString Prefilled() {
  CATListValCATUnicodeString List;
  List.Append("before");
  return List;
}

}  // namespace

class MsgaNodeTextsTest : public KDNMsgaTest {};

// Nodes are read in list order, and reading ends at the first one that gives no text, be it null,
// of another kind or failing. The call still returns S_OK, so a caller sees the break only in the
// shorter list: {A, thing, B} gives {"A"}, and B is not reached although it is fine.
TEST_F(MsgaNodeTextsTest, PdmNodesToStringsKeepsWhatWasReadBeforeAFailingNode) {
  KDNMsgaFakePdmObjNode* pBroken = nullptr;
  const KDNIPdmObjNode_var spA = KDNMsgaFakePdmObjNode::Make("A", "1");
  const KDNIPdmObjNode_var spB = KDNMsgaFakePdmObjNode::Make("B", "1");
  const KDNIPdmObjNode_var spBroken = KDNMsgaFakePdmObjNode::Make("X", "1", &pBroken);
  // Make hands out the fake itself beside the smart pointer, because m_Fail belongs to the fake
  // and not to the interface. A method named in m_Fail reports a failure.
  pBroken->m_Fail.insert("GetDescriptionString");
  const CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  struct Case {
    const char* name;
    std::vector<CATBaseUnknown_var> nodes;
    Strings texts;
  } Cases[] = {
      {"all", {spA, spB}, {"A", "B"}},
      {"none", {}, {}},
      {"no PDM node", {spA, spThing, spB}, {"A"}},
      {"null", {NULL_var, spA}, {}},
      {"description fails", {spA, spBroken, spB}, {"A"}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    CATListValCATBaseUnknown_var Nodes;
    for (const auto& n : c.nodes) Nodes.Append(n);
    // "before" is missing from the expected texts of each case, even where the first node is null
    // or there are no nodes. The old content therefore goes before any node is read.
    CATListValCATUnicodeString Out = Prefilled();
    EXPECT_EQ(S_OK, KDNMessageUtil::PdmNodesToStrings(Nodes, &Out));
    EXPECT_EQ(c.texts, kdn_test::Strings(Out));
  }
  // The expected text holds the checked condition, so the parameter name pNodeStrings is part of
  // what is compared here.
  EXPECT_EQ("AssertionFailedERR_1003 pNodeStrings != NULL",
            ErrorOf(KDNMessageUtil::PdmNodesToStrings(CATListValCATBaseUnknown_var(), nullptr)));
}

// Unlike PdmNodesToStrings, this is all or nothing. With {a, n, b}, where n has no PDM node, the
// output is not {"A"} but still {"before"}.
TEST_F(MsgaNodeTextsTest, RepNodesToStringsLeavesTheOutputWhenATreeNodeHasNoPdmNode) {
  const KDNIPdmObjNode_var spA = KDNMsgaFakePdmObjNode::Make("A", "1");
  const KDNIPdmObjNode_var spB = KDNMsgaFakePdmObjNode::Make("B", "1");
  const CATBaseUnknown_var spRepA = Hold<CATBaseUnknown_var>(KDNDumpFakeRepNode::New("a", "ka", KDNIPdmNode_var(spA)));
  const CATBaseUnknown_var spRepB = Hold<CATBaseUnknown_var>(KDNDumpFakeRepNode::New("b", "kb", KDNIPdmNode_var(spB)));
  const CATBaseUnknown_var spRepNone = Hold<CATBaseUnknown_var>(KDNDumpFakeRepNode::New("n", "kn", NULL_var));
  struct Case {
    const char* name;
    std::vector<CATBaseUnknown_var> nodes;
    Strings texts;
  } Cases[] = {
      {"all", {spRepA, spRepB}, {"A", "B"}},
      {"one without PDM node", {spRepA, spRepNone, spRepB}, {"before"}},
      {"no tree node", {spRepA, CATBaseUnknown_var(spA)}, {"before"}},
      {"none", {}, {}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    CATListValCATBaseUnknown_var Nodes;
    for (const auto& n : c.nodes) Nodes.Append(n);
    // S_OK comes back in all four cases, so only the content tells them apart: an empty input
    // replaces the old entry by nothing, a node that cannot be resolved leaves it standing.
    CATListValCATUnicodeString Out = Prefilled();
    EXPECT_EQ(S_OK, KDNMessageUtil::RepNodesToStrings(Nodes, &Out));
    EXPECT_EQ(c.texts, kdn_test::Strings(Out));
  }
  EXPECT_EQ("AssertionFailedERR_1003 pNodeStrings != NULL",
            ErrorOf(KDNMessageUtil::RepNodesToStrings(CATListValCATBaseUnknown_var(), nullptr)));
}

// Without the instance the text is the part number alone, otherwise "number ( instance )". An
// instance name that cannot be read leaves two blanks between the brackets, while a product
// without product data gives no text at all once the instance is asked for.
TEST_F(MsgaNodeTextsTest, PsnNodeToStringWritesWholeTextsOnly) {
  const CATIProduct_var spProduct = KDNMsgaFakeProduct::Make("P-4711", "P-4711.1");
  const CATIProduct_var spNoInstance = KDNMsgaFakeProduct::Make("P-4712", "x", true);
  const CATIProduct_var spBare =
      Hold<CATIProduct_var>(static_cast<CATIProduct*>(KDNDumpFakeBareProduct::New("P-4713", "y")));
  struct Case {
    const char* name;
    CATIProduct_var product;
    unsigned char withInstance;
    const char* text;
  } Cases[] = {
      {"part number", spProduct, 0, "P-4711"},
      {"with instance", spProduct, 1, "P-4711 ( P-4711.1 )"},
      {"instance unreadable", spNoInstance, 1, "P-4712 (  )"},
      {"no product data, no instance asked", spBare, 0, "P-4713"},
      {"no product data", spBare, 1, "unchanged"},
      {"null", NULL_var, 0, "unchanged"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    // No result is checked for this call, so the preset "unchanged" is the only sign that nothing
    // was written.
    CATUnicodeString usText("unchanged");
    KDNMessageUtil::PsnNodeToString(c.product, &usText, c.withInstance);
    EXPECT_EQ(c.text, KDNMsgaText(usText));
  }
  KDNMessageUtil::PsnNodeToString(spProduct, nullptr, 1);  // caught inside
}
