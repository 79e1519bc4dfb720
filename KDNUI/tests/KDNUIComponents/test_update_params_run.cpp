// The update-parameters dialog's run where the host has no road to it: a
// structure whose synchronisation found a broken link, the process check of
// the run, a catalog in the current window when Update is pressed, a
// structure made by duplication, and a release check the user declines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATCatalogModel.h"
#include "CATDlgCheckButton.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmEditor.h"
#include "CATICatalogChapter.h"
#include "CATICatalogDescription.h"
#include "CATIEditor.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

const char* const kUpdRunPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
// The same with the KdnInfo the process check exports of each object.
const char* const kUpdRunCheckedPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ", KdnClass=CATProduct, KdnVersion=1)\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ", KdnClass=CATPart, KdnVersion=1)\n";
const char* const kUpdRunCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class UpdParamsRunTest : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override { return m_sSchema; }
  std::string MoreSettings() const override { return m_sSettings; }
  void TearDown() override {
    for (const char* pcName : {"MoveRelsToCurrent", "ReconnectForDialog"})
      KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter(pcName));
    KDNUpdateRunTest::TearDown();
  }
  // The leaf changed and a run executed up to its dialog; before the run's
  // build, iBeforeBuild may set what the synchronisation found.
  KDNUpdateParamsDialog* Dialog(const std::function<void(KDNESynchronizePartManagerOnSyncPartMgr&)>& iBeforeBuild =
                                    nullptr) {
    CATDocument* pLeaf = Document("LEAF.CATPart");
    EXPECT_NE(nullptr, pLeaf);
    if (!pLeaf) return nullptr;
    pLeaf->SetDirty(TRUE);
    m_spMgr = NewRun();
    if (iBeforeBuild) {
      KDNISynchronizePartManager_var spSync;
      EXPECT_EQ(S_OK, m_spMgr->GetSynchronizePartManagerPtr(&spSync));
      KDNESynchronizePartManagerOnSyncPartMgr* pSync = KDNSyncPartMgrTestAccess::From(spSync);
      EXPECT_NE(nullptr, pSync);
      if (pSync) iBeforeBuild(*pSync);
    }
    EXPECT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
    return OpenDialog();
  }
  std::string m_sSchema;
  std::string m_sSettings;
  KDNIUpdatePdmMgr_var m_spMgr;
};

// The synchronisation found a broken link: with the schema's
// allowBrokenLinkAtNewProduct "false" the dialog opens with the Update
// button insensitive and refuses the update (also a press does nothing);
// the schema's default lets the update go.
TEST_F(UpdParamsRunTest, ABrokenLinkBlocksTheUpdateUnlessTheSchemaAllowsIt) {
  const struct {
    const char* pcAllow;
    bool bBroken;
    bool bBlocked;
  } Cases[] = {{"false", true, true}, {nullptr, true, false}, {"true", true, false}, {"false", false, false}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string(c.pcAllow ? c.pcAllow : "(default)") + (c.bBroken ? ", broken link" : ", no broken link"));
    m_sSchema = c.pcAllow ? std::string("<allowBrokenLinkAtNewProduct value=\"") + c.pcAllow + "\"/>" : "";
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    ASSERT_NO_FATAL_FAILURE(Load(kUpdRunPdm, kUpdRunCatia, "FA"));
    KDNUpdateParamsDialog* pDialog = Dialog([&](KDNESynchronizePartManagerOnSyncPartMgr& Sync) {
      KDNSyncPartMgrTestAccess::BrokenLinks(Sync) = c.bBroken ? TRUE : FALSE;
    });
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(c.bBlocked ? CATDlgDisable : CATDlgEnable, pDialog->GetUpdateButton()->GetSensitivity());
    EXPECT_EQ(c.bBlocked ? KDNUpdateParamsDialog::BUILD_REFUSED : KDNUpdateParamsDialog::BUILD_READY,
              pDialog->GetBuildOutcome());
    if (c.bBlocked) {
      EXPECT_NE(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << "the user cannot press it";
      EXPECT_FALSE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(m_spMgr)));
    }
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// With the setting "PdmUpdateProcessCheck" the final checks of the run go
// into the output and set its result once it has run; without it the result
// is the refresh's. The leaf needs no synchronisation: the check finds it
// recorded after the synchronisation all the same, and reports what the
// server's answer to the file-data update of this fixture leaves (nothing
// recorded for the uploaded file).
TEST_F(UpdParamsRunTest, TheProcessCheckSetsTheResultOfTheRun) {
  for (const bool bProcessCheck : {false, true}) {
    SCOPED_TRACE(bProcessCheck ? "process check" : "no process check");
    m_sSettings = bProcessCheck ? Setting("PdmUpdateProcessCheck", "true") : "";
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    ASSERT_NO_FATAL_FAILURE(Load(kUpdRunCheckedPdm, kUpdRunCatia, "FA"));
    KDNUpdateParamsDialog* pDialog = Dialog();
    ASSERT_NE(nullptr, pDialog);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
    EXPECT_TRUE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(m_spMgr))) << InfoList();
    // The check's findings go into the output and decide the result.
    const std::string Output = pDialog->GetOutputText().ConvertToStdString();
    const bool bFound =
        Output.find("\"LEAF\" (\"LEAF.CATPart\"): nothing was recorded after the PDM update.") != std::string::npos;
    EXPECT_EQ(bProcessCheck, bFound) << Output;
    EXPECT_EQ(Output.find("Problem with processing"), std::string::npos) << Output;
    EXPECT_EQ(bProcessCheck, pDialog->GetResultSetFromDestructingContext() != 0);
    EXPECT_EQ(bFound ? KDNUpdateParamsDialog::RESULT_ERROR : KDNUpdateParamsDialog::RESULT_SUCCESS,
              pDialog->GetShownResultState())
        << Output;
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// Close with the setting "PdmUpdateProcessCheck": the run's destructing
// context learns that the dialog was cancelled, so that its checks stay
// quiet; without the setting, or with another value than "true", the run
// has no destructing context. "True" is read as every part of the run reads
// it: the run gets its destructing context, starts, and its dialog tells it.
TEST_F(UpdParamsRunTest, CloseTellsTheProcessCheckOfTheRun) {
  const struct {
    const char* value;  // nullptr: no setting
    bool bProcessCheck;
  } rows[] = {{nullptr, false}, {"true", true}, {"True", true}, {"false", false}};
  for (const auto& row : rows) {
    const bool bProcessCheck = row.bProcessCheck;
    SCOPED_TRACE(row.value ? row.value : "no setting");
    m_sSettings = row.value ? Setting("PdmUpdateProcessCheck", row.value) : "";
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    ASSERT_NO_FATAL_FAILURE(Load(kUpdRunCheckedPdm, kUpdRunCatia, "FA"));
    KDNUpdateParamsDialog* pDialog = Dialog();
    ASSERT_NE(nullptr, pDialog);
    KDNIPdmUpdCtx_var spDestructing = m_spMgr->GetDestructingContext();
    ASSERT_EQ(bProcessCheck, !!spDestructing);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    if (!!spDestructing) {
      CATUnicodeString usCancel;
      const HRESULT hr = spDestructing->GetAttr("UpdateParamsDialog Cancel", &usCancel);
      CATError::CATCleanLastError();
      EXPECT_EQ(bProcessCheck ? "called" : "(not set)", SUCCEEDED(hr) ? usCancel.ConvertToStdString() : "(not set)");
    }
    EXPECT_TRUE(Boxes().empty());
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// Update pressed while the current window shows a catalog: its descriptions
// of loaded parts get the PDM identifiers of those parts.
TEST_F(UpdParamsRunTest, UpdateRefreshesTheCatalogOfTheCurrentWindow) {
  ASSERT_NO_FATAL_FAILURE(Session({{"CatalogPartIdentifier", "PartId"},
                                   {"CatalogCadIdentifier", "CadId"},
                                   {"UseFloatingCatalogContent", "false"}}));
  ASSERT_NO_FATAL_FAILURE(Load(kUpdRunPdm, kUpdRunCatia, "FA"));
  KDNUpdateParamsDialog* pDialog = Dialog();
  ASSERT_NE(nullptr, pDialog);
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Leaves");
  ASSERT_TRUE(!!spChapter);
  ASSERT_EQ(S_OK, spChapter->AddKeyword("CadId", "String", NULL));
  CATICatalogDescription_var spDescription =
      CATCatalogModel::AddDescription(spChapter, "leaf", "CATPart", "/elsewhere/LEAF.CATPart");
  ASSERT_TRUE(!!spDescription);
  ASSERT_EQ(S_OK, spDescription->SetValueFromString("CadId", "old"));
  CATFrmWindow* pWindow = CATIEditor_var(pCatalog)->GetEditor()->CreateDefaultWindow();
  ASSERT_NE(nullptr, pWindow);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  CATUnicodeString usCad;
  ASSERT_EQ(S_OK, spDescription->GetValueAsString("CadId", usCad));
  EXPECT_EQ("FL", usCad.ConvertToStdString()) << "the leaf's file object";
}

// Update pressed for a structure made by duplicating another (its root knows
// the CAD document it was made from): the run belongs to the duplication;
// an ordinary structure's run does not.
TEST_F(UpdParamsRunTest, AStructureMadeByDuplicationIsUpdatedAsPartOfTheDuplication) {
  for (const bool bDuplicated : {false, true}) {
    SCOPED_TRACE(bDuplicated ? "duplicated" : "not duplicated");
    ASSERT_NO_FATAL_FAILURE(Load(kUpdRunPdm, kUpdRunCatia, "FA"));
    if (bDuplicated) {
      const KDNIPsnNode_var spIPsnNodeOnRoot(m_spRoot);
      ASSERT_TRUE(!!spIPsnNodeOnRoot);
      ASSERT_EQ(S_OK, spIPsnNodeOnRoot->SetOriginatedFrom("FA", "", TRUE));
    }
    KDNUpdateParamsDialog* pDialog = Dialog();
    ASSERT_NE(nullptr, pDialog);
    const KDNIPdmUpdCtx_var spIPdmUpdCtx = pDialog->GetPdmUpdateContextIntf();
    ASSERT_TRUE(!!spIPdmUpdCtx);
    EXPECT_FALSE(spIPdmUpdCtx->IsInDuplicateProcess()) << "not before Update is pressed";
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(bDuplicated, spIPdmUpdCtx->IsInDuplicateProcess() != FALSE);
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// A run that ends before the update (only read-only design tables were
// modified and a new version was asked for) tells why and gives the
// controls back: the user unchecks Versioning and presses Update again,
// which then updates.
TEST_F(UpdParamsRunTest, ARunEndedBeforeTheUpdateGivesTheControlsBack) {
  ASSERT_NO_FATAL_FAILURE(Load(kUpdRunPdm, kUpdRunCatia, "FA"));
  KDNUpdateParamsDialog* pDialog = Dialog();
  ASSERT_NE(nullptr, pDialog);
  ASSERT_NE(nullptr, pDialog->GetVersioningButton());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), true)) << CATDlgWidgetDriver::LastError();
  KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SetOnlyReadOnlyDesignTables(Run(m_spMgr), true);
  (void)CATDlgNotifyDriver::TakeShownBoxes();

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ("The modified design tables could not be uploaded.", Shown[0].text.ConvertToStdString());
  EXPECT_FALSE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(m_spMgr)));
  EXPECT_EQ(CATDlgEnable, pDialog->GetVersioningButton()->GetSensitivity());
  EXPECT_EQ(CATDlgEnable, pDialog->GetUpdateButton()->GetSensitivity());

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), false)) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(m_spMgr))) << InfoList();
  EndDialog();
  m_spMgr = NULL_var;
}

// The leaf was written by an older CATIA and the user declines to update it:
// the run ends before the update with the cancel line in the output and a
// warning as its result; nothing is uploaded and no update parameter is
// written. Accepting lets the update go.
TEST_F(UpdParamsRunTest, ADeclinedReleaseCheckEndsTheRunWithAWarning) {
  m_sSchema = "<checkAuthoringToolVersion value=\"true\"/>";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  ASSERT_NO_FATAL_FAILURE(Load(kUpdRunPdm, kUpdRunCatia, "FA"));
  ASSERT_NO_FATAL_FAILURE(Session({{"AuthoringToolVersionAttr", "KdnCatiaRelease"}}));
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node("FA"))->SetStringAttributeValue("KdnCatiaRelease", "V5R36"));
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node("FL"))->SetStringAttributeValue("KdnCatiaRelease", "V5R9"));
  for (const bool bAccepted : {false, true}) {
    SCOPED_TRACE(bAccepted ? "accepted" : "declined");
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter("CreateParts"));
    KDNUpdateParamsDialog* pDialog = Dialog();
    ASSERT_NE(nullptr, pDialog);
    (void)CATDlgNotifyDriver::TakeShownBoxes();
    CATDlgNotifyDriver::QueueAnswer(bAccepted ? CATDlgNotifyDriver::Yes : CATDlgNotifyDriver::No);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(1u, Shown.size()) << "the release question";
    EXPECT_EQ(bAccepted, KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(m_spMgr))) << InfoList();
    const std::string Output = pDialog->GetOutputText().ConvertToStdString();
    EXPECT_EQ(!bAccepted, Output.find("The PDM update was cancelled.") != std::string::npos) << Output;
    if (!bAccepted) {
      EXPECT_EQ(KDNUpdateParamsDialog::RESULT_WARNING, pDialog->GetResultState());
      EXPECT_FALSE(KDNGlobVarsUtil::UpdateParameterIsSet("CreateParts")) << "no update parameter written";
    }
    EndDialog();
    m_spMgr = NULL_var;
    CATDlgNotifyDriver::Reset();
  }
  KDNGlobVarsUtil::SetCatiaInformation(5, 0, 0, 0, "");
}

// Close after the synchronisation: the products of the part being
// synchronised forget why they were to be synchronised, a duplicate's mark
// included, so that a later update does not take them for a duplicate.
TEST_F(UpdParamsRunTest, CloseForgetsWhyThePartWasToBeSynchronised) {
  ASSERT_NO_FATAL_FAILURE(Load(kUpdRunPdm, kUpdRunCatia, "FA"));
  const KDNIPsnNode_var spIPsnNodeOnRoot(m_spRoot);
  ASSERT_TRUE(!!spIPsnNodeOnRoot);
  ASSERT_EQ(S_OK, spIPsnNodeOnRoot->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE));
  const auto Reasons = [&spIPsnNodeOnRoot]() {
    CATBoolean bDirty = FALSE, bSync = FALSE;
    unsigned int uiReasons = 0;
    EXPECT_EQ(S_OK, spIPsnNodeOnRoot->GetUpdateStatus(&bDirty, &bSync, &uiReasons));
    return uiReasons;
  };
  KDNUpdateParamsDialog* pDialog = Dialog();
  ASSERT_NE(nullptr, pDialog);
  ASSERT_NE(0u, Reasons() & KDN_SYNC_REASON_DUPLICATE) << "the mark is kept until the dialog ends";
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(0u, Reasons());
  EndDialog();
  m_spMgr = NULL_var;
}

}  // namespace
