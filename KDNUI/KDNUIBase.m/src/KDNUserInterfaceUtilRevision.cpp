// A revised CATIA file object that the server created without a file gets
// the file of its old revision.

#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Sends the file data of the nodes to the server, synchronously, and brings
// the graph and the CATIA file attributes (the records of the files in the
// exchange folder) up to date from the answer, which is left in the handle.
HRESULT RevisionUpdatePdmFileData(const KDNICommunicationServices_var& spICommunicationServicesOnComm,
                                  const CATListValCATBaseUnknown_var& PdmNodes,
                                  const CATUnicodeString& usFilesToDeleteOnServer,
                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CopyFileToNewRevisionIfNecessary");
  const CATListValKDNCatiaLinkInfo NoLinkInfos;
  const CATListValCATBaseUnknown_var NoPsnNodes;
  const CATListValCATUnicodeString NoIdentifiers;
  CATListValCATBaseUnknown_var NoAdditionalPdmNodes;
  HRESULT hr = spICommunicationServicesOnComm->UpdatePdmFileData(
      PdmNodes, NoLinkInfos, NoPsnNodes, NoLinkInfos, usFilesToDeleteOnServer, pspIDOMDocumentOnResponse, "",
      &NoAdditionalPdmNodes, NoIdentifiers, NoIdentifiers, NULL, NULL);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->UpdatePdmFileData");
  if (!*pspIDOMDocumentOnResponse) KDN_RETURN_OK;
  hr = KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm(*pspIDOMDocumentOnResponse, TRUE, FALSE, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::CopyFileToNewRevisionIfNecessary(
    const KDNICommunicationServices_var& spICommunicationServicesOnComm,
    const KDNIPdmNode_var& spIPdmNodeOnOldRevision, CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CopyFileToNewRevisionIfNecessary");
  KDN_CHECK_VAR(spIPdmNodeOnOldRevision);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  KDN_CHECK_VAR(spICommunicationServicesOnComm);

  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadPdmObjNodes, ReadPdmRelNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(*pspIDOMDocumentOnResponse, &ReadPdmObjNodes, &ReadPdmRelNodes, "function",
                                      FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_ASSERT(ReadPdmObjNodes.Size() > 0);

  const KDNIPdmNode_var spIPdmNodeOnNewRev(ReadPdmObjNodes[1]);
  KDN_CHECK_VAR(spIPdmNodeOnNewRev);

  CATBoolean bIsCatiaFileNode = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(KDNIPdmObjNode_var(spIPdmNodeOnNewRev), &bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  if (!bIsCatiaFileNode) KDN_RETURN_OK;
  unsigned char bHasFile = FALSE;
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnNewRev, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
  if (bHasFile) KDN_RETURN_OK;

  KDN_TRACE("new revision does not have file, copying the file from old revision (",
            KDNTraceUtil::GetNodeString(spIPdmNodeOnOldRevision), " -> ", KDNTraceUtil::GetNodeString(spIPdmNodeOnNewRev),
            ")");
  CATUnicodeString usExMapFilePath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(spIPdmNodeOnOldRevision, &usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");

  unsigned char bDownloadIsNecessary = TRUE;
  hr = KDNFileUtil::DownloadIsNecessary(spIPdmNodeOnOldRevision, &bDownloadIsNecessary, NULL, 0);
  KDN_CHECK_HR(hr, "KDNFileUtil::DownloadIsNecessary");
  if (bDownloadIsNecessary) {
    KDN_TRACE("downloading '", KDNTraceUtil::GetNodeString(spIPdmNodeOnOldRevision), "'");
    hr = spICommunicationServicesOnComm->DownloadWithClientFileTransceiver(spIPdmNodeOnOldRevision, NULL);
    KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->DownloadWithClientFileTransceiver");
  }

  CATUnicodeString usFilesToDeleteOnServer;
  hr = spICommunicationServicesOnComm->UploadWithClientFileTransceiver(spIPdmNodeOnNewRev, usExMapFilePath,
                                                                      &usFilesToDeleteOnServer);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->UploadWithClientFileTransceiver");

  CATListValCATBaseUnknown_var NewRevision;
  NewRevision.Append(spIPdmNodeOnNewRev);
  hr = RevisionUpdatePdmFileData(spICommunicationServicesOnComm, NewRevision, usFilesToDeleteOnServer,
                                 pspIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "RevisionUpdatePdmFileData");
  KDN_RETURN_OK;
}
