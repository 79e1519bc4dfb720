// The update run on a loaded structure, with the dialog shown only when
// needed: collection, the hidden dialog, the start of the update through the
// synchronise-part manager to the upload, the runs that end early, and the
// end of the run when the last handle goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATDlgPushButton.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNUpdateRunSyncMgrStub.h"
#include "KDNUpdateRunTestFixture.h"

// The synchronise-part manager of the run's tests (one definition per test
// program).
CATImplementClass(KDNUpdateRunSyncMgrStub, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNISynchronizePartManager, KDNUpdateRunSyncMgrStub);

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UrAccess;

const char* const kUrPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUrCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";


class UpdateRunHidden : public KDNUpdateRunTest {
 protected:
  std::string MoreSettings() const override { return Setting("ShowUpdateDialogOnlyIfNeeded", "true"); }
  std::string MoreSchema() const override { return m_sSwitches; }
  std::string m_sSwitches;
};

// One modified part: the run collects it as writable, builds the dialog
// hidden, starts the update at once with the Update button disabled, goes
// through the synchronise-part manager to the simple update and hands the
// upload over, once: the run does not collect again and upload a second time
// (which would have dropped the part, a file that already has a file in PDM,
// from the writable nodes). The run's end forgets its update parameters.
TEST_F(UpdateRunHidden, AModifiedPartReachesTheUploadOnceWithTheDialogHidden) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  ASSERT_NE(nullptr, Document("LEAF.CATPart"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  ASSERT_TRUE(!!spMgr);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_NE(nullptr, pRun);
  (void)spMgr->Execute();
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart"}), Names(spMgr->GetWriteablePsnNodesForUpdatePtr()))
      << InfoList();
  EXPECT_TRUE(Names(spMgr->GetNewPsnNodesForUpdatePtr()).empty());
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(CATDlgHide, pDialog->GetVisibility()) << InfoList() << pDialog->GetOutputText().ConvertToStdString();
  ASSERT_NE(nullptr, pDialog->GetUpdateButton());
  EXPECT_EQ(CATDlgDisable, pDialog->GetUpdateButton()->GetSensitivity());
  std::vector<std::string> Jobs;
  CATListValKDNPsnNodeForUpdate JobNodes;
  ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&JobNodes));
  EXPECT_EQ(1, JobNodes.Size());
  EXPECT_TRUE(UrAccess::StartImmediately(pRun));
  EXPECT_TRUE(UrAccess::UploadStarted(pRun));
  EXPECT_TRUE(!!UrAccess::SyncMgr(pRun)) << "the update went through part synchronisation";
  EXPECT_EQ("<none>", Parameter("Versioning"));
  EXPECT_EQ("false", NewVersionMark("FL"));
  EXPECT_TRUE(Boxes().empty());
}

// A failed upload has no result processing, which ends the hidden dialog of
// a successful one. The failure reaches the information list as an error:
// the hidden dialog shows itself with the failure for the user to read.
// While a script runs nobody reads it: the run's end ends it all the same,
// and with it the dialog's handle on the run.
TEST_F(UpdateRunHidden, AFailedUploadShowsItsHiddenDialogOrEndsItWithTheRun) {
  for (const bool bScript : {false, true}) {
    SCOPED_TRACE(bScript ? "script" : "interactive");
    ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
    Document("LEAF.CATPart")->SetDirty(TRUE);
    m_pPeer->SetControl("[upload]\nexit = 12\nresponse = none\n");
    KDNUserInterfaceUtil::SetScriptIsRunning(bScript);
    {
      KDNIUpdatePdmMgr_var spMgr = NewRun();
      ASSERT_TRUE(!!spMgr);
      (void)spMgr->Execute();
      EXPECT_TRUE(UrAccess::UploadStarted(Run(spMgr)));
      KDNUpdateParamsDialog* pDialog = OpenDialog();
      ASSERT_NE(nullptr, pDialog);
      EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState()) << InfoList();
      if (bScript) {
        EXPECT_TRUE(pDialog->IsBeingDestroyed()) << "the hidden dialog outlives its run";
      } else {
        EXPECT_EQ(CATDlgShow, pDialog->GetVisibility());
        EXPECT_FALSE(pDialog->IsBeingDestroyed());
        EXPECT_EQ("The action failed.", pDialog->GetStatusText().ConvertToStdString());
      }
    }
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    EndDialog();
    EXPECT_EQ(nullptr, OpenDialog());
    EXPECT_NE(std::string::npos, InfoList().find("could not be completed")) << InfoList();
    m_pPeer->SetControl("");
  }
}

// The end of the run: the version choice written on the PDM node while the
// run lasted and the run's update parameters are gone once the last handle
// (the caller's and the dialog's) is released, also when the run never got
// to its post-update check.
TEST_F(UpdateRunHidden, TheEndOfTheRunTakesBackItsChoices) {
  m_sSwitches = "<defaultCreateVersionAtUpdateValue value=\"true\"/>";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Reconnected", "true", "test"));
  {
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    ASSERT_TRUE(!!spMgr);
    (void)spMgr->Execute();
    EXPECT_EQ("true", NewVersionMark("FL"));
    EXPECT_EQ("<none>", Parameter("Versioning")) << "the post-update check ended the run";
  }
  EndDialog();
  EXPECT_EQ(nullptr, OpenDialog());
  EXPECT_EQ("false", NewVersionMark("FL")) << "a later run without the dialog must not create a version";
  for (const char* pcName : {"Versioning", "CreateParts", "Reconnect", "Reconnected"})
    EXPECT_EQ("<none>", Parameter(pcName)) << pcName;
}

// Runs that end before the update: nothing modified (the user is told, the
// dialog made for the run does not stay), and a synchronise-part manager
// that waits for its dialog (no upload and no post-update check yet: the
// synchronisation calls the update again when it is done).
TEST_F(UpdateRunHidden, RunsThatEndBeforeTheUploadLeaveNothingBehind) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  {
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    ASSERT_TRUE(!!spMgr);
    KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute()));
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    EXPECT_NE(std::string::npos, InfoList().find("nothing to update")) << InfoList();
    EXPECT_FALSE(UrAccess::UploadStarted(Run(spMgr)));
    CATCommandSelector::DestroyPending();
    EXPECT_EQ(nullptr, OpenDialog()) << "the dialog of a run that found nothing is not kept";
  }

  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  // A synchronisation whose dialog waits for the user.
  KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(true);
  UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var(pSync));
  pSync->Release();
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_EQ(1, pSync->m_iContinued);
  EXPECT_FALSE(UrAccess::UploadStarted(pRun));
  EXPECT_FALSE(UrAccess::PostUpdateCheckDone(pRun));
}

// A structure that cannot be synchronised (a part number with a character
// the server refuses) ends the run before any upload: the user is told in a
// box, or, while a script runs, in the information list.
TEST_F(UpdateRunHidden, AStructureThatCannotBeSynchronisedIsToldAndNotUploaded) {
  for (const bool bScript : {false, true}) {
    SCOPED_TRACE(bScript ? "script" : "interactive");
    ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
    CATDocument* pLeaf = Document("LEAF.CATPart");
    ASSERT_NE(nullptr, pLeaf);
    CATIProduct_var spLeaf;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pLeaf, &spLeaf));
    spLeaf->SetPartNumber("LEAF*1");
    pLeaf->SetDirty(TRUE);
    KDNUserInterfaceUtil::SetScriptIsRunning(bScript);
    {
      // Without the dialog, whose build makes the synchronisation already:
      // the update makes it and checks the structure first.
      KDNIUpdatePdmMgr_var spMgr = NewRun(false);
      ASSERT_TRUE(!!spMgr);
      EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
      KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
      EXPECT_FALSE(UrAccess::UploadStarted(pRun)) << InfoList();
      EXPECT_TRUE(!!UrAccess::SyncMgr(pRun)) << "the synchronisation stays with the run";
      const std::vector<std::string> Shown = Boxes();
      const bool bInBox = std::any_of(Shown.begin(), Shown.end(), [](const std::string& s) {
        return s.find("The product structure cannot be synchronised.") != std::string::npos;
      });
      const bool bListed = InfoList().find("The product structure cannot be synchronised.") != std::string::npos;
      EXPECT_EQ(!bScript, bInBox) << InfoList();
      EXPECT_EQ(bScript, bListed) << InfoList();
      EXPECT_EQ(std::string::npos, InfoList().find("could not be completed")) << InfoList();
    }
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    EndDialog();
    m_pGlobal->m_InfoList.clear();
  }
}

// While an update dialog is open, a run whose structure cannot be
// synchronised refreshes that dialog's output: the user reads the message
// there.
TEST_F(UpdateRunHidden, AStructureThatCannotBeSynchronisedIsShownInTheOpenDialog) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  CATDocument* pLeaf = Document("LEAF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  CATIProduct_var spLeaf;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pLeaf, &spLeaf));
  spLeaf->SetPartNumber("LEAF*1");
  pLeaf->SetDirty(TRUE);
  KDNUserInterfaceUtil::SetScriptIsRunning(true);
  KDNIUpdatePdmMgr_var spFirst = NewRun(true);
  ASSERT_TRUE(!!spFirst);
  (void)spFirst->Execute();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  if (pDialog) {
    m_pGlobal->m_InfoList.clear();
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    ASSERT_TRUE(!!spMgr);
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
    EXPECT_FALSE(UrAccess::UploadStarted(Run(spMgr))) << InfoList();
    ASSERT_EQ(pDialog, OpenDialog());
    EXPECT_NE(std::string::npos,
              pDialog->GetOutputText().ConvertToStdString().find("The product structure cannot be synchronised."))
        << pDialog->GetOutputText().ConvertToStdString();
  } else {
    ADD_FAILURE() << "no open dialog: " << InfoList();
  }
  KDNUserInterfaceUtil::SetScriptIsRunning(false);
  EndDialog();
  m_pGlobal->m_InfoList.clear();
}

// A child file whose name holds a character the server refuses makes the
// structure one that cannot be synchronised as well: the user reads which
// file it is, and nothing is uploaded.
TEST_F(UpdateRunHidden, AChildFileNameTheServerRefusesStopsTheRun) {
  ASSERT_NO_FATAL_FAILURE(Load("FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
                               "FA -[CAD:Leaf.1]-> FL (CATPart file LE!AF.CATPart, pn=LEAF" UPDRUN_FILE ")\n",
                               "ASM.CATProduct\n  Leaf.1 LE!AF.CATPart\n", "FA"));
  CATDocument* pLeaf = Document("LE!AF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  pLeaf->SetDirty(TRUE);
  KDNUserInterfaceUtil::SetScriptIsRunning(true);
  {
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    ASSERT_TRUE(!!spMgr);
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
    EXPECT_FALSE(UrAccess::UploadStarted(Run(spMgr))) << InfoList();
    EXPECT_NE(std::string::npos, InfoList().find("The product structure cannot be synchronised.")) << InfoList();
    EXPECT_NE(std::string::npos, InfoList().find("LE!AF.CATPart")) << InfoList();
  }
  KDNUserInterfaceUtil::SetScriptIsRunning(false);
  EndDialog();
  m_pGlobal->m_InfoList.clear();
}

// Without a user the structure is checked only for a new product: its run
// makes the synchronisation before anything else and checks the structure
// also in batch mode, where the answer goes to the information list; the
// run of a loaded structure leaves that check to an interactive session.
TEST_F(UpdateRunHidden, InBatchModeOnlyANewProductsStructureIsChecked) {
  const struct {
    const char* pcCase;
    KDNPdmUpdateType Type;
    bool bChecked;
  } Rows[] = {
      {"new product", KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, true},
      {"loaded structure", KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, false},
  };
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  CATIProduct_var spLeaf;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document("LEAF.CATPart"), &spLeaf));
  spLeaf->SetPartNumber("LEAF*1");
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcCase);
    Document("LEAF.CATPart")->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
    ASSERT_NE(nullptr, pRun);
    UrAccess::SetUpdateType(pRun, Row.Type);
    KDNGlobVarsUtil::SetUseBatchMode();
    const HRESULT hr = spMgr->DoUpdate();
    // Without a user the messages go to the batch lists.
    CATListValCATUnicodeString Errors, Warnings, Infos;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    KDNGlobVarsUtil::UnSetUseBatchMode();
    std::string Listed;
    for (const CATListValCATUnicodeString* pList : {&Errors, &Warnings, &Infos})
      for (int i = 1; i <= pList->Size(); i++) Listed += (*pList)[i].ConvertToStdString() + "\n";
    EXPECT_EQ("ok", ErrorKey(hr)) << Listed;
    EXPECT_TRUE(!!UrAccess::SyncMgr(pRun));
    EXPECT_EQ(Row.bChecked, Listed.find("The product structure cannot be synchronised.") != std::string::npos)
        << Listed;
    if (Row.bChecked) EXPECT_FALSE(UrAccess::UploadStarted(pRun)) << Listed;
    EXPECT_TRUE(Boxes().empty());
    spMgr = NULL_var;
    m_pGlobal->m_InfoList.clear();
  }
}

// A synchronisation that did not succeed tells the user that the PDM update
// could not be completed, unless the server's post-processing said so
// already (its "CheckPostProcUpdateSucceeded" is "false"); the files are
// uploaded all the same. A synchronisation that sent nothing to the server
// has no result to ask for: whatever it would answer, the update counts as
// done.
TEST_F(UpdateRunHidden, AFailedSynchronisationIsToldOnceOnly) {
  const struct {
    const char* pcCase;
    bool bPerformed;
    bool bToldByServer;
    bool bTold;
  } Rows[] = {
      {"not told yet", true, false, true},
      {"told by the server", true, true, false},
      {"nothing sent to the server", false, false, false},
  };
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcCase);
    const bool bToldByServer = Row.bToldByServer;
    Document("LEAF.CATPart")->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
    ASSERT_NE(nullptr, pRun);
    KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(false);
    pSync->m_bPerformed = Row.bPerformed;
    pSync->m_bProcessingResult = false;
    pSync->m_OnContinue = [pRun, bToldByServer]() {
      if (bToldByServer) {
        KDNIPdmUpdCtx_var spCtx = UrAccess::Context(pRun);
        if (!!spCtx) (void)spCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "false");
      }
    };
    UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var(pSync));
    pSync->Release();
    (void)spMgr->Execute();
    EXPECT_EQ(1, pSync->m_iContinued);
    EXPECT_TRUE(UrAccess::UploadStarted(pRun)) << InfoList();
    EXPECT_EQ(Row.bTold, InfoList().find("could not be completed") != std::string::npos) << InfoList();
    EndDialog();
    spMgr = NULL_var;
    m_pGlobal->m_InfoList.clear();
  }
}

// A synchronisation that fails on the way does not lose the user's work: the
// run still uploads the changed files, tells the user what failed and
// that the update could not be completed, remembers whether the
// synchronisation had sent anything, and counts as done.
TEST_F(UpdateRunHidden, AFailedSynchronisationStepStillUploadsTheChangedFiles) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_NE(nullptr, pRun);
  KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(false);
  pSync->m_bPerformed = true;
  pSync->m_hrContinue = E_FAIL;
  UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var(pSync));
  pSync->Release();
  EXPECT_EQ("ok", ErrorKey(spMgr->DoUpdate())) << InfoList();
  EXPECT_EQ(1, pSync->m_iContinued);
  EXPECT_TRUE(UrAccess::UploadStarted(pRun)) << InfoList();
  EXPECT_TRUE(spMgr->PerformedSynchronizeOperations());
  const std::string Told = InfoList();
  // The failure first, as an error, then that the update was not completed.
  const size_t iError = Told.find("E:Internal error");
  const size_t iFirst = Told.find("could not be completed");
  ASSERT_NE(std::string::npos, iError) << Told;
  ASSERT_NE(std::string::npos, iFirst) << Told;
  EXPECT_LT(iError, iFirst) << Told;
  EXPECT_EQ(std::string::npos, Told.find("could not be completed", iFirst + 1)) << Told;
  spMgr = NULL_var;
  m_pGlobal->m_InfoList.clear();
}

// The update of a structure first brings the structure's window forward,
// whatever window the user was in: the rest of the run (and its dialogs)
// works on the structure's window.
TEST_F(UpdateRunHidden, TheUpdateBringsTheStructuresWindowForward) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  CATFrmWindow* pStructureWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  ASSERT_NE(nullptr, pStructureWindow) << "the load shows the structure";
  CATDocument* pOther = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOther));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pOther, ExMapFile("OTHER.CATPart").c_str()));
  CATFrmWindow* pOtherWindow = CATIEditor_var(pOther)->GetEditor()->CreateDefaultWindow();
  ASSERT_NE(nullptr, pOtherWindow);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pOtherWindow);
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_NE(nullptr, pRun);
  KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(true);
  UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var(pSync));
  pSync->Release();
  EXPECT_EQ("ok", ErrorKey(spMgr->DoUpdate())) << InfoList();
  EXPECT_EQ(pStructureWindow, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());
  spMgr = NULL_var;
}

// A run that goes on with the synchronisation it holds takes over whether
// that synchronisation creates parts at the update, and hands it back.
TEST_F(UpdateRunHidden, AContinuedSynchronisationKeepsItsCreatePartChoice) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  for (const bool bCreatePart : {true, false}) {
    SCOPED_TRACE(bCreatePart ? "parts created" : "no parts created");
    Document("LEAF.CATPart")->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
    ASSERT_NE(nullptr, pRun);
    ASSERT_EQ("ok", ErrorKey(spMgr->CreatePartAtUpdate(bCreatePart ? FALSE : TRUE)));
    KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(true);
    pSync->m_bCreatePart = bCreatePart;
    UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var(pSync));
    pSync->Release();
    pSync->m_iCreatePartSet = 0;
    EXPECT_EQ("ok", ErrorKey(spMgr->DoUpdate())) << InfoList();
    EXPECT_EQ(1, pSync->m_iContinued);
    EXPECT_EQ(bCreatePart, UrAccess::CreatePartAtUpdate(pRun));
    EXPECT_EQ(bCreatePart, pSync->m_bCreatePart);
    EXPECT_GE(pSync->m_iCreatePartSet, 1) << "handed back to the synchronisation";
    EXPECT_FALSE(UrAccess::UploadStarted(pRun)) << "the synchronisation waits for the user";
    spMgr = NULL_var;
    m_pGlobal->m_InfoList.clear();
  }
}

// The post-update check waits for the real end of the run: not while the
// synchronisation waits, not while an asynchronous upload runs, and only
// once.
TEST_F(UpdateRunHidden, ThePostUpdateCheckWaitsForTheEndOfTheRun) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_NE(nullptr, pRun);
  UrAccess::SetAsyncUpload(pRun, true);
  EXPECT_EQ(S_OK, UrAccess::PostUpdateCheckIfRunEnded(pRun));
  EXPECT_FALSE(UrAccess::PostUpdateCheckDone(pRun));
  UrAccess::SetAsyncUpload(pRun, false);
  // A synchronisation whose dialog waits for the user.
  KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(true);
  UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var(pSync));
  pSync->Release();
  EXPECT_EQ(S_OK, UrAccess::PostUpdateCheckIfRunEnded(pRun));
  EXPECT_FALSE(UrAccess::PostUpdateCheckDone(pRun));
  UrAccess::SetSyncMgr(pRun, KDNISynchronizePartManager_var());
  UrAccess::SetPostUpdateCheckDone(pRun, true);
  EXPECT_EQ(S_OK, UrAccess::PostUpdateCheckIfRunEnded(pRun)) << "a second call does nothing";
}

// An update without a valid type ends without any upload, not with the
// restricted upload that follows other failures.
TEST_F(UpdateRunHidden, AnInvalidUpdateTypeUploadsNothing) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  UrAccess::SetUpdateType(pRun, KDN_PDM_UPDATE_TYPE_INVALID);
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(spMgr->DoUpdate()));
  EXPECT_FALSE(UrAccess::UploadStarted(pRun));
  EXPECT_TRUE(Names(spMgr->GetWriteablePsnNodesForUpdatePtr()).empty()) << "nothing collected for an upload";
  EXPECT_EQ(std::string::npos, InfoList().find("could not be completed")) << InfoList();
}

// Every simple update starts from its own collection: a sorted list left by
// an earlier attempt is not used again.
TEST_F(UpdateRunHidden, ARetryDoesNotUseTheSortedListOfTheFirstAttempt) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  KDNPsnNodeForUpdate Stale(spMgr->GetContext());
  ASSERT_EQ(S_OK, Stale.SetDocumentFilePath(ExMapFile("STALE.CATPart").c_str()));
  Stale.SetIsSavedInExMap(TRUE);
  UrAccess::Sorted(pRun).Append(Stale);
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart"}), Names(spMgr->GetWriteablePsnNodesForUpdatePtr()));
  CATListValKDNPsnNodeForUpdate& Sorted = UrAccess::Sorted(pRun);
  for (int i = 1; i <= Sorted.Size(); i++) {
    CATUnicodeString usName;
    (void)Sorted[i].GetDocumentFileInformation(nullptr, &usName);
    EXPECT_NE("STALE.CATPart", usName.ConvertToStdString());
  }
}

// A run of the update root alone (as the duplicate command and the nested
// update of a duplicated drawing ask with SetUpdateChildNodes(FALSE)): the
// modified child below the root stays out of what the run writes; the same
// run with its children takes it in.
TEST_F(UpdateRunHidden, ARunOfTheRootAloneLeavesItsModifiedChildrenOut) {
  struct Row {
    const char* pcCase;
    CATBoolean bChildren;
    std::vector<std::string> Written;
  } Rows[] = {
      {"the root alone", FALSE, {"ASM.CATProduct"}},
      {"with its children", TRUE, {"ASM.CATProduct", "LEAF.CATPart"}},
  };
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    Document("ASM.CATProduct")->SetDirty(TRUE);
    Document("LEAF.CATPart")->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun(true, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    spMgr->SetUpdateChildNodes(r.bChildren);
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
    EXPECT_EQ(r.Written, Names(spMgr->GetWriteablePsnNodesForUpdatePtr())) << InfoList();
    EXPECT_TRUE(UrAccess::UploadStarted(Run(spMgr)));
    EndDialog();
    spMgr = NULL_var;
  }
}

// A part renamed since it was loaded: a run of the root writes its father,
// whose document now names a renamed child, although the father itself was
// not changed; the renamed part goes to PDM as a new document.
TEST_F(UpdateRunHidden, TheFatherOfARenamedPartIsWritten) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  CATIProduct_var spLeaf;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document("LEAF.CATPart"), &spLeaf));
  spLeaf->SetPartNumber("LEAF2");
  Document("LEAF.CATPart")->SetDirty(TRUE);
  ASSERT_FALSE(Document("SUB.CATProduct")->IsDirty());
  KDNIUpdatePdmMgr_var spMgr = NewRun(true, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  const std::vector<std::string> Written = Names(spMgr->GetWriteablePsnNodesForUpdatePtr());
  EXPECT_NE(Written.end(), std::find(Written.begin(), Written.end(), "SUB.CATProduct")) << InfoList();
  // The renamed part itself no longer matches the PDM file object of its old
  // part number: it is registered in PDM as a new document, not written over
  // the old file.
  EXPECT_EQ(Written.end(), std::find(Written.begin(), Written.end(), "LEAF.CATPart")) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart"}), Names(spMgr->GetNewPsnNodesForUpdatePtr())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  EXPECT_NE(CATDlgHide, pDialog->GetVisibility()) << "the new document is shown to the user";
  EXPECT_EQ(Written.end(), std::find(Written.begin(), Written.end(), "ASM.CATProduct"))
      << "the root names no renamed child";
  EndDialog();
}

// A drawing in the current window whose document PDM holds already: its
// update synchronises no part (no 2D CATProduct asks for it), unless the
// site updates a drawing's linked files with it.
class UpdateRunDrawingWindow : public UpdateRunHidden, public ::testing::WithParamInterface<bool> {
 protected:
  std::string MoreSettings() const override {
    return UpdateRunHidden::MoreSettings() + (GetParam() ? Setting("UpdateLinkedFiles", "true") : std::string());
  }
};

TEST_P(UpdateRunDrawingWindow, ADrawingInPdmSynchronisesPartsOnlyWithItsLinkedFiles) {
  const bool bUpdateLinkedFiles = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(kUrPdm, kUrCatia, "FA"));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
  CATFrmWindow* pWindow = CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow();
  ASSERT_NE(nullptr, pWindow);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  // The drawing's file object, in the graph and in the load registry.
  CATUnicodeString usObjInfo;
  ASSERT_NO_FATAL_FAILURE(DrawingFileObjectRegistered(&usObjInfo));
  KDNIPdmNode_var spFile;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), usObjInfo, &spFile, FALSE,
                                                           LINK_INFO_DEFAULT));
  ASSERT_TRUE(!!spFile);

  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  ASSERT_NE(nullptr, pRun);
  EXPECT_EQ("ok", ErrorKey(spMgr->DoUpdate())) << InfoList();
  EXPECT_EQ(bUpdateLinkedFiles, !!UrAccess::SyncMgr(pRun)) << InfoList();
  if (!bUpdateLinkedFiles) EXPECT_EQ(std::string::npos, InfoList().find("could not be completed")) << InfoList();
  spMgr = NULL_var;
}

INSTANTIATE_TEST_SUITE_P(LinkedFiles, UpdateRunDrawingWindow, ::testing::Bool());

}  // namespace
