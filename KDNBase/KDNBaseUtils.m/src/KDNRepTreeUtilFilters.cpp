// Filters over lists of rep nodes: one entry per PDM node (parts first),
// class filters, the CATIA file nodes a PDM-tree level selects, subsets of
// context-menu entries, membership tests and repeated CATIA instance names.
// Membership is decided by hash tables, so every filter is linear in its
// input; only the two membership tests scan the list they are given.

#include <unordered_set>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNContextMenuInfo.h"
#include "KDNContextMenuInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeObjPartToFileInfo.h"
#include "KDNRepTreeUtil.h"
#include "KDNRepTreeUtilRelNames.h"
#include "KDNRepTreeUtilUniquePdmNodes.h"

// Reduces lists of rep nodes and menu entries to those that match a key, a class or another list.
// The collector class takes rep nodes one at a time through Offer, uses two hash tables to
// recognise PDM nodes it has already met, and keeps the survivors in two vectors, parts and
// others. AppendTo and AppendSplitTo then write parts before the rest, each group in the order
// offered. The static filters work on 1-based lists; some clear their output first while others
// append to it, so callers must know which one they use.
KDNRepTreeUtilUniquePdmNodes::KDNRepTreeUtilUniquePdmNodes(bool bCatiaFilesOnly)
    : m_bCatiaFilesOnly(bCatiaFilesOnly),
      m_PartsHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_OthersHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {}

KDNRepTreeUtilUniquePdmNodes::~KDNRepTreeUtilUniquePdmNodes() {
  // The tables hold entries that Offer allocated, so they are emptied here. A destructor has no
  // way to return a failure, so the results are forgotten.
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_PartsHt, TRUE));
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_OthersHt, TRUE));
}

// Turns the rep node into its PDM node, applies the optional file filter and records the pair if
// the PDM node is new. OK does not mean that the node was kept: a filtered or repeated node gives
// OK as well. Failures are left for missing interfaces and failed queries.
HRESULT KDNRepTreeUtilUniquePdmNodes::Offer(const CATBaseUnknown_var& spRepNode) {
  KDNIRepNode_var spIRepNode(spRepNode);
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);

  if (m_bCatiaFilesOnly) {
    CATUnicodeString usFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    CATUnicodeString usExtension;
    hr = KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension);
    // A name from which no extension can be read is treated like a node without a CATIA file: it
    // is left out and the remaining nodes can still be offered.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    // With the file filter on, "Wheel.CATPart" goes on to the uniqueness test, while
    // "Car.CATProduct" and a name without an extension are dropped.
    if (usExtension == "" || usExtension == "CATProduct") KDN_RETURN_OK;
  }

  CATBoolean bIsPart = FALSE;
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  // Relation nodes lack the object interface and skip the part test. bIsPart then stays FALSE,
  // which puts them in the second group.
  if (!!spIPdmObjNode) {
    hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPart);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  }
  // The first rep node of a PDM node is the one kept.
  CATHashTabKDNHashTableCatBaseUnknownValue& GroupHt = bIsPart ? m_PartsHt : m_OthersHt;
  CATBoolean bExists = FALSE;
  hr = KDNPdmGraphUtil::CheckIfExistsInObjHashtable(spIPdmNode, GroupHt, &bExists);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::CheckIfExistsInObjHashtable");
  if (bExists) KDN_RETURN_OK;
  // The entry is stored under the PDM key, so a later rep node of the same PDM node is found by
  // the look-up above.
  KDNHashTableCatBaseUnknownValue* pEntry =
      new KDNHashTableCatBaseUnknownValue(spIPdmNode->GetPdmKey(), CATBaseUnknown_var(spIPdmNode));
  hr = KDNHashTableUtil::Insert(pEntry, &GroupHt, TRUE, FALSE);
  if (FAILED(hr)) {
    // The table has not taken the entry when the insert fails, so it is deleted here; after a
    // successful insert it belongs to the table and the destructor's clean-up.
    delete pEntry;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  (bIsPart ? m_Parts : m_Others)
      .push_back(Entry{CATBaseUnknown_var(spIPdmNode), CATBaseUnknown_var(spIRepNode), !!spIPdmObjNode});
  KDN_RETURN_OK;
}

// Adds to the lists without clearing them, and either may be null. If both start with the same
// length, equal positions belong together. Offering a relation, part A, a document and part B
// gives part A, part B, the relation, the document.
void KDNRepTreeUtilUniquePdmNodes::AppendTo(CATListValCATBaseUnknown_var* pPdmNodes,
                                            CATListValCATBaseUnknown_var* pRepNodes) const {
  for (const std::vector<Entry>* pGroup : {&m_Parts, &m_Others}) {
    for (const Entry& Found : *pGroup) {
      if (pPdmNodes) pPdmNodes->Append(Found.spPdmNode);
      if (pRepNodes) pRepNodes->Append(Found.spRepNode);
    }
  }
}

// Same order as AppendTo, but objects and relations go to separate pairs of lists. Any of the four
// may be null, and an entry is then left out of that list only.
HRESULT KDNRepTreeUtilUniquePdmNodes::AppendSplitTo(CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                    CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                    CATListValCATBaseUnknown_var* pObjRepNodes,
                                                    CATListValCATBaseUnknown_var* pRelRepNodes) const {
  for (const std::vector<Entry>* pGroup : {&m_Parts, &m_Others}) {
    for (const Entry& Found : *pGroup) {
      // The flag was set in Offer, so objects need no further interface query here.
      if (Found.bObject) {
        if (pPdmObjNodes) pPdmObjNodes->Append(Found.spPdmNode);
        if (pObjRepNodes) pObjRepNodes->Append(Found.spRepNode);
        continue;
      }
      const KDNIPdmObjNode_var spIPdmObjNode(Found.spPdmNode);
      const KDNIPdmRelNode_var spIPdmRelNode(Found.spPdmNode);
      // Entries that are not objects must be relations. A node that is neither ends the call, and
      // entries written before it stay in the lists.
      KDN_CHECK_ASSERT((spIPdmObjNode != NULL_var) || (spIPdmRelNode != NULL_var));
      if (pPdmRelNodes) pPdmRelNodes->Append(Found.spPdmNode);
      if (pRelRepNodes) pRelRepNodes->Append(Found.spRepNode);
    }
  }
  KDN_RETURN_OK;
}

// Offers the whole input to a local collector and writes the lists only at the end, so a failure
// leaves them empty. The outputs must not be the input list, because they are cleared before it is
// read.
HRESULT KDNRepTreeUtil::FilterForUniquePdmNodes(const CATListValCATBaseUnknown_var& RepNodes,
                                                CATListValCATBaseUnknown_var* pListOfPdmNodes,
                                                CATListValCATBaseUnknown_var* pCorrespondingRepNodes,
                                                const unsigned char& bCatiaFilesOnly) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::FilterForUniquePdmNodes");
  KDN_CHECK_ASSERT(pListOfPdmNodes != NULL);
  pListOfPdmNodes->RemoveAll();
  if (pCorrespondingRepNodes) pCorrespondingRepNodes->RemoveAll();
  // The caller's flag is a byte, so comparing it with FALSE makes any non-zero value count as
  // true.
  KDNRepTreeUtilUniquePdmNodes Unique(bCatiaFilesOnly != FALSE);
  for (int i = 1; i <= RepNodes.Size(); i++) {
    const HRESULT hr = Unique.Offer(RepNodes[i]);
    if (FAILED(hr)) return hr;
  }
  Unique.AppendTo(pListOfPdmNodes, pCorrespondingRepNodes);
  KDN_RETURN_OK;
}

// Runs the one-list filter without the file restriction and then sorts its result into objects and
// relations. Parts come first among the objects, since the order of that result is kept. Each
// output may be null; those given are cleared even if the call fails later.
HRESULT KDNRepTreeUtil::FilterForUniquePdmNodes2(const CATListValCATBaseUnknown_var& RepNodes,
                                                 CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                 CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                 CATListValCATBaseUnknown_var* pObjRepNodes,
                                                 CATListValCATBaseUnknown_var* pRelRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::FilterForUniquePdmNodes2");
  if (pPdmObjNodes) pPdmObjNodes->RemoveAll();
  if (pPdmRelNodes) pPdmRelNodes->RemoveAll();
  if (pObjRepNodes) pObjRepNodes->RemoveAll();
  if (pRelRepNodes) pRelRepNodes->RemoveAll();
  CATListValCATBaseUnknown_var ListOfPdmNodes, ListOfCorrespondingRepNodes;
  const HRESULT hr = FilterForUniquePdmNodes(RepNodes, &ListOfPdmNodes, &ListOfCorrespondingRepNodes, FALSE);
  KDN_CHECK_HR(hr, "FilterForUniquePdmNodes");
  // The loop reads both lists with one index, which only works while they have equal length.
  KDN_CHECK_ASSERT(ListOfPdmNodes.Size() == ListOfCorrespondingRepNodes.Size());
  for (int i = 1; i <= ListOfPdmNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(ListOfPdmNodes[i]);
    const KDNIPdmRelNode_var spIPdmRelNode(ListOfPdmNodes[i]);
    KDN_CHECK_ASSERT((spIPdmObjNode != NULL_var) || (spIPdmRelNode != NULL_var));
    // The object interface is asked first, so a node that offered both interfaces would be listed
    // as an object and not twice.
    if (!!spIPdmObjNode) {
      if (pPdmObjNodes) pPdmObjNodes->Append(ListOfPdmNodes[i]);
      if (pObjRepNodes) pObjRepNodes->Append(ListOfCorrespondingRepNodes[i]);
    } else {
      if (pPdmRelNodes) pPdmRelNodes->Append(ListOfPdmNodes[i]);
      if (pRelRepNodes) pRelRepNodes->Append(ListOfCorrespondingRepNodes[i]);
    }
  }
  KDN_RETURN_OK;
}

// Appends the matching rep nodes in input order and does not clear the output, so results of
// several calls can be gathered in one list. Repeated rep nodes stay repeated. An empty class list
// matches nothing.
HRESULT KDNRepTreeUtil::FilterRepNodesByClass(const CATListValCATBaseUnknown_var& RepNodes,
                                              const CATListValCATUnicodeString& ClassNames,
                                              CATListValCATBaseUnknown_var* pFilteredRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::FilterRepNodesByClass");
  KDN_CHECK_ASSERT(pFilteredRepNodes != NULL);
  if (RepNodes.Size() == 0) KDN_RETURN_OK;
  // The class names as a set: one look-up per rep node.
  CATHashTabKDNHashTableStringValue ClassesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  // Frees the entries on every way out, early returns included. It is declared after the table so
  // that it is destroyed first, while the table still exists.
  KDNHashTableOwner Owner(&ClassesHt);
  for (int i = 1; i <= ClassNames.Size(); i++) {
    HRESULT hr = KDNHashTableUtil::Insert(new KDNHashTableStringValue(ClassNames[i]), &ClassesHt, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usClassName;
    HRESULT hr = spIRepNode->GetPdmNodeClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeClassName");
    KDNHashTableValue* pFound = nullptr;
    hr = KDNHashTableUtil::Find(usClassName, &ClassesHt, &pFound, FALSE);
    // A miss can show as a failure code or as a null entry. Both mean that the class is not
    // wanted, so the error is forgotten and the loop goes on.
    if (SUCCEEDED(hr) && pFound) pFilteredRepNodes->Append(spIRepNode);
    else KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Goes through the part-to-file mappings of the tree level, and for those that name the part class
// and have the given file type, appends the rep nodes of their file classes. Results follow the
// order of the mappings, and a rep node that fits two of them appears twice. The output is not
// cleared.
HRESULT KDNRepTreeUtil::FilterFittingResultObjectNodes(const CATUnicodeString& usPartClass,
                                                       const CATUnicodeString& usType,
                                                       const CATListValCATBaseUnknown_var& RepNodes,
                                                       KDNPdmTreeObj* pPdmTreeObj,
                                                       CATListValCATBaseUnknown_var* pResultNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::FilterFittingResultObjectNodes");
  KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
  KDN_CHECK_ASSERT(pResultNodes != NULL);
  for (int iInfo = 1; iInfo <= pPdmTreeObj->GetPdmTreeObjPartToFileInfoCount(); iInfo++) {
    KDNPdmTreeObjPartToFileInfo* pInfo = nullptr;
    HRESULT hr = pPdmTreeObj->GetPdmTreeObjPartToFileInfoPtr(iInfo, &pInfo);
    KDN_CHECK_HR(hr, "pPdmTreeObj->GetPdmTreeObjPartToFileInfoPtr");
    KDN_CHECK_ASSERT(pInfo != NULL);
    CATListValCATUnicodeString PartClassNames, FileClassNames;
    hr = pInfo->GetPartClassNames(&PartClassNames);
    KDN_CHECK_HR(hr, "pInfo->GetPartClassNames");
    // Both conditions must hold. A mapping for the right part class but another file type is
    // passed over before its file classes are read.
    if (!PartClassNames.Locate(usPartClass) || pInfo->GetFileType() != usType) continue;
    hr = pInfo->GetFileClassNames(&FileClassNames);
    KDN_CHECK_HR(hr, "pInfo->GetFileClassNames");

    // A fresh list per mapping: if the class filter fails halfway, none of this mapping's partial
    // matches reach the result.
    CATListValCATBaseUnknown_var Fitting;
    hr = FilterRepNodesByClass(RepNodes, FileClassNames, &Fitting);
    KDN_CHECK_HR(hr, "FilterRepNodesByClass");
    pResultNodes->Append(Fitting);
  }
  KDN_RETURN_OK;
}

// Removes from the subset table the keys that the other table lacks, so the intersection remains.
// With a, b, c in the subset and b, c, d to compare with, a is removed and b and c stay; d is not
// added. Only keys count, the stored values are not compared.
HRESULT KDNRepTreeUtil::ChangeToSubset(const CATHashTabKDNHashTableStringValue& SetToCompareHt,
                                       CATHashTabKDNHashTableStringValue* pSubsetHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ChangeToSubset");
  KDN_CHECK_ASSERT(pSubsetHt != NULL);
  CATHashTabKDNHashTableStringValue CopyHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner Owner(&CopyHt);
  // The walk below runs over a copy because entries are removed from the original meanwhile, which
  // would disturb a walk over the table itself.
  HRESULT hr = KDNHtUtil::CopyHashtable(*pSubsetHt, &CopyHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::CopyHashtable");
  int iPosition = 0;
  while (KDNHashTableValue* pValue = CopyHt.Next(iPosition)) {
    const CATUnicodeString& usKey = pValue->GetKey();
    KDNHashTableValue* pFound = nullptr;
    hr = KDNHashTableUtil::Find(usKey, &SetToCompareHt, &pFound, FALSE);
    if (SUCCEEDED(hr) && pFound) continue;
    KDNErrorUtil::ForgetError(hr);
    // A removal that fails is traced and forgotten: the key then stays in the subset and the other
    // keys are still handled.
    hr = KDNHashTableUtil::Remove(usKey, pSubsetHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Remove");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// The same intersection for context-menu entries. The kept entries are those of pListForSubset,
// with their own data; the other list supplies keys only. Duplicates in pListForSubset all survive
// if their key matches.
HRESULT KDNRepTreeUtil::ChangeToSubset(const CATListValKDNContextMenuInfo& ListToCompare,
                                       CATListValKDNContextMenuInfo* pListForSubset, unsigned char bUseDisplayName) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ChangeToSubset");
  KDN_CHECK_ASSERT(pListForSubset != NULL);
  // Both lists must build their keys in the same way, hence one function for both. Internal name
  // "Open" with display name "Open file" gives "Open", or "Open_Open file" when display names
  // count; in that case an entry with the same internal name but another caption no longer
  // matches.
  auto KeyOf = [bUseDisplayName](const KDNContextMenuInfo& Info) {
    CATUnicodeString usKey = Info.InternalName;
    if (bUseDisplayName) usKey = usKey + "_" + Info.DisplayName;
    return usKey;
  };
  CATHashTabKDNHashTableStringValue KeysHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner Owner(&KeysHt);
  for (int i = 1; i <= ListToCompare.Size(); i++) {
    const HRESULT hr = KDNHashTableUtil::Insert(new KDNHashTableStringValue(KeyOf(ListToCompare[i])), &KeysHt, TRUE, FALSE);
    // A failed insert does not end the call, but its key is then missing from the set and entries
    // that depend on it drop out below.
    KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Insert");
    KDNErrorUtil::ForgetError(hr);
  }
  // Survivors keep their order: the list is rebuilt in one pass.
  CATListValKDNContextMenuInfo Kept;
  for (int i = 1; i <= pListForSubset->Size(); i++) {
    KDNHashTableValue* pFound = nullptr;
    const HRESULT hr = KDNHashTableUtil::Find(KeyOf((*pListForSubset)[i]), &KeysHt, &pFound, FALSE);
    if (SUCCEEDED(hr) && pFound) Kept.Append((*pListForSubset)[i]);
    else KDNErrorUtil::ForgetError(hr);
  }
  *pListForSubset = Kept;
  KDN_RETURN_OK;
}

// Compares the rep nodes' own attribute keys, in contrast to the test by PDM node key that
// follows. The flag is FALSE from the start, so a failed call does not report a match.
HRESULT KDNRepTreeUtil::CheckIfExistsInObjList(const KDNIRepNode_var& spIRepNode,
                                               const CATListValCATBaseUnknown_var& RepNodes, unsigned char* pbExists) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CheckIfExistsInObjList");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  const KDNINodeAttributes_var spINodeAttributes(spIRepNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributes->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetKey");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeInList(RepNodes[i]);
    // The scan stops at the first match, so an invalid entry makes the call fail only when it
    // stands before that match.
    KDN_CHECK_VAR(spIRepNodeInList);
    const KDNINodeAttributes_var spINodeAttributesInList(spIRepNodeInList);
    KDN_CHECK_VAR(spINodeAttributesInList);
    CATUnicodeString usKeyInList;
    hr = spINodeAttributesInList->GetKey(&usKeyInList);
    KDN_CHECK_HR(hr, "spINodeAttributesInList->GetKey");
    if (usKeyInList == usKey) {
      *pbExists = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}

// Compares the keys of the PDM nodes behind the rep nodes, so another rep node of the same PDM
// node counts as present. Use this test to ask whether the PDM object is in the list, and the one
// above to ask for the tree node.
HRESULT KDNRepTreeUtil::CheckIfExistsInObjListByPdmNodeKey(const KDNIRepNode_var& spIRepNode,
                                                           const CATListValCATBaseUnknown_var& RepNodes,
                                                           unsigned char* pbExists) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CheckIfExistsInObjListByPdmNodeKey");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  KDN_CHECK_VAR(spIRepNode);
  CATUnicodeString usKey;
  HRESULT hr = spIRepNode->GetPdmNodeKey(&usKey, FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeKey");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeInList(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeInList);
    CATUnicodeString usKeyInList;
    hr = spIRepNodeInList->GetPdmNodeKey(&usKeyInList, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeInList->GetPdmNodeKey");
    if (usKeyInList == usKey) {
      *pbExists = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}

// Gives the CATIA instance names that the PDM node of a relation carries; there may be several. A
// null rep node or a PDM node that cannot be fetched is a failure, but names that cannot be read
// count as no names. An empty list with OK can therefore mean either that there are none or that
// reading failed.
HRESULT KDNRepTreeUtilRelationInstanceNames(const KDNIRepNode_var& spIRepNode, CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtilRelationInstanceNames");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pNames != NULL);
  pNames->RemoveAll();
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNode, pNames);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
    KDNErrorUtil::ForgetError(hr);
    // The failed read may have added some names already; they are dropped so that callers do not
    // work with half a list.
    pNames->RemoveAll();
  }
  KDN_RETURN_OK;
}

// Looks for an instance name that occurs twice, in one of two ways. With the caller's table it
// stops at the first name already there, and names from earlier calls count too. Without a table
// it reads all nodes and reports the last repeat. For the names "A.1", "B.1", "A.1", "B.1" an
// empty table leads to "A.1", no table to "B.1". The name output is written only when a repeat is
// found.
HRESULT KDNRepTreeUtil::CheckForDuplicateInstanceName(const CATListValCATBaseUnknown_var& RelRepNodes,
                                                      unsigned char* pbDuplicateInstanceNameExists,
                                                      CATUnicodeString* pusDuplicateInstanceName,
                                                      CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceNamesHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CheckForDuplicateInstanceName");
  KDN_CHECK_ASSERT(pbDuplicateInstanceNameExists != NULL);
  KDN_CHECK_ASSERT(pusDuplicateInstanceName != NULL);
  *pbDuplicateInstanceNameExists = FALSE;
  // Without the caller's table the names seen go into a set of this call
  // (a plain set: the call runs once per part of a structure, for a few
  // children each); the last repeated name in list order is the one
  // reported, once every node was read.
  std::unordered_set<CATUnicodeString> Seen;
  bool bRepeated = false;
  CATUnicodeString usRepeatedName;
  for (int i = 1; i <= RelRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(RelRepNodes[i]);
    CATListValCATUnicodeString InstanceNames;
    HRESULT hr = KDNRepTreeUtilRelationInstanceNames(spIRepNode, &InstanceNames);
    KDN_CHECK_HR(hr, "KDNRepTreeUtilRelationInstanceNames");
    for (int j = 1; j <= InstanceNames.Size(); j++) {
      const CATUnicodeString& usName = InstanceNames[j];
      // Unnamed instances are passed over; otherwise two of them would be reported as a repeated
      // name.
      if (usName == "") continue;
      if (pInstanceNamesHt) {
        KDNHashTableValue* pFound = nullptr;
        hr = KDNHashTableUtil::Find(usName, pInstanceNamesHt, &pFound, FALSE);
        if (SUCCEEDED(hr) && pFound) {
          *pbDuplicateInstanceNameExists = TRUE;
          *pusDuplicateInstanceName = usName;
          KDN_RETURN_OK;
        }
        KDNErrorUtil::ForgetError(hr);
        // The new entry stays in the caller's table after the call, with the rep node stored under
        // its name. That lets the next call see it and leaves emptying the table to the caller.
        hr = KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(usName, spIRepNode), pInstanceNamesHt, TRUE,
                                      FALSE);
        KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
        continue;
      }
      // The second member is false when the name was already in the set. Later repeats overwrite
      // earlier ones, so the last one in list order remains.
      if (!Seen.insert(usName).second) {
        bRepeated = true;
        usRepeatedName = usName;
      }
    }
  }
  if (bRepeated) {
    *pbDuplicateInstanceNameExists = TRUE;
    *pusDuplicateInstanceName = usRepeatedName;
  }
  KDN_RETURN_OK;
}
