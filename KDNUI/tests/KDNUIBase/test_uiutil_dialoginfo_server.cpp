// Server-driven dialogs through the PDM peer: the dialog-update call for the
// dialogs of a request, its answer turned into forms and values per dialog
// key (the layout table owning the forms nobody takes), and the node-list
// information of the duplicate-structure dialog.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDynDlgConstants.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaForm.h"
#include "KDNUIDialogInfoPeerTest.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_test::Outcome;

std::string Response(const std::string& iDialogs) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
         "<dialogs>" +
         iDialogs + "</dialogs></response>";
}

class UiUtilDialogInfoServer : public KDNUIDialogInfoPeerTest {
 protected:
  // The schema without a dynamic-dialog server method.
  void LoadSchemaWithoutServerMethod() { LoadPartSchema(false); }
  HRESULT Call(KDNIPdmUpdCtx_var* pspCtx) {
    return KDNUserInterfaceUtil::GetDialogInfoFromServer(m_InputHt, &m_LayoutHt, &m_ValuesHt, nullptr, pspCtx,
                                                         nullptr, nullptr);
  }
  // "<form name>|<context>" of the key's form, "-" when there is none.
  std::string Form(const char* iKey) {
    KDNSchemaElementBase* pElement = nullptr;
    const HRESULT hr = KDNHtUtil::GetValue(m_LayoutHt, iKey, &pElement);
    kdn_test::ForgetError(hr);
    const KDNSchemaForm* pForm = dynamic_cast<KDNSchemaForm*>(pElement);
    return pForm ? kdn_test::Narrow(pForm->GetName()) + "|" + kdn_test::Narrow(pForm->GetContext()) : "-";
  }
  // The string attribute of the key's named values, "-" when they are missing.
  std::string Value(const char* iKey, const char* iValues, const char* iAttribute) {
    CATBaseUnknown_var spValues;
    HRESULT hr = KDNHtUtil::GetValue(m_ValuesHt, iKey, iValues, &spValues);
    kdn_test::ForgetError(hr);
    const KDNINodeAttributes_var spAttributes(spValues);
    if (!spAttributes) return "-";
    CATUnicodeString usValue;
    hr = spAttributes->GetStringAttributeValue(iAttribute, &usValue, FALSE, FALSE);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) ? kdn_test::Narrow(usValue) : "?";
  }
  static KDNIPdmUpdCtx_var NewContext() { return kdn_ui_test::Made<KDNIPdmUpdCtx_var>("KDNContext"); }
};

const char* const kAnswer =
    "<dialog key=\"Primary\" class=\"\"><form name=\"FromServer\"/>"
    "<dlgValues><o><a name=\"t\">proposed</a></o></dlgValues>"
    "<ctrlValues><o><a name=\"ActionFromServer\">SetPart</a></o></ctrlValues></dialog>"
    "<dialog key=\"Extra\" class=\"Other\"><form name=\"Added\"/>"
    "<ctrlValues><o><a name=\"ActionFromServer\">Other</a><a name=\"ActionDataFromServer\">42</a></o></ctrlValues>"
    "</dialog>";

// One call for the dialogs of the request; per key of the answer a form (the
// request's context where the server sends none, none for a key the request
// did not name) and the values; the control values only with an update
// context, whose update information takes the server's action.
TEST_F(UiUtilDialogInfoServer, TheAnswerGivesFormsAndValuesPerDialogKey) {
  Request("Primary", "<d key=\"Primary\" class=\"Part\" form=\"Create\"/>");
  m_pPeer->SetResponse("CallServerMethod", Response(kAnswer));

  EXPECT_EQ(Outcome(Call(nullptr)), "ok");
  EXPECT_NE(LastRequest().find("KDN_DynDialog"), std::string::npos) << LastRequest();
  EXPECT_EQ(Form("Primary"), "FromServer|Part");
  EXPECT_EQ(Form("Extra"), "Added|Other");
  EXPECT_EQ(Value("Primary", "DlgAttrVals", "t"), "proposed");
  EXPECT_EQ(Value("Primary", "CtrlAttrVals", "ActionFromServer"), "-") << "no context: no control values";

  // Again with an update context: the forms of the first call are replaced
  // (and deleted: the sanitiser sees no leak).
  KDNIPdmUpdCtx_var spCtx = NewContext();
  ASSERT_TRUE(!!spCtx);
  ASSERT_EQ(S_OK, spCtx->SetUpdInfoAttr(usSRVCTRL_ACTION_DATA, "stale"));
  EXPECT_EQ(Outcome(Call(&spCtx)), "ok");
  EXPECT_EQ(Value("Primary", "CtrlAttrVals", "ActionFromServer"), "SetPart");
  EXPECT_EQ(Value("Extra", "CtrlAttrVals", "ActionDataFromServer"), "42");
  // The keys in the answer's order: the last one's action stays.
  CATUnicodeString usAction, usData;
  EXPECT_EQ(S_OK, spCtx->GetUpdInfoAttr(usSRVCTRL_ACTION, &usAction));
  EXPECT_EQ(S_OK, spCtx->GetUpdInfoAttr(usSRVCTRL_ACTION_DATA, &usData));
  const std::string Action = kdn_test::Narrow(usAction), Data = kdn_test::Narrow(usData);
  EXPECT_TRUE((Action == "SetPart" && Data.empty()) || (Action == "Other" && Data == "42")) << Action << "/" << Data;

  // A form taken out is the caller's; the others stay the table's.
  KDNSchemaForm* pTaken = nullptr;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(&m_LayoutHt, "Primary", &pTaken)), "ok");
  ASSERT_NE(pTaken, nullptr);
  EXPECT_EQ(kdn_test::Narrow(pTaken->GetName()), "FromServer");
  EXPECT_EQ(Form("Primary"), "-");
  delete pTaken;
  pTaken = nullptr;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(&m_LayoutHt, "Primary", &pTaken)), "fail");
  EXPECT_EQ(pTaken, nullptr);

  // A dialog of the answer without its class fails the call; the form that
  // came with the failure is deleted (the sanitiser sees no leak).
  m_pPeer->SetResponse("CallServerMethod", Response("<dialog key=\"Primary\"><form name=\"NoClass\"/></dialog>"));
  EXPECT_EQ(Outcome(Call(nullptr)), kdn_test::kAssertionFailed + "bHasClass");
  EXPECT_EQ(Form("Primary"), "-");
}

// An entry of the request: class, form, the change the update context holds
// (only what it sets) and, without a form-list container, the schema form's
// element; that string is what the call sends.
TEST_F(UiUtilDialogInfoServer, AnEntryOfTheRequestIsSent) {
  KDNIPdmUpdCtx_var spCtx = NewContext();
  ASSERT_TRUE(!!spCtx);
  ASSERT_EQ(S_OK, spCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "changedAttr", "item_number"));
  ASSERT_EQ(S_OK, spCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "action", "Check"));
  ASSERT_EQ(Outcome(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("Primary", "Part", "Create", nullptr, &m_InputHt,
                                                                 spCtx)),
            "ok");
  auto Entry = [&](const char* iName) {
    CATUnicodeString usValue;
    const HRESULT hr = KDNHtUtil::GetValue(m_InputHt, "Primary", iName, &usValue);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) ? kdn_test::Narrow(usValue) : std::string("-");
  };
  EXPECT_EQ(Entry("PdmClassForDialog"), "Part");
  EXPECT_EQ(Entry("FormNameForDialog"), "Create");
  EXPECT_EQ(Entry("changedAttr"), "item_number");
  EXPECT_EQ(Entry("action"), "Check");
  EXPECT_EQ(Entry("newAttrVal"), "-");
  EXPECT_EQ(Entry("actionData"), "-");
  const std::string Xml = Entry("DialogXmlString");
  EXPECT_EQ(Xml, "<d  key= \"Primary\" class= \"Part\" form=\"Create\" />");

  m_pPeer->SetResponse("CallServerMethod", Response(kAnswer));
  EXPECT_EQ(Outcome(Call(nullptr)), "ok");
  EXPECT_NE(LastRequest().find("Create"), std::string::npos) << LastRequest();

  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("Primary", "Part", "Unknown", nullptr, &m_InputHt,
                                                                 NULL_var)),
            "KDNMessageUtil.SchemaFormMissing_1631 Part");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("", "Part", "Create", nullptr, &m_InputHt, NULL_var)),
            kdn_test::kAssertionFailed + "usDlgEntryKey.GetLengthInChar() > 0");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("Primary", "Part", "Create", nullptr, nullptr,
                                                                 NULL_var)),
            kdn_test::kAssertionFailed + "pDialogInputInfoHt != NULL");
}

// An entry the request lacks, or a null context given, ends the call before
// anything is sent.
TEST_F(UiUtilDialogInfoServer, ARequestEntryMissingEndsTheCall) {
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Primary", "PdmClassForDialog", "Part", &m_InputHt));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Primary", "FormNameForDialog", "Create", &m_InputHt));
  EXPECT_EQ(Outcome(Call(nullptr)), "HResultFailedERR_1001 KDNHtUtil::GetValue");
  KDNIPdmUpdCtx_var spNone;
  EXPECT_EQ(Outcome(Call(&spNone)), "NoInterfaceERR_1002 spIPdmUpdCtx");
  EXPECT_TRUE(m_pPeer->Journal().empty());
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDialogInfoFromServer(m_InputHt, nullptr, &m_ValuesHt, nullptr, nullptr,
                                                                  nullptr, nullptr)),
            kdn_test::kAssertionFailed + "pDialogOutputLayoutInfoHt != NULL");
}

// The duplicate-structure dialog's control values by "OBID": the later of
// two answers of one OBID stays; answers without control values or without
// OBID are passed over.
TEST_F(UiUtilDialogInfoServer, NodeListInformationGivesControlValuesPerObid) {
  auto Dialog = [](const std::string& iKey, const std::string& iInner) {
    return "<dialog key=\"" + iKey + "\">" + kdn_response_xml::Escaped(iInner) + "</dialog>";
  };
  m_pPeer->SetResponse(
      "CallServerMethod",
      Response(Dialog("1", "<ctrlValues><o><a name=\"OBID\">A</a><a name=\"n\">first</a></o></ctrlValues>") +
               Dialog("2", "<dlgValues><o><a name=\"OBID\">B</a></o></dlgValues>") +
               Dialog("3", "<ctrlValues><o><a name=\"n\">no id</a></o></ctrlValues>") +
               Dialog("4", "<ctrlValues><o><a name=\"OBID\">A</a><a name=\"n\">second</a></o></ctrlValues>")));
  CATHashTabKDNHashTableCatBaseUnknownValue CtrlHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                   KDNHashTableCatBaseUnknownValue::Compare, 10);
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("OLD", CATBaseUnknown_var(), &CtrlHt));
  const CATListValCATBaseUnknown_var NoNodes;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer("KDN_DuplStruc", NoNodes, &CtrlHt)), "ok");
  EXPECT_EQ(CtrlHt.Size(), 1);
  CATBaseUnknown_var spValues;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(CtrlHt, "A", &spValues));
  CATUnicodeString usN;
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(spValues)->GetStringAttributeValue("n", &usN, FALSE, FALSE));
  EXPECT_EQ(kdn_test::Narrow(usN), "second");
  KDNHashTableUtil::RemoveAll(&CtrlHt, TRUE);

  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer("", NoNodes, &CtrlHt)),
            kdn_test::kAssertionFailed + "usServerMethod.GetLengthInChar() > 0");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer("KDN_DuplStruc", NoNodes, nullptr)),
            kdn_test::kAssertionFailed + "pCtrlAttrValueObjHt != NULL");
}

// One key's form for a dialog: the server's (the caller's to delete; the
// forms of other keys die with the call's tables), the schema-file form
// without a server method, a failure when the answer has no form for the key.
TEST_F(UiUtilDialogInfoServer, OneKeysFormComesFromTheServerOrTheSchemaFile) {
  struct Row {
    const char* name;
    bool serverMethod;
    std::string answer;
    std::string outcome, form, dlgValue, ctrlValue;
    int retrieved, calls;
  };
  const Row Rows[] = {
      {"the server's form", true, kAnswer, "ok", "FromServer|Part", "proposed", "SetPart", 1, 1},
      {"no form for the key", true,
       "<dialog key=\"Extra\" class=\"Other\"><form name=\"Added\"/></dialog>",
       "HResultFailedERR_1001 KDNHtUtil::GetValue", "-", "old", "old", 0, 1},
      {"no server method", false, kAnswer, "ok", "Create|Part", "old", "old", 0, 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    if (!r.serverMethod) ASSERT_NO_FATAL_FAILURE(LoadSchemaWithoutServerMethod());
    KDNSchemaForm* pSchemaFileForm = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Part", "Create", &pSchemaFileForm));
    m_pPeer->SetResponse("CallServerMethod", Response(r.answer));
    const size_t iCallsBefore = m_pPeer->Journal().size();
    KDNIPdmUpdCtx_var spCtx = NewContext();
    ASSERT_TRUE(!!spCtx);
    // Handles the call must leave alone unless the server sends values.
    const KDNINodeAttributes_var spOld = kdn_ui_test::Made<KDNINodeAttributes_var>("KDNNode");
    ASSERT_TRUE(!!spOld);
    KDNINodeAttributes_var spDlg(spOld), spCtrl(spOld);
    KDNSchemaForm* pForm = nullptr;
    unsigned char bRetrieved = 7;
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(pSchemaFileForm, "Primary", &pForm,
                                                                                &bRetrieved, &spDlg, &spCtrl, &spCtx)),
              r.outcome);
    EXPECT_EQ(int(bRetrieved), r.retrieved);
    EXPECT_EQ(m_pPeer->Journal().size() - iCallsBefore, size_t(r.calls));
    EXPECT_EQ(pForm ? kdn_test::Narrow(pForm->GetName()) + "|" + kdn_test::Narrow(pForm->GetContext()) : "-", r.form);
    if (!r.serverMethod) EXPECT_EQ(pForm, pSchemaFileForm) << "the schema file's own form";
    auto Attr = [](const KDNINodeAttributes_var& spAttributes, const char* iName) -> std::string {
      if (!spAttributes) return "-";
      CATUnicodeString usValue;
      const HRESULT hr = spAttributes->GetStringAttributeValue(iName, &usValue, FALSE, FALSE);
      kdn_test::ForgetError(hr);
      return SUCCEEDED(hr) ? kdn_test::Narrow(usValue) : "?";
    };
    const bool bDlgUntouched = spDlg == spOld;
    const bool bCtrlUntouched = spCtrl == spOld;
    EXPECT_EQ(bDlgUntouched ? "old" : Attr(spDlg, "t"), r.dlgValue);
    EXPECT_EQ(bCtrlUntouched ? "old" : Attr(spCtrl, "ActionFromServer"), r.ctrlValue);
    if (r.retrieved) delete pForm;
  }
}

// The preconditions, a null context, and a failed server answer, which is
// thrown; the call's tables are gone all the same (no leak).
TEST_F(UiUtilDialogInfoServer, OneKeysFormPreconditionsAndAFailedAnswer) {
  KDNSchemaForm* pSchemaFileForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Part", "Create", &pSchemaFileForm));
  KDNIPdmUpdCtx_var spCtx = NewContext(), spNone;
  KDNINodeAttributes_var spDlg, spCtrl;
  unsigned char bRetrieved = 0;
  KDNSchemaForm* pForm = pSchemaFileForm;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(pSchemaFileForm, "Primary", &pForm,
                                                                              &bRetrieved, &spDlg, &spCtrl, &spCtx)),
            kdn_test::kAssertionFailed + "*ppRetrievedSchemaForm == NULL");
  pForm = nullptr;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(pSchemaFileForm, "", &pForm,
                                                                              &bRetrieved, &spDlg, &spCtrl, &spCtx)),
            kdn_test::kAssertionFailed + "usDialogKey.GetLengthInChar() > 0");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(pSchemaFileForm, "Primary", &pForm,
                                                                              &bRetrieved, &spDlg, &spCtrl, &spNone)),
            "NoInterfaceERR_1002 spIPdmUpdCtx");
  EXPECT_TRUE(m_pPeer->Journal().empty());

  // A second dialog's form arrives before the one the server cannot build.
  m_pPeer->SetResponse("CallServerMethod",
                       Response("<dialog key=\"A\" class=\"Part\"><form name=\"Added\"/></dialog>"
                                "<dialog key=\"Primary\" class=\"Part\"/>"));
  EXPECT_THROW(KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(pSchemaFileForm, "Primary", &pForm,
                                                                          &bRetrieved, &spDlg, &spCtrl, &spCtx),
               CATError::ThrowSmartPtr);
  EXPECT_EQ(pForm, nullptr);
  EXPECT_EQ(int(bRetrieved), 0);
}

}  // namespace
