// Writing the synchronise-part request of a part's state: the information
// string and the function attributes that head it, and the elements that
// come before the nodes, every value escaped once.

#include <gtest/gtest.h>

#include <string>

#include "CATApplicationFrame.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "test_sync_request_reply_support.h"

namespace kdn_sync_request_reply_request_test {

using Access = KDNSyncRequestReplyTestAccess;

class SyncRequestReplyRequest : public SyncRequestReplyTest {
 protected:
  void SetUp() override {
    SyncRequestReplyTest::SetUp();
    m_spCtx = SyncRrUpdCtx::Make(&m_pCtx);
  }
  void TearDown() override {
    RemoveParameters();
    kdn_test::ForgetError(KDNGlobVarsUtil::ClearCreateFromTemplateInfo());
    SyncRequestReplyTest::TearDown();
  }
  static void RemoveParameters() {
    for (const char* pcName : {"Versioning", "CreateParts", "Reconnect"})
      if (KDNGlobVarsUtil::UpdateParameterIsSet(pcName))
        kdn_test::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter(pcName));
  }
  // The text the state writes (up to where writing stopped); *pOutcome as
  // Key gives it.
  static std::string Request(const KDNSynchronizePartState& State, unsigned char bOpenAndCloseRequest,
                             std::string* pOutcome = nullptr) {
    CATUnicodeString usXml("left over");
    const std::string Outcome = Key(State.ToXml(&usXml, bOpenAndCloseRequest, FALSE));
    if (pOutcome) *pOutcome = Outcome;
    return Str(usXml);
  }
  // The value of the attribute in the request's "function" start tag
  // ("<absent>" when it has none).
  static std::string FunctionAttribute(const std::string& iRequest, const std::string& iName) {
    const size_t Function = iRequest.find("<function ");
    if (Function == std::string::npos) return "<no function>";
    const size_t End = iRequest.find('>', Function);
    const std::string Tag = iRequest.substr(Function, End - Function);
    const size_t At = Tag.find(" " + iName + "=\"");
    if (At == std::string::npos) return "<absent>";
    const size_t Value = At + iName.size() + 3;
    return Tag.substr(Value, Tag.find('"', Value) - Value);
  }
  static void SetParameter(const char* pcName, const char* pcValue) {
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter(pcName, pcValue, "test"));
  }
  KDNIPdmUpdCtx_var m_spCtx;
  SyncRrUpdCtx* m_pCtx = nullptr;
};

// Versioning, CreateParts, BOM mode, Reconnect: each from its update
// parameter or "false"; flexible item information sends "check" for
// Versioning; with the part class type chosen by the user and no window the
// CreateParts parameter must be set.
TEST_F(SyncRequestReplyRequest, TheInformationStringTellsTheUpdateParameters) {
  const struct {
    const char* pcWhat;
    unsigned char bBom;
    const char* pcVersioning;
    const char* pcCreateParts;
    const char* pcReconnect;
    bool bFlexibleItemInfo;
    bool bSelectPartClassType;
    const char* pcExpected;
  } Cases[] = {
      {"nothing set, BOM", TRUE, nullptr, nullptr, nullptr, false, false, "false|false|true|false"},
      {"all set", FALSE, "true", "true", "true", false, false, "true|true|false|true"},
      {"flexible item information", FALSE, "true", nullptr, nullptr, true, false, "check|false|false|false"},
      {"part class type, no window", FALSE, nullptr, "yes", nullptr, false, true, "false|yes|false|false"},
      {"part class type, no window, nothing set", FALSE, nullptr, nullptr, nullptr, false, true, "HResultFailedERR_1001"},
  };
  for (const auto& Case : Cases) {
    KDNClearTestSession();
    KDNGlobVarsUtil::SetUseBatchMode();
    if (Case.bFlexibleItemInfo) ASSERT_EQ(S_OK, KDNStoreSession({{"ClaimedIsNewGenAttr", "IsNew"}}));
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    if (Case.bSelectPartClassType) m_SchemaXml.Add("<partClasses selectPartClassName=\"true\"/>");
    InstallSchema();
    RemoveParameters();
    if (Case.pcVersioning) SetParameter("Versioning", Case.pcVersioning);
    if (Case.pcCreateParts) SetParameter("CreateParts", Case.pcCreateParts);
    if (Case.pcReconnect) SetParameter("Reconnect", Case.pcReconnect);
    KDNSynchronizePartState State(m_spCtx, Case.bBom);
    std::string Outcome;
    const std::string Text = Request(State, TRUE, &Outcome);
    if (std::string(Case.pcExpected).find('|') == std::string::npos) {
      EXPECT_EQ(Case.pcExpected, Outcome) << Case.pcWhat;
      EXPECT_EQ("", Text) << Case.pcWhat << ": the text is replaced before anything is written";
    } else {
      EXPECT_EQ(Case.pcExpected, FunctionAttribute(Text, "information")) << Case.pcWhat;
      EXPECT_EQ("synchronizePart", FunctionAttribute(Text, "name")) << Case.pcWhat;
    }
  }
}

// With the part class type chosen by the user the current window decides:
// a CATProduct in it creates parts whatever the update parameter says;
// another document creates parts when the registry holds an additional part
// type for the part, and otherwise sends the update parameter.
TEST_F(SyncRequestReplyRequest, TheCurrentWindowDecidesCreatePartsWhenThePartClassTypeIsChosen) {
  m_SchemaXml.Add("<partClasses selectPartClassName=\"true\"/>");
  InstallSchema();
  SetParameter("CreateParts", "param");
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATApplicationFrame::CreateFrame();
  SyncRrProduct* pTyped = nullptr;
  const CATIProduct_var spTyped = SyncRrProduct::Make("P-TYPED", &pTyped);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spTyped, "AdditionalPdmPartTypeForNonBom", "Assembly", FALSE, TRUE));
  const struct {
    const char* pcWhat;
    const char* pcDocType;
    const char* pcFileName;
    const char* pcPartNumber;
    const char* pcExpected;
  } Cases[] = {
      {"a CATProduct in the window", "Product", "Assy.CATProduct", "P-PLAIN", "false|true|false|false"},
      {"a CATPart of a part with an additional type", "Part", "Typed.CATPart", "P-TYPED", "false|true|false|false"},
      {"a CATPart of a part without one", "Part", "Plain.CATPart", "P-PLAIN", "false|param|false|false"},
      {"a CATPart and no part number", "Part", "None.CATPart", "", "false|param|false|false"},
  };
  for (const auto& Case : Cases) {
    const CATIEditor_var spIEditor = Editor(Case.pcDocType, Case.pcFileName);
    ASSERT_TRUE(!!spIEditor) << Case.pcWhat;
    CATFrmWindow* pWindow = spIEditor->GetEditor()->CreateDefaultWindow();
    ASSERT_NE(nullptr, pWindow) << Case.pcWhat;
    KDNSynchronizePartState State(m_spCtx, FALSE);
    Access::SetPartNumber(State, Case.pcPartNumber);
    EXPECT_EQ(Case.pcExpected, FunctionAttribute(Request(State, TRUE), "information")) << Case.pcWhat;
  }
  kdn_test::ForgetError(g_KDNLoadManager.RemovePsnNodeRefAttr(spTyped, "AdditionalPdmPartTypeForNonBom", FALSE, TRUE));
  CATApplicationFrame::DeleteFrame();
}

// "MoveRelsToCurrent" always ("true" unless the context says otherwise),
// "CheckPostProcUpdate" only with a post-processing check from the
// update-parameters dialog, "CheckPrevGenFileDataAtUpdate" only when the
// schema says "true"; values escaped once. The update context is needed
// only for a complete request.
TEST_F(SyncRequestReplyRequest, TheFunctionAttributesComeFromTheContextAndTheSchema) {
  KDNSynchronizePartState State(m_spCtx, FALSE);
  std::string Text = Request(State, TRUE);
  EXPECT_EQ("true", FunctionAttribute(Text, "MoveRelsToCurrent"));
  EXPECT_EQ("<absent>", FunctionAttribute(Text, "CheckPostProcUpdate"));
  EXPECT_EQ("<absent>", FunctionAttribute(Text, "CheckPrevGenFileDataAtUpdate"));

  m_pCtx->m_Attrs = {{"MoveRelsToCurrent", "false"}, {"PostProcUpdateInfoFromUpdDlg", "A&B<\"'"}};
  m_SchemaXml.Add("<settings><setting name=\"CheckPrevGenFileDataAtUpdate\" value=\"true\"/></settings>");
  InstallSchema();
  Text = Request(State, TRUE);
  EXPECT_EQ("false", FunctionAttribute(Text, "MoveRelsToCurrent"));
  EXPECT_EQ("A&amp;B&lt;&quot;&apos;", FunctionAttribute(Text, "CheckPostProcUpdate"));
  EXPECT_EQ("true", FunctionAttribute(Text, "CheckPrevGenFileDataAtUpdate"));

  m_pCtx->m_Attrs = {{"PostProcUpdateInfoFromUpdDlg", ""}};
  Text = Request(State, TRUE);
  EXPECT_EQ("<absent>", FunctionAttribute(Text, "CheckPostProcUpdate"));

  KDNSynchronizePartState WithoutContext(NULL_var, FALSE);
  std::string Outcome;
  EXPECT_EQ("", Request(WithoutContext, TRUE, &Outcome));
  EXPECT_EQ("NoInterfaceERR_1002", Outcome);
  EXPECT_EQ(0u, Request(WithoutContext, FALSE).find("<partNumber>")) << "the body alone needs no context";
}

// The autoname rule, the part number and the template key are escaped once;
// the template key goes with one request only.
TEST_F(SyncRequestReplyRequest, TheElementsBeforeTheNodesAreEscapedOnce) {
  KDNGlobVarsUtil::SetUseBatchMode();
  ASSERT_EQ(S_OK, KDNStoreSession({{"kdnAutonameRule", "R&1<2"}}));
  KDNSynchronizePartState State(m_spCtx, FALSE);
  Access::SetPartNumber(State, "A&B<'\"C");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetCreateFromTemplate(SyncNdObj::Make("T&1", "Template")));
  std::string Text = Request(State, FALSE);
  EXPECT_EQ(0u, Text.find("<kdnAutonameRule>R&amp;1&lt;2</kdnAutonameRule>"
                          "<partNumber>A&amp;B&lt;&apos;&quot;C</partNumber>"
                          "<fromTemplate>T&amp;1</fromTemplate>"))
      << Text;
  CATUnicodeString usTemplateKey("kept");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetCreateFromTemplate(&usTemplateKey));
  EXPECT_EQ("", Str(usTemplateKey));
  Text = Request(State, FALSE);
  EXPECT_EQ(std::string::npos, Text.find("fromTemplate")) << Text;

  KDNClearTestSession();
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(0u, Request(State, FALSE).find("<partNumber>")) << "no rule, no element";
}

// With a custom CATIA environment its attribute names and values travel
// joined into one text each, escaped once; a variable the environment
// lacks stops the writing.
TEST_F(SyncRequestReplyRequest, TheCustomEnvironmentTravelsJoinedAndEscaped) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_SYNC_ENV_A", "V&1<2");
  Env.Set("KDN_TEST_SYNC_ENV_B", "Site");
  m_SchemaXml.Add(
      "<catiaEnvironment loadOthersReadOnly=\"false\">"
      "<envAttribute env=\"KDN_TEST_SYNC_ENV_A\" pdm=\"cad_release\" displayName=\"Release\"/>"
      "<envAttribute env=\"KDN_TEST_SYNC_ENV_B\" pdm=\"cad_site\" displayName=\"Site\"/>"
      "</catiaEnvironment>");
  InstallSchema();
  KDNSynchronizePartState State(m_spCtx, FALSE);
  Access::SetPartNumber(State, "P-1");
  const std::string Text = Request(State, FALSE);
  EXPECT_EQ(0u, Text.find("<kdnCustomAttributeNames>{cad_release}{cad_site}</kdnCustomAttributeNames>"
                          "<kdnCustomAttributeValues>{V&amp;1&lt;2}{Site}</kdnCustomAttributeValues>"
                          "<partNumber>P-1</partNumber>"))
      << Text;

  Env.Unset("KDN_TEST_SYNC_ENV_B");
  std::string Outcome;
  EXPECT_EQ("", Request(State, FALSE, &Outcome));
  EXPECT_EQ("KDNMessageUtil.CustomEnvValueNotDefined_1172", Outcome) << "the user is told which variable is missing";
}

}  // namespace kdn_sync_request_reply_request_test
