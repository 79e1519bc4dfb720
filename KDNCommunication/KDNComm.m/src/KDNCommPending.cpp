// Operations of the interface whose requests are not written yet: each
// answers E_NOTIMPL and sends nothing. An operation leaves this file for the
// source its section in KDNComm.h names once its request is written.

#include "KDNComm.h"
#include "KDNDebugUtil.h"

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver(
    const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
    const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
    const CATListValCATUnicodeString& CatiaPartNumberList,
    const CATListValCATUnicodeString& ParametersForCreateMultishapeList, CATUnicodeString* pusFilesToDeleteOnServer,
    CATListValKDNCftResultMessage* pResultMessages) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver(const KDNIPdmNode_var& spIPdmNodeOnFileObj,
                                                                         const CATUnicodeString& usExMapFilePath,
                                                                         CATUnicodeString* pusFilesToDeleteOnServer) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiver");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverAsync(
    const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList,
    const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList,
    const CATListValCATUnicodeString& CatiaPartNumberList,
    const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UploadWithClientFileTransceiverAsync");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Upload(const CATUnicodeString& usTraceText,
                                                const CATBaseUnknown_var& spPdmNode) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Upload");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UpdateSubCmpRels(const CATBaseUnknown_var& spPdmNode,
                                                          CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                          const CATUnicodeString& usFirstText,
                                                          const CATUnicodeString& usSecondText) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdateSubCmpRels");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal(
    const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation,
    CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers,
    const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    CATBoolean bAsyncPdmRequest, CATBoolean* pbRequestPerformed, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataInternal");
  if (pbRequestPerformed) *pbRequestPerformed = FALSE;
  KDN_TRACE("not available");
  return E_NOTIMPL;
}
