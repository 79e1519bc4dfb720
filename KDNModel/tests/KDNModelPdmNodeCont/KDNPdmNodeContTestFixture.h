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
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"

namespace kdn_model_pdm_test {

// The node registered in the container under the key (null when none).
inline KDNIPdmNode_var RegisteredIn(const KDNIPdmNodeCont_var& spCont, const std::string& iKey) {
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  EXPECT_EQ(S_OK, spCont->GetPdmNodeByKey(iKey.c_str(), &spIPdmNode, &bFound));
  return bFound ? spIPdmNode : KDNIPdmNode_var();
}

// Checks the invariants of the graph in the container: every registered
// relation has both ends, both registered, and each end lists it once; every
// relation of iRelationClass an object lists is the one registered under its
// key (no ghosts). Failures name iWhere.
inline void CheckGraphInvariants(const KDNIPdmNodeCont_var& spCont, const std::string& iWhere,
                                 const char* iRelationClass) {
  SCOPED_TRACE(iWhere);
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllPdmNodes(&All));
  for (int i = 1; i <= All.Size(); i++) {
    const std::string Key = kdn_model_test::KeyOf(All[i]);
    EXPECT_TRUE(RegisteredIn(spCont, Key) == All[i]) << Key;
    KDNIPdmRelNode_var spRel(All[i]);
    if (!!spRel) {
      KDNIPdmObjNode_var spLeft, spRight;
      EXPECT_EQ(S_OK, spRel->GetLeftObject(&spLeft)) << Key;
      EXPECT_EQ(S_OK, spRel->GetRightObject(&spRight)) << Key;
      ASSERT_TRUE(!!spLeft && !!spRight) << "relation without both ends: " << Key;
      EXPECT_TRUE(RegisteredIn(spCont, kdn_model_test::KeyOf(spLeft)) == spLeft) << Key;
      EXPECT_TRUE(RegisteredIn(spCont, kdn_model_test::KeyOf(spRight)) == spRight) << Key;
      CATUnicodeString usRelClass;
      ASSERT_EQ(S_OK, KDNIPdmNode_var(spRel)->GetClassName(&usRelClass)) << Key;
      const std::string RelClass = usRelClass.ConvertToStdString();
      for (const std::string& Side : {kdn_model_test::RightKeys(spLeft, RelClass.c_str()),
                                      kdn_model_test::LeftKeys(spRight, RelClass.c_str())}) {
        int iCount = 0;
        size_t Start = 0;
        const std::string Text = "|" + Side + "|";
        while ((Start = Text.find("|" + Key + "|", Start)) != std::string::npos) iCount++, Start++;
        EXPECT_EQ(1, iCount) << Key << " listed as [" << Side << "]";
      }
      continue;
    }
    const std::string Listed =
        kdn_model_test::LeftKeys(All[i], iRelationClass) + "|" + kdn_model_test::RightKeys(All[i], iRelationClass);
    size_t Start = 0;
    while (Start <= Listed.size()) {
      size_t End = Listed.find('|', Start);
      if (End == std::string::npos) End = Listed.size();
      const std::string RelKey = Listed.substr(Start, End - Start);
      Start = End + 1;
      if (RelKey.empty()) continue;
      EXPECT_TRUE(!!RegisteredIn(spCont, RelKey)) << "ghost relation " << RelKey << " on " << Key;
    }
  }
}

}  // namespace kdn_model_pdm_test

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
  KDNIPdmNode_var Registered(const char* iKey) { return kdn_model_pdm_test::RegisteredIn(m_spCont, iKey); }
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
