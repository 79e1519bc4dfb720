// Dirty state and update status of the product node data: whether the CATIA
// document behind a product must be sent to PDM by the update, and whether the
// product must be synchronised with PDM first. Every answer is computed from
// the product links, the load registry, the PDM graph, the exchange folder and
// the session; only inside a run of kept look-ups (KDNLoadManager::LookUpRun)
// is the dirty state kept while nothing it read changes.
//
// A question that cannot be answered fails: a document whose node type cannot
// be read is not taken for unchanged (the update would skip it silently), and
// a synchronisation mark that the registry cannot read is not taken for "no
// synchronisation" (a duplicate would be sent as a version of its original).
// A product without a part number for the link has no mark to read.

#include <string>

#include "CATDocument.h"
#include "CATError.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNArchiveUtil.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Node types whose changed CATIA properties count as a change of the document
// (an empty type, such as a generic shape not set at login, never matches).
bool KDNChgIsEmbeddedNodeType(const CATUnicodeString& usType) {
  if (usType.IsNull()) return false;
  const CATUnicodeString* Types[] = {&usV4MODEL,        &usCGR,           &usGENERICSHAPE_1, &usGENERICSHAPE_2,
                                     &usGENERICSHAPE_3, &usGENERICSHAPE_4, &usGENERICSHAPE_5};
  for (const CATUnicodeString* pType : Types)
    if (!pType->IsNull() && *pType == usType) return true;
  return false;
}

// The instance name and part number of a product as "'name'/'number'".
CATUnicodeString KDNChgNamePair(const CATIProduct_var& spIProduct) {
  CATUnicodeString usInstanceName, usPartNumber;
  if (!!spIProduct) {
    const HRESULT hr = spIProduct->GetPrdInstanceName(usInstanceName);
    KDNErrorUtil::ForgetError(hr);
    usPartNumber = spIProduct->GetPartNumber();
  }
  return "'" + usInstanceName + "'/'" + usPartNumber + "'";
}

// Whether two paths end in the same file name, the case not minded (the
// registry lists what an answer read under the file name alone, so a path
// and the file name at its end, or two paths of one name, are one read).
bool KDNChgSameFileName(const CATUnicodeString& usPathA, const CATUnicodeString& usPathB) {
  const std::u16string& A = usPathA.GetUnits();
  const std::u16string& B = usPathB.GetUnits();
  // From the ends back to the separators: names of other files part soon.
  auto IsSeparator = [](char16_t c) { return c == u'/' || c == u'\\'; };
  auto Upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
  size_t a = A.size(), b = B.size();
  while (a > 0 && b > 0 && !IsSeparator(A[a - 1]) && !IsSeparator(B[b - 1])) {
    if (Upper(A[a - 1]) != Upper(B[b - 1])) return false;
    a--;
    b--;
  }
  return (a == 0 || IsSeparator(A[a - 1])) && (b == 0 || IsSeparator(B[b - 1]));
}

// Whether the stored document is plainly no CGR cache file: the file name
// at the end of its path has an extension of ASCII characters other than
// "cgr" (the case not minded), and the node's file name has a dot, so that
// the full check of the extensions could neither fail nor find the cache.
bool KDNChgPlainStorage(const CATUnicodeString& usPath, const CATUnicodeString& usNodeFileName) {
  const std::u16string& Units = usPath.GetUnits();
  size_t iDot = std::u16string::npos;
  for (size_t i = Units.size(); i-- > 0;) {
    if (Units[i] == u'/' || Units[i] == u'\\') break;
    if (Units[i] == u'.') {
      iDot = i;
      break;
    }
  }
  if (iDot == std::u16string::npos) return false;
  if (usNodeFileName.GetUnits().find(u'.') == std::u16string::npos) return false;
  static const char16_t Cgr[] = u"CGR";
  bool bCgr = Units.size() - iDot - 1 == 3;
  for (size_t i = iDot + 1, k = 0; i < Units.size(); i++, k++) {
    char16_t c = Units[i];
    if (c >= 0x80) return false;
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (bCgr && c != Cgr[k]) bCgr = false;
  }
  return !bCgr;
}

// A document or exchange-folder file read: listed once per file name.
void KDNChgAddFileName(const CATUnicodeString& usPath, KDNLoadManager::DocumentReads* pReads) {
  if (usPath.GetLengthInChar() == 0) return;
  for (int i = 1; i <= pReads->FileNames.Size(); i++)
    if (KDNChgSameFileName(pReads->FileNames[i], usPath)) return;
  pReads->FileNames.Append(usPath);
}

// The document that holds the object (for an instance: its father's).
void KDNChgAddHoldingDocument(const CATBaseUnknown_var& spObject, KDNLoadManager::DocumentReads* pReads) {
  const CATILinkableObject_var spLinkable(spObject);
  if (!spLinkable) return;
  if (CATDocument* pDocument = spLinkable->GetDocument()) KDNChgAddFileName(pDocument->StorageName(), pReads);
}

// The PDM file node read, or that none was found.
void KDNChgAddFileNode(const KDNIPdmNode_var& spIPdmNodeOnFile, KDNLoadManager::DocumentReads* pReads) {
  const KDNINodeAttributes_var spINodeAttributes(spIPdmNodeOnFile);
  CATUnicodeString usKey;
  if (!spINodeAttributes || FAILED(spINodeAttributes->GetKey(&usKey))) {
    pReads->bNoFileNode = 1;
    return;
  }
  pReads->NodeKeys.Append(usKey);
}

}  // namespace

// An update asks this several times per product while it walks the
// structure: inside a run of kept look-ups the answer is kept until the
// registry or anything the answer read changes: its PDM file node, the
// documents that hold the product and its reference, the exchange folder's
// file of its document (KDNLoadManager::KeptDocumentIsDirty). A failure is
// never kept.
HRESULT KDNEPsnNodeOnASMPRODUCT::DocumentIsDirty(CATBoolean* pbIsDirty) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::DocumentIsDirty");
  KDN_CHECK_ASSERT(pbIsDirty != NULL);
  *pbIsDirty = FALSE;
  const CATBaseUnknown_var spThis(GetImpl());
  if (g_KDNLoadManager.KeptDocumentIsDirty(spThis, pbIsDirty)) KDN_RETURN_OK;
  const unsigned long ulStateCount = KDNLoadManager::LookUpStateCount();
  KDNLoadManager::DocumentReads Reads;
  const bool bKeep = g_KDNLoadManager.KeepsLookUps() != 0;
  KDN_CHECK_HR(WorkOutDocumentIsDirty(pbIsDirty, bKeep ? &Reads : nullptr), "WorkOutDocumentIsDirty");
  if (bKeep) g_KDNLoadManager.KeepDocumentIsDirty(spThis, *pbIsDirty, ulStateCount, Reads);
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::WorkOutDocumentIsDirty(CATBoolean* pbIsDirty,
                                                        KDNLoadManager::DocumentReads* pReads) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::WorkOutDocumentIsDirty");
  KDN_CHECK_ASSERT(pbIsDirty != NULL);
  *pbIsDirty = FALSE;

  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  // The product's own state, and its reference's (for an instance that is
  // the document of another product), lie in the documents that hold them.
  if (pReads) {
    KDNChgAddHoldingDocument(spIProductOnThis, pReads);
    if (spIProductOnThis->IsReference() != S_OK) {
      const CATIProduct_var spIProductOnReference = spIProductOnThis->GetReferenceProduct();
      if (!!spIProductOnReference) KDNChgAddHoldingDocument(spIProductOnReference, pReads);
    }
  }

  KDNILinkToKdn_var spILinkToKdnOnThis(this);
  KDN_CHECK_VAR(spILinkToKdnOnThis);
  CATBoolean bFileNodeExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  KDN_CHECK_HR(spILinkToKdnOnThis->CatiaFilePdmNodeExists(&bFileNodeExists, &spIPdmNodeOnFile, FALSE),
               "spILinkToKdnOnThis->CatiaFilePdmNodeExists");
  // A document that PDM does not know is always dirty.
  if (!bFileNodeExists || !spIPdmNodeOnFile) {
    if (pReads) pReads->bNoFileNode = 1;
    *pbIsDirty = TRUE;
    KDN_RETURN_OK;
  }
  if (pReads) KDNChgAddFileNode(spIPdmNodeOnFile, pReads);
  unsigned char bHasFile = 0;
  KDN_CHECK_HR(KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnFile, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");
  if (!bHasFile) {
    *pbIsDirty = TRUE;
    KDN_RETURN_OK;
  }

  CATBoolean bIsRvqArchiveRoot = FALSE;
  KDN_CHECK_HR(IsRvqArchiveRoot(&bIsRvqArchiveRoot, NULL), "IsRvqArchiveRoot");
  if (bIsRvqArchiveRoot) {
    // The archive's state is that of all its documents.
    if (pReads) pReads->bAnything = 1;
    unsigned char bArchiveIsDirty = 0;
    const HRESULT hr = KDNArchiveUtil::IsArchiveDirty(spIProductOnThis, &bArchiveIsDirty);
    if (SUCCEEDED(hr)) {
      *pbIsDirty = bArchiveIsDirty ? TRUE : FALSE;
      KDN_RETURN_OK;
    }
    // The root document is then compared like any other.
    KDN_CHECK_HR_TRACE(hr, "KDNArchiveUtil::IsArchiveDirty");
  }
  KDN_CHECK_HR(PsnDocumentIsDirty(spIProductOnThis, pbIsDirty, &spIPdmNodeOnFile, pReads), "PsnDocumentIsDirty");
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::PsnDocumentIsDirty(const CATIProduct_var& spIProduct, CATBoolean* pbIsDirty,
                                                    KDNIPdmNode_var* pspFilePdmNode,
                                                    KDNLoadManager::DocumentReads* pReads) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::PsnDocumentIsDirty");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsDirty != NULL);
  *pbIsDirty = FALSE;
  KDNIPsnNode_var spPsnNodeOnProduct(spIProduct);
  KDN_CHECK_VAR(spPsnNodeOnProduct);

  // A product without a document of its own is never dirty; one whose type
  // cannot be read is not known to be unchanged.
  CATUnicodeString usPsnNodeType, usPsnNodeFileName;
  KDN_CHECK_HR(spPsnNodeOnProduct->GetPsnNodeType(&usPsnNodeType, &usPsnNodeFileName, NULL, NULL),
               "spPsnNodeOnProduct->GetPsnNodeType");
  if (usPsnNodeFileName.IsNull()) KDN_RETURN_OK;
  if (pReads) KDNChgAddFileName(usPsnNodeFileName, pReads);

  KDNIPdmNode_var spIPdmNodeOnFile;
  CATBoolean bFileNodeExists = FALSE;
  if (pspFilePdmNode) {
    spIPdmNodeOnFile = *pspFilePdmNode;
    bFileNodeExists = TRUE;
  } else {
    KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProduct);
    KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bFileNodeExists, &spIPdmNodeOnFile, FALSE),
                 "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");
    if (pReads) {
      if (bFileNodeExists)
        KDNChgAddFileNode(spIPdmNodeOnFile, pReads);
      else
        pReads->bNoFileNode = 1;
    }
  }

  // A document saved under another name than the one PDM holds is dirty,
  // unless it is a multishape occurrence of that file.
  if (bFileNodeExists) {
    KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    CATUnicodeString usPdmNodeFileName;
    KDN_CHECK_HR(KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnFile, &usPdmNodeFileName, NULL, NULL,
                                                               NULL, NULL, FALSE, NULL),
                 "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
    if (usPsnNodeFileName != usPdmNodeFileName) {
      bool bCorrect = false;
      if (spPsnNodeOnProduct->IsMultishapeNode(CATUnicodeString())) {
        CATUnicodeString usOrigFileName;
        const HRESULT hr = spPsnNodeOnProduct->GetMultishapeAttr("OF", &usOrigFileName, FALSE);
        if (SUCCEEDED(hr)) {
          KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::PsnDocumentIsDirty -> ", "usPsnNodeFileName:'", usPsnNodeFileName,
                         "', usPdmNodeFileName:'", usPdmNodeFileName, "', usOrigFileName:'", usOrigFileName, "'");
          if (usOrigFileName == usPdmNodeFileName) {
            KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::PsnDocumentIsDirty -> ", "file name is correct, continuing");
            bCorrect = true;
          }
        } else {
          KDNErrorUtil::ForgetError(hr);
        }
      }
      if (!bCorrect) {
        *pbIsDirty = TRUE;
        KDN_RETURN_OK;
      }
    }
  }

  // The path of the stored document.
  CATUnicodeString usPath;
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNDocUtil::RvqGetDocForProduct(spIProduct, spIProduct->GetPartNumber(), &pDocument);
  const bool bStored = SUCCEEDED(hr) && pDocument;
  if (!bStored) {
    KDNErrorUtil::ForgetError(hr);
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usPsnNodeFileName, &usPath), "KDNFileUtil::CreateExMapFilePath");
  } else {
    usPath = pDocument->StorageName();
  }
  if (bStored && !KDNChgPlainStorage(usPath, usPsnNodeFileName)) {
    CATUnicodeString usStorageFileName, usStorageExtension, usNodeExtension;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usStorageFileName),
                 "KDNFileUtil::GetFileNameFromPathString");
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usStorageFileName, &usStorageExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usPsnNodeFileName, &usNodeExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    usStorageExtension.ToUpper();
    usNodeExtension.ToUpper();
    // The session shows CATIA's CGR cache file in place of the file it was
    // made from: judge the original file.
    if (usStorageExtension == "CGR" &&
        (usNodeExtension == "CATPART" || usNodeExtension == "CATSHAPE" || usNodeExtension == "MODEL")) {
      CATUnicodeString usOrigFilePath;
      hr = KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath(usPath, usOrigFilePath, 1);
      // What leads from the cache file to its original is not named here.
      if (pReads) pReads->bAnything = 1;
      if (SUCCEEDED(hr) && !usOrigFilePath.IsNull()) usPath = usOrigFilePath;
      else KDNErrorUtil::ForgetError(hr);
    }
  }

  // The file of that name in the exchange folder and the session's
  // documents stored under that path or file name are read.
  if (pReads) KDNChgAddFileName(usPath, pReads);
  unsigned char bNeedsToBeSaved = 0;
  KDN_CHECK_HR(KDNDocUtil::DocumentNeedsToBeSavedInPdm(usPath, &bNeedsToBeSaved, 0, 0),
               "KDNDocUtil::DocumentNeedsToBeSavedInPdm");
  *pbIsDirty = bNeedsToBeSaved ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetUpdateStatus(CATBoolean* pbIsDirty, CATBoolean* pbSyncIsNecessary,
                                                 unsigned int* puiSyncReasons) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetUpdateStatus");
  KDN_CHECK_ASSERT(pbSyncIsNecessary != NULL);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);

  if (pbIsDirty) {
    KDN_CHECK_HR(DocumentIsDirty(pbIsDirty), "DocumentIsDirty");
    if (!*pbIsDirty) {
      if (KDNDebugUtil::IsTraceOn()) {
        const HRESULT hrTrace = spIProductOnThis->IsAssociatedToShape("Default", MfDefault3DRep, TRUE);
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetUpdateStatus -> spIProductOnThis:'",
                       KDNTraceUtil::GetNodeString(spIProductOnThis), "' -> bIsDirty:'",
                       KDNTraceUtil::GetBooleanString(*pbIsDirty), "', default shape:'",
                       KDNTraceUtil::GetBooleanString(hrTrace == S_OK), "'");
      }
      // A node of an embedded type without its own shape: its changed CATIA
      // properties are the change of its document.
      static const CATUnicodeString usDefaultShape("Default");
      if (spIProductOnThis->IsAssociatedToShape(usDefaultShape, MfDefault3DRep, TRUE) != S_OK) {
        CATUnicodeString usPsnNodeType;
        HRESULT hr = GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
        } else if (KDNChgIsEmbeddedNodeType(usPsnNodeType)) {
          CATListValKDNChangedCatiaPropertiesInfo ChangedCatiaPropertiesList;
          unsigned char bChanged = 0;
          KDN_CHECK_HR(KDNPsnTreeUtil::CollectChangedCatiaProperties(spIProductOnThis, 0, &ChangedCatiaPropertiesList,
                                                                     &bChanged, 0, 1, NULL),
                       "KDNPsnTreeUtil::CollectChangedCatiaProperties");
          const int iCount = ChangedCatiaPropertiesList.Size();
          if (iCount > 0 || bChanged) {
            KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetUpdateStatus -> ",
                           "properties have changed, bIsEmbeddedNode is TRUE (", usPsnNodeType, ")");
            for (int i = 1; i <= iCount; i++) {
              CATListValCATUnicodeString Names, Values;
              KDN_CHECK_HR(ChangedCatiaPropertiesList[i].GetChangedCatiaProperties(&Names, &Values),
                           "ChangedCatiaPropertiesList[i].GetChangedCatiaProperties");
              KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetUpdateStatus -> ", "changed property ", i, "/", iCount,
                             ":");
              if (KDNDebugUtil::IsTraceOn()) {
                KDNTraceUtil::PrintStringList(Names);
                KDNTraceUtil::PrintStringList(Values);
              }
            }
            *pbIsDirty = TRUE;
          }
          ChangedCatiaPropertiesList.RemoveAll();
        }
      }
    }
  }

  *pbSyncIsNecessary = FALSE;
  unsigned char bSyncIsNecessary = 0;
  unsigned int uiSyncReasons = 0;
  const HRESULT hr = g_KDNLoadManager.GetSyncIsNecessary(spIProductOnThis, &bSyncIsNecessary, &uiSyncReasons);
  if (FAILED(hr)) {
    if (KDNDebugUtil::IsErrorTraceOn()) {
      CATIProduct_var spIProductOnFather;
      const HRESULT hrFather = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
      KDNErrorUtil::ForgetError(hrFather);
      KDN_ERROR_TRACE_LINE("\"g_KDNLoadManager.GetSyncIsNecessary failed for '",
                           KDNTraceUtil::GetNodeString(spIProductOnThis), "' / ", KDNChgNamePair(spIProductOnThis),
                           " (parent node:", KDNChgNamePair(spIProductOnFather), ")\" -> ERROR ( ", __FILE__,
                           " : line ", __LINE__, " )");
    }
    // The registry keeps the mark under the part number of the link. A
    // product whose link has no part number (a broken link: an instance whose
    // document is missing and of which nothing was remembered) has no mark,
    // and no synchronisation is necessary for it. A mark that cannot be read
    // is a failure: taken for "no synchronisation", a duplicate would be sent
    // as a version of its original.
    CATUnicodeString usLinkPartNumber;
    KDNILinkToKdn_var spILinkToKdnOnThis(this);
    KDN_CHECK_VAR(spILinkToKdnOnThis);
    const HRESULT hrLink = spILinkToKdnOnThis->GetCatiaPartNumberForLink(&usLinkPartNumber, FALSE, NULL);
    CATError* pLinkError = FAILED(hrLink) ? CATError::CATGetLastError(hrLink) : NULL;
    if (FAILED(hrLink) && !pLinkError) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    if (pLinkError) pLinkError->Release();
    KDN_CHECK_HR(hr, "g_KDNLoadManager.GetSyncIsNecessary");
  }
  if (bSyncIsNecessary) {
    *pbSyncIsNecessary = TRUE;
    if (puiSyncReasons) *puiSyncReasons = uiSyncReasons;
  }
  KDN_RETURN_OK;
}
