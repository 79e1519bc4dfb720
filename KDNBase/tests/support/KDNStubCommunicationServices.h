#ifndef KDNStubCommunicationServices_h
#define KDNStubCommunicationServices_h
// KDNICommunicationServices with every method answering E_NOTIMPL: the base of
// the communication fakes, which override what their tests use. It is no late
// type of its own: a fake that stands for the communication component declares
// itself as an implementation of the late type "KDNComm", so that
// KDNCommUtil::GetCommComponent makes it instead of loading the real one.

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNMessageUtil.h"
#include "KDNTestSupport.h"

// What a fake component records of a query: "Query <class> <names>=<values>",
// the names joined by "|", each value followed by "[single]" when it is a
// single value.
inline std::string KDNStubQueryLine(const KDNDialogObjContainer& Query) {
  CATUnicodeString usClass;
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  Query.GetClass(&usClass);
  Query.GetAttributeNamesList(&Names);
  Query.GetAttributeValuesList(&Values);
  std::string Line = "Query " + kdn_test::Narrow(usClass) + " " + kdn_test::Join(Names) + "=";
  for (int i = 1; i <= Values.Size(); i++) {
    CATUnicodeString usValue;
    Values[i]->GetAttributeValue(&usValue);
    Line += kdn_test::Narrow(usValue) + (Values[i]->IsSingleAttributeValue() ? "[single]" : "");
  }
  return Line;
}

class KDNStubCommunicationServices : public KDNICommunicationServices {
 public:
  HRESULT Login() override { return E_NOTIMPL; }
  HRESULT Logout(CATBoolean bFlag, const CATUnicodeString* pusExchangeFolder) override { return E_NOTIMPL; }
  HRESULT GetPdmSessionInformation() override { return E_NOTIMPL; }
  HRESULT GetDatabaseNames(CATListValCATUnicodeString* pDatabaseNames) override { return E_NOTIMPL; }
  HRESULT Query(const KDNDialogObjContainer& QueryObjectContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bCount, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT Expand(const CATListValCATBaseUnknown_var& PdmNodes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT Expand(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT MultiExpand(const CATListValCATBaseUnknown_var& PdmNodes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages, CATBoolean bOneObjectPerNode, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT MultiExpand(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT ExpandNeighborhood(const KDNINodeAttributes_var& spINodeAttributesOnContextNode, const KDNINodeAttributes_var& spINodeAttributesOnSelectedNode, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages) override { return E_NOTIMPL; }
  HRESULT CheckIn(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATUnicodeString& usAdditionalInformation, const CATBoolean& bAsyncPdmRequest) override { return E_NOTIMPL; }
  HRESULT CheckOut(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT Promote(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj, const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj, const CATListValCATBaseUnknown_var& ChildRelations, const KDNDialogAttributeList& RelationAttributes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT CreateItem(const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATIProduct_var& spIProduct, const CATUnicodeString& usTemplate, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) override { return E_NOTIMPL; }
  HRESULT Delete(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT Delete(const CATBaseUnknown_var& spPdmNode, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT UpdateItem(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATUnicodeString& usAdditionalInformation) override { return E_NOTIMPL; }
  HRESULT SetPdmSessionConfig(const KDNDialogObjContainer& SessionConfig, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT UpdatePdmFileData(const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos, const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos, const CATUnicodeString& usFilesToDeleteOnServer, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) override { return E_NOTIMPL; }
  HRESULT UpdatePdmFileDataAsync(const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos, const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos, const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes, const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) override { return E_NOTIMPL; }
  HRESULT CustomExpand(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes, int NumberOfParallelRequests, const CATBoolean& bIgnore, CATListValCATBaseUnknown_var* pResponseXmlDocuments, CATUnicodeString* pusFilter) override { return E_NOTIMPL; }
  HRESULT GetFilteredModelsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes, const CATBoolean& bIgnore, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATUnicodeString* pusFilter) override { return E_NOTIMPL; }
  HRESULT PreProcessCadStructure(CATUnicodeString usStructureXml, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT ProcessMultishape(const CATUnicodeString& usRequestAction, const CATUnicodeString& usRequestContent, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bSuppressMessages) override { return E_NOTIMPL; }
  HRESULT SynchronizePart(CATUnicodeString usRequest, KDNIPdmUpdCtx_var* pspIPdmUpdCtx, KDNIPsnNode_var* pspPsnNodeForSync, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATUnicodeString* pusServerResponseInfo) override { return E_NOTIMPL; }
  HRESULT SynchronizeSubParts(CATUnicodeString usRequest, KDNIPsnNode_var* pspPsnNodeForSync, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT GetPdmStructureForToCatia( const CATUnicodeString& usFileName, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT CallServerMethod( KDNServerMethodType MethodType, const CATUnicodeString& usMethodName, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATListValCATBaseUnknown_var& PdmNodes, const CATListValCATUnicodeString& DialogXmlStrings, CATBoolean bSuppressMessages, CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt, CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt) override { return E_NOTIMPL; }
  HRESULT SyncForBomGetPartsForCadSet(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT SyncForBomGetCadsForPartSet(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT FetchPartnumberFromServer(const KDNIPsnNode_var& spPsnNodeOnSelection, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const KDNIPsnNode_var& spPsnNodeOnParent, const CATListValCATBaseUnknown_var& Siblings, const CATBoolean& bNomenclature) override { return E_NOTIMPL; }
  HRESULT GetSoapResponseAfterAsyncCall(const CATUnicodeString& usAction, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT DownloadSingleFile(const CATUnicodeString& usFileEntry, CATBaseUnknown_var* pspLoadCtx) override { return E_NOTIMPL; }
  HRESULT DownloadWithClientFileTransceiver( const CATListValCATUnicodeString& FilePdmKeyList, const CATListValCATUnicodeString& FileInfoList, const CATListValCATUnicodeString& FilePathList, const CATListValCATUnicodeString& ItemPropertyList, CATListValKDNCftResultMessage* pResultMessages, const CATUnicodeString* pusExchangeFolder, CATBaseUnknown_var* pspLoadCtx) override { return E_NOTIMPL; }
  HRESULT DownloadWithClientFileTransceiver( CATListValCATBaseUnknown_var* pPdmObjFileNodesToDownload, CATListValKDNCftResultMessage* pResultMessages, const CATUnicodeString* pusExchangeFolder, CATListValCATUnicodeString& AdditionalFilePdmKeyList, CATListValCATUnicodeString& AdditionalFileInfoList, CATListValCATUnicodeString& AdditionalExMapFilePathList, CATBaseUnknown_var* pspLoadCtx) override { return E_NOTIMPL; }
  HRESULT DownloadWithClientFileTransceiver( const CATBaseUnknown_var& spPdmObjFileNode, CATBaseUnknown_var* pspLoadCtx) override { return E_NOTIMPL; }
  HRESULT UploadWithClientFileTransceiver( const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList, const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList, const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList, const CATListValCATUnicodeString& CatiaPartNumberList, const CATListValCATUnicodeString& ParametersForCreateMultishapeList, CATUnicodeString* pusFilesToDeleteOnServer, CATListValKDNCftResultMessage* pResultMessages) override { return E_NOTIMPL; }
  HRESULT UploadWithClientFileTransceiver( const KDNIPdmNode_var& spIPdmNodeOnFileObj, const CATUnicodeString& usExMapFilePath, CATUnicodeString* pusFilesToDeleteOnServer) override { return E_NOTIMPL; }
  HRESULT UploadWithClientFileTransceiverAsync( const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList, const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList, const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList, const CATListValCATUnicodeString& CatiaPartNumberList, const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode = NULL) override { return E_NOTIMPL; }
  HRESULT GetUploadResult(CATUnicodeString* pusFilesToDeleteOnServer, CATListValKDNCftResultMessage* pResultMessages, int iExitCode) override { return E_NOTIMPL; }
  HRESULT Download(const CATUnicodeString& usExMapFilePath, const CATBaseUnknown_var& spPdmObjFileNode, const CATBoolean& bMove, CATUnicodeString usNamePrefix, CATUnicodeString usTargetFolder, CATBaseUnknown_var* pspLoadCtx) override { return E_NOTIMPL; }
  HRESULT Upload(const CATUnicodeString& usTraceText, const CATBaseUnknown_var& spPdmNode) override { return E_NOTIMPL; }
  HRESULT CreateNewVersion(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT DeleteNewestFileOfBusinessObject( const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT Revise(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT UpdateSubCmpRels(const CATBaseUnknown_var& spPdmNode, CATIDOMDocument_var* pspIDOMDocumentOnResponse, const CATUnicodeString& usFirstText, const CATUnicodeString& usSecondText) override { return E_NOTIMPL; }
  HRESULT SyncStrucFileToPart(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations, const CATUnicodeString& usAdditionalInformation, const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT Execute(const KDNINodeAttributes_var& spINodeAttributes, const KDNDialogObjContainer& DialogObjContainer, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT ExecuteServerMethod(const CATUnicodeString& usMethodName, const CATUnicodeString& usMethodItemBody, const CATUnicodeString& usAdditionalInformation, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bGetMethodResult, CATBaseUnknown_var* pspIPdmUpdCtx) override { return E_NOTIMPL; }
  HRESULT ExecuteServerMethodAsync(const CATUnicodeString& usMethodName, const CATUnicodeString& usMethodItemBody, const CATUnicodeString& usAdditionalInformation, CATBoolean bGetMethodResult, CATBaseUnknown_var* pspIPdmUpdCtx) override { return E_NOTIMPL; }
  HRESULT GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys, const CATListValCATUnicodeString& AttributesToRetrieve, CATListValCATBaseUnknown_var* pPdmObjects, CATListValCATUnicodeString* pKeysWithoutPdmObjs, CATBoolean bReplace) override { return E_NOTIMPL; }
  HRESULT ExpandWithCustomExpandByCusMethod( const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usAdditionalInformation, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
};

#endif
