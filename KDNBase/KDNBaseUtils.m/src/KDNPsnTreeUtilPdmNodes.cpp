// Services on the CATIA product structure: the names that identify an
// instance towards PDM, the PDM nodes linked to products, and the non-BOM
// reference children recorded in the load registry.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Links products to their PDM nodes and compares their non-BOM children with those recorded in the
// load registry g_KDNLoadManager. GetInstanceAttributes supplies the father's part number and the
// instance names, from which GetPdmRelationForInstance makes its registry key. The other node
// lookups go through KDNILinkToKdn on the product. For the non-BOM children the order of calls
// matters: SetCurrentNonBomRefChildPartNumbers records the state that
// GetDeletedNonBomRefChildPartNumbers later compares with the current one.
HRESULT KDNPsnTreeUtil::GetInstanceAttributes(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                              CATUnicodeString* pusParentPartNumber, CATUnicodeString* pusInstanceName,
                                              CATUnicodeString* pusPlainInstanceName,
                                              unsigned char* pbIsEmbeddedInstance) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetInstanceAttributes");
  KDN_CHECK_VAR(spIProductOnPsnInstanceNode);
  const HRESULT IsReference = spIProductOnPsnInstanceNode->IsReference();
  // The assertion wants the failure code: E_FAIL is CATIA's answer for a product that is an
  // instance and not a reference.
  KDN_CHECK_ASSERT(IsReference == E_FAIL);

  KDNIPsnNode_var spIPsnNodeOnInstanceNode(spIProductOnPsnInstanceNode);
  if (!spIPsnNodeOnInstanceNode)
    KDN_TRACE_LINE("KDNPsnTreeUtil::GetInstanceAttributes -> instance CATIProduct '",
                   KDNTraceUtil::GetNodeString(spIProductOnPsnInstanceNode), "' has no 'KDNIPsnNode' interface!");
  KDN_CHECK_VAR(spIPsnNodeOnInstanceNode);

  CATIProduct_var spIProductOnFather;
  KDN_CHECK_HR(spIPsnNodeOnInstanceNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE),
               "spIPsnNodeOnInstanceNode->GetFatherProduct");
  KDN_CHECK_VAR(spIProductOnFather);
  if (pusParentPartNumber) *pusParentPartNumber = spIProductOnFather->GetPartNumber();

  // The names are read only if at least one of them or the flag is wanted. A caller that asks just
  // for the parent's part number does not depend on GetInstanceName succeeding.
  if (pusInstanceName || pusPlainInstanceName || pbIsEmbeddedInstance) {
    CATBoolean bIsEmbeddedInstance = FALSE;
    KDN_CHECK_HR(spIPsnNodeOnInstanceNode->GetInstanceName(pusInstanceName, pusPlainInstanceName,
                                                           pbIsEmbeddedInstance ? &bIsEmbeddedInstance : NULL,
                                                           &spIProductOnFather),
                 "spIPsnNodeOnInstanceNode->GetInstanceName");
    if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = bIsEmbeddedInstance ? 1 : 0;
  }
  KDN_RETURN_OK;
}

// Asks the product's link for the PDM node of its CATIA file. A missing node is reported as a
// failure and not as success with a null node, so callers for whom a missing node is normal must
// handle the error.
HRESULT KDNPsnTreeUtil::GetPdmCatiaFileNode(const CATIProduct_var& spIProductOnPsnNode,
                                            KDNIPdmNode_var* pspIPdmNodeOnCatiaFileNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetPdmCatiaFileNode");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pspIPdmNodeOnCatiaFileNode != NULL);
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  const KDNILinkToKdn_var& spILinkToKdnOnRefPsnNode = spILinkToKdnOnPsnNode;
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spILinkToKdnOnRefPsnNode->CatiaFilePdmNodeExists(&bExists, pspIPdmNodeOnCatiaFileNode, FALSE),
               "spILinkToKdnOnRefPsnNode->CatiaFilePdmNodeExists");
  // The output was passed directly to the lookup, so it is emptied here to make sure that no node
  // is left in it next to the failure.
  if (!bExists) {
    *pspIPdmNodeOnCatiaFileNode = NULL_var;
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Keeps the same contract as GetPdmCatiaFileNode, for the product structure node: either success
// with a node that exists, or a failure with an empty output.
HRESULT KDNPsnTreeUtil::GetPdmProdStrucNode(const CATIProduct_var& spIProductOnPsnNode,
                                            KDNIPdmNode_var* pspIPdmNodeOnProdStrucNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetPdmProdStrucNode");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pspIPdmNodeOnProdStrucNode != NULL);
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  const KDNILinkToKdn_var& spILinkToKdnOnRefPsnNode = spILinkToKdnOnPsnNode;
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spILinkToKdnOnRefPsnNode->ProdStrucPdmNodeExists(&bExists, pspIPdmNodeOnProdStrucNode, NULL),
               "spILinkToKdnOnRefPsnNode->ProdStrucPdmNodeExists");
  if (!bExists) {
    *pspIPdmNodeOnProdStrucNode = NULL_var;
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Looks the instance up in the load registry by the father's part number and the instance name,
// trying the full path first. References are refused, since only an instance has a relation to its
// father.
HRESULT KDNPsnTreeUtil::GetPdmRelationForInstance(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                                  KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetPdmRelationForInstance");
  KDN_CHECK_VAR(spIProductOnPsnInstanceNode);
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnStructureRelation != NULL);
  KDN_CHECK_ASSERT(spIProductOnPsnInstanceNode->IsReference() == E_FAIL);

  // The key is made as the load registry makes its own keys: the part number
  // of the product-data father (special fathers passed over) and the
  // instance-name path below it. CATIA's direct father would give another
  // key under a passed-over father, and a registered instance would not be
  // found.
  CATUnicodeString usParentPartNumber, usPathToPhysicalProduct, usInstanceName;
  unsigned char bIsEmbeddedInstance = 0;
  KDN_CHECK_HR(GetInstanceAttributes(spIProductOnPsnInstanceNode, &usParentPartNumber, &usPathToPhysicalProduct,
                                     &usInstanceName, &bIsEmbeddedInstance),
               "spPsnNodeOnInstance->GetInstanceName");

  // The result is kept in hr and not checked at once, because an embedded instance still has a
  // second try.
  HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(usParentPartNumber, usPathToPhysicalProduct,
                                                          pspIPdmRelNodeOnStructureRelation);
  // An embedded instance can also be registered under its plain name, so that is tried when the
  // path gave no relation. The first error is forgotten because the second lookup now decides. For
  // an instance that is not embedded the first result stands.
  if (bIsEmbeddedInstance && !*pspIPdmRelNodeOnStructureRelation) {
    KDNErrorUtil::ForgetError(hr);
    hr = g_KDNLoadManager.GetPdmRelationForInstance(usParentPartNumber, usInstanceName,
                                                    pspIPdmRelNodeOnStructureRelation);
  }
  // Judges the last lookup that was made: the one by path, or the one by plain name if the
  // fallback ran.
  KDN_CHECK_HR(hr, "g_KDNLoadManager.GetPdmRelationForInstance");
  KDN_RETURN_OK;
}

// Gives the PDM key of the CATIA file node of the instance to be replaced, but only in a session
// that defines a custom method for the replacement. Without that method, or without a file node,
// it returns a failure with an empty key, so a failure is an expected outcome for callers.
HRESULT KDNPsnTreeUtil::GetReplacedNodePdmKey(const CATIProduct_var& spIProductOnInstanceToBeReplaced,
                                              CATUnicodeString* pusReplacedNodePdmKey) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetReplacedNodePdmKey");
  KDN_CHECK_VAR(spIProductOnInstanceToBeReplaced);
  KDN_CHECK_ASSERT(pusReplacedNodePdmKey != NULL);
  *pusReplacedNodePdmKey = CATUnicodeString();

  CATUnicodeString usCustomMethod;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CustomMethod_ProcessReplaceInstance", &usCustomMethod,
                                                               FALSE);
  // Only the presence of the method name matters, its value is not used here. A failed read and an
  // empty value are treated alike, and the product is not looked at in either case.
  if (FAILED(hr) || usCustomMethod.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnTreeUtil::GetReplacedNodePdmKey -> no custom method ",
                   "'CustomMethod_ProcessReplaceInstance' defined, returning");
    KDN_RETURN_FAIL;
  }
  const KDNILinkToKdn_var spILinkToKdnOnInstance(spIProductOnInstanceToBeReplaced);
  KDN_CHECK_VAR(spILinkToKdnOnInstance);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnCatiaFileNode;
  hr = spILinkToKdnOnInstance->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnCatiaFileNode, FALSE);
  // A failed lookup is traced and then handled as a missing node, so both leave through the same
  // return below.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spILinkToKdnOnInstance->CatiaFilePdmNodeExists");
    bExists = FALSE;
  }
  if (!bExists || !spIPdmNodeOnCatiaFileNode) KDN_RETURN_FAIL;
  *pusReplacedNodePdmKey = spIPdmNodeOnCatiaFileNode->GetPdmKey();
  KDN_RETURN_OK;
}

// Collects the relation, part and file nodes of the root and of its reference children, and
// removes duplicates in one pass at the end. The caller's list is emptied first, so earlier
// entries do not survive.
HRESULT KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure(const CATIProduct_var& spIProductOnRoot,
                                                        CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure");
  KDN_CHECK_VAR(spIProductOnRoot);
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  pPdmNodes->RemoveAll();

  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATListValCATBaseUnknown_var Nodes;
  const KDNBomType BomType = KDN_BOM_TYPE_ALL;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllReferenceChildNodes(&Nodes, BomType, NULL, KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNodeOnRoot->GetAllReferenceChildNodes");
  // The root is added by hand so that its own PDM nodes are collected together with those of its
  // children.
  Nodes.Append(spIProductOnRoot);

  CATListValCATBaseUnknown_var Collected;
  for (int i = 1; i <= Nodes.Size(); i++) {
    const KDNILinkToKdn_var spILinkToKdnOnCurrentNode(Nodes[i]);
    KDN_CHECK_VAR(spILinkToKdnOnCurrentNode);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
    KDN_CHECK_HR(spILinkToKdnOnCurrentNode->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel,
                                                                       &spIPdmObjNodeOnPartObj,
                                                                       &spIPdmObjNodeOnFileObj),
                 "spILinkToKdnOnCurrentNode->CorrespondingPdmNodesExist");
    // A product without PDM nodes is normal and is passed over, while a failed lookup or a missing
    // link interface ends the whole collection.
    if (!bExist) continue;
    // Existence does not mean that all three nodes are there, so each one is tested before it is
    // added. Three products give at most nine entries before the filter runs.
    if (!!spIPdmRelNodeOnPartRel) Collected.Append(spIPdmRelNodeOnPartRel);
    if (!!spIPdmObjNodeOnPartObj) Collected.Append(spIPdmObjNodeOnPartObj);
    if (!!spIPdmObjNodeOnFileObj) Collected.Append(spIPdmObjNodeOnFileObj);
  }
  // Different products can lead to the same PDM node, so the collected list may hold it several
  // times. The filter writes the unique nodes to the caller's list.
  KDN_CHECK_HR(KDNPdmGraphUtil::FilterForUniquePdmNodes(Collected, pPdmNodes, FALSE),
               "KDNPdmGraphUtil::FilterForUniquePdmNodes");
  KDN_RETURN_OK;
}

// Lists the part numbers of the direct non-BOM reference children as they are now. It serves both
// the recording and the comparison below, so a change to the selection here affects both sides.
HRESULT KDNPsnTreeUtil::GetCurrentNonBomRefChildPartNumbers(const CATIProduct_var& spIProductOnPsnNode,
                                                            CATListValCATUnicodeString* pPartNumbers,
                                                            KDNContextProcess iContextProcess) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetCurrentNonBomRefChildPartNumbers");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pPartNumbers != NULL);
  pPartNumbers->RemoveAll();

  const KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var ChildNodes;
  const KDNBomType BomType = KDN_BOM_TYPE_NONBOM;
  KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&ChildNodes, BomType, NULL, TRUE, iContextProcess, FALSE),
               "spIPsnNode->GetDirectReferenceChildNodes");
  for (int i = 1; i <= ChildNodes.Size(); i++) {
    const KDNILinkToKdn_var spILinkToKdnOnChildNode(ChildNodes[i]);
    KDN_CHECK_VAR(spILinkToKdnOnChildNode);
    CATUnicodeString usPartNumber;
    const HRESULT hr = spILinkToKdnOnChildNode->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNPsnTreeUtil::GetCurrentNonBomRefChildPartNumbers (i:", i, ", ",
                     KDNTraceUtil::GetNodeString(ChildNodes[i]),
                     ") -> spILinkToKdnOnChildNode->GetCatiaPartNumberForLink !");
      // A child whose part number cannot be read is left out and the loop goes on. The result can
      // thus hold fewer entries than there are children, and positions in the two lists need not
      // match.
      continue;
    }
    pPartNumbers->Append(usPartNumber);
  }
  KDN_RETURN_OK;
}

// Records the current non-BOM children in the load registry under the part number of the product.
// The record is what later comparisons start from, so it has to be made before children are
// removed.
HRESULT KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers(const CATIProduct_var& spIProductOnPsnNode,
                                                            KDNContextProcess iContextProcess) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  const KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
  // Only nodes of type "CATProduct" get a record. For other types the call succeeds without
  // touching the registry.
  if (usPsnNodeType != "CATProduct") KDN_RETURN_OK;

  const CATUnicodeString usParentPartNumber = spIProductOnPsnNode->GetPartNumber();
  // The part number is the key of the record, so an empty one is refused before anything is
  // stored.
  KDN_CHECK_ASSERT(usParentPartNumber.GetLengthInChar() > 0);
  CATListValCATUnicodeString PartNumbers;
  KDN_CHECK_HR(GetCurrentNonBomRefChildPartNumbers(spIProductOnPsnNode, &PartNumbers, iContextProcess),
               "GetCurrentNonBomRefChildPartNumbers");
  // The list is handed over even when it is empty, so the registry is also told of a product
  // without non-BOM children.
  KDN_CHECK_HR(g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad(usParentPartNumber, PartNumbers),
               "g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad");
  KDN_RETURN_OK;
}

// Returns the part numbers that were recorded but are no longer among the current children. With
// A, B, C recorded and A, C, D present, the result is B. D is new and is not reported.
HRESULT KDNPsnTreeUtil::GetDeletedNonBomRefChildPartNumbers(const CATIProduct_var& spIProductOnPsnNode,
                                                            const CATUnicodeString& usPartNumber,
                                                            CATListValCATUnicodeString* pPartNumbers) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetDeletedNonBomRefChildPartNumbers");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pPartNumbers != NULL);
  // This is the registry key and is passed apart from the product, because the product is used
  // only to list the current children. It must be the part number under which the record was made.
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  pPartNumbers->RemoveAll();

  CATListValCATUnicodeString CurrentPartNumbers, RecordedPartNumbers;
  KDN_CHECK_HR(GetCurrentNonBomRefChildPartNumbers(spIProductOnPsnNode, &CurrentPartNumbers,
                                                   KDN_CONTEXT_PROCESS_DEFAULT),
               "GetCurrentNonBomRefChildPartNumbers");
  KDN_CHECK_HR(g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad(usPartNumber, &RecordedPartNumbers),
               "g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad");
  // Locate gives 0 for an entry that is not in the list, since positions start at 1. The order of
  // the record is kept, and a number recorded twice and now gone is returned twice.
  for (int i = 1; i <= RecordedPartNumbers.Size(); i++)
    if (CurrentPartNumbers.Locate(RecordedPartNumbers[i]) == 0) pPartNumbers->Append(RecordedPartNumbers[i]);
  KDN_RETURN_OK;
}
