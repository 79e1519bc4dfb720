#ifndef KDNICommunicationServices_h
#define KDNICommunicationServices_h
// Every request to the PDM server. Requests are written to the exchange folder and
// carried by the external SOAP client or file-transfer program; operations that
// return the server's answer hand it back as a parsed DOM document through
// pspIDOMDocumentOnResponse. Implemented on the late type KDNComm.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class CATHashTabKDNHashTableCatBaseUnknownListValue;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableStringValue;
class CATIDOMDocument_var;
class CATIProduct_var;
class CATListValKDNCatiaLinkInfo;
class CATListValKDNCftResultMessage;
class KDNDialogAttributeList;
class KDNDialogObjContainer;
class KDNINodeAttributes_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmUpdCtx_var;
class KDNIPsnNode_var;
enum KDNServerMethodType : int;

extern ExportedByKDNInterfaces const IID IID_KDNICommunicationServices;

class ExportedByKDNInterfaces KDNICommunicationServices : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Login() = 0;
  virtual HRESULT Logout(CATBoolean bFlag, const CATUnicodeString* pusExchangeFolder) = 0;
  virtual HRESULT GetPdmSessionInformation() = 0;
  virtual HRESULT GetDatabaseNames(CATListValCATUnicodeString* pDatabaseNames) = 0;
  virtual HRESULT Query(const KDNDialogObjContainer& QueryObjectContainer,
                        CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bCount,
                        const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount,
                             const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT Expand(const CATListValCATBaseUnknown_var& PdmNodes,
                         const KDNDialogObjContainer& DialogObjContainer,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                         CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode,
                         const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT Expand(const KDNINodeAttributes_var& spINodeAttributes,
                         const KDNDialogObjContainer& DialogObjContainer,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                         CATBoolean bSuppressMessages,
                         const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT MultiExpand(const CATListValCATBaseUnknown_var& PdmNodes,
                              const KDNDialogObjContainer& DialogObjContainer,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                              CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode,
                              const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT MultiExpand(const KDNINodeAttributes_var& spINodeAttributes,
                              const KDNDialogObjContainer& DialogObjContainer,
                              CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                              CATBoolean bSuppressMessages,
                              const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT ExpandNeighborhood(const KDNINodeAttributes_var& spINodeAttributesOnContextNode,
                                     const KDNINodeAttributes_var& spINodeAttributesOnSelectedNode,
                                     const KDNDialogObjContainer& DialogObjContainer,
                                     CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                     CATBoolean bSuppressMessages) = 0;
  virtual HRESULT CheckIn(const CATListValCATBaseUnknown_var& PdmNodes,
                          CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                          const CATUnicodeString& usAdditionalInformation,
                          const CATBoolean& bAsyncPdmRequest) = 0;
  virtual HRESULT CheckOut(const CATListValCATBaseUnknown_var& PdmNodes,
                           CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                           const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT Promote(const CATListValCATBaseUnknown_var& PdmNodes,
                          CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT CreateRelation(const CATUnicodeString& usRelationClass,
                                 const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                                 const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                                 const CATListValCATBaseUnknown_var& ChildRelations,
                                 const KDNDialogAttributeList& RelationAttributes,
                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT CreateItem(const KDNDialogObjContainer& DialogObjContainer,
                             CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                             const CATIProduct_var& spIProduct, const CATUnicodeString& usTemplate,
                             CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) = 0;
  virtual HRESULT Delete(const CATListValCATBaseUnknown_var& PdmNodes,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT Delete(const CATBaseUnknown_var& spPdmNode,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT UpdateItem(const KDNINodeAttributes_var& spINodeAttributes,
                             const KDNDialogObjContainer& DialogObjContainer,
                             CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                             const CATUnicodeString& usAdditionalInformation) = 0;
  virtual HRESULT SetPdmSessionConfig(const KDNDialogObjContainer& SessionConfig,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT UpdatePdmFileData(const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
                                    const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
                                    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
                                    const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
                                    const CATUnicodeString& usFilesToDeleteOnServer,
                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                    const CATUnicodeString& usAdditionalInformation,
                                    CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
                                    const CATListValCATUnicodeString& CatalogPartIdentifiers,
                                    const CATListValCATUnicodeString& CatalogCadIdentifiers,
                                    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                                    KDNIPdmUpdCtx_var* pspIPdmUpdCtx) = 0;
  virtual HRESULT UpdatePdmFileDataAsync(const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
                                         const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
                                         const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
                                         const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
                                         const CATUnicodeString& usFilesToDeleteOnServer,
                                         const CATUnicodeString& usAdditionalInformation,
                                         CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
                                         const CATListValCATUnicodeString& CatalogPartIdentifiers,
                                         const CATListValCATUnicodeString& CatalogCadIdentifiers,
                                         CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
                                         KDNIPdmUpdCtx_var* pspIPdmUpdCtx) = 0;
  virtual HRESULT CustomExpand(const KDNINodeAttributes_var& spINodeAttributes,
                               const KDNDialogObjContainer& DialogObjContainer,
                               CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                              int NumberOfParallelRequests,
                                              const CATBoolean& bIgnore,
                                              CATListValCATBaseUnknown_var* pResponseXmlDocuments,
                                              CATUnicodeString* pusFilter) = 0;
  virtual HRESULT GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                              const CATBoolean& bIgnore,
                                              CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                              CATUnicodeString* pusFilter) = 0;
  virtual HRESULT PreProcessCadStructure(CATUnicodeString usStructureXml,
                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT ProcessMultishape(const CATUnicodeString& usRequestAction,
                                    const CATUnicodeString& usRequestContent,
                                    CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                    CATBoolean bSuppressMessages) = 0;
  virtual HRESULT SynchronizePart(CATUnicodeString usRequest, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                  KDNIPsnNode_var* pspPsnNodeForSync,
                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                  CATUnicodeString* pusServerResponseInfo) = 0;
  virtual HRESULT SynchronizeSubParts(CATUnicodeString usRequest,
                                      KDNIPsnNode_var* pspPsnNodeForSync,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT GetPdmStructureForToCatia(
      const CATUnicodeString& usFileName,
      CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
      CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT CallServerMethod(
      KDNServerMethodType MethodType, const CATUnicodeString& usMethodName,
      CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
      CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATListValCATBaseUnknown_var& PdmNodes,
      const CATListValCATUnicodeString& DialogXmlStrings, CATBoolean bSuppressMessages,
      CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt,
      CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt) = 0;
  virtual HRESULT SyncForBomGetPartsForCadSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT SyncForBomGetCadsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes,
                                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT FetchPartnumberFromServer(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                            CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                            const KDNIPsnNode_var& spPsnNodeOnParent,
                                            const CATListValCATBaseUnknown_var& Siblings,
                                            const CATBoolean& bNomenclature) = 0;
  virtual HRESULT GetSoapResponseAfterAsyncCall(const CATUnicodeString& usAction,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT DownloadSingleFile(const CATUnicodeString& usFileEntry,
                                     CATBaseUnknown_var* pspLoadCtx) = 0;
  virtual HRESULT DownloadWithClientFileTransceiver(
      const CATListValCATUnicodeString& FilePdmKeyList,
      const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& FilePathList,
      const CATListValCATUnicodeString& ItemPropertyList,
      CATListValKDNCftResultMessage* pResultMessages, const CATUnicodeString* pusExchangeFolder,
      CATBaseUnknown_var* pspLoadCtx) = 0;
  virtual HRESULT DownloadWithClientFileTransceiver(
      CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload,
      CATListValKDNCftResultMessage* pResultMessages, const CATUnicodeString* pusExchangeFolder,
      CATListValCATUnicodeString& AdditionalFilePdmKeyList,
      CATListValCATUnicodeString& AdditionalFileInfoList,
      CATListValCATUnicodeString& AdditionalExMapFilePathList, CATBaseUnknown_var* pspLoadCtx) = 0;
  virtual HRESULT DownloadWithClientFileTransceiver(
      const CATBaseUnknown_var& spPdmObjFileNode, CATBaseUnknown_var* pspLoadCtx) = 0;
  virtual HRESULT UploadWithClientFileTransceiver(
      const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& ExMapFilePathList,
      const CATListValCATUnicodeString& CreateNewVersionList,
      const CATListValCATUnicodeString& NewVersionList,
      const CATListValCATUnicodeString& ItemPropertyList,
      const CATListValCATUnicodeString& CatiaPartNumberList,
      const CATListValCATUnicodeString& ParametersForCreateMultishapeList,
      CATUnicodeString* pusFilesToDeleteOnServer,
      CATListValKDNCftResultMessage* pResultMessages) = 0;
  virtual HRESULT UploadWithClientFileTransceiver(
      const KDNIPdmNode_var& spIPdmNodeOnFileObj, const CATUnicodeString& usExMapFilePath,
      CATUnicodeString* pusFilesToDeleteOnServer) = 0;
  virtual HRESULT UploadWithClientFileTransceiverAsync(
      const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& ExMapFilePathList,
      const CATListValCATUnicodeString& CreateNewVersionList,
      const CATListValCATUnicodeString& NewVersionList,
      const CATListValCATUnicodeString& ItemPropertyList,
      const CATListValCATUnicodeString& CatiaPartNumberList,
      const CATListValCATUnicodeString& ParametersForCreateMultishapeList,
      int* pExitCode = NULL) = 0;
  virtual HRESULT GetUploadResult(CATUnicodeString* pusFilesToDeleteOnServer,
                                  CATListValKDNCftResultMessage* pResultMessages,
                                  int iExitCode) = 0;
  virtual HRESULT Download(const CATUnicodeString& usExMapFilePath,
                           const CATBaseUnknown_var& spPdmObjFileNode, const CATBoolean& bMove,
                           CATUnicodeString usNamePrefix, CATUnicodeString usTargetFolder,
                           CATBaseUnknown_var* pspLoadCtx) = 0;
  // Uploads the file of the PDM node; the text goes to the trace only.
  virtual HRESULT Upload(const CATUnicodeString& usTraceText,
                         const CATBaseUnknown_var& spPdmNode) = 0;
  virtual HRESULT CreateNewVersion(const CATListValCATBaseUnknown_var& PdmNodes,
                                   CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT DeleteNewestFileOfBusinessObject(
      const CATListValCATBaseUnknown_var& PdmNodes,
      CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT Revise(const CATListValCATBaseUnknown_var& PdmNodes,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT UpdateSubCmpRels(const CATBaseUnknown_var& spPdmNode,
                                   CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                   const CATUnicodeString& usFirstText,
                                   const CATUnicodeString& usSecondText) = 0;
  virtual HRESULT SyncStrucFileToPart(const CATListValCATBaseUnknown_var& PdmNodes,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations,
                                           const CATUnicodeString& usAdditionalInformation,
                                           const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig,
                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT Execute(const KDNINodeAttributes_var& spINodeAttributes,
                          const KDNDialogObjContainer& DialogObjContainer,
                          CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
  virtual HRESULT ExecuteServerMethod(const CATUnicodeString& usMethodName,
                                      const CATUnicodeString& usMethodItemBody,
                                      const CATUnicodeString& usAdditionalInformation,
                                      CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                      CATBoolean bGetMethodResult,
                                      CATBaseUnknown_var* pspIPdmUpdCtx) = 0;
  virtual HRESULT ExecuteServerMethodAsync(const CATUnicodeString& usMethodName,
                                           const CATUnicodeString& usMethodItemBody,
                                           const CATUnicodeString& usAdditionalInformation,
                                           CATBoolean bGetMethodResult,
                                           CATBaseUnknown_var* pspIPdmUpdCtx) = 0;
  virtual HRESULT GetPdmObjects(const CATUnicodeString& usClass,
                                const CATListValCATUnicodeString& PdmKeys,
                                const CATListValCATUnicodeString& AttributesToRetrieve,
                                CATListValCATBaseUnknown_var* pPdmObjects,
                                CATListValCATUnicodeString* pKeysWithoutPdmObjs,
                                CATBoolean bReplace) = 0;
  virtual HRESULT ExpandWithCustomExpandByCusMethod(
      const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usAdditionalInformation,
      CATIDOMDocument_var* pspIDOMDocumentOnResponse) = 0;
};

CATDeclareHandler(KDNICommunicationServices, CATBaseUnknown);

#endif
