// The CATIA document services: finding documents in the session.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATGetOfficialVariable.h"
#include "CATIDocId.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTraceUtil.h"

namespace {

// Whether the type is a product-structure type ("cgr" only when asked).
bool DocFindIsPsnType(const CATUnicodeString& usType, unsigned char bWithCgr) {
  // These three types count whatever bWithCgr says. The comparison is exact, so "catpart" would
  // not match.
  if (usType == "CATProduct" || usType == "CATPart" || usType == "model") return true;
  if (bWithCgr && usType == "cgr") return true;
  // The generic shape types are variables that may be empty. Empty ones are skipped in the loop,
  // as otherwise a document with an empty type would match them.
  const CATUnicodeString* const GenericShapes[5] = {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3,
                                                     &usGENERICSHAPE_4, &usGENERICSHAPE_5};
  for (const CATUnicodeString* pusShape : GenericShapes)
    if (pusShape->GetLengthInChar() > 0 && usType == *pusShape) return true;
  return false;
}

// The start-up folders: "CATStartupPath" split at ':' without empty entries
// (none when the variable is not defined), each ending with the separator,
// so that a prefix test compares whole path components.
void DocFindStartupFolders(CATListValCATUnicodeString* pFolders) {
  CATUnicodeString usValue;
  // An undefined variable leaves the list as it was, which the prefix test then reads as no
  // start-up folder at all.
  if (CATGetOfficialVariable("CATStartupPath", usValue) != CATLibSuccess) return;
  const std::string Value = usValue.ConvertToChar();
  size_t Start = 0;
  // Start moves one past each ':', so it passes the end of the text only after the last entry. For
  // "/a::/b/" (7 characters) Start runs 0, 3, 4, 8: "/a" gains a separator, the empty entry is
  // dropped and "/b/" is kept as it is.
  while (Start <= Value.size()) {
    size_t End = Value.find(':', Start);
    if (End == std::string::npos) End = Value.size();
    std::string Folder = Value.substr(Start, End - Start);
    if (!Folder.empty()) {
      // Without the closing separator the folder "/opt/start" would also claim
      // "/opt/startup/x.CATPart".
      if (Folder.back() != CATPathSeparator) Folder += CATPathSeparator;
      pFolders->Append(CATUnicodeString(Folder.c_str()));
    }
    Start = End + 1;
  }
}

bool DocFindInStartupFolder(const CATUnicodeString& usStorageName, const CATListValCATUnicodeString& Folders) {
  // No startup folder holds nothing (the name is not converted for it).
  if (Folders.Size() == 0) return false;
  const std::string StorageName = usStorageName.ConvertToChar();
  for (int i = 1; i <= Folders.Size(); i++) {
    const std::string Folder = Folders[i].ConvertToChar();
    // A storage name shorter than the folder compares as different, so no length test is needed.
    // The comparison is case-sensitive.
    if (StorageName.compare(0, Folder.size(), Folder) == 0) return true;
  }
  return false;
}

}  // namespace

// Looks the name up as given and then as a path in the exchange folder, so callers may pass a full
// path or a bare file name. *ppDoc is written only on success; a document that is not in the
// session is reported as a failure, which callers that can do without it have to forget
// themselves.
HRESULT KDNDocUtil::GetDocumentPtrInSession(const CATUnicodeString& usFileName, CATDocument** ppDoc) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtrInSession");
  KDN_CHECK_ASSERT(ppDoc != NULL);
  CATDocument* pDocument = NULL;
  HRESULT hr = CATDocumentServices::GetDocumentInSession(usFileName, pDocument);
  // A successful return with a NULL pointer counts as not found and leads to the second lookup.
  if (SUCCEEDED(hr) && pDocument) {
    *ppDoc = pDocument;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);
  CATUnicodeString usExMapFilePath;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  // Cleared so that nothing left over from the first lookup can be taken for the result of the
  // second.
  pDocument = NULL;
  hr = CATDocumentServices::GetDocumentInSession(usExMapFilePath, pDocument);
  if (SUCCEEDED(hr) && pDocument) {
    *ppDoc = pDocument;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE_LINE("KDNDocUtil::GetDocumentPtrInSession -> could not retrieve document pointer of '", usFileName, "'");
  KDN_RETURN_FAIL;
}

// Turns the PDM node into its CATIA file name and leaves the search to the overload above, so the
// same two lookups apply.
HRESULT KDNDocUtil::GetDocumentPtrInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile, CATDocument** ppDoc) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtrInSession");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFile);
  KDN_CHECK_ASSERT(ppDoc != NULL);
  CATUnicodeString usFileName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnCatiaFile), &usFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  hr = GetDocumentPtrInSession(usFileName, ppDoc);
  KDN_CHECK_HR(hr, "GetDocumentPtrInSession");
  KDN_RETURN_OK;
}

// Finds the product-structure document whose root product carries the part number; the first match
// wins. A list passed in is the whole search range and the session index is not asked. The handle
// is required, ppDoc is optional, and neither is written when nothing matches.
HRESULT KDNDocUtil::GetPsnDocumentInSession(const CATUnicodeString& usPartNumber,
                                            CATIProduct_var* pspIProductOnDocRootProduct, CATDocument** ppDoc,
                                            const CATListPtrCATDocument* pDocuments) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetPsnDocumentInSession");
  KDN_CHECK_ASSERT(pspIProductOnDocRootProduct != NULL);
  HRESULT hr = S_OK;

  CATListPtrCATDocument Documents;
  if (pDocuments) {
    Documents = *pDocuments;
  } else {
    // The session's index gives the first document in session order whose
    // root product has the part number; it is the answer when it is a
    // product-structure document. Otherwise a later document may still be
    // one: the list is walked.
    CATSession* pSession = ::GetPtrSession();
    CATDocument* pIndexed = pSession ? pSession->FindByPartNumber(usPartNumber) : NULL;
    // No indexed document means that no root product in the session has this part number, so
    // walking the list could not find one either.
    if (pIndexed == NULL) KDN_RETURN_FAIL;
    CATUnicodeString usType;
    CATIProduct_var spIProductOnRoot;
    hr = KDNFileUtil::GetFileType(pIndexed, &usType);
    // For a type outside the product structure hr keeps its success value while the root handle
    // stays null. That is why the test below checks the handle as well as hr before reading the
    // part number.
    if (SUCCEEDED(hr) && DocFindIsPsnType(usType, FALSE)) hr = GetDocumentRootProduct(*pIndexed, &spIProductOnRoot);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spIProductOnRoot && spIProductOnRoot->GetPartNumber() == usPartNumber) {
      *pspIProductOnDocRootProduct = spIProductOnRoot;
      if (ppDoc) *ppDoc = pIndexed;
      KDN_RETURN_OK;
    }
    // All locations are wanted, so start-up and temporary documents take part in the walk; only
    // "cgr" documents are left out.
    hr = GetPsnDocumentsInSession(&Documents, TRUE, TRUE, FALSE);
    KDN_CHECK_HR(hr, "GetPsnDocumentsInSession");
  }

  for (int i = 1; i <= Documents.Size(); i++) {
    CATDocument* pDocument = Documents[i];
    KDN_CHECK_ASSERT(pDocument != NULL);
    CATIProduct_var spIProductOnRoot;
    hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    // A document without a root product cannot match. Its error is forgotten and the search goes
    // on, so one such document does not hide a later match.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNDocUtil::GetPsnDocumentInSession -> could not get root CATIProduct for '",
                     KDNTraceUtil::GetNodeString(spIProductOnRoot), "'");
      continue;
    }
    if (spIProductOnRoot->GetPartNumber() != usPartNumber) continue;
    *pspIProductOnDocRootProduct = spIProductOnRoot;
    KDN_CHECK_VAR(*pspIProductOnDocRootProduct);
    if (ppDoc) *ppDoc = pDocument;
    KDN_RETURN_OK;
  }
  KDN_RETURN_FAIL;
}

// Appends to the caller's list without emptying it, so a caller wanting only this result has to
// pass an empty list. The order is that of the session's documents.
HRESULT KDNDocUtil::GetPsnDocumentsInSession(CATListPtrCATDocument* pPsnDocumentsInSession, unsigned char bAllLocations,
                                             unsigned char bWithStartupDocuments, unsigned char bWithCgrDocuments) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetPsnDocumentsInSession");
  KDN_CHECK_ASSERT(pPsnDocumentsInSession != NULL);
  const CATListPtrCATDocument* pAllDocuments = ::ListDocuments();
  // Here a session without a document list is an empty result, not an error.
  if (pAllDocuments == NULL) KDN_RETURN_OK;

  CATListValCATUnicodeString StartupFolders;
  if (!bWithStartupDocuments) DocFindStartupFolders(&StartupFolders);
  CATUnicodeString usAddTempPrefix;
  // The prefix is read when the first document reaches the name test and then kept for the rest of
  // the loop. If none gets that far, a failing schema lookup cannot fail the call.
  unsigned char bPrefixRead = 0;

  for (int i = 1; i <= pAllDocuments->Size(); i++) {
    CATDocument* pDocument = (*pAllDocuments)[i];
    KDN_CHECK_ASSERT(pDocument != NULL);
    CATUnicodeString usType;
    HRESULT hr = KDNFileUtil::GetFileType(pDocument, &usType);
    if (FAILED(hr)) return hr;
    if (!DocFindIsPsnType(usType, bWithCgrDocuments)) continue;
    // With bAllLocations set, the start-up folder and the temporary prefix are not looked at, so
    // bWithStartupDocuments has no effect; the type alone decides.
    if (bAllLocations) {
      pPsnDocumentsInSession->Append(pDocument);
      continue;
    }
    const CATUnicodeString usStorageName = pDocument->StorageName();
    if (!bWithStartupDocuments && DocFindInStartupFolder(usStorageName, StartupFolders)) continue;
    CATUnicodeString usFileName;
    hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    if (!bPrefixRead) {
      hr = KDNSchemaUtil::GetAddTempPrefix(&usAddTempPrefix);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetAddTempPrefix");
      bPrefixRead = 1;
    }
    const int PrefixLength = usAddTempPrefix.GetLengthInChar();
    // Names starting with the prefix are left out. With the prefix "tmp_", "tmp_a.CATPart" is
    // dropped while a file named exactly "tmp_" is kept. The length test comes first so that
    // SubString is not asked for more characters than the name has.
    if (usFileName.GetLengthInChar() > PrefixLength && usFileName.SubString(0, PrefixLength) == usAddTempPrefix)
      continue;
    pPsnDocumentsInSession->Append(pDocument);
  }
  KDN_RETURN_OK;
}

// Unlike the product-structure search, this empties the caller's list first, treats a missing
// document list as an error and steps over NULL entries.
HRESULT KDNDocUtil::GetAllCATPartDocumentsInSession(CATListPtrCATDocument* pCATPartDocuments) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetAllCATPartDocumentsInSession");
  KDN_CHECK_ASSERT(pCATPartDocuments != NULL);
  pCATPartDocuments->RemoveAll();
  const CATListPtrCATDocument* pAllDocuments = ::ListDocuments();
  KDN_CHECK_ASSERT(pAllDocuments != NULL);
  for (int i = 1; i <= pAllDocuments->Size(); i++) {
    CATDocument* pDocument = (*pAllDocuments)[i];
    if (pDocument == NULL) continue;
    CATUnicodeString usType;
    const HRESULT hr = KDNFileUtil::GetFileType(pDocument, &usType);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileType");
    if (usType == "CATPart") pCATPartDocuments->Append(pDocument);
  }
  KDN_RETURN_OK;
}

// Looks for the document in the session and opens it from disk only under narrow conditions: the
// caller allows it, it is a CATPart or CATProduct, no download is recorded for it and the load
// registry has no PDM file for it. The result is the root product seen as a KDNIPsnNode;
// *pspIPsnNodeOnDocRoot is not written unless a document with a root product was found.
HRESULT KDNDocUtil::GetPsnNodeFromPath(const CATUnicodeString& usCatiaDocumentPath,
                                       KDNIPsnNode_var* pspIPsnNodeOnDocRoot,
                                       const unsigned char& bOpenIfNotInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetPsnNodeFromPath");
  KDN_CHECK_ASSERT(usCatiaDocumentPath != "");
  KDN_CHECK_ASSERT(pspIPsnNodeOnDocRoot != NULL);

  CATDocument* pDocument = NULL;
  HRESULT hr = GetDocumentPtrInSession(usCatiaDocumentPath, &pDocument);
  // Not being in the session is an expected outcome here, so the error is forgotten and the NULL
  // pointer carries the answer on.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    pDocument = NULL;
  } else {
    KDN_TRACE_LINE("KDNDocUtil::GetPsnNodeFromPath -> retrieved CATIA document in session");
  }

  if (pDocument == NULL && bOpenIfNotInSession &&
      (KDNFileUtil::FileHasExtension(usCatiaDocumentPath, "CATPart") ||
       KDNFileUtil::FileHasExtension(usCatiaDocumentPath, "CATProduct"))) {
    CATUnicodeString usFileName, usDirPath, usExMapPath;
    hr = KDNFileUtil::GetFileNameFromPathString(usCatiaDocumentPath, &usFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    hr = KDNFileUtil::GetDirPathFromPathString(usCatiaDocumentPath, &usDirPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetDirPathFromPathString");
    hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
    unsigned char bRecordedDownload = 0, bInExMap = 0;
    hr = KDNFileUtil::CompareDirPath(usDirPath, usExMapPath, &bInExMap);
    KDN_CHECK_HR(hr, "KDNFileUtil::CompareDirPath");
    // Download records are consulted only for files in the exchange folder. Elsewhere
    // bRecordedDownload stays 0 and the registry decides.
    if (bInExMap) {
      CATUnicodeString usModificationDate;
      hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usFileName, &usModificationDate);
      // Only whether a record exists matters; the modification date is fetched because the call
      // delivers it and is not used afterwards.
      bRecordedDownload = SUCCEEDED(hr) ? 1 : 0;
      KDNErrorUtil::ForgetError(hr);
    }
    if (!bRecordedDownload) {
      // Load it only when the load registry knows no PDM file for it. The
      // PDM object name of the file is needed whichever way the registry is
      // asked: a file without one is not loaded.
      CATUnicodeString usPdmFileObjInfo;
      hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
      KDN_TRACE("FileName:' ", usFileName, "', usPdmFileObjInfo:'", usPdmFileObjInfo, "'");
      KDNIPdmNode_var spIPdmNodeOnFile;
      // The registry is asked by file name when native file names are independent of the PDM
      // object names, otherwise by the object name obtained above.
      if (KDNPdmSessionUtil::IndependentNativeFileName()) {
        hr = g_KDNLoadManager.GetPdmFileForFileName(NULL_var, usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
      } else {
        hr = g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                      LINK_INFO_DEFAULT);
      }
      // A failed lookup is read as "no PDM file known", the very case in which the file may be
      // opened.
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        spIPdmNodeOnFile = NULL_var;
      }
      if (!spIPdmNodeOnFile) {
        hr = CATDocumentServices::OpenDocument(usCatiaDocumentPath, pDocument, FALSE);
        if (FAILED(hr) || pDocument == NULL) {
          KDNErrorUtil::ForgetError(hr);
          pDocument = NULL;
          KDN_TRACE("GetDocumentRootProduct cannot open document  ", usCatiaDocumentPath);
        }
      }
    }
  }
  // Every refusal ends up here. A file in the exchange folder with a recorded download, for
  // instance, is not opened even with bOpenIfNotInSession set, so the call fails unless the
  // document was already in the session.
  if (pDocument == NULL) {
    KDN_TRACE("KDNDocUtil::GetPsnNodeFromPath -> could not retrieve CATIA document [", usCatiaDocumentPath,
              "] in session");
    KDN_RETURN_FAIL;
  }

  CATIProduct_var spIProductOnRoot;
  hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("GetDocumentRootProduct not successful ", "for pDocument:'", pDocument->StorageName(), "'");
    KDN_RETURN_FAIL;
  }
  *pspIPsnNodeOnDocRoot = KDNIPsnNode_var(spIProductOnRoot);
  // A root product that does not support the node interface leaves a null handle, which is caught
  // here instead of at the caller's first use.
  KDN_CHECK_VAR(*pspIPsnNodeOnDocRoot);
  KDN_RETURN_OK;
}

// Passes FALSE for opening, so the document must already be in the session; otherwise the call
// fails.
HRESULT KDNDocUtil::GetAllChildDocFileNames(const CATUnicodeString& usCatiaDocumentPath,
                                            CATListValCATUnicodeString* pFileNames) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetAllChildDocFileNames");
  KDN_CHECK_ASSERT(usCatiaDocumentPath != "");
  KDN_CHECK_ASSERT(pFileNames != NULL);
  KDNIPsnNode_var spIPsnNodeOnDocRoot;
  HRESULT hr = GetPsnNodeFromPath(usCatiaDocumentPath, &spIPsnNodeOnDocRoot, FALSE);
  KDN_CHECK_HR(hr, "GetPsnNodeFromPath");
  CATListValCATBaseUnknown_var ChildNodes;
  // The names are gathered by this call through pFileNames. The child nodes are a by-product that
  // is dropped on return.
  hr = spIPsnNodeOnDocRoot->GetAllReferenceChildNodes(&ChildNodes, KDN_BOM_TYPE_ALL, pFileNames,
                                                      static_cast<KDNContextProcess>(0), FALSE);
  KDN_CHECK_HR(hr, "spIPsnNodeOnDocRoot->GetAllReferenceChildNodes");
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::PrintCatiaDocumentInSessionInfo() {
  KDN_DEBUG_SCOPE("KDNDocUtil::PrintCatiaDocumentInSessionInfo");
  const CATListPtrCATDocument* pDocList = ::ListDocuments();
  KDN_CHECK_ASSERT(pDocList);
  for (int i = 1; i <= pDocList->Size(); i++) {
    CATDocument* pDocument = (*pDocList)[i];
    KDN_CHECK_ASSERT(pDocument != NULL);
    const CATUnicodeString usDocDisplayName = pDocument->DisplayName();
    const CATUnicodeString usDocStorageName = pDocument->StorageName();
    CATIDocId* pIDocId = NULL;
    HRESULT hr = pDocument->GetDocId(&pIDocId);
    KDN_CHECK_HR(hr, "pDocument->GetDocId");
    KDN_CHECK_ASSERT(pIDocId != NULL);
    CATUnicodeString usDocIdentifier, usDocType;
    hr = pIDocId->GetIdentifier(usDocIdentifier);
    // The id is a raw pointer that this loop must release. KDN_CHECK_HR leaves the method on
    // failure, so the release comes before it; after GetType one release ahead of the check serves
    // both outcomes.
    if (FAILED(hr)) pIDocId->Release();
    KDN_CHECK_HR(hr, "pIDocId->GetIdentifier");
    hr = pIDocId->GetType(usDocType);
    pIDocId->Release();
    KDN_CHECK_HR(hr, "pIDocId->GetType");
    // Documents of these two types are left out of the trace entirely, including the root product
    // lookup below.
    if (usDocType == "starter" || usDocType == "feat") continue;
    KDN_TRACE_LINE("Documents in Session:");
    KDN_TRACE_LINE("\n-> i:", i, ", usDocDisplayName:", usDocDisplayName, ", usDocStorageName:", usDocStorageName,
                   "\n\tusDocIdentifier:", usDocIdentifier, ", usDocType:", usDocType);
    CATIProduct_var spIProductOnRoot;
    hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    // A document without a root product is normal and only noted, whereas a failure to print the
    // attributes of an existing one ends the whole listing.
    if (SUCCEEDED(hr)) {
      hr = KDNTraceUtil::PrintPsnAttributes(spIProductOnRoot);
      KDN_CHECK_HR(hr, "KDNTraceUtil::PrintPsnAttributes");
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("    no document root product");
    }
    KDN_TRACE_LINE("");
  }
  KDN_RETURN_OK;
}
