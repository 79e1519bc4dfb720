// The update-parameters dialog of a run on a loaded structure: its job list,
// its option check buttons and what they tell the run, the Update button
// that runs the update with the options chosen, the Close button, and the
// output.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UpdParamsAccess;

const char* const kUpdParamsPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUpdParamsCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdParamsDialogTest : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override { return m_sSwitches; }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    for (const char* pcName : {"MoveRelsToCurrent", "ReconnectForDialog"})
      KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter(pcName));
    KDNUpdateRunTest::TearDown();
  }
  // The structure loaded, the named documents changed and the run executed
  // up to its shown dialog.
  KDNUpdateParamsDialog* ShownDialog(const std::vector<const char*>& iChanged) {
    Load(kUpdParamsPdm, kUpdParamsCatia, "FA");
    if (::testing::Test::HasFatalFailure()) return nullptr;
    for (const char* pcName : iChanged)
      if (CATDocument* pDocument = Document(pcName)) pDocument->SetDirty(TRUE);
    m_spMgr = NewRun();
    EXPECT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
    KDNUpdateParamsDialog* pDialog = OpenDialog();
    EXPECT_NE(nullptr, pDialog);
    return pDialog;
  }
  static std::string Cell(CATDlgMultiList* pList, int iRow, int iColumn) {
    CATUnicodeString usText;
    pList->GetColumnItem(iColumn, usText, iRow);
    return usText.ConvertToStdString();
  }
  static std::string UpdInfo(KDNUpdateParamsDialog* pDialog, const char* pcName) {
    CATBoolean bFound = FALSE;
    KDNIPdmUpdCtx_var spCtx = pDialog->GetPdmUpdateContextIntf();
    return !spCtx ? "(no context)" : spCtx->GetUpdInfoAttrVal(pcName, &bFound).ConvertToStdString();
  }
  std::string m_sSwitches;
  KDNIUpdatePdmMgr_var m_spMgr;
};

// One line per node of the run, numbered from 1 in the hidden last column,
// no trace line yet; the node list has one entry per line and is appended to
// the caller's list.
TEST_F(UpdParamsDialogTest, TheJobListHasOneNumberedLinePerNode) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart", "SUB.CATProduct"});
  ASSERT_NE(nullptr, pDialog);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  ASSERT_NE(nullptr, pList);
  ASSERT_EQ(2, pList->GetLineCount());
  std::vector<std::string> Files;
  for (int iRow = 0; iRow < 2; iRow++) {
    Files.push_back(Cell(pList, iRow, 0));
    EXPECT_EQ(std::to_string(iRow + 1), Cell(pList, iRow, 11));
    EXPECT_EQ("-1", Cell(pList, iRow, 10));
    EXPECT_EQ("", Cell(pList, iRow, 9)) << "no result before the run";
  }
  std::sort(Files.begin(), Files.end());
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart", "SUB.CATProduct"}), Files);
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(11));

  CATListValKDNPsnNodeForUpdate Nodes;
  ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
  ASSERT_EQ(2, Nodes.Size());
  ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
  EXPECT_EQ(4, Nodes.Size()) << "appended, not replaced";
  CATUnicodeString usFirst;
  ASSERT_EQ(S_OK, Nodes[1].GetDocumentFileInformation(nullptr, &usFirst));
  EXPECT_EQ(Cell(pList, 0, 0), usFirst.ConvertToStdString()) << "entry n is line n";
  EXPECT_TRUE(FAILED(pDialog->GetNodesInJobMultiList(nullptr)));
  CATError::CATCleanLastError();
}

// The options: which are shown and checked follows the schema; a hidden
// option exists unchecked-or-default and takes no label.
TEST_F(UpdParamsDialogTest, TheOptionsFollowTheSchema) {
  struct Case {
    const char* pcSwitches;
    bool bVersioningShown, bVersioningChecked, bReconnectShown, bUnlockShown, bUnlockChecked, bCreatePartsShown;
  } const Cases[] = {
      {"", true, false, false, false, false, false},
      {"<showCreateVersionAtUpdate value=\"false\"/><defaultCreateVersionAtUpdateValue value=\"true\"/>", false, true,
       false, false, false, false},
      {"<showReconnectAtUpdate value=\"true\"/><showUnlockAfterUpdate value=\"true\"/>"
       "<defaultShowUnlockAfterUpdateValue value=\"true\"/><showCreatePartsAtUpdate value=\"true\"/>",
       true, false, true, true, true, true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcSwitches);
    m_sSwitches = c.pcSwitches;
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    const struct {
      CATDlgCheckButton* pButton;
      bool bShown, bChecked;
    } Options[] = {{pDialog->GetVersioningButton(), c.bVersioningShown, c.bVersioningChecked},
                   {pDialog->GetReconnectAtUpdateButton(), c.bReconnectShown, false},
                   {pDialog->GetUnlockAfterUpdateButton(), c.bUnlockShown, c.bUnlockChecked},
                   {pDialog->GetCreatePartsButton(), c.bCreatePartsShown, false}};
    for (const auto& o : Options) {
      ASSERT_NE(nullptr, o.pButton);
      SCOPED_TRACE(o.pButton->GetName().CastToCharPtr());
      EXPECT_EQ(o.bShown ? CATDlgShow : CATDlgHide, o.pButton->GetVisibility());
      EXPECT_EQ(o.bChecked ? CATDlgCheck : CATDlgUncheck, o.pButton->GetState());
    }
    EXPECT_EQ(c.bUnlockChecked, m_spMgr->GetUnlockAfterUpdate() != 0) << "the run is told the unlock default";
    EXPECT_EQ(c.bVersioningChecked ? "true" : "false", UpdInfo(pDialog, "Versioning"));
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// The update information of the run decides the MoveRelsToCurrent option
// over the schema's default when it says "true" or "false".
TEST_F(UpdParamsDialogTest, TheRunsMoveRelsChoiceOverridesTheSchemasDefault) {
  const struct {
    const char* pcUpdInfo;
    bool bChecked;
  } Cases[] = {{nullptr, true}, {"false", false}, {"true", true}, {"maybe", true}};
  ASSERT_NO_FATAL_FAILURE(Load(kUpdParamsPdm, kUpdParamsCatia, "FA"));
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcUpdInfo ? c.pcUpdInfo : "(none)");
    Document("LEAF.CATPart")->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
    ASSERT_TRUE(!!spCtx);
    if (c.pcUpdInfo) ASSERT_EQ(S_OK, spCtx->SetUpdInfoAttr("MoveRelsToCurrent", c.pcUpdInfo));
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
    KDNUpdateParamsDialog* pDialog = OpenDialog();
    ASSERT_NE(nullptr, pDialog);
    ASSERT_NE(nullptr, pDialog->GetMoveRelsToCurrentButton());
    EXPECT_EQ(c.bChecked ? CATDlgCheck : CATDlgUncheck, pDialog->GetMoveRelsToCurrentButton()->GetState());
    EXPECT_EQ(c.bChecked ? "true" : "false", UpdInfo(pDialog, "MoveRelsToCurrent")) << "the button's state is recorded";
    EXPECT_FALSE(pDialog->GetStructureChanged());
    EndDialog();
  }
  EXPECT_TRUE(Boxes().empty());
}

// Checking an option tells the run: Versioning its new-version choice and
// the update parameter, ReconnectAtUpdate and UnlockAfterUpdate their own;
// the update-information attribute follows Versioning.
TEST_F(UpdParamsDialogTest, CheckingAnOptionTellsTheRun) {
  m_sSwitches = "<showReconnectAtUpdate value=\"true\"/><showUnlockAfterUpdate value=\"true\"/>";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), true)) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ("true", Parameter("Versioning"));
  EXPECT_EQ("true", UpdInfo(pDialog, "Versioning"));
  EXPECT_EQ("true", NewVersionMark("FL"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), false));
  EXPECT_EQ("false", UpdInfo(pDialog, "Versioning"));
  EXPECT_EQ("false", NewVersionMark("FL"));

  EXPECT_FALSE(m_spMgr->GetReconnectAtUpdate());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetReconnectAtUpdateButton(), true));
  EXPECT_TRUE(m_spMgr->GetReconnectAtUpdate());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetUnlockAfterUpdateButton(), true));
  EXPECT_TRUE(m_spMgr->GetUnlockAfterUpdate());
  EXPECT_TRUE(Boxes().empty());
}

// The Update button runs the update with the options chosen: the update
// parameters are written, the options can no longer change, the upload
// starts once.
TEST_F(UpdParamsDialogTest, UpdateRunsTheUpdateWithTheOptionsChosen) {
  m_sSwitches = "<showReconnectAtUpdate value=\"true\"/>";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  EXPECT_FALSE(UpdParamsAccess::UploadStarted(Run(m_spMgr)));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), true));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetReconnectAtUpdateButton(), true));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(UpdParamsAccess::UploadStarted(Run(m_spMgr))) << InfoList();
  EXPECT_EQ("true", NewVersionMark("FL"));
  // The synchronous run ended here: its post-update check ran once and took
  // back the run's parameters; the dialog's own stays while it is open.
  EXPECT_TRUE(UpdParamsAccess::PostUpdateCheckDone(Run(m_spMgr)));
  EXPECT_EQ("<none>", Parameter("Versioning"));
  EXPECT_EQ("<none>", Parameter("Reconnect"));
  EXPECT_EQ("true", Parameter("ReconnectForDialog"));
  EXPECT_EQ(CATDlgDisable, pDialog->GetVersioningButton()->GetSensitivity());
  EXPECT_EQ(CATDlgDisable, pDialog->GetReconnectAtUpdateButton()->GetSensitivity());
  EXPECT_EQ(CATDlgDisable, pDialog->GetUpdateButton()->GetSensitivity());
  EXPECT_EQ(pDialog, OpenDialog()) << "the dialog stays for the results";
}

// Close ends the dialog without an update; the dialog's end takes back the
// reconnect parameters.
TEST_F(UpdParamsDialogTest, CloseEndsTheDialogWithoutAnUpdate) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("ReconnectForDialog", "true", "test"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(nullptr, OpenDialog());
  EXPECT_FALSE(UpdParamsAccess::UploadStarted(Run(m_spMgr)));
  EXPECT_EQ("<none>", Parameter("ReconnectForDialog"));
}

// The output: lines and messages in their order; an empty list of messages
// is a success; a message of the invalid type fails and keeps the lines
// written before it.
TEST_F(UpdParamsDialogTest, MessagesAndLinesReachTheOutputInOrder) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  CATBoolean bWarnings = TRUE, bErrors = TRUE;
  ASSERT_EQ(S_OK, pDialog->AddMessages(CATListValKDNPdmMessage(), &bWarnings, &bErrors));
  EXPECT_FALSE(bWarnings || bErrors);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_SUCCESS, pDialog->GetResultState());
  ASSERT_EQ(S_OK, pDialog->AddOutputLine("first line"));
  CATListValKDNPdmMessage Messages;
  Messages.Append(KDNPdmMessage("info", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  Messages.Append(KDNPdmMessage("bad", KDN_PDM_MESSAGE_TYPE_ERROR));
  Messages.Append(KDNPdmMessage("careful", KDN_PDM_MESSAGE_TYPE_WARNING));
  ASSERT_EQ(S_OK, pDialog->AddMessages(Messages, &bWarnings, &bErrors));
  EXPECT_TRUE(bErrors);
  EXPECT_FALSE(bWarnings) << "errors, else warnings";
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
  EXPECT_EQ("first line\ninfo\nbad\ncareful", pDialog->GetOutputText().ConvertToStdString());

  Messages.RemoveAll();
  Messages.Append(KDNPdmMessage("kept", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  Messages.Append(KDNPdmMessage("never", KDN_PDM_MESSAGE_TYPE_INVALID));
  EXPECT_TRUE(FAILED(pDialog->AddMessages(Messages, &bWarnings, &bErrors)));
  CATError::CATCleanLastError();
  EXPECT_FALSE(bWarnings || bErrors);
  EXPECT_EQ("first line\ninfo\nbad\ncareful\nkept", pDialog->GetOutputText().ConvertToStdString());

  // A refresh that empties the messages only appends: nothing written goes.
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE));
  EXPECT_EQ("first line\ninfo\nbad\ncareful\nkept", pDialog->GetOutputText().ConvertToStdString());
}

// The asynchronous request's steps reach the current dialog: its messages,
// its result, its refresh and its end; an ending dialog is no longer open.
TEST_F(UpdParamsDialogTest, TheAsynchronousStepsActOnTheCurrentDialog) {
  KDNAsyncUpdateSteps& Steps = KDNAsyncUpdateSteps::Get();
  EXPECT_FALSE(Steps.UpdateParamsDialogIsOpen());
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_TRUE(Steps.UpdateParamsDialogIsOpen());
  CATListValKDNPdmMessage Messages;
  Messages.Append(KDNPdmMessage("uploaded with a warning", KDN_PDM_MESSAGE_TYPE_WARNING));
  bool bWarnings = false, bErrors = true;
  ASSERT_EQ(S_OK, Steps.AddMessagesToUpdateParamsDialog(&Messages, &bWarnings, &bErrors));
  EXPECT_TRUE(bWarnings);
  EXPECT_FALSE(bErrors);
  EXPECT_EQ("uploaded with a warning", pDialog->GetOutputText().ConvertToStdString());
  Steps.SetUpdateParamsDialogResult(KDNUpdateParamsDialog::RESULT_ERROR, false, true);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
  EXPECT_TRUE(pDialog->GetResultSetFromDestructingContext());
  bool bSyncPerformed = true;
  bWarnings = false;
  ASSERT_EQ(S_OK, Steps.UpdateUpdateParamsDialog(&bWarnings, &bErrors, &bSyncPerformed, false, true));
  EXPECT_TRUE(bWarnings);
  EXPECT_FALSE(bSyncPerformed) << "nothing was synchronised yet";
  Steps.EndUpdateParamsDialog();
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_FALSE(Steps.UpdateParamsDialogIsOpen());
}

// An internal action string: the action before the first blank, the rest
// after it; a text without a blank is the action alone.
TEST(UpdParamsActionString, IsSplitAtItsFirstBlank) {
  const struct {
    const char* pcAction;
    const char* pcName;
    const char* pcRest;
  } Cases[] = {
      {"UpdateRelToCurrent (A-1/B)", "UpdateRelToCurrent", "(A-1/B)"},
      {"PdmUpdBecauseCustomItemInfoMethodIsSet", "PdmUpdBecauseCustomItemInfoMethodIsSet", ""},
      {" (x)", "", "(x)"},
      {"Create a b", "Create", "a b"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcAction);
    CATUnicodeString usName, usRest;
    ASSERT_EQ(S_OK, KDNUpdateParamsDialog::DivideInternalActionString(c.pcAction, &usName, &usRest));
    EXPECT_EQ(c.pcName, usName.ConvertToStdString());
    EXPECT_EQ(c.pcRest, usRest.ConvertToStdString());
  }
  EXPECT_TRUE(FAILED(KDNUpdateParamsDialog::DivideInternalActionString("", nullptr, nullptr)));
  CATError::CATCleanLastError();
}

}  // namespace
