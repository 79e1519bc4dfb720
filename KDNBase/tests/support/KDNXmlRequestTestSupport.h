#ifndef KDNXmlRequestTestSupport_h
#define KDNXmlRequestTestSupport_h
// Fixture of the request-writer tests: the minimal schema current (key "id",
// class "itemtype", relation "reltype", relationship "relationship", left
// relation class "source_type", left relationship "source_id"; customization
// "Std"), no PDM session, no session id, no context product, an empty load
// registry over the fake session container; access to the
// writers only the builders use; helpers that read requests back through the
// XML stand-in and compare them with fixture files.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"
#include "KDNXmlUtil.h"

// The writers the builders use, open to the tests.
struct KDNXmlRequestAccess : KDNXmlUtil {
  using KDNXmlUtil::AddAttrsForEveryRequest;
  using KDNXmlUtil::AddCreateRelationInfoToXml;
  using KDNXmlUtil::AddCustomExpandPdmTreeToXml;
  using KDNXmlUtil::AddFileNameToXml;
  using KDNXmlUtil::AddGenericObjectAttributesToXml;
  using KDNXmlUtil::AddNodeTypeToXml;
  using KDNXmlUtil::AddObjectClassToXml;
  using KDNXmlUtil::AddRelatePartToFileInfoToXml;
  using KDNXmlUtil::AddRelationObjectToXml;
  using KDNXmlUtil::AddUpdateMultiQuantityRelationToXml;
  using KDNXmlUtil::CheckForCustomEnvInformation;
};

typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> KDNXmlRequestAttrTable;

class KDNXmlRequestTest : public KDNSessionTest {
 protected:
  void SetUp() override {
    KDNSessionTest::SetUp();
    InstallSchema(m_SchemaXml);
    ResetProcessValues();
  }
  void TearDown() override {
    ResetProcessValues();
    // Back to the state at load (the DMU clearance among others).
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNSessionTest::TearDown();
  }
  static void ResetProcessValues() {
    KDNGlobVarsUtil::SetSessionId("");
    KDNGlobVarsUtil::SetContextProduct("", "");
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
  }
  // Makes the schema with these additions current.
  void InstallSchemaWith(const std::string& iElements) {
    kdn_current_schema_test::SchemaXml xml = m_SchemaXml;
    xml.Add(iElements);
    InstallSchema(xml);
  }

 public:
  // The text in UTF-8.
  static std::string Text(const CATUnicodeString& usText) { return kdn_test::Narrow(usText); }
  // The fixture file KDNBase/tests/fixtures/requests/<iName> ("" when missing).
  static std::string Fixture(const char* iName) {
    return kdn_test::ReadFile(kdn_test::SourceDir() + "/KDNBase/tests/fixtures/requests/" + iName);
  }
  // The root element of the request, which must be well-formed XML.
  static CATIDOMElement_var ParseRequest(const CATUnicodeString& usRequest) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(usRequest, false);
    EXPECT_TRUE(!!spRoot) << "not well-formed: " << kdn_test::Narrow(usRequest);
    return spRoot;
  }
  // A fragment wrapped in one element, read back.
  static CATIDOMElement_var ParseFragment(const CATUnicodeString& usFragment) {
    return ParseRequest(CATUnicodeString("<fragment>") + usFragment + "</fragment>");
  }

 protected:
  kdn_current_schema_test::SchemaXml m_SchemaXml;
};

#endif
