// The node late types made by name, the interfaces each answers, one
// extension object per node, and the description and class of any node.

#include <gtest/gtest.h>

#include <string>

#include "CATLiveComponents.h"
#include "KDNIInfoNode.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_test::MakeNode;

namespace {

// The node interfaces a component answers, as letters: N KDNINode, A
// KDNINodeAttributes, R KDNINodeRelations, I KDNIInfoNode, P KDNIPdmNode,
// O KDNIPdmObjNode, L KDNIPdmRelNode.
std::string LateTypesAnswered(const CATBaseUnknown_var& spNode) {
  std::string Letters;
  if (!!KDNINode_var(spNode)) Letters += "N";
  if (!!KDNINodeAttributes_var(spNode)) Letters += "A";
  if (!!KDNINodeRelations_var(spNode)) Letters += "R";
  if (!!KDNIInfoNode_var(spNode)) Letters += "I";
  if (!!KDNIPdmNode_var(spNode)) Letters += "P";
  if (!!KDNIPdmObjNode_var(spNode)) Letters += "O";
  if (!!KDNIPdmRelNode_var(spNode)) Letters += "L";
  return Letters;
}

}  // namespace

TEST(NodeLateTypes, EachLateTypeIsMadeByNameAndAnswersItsInterfaces) {
  struct Case {
    const char* lateType;
    const char* kindOf;  // a base late type
    const char* answers;
  } Cases[] = {
      {"KDNNode", "CATBaseUnknown", "NAR"},
      {"KDNInfoNode", "KDNNode", "NARI"},
      {"KDNPdmNode", "KDNNode", "NARP"},
      {"KDNPdmObjNode", "KDNPdmNode", "NARPO"},
      {"KDNPdmRelNode", "KDNPdmNode", "NARPL"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.lateType);
    const int iLiveBefore = CATGetLiveComponents(c.lateType);
    {
      CATBaseUnknown_var spNode = MakeNode(c.lateType);
      ASSERT_TRUE(!!spNode);
      EXPECT_STREQ(spNode->GetLateType(), c.lateType);
      EXPECT_TRUE(spNode->IsAKindOf(c.kindOf));
      EXPECT_TRUE(spNode->IsAKindOf("KDNNode"));
      EXPECT_EQ(LateTypesAnswered(spNode), c.answers);
      EXPECT_EQ(CATGetLiveComponents(c.lateType), iLiveBefore + 1);
    }
    EXPECT_EQ(CATGetLiveComponents(c.lateType), iLiveBefore) << "the node goes with its last handle";
  }
  CATBaseUnknown_var spObject = MakeNode("KDNPdmObjNode");
  EXPECT_FALSE(spObject->IsAKindOf("KDNPdmRelNode"));
  EXPECT_FALSE(spObject->IsAKindOf("KDNInfoNode"));
}

TEST(NodeLateTypes, AnExtensionIsOneObjectPerNode) {
  CATBaseUnknown_var spFirst = MakeNode("KDNPdmRelNode"), spSecond = MakeNode("KDNPdmRelNode");
  KDNINodeAttributes_var spOne(spFirst), spAgain(spFirst), spOther(spSecond);
  ASSERT_TRUE(!!spOne && !!spOther);
  EXPECT_EQ(static_cast<KDNINodeAttributes*>(spOne), static_cast<KDNINodeAttributes*>(spAgain));
  EXPECT_NE(static_cast<KDNINodeAttributes*>(spOne), static_cast<KDNINodeAttributes*>(spOther));
  spOne->SetKey("first");
  CATUnicodeString usKey;
  KDNINodeAttributes_var(KDNINodeRelations_var(spFirst))->GetKey(&usKey);
  EXPECT_EQ(kdn_test::Narrow(usKey), "first") << "reached through another interface of the node";
  EXPECT_TRUE(spOne == KDNINodeRelations_var(spFirst)) << "handles compare by node";
  EXPECT_FALSE(spOne == spOther);
}

// The description and the PDM class of a node, whatever its kind, through
// KDNINode: "?" unless a PDM node or a tree node answers; their failures are
// traced, and the operation still succeeds with what they left.
TEST(NodeLateTypes, DescriptionAndClassOfAnyNode) {
  struct Case {
    const char* what;
    const char* lateType;
    int failure;  // 0 none, 1 the description (or display) fails, 2 the class fails
    const char* description;
    const char* pdmClass;
  } Cases[] = {
      {"a plain node", "KDNNode", 0, "?", "?"},
      {"an information node", "KDNInfoNode", 0, "?", "?"},
      {"an object node without key, class or schema: its key", "KDNPdmObjNode", 0, "", "?"},
      {"a PDM node", "KDNModelFakePdmNode", 0, "fake description", "FakeClass"},
      {"a PDM node whose description fails", "KDNModelFakePdmNode", 1, "left by a failure", "FakeClass"},
      {"a PDM node whose class fails", "KDNModelFakePdmNode", 2, "fake description", "?"},
      {"a tree node", "KDNModelFakeRepNode", 0, "fake display", "FakeShownClass"},
      {"a tree node that fails", "KDNModelFakeRepNode", 1, "?", "?"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    CATBaseUnknown_var spNode = MakeNode(c.lateType);
    if (KDNModelFakePdmNode* pFake = KDNModelFakeOf<KDNModelFakePdmNode>(spNode)) {
      pFake->m_bFailDescription = c.failure == 1;
      pFake->m_bFailClassName = c.failure == 2;
    }
    if (KDNModelFakeRepNode* pFake = KDNModelFakeOf<KDNModelFakeRepNode>(spNode)) pFake->m_bFail = c.failure == 1;
    KDNINode_var spINode(spNode);
    ASSERT_TRUE(!!spINode);
    CATUnicodeString usDescription = "untouched", usClass = "untouched";
    EXPECT_EQ(spINode->GetNodeDescriptionString(&usDescription), S_OK);
    EXPECT_EQ(spINode->GetPdmClass(&usClass), S_OK);
    EXPECT_EQ(kdn_test::Narrow(usDescription), c.description);
    EXPECT_EQ(kdn_test::Narrow(usClass), c.pdmClass);
  }
  KDNINode_var spINode(MakeNode("KDNNode"));
  EXPECT_EQ(kdn_test::Outcome(spINode->GetNodeDescriptionString(nullptr)),
            kdn_test::kAssertionFailed + "pusNodeDescriptionString != NULL");
  EXPECT_EQ(kdn_test::Outcome(spINode->GetPdmClass(nullptr)), kdn_test::kAssertionFailed + "pusPdmClass != NULL");
}
