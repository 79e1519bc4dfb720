#ifndef KDNEPsnNodeOnASMPRODUCT_h
#define KDNEPsnNodeOnASMPRODUCT_h
// Data extension of CATIA's product late type "ASMPRODUCT" implementing
// KDNIPsnNode: what the connector keeps and computes for one CATIA product
// object (reference or instance) during a session. One extension per product
// object, created on the first query and gone with the product; it saves
// nothing. What must outlive the session lives in the load registry.
//
// Sources of the operations, by group:
//   KDNEPsnNodeOnASMPRODUCT.cpp          late type, construction
//   KDNEPsnNodeOnASMPRODUCTPending.cpp   operations not built yet; each group
//                                        moves to a source file of its own.

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATRawCollint.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNIPsnNode.h"

class KDNEPsnNodeOnASMPRODUCT : public KDNIPsnNode {
  CATDeclareClass;

 public:
  KDNEPsnNodeOnASMPRODUCT();
  ~KDNEPsnNodeOnASMPRODUCT() override;

  // ---- KDNIPsnNode, in the interface's order ----
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean bConsiderNodeBehavior, CATBoolean bReturnReference) override;
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes, CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override;
  HRESULT GetDirectChildren(CATHashTabKDNHashTableCatBaseUnknownValue* pDirectChildNodesHt, CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile) override;
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAllChildNodes, const CATBoolean& bConsiderNodeBehavior, const CATBoolean& bStopAtArchiveRoot, const KDNBomType& WantedBomType, const CATBoolean& bRemoveInvalidNodeTypes, const CATBoolean& bCheckInstanceNames, const CATBoolean& bConsiderIgnoreAtUpdate) override;
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pDirectReferenceChildNodes, const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) override;
  HRESULT GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pAllReferenceChildNodes, const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames, KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) override;
  HRESULT SetCatiaPartNumber(const CATUnicodeString& usPartNumber, CATBoolean bLoadReference) override;
  HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean bLoadReference) override;
  HRESULT GetThisInstanceInRefParentContext(KDNIPsnNode_var* pspIPsnNodeOnThisInParentRefCtx, CATBoolean* pbIsTheSame, KDNIPsnNode_var* pspIPsnNodeOnFatherRefNode, CATBoolean bConsiderNodeBehavior) override;
  HRESULT GetStructure(int iLevel, CATListValCATBaseUnknown_var* pOrderedChildren, CATRawCollint* pIndentation, const KDNBomType& WantedBomType) override;
  HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override;
  HRESULT IsRvqArchiveRoot(CATBoolean* pbIsRvqArchiveRoot, CATUnicodeString* pusRvqArchiveFileName) override;
  HRESULT SaveCurrentChildInstanceInfoStrings(CATBoolean bBom, CATBoolean bRecursive, CATBoolean bWithNonBomSnapshots, KDNContextProcess iContextProcess, KDNILoadCtx_var* pspILoadCtx) override;
  HRESULT CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdditionalPsnNodes, CATListValCATUnicodeString* pMissingPsnNodes, CATBoolean bBom, CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes) override;
  HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) override;
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName, CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) override;
  HRESULT ResetCachedTypeAndFilename() override;
  HRESULT SetDefaultPdmNodeType(const KDNBomType& BomType) override;
  HRESULT SetPdmNodeType(const CATUnicodeString& usPdmNodeType, const CATUnicodeString& usAuxPartType) override;
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString* pusPdmNodeTypeNlsString, CATBoolean* pbIsCatiaFileType, CATUnicodeString* pusPartPdmNodeType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override;
  HRESULT GetPdmNodeTypeCommandHeaderIds(CATListValCATUnicodeString* pCommandHeaderIdList, const CATBoolean& bMarkCurrentType) override;
  HRESULT GetPathToRootPartInstanceInfo(CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList, CATIProduct_var* pspIProductOnPdmPartMainNode) override;
  HRESULT SetStdCatiaAttribute(const KDNPsnAttrType& AttrType, const CATUnicodeString& usValue, CATBoolean* pbCatiaValueChanged, const CATBoolean& bLoadReference) override;
  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override;
  HRESULT SetSyncIsNecessary(KDNSyncReason SyncReasons, CATBoolean bForceLoadingIfNecessary) override;
  HRESULT GetUpdateStatus(CATBoolean* pbIsDirty, CATBoolean* pbSyncIsNecessary, unsigned int* puiSyncReasons) override;
  HRESULT SetRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& RetrievedCatiaInfo) override;
  HRESULT RetrievedCatiaInfoIsSet(CATBoolean* pbRetrievedCatiaInfoIsSet, KDNRetrievedCatiaInfo* pRetrievedCatiaInfoObj) override;
  HRESULT ClearRetrievedCatiaInfo() override;
  HRESULT GetReferenceDocumentPtr(CATDocument** ppDocument, CATBoolean bTraceDocumentInfo) override;
  HRESULT NeedsSpecialBehavior(const CATUnicodeString& usNodeType, const CATUnicodeString& usPartNumber, CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior) override;
  HRESULT NeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior) override;
  HRESULT PrintNodeInformation() override;
  HRESULT SetReferenceCatiaAttrsChecked(CATBoolean bChecked) override;
  HRESULT GetReferenceCatiaAttrsChecked(CATBoolean* pbChecked) override;
  HRESULT AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) override;
  HRESULT GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) override;
  HRESULT DeleteMessagesFromPdm() override;
  HRESULT AddDesTabMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) override;
  HRESULT GetDesTabMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) override;
  HRESULT DeleteDesTabMessagesFromPdm() override;
  HRESULT Highlight(const CATBoolean& bEmptyHSO) override;
  HRESULT Select(const CATBoolean& bEmptySelection) override;
  HRESULT InvalidateCacheInformation() override;
  HRESULT SetDialogXmlString(const CATUnicodeString& usDialogXmlString) override;
  HRESULT GetDialogXmlString(CATUnicodeString* pusDialogXmlString) override;
  HRESULT SetSyncInfoAttribute(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override;
  HRESULT GetSyncInfoAttributes(CATListValCATUnicodeString* pAttrNames, CATListValCATUnicodeString* pAttrValues, CATBoolean bChangeToReference, CATBoolean bFlag) override;
  HRESULT SetCustomSyncInfo(CATBoolean bIsInstance, CATBoolean bIsBom, const CATUnicodeString& usDialogXml, const KDNIPdmNode_var& spIPdmNodeOnCorrespondingNode, const CATUnicodeString& usInstanceNameOfNewNode) override;
  HRESULT RemoveCustomSyncInfo() override;
  HRESULT AddChildInstanceCustomSyncInfo(const KDNCustomSyncInfo& ChildInstanceCustomSyncInfo) override;
  HRESULT CustomSyncInfoIsSet(CATBoolean* pbCustomSyncInfoIsSet) override;
  HRESULT GetCustomCustomSyncInfoXmlString(CATUnicodeString* pusCustomSyncInfoXmlString) override;
  CATBoolean IsComponentActivated() override;
  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName, CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) override;
  HRESULT SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad, const CATUnicodeString& usOriginatedFromPart, CATBoolean bOriginatedFromDupStructure) override;
  HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad, CATUnicodeString* pusOriginatedFromPart, CATBoolean* pbOriginatedFromDupStructure) override;
  HRESULT SetSkippedAtUpdate(const CATBoolean& bSkippedAtUpdate) override;
  CATBoolean GetSkippedAtUpdate() override;
  HRESULT AddLoadedSurplusInstanceName(const CATUnicodeString& usSurplusInstanceName) override;
  HRESULT GetLoadedSurplusInstanceNames(CATListValCATUnicodeString* pSurplusInstanceNames) override;
  HRESULT GetNamesOfDeletedSurplusInstances(CATListValCATUnicodeString* pNamesOfDeletedSurplusInstances) override;
  HRESULT SetMultishapeAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATBoolean bTrace) override;
  HRESULT GetMultishapeAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue, CATBoolean bTrace) override;
  HRESULT SetIsMultishapeNode(CATBoolean bIsMultishapeNode) override;
  CATBoolean IsMultishapeNode(const CATUnicodeString& usContextPartNumber) override;
  HRESULT GetMultishapeInfoXml(CATUnicodeString* pusMultishapeXml) override;
  HRESULT MultishapeSetUpdatedInContext(const CATUnicodeString& usContext, CATBoolean bTrace) override;
  HRESULT MultishapeGetUpdatedInContext(CATUnicodeString* pusContext, CATBoolean bTrace) override;
  HRESULT GetChildPositionIndexInfoXml(CATUnicodeString* pusChildPosIndexInfoXml, CATBoolean bTraceResult) override;
  HRESULT Refresh(CATBoolean bIncludeAllChildren) override;
  HRESULT CheckDisallowedChildNodeTypesForParent(CATHashTabKDNHashTableStringValue* pDisallowedChildNodeTypesHt) override;
  HRESULT SetOriginalInstanceName() override;
  HRESULT GetOriginalInstanceName(CATUnicodeString* pusOriginalInstanceName) override;

 private:
  KDNEPsnNodeOnASMPRODUCT(const KDNEPsnNodeOnASMPRODUCT&) = delete;
  KDNEPsnNodeOnASMPRODUCT& operator=(const KDNEPsnNodeOnASMPRODUCT&) = delete;
};

#endif
