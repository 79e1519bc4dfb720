#ifndef KDNUpdateRunTestFixture_h
#define KDNUpdateRunTestFixture_h
// The update run on a structure loaded through the structure load from the
// PDM peer: the server holds the documents of a CATIA description and
// answers the expansion with a PDM description; the load downloads, opens
// and links them; a test then changes documents and runs an update made as
// the update command makes it (KDNUserInterfaceUtil::CreateUpdatePdmMgr).
//
//   ASSERT_NO_FATAL_FAILURE(Load(kPdm, kCatia, "FA"));
//   Document("LEAF.CATPart")->SetDirty();
//   KDNIUpdatePdmMgr_var spMgr = NewRun();
//   spMgr->Execute();

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../KDNUICommands/KDNLoadSyncTestFixture.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "ExpandMode.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoListGlobal.h"
#include "KDNRepTreeUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUpdateRunTestAccess.h"
#include "KDNUserInterfaceUtil.h"

// Files on the server, editable, of one date.
#define UPDRUN_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05"

class KDNUpdateRunTest : public LoadSyncTest {
 protected:
  // A run whose upload can succeed: the transfer program runs only with the
  // orphan-file switch in the session, and the server answers the file-data
  // update that follows the upload.
  void SetUp() override {
    LoadSyncTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Session({}));
    m_pPeer->SetResponse("UpdatePdmFileData", "<response><function name=\"updatePdmFileData\"/></response>");
  }
  // The session of the fixture with these attributes added or replaced,
  // the orphan-file switch among them unless they name it.
  void Session(const KDNSessionAttrs& iChanges) {
    ASSERT_NO_FATAL_FAILURE(
        LoadSyncTest::Session(KDNMergeSessionAttrs({{"DeleteOrphanFilesAtUpdate", "false"}}, iChanges)));
  }
  void TearDown() override {
    // A test that ran as a script and failed on the way leaves no script
    // running for the next one.
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    EndDialog();
    for (const char* pcName : {"Versioning", "CreateParts", "Reconnect", "Reconnected"})
      KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter(pcName));
    CATError::CATCleanLastError();
    LoadSyncTest::TearDown();
  }
  bool MultipleExpand() const override { return true; }
  // The session's own information list: the update dialog reads its
  // verdict and its messages from it.
  KDNGVFakeGlobal* NewGlobal() const override { return KDNInfoListGlobal::New(); }
  std::string Settings() const override { return MoreSettings(); }
  virtual std::string MoreSettings() const { return ""; }

  // The file object FD of the drawing D1.CATDrawing in the graph and in the
  // load registry, as a load that brought the drawing records it; its
  // object information in *pusObjInfo.
  void DrawingFileObjectRegistered(CATUnicodeString* pusObjInfo) {
    ASSERT_NO_FATAL_FAILURE(Pdm("FD (CATDrawing file D1.CATDrawing, pn=D1" UPDRUN_FILE ")\n"));
    ASSERT_EQ(S_OK, KDNInfoUtil::GetPdmFileObjInfo("D1.CATDrawing", pusObjInfo));
    CATUnicodeString usRegistry;
    ASSERT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usRegistry));
    std::string Registry = usRegistry.ConvertToStdString();
    const size_t At = Registry.find("<PdmObjNameToPdmFile>");
    ASSERT_NE(std::string::npos, At) << Registry;
    Registry.insert(At + std::string("<PdmObjNameToPdmFile>").size(),
                    "<htStrAttr key= \"" + pusObjInfo->ConvertToStdString() + "\" value = \"FD\" />");
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, g_KDNLoadManager.LoadFromXml(kdn_test::ParseRoot(Registry.c_str())));
  }
  // The server holds the documents and answers every expansion with the PDM
  // description; the structure of the root is loaded as a user loads it.
  void Load(const std::string& iPdm, const std::string& iCatia, const std::string& iRootKey) {
    ASSERT_NO_FATAL_FAILURE(ServerStructure(iPdm, {iCatia}, {iRootKey}));
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(Node(iRootKey)));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    ASSERT_EQ(1, RepNodes.Size());
    KDNIRepNode_var spRoot = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    ASSERT_EQ(S_OK, spRoot->GetRepNodeContainer(&spCont));
    m_Windows.push_back(spCont);
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spRoot, TRUE, ExpandModeSessionDefault,
                                                                           FALSE, nullptr)));
    LssCmd* pCmd = Cmd(spRoot);
    ASSERT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
    m_spRoot = pCmd->GetRootPsnNode();
    ASSERT_TRUE(!!m_spRoot);
    m_pGlobal->m_InfoList.clear();
    KDNErrorUtil::ForgetError(m_pGlobal->DeleteInfoListDialog());
    (void)Boxes();
  }
  // The session document of the exchange-folder file.
  CATDocument* Document(const std::string& iName) const {
    CATDocument* pDocument = nullptr;
    const HRESULT hr = CATDocumentServices::GetDocumentInSession(ExMapFile(iName).c_str(), pDocument);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) ? pDocument : nullptr;
  }
  // A run as the update command makes it: with the dialog, not at once; the
  // update root given or none.
  KDNIUpdatePdmMgr_var NewRun(bool bUseDialog = true, bool bStartImmediately = false,
                              const CATIProduct_var& spRoot = CATIProduct_var()) {
    KDNIUpdatePdmMgr_var spMgr;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(
                        &spMgr, nullptr, spRoot, bUseDialog, bStartImmediately, KDNIPdmUpdCtx_var(),
                        KDNIPdmUpdCtx_var())));
    return spMgr;
  }
  static KDNEUpdatePdmMgrOnUpdPdmMgr* Run(const KDNIUpdatePdmMgr_var& spMgr) {
    return KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::Of(spMgr);
  }
  // The file names of the table, sorted.
  static std::vector<std::string> Names(const CATHashTabKDNHashTablePsnNodeForUpdateValue* pTable) {
    std::vector<std::string> Out;
    if (!pTable) return Out;
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = pTable->Next(iPosition)) {
      CATUnicodeString usName;
      (void)pValue->GetValue().GetDocumentFileInformation(nullptr, &usName);
      Out.push_back(usName.ConvertToStdString());
    }
    std::sort(Out.begin(), Out.end());
    return Out;
  }
  static KDNUpdateParamsDialog* OpenDialog() {
    KDNUpdateParamsDialog* pDialog = nullptr;
    (void)KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pDialog);
    return pDialog;
  }
  // The open update-parameters dialog ends (and with it its handle on a run).
  static void EndDialog() {
    KDNUpdateParamsDialog* pDialog = OpenDialog();
    if (pDialog) pDialog->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
  // A part the user added under the root in CATIA: its group needs an
  // update (it is not in PDM).
  void AddNewPart() {
    CATDocument* pNew = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pNew));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pNew, ExMapFile("NEW.CATPart").c_str()));
    CATIProduct_var spNew;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pNew, &spNew));
    spNew->SetPartNumber("NEW");
    ASSERT_TRUE(!!m_spRoot->AddProduct(spNew));
  }
  static std::string Parameter(const char* pcName) {
    CATUnicodeString usValue;
    if (FAILED(KDNGlobVarsUtil::GetUpdateParameter(pcName, &usValue, FALSE))) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    return usValue.ConvertToStdString();
  }
  // The KdnInfo entry "KdnCreateNewVersion" of the PDM node ("<none>").
  std::string NewVersionMark(const std::string& iKey) const {
    KDNIPdmNode_var spNode = Node(iKey);
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    if (!spNode || FAILED(spNode->GetKdnInfoAttr("KdnCreateNewVersion", &usValue, FALSE, &bExists, TRUE)) || !bExists) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    return usValue.ConvertToStdString();
  }

  CATIProduct_var m_spRoot;
};

#endif
