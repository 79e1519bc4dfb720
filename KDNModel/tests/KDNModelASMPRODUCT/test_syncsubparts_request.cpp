// The "synchronizeSubParts" request of a loaded product: the text written for
// the PDM part registered for the product (each value escaped once), the
// refusals, and the sending through the communication services.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNCommUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNStubCommunicationServices.h"
#include "KDNSyncSubPartsMgr.h"
#include "KDNTestSupport.h"

// The communication component of this program: records what
// "SynchronizeSubParts" is given and answers with a fixed document or fails.
class SubPartsTestComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  static inline std::vector<std::string> s_Requests;
  static inline CATBaseUnknown_var s_spNode;
  static inline HRESULT s_hrAnswer = S_OK;

  HRESULT SynchronizeSubParts(CATUnicodeString usRequest, KDNIPsnNode_var* pspPsnNodeForSync,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) override {
    s_Requests.push_back(usRequest.ConvertToStdString());
    s_spNode = pspPsnNodeForSync ? CATBaseUnknown_var(*pspPsnNodeForSync) : CATBaseUnknown_var();
    if (FAILED(s_hrAnswer)) return s_hrAnswer;
    *pspIDOMDocumentOnResponse = kdn_test::ParseDocument("<response><synchronizeSubParts/></response>");
    return S_OK;
  }
};

CATImplementClass(SubPartsTestComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, SubPartsTestComm);

namespace kdn_syncsubparts_request_test {

class SubPartsRequest : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    SubPartsTestComm::s_Requests.clear();
    SubPartsTestComm::s_spNode = NULL_var;
    SubPartsTestComm::s_hrAnswer = S_OK;
    StoreSession({{"UseBomPartStructure", "true"}});
    UsePdmClasses();
    BuildStructure();
  }
  void TearDown() override {
    SubPartsTestComm::s_spNode = NULL_var;
    KDNCommUtil::ReleaseCommComponent();
    kdn_psn_fixture::PsnNodeTest::TearDown();
  }
  // The assembly's PDM part "P-ASM" read from the server and registered for
  // its part number.
  void RegisterAssemblyPart() {
    using kdn_model_pdm_test::KdnInfoXml;
    ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
        "P-ASM", "Assembly", KdnInfoXml({{"CatiaPartNumber", "ASM"}})));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ASM")));
  }
};

TEST_F(SubPartsRequest, TheRequestIsWrittenForTheRegisteredPartWithValuesEscapedOnce) {
  RegisterAssemblyPart();
  KDNDialogObjContainer Payload;
  CATListValCATUnicodeString Surplus;
  Surplus.Append("Bolt & \"Nut\".1");
  Payload.SetMissingSurplusInstancenames(Surplus);
  KDNSyncSubPartsMgr Mgr;
  CATUnicodeString usRequest;
  const HRESULT hr = Mgr.GetSynchronizeSubPartRequestString(m_S.spRoot, Payload, {}, {}, &usRequest);
  ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
      "<function name=\"synchronizeSubParts\" information=\"-\" ><o><a name=\"itemtype\">Assembly</a>"
      "<a name=\"id\">P-ASM</a><a name=\"NodeType\">OBJECT</a><rightRelations></rightRelations></o>"
      "<children><r action=\"deleteSurplus\" ><catiaProperties>"
      "<a name=\"CatiaInstanceNames\">{Bolt &amp; &quot;Nut&quot;.1}</a></catiaProperties></r></children>"
      "</function></request>",
      usRequest.ConvertToStdString());
}

// A multishape product stands for the original part named by its "OP"
// attribute: the request is written for that part, not for the part
// registered under the product's own part number.
TEST_F(SubPartsRequest, AMultishapeParentIsWrittenForItsOriginalPart) {
  StoreSession({{"UseBomPartStructure", "true"}, {"UseMultishape", "true"}});
  RegisterAssemblyPart();
  using kdn_model_pdm_test::KdnInfoXml;
  ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
      "P-ORIG", "Assembly", KdnInfoXml({{"CatiaPartNumber", "ASM-ORIG"}})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ORIG")));
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->SetIsMultishapeNode(TRUE));
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->SetMultishapeAttr("OP", "ASM-ORIG", FALSE));
  KDNDialogObjContainer Payload;
  CATListValCATUnicodeString Surplus;
  Surplus.Append("Bolt.1");
  Payload.SetMissingSurplusInstancenames(Surplus);
  KDNSyncSubPartsMgr Mgr;
  CATUnicodeString usRequest;
  const HRESULT hr = Mgr.GetSynchronizeSubPartRequestString(m_S.spRoot, Payload, {}, {}, &usRequest);
  ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
  const std::string Request = usRequest.ConvertToStdString();
  EXPECT_NE(std::string::npos, Request.find("<a name=\"id\">P-ORIG</a>")) << Request;
  EXPECT_EQ(std::string::npos, Request.find("P-ASM")) << Request;
}

// A null parent or request pointer, and a parent whose part number the load
// registry does not know, write nothing.
TEST_F(SubPartsRequest, RequestsThatCannotBeWrittenFailAndLeaveTheTextAlone) {
  KDNDialogObjContainer Payload;
  KDNSyncSubPartsMgr Mgr;
  CATUnicodeString usRequest = "before";
  struct Row {
    const char* Name;
    CATIProduct_var spParent;
    CATUnicodeString* pusRequest;
    const char* Error;
  };
  const std::vector<Row> Rows = {
      {"null parent", CATIProduct_var(), &usRequest, "NoInterfaceERR_1002 spIProductOnParent"},
      {"null request", m_S.spRoot, nullptr, "AssertionFailedERR_1003 pusSynchronizeSubPartsRequest != NULL"},
      {"unregistered part number", m_S.spRoot, &usRequest, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Name);
    const HRESULT hr = Mgr.GetSynchronizeSubPartRequestString(r.spParent, Payload, {}, {}, r.pusRequest);
    EXPECT_TRUE(FAILED(hr));
    if (*r.Error) EXPECT_EQ(r.Error, kdn_test::Outcome(hr));
    else kdn_test::ForgetError(hr);
    EXPECT_EQ("before", usRequest.ConvertToStdString());
  }
}

// The text goes to the communication services as it is, with the parent's
// product node; the answer's document comes back, a refused send fails.
TEST_F(SubPartsRequest, TheRequestIsSentUnchangedWithTheParentsProductNode) {
  const CATUnicodeString usRequest = "<request>&amp; &lt;x&gt;</request>";
  KDNSyncSubPartsMgr Mgr;
  CATIDOMDocument_var spResponse;
  HRESULT hr = Mgr.ProcessSynchronizeSubPartRequest(usRequest, CATBaseUnknown_var(Psn(m_S.spRoot)), &spResponse);
  ASSERT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
  ASSERT_EQ(1u, SubPartsTestComm::s_Requests.size());
  EXPECT_EQ(usRequest.ConvertToStdString(), SubPartsTestComm::s_Requests[0]);
  EXPECT_TRUE(SubPartsTestComm::s_spNode == CATBaseUnknown_var(Psn(m_S.spRoot)));
  EXPECT_TRUE(!!spResponse);

  SubPartsTestComm::s_hrAnswer = E_FAIL;
  spResponse = NULL_var;
  hr = Mgr.ProcessSynchronizeSubPartRequest(usRequest, CATBaseUnknown_var(Psn(m_S.spRoot)), &spResponse);
  EXPECT_EQ("HResultFailedERR_1001 spICommunicationServicesOnComm->SynchronizeSubParts", kdn_test::Outcome(hr));
  EXPECT_TRUE(!spResponse);
}

}  // namespace kdn_syncsubparts_request_test
