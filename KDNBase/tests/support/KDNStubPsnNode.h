/*
 * Gives test fakes a complete set of KDNIPsnNode overrides so that a fake has to write just the
 * calls its test makes. No method here reads its arguments, writes through a pointer or keeps
 * state, so calls do not influence each other and may come in any order. Code under test meets a
 * failed HRESULT wherever a fake has not stepped in, which shows an unplanned call as an error
 * instead of as plausible data. Three methods return a plain CATBoolean and cannot report failure;
 * their FALSE looks like a real answer.
 */
#ifndef KDNStubPsnNode_h
#define KDNStubPsnNode_h
// KDNIPsnNode with every method answering E_NOTIMPL (FALSE for the yes-or-no
// questions): the base of the product-data fakes of tests and benchmarks,
// which override what they exercise. It is no late type of its own: each fake
// declares and registers itself.

#include "KDNIPsnNode.h"

// The override keyword on each method ties this class to the interface: when a signature in
// KDNIPsnNode changes, the compiler stops here instead of leaving a method that no longer
// overrides anything. Keep parameter types identical to the interface, including const and
// references. No default arguments are repeated here, so a call through this class or through an
// override written the same way has to pass every argument, whatever the interface offers.
class KDNStubPsnNode : public KDNIPsnNode {
 public:
  // The handle behind pspIProductOnFatherNode keeps what the caller had in it. A test that looks
  // at the handle without checking the HRESULT sees its own earlier value, not a null handle set
  // by the stub. The same holds for the output arguments of all the methods below.
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean bConsiderNodeBehavior, CATBoolean bReturnReference) override { return E_NOTIMPL; }
  // One of two overloads. A fake that declares just one of them hides the other for calls made
  // through the fake's own type, because C++ name lookup stops at the first class that declares
  // the name. Calls through a KDNIPsnNode pointer or handle still find both. A using declaration
  // for this class's GetDirectChildren in the fake brings the hidden one back.
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes, CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override { return E_NOTIMPL; }
  // Takes a hash table instead of a list and has no iContextProcess. Neither overload forwards to
  // the other, so a fake that overrides the list form still answers E_NOTIMPL here; override the
  // form that the code under test calls, or both.
  HRESULT GetDirectChildren(CATHashTabKDNHashTableCatBaseUnknownValue* pDirectChildNodesHt, CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot, KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes, CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile) override { return E_NOTIMPL; }
  // The flags come by const reference here, while GetDirectChildren takes them by value. A fake
  // that copies the by-value style declares a different function, which the override keyword turns
  // into a compile error. This method does not walk GetDirectChildren either, so a fake with
  // children has to answer both.
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAllChildNodes, const CATBoolean& bConsiderNodeBehavior, const CATBoolean& bStopAtArchiveRoot, const KDNBomType& WantedBomType, const CATBoolean& bRemoveInvalidNodeTypes, const CATBoolean& bCheckInstanceNames, const CATBoolean& bConsiderIgnoreAtUpdate) override { return E_NOTIMPL; }
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pDirectReferenceChildNodes, const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) override { return E_NOTIMPL; }
  HRESULT GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pAllReferenceChildNodes, const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames, KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) override { return E_NOTIMPL; }
  HRESULT SetCatiaPartNumber(const CATUnicodeString& usPartNumber, CATBoolean bLoadReference) override { return E_NOTIMPL; }
  // Does not give back what SetCatiaPartNumber was passed, since nothing is stored. A fake that
  // needs the round trip overrides the pair and keeps the value itself.
  HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean bLoadReference) override { return E_NOTIMPL; }
  HRESULT GetThisInstanceInRefParentContext(KDNIPsnNode_var* pspIPsnNodeOnThisInParentRefCtx, CATBoolean* pbIsTheSame, KDNIPsnNode_var* pspIPsnNodeOnFatherRefNode, CATBoolean bConsiderNodeBehavior) override { return E_NOTIMPL; }
  HRESULT GetStructure(int iLevel, CATListValCATBaseUnknown_var* pOrderedChildren, CATRawCollint* pIndentation, const KDNBomType& WantedBomType) override { return E_NOTIMPL; }
  HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override { return E_NOTIMPL; }
  HRESULT IsRvqArchiveRoot(CATBoolean* pbIsRvqArchiveRoot, CATUnicodeString* pusRvqArchiveFileName) override { return E_NOTIMPL; }
  HRESULT SaveCurrentChildInstanceInfoStrings(CATBoolean bBom, CATBoolean bRecursive, CATBoolean bWithNonBomSnapshots, KDNContextProcess iContextProcess, KDNILoadCtx_var* pspILoadCtx) override { return E_NOTIMPL; }
  HRESULT CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdditionalPsnNodes, CATListValCATUnicodeString* pMissingPsnNodes, CATBoolean bBom, CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) override { return E_NOTIMPL; }
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName, CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) override { return E_NOTIMPL; }
  HRESULT ResetCachedTypeAndFilename() override { return E_NOTIMPL; }
  HRESULT SetDefaultPdmNodeType(const KDNBomType& BomType) override { return E_NOTIMPL; }
  HRESULT SetPdmNodeType(const CATUnicodeString& usPdmNodeType, const CATUnicodeString& usAuxPartType) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString* pusPdmNodeTypeNlsString, CATBoolean* pbIsCatiaFileType, CATUnicodeString* pusPartPdmNodeType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) override { return E_NOTIMPL; }
  HRESULT GetPdmNodeTypeCommandHeaderIds(CATListValCATUnicodeString* pCommandHeaderIdList, const CATBoolean& bMarkCurrentType) override { return E_NOTIMPL; }
  HRESULT GetPathToRootPartInstanceInfo(CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList, CATIProduct_var* pspIProductOnPdmPartMainNode) override { return E_NOTIMPL; }
  HRESULT SetStdCatiaAttribute(const KDNPsnAttrType& AttrType, const CATUnicodeString& usValue, CATBoolean* pbCatiaValueChanged, const CATBoolean& bLoadReference) override { return E_NOTIMPL; }
  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override { return E_NOTIMPL; }
  HRESULT SetSyncIsNecessary(KDNSyncReason SyncReasons, CATBoolean bForceLoadingIfNecessary) override { return E_NOTIMPL; }
  // Reports the reasons as an unsigned int, while SetSyncIsNecessary takes a KDNSyncReason, so a
  // fake that records them has to convert between the two types. It also has a dirty flag of its
  // own beside DocumentIsDirty; a fake that overrides one of these should keep the other in step
  // if its test reads both.
  HRESULT GetUpdateStatus(CATBoolean* pbIsDirty, CATBoolean* pbSyncIsNecessary, unsigned int* puiSyncReasons) override { return E_NOTIMPL; }
  HRESULT SetRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& RetrievedCatiaInfo) override { return E_NOTIMPL; }
  // Fails instead of answering that nothing is set. A test for the case without retrieved
  // information therefore needs an override that writes FALSE and returns S_OK; with the stub it
  // exercises the caller's error path.
  HRESULT RetrievedCatiaInfoIsSet(CATBoolean* pbRetrievedCatiaInfoIsSet, KDNRetrievedCatiaInfo* pRetrievedCatiaInfoObj) override { return E_NOTIMPL; }
  HRESULT ClearRetrievedCatiaInfo() override { return E_NOTIMPL; }
  // Leaves the document pointer as the caller had it, so a caller has to check the HRESULT before
  // using the pointer.
  HRESULT GetReferenceDocumentPtr(CATDocument** ppDocument, CATBoolean bTraceDocumentInfo) override { return E_NOTIMPL; }
  HRESULT NeedsSpecialBehavior(const CATUnicodeString& usNodeType, const CATUnicodeString& usPartNumber, CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior) override { return E_NOTIMPL; }
  // Leaves out the node type and part number that the overload above takes. The two are
  // independent, and overriding one hides the other in the fake's own scope, as with
  // GetDirectChildren.
  HRESULT NeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior) override { return E_NOTIMPL; }
  HRESULT PrintNodeInformation() override { return E_NOTIMPL; }
  HRESULT SetReferenceCatiaAttrsChecked(CATBoolean bChecked) override { return E_NOTIMPL; }
  HRESULT GetReferenceCatiaAttrsChecked(CATBoolean* pbChecked) override { return E_NOTIMPL; }
  HRESULT AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) override { return E_NOTIMPL; }
  HRESULT GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) override { return E_NOTIMPL; }
  HRESULT DeleteMessagesFromPdm() override { return E_NOTIMPL; }
  // The DesTab methods use the same list type as the three message methods above but are a
  // separate set. A fake that collects messages through AddMessagesFromPdm still fails here.
  HRESULT AddDesTabMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) override { return E_NOTIMPL; }
  HRESULT GetDesTabMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) override { return E_NOTIMPL; }
  HRESULT DeleteDesTabMessagesFromPdm() override { return E_NOTIMPL; }
  HRESULT Highlight(const CATBoolean& bEmptyHSO) override { return E_NOTIMPL; }
  HRESULT Select(const CATBoolean& bEmptySelection) override { return E_NOTIMPL; }
  HRESULT InvalidateCacheInformation() override { return E_NOTIMPL; }
  HRESULT SetDialogXmlString(const CATUnicodeString& usDialogXmlString) override { return E_NOTIMPL; }
  HRESULT GetDialogXmlString(CATUnicodeString* pusDialogXmlString) override { return E_NOTIMPL; }
  HRESULT SetSyncInfoAttribute(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override { return E_NOTIMPL; }
  HRESULT RemoveSyncInfoAttribute(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetSyncInfoAttributes(CATListValCATUnicodeString* pAttrNames, CATListValCATUnicodeString* pAttrValues, CATBoolean bChangeToReference, CATBoolean bFlag) override { return E_NOTIMPL; }
  HRESULT SetCustomSyncInfo(CATBoolean bIsInstance, CATBoolean bIsBom, const CATUnicodeString& usDialogXml, const KDNIPdmNode_var& spIPdmNodeOnCorrespondingNode, const CATUnicodeString& usInstanceNameOfNewNode) override { return E_NOTIMPL; }
  HRESULT RemoveCustomSyncInfo() override { return E_NOTIMPL; }
  HRESULT AddChildInstanceCustomSyncInfo(const KDNCustomSyncInfo& ChildInstanceCustomSyncInfo) override { return E_NOTIMPL; }
  HRESULT CustomSyncInfoIsSet(CATBoolean* pbCustomSyncInfoIsSet) override { return E_NOTIMPL; }
  HRESULT GetCustomCustomSyncInfoXmlString(CATUnicodeString* pusCustomSyncInfoXmlString) override { return E_NOTIMPL; }
  // FALSE here cannot be told from a real no. Code under test that branches on it takes the branch
  // for a component that is not activated, without any sign that the answer came from the stub.
  CATBoolean IsComponentActivated() override { return FALSE; }
  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName, CATBoolean* pbIsEmbeddedInstance, CATIProduct_var* pspIProductOnFather) override { return E_NOTIMPL; }
  HRESULT SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad, const CATUnicodeString& usOriginatedFromPart, CATBoolean bOriginatedFromDupStructure) override { return E_NOTIMPL; }
  HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad, CATUnicodeString* pusOriginatedFromPart, CATBoolean* pbOriginatedFromDupStructure) override { return E_NOTIMPL; }
  HRESULT SetSkippedAtUpdate(const CATBoolean& bSkippedAtUpdate) override { return E_NOTIMPL; }
  // Stays FALSE even after SetSkippedAtUpdate was called with TRUE, because that call fails and
  // stores nothing. Override both when a test depends on the flag.
  CATBoolean GetSkippedAtUpdate() override { return FALSE; }
  HRESULT AddLoadedSurplusInstanceName(const CATUnicodeString& usSurplusInstanceName) override { return E_NOTIMPL; }
  HRESULT GetLoadedSurplusInstanceNames(CATListValCATUnicodeString* pSurplusInstanceNames) override { return E_NOTIMPL; }
  HRESULT GetNamesOfDeletedSurplusInstances(CATListValCATUnicodeString* pNamesOfDeletedSurplusInstances) override { return E_NOTIMPL; }
  HRESULT SetMultishapeAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATBoolean bTrace) override { return E_NOTIMPL; }
  HRESULT GetMultishapeAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue, CATBoolean bTrace) override { return E_NOTIMPL; }
  HRESULT SetIsMultishapeNode(CATBoolean bIsMultishapeNode) override { return E_NOTIMPL; }
  // Answers FALSE for any context part number, and also after SetIsMultishapeNode was called with
  // TRUE. A multishape test therefore has to override this method as well as the attribute getters
  // it reads.
  CATBoolean IsMultishapeNode(const CATUnicodeString& usContextPartNumber) override { return FALSE; }
  HRESULT GetMultishapeInfoXml(CATUnicodeString* pusMultishapeXml) override { return E_NOTIMPL; }
  HRESULT MultishapeSetUpdatedInContext(const CATUnicodeString& usContext, CATBoolean bTrace) override { return E_NOTIMPL; }
  HRESULT MultishapeGetUpdatedInContext(CATUnicodeString* pusContext, CATBoolean bTrace) override { return E_NOTIMPL; }
  HRESULT GetChildPositionIndexInfoXml(CATUnicodeString* pusChildPosIndexInfoXml, CATBoolean bTraceResult) override { return E_NOTIMPL; }
  HRESULT Refresh(CATBoolean bIncludeAllChildren) override { return E_NOTIMPL; }
  HRESULT CheckDisallowedChildNodeTypesForParent(CATHashTabKDNHashTableStringValue* pDisallowedChildNodeTypesHt) override { return E_NOTIMPL; }
  HRESULT SetOriginalInstanceName() override { return E_NOTIMPL; }
  HRESULT GetOriginalInstanceName(CATUnicodeString* pusOriginalInstanceName) override { return E_NOTIMPL; }
};

#endif
