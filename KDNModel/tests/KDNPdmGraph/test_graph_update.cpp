// The graph update of a server response (parsed, or a response file of the
// exchange folder) as one action, the lists of nodes read, the container
// chosen, and stamping nodes with the current action index.

#include <gtest/gtest.h>

#include <string>

#include "KDNGraphExpandTestFixture.h"

namespace kdn_graph_update_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_graph_expand_test::Response;
using kdn_test::Outcome;

class GraphUpdateTest : public GraphExpandTest {
 protected:
  bool Affected(const std::string& iKey) {
    const KDNIPdmNode_var spIPdmNode = Registered(iKey);
    CATBoolean bAffected = FALSE;
    EXPECT_TRUE(!!spIPdmNode) << iKey;
    if (!!spIPdmNode) { EXPECT_EQ(S_OK, spIPdmNode->IsAffectedByCurrentAction(&bAffected)); }
    return bAffected != FALSE;
  }
};

// Each response read is one action: the nodes it brings carry the raised
// index, the lists given hold exactly what it brought (a response without
// anything to read leaves them as they were), and a node read before drops
// out of the current action.
TEST_F(GraphUpdateTest, EachResponseIsOneActionAndTheListsHoldWhatItBrought) {
  Seed(Obj("P1", "CATProduct"));
  const int iBefore = KDNGlobVarsUtil::GetCurrentActionIndex();

  CATListValCATBaseUnknown_var Objects = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  CATListValCATBaseUnknown_var Relations = Objects;
  CATIDOMDocument_var spFirst =
      kdn_test::ParseDocument(Response("expand", Obj("C1", "CATPart") + Rel("R1", "P1", "C1")).c_str());
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spFirst, &Objects, &Relations)));
  EXPECT_EQ(iBefore + 1, KDNGlobVarsUtil::GetCurrentActionIndex());
  EXPECT_EQ("C1", KeysOf(Objects));
  EXPECT_EQ("R1", KeysOf(Relations));
  EXPECT_TRUE(Affected("C1"));
  EXPECT_TRUE(Affected("R1"));
  EXPECT_FALSE(Affected("P1"));
  CheckInvariants("after the first update");

  // The second response brings C2 only: C1 and R1 keep the old stamp.
  CATIDOMDocument_var spSecond = kdn_test::ParseDocument(Response("expand", Obj("C2", "CATPart")).c_str());
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spSecond, &Objects, nullptr)));
  EXPECT_EQ(iBefore + 2, KDNGlobVarsUtil::GetCurrentActionIndex());
  EXPECT_EQ("C2", KeysOf(Objects));
  EXPECT_TRUE(Affected("C2"));
  EXPECT_FALSE(Affected("C1"));
  EXPECT_FALSE(Affected("R1"));

  // A response without any child still counts as an action; the lists
  // given keep what they held.
  CATIDOMDocument_var spEmpty = kdn_test::ParseDocument("<response/>");
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spEmpty, &Objects, &Relations)));
  EXPECT_EQ(iBefore + 3, KDNGlobVarsUtil::GetCurrentActionIndex());
  EXPECT_EQ("C2", KeysOf(Objects));
  EXPECT_EQ("R1", KeysOf(Relations));
  EXPECT_FALSE(Affected("C2"));
  CheckInvariants("after the empty update");
}

// A failing update (two "function" elements) leaves the caller's lists as
// they were.
TEST_F(GraphUpdateTest, AFailedUpdateLeavesTheListsAsTheyWere) {
  Seed(Obj("P1", "CATProduct"));
  CATListValCATBaseUnknown_var Objects = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  CATIDOMDocument_var spBad = kdn_test::ParseDocument(
      ("<response><function>" + Obj("C1", "CATPart") + "</function><function/></response>").c_str());
  EXPECT_NE("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spBad, &Objects, nullptr)));
  EXPECT_EQ("P1", KeysOf(Objects));
  EXPECT_FALSE(!!Registered("C1"));
}

// The file form reads the file of that name from the exchange folder, also
// when the name comes with a folder; a missing file fails and changes
// nothing; a name that is no file name is refused before anything is read.
TEST_F(GraphUpdateTest, TheFileFormReadsTheNamedFileOfTheExchangeFolder) {
  kdn_test::WriteFile(m_pPeer->ExchangeFolder() + "/KDNExpandResponse.xml",
                      Response("expand", Obj("F1", "CATPart") + Obj("F2", "CATPart")));
  CATListValCATBaseUnknown_var Objects, Relations;
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph("C:\\elsewhere\\KDNExpandResponse.xml", &Objects,
                                                          &Relations)));
  EXPECT_EQ("F1 F2", KeysOf(Objects));
  EXPECT_EQ(0, Relations.Size());
  EXPECT_TRUE(!!Registered("F2"));

  const int iBefore = KDNGlobVarsUtil::GetCurrentActionIndex();
  EXPECT_NE("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph("KDNMissingResponse.xml", &Objects, nullptr)));
  EXPECT_EQ("F1 F2", KeysOf(Objects));
  for (const char* pcName : {"", "dir/.."}) {
    EXPECT_NE("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(pcName, &Objects, nullptr))) << pcName;
    EXPECT_EQ(iBefore, KDNGlobVarsUtil::GetCurrentActionIndex()) << pcName;
  }
}

// A container given (and not null) is updated instead of the session's.
TEST_F(GraphUpdateTest, AGivenContainerIsUpdatedInsteadOfTheSessions) {
  KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
  ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                            reinterpret_cast<void**>(&pIPdmNodeCont)));
  KDNIPdmNodeCont_var spOther = pIPdmNodeCont;
  pIPdmNodeCont->Release();
  CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("expand", Obj("X1", "CATPart")).c_str());
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr, &spOther)));
  KDNIPdmNode_var spFound;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, spOther->GetPdmNodeByKey("X1", &spFound, &bFound));
  EXPECT_TRUE(bFound);
  EXPECT_FALSE(!!Registered("X1"));

  // A null handle means the session's container.
  KDNIPdmNodeCont_var spNone;
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr, &spNone)));
  EXPECT_TRUE(!!Registered("X1"));
  ASSERT_EQ(S_OK, spOther->Cleanup());
}

// Stamping: one node, or a list up to the first element that is no PDM node.
TEST_F(GraphUpdateTest, StampingWalksTheListUpToTheFirstElementThatIsNoNode) {
  Seed(Obj("A", "CATPart") + Obj("B", "CATPart") + Obj("C", "CATPart") + Obj("D", "CATPart"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  const int iCurrent = KDNGlobVarsUtil::GetCurrentActionIndex();

  KDNIPdmNode_var spD = Registered("D");
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::SetCurrentActionIndex(&spD)));
  EXPECT_EQ(iCurrent, spD->GetActionIndex());
  KDNIPdmNode_var spNone;
  EXPECT_EQ(kdn_test::ErrorKey(KDNPdmGraphUtil::SetCurrentActionIndex(&spNone)), "NoInterfaceERR_1002");

  CATBaseUnknown_var spPlain = kdn_model_test::MakeKeyedNode("KDNNode", "PLAIN");
  CATListValCATBaseUnknown_var Nodes = kdn_test::ObjectList(
      {CATBaseUnknown_var(Registered("A")), CATBaseUnknown_var(Registered("B")), spPlain,
       CATBaseUnknown_var(Registered("C"))});
  EXPECT_EQ(kdn_test::ErrorKey(KDNPdmGraphUtil::SetCurrentActionIndex(&Nodes)), "NoInterfaceERR_1002");
  EXPECT_EQ(iCurrent, Registered("A")->GetActionIndex());
  EXPECT_EQ(iCurrent, Registered("B")->GetActionIndex());
  EXPECT_EQ(iCurrent - 1, Registered("C")->GetActionIndex());

  CATListValCATBaseUnknown_var Empty;
  EXPECT_EQ("ok", Outcome(KDNPdmGraphUtil::SetCurrentActionIndex(&Empty)));
  EXPECT_EQ(kdn_test::ErrorKey(KDNPdmGraphUtil::SetCurrentActionIndex(
                static_cast<CATListValCATBaseUnknown_var*>(nullptr))),
            "AssertionFailedERR_1003");
}

}  // namespace kdn_graph_update_test
