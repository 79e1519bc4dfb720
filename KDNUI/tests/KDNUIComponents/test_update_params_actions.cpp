// The pending PDM actions of the update-parameters dialog: the text shown
// for one action, the numbered list of a part number's actions that the job
// list's Operation column shows (the load registry's additional BOM object
// first, then what the synchronise-part manager reports), and what Close
// leaves behind: the part synchronisation's reasons forgotten and a command
// that ends at once in the selector.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATCommandSelector.h"
#include "CATDlgCheckButton.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATDlgPushButton.h"
#include "KDNDummy2Cmd.h"
#include "KDNPreProcessCadStructureCmd.h"
#include "KDNLoadManager.h"
#include "KDNSynchronizePartManagerTestBase.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

// The text of each action as the job list shows it.
TEST(UpdParamsActionDisplay, AnActionShowsItsCatalogueTextWithItsDetail) {
  const struct {
    const char* pcAction;
    const char* pcShown;
  } Cases[] = {
      {"CreatePdmObject (Part)", "Create a PDM part of the class \"Part\""},
      {"CreateNewVersionOfPdmFileObject (CAD)/(P-1)",
       "Create a new version of the PDM file object (\"CAD\"/\"P-1\")"},
      {"CreateNewVersion of PdmFileObject", "Create a new version of PdmFileObject"},
      {"NewDesignTables (2)", "Create new design tables \"2\""},
      {"NoSuchAction (x)", ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcAction);
    CATUnicodeString usShown("before");
    ASSERT_EQ(S_OK, KDNUpdateParamsDialog::BuildDisplayMessageForAction(&usShown, c.pcAction));
    EXPECT_EQ(c.pcShown, usShown.ConvertToStdString());
  }
  CATUnicodeString usShown;
  EXPECT_EQ("AssertionFailedERR_1003",
            kdn_test::ErrorKey(KDNUpdateParamsDialog::BuildDisplayMessageForAction(&usShown, "")));
}

// A manager that reports the actions of one part number, or fails.
class ActionsSyncMgr : public KDNSynchronizePartManagerTestBase {
  CATDeclareClass;

 public:
  HRESULT CheckForNecessaryPdmActions(CATBoolean bIncludeNonBom, CATBoolean* pbNeeds,
                                      CATListValCATUnicodeString* pActions, CATBoolean bAddToInfoList,
                                      const CATUnicodeString& usPartNumber) override {
    m_Asked.push_back(usPartNumber.ConvertToStdString() + (bIncludeNonBom ? " non-BOM" : "") +
                      (bAddToInfoList ? " listed" : ""));
    if (m_bFail) return E_FAIL;
    *pbNeeds = !m_Actions.empty();
    for (const std::string& Action : m_Actions) pActions->Append(Action.c_str());
    return S_OK;
  }
  std::vector<std::string> m_Actions;
  bool m_bFail = false;
  std::vector<std::string> m_Asked;
};

CATImplementClass(ActionsSyncMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNISynchronizePartManager, ActionsSyncMgr);

const char* const kActionsPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kActionsCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class UpdParamsActionsTest : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
    ASSERT_NO_FATAL_FAILURE(Load(kActionsPdm, kActionsCatia, "FA"));
    m_pMgr = new ActionsSyncMgr();
    m_spMgr = KDNISynchronizePartManager_var(m_pMgr);
    m_pMgr->Release();
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  // The Operation text of the part number, or the failure's key.
  std::string Operation(const char* pcPartNumber) {
    CATUnicodeString usText("before");
    const HRESULT hr = KDNUpdateParamsDialog::GetOperationInfoForPartNumber(&usText, m_spMgr, pcPartNumber);
    const std::string sKey = ErrorKey(hr);
    return sKey == "ok" ? usText.ConvertToStdString() : sKey + " [" + usText.ConvertToStdString() + "]";
  }
  ActionsSyncMgr* m_pMgr = nullptr;
  KDNISynchronizePartManager_var m_spMgr;
};

// Numbered from 1: the additional BOM object the registry records for the
// part, then a colon and the manager's actions; the custom-item update is
// not shown and takes no number; a failed query keeps what was made.
TEST_F(UpdParamsActionsTest, TheOperationTextNumbersThePendingActions) {
  CATIProduct_var spLeaf;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document("LEAF.CATPart"), &spLeaf));
  const struct {
    const char* pcAdditionalType;
    std::vector<std::string> Actions;
    bool bFail;
    const char* pcText;
  } Rows[] = {
      {"", {}, false, ""},
      {"", {"PdmUpdBecauseCustomItemInfoMethodIsSet"}, false, ":"},
      {"", {"CreatePdmObject (Part)", "PdmUpdBecauseCustomItemInfoMethodIsSet", "NewDesignTables (1)"}, false,
       ": 1. Create a PDM part of the class \"Part\" 2. Create new design tables \"1\""},
      {"Phantom", {"CreatePdmObject (Part)"}, false,
       " 1. Create an additional BOM object of the class \"Phantom\": 2. Create a PDM part of the class \"Part\""},
      {"Phantom", {}, true, "failed [ 1. Create an additional BOM object of the class \"Phantom\"]"},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcText);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spLeaf, TRUE, r.pcAdditionalType, FALSE));
    m_pMgr->m_Actions = r.Actions;
    m_pMgr->m_bFail = r.bFail;
    EXPECT_EQ(r.pcText, Operation("LEAF"));
    CATError::CATCleanLastError();
  }
  EXPECT_EQ(std::vector<std::string>(5, "LEAF non-BOM"), m_pMgr->m_Asked);
  EXPECT_EQ("AssertionFailedERR_1003 [before]", Operation(""));
  m_spMgr = NULL_var;
  EXPECT_EQ("NoInterfaceERR_1002 [before]", Operation("LEAF"));
  CATError::CATCleanLastError();
}

// The MoveRelsToCurrent option as the pending PDM actions leave it: moving
// relations to the current version (and the custom item's update) changes
// no structure, the option stays as chosen and nothing is asked; any other
// action is a structure change, which turns a chosen "false" into "true",
// tells the run and the user. The run's choice over the default stands
// unless the structure changes.
TEST_F(UpdParamsActionsTest, AStructureChangeTurnsMoveRelsToCurrentOn) {
  const struct {
    std::vector<std::string> Actions;
    const char* pcChosen;
    unsigned char bDefault;
    bool bOn, bChanged;
  } Rows[] = {
      {{}, "false", TRUE, false, false},
      {{"UpdateRelToCurrent (Leaf.1)", "PdmUpdBecauseCustomItemInfoMethodIsSet"}, "false", TRUE, false, false},
      {{"UpdateRelToCurrent (Leaf.1)", "CreatePdmObject (Part)"}, "false", TRUE, true, true},
      {{"CreatePdmObject (Part)"}, "true", FALSE, true, true},
      {{}, "true", FALSE, true, false},
  };
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spRun = NewRun();
  ASSERT_EQ("ok", ErrorKey(spRun->Execute())) << InfoList();
  for (const auto& r : Rows) {
    SCOPED_TRACE(std::to_string(r.Actions.size()) + " actions, chosen " + r.pcChosen);
    KDNUpdateParamsDialog* pDialog = OpenDialog();
    ASSERT_NE(nullptr, pDialog);
    (void)Boxes();
    KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SetSyncMgr(Run(spRun), m_spMgr);
    m_pMgr->m_Actions = r.Actions;
    KDNIPdmUpdCtx_var spCtx = pDialog->GetPdmUpdateContextIntf();
    ASSERT_TRUE(!!spCtx);
    ASSERT_EQ(S_OK, spCtx->SetUpdInfoAttr("MoveRelsToCurrent", r.pcChosen));
    unsigned char bOn = r.bDefault;
    EXPECT_EQ(S_OK, pDialog->CheckMoveRelsToCurrent(&bOn));
    EXPECT_EQ(r.bOn, bOn ? true : false);
    EXPECT_EQ(r.bChanged, pDialog->GetStructureChanged() ? true : false);
    CATBoolean bFound = FALSE;
    EXPECT_EQ(r.bChanged ? "true" : r.pcChosen, spCtx->GetUpdInfoAttrVal("MoveRelsToCurrent", &bFound).ConvertToStdString());
    const bool bAsked = r.bChanged && std::string(r.pcChosen) == "false";
    EXPECT_EQ(bAsked ? 1u : 0u, Boxes().size());
    // The user switching the option off: after a structure change the
    // button goes back on and the user is told why; otherwise it goes off.
    CATDlgCheckButton* pMoveRels = pDialog->GetMoveRelsToCurrentButton();
    ASSERT_NE(nullptr, pMoveRels);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pMoveRels, true)) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pMoveRels, false)) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(r.bChanged ? CATDlgCheck : CATDlgUncheck, pMoveRels->GetState());
    EXPECT_EQ(r.bChanged ? "true" : "false", spCtx->GetUpdInfoAttrVal("MoveRelsToCurrent", &bFound).ConvertToStdString());
    EXPECT_EQ(r.bChanged ? 1u : 0u, Boxes().size());
    EndDialog();
    spRun = NewRun();
    ASSERT_EQ("ok", ErrorKey(spRun->Execute())) << InfoList();
  }
  unsigned char bOn = FALSE;
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(pDialog->CheckMoveRelsToCurrent(nullptr)));
  EXPECT_EQ(S_OK, pDialog->CheckMoveRelsToCurrent(&bOn));
  spRun = NULL_var;
}

// The structure check the update dialog has the server make first: the
// part groups of the current window go to the server, or the structure
// changes when the session names a validation method; the verdict is the
// answer's "resultSuccess" ("false" refuses the update), empty when the
// answer has none. (Batch mode: the server's messages go to the batch lists,
// which the stand-in session implements.)
TEST_F(UpdParamsActionsTest, ThePreProcessingSendsItsPayloadAndReadsTheVerdict) {
  const struct {
    const char* pcMethod;
    const char* pcVerdict;  // nullptr: the answer has none
    bool bGroupsSent;
    const char* pcResult;
  } Rows[] = {
      {"", "true", true, "true"},
      {"", "false", true, "false"},
      {"ValidateIt", "false", false, "false"},
      {"", nullptr, true, ""},
  };
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNGlobVarsUtil::SetUseBatchMode();
  struct BatchModeEnds {
    ~BatchModeEnds() { KDNGlobVarsUtil::UnSetUseBatchMode(); }
  } EndBatchMode;
  for (const auto& r : Rows) {
    SCOPED_TRACE(std::string("method '") + r.pcMethod + "', verdict " + (r.pcVerdict ? r.pcVerdict : "none"));
    KDNSessionAttrs Attrs{{"PreProcessCadStructureBeforeUpdate", "true"}};
    if (*r.pcMethod) Attrs.push_back({"CustomMethod_ValidateStructureChanges", r.pcMethod});
    ASSERT_NO_FATAL_FAILURE(Session(Attrs));
    m_pPeer->SetResponse("PreProcessCadStructure",
                         std::string("<response><function name=\"PreProcessCadStructure\"/>") +
                             (r.pcVerdict ? std::string("<resultSuccess>") + r.pcVerdict + "</resultSuccess>" : "") +
                             "</response>");
    const size_t nBefore = m_pPeer->Journal().size();
    KDNPreProcessCadStructureCmd* pCmd = new KDNPreProcessCadStructureCmd(FALSE);
    EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
    EXPECT_EQ(r.pcResult, pCmd->GetResultString().ConvertToStdString());
    CATCommandSelector::DestroyPending();
    std::vector<std::string> Payloads;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = nBefore; i < Journal.size(); i++)
      if (Journal[i].action == "PreProcessCadStructure" && !Journal[i].requests.empty())
        Payloads.push_back(Journal[i].requests[0].text);
    ASSERT_EQ(1u, Payloads.size());
    EXPECT_EQ(r.bGroupsSent, Payloads[0].find("<psnNodeGroups><psnNodeGroup>") != std::string::npos) << Payloads[0];
  }
  // An answer that cannot be read: the check failed, so the verdict is
  // "false" and the failure is passed on.
  m_pPeer->SetResponse("PreProcessCadStructure", "<response><function name=\"PreProcessCadStructure\">");
  KDNPreProcessCadStructureCmd* pCmd = new KDNPreProcessCadStructureCmd(FALSE);
  EXPECT_NE("ok", ErrorKey(pCmd->Execute()));
  EXPECT_EQ("false", pCmd->GetResultString().ConvertToStdString());
  CATCommandSelector::DestroyPending();
}

// Close: the dialog ends and leaves a command in the selector that ends
// itself once it is activated; CATIA makes the same command by its name.
TEST_F(UpdParamsActionsTest, CloseLeavesACommandThatEndsAtOnce) {
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spRun = NewRun();
  ASSERT_EQ("ok", ErrorKey(spRun->Execute())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  (void)CATCommandSelector::TakeRecord();
  const int iQueued = CATCommandSelector::GetPendingActivationCount();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_EQ(iQueued + 1, CATCommandSelector::GetPendingActivationCount());
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(nullptr, OpenDialog());
  while (CATCommandSelector::ActivateNext()) CATCommandSelector::DestroyPending();
  // The command has no name and no class declaration of its own: the
  // selector records it as a bare CATCommand.
  const auto Record = [] {
    std::vector<std::string> Out;
    for (const CATCommandSelector::Event& e : CATCommandSelector::TakeRecord())
      if (e.command == "CATCommand") Out.push_back(e.kind == CATCommandSelector::Event::Started ? "started" : "ended");
    return Out;
  };
  EXPECT_EQ((std::vector<std::string>{"started", "ended"}), Record());
  EXPECT_EQ(0, CATCommandSelector::GetPendingDestructionCount());

  CATCommand* pCommand = CATCreateCommandByName("KDNDummy2Cmd", nullptr);
  ASSERT_NE(nullptr, pCommand);
  EXPECT_EQ(1, pCommand->GetRequestedStatusChange());
  while (CATCommandSelector::ActivateNext()) CATCommandSelector::DestroyPending();
  EXPECT_EQ((std::vector<std::string>{"started", "ended"}), Record());
  spRun = NULL_var;
}

}  // namespace
