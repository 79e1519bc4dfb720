#ifndef KDNRepNodeContTestFixture_h
#define KDNRepNodeContTestFixture_h
// The fixture of the tree-node tests: the test schema, a real PDM node
// container made by name and installed as the session's container, PDM
// object and relation nodes made through it, tree-node containers made by
// name, and tree nodes made by their container. Every container made here is
// cleaned up at the end, after which no tree node may be left alive.
// Standard output is captured (trace tests read it).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../KDNModelRepNodeCont.m/LocalInterfaces/KDNERepNodeContOnRepNodeCont.h"
#include "CATError.h"
#include "CATLiveComponents.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNNodeRelationInfo.h"
#include "KDNTraceTestSupport.h"

class RepNodeTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    KDNGlobVarsUtil::ReleaseProcessState();
    m_iLiveRepNodesAtStart = CATGetLiveComponents("KDNRepNode");
    m_iLiveContsAtStart = CATGetLiveComponents("KDNRepNodeCont");
    UseNewPdmContainer();
  }
  // A new PDM container as the session's.
  void UseNewPdmContainer() {
    KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                              reinterpret_cast<void**>(&pIPdmNodeCont)));
    m_spPdmCont = pIPdmNodeCont;
    pIPdmNodeCont->Release();
    KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
    pGlobal->m_spPdmNodeCont = m_spPdmCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    pGlobal->Release();
  }

  void TearDown() override {
    for (KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Conts.clear();
    m_spPdmCont = NULL_var;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    KDNGlobVarsUtil::ReleaseProcessState();
    EXPECT_EQ(m_iLiveRepNodesAtStart, CATGetLiveComponents("KDNRepNode")) << "tree nodes left alive";
    EXPECT_EQ(m_iLiveContsAtStart, CATGetLiveComponents("KDNRepNodeCont")) << "containers left alive";
    KDNTraceTest::TearDown();
  }

  // A PDM object node of the class, registered in the session's container.
  CATBaseUnknown_var Object(const std::string& iKey, const std::string& iClass = "Assembly",
                            CATBoolean iRegister = TRUE) {
    CATBaseUnknown_var spNode;
    EXPECT_EQ(S_OK, m_spPdmCont->CreatePdmObjNode(iKey.c_str(), &spNode, iRegister)) << iKey;
    if (!!spNode) kdn_model_pdm_test::Rebind(spNode, kdn_model_pdm_test::ObjectXml(iKey, iClass));
    return spNode;
  }
  // A PDM relation node iLeft -iKey-> iRight of the class.
  CATBaseUnknown_var Relation(const std::string& iKey, const CATBaseUnknown_var& spLeft,
                              const CATBaseUnknown_var& spRight, const std::string& iClass = "Part BOM") {
    CATBaseUnknown_var spNode;
    EXPECT_EQ(S_OK, m_spPdmCont->CreatePdmRelNode(iKey.c_str(), &spNode, TRUE)) << iKey;
    if (!spNode) return spNode;
    kdn_model_pdm_test::Rebind(spNode, kdn_model_pdm_test::RelationXml(iKey, iClass));
    kdn_model_pdm_test::Join(spLeft, spNode, spRight);
    return spNode;
  }

  // A new tree-node container made by name; cleaned up at the end.
  KDNIRepNodeCont_var NewCont() {
    KDNIRepNodeCont* pICont = nullptr;
    EXPECT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont,
                                              reinterpret_cast<void**>(&pICont)));
    KDNIRepNodeCont_var spCont(pICont);
    if (pICont) pICont->Release();
    if (!!spCont) m_Conts.push_back(spCont);
    return spCont;
  }
  static KDNERepNodeContOnRepNodeCont* Impl(const KDNIRepNodeCont_var& spCont) {
    KDNIRepNodeCont* pICont = spCont;
    return dynamic_cast<KDNERepNodeContOnRepNodeCont*>(pICont);
  }

  // A new tree node of the PDM node below the parent (null: a root).
  KDNIRepNode_var Rep(const KDNIRepNodeCont_var& spCont, const CATBaseUnknown_var& spPdmNode,
                      const KDNIRepNode_var& spParent = NULL_var,
                      const KDNNodeRelationInfo& Info = KDNNodeRelationInfo()) {
    KDNIRepNode_var spRep;
    EXPECT_EQ(S_OK, Impl(spCont)->CreateRepNode(spParent, KDNIPdmNode_var(spPdmNode), &spRep, Info, NULL, NULL));
    return spRep;
  }

  static std::string KeyOf(const CATBaseUnknown_var& spNode) { return kdn_model_test::KeyOf(spNode); }
  // The number after the last "-Rep-" of a rep key.
  static long Number(const std::string& iRepKey) { return std::stol(iRepKey.substr(iRepKey.rfind("-Rep-") + 5)); }
  // The key and first parameter of the error filed under hr.
  static std::string ErrorOf(HRESULT hr) { return KDNGVErrorOf(hr); }
  static bool HasError(HRESULT hr) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) pError->Release();
    return pError != nullptr;
  }

  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  KDNIPdmNodeCont_var m_spPdmCont;
  std::vector<KDNIRepNodeCont_var> m_Conts;
  int m_iLiveRepNodesAtStart = 0;
  int m_iLiveContsAtStart = 0;
};

inline const KDNNodeRelationInfo kBomLeftToRight("Part BOM", "LEFT_TO_RIGHT");

#endif
