// What the file, document, drawing and status services of the PDM graph ask
// of other layers: the table and its defaults. The KdnInfo and exchange-folder
// readers read; the CATIA-side and registry entries fail (traced) until their
// layers install their own.

#include "KDNPdmGraphDocServices.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// One KdnInfo string entry, the empty value accepted; a missing entry is a
// plain failure (traced when bReport is set).
HRESULT DocSvcReadEntry(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntry,
                        CATUnicodeString* pusValue, CATBoolean bReport) {
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  // Existence is asked for separately because an empty value is accepted, so an empty string alone
  // cannot tell a missing entry from an empty one. The caller's string is written only when the
  // entry exists.
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntry, &usValue, bReport, &bExists, TRUE);
  if (FAILED(hr)) return hr;
  if (!bExists) return E_FAIL;
  *pusValue = usValue;
  return S_OK;
}

// A read error and a missing entry end the same way here: the error is dropped, a trace line is
// written and a plain failure is returned. Callers cannot tell the two apart.
HRESULT DocSvcLastModificationDateFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusDate) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetLastModificationDateFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusDate != NULL);
  const HRESULT hr = DocSvcReadEntry(spIPdmNode, "KdnLastUpdate", pusDate, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no \"KdnLastUpdate\"");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Adapts the KDNInfoUtil function to the signature of the table by fixing its last argument to
// FALSE.
HRESULT DocSvcSpecificCadFileInfos(const KDNIPdmObjNode_var& spIPdmObjNode, CATListValCATUnicodeString* pFileNames,
                                   CATListValCATUnicodeString* pTimeStamps) {
  return KDNInfoUtil::GetSpecificCadFileInfos(spIPdmObjNode, pFileNames, pTimeStamps, FALSE);
}

// Gives an answer only when the BOM part structure is not in use: then no file counts as non-BOM.
// Otherwise it fails, and the FALSE already stored is no answer, so the return code must be tested
// first.
HRESULT DocSvcIsNonBomFromPdm(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsNonBom) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetIsNonBomFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbIsNonBom != NULL);
  *pbIsNonBom = FALSE;
  if (!KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;
  KDN_TRACE("the non-BOM test of CATIA files is not available");
  KDN_RETURN_FAIL;
}

// The table passes a general PDM node while the load manager takes a PDM object node, so the
// handle is converted on the way.
HRESULT DocSvcSyncIsNecessary(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbSyncIsNecessary,
                              unsigned int* pReasons) {
  return g_KDNLoadManager.GetSyncIsNecessary(KDNIPdmObjNode_var(spIPdmNode), pbSyncIsNecessary, pReasons);
}

// Looks for the file in the exchange folder and, on request, compares its time with the one
// recorded at download. The modified flag is written only if the caller asked for it and the file
// exists; in the other cases it keeps its old value.
HRESULT DocSvcFileExistsInExMap(const CATUnicodeString& usFileName, unsigned char* pbExists,
                                unsigned char* pbIsModified) {
  KDN_DEBUG_SCOPE("KDNFileUtil::FileExistsInExMap");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  CATUnicodeString usPath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  hr = KDNFileUtil::FileExists(usPath, pbExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
  if (!pbIsModified || !*pbExists) KDN_RETURN_OK;
  long long ModificationTime = 0;
  hr = KDNFileUtil::GetModTimestampFromFile(usPath, &ModificationTime);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetModTimestampFromFile");
  CATUnicodeString usRecordedDate;
  long long RecordedTime = 0;
  // A file without a download record counts as modified, so a failure here is forgotten rather
  // than returned. The test is for inequality, not for a later time: with 1000 recorded, a file
  // time of 1005 or of 995 gives TRUE, and 1000 gives FALSE.
  hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usFileName, &usRecordedDate, &RecordedTime);
  KDNErrorUtil::ForgetError(hr);
  *pbIsModified = (FAILED(hr) || RecordedTime != ModificationTime) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Takes the time from the file in the exchange folder, not from the PDM entry that
// DocSvcLastModificationDateFromPdm reads.
HRESULT DocSvcLastModificationFromCatiaFileKdnNode(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusDate) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLastModificationFromCatiaFileKdnNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusDate != NULL);
  CATUnicodeString usFileName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, FALSE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  // An empty name must stop here, since the path built from it would not name a file.
  KDN_CHECK_ASSERT(usFileName != "");
  CATUnicodeString usPath;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  long long ModificationTime = 0;
  hr = KDNFileUtil::GetModTimestampFromFile(usPath, &ModificationTime);
  // A file whose time cannot be read, for instance because it is absent, is an ordinary outcome:
  // it is traced and the error is dropped. Failures in the steps before go through KDN_CHECK_HR
  // instead.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("cannot read the modification time of '", usPath, "'");
    KDN_RETURN_FAIL;
  }
  // The result is the bare number as text, so 1700000000 becomes "1700000000" and not a formatted
  // date.
  pusDate->BuildFromNum(ModificationTime);
  KDN_RETURN_OK;
}

// The first session document whose file name is the path's file name
// (exact), through the session's index. A cgr document is never taken for
// the document it shows: this system has no rule for CATIA's cache names on
// Linux, so *pbFoundAsCgr stays FALSE.
HRESULT DocSvcFindDocumentInSession(const CATUnicodeString& usPath, CATDocument** ppDocument, unsigned char,
                                    unsigned char* pbFoundAsCgr) {
  KDN_DEBUG_SCOPE("KDNFileUtil::FindDocumentInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  *ppDocument = NULL;
  if (pbFoundAsCgr) *pbFoundAsCgr = FALSE;
  CATUnicodeString usFileName;
  const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  CATSession* pSession = ::GetPtrSession();
  // Having no session or no matching document is not an error. The call succeeds with a NULL
  // document, so callers must test the pointer as well as the return code.
  if (pSession) *ppDocument = pSession->FindByFileName(usFileName);
  KDN_RETURN_OK;
}

HRESULT DocSvcDocumentRootProduct(CATDocument* pDocument, CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentRootProduct");
  // The document is passed on by reference below, so a null pointer has to be stopped here.
  KDN_CHECK_ASSERT(pDocument != NULL);
  const HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, pspIProduct);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// Fails without touching its output, so callers must not read the flag afterwards.
HRESULT DocSvcDocumentIsModifiedInSession(CATDocument*, unsigned char*) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentIsModifiedInSession");
  KDN_TRACE("the modified state of documents is not available");
  KDN_RETURN_FAIL;
}

HRESULT DocSvcDocumentIsNotSynchronized(const KDNIPdmNode_var&, CATDocument*, unsigned char* pbIsNotSynchronized,
                                        unsigned char) {
  KDN_DEBUG_SCOPE("KDNDocUtil::DocumentIsNotSynchronized");
  // The flag gets a defined value although the call fails; FALSE here does not mean that the
  // document is synchronised.
  if (pbIsNotSynchronized) *pbIsNotSynchronized = FALSE;
  KDN_TRACE("the synchronised state of documents is not available");
  KDN_RETURN_FAIL;
}

// The output lists are left as they were; the failure is the whole answer.
HRESULT DocSvcParameterFromDrawing(CATDocument*, const CATListValCATUnicodeString&, CATListValCATUnicodeString*,
                                   CATListOfInt*) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::GetParameterFromDrawing");
  KDN_TRACE("the parameters of drawings are not available");
  KDN_RETURN_FAIL;
}

HRESULT DocSvcSetDrawingAttributesFromPdm(const KDNIPdmNode_var&, CATDocument*, int,
                                          const CATListValCATUnicodeString*, unsigned char*) {
  KDN_DEBUG_SCOPE("KDNDrawingUtil::SetDrawingAttributesFromPdm");
  KDN_TRACE("the parameters of drawings are not available");
  KDN_RETURN_FAIL;
}

// The registry's answer "none registered" (a plain failure) is a null node;
// a failure with an error is passed on.
HRESULT DocSvcPdmFileForPdmObjName(const CATUnicodeString& usPdmObjName, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFileForPdmObjName");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = NULL_var;
  // A document without PDM file-object name has no registered node.
  if (usPdmObjName.GetLengthInChar() == 0) KDN_RETURN_OK;
  // The outcome has three forms: success with a node, success with a null node when none is
  // registered, and failure when the registry reports an error.
  HRESULT hr =
      g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usPdmObjName, pspIPdmNode, FALSE, LINK_INFO_DEFAULT);
  if (FAILED(hr)) {
    *pspIPdmNode = NULL_var;
    // The error object is needed only to learn whether one exists, so its reference is released at
    // once. The failure itself travels on in hr to the check below.
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError == NULL) KDN_RETURN_OK;
    pError->Release();
  }
  KDN_CHECK_HR(hr, "g_KDNLoadManager.GetPdmFileForPdmObjName");
  KDN_RETURN_OK;
}

// The entries are matched to the fields by position, so their order must follow the struct
// declaration. The compiler does not catch every mix-up: the two last-modification readers, for
// example, have the same signature. The static_cast picks the overload of GetPdmFileObjInfo that
// takes a document.
const KDNPdmGraphDocServices kDocSvcDefaults = {
    &DocSvcLastModificationDateFromPdm,  &DocSvcSpecificCadFileInfos,
    &KDNInfoUtil::GetDrawingAttrsFromPdm, &KDNInfoUtil::PdmDocumentHasFile,
    &KDNInfoUtil::GetFileChecksumFromPdm, &KDNInfoUtil::GetPrevGenInfo,
    &DocSvcIsNonBomFromPdm,              &DocSvcSyncIsNecessary,
    &DocSvcFileExistsInExMap,            &DocSvcLastModificationFromCatiaFileKdnNode,
    &DocSvcFindDocumentInSession,        &DocSvcDocumentRootProduct,
    &DocSvcDocumentIsModifiedInSession,  &DocSvcDocumentIsNotSynchronized,
    static_cast<HRESULT (*)(CATDocument*, CATUnicodeString*)>(&KDNInfoUtil::GetPdmFileObjInfo),
    &DocSvcParameterFromDrawing,
    &DocSvcSetDrawingAttributesFromPdm,  &DocSvcPdmFileForPdmObjName};

// Holds the address of the active table. It starts at the defaults and Set never stores NULL, so
// Get can dereference it without a test.
const KDNPdmGraphDocServices* s_pDocSvcServices = &kDocSvcDefaults;

}  // namespace

// Replaces the table as a whole; entries are not merged with the defaults. A layer that supplies
// only some services can copy Defaults() or Get() and change its own entries. The table is not
// copied, so it must stay alive while installed. NULL brings the defaults back.
void KDNPdmGraphDocServices::Set(const KDNPdmGraphDocServices* pServices) {
  s_pDocSvcServices = pServices ? pServices : &kDocSvcDefaults;
}

// The reference names the table active at the time of the call. One kept across a later Set still
// refers to the earlier table.
const KDNPdmGraphDocServices& KDNPdmGraphDocServices::Get() { return *s_pDocSvcServices; }

// Returns the built-in table whatever Set has installed, so a replacement entry can fall back on
// the default behaviour.
const KDNPdmGraphDocServices& KDNPdmGraphDocServices::Defaults() { return kDocSvcDefaults; }
