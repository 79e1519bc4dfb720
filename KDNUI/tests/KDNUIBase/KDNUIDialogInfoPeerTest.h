#ifndef KDNUIDialogInfoPeerTest_h
#define KDNUIDialogInfoPeerTest_h
// The start of the tests of server-driven dialog information against the
// PDM peer: a schema with the dynamic-dialog server method "KDN_DynDialog"
// and the class "Part" with its "Create" form, the session's PDM node
// container of the node model, a logged-in session naming the CATIA file
// classes, the three tables of a call (the request's dialogs, the forms per
// dialog key, the values per dialog key) and the last request the peer got.

#include <string>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

class KDNUIDialogInfoPeerTest : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    ASSERT_NO_FATAL_FAILURE(LoadPartSchema(true));
    m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont) << "no PDM node container";
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession(KDNCatiaFileSessionAttrs()));
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    KDNUserInterfaceUtil::DeleteDialogOutputLayoutForms(&m_LayoutHt);
    KDNHashTableUtil::RemoveAll(&m_ValuesHt, TRUE);
    KDNHashTableUtil::RemoveAll(&m_InputHt, TRUE);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    if (!!m_spCont) m_spCont->Cleanup();
    m_spCont = NULL_var;
    ResetSession();
  }
  // The schema, with or without the dynamic-dialog server method.
  void LoadPartSchema(bool bWithServerMethod) {
    kdn_current_schema_test::SchemaXml Xml;
    if (bWithServerMethod) Xml.SetAttribute("dynDlgServerMethod", "KDN_DynDialog");
    Xml.Add("<sessionSettings/>");
    Xml.Add("<object name=\"Part\" displayName=\"Part\" icon=\"I_Kdn\"><form name=\"Create\"/></object>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  }
  // A dialog of the request: the part's "Create" form with its XML string.
  void Request(const char* iKey, const char* iXml) {
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue(iKey, "PdmClassForDialog", "Part", &m_InputHt));
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue(iKey, "FormNameForDialog", "Create", &m_InputHt));
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue(iKey, "DialogXmlString", iXml, &m_InputHt));
  }
  std::string LastRequest() {
    const auto Journal = m_pPeer->Journal();
    return Journal.empty() || Journal.back().requests.empty() ? "" : Journal.back().requests[0].text;
  }

  CATHashTabKDNHashTableNvSetValue m_InputHt{KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 10};
  CATHashTabKDNHashTableSchemaElementBasePtrValue m_LayoutHt{KDNHashTableSchemaElementBasePtrValue::Hash,
                                                             KDNHashTableSchemaElementBasePtrValue::Compare, 10};
  CATHashTabKDNHashTableCatBaseUnknownNvSetValue m_ValuesHt{KDNHashTableCatBaseUnknownNvSetValue::Hash,
                                                            KDNHashTableCatBaseUnknownNvSetValue::Compare, 10};
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIPdmNodeCont_var m_spCont;
};

#endif
