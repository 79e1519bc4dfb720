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
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_graph_preds {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;

// <o> of the class with KdnInfo entries and further attributes.
inline std::string Obj(const std::string& iKey, const std::string& iClass, const Entries& iInfo = {},
                       const std::string& iExtra = "") {
  return kdn_model_pdm_test::ObjectXml(iKey, iClass, KdnInfoXml(iInfo) + iExtra);
}
// <r> of the class from iLeft to iRight with KdnInfo entries.
inline std::string Rel(const std::string& iKey, const std::string& iClass, const std::string& iLeft,
                       const std::string& iRight, const Entries& iInfo = {}) {
  return kdn_model_pdm_test::RelationXml(iKey, iClass,
                                         AttrXml("itemtype", iClass) + AttrXml("source_id", iLeft) +
                                             AttrXml("related_id", iRight) + KdnInfoXml(iInfo));
}

inline std::string TF(CATBoolean b) { return b ? "TRUE" : "FALSE"; }

class GraphPredsTest : public PdmNodeContTest {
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
  static void ResetSession() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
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
  // Reads the objects and relations into the session's container as one
  // response; the nodes read are registered.
  void Read(const std::string& iBody) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    ASSERT_TRUE(!!spRoot);
    ASSERT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE)));
  }
  // The registered node of the key (a test failure when there is none).
  KDNIPdmNode_var N(const char* iKey) {
    KDNIPdmNode_var spNode = Registered(iKey);
    EXPECT_TRUE(!!spNode) << iKey;
    return spNode;
  }
  KDNIPdmObjNode_var O(const char* iKey) { return KDNIPdmObjNode_var(N(iKey)); }
  KDNIPdmRelNode_var R(const char* iKey) { return KDNIPdmRelNode_var(N(iKey)); }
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
