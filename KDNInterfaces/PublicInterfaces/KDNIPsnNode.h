/*
 * Declares the abstract interface that lets code treat a product node as a carrier of PDM data.
 * Callers walk the structure through the child and father queries, read or set the type and
 * attributes of the nodes found, and leave marks, messages and synchronisation data for later
 * steps. Several groups depend on order: a snapshot of the children must be saved before it can be
 * checked, and retrieved or custom data must be set before it can be read. The interface itself
 * holds no data, so that state belongs to the object behind it.
 */
#ifndef KDNIPsnNode_h
#define KDNIPsnNode_h
// The PDM data kept per session on every CATIA product instance and reference:
// structure navigation, part number, BOM and node types, child-instance
// bookkeeping, dirty and update state, messages from the PDM server,
// synchronisation information, multishape data and more. Implemented on ASMPRODUCT.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollint.h"

// Classes used below only through pointers and references. Includes stay few this way, but a
// caller needs the full header of each type it creates or passes.
class CATDocument;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableStringValue;
class CATIProduct_var;
class CATListValKDNPartInstanceInfo;
class CATListValKDNPdmMessage;
class KDNCustomSyncInfo;
class KDNILoadCtx_var;
class KDNIPdmNode_var;
// The handler of this very interface. Its methods mention it before CATDeclareHandler at the end
// generates the class, so the name has to be announced here.
class KDNIPsnNode_var;
class KDNRetrievedCatiaInfo;
// Naming the underlying type lets an enum be used by value before its enumerators are known. The
// full definition must repeat the same type, for example int here and unsigned int for
// KDNSyncReason; a mismatch is a compile error wherever both are seen.
enum KDNBomType : int;
enum KDNContextProcess : int;
enum KDNPsnAttrType : int;
enum KDNSyncReason : unsigned int;

extern ExportedByKDNInterfaces const IID IID_KDNIPsnNode;

// An implementing class must repeat each parameter exactly. The methods mix CATBoolean by value
// with const CATBoolean&, and a version that differs in this does not override, which leaves the
// class abstract.
class ExportedByKDNInterfaces KDNIPsnNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The two flags have the same type and no defaults. In a call ending in TRUE, FALSE, the node
  // behaviour is considered and the reference is not asked for; swapping them compiles just as
  // well.
  virtual HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode,
                                   CATBoolean bConsiderNodeBehavior,
                                   CATBoolean bReturnReference) = 0;
  // An enum converts silently to CATBoolean, but not the other way round. A misplaced
  // WantedBomType can therefore pass as a flag, while a flag in its place is rejected. Count the
  // arguments against this declaration when changing a call.
  virtual HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes,
                                    CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot,
                                    KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes,
                                    CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile,
                                    KDNContextProcess iContextProcess) = 0;
  // Fills a hash table where the overload above fills a list, and has no iContextProcess. Changing
  // a call from list to table therefore also drops the process argument.
  virtual HRESULT GetDirectChildren(CATHashTabKDNHashTableCatBaseUnknownValue* pDirectChildNodesHt,
                                    CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot,
                                    KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes,
                                    CATBoolean bConsiderIgnoreAtUpdate,
                                    CATBoolean bMarkAuxFile) = 0;
  // Differs from GetDirectChildren by bCheckInstanceNames and by having neither bMarkAuxFile nor a
  // process argument, so the arguments cannot be copied across one for one.
  virtual HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAllChildNodes,
                                 const CATBoolean& bConsiderNodeBehavior,
                                 const CATBoolean& bStopAtArchiveRoot,
                                 const KDNBomType& WantedBomType,
                                 const CATBoolean& bRemoveInvalidNodeTypes,
                                 const CATBoolean& bCheckInstanceNames,
                                 const CATBoolean& bConsiderIgnoreAtUpdate) = 0;
  // Returns file names in a second list beside the nodes. bSkipChildrenWithoutReference decides
  // about children whose reference is not available, so a caller that needs a complete child count
  // has to watch this flag.
  virtual HRESULT GetDirectReferenceChildNodes(
      CATListValCATBaseUnknown_var* pDirectReferenceChildNodes, const KDNBomType& WantedBomType,
      CATListValCATUnicodeString* pFileNames, CATBoolean bMarkAuxFile,
      KDNContextProcess iContextProcess, CATBoolean bSkipChildrenWithoutReference) = 0;
  virtual HRESULT GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pAllReferenceChildNodes,
                                            const KDNBomType& WantedBomType,
                                            CATListValCATUnicodeString* pFileNames,
                                            KDNContextProcess iContextProcess,
                                            CATBoolean bSkipChildrenWithoutReference) = 0;
  virtual HRESULT SetCatiaPartNumber(const CATUnicodeString& usPartNumber,
                                     CATBoolean bLoadReference) = 0;
  // bLoadReference turns a simple read into one that may load the reference. Pass FALSE where
  // loading would be too costly or unwanted.
  virtual HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber,
                                     CATBoolean bLoadReference) = 0;
  // Returns this instance as seen from the reference of its father, and pbIsTheSame tells whether
  // that is the same node. Data kept on one of the two nodes is not to be assumed present on the
  // other.
  virtual HRESULT GetThisInstanceInRefParentContext(
      KDNIPsnNode_var* pspIPsnNodeOnThisInParentRefCtx, CATBoolean* pbIsTheSame,
      KDNIPsnNode_var* pspIPsnNodeOnFatherRefNode, CATBoolean bConsiderNodeBehavior) = 0;
  // The children and the integers in pIndentation are read by the same index, so sort or filter
  // both lists together or the levels no longer fit the nodes.
  virtual HRESULT GetStructure(int iLevel, CATListValCATBaseUnknown_var* pOrderedChildren,
                               CATRawCollint* pIndentation, const KDNBomType& WantedBomType) = 0;
  // bMarkAuxFile and iContextProcess also appear in GetPdmNodeType and the direct child queries.
  // Pass the same values throughout when results of these calls are to be compared.
  virtual HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile,
                                KDNContextProcess iContextProcess) = 0;
  virtual HRESULT IsRvqArchiveRoot(CATBoolean* pbIsRvqArchiveRoot,
                                   CATUnicodeString* pusRvqArchiveFileName) = 0;
  // Takes the snapshot that CheckCurrentChildInstanceInfoLists compares against, so it must run
  // first. Use the same bBom for both, or different sets of children would be compared.
  virtual HRESULT SaveCurrentChildInstanceInfoStrings(
      CATBoolean bBom, CATBoolean bRecursive, CATBoolean bWithNonBomSnapshots,
      KDNContextProcess iContextProcess, KDNILoadCtx_var* pspILoadCtx) = 0;
  // Reports three kinds of difference: children added, children missing and children whose
  // position changed. The first two come as strings, since a missing child has no object to hand
  // out; the third comes as object handlers.
  virtual HRESULT CheckCurrentChildInstanceInfoLists(
      CATListValCATUnicodeString* pAdditionalPsnNodes, CATListValCATUnicodeString* pMissingPsnNodes,
      CATBoolean bBom, CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes) = 0;
  virtual HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) = 0;
  virtual HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName,
                                 CATUnicodeString* pusComponentName,
                                 CATUnicodeString* pusSpecType) = 0;
  // Needed after a change to the type or file name of the node; until the cached values are
  // dropped, a query may still answer with the old ones.
  virtual HRESULT ResetCachedTypeAndFilename() = 0;
  virtual HRESULT SetDefaultPdmNodeType(const KDNBomType& BomType) = 0;
  // Takes the type as a string chosen by the caller, whereas SetDefaultPdmNodeType takes only a
  // BOM type and leaves the choice of node type to the implementation.
  virtual HRESULT SetPdmNodeType(const CATUnicodeString& usPdmNodeType,
                                 const CATUnicodeString& usAuxPartType) = 0;
  virtual HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType,
                                 CATUnicodeString* pusPdmNodeTypeNlsString,
                                 CATBoolean* pbIsCatiaFileType,
                                 CATUnicodeString* pusPartPdmNodeType, CATBoolean bMarkAuxFile,
                                 KDNContextProcess iContextProcess) = 0;
  virtual HRESULT GetPdmNodeTypeCommandHeaderIds(
      CATListValCATUnicodeString* pCommandHeaderIdList, const CATBoolean& bMarkCurrentType) = 0;
  virtual HRESULT GetPathToRootPartInstanceInfo(
      CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
      CATIProduct_var* pspIProductOnPdmPartMainNode) = 0;
  // Success of the call does not mean that something changed. pbCatiaValueChanged reports that
  // separately, so a follow-up such as marking the node for synchronisation should depend on the
  // flag.
  virtual HRESULT SetStdCatiaAttribute(const KDNPsnAttrType& AttrType,
                                       const CATUnicodeString& usValue,
                                       CATBoolean* pbCatiaValueChanged,
                                       const CATBoolean& bLoadReference) = 0;
  virtual HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) = 0;
  // The reasons are passed as KDNSyncReason but come back from GetUpdateStatus as unsigned int,
  // its underlying type. Comparing the result with an enumerator works directly; turning it back
  // into the enum needs a cast.
  virtual HRESULT SetSyncIsNecessary(KDNSyncReason SyncReasons,
                                     CATBoolean bForceLoadingIfNecessary) = 0;
  virtual HRESULT GetUpdateStatus(CATBoolean* pbIsDirty, CATBoolean* pbSyncIsNecessary,
                                  unsigned int* puiSyncReasons) = 0;
  virtual HRESULT SetRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& RetrievedCatiaInfo) = 0;
  // Use pRetrievedCatiaInfoObj only if the call succeeded and the flag is TRUE. The flag is FALSE
  // before SetRetrievedCatiaInfo and again after ClearRetrievedCatiaInfo.
  virtual HRESULT RetrievedCatiaInfoIsSet(CATBoolean* pbRetrievedCatiaInfoIsSet,
                                          KDNRetrievedCatiaInfo* pRetrievedCatiaInfoObj) = 0;
  virtual HRESULT ClearRetrievedCatiaInfo() = 0;
  // Hands out a bare document pointer, which by itself does not keep the document open. Fetch it
  // again after an operation that may close documents.
  virtual HRESULT GetReferenceDocumentPtr(CATDocument** ppDocument,
                                          CATBoolean bTraceDocumentInfo) = 0;
  // Judges the type and part number given by the caller. The shorter overload has no such input,
  // so the node itself supplies what is judged.
  virtual HRESULT NeedsSpecialBehavior(const CATUnicodeString& usNodeType,
                                       const CATUnicodeString& usPartNumber,
                                       CATBoolean* pbNeedsSpecialBehavior,
                                       CATUnicodeString* pusBehavior) = 0;
  virtual HRESULT NeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior,
                                       CATUnicodeString* pusBehavior) = 0;
  virtual HRESULT PrintNodeInformation() = 0;
  virtual HRESULT SetReferenceCatiaAttrsChecked(CATBoolean bChecked) = 0;
  virtual HRESULT GetReferenceCatiaAttrsChecked(CATBoolean* pbChecked) = 0;
  // Reading and deleting are separate calls. Design table messages have their own Add, Get and
  // Delete, so a complete clean-up takes both Delete calls.
  virtual HRESULT AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) = 0;
  virtual HRESULT GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) = 0;
  virtual HRESULT DeleteMessagesFromPdm() = 0;
  virtual HRESULT AddDesTabMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) = 0;
  virtual HRESULT GetDesTabMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) = 0;
  virtual HRESULT DeleteDesTabMessagesFromPdm() = 0;
  // bEmptyHSO decides whether earlier highlighting is dropped first. To highlight three nodes
  // together, pass TRUE for the first and FALSE for the other two; TRUE for each would leave only
  // the last.
  virtual HRESULT Highlight(const CATBoolean& bEmptyHSO) = 0;
  virtual HRESULT Select(const CATBoolean& bEmptySelection) = 0;
  virtual HRESULT InvalidateCacheInformation() = 0;
  virtual HRESULT SetDialogXmlString(const CATUnicodeString& usDialogXmlString) = 0;
  virtual HRESULT GetDialogXmlString(CATUnicodeString* pusDialogXmlString) = 0;
  virtual HRESULT SetSyncInfoAttribute(const CATUnicodeString& usAttrName,
                                       const CATUnicodeString& usAttrValue) = 0;
  // Names and values are parallel lists: the value at position i belongs to the name at position
  // i. The first flag asks for the switch to the reference, so the attributes of an instance and
  // those of its reference are separate questions.
  virtual HRESULT GetSyncInfoAttributes(CATListValCATUnicodeString* pAttrNames,
                                        CATListValCATUnicodeString* pAttrValues,
                                        CATBoolean bChangeToReference, CATBoolean bFlag) = 0;
  virtual HRESULT SetCustomSyncInfo(CATBoolean bIsInstance, CATBoolean bIsBom,
                                    const CATUnicodeString& usDialogXml,
                                    const KDNIPdmNode_var& spIPdmNodeOnCorrespondingNode,
                                    const CATUnicodeString& usInstanceNameOfNewNode) = 0;
  virtual HRESULT RemoveCustomSyncInfo() = 0;
  virtual HRESULT AddChildInstanceCustomSyncInfo(
      const KDNCustomSyncInfo& ChildInstanceCustomSyncInfo) = 0;
  // Returns an HRESULT, unlike IsMultishapeNode, which returns the answer itself. S_OK is 0, so
  // using the return value as the condition reads as false on success; test the HRESULT first and
  // then the output flag.
  virtual HRESULT CustomSyncInfoIsSet(CATBoolean* pbCustomSyncInfoIsSet) = 0;
  virtual HRESULT GetCustomCustomSyncInfoXmlString(
      CATUnicodeString* pusCustomSyncInfoXmlString) = 0;
  virtual CATBoolean IsComponentActivated() = 0;
  // Besides the name it reports the path to the physical product, whether the instance is
  // embedded, and the father, so a caller needs no separate father query.
  virtual HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct,
                                  CATUnicodeString* pusInstanceName,
                                  CATBoolean* pbIsEmbeddedInstance,
                                  CATIProduct_var* pspIProductOnFather) = 0;
  virtual HRESULT SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad,
                                    const CATUnicodeString& usOriginatedFromPart,
                                    CATBoolean bOriginatedFromDupStructure) = 0;
  virtual HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad,
                                    CATUnicodeString* pusOriginatedFromPart,
                                    CATBoolean* pbOriginatedFromDupStructure) = 0;
  virtual HRESULT SetSkippedAtUpdate(const CATBoolean& bSkippedAtUpdate) = 0;
  // Returns the flag directly, so a failure inside cannot be told from a real FALSE.
  virtual CATBoolean GetSkippedAtUpdate() = 0;
  virtual HRESULT AddLoadedSurplusInstanceName(const CATUnicodeString& usSurplusInstanceName) = 0;
  virtual HRESULT GetLoadedSurplusInstanceNames(
      CATListValCATUnicodeString* pSurplusInstanceNames) = 0;
  // Only loaded surplus names can be added through this interface. There is no Add for deleted
  // ones, so the implementation has to determine them itself.
  virtual HRESULT GetNamesOfDeletedSurplusInstances(
      CATListValCATUnicodeString* pNamesOfDeletedSurplusInstances) = 0;
  virtual HRESULT SetMultishapeAttr(const CATUnicodeString& usAttrName,
                                    const CATUnicodeString& usAttrValue, CATBoolean bTrace) = 0;
  virtual HRESULT GetMultishapeAttr(const CATUnicodeString& usAttrName,
                                    CATUnicodeString* pusAttrValue, CATBoolean bTrace) = 0;
  virtual HRESULT SetIsMultishapeNode(CATBoolean bIsMultishapeNode) = 0;
  // The setter stores only a flag, but the query also takes a part number as context. Do not keep
  // one answer and reuse it for another context.
  virtual CATBoolean IsMultishapeNode(const CATUnicodeString& usContextPartNumber) = 0;
  virtual HRESULT GetMultishapeInfoXml(CATUnicodeString* pusMultishapeXml) = 0;
  virtual HRESULT MultishapeSetUpdatedInContext(const CATUnicodeString& usContext,
                                                CATBoolean bTrace) = 0;
  // Returns one string and not a list, so it can name a single context.
  virtual HRESULT MultishapeGetUpdatedInContext(CATUnicodeString* pusContext,
                                                CATBoolean bTrace) = 0;
  virtual HRESULT GetChildPositionIndexInfoXml(CATUnicodeString* pusChildPosIndexInfoXml,
                                               CATBoolean bTraceResult) = 0;
  virtual HRESULT Refresh(CATBoolean bIncludeAllChildren) = 0;
  virtual HRESULT CheckDisallowedChildNodeTypesForParent(
      CATHashTabKDNHashTableStringValue* pDisallowedChildNodeTypesHt) = 0;
  // Has no argument, so the name recorded is the one valid when it is called. Call it before the
  // instance is renamed, or the original name can no longer be recovered with
  // GetOriginalInstanceName.
  virtual HRESULT SetOriginalInstanceName() = 0;
  virtual HRESULT GetOriginalInstanceName(CATUnicodeString* pusOriginalInstanceName) = 0;
  // Removes the additional PDM-request attribute of that name; a name the
  // node does not hold is no failure.
  virtual HRESULT RemoveSyncInfoAttribute(const CATUnicodeString& usAttrName) = 0;
};

// Completes the handler announced at the top, and must stay after the class. New operations belong
// at the end of the interface, where they leave the slots of the existing ones unchanged.
CATDeclareHandler(KDNIPsnNode, CATBaseUnknown);

#endif
