#ifndef KDNPdmNodeContTestFixture_h
#define KDNPdmNodeContTestFixture_h
// The fixture of the PDM node container tests: the test schema, a real
// container made by name and installed as the session's container, and
// nodes made through it and bound to response-like elements.

#include <gtest/gtest.h>

#include <string>

#include "CATLiveComponents.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNModelPdmTestSupport.h"

class PdmNodeContTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_iLiveObjNodesAtStart = CATGetLiveComponents("KDNPdmObjNode");
    m_iLiveRelNodesAtStart = CATGetLiveComponents("KDNPdmRelNode");
    KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                              reinterpret_cast<void**>(&pIPdmNodeCont)));
    m_spCont = pIPdmNodeCont;
    pIPdmNodeCont->Release();
    KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
    pGlobal->m_spPdmNodeCont = m_spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    pGlobal->Release();
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    m_spCont = NULL_var;
  }

  // A node made by the container (object or relation), bound to iXml.
  CATBaseUnknown_var Add(bool iObject, const std::string& iKey, const std::string& iXml, CATBoolean iRegister = TRUE) {
    CATBaseUnknown_var spNode;
    const HRESULT hr = iObject ? m_spCont->CreatePdmObjNode(iKey.c_str(), &spNode, iRegister)
                               : m_spCont->CreatePdmRelNode(iKey.c_str(), &spNode, iRegister);
    EXPECT_EQ(S_OK, hr) << iKey;
    if (!iXml.empty() && !!spNode) kdn_model_pdm_test::Rebind(spNode, iXml);
    return spNode;
  }
  CATBaseUnknown_var AddObject(const std::string& iKey, const std::string& iClass, const std::string& iExtra = "",
                               CATBoolean iRegister = TRUE) {
    return Add(true, iKey, kdn_model_pdm_test::ObjectXml(iKey, iClass, iExtra), iRegister);
  }
  CATBaseUnknown_var AddRelation(const std::string& iKey, const std::string& iClass, CATBoolean iRegister = TRUE) {
    return Add(false, iKey, kdn_model_pdm_test::RelationXml(iKey, iClass), iRegister);
  }
  // The node registered under the key (null when none).
  KDNIPdmNode_var Registered(const char* iKey) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey, &spIPdmNode, &bFound));
    return bFound ? spIPdmNode : KDNIPdmNode_var();
  }
  // Live PDM node components made since the test began.
  int LiveNodes() const {
    return CATGetLiveComponents("KDNPdmObjNode") - m_iLiveObjNodesAtStart + CATGetLiveComponents("KDNPdmRelNode") -
           m_iLiveRelNodesAtStart;
  }

  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  KDNIPdmNodeCont_var m_spCont;
  int m_iLiveObjNodesAtStart = 0;
  int m_iLiveRelNodesAtStart = 0;
};

#endif
