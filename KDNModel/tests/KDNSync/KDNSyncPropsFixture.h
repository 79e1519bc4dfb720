#ifndef KDNSyncPropsFixture_h
#define KDNSyncPropsFixture_h
// Fixture of the property tests of the tree synchronisation: the product
// node fixture's real structure (kdn_psn_fixture, KDNPsnNodeTestFixture.h)
// opened, the model tests' PDM classes current (or, with m_bFileSession, a
// BOM session with the CATIA file classes), and PDM object nodes read from
// response text into the session's container.
//
//   PdmObject("P1", {{"KdnIsEditAllowed", "true"}})    an object node
//   PdmObjectXml("P1", "<v name=\"..\" direction=\"..\">..</v>")   the same
//                                      with the KdnInfo entries as text
//   UserProperty(m_S.spPartARef, "Maker")   a user-defined property's value
//                                      ("<none>" when there is none)

#include <gtest/gtest.h>

#include <string>

#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNIPdmNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNTestSupport.h"

namespace kdn_sync_props {

class SyncPropsTest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    if (m_bFileSession)
      UseFileSession("", true);
    else
      UsePdmClasses();
    BuildStructure();
  }

  // Set by a derived fixture's constructor: a BOM session with the CATIA
  // file classes (UseFileSession) instead of the PDM classes alone.
  bool m_bFileSession = false;

  // An object node of class "Component" with those KdnInfo entries.
  static KDNIPdmNode_var PdmObject(const std::string& iKey, const kdn_model_pdm_test::Entries& iEntries) {
    ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(iKey, "Component", kdn_model_pdm_test::KdnInfoXml(iEntries)));
    return GlobalPdmNode(iKey.c_str());
  }
  // The same with the entries ("<v ...>...</v>") as text.
  static KDNIPdmNode_var PdmObjectXml(const std::string& iKey, const std::string& iEntriesXml) {
    ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
        iKey, "Component", "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" + iEntriesXml + "</a>"));
    return GlobalPdmNode(iKey.c_str());
  }

  static std::string UserProperty(const CATIProduct_var& iReference, const char* iName) {
    CATIPrdProperties_var spProperties(iReference);
    CATUnicodeString usValue;
    if (!spProperties || FAILED(spProperties->GetUserProperty(iName, usValue))) return "<none>";
    return kdn_test::Narrow(usValue);
  }
  static void SetUserProperty(const CATIProduct_var& iReference, const char* iName, const char* iValue) {
    CATIPrdProperties_var spProperties(iReference);
    ASSERT_TRUE(!!spProperties);
    ASSERT_EQ(S_OK, spProperties->SetUserProperty(iName, iValue));
  }
};

}  // namespace kdn_sync_props

#endif
