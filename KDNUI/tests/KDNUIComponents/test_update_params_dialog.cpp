// The update-parameters dialog of a run on a loaded structure: its job list
// with every column of a node's line, its option check buttons and what they
// tell the run, the Update button that runs the update with the options
// chosen, the Close button, the output with the jobs' messages and Result
// cells, the information list's messages and failed uploads, the result
// area, the retry offer, the selection of a line and the column widths; the
// load registry's marks after the dialog was built; a refused build.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "CATCSO.h"
#include "CATDlgCheckButton.h"
#include "CATDlgEditor.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "CATMsgCatalog.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDocUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNSyncReason.h"
#include "KDNISynchronizePartManager.h"
#include "KDNSynchronizePartState.h"
#include "KDNInfoListDialog.h"
#include "KDNLoadManager.h"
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
  // The fixture's part classes, the choice of the part class offered when
  // m_bSelectPartClass is set.
  std::string Switches() const override {
    std::string Xml = KDNUpdateRunTest::Switches();
    const std::string PartClasses = "<partClasses baseClassName=\"Part\"";
    const size_t iAt = Xml.find(PartClasses);
    if (m_bSelectPartClass && iAt != std::string::npos)
      Xml.insert(iAt + PartClasses.size(), " selectPartClassName=\"true\"");
    return Xml;
  }
  std::string MoreSettings() const override { return m_sSettings; }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    EndDialog();
    if (m_pInfoList) {
      m_pGlobal->m_pInfoListDialog = nullptr;
      m_pInfoList->RequestDelayedDestruction();
      CATCommandSelector::DestroyPending();
      m_pInfoList = nullptr;
    }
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
  // A real information list for the dialog to read.
  KDNInfoListDialog* InfoListDialog() {
    if (!m_pInfoList) {
      m_pInfoList = new KDNInfoListDialog();
      m_pGlobal->m_pInfoListDialog = m_pInfoList;
    }
    return m_pInfoList;
  }
  // The line of the document's job.
  static int RowOf(KDNUpdateParamsDialog* pDialog, const char* pcFile) {
    CATDlgMultiList* pList = pDialog->GetJobMultiList();
    for (int iRow = 0; iRow < pList->GetLineCount(); iRow++)
      if (Cell(pList, iRow, 0) == pcFile) return iRow;
    return -1;
  }
  // The product node of the job line.
  static KDNIPsnNode_var JobNode(KDNUpdateParamsDialog* pDialog, int iRow) {
    CATListValKDNPsnNodeForUpdate Nodes;
    EXPECT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
    CATIProduct_var spProduct;
    if (iRow < 0 || iRow >= Nodes.Size() || FAILED(Nodes[iRow + 1].GetPsnNode(&spProduct))) return NULL_var;
    return KDNIPsnNode_var(spProduct);
  }
  // The server's mark iMark set to bValue on the PDM part of the job line.
  static void MarkJobsPart(KDNUpdateParamsDialog* pDialog, int iRow, const char* iMark, bool bValue) {
    KDNILinkToKdn_var spLink(JobNode(pDialog, iRow));
    ASSERT_TRUE(!!spLink);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spRel;
    KDNIPdmObjNode_var spPart, spFile;
    ASSERT_EQ(S_OK, spLink->CorrespondingPdmNodesExist(&bExist, &spRel, &spPart, &spFile));
    ASSERT_TRUE(bExist && !!spPart);
    ASSERT_EQ(S_OK, KDNIPdmNode_var(spPart)->SetKdnInfoAttr(iMark, bValue ? TRUE : FALSE));
  }
  // The job line's file counted as uploaded under its name.
  void MarkJobUploaded(KDNUpdateParamsDialog* pDialog, int iRow, const char* pcFile) {
    CATListValKDNPsnNodeForUpdate Nodes;
    ASSERT_EQ(S_OK, pDialog->GetNodesInJobMultiList(&Nodes));
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue(pcFile, Nodes[iRow + 1], m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr()));
  }
  static std::string Output(KDNUpdateParamsDialog* pDialog) { return pDialog->GetOutputText().ConvertToStdString(); }
  static std::string UpdInfo(KDNUpdateParamsDialog* pDialog, const char* pcName) {
    CATBoolean bFound = FALSE;
    KDNIPdmUpdCtx_var spCtx = pDialog->GetPdmUpdateContextIntf();
    return !spCtx ? "(no context)" : spCtx->GetUpdInfoAttrVal(pcName, &bFound).ConvertToStdString();
  }
  std::string m_sSwitches;
  std::string m_sSettings;
  bool m_bSelectPartClass = false;
  KDNIUpdatePdmMgr_var m_spMgr;
  KDNInfoListDialog* m_pInfoList = nullptr;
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
  const HRESULT hrNoList = pDialog->GetNodesInJobMultiList(nullptr);
  EXPECT_TRUE(FAILED(hrNoList));
  CATError* pNoList = CATError::CATGetLastError(hrNoList);
  ASSERT_NE(nullptr, pNoList);
  EXPECT_NE(std::string::npos, pNoList->GetNLSMessage().ConvertToStdString().find("pNodesInJobMultiList != NULL"))
      << pNoList->GetNLSMessage().ConvertToStdString();
  pNoList->Release();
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

// Every option shown: each button four columns after the one before, its
// label in the cell to its left and a hidden spacer between two options.
// Options not offered are hidden and insensitive and take no column. Where
// the schema lets the part class be picked, a product in the window always
// gets its part: CreateParts is not offered and the run is told to create
// parts.
TEST_F(UpdParamsDialogTest, ShownOptionsSitFourColumnsApart) {
  const std::string All =
      "<showReconnectAtUpdate value=\"true\"/><showUnlockAfterUpdate value=\"true\"/>"
      "<showCreatePartsAtUpdate value=\"true\"/>";
  struct Case {
    std::string sSwitches;
    bool bSelectPartClass;
    std::vector<int> ButtonColumns, SpacerColumns;  // shown options, in order
    bool bCreatePartsShown, bRunCreatesParts;
  } const Cases[] = {
      {"", false, {2, 6}, {3}, false, false},
      {All, false, {2, 6, 10, 14, 18}, {3, 7, 11, 15}, true, false},
      {All, true, {2, 6, 10, 14}, {3, 7, 11}, false, true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.sSwitches + (c.bSelectPartClass ? " with the part class picked" : ""));
    m_sSwitches = c.sSwitches;
    m_bSelectPartClass = c.bSelectPartClass;
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    CATDlgCheckButton* const Buttons[] = {pDialog->GetVersioningButton(), pDialog->GetMoveRelsToCurrentButton(),
                                          pDialog->GetReconnectAtUpdateButton(), pDialog->GetUnlockAfterUpdateButton(),
                                          pDialog->GetCreatePartsButton()};
    std::vector<int> Shown;
    for (CATDlgCheckButton* pButton : Buttons) {
      ASSERT_NE(nullptr, pButton);
      SCOPED_TRACE(pButton->GetName().CastToCharPtr());
      if (pButton->GetVisibility() == CATDlgShow) {
        Shown.push_back(pButton->GetGridConstraints().column);
      } else {
        EXPECT_EQ(CATDlgDisable, pButton->GetSensitivity()) << "an option not offered cannot change";
      }
    }
    EXPECT_EQ(c.ButtonColumns, Shown);
    EXPECT_EQ(c.bCreatePartsShown ? CATDlgShow : CATDlgHide, Buttons[4]->GetVisibility());
    EXPECT_EQ(c.bRunCreatesParts, UpdParamsAccess::CreatePartAtUpdate(Run(m_spMgr)));
    // The labels and the hidden spacers of the footer's option row.
    CATDialog* pRow = Buttons[0]->GetFather();
    ASSERT_NE(nullptr, pRow);
    std::vector<int> Labels, Spacers;
    for (int i = 1; i <= pRow->GetChildCount(); i++) {
      CATDialog* pChild = pRow->GetChildFromChildNumber(i);
      const std::string Name = pChild ? pChild->GetName().CastToCharPtr() : "";
      if (Name == "123") {
        EXPECT_EQ(CATDlgHide, pChild->GetVisibility());
        Spacers.push_back(pChild->GetGridConstraints().column);
      } else if (Name.size() > 5 && Name.compare(Name.size() - 5, 5, "Label") == 0 &&
                 pChild->GetVisibility() == CATDlgShow) {
        Labels.push_back(pChild->GetGridConstraints().column + 1);
      }
    }
    std::sort(Labels.begin(), Labels.end());
    EXPECT_EQ(c.ButtonColumns, Labels) << "each label sits left of its button";
    EXPECT_EQ(c.SpacerColumns, Spacers);
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// A part in the window whose reference already names its part type (where
// the part class is picked): CreateParts is checked and cannot be changed,
// and the run is told to create the part.
TEST_F(UpdParamsDialogTest, APartWhoseReferenceNamesItsPartTypeGetsItsPart) {
  m_sSwitches = "<showCreatePartsAtUpdate value=\"true\"/>";
  m_bSelectPartClass = true;
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  Load("FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n", "LEAF.CATPart\n", "FL");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(CATIProduct_var(m_spRoot), "AdditionalPdmPartTypeForNonBom",
                                                     "Component", FALSE, TRUE));
  CATDocument* pDocument = Document("LEAF.CATPart");
  ASSERT_NE(nullptr, pDocument);
  pDocument->SetDirty(TRUE);
  m_spMgr = NewRun();
  EXPECT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  CATDlgCheckButton* pCreateParts = pDialog->GetCreatePartsButton();
  ASSERT_NE(nullptr, pCreateParts);
  EXPECT_EQ(CATDlgShow, pCreateParts->GetVisibility());
  EXPECT_EQ(CATDlgCheck, pCreateParts->GetState());
  EXPECT_EQ(CATDlgDisable, pCreateParts->GetSensitivity());
  EXPECT_TRUE(UpdParamsAccess::CreatePartAtUpdate(Run(m_spMgr)));
}

// The job list's column widths are resources of the dialog: a width
// installed beside its texts is used, "0" hides the column, a column
// without one keeps the list's width; the BOM type column is hidden outside
// a BOM with non-BOM 3D documents, whatever its resource says. The Result
// column takes its resource again when a column is activated.
TEST_F(UpdParamsDialogTest, TheJobListsColumnWidthsAreTheDialogsResources) {
  char acFolder[] = "/tmp/kdn_updwidths_XXXXXX";
  ASSERT_NE(mkdtemp(acFolder), nullptr);
  const std::string Folder = acFolder;
  kdn_test::WriteFile(Folder + "/KDNUpdateParamsDialog.CATRsc",
                      "JobMultiList.ColumnWidth1 = \"25\";\nJobMultiList.ColumnWidth3 = \"0\";\n"
                      "JobMultiList.ColumnWidth7 = \"9\";\nJobMultiList.ColumnWidth9 = \"14\";\n");
  kdn_test::EnvGuard Env;
  Env.Set("CATMsgCatalogPath", Folder + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  CATMsgCatalog::ResetCache();
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  EXPECT_EQ(25, pList->GetColumnTextWidth(0)) << "JobMultiList.ColumnWidth1";
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(2)) << "JobMultiList.ColumnWidth3";
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(6)) << "the BOM type column";
  EXPECT_EQ(14, pList->GetColumnTextWidth(8)) << "JobMultiList.ColumnWidth9";
  const int iResultWidth = pList->GetColumnTextWidth(9);
  for (int iColumn : {0, 1, 8, 9}) EXPECT_EQ(CATDlgShow, pList->GetColumnVisibility(iColumn)) << iColumn;
  pDialog->ResetResultColumnWidth(nullptr, nullptr, nullptr);
  EXPECT_EQ(14, pList->GetColumnTextWidth(9));
  EXPECT_NE(14, iResultWidth) << "the Result column has no width of its own at the build";
  EndDialog();
  Env.Restore();
  CATMsgCatalog::ResetCache();
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
}

// One update-parameters dialog is current: a second one asks the first to
// go and stays the current one once the first has gone. Before its build a
// dialog has no Update button to disable.
TEST_F(UpdParamsDialogTest, ASecondDialogReplacesTheFirst) {
  KDNUpdateParamsDialog* pFirst = new KDNUpdateParamsDialog(KDNIPdmUpdCtx_var());
  KDNUpdateParamsDialog* pSecond = new KDNUpdateParamsDialog(KDNIPdmUpdCtx_var());
  EXPECT_TRUE(pFirst->IsBeingDestroyed());
  EXPECT_FALSE(pSecond->IsBeingDestroyed());
  KDNUpdateParamsDialog* pCurrent = nullptr;
  ASSERT_EQ(S_OK, KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pCurrent));
  EXPECT_EQ(pSecond, pCurrent);
  CATCommandSelector::DestroyPending();
  ASSERT_EQ(S_OK, KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pCurrent));
  EXPECT_EQ(pSecond, pCurrent);
  pSecond->DisableUpdateButton();
  pSecond->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  // None open: the lookup fails and leaves the caller's pointer alone.
  pCurrent = nullptr;
  EXPECT_TRUE(FAILED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pCurrent)));
  EXPECT_EQ(nullptr, pCurrent);
  EXPECT_EQ(nullptr, CATError::CATGetLastError(E_FAIL));
  EXPECT_TRUE(FAILED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(nullptr)));
  CATError::CATCleanLastError();
}

// When the dialog goes, CATIA's selection is emptied only where the schema
// says "RemovePsnSelectionAfterUpdate" is "true".
TEST_F(UpdParamsDialogTest, TheSelectionGoesWithTheDialogOnlyWhereTheSchemaSaysSo) {
  const struct {
    const char* pcValue;  // null: no setting
    bool bEmptied;
  } Cases[] = {{nullptr, false}, {"false", false}, {"yes", false}, {"true", true}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcValue ? c.pcValue : "(none)");
    m_sSettings = c.pcValue ? Setting("RemovePsnSelectionAfterUpdate", c.pcValue) : "";
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    CATCSO* pCSO = nullptr;
    ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentCSO(&pCSO));
    ASSERT_NE(nullptr, pCSO);
    pCSO->Empty();
    const CATBaseUnknown_var spSelected(m_spRoot);
    pCSO->AddElement(spSelected);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
    CATCommandSelector::DestroyPending();
    EXPECT_EQ(nullptr, OpenDialog());
    EXPECT_EQ(c.bEmptied ? 0 : 1, pCSO->GetSize());
    pCSO->Empty();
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
  m_sSwitches = "<showReconnectAtUpdate value=\"true\"/><showUnlockAfterUpdate value=\"true\"/>"
                "<showCreatePartsAtUpdate value=\"true\"/>";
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
  // With flexible item information the server decides: "check" whatever
  // the choice.
  ASSERT_NO_FATAL_FAILURE(Session({{"ClaimedIsNewGenAttr", "is_new_gen"}}));
  for (bool bChecked : {true, false}) {
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), bChecked));
    EXPECT_EQ("check", NewVersionMark("FL")) << bChecked;
  }
  ASSERT_NO_FATAL_FAILURE(Session({}));

  EXPECT_FALSE(m_spMgr->GetReconnectAtUpdate());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetReconnectAtUpdateButton(), true));
  EXPECT_TRUE(m_spMgr->GetReconnectAtUpdate());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetUnlockAfterUpdateButton(), true));
  EXPECT_TRUE(m_spMgr->GetUnlockAfterUpdate());
  ASSERT_NE(nullptr, pDialog->GetCreatePartsButton());
  for (bool bChecked : {true, false}) {
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetCreatePartsButton(), bChecked))
        << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(bChecked, UpdParamsAccess::CreatePartAtUpdate(Run(m_spMgr))) << bChecked;
  }
  EXPECT_TRUE(Boxes().empty());
  // A title asked for no button is refused, naming the button.
  const HRESULT hrNoButton = pDialog->UpdateCheckButtonTitle("Versioning", nullptr);
  EXPECT_TRUE(FAILED(hrNoButton));
  CATError* pNoButton = CATError::CATGetLastError(hrNoButton);
  ASSERT_NE(nullptr, pNoButton);
  EXPECT_NE(std::string::npos, pNoButton->GetNLSMessage().ConvertToStdString().find("pDlgCheckButton != NULL"))
      << pNoButton->GetNLSMessage().ConvertToStdString();
  pNoButton->Release();
  CATError::CATCleanLastError();
}

// The Update button runs the update with the options chosen: the update
// parameters are written, the options can no longer change, the upload
// starts once, and the Result column is laid out again for its results.
TEST_F(UpdParamsDialogTest, UpdateRunsTheUpdateWithTheOptionsChosen) {
  m_sSwitches = "<showReconnectAtUpdate value=\"true\"/>";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  EXPECT_FALSE(UpdParamsAccess::UploadStarted(Run(m_spMgr)));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), true));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetReconnectAtUpdateButton(), true));
  // Columns the user changed before the run.
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  pList->SetColumnTextWidth(9, 3);
  pList->SetColumnVisibility(10, CATDlgShow);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(UpdParamsAccess::UploadStarted(Run(m_spMgr))) << InfoList();
  // The results are shown in the Result column as the dialog laid it out.
  EXPECT_EQ(12, pList->GetColumnTextWidth(9));
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(10));
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(11));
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
// reconnect parameters, both of them.
TEST_F(UpdParamsDialogTest, CloseEndsTheDialogWithoutAnUpdate) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("ReconnectForDialog", "true", "test"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Reconnected", "true", "test"));
  // The nodes of the part being synchronised forget why they were to be
  // synchronised (a duplicate's status too).
  KDNISynchronizePartManager_var spSyncMgr;
  ASSERT_EQ(S_OK, m_spMgr->GetSynchronizePartManagerPtr(&spSyncMgr));
  ASSERT_TRUE(!!spSyncMgr);
  KDNSynchronizePartState* pState = nullptr;
  ASSERT_EQ(S_OK, spSyncMgr->GetCurrentSynchronizePartStatePtr(&pState, FALSE, "test"));
  ASSERT_NE(nullptr, pState);
  const KDNIPsnNode_var spMain(pState->GetProductOnMainPsnNode());
  ASSERT_TRUE(!!spMain);
  ASSERT_EQ(S_OK, spMain->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE));
  CATBoolean bSyncNecessary = FALSE;
  ASSERT_EQ(S_OK, spMain->GetUpdateStatus(nullptr, &bSyncNecessary, nullptr));
  ASSERT_TRUE(bSyncNecessary);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  ASSERT_EQ(S_OK, spMain->GetUpdateStatus(nullptr, &bSyncNecessary, nullptr));
  EXPECT_FALSE(bSyncNecessary);
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(nullptr, OpenDialog());
  EXPECT_FALSE(UpdParamsAccess::UploadStarted(Run(m_spMgr)));
  EXPECT_EQ("<none>", Parameter("ReconnectForDialog"));
  EXPECT_EQ("<none>", Parameter("Reconnected"));
}

// Close after a failed upload: the document of the failed file counts as
// modified again, so that the next update takes it; the others stay as
// they are.
TEST_F(UpdParamsDialogTest, CloseMarksTheDocumentOfAFailedUploadModified) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  KDNInfoListDialog* pInfoList = InfoListDialog();
  pInfoList->Empty();
  ASSERT_EQ(S_OK, pInfoList->AddFileUploadFailed("LEAF.CATPart", ""));
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
  ASSERT_EQ(1, pDialog->GetFilesUploadFailed().Size());
  CATDocument* pLeaf = Document("LEAF.CATPart");
  CATDocument* pSub = Document("SUB.CATProduct");
  ASSERT_TRUE(pLeaf && pSub);
  pLeaf->SetDirty(FALSE);
  pSub->SetDirty(FALSE);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetCloseButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_TRUE(pLeaf->IsDirty()) << "the failed file is uploaded again next time";
  EXPECT_FALSE(pSub->IsDirty()) << "only the failed file";
  CATCommandSelector::DestroyPending();
}

// The check that ends a run gives the open dialog the run's result: success
// when no job line reads a warning or an error, the worst of them else.
TEST_F(UpdParamsDialogTest, TheEndOfARunGivesTheOpenDialogItsResult) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_NOT_SET, pDialog->GetResultState());
  EXPECT_EQ("ok", ErrorKey(m_spMgr->DoPostUpdateCheck())) << InfoList();
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_SUCCESS, pDialog->GetResultState()) << InfoList();
  EXPECT_NE("", pDialog->GetResultIconName().ConvertToStdString());
  EXPECT_EQ(pDialog, OpenDialog()) << "the dialog stays for the results";
}

// An information list shown with errors makes the Update button of the open
// update-parameters dialog insensitive; warnings alone leave it as it is.
TEST_F(UpdParamsDialogTest, AnInformationListShownWithErrorsDisablesUpdate) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_NE(nullptr, pDialog->GetUpdateButton());
  KDNInfoListDialog* pInfoList = InfoListDialog();
  ASSERT_EQ(S_OK, pInfoList->Build());
  pInfoList->Empty();
  ASSERT_EQ(S_OK, pInfoList->AddMessage("only a warning", KDN_MESSAGE_TYPE_WARNING));
  pInfoList->Show();
  EXPECT_EQ(static_cast<CATULong>(CATDlgEnable), pDialog->GetUpdateButton()->GetSensitivity());
  ASSERT_EQ(S_OK, pInfoList->AddMessage("an error", KDN_MESSAGE_TYPE_ERROR));
  pInfoList->Show();
  EXPECT_EQ(static_cast<CATULong>(CATDlgDisable), pDialog->GetUpdateButton()->GetSensitivity());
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
  // A text is shown as it stands: one read from a response is decoded already.
  Messages.Append(KDNPdmMessage("R&amp;D &lt;2&gt;", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  ASSERT_EQ(S_OK, pDialog->AddMessages(Messages, &bWarnings, &bErrors));
  EXPECT_TRUE(bErrors);
  EXPECT_FALSE(bWarnings) << "errors, else warnings";
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
  EXPECT_EQ("first line\ninfo\nbad\ncareful\nR&amp;D &lt;2&gt;", pDialog->GetOutputText().ConvertToStdString());

  // A type the dialog does not know is written and otherwise passed over.
  Messages.RemoveAll();
  Messages.Append(KDNPdmMessage("odd", static_cast<KDNPdmMessageType>(7)));
  ASSERT_EQ(S_OK, pDialog->AddMessages(Messages, &bWarnings, &bErrors));
  EXPECT_FALSE(bWarnings || bErrors);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_SUCCESS, pDialog->GetShownResultState());

  Messages.RemoveAll();
  Messages.Append(KDNPdmMessage("kept", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  Messages.Append(KDNPdmMessage("never", KDN_PDM_MESSAGE_TYPE_INVALID));
  bWarnings = bErrors = TRUE;
  EXPECT_EQ(kdn_test::kAssertionFailed + "MessageType != KDN_PDM_MESSAGE_TYPE_INVALID",
            kdn_test::ErrorKeyAndFirst(pDialog->AddMessages(Messages, &bWarnings, &bErrors)));
  CATError::CATCleanLastError();
  EXPECT_FALSE(bWarnings || bErrors);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_SUCCESS, pDialog->GetShownResultState()) << "the state stays as it was";
  EXPECT_EQ("first line\ninfo\nbad\ncareful\nR&amp;D &lt;2&gt;\nodd\nkept", pDialog->GetOutputText().ConvertToStdString());

  // A refresh that empties the messages only appends: nothing written goes.
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE));
  EXPECT_EQ("first line\ninfo\nbad\ncareful\nR&amp;D &lt;2&gt;\nodd\nkept", pDialog->GetOutputText().ConvertToStdString());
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
  CATCommandSelector::DestroyPending();

  // A dialog without an update run says nothing of synchronise operations:
  // the refresh leaves the value it was given.
  KDNUpdateParamsDialog* pWithoutRun = new KDNUpdateParamsDialog(KDNIPdmUpdCtx_var());
  ASSERT_TRUE(Steps.UpdateParamsDialogIsOpen());
  for (const bool bGiven : {true, false}) {
    bSyncPerformed = bGiven;
    ASSERT_EQ(S_OK, Steps.UpdateUpdateParamsDialog(&bWarnings, &bErrors, &bSyncPerformed, false, true));
    EXPECT_EQ(bGiven, bSyncPerformed);
  }
  pWithoutRun->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
}

// A node's own line: file, part number, the session user as the
// one who may edit it, the BOM type, the state, the operation with its
// pending actions (none: a blank), no result and no trace line yet.
TEST_F(UpdParamsDialogTest, EachNodesLineShowsItsColumns) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  const int iRow = RowOf(pDialog, "LEAF.CATPart");
  ASSERT_LE(0, iRow);
  CATUnicodeString usUser;
  (void)KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE);
  EXPECT_EQ("LEAF", Cell(pList, iRow, 1));
  EXPECT_EQ(usUser.ConvertToStdString(), Cell(pList, iRow, 4));
  EXPECT_EQ("Non-BOM", Cell(pList, iRow, 6));
  EXPECT_EQ("Modified", Cell(pList, iRow, 7));
  EXPECT_EQ("Update ", Cell(pList, iRow, 8));
  EXPECT_EQ("", Cell(pList, iRow, 9));
  EXPECT_EQ("-1", Cell(pList, iRow, 10));
  EXPECT_EQ(std::to_string(iRow + 1), Cell(pList, iRow, 11));
  EXPECT_EQ(KDNUpdateParamsDialog::BUILD_READY, pDialog->GetBuildOutcome());
}

// Nothing reads success before an upload: a refresh after the build leaves
// the Result cells empty and the result area neutral.
TEST_F(UpdParamsDialogTest, NothingReadsSuccessBeforeTheUpload) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart", "SUB.CATProduct"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE));
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  for (int iRow = 0; iRow < pList->GetLineCount(); iRow++) EXPECT_EQ("", Cell(pList, iRow, 9)) << iRow;
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_NOT_SET, pDialog->GetShownResultState());
  EXPECT_EQ("", pDialog->GetStatusText().ConvertToStdString());
  EXPECT_EQ("", pDialog->GetResultIconName().ConvertToStdString());
}

// A job the server passes over (its part a reconnected standard part)
// reads skipped until its file is uploaded; an uploaded file reads success
// whatever its marks, and a row that reads an error keeps it.
TEST_F(UpdParamsDialogTest, AJobThePdmPassesOverReadsSkippedUntilItsFileIsUploaded) {
  const struct {
    const char* pcName;
    const char* pcMark;
    bool bValue;
    const char* pcCell;
  } Cases[] = {
      {"not reconnected", "KdnReconnectedStd", false, ""},
      {"reconnected standard part", "KdnReconnectedStd", true, "Skipped"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcName);
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    const int iRow = RowOf(pDialog, "LEAF.CATPart");
    ASSERT_LE(0, iRow);
    ASSERT_NO_FATAL_FAILURE(MarkJobsPart(pDialog, iRow, c.pcMark, c.bValue));
    CATDlgMultiList* pList = pDialog->GetJobMultiList();
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ(c.pcCell, Cell(pList, iRow, 9));

    // Uploaded: success.
    ASSERT_NO_FATAL_FAILURE(MarkJobUploaded(pDialog, iRow, "LEAF.CATPart"));
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ("Success", Cell(pList, iRow, 9));

    // A row judged an error keeps it, uploaded or not.
    pList->SetColumnItem(9, "Error", iRow, CATDlgDataModify);
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ("Error", Cell(pList, iRow, 9));
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// Every refresh shows what changed since the last one: a job skipped after
// a refresh reads skipped at the next, a mark the server set after a refresh
// too, and a skipped job whose file was then uploaded reads success.
TEST_F(UpdParamsDialogTest, EachRefreshShowsAJobsChangedState) {
  const struct {
    const char* pcName;
    bool bSkip;  // skipped at the update, else the server's mark
  } Cases[] = {{"skipped at the update", true}, {"passed over by the server", false}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcName);
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    const int iRow = RowOf(pDialog, "LEAF.CATPart");
    ASSERT_LE(0, iRow);
    CATDlgMultiList* pList = pDialog->GetJobMultiList();
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    ASSERT_EQ("", Cell(pList, iRow, 9));

    KDNIPsnNode_var spNode = JobNode(pDialog, iRow);
    ASSERT_TRUE(!!spNode);
    if (c.bSkip) {
      ASSERT_EQ(S_OK, spNode->SetSkippedAtUpdate(TRUE));
    } else {
      ASSERT_NO_FATAL_FAILURE(MarkJobsPart(pDialog, iRow, "KdnReconnectedStd", true));
    }
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ("Skipped", Cell(pList, iRow, 9));
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ("Skipped", Cell(pList, iRow, 9)) << "a refresh with nothing changed keeps the row";

    ASSERT_NO_FATAL_FAILURE(MarkJobUploaded(pDialog, iRow, "LEAF.CATPart"));
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ("Success", Cell(pList, iRow, 9));
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// A job's messages go under its line, each on one line, closed by a line of
// one blank; the line's trace start is where they begin; its Result cell
// and the run's verdict follow the worst of them; they are written once; a
// later milder block never makes the line read better.
TEST_F(UpdParamsDialogTest, AJobsMessagesGoUnderItsLineAndJudgeIt) {
  const struct {
    const char* pcName;
    std::vector<KDNPdmMessageType> Types;
    const char* pcCell;
    int iVerdict;
  } Cases[] = {
      {"information", {KDN_PDM_MESSAGE_TYPE_INFORMATION}, "Success", KDNUpdateParamsDialog::RESULT_SUCCESS},
      {"warning", {KDN_PDM_MESSAGE_TYPE_INFORMATION, KDN_PDM_MESSAGE_TYPE_WARNING}, "Warning",
       KDNUpdateParamsDialog::RESULT_WARNING},
      {"error", {KDN_PDM_MESSAGE_TYPE_WARNING, KDN_PDM_MESSAGE_TYPE_ERROR}, "Error",
       KDNUpdateParamsDialog::RESULT_ERROR},
  };
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  const int iRow = RowOf(pDialog, "LEAF.CATPart");
  KDNIPsnNode_var spNode = JobNode(pDialog, iRow);
  ASSERT_TRUE(!!spNode);
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcName);
    CATListValKDNPdmMessage Messages;
    for (KDNPdmMessageType Type : c.Types) Messages.Append(KDNPdmMessage("first\nsecond", Type));
    ASSERT_EQ(S_OK, spNode->AddMessagesFromPdm(Messages));
    const std::string sBefore = Output(pDialog);
    const int iStart = sBefore.empty() ? 0 : static_cast<int>(std::count(sBefore.begin(), sBefore.end(), '\n')) + 1;
    CATBoolean bWarnings = FALSE, bErrors = FALSE;
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(&bWarnings, &bErrors, nullptr, FALSE, TRUE));
    std::string sExpected = sBefore.empty() ? "" : sBefore + "\n";
    for (size_t i = 0; i < c.Types.size(); i++) sExpected += "first second\n";
    EXPECT_EQ(sExpected + " ", Output(pDialog));
    EXPECT_EQ(std::to_string(iStart), Cell(pList, iRow, 10));
    EXPECT_EQ(c.pcCell, Cell(pList, iRow, 9));
    EXPECT_EQ(c.iVerdict, pDialog->GetResultState());
    EXPECT_EQ(c.iVerdict == KDNUpdateParamsDialog::RESULT_ERROR, bErrors != 0);
    // Taken once: a second refresh writes nothing more.
    const std::string sAfter = Output(pDialog);
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ(sAfter, Output(pDialog));
  }
  // After the error, an information keeps the line's error.
  CATListValKDNPdmMessage Messages;
  Messages.Append(KDNPdmMessage("all fine", KDN_PDM_MESSAGE_TYPE_INFORMATION));
  ASSERT_EQ(S_OK, spNode->AddMessagesFromPdm(Messages));
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
  EXPECT_EQ("Error", Cell(pList, iRow, 9));
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
}

// The result area: success is shown outside the BOM structure too; an
// error hides nothing of the second line; a success after an error says
// that errors occurred; an unknown state is neutral; the most severe state
// only rises.
TEST_F(UpdParamsDialogTest, TheResultAreaShowsTheStateAndTheWorstBefore) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  const struct {
    int iState;
    int iShown, iMostSevere;
    const char *pcFirst, *pcSecond;
  } Steps[] = {
      {KDNUpdateParamsDialog::RESULT_SUCCESS, 1, 1, "The action succeeded.", ""},
      {KDNUpdateParamsDialog::RESULT_WARNING, 2, 2, "The action succeeded with warnings.", ""},
      {KDNUpdateParamsDialog::RESULT_SUCCESS, 1, 2, "The action succeeded.", "Warnings occurred before."},
      {KDNUpdateParamsDialog::RESULT_ERROR, 3, 3, "The action failed.", "Warnings occurred before."},
      {KDNUpdateParamsDialog::RESULT_SUCCESS, 1, 3, "The action succeeded.", "Errors occurred before."},
      {7, 0, 3, "", ""},
  };
  for (const auto& s : Steps) {
    SCOPED_TRACE(s.iState);
    pDialog->SetResultIcon(s.iState, FALSE, FALSE);
    EXPECT_EQ(s.iShown, pDialog->GetShownResultState());
    EXPECT_EQ(s.iMostSevere, pDialog->GetResultState());
    EXPECT_EQ(s.pcFirst, pDialog->GetStatusText().ConvertToStdString());
    EXPECT_EQ(s.pcSecond, pDialog->GetStatusText2().ConvertToStdString());
  }
}

// After an upload without new warnings or errors the verdict is the worst
// state met so far, unless the setting says a failure is not to be kept:
// then the run reads success, with the earlier errors on the second line.
TEST_F(UpdParamsDialogTest, AnUploadAfterAnErrorReadsAsTheSettingSays) {
  const struct {
    const char* pcName;
    const char* pcSetting;
    int iShown;
    const char* pcFirst;
  } Cases[] = {
      {"setting absent", "", KDNUpdateParamsDialog::RESULT_ERROR, "The action failed."},
      {"setting true", "true", KDNUpdateParamsDialog::RESULT_ERROR, "The action failed."},
      {"setting false", "false", KDNUpdateParamsDialog::RESULT_SUCCESS, "The action succeeded."},
      {"setting False", "False", KDNUpdateParamsDialog::RESULT_SUCCESS, "The action succeeded."},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_sSettings = *c.pcSetting ? Setting("ForceUpdateDialogFailedOnError", c.pcSetting) : "";
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    pDialog->SetResultIcon(KDNUpdateParamsDialog::RESULT_ERROR, FALSE, FALSE);
    const int iRow = RowOf(pDialog, "LEAF.CATPart");
    ASSERT_LE(0, iRow);
    ASSERT_NO_FATAL_FAILURE(MarkJobUploaded(pDialog, iRow, "LEAF.CATPart"));
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
    EXPECT_EQ(c.iShown, pDialog->GetShownResultState());
    EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
    EXPECT_EQ(c.pcFirst, pDialog->GetStatusText().ConvertToStdString());
    if (c.iShown == KDNUpdateParamsDialog::RESULT_SUCCESS)
      EXPECT_EQ("Errors occurred before.", pDialog->GetStatusText2().ConvertToStdString());
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// Failed uploads the information list names: with errors they offer a
// retry (the Update button retitled and sensitive) unless the setting says
// no; errors without a failed upload offer none. The information list's
// messages are written once, each kind after an empty line.
TEST_F(UpdParamsDialogTest, FailedUploadsOfferARetryUnlessSwitchedOff) {
  const struct {
    const char* pcName;
    const char* pcSetting;
    bool bFailedUpload, bRetry;
  } Cases[] = {
      {"failed upload", "", true, true},
      {"retry switched off", "true", true, false},
      {"retry switched off as TRUE", "TRUE", true, false},
      {"error without failed upload", "", false, false},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_sSettings = *c.pcSetting ? Setting("DisableFileUploadRetry", c.pcSetting) : "";
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
    ASSERT_NE(nullptr, pDialog);
    KDNInfoListDialog* pInfoList = InfoListDialog();
    pInfoList->Empty();
    ASSERT_EQ(S_OK, pInfoList->AddMessage("the server said no", KDN_MESSAGE_TYPE_ERROR));
    if (c.bFailedUpload) ASSERT_EQ(S_OK, pInfoList->AddFileUploadFailed("LEAF.CATPart", "refused"));
    CATBoolean bErrors = FALSE;
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, &bErrors, nullptr, FALSE, TRUE));
    EXPECT_TRUE(bErrors);
    EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
    EXPECT_EQ(c.bRetry, pDialog->GetRetryUpdate() != 0);
    EXPECT_EQ(c.bRetry ? "Retry" : "Update", pDialog->GetUpdateButton()->GetTitle().ConvertToStdString());
    if (c.bRetry) EXPECT_EQ(CATDlgEnable, pDialog->GetUpdateButton()->GetSensitivity());
    if (c.bRetry) EXPECT_EQ(static_cast<CATDialog*>(pDialog->GetUpdateButton()), CATDlgWidgetDriver::GetFocus());
    EXPECT_EQ(c.bFailedUpload ? 1 : 0, pDialog->GetFilesUploadFailed().Size());
    const std::string sOutput = Output(pDialog);
    EXPECT_NE(std::string::npos, sOutput.find("Errors:\nthe server said no")) << sOutput;
    ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE));
    EXPECT_EQ(sOutput, Output(pDialog)) << "nothing written twice";
    EXPECT_EQ(c.bFailedUpload ? 1 : 0, pDialog->GetFilesUploadFailed().Size());
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// Selecting a line scrolls the output to its messages; a line without
// messages leaves the output where it is. Activating a column title gives
// the Result column its width and keeps the two hidden columns hidden.
TEST_F(UpdParamsDialogTest, ALineScrollsToItsMessagesAndTitlesResetTheWidths) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart", "SUB.CATProduct"});
  ASSERT_NE(nullptr, pDialog);
  const int iLeaf = RowOf(pDialog, "LEAF.CATPart"), iSub = RowOf(pDialog, "SUB.CATProduct");
  ASSERT_TRUE(iLeaf >= 0 && iSub >= 0);
  for (int i = 0; i < 30; i++) ASSERT_EQ(S_OK, pDialog->AddOutputLine("line " + CATUnicodeString(std::to_string(i).c_str())));
  CATListValKDNPdmMessage Messages;
  Messages.Append(KDNPdmMessage("about the leaf", KDN_PDM_MESSAGE_TYPE_WARNING));
  ASSERT_EQ(S_OK, JobNode(pDialog, iLeaf)->AddMessagesFromPdm(Messages));
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE));
  CATDlgMultiList* pList = pDialog->GetJobMultiList();
  EXPECT_EQ("30", Cell(pList, iLeaf, 10));
  pDialog->SetTraceFirstVisibleLine(0);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::SelectRows(pList, {iLeaf})) << CATDlgWidgetDriver::LastError();
  CATDlgEditor* pOutput = nullptr;
  for (int i = 1; i <= pDialog->GetChildCount() && !pOutput; i++)
    if (CATDialog* pChild = pDialog->GetChildFromChildNumber(i))
      for (int k = 1; k <= pChild->GetChildCount() && !pOutput; k++)
        pOutput = dynamic_cast<CATDlgEditor*>(pChild->GetChildFromChildNumber(k));
  ASSERT_NE(nullptr, pOutput);
  EXPECT_EQ(30, pOutput->GetFirstLine());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::SelectRows(pList, {iSub}));
  EXPECT_EQ(30, pOutput->GetFirstLine()) << "no messages, no scrolling";

  pList->SetColumnTextWidth(9, 3);
  pList->SetColumnVisibility(10, CATDlgShow);
  pDialog->ResetResultColumnWidth(nullptr, nullptr, nullptr);
  EXPECT_EQ(12, pList->GetColumnTextWidth(9));
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(10));
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(11));
  pDialog->SetColumnWidth(9, "none");
  EXPECT_EQ(CATDlgHide, pList->GetColumnVisibility(9));
}

// Building the dialog leaves the load registry's auxiliary-file marks as
// they were, also those of the children of an auxiliary file, which count
// as auxiliary files only while the line is made.
TEST_F(UpdParamsDialogTest, BuildingLeavesTheRegistrysMarksAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(Session({{"AllowBomInNonBomStructure", "true"}}));
  Load(kUpdParamsPdm, kUpdParamsCatia, "FA");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  KDNIPsnNode_var spRoot(m_spRoot);
  ASSERT_TRUE(!!spRoot);
  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ(S_OK, spRoot->GetDirectReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, nullptr, FALSE,
                                                      KDN_CONTEXT_PROCESS_DEFAULT, FALSE));
  ASSERT_EQ(1, Children.Size());
  const CATIProduct_var spSub(Children[1]);
  // Marks there before come back as they were; where there was none, none
  // is left.
  for (const bool bMarkedBefore : {true, false}) {
    SCOPED_TRACE(bMarkedBefore ? "marked before" : "no mark before");
    if (bMarkedBefore) {
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, TRUE, "", FALSE));
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spSub, FALSE, "Former", FALSE));
    }
    Document("ASM.CATProduct")->SetDirty(TRUE);
    Document("SUB.CATProduct")->SetDirty(TRUE);
    m_spMgr = NewRun();
    EXPECT_EQ("ok", ErrorKey(m_spMgr->Execute())) << InfoList();
    ASSERT_NE(nullptr, OpenDialog());
    unsigned char bMark = TRUE;
    CATUnicodeString usType;
    const HRESULT hrSub = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spSub, &bMark, &usType, FALSE);
    if (bMarkedBefore) {
      ASSERT_EQ(S_OK, hrSub);
      EXPECT_FALSE(bMark);
      EXPECT_EQ("Former", usType.ConvertToStdString());
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetPsnReferenceIsAuxFile(m_spRoot, &bMark, &usType, FALSE));
      EXPECT_TRUE(bMark);
    } else {
      EXPECT_TRUE(FAILED(hrSub)) << "a mark is left: " << (bMark ? "TRUE " : "FALSE ") << usType.ConvertToStdString();
      KDNErrorUtil::ForgetError(hrSub);
    }
    KDNErrorUtil::ForgetError(g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(m_spRoot));
    KDNErrorUtil::ForgetError(g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spSub));
    EndDialog();
    m_spMgr = NULL_var;
  }
}

// A part number the server cannot take refuses the update: a shown dialog
// keeps the Update button insensitive and says why. A hidden one (shown only
// when needed) is needed: the refusal is an error in the information list,
// and the dialog shows itself in the same state; only while a script runs,
// when nobody reads it, it ends the run with the message. Nothing is
// uploaded.
TEST_F(UpdParamsDialogTest, AnUnsupportedPartNumberNeverBecomesAnUpdate) {
  // The leaf used twice: both of its products carry the refused number.
  const std::string TwoLeavesPdm =
      std::string(kUpdParamsPdm) + "FS -[CAD:Leaf.2]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
  const std::string TwoLeavesCatia = std::string(kUpdParamsCatia) + "    Leaf.2 LEAF.CATPart\n";
  struct Case {
    const char* pcName;
    bool bHidden;
    bool bScript;
    bool bTwoLeaves;
  } Cases[] = {{"shown", false, false, false},
               {"hidden", true, false, false},
               {"hidden, script", true, true, false},
               {"shown, the leaf used twice", false, false, true}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_sSwitches = "<checkCatiaPartNumbersBeforeUpdate value=\"true\"/>";
    m_sSettings = Setting("ShowCreateDialogsDuringUpdate", "false") +
                  (c.bHidden ? Setting("ShowUpdateDialogOnlyIfNeeded", "true") : "");
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    if (c.bTwoLeaves)
      Load(TwoLeavesPdm.c_str(), TwoLeavesCatia.c_str(), "FA");
    else
      Load(kUpdParamsPdm, kUpdParamsCatia, "FA");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CATDocument* pLeaf = Document("LEAF.CATPart");
    ASSERT_NE(nullptr, pLeaf);
    CATIProduct_var spMain;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pLeaf, &spMain));
    spMain->SetPartNumber("LE*AF");
    pLeaf->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    m_pGlobal->m_InfoList.clear();
    KDNUserInterfaceUtil::SetScriptIsRunning(c.bScript);
    const HRESULT hr = spMgr->Execute();
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    EXPECT_FALSE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(spMgr)));
    KDNUpdateParamsDialog* pDialog = nullptr;
    (void)KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pDialog);
    if (c.bScript) {
      EXPECT_EQ("Execute.UpdateRefusedByDialog", ErrorKey(hr));
      EXPECT_TRUE(!pDialog || pDialog->IsBeingDestroyed());
    } else {
      EXPECT_EQ("ok", ErrorKey(hr)) << InfoList();
      ASSERT_NE(nullptr, pDialog);
      EXPECT_EQ(CATDlgShow, pDialog->GetVisibility());
      EXPECT_EQ(KDNUpdateParamsDialog::BUILD_REFUSED, pDialog->GetBuildOutcome());
      EXPECT_EQ(CATDlgDisable, pDialog->GetUpdateButton()->GetSensitivity());
      // The highlight of the refused number's products outlives the run's
      // post-update check.
      EXPECT_TRUE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::KeepHighlight(Run(spMgr)));
      // Every product of the refused number is highlighted (in the editor
      // of the document that holds it).
      std::vector<std::string> Highlighted;
      for (const char* pcDocument : {"ASM.CATProduct", "SUB.CATProduct"}) {
        CATIEditor_var spIEditor(Document(pcDocument));
        ASSERT_TRUE(!!spIEditor && spIEditor->GetEditor() && spIEditor->GetEditor()->GetHSO()) << pcDocument;
        CATHSO* pHSO = spIEditor->GetEditor()->GetHSO();
        for (int i = 1; i <= pHSO->GetSize(); i++) {
          CATPathElement* pPath = dynamic_cast<CATPathElement*>(pHSO->GetElement(i));
          CATIProduct_var spProduct(pPath ? (*pPath)[pPath->GetSize() - 1] : nullptr);
          CATUnicodeString usName("?");
          if (!!spProduct) (void)spProduct->GetPrdInstanceName(usName);
          Highlighted.push_back(usName.ConvertToStdString());
        }
        pHSO->Empty();
      }
      std::sort(Highlighted.begin(), Highlighted.end());
      EXPECT_EQ(c.bTwoLeaves ? std::vector<std::string>({"Leaf.1", "Leaf.2"}) : std::vector<std::string>({"Leaf.1"}),
                Highlighted);
      pDialog->OkPressed(nullptr, nullptr, nullptr);
      EXPECT_FALSE(KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UploadStarted(Run(spMgr))) << "Update never runs";
    }
    EXPECT_NE(std::string::npos, InfoList().find("LE*AF")) << InfoList();
    EndDialog();
    spMgr = NULL_var;
  }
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

namespace {

// The information list shown with an error makes the open dialog's Update
// insensitive: the failed update cannot be started again from it; a warning
// leaves it as it is.
TEST_F(UpdParamsDialogTest, AnErrorInTheShownInformationListDisablesUpdate) {
  KDNUpdateParamsDialog* pDialog = ShownDialog({"LEAF.CATPart"});
  ASSERT_NE(nullptr, pDialog);
  ASSERT_NE(nullptr, pDialog->GetUpdateButton());
  KDNInfoListDialog* pInfoList = InfoListDialog();
  ASSERT_EQ(S_OK, pInfoList->Build());
  ASSERT_EQ(S_OK, pInfoList->AddMessage("take care", KDN_MESSAGE_TYPE_WARNING));
  pInfoList->Show();
  EXPECT_NE(CATDlgDisable, pDialog->GetUpdateButton()->GetSensitivity());
  ASSERT_EQ(S_OK, pInfoList->AddMessage("refused", KDN_MESSAGE_TYPE_ERROR));
  pInfoList->Show();
  EXPECT_EQ(CATDlgDisable, pDialog->GetUpdateButton()->GetSensitivity());
}

}  // namespace
