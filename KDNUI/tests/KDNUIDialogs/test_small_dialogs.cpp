// The small dialogs: the about box, the options dialog, the window of a
// running asynchronous request and the date condition of a form's date
// field.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgCombo.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgDocument.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATTime.h"
#include "KDNAboutDialog.h"
#include "KDNAsyncPdmRequestDialog.h"
#include "KDNDateSelectionDialog.h"
#include "KDNLocalWorkspaceDialog.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNOptionsDialog.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

// The session's PDM node container, counting the redraws of its windows.
class SmallDlgRedrawCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes, CATBoolean) override {
    m_iRedraws++;
    return bAddNewRepNodes ? S_OK : E_FAIL;
  }
  int m_iRedraws = 0;
};
CATImplementClass(SmallDlgRedrawCont, Implementation, CATBaseUnknown, SmallDlgRedrawCont);
CATImplementBOA(KDNIPdmNodeCont, SmallDlgRedrawCont);

namespace {

// An interactive session; no asynchronous request, no session attributes
// left behind.
class SmallDialogs : public KDNInteractiveDialogTest {
 protected:
  void TearDown() override {
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
    RunLoop();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNInteractiveDialogTest::TearDown();
  }
  static std::string Shown(CATDialog* pDialog, const char* pcWidget) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(pDialog, pcWidget);
    EXPECT_NE(pWidget, nullptr) << CATDlgWidgetDriver::LastError();
    return pWidget ? CATDlgWidgetDriver::ShownValue(pWidget) : "";
  }
  // The boxes shown since the last call, as "title: text".
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Result;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Result.push_back(Box.title.ConvertToStdString() + ": " + Box.text.ConvertToStdString());
    return Result;
  }
};

// ---- the about box ----

TEST_F(SmallDialogs, TheAboutBoxNamesBothVersionsAndEndsByEitherClose) {
  struct Case {
    const char* pcServerVersion;  // null: no session
    const char* pcClose;
    const char* pcLine;
  };
  const Case Cases[] = {
      {nullptr, "Close", "Version 20.0.12, PDM server version ?"},
      {"20.0.7 (build 4711)", "WindowClose", "Version 20.0.12, PDM server version 20.0.7 (build 4711)"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcClose);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (c.pcServerVersion) ASSERT_EQ(S_OK, KDNStoreSession({{"KDNServerModuleVersion", c.pcServerVersion}}));
    KDNAboutDialog* pDialog = new KDNAboutDialog();
    pDialog->Build();
    pDialog->SetVisibility(CATDlgShow);
    EXPECT_EQ(pDialog->GetFather(), CATApplicationFrame::GetFrame()->GetApplicationDocument());
    EXPECT_EQ(Shown(pDialog, "TextLine1LabelId"), c.pcLine);
    EXPECT_EQ(Shown(pDialog, "TextLine2LabelId"), "KDN Connector for CATIA V5, 2026");
    EXPECT_NE(CATDlgWidgetDriver::FindWidget(pDialog, "PictureLabelId"), nullptr);
    EXPECT_NE(CATDlgWidgetDriver::FindWidget(pDialog, "SeparatorId"), nullptr);
    // The box offers nothing but closing.
    EXPECT_FALSE(pDialog->HasButton("OK"));
    EXPECT_FALSE(pDialog->HasButton("Cancel"));
    // Read once: a later login does not change it.
    ASSERT_EQ(S_OK, KDNStoreSession({{"KDNServerModuleVersion", "99.9"}}));
    EXPECT_EQ(Shown(pDialog, "TextLine1LabelId"), c.pcLine);
    EXPECT_EQ(pDialog->GetResourceFilename(0), "KDNAboutDialog");
    EXPECT_EQ(pDialog->FireNotification(c.pcClose), S_OK);
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
  }
}

// ---- the options dialog ----

class OptionsDialog : public SmallDialogs {
 protected:
  void SetUp() override {
    SmallDialogs::SetUp();
    UseSettingsFolder("settings");
    m_pCont = new SmallDlgRedrawCont();
    m_pGlobal = KDNGVFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = m_pCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    m_pGlobal->Release();
    m_pCont->Release();
    SmallDialogs::TearDown();
  }
  // A repository of its own: the settings of another folder.
  // A settings folder of its own, as a new CATIA process would have it: the
  // options' controller keeps the repository it was made with.
  void UseSettingsFolder(const std::string& iName) {
    m_Settings = m_Folder / iName;
    m_Env.Set("CATUserSettingPath", m_Settings.string());
    KDNResetOptPropertyPageSettingCtrl();
  }
  CATDlgDialog* Open() {
    KDNOptionsDialog* pDialog = new KDNOptionsDialog();
    pDialog->Build();
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  // The option in the repository's file ("" when it holds none).
  std::string Saved() const {
    const std::string Text = kdn_test::ReadFile((m_Settings / "KDNOptions.settings").string());
    const std::string Key = "int\tUseShowRelations\t";
    const size_t iAt = Text.find(Key);
    return iAt == std::string::npos ? "" : Text.substr(iAt + Key.size(), 1);
  }
  kdn_test::EnvGuard m_Env;
  std::filesystem::path m_Settings;
  SmallDlgRedrawCont* m_pCont = nullptr;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
};

// OK saves what the page changed and redraws the PDM windows once when the
// show-relations option changed (the page has already handed the new value
// to the process state); Cancel and the close box restore the last
// committed values and redraw nothing.
TEST_F(OptionsDialog, OkSavesAndRedrawsOnAChangeCancelRestores) {
  struct Case {
    const char* pcName;
    std::vector<const char*> Checks;  // "on"/"off", in order
    const char* pcButton;
    int iRedraws;
    const char* pcSaved;
    CATBoolean bShowRelations;
  };
  const Case Cases[] = {
      // A fresh repository gets every option with its default: OK saves it.
      {"OK unchanged", {}, "OK", 0, "0", FALSE},
      {"OK on", {"on"}, "OK", 1, "1", TRUE},
      {"OK on and off again", {"on", "off"}, "OK", 0, "0", FALSE},
      {"Cancel on", {"on"}, "Cancel", 0, "", FALSE},
      {"close box on", {"on"}, "WindowClose", 0, "", FALSE},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    UseSettingsFolder(c.pcName);
    KDNGlobVarsUtil::SetShowRelations(FALSE);
    m_pCont->m_iRedraws = 0;
    CATDlgDialog* pDialog = Open();
    EXPECT_EQ(Shown(pDialog, "CbShowRelations"), "off");
    // The page fills the dialog and its groups widen with it.
    const CATDialog* pPage = CATDlgWidgetDriver::FindWidget(pDialog, "KDNTO");
    ASSERT_NE(pPage, nullptr);
    EXPECT_NE(pPage->IsGridColumnResizable(0), 0);
    for (const char* pcCheck : c.Checks)
      ASSERT_EQ(CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, "CbShowRelations"),
                                          std::string(pcCheck) == "on"),
                S_OK);
    ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, c.pcButton), S_OK);
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_EQ(m_pCont->m_iRedraws, c.iRedraws);
    EXPECT_EQ(Saved(), c.pcSaved);
    CATBoolean bShowRelations = 2;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetShowRelations(&bShowRelations));
    EXPECT_EQ(bShowRelations, c.bShowRelations);
    EXPECT_TRUE(Boxes().empty());
  }
}

// The clearance typed into the page reaches the process state; a Cancel
// gives the process state the saved value back, an OK keeps the new one.
TEST_F(OptionsDialog, CancelGivesTheProcessStateTheSavedClearanceBack) {
  for (const char* pcButton : {"Cancel", "OK"}) {
    SCOPED_TRACE(pcButton);
    UseSettingsFolder(std::string("clearance-") + pcButton);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDmuClearance(0.0));
    CATDlgDialog* pDialog = Open();
    ASSERT_EQ(CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, "IdEdtDmuClearance"), "2.5"), S_OK);
    double dClearance = -1.0;
    ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, pcButton), S_OK);
    RunLoop();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetDmuClearance(&dClearance));
    EXPECT_EQ(dClearance, std::string(pcButton) == "OK" ? 2.5 : 0.0);
  }
}

// A dialog opened after an OK starts from the saved value; its Cancel goes
// back to it, not to the values before the first dialog.
TEST_F(OptionsDialog, CancelComesBackToTheLastSavedValues) {
  CATDlgDialog* pFirst = Open();
  ASSERT_EQ(CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pFirst, "CbShowRelations"), true), S_OK);
  ASSERT_EQ(CATDlgWidgetDriver::Press(pFirst, "OK"), S_OK);
  RunLoop();
  CATDlgDialog* pSecond = Open();
  EXPECT_EQ(Shown(pSecond, "CbShowRelations"), "on");
  ASSERT_EQ(CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pSecond, "CbShowRelations"), false), S_OK);
  ASSERT_EQ(CATDlgWidgetDriver::Press(pSecond, "Cancel"), S_OK);
  RunLoop();
  EXPECT_EQ(Saved(), "1");
  CATBoolean bShowRelations = FALSE;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetShowRelations(&bShowRelations));
  EXPECT_EQ(bShowRelations, TRUE);
  CATDlgDialog* pThird = Open();
  EXPECT_EQ(Shown(pThird, "CbShowRelations"), "on");
  ASSERT_EQ(CATDlgWidgetDriver::Press(pThird, "Cancel"), S_OK);
  RunLoop();
  EXPECT_EQ(m_pCont->m_iRedraws, 1);
}

// A redraw that fails is shown; the dialog closes all the same.
TEST_F(OptionsDialog, AFailedRedrawIsShownAndTheDialogCloses) {
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  m_pGlobal->m_spPdmNodeCont = NULL_var;
  m_pGlobal->m_Fail.insert("GetGlobalPdmNodeContainer");
  CATDlgDialog* pDialog = Open();
  ASSERT_EQ(CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(pDialog, "CbShowRelations"), true), S_OK);
  ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "OK"), S_OK);
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Saved(), "1");
}

// ---- the local workspace ----

// The columns are the local-workspace list view's: the form's attributes
// marked listViewRelevant, in form order, each as wide as its form
// attribute. A form the list cannot show ends the dialog with the failure
// shown: no form, more columns than the list has room for. A frame in the
// form ends the list view (the columns before it are shown); an attribute
// not marked is no column. Even an exchange folder without CATIA files shows
// the columns (no server request then).
TEST_F(SmallDialogs, TheLocalWorkspaceShowsTheColumnsOfItsListView) {
  struct Case {
    const char* pcName;
    int iAttributes;        // cusAttr elements; -1: no form
    bool bFrame;            // a frame element after the second attribute
    int iNotMarked;         // this attribute not marked for list views; 0: none
    const char* pcFailure;  // null: the dialog stays; else a piece of the box
    // The titles after the icon column (the display keys A1... have no text
    // in the schema's catalogue: the attributes' names).
    std::vector<std::string> Columns;
  };
  const Case Cases[] = {
      {"no form", -1, false, 0, "\"LocalWorkspace\" is missing", {}},
      {"a frame in the form", 4, true, 0, nullptr, {"a1", "a2"}},
      {"an attribute not marked", 3, false, 2, nullptr, {"a1", "a3"}},
      {"50 attributes", 50, false, 0, "Error 1670: The local workspace shows at most 49 columns", {}},
      {"3 attributes", 3, false, 0, nullptr, {"a1", "a2", "a3"}},
  };
  WriteExMapFile("notes.txt", "no CATIA file");
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  const kdn_current_schema_test::SchemaXml Original = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_SchemaXml = Original;
    if (c.iAttributes >= 0) {
      std::string Form = "<form name=\"LocalWorkspace\" defaultSortAttribute=\"a2\">";
      for (int i = 1; i <= c.iAttributes; i++) {
        Form += "<cusAttr name=\"a" + std::to_string(i) + "\" displayName=\"A" + std::to_string(i) +
                "\" visibleLength=\"" + std::to_string(10 + i) + "\"" +
                (i == c.iNotMarked ? std::string() : std::string(" listViewRelevant=\"true\"")) + "/>";
        if (c.bFrame && i == 2) Form += "<frame name=\"f\"/>";
      }
      m_SchemaXml.Add(Form + "</form>");
    }
    InstallSchema();
    KDNLocalWorkspaceDialog* pDialog = new KDNLocalWorkspaceDialog();
    pDialog->Build();
    pDialog->SetVisibility(CATDlgShow);
    RunLoop();
    const std::vector<std::string> Shown = Boxes();
    if (c.pcFailure) {
      EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_NE(Shown[0].find(c.pcFailure), std::string::npos) << Shown[0];
      continue;
    }
    ASSERT_TRUE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_TRUE(Shown.empty()) << Shown[0];
    EXPECT_EQ(pDialog->GetTitle().ConvertToStdString(), "Local workspace");
    CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "AttributeList"));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetColumnTitle(0).ConvertToStdString(), "    ");
    EXPECT_EQ(pDialog->IsGridRowResizable(0), 1);
    EXPECT_EQ(pDialog->IsGridColumnResizable(0), 1);
    EXPECT_EQ(pList->GetVisibleColumnCount(), 10);
    std::vector<std::string> Titles;
    std::vector<int> Widths, Expected;
    for (int i = 1; i < pList->GetColumnCount(); i++) {
      Titles.push_back(pList->GetColumnTitle(i).ConvertToStdString());
      Widths.push_back(pList->GetColumnTextWidth(i));
      Expected.push_back(10 + std::stoi(Titles.back().substr(1)));
    }
    EXPECT_EQ(Titles, c.Columns);
    EXPECT_EQ(Widths, Expected);
    EXPECT_EQ(pList->GetLineCount(), 0);
    ASSERT_EQ(pDialog->FireNotification("Close"), S_OK);
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
  }
}

// ---- the window of a running asynchronous request ----

// A running request that counts its cancellations and can fail them.
class CountingRequest : public KDNGVFakeAsyncRequest {
 public:
  HRESULT CancelPdmRequest() override {
    m_iCancels++;
    return m_bFails ? E_FAIL : S_OK;
  }
  int m_iCancels = 0;
  bool m_bFails = false;
};

class AsyncRequestWindow : public SmallDialogs {
 protected:
  static CATDlgDialog* Window() { return CATDlgWidgetDriver::FindLiveDialog("KDNAsyncPdmRequestDialog"); }
  // The request registered as the session's running request.
  CountingRequest* StartRequest() {
    m_pRequest = new CountingRequest();
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(m_pRequest), "test");
    m_pRequest->Release();
    return m_pRequest;
  }
  static int WindowsMade() {
    int iMade = 0;
    for (const CATDlgDialogDriver::Event& e : CATDlgDialogDriver::TakeEvents())
      if (e.name == "KDNAsyncPdmRequestDialog" && e.kind == CATDlgDialogDriver::Event::Made) iMade++;
    return iMade;
  }
  CountingRequest* m_pRequest = nullptr;
};

TEST_F(AsyncRequestWindow, OneWindowIsShownWhateverTheRequestsForIt) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
  CATDlgDialog* pWindow = Window();
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(WindowsMade(), 1);
  EXPECT_EQ(pWindow->GetVisibility(), static_cast<CATULong>(CATDlgShow));
  EXPECT_EQ(pWindow->GetFather(), CATApplicationFrame::GetFrame()->GetApplicationDocument());
  EXPECT_TRUE(pWindow->HasButton("OK"));
  EXPECT_TRUE(pWindow->HasButton("Cancel"));
  EXPECT_EQ(Shown(pWindow, "TextLine1LabelId"),
            "A PDM request is running. Cancel cancels it; OK closes this window while the request goes on.");
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pWindow, "TextLine1LabelId")->GetGridConstraints().row, 2);
  // Deleted, the next request makes a new one.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog());
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pWindow));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
  EXPECT_NE(Window(), nullptr);
  EXPECT_EQ(WindowsMade(), 1);
}

// OK and the window's close box close the window and leave the
// request alone; Cancel cancels a running request and keeps the window
// until the request's end deletes it, and closes it at once without one.
TEST_F(AsyncRequestWindow, CancelCancelsTheRequestTheOtherButtonsOnlyClose) {
  struct Case {
    const char* pcButton;
    bool bRunning;
    int iCancels;
    bool bWindowStays;
  };
  const Case Cases[] = {
      {"OK", true, 0, false},
      {"WindowClose", true, 0, false},
      {"Cancel", true, 1, true},
      {"Cancel", false, 0, false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcButton) + (c.bRunning ? " running" : " no request"));
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
    CountingRequest* pRequest = c.bRunning ? StartRequest() : nullptr;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
    CATDlgDialog* pWindow = Window();
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(pWindow->FireNotification(c.pcButton), S_OK);
    RunLoop();
    if (pRequest) EXPECT_EQ(pRequest->m_iCancels, c.iCancels);
    EXPECT_EQ(KDNGlobVarsUtil::AsyncPdmRequestIsRunning("test", FALSE), c.bRunning ? TRUE : FALSE);
    EXPECT_EQ(CATDlgWidgetDriver::IsAlive(pWindow), c.bWindowStays);
    EXPECT_TRUE(Boxes().empty());
    // The request's end (its manager) deletes the window.
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog());
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pWindow));
  }
}

TEST_F(AsyncRequestWindow, AFailedCancelIsShownAndClosesTheWindow) {
  for (bool bBatch : {false, true}) {
    SCOPED_TRACE(bBatch ? "batch" : "interactive");
    if (bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
    StartRequest()->m_bFails = true;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
    CATDlgDialog* pWindow = Window();
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(pWindow->FireNotification("Cancel"), S_OK);
    RunLoop();
    EXPECT_EQ(m_pRequest->m_iCancels, 1);
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pWindow));
    const std::vector<std::string> Shown = Boxes();
    if (bBatch) {
      EXPECT_TRUE(Shown.empty());
      CATListValCATUnicodeString Errors, Warnings, Informations;
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations));
      ASSERT_EQ(Errors.Size(), 1);
      EXPECT_NE(Errors[1].ConvertToStdString().find("Internal error: a step of the program failed. The trace names the step."), std::string::npos);
    } else {
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_NE(Shown[0].find("Internal error: a step of the program failed. The trace names the step."), std::string::npos) << Shown[0];
    }
    // The window is gone: a new one can be made.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::CreateAsyncPdmRequestDialog());
    EXPECT_NE(Window(), nullptr);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog());
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
    KDNGlobVarsUtil::UnSetUseBatchMode();
    RunLoop();
  }
}

// ---- the date condition ----

class DateSelection : public SmallDialogs {
 protected:
  void SetUp() override {
    SmallDialogs::SetUp();
    m_pForm = new CATDlgDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), "Form", 0);
    m_pForm->SetVisibility(CATDlgShow);
    m_pTarget = new CATDlgCombo(m_pForm, "created_on", CATDlgCmbEntry);
    m_pTarget->SetField("before");
  }
  void TearDown() override {
    m_pForm->RequestDelayedDestruction();
    SmallDialogs::TearDown();
  }
  CATDlgDialog* Open(KDNContextProcess Process = KDN_CONTEXT_PROCESS_DEFAULT) {
    KDNDateSelectionDialog* pDialog = new KDNDateSelectionDialog(m_pTarget, m_pTarget, "  Created on ", Process);
    pDialog->Build();
    return CATDlgWidgetDriver::FindLiveDialog("KDNDateSelectionDialog");
  }
  // Chooses the condition and types the dates ("" leaves a combo as it is).
  static void Fill(CATDlgDialog* pDialog, const char* pcCondition, const char* pcYear1, const char* pcMonth1,
                   const char* pcDay1, const char* pcYear2 = "", const char* pcMonth2 = "", const char* pcDay2 = "") {
    ASSERT_EQ(CATDlgWidgetDriver::Choose(CATDlgWidgetDriver::FindWidget(pDialog, pcCondition)), S_OK)
        << CATDlgWidgetDriver::LastError();
    const std::vector<std::pair<const char*, const char*>> Fields = {
        {"ComboYear1Id", pcYear1}, {"ComboMonth1Id", pcMonth1}, {"ComboDay1Id", pcDay1},
        {"ComboYear2Id", pcYear2}, {"ComboMonth2Id", pcMonth2}, {"ComboDay2Id", pcDay2}};
    for (const auto& Field : Fields) {
      if (!*Field.second) continue;
      ASSERT_EQ(CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, Field.first), Field.second), S_OK)
          << Field.first << ": " << CATDlgWidgetDriver::LastError();
    }
  }
  CATDlgDialog* m_pForm = nullptr;
  CATDlgCombo* m_pTarget = nullptr;
};

TEST_F(DateSelection, TodayIsPresetAndTheYearsReachBackFourteenYears) {
  const CATTime Today = CATTime::GetCurrentLocalTime();
  CATDlgDialog* pDialog = Open();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->GetVisibility(), static_cast<CATULong>(CATDlgShow));
  EXPECT_EQ(pDialog->GetFather(), m_pTarget);
  EXPECT_EQ(Shown(pDialog, "LabelId"), "Created on");
  EXPECT_EQ(Shown(pDialog, "RadioFrameId"), "RadioEqualId");
  EXPECT_EQ(Shown(pDialog, "ComboYear1Id"), std::to_string(Today.GetYear()));
  EXPECT_EQ(Shown(pDialog, "ComboMonth1Id"), std::to_string(Today.GetMonth()));
  EXPECT_EQ(Shown(pDialog, "ComboDay2Id"), std::to_string(Today.GetDay()));
  CATDlgCombo* pYears = dynamic_cast<CATDlgCombo*>(CATDlgWidgetDriver::FindWidget(pDialog, "ComboYear2Id"));
  ASSERT_NE(pYears, nullptr);
  ASSERT_EQ(pYears->GetLineCount(), 15);
  EXPECT_EQ(pYears->GetVisibleTextHeight(), 10);
  CATUnicodeString usFirst, usLast;
  pYears->GetLine(usFirst, 0);
  pYears->GetLine(usLast, 14);
  EXPECT_EQ(usFirst.ConvertToStdString(), std::to_string(Today.GetYear()));
  EXPECT_EQ(usLast.ConvertToStdString(), std::to_string(Today.GetYear() - 14));
  // The second date only counts for "between".
  EXPECT_FALSE(CATDlgWidgetDriver::FindWidget(pDialog, "ComboDay2Id")->IsShownAndEnabled());
  ASSERT_EQ(CATDlgWidgetDriver::Choose(CATDlgWidgetDriver::FindWidget(pDialog, "RadioBetweenId")), S_OK);
  EXPECT_TRUE(CATDlgWidgetDriver::FindWidget(pDialog, "ComboDay2Id")->IsShownAndEnabled());
  ASSERT_EQ(CATDlgWidgetDriver::Choose(CATDlgWidgetDriver::FindWidget(pDialog, "RadioAfterId")), S_OK);
  EXPECT_FALSE(CATDlgWidgetDriver::FindWidget(pDialog, "ComboDay2Id")->IsShownAndEnabled());
  // OK at once: today, equal.
  ASSERT_EQ(CATDlgWidgetDriver::Choose(CATDlgWidgetDriver::FindWidget(pDialog, "RadioEqualId")), S_OK);
  ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "OK"), S_OK);
  EXPECT_EQ(m_pTarget->GetField().ConvertToStdString(), Today.ConvertToString("%Y-%m-%d").ConvertToStdString() + "*");
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
}

// Every condition, the two-digit month and day, the days of the months and
// the order of a range; a refused date is told and the dialog stays as it was.
TEST_F(DateSelection, OkWritesTheConditionOrRefusesAnInvalidDate) {
  struct Case {
    const char* pcCondition;
    const char* pcYear1;
    const char* pcMonth1;
    const char* pcDay1;
    const char* pcYear2;
    const char* pcMonth2;
    const char* pcDay2;
    const char* pcResult;  // null: refused
  };
  const Case Cases[] = {
      {"RadioEqualId", "2024", "3", "5", "", "", "", "2024-03-05*"},
      {"RadioAfterId", "2024", "3", "5", "", "", "", "> 2024-03-05"},
      {"RadioBeforeId", "2024", "3", "5", "", "", "", "< 2024-03-05"},
      {"RadioBetweenId", "2024", "3", "5", "2024", "4", "1", "2024-03-05 << 2024-04-01"},
      {"RadioBetweenId", "2024", "3", "5", "2024", "3", "5", "2024-03-05 << 2024-03-05"},
      {"RadioBetweenId", "2024", "3", "5", "2024", "3", "4", nullptr},
      {"RadioBetweenId", "2024", "3", "5", "2023", "12", "31", nullptr},
      {"RadioEqualId", "2024", "2", "29", "", "", "", "2024-02-29*"},
      {"RadioEqualId", "2000", "2", "29", "", "", "", "2000-02-29*"},
      {"RadioEqualId", "2023", "2", "29", "", "", "", nullptr},
      {"RadioEqualId", "1900", "2", "29", "", "", "", nullptr},
      {"RadioEqualId", "2024", "4", "31", "", "", "", nullptr},
      {"RadioEqualId", "2024", "12", "31", "", "", "", "2024-12-31*"},
      {"RadioEqualId", "2024", "13", "1", "", "", "", nullptr},
      // Typed texts that name no date.
      {"RadioEqualId", "2024", "0", "5", "", "", "", nullptr},
      {"RadioEqualId", "2024", "3", "0", "", "", "", nullptr},
      {"RadioEqualId", "20x4", "3", "5", "", "", "", nullptr},
      {"RadioEqualId", "2024", "3x", "5", "", "", "", nullptr},
      {"RadioEqualId", "2024", "03", "005", "", "", "", "2024-03-05*"},
      {"RadioBetweenId", "2024", "3", "5", "2x24", "4", "1", nullptr},
      // The second date is not read unless the condition is "between".
      {"RadioAfterId", "2024", "3", "5", "", "", "", "> 2024-03-05"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcCondition) + " " + c.pcYear1 + "-" + c.pcMonth1 + "-" + c.pcDay1 + " / " +
                 c.pcYear2 + "-" + c.pcMonth2 + "-" + c.pcDay2);
    m_pTarget->SetField("before");
    CATDlgDialog* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    Fill(pDialog, c.pcCondition, c.pcYear1, c.pcMonth1, c.pcDay1, c.pcYear2, c.pcMonth2, c.pcDay2);
    ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "OK"), S_OK);
    RunLoop();
    if (c.pcResult) {
      EXPECT_EQ(m_pTarget->GetField().ConvertToStdString(), c.pcResult);
      EXPECT_TRUE(Boxes().empty());
      EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
      continue;
    }
    EXPECT_EQ(m_pTarget->GetField().ConvertToStdString(), "before");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Warning 1250: The selected date is not valid."});
    ASSERT_TRUE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_EQ(Shown(pDialog, "ComboMonth1Id"), c.pcMonth1);
    ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "Cancel"), S_OK);
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
  }
}

TEST_F(DateSelection, CancelAndTheCloseBoxKeepTheField) {
  for (const char* pcButton : {"Cancel", "WindowClose"}) {
    SCOPED_TRACE(pcButton);
    CATDlgDialog* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    Fill(pDialog, "RadioBeforeId", "2020", "1", "1");
    ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, pcButton), S_OK);
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_EQ(m_pTarget->GetField().ConvertToStdString(), "before");
  }
}

// A query form takes the separator of the schema's date format; other forms,
// a schema without a date format or with an empty separator keep "-".
TEST_F(DateSelection, AQueryFormTakesTheSchemasSeparator) {
  struct Case {
    const char* pcDateFormat;  // "" for none
    KDNContextProcess Process;
    const char* pcResult;
  };
  const Case Cases[] = {
      {"<dateFormat name=\"DE\" separator=\".\"><dateValue name=\"day\" length=\"2\"/></dateFormat>",
       KDN_CONTEXTPROCESS_QUERY, "2024.03.05*"},
      {"<dateFormat name=\"DE\" separator=\".\"><dateValue name=\"day\" length=\"2\"/></dateFormat>",
       KDN_CONTEXT_PROCESS_DEFAULT, "2024-03-05*"},
      {"<dateFormat name=\"DE\" separator=\"\"/>", KDN_CONTEXTPROCESS_QUERY, "2024-03-05*"},
      {"", KDN_CONTEXTPROCESS_QUERY, "2024-03-05*"},
  };
  const kdn_current_schema_test::SchemaXml Original = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcDateFormat) + " " + std::to_string(c.Process));
    m_SchemaXml = Original;
    if (*c.pcDateFormat) m_SchemaXml.Add(c.pcDateFormat);
    InstallSchema();
    CATDlgDialog* pDialog = Open(c.Process);
    ASSERT_NE(pDialog, nullptr);
    Fill(pDialog, "RadioEqualId", "2024", "3", "5");
    ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "OK"), S_OK);
    RunLoop();
    EXPECT_EQ(m_pTarget->GetField().ConvertToStdString(), c.pcResult);
  }
}

}  // namespace
