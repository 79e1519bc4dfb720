// The saved client session.

#include "KDNSavedClientSession.h"

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATGetLoginName.h"
#include "CATIDocId.h"
#include "CATIPersistent.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

const char* const KDNSavedClientSession::FileName = "KDNSessionContent.kdn";

namespace {

// The numbers of the messages that tell the user which file the exchange
// folder did not take, and which file name a new document found taken there.
const CATErrorId kNotSavedMessageNumber = 1561;
const CATErrorId kNameTakenMessageNumber = 1178;

// The document types whose windows the session file lists.
bool IsRootFileType(const CATUnicodeString& usType) {
  return usType == "CATPart" || usType == "CATProduct" || usType == "CATDrawing";
}

// Saves the session's never-saved CATPart, CATProduct and CATDrawing
// documents (a storage name without folder) into the exchange folder under
// their storage names. A file already there is another document's (this one
// was never written): it is not written over, and the save ends with an
// error naming it.
HRESULT SaveNewDocumentsInExMap() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SaveClientKdnSession");
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  for (int i = 1; pDocuments && i <= pDocuments->Size(); i++) {
    CATDocument* pDocument = (*pDocuments)[i];
    KDN_CHECK_ASSERT(pDocument != NULL);
    CATUnicodeString usType;
    KDN_CHECK_HR(KDNFileUtil::GetFileType(pDocument, &usType), "KDNFileUtil::GetFileType");
    if (!IsRootFileType(usType)) continue;
    const CATUnicodeString usStorageName = pDocument->StorageName();
    CATUnicodeString usDirectory;
    KDN_CHECK_HR(KDNFileUtil::GetDirPathFromPathString(usStorageName, &usDirectory),
                 "KDNFileUtil::GetDirPathFromPathString");
    if (usDirectory.GetLengthInChar() > 0) continue;
    CATUnicodeString usPath;
    KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapPath, usStorageName, &usPath), "KDNFileUtil::MakePath");
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExists(usPath, &bExists), "KDNFileUtil::FileExists");
    CATSession* pSession = ::GetPtrSession();
    if (bExists || (pSession && pSession->FindByStorageName(usPath) != NULL)) {
      KDN_TRACE("'", usStorageName, "' is not saved: '", usPath, "' is taken");
      KDN_RETURN_ERROR(KDNMessageUtil::CannotSaveInExMapExistingFileError(usStorageName, usExMapPath));
    }
    // Saved through the document's own persistence, which throws what it
    // cannot write: the user is told which file the folder did not take.
    CATIPersistent_var spIPersistentOnDocument(pDocument);
    if (!spIPersistentOnDocument || usPath.IsNull()) continue;
    KDN_TRACE("saving the new document '", usStorageName, "' as '", usPath, "'");
    bool bSaved = true;
    CATTry { spIPersistentOnDocument->SaveAs(usPath.ConvertToStdString().c_str(), FALSE); }
    CATCatch(CATError, pError) {
      bSaved = false;
      KDN_TRACE("'", usPath, "' could not be saved: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
      if (pError) pError->Release();
    }
    CATCatchOthers { bSaved = false; }
    CATEndTry;
    if (!bSaved) KDN_RETURN_ERROR(KDNMessageUtil::LocalSaveSessionNotSaved(usPath));
    KDNFileUtil::KeepExMapFilePrivate(usPath);
  }
  KDN_RETURN_OK;
}


// The text escaped once for XML, control characters dropped.
HRESULT Escaped(const CATUnicodeString& iText, CATUnicodeString* oText) {
  CATUnicodeString usText = iText;
  HRESULT hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usText, 1, 0);
  if (SUCCEEDED(hr)) *oText = usText;
  return hr;
}

// The login user; a Windows user that cannot be named is the operating
// system's login name.
CATUnicodeString LoginUser() {
  CATUnicodeString usUser;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL, 1);
  if (usUser == "Windows User") {
    // A buffer of 1024 characters of which at most 1023 are used, as the
    // local restore resolves the user it compares with.
    char Name[1024] = {0};
    if (CATGetLoginName(Name, static_cast<int>(sizeof(Name)) - 1) == CATLibSuccess) usUser = Name;
  }
  return usUser;
}

}  // namespace

HRESULT KDNSavedClientSession::GetRootFiles(unsigned char bSaveDocuments, CATListValCATUnicodeString* pRootFiles) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SaveClientKdnSession");
  KDN_CHECK_ASSERT(pRootFiles != NULL);
  pRootFiles->RemoveAll();
  if (bSaveDocuments) KDN_CHECK_HR(SaveNewDocumentsInExMap(), "SaveNewDocumentsInExMap");
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  const CATListPtrCATFrmWindow Windows = pFrmLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmEditor* pFrmEditor = Windows[i] ? Windows[i]->GetEditor() : NULL;
    CATDocument* pDocument = pFrmEditor ? pFrmEditor->GetDocument() : NULL;
    if (pDocument == NULL) continue;
    CATIDocId* pIDocId = NULL;
    HRESULT hr = pDocument->GetDocId(&pIDocId);
    if (FAILED(hr) && pIDocId) {
      pIDocId->Release();
      pIDocId = NULL;
    }
    KDN_CHECK_HR(hr, "pDocument->GetDocId");
    KDN_CHECK_ASSERT(pIDocId != NULL);
    CATUnicodeString usType;
    hr = pIDocId->GetType(usType);
    pIDocId->Release();
    KDN_CHECK_HR(hr, "pIDocId->GetType");
    if (!IsRootFileType(usType)) continue;
    if (bSaveDocuments) {
      // A change the folder did not take would be lost to the restore: the
      // save fails; a document without changes is in the folder as it is.
      const CATBoolean bModified = pDocument->IsDirty();
      hr = CATDocumentServices::Save(*pDocument, TRUE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("'", pDocument->StorageName(), "' could not be saved");
        if (bModified) KDN_RETURN_ERROR(KDNMessageUtil::LocalSaveSessionNotSaved(pDocument->StorageName()));
      }
    }
    pRootFiles->Append(pDocument->StorageName());
  }
  KDN_RETURN_OK;
}

HRESULT KDNSavedClientSession::ComposeSessionXml(const CATListValCATUnicodeString& RootFiles,
                                                 const CATUnicodeString& usLoadRegistryXml, CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNSavedClientSession::ComposeSessionXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  CATUnicodeString usContextProduct, usContextProductId;
  KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
  CATUnicodeString usUser;
  KDN_CHECK_HR(Escaped(LoginUser(), &usUser), "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(Escaped(usContextProduct, &usContextProduct), "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(Escaped(usContextProductId, &usContextProductId), "KDNStringUtil::ConvertDisplayStringToXmlString");

  CATUnicodeString usXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KDN>";
  usXml += CATUnicodeString("<session user = \"") + usUser + "\" contextProduct = \"" + usContextProduct +
           "\" contextProductId = \"" + usContextProductId + "\" >";
  for (int i = 1; i <= RootFiles.Size(); ++i) {
    CATUnicodeString usRootFile;
    KDN_CHECK_HR(Escaped(RootFiles[i], &usRootFile), "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXml += CATUnicodeString("<rootFile>") + usRootFile + "</rootFile>";
  }
  usXml += "</session>";
  usXml += usLoadRegistryXml;

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  CATUnicodeString usNodes;
  KDN_CHECK_HR(spIPdmNodeCont->ToXml(&usNodes), "spIPdmNodeCont->ToXml");
  usXml += CATUnicodeString("<pdmnodecont>") + usNodes + "</pdmnodecont></KDN>";
  *pusXml = usXml;
  KDN_RETURN_OK;
}

HRESULT KDNSavedClientSession::Save(const unsigned char& bSaveDocuments) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SaveClientKdnSession");
  HRESULT hr = S_OK;
  const char* pStep = "";
  CATUnicodeString usExMapPath, usPath, usLoadRegistryXml, usXml;
  CATListValCATUnicodeString RootFiles;
  // Every step is checked; the file is written last, so that a failure
  // before leaves the previous file in place.
  if (FAILED(hr = KDNSchemaUtil::GetExMapPath(&usExMapPath)))
    pStep = "KDNSchemaUtil::GetExMapPath";
  else if (FAILED(hr = GetRootFiles(bSaveDocuments, &RootFiles)))
    pStep = "GetRootFiles";
  else if (FAILED(hr = g_KDNLoadManager.WriteToXml(&usLoadRegistryXml)))
    pStep = "g_KDNLoadManager.WriteToXml";
  else if (FAILED(hr = ComposeSessionXml(RootFiles, usLoadRegistryXml, &usXml)))
    pStep = "ComposeSessionXml";
  else if (FAILED(hr = KDNFileUtil::MakePath(usExMapPath, FileName, &usPath)))
    pStep = "KDNFileUtil::MakePath";
  else if (FAILED(hr = KDNFileUtil::WriteStringToFile(usXml, usPath, 1))) {
    pStep = "KDNFileUtil::WriteStringToFile";
    // A full or read-only folder: the user is told which file it refused.
    KDNErrorUtil::ForgetError(hr);
    hr = CATError::GetReturn(2, KDNMessageUtil::LocalSaveSessionNotSaved(usPath), nullptr, __FILE__, __LINE__);
  }
  if (FAILED(hr)) {
    CATUnicodeString usMessage = pStep;
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) usMessage = pError->GetNLSMessage();
    KDN_TRACE_LINE("KDNPdmSessionUtil::SaveClientKdnSession -> caught error:'", usMessage, "'");
    // The user's own reason goes to the caller; any other is internal.
    if (pError && (pError->GetId() == kNotSavedMessageNumber || pError->GetId() == kNameTakenMessageNumber))
      KDN_RETURN_ERROR(pError);
    if (pError) pError->Release();
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}
