// Exchange-folder files of the tree synchronisation: names from PDM checked
// once, existing files used instead of overwritten, template copies renamed
// into place only where no file is.

#include "KDNSyncUtilExMapFiles.h"

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"

// Decides which file of the exchange folder a document from PDM may use, in three separate steps:
// its name is checked, an existing file is compared with the PDM part number, and a template is
// copied to a name that is still free. The methods share no state. Expected outcomes such as a
// foreign file or a name taken meanwhile come back as S_OK with flags, so callers have to read the
// flags as well as the HRESULT.
HRESULT KDNSyncUtilExMapFiles::CheckFileNameFromPdm(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNSyncUtilExMapFiles::CheckFileNameFromPdm");
  const HRESULT hr = KDNFileUtil::CheckNameFromOutside(usFileName);
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  KDN_TRACE("'", usFileName, "' refused as a file name of the exchange folder");
  KDNErrorUtil::ForgetError(hr);
  // Told here: the load goes on without the document and only traces why.
  const HRESULT hrAdd =
      KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileNameFromPdmNotAllowed(usFileName), TRUE);
  KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hrAdd);
  // A second message object is made for the caller, as the first one was handed to the dialog.
  KDN_RETURN_ERROR(KDNMessageUtil::FileNameFromPdmNotAllowed(usFileName));
}

// S_OK covers three cases: no file (FALSE, FALSE), a file with another or unreadable document
// (TRUE, FALSE), which the user is told about, and the right document (TRUE, TRUE).
HRESULT KDNSyncUtilExMapFiles::FindExMapFile(const CATUnicodeString& usFileName, const CATUnicodeString& usPartNumber,
                                             unsigned char* pbExists, unsigned char* pbFits) {
  KDN_DEBUG_SCOPE("KDNSyncUtilExMapFiles::FindExMapFile");
  KDN_CHECK_ASSERT(pbExists != NULL);
  KDN_CHECK_ASSERT(pbFits != NULL);
  *pbExists = FALSE;
  *pbFits = FALSE;
  CATUnicodeString usPath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  unsigned char bExists = FALSE;
  hr = KDNFileUtil::FileExists(usPath, &bExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
  if (!bExists) KDN_RETURN_OK;
  *pbExists = TRUE;

  // Looked up before the file is opened: afterwards it could not be told whether the document was
  // in the session already or came in through this call.
  CATDocument* pInSession = NULL;
  if (FAILED(CATDocumentServices::GetDocumentInSession(usPath, pInSession))) pInSession = NULL;
  CATDocument* pDocument = NULL;
  // Stays "?" when the document does not open or has no root product, and then stands in the
  // user's message in place of a part number.
  CATUnicodeString usFilePartNumber = "?";
  if (SUCCEEDED(CATDocumentServices::OpenDocument(usPath, pDocument, FALSE)) && pDocument) {
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    if (SUCCEEDED(hr) && !!spIProductOnRoot) usFilePartNumber = spIProductOnRoot->GetPartNumber();
    KDNErrorUtil::ForgetError(hr);
  }
  *pbFits = pDocument != NULL && usFilePartNumber == usPartNumber;
  KDN_TRACE("'", usPath, "' exists, its document '", usFilePartNumber, "'",
            *pbFits ? " is the one PDM describes" : " is not the one PDM describes");
  // Read for the question only: the session is left as it was.
  if (pDocument && pDocument != pInSession) KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*pDocument));
  if (*pbFits) KDN_RETURN_OK;
  hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
      KDNMessageUtil::ExMapFileIsNotPdmDocument(usFileName, usFilePartNumber, usPartNumber), TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtilExMapFiles::CopyTemplateExclusively(const CATUnicodeString& usTemplateDir,
                                                       const CATUnicodeString& usTemplateFileName,
                                                       const CATUnicodeString& usTargetFileName,
                                                       unsigned char* pbCopied) {
  KDN_DEBUG_SCOPE("KDNSyncUtilExMapFiles::CopyTemplateExclusively");
  KDN_CHECK_ASSERT(pbCopied != NULL);
  *pbCopied = FALSE;
  CATUnicodeString usTargetPath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usTargetFileName, &usTargetPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  // A private name of the system's own temporaries: never listed as a CATIA
  // file of the exchange folder.
  const CATUnicodeString usPrivateFileName = CATUnicodeString(".") + usTargetFileName + ".copying.template";
  CATUnicodeString usPrivatePath;
  hr = KDNFileUtil::CopyTemplateFileToExMap(usTemplateDir, usTemplateFileName, usPrivateFileName, &usPrivatePath);
  if (FAILED(hr)) return hr;
  // The rename itself refuses an existing target. A check for the file beforehand would leave a
  // gap in which another process could create it.
  hr = KDNFileUtil::RenameFileNoReplace(usPrivatePath, usTargetPath);
  if (SUCCEEDED(hr)) {
    *pbCopied = TRUE;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);
  (void)KDNFileUtil::DeleteFileInExmap(usPrivateFileName);
  unsigned char bExists = FALSE;
  // Tells the two reasons for a failed rename apart: if the target is there now, the result is
  // S_OK with *pbCopied FALSE and the caller can look at that file; if not, the rename failed for
  // another reason and E_FAIL is returned.
  KDN_CHECK_HR(KDNFileUtil::FileExists(usTargetPath, &bExists), "KDNFileUtil::FileExists");
  KDN_CHECK_HR(bExists ? S_OK : E_FAIL, "KDNFileUtil::RenameFileNoReplace");
  KDN_TRACE("'", usTargetPath, "' appeared meanwhile: the template copy is not put in its place");
  KDN_RETURN_OK;
}
