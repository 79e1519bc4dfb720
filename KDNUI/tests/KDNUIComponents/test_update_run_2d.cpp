// The update run on a drawing whose only 3D link is a 2D CATProduct, on a
// structure loaded through the load road against the PDM peer, the marks
// made by the run's own collection: while the run waits for its dialog the
// 2D CATProduct and its children are auxiliary files, each child recording
// whether it was a BOM node, and the product is the session's 2D
// CATProduct; a run closed without its update gives all of it back; a run
// that updates synchronises the drawing's parts (the 2D CATProduct asks for
// it), uploads, and its post-update check turns the children that were BOM
// nodes back into BOM nodes and forgets the 2D CATProduct.

#include <gtest/gtest.h>

#include <string>

#include "CATApplication.h"
#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUpdate2DMarks.h"
#include "KDNUpdateRunSyncMgrStub.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess U2Access;

#define UPD2DRUN_FILE UPDRUN_FILE ", @generation=2"

const char* const kU2Pdm =
    "FT (CATProduct file TWOD.CATProduct, pn=TWOD" UPD2DRUN_FILE ", KdnIs2DCatPrd=true)\n"
    "FT -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPD2DRUN_FILE ")\n"
    "FT -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" UPD2DRUN_FILE ")\n";
const char* const kU2Catia =
    "TWOD.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n"
    "  Other.1 OTHER.CATPart\n";


class UpdateRun2D : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override { return "<updateCatiaLinksInPdm value=\"true\"/>" + m_sMoreSchema; }
  std::string MoreSettings() const override { return m_sSettings; }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kU2Pdm, kU2Catia, "FT"));
    // 2D CATProducts belong to sessions with the BOM part structure.
    ASSERT_NO_FATAL_FAILURE(Session({{"NativeFileAttribute", "native_file"},
                                     {"DeleteOrphanFilesAtUpdate", "false"},
                                     {"UseBomPartStructure", "true"},
                                     {"Use2DCatProduct", "true"}}));
    CATListValCATBaseUnknown_var* pChildren = m_spRoot->GetChildren();
    ASSERT_TRUE(pChildren && pChildren->Size() == 2);
    m_spLeaf = CATIProduct_var((*pChildren)[1])->GetReferenceProduct();
    m_spOther = CATIProduct_var((*pChildren)[2])->GetReferenceProduct();
    delete pChildren;
    ASSERT_TRUE(!!m_spLeaf && !!m_spOther);
    // The other part was an auxiliary file before the run.
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spOther, TRUE, "", FALSE));
    Document("LEAF.CATPart")->SetDirty(TRUE);
    Document("TWOD.CATProduct")->SetDirty(TRUE);
    // The drawing of the 2D CATProduct, alone in the current window.
    CATDocument* pDrawing = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
    pDrawing->AddLink("Downstream", "TWOD.CATProduct");
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D2.CATDrawing").c_str()));
    ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
    KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
    m_pGlobal->m_InfoList.clear();
  }
  void TearDown() override {
    KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
    KDNUpdateRunTest::TearDown();
  }
  // The marks of the 2D CATProduct, of its two children and the session's
  // 2D CATProduct: "aux" for an auxiliary file, the child's record
  // "was-BOM" or "was-aux", "-" for none.
  std::string Marks() const {
    const auto Of = KDNUpdate2DMarks;
    CATIProduct_var spRemembered;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::Get2DCatProduct(&spRemembered));
    return Of(m_spRoot, false) + " | " + Of(m_spLeaf, true) + " " + Of(m_spOther, true) + " | " +
           (!!spRemembered ? spRemembered->GetPartNumber().ConvertToStdString() : std::string("-"));
  }

  CATIProduct_var m_spLeaf, m_spOther;
  std::string m_sMoreSchema, m_sSettings;
};

// The run waits for the user's Update with the marks its collection wrote;
// closed without it, the run leaves the registry as the collection found it
// (the part that was an auxiliary file stays one).
TEST_F(UpdateRun2D, ARunClosedWithoutItsUpdateGivesTheMarksBack) {
  const std::string Before = Marks();
  EXPECT_EQ("- | - aux | -", Before);
  KDNIUpdatePdmMgr_var spMgr = NewRun(true, false);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  ASSERT_TRUE(OpenDialog() != nullptr);
  EXPECT_FALSE(U2Access::UploadStarted(Run(spMgr)));
  EXPECT_EQ("aux | aux,was-BOM aux,was-aux | TWOD", Marks());
  EndDialog();
  spMgr = NULL_var;
  EXPECT_EQ(Before, Marks());
}

// A second run collecting while the first still waits for its dialog finds
// the registry as it was before the first: the waiting run gives its marks
// back first, and the second writes its own.
TEST_F(UpdateRun2D, ANewRunFindsTheRegistryAsTheWaitingOneFoundIt) {
  KDNIUpdatePdmMgr_var spFirst = NewRun(true, false);
  ASSERT_EQ("ok", ErrorKey(spFirst->Execute())) << InfoList();
  KDNIUpdatePdmMgr_var spSecond = NewRun(true, false);
  ASSERT_EQ("ok", ErrorKey(spSecond->Execute())) << InfoList();
  EXPECT_EQ("aux | aux,was-BOM aux,was-aux | TWOD", Marks()) << "recorded from the registry before either run";
  spFirst = NULL_var;
  EXPECT_EQ("aux | aux,was-BOM aux,was-aux | TWOD", Marks()) << "the first run's end changes nothing";
  EndDialog();
  spSecond = NULL_var;
  EXPECT_EQ("- | - aux | -", Marks());
}

// The update of the drawing: the 2D CATProduct the collection remembered
// takes the run through the synchronisation of the drawing's parts, which
// finds the product and its children marked, to the upload; at the end the child that was a BOM node is one again, the one
// that was an auxiliary file stays one, the records are gone and no 2D
// CATProduct is remembered; the product itself stays an auxiliary file.
TEST_F(UpdateRun2D, AnUpdateSynchronisesAndTurnsTheChildrenBackIntoBomNodes) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, true);
  ASSERT_TRUE(!!spMgr);
  // The synchronisation of the drawing's parts: done at once, nothing for
  // the user to answer; it notes what the registry holds when it runs.
  KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(false);
  std::string SeenMarks;
  pSync->m_OnContinue = [this, &SeenMarks] { SeenMarks = Marks(); };
  U2Access::SetSyncMgr(Run(spMgr), KDNISynchronizePartManager_var(pSync));
  pSync->Release();
  ASSERT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_EQ(1, pSync->m_iContinued) << "the drawing's parts are synchronised";
  EXPECT_EQ("aux | aux,was-BOM aux,was-aux | TWOD", SeenMarks);
  EXPECT_TRUE(U2Access::UploadStarted(Run(spMgr)));
  EXPECT_TRUE(U2Access::PostUpdateCheckDone(Run(spMgr)));
  EXPECT_EQ((std::vector<std::string>{"LEAF.CATPart", "TWOD.CATProduct"}),
            Names(&U2Access::Writable(Run(spMgr))));
  EXPECT_EQ("aux | - aux | -", Marks());
  spMgr = NULL_var;
  EXPECT_EQ("aux | - aux | -", Marks()) << "the end of the run undoes nothing";
}


// A run that fails after its collection marked the registry: the site
// checks before the dialog that each written document keeps the file name
// PDM knows it by, and PDM knows the leaf under another. The refusal ends
// the run with the registry as the collection found it, with or without
// the dialog.
class UpdateRun2DCheckFails : public UpdateRun2D {
 protected:
  UpdateRun2DCheckFails() {
    m_sSettings = Setting("PsnReferenceCheck",
                          "CatiaFileNameEqPdmFileName:Checkpoint=BeforePdmSync,PromptStyle=Error");
  }
};

TEST_F(UpdateRun2DCheckFails, AFailedRunLeavesNoMarksBehind) {
  const std::string Before = Marks();
  ASSERT_EQ("- | - aux | -", Before);
  ASSERT_EQ(S_OK, Node("FL")->SetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), CATUnicodeString("LEAF-OLD.CATPart")));
  for (const bool bUseDialog : {true, false}) {
    SCOPED_TRACE(bUseDialog ? "with the dialog" : "at once");
    KDNIUpdatePdmMgr_var spMgr = NewRun(bUseDialog, !bUseDialog);
    ASSERT_TRUE(!!spMgr);
    EXPECT_NE("ok", ErrorKey(spMgr->Execute())) << InfoList();
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(1u, Shown.size());
    EXPECT_NE(std::string::npos, Shown[0].find("LEAF-OLD.CATPart")) << Shown[0];
    EXPECT_FALSE(U2Access::UploadStarted(Run(spMgr)));
    EXPECT_EQ(Before, Marks()) << "undone when the run fails";
    spMgr = NULL_var;
    EndDialog();
    EXPECT_EQ(Before, Marks());
  }
}


// The update of the drawing from its dialog with an asynchronous upload, on
// a site that keeps the former check of 2D CATProducts (the setting
// "LegacyEnable2DProductPreUpdateCheck", the parameter: "true" in any letter
// case) or not (no setting).
class UpdateRun2DAsync : public UpdateRun2D, public ::testing::WithParamInterface<const char*> {
 protected:
  UpdateRun2DAsync() {
    m_sMoreSchema = "<asyncPdmRequest value=\"true\"/>";
    if (GetParam()) m_sSettings = Setting("LegacyEnable2DProductPreUpdateCheck", GetParam());
  }
};

// With the former check the run's post-update check follows the update at
// once, while the upload still runs: the 2D CATProduct's children are BOM
// nodes again and the run's update parameters are gone before the upload
// ends. Without it the upload's end runs the check. It runs once either way.
TEST_P(UpdateRun2DAsync, TheFormerCheckEndsTheRunBeforeTheUploadEnds) {
  const bool bFormerCheck = GetParam() != nullptr;
  m_pPeer->SetResponse("UpdatePdmFileData", "<response><function name=\"updatePdmFileData\"/></response>");
  KDNIUpdatePdmMgr_var spMgr = NewRun(true, false);
  ASSERT_TRUE(!!spMgr);
  KDNUpdateRunSyncMgrStub* pSync = new KDNUpdateRunSyncMgrStub(false);
  U2Access::SetSyncMgr(Run(spMgr), KDNISynchronizePartManager_var(pSync));
  pSync->Release();
  ASSERT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  ASSERT_TRUE(spMgr->AsyncPdmRequestUpload()) << InfoList();
  EXPECT_TRUE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE)) << InfoList();
  EXPECT_EQ(bFormerCheck, U2Access::PostUpdateCheckDone(Run(spMgr)));
  EXPECT_EQ(bFormerCheck ? "aux | - aux | -" : "aux | aux,was-BOM aux,was-aux | TWOD", Marks());
  EXPECT_EQ(bFormerCheck ? "<none>" : "false", Parameter("Versioning"));
  for (int i = 0; i < 50 && KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE); i++) {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunFor(200);
  }
  EXPECT_FALSE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE)) << InfoList();
  EXPECT_TRUE(U2Access::PostUpdateCheckDone(Run(spMgr))) << InfoList();
  EXPECT_EQ("aux | - aux | -", Marks());
  EXPECT_EQ("<none>", Parameter("Versioning"));
}

INSTANTIATE_TEST_SUITE_P(FormerCheck, UpdateRun2DAsync,
                         ::testing::Values(static_cast<const char*>(nullptr), "true", "TRUE"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                           if (!Info.param) return std::string("Off");
                           return std::string(Info.param[0] == 't' ? "On" : "OnInCapitals");
                         });

}  // namespace
