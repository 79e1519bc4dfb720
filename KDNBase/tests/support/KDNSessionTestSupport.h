#ifndef KDNSessionTestSupport_h
#define KDNSessionTestSupport_h
// Support of the PDM session tests: a fixture that starts and ends every test
// with no session (empty store, no login data, not logged in, no batch mode,
// no schema; InstallSchema makes a schema current), and a helper that stores
// a session from name-value pairs the way the server's session element
// carries them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFakeSessionNode.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

typedef std::vector<std::pair<std::string, std::string>> KDNSessionAttrs;

// The root element of the XML text (null when it does not parse).
inline CATIDOMElement_var KDNSessionParseElement(const std::string& iXml) {
  return kdn_test::ParseRoot(iXml.c_str(), false);
}

// The session element: <o> with one <a name="..">value</a> per pair (values
// escaped once), followed by iExtraXml as it stands.
inline std::string KDNSessionElementXml(const KDNSessionAttrs& iAttrs, const std::string& iExtraXml = "") {
  std::string xml = "<o type=\"KdnSessionInformation\">";
  for (const auto& attr : iAttrs) {
    const CATUnicodeString usValue = KDNStringUtil::ConvertDisplayStringToXmlStringByVal(attr.second.c_str(), 0, 0);
    xml += "<a name=\"" + attr.first + "\">" + usValue.ConvertToStdString() + "</a>";
  }
  return xml + iExtraXml + "</o>";
}

// The attributes of iDefaults with iChanges applied in order: a change of a
// present name replaces its value, a new name is appended, and an empty value
// leaves the attribute out.
inline KDNSessionAttrs KDNMergeSessionAttrs(KDNSessionAttrs iDefaults, const KDNSessionAttrs& iChanges) {
  for (const auto& change : iChanges) {
    bool bReplaced = false;
    for (auto& attr : iDefaults)
      if (attr.first == change.first) {
        attr.second = change.second;
        bReplaced = true;
      }
    if (!bReplaced) iDefaults.push_back(change);
  }
  KDNSessionAttrs kept;
  for (const auto& attr : iDefaults)
    if (!attr.second.empty()) kept.push_back(attr);
  return kept;
}

// Stores the session as the communication component does after a successful
// session-information request. (Defined beside the fake "KDNNode", so that
// every program that stores a session has that late type.)
HRESULT KDNStoreSession(const KDNSessionAttrs& iAttrs, const std::string& iExtraXml = "");

// The login data of user "tester" (password "Pw-7c1x", database "DB1" of
// the "Aras" system) stored as the login command stores them.
inline HRESULT KDNStoreTesterLogin() {
  const char* const pcLoginXml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"Std\">\n<function name=\"login\">"
      "<o><a name=\"User\">tester</a><a name=\"Password\">Pw-7c1x</a><a name=\"LoginDatabase\">DB1</a></o>"
      "</function></request>";
  return KDNPdmSessionUtil::SetSessionLoginInformation("tester", "Pw-7c1x", pcLoginXml, "Aras", "DB1");
}

// The catalogue key of the error filed under a failed result ("" for none).
inline std::string KDNSessionErrorKey(HRESULT hr) { return kdn_test::ErrorKey(hr); }

// The first parameter of that error ("" for none), and the others.
inline std::string KDNSessionErrorParameter(HRESULT hr, int iIndex) { return kdn_test::ErrorParameter(hr, iIndex); }

class KDNSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pCurrentSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>();
    ResetSession();
  }
  void TearDown() override {
    ResetSession();
    m_pCurrentSchema.reset();
  }

  static void ResetSession() {
    KDNClearTestSession();
    KDNFakeSessionNode::s_bFailSetXmlElement = false;
  }

  // Makes the schema current (a failing read is a test failure).
  void InstallSchema(const kdn_current_schema_test::SchemaXml& iXml) {
    const HRESULT hr = m_pCurrentSchema->Install(iXml);
    EXPECT_TRUE(SUCCEEDED(hr)) << "the schema did not load: " << m_pCurrentSchema->LastError();
  }
  // No current schema from here on.
  void RemoveCurrentSchema() { m_pCurrentSchema->Uninstall(); }

  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pCurrentSchema;
};

#endif
