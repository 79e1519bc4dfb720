// A graph read a second time, as a reload reads it, ends as the graph of a
// container that reads the second answer alone: the same nodes under the same
// keys, bound to the same elements, stamped by the update, with their
// relations in the same order, whether the server sends everything again
// unchanged, one value changed or one relation more. A second read that fails
// on the way leaves the graph of the first read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::RelationXml;
using kdn_test::Outcome;

namespace {

const char* const kAgainRelClass = "Part BOM";

std::string AgainObj(const std::string& iKey, const std::string& iPartNumber) {
  return ObjectXml(iKey, "Component", KdnInfoXml({{"CatiaPartNumber", iPartNumber}}));
}
std::string AgainRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight) {
  return RelationXml(iKey, kAgainRelClass,
                     AttrXml("itemtype", kAgainRelClass) + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight));
}

std::string g_AgainFailPhase;
int g_AgainFailStep = 0;
HRESULT AgainFailingStep(const char* pPhase, int iStep) {
  return g_AgainFailPhase == pPhase && g_AgainFailStep == iStep ? E_FAIL : S_OK;
}

int AgainCurrentAction() {
  int iIndex = 0;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetCurrentActionIndex(&iIndex));
  return iIndex;
}

// The graph of the container, node by node in key order: kind, element as
// written out, whether the node carries the stamp iAction, the relations
// an object lists on each side (in order) and the ends of a relation.
std::string AgainGraphOf(const KDNIPdmNodeCont_var& spCont, int iAction) {
  CATListValCATBaseUnknown_var All;
  EXPECT_EQ(S_OK, spCont->GetAllPdmNodes(&All));
  std::vector<std::string> Lines;
  for (int i = 1; i <= All.Size(); i++) {
    const std::string Key = kdn_model_test::KeyOf(All[i]);
    KDNINodeAttributes_var spINodeAttributes(All[i]);
    CATIDOMElement_var spIDOMElement;
    EXPECT_EQ(S_OK, spINodeAttributes->GetXmlElement(&spIDOMElement)) << Key;
    std::string Line = Key + (!!KDNIPdmRelNode_var(All[i]) ? " r " : " o ") +
                       kdn_test::XmlOf(CATIDOMNode_var(spIDOMElement)) +
                       (KDNIPdmNode_var(All[i])->GetActionIndex() == iAction ? " stamped" : " not stamped");
    KDNIPdmRelNode_var spRel(All[i]);
    if (!!spRel) {
      KDNIPdmObjNode_var spLeft, spRight;
      EXPECT_EQ(S_OK, spRel->GetLeftObject(&spLeft)) << Key;
      EXPECT_EQ(S_OK, spRel->GetRightObject(&spRight)) << Key;
      Line += " ends " + kdn_model_test::KeyOf(spLeft) + "->" + kdn_model_test::KeyOf(spRight);
    } else {
      Line += " left [" + kdn_model_test::LeftKeys(All[i], kAgainRelClass) + "] right [" +
              kdn_model_test::RightKeys(All[i], kAgainRelClass) + "]";
    }
    Lines.push_back(Line);
  }
  std::sort(Lines.begin(), Lines.end());
  std::string Graph;
  for (const std::string& Line : Lines) Graph += Line + "\n";
  return Graph;
}

// The fixture's own container is not used: each case reads into containers
// of its own.
class PdmNodeContAgainTest : public PdmNodeContTest {
 protected:
  void TearDown() override {
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(nullptr);
    PdmNodeContTest::TearDown();
  }
  static CATIDOMElement_var Answer(const std::string& iBody) {
    return kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
  }
  static HRESULT Read(const KDNIPdmNodeCont_var& spCont, const std::string& iBody) {
    return spCont->UpdatePdmGraph(Answer(iBody), nullptr, nullptr, "function", FALSE, TRUE);
  }
  // A new container, installed as the session's.
  static KDNIPdmNodeCont_var NewSessionContainer() {
    KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
    EXPECT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                              reinterpret_cast<void**>(&pIPdmNodeCont)));
    KDNIPdmNodeCont_var spCont(pIPdmNodeCont);
    if (pIPdmNodeCont) pIPdmNodeCont->Release();
    KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
    pGlobal->m_spPdmNodeCont = spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    pGlobal->Release();
    return spCont;
  }
  // The graph of a new container that reads iBody alone.
  static std::string FullRoadGraph(const std::string& iBody) {
    const KDNIPdmNodeCont_var spCont = NewSessionContainer();
    EXPECT_EQ("ok", Outcome(Read(spCont, iBody)));
    kdn_model_pdm_test::CheckGraphInvariants(spCont, "the full road", kAgainRelClass);
    return AgainGraphOf(spCont, AgainCurrentAction());
  }
};

struct AgainCase {
  const char* pName;
  std::string Second;
};

TEST_F(PdmNodeContAgainTest, ASecondReadEndsAsTheGraphOfTheSecondAnswerReadAlone) {
  const std::string First = AgainObj("P", "P") + AgainObj("C1", "C1") + AgainObj("C2", "C2") +
                            AgainRel("R1", "P", "C1") + AgainRel("R2", "P", "C2");
  const std::vector<AgainCase> Cases = {
      {"nothing changed", First},
      {"one value changed", AgainObj("P", "P") + AgainObj("C1", "C1-renamed") + AgainObj("C2", "C2") +
                                AgainRel("R1", "P", "C1") + AgainRel("R2", "P", "C2")},
      {"one relation more", AgainObj("P", "P") + AgainObj("C1", "C1") + AgainObj("C2", "C2") +
                                AgainObj("C3", "C3") + AgainRel("R1", "P", "C1") + AgainRel("R2", "P", "C2") +
                                AgainRel("R3", "P", "C3")},
  };
  for (const AgainCase& Case : Cases) {
    SCOPED_TRACE(Case.pName);
    const KDNIPdmNodeCont_var spCont = NewSessionContainer();
    ASSERT_EQ("ok", Outcome(Read(spCont, First)));
    const int iFirstAction = AgainCurrentAction();
    const std::string AfterFirst = AgainGraphOf(spCont, iFirstAction);

    // A failing second read leaves the graph of the first: the nodes kept
    // are bound to their own elements again, with their own stamps.
    g_AgainFailPhase = "connect";
    g_AgainFailStep = 1;
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(AgainFailingStep);
    EXPECT_NE("ok", Outcome(Read(spCont, Case.Second)));
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(nullptr);
    EXPECT_EQ(AfterFirst, AgainGraphOf(spCont, iFirstAction));

    ASSERT_EQ("ok", Outcome(Read(spCont, Case.Second)));
    const std::string Again = AgainGraphOf(spCont, AgainCurrentAction());
    kdn_model_pdm_test::CheckGraphInvariants(spCont, "after the second read", kAgainRelClass);
    EXPECT_EQ(FullRoadGraph(Case.Second), Again);
  }
}

}  // namespace
