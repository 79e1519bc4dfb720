#ifndef KDNGraphPredsFixture_h
#define KDNGraphPredsFixture_h
// The fixture of the node-kind, node-set, child-structure and
// instance-attribute tests: the session's real container with a graph read
// from a response (as the server sends it), a session with the settings
// these queries read, and short names for the outcomes.
//
// Session (BOM mode unless a test stores another): part-to-part class
// "Part BOM", document-structure class "Doc Structure", CATProduct types
// "CATProduct|CATProductAlt", CATPart type "CATPart", CAD owner attribute
// "owner" expected "CATIA". The schema adds the object classes CATProduct,
// CATProductAlt and CATPart and the relation class "Doc Structure".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNGraphReadFixture.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_graph_preds {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_graph_test::Obj;
using kdn_graph_test::Rel;

inline std::string TF(CATBoolean b) { return b ? "TRUE" : "FALSE"; }

class GraphPredsTest : public kdn_graph_test::GraphReadTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>"
        "<object name=\"CATProductAlt\" displayName=\"CATProductAlt\" icon=\"I_KdnDocument\"/>"
        "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>"
        "<relation name=\"Doc Structure\" displayName=\"Doc Structure\" icon=\"I_KdnPartDoc\" "
        "createAllowed=\"true\" expandAllowed=\"true\"/>"))));
    ResetSession();
    StoreSession({});
  }
  void TearDown() override {
    if (!!m_spCont) { EXPECT_EQ(S_OK, m_spCont->Cleanup()); }
    ResetSession();
    PdmNodeContTest::TearDown();
  }
  // The fixture's session, the given attributes added or replacing.
  void StoreSession(const KDNSessionAttrs& iChanges, bool iBomMode = true) {
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", iBomMode ? "true" : "false"},
                             {"BomPartStructRelType", "Part BOM"},
                             {"CatiaDocStructRelType", "Doc Structure"},
                             {"CATProductType", "CATProduct|CATProductAlt"},
                             {"CATPartType", "CATPart"},
                             {"CATDrawingType", "CATDrawing"},
                             {"ExternalOwnerAttrName", "owner"},
                             {"ExternalOwnerAttrValue", "CATIA"}};
    const KDNSessionAttrs Stored = KDNMergeSessionAttrs(Attrs, iChanges);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Stored));
  }
  CATListValCATBaseUnknown_var List(const std::vector<const char*>& iKeys) {
    CATListValCATBaseUnknown_var Nodes;
    for (const char* pcKey : iKeys) Nodes.Append(CATBaseUnknown_var(N(pcKey)));
    return Nodes;
  }
};

// "ok"/"fail"/"<error key> <failed text>" of a result.
inline std::string Out(HRESULT hr) { return kdn_test::Outcome(hr); }

}  // namespace kdn_graph_preds

#endif
