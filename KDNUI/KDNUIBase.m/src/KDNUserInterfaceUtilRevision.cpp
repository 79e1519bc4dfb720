// A revised CATIA file object that the server created without a file gets
// the file of its old revision.

#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

// Reads the server's answer to a revise into the global PDM graph and, if the new revision is a
// CATIA file node without a file, uploads the old revision's file to it. The answer has to be read
// first, because the new revision's node comes out of it. Two tests then end the call with
// success, so that other objects and revisions that already have a file cause no transfer. After
// them the steps build on each other: local path, download if needed, upload, update of the file
// data.
HRESULT KDNUserInterfaceUtil::CopyFileToNewRevisionIfNecessary(
    const KDNICommunicationServices_var& spICommunicationServicesOnComm,
    const KDNIPdmNode_var& spIPdmNodeOnOldRevision, CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CopyFileToNewRevisionIfNecessary");
  // The communication services are not checked here but after the early returns, so a null handle
  // is no error as long as nothing has to be copied.
  KDN_CHECK_VAR(spIPdmNodeOnOldRevision);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadPdmObjNodes, ReadPdmRelNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(*pspIDOMDocumentOnResponse, &ReadPdmObjNodes, &ReadPdmRelNodes, "function",
                                      FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_ASSERT(ReadPdmObjNodes.Size() > 0);

  // The first object read from the answer is taken as the new revision. CATIA lists count from 1,
  // so the size test above has to come before this access.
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
  // The path is that of the old revision's file, and the upload below sends this same path under
  // the new revision's node.
  hr = KDNFileUtil::GetCatiaFileExMapPath(spIPdmNodeOnOldRevision, &usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");

  // The file programs are reached through the communication services.
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  unsigned char bDownloadIsNecessary = TRUE;
  hr = KDNFileUtil::DownloadIsNecessary(spIPdmNodeOnOldRevision, &bDownloadIsNecessary, NULL, 0);
  KDN_CHECK_HR(hr, "KDNFileUtil::DownloadIsNecessary");
  // If no download is needed, the upload works with the file that is already there.
  if (bDownloadIsNecessary) {
    KDN_TRACE("downloading '", KDNTraceUtil::GetNodeString(spIPdmNodeOnOldRevision), "'");
    hr = spICommunicationServicesOnComm->DownloadWithClientFileTransceiver(spIPdmNodeOnOldRevision, NULL);
    KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->DownloadWithClientFileTransceiver");
  }

  // Filled by the upload and handed on unchanged to the update of the file data, so the two calls
  // have to keep this order.
  CATUnicodeString usFilesToDeleteOnServer;
  hr = spICommunicationServicesOnComm->UploadWithClientFileTransceiver(spIPdmNodeOnNewRev, usExMapFilePath,
                                                                      &usFilesToDeleteOnServer);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->UploadWithClientFileTransceiver");

  // The update takes a list, so the one new revision is wrapped in a list of its own.
  CATListValCATBaseUnknown_var NewRevision;
  NewRevision.Append(spIPdmNodeOnNewRev);
  // Synchronous, without an update manager: the answer updates the CATIA
  // file attributes, and the caller's revise response is left as it is.
  const CATListValCATUnicodeString NoIdentifiers;
  hr = KDNUpdateUtil::UpdatePdmFileData(&NewRevision, usFilesToDeleteOnServer, pspIDOMDocumentOnResponse, "", 0,
                                        NULL_var, NULL, NULL, NoIdentifiers, NoIdentifiers, NULL);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePdmFileData");
  KDN_RETURN_OK;
}
