// Downloading the native files of placeholders: all of them in one request
// of the file-transfer program, each stamped with its PDM time afterwards.

#include "CATListOfCATUnicodeString.h"
#include "CATPathUtil.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNStringUtil.h"

HRESULT KDNFileUtil::DownloadMissingOriginalFiles(CATListValCATUnicodeString& FileNames) {
  KDN_DEBUG_SCOPE("KDNFileUtil::DownloadMissingOriginalFiles");
  FileNames.RemoveDuplicates();
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");

  CATListValCATUnicodeString FilePdmKeys, FileItemKeys, TargetPaths, ItemProperties;
  for (int i = 1; i <= FileNames.Size(); i++) {
    // A placeholder is one entry of the exchange folder: a name that is no
    // single path component names none and is passed over.
    if (!CATIsSinglePathComponent(FileNames[i])) continue;
    CATUnicodeString usPath;
    KDN_CHECK_HR(MakePath(usExMapPath, FileNames[i], &usPath), "KDNFileUtil::MakePath");
    CATUnicodeString usRequest;
    if (!g_PlaceholderFileManager || !g_PlaceholderFileManager->IsPlaceholderFile(usPath, &usRequest)) continue;
    if (usRequest.GetLengthInChar() == 0) continue;
    CATListValCATUnicodeString Pieces;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usRequest, "|", &Pieces), "KDNStringUtil::ConvertStringToList");
    if (Pieces.Size() <= 2) continue;
    FilePdmKeys.Append(Pieces[1]);
    FileItemKeys.Append(Pieces[2]);
    TargetPaths.Append(Pieces[3]);
    ItemProperties.Append("");
  }
  KDN_TRACE("placeholders to download: ", FilePdmKeys.Size());
  if (FilePdmKeys.Size() == 0) KDN_RETURN_OK;

  KDNICommunicationServices_var spICommunicationServicesOnComm;
  const HRESULT hrComm = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  if (FAILED(hrComm) || !spICommunicationServicesOnComm) {
    KDNErrorUtil::ForgetError(hrComm);
    KDN_TRACE("no communication component: nothing downloaded");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(spICommunicationServicesOnComm->DownloadWithClientFileTransceiver(
                   FilePdmKeys, FileItemKeys, TargetPaths, ItemProperties, NULL, NULL, NULL),
               "spICommunicationServicesOnComm->DownloadWithClientFileTransceiver");

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  for (int i = 1; i <= FilePdmKeys.Size(); i++) {
    // A key the container does not hold keeps the download's time.
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(FilePdmKeys[i], &spIPdmNode, &bFound),
                 "spIPdmNodeCont->GetPdmNodeByKey");
    if (!bFound || !spIPdmNode) continue;
    CATUnicodeString usCatiaFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usCatiaFileName, 1),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    CATUnicodeString usPdmDate;
    KDN_CHECK_HR(KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usPdmDate),
                 "KDNInfoUtil::GetLastModificationDateFromPdm");
    // The file downloaded is the placeholder's own (its name may carry the
    // prefix of a target folder): that file gets the stamp, never another
    // file of the exchange folder that merely bears the node's CATIA name.
    CATUnicodeString usTargetName;
    KDN_CHECK_HR(GetFileNameFromPathString(TargetPaths[i], &usTargetName), "KDNFileUtil::GetFileNameFromPathString");
    if (usTargetName != usCatiaFileName)
      KDN_TRACE("'", usTargetName, "' is stamped in place of the exchange-folder file '", usCatiaFileName, "'");
    KDN_CHECK_HR(SetTimestampOnFile(TargetPaths[i], usPdmDate), "KDNFileUtil::SetTimestampOnFile");
  }
  KDN_RETURN_OK;
}
