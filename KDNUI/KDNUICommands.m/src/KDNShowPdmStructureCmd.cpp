// The show-PDM-structure command: a new PDM window for the PDM structure of
// the current window's document (the window's run, Execute).

#include "KDNShowPdmStructureCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILinkToKdn.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSpecialLinkInfo.h"

CATCommand* fctCreateKDNShowPdmStructureCmd(void*) { return new (std::nothrow) KDNShowPdmStructureCmd(); }
CATImplementCommandCreation(KDNShowPdmStructureCmd);

KDNShowPdmStructureCmd::KDNShowPdmStructureCmd() : KDNCmd("KDNShowPdmStructureCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::KDNShowPdmStructureCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNShowPdmStructureCmd::~KDNShowPdmStructureCmd() = default;

namespace {

// Every class of the list with the direction left to right.
CATListValKDNNodeRelationInfo SpsLeftToRight(const CATListValCATUnicodeString& ClassNames) {
  CATListValKDNNodeRelationInfo Infos;
  for (int i = 1; i <= ClassNames.Size(); i++) Infos.Append(KDNNodeRelationInfo(ClassNames[i], usLEFT_TO_RIGHT));
  return Infos;
}

// The document has no root product: the part (else the file) the load
// registry holds for the document's file becomes the window's root.
HRESULT SpsShowRegisteredDocument(KDNShowPdmStructureCmd& Cmd, CATFrmWindow* pFrmWindow,
                                  const KDNIRepNodeCont_var& spIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::ShowRegisteredDocument");
  CATUnicodeString usFileName, usPdmObjName;
  KDN_CHECK_HR(KDNFileUtil::GetRootDocFileName(pFrmWindow, &usFileName), "KDNFileUtil::GetRootDocFileName");
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjName), "KDNInfoUtil::GetPdmFileObjInfo");
  KDNIPdmNode_var spIPdmNodeOnPart;
  const HRESULT hrPart = g_KDNLoadManager.GetPdmPartForPdmObjName(KDNIPdmUpdCtx_var(), usPdmObjName, &spIPdmNodeOnPart, FALSE);
  if (FAILED(hrPart) || !spIPdmNodeOnPart) {
    if (FAILED(hrPart)) KDNErrorUtil::ForgetError(hrPart);
    KDNIPdmNode_var spIPdmNodeOnFile;
    const HRESULT hrFile = g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), usPdmObjName, &spIPdmNodeOnFile,
                                                                     FALSE, LINK_INFO_DEFAULT);
    if (FAILED(hrFile)) {
      // A document PDM does not know: the window stays empty.
      KDNErrorUtil::ForgetError(hrFile);
      KDN_TRACE("'", usFileName, "' is not registered");
      KDN_RETURN_OK;
    }
    KDN_CHECK_VAR(spIPdmNodeOnFile);
    // The file's tree as the container builds it for the most recently
    // read nodes; afterwards the window considers the current ones again.
    KDN_CHECK_HR(spIRepNodeCont->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES),
                 "spIRepNodeCont->SetPdmNodesToConsider");
    const HRESULT hrUpdate = spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnFile, nullptr, TRUE, nullptr, nullptr, TRUE);
    const HRESULT hrWindow = SUCCEEDED(hrUpdate) ? spIRepNodeCont->UpdateKdnWindow(TRUE, FALSE) : S_OK;
    KDN_CHECK_HR(spIRepNodeCont->SetPdmNodesToConsider(ONLY_CURRENT_NODES), "spIRepNodeCont->SetPdmNodesToConsider");
    KDN_CHECK_HR(hrUpdate, "spIRepNodeCont->UpdateRepTrees");
    KDN_CHECK_HR(hrWindow, "spIRepNodeCont->UpdateKdnWindow");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNodeOnPart), "KDNPdmGraphUtil::SetCurrentActionIndex");
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, nullptr, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");
  KDNIPdmNode_var spIPdmNodeOnFile;
  const HRESULT hrFile =
      g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), usPdmObjName, &spIPdmNodeOnFile, FALSE, LINK_INFO_DEFAULT);
  if (FAILED(hrFile)) {
    // A part without a registered file is shown alone.
    KDNErrorUtil::ForgetError(hrFile);
    KDN_CHECK_HR(spIRepNodeCont->UpdateKdnWindow(TRUE, FALSE), "spIRepNodeCont->UpdateKdnWindow");
    KDN_RETURN_OK;
  }
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDN_CHECK_HR(Cmd.UpdateActionIndexOnPartToFilePdmPath(spIPdmNodeOnPart, &spIPdmNodeOnFile),
               "UpdateActionIndexOnPartToFilePdmPath");
  CATListValCATBaseUnknown_var RootRepNodes;
  KDN_CHECK_HR(spIRepNodeCont->GetRepRootNodes(&RootRepNodes, FALSE, FALSE), "spIRepNodeCont->GetRepRootNodes");
  KDN_CHECK_ASSERT(RootRepNodes.Size() == 1);
  KDNIRepNode_var spIRepNodeOnRoot(RootRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnRoot);
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels(&spIRepNodeOnRoot, FALSE, nullptr),
               "spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels");
  KDN_CHECK_HR(spIRepNodeCont->UpdateKdnWindow(TRUE, FALSE), "spIRepNodeCont->UpdateKdnWindow");
  KDN_RETURN_OK;
}

// BOM mode with a root part: the parts of the instances, their CATIA files
// and the file structures below CATIA files with file-to-file relations.
HRESULT SpsShowBomStructure(KDNShowPdmStructureCmd& Cmd, const CATIProduct_var& spIProductOnRoot,
                            KDNIPdmNode_var& spIPdmNodeOnRootPart, const KDNIRepNodeCont_var& spIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::ShowBomStructure");
  KDN_CHECK_HR(KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNodeOnRootPart), "KDNPdmGraphUtil::SetCurrentActionIndex");
  CATListValCATBaseUnknown_var NewObjRepNodes;
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, nullptr, nullptr, &NewObjRepNodes, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");
  KDN_CHECK_ASSERT(NewObjRepNodes.Size() == 1);
  KDNIRepNode_var spIRepNodeOnRoot(NewObjRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnRoot);

  CATListValCATBaseUnknown_var MainPsnNodes, CorrespondingPdmNodes;
  KDNBomType StructureMode = KDN_BOM_TYPE_BOM;
  KDN_CHECK_HR(Cmd.UpdateActionIndexOnStructure(spIProductOnRoot, &MainPsnNodes, &CorrespondingPdmNodes, StructureMode),
               "UpdateActionIndexOnStructure");
  KDN_CHECK_ASSERT(MainPsnNodes.Size() == CorrespondingPdmNodes.Size());

  CATListValCATUnicodeString PartToPartClasses;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPartToPartRelationClassNames(&PartToPartClasses),
               "KDNPdmSessionUtil::GetPartToPartRelationClassNames");
  const CATListValKDNNodeRelationInfo PartToPart = SpsLeftToRight(PartToPartClasses);
  CATListValCATBaseUnknown_var NewRepNodes;
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTree(spIRepNodeOnRoot, &PartToPart, FALSE, nullptr, &NewRepNodes, TRUE, TRUE,
                                             FALSE, 0, nullptr),
               "spIRepNodeCont->UpdateRepTree");
  for (int i = 1; i <= NewRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(NewRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDN_CHECK_HR(spIRepNode->UseCachedDataAtUpdate(0), "spIRepNode->UseCachedDataAtUpdate");
  }

  CATListValCATBaseUnknown_var NonBomPsnRefNodes, CorrespondingNonBomPdmNodes;
  KDN_CHECK_HR(Cmd.UpdateActionIndexOnPartToFileStructure(MainPsnNodes, CorrespondingPdmNodes, &NonBomPsnRefNodes,
                                                          &CorrespondingNonBomPdmNodes),
               "UpdateActionIndexOnPartToFileStructure");
  KDN_CHECK_ASSERT(NonBomPsnRefNodes.Size() == CorrespondingNonBomPdmNodes.Size());
  KDN_CHECK_HR(spIRepNodeOnRoot->UseCachedDataAtUpdate(0), "spIRepNodeOnRoot->UseCachedDataAtUpdate");
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels(&spIRepNodeOnRoot, FALSE, nullptr),
               "spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels");

  // The file structure below each CATIA file that has one, stamped afresh
  // for its own update.
  for (int k = 1; k <= NonBomPsnRefNodes.Size(); k++) {
    KDNIPdmNode_var spIPdmNodeOnFile(CorrespondingNonBomPdmNodes[k]);
    KDN_CHECK_VAR(spIPdmNodeOnFile);
    const CATIProduct_var spIProduct(NonBomPsnRefNodes[k]);
    KDN_CHECK_VAR(spIProduct);
    CATIProduct_var spIProductOnReference;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE),
                 "KDNPsnTreeUtil::GetReferencePsnNode");
    CATUnicodeString usFileToFileClass;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFileClass, TRUE),
                 "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
    CATListValCATBaseUnknown_var FilePsnNodes, FilePdmNodes;
    KDNBomType NonBomMode = KDN_BOM_TYPE_NONBOM;
    KDN_CHECK_HR(Cmd.UpdateActionIndexOnStructure(spIProductOnReference, &FilePsnNodes, &FilePdmNodes, NonBomMode),
                 "UpdateActionIndexOnStructure");
    KDN_CHECK_ASSERT(FilePsnNodes.Size() == FilePdmNodes.Size());
    CATListValKDNNodeRelationInfo FileToFile;
    FileToFile.Append(KDNNodeRelationInfo(usFileToFileClass, usLEFT_TO_RIGHT));
    KDN_CHECK_HR(spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnFile, &FileToFile, FALSE, nullptr, nullptr, TRUE),
                 "spIRepNodeCont->UpdateRepTrees");
  }
  KDN_RETURN_OK;
}

// Non-BOM mode, or a root without part: the root's CATIA file with the
// file-to-file relations and files of the instances.
HRESULT SpsShowFileStructure(KDNShowPdmStructureCmd& Cmd, const CATIProduct_var& spIProductOnRoot,
                             const KDNILinkToKdn_var& spILinkToKdnOnRoot, const KDNIRepNodeCont_var& spIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::ShowFileStructure");
  CATBoolean bFileExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  KDN_CHECK_HR(spILinkToKdnOnRoot->CatiaFilePdmNodeExists(&bFileExists, &spIPdmNodeOnFile, FALSE),
               "spILinkToKdnOnRoot->CatiaFilePdmNodeExists");
  if (!bFileExists || !spIPdmNodeOnFile) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNodeOnFile), "KDNPdmGraphUtil::SetCurrentActionIndex");
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, nullptr, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");
  KDN_CHECK_HR(spIRepNodeCont->UpdateKdnWindow(TRUE, FALSE), "spIRepNodeCont->UpdateKdnWindow");
  CATListValCATBaseUnknown_var MainPsnNodes, CorrespondingPdmNodes;
  KDNBomType StructureMode = KDN_BOM_TYPE_NONBOM;
  KDN_CHECK_HR(Cmd.UpdateActionIndexOnStructure(spIProductOnRoot, &MainPsnNodes, &CorrespondingPdmNodes, StructureMode),
               "UpdateActionIndexOnStructure");
  KDN_CHECK_ASSERT(MainPsnNodes.Size() == CorrespondingPdmNodes.Size());
  CATListValCATUnicodeString FileToFileClasses;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetFileToFileRelationClassNames(&FileToFileClasses, TRUE),
               "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
  const CATListValKDNNodeRelationInfo FileToFile = SpsLeftToRight(FileToFileClasses);
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnFile, &FileToFile, FALSE, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateRepTrees");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNShowPdmStructureCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::Execute");
  KDN_CHECK_HR(KDNGlobVarsUtil::IncActionIndex(), "KDNGlobVarsUtil::IncActionIndex");
  CATFrmWindow* pFrmWindow = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);

  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr), "KDNDocUtil::CreateNewKdnDocument");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  // Children in the order of the corresponding CATIA products.
  KDN_CHECK_HR_TRACE(spIRepNodeCont->SetSortCriteria(TRUE, FALSE, "", ""), "spIRepNodeCont->SetSortCriteria");

  CATIProduct_var spIProductOnRoot;
  const HRESULT hrRoot = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
  if (FAILED(hrRoot) || !spIProductOnRoot) {
    if (FAILED(hrRoot)) KDNErrorUtil::ForgetError(hrRoot);
    KDN_CHECK_HR(SpsShowRegisteredDocument(*this, pFrmWindow, spIRepNodeCont), "ShowRegisteredDocument");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDN_CHECK_HR(KDNPsnTreeUtil::InvalidateCacheInformation(&spIProductOnRoot, TRUE, "KDNShowPdmStructureCmd::Execute"),
               "KDNPsnTreeUtil::InvalidateCacheInformation");
  const KDNILinkToKdn_var spILinkToKdnOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spILinkToKdnOnRoot);
  CATBoolean bPartExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnRootPart;
  KDN_CHECK_HR(spILinkToKdnOnRoot->ProdStrucPdmNodeExists(&bPartExists, &spIPdmNodeOnRootPart, nullptr),
               "spILinkToKdnOnRoot->ProdStrucPdmNodeExists");
  if (bPartExists && KDNPdmSessionUtil::UseBomPartStructure()) {
    KDN_CHECK_HR(SpsShowBomStructure(*this, spIProductOnRoot, spIPdmNodeOnRootPart, spIRepNodeCont), "ShowBomStructure");
  } else {
    KDN_CHECK_HR(SpsShowFileStructure(*this, spIProductOnRoot, spILinkToKdnOnRoot, spIRepNodeCont), "ShowFileStructure");
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
