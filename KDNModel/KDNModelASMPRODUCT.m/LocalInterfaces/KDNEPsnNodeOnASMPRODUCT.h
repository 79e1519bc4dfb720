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
//   KDNEPsnNodeOnASMPRODUCTData.cpp      caches, refresh, server messages,
//                                        dialog XML, retrieved CATIA data,
//                                        origin and state marks, selection
//   KDNEPsnNodeOnASMPRODUCTSyncInfo.cpp  synchronisation attributes, custom
//                                        sync info, the sync-necessary mark
//   KDNEPsnNodeOnASMPRODUCTFather.cpp    father, instance name, the instance
//                                        in the father's reference, reference
//                                        document, highlight, activation
//   KDNEPsnNodeOnASMPRODUCTKinds.cpp     node type, special behaviour, node
//                                        information, archive roots
//   KDNEPsnNodeOnASMPRODUCTStdAttrs.cpp  standard CATIA attributes, original
//                                        instance name
//   KDNEPsnNodeOnASMPRODUCTPdmType.cpp   PDM node type, BOM type, offered
//                                        types, disallowed child types
//   KDNEPsnNodeOnASMPRODUCTPdmTypeSet.cpp  setting the PDM node type
//   KDNEPsnNodeOnASMPRODUCTChildren.cpp  children, references, sub-structure
//   KDNEPsnNodeOnASMPRODUCTPartNumber.cpp  part number, PDM part main node,
//                                        path to the root, file-object info
//   KDNEPsnNodeOnASMPRODUCTChildInstances.cpp  child-instance info strings,
//                                        snapshot and comparison, surplus
//                                        instances, child-position index XML
//   KDNEPsnNodeOnASMPRODUCTUpdateStatus.cpp  dirty state, update status
//   KDNEPsnNodeOnASMPRODUCTMultishape.cpp  multishape attributes, mark,
//                                        XML and context mark

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATRawCollint.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
// ---- PDM node type (KDNEPsnNodeOnASMPRODUCTPdmType.cpp) ----
enum KDNCatiaFileClass : int;
// ---- end ----
// ---- data of the node (KDNEPsnNodeOnASMPRODUCT.cpp) ----
#include "KDNCustomSyncInfo.h"
#include "KDNHashTableCustomSyncInfoValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNPdmMessage.h"
#include "KDNRetrievedCatiaInfo.h"
class CATIPrdProperties_var;
class KDNIPdmRelNode_var;
// ---- end ----
// ---- highlight and selection (KDNEPsnNodeOnASMPRODUCTFather.cpp) ----
class CATFrmEditor;
class CATPathElement;
// ---- end ----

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
  HRESULT RemoveSyncInfoAttribute(const CATUnicodeString& usAttrName) override;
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

  // ---- data of the node (KDNEPsnNodeOnASMPRODUCT.cpp; every group reads
  // and writes them; the caches are explained there) ----
 private:
  CATBoolean m_bReferenceCatiaAttrsChecked = FALSE;
  CATListValKDNPdmMessage m_MessagesFromPdmList;
  CATListValKDNPdmMessage m_DesTabMessagesFromPdmList;
  CATBoolean m_bIsRvqArchiveRoot = FALSE;
  CATUnicodeString m_usRvqArchiveFileName;
  CATBoolean m_bSpecialBehaviorCacheInvalid = TRUE;
  CATUnicodeString m_usCachedPartNumber;
  CATBoolean m_bNeedsSpecialBehavior = FALSE;
  CATUnicodeString m_usSpecialBehavior;
  CATUnicodeString m_usDialogXmlString;
  KDNCustomSyncInfo m_CustomSyncInfo;
  CATHashTabKDNHashTableCustomSyncInfoValue m_ChildInstanceCustomSyncInfoHt;
  CATHashTabKDNHashTableStringValue m_SyncInfoAttributesHt;
  CATUnicodeString m_usMultishapeAttrPrefix;
  CATUnicodeString m_usMultishapeUpdatedInContext;
  CATUnicodeString m_usOriginatedFromCad;
  CATUnicodeString m_usOriginatedFromPart;
  CATBoolean m_bOriginatedFromDupStructure = FALSE;
  CATHashTabKDNHashTableStringValue m_LoadedSurplusInstanceNamesHt;
  CATBoolean m_bSkippedAtUpdate = FALSE;
  KDNRetrievedCatiaInfo m_RetrievedCatiaInfo;
  CATBoolean m_bRetrievedCatiaInfoIsSet = FALSE;
  unsigned int m_uiCachedTypeContextId = 0;
  CATUnicodeString m_usCachedPsnNodeType;
  CATUnicodeString m_usCachedFileName;
  CATUnicodeString m_usOriginalInstanceName;
  CATBoolean m_bLogPdmUpdFileInfoInPerfLog = FALSE;

  // ---- node kinds and special behaviour (KDNEPsnNodeOnASMPRODUCTKinds.cpp) ----
  // The type string of the product's feature object.
  HRESULT GetPsnSpecType(CATUnicodeString* pusSpecType);
  // The node's special behaviour computed afresh (not cached).
  HRESULT RecomputeNeedsSpecialBehavior(CATBoolean* pbNeedsSpecialBehavior, CATUnicodeString* pusBehavior);
  // Whether the CATIA part number (the reference's when the product has none)
  // differs from the one the special behaviour was computed for.
  HRESULT PartNumberHasChanged(CATBoolean* pbPartNumberHasChanged, CATUnicodeString* pusNewPartNumber);

  // ---- synchronisation information (KDNEPsnNodeOnASMPRODUCTSyncInfo.cpp) ----
  // Stores one additional PDM request attribute (replacing one of that name).
  HRESULT SetAdditionalPdmRequestAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue);

  // ---- standard CATIA attributes (KDNEPsnNodeOnASMPRODUCTStdAttrs.cpp) ----
  // Writes the instance description, for a multi-quantity relation the piece
  // that belongs to this instance.
  HRESULT SetInstDescVal(const CATUnicodeString& usValue, const KDNIPdmRelNode_var& spIPdmRelNodeOnProdStrucNode,
                         CATIPrdProperties_var* pspIPrdProperties, CATBoolean* pbInstanceAttributeModified);
  // ---- end ----

  // ---- highlight and selection (KDNEPsnNodeOnASMPRODUCTFather.cpp) ----
  // The editor of the product's document and a new path element (one
  // reference, the caller's) that leads to the product in it.
  HRESULT GetEditorAndPathElement(CATFrmEditor** ppFrmEditor, CATPathElement** ppPathElementOnPsnNode);
  // ---- end ----

  // ---- PDM node type and BOM type (KDNEPsnNodeOnASMPRODUCTPdmType.cpp) ----
  // The type of a node without PDM counterpart under the BOM rule, and under
  // the non-BOM rule.
  HRESULT GetBomModePdmNodeType(CATUnicodeString* pusBomModePdmNodeType, CATBoolean* pbIsCatiaFileType,
                                CATBoolean bPartTypeOnly);
  HRESULT GetNonBomModePdmNodeType(CATUnicodeString* pusNonBomModePdmNodeType);
  // Whether the father is known as a PDM part and whether that part may have
  // sub-parts.
  HRESULT GetParentPdmPartInfo(CATBoolean* pbParentPdmPartExists, CATBoolean* pbCanHaveSubParts);
  // Whether a father (fathers with a special behaviour passed over) is the
  // root of a structure archive.
  HRESULT IsUnderRvqArchiveRoot(CATBoolean* pbIsUnderRvqArchiveRoot);
  // Outside BOM mode: whether part classes may be offered for this node.
  CATBoolean IsAdditionalBomAllowed(const CATListValCATUnicodeString& PartClassNamesWithSubParts);
  // The CATIA file class of a node type ("" and unknown types give 0).
  static KDNCatiaFileClass CatiaFileClassStringToEnum(const CATUnicodeString& usCatiaFileClass);

  // ---- structure walks (KDNEPsnNodeOnASMPRODUCTChildren.cpp) ----
  // The products of the attribute "_Component" (deactivated ones included):
  // a new list owned by the caller, or null.
  CATListValCATBaseUnknown_var* GetChildrenFromSpecAttr();
  HRESULT RecursiveGetAllChildren(const KDNIPsnNode_var& spIPsnNode, CATListValCATBaseUnknown_var* pAllChildNodes,
                                  const CATBoolean& bConsiderNodeBehavior, const CATBoolean& bStopAtArchiveRoot,
                                  const KDNBomType& WantedBomType, const CATBoolean& bRemoveInvalidNodeTypes,
                                  const CATBoolean& bCheckInstanceNames, const CATBoolean& bConsiderIgnoreAtUpdate);
  HRESULT RecursiveGetAllReferenceChildNodes(const KDNIPsnNode_var& spIPsnNode,
                                             CATListValCATBaseUnknown_var* pAllReferenceChildNodes,
                                             CATHashTabKDNHashTableStringValue* pFileNameHt,
                                             const KDNBomType& WantedBomType, CATListValCATUnicodeString* pFileNames,
                                             KDNContextProcess iContextProcess,
                                             CATBoolean bSkipChildrenWithoutReference);

  // ---- PDM part main node, part numbers, file information
  // (KDNEPsnNodeOnASMPRODUCTPartNumber.cpp) ----
  HRESULT IsPdmPartMainNode(const CATIProduct_var& spIProductOnPsnNode, CATBoolean* pbIsPdmPartMainNode,
                            KDNIPdmNode_var* pspIPdmNode);
  HRESULT GetPdmPartMainNode(KDNIPsnNode_var* pspIPsnNodeOnPdmPartMainNode, KDNIPdmNode_var* pspIPdmNode);

  // ---- PDM node type setters (KDNEPsnNodeOnASMPRODUCTPdmTypeSet.cpp) ----
  HRESULT SetNewChildrenToClass(const CATUnicodeString& usClass, CATBoolean bIsBom);
  HRESULT SetChildNodeToClass(const CATUnicodeString& usClass, CATBoolean bIsBom, int iPosition, int iNbChildren,
                              CATIProduct_var* pspProductOnChild);
  // ---- end (PDM node type, walks, part numbers) ----

  // ---- change detection, dirty state, multishape data
  // (KDNEPsnNodeOnASMPRODUCTChildInstances.cpp, KDNEPsnNodeOnASMPRODUCTUpdateStatus.cpp,
  // KDNEPsnNodeOnASMPRODUCTMultishape.cpp) ----
 public:
  // Whether a product at any level below has PDM nodes.
  HRESULT SubNodesHaveCorrespondingPdmNodes(CATBoolean* pbHavePdmNodes);

 private:
  // The info strings ("parent part number/instance path") of the current
  // direct child instances of one BOM kind, with their children (in the
  // order of the strings) and one child per reference file, when asked.
  HRESULT GetCurrentDirectChildInstanceInfoStrings(CATBoolean bBom,
                                                   CATListValCATUnicodeString* pDirectChildInstanceInfoStrings,
                                                   CATListValCATBaseUnknown_var* pDirectInstanceChildNodes,
                                                   CATListValCATBaseUnknown_var* pDirectReferenceChildNodes,
                                                   KDNContextProcess iContextProcess);
  HRESULT CompareChildInstanceInfoStrings(const CATListValCATUnicodeString& CurrentChildInstanceInfoStrings,
                                          const CATListValCATBaseUnknown_var& CurrentDirectChildNodes,
                                          const CATListValCATUnicodeString& SavedChildInstanceInfoStrings,
                                          CATListValCATUnicodeString* pAdditionalPsnNodes,
                                          CATListValCATUnicodeString* pMissingPsnNodes,
                                          CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes);
  // Whether the document of the product differs from its PDM file (given, or
  // looked up when null); what it read is added to pReads when given.
  HRESULT PsnDocumentIsDirty(const CATIProduct_var& spIProduct, CATBoolean* pbIsDirty,
                             KDNIPdmNode_var* pspFilePdmNode, KDNLoadManager::DocumentReads* pReads = nullptr);
  // DocumentIsDirty worked out anew (DocumentIsDirty gives the answer kept
  // for the run while nothing it read changed), with what it read.
  HRESULT WorkOutDocumentIsDirty(CATBoolean* pbIsDirty, KDNLoadManager::DocumentReads* pReads);
  // Reports, for a child instance gone from this node, the other occurrences
  // of the same multishape original that still hold an instance of that name.
  HRESULT CheckForExistingPsnMultishapeInstance(const CATUnicodeString& usInstanceInfoString,
                                                CATBoolean* pbAdditionalInstanceExists);
  // ---- end (change detection, dirty state, multishape data) ----

 private:
  KDNEPsnNodeOnASMPRODUCT(const KDNEPsnNodeOnASMPRODUCT&) = delete;
  KDNEPsnNodeOnASMPRODUCT& operator=(const KDNEPsnNodeOnASMPRODUCT&) = delete;
};

#endif
