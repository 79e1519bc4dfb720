// Single downloads: one entry given as a text, and the file of one PDM node,
// optionally fetched into another folder and moved into the exchange folder
// under a prefixed name.

#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "KDNCftResultMessage.h"
#include "KDNComm.h"
#include "KDNCommDownloadNodes.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNECommunicationServicesOnComm::DownloadSingleFile(const CATUnicodeString& usFileEntry,
                                                            CATBaseUnknown_var* pspLoadCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::DownloadSingleFile", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadSingleFile");
    CATListValCATUnicodeString Parts;
    HRESULT hr = KDNStringUtil::ConvertStringToList(usFileEntry, "|", &Parts);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    // An entry without its path names no file: the caller made a mistake,
    // not a download that had nothing to do.
    if (Parts.Size() <= 2) KDN_TRACE("not a download entry: '", usFileEntry, "'");
    KDN_CHECK_ASSERT(Parts.Size() > 2);
    CATListValCATUnicodeString Keys, Infos, Paths, Properties;
    Keys.Append(Parts[1]);
    Infos.Append(Parts[2]);
    Paths.Append(Parts[3]);
    Properties.Append(CATUnicodeString());
    hr = DownloadWithClientFileTransceiver(Keys, Infos, Paths, Properties, NULL, NULL, pspLoadCtx);
    KDN_CHECK_HR(hr, "DownloadWithClientFileTransceiver");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Download(const CATUnicodeString& usExMapFilePath,
                                                  const CATBaseUnknown_var& spPdmObjFileNode, const CATBoolean& bMove,
                                                  CATUnicodeString usNamePrefix, CATUnicodeString usTargetFolder,
                                                  CATBaseUnknown_var* pspLoadCtx) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Download", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Download");
    KDN_TRACE("[", usExMapFilePath, "]");
    CATUnicodeString usPdmSystem;
    HRESULT hr = KDNGlobVarsUtil::GetPdmSystem(&usPdmSystem);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmSystem");
    CATListValCATBaseUnknown_var Nodes;
    Nodes.Append(spPdmObjFileNode);
    CATListValKDNCftResultMessage Results;
    CATListValCATUnicodeString Keys, Infos, Paths;

    // Fetched in place, or into the folder given to be moved into the
    // exchange folder under the prefixed name.
    const HRESULT hrDownload = DownloadWithClientFileTransceiver(&Nodes, &Results, bMove ? &usTargetFolder : NULL, Keys,
                                                                 Infos, Paths, pspLoadCtx);
    bool bShown = false;
    if (FAILED(hrDownload) && !bMove && KDNSchemaUtil::CheckForCadOwner()) {
      // A file of another CAD owner reaches the user here.
      CATError* pError = CATError::CATGetLastError(hrDownload);
      if (pError) {
        const HRESULT hrShown = KDNPromptUtil::PromptKdnMessage(pError);
        KDN_CHECK_HR_TRACE(hrShown, "KDNPromptUtil::PromptKdnMessage");
        pError->Release();
        bShown = true;
      }
    }
    // A file the program reports as not downloaded fails (the information
    // list tells); without such a report the caller goes on as if the file
    // were there: a download that failed is its failure.
    hr = DownloadResultsOutcome(Results);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hrDownload);
      return hr;
    }
    if (bShown) KDN_RETURN_FAIL;
    KDN_CHECK_HR(hrDownload, "DownloadWithClientFileTransceiver");
    if (!bMove) KDN_RETURN_OK;

    // Only a file this download fetched is moved.
    const KDNIPdmNode_var spIPdmNode(spPdmObjFileNode);
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFileName;
    // The name the download gave the file: for a document of another CAD
    // tool that is its own file name.
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, 1);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    const CATUnicodeString usTargetName = usNamePrefix + usFileName;
    hr = KDNFileUtil::CheckNameFromPdm(usFileName);
    if (FAILED(hr)) return hr;
    hr = KDNFileUtil::CheckNameFromPdm(usTargetName);
    if (FAILED(hr)) return hr;
    CATUnicodeString usFetchedPath, usTargetPath;
    hr = KDNFileUtil::MakePath(usTargetFolder, usFileName, &usFetchedPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");
    hr = KDNFileUtil::CreateExMapFilePath(usTargetName, &usTargetPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
    unsigned char bFetched = 0;
    hr = KDNFileUtil::FileExists(usFetchedPath, &bFetched);
    KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
    if (!bFetched) {
      KDN_TRACE("nothing to move: '", usFetchedPath, "'");
      KDN_RETURN_OK;
    }
    if (usFetchedPath == usTargetPath) KDN_RETURN_OK;
    // One step: the file of the target name is replaced, or stays as it was.
    if (::rename(usFetchedPath.ConvertToChar(), usTargetPath.ConvertToChar()) != 0) {
      const int iError = errno;
      KDN_TRACE("cannot move '", usFetchedPath, "' to '", usTargetPath, "': ", std::strerror(iError));
      KDN_CHECK_HR(E_FAIL, "rename");
    }
    KDN_RETURN_OK;
  });
}
