#ifndef KDNGraphReadFixture_h
#define KDNGraphReadFixture_h
// What the fixtures over a graph read into the session's real container
// share: the response elements of objects and relations, resetting the
// session, reading a response into the container, and the registered nodes
// by key.

#include <gtest/gtest.h>

#include <string>

#include "CATIDOMElement.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

namespace kdn_graph_test {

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

class GraphReadTest : public PdmNodeContTest {
 protected:
  static void ResetSession() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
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
};

}  // namespace kdn_graph_test

#endif
