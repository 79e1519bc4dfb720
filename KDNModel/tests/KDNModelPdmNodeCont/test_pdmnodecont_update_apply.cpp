// Applying a checked response to the PDM graph: a failure while the
// container is being changed (at the first, a middle or the last step of
// each phase, and a load registry that refuses a supersession) leaves the
// container as it was, node objects, keys, relation lists in order, XML
// places, stamps and retired marks included; superseded generations hand
// their load-registry links over; the as-saved rule links relations to their
// as-saved generation and sets the synchronisation reasons of their parents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "CATIDOMNode.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSyncReason.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::RelationXml;
using kdn_model_test::KeyOf;
using kdn_test::Outcome;

namespace {

// ---- the failing step ----

std::string g_ApplyFailPhase;
int g_ApplyFailStep = 0;
std::vector<std::string> g_ApplySteps;

HRESULT ApplyFailingStep(const char* pPhase, int iStep) {
  g_ApplySteps.push_back(std::string(pPhase) + std::to_string(iStep));
  if (g_ApplyFailPhase == pPhase && iStep == g_ApplyFailStep)
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "injected", __FILE__, __LINE__);
  return S_OK;
}

const char* const kApplyRel = "Part BOM";

std::string ApplyJoin(std::vector<std::string> Items, bool bSort = false) {
  if (bSort) std::sort(Items.begin(), Items.end());
  std::string Text;
  for (const std::string& Item : Items) Text += (Text.empty() ? "" : "|") + Item;
  return Text;
}

// The keys of a "|"-separated list, sorted.
std::string ApplySorted(const std::string& iKeys) {
  std::vector<std::string> Items;
  size_t Start = 0;
  while (Start <= iKeys.size()) {
    size_t End = iKeys.find('|', Start);
    if (End == std::string::npos) End = iKeys.size();
    if (End > Start) Items.push_back(iKeys.substr(Start, End - Start));
    Start = End + 1;
  }
  return ApplyJoin(Items, true);
}

std::string ApplyObj(const std::string& iKey, const std::string& iClass = "Component", const std::string& iExtra = "") {
  return ObjectXml(iKey, iClass, iExtra);
}
std::string ApplyRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                     const std::string& iExtra = "") {
  return RelationXml(iKey, kApplyRel,
                     AttrXml("itemtype", kApplyRel) + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                         iExtra);
}

std::string ApplyId(const CATBaseUnknown_var& spNode) {
  char Id[32];
  KDNINodeRelations_var spINodeRelations(spNode);
  std::snprintf(Id, sizeof Id, "%p", static_cast<void*>(static_cast<KDNINodeRelations*>(spINodeRelations)));
  return Id;
}

class PdmNodeContApplyTest : public PdmNodeContTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    g_ApplySteps.clear();
    g_ApplyFailPhase.clear();
    g_ApplyFailStep = 0;
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(&ApplyFailingStep);
  }
  void TearDown() override {
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(nullptr);
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    PdmNodeContTest::TearDown();
  }
  KDNEPdmNodeContOnPdmNodeCont* Ext() {
    return dynamic_cast<KDNEPdmNodeContOnPdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(m_spCont));
  }
  HRESULT Update(const std::string& iBody, CATListValCATBaseUnknown_var* pRelations = nullptr) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    return m_spCont->UpdatePdmGraph(spRoot, nullptr, pRelations, "function", FALSE, TRUE);
  }
  // Everything of the container a failed update must leave alone: per
  // registered node its key, object, stamp, retired mark, whether its XML
  // element has a parent, and every relation list (all names, in order, by
  // object); the default-root flag and the number of live nodes.
  std::string Snapshot() {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
    std::vector<std::string> Lines;
    for (int i = 1; i <= All.Size(); i++) {
      const std::string Key = KeyOf(All[i]);
      std::string Line = Key + "@" + ApplyId(All[i]) + " a" +
                         std::to_string(KDNIPdmNode_var(All[i])->GetActionIndex()) +
                         (Ext()->IsRetiredGeneration(Key.c_str()) ? " retired" : "");
      CATIDOMElement_var spElement;
      EXPECT_EQ(S_OK, KDNINodeAttributes_var(All[i])->GetXmlElement(&spElement));
      CATIDOMNode_var spParent;
      if (!!spElement) CATIDOMNode_var(spElement)->GetParentNode(spParent);
      Line += !!spParent ? " in-doc" : " detached";
      KDNINodeRelations_var spINodeRelations(All[i]);
      for (const bool bRight : {false, true}) {
        CATListValCATUnicodeString Names;
        EXPECT_EQ(S_OK, bRight ? spINodeRelations->GetRightRelationNames(&Names, FALSE)
                               : spINodeRelations->GetLeftRelationNames(&Names, FALSE));
        for (int n = 1; n <= Names.Size(); n++) {
          CATListValCATBaseUnknown_var Nodes;
          EXPECT_EQ(S_OK, bRight ? spINodeRelations->GetRightNodeList(Names[n], &Nodes, ALL_NODES)
                                 : spINodeRelations->GetLeftNodeList(Names[n], &Nodes, ALL_NODES));
          if (Nodes.Size() == 0) continue;
          Line += std::string(bRight ? " R:" : " L:") + Names[n].ConvertToChar() + "[";
          for (int k = 1; k <= Nodes.Size(); k++) Line += KeyOf(Nodes[k]) + "@" + ApplyId(Nodes[k]) + " ";
          Line += "]";
        }
      }
      Lines.push_back(Line);
    }
    std::sort(Lines.begin(), Lines.end());
    std::string Text = std::string("default root ") + (Ext()->DefaultRootNodeExists() ? "yes" : "no") +
                       ", live " + std::to_string(LiveNodes()) + "\n";
    for (const std::string& Line : Lines) Text += Line + "\n";
    return Text;
  }
  // Every registered relation has both ends registered, and lists each
  // relation once.
  void CheckConnected(const std::string& iWhere) {
    SCOPED_TRACE(iWhere);
    CATListValCATBaseUnknown_var Relations;
    ASSERT_EQ(S_OK, m_spCont->GetAllRelationNodes(&Relations));
    for (int i = 1; i <= Relations.Size(); i++) {
      KDNIPdmRelNode_var spRel(Relations[i]);
      KDNIPdmObjNode_var spLeft, spRight;
      ASSERT_EQ(S_OK, spRel->GetLeftObject(&spLeft)) << KeyOf(spRel);
      ASSERT_EQ(S_OK, spRel->GetRightObject(&spRight)) << KeyOf(spRel);
      EXPECT_TRUE(Registered(KeyOf(spLeft).c_str()) == spLeft) << KeyOf(spRel);
      EXPECT_TRUE(Registered(KeyOf(spRight).c_str()) == spRight) << KeyOf(spRel);
    }
  }
};

// The graph TOP -B1-> P1, TOP -B2-> P2, TOP -B3-> P3, TOP -B4-> D, and the
// response: TOP and P1 read again (replaced), B2 read again, a new object N
// with its relation BN, S3 superseding P3, and D deleted.
const std::string kApplyGraph = ApplyObj("TOP", "Assembly") + ApplyObj("P1") + ApplyObj("P2") + ApplyObj("P3") +
                                ApplyObj("D") + ApplyRel("B1", "TOP", "P1") + ApplyRel("B2", "TOP", "P2") +
                                ApplyRel("B3", "TOP", "P3") + ApplyRel("B4", "TOP", "D");
const std::string kApplyResponse = ApplyObj("TOP", "Assembly") + ApplyObj("P1", "Assembly") + ApplyObj("N") +
                                   ApplyObj("S3", "Component", KdnInfoXml({{"KdnSupersedes", "P3"}})) +
                                   ApplyRel("B2", "TOP", "P2") + ApplyRel("BN", "P1", "N") +
                                   "<objectToDelete>D</objectToDelete>";

TEST_F(PdmNodeContApplyTest, AFailureWhileApplyingLeavesTheContainerAsItWas) {
  // OLD, retired by NEW, is read again: in default behaviour its retired
  // mark is cleared on the way.
  const std::string Response = kApplyResponse + ApplyObj("OLD");
  auto Prepare = [&]() {
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(kApplyGraph + ApplyObj("OLD") +
                           ApplyObj("NEW", "Component", KdnInfoXml({{"KdnSupersedes", "OLD"}}))));
    ASSERT_TRUE(Ext()->IsRetiredGeneration("OLD"));
    ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  };
  for (const bool bSpecial : {false, true}) {
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
        kdn_model_pdm_test::PdmSchemaXml(bSpecial ? "<specialPdmNodeHandling value=\"true\"/>" : ""))));
    // The steps of the response, counted once.
    Prepare();
    g_ApplySteps.clear();
    ASSERT_EQ(S_OK, Update(Response));
    std::map<std::string, int> Last;
    for (const std::string& Step : g_ApplySteps) {
      const size_t iDigit = Step.find_first_of("0123456789");
      int& iLast = Last[Step.substr(0, iDigit)];
      iLast = std::max(iLast, std::stoi(Step.substr(iDigit)));
    }
    ASSERT_EQ(7, Last["read"]);
    ASSERT_EQ(1, Last["supersede"]);
    ASSERT_EQ(2, Last["connect"]);
    ASSERT_EQ(1, Last["delete"]);

    struct Row {
      const char* phase;
      int step;
    } Rows[] = {{"read", 1}, {"read", 4}, {"read", 7}, {"supersede", 1}, {"connect", 1}, {"connect", 2}, {"delete", 1}};
    for (const Row& r : Rows) {
      SCOPED_TRACE(std::string(bSpecial ? "special " : "default ") + r.phase + " " + std::to_string(r.step));
      Prepare();
      const std::string Before = Snapshot();
      g_ApplyFailPhase = r.phase;
      g_ApplyFailStep = r.step;
      CATListValCATBaseUnknown_var Relations;
      Relations.Append(Registered("B1"));
      EXPECT_EQ("HResultFailedERR_1001 injected", Outcome(Update(Response, &Relations)));
      EXPECT_EQ(Before, Snapshot());
      EXPECT_EQ(1, Relations.Size());  // out-lists written only on success
      // The same response without the failure goes through.
      g_ApplyFailPhase.clear();
      ASSERT_EQ(S_OK, Update(Response));
      CheckConnected("after the update without failure");
      EXPECT_TRUE(!Registered("D"));
      // Read again as a new node, OLD is no longer retired (special
      // behaviour keeps the node, and its mark, and rebinds it).
      EXPECT_EQ(bSpecial, !!Ext()->IsRetiredGeneration("OLD"));
      EXPECT_EQ("B1|B2|B3", ApplySorted(kdn_model_test::RightKeys(Registered("TOP"), kApplyRel)));
      EXPECT_EQ("B3", kdn_model_test::LeftKeys(Registered("S3"), kApplyRel));
    }
  }
}

// The session's load registry hands the links of a superseded generation
// over to the new one. A failure during the supersessions undoes the update
// in the container; the registry keeps what was handed over before it (the
// undo covers the container only).
TEST_F(PdmNodeContApplyTest, SupersessionHandsTheRegistryLinksOverAndAFailureUndoesTheUpdate) {
  ASSERT_EQ(S_OK, Update(kApplyGraph));
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore(
                      {{"FileNameToPdmFile", "p1.CATPart", "P1"}, {"FileNameToPdmFile", "p3.CATPart", "P3"}}));
  const std::string Before = Snapshot();
  g_ApplyFailPhase = "supersede";
  g_ApplyFailStep = 2;
  const std::string Response = ApplyObj("S1", "Component", KdnInfoXml({{"KdnSupersedes", "P1"}})) +
                               ApplyObj("S3", "Component", KdnInfoXml({{"KdnSupersedes", "P3"}}));
  EXPECT_EQ("HResultFailedERR_1001 injected", Outcome(Update(Response)));
  EXPECT_EQ(Before, Snapshot());
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("S1") && !kdn_loadreg_test::LinksTo("P1"));
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("P3") && !kdn_loadreg_test::LinksTo("S3"));

  g_ApplyFailPhase.clear();
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore(
                      {{"FileNameToPdmFile", "p1.CATPart", "P1"}, {"FileNameToPdmFile", "p3.CATPart", "P3"}}));
  ASSERT_EQ(S_OK, Update(Response));
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("S1") && !kdn_loadreg_test::LinksTo("P1"));
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("S3") && !kdn_loadreg_test::LinksTo("P3"));
  EXPECT_EQ("B1", kdn_model_test::LeftKeys(Registered("S1"), kApplyRel));
  EXPECT_TRUE(Ext()->IsRetiredGeneration("P1") && Ext()->IsRetiredGeneration("P3"));
  CheckConnected("after the supersession");
}

// ---- the as-saved rule ----

// The synchronisation reasons the session's load registry keeps per CATIA
// part number: cleared for the left objects of relations without an as-saved
// generation, then set for the products among those of relations with one
// (so an object with both ends with the reason set).
TEST_F(PdmNodeContApplyTest, AsSavedRule) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnCATProduct\"/>"))));
  auto Numbered = [](const char* iKey, const char* iClass) {
    return ApplyObj(iKey, iClass, KdnInfoXml({{"CatiaPartNumber", std::string("PN-") + iKey}}));
  };
  const std::string Graph = Numbered("PROD", "CATProduct") + Numbered("ASM", "Assembly") +
                            Numbered("C1", "Component") + Numbered("C1-GEN1", "Component") +
                            Numbered("C2", "Component") + Numbered("C3", "Component");
  auto AsSaved = [](const char* iId) { return KdnInfoXml({{"KdnAsSavedId", iId}}); };
  // PROD has one relation with and one without an as-saved id, ASM one
  // with an id that names no node, C2 only one without.
  const std::string Response = ApplyRel("R1", "PROD", "C1", AsSaved("C1-GEN1")) + ApplyRel("R2", "PROD", "C2") +
                               ApplyRel("R3", "ASM", "C3", AsSaved("NOWHERE")) + ApplyRel("R4", "C2", "C3");
  // The registry's reasons for the object's part number when it needs a
  // synchronisation, "-" when not.
  auto Reason = [this](const char* iKey) {
    unsigned char bNecessary = 0;
    unsigned int iReasons = 0;
    const HRESULT hr = g_KDNLoadManager.GetSyncIsNecessary(KDNIPdmObjNode_var(Registered(iKey)), &bNecessary,
                                                           &iReasons);
    KDNErrorUtil::ForgetError(hr);
    return FAILED(hr) ? std::string("fail") : bNecessary ? std::to_string(iReasons) : std::string("-");
  };
  for (const char* pSwitch : {"true", "false", "TRUE"}) {
    SCOPED_TRACE(pSwitch);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CATProductType", "CATProduct"}, {"CATPartType", "CATPart"},
                                     {"ShowCadStrcExpResChildDocGenInfo", pSwitch}}));
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(Graph));
    g_KDNLoadManager.CleanAllHashtables();
    // Every part number starts out needing a synchronisation for a duplicate.
    for (const char* pcKey : {"PROD", "ASM", "C2"})
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(KDNIPdmObjNode_var(Registered(pcKey)),
                                                         KDN_SYNC_REASON_DUPLICATE));
    ASSERT_EQ(S_OK, Update(Response));
    KDNIPdmNode_var spRelated;
    const HRESULT hr = KDNIPdmRelNode_var(Registered("R1"))->GetRelatedNode("AsSavedNodeGen", &spRelated);
    if (std::string(pSwitch) != "true") {
      KDNErrorUtil::ForgetError(hr);
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ("1 1 1", Reason("PROD") + " " + Reason("ASM") + " " + Reason("C2"));
      continue;
    }
    ASSERT_EQ(S_OK, hr);
    EXPECT_TRUE(spRelated == Registered("C1-GEN1"));
    KDNErrorUtil::ForgetError(KDNIPdmRelNode_var(Registered("R3"))->GetRelatedNode("AsSavedNodeGen", &spRelated));
    // Cleared for PROD and C2, then set for the product PROD; ASM is no
    // product and has no relation without an id: left as it was.
    EXPECT_EQ("2 1 -", Reason("PROD") + " " + Reason("ASM") + " " + Reason("C2"));
  }
}

}  // namespace
