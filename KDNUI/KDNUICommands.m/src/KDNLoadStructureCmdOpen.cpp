// Phases 4 and 5 of the structure load: the root of the loaded structure
// made available in CATIA (opened in a new window, inserted below or put in
// place of the target product, created as a new empty document, taken from
// the local standard-part folder, or nothing), then the after-load steps:
// the part's drawings, the product tree synchronised with the PDM tree, the
// BOM children of non-BOM structures, the superseded objects and the files
// converted from external formats.
//
// Part roots (BOM mode) go through the drawing step of phase 5, file roots
// do not. A root that ends phase 4 without a document (a cgr main file, a
// part whose drawings are all there is to show, a temporary part without
// main file) ends the load after the drawing step, with success.

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATPathUtil.h"
#include "KDNArchiveUtil.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToPsn.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Before an insert or replace: the root (a part's main CATIA file) opened
// in a window of its own with every reference below it loaded in design
// mode. Whatever fails here only ends this step; a product that shows no
// product data is an internal error of the load.
HRESULT PreOpenForInsertOrReplace(const KDNIRepNode_var& spIRepNodeOnRootKdnNode,
                                  unsigned char* pbOpenedForInsertOrReplace) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::PreOpenForInsertOrReplace");
  KDNIRepNode_var spIRepNodeToOpen = spIRepNodeOnRootKdnNode;
  unsigned char bIsPart = FALSE;
  HRESULT hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnRootKdnNode, &bIsPart, nullptr);
  KDN_CHECK_HR_TRACE(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && bIsPart) {
    unsigned char bExists = FALSE;
    KDNIRepNode_var spIRepNodeOnMainCatiaFileNode;
    hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnRootKdnNode, &bExists,
                                                        &spIRepNodeOnMainCatiaFileNode, nullptr, nullptr);
    KDN_CHECK_HR_TRACE(hr, "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
    KDNErrorUtil::ForgetError(hr);
    spIRepNodeToOpen = spIRepNodeOnMainCatiaFileNode;
  }

  CATIEditor_var spIEditorInOwnWindow;
  hr = KDNDocUtil::OpenDocumentInNewWindow(spIRepNodeToOpen, &spIEditorInOwnWindow, nullptr, nullptr);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::OpenDocumentInNewWindow");
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) KDN_RETURN_OK;
  *pbOpenedForInsertOrReplace = TRUE;
  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetRootProductFromEditor(spIEditorInOwnWindow, &spIProductOnRoot);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetRootProductFromEditor");
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATListValCATBaseUnknown_var ReferenceChildren;
  hr = spIPsnNodeOnRoot->GetAllReferenceChildNodes(&ReferenceChildren, KDN_BOM_TYPE_ALL, nullptr,
                                                   KDN_CONTEXT_PROCESS_DEFAULT, FALSE);
  KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnRoot->GetAllReferenceChildNodes");
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) KDN_RETURN_OK;
  for (int i = 1; i <= ReferenceChildren.Size(); i++) {
    const CATIProduct_var spIProductOnRefChild(ReferenceChildren[i]);
    KDN_CHECK_VAR(spIProductOnRefChild);
    CATIProduct_var spIProductOnReference;
    hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnRefChild, &spIProductOnReference, TRUE, FALSE, FALSE);
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// The information that a part whose main file is a cgr can only be
// inserted: in the information list while a script runs, else shown.
HRESULT ReportCgrOnlyInsert() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::ReportCgrOnlyInsert");
  CATError* pInformation = KDNMessageUtil::CgrOnlyInsert();
  KDN_CHECK_ASSERT(pInformation != NULL);
  if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
    KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pInformation, TRUE),
                 "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_OK;
  }
  const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pInformation);
  pInformation->Release();
  KDN_CHECK_HR(hr, "KDNPromptUtil::PromptKdnMessage");
  KDN_RETURN_OK;
}

// Whether the root is a standard part whose file comes from the local
// standard-part folder (not downloaded, a folder set); a schema that names
// no folder counts as no such part here.
bool IsStandardPartFromLocalFolder(const KDNIPdmNode_var& spIPdmNode) {
  if (!KDNPdmGraphUtil::IsStandardPart(spIPdmNode)) return false;
  unsigned char bDownload = TRUE;
  CATUnicodeString usLocalDir;
  const HRESULT hr = KDNSchemaUtil::GetStandardPartFileInfo(&bDownload, &usLocalDir);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && !bDownload && usLocalDir.GetLengthInChar() > 0;
}

// The root's CATIA part number (not from the file name, a missing one
// reported).
HRESULT LoadRootPartNumber(const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::LoadRootPartNumber");
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnRootKdnNode, pusPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

// The file the root's part number names: a part number that is no plain
// file name is the server's data, and the user is told which name was
// refused. A new document's file lies in the exchange folder and takes none
// of the names kept there; a standard part's lies in its own folder.
HRESULT CheckRootFileNameFromPdm(const CATUnicodeString& usFileName, bool bInExchangeFolder) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CheckRootFileNameFromPdm");
  if (bInExchangeFolder) return KDNFileUtil::CheckNameFromPdm(usFileName);
  if (CATIsSinglePathComponent(usFileName)) return S_OK;
  KDN_TRACE("'", usFileName, "' refused as the root's file name");
  KDN_RETURN_ERROR(KDNMessageUtil::FileNameFromPdmNotAllowed(usFileName));
}

}  // namespace

HRESULT KDNLoadStructureCmd::InsertOrReplaceRoot(LoadData& Data, unsigned char* pbPlaced) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::InsertOrReplaceRoot");
  *pbPlaced = FALSE;
  if (m_bInsertMode) {
    KDN_CHECK_HR(InsertRepNodeInStructure(Data.spIRepNodeOnRootKdnNode, &Data.spIEditorOnRootDocument),
                 "InsertRepNodeInStructure");
    *pbPlaced = TRUE;
  } else if (m_bReplaceMode) {
    KDN_CHECK_HR(ReplaceRepNodeInStructure(Data.spIRepNodeOnRootKdnNode, &Data.spIEditorOnRootDocument, nullptr),
                 "ReplaceRepNodeInStructure");
    *pbPlaced = TRUE;
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::OpenLoadedStructure(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                                 LoadData& Data) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenLoadedStructure");
  // The root is the start node this load was given.
  KDNIRepNode_var spIRepNodeOnRootKdnNode = spIRepNodeOnSelectedStartNode;
  KDN_CHECK_VAR(spIRepNodeOnRootKdnNode);
  Data.spIRepNodeOnRootKdnNode = spIRepNodeOnRootKdnNode;

  Data.bOpenedForInsertOrReplace = FALSE;
  if (!!m_spIProductOnSelectedNode && KDNSchemaUtil::OpenInsertAndReplaceDocsInWindow())
    KDN_CHECK_HR(PreOpenForInsertOrReplace(spIRepNodeOnRootKdnNode, &Data.bOpenedForInsertOrReplace),
                 "PreOpenForInsertOrReplace");
  if (!m_bAddTempMode)
    KDN_CHECK_HR(KDNArchiveUtil::ProcessArchivesBeforeOpen(Data.AllRelatedCatiaFileNodesList),
                 "KDNArchiveUtil::ProcessArchivesBeforeOpen");
  if (Data.bBomMode) KDN_CHECK_HR(AddMissingChildFileNode(spIRepNodeOnRootKdnNode), "AddMissingChildFileNode");

  KDNIPdmNode_var spIPdmNodeOnRootKdnNode;
  KDN_CHECK_HR(spIRepNodeOnRootKdnNode->GetPdmNode(&spIPdmNodeOnRootKdnNode, TRUE, nullptr),
               "spIRepNodeOnRootKdnNode->GetPdmNode");
  Data.spIPdmObjNodeOnRootPart = KDNIPdmObjNode_var(spIPdmNodeOnRootKdnNode);
  KDN_CHECK_VAR(Data.spIPdmObjNodeOnRootPart);

  // A standard part taken from the local folder is opened as in an
  // ordinary load, also in a temporary one.
  if (m_bAddTempMode && !IsStandardPartFromLocalFolder(spIPdmNodeOnRootKdnNode))
    KDN_CHECK_HR(OpenTemporaryRoot(Data, spIPdmNodeOnRootKdnNode), "OpenTemporaryRoot");
  else
    KDN_CHECK_HR(OpenOrdinaryRoot(Data, spIPdmNodeOnRootKdnNode), "OpenOrdinaryRoot");
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::OpenTemporaryRoot(LoadData& Data, const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenTemporaryRoot");
  // A new empty product (its structure comes with the synchronisation of
  // phase 5), else the file of this node opened under the prefix.
  unsigned char bNewProduct = FALSE;
  KDNIRepNode_var spIRepNodeToOpen;
  CATUnicodeString usPartNumber;
  if (Data.bBomMode) {
    CATUnicodeString usMainFileClass;
    KDN_CHECK_HR(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(Data.spIPdmObjNodeOnRootPart, &usMainFileClass),
                 "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
    KDN_CHECK_HR(LoadRootPartNumber(spIPdmNodeOnRootKdnNode, &usPartNumber), "LoadRootPartNumber");
    bNewProduct = usMainFileClass == usCATPRODUCT ? TRUE : FALSE;
    if (!bNewProduct) {
      unsigned char bMainFileExists = FALSE;
      KDN_CHECK_HR(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(Data.spIRepNodeOnRootKdnNode, &bMainFileExists,
                                                                  &spIRepNodeToOpen, nullptr, nullptr),
                   "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
      if (!bMainFileExists) KDN_RETURN_OK;
    }
  } else {
    CATUnicodeString usClassName;
    KDN_CHECK_HR(spIPdmNodeOnRootKdnNode->GetClassName(&usClassName), "spIPdmNodeOnRootKdnNode->GetClassName");
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPRODUCT, usClassName, &bNewProduct),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    spIRepNodeToOpen = Data.spIRepNodeOnRootKdnNode;
  }
  unsigned char bPlaced = FALSE;
  KDN_CHECK_HR(InsertOrReplaceRoot(Data, &bPlaced), "InsertOrReplaceRoot");
  if (bPlaced) KDN_RETURN_OK;
  if (bNewProduct) {
    if (!Data.bBomMode) KDN_CHECK_HR(LoadRootPartNumber(spIPdmNodeOnRootKdnNode, &usPartNumber), "LoadRootPartNumber");
    KDN_CHECK_HR(KDNDocUtil::CreateNewCatiaDocumentWindow("Product", m_usAddTempPrefix + usPartNumber,
                                                          &Data.spIEditorOnRootDocument, FALSE),
                 "KDNDocUtil::CreateNewCatiaDocumentWindow");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(spIRepNodeToOpen, &Data.spIEditorOnRootDocument, &m_usAddTempPrefix,
                                                   nullptr),
               "KDNDocUtil::OpenDocumentInNewWindow");
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::OpenOrdinaryRoot(LoadData& Data, const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenOrdinaryRoot");
  unsigned char bPlaced = FALSE;
  if (!Data.bBomMode) {
    KDN_CHECK_HR(InsertOrReplaceRoot(Data, &bPlaced), "InsertOrReplaceRoot");
    if (!bPlaced)
      KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(Data.spIRepNodeOnRootKdnNode, &Data.spIEditorOnRootDocument,
                                                       nullptr, nullptr),
                   "KDNDocUtil::OpenDocumentInNewWindow");
    KDN_RETURN_OK;
  }

  unsigned char bMainFileExists = FALSE;
  KDNIRepNode_var spIRepNodeOnMainCatiaFileNode;
  KDN_CHECK_HR(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(Data.spIRepNodeOnRootKdnNode, &bMainFileExists,
                                                              &spIRepNodeOnMainCatiaFileNode, nullptr, nullptr),
               "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
  if (bMainFileExists) {
    Data.bNewDocumentCreated = FALSE;
    KDN_CHECK_HR(InsertOrReplaceRoot(Data, &bPlaced), "InsertOrReplaceRoot");
    if (!bPlaced) {
      KDN_CHECK_VAR(spIRepNodeOnMainCatiaFileNode);
      CATUnicodeString usMainFileClassName;
      KDN_CHECK_HR(spIRepNodeOnMainCatiaFileNode->GetPdmNodeClassName(&usMainFileClassName),
                   "spIRepNodeOnMainCatiaFileNode->GetPdmNodeClassName");
      unsigned char bIsCgr = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CGR, usMainFileClassName, &bIsCgr),
                   "KDNPdmSessionUtil::IsCatiaFileClass");
      if (bIsCgr) {
        KDN_CHECK_HR(ReportCgrOnlyInsert(), "ReportCgrOnlyInsert");
      } else {
        KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(spIRepNodeOnMainCatiaFileNode, &Data.spIEditorOnRootDocument,
                                                         nullptr, nullptr),
                     "KDNDocUtil::OpenDocumentInNewWindow");
        if (!!m_spILoadCtx)
          KDN_CHECK_HR(m_spILoadCtx->AddNewEditor(CATBaseUnknown_var(Data.spIEditorOnRootDocument)),
                       "m_spILoadCtx->AddNewEditor");
      }
    }
  } else {
    KDN_CHECK_HR(OpenPartWithoutMainFile(Data, spIPdmNodeOnRootKdnNode), "OpenPartWithoutMainFile");
  }
  KDN_CHECK_HR(IdentifyNeededTempFiles(Data.spIRepNodeOnRootKdnNode), "IdentifyNeededTempFiles");
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::OpenPartWithoutMainFile(LoadData& Data, const KDNIPdmNode_var& spIPdmNodeOnRootKdnNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenPartWithoutMainFile");
  CATUnicodeString usStandardPartDir;
  if (KDNPdmGraphUtil::IsStandardPart(spIPdmNodeOnRootKdnNode)) {
    unsigned char bDownload = TRUE;
    CATUnicodeString usLocalDir;
    KDN_CHECK_HR(KDNSchemaUtil::GetStandardPartFileInfo(&bDownload, &usLocalDir),
                 "KDNSchemaUtil::GetStandardPartFileInfo");
    if (!bDownload && usLocalDir.GetLengthInChar() > 0)
      usStandardPartDir = usLocalDir;
    else
      KDN_TRACE("No CATIA file related to standard part '", KDNTraceUtil::GetNodeString(spIPdmNodeOnRootKdnNode),
                "', creating a new file.");
  }
  CATUnicodeString usMainFileClass;
  KDN_CHECK_HR(KDNSchemaUtil::GetFilteredModelsForPartClassInfo(Data.spIPdmObjNodeOnRootPart, &usMainFileClass),
               "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
  KDN_CHECK_ASSERT((usMainFileClass == usCATPRODUCT) || (usMainFileClass == usCATPART));
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LoadRootPartNumber(spIPdmNodeOnRootKdnNode, &usPartNumber), "LoadRootPartNumber");

  unsigned char bPlaced = FALSE;
  if (usStandardPartDir.GetLengthInChar() > 0) {
    Data.bNewDocumentCreated = FALSE;
    KDN_CHECK_HR(InsertOrReplaceRoot(Data, &bPlaced), "InsertOrReplaceRoot");
    if (bPlaced) KDN_RETURN_OK;
    // The part number names a file of that folder: one path component.
    KDN_CHECK_HR(CheckRootFileNameFromPdm(usPartNumber + "." + usMainFileClass, false), "CheckRootFileNameFromPdm");
    CATUnicodeString usPath;
    KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usStandardPartDir, usPartNumber + "." + usMainFileClass, &usPath),
                 "KDNFileUtil::MakeComponentPath");
    KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(usPath, &Data.spIEditorOnRootDocument, nullptr, FALSE, FALSE),
                 "KDNDocUtil::OpenDocumentInNewWindow");
    KDN_RETURN_OK;
  }

  CATUnicodeString usCatDrwClassName;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATDRAWING, &usCatDrwClassName, nullptr,
                                                        nullptr, KDN_BOM_TYPE_NONBOM),
               "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  unsigned char bAuxiliaryFilesExist = FALSE;
  CATListValCATBaseUnknown_var AuxiliaryFileRepNodesList, AuxiliaryFileRelationRepNodes;
  KDN_CHECK_HR(KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(Data.spIRepNodeOnRootKdnNode, &bAuxiliaryFilesExist,
                                                                   &AuxiliaryFileRepNodesList,
                                                                   &AuxiliaryFileRelationRepNodes, FALSE),
               "KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist");
  KDN_CHECK_ASSERT(AuxiliaryFileRepNodesList.Size() == AuxiliaryFileRelationRepNodes.Size());
  unsigned char bOnlyDrawings = FALSE;
  if (bAuxiliaryFilesExist && AuxiliaryFileRepNodesList.Size() > 0) {
    bool bAllDrawings = true;
    for (int i = 1; i <= AuxiliaryFileRepNodesList.Size() && bAllDrawings; i++) {
      const KDNIRepNode_var spIRepNodeOnAuxNode(AuxiliaryFileRepNodesList[i]);
      KDN_CHECK_VAR(spIRepNodeOnAuxNode);
      CATUnicodeString usClassName;
      KDN_CHECK_HR(spIRepNodeOnAuxNode->GetPdmNodeClassName(&usClassName), "spIRepNodeOnAuxNode->GetPdmNodeClassName");
      if (usClassName != usCatDrwClassName) bAllDrawings = false;
    }
    if (bAllDrawings) {
      CATUnicodeString usOpenMultiple;
      bOnlyDrawings = AuxiliaryFileRepNodesList.Size() == 1 ||
                              (KDNSchemaUtil::SettingExists("OpenMultipleDrawingsForPart", &usOpenMultiple) &&
                               usOpenMultiple.Compare("true") > 0)
                          ? TRUE
                          : FALSE;
    }
    Data.bNewDocumentCreated = bOnlyDrawings ? FALSE : TRUE;
  } else {
    Data.bNewDocumentCreated = TRUE;
  }
  // Only drawings: phase 5 opens them instead of a new document.
  if (bOnlyDrawings) KDN_RETURN_OK;
  KDN_CHECK_HR(InsertOrReplaceRoot(Data, &bPlaced), "InsertOrReplaceRoot");
  if (!bPlaced) {
    KDN_CHECK_HR(CheckRootFileNameFromPdm(usPartNumber + "." + usMainFileClass, true), "CheckRootFileNameFromPdm");
    KDN_CHECK_HR(KDNDocUtil::CreateNewCatiaDocumentWindow(usMainFileClass == usCATPRODUCT ? "Product" : "Part",
                                                          usPartNumber, &Data.spIEditorOnRootDocument, TRUE),
                 "KDNDocUtil::CreateNewCatiaDocumentWindow");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::FinishLoadedStructure(LoadData& Data) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::FinishLoadedStructure");
  if (Data.bBomMode && !m_bInsertMode && !m_bReplaceMode && !KDNGlobVarsUtil::GetUseBatchMode())
    KDN_CHECK_HR(OpenRelatedDrawings(Data), "OpenRelatedDrawings");

  if (!Data.spIEditorOnRootDocument) {
    if (!m_bSkipRemovePrefixFromExMapFiles && KDNSchemaUtil::RenameExistingExMapFilesAtLoad())
      KDN_CHECK_HR(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
    KDN_TRACE("no root document: nothing to synchronise");
    return S_FALSE;
  }

  // From here on the product tree is linked anew: the root's former links
  // are not given back.
  m_RemovedRootLinks.Clear();
  KDN_CHECK_HR(SynchronizePsnTree(&Data.spIRepNodeOnRootKdnNode, &Data.spIEditorOnRootDocument,
                                  Data.bOpenedForInsertOrReplace, CATIProduct_var()),
               "SynchronizePsnTree");
  KDNErrorUtil::ForgetError(KDNDocUtil::UpdateCatiaWindowTitle(nullptr));
  KDN_CHECK_HR(SynchronizeBomChildren(Data), "SynchronizeBomChildren");

  if (KDNPdmSessionUtil::EnableDuplicateSupersede() && m_bSearchForDuplicateSuperseded) {
    KDNErrorUtil::ForgetError(ProcessSupersededRootNodes(Data.spIRepNodeOnRootKdnNode));
    if (m_bRootPrdDuplicatSuperseded) {
      // The next run of the load starts at the superseding object.
      m_spIRepNodeOnSelectedStartNode = Data.spIRepNodeOnRootKdnNode;
      // A load whose caller keeps the set-aside files leaves them to it; the
      // one flag every restore point of the load asks.
      if (!m_bSkipRemovePrefixFromExMapFiles && KDNSchemaUtil::RenameExistingExMapFilesAtLoad())
        KDN_CHECK_HR(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
      KDN_CHECK_HR(KDNGlobVarsUtil::SetPartNumberBeingLoaded(CATUnicodeString()),
                   "KDNGlobVarsUtil::SetPartNumberBeingLoaded");
      return S_FALSE;
    }
    const HRESULT hr = ProcessSupersededNodes(Data.spIRepNodeOnRootKdnNode);
    KDN_CHECK_HR_TRACE(hr, "ProcessSupersededNodes");
    KDNErrorUtil::ForgetError(hr);
  }

  if (m_FilesToDownload.Size() > 0)
    KDNErrorUtil::ForgetError(SaveConvertedExternalFiles(Data.AllRelatedCatiaFileNodesList));
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::OpenRelatedDrawings(LoadData& Data) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenRelatedDrawings");
  unsigned char bLoadDrawings = TRUE;
  KDN_CHECK_HR(LoadDrawingsRelatedToPart(&bLoadDrawings), "LoadDrawingsRelatedToPart");
  unsigned char bMainFileExists = TRUE;
  const HRESULT hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(Data.spIRepNodeOnRootKdnNode, &bMainFileExists,
                                                                    nullptr, nullptr, nullptr);
  KDN_CHECK_HR_TRACE(hr, "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
  KDNErrorUtil::ForgetError(hr);
  // A part whose drawings are all there is to show: they are opened whatever
  // the option says.
  if (!bMainFileExists && !Data.bNewDocumentCreated) bLoadDrawings = TRUE;
  if (!bLoadDrawings) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(
                   Data.spIRepNodeOnRootKdnNode, m_bAddTempMode, m_usAddTempPrefix, &m_DrwWindowList, &m_DrwRepNodes),
               "KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows");
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::SynchronizeBomChildren(LoadData& Data) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::SynchronizeBomChildren");
  const CATListValCATBaseUnknown_var& FileNodes = Data.ListOfCatiaFileRepNodesOfBomChildren;
  KDN_CHECK_ASSERT(FileNodes.Size() == Data.ListOfPartRepNodesOfBomChildren.Size());
  for (int i = 1; i <= FileNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnBomChildFileNode(FileNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnBomChildFileNode);
    KDNIRepNode_var spIRepNodeOnBomChildPartNode(Data.ListOfPartRepNodesOfBomChildren[i]);
    KDN_CHECK_VAR(spIRepNodeOnBomChildPartNode);
    const KDNILinkToPsn_var spILinkToPsnOnRepNode(spIRepNodeOnBomChildFileNode);
    KDN_CHECK_VAR(spILinkToPsnOnRepNode);
    CATBoolean bProductsExist = FALSE;
    CATListValCATBaseUnknown_var Products;
    KDN_CHECK_HR(spILinkToPsnOnRepNode->CorrespondingPsnNodesExist(&bProductsExist, &Products, nullptr),
                 "spILinkToPsnOnRepNode->CorrespondingPsnNodesExist");
    if (!bProductsExist || Products.Size() == 0) continue;
    const CATIProduct_var spIProductOnBomChild(Products[1]);
    KDN_CHECK_VAR(spIProductOnBomChild);
    CATListValCATBaseUnknown_var* pProductsBelow = spIProductOnBomChild->GetAllChildren("CATIProduct");
    for (int j = 1; pProductsBelow && j <= pProductsBelow->Size(); j++) {
      const CATIProduct_var spIProductBelow((*pProductsBelow)[j]);
      if (!spIProductBelow) continue;
      KDNErrorUtil::ForgetError(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductBelow, FALSE, "", FALSE));
    }
    delete pProductsBelow;
    KDN_CHECK_HR(SynchronizePsnTree(&spIRepNodeOnBomChildPartNode, nullptr, FALSE, spIProductOnBomChild),
                 "SynchronizePsnTree");
  }
  KDN_RETURN_OK;
}
