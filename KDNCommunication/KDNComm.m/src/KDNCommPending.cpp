// Operations of the interface whose requests are not written yet: each
// answers E_NOTIMPL and sends nothing. An operation leaves this file for the
// source its section in KDNComm.h names once its request is written.

#include "KDNComm.h"
#include "KDNDebugUtil.h"

HRESULT KDNECommunicationServicesOnComm::CallServerMethod(
    KDNServerMethodType MethodType, const CATUnicodeString& usMethodName,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
    const CATListValCATBaseUnknown_var& PdmNodes, const CATListValCATUnicodeString& DialogXmlStrings,
    CATBoolean bSuppressMessages, CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt,
    CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CallServerMethod");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Execute(const KDNINodeAttributes_var& spINodeAttributes,
                                                 const KDNDialogObjContainer& DialogObjContainer,
                                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Execute");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::ExecuteServerMethod(const CATUnicodeString& usMethodName,
                                                             const CATUnicodeString& usMethodItemBody,
                                                             const CATUnicodeString& usAdditionalInformation,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                             CATBoolean bGetMethodResult,
                                                             CATBaseUnknown_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExecuteServerMethod");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::ExecuteServerMethodAsync(const CATUnicodeString& usMethodName,
                                                                  const CATUnicodeString& usMethodItemBody,
                                                                  const CATUnicodeString& usAdditionalInformation,
                                                                  CATBoolean bGetMethodResult,
                                                                  CATBaseUnknown_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExecuteServerMethodAsync");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::DownloadSingleFile(const CATUnicodeString& usFileSpecification,
                                                            CATBaseUnknown_var* pspLoadCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadSingleFile");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver(
    const CATListValCATUnicodeString& FilePdmKeyList, const CATListValCATUnicodeString& FileInfoList,
    const CATListValCATUnicodeString& FilePathList, const CATListValCATUnicodeString& ItemPropertyList,
    CATListValKDNCftResultMessage* pResultMessages, const CATUnicodeString* pusExchangeFolder,
    CATBaseUnknown_var* pspLoadCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver(
    CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload, CATListValKDNCftResultMessage* pResultMessages,
    const CATUnicodeString* pusExchangeFolder, CATListValCATUnicodeString& AdditionalFilePdmKeyList,
    CATListValCATUnicodeString& AdditionalFileInfoList, CATListValCATUnicodeString& AdditionalExMapFilePathList,
    CATBaseUnknown_var* pspLoadCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver(const CATBaseUnknown_var& spPdmObjFileNode,
                                                                           CATBaseUnknown_var* pspLoadCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DownloadWithClientFileTransceiver");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Download(const CATUnicodeString& usExMapFilePath,
                                                  const CATBaseUnknown_var& spPdmObjFileNode, const CATBoolean& bMove,
                                                  CATUnicodeString usNamePrefix, CATUnicodeString usTargetFolder,
                                                  CATBaseUnknown_var* pspLoadCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Download");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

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

HRESULT KDNECommunicationServicesOnComm::GetUploadResult(CATUnicodeString* pusFilesToDeleteOnServer,
                                                         CATListValKDNCftResultMessage* pResultMessages,
                                                         int iExitCode) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetUploadResult");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Upload(const CATUnicodeString& usTraceText,
                                                const CATBaseUnknown_var& spPdmNode) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Upload");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileData(
    const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
    const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
    const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileData");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileDataAsync(
    const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation,
    CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers,
    const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataAsync");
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

HRESULT KDNECommunicationServicesOnComm::CheckIn(const CATListValCATBaseUnknown_var& PdmNodes,
                                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                 const CATUnicodeString& usAdditionalInformation,
                                                 const CATBoolean& bAsyncPdmRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckIn");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::CheckOut(const CATListValCATBaseUnknown_var& PdmNodes,
                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                  const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckOut");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Promote(const CATListValCATBaseUnknown_var& PdmNodes,
                                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Promote");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::CreateNewVersion(const CATListValCATBaseUnknown_var& PdmNodes,
                                                          CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CreateNewVersion");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::DeleteNewestFileOfBusinessObject(
    const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::DeleteNewestFileOfBusinessObject");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Revise(const CATListValCATBaseUnknown_var& PdmNodes,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Revise");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::CreateRelation(const CATUnicodeString& usRelationClass,
                                                        const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                                                        const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                                                        const CATListValCATBaseUnknown_var& ChildRelations,
                                                        const KDNDialogAttributeList& RelationAttributes,
                                                        CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CreateRelation");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::CreateItem(const KDNDialogObjContainer& DialogObjContainer,
                                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                    const CATIProduct_var& spIProduct,
                                                    const CATUnicodeString& usTemplate,
                                                    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CreateItem");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Delete(const CATListValCATBaseUnknown_var& PdmNodes,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Delete");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Delete(const CATBaseUnknown_var& spPdmNode,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Delete");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::UpdateItem(const KDNINodeAttributes_var& spINodeAttributes,
                                                    const KDNDialogObjContainer& DialogObjContainer,
                                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                    const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdateItem");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations,
                                                                  const CATUnicodeString& usAdditionalInformation,
                                                                  const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig,
                                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SetConfigInfoToRelations");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::FetchPartnumberFromServer(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                                                   CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                                   const KDNIPsnNode_var& spPsnNodeOnParent,
                                                                   const CATListValCATBaseUnknown_var& Siblings,
                                                                   const CATBoolean& bNomenclature) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::FetchPartnumberFromServer");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::GetPdmObjects(const CATUnicodeString& usClass,
                                                       const CATListValCATUnicodeString& PdmKeys,
                                                       const CATListValCATUnicodeString& AttributesToRetrieve,
                                                       CATListValCATBaseUnknown_var* pPdmObjects,
                                                       CATListValCATUnicodeString* pKeysWithoutPdmObjs,
                                                       CATBoolean bReplace) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetPdmObjects");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::GetPdmStructureForToCatia(
    const CATUnicodeString& usFileName, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetPdmStructureForToCatia");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Expand(const CATListValCATBaseUnknown_var& PdmNodes,
                                                const KDNDialogObjContainer& DialogObjContainer,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode,
                                                const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Expand");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::Expand(const KDNINodeAttributes_var& spINodeAttributes,
                                                const KDNDialogObjContainer& DialogObjContainer,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                CATBoolean bSuppressMessages,
                                                const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Expand");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::MultiExpand(const CATListValCATBaseUnknown_var& PdmNodes,
                                                     const KDNDialogObjContainer& DialogObjContainer,
                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                     CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode,
                                                     const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::MultiExpand");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::MultiExpand(const KDNINodeAttributes_var& spINodeAttributes,
                                                     const KDNDialogObjContainer& DialogObjContainer,
                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                     CATBoolean bSuppressMessages,
                                                     const CATUnicodeString& usAdditionalInformation) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::MultiExpand");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::ExpandNeighborhood(
    const KDNINodeAttributes_var& spINodeAttributesOnContextNode,
    const KDNINodeAttributes_var& spINodeAttributesOnSelectedNode, const KDNDialogObjContainer& DialogObjContainer,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExpandNeighborhood");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::CustomExpand(const KDNINodeAttributes_var& spINodeAttributes,
                                                      const KDNDialogObjContainer& DialogObjContainer,
                                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CustomExpand");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::ExpandWithCustomExpandByCusMethod(
    const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usAdditionalInformation,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ExpandWithCustomExpandByCusMethod");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet(
    const CATListValCATBaseUnknown_var& PdmNodes, int NumberOfParallelRequests, const CATBoolean& bIgnore,
    CATListValCATBaseUnknown_var* pResponseXmlDocuments, CATUnicodeString* pusFilter) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                     const CATBoolean& bIgnore,
                                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                                     CATUnicodeString* pusFilter) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetFilteredModelsForPartSet");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::SynchronizePart(CATUnicodeString usRequest, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                                         KDNIPsnNode_var* pspPsnNodeForSync,
                                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                         CATUnicodeString* pusServerResponseInfo) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SynchronizePart");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::SynchronizeSubParts(CATUnicodeString usRequest,
                                                             KDNIPsnNode_var* pspPsnNodeForSync,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SynchronizeSubParts");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::SyncForBomGetPartsForCadSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SyncForBomGetPartsForCadSet");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::SyncForBomGetCadsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SyncForBomGetCadsForPartSet");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::SyncStrucFileToPart(const CATListValCATBaseUnknown_var& PdmNodes,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SyncStrucFileToPart");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::PreProcessCadStructure(CATUnicodeString usStructureXml,
                                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::PreProcessCadStructure");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}

HRESULT KDNECommunicationServicesOnComm::ProcessMultishape(const CATUnicodeString& usRequestAction,
                                                           const CATUnicodeString& usRequestContent,
                                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                           CATBoolean bSuppressMessages) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ProcessMultishape");
  KDN_TRACE("not available");
  return E_NOTIMPL;
}
