// The attribute dialog driven by the server, against the PDM peer: a field
// whose form attribute sets "updateFormIfModified" sends the form to the
// schema's dynamic-dialog method when the user changes it, and the answer
// becomes a successor dialog of the same name. Whatever happens on the way
// (a successor, none, one that could not be built, a failing server, an
// error thrown while building), the update context's server-callback state
// is "true" again afterwards, and a dialog that got no successor stays open
// with the user's values and a message.

#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>

#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATErrorMacros.h"
#include "CATMetaClass.h"
#include "KDNAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMessageUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNSchemaForm.h"

namespace attrs_server_test {

using kdn_test::Narrow;

// What the dialogs' server hook saw and how it answers.
struct HookRecord {
  enum Mode { kSuccessor, kNoSuccessor, kSuccessorFails, kThrows };
  Mode mode = kSuccessor;
  std::vector<std::string> States;  // "Dlg-ServerCallbackActive" inside the hook
  std::vector<std::string> Forms;   // "form|class" of the primary form handed over
};

class TSTServerDialog : public KDNAttrsDialog {
 public:
  TSTServerDialog(const KDNIPdmUpdCtx_var& spCtx, HookRecord* pRecord)
      : KDNAttrsDialog("TSTServerDialog", spCtx, CATDlgWndBtnOKApplyCancel), m_pRecord(pRecord) {
    m_usInternalClassName = "TSTDoc";
  }
  // The form, its values from the server, the update callbacks, shown.
  HRESULT BuildFrom(KDNSchemaForm* pForm, const KDNINodeAttributes_var& spValues) {
    HRESULT hr = Build(pForm, nullptr);
    if (SUCCEEDED(hr) && !!spValues) hr = FillDialogWithPdmNodeValues(spValues, m_pFormAttrListCont, TRUE, "");
    if (SUCCEEDED(hr)) hr = SetUpdateFormCallbacks(m_pFormAttrListCont, m_usInternalClassName, "");
    if (SUCCEEDED(hr)) SetVisibility(CATDlgShow);
    return hr;
  }
  bool InitialCorrespondingPartSelection() const { return m_bInitialCorrespondingPartSelection; }
  void SetSecondaryClass(const char* pcClass) { m_usInternalClassName2 = pcClass; }
  HRESULT PerformAction(const CATListValCATUnicodeString&, const CATListPtrKDNAttributeValuesContainer&,
                        unsigned char*, void*) override {
    return S_OK;
  }
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimary, KDNINodeAttributes_var& spDlgValues,
                                             KDNINodeAttributes_var&, KDNSchemaElementBase*, KDNINodeAttributes_var&,
                                             KDNINodeAttributes_var&) override {
    m_pRecord->States.push_back(
        Narrow(GetPdmUpdateContextIntf()->GetUpdInfoAttrVal(usUPDINFO_DLG_SRV_CB_ACTIVE, nullptr)));
    KDNSchemaForm* pForm = dynamic_cast<KDNSchemaForm*>(pPrimary);
    m_pRecord->Forms.push_back(pForm ? Narrow(pForm->GetName()) + "|" + Narrow(pForm->GetContext()) : "-");
    switch (m_pRecord->mode) {
      case HookRecord::kNoSuccessor:
        return nullptr;
      case HookRecord::kThrows:
        CATThrow(KDNMessageUtil::NoPartDialogDefined("TSTDoc"));
      case HookRecord::kSuccessor:
      case HookRecord::kSuccessorFails:
        break;
    }
    TSTServerDialog* pSuccessor = new TSTServerDialog(GetPdmUpdateContextIntf(), m_pRecord);
    const HRESULT hr = pSuccessor->BuildFrom(pForm, spDlgValues);
    if (FAILED(hr) || m_pRecord->mode == HookRecord::kSuccessorFails) {
      pSuccessor->RequestDelayedDestruction();
      return nullptr;
    }
    return pSuccessor;
  }

 private:
  HookRecord* m_pRecord;
};

// A dialog on the attribute dialog base itself (as the properties dialog
// is): its form in a container, the hook noting what the answer gave it.
class TSTBaseServerDialog : public KDNAttrsBaseDialog {
 public:
  explicit TSTBaseServerDialog(std::vector<std::string>* pSeen)
      : KDNAttrsBaseDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), "TSTBaseServerDialog",
                           CATDlgWndBtnOKCancel, NULL_var),
        m_pSeen(pSeen) {}
  KDNFormAttrListCont* BuildFrom(KDNSchemaForm* pForm, const char* pcSecondaryClass) {
    KDNFormAttrListCont* pCont =
        new KDNFormAttrListCont(this, pForm, NULL_var, nullptr, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
    pCont->Build(NULL_var, CATListValCATUnicodeString(), FALSE, NULL_var, FALSE, FALSE);
    EXPECT_EQ(S_OK, SetUpdateFormCallbacks(pCont, "TSTDoc", pcSecondaryClass));
    SetVisibility(CATDlgShow);
    return pCont;
  }
  // "primary form|its values|control values|secondary form".
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimary, KDNINodeAttributes_var& spDlgValues,
                                             KDNINodeAttributes_var& spCtrlValues, KDNSchemaElementBase* pSecondary,
                                             KDNINodeAttributes_var&, KDNINodeAttributes_var&) override {
    CATUnicodeString usNumber;
    if (!!spDlgValues) spDlgValues->GetStringAttributeValue("fr_number", &usNumber, FALSE, FALSE);
    m_pSeen->push_back(std::string(pPrimary ? Narrow(pPrimary->GetName()) : "-") + "|" + Narrow(usNumber) + "|" +
                       (!!spCtrlValues ? "ctrl" : "-") + "|" + (pSecondary ? Narrow(pSecondary->GetName()) : "-"));
    return nullptr;
  }

 private:
  std::vector<std::string>* m_pSeen;
};

// The form-frame schema with a server method and the class "TSTDoc", whose
// "Create" form has server-updated fields of each kind, a field without the
// flag and an "output" field with it; the peer as the server.
class AttrsServerTest : public KDNPeerSessionTest {
 protected:
  struct SchemaText : kdn_formframe_test::FormFrameTest {
    using FormFrameTest::FrameSchemaXml;
    using FormFrameTest::Type;
  };

  void SetUp() override {
    ResetSession();
    m_Env.Set("CATMsgCatalogPath",
              kdn_forms_test::FixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
    CATDlgNotifyDriver::Reset();
    kdn_current_schema_test::SchemaXml Xml = SchemaText::FrameSchemaXml();
    if (WithServerMethod()) Xml.SetAttribute("dynDlgServerMethod", "TST_DynDialog");
    Xml.Add("<object name=\"TSTDoc\" displayName=\"TST document\" icon=\"I_Kdn\"><form name=\"Create\">\n"
            "  <formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\" "
            "updateFormIfModified=\"true\"/>\n"
            "  <formAttribute name=\"fr_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "  <formAttribute name=\"fr_flag\" widgetType=\"SingleCheckBox\" mode=\"update\" dataSource=\"YesNo\" "
            "updateFormIfModified=\"true\"/>\n"
            "  <formAttribute name=\"fr_tags\" widgetType=\"SingleLineEditor\" mode=\"output\" "
            "updateFormIfModified=\"true\"/>\n"
            "  <formAttribute name=\"fr_file\" widgetType=\"SingleCheckBox\" mode=\"output\" dataSource=\"YesNo\" "
            "updateFormIfModified=\"true\"/>\n"
            "</form><form name=\"Register\">\n"
            "  <formAttribute name=\"fr_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "</form></object>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession(KDNCatiaFileSessionAttrs()));
    CATApplicationFrame::CreateFrame();
    KDNIPdmUpdCtx* pCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNIPdmUpdCtx, reinterpret_cast<void**>(&pCtx)));
    m_spCtx = pCtx;
    pCtx->Release();
    m_pPeer->SetResponse("CallServerMethod", Answer("from server"));
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("TSTServerDialog"))
      pLive->RequestDelayedDestruction();
    CATApplicationFrame::DeleteFrame();
    RunLoop();
    m_spCtx = NULL_var;
    KDNDialogUtil::ClearEditableAttributeNames();
    KDNGlobVarsUtil::ReleaseProcessState();
    CATDlgNotifyDriver::Reset();
    ResetSession();
    m_Env.Restore();
    CATMsgCatalog::ResetCache();
  }

  // Whether the schema names the dynamic-dialog server method.
  virtual bool WithServerMethod() const { return true; }

  // The server's answer: the "Create" form of "TSTDoc" again, the value it
  // proposes for "fr_number".
  static std::string Answer(const std::string& iNumber) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
           "<dialogs><dialog key=\"Primary\" class=\"TSTDoc\"><form name=\"FromServer\">"
           "<formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\" "
           "updateFormIfModified=\"true\"/>"
           "<formAttribute name=\"fr_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "</form><dlgValues><o><a name=\"fr_number\">" +
           iNumber + "</a></o></dlgValues></dialog></dialogs></response>";
  }
  TSTServerDialog* Open() {
    KDNSchemaForm* pForm = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("TSTDoc", "Create", &pForm));
    TSTServerDialog* pDialog = new TSTServerDialog(m_spCtx, &m_Record);
    EXPECT_EQ(S_OK, pDialog->BuildFrom(pForm, NULL_var));
    return pDialog;
  }
  static TSTServerDialog* Live() {
    return dynamic_cast<TSTServerDialog*>(CATDlgWidgetDriver::FindLiveDialog("TSTServerDialog"));
  }
  static CATDialog* Widget(TSTServerDialog* pDialog, const char* pcName) {
    KDNDialogElementContainer* pField = nullptr;
    EXPECT_EQ(S_OK, pDialog->GetFormAttrListCont()->GetSingleValueDialogElementPtr(pcName, &pField)) << pcName;
    return pField ? pField->GetDialogElement() : nullptr;
  }
  static std::string Value(TSTServerDialog* pDialog, const char* pcName) {
    KDNDialogElementContainer* pField = nullptr;
    if (FAILED(pDialog->GetFormAttrListCont()->GetSingleValueDialogElementPtr(pcName, &pField)) || !pField)
      return "-";
    return Narrow(pField->GetValue());
  }
  // Types the text into the field and leaves it, as a person does.
  static HRESULT Change(TSTServerDialog* pDialog, const char* pcName, const char* pcText) {
    HRESULT hr = CATDlgWidgetDriver::Type(Widget(pDialog, pcName), pcText);
    if (SUCCEEDED(hr)) hr = CATDlgWidgetDriver::Commit();
    return hr;
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
  std::string CallbackState() const {
    return Narrow(m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_SRV_CB_ACTIVE, nullptr));
  }
  // The requests of the server method, in order.
  std::vector<std::string> ServerCalls() const {
    std::vector<std::string> Requests;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "CallServerMethod" && !Call.requests.empty()) Requests.push_back(Call.requests[0].text);
    return Requests;
  }
  static std::vector<std::string> BoxTitles() {
    std::vector<std::string> Titles;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes()) Titles.push_back(Narrow(Box.title));
    return Titles;
  }

  kdn_test::EnvGuard m_Env;
  KDNIPdmUpdCtx_var m_spCtx;
  HookRecord m_Record;
};

// The changed field and its new value go to the server inside the form's
// dialog XML; the answer's form and values make the successor, built while
// the callback state is "false"; the old dialog ends.
TEST_F(AttrsServerTest, AChangedFieldIsReplacedByTheServersSuccessor) {
  TSTServerDialog* pOld = Open();
  ASSERT_EQ(S_OK, Change(pOld, "fr_text", "Bracket \"A\" & B")) << CATDlgWidgetDriver::LastError();

  const std::vector<std::string> Calls = ServerCalls();
  ASSERT_EQ(1u, Calls.size());
  // What the user typed is a value of the request, not its markup.
  for (const char* pcPart : {"TST_DynDialog", "changedAttr=\"fr_text\"", "class=\"TSTDoc\"", "form=\"Create\"",
                             "newAttrVal=\"Bracket &quot;A&quot; &amp; B\""})
    EXPECT_NE(std::string::npos, Calls[0].find(pcPart)) << pcPart << "\n" << Calls[0];
  EXPECT_EQ(std::vector<std::string>({"false"}), m_Record.States);
  EXPECT_EQ(std::vector<std::string>({"FromServer|TSTDoc"}), m_Record.Forms);
  EXPECT_EQ("true", CallbackState());
  EXPECT_EQ("fr_text", Narrow(m_spCtx->GetNvAttrVal(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "changedAttr", nullptr)));
  EXPECT_EQ("Bracket \"A\" & B", Narrow(m_spCtx->GetNvAttrVal(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "newAttrVal", nullptr)));

  TSTServerDialog* pNew = Live();
  ASSERT_NE(nullptr, pNew);
  EXPECT_NE(pOld, pNew);
  EXPECT_TRUE(pOld->IsRequestDelayedDestructionCalled());
  EXPECT_EQ("from server", Value(pNew, "fr_number"));
  EXPECT_TRUE(BoxTitles().empty());
  RunLoop();
  ASSERT_EQ(pNew, Live());

  // The successor is server-driven too; the form it was built from (the
  // server's) lives as long as it does.
  m_pPeer->SetResponse("CallServerMethod", Answer("second"));
  ASSERT_EQ(S_OK, Change(pNew, "fr_text", "again"));
  EXPECT_EQ(2u, ServerCalls().size());
  RunLoop();
  ASSERT_NE(nullptr, Live());
  EXPECT_EQ("second", Value(Live(), "fr_number"));
}

// Every way through the field change leaves the callback state "true", so
// that the next change is sent again; a dialog without successor stays open
// with what the user typed and tells why.
TEST_F(AttrsServerTest, TheCallbackStateIsRestoredOnEveryWayOut) {
  const struct {
    const char* name;
    HookRecord::Mode mode;
    const char* control;  // the peer's control file
    size_t hooks;         // successor builds tried
    bool replaced;        // the old dialog ended for a successor
    size_t boxes;
  } rows[] = {
      {"successor", HookRecord::kSuccessor, "", 1, true, 0},
      {"server failure", HookRecord::kSuccessor, "[CallServerMethod]\nfault = SERVER_ERROR\n", 0, false, 1},
      {"error thrown while building", HookRecord::kThrows, "", 1, false, 1},
      {"no successor", HookRecord::kNoSuccessor, "", 1, false, 1},
      {"successor failed to build", HookRecord::kSuccessorFails, "", 1, false, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_Record = HookRecord();
    m_Record.mode = row.mode;
    m_pPeer->SetControl(row.control);
    TSTServerDialog* pOld = Open();
    const size_t iCallsBefore = ServerCalls().size();
    ASSERT_EQ(S_OK, Change(pOld, "fr_text", "typed"));
    EXPECT_EQ(iCallsBefore + 1, ServerCalls().size());
    EXPECT_EQ(row.hooks, m_Record.States.size());
    EXPECT_EQ("true", CallbackState());
    EXPECT_EQ(row.boxes, BoxTitles().size());
    RunLoop();
    TSTServerDialog* pLive = Live();
    ASSERT_NE(nullptr, pLive);
    EXPECT_EQ(row.replaced, pLive != pOld);
    if (!row.replaced) {
      EXPECT_EQ("typed", Value(pLive, "fr_text"));
      EXPECT_EQ(CATDlgEnable, pLive->GetButtonSensitivity("OK"));
    }

    // The next change reaches the server again.
    m_pPeer->SetControl("");
    m_Record.mode = HookRecord::kNoSuccessor;
    ASSERT_EQ(S_OK, Change(pLive, "fr_text", "typed again"));
    EXPECT_EQ(iCallsBefore + 2, ServerCalls().size());
    EXPECT_EQ("true", CallbackState());
    BoxTitles();
    pLive->RequestDelayedDestruction();
    RunLoop();
    EXPECT_EQ(nullptr, Live());
  }
}

// Which changes reach the server: the flagged editor and check box, not the
// field without the flag nor the "output" field; none while another dialog
// of the context is being rebuilt, none once the dialog is ending.
TEST_F(AttrsServerTest, OnlyServerUpdatedFieldsOfALiveDialogCallTheServer) {
  m_Record.mode = HookRecord::kNoSuccessor;
  TSTServerDialog* pDialog = Open();
  ASSERT_EQ(S_OK, Change(pDialog, "fr_number", "7"));
  EXPECT_EQ(0u, ServerCalls().size());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(Widget(pDialog, "fr_flag"), true));
  EXPECT_EQ(1u, ServerCalls().size());
  EXPECT_EQ(E_ACCESSDENIED, CATDlgWidgetDriver::Type(Widget(pDialog, "fr_tags"), "x")) << "an output field";
  // An "output" check box written with its value notifies, and asks nobody.
  KDNDialogElementContainer* pOutputFlag = nullptr;
  ASSERT_EQ(S_OK, pDialog->GetFormAttrListCont()->GetSingleValueDialogElementPtr("fr_file", &pOutputFlag));
  for (const char* pcValue : {"Y", "N"}) {
    ASSERT_EQ(S_OK, pOutputFlag->SetValue(pcValue, FALSE, FALSE));
    ASSERT_EQ(S_OK, KDNDialogUtil::SetSingleCheckBoxAttrValue(pOutputFlag));
  }
  EXPECT_EQ(1u, ServerCalls().size());
  BoxTitles();

  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "false"));
  ASSERT_EQ(S_OK, Change(pDialog, "fr_text", "while another is rebuilt"));
  EXPECT_EQ(1u, ServerCalls().size());
  // Leaving the field gives OK and Apply back, though nobody was asked.
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("OK"));
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("Apply"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "true"));

  // Typing a text other than the field's makes OK and Apply insensitive
  // until the field is left; typing its own value back changes nothing.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(Widget(pDialog, "fr_text"), "new text"));
  EXPECT_EQ(CATDlgDisable, pDialog->GetButtonSensitivity("OK"));
  EXPECT_EQ(CATDlgDisable, pDialog->GetButtonSensitivity("Apply"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("OK"));
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("Apply"));
  EXPECT_EQ(2u, ServerCalls().size());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(Widget(pDialog, "fr_text"), "new text"));
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("OK"));
  BoxTitles();

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(Widget(pDialog, "fr_text"), "typed while ending"));
  pDialog->ReqDelDestrWrapper();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  EXPECT_EQ(2u, ServerCalls().size());
}

// The dialog information without the server: no class, nothing asked; a
// context the process state does not enable gives the schema's "Register"
// form of the class and asks nobody.
TEST_F(AttrsServerTest, DialogInformationAsksTheServerOnlyWhenItDrivesTheDialog) {
  TSTServerDialog* pDialog = Open();
  KDNSchemaForm* pForm = reinterpret_cast<KDNSchemaForm*>(0x1);
  unsigned char bRetrieved = TRUE;
  KDNINodeAttributes_var spValues;
  EXPECT_EQ("ok", kdn_test::Outcome(pDialog->GetDialogInformation("NotEnabled", "TSTDoc", "", &pForm, &bRetrieved,
                                                                  &spValues)));
  ASSERT_NE(nullptr, pForm);
  EXPECT_EQ("Register", Narrow(pForm->GetName()));
  EXPECT_FALSE(bRetrieved);
  EXPECT_EQ(0u, ServerCalls().size());
  // The caller's context replaces the one the update context holds, an
  // empty one too: the dialog is then the server's as at its start.
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "NotEnabled"));
  bRetrieved = FALSE;
  EXPECT_EQ("ok", kdn_test::Outcome(pDialog->GetDialogInformation("", "TSTDoc", "", &pForm, &bRetrieved, &spValues)));
  EXPECT_TRUE(bRetrieved);
  ASSERT_EQ(1u, ServerCalls().size());
  delete pForm;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbRetrievedFromServer != NULL",
            kdn_test::Outcome(pDialog->GetDialogInformation("AttributeModified", "", "", &pForm, nullptr, &spValues)));

  EXPECT_EQ("ok", kdn_test::Outcome(pDialog->GetDialogInformation("AttributeModified", "TSTDoc", "", &pForm,
                                                                  &bRetrieved, &spValues)));
  ASSERT_TRUE(bRetrieved);
  ASSERT_NE(nullptr, pForm);
  EXPECT_EQ("FromServer", Narrow(pForm->GetName()));
  delete pForm;
  CATUnicodeString usNumber;
  ASSERT_TRUE(!!spValues);
  EXPECT_EQ(S_OK, spValues->GetStringAttributeValue("fr_number", &usNumber, FALSE, FALSE));
  EXPECT_EQ("from server", Narrow(usNumber));
  EXPECT_EQ(2u, ServerCalls().size());

  // With a secondary class the server is asked for "Secondary" as well; an
  // answer without it still counts as retrieved, the secondary outputs null.
  pDialog->SetSecondaryClass("TSTDoc");
  KDNSchemaForm* pSecondaryForm = reinterpret_cast<KDNSchemaForm*>(0x1);
  KDNINodeAttributes_var spCtrlValues, spSecondaryValues, spSecondaryCtrlValues;
  bRetrieved = FALSE;
  EXPECT_EQ("ok", kdn_test::Outcome(pDialog->GetDialogInformation("AttributeModified", "TSTDoc", "TSTDoc", &pForm,
                                                                  &bRetrieved, &spValues, &spCtrlValues,
                                                                  &pSecondaryForm, &spSecondaryValues,
                                                                  &spSecondaryCtrlValues)));
  ASSERT_EQ(3u, ServerCalls().size());
  EXPECT_NE(std::string::npos, ServerCalls()[2].find("Secondary")) << ServerCalls()[2];
  EXPECT_TRUE(bRetrieved);
  ASSERT_NE(nullptr, pForm);
  EXPECT_EQ("FromServer", Narrow(pForm->GetName()));
  delete pForm;
  EXPECT_EQ(nullptr, pSecondaryForm);
  EXPECT_FALSE(!!spSecondaryValues);
  EXPECT_FALSE(!!spSecondaryCtrlValues);
}

// The schema form a dialog was built from is kept for later rebuilds; none
// kept is a failure without an error object that leaves the out-parameter.
TEST_F(AttrsServerTest, TheSavedSchemaFormOfTheDialog) {
  TSTServerDialog* pDialog = Open();
  KDNSchemaForm* pSaved = nullptr;
  ASSERT_EQ(S_OK, pDialog->GetSavedSchemaFormPtr(&pSaved));
  ASSERT_NE(nullptr, pSaved);
  EXPECT_EQ(kdn_test::kAssertionFailed + "ppSavedSchemaForm != NULL",
            kdn_test::Outcome(pDialog->GetSavedSchemaFormPtr(nullptr)));
  KDNSchemaForm* const pBuiltFrom = pSaved;
  ASSERT_EQ(S_OK, pDialog->SaveSchemaFormPtr(nullptr));
  EXPECT_EQ("fail", kdn_test::Outcome(pDialog->GetSavedSchemaFormPtr(&pSaved)));
  EXPECT_EQ(pBuiltFrom, pSaved);
  ASSERT_EQ(S_OK, pDialog->SaveSchemaFormPtr(pBuiltFrom));
}

// The base's field change: the form goes to the server as "Primary" (and
// "Secondary" for a secondary class), the answer to the hook; the dialog
// stays as it is. An answer without the "Secondary" asked for is shown as a
// failure and the hook is not called.
TEST_F(AttrsServerTest, TheBaseSendsTheFormAndHandsTheAnswerToItsHook) {
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("TSTDoc", "Create", &pForm));
  std::vector<std::string> Seen;
  TSTBaseServerDialog* pDialog = new TSTBaseServerDialog(&Seen);
  // Its texts: the base's catalogue, then the toolkit's.
  std::string Chain;
  for (int iLevel = 0; iLevel < 4; ++iLevel)
    Chain += std::string(pDialog->GetResourceFilename(iLevel).CastToCharPtr()) + ";";
  EXPECT_EQ("KDNAttrsBaseDialog;CATDlgDialog;CATDialog;;", Chain);
  ASSERT_EQ(S_OK,
            KDNStoreSession(KDNMergeSessionAttrs(KDNCatiaFileSessionAttrs(), {{"IdentifyingAttributes", "fr_number"}})));
  KDNFormAttrListCont* pCont = pDialog->BuildFrom(pForm, "");
  ASSERT_EQ(S_OK, pCont->SaveOriginalDialogValues());
  // While tracing, the change is traced with whether the form is modified
  // and what changed.
  setenv("KDN_DEBUG", "ON", 1);
  KDNDebugUtil::ResetTraceStateForTests();
  std::cout.flush();
  testing::internal::CaptureStdout();
  const HRESULT hrTyped = SchemaText::Type(pCont, "fr_text", "base change");
  std::cout.flush();
  const std::string Trace = testing::internal::GetCapturedStdout();
  unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  ASSERT_EQ(S_OK, hrTyped);
  EXPECT_NE(std::string::npos,
            Trace.find("form modified: TRUE, changed identifying attributes '', changed other attributes 'fr_text'"))
      << Trace;
  ASSERT_EQ(1u, ServerCalls().size());
  EXPECT_NE(std::string::npos, ServerCalls()[0].find("base change")) << ServerCalls()[0];
  EXPECT_EQ(std::string::npos, ServerCalls()[0].find("Secondary")) << ServerCalls()[0];
  EXPECT_EQ(std::vector<std::string>({"FromServer|from server|-|-"}), Seen);
  EXPECT_TRUE(BoxTitles().empty());
  pDialog->RequestDelayedDestruction();
  RunLoop();

  Seen.clear();
  pDialog = new TSTBaseServerDialog(&Seen);
  pCont = pDialog->BuildFrom(pForm, "TSTDoc");
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  ASSERT_EQ(S_OK, SchemaText::Type(pCont, "fr_text", "with a part"));
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
  ASSERT_EQ(2u, ServerCalls().size());
  EXPECT_NE(std::string::npos, ServerCalls()[1].find("Secondary")) << ServerCalls()[1];
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(1u, BoxTitles().size());
  EXPECT_EQ(pDialog, CATDlgWidgetDriver::FindLiveDialog("TSTBaseServerDialog"));
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

// The same schema without a dynamic-dialog server method.
class AttrsWithoutServerMethodTest : public AttrsServerTest {
 protected:
  bool WithServerMethod() const override { return false; }
};

// The pending dialog-info context of the update context is taken by the
// next dialog: the first dialog ("Init") is driven by the server, so its
// corresponding-part selection is no longer the initial one; a context for
// which the server does not update dialogs keeps it initial.
TEST_F(AttrsServerTest, TheDialogInfoContextDecidesTheInitialCorrespondingPartSelection) {
  const struct {
    const char* pending;
    bool initial;
  } Rows[] = {{"", false}, {"Init", false}, {"TSTNoDynamicUpdates", true}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pending);
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, Row.pending));
    TSTServerDialog* pDialog = new TSTServerDialog(m_spCtx, &m_Record);
    EXPECT_EQ(Row.initial, pDialog->InitialCorrespondingPartSelection());
    CATUnicodeString usLeft = "unread";
    m_spCtx->GetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, &usLeft);
    CATError::CATCleanLastError();
    EXPECT_EQ("", Narrow(usLeft)) << "the context is consumed";
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
}

// Without a server method no field is server-updated: typing another text
// leaves OK and Apply as they are, and no change asks the server.
TEST_F(AttrsWithoutServerMethodTest, NoFieldGetsServerUpdates) {
  TSTServerDialog* pDialog = Open();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(Widget(pDialog, "fr_text"), "another text"));
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("OK"));
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("Apply"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(Widget(pDialog, "fr_flag"), true));

  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("TSTDoc", "Create", &pForm));
  std::vector<std::string> Seen;
  TSTBaseServerDialog* pBase = new TSTBaseServerDialog(&Seen);
  ASSERT_EQ(S_OK, SchemaText::Type(pBase->BuildFrom(pForm, "TSTDoc"), "fr_text", "base change"));
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(0u, ServerCalls().size());
  EXPECT_TRUE(BoxTitles().empty());
  pBase->RequestDelayedDestruction();
  RunLoop();
  // Nothing drives the dialog: its corresponding-part selection stays the
  // initial one.
  EXPECT_TRUE(pDialog->InitialCorrespondingPartSelection());
}

}  // namespace attrs_server_test
