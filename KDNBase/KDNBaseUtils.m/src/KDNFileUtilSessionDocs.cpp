// The documents of the CATIA session behind files and PDM nodes: a file is
// found by its file name among the session's documents, and on request also
// as the cgr document made from it.

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATISpecObject.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilDownloadLocal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNMessageUtil.h"

// Decides whether a file is open in the CATIA session by comparing bare file names; the full path
// only decides whether the user gets a message. IsInSession turns a node into its exchange-folder
// path and hands it to FindDocumentInSession, which cuts out the file name and passes both to
// KDNFindDocumentInSessionNamed, where the search is done. With bConsiderCgr set, that search maps
// cgr names back to their source name through GetCatGeomDocFileNameFromCgrFileName. Finding
// nothing is a success with a null document, so callers test the pointer as well as the result.
// GetDocFromSpecObj stands apart and leads from a spec object to its document.
HRESULT KDNFileUtil::GetCatGeomDocFileNameFromCgrFileName(const CATUnicodeString& usCgrFileName,
                                                          CATUnicodeString* pusCatGeomDocFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetCatGeomDocFileNameFromCgrFileName");
  KDN_CHECK_ASSERT(pusCatGeomDocFileName != NULL);
  const char* const apcSources[] = {".CATPart", ".model"};
  // Whatever follows the source extension is cut off: "Bolt.CATPart.cgr" gives "Bolt.CATPart".
  // ".CATPart" is tried first, so it decides when a name holds both extensions.
  for (const char* pcSource : apcSources) {
    const int iPosition = usCgrFileName.SearchSubString(pcSource, 0, CATUnicodeString::CATSearchModeBackward);
    if (iPosition < 0) continue;
    *pusCatGeomDocFileName = usCgrFileName.SubString(0, iPosition + CATUnicodeString(pcSource).GetLengthInChar());
    KDN_RETURN_OK;
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNFileUtil::FindDocumentInSession(const CATUnicodeString& usPath, CATDocument** ppDocument,
                                           unsigned char bConsiderCgr, unsigned char* pbFoundThroughCgr) {
  KDN_DEBUG_SCOPE("KDNFileUtil::FindDocumentInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  *ppDocument = NULL;
  if (pbFoundThroughCgr) *pbFoundThroughCgr = 0;
  CATUnicodeString usSoughtName;
  KDN_CHECK_HR(GetFileNameFromPathString(usPath, &usSoughtName), "KDNFileUtil::GetFileNameFromPathString");
  return KDNFindDocumentInSessionNamed(usPath, usSoughtName, ppDocument, bConsiderCgr, pbFoundThroughCgr);
}

// A caller that already holds the session's entry for usSoughtName can pass it as pNamed to save
// the lookup; pNamed is ignored when bConsiderCgr is set. usSoughtName must be the file name part
// of usPath, as the two are compared separately.
HRESULT KDNFindDocumentInSessionNamed(const CATUnicodeString& usPath, const CATUnicodeString& usSoughtName,
                                      CATDocument** ppDocument, unsigned char bConsiderCgr,
                                      unsigned char* pbFoundThroughCgr, CATDocument* pNamed) {
  KDN_DEBUG_SCOPE("KDNFileUtil::FindDocumentInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  *ppDocument = NULL;
  if (pbFoundThroughCgr) *pbFoundThroughCgr = 0;

  // Without cgr documents the first document of the name in the session's
  // order is the session's own index entry of that name; with them every
  // document is looked at in that order, as a cgr document before it may
  // stand for the file.
  CATListPtrCATDocument Candidates;
  const CATListPtrCATDocument* pDocuments = NULL;
  if (bConsiderCgr) {
    pDocuments = ::ListDocuments();
  } else {
    if (!pNamed) {
      CATSession* pSession = ::GetPtrSession();
      pNamed = pSession ? pSession->FindByFileName(usSoughtName) : NULL;
    }
    // The single candidate goes into a list so that both cases run through the same loop and
    // checks.
    if (pNamed) Candidates.Append(pNamed);
    pDocuments = &Candidates;
  }
  const int iCount = pDocuments ? pDocuments->Size() : 0;
  // CATIA lists count from 1, so the last index is iCount itself.
  for (int i = 1; i <= iCount; i++) {
    CATDocument* pDocument = (*pDocuments)[i];
    if (pDocument == NULL) {
      KDN_TRACE_LINE("KDNFileUtil::FindDocumentInSession: pDocument == NULL");
      continue;
    }
    unsigned char bThroughCgr = 0;
    const CATUnicodeString usStorageName = pDocument->StorageName();
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName),
                 "KDNFileUtil::GetFileNameFromPathString");
    // The type is asked only when the name differs. A cgr document sought under its own name
    // therefore matches directly and is not reported as found through cgr.
    if (bConsiderCgr && usFileName != usSoughtName) {
      CATUnicodeString usType;
      const HRESULT hrType = KDNDocUtil::GetDocumentType(pDocument, &usType);
      if (FAILED(hrType)) {
        KDNErrorUtil::ForgetError(hrType);
        KDN_TRACE("KDNDocUtil::GetDocumentType failed for '", usPath, "' / '", usStorageName, "'");
        usType = "";
      }
      if (usType == "cgr") {
        CATUnicodeString usSourceName;
        const HRESULT hrMap = KDNFileUtil::GetCatGeomDocFileNameFromCgrFileName(usFileName, &usSourceName);
        // A cgr name without a source extension is no error for the search: the document keeps its
        // own name, fails the comparison below and the loop goes on.
        KDNErrorUtil::ForgetError(hrMap);
        if (SUCCEEDED(hrMap)) {
          usFileName = usSourceName;
          bThroughCgr = 1;
        } else {
          KDN_TRACE("GetCatGeomDocFileNameFromCgrFileName failed for '", usPath, "' / '", usStorageName, "' / '",
                    usType, "'");
        }
      }
    }
    if (usFileName != usSoughtName) continue;
    // A cgr document's path differs from its source's path anyway, so the message is limited to
    // direct matches. The document is returned in either case.
    if (!bThroughCgr && usStorageName != usPath) {
      // The document of that name lives in another folder than the one asked
      // for: the user is told which one the session uses.
      const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
          KDNMessageUtil::DocumentInSessionNotInExMapInformation(usFileName), TRUE);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
    *ppDocument = pDocument;
    if (pbFoundThroughCgr) *pbFoundThroughCgr = bThroughCgr;
    // The first match wins: with bConsiderCgr, a "Bolt.CATPart.cgr" listed before an open
    // "Bolt.CATPart" is the one returned.
    break;
  }
  KDN_RETURN_OK;
}

// A node without a path and a failed search both count as "not in session" and return success.
// pbFoundThroughCgr is written only by the search, so it keeps the caller's value when the node
// has no path.
HRESULT KDNFileUtil::IsInSession(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsInSession,
                                 unsigned char bConsiderCgr, unsigned char* pbFoundThroughCgr) {
  KDN_DEBUG_SCOPE("KDNFileUtil::IsInSession");
  KDN_CHECK_ASSERT(!!spIPdmNode);
  KDN_CHECK_ASSERT(pbIsInSession != NULL);
  *pbIsInSession = 0;
  CATUnicodeString usPath;
  HRESULT hr = GetCatiaFileExMapPath(spIPdmNode, &usPath);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the node's file has no exchange-folder path");
    KDN_RETURN_OK;
  }
  CATDocument* pDocument = NULL;
  hr = FindDocumentInSession(usPath, &pDocument, bConsiderCgr, pbFoundThroughCgr);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && pDocument != NULL) *pbIsInSession = 1;
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetDocFromSpecObj(const CATILinkableObject_var& spILinkableObjectOnShapeRepSpecObj,
                                       CATILinkableObject_var* pspILinkableObjectOnShapeRepDoc) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetDocFromSpecObj");
  KDN_CHECK_VAR(spILinkableObjectOnShapeRepSpecObj);
  KDN_CHECK_ASSERT(pspILinkableObjectOnShapeRepDoc != NULL);
  // Assigning between handler types queries the object for the other interface and leaves a null
  // handler if it has none, hence the check that follows. The same holds for the document below.
  CATISpecObject_var spISpecObject = spILinkableObjectOnShapeRepSpecObj;
  KDN_CHECK_VAR(spISpecObject);
  CATDocument* pDocument = NULL;
  KDN_CHECK_HR(KDNDocUtil::GetDocumentPtrFromSpecObject(spISpecObject, &pDocument),
               "KDNDocUtil::GetDocumentPtrFromSpecObject");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATILinkableObject_var spILinkableObjectOnDoc = pDocument;
  KDN_CHECK_VAR(spILinkableObjectOnDoc);
  *pspILinkableObjectOnShapeRepDoc = spILinkableObjectOnDoc;
  KDN_CHECK_VAR(*pspILinkableObjectOnShapeRepDoc);
  KDN_RETURN_OK;
}
