// Operations of the product node data that are not built yet. Each answers
// E_NOTIMPL (FALSE where no HRESULT is returned) and changes nothing; each
// group moves to a source file of its own when it is built (see
// KDNEPsnNodeOnASMPRODUCT.h).

#include "KDNEPsnNodeOnASMPRODUCT.h"

HRESULT KDNEPsnNodeOnASMPRODUCT::GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean bConsiderNodeBehavior, CATBoolean bReturnReference) {
  (void)pspIProductOnFatherNode;
  (void)bConsiderNodeBehavior;
  (void)bReturnReference;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes, CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) {
  (void)pDirectChildNodes;
  (void)bConsiderNodeBehavior;
  (void)bStopAtArchiveRoot;
  (void)WantedBomType;
  (void)bRemoveInvalidNodeTypes;
  (void)bConsiderIgnoreAtUpdate;
  (void)bMarkAuxFile;
  (void)iContextProcess;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetDirectChildren(CATHashTabKDNHashTableCatBaseUnknownValue* pDirectChildNodesHt, CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile) {
  (void)pDirectChildNodesHt;
  (void)bConsiderNodeBehavior;
  (void)bStopAtArchiveRoot;
  (void)WantedBomType;
  (void)bRemoveInvalidNodeTypes;
  (void)bConsiderIgnoreAtUpdate;
  (void)bMarkAuxFile;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetAllChildren(CATListValCATBaseUnknown_var* pAllChildNodes, const CATBoolean& bConsiderNodeBehavior, const CATBoolean& bStopAtArchiveRoot, const KDNBomType& WantedBomType, const CATBoolean& bRemoveInvalidNodeTypes, const CATBoolean& bCheckInstanceNames, const CATBoolean& bConsiderIgnoreAtUpdate) {
  (void)pAllChildNodes;
  (void)bConsiderNodeBehavior;
  (void)bStopAtArchiveRoot;
  (void)WantedBomType;
  (void)bRemoveInvalidNodeTypes;
  (void)bCheckInstanceNames;
  (void)bConsiderIgnoreAtUpdate;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pDirectReferenceChildNodes, const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) {
  (void)pDirectReferenceChildNodes;
  (void)WantedBomType;
  (void)pFileNames;
  (void)bMarkAuxFile;
  (void)iContextProcess;
  (void)bSkipChildrenWithoutReference;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pAllReferenceChildNodes, const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames, KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) {
  (void)pAllReferenceChildNodes;
  (void)WantedBomType;
  (void)pFileNames;
  (void)iContextProcess;
  (void)bSkipChildrenWithoutReference;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetCatiaPartNumber(const CATUnicodeString& usPartNumber, CATBoolean bLoadReference) {
  (void)usPartNumber;
  (void)bLoadReference;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean bLoadReference) {
  (void)pusPartNumber;
  (void)bLoadReference;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetThisInstanceInRefParentContext(KDNIPsnNode_var* pspIPsnNodeOnThisInParentRefCtx, CATBoolean* pbIsTheSame, KDNIPsnNode_var* pspIPsnNodeOnFatherRefNode, CATBoolean bConsiderNodeBehavior) {
  (void)pspIPsnNodeOnThisInParentRefCtx;
  (void)pbIsTheSame;
  (void)pspIPsnNodeOnFatherRefNode;
  (void)bConsiderNodeBehavior;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetStructure(int iLevel, CATListValCATBaseUnknown_var* pOrderedChildren, CATRawCollint* pIndentation, const KDNBomType& WantedBomType) {
  (void)iLevel;
  (void)pOrderedChildren;
  (void)pIndentation;
  (void)WantedBomType;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) {
  (void)pBomType;
  (void)bMarkAuxFile;
  (void)iContextProcess;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::IsRvqArchiveRoot(CATBoolean* pbIsRvqArchiveRoot, CATUnicodeString* pusRvqArchiveFileName) {
  (void)pbIsRvqArchiveRoot;
  (void)pusRvqArchiveFileName;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SaveCurrentChildInstanceInfoStrings(CATBoolean bBom, CATBoolean bRecursive, CATBoolean bWithNonBomSnapshots, KDNContextProcess iContextProcess, KDNILoadCtx_var* pspILoadCtx) {
  (void)bBom;
  (void)bRecursive;
  (void)bWithNonBomSnapshots;
  (void)iContextProcess;
  (void)pspILoadCtx;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdditionalPsnNodes, CATListValCATUnicodeString* pMissingPsnNodes, CATBoolean bBom, CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes) {
  (void)pAdditionalPsnNodes;
  (void)pMissingPsnNodes;
  (void)bBom;
  (void)pTrafoChangedPsnNodes;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) {
  (void)pusPdmFileObjInfo;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName, CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) {
  (void)pusPsnNodeType;
  (void)pusFileName;
  (void)pusComponentName;
  (void)pusSpecType;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::ResetCachedTypeAndFilename() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetDefaultPdmNodeType(const KDNBomType& BomType) {
  (void)BomType;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetPdmNodeType(const CATUnicodeString& usPdmNodeType, const CATUnicodeString& usAuxPartType) {
  (void)usPdmNodeType;
  (void)usAuxPartType;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString* pusPdmNodeTypeNlsString, CATBoolean* pbIsCatiaFileType, CATUnicodeString* pusPartPdmNodeType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) {
  (void)pusPdmNodeType;
  (void)pusPdmNodeTypeNlsString;
  (void)pbIsCatiaFileType;
  (void)pusPartPdmNodeType;
  (void)bMarkAuxFile;
  (void)iContextProcess;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmNodeTypeCommandHeaderIds(CATListValCATUnicodeString* pCommandHeaderIdList, const CATBoolean& bMarkCurrentType) {
  (void)pCommandHeaderIdList;
  (void)bMarkCurrentType;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPathToRootPartInstanceInfo(CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList, CATIProduct_var* pspIProductOnPdmPartMainNode) {
  (void)pPathToRootPartInstanceInfoList;
  (void)pspIProductOnPdmPartMainNode;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetStdCatiaAttribute(const KDNPsnAttrType& AttrType, const CATUnicodeString& usValue, CATBoolean* pbCatiaValueChanged, const CATBoolean& bLoadReference) {
  (void)AttrType;
  (void)usValue;
  (void)pbCatiaValueChanged;
  (void)bLoadReference;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::DocumentIsDirty(CATBoolean* pbIsDirty) {
  (void)pbIsDirty;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetSyncIsNecessary(KDNSyncReason SyncReasons, CATBoolean bForceLoadingIfNecessary) {
  (void)SyncReasons;
  (void)bForceLoadingIfNecessary;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetUpdateStatus(CATBoolean* pbIsDirty, CATBoolean* pbSyncIsNecessary, unsigned int* puiSyncReasons) {
  (void)pbIsDirty;
  (void)pbSyncIsNecessary;
  (void)puiSyncReasons;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& RetrievedCatiaInfo) {
  (void)RetrievedCatiaInfo;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::RetrievedCatiaInfoIsSet(CATBoolean* pbRetrievedCatiaInfoIsSet, KDNRetrievedCatiaInfo* pRetrievedCatiaInfoObj) {
  (void)pbRetrievedCatiaInfoIsSet;
  (void)pRetrievedCatiaInfoObj;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::ClearRetrievedCatiaInfo() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetReferenceDocumentPtr(CATDocument** ppDocument, CATBoolean bTraceDocumentInfo) {
  (void)ppDocument;
  (void)bTraceDocumentInfo;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior(const CATUnicodeString& usNodeType, const CATUnicodeString& usPartNumber, CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior) {
  (void)usNodeType;
  (void)usPartNumber;
  (void)pbNeedsSpecialBehavior;
  (void)pusBehavior;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::NeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior) {
  (void)pbNeedsSpecialBehavior;
  (void)pusBehavior;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::PrintNodeInformation() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetReferenceCatiaAttrsChecked(CATBoolean bChecked) {
  (void)bChecked;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetReferenceCatiaAttrsChecked(CATBoolean* pbChecked) {
  (void)pbChecked;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) {
  (void)MessagesFromPdm;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) {
  (void)pMessagesFromPdm;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::DeleteMessagesFromPdm() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::AddDesTabMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) {
  (void)MessagesFromPdm;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetDesTabMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) {
  (void)pMessagesFromPdm;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::DeleteDesTabMessagesFromPdm() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::Highlight(const CATBoolean& bEmptyHSO) {
  (void)bEmptyHSO;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::Select(const CATBoolean& bEmptySelection) {
  (void)bEmptySelection;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::InvalidateCacheInformation() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetDialogXmlString(const CATUnicodeString& usDialogXmlString) {
  (void)usDialogXmlString;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetDialogXmlString(CATUnicodeString* pusDialogXmlString) {
  (void)pusDialogXmlString;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetSyncInfoAttribute(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) {
  (void)usAttrName;
  (void)usAttrValue;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetSyncInfoAttributes(CATListValCATUnicodeString* pAttrNames, CATListValCATUnicodeString* pAttrValues, CATBoolean bChangeToReference, CATBoolean bFlag) {
  (void)pAttrNames;
  (void)pAttrValues;
  (void)bChangeToReference;
  (void)bFlag;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetCustomSyncInfo(CATBoolean bIsInstance, CATBoolean bIsBom, const CATUnicodeString& usDialogXml, const KDNIPdmNode_var& spIPdmNodeOnCorrespondingNode, const CATUnicodeString& usInstanceNameOfNewNode) {
  (void)bIsInstance;
  (void)bIsBom;
  (void)usDialogXml;
  (void)spIPdmNodeOnCorrespondingNode;
  (void)usInstanceNameOfNewNode;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::RemoveCustomSyncInfo() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::AddChildInstanceCustomSyncInfo(const KDNCustomSyncInfo& ChildInstanceCustomSyncInfo) {
  (void)ChildInstanceCustomSyncInfo;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::CustomSyncInfoIsSet(CATBoolean* pbCustomSyncInfoIsSet) {
  (void)pbCustomSyncInfoIsSet;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetCustomCustomSyncInfoXmlString(CATUnicodeString* pusCustomSyncInfoXmlString) {
  (void)pusCustomSyncInfoXmlString;
  return E_NOTIMPL;
}

CATBoolean KDNEPsnNodeOnASMPRODUCT::IsComponentActivated() {
  return FALSE;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName, CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) {
  (void)pusPathToPhysicalProduct;
  (void)pusInstanceName;
  (void)pbIsEmbeddedInstance;
  (void)pspIProductOnFather;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad, const CATUnicodeString& usOriginatedFromPart, CATBoolean bOriginatedFromDupStructure) {
  (void)usOriginatedFromCad;
  (void)usOriginatedFromPart;
  (void)bOriginatedFromDupStructure;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad, CATUnicodeString* pusOriginatedFromPart, CATBoolean* pbOriginatedFromDupStructure) {
  (void)pusOriginatedFromCad;
  (void)pusOriginatedFromPart;
  (void)pbOriginatedFromDupStructure;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetSkippedAtUpdate(const CATBoolean& bSkippedAtUpdate) {
  (void)bSkippedAtUpdate;
  return E_NOTIMPL;
}

CATBoolean KDNEPsnNodeOnASMPRODUCT::GetSkippedAtUpdate() {
  return FALSE;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::AddLoadedSurplusInstanceName(const CATUnicodeString& usSurplusInstanceName) {
  (void)usSurplusInstanceName;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetLoadedSurplusInstanceNames(CATListValCATUnicodeString* pSurplusInstanceNames) {
  (void)pSurplusInstanceNames;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetNamesOfDeletedSurplusInstances(CATListValCATUnicodeString* pNamesOfDeletedSurplusInstances) {
  (void)pNamesOfDeletedSurplusInstances;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetMultishapeAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATBoolean bTrace) {
  (void)usAttrName;
  (void)usAttrValue;
  (void)bTrace;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetMultishapeAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue, CATBoolean bTrace) {
  (void)usAttrName;
  (void)pusAttrValue;
  (void)bTrace;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetIsMultishapeNode(CATBoolean bIsMultishapeNode) {
  (void)bIsMultishapeNode;
  return E_NOTIMPL;
}

CATBoolean KDNEPsnNodeOnASMPRODUCT::IsMultishapeNode(const CATUnicodeString& usContextPartNumber) {
  (void)usContextPartNumber;
  return FALSE;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetMultishapeInfoXml(CATUnicodeString* pusMultishapeXml) {
  (void)pusMultishapeXml;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::MultishapeSetUpdatedInContext(const CATUnicodeString& usContext, CATBoolean bTrace) {
  (void)usContext;
  (void)bTrace;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::MultishapeGetUpdatedInContext(CATUnicodeString* pusContext, CATBoolean bTrace) {
  (void)pusContext;
  (void)bTrace;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetChildPositionIndexInfoXml(CATUnicodeString* pusChildPosIndexInfoXml, CATBoolean bTraceResult) {
  (void)pusChildPosIndexInfoXml;
  (void)bTraceResult;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::Refresh(CATBoolean bIncludeAllChildren) {
  (void)bIncludeAllChildren;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::CheckDisallowedChildNodeTypesForParent(CATHashTabKDNHashTableStringValue* pDisallowedChildNodeTypesHt) {
  (void)pDisallowedChildNodeTypesHt;
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetOriginalInstanceName() {
  return E_NOTIMPL;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetOriginalInstanceName(CATUnicodeString* pusOriginalInstanceName) {
  (void)pusOriginalInstanceName;
  return E_NOTIMPL;
}
