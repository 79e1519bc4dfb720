// The documents of the writable update nodes saved into the exchange folder
// under the names PDM knows them by, their thumbnails, and the documents
// saved once more so that their links follow the renamed files.

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATIPersistent.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNThumbnailUtil.h"
#include "KDNUpdateUtil.h"

namespace {

// What the save of one node found out, for the entry of a failed save.
struct UsvState {
  CATUnicodeString usPdmFileName;       // the name the PDM file object prescribes
  CATUnicodeString usDocumentFileName;  // the document's own file name
  CATDocument* pDocument = NULL;
  // Failures of these steps are returned as they are, without an entry in
  // the information list.
  bool bReturnPlain = false;
};

// The failure of a save step: the document is listed among those that could
// not be saved (under the PDM name, else its own), and the failure returned.
HRESULT UsvListNotSaved(HRESULT hrFailed, const UsvState& State) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  if (State.bReturnPlain) return hrFailed;
  const CATUnicodeString usName =
      State.usPdmFileName.GetLengthInChar() > 0 ? State.usPdmFileName : State.usDocumentFileName;
  KDN_TRACE("document '", usName, "' could not be saved");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  hr = spIGlobal->AddDocumentCouldNotBeSavedInfo(usName);
  KDN_CHECK_HR(hr, "spIGlobal->AddDocumentCouldNotBeSavedInfo");
  return hrFailed;
}

// The file-name part of a path.
HRESULT UsvFileName(const CATUnicodeString& usPath, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, pusFileName), "KDNFileUtil::GetFileNameFromPathString");
  KDN_RETURN_OK;
}

// The document of the node and the path its name comes from: the reference
// product's document and the exchange-folder path of its part number, else
// the session document of the node's path.
HRESULT UsvFindDocument(const KDNPsnNodeForUpdate& PsnNodeForUpdate, CATUnicodeString* pusPsnNodeFilePath,
                        UsvState* pState) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  CATIProduct_var spIProductOnReference;
  HRESULT hr = PsnNodeForUpdate.GetReferenceNode(&spIProductOnReference);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnReference) {
    const CATUnicodeString usPsnPartNumber = spIProductOnReference->GetPartNumber();
    KDN_CHECK_ASSERT(usPsnPartNumber.GetLengthInChar() > 0);
    hr = KDNFileUtil::CreateExMapFilePath(usPsnPartNumber, pusPsnNodeFilePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
    hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, usPsnPartNumber, &pState->pDocument);
    KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
    KDN_CHECK_ASSERT(pState->pDocument != NULL);
    KDN_CHECK_ASSERT(pusPsnNodeFilePath->GetLengthInChar() > 0);
  } else {
    hr = PsnNodeForUpdate.GetDocumentFileInformation(pusPsnNodeFilePath, NULL);
    KDN_CHECK_HR(hr, "PsnNodeForUpdate.GetDocumentFileInformation");
    KDN_CHECK_ASSERT(pusPsnNodeFilePath->GetLengthInChar() > 0);
    hr = KDNDocUtil::GetDocumentPtrInSession(*pusPsnNodeFilePath, &pState->pDocument);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtrInSession");
    KDN_CHECK_ASSERT(pState->pDocument != NULL);
  }
  hr = UsvFileName(pState->pDocument->StorageName(), &pState->usDocumentFileName);
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// Paths B and C: the name comes from the node's path (the part number or the
// session file name), saved without update context and generation.
HRESULT UsvSaveUnderNodeName(CATDocument* pDocument, const CATUnicodeString& usPsnNodeFilePath,
                             CATIProduct_var* pspIProduct, const char* pcWhat) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  CATUnicodeString usFileName;
  KDN_CHECK_HR(UsvFileName(usPsnNodeFilePath, &usFileName), "UsvFileName");
  KDN_TRACE(pcWhat, usFileName, "'");
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDocument, usFileName, CATUnicodeString(), CATUnicodeString(), NULL,
                                               FALSE, pspIProduct, NULL, CATUnicodeString()),
               "KDNDocUtil::SaveCatDocInExMapAs");
  KDN_RETURN_OK;
}

// The thumbnail of the saved document, when the session lists its type
// ("." and the type) in "CreateThumbnailsFromTypes". Nothing here makes the
// save fail: a missing attribute means no thumbnails, and what else goes
// wrong is traced.
void UsvThumbnail(CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  if (pDocument == NULL || KDNSchemaUtil::CreateThumbnailWithWindows()) return;
  CATUnicodeString usDocType;
  HRESULT hr = KDNDocUtil::GetDocumentType(pDocument, &usDocType);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetDocumentType");
  if (FAILED(hr)) return;
  CATUnicodeString usTypes;
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CreateThumbnailsFromTypes", &usTypes, FALSE);
  if (FAILED(hr) || usTypes.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no 'CreateThumbnailsFromTypes' -> no thumbnail");
    return;
  }
  CATListValCATUnicodeString Types;
  hr = KDNStringUtil::ConvertStringToList(usTypes, "|", &Types);
  KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertStringToList");
  if (FAILED(hr) || Types.Locate("." + usDocType) == 0) return;
  KDN_CHECK_HR_TRACE(KDNThumbnailUtil::CreateThumbnail(pDocument), "KDNThumbnailUtil::CreateThumbnail");
}

// The save itself (see SaveCorrespondingPsnDocument); pState collects what
// the entry of a failed save needs.
HRESULT UsvSaveDocument(const KDNPsnNodeForUpdate& PsnNodeForUpdate, UsvState* pState) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  CATUnicodeString usPsnNodeFilePath;
  KDN_CHECK_HR(UsvFindDocument(PsnNodeForUpdate, &usPsnNodeFilePath, pState), "UsvFindDocument");
  CATDocument* pDocument = pState->pDocument;

  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNode);
  KDN_CHECK_HR(hr, "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  CATIProduct_var spIProduct;
  hr = PsnNodeForUpdate.GetPsnNode(&spIProduct);
  KDNErrorUtil::ForgetError(hr);
  CATUnicodeString usKdnNodeExMapFilePath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmObjNode), &usKdnNodeExMapFilePath);
  KDNErrorUtil::ForgetError(hr);

  if (FAILED(hr)) {
    // A CATIA file name the server gave that names no file of the exchange
    // folder is refused; only a node without one is saved under the node's
    // own name.
    CATUnicodeString usServerFileName;
    const HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usServerFileName, FALSE);
    KDNErrorUtil::ForgetError(hrName);
    if (SUCCEEDED(hrName) && usServerFileName.GetLengthInChar() > 0) {
      const HRESULT hrCheck = KDNFileUtil::CheckNameFromOutside(usServerFileName);
      if (FAILED(hrCheck)) {
        pState->usPdmFileName = usServerFileName;
        return hrCheck;
      }
    }
  }
  if (FAILED(hr) || usKdnNodeExMapFilePath == usPsnNodeFilePath) {
    KDN_CHECK_HR(UsvSaveUnderNodeName(pDocument, usPsnNodeFilePath, &spIProduct, "saving as CATIA part number:'"),
                 "UsvSaveUnderNodeName");
    UsvThumbnail(pDocument);
    KDN_RETURN_OK;
  }

  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &pState->usPdmFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  unsigned char bHasFile = TRUE;
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile);
  KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::PdmDocumentHasFile");
  if (FAILED(hr)) bHasFile = TRUE;
  pState->bReturnPlain = true;
  CATUnicodeString usOriginalFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(pDocument, &usOriginalFileName), "KDNFileUtil::GetFileName");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = PsnNodeForUpdate.GetUpdateContext();
  const bool bDuplicated = !!spIPdmUpdCtx && spIPdmUpdCtx->IsInDuplicateProcess();
  // A PDM node without a generation is not the first generation; that alone
  // never keeps its document from being saved.
  CATUnicodeString usGeneration;
  const HRESULT hrGeneration = spIPdmNode->GetStringAttributeValue("generation", &usGeneration);
  if (FAILED(hrGeneration)) {
    KDNErrorUtil::ForgetError(hrGeneration);
    KDN_TRACE("no generation on the PDM node");
    usGeneration = "";
  }
  if (KDNPdmSessionUtil::IndependentNativeFileName() && !bHasFile && pState->usPdmFileName != usOriginalFileName &&
      !KDNFileUtil::FileHasExtension(usOriginalFileName, "CATDrawing") && !bDuplicated && usGeneration != "1") {
    KDN_CHECK_HR(spIPdmNode->SetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), usOriginalFileName),
                 "spIPdmNode->SetKdnInfoAttr");
    pState->bReturnPlain = false;
    CATUnicodeString usRecorded;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usRecorded, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    KDN_TRACE("setting PDM node CAD file name to '", usRecorded, "', original file name -> '", usOriginalFileName,
              "'");
  }
  pState->bReturnPlain = false;

  if (pState->usPdmFileName.GetLengthInChar() == 0) {
    KDN_CHECK_HR(UsvSaveUnderNodeName(pDocument, usPsnNodeFilePath, &spIProduct, "saving as usPsnPartNumber:'"),
                 "UsvSaveUnderNodeName");
    UsvThumbnail(pDocument);
    KDN_RETURN_OK;
  }
  // The name comes from the server: it names a file of the exchange folder
  // and nothing else.
  hr = KDNFileUtil::CheckNameFromOutside(pState->usPdmFileName);
  if (FAILED(hr)) return hr;
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  if (!!spIPsnNode && spIPsnNode->IsMultishapeNode(CATUnicodeString())) {
    pState->bReturnPlain = true;
    CATUnicodeString usExistingFileName;
    KDN_CHECK_HR(KDNFileUtil::GetFileName(pDocument, &usExistingFileName), "KDNFileUtil::GetFileName");
    pState->bReturnPlain = false;
    KDN_TRACE("saving under existing file name '", usExistingFileName, "'");
    KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pDocument), "KDNDocUtil::SaveCatDocInExMap");
  } else {
    KDNIPdmUpdCtx_var spIPdmUpdCtxForSave = spIPdmUpdCtx;
    KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDocument, pState->usPdmFileName, CATUnicodeString(),
                                                 CATUnicodeString(), NULL, FALSE, &spIProduct,
                                                 !!spIPdmUpdCtxForSave ? &spIPdmUpdCtxForSave : NULL, usGeneration),
                 "KDNDocUtil::SaveCatDocInExMapAs");
  }
  UsvThumbnail(pDocument);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUpdateUtil::SaveFileInExMap(const KDNPsnNodeForUpdate& PsnNodeForUpdate) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveFileInExMap");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNode);
  KDN_CHECK_HR(hr, "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  unsigned char bIsArchive = FALSE;
  hr = KDNArchiveUtil::IsArchiveNode(spIPdmNode, &bIsArchive);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && bIsArchive) {
    KDN_TRACE("Save Archive");
    KDN_CHECK_HR(KDNArchiveUtil::SaveAndPackArchive(PsnNodeForUpdate), "KDNArchiveUtil::SaveAndPackArchive");
  } else {
    KDN_CHECK_HR(SaveCorrespondingPsnDocument(PsnNodeForUpdate), "SaveCorrespondingPsnDocument");
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::SaveCorrespondingPsnDocument(const KDNPsnNodeForUpdate& PsnNodeForUpdate) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveCorrespondingPsnDocument");
  UsvState State;
  const HRESULT hr = UsvSaveDocument(PsnNodeForUpdate, &State);
  if (FAILED(hr)) return UsvListNotSaved(hr, State);
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::SaveFilesToCleanupLinks(CATListValKDNPsnNodeForUpdate& PsnNodesForUpdate) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SaveFilesToCleanupLinks");
  for (int i = 1; i <= PsnNodesForUpdate.Size(); i++) {
    CATIProduct_var spIProductOnReference;
    HRESULT hr = PsnNodesForUpdate[i].GetReferenceNode(&spIProductOnReference);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIProductOnReference) continue;
    CATDocument* pDocument = NULL;
    hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, spIProductOnReference->GetPartNumber(), &pDocument);
    KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::RvqGetDocForProduct");
    if (FAILED(hr) || pDocument == NULL) continue;
    CATIPersistent* piPersistent = NULL;
    hr = pDocument->QueryInterface(IID_CATIPersistent, reinterpret_cast<void**>(&piPersistent));
    if (FAILED(hr) || piPersistent == NULL) continue;
    const CATUnicodeString usStorageName = pDocument->StorageName();
    if (usStorageName.GetLengthInChar() > 0) {
      KDN_TRACE("saving '", usStorageName, "' again");
      // A save that fails here is not looked at: the document stays as the
      // save before left it.
      CATTry { piPersistent->SaveAs(usStorageName.ConvertToStdString().c_str(), FALSE); }
      CATCatch(CATError, pError) {
        KDN_TRACE("'", usStorageName, "' could not be saved again");
        if (pError) pError->Release();
      }
      CATCatchOthers { KDN_TRACE("'", usStorageName, "' could not be saved again"); }
      CATEndTry;
    }
    piPersistent->Release();
  }
  KDN_RETURN_OK;
}
