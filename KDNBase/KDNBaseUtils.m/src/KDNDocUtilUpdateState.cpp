// The CATIA document services: the state of a document for the PDM update
// (modified, out of step with PDM, to be sent, known to PDM).

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIADocument.h"
#include "CATIPersistent.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialLinkInfo.h"


// Answers questions about a document for the PDM update: whether it has unsaved changes, whether
// its properties differ from PDM, whether its file has to be sent and whether PDM knows it. The
// answers come back through output flags, while the HRESULT tells whether the question could be
// answered at all. The overload taking a storage name finds the loaded document and passes it to
// the pointer overload. DocumentNeedsToBeSavedInPdm joins that answer with checks of the file on
// disk, and ExportDataForPdmUpdateProcessCheck writes its verdict and the file names into a hash
// table.
HRESULT KDNDocUtil::DocumentIsModifiedInSession(CATDocument* pDocument, unsigned char* pbIsModifiedInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentIsModifiedInSession");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pbIsModifiedInSession != NULL);
  *pbIsModifiedInSession = FALSE;
  // CATIADocument is asked first; CATIPersistent is the fallback when the interface is not there
  // or its Saved property can't be read.
  CATIADocument* pIADocument = NULL;
  HRESULT hr = pDocument->QueryInterface(IID_CATIADocument, reinterpret_cast<void**>(&pIADocument));
  if (SUCCEEDED(hr) && pIADocument) {
    // Any value other than zero reads as saved, so this start value stands for an unmodified
    // document unless get_Saved writes something else.
    CAT_VARIANT_BOOL bSaved = -1;
    hr = pIADocument->get_Saved(bSaved);
    // QueryInterface added a reference. Giving it back before the result is tested covers the
    // success and the failure path with one call.
    pIADocument->Release();
    if (SUCCEEDED(hr)) {
      // The property says "saved" and the output says "modified", so the value is turned round.
      KDN_TRACE_LINE("KDNDocUtil::DocumentIsModifiedInSession -> using CATIADocument (succeeded)");
      *pbIsModifiedInSession = bSaved ? FALSE : TRUE;
      KDN_RETURN_OK;
    }
    // Falls through to the Dirty() test below instead of returning.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNDocUtil::DocumentIsModifiedInSession -> using CATIADocument/CATIPersistent");
  } else {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNDocUtil::DocumentIsModifiedInSession -> using CATIPersistent");
  }
  // Building the smart pointer from the document asks it for the interface. The pointer is empty
  // if the document doesn't offer it, hence the check before Dirty() is called.
  CATIPersistent_var spIPersistentOnDocument(pDocument);
  KDN_CHECK_VAR(spIPersistentOnDocument);
  *pbIsModifiedInSession = spIPersistentOnDocument->Dirty() ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// A document that is not loaded can't have unsaved changes, so a look-up without result gives
// FALSE and success. Callers can't tell this case from a loaded, unmodified document.
HRESULT KDNDocUtil::DocumentIsModifiedInSession(const CATUnicodeString& usStorageName,
                                                unsigned char* pbIsModifiedInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentIsModifiedInSession");
  KDN_CHECK_ASSERT(pbIsModifiedInSession != NULL);
  *pbIsModifiedInSession = FALSE;
  CATDocument* pDocument = NULL;
  HRESULT hr = CATDocumentServices::GetDocumentInSession(usStorageName, pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  hr = DocumentIsModifiedInSession(pDocument, pbIsModifiedInSession);
  KDN_CHECK_HR(hr, "DocumentIsModifiedInSession");
  KDN_RETURN_OK;
}

// Compares in one of two ways. With bUseNode and a node, only the root product's reference
// attributes are compared with that node; otherwise CollectChangedCatiaProperties starts from the
// root product without one. Asking for the node way with an empty node falls back to the second.
HRESULT KDNDocUtil::DocumentIsNotSynchronized(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDocument,
                                              unsigned char* pbIsNotSynced, const unsigned char& bUseNode) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentIsNotSynchronized");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pbIsNotSynced != NULL);
  *pbIsNotSynced = FALSE;
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  // Without a product there are no properties to compare, so the FALSE set above stands and the
  // call succeeds.
  if (FAILED(hr) || !spIProductOnRoot) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no root product -> not out of step");
    KDN_RETURN_OK;
  }
  // Filled by either helper and enough on its own: with no changed property but this flag set, the
  // result is still TRUE.
  unsigned char bUpdateDirection = FALSE;
  if (!bUseNode || !spIPdmNode) {
    CATListValKDNChangedCatiaPropertiesInfo ChangedCatiaPropertiesList;
    hr = KDNPsnTreeUtil::CollectChangedCatiaProperties(spIProductOnRoot, FALSE, &ChangedCatiaPropertiesList,
                                                       &bUpdateDirection, FALSE, TRUE, NULL);
    // The count is taken before the list is emptied, and the list is emptied before hr is checked,
    // because the check can leave the method.
    const int iChanged = ChangedCatiaPropertiesList.Size();
    ChangedCatiaPropertiesList.RemoveAll();
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::CollectChangedCatiaProperties");
    *pbIsNotSynced = (iChanged > 0 || bUpdateDirection) ? TRUE : FALSE;
    KDN_RETURN_OK;
  }
  KDNChangedCatiaPropertiesInfo ChangedProperties;
  // The node has to be in the record before the record goes to the comparison.
  ChangedProperties.SetPdmProdStrucNode(spIPdmNode);
  CATIPrdProperties_var spPrdPropertiesOnRef(spIProductOnRoot);
  KDN_CHECK_VAR(spPrdPropertiesOnRef);
  hr = KDNPsnTreeUtil::GetChangedReferenceAttributes(
      spIPdmNode, spPrdPropertiesOnRef, spIProductOnRoot, &ChangedProperties, &bUpdateDirection, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetChangedReferenceAttributes");
  *pbIsNotSynced = (ChangedProperties.ChangedPropertiesExist() || bUpdateDirection) ? TRUE : FALSE;
  // Emptied only now, since the verdict above is read from its content.
  ChangedProperties.Empty();
  KDN_RETURN_OK;
}

// Runs a chain of tests in which the first one that applies decides, so their order is part of the
// result. The folder comes first, then read-only, changed on disk, presence in the session,
// missing on disk and finally unsaved changes. A read-only file in the exchange folder gives FALSE
// even if it was changed there. The flag holds an answer only when the method returns success.
HRESULT KDNDocUtil::DocumentNeedsToBeSavedInPdm(const CATUnicodeString& usStorageName,
                                                unsigned char* pbNeedsToBeSaved,
                                                const unsigned char& bIsDesignTable,
                                                const unsigned char& bParentIsInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentNeedsToBeSavedInPdm");
  KDN_CHECK_ASSERT(pbNeedsToBeSaved != NULL);
  // The trace lines name the document; their texts are made only when tracing is on.
#define KDN_NEEDS_SAVE_TRACE(...) \
  KDN_TRACE_LINE("KDNDocUtil::DocumentNeedsToBeSavedInPdm (", usStorageName, __VA_ARGS__)

  // The document's folder against the exchange folder.
  CATUnicodeString usStorageNameDirectoryPath;
  HRESULT hr = KDNFileUtil::GetDirPathFromPathString(usStorageName, &usStorageNameDirectoryPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetDirPathFromPathString");
  CATUnicodeString usExMapPath;
  hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  unsigned char bSameDirectory = FALSE;
  hr = KDNFileUtil::CompareDirPath(usStorageNameDirectoryPath, usExMapPath, &bSameDirectory);
  KDN_CHECK_HR(hr, "KDNFileUtil::CompareFullPath");
  // A document stored elsewhere is sent whatever its state: the read-only and session tests below
  // are not reached for it.
  if (!bSameDirectory) {
    KDN_NEEDS_SAVE_TRACE(") -> ", "KDNDocUtil::DocumentNeedsToBeSavedInPdm -> usStorageNameDirectoryPath:[",
                         usStorageNameDirectoryPath, "],  usExMapPath:[", usExMapPath, "] -> TRUE");
    *pbNeedsToBeSaved = TRUE;
    KDN_RETURN_OK;
  }

  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  unsigned char bIsReadOnlyFile = FALSE;
  hr = KDNFileUtil::IsReadOnlyFile(usFileName, &bIsReadOnlyFile);
  KDN_CHECK_HR(hr, "KDNFileUtil::IsReadOnlyFile");
  // Stands before the tests for changes, so a change to a read-only file doesn't cause it to be
  // sent.
  if (bIsReadOnlyFile) {
    KDN_NEEDS_SAVE_TRACE(") -> bIsReadOnlyFile -> FALSE");
    *pbNeedsToBeSaved = FALSE;
    KDN_RETURN_OK;
  }

  // One call gives both flags, but they are used at different places. Modified decides at once;
  // missing has to wait until the session test has passed, otherwise a file that is neither on
  // disk nor open would be reported as to be sent.
  unsigned char bExistsInExMap = FALSE, bModifiedInExMap = FALSE;
  hr = KDNFileUtil::FileExistsInExMap(usFileName, &bExistsInExMap, &bModifiedInExMap);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
  if (bModifiedInExMap) {
    KDN_NEEDS_SAVE_TRACE(") -> file is modified in exchange map -> TRUE");
    *pbNeedsToBeSaved = TRUE;
    KDN_RETURN_OK;
  }

  // A design table is not looked up in the session itself. The caller's word on its parent
  // document takes the place of the look-up, and bParentIsInSession is read in this branch only.
  if (bIsDesignTable) {
    if (!bParentIsInSession) {
      KDN_NEEDS_SAVE_TRACE(") -> parent document of design table file is not in session -> FALSE");
      *pbNeedsToBeSaved = FALSE;
      KDN_RETURN_OK;
    }
  } else {
    // A document counts as in the session when the look-up succeeds or
    // gives a document.
    CATDocument* pDocumentInSession = NULL;
    // The full storage name is tried first. Not finding it is an answer, not an error, so the
    // result code is dropped after it has been read.
    hr = CATDocumentServices::GetDocumentInSession(usStorageName, pDocumentInSession);
    const bool bFound = SUCCEEDED(hr) || pDocumentInSession != NULL;
    KDNErrorUtil::ForgetError(hr);
    if (!bFound) {
      CATDocument* pDocument = NULL;
      // Second try with the bare file name. A hit here means the document is open but not known
      // under its path in the exchange folder, which counts as not yet saved there.
      hr = CATDocumentServices::GetDocumentInSession(usFileName, pDocument);
      const bool bFoundByFileName = SUCCEEDED(hr) || pDocument != NULL;
      KDNErrorUtil::ForgetError(hr);
      if (bFoundByFileName) {
        KDN_NEEDS_SAVE_TRACE(") -> in session but not saved to disk -> TRUE");
        *pbNeedsToBeSaved = TRUE;
        KDN_RETURN_OK;
      }
      KDN_NEEDS_SAVE_TRACE(") -> not in session -> FALSE");
      *pbNeedsToBeSaved = FALSE;
      KDN_RETURN_OK;
    }
  }

  // Reached only for a document in the session or a design table whose parent is, so a missing
  // file here belongs to something that is in use.
  if (!bExistsInExMap) {
    KDN_NEEDS_SAVE_TRACE(") -> file does not exist in exchange map -> TRUE");
    *pbNeedsToBeSaved = TRUE;
    KDN_RETURN_OK;
  }
  // Design tables are left out, as they were not looked up as session documents above either.
  if (!bIsDesignTable) {
    unsigned char bIsModifiedInSession = FALSE;
    hr = DocumentIsModifiedInSession(usStorageName, &bIsModifiedInSession);
    KDN_CHECK_HR(hr, "DocumentIsModifiedInSession");
    if (bIsModifiedInSession) {
      KDN_NEEDS_SAVE_TRACE(") -> file is modified in session -> TRUE");
      *pbNeedsToBeSaved = TRUE;
      KDN_RETURN_OK;
    }
  }
  // What is left is a writable file in the exchange folder that is present and unchanged, with no
  // unsaved changes found in the session.
  KDN_NEEDS_SAVE_TRACE(") -> file passed all tests -> FALSE");
  *pbNeedsToBeSaved = FALSE;
  KDN_RETURN_OK;
}
#undef KDN_NEEDS_SAVE_TRACE

// Documents with a root product are looked up through the product's link to its file node, the
// others through the load manager. Both outputs count only on success. The node is optional and is
// written only when the document exists in PDM, so otherwise the caller's pointer keeps its old
// content.
HRESULT KDNDocUtil::DocumentExistsInPdm(CATFrmEditor* pFrmEditor, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                        unsigned char* pbExistsInPdm, KDNIPdmNode_var* pspIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentExistsInPdm");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  KDN_CHECK_ASSERT(pbExistsInPdm != NULL);
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
  if (SUCCEEDED(hr) && !!spIProductOnRoot) {
    KDNILinkToKdn_var spILinkToKdnOnRootPsnNode(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdnOnRootPsnNode);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = spILinkToKdnOnRootPsnNode->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE);
    KDN_CHECK_HR(hr, "spILinkToKdnOnRootPsnNode->CatiaFilePdmNodeExists");
    *pbExistsInPdm = bExists ? TRUE : FALSE;
    if (*pbExistsInPdm && pspIPdmNodeOnFile) {
      *pspIPdmNodeOnFile = spIPdmNodeOnFile;
      // "Exists" together with an empty node is reported as an error instead of being handed out.
      KDN_CHECK_VAR(*pspIPdmNodeOnFile);
    }
    KDN_RETURN_OK;
  }
  // Having no root product only selects the second way of looking.
  KDNErrorUtil::ForgetError(hr);

  // Documents without a product structure (drawings and the like): the load
  // registry by the file's PDM object name.
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetRootDocFileName(pFrmEditor, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetRootDocFileName");
  CATUnicodeString usPdmFileObjInfo;
  hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
  KDNIPdmNode_var spIPdmNodeOnFile;
  // Here the result code is itself the answer: any failure of the look-up reads as "not in PDM"
  // and the method still succeeds.
  hr = g_KDNLoadManager.GetPdmFileForPdmObjName(spIPdmUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                LINK_INFO_DEFAULT);
  *pbExistsInPdm = SUCCEEDED(hr) ? TRUE : FALSE;
  KDNErrorUtil::ForgetError(hr);
  if (*pbExistsInPdm && pspIPdmNodeOnFile) {
    *pspIPdmNodeOnFile = spIPdmNodeOnFile;
    KDN_CHECK_VAR(*pspIPdmNodeOnFile);
  }
  KDN_RETURN_OK;
}

// Writes four text entries for the process check. A failure part way leaves the entries already
// written in the table, so the table should be used only after success.
HRESULT KDNDocUtil::ExportDataForPdmUpdateProcessCheck(CATDocument* pDocument,
                                                       CATHashTabKDNHashTableStringValue* pDataForCheckHt) {
  KDN_DEBUG_SCOPE("KDNDocUtil::ExportDataForPdmUpdateProcessCheck");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pDataForCheckHt != NULL);
  CATUnicodeString usFileName, usFileType, usFileNameWithoutExtension;
  HRESULT hr = KDNFileUtil::GetFileName(pDocument, &usFileName, &usFileType);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usFileNameWithoutExtension);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
  hr = KDNHtUtil::SetValue("CatiaFileName", usFileName, pDataForCheckHt, TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  hr = KDNHtUtil::SetValue("CatiaFileType", usFileType, pDataForCheckHt, TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  // The part number is derived from the file name and not read from the product: "A100.CATPart"
  // gives "A100".
  hr = KDNHtUtil::SetValue("CatiaPartNumber", usFileNameWithoutExtension, pDataForCheckHt, TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  unsigned char bNeedsToBeSaved = FALSE;
  // The document is treated as a normal one and not as a design table. The last argument therefore
  // has no influence, because it is read for design tables only.
  hr = DocumentNeedsToBeSavedInPdm(pDocument->StorageName(), &bNeedsToBeSaved, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNDocUtil::DocumentNeedsToBeSavedInPdm");
  // The entry holds the verdict of DocumentNeedsToBeSavedInPdm as text, which is wider than its
  // name: an unchanged document outside the exchange folder is entered as "true" too.
  hr = KDNHtUtil::SetValue("CatiaFileIsModified", bNeedsToBeSaved ? "true" : "false", pDataForCheckHt, TRUE, NULL,
                           NULL, FALSE);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}
