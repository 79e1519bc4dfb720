// The check that ends an update run, on a loaded structure: the reconnect
// message by the run's choice and the session's mode, the run's update
// parameters forgotten in every mode, and the create-dialog values of the
// update root and its children. The children of the 2D CATProduct that the
// run's collection remembered: test_update_run_2d.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATHSO.h"
#include "CATIEditor.h"
#include "KDNDocUtil.h"
#include "KDNIPsnNode.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

const char* const kUpcPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUpcCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdatePostCheck : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
    ASSERT_NO_FATAL_FAILURE(Load(kUpcPdm, kUpcCatia, "FA"));
  }
  void TearDown() override {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    KDNUpdateRunTest::TearDown();
  }
  // The create-dialog values of the root and of its reference children in
  // the order the tree gives them.
  std::vector<std::string> DialogValues() const {
    std::vector<std::string> Values;
    KDNIPsnNode_var spRoot(m_spRoot);
    CATListValCATBaseUnknown_var Children;
    EXPECT_EQ(S_OK, spRoot->GetAllChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE));
    CATListValCATBaseUnknown_var Nodes;
    Nodes.Append(CATBaseUnknown_var(m_spRoot));
    Nodes.Append(Children);
    for (int i = 1; i <= Nodes.Size(); i++) {
      KDNIPsnNode_var spNode(Nodes[i]);
      CATUnicodeString usValue;
      EXPECT_EQ(S_OK, spNode->GetDialogXmlString(&usValue));
      Values.push_back(usValue.ConvertToStdString());
    }
    return Values;
  }
  void SetDialogValues(const std::vector<std::string>& iValues) const {
    KDNIPsnNode_var spRoot(m_spRoot);
    CATListValCATBaseUnknown_var Children;
    ASSERT_EQ(S_OK, spRoot->GetAllChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE));
    ASSERT_EQ(iValues.size(), static_cast<size_t>(Children.Size() + 1));
    ASSERT_EQ(S_OK, spRoot->SetDialogXmlString(iValues[0].c_str()));
    for (int i = 1; i <= Children.Size(); i++)
      ASSERT_EQ(S_OK, KDNIPsnNode_var(Children[i])->SetDialogXmlString(iValues[i].c_str()));
  }
};

// The reconnect message: only when the run reconnects and a file was
// reconnected ("Reconnected" exactly "true"); a box in an interactive
// session, an entry of the information list in batch mode and while a
// script runs. Every mode forgets the run's four update parameters.
TEST_F(UpdatePostCheck, TheReconnectMessageFollowsTheRunsChoiceAndTheSessionsMode) {
  enum Mode { Interactive, Batch, Script };
  struct Row {
    const char* pcCase;
    bool bReconnect;
    const char* pcReconnected;
    Mode How;
    size_t iBoxes;
    bool bListed;
  } Rows[] = {
      {"interactive", true, "true", Interactive, 1, false},
      {"batch", true, "true", Batch, 0, true},
      {"script", true, "true", Script, 0, true},
      {"no reconnect at this run", false, "true", Interactive, 0, false},
      {"nothing reconnected", true, "false", Interactive, 0, false},
      {"not exactly true", true, "TRUE", Batch, 0, false},
  };
  const std::string Text = "Files were reconnected during the update.";
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    m_pGlobal->m_InfoList.clear();
    (void)Boxes();
    if (r.How == Batch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNUserInterfaceUtil::SetScriptIsRunning(r.How == Script);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    ASSERT_EQ(S_OK, spMgr->ReconnectAtUpdate(r.bReconnect ? TRUE : FALSE));
    for (const char* pcName : {"Versioning", "CreateParts", "Reconnect"})
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter(pcName, "true", "test"));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Reconnected", r.pcReconnected, "test"));
    EXPECT_EQ("ok", ErrorKey(spMgr->DoPostUpdateCheck())) << InfoList();
    const std::vector<std::string> Shown = Boxes();
    EXPECT_EQ(r.iBoxes, Shown.size());
    if (r.iBoxes == 1) EXPECT_NE(std::string::npos, Shown[0].find(Text)) << Shown[0];
    // Batch mode keeps its own lists of the messages, by class.
    std::string Listed = InfoList();
    CATListValCATUnicodeString Errors, Warnings, Informations;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations));
    for (int i = 1; i <= Informations.Size(); i++) Listed += Informations[i].ConvertToStdString() + "\n";
    EXPECT_EQ(r.bListed, Listed.find(Text) != std::string::npos) << Listed;
    for (const char* pcName : {"Versioning", "CreateParts", "Reconnect", "Reconnected"})
      EXPECT_EQ("<none>", Parameter(pcName)) << pcName;
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
  }
}

// The update root's create-dialog values are cleared, and with them its
// children's; a root without any leaves its children's as they are. Batch
// mode ends the check before this step.
TEST_F(UpdatePostCheck, TheCreateDialogValuesOfTheUpdateRootAndItsChildrenAreCleared) {
  struct Row {
    const char* pcCase;
    bool bBatch;
    std::vector<std::string> Before, After;
  } Rows[] = {
      {"the root holds values", false, {"<root/>", "<sub/>", "<leaf/>"}, {"", "", ""}},
      {"the root holds none", false, {"", "<sub/>", "<leaf/>"}, {"", "<sub/>", "<leaf/>"}},
      {"batch mode", true, {"<root/>", "<sub/>", "<leaf/>"}, {"<root/>", "<sub/>", "<leaf/>"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    ASSERT_NO_FATAL_FAILURE(SetDialogValues(r.Before));
    if (r.bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    EXPECT_EQ("ok", ErrorKey(spMgr->DoPostUpdateCheck())) << InfoList();
    EXPECT_EQ(r.After, DialogValues());
    KDNGlobVarsUtil::UnSetUseBatchMode();
  }
}

// A run without its update context cannot tell whether post-update actions
// are due: the check fails there, after the windows, parameters, window title
// and toolbar, and leaves the highlight and the create-dialog values as they
// were.
TEST_F(UpdatePostCheck, ARunWithoutItsContextStopsBeforeThePostUpdateActions) {
  CATIEditor_var spIEditor(Document("ASM.CATProduct"));
  ASSERT_TRUE(!!spIEditor && spIEditor->GetEditor());
  CATHSO* pHSO = spIEditor->GetEditor()->GetHSO();
  ASSERT_NE(nullptr, pHSO);
  pHSO->Empty();
  pHSO->AddElement(m_spRoot);
  ASSERT_NO_FATAL_FAILURE(SetDialogValues({"<root/>", "<sub/>", "<leaf/>"}));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test"));
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow));
  ASSERT_NE(nullptr, pWindow);
  pWindow->SetBaseName("stale title");
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SetContext(Run(spMgr), KDNIPdmUpdCtx_var());
  EXPECT_EQ("NoInterfaceERR_1002 m_spIPdmUpdCtx", kdn_test::Outcome(spMgr->DoPostUpdateCheck()));
  CATUnicodeString usVersioning;
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usVersioning, FALSE)));
  CATError::CATCleanLastError();
  // The window's title names its root document again.
  EXPECT_EQ(0u, pWindow->GetBaseName().ConvertToStdString().find("ASM.CATProduct"))
      << pWindow->GetBaseName().ConvertToStdString();
  EXPECT_EQ(1, pHSO->GetSize());
  EXPECT_EQ(std::vector<std::string>({"<root/>", "<sub/>", "<leaf/>"}), DialogValues());
  pHSO->Empty();
}

// The highlight of the current window is emptied at the end of a run; a
// run told to keep it keeps it this once and empties it at its next check.
TEST_F(UpdatePostCheck, TheHighlightIsEmptiedUnlessTheRunKeepsItOnce) {
  CATIEditor_var spIEditor(Document("ASM.CATProduct"));
  ASSERT_TRUE(!!spIEditor && spIEditor->GetEditor());
  CATHSO* pHSO = spIEditor->GetEditor()->GetHSO();
  ASSERT_NE(nullptr, pHSO);
  struct Row {
    const char* pcCase;
    bool bKeep;
    int iHighlighted;
  } Rows[] = {{"emptied", false, 0}, {"kept once", true, 1}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    pHSO->Empty();
    pHSO->AddElement(m_spRoot);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SetKeepHighlight(Run(spMgr), r.bKeep);
    EXPECT_EQ("ok", ErrorKey(spMgr->DoPostUpdateCheck())) << InfoList();
    EXPECT_EQ(r.iHighlighted, pHSO->GetSize());
    EXPECT_FALSE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::KeepHighlight(Run(spMgr))) << "kept for one check only";
    // The next check of a run empties it again.
    KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SetPostUpdateCheckDone(Run(spMgr), false);
    EXPECT_EQ("ok", ErrorKey(spMgr->DoPostUpdateCheck())) << InfoList();
    EXPECT_EQ(0, pHSO->GetSize());
  }
  pHSO->Empty();
}

}  // namespace
