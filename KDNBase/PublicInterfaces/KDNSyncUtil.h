#ifndef KDNSyncUtil_h
#define KDNSyncUtil_h
// The tree synchronisation: walks a PDM window's rep tree and CATIA's product
// tree together while a PDM structure is loaded or opened, matches a
// product's children with the rep node's structure relations by instance
// name, links matched pairs, attaches or replaces what is missing or broken,
// handles surplus children on both sides, and writes PDM information into
// CATIA (reference and instance properties, user-defined properties,
// positions, read-only state, multishape data). It draws nothing and opens
// no dialog: its only user output is the information list.
//
// Results: S_OK; a plain failure (a failing result without an error object)
// where the comment says so; else an error set as the last error (the
// internal errors "NoInterfaceERR_1002", "HResultFailedERR_1001",
// "AssertionFailedERR_1003", or a user message).
//
// Process-wide state: the processed-reference set (m_ProcessedRefProdsHt,
// reference products synchronised in this run, keyed by part number) and the
// reference-attribute cache (differences between CATIA and PDM values that
// were not written). Every flag and context this class pushes or sets is
// restored on every exit, returned or thrown.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNContextProcess.h"

class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableStringValue;
class CATIDOMDocument_var;
class CATIProduct_var;
class KDNIInfoNode_var;
class KDNILoadCtx_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class KDNIPsnNode_var;
class KDNIRepNode_var;

class KDNSyncUtil {
 public:
  // ---- the driver (sources KDNSyncUtilDriver.cpp, KDNSyncUtilDescent.cpp) ----
  // Synchronises the rep node *pspIRepNodeOnKdnNode with the product
  // *pspIProductOnPsnNode and, below them, their children. The product handle
  // may be replaced by a new instance (replacement, linking).
  static HRESULT SynchronizeTrees(KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
                                  CATHashTabKDNHashTableStringValue* pNonBomHt, KDNIRepNode_var* pspIRepNodeOnKdnNode,
                                  CATIProduct_var* pspIProductOnPsnNode, unsigned char* pbResetBrokenLinksCalled,
                                  unsigned char bLinkThisNode, unsigned char bAddChildren, unsigned char bAddTemporary,
                                  const CATUnicodeString& usTempNamePrefix, unsigned char bBomMode,
                                  unsigned char bOnlyProcessDirectChildInstanceInformation,
                                  KDNContextProcess eContextProcess, const unsigned char& bRefAlreadyProcessed);

  // ---- linking (source KDNSyncUtilLink.cpp) ----
  static HRESULT LinkKdnAndPsnNodes(KDNILoadCtx_var* pspILoadCtx, KDNIRepNode_var* pspIRepNodeOnProdStrucKdnNode,
                                    CATIProduct_var* pspIProductOnMainPsnNode, CATHashTabKDNHashTableStringValue* pBomHt,
                                    CATHashTabKDNHashTableStringValue* pNonBomHt, const unsigned char& bUseBomStructure,
                                    const unsigned char& bIsAuxFile, unsigned char bAddTemporary);
  static HRESULT LinkCorrespondingProdStrucNodes(KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
                                                 CATHashTabKDNHashTableStringValue* pNonBomHt,
                                                 const CATListValCATBaseUnknown_var& FittingKdnRelNodes,
                                                 const CATListValCATBaseUnknown_var& FittingPsnNodes,
                                                 unsigned char bAddTemporary, const unsigned char& bUseBomStructure);

  // ---- instance replacement (source KDNSyncUtilReplace.cpp) ----
  // A plain failure: the instance has no father and cannot be replaced, or
  // the exchange folder holds a file of the new document's name that is
  // another document (told in the information list); nothing is made or
  // replaced then. An empty target type asks for no type.
  static HRESULT ReplaceInstance(KDNIRepNode_var spIRepNodeOnKdnNode, CATIProduct_var* pspIProductOnPsnNode,
                                 CATUnicodeString* pusCorrectPsnNodeType, unsigned char* pbResetBrokenLinksCalled,
                                 const CATUnicodeString* pusTargetPsnNodeType = NULL);

  // ---- attaching documents (source KDNSyncUtilAttach.cpp) ----
  // A file of the exchange folder is never copied over: a new document whose
  // file is there already is attached from it; a plain failure, told in the
  // information list, when that file is another document. Names from PDM
  // that become file names must be plain file names
  // ("KDNMessageUtil.FileNameFromPdmNotAllowed_1441").
  static HRESULT AttachNewV5Node(const CATUnicodeString& usCatiaDocType, const CATUnicodeString& usPartNumberOfChildNode,
                                 const CATUnicodeString& usFileNameOfChildNode, unsigned char& bAddTemporary,
                                 CATIProduct_var* pspIProductOnParentPsnNode,
                                 CATIProduct_var* pspIProductOnNewChildPsnNode);
  static HRESULT AttachV5Node(const CATUnicodeString& usCatiaDocType, const CATUnicodeString& usPartNumberOfChildNode,
                              const CATUnicodeString& usFileNameOfChildNode, unsigned char& bAddTemporary,
                              CATIProduct_var* pspIProductOnParentPsnNode, CATIProduct_var* pspIProductOnNewChildPsnNode,
                              CATIProduct_var* pspIProductToReplace);
  static HRESULT AttachV5Node(const KDNIRepNode_var& spIRepNodeOnChildCatiaFileObject, unsigned char& bAddTemporary,
                              const CATUnicodeString& usTempNamePrefix, CATIProduct_var* pspIProductOnParentPsnNode,
                              CATIProduct_var* pspIProductOnNewChildPsnNode, CATIProduct_var* pspIProductToReplace,
                              const CATUnicodeString& usPartNumberToUse);

  // ---- surplus nodes (source KDNSyncUtilSurplus.cpp) ----
  static HRESULT ProcessSurplusProdStrucKdnNodes(
      KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
      CATHashTabKDNHashTableStringValue* pNonBomHt, KDNIRepNode_var* pspIRepNodeOnParentKdnNode,
      CATIProduct_var* pspIProductOnParentPsnNode, CATListValCATBaseUnknown_var* pSurplusKdnNodes,
      unsigned char bAddChildren, unsigned char* pbResetBrokenLinksCalled, const unsigned char& bAddTemporary,
      const CATUnicodeString& usTempNamePrefix, unsigned char* pbInstanceAdded, const unsigned char& bBomMode,
      KDNContextProcess eContextProcess);
  static HRESULT ProcessSurplusMainPsnNodes(KDNIRepNode_var* pspIRepNodeOnParentKdnNode,
                                            CATIProduct_var* pspIProductOnParentPsnNode,
                                            CATListValCATBaseUnknown_var* pSurplusPsnNodes);
  static HRESULT ProcessSurplusCatiaFileKdnNodes(KDNILoadCtx_var* pspILoadCtx, unsigned char bAddTemporary,
                                                 const CATUnicodeString& usTempNamePrefix,
                                                 KDNIRepNode_var* pspIRepNodeOnParentKdnNode,
                                                 CATIProduct_var* pspIProductOnParentPsnNode,
                                                 CATListValCATBaseUnknown_var* pSurplusCatiaFileKdnNodes);

  // ---- new-node synchronisation (source KDNSyncUtilNewNode.cpp) ----
  static HRESULT SynchronizeNewKdnNode(
      KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
      CATHashTabKDNHashTableStringValue* pNonBomHt, KDNIRepNode_var* pspIRepNodeOnKdnRelationNode,
      CATIProduct_var* pspIProductOnParentPsnNode, unsigned char* pbResetBrokenLinksCalled,
      CATListValCATUnicodeString* pKeptInstanceNames, CATListValCATUnicodeString* pAddedInstanceNames,
      const unsigned char& bAddTemporary, const CATUnicodeString& usTempNamePrefix, const unsigned char& bBomMode,
      KDNContextProcess eContextProcess, const CATListValCATBaseUnknown_var& DirectChildren,
      const CATListValCATUnicodeString& DirectChildInstanceNames,
      const CATListValCATUnicodeString& DirectChildShortInstanceNames,
      unsigned char* pbRefreshExistingChildInformation);

  // ---- broken links (source KDNSyncUtilBrokenLinks.cpp) ----
  static HRESULT RefreshBrokenLink(CATIProduct_var* pspIProductOnPsnNode, unsigned char* pbResetBrokenLinksCalled);

  // ---- reference properties (source KDNSyncUtilRefProps.cpp) ----
  static HRESULT SetReferenceProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProductOnPsnNode);
  static HRESULT SetCatiaNodeRefPropValue(const CATUnicodeString& usPropertyName, const CATUnicodeString& usValue,
                                          CATIProduct_var* pspIProductOnReference);
  static HRESULT GetRefCatiaAttrInformation(CATListValCATUnicodeString* pAttrNames,
                                            CATListValCATUnicodeString* pCatiaValues,
                                            CATListValCATUnicodeString* pPdmValues,
                                            CATListValCATBaseUnknown_var* pProducts, const unsigned char& bReset);
  static HRESULT ResetRefCatiaAttrInformation();

  // ---- reference-property check (source KDNSyncUtilRefCheck.cpp) ----
  static HRESULT CheckCatiaReferenceProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProductOnPsnNode);
  static HRESULT SetRefCatiaPropsFromPdm(const KDNIRepNode_var& spIRepNode, CATIProduct_var* pspIProduct,
                                         CATListValCATUnicodeString* pAttrNames,
                                         CATListValCATUnicodeString* pCatiaValues,
                                         CATListValCATUnicodeString* pPdmValues,
                                         CATListValCATBaseUnknown_var* pProducts, const unsigned char& bReset);
  static HRESULT SetPdmInformationToPsnFileNode(CATIProduct_var* pspIProduct);
  static HRESULT ResetProcessedRefProdsHashtable();

  // ---- read-only state (source KDNSyncUtilReadOnly.cpp) ----
  // With a null product pointer the product is found through the PDM window.
  static HRESULT UpdateCatDocReadOnlyFlag(const KDNIPdmObjNode_var& spIPdmObjNode, CATIProduct_var* pspIProduct);

  // ---- instance properties (source KDNSyncUtilInstProps.cpp) ----
  static HRESULT SetInstCatiaPropsFromPdm(const KDNIRepNode_var& spIRepNode, CATIProduct_var* pspIProduct);
  // A plain failure: the description could not be set.
  static HRESULT SetInstanceProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct);
  static HRESULT SetProductInstanceDescription(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                               unsigned char* pbModified);

  // ---- position (source KDNSyncUtilMatrix.cpp) ----
  // Success also covers nothing to do: no matrix, no father, the same
  // position already.
  static HRESULT SetTransformationMatrix(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                         const CATUnicodeString& usMatrix);

  // ---- user-defined properties (source KDNSyncUtilUdp.cpp) ----
  static HRESULT SetUserDefinedProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                          unsigned char* pbChanged = NULL);
  static HRESULT UpdateUserDefinedProperties(const CATListValCATUnicodeString& DisplayNames,
                                             const CATListValCATUnicodeString& Values,
                                             const CATListValCATUnicodeString& Directions,
                                             CATIProduct_var* pspIProductOnReference, unsigned char* pbChanged = NULL);

  // ---- multishape information (sources KDNSyncUtilMultishape*.cpp) ----
  static HRESULT SetMultishapeInfo(const KDNIRepNode_var& spIRepNodeOnRoot, CATIProduct_var* pspIProductOnRoot);
  static HRESULT SetMultishapeInfoToPsnTree(const KDNIPsnNode_var& spIPsnNodeOnRoot,
                                            const KDNIPdmObjNode_var& spIPdmObjNodeOnRootPart,
                                            const KDNIPdmObjNode_var& spIPdmObjNodeOnRootCadObj,
                                            const KDNIInfoNode_var& spIInfoNode,
                                            const CATHashTabKDNHashTableStringValue& SpecificCadFilesHt,
                                            KDNIPsnNode_var* pspIPsnNode);
  static HRESULT UpdateMultishapeInfoFromPsnTree(const KDNIPsnNode_var& spIPsnNodeOnParent,
                                                 KDNIInfoNode_var* pspIInfoNode,
                                                 const CATUnicodeString& usUpdateContext);

  // ---- sub-part synchronisation response (source KDNSyncUtilSubParts.cpp) ----
  // Appends the PDM object and relation nodes read from the reply to the
  // lists given (each may be null).
  static HRESULT ProcessSynchronizeSubPartResponse(const CATIProduct_var& spIProductOnRoot,
                                                   const CATIDOMDocument_var& spIDOMDocument,
                                                   CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                   CATListValCATBaseUnknown_var* pPdmRelNodes);
  // The second half of the above for relation nodes already in the graph
  // (a reply's, or the root part's structure relations as the server holds
  // them): instances renamed where PDM changed their names and linked to
  // their relations, links of vanished children of a non-BOM root dropped,
  // the PDM windows refreshed.
  static HRESULT ApplySynchronizeSubPartRelations(const CATIProduct_var& spIProductOnRoot,
                                                  const CATListValCATBaseUnknown_var& RelNodes);
  // A structure relation whose instance names cannot be read is damaged in
  // PDM: the information list names it, the parts it joins and what it
  // lacks (its multi-quantity lists that do not pair, or its missing
  // instance name). A single-quantity relation that has its instance name is
  // left to the caller's failure alone. Reports only; the caller fails.
  static void ReportUnreadableSubPartRelation(const KDNIPdmRelNode_var& spIPdmRelNode, unsigned char bMultiQuantity);

  // The reference products synchronised in full in this run, keyed by part
  // number (emptied by ResetProcessedRefProdsHashtable).
  static CATHashTabKDNHashTableCatBaseUnknownValue* m_ProcessedRefProdsHt;

 private:
  // Tests reach the private steps through it.
  friend class KDNSyncUtilTestAccess;

  // ---- the driver's two halves (sources KDNSyncUtilDriver.cpp, KDNSyncUtilDescent.cpp) ----
  // One call's arguments and what it works out for its node.
  struct TreesCall;
  // The node itself; *pbDone when the call ends here (with success).
  static HRESULT SynchronizeTreesNode(TreesCall& Call, unsigned char* pbDone);
  // The node's children: compared, linked, surplus handed on, descended.
  static HRESULT SynchronizeTreesChildren(TreesCall& Call);
  // Their comparison, linking and surplus handling; *pbDone when the call
  // ends there (direct-child information only).
  static HRESULT SynchronizeTreesMatch(TreesCall& Call, CATListValCATBaseUnknown_var& FittingRelNodes,
                                       CATListValCATBaseUnknown_var& FittingPsnNodes,
                                       CATListValCATBaseUnknown_var& SurplusRelNodes,
                                       CATListValCATBaseUnknown_var& SurplusPsnNodes, unsigned char* pbDone);
  // The most product levels one walk descends below the product it starts
  // with (1,000); tests lower it.
  static int s_iMaxSynchronizeDepth;
  // Called at the start of every driver call with its product and nesting
  // depth (1 for the outermost); null but in tests, which inject faults with
  // it.
  static void (*s_pfnSynchronizeTreesProbe)(const CATIProduct_var& spIProduct, int iDepth);

  // ---- part numbers (source KDNSyncUtilPartNumbers.cpp) ----
  static HRESULT CheckPsnNodePartNumber(KDNIRepNode_var spIRepNode, CATIProduct_var* pspIProduct, unsigned char bForce);
  static HRESULT CheckParentPartNumber(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode);

  // ---- child matching (source KDNSyncUtilCompare.cpp) ----
  static HRESULT CompareDirectProdStrucChildren(const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProduct,
                                                CATListValCATBaseUnknown_var* pFittingKdnRelNodes,
                                                CATListValCATBaseUnknown_var* pFittingPsnNodes,
                                                CATListValCATBaseUnknown_var* pSurplusKdnRelNodes,
                                                CATListValCATBaseUnknown_var* pSurplusPsnNodes,
                                                const unsigned char& bBomMode, const unsigned char& bAddTemporary);
  // The same telling, in *piChildren, how many direct children of the
  // product it compared (-1 when it did not read them).
  static HRESULT CompareDirectChildren(const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProduct,
                                       CATListValCATBaseUnknown_var* pFittingKdnRelNodes,
                                       CATListValCATBaseUnknown_var* pFittingPsnNodes,
                                       CATListValCATBaseUnknown_var* pSurplusKdnRelNodes,
                                       CATListValCATBaseUnknown_var* pSurplusPsnNodes, unsigned char bBomMode,
                                       unsigned char bAddTemporary, int* piChildren);
  // A plain failure: no relation fits.
  static HRESULT FindFittingKdnNode(const CATIProduct_var& spIProduct,
                                    const CATHashTabKDNHashTableCatBaseUnknownValue& InstanceNameHt,
                                    KDNIRepNode_var* pspIRepNode);
  static HRESULT GetDirectChildrenAndInstanceNames(const CATIProduct_var& spIProduct,
                                                   CATListValCATBaseUnknown_var* pDirectChildren,
                                                   CATListValCATUnicodeString* pDirectChildInstanceNames,
                                                   CATListValCATUnicodeString* pDirectChildShortInstanceNames);

  // ---- load-structure settings (source KDNSyncUtilSettings.cpp) ----
  static HRESULT GetLoadStructureSettings(unsigned char* pbActivateDeactivateEnabled, unsigned char* pbHideShowEnabled);

  // ---- auxiliary file nodes (source KDNSyncUtilAuxFiles.cpp) ----
  static HRESULT GetPartKdnNode(const KDNIRepNode_var& spIRepNodeOnProdStrucKdnNode,
                                KDNIRepNode_var* pspIRepNodeOnPartKdnNode);
  static HRESULT MarkAuxiliaryNodes(const KDNIRepNode_var& spIRepNodeOnProdStrucKdnNode,
                                    const CATIProduct_var& spIProductOnMainPsnNode);

  // ---- reference properties ----
  static HRESULT SetReferenceProperty(KDNIPdmNode_var spIPdmNode, const CATUnicodeString& usPropertyName,
                                      unsigned char bDocumentChanged, CATIProduct_var* pspIProductOnPsnNode,
                                      unsigned char* pbModified, unsigned char* pbSetRefAttrCheckedFlag);
  static HRESULT GetCatiaNodeRefPropValue(const CATIProduct_var& spIProductOnReference,
                                          const CATUnicodeString& usPropertyName, CATUnicodeString* pusPropertyValue);
  // The reference-attribute cache: entry i of each list describes one
  // difference that was not written (the property name in upper case, the
  // CATIA value, the PDM value, the product).
  static CATListValCATUnicodeString m_RefCatiaAttrNames;
  static CATListValCATUnicodeString m_CurrentPsnNodeRefCatiaAttrValues;
  static CATListValCATUnicodeString m_KdnNodeRefCatiaAttrValues;
  static CATListValCATBaseUnknown_var m_RefCatiaAttrPsnNodes;
  static HRESULT GetPdmReferenceObjectNode(const KDNIPdmNode_var& spIPdmNode,
                                           KDNIPdmNode_var* pspIPdmNodeOnRefObjNode);

  // ---- visibility of processed references (source KDNSyncUtilVisibility.cpp) ----
  static HRESULT SetVisibilityOfProcessedReferences(const KDNIRepNode_var& spIRepNode, CATIProduct_var& spIProduct,
                                                    unsigned char bActivate, unsigned char bShow);

  // ---- multishape information ----
  static HRESULT SetMultishapeInfoToPsnNode(const KDNIPsnNode_var& spIPsnNodeOnRoot,
                                            const KDNIPdmObjNode_var& spIPdmObjNodeOnRootPart,
                                            const KDNIPdmObjNode_var& spIPdmObjNodeOnRootCadObj,
                                            const KDNIInfoNode_var& spIInfoNode,
                                            const CATHashTabKDNHashTableStringValue& SpecificCadFilesHt,
                                            KDNIPsnNode_var* pspIPsnNode);
  static HRESULT InfoNodeAttrToMultishapeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode,
                                              KDNIPsnNode_var* pspIPsnNode);
  static HRESULT GetInfoNodeForPsnInstance(const KDNIPsnNode_var& spIPsnNodeOnInstance,
                                           const KDNIInfoNode_var& spIInfoNodeOnParent,
                                           KDNIInfoNode_var* pspIInfoNodeOnInstance);
  static HRESULT PrintMultishapeInstanceInfo(const CATListValCATBaseUnknown_var& PsnNodes,
                                             const KDNIInfoNode_var& spIInfoNodeOnParent);
};

#endif
