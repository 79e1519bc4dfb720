// Part-to-file records: parts grouped by the PDM tree that finds their CATIA
// files, and the request XML of the grouping.

#include "KDNPartToFileUtil.h"

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPartToFileInfo.h"
#include "KDNPartToFilePdmTreeInfo.h"
#include "KDNPdmTree.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

// ============================================================================
// KDNPartToFilePdmTreeInfo
// ============================================================================

KDNPartToFilePdmTreeInfo::KDNPartToFilePdmTreeInfo(const CATUnicodeString& usPdmTreeName)
    : m_usPdmTreeName(usPdmTreeName), m_pPdmTree(NULL) {}

// Copying takes the cached tree pointer over as it is, so both records then refer to the same
// KDNPdmTree object. The node lists are copied too, and later appends to one record do not show in
// the other.
KDNPartToFilePdmTreeInfo::KDNPartToFilePdmTreeInfo(const KDNPartToFilePdmTreeInfo& iOther)
    : m_usPdmTreeName(iOther.m_usPdmTreeName),
      m_pPdmTree(iOther.m_pPdmTree),
      m_PdmObjNodes(iOther.m_PdmObjNodes),
      m_RepNodes(iOther.m_RepNodes) {}

// Follows the same sharing rule as the copy constructor: the tree pointer is copied, not the tree
// behind it. The previous pointer is simply overwritten, because a record does not own its tree.
KDNPartToFilePdmTreeInfo& KDNPartToFilePdmTreeInfo::operator=(const KDNPartToFilePdmTreeInfo& iOther) {
  if (this != &iOther) {
    m_usPdmTreeName = iOther.m_usPdmTreeName;
    m_pPdmTree = iOther.m_pPdmTree;
    m_PdmObjNodes = iOther.m_PdmObjNodes;
    m_RepNodes = iOther.m_RepNodes;
  }
  return *this;
}

// The tree is deliberately not deleted. It comes from KDNSchemaUtil, and copies of this record may
// hold the same pointer, so a delete here would leave them dangling.
KDNPartToFilePdmTreeInfo::~KDNPartToFilePdmTreeInfo() { m_pPdmTree = NULL; }

// Two records are equal when their PDM tree names match; the nodes and the cached pointer play no
// part. KDNPartToFileInfo::SetPartNodes relies on this, since it searches its list with a record
// that holds nothing but a name. Comparing the nodes as well would give every part a record of its
// own.
int KDNPartToFilePdmTreeInfo::operator==(const KDNPartToFilePdmTreeInfo& iOther) const {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::operator ==");
  CATUnicodeString usOtherPdmTreeName;
  iOther.GetPdmTreeName(&usOtherPdmTreeName);
  return m_usPdmTreeName == usOtherPdmTreeName ? 1 : 0;
}

int KDNPartToFilePdmTreeInfo::operator!=(const KDNPartToFilePdmTreeInfo& iOther) const { return !(*this == iOther); }

// A null handle is refused, so the list holds valid nodes only. Duplicates are not filtered: a
// node appended twice is also written twice by ToXmlString.
HRESULT KDNPartToFilePdmTreeInfo::AppendPdmObjNode(const KDNIPdmObjNode_var& spIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::AppendPdmObjNode");
  KDN_CHECK_VAR(spIPdmObjNode);
  m_PdmObjNodes.Append(spIPdmObjNode);
  KDN_RETURN_OK;
}

// Rep nodes go into a list of their own, apart from the PDM object nodes. SetPartNodes fills one
// list or the other, depending on the kind of its input.
HRESULT KDNPartToFilePdmTreeInfo::AppendRepNode(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::AppendRepNode");
  KDN_CHECK_VAR(spIRepNode);
  m_RepNodes.Append(spIRepNode);
  KDN_RETURN_OK;
}

HRESULT KDNPartToFilePdmTreeInfo::GetPdmTreeName(CATUnicodeString* pusPdmTreeName) const {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::GetPdmTreeName");
  KDN_CHECK_ASSERT(pusPdmTreeName != NULL);
  *pusPdmTreeName = m_usPdmTreeName;
  KDN_RETURN_OK;
}

// The caller's list is overwritten, not extended, and becomes a separate list whose elements are
// handles to the same nodes.
HRESULT KDNPartToFilePdmTreeInfo::GetPdmObjNodes(CATListValCATBaseUnknown_var* pPdmObjNodes) const {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::GetPdmObjNodes");
  KDN_CHECK_ASSERT(pPdmObjNodes != NULL);
  *pPdmObjNodes = m_PdmObjNodes;
  KDN_RETURN_OK;
}

HRESULT KDNPartToFilePdmTreeInfo::GetRepNodes(CATListValCATBaseUnknown_var* pRepNodes) const {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::GetRepNodes");
  KDN_CHECK_ASSERT(pRepNodes != NULL);
  *pRepNodes = m_RepNodes;
  KDN_RETURN_OK;
}

// The tree is looked up by name on the first call and cached for later ones. The pointer handed
// out stays a borrowed one, which the caller must not delete.
HRESULT KDNPartToFilePdmTreeInfo::GetPdmTreePtr(KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  // The caller must set its pointer to NULL beforehand; reusing a variable that still holds a tree
  // fails this check.
  KDN_CHECK_ASSERT(*ppPdmTree == NULL);
  if (!m_pPdmTree) {
    // The lookup goes through a local variable so that the member is set only after success. A
    // failed lookup leaves the cache empty and the next call tries again.
    KDNPdmTree* pPdmTree = NULL;
    HRESULT hr = KDNSchemaUtil::GetPdmTreePtr(m_usPdmTreeName, &pPdmTree);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPdmTreePtr");
    m_pPdmTree = pPdmTree;
  }
  *ppPdmTree = m_pPdmTree;
  KDN_CHECK_ASSERT((*ppPdmTree) != NULL);
  KDN_RETURN_OK;
}

// Builds one element holding the PDM object nodes followed by the XML of the tree. The text grows
// in a local string and reaches the caller only at the end, so a failure on the way leaves the
// caller's string unchanged. Rep nodes are not written.
HRESULT KDNPartToFilePdmTreeInfo::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPartToFilePdmTreeInfo::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);

  CATUnicodeString usXml = CATUnicodeString("<partToFilePdmTreeInfo pdmTreeName=\"") +
                           KDNStringUtil::ConvertDisplayStringToXmlStringByVal(m_usPdmTreeName, 0, 0) + "\">";

  // This list selects the attributes written for each node. The key and class attribute names come
  // from the schema rather than being fixed here.
  CATListValCATUnicodeString AttrNames;
  CATUnicodeString usKeyAttr, usClassAttr;
  HRESULT hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  hr = KDNSchemaUtil::GetClassAttr(&usClassAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  AttrNames.Append(usKeyAttr);
  AttrNames.Append(usClassAttr);

  // The setting is read once, so the attribute list and the loop over the nodes agree on whether
  // bomChildren is present.
  const unsigned char bBomChildren = KDNPdmSessionUtil::UseNonBom3DCadDocs();
  CATUnicodeString usBomPartStructRelType;
  if (bBomChildren) {
    AttrNames.Append("bomChildren");
    hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usBomPartStructRelType);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  }

  // CATIA lists count from 1, hence the bounds here and in the other loops.
  for (int i = 1; i <= m_PdmObjNodes.Size(); ++i) {
    KDNINodeAttributes_var spINodeAttributes = m_PdmObjNodes[i];
    KDN_CHECK_VAR(spINodeAttributes);

    if (bBomChildren) {
      KDNIPdmObjNode_var spIPdmObjNode = m_PdmObjNodes[i];
      KDN_CHECK_VAR(spIPdmObjNode);
      // Every read below is checked: a part whose BOM children cannot all be
      // named fails the request rather than sending it a partial list.
      CATListValCATBaseUnknown_var BomRelations;
      hr = spIPdmObjNode->GetRightNodes(usBomPartStructRelType, &BomRelations, NULL, ALL_NODES, FALSE,
                                        CATListValCATUnicodeString(), FALSE);
      KDN_CHECK_HR(hr, "spIPdmObjNode->GetRightNodes");
      CATUnicodeString usBomChildren;
      // Joins the instance names of all BOM relations of the part into one string. Two relations
      // with the names A.1, A.2 and B.1 give "A.1|A.2|B.1".
      for (int j = 1; j <= BomRelations.Size(); ++j) {
        KDNIPdmRelNode_var spIPdmRelNodeOnPartCadRelation = BomRelations[j];
        KDNIPdmNode_var spIPdmNodeOnPartCadRelation;
        // The assignment asks the relation node for its KDNIPdmNode interface. The result stays
        // null if the element is no relation node or lacks that interface, and the check below
        // then fails the request.
        if (!!spIPdmRelNodeOnPartCadRelation) spIPdmNodeOnPartCadRelation = spIPdmRelNodeOnPartCadRelation;
        KDN_CHECK_VAR(spIPdmNodeOnPartCadRelation);
        // One relation can stand for several CATIA instances, so it yields a list of names and not
        // a single one.
        CATListValCATUnicodeString InstanceNames;
        hr = KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spIPdmNodeOnPartCadRelation, &InstanceNames);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm");
        for (int k = 1; k <= InstanceNames.Size(); ++k) {
          // The list has no escape: a name holding "|" would be read as two.
          if (InstanceNames[k].SearchSubString("|") >= 0)
            KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(InstanceNames[k], "|"));
          // The separator goes in front of a name once there is text before it, so the string
          // neither starts nor ends with one.
          if (!usBomChildren.IsNull()) usBomChildren += "|";
          usBomChildren += InstanceNames[k];
        }
      }
      // The value is stored on the node itself, because ToXmlString of the node reads its
      // attributes from there. It is set even when the part has no BOM children, so that an empty
      // string replaces any value left from an earlier request.
      hr = spINodeAttributes->SetStringAttributeValue("bomChildren", usBomChildren);
      KDN_CHECK_HR(hr, "spINodeAttributes->SetStringAttributeValue");
    }

    CATUnicodeString usNodeXml;
    hr = spINodeAttributes->ToXmlString(AttrNames, &usNodeXml, "", "", "o");
    KDN_CHECK_HR(hr, "spINodeAttributes->ToXmlString");
    usXml += usNodeXml;
  }

  // Must start as NULL, as GetPdmTreePtr asserts it.
  KDNPdmTree* pPdmTree = NULL;
  hr = GetPdmTreePtr(&pPdmTree);
  KDN_CHECK_HR(hr, "GetPdmTreePtr");
  CATUnicodeString usPdmTreeXml;
  hr = pPdmTree->ToXmlString(&usPdmTreeXml);
  KDN_CHECK_HR(hr, "pPdmTree->ToXmlString");
  usXml += usPdmTreeXml;
  usXml += "</partToFilePdmTreeInfo>";

  *pusXmlString = usXml;
  KDN_RETURN_OK;
}

// ============================================================================
// KDNPartToFileInfo
// ============================================================================

KDNPartToFileInfo::KDNPartToFileInfo() = default;

// The records are copied by value, but their cached tree pointers still refer to the same trees.
KDNPartToFileInfo::KDNPartToFileInfo(const KDNPartToFileInfo& iOther)
    : m_PartToFilePdmTreeInfos(iOther.m_PartToFilePdmTreeInfos) {}

KDNPartToFileInfo& KDNPartToFileInfo::operator=(const KDNPartToFileInfo& iOther) {
  if (this != &iOther) m_PartToFilePdmTreeInfos = iOther.m_PartToFilePdmTreeInfos;
  return *this;
}

KDNPartToFileInfo::~KDNPartToFileInfo() = default;

// Sorts the parts into one record per PDM tree name. If P1, P2 and P3 resolve to trees T1, T2 and
// T1, the result is T1 with P1 and P3, then T2 with P2. Records from an earlier call are kept and
// extended, so a fresh grouping needs a fresh object.
HRESULT KDNPartToFileInfo::SetPartNodes(const CATListValCATBaseUnknown_var& PartNodes) {
  KDN_DEBUG_SCOPE("KDNPartToFileInfo::SetPartNodes");
  // An empty list is a success and leaves the records as they are. The return is also needed
  // because the test below reads element 1.
  if (PartNodes.Size() == 0) KDN_RETURN_OK;

  // The first element decides the kind of the whole list.
  bool bPdmNodes = false;
  {
    KDNIPdmObjNode_var spIPdmObjNodeForTest = PartNodes[1];
    if (!!spIPdmObjNodeForTest) {
      bPdmNodes = true;
      KDN_TRACE_LINE("KDNPartToFileInfo::SetPartNodes -> PDM nodes");
    } else {
      KDNIRepNode_var spIRepNodeForTest = PartNodes[1];
      KDN_CHECK_VAR(spIRepNodeForTest);
      KDN_TRACE_LINE("KDNPartToFileInfo::SetPartNodes -> rep nodes");
    }
  }

  // A list of mixed kinds fails at the first element that does not fit the kind of element 1.
  // Parts handled before that point remain in the records.
  for (int i = 1; i <= PartNodes.Size(); ++i) {
    KDNIPdmObjNode_var spIPdmObjNode;
    KDNIRepNode_var spIRepNode;
    HRESULT hr = S_OK;
    if (bPdmNodes) {
      spIPdmObjNode = PartNodes[i];
      KDN_CHECK_VAR(spIPdmObjNode);
    } else {
      spIRepNode = PartNodes[i];
      KDN_CHECK_VAR(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      // The tree lookup needs a PDM object node, so a rep node is resolved to its PDM node first.
      // That node serves the lookup only; the record stores the rep node.
      hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
      KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
      spIPdmObjNode = spIPdmNode;
      KDN_CHECK_VAR(spIPdmObjNode);
    }

    KDNPdmTree* pPdmTree = NULL;
    hr = KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode(spIPdmObjNode, &pPdmTree);
    // A part without a tree does not stop the others: the user gets a warning and the loop goes
    // on. A successful return therefore does not mean that each part was placed in a record.
    if (FAILED(hr) || !pPdmTree) {
      KDN_TRACE_LINE(
          "KDNPartToFileInfo::SetPartNodes -> KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode -> "
          "continuing !");
      KDNGlobVarsUtil::AddMessageToInfoListDialog(
          KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning(spIPdmObjNode), 1);
      continue;
    }

    // This record serves first as the search key, by its name alone, and becomes the new list
    // entry if none matches. Locate searches from position 1 and returns 0 when nothing is found.
    KDNPartToFilePdmTreeInfo PdmTreeInfo(pPdmTree->GetName());
    const int Index = m_PartToFilePdmTreeInfos.Locate(PdmTreeInfo, 1);
    if (Index > 0) {
      if (bPdmNodes) {
        hr = m_PartToFilePdmTreeInfos[Index].AppendPdmObjNode(spIPdmObjNode);
        KDN_CHECK_HR(hr, "m_PartToFilePdmTreeInfos[Index].AppendPdmObjNode");
      } else {
        hr = m_PartToFilePdmTreeInfos[Index].AppendRepNode(spIRepNode);
        KDN_CHECK_HR(hr, "m_PartToFilePdmTreeInfos[Index].AppendRepNode");
      }
    } else {
      // The node must be added before the record is appended, because the list stores a copy and
      // later changes to the local record would not reach it.
      if (bPdmNodes) {
        hr = PdmTreeInfo.AppendPdmObjNode(spIPdmObjNode);
        KDN_CHECK_HR(hr, "PdmTreeInfo.AppendPdmObjNode");
      } else {
        hr = PdmTreeInfo.AppendRepNode(spIRepNode);
        KDN_CHECK_HR(hr, "PdmTreeInfo.AppendRepNode");
      }
      m_PartToFilePdmTreeInfos.Append(PdmTreeInfo);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNPartToFileInfo::GetPartToFilePdmTreeInfoList(CATListValKDNPartToFilePdmTreeInfo* pPdmTreeInfos) const {
  KDN_DEBUG_SCOPE("KDNPartToFileInfo::GetPartToFilePdmTreeInfoList");
  KDN_CHECK_ASSERT(pPdmTreeInfos != NULL);
  *pPdmTreeInfos = m_PartToFilePdmTreeInfos;
  KDN_RETURN_OK;
}

// Wraps the XML of all records in one element. Without any record the element is still written,
// just with no children.
HRESULT KDNPartToFileInfo::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPartToFileInfo::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);

  CATUnicodeString usXml("<partToFileInfo");
  CATUnicodeString usFilter;
  // The variant filter is optional: if the session attribute cannot be read, the filter attribute
  // is left out and the request still succeeds. The value is converted for XML, since a quote or
  // an ampersand in the condition would break the markup.
  if (SUCCEEDED(KDNPdmSessionUtil::GetPdmSessionStringAttribute("VariantFilterCondition", &usFilter, 0)))
    usXml += CATUnicodeString(" filter=\"") + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usFilter, 0, 0) +
             "\" ";
  usXml += ">";

  for (int i = 1; i <= m_PartToFilePdmTreeInfos.Size(); ++i) {
    CATUnicodeString usPdmTreeInfoXml;
    HRESULT hr = m_PartToFilePdmTreeInfos[i].ToXmlString(&usPdmTreeInfoXml);
    KDN_CHECK_HR(hr, "m_PartToFilePdmTreeInfos[i].ToXmlString");
    usXml += usPdmTreeInfoXml;
  }
  usXml += "</partToFileInfo>";
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}

// ============================================================================
// KDNPartToFileUtil
// ============================================================================

HRESULT KDNPartToFileUtil::GetPartToFileInfo(const CATListValCATBaseUnknown_var& PartNodes,
                                             KDNPartToFileInfo* pPartToFileInfo) {
  KDN_DEBUG_SCOPE("KDNPartToFileUtil::GetPartToFileInfo");
  KDN_CHECK_ASSERT(pPartToFileInfo != NULL);
  HRESULT hr = pPartToFileInfo->SetPartNodes(PartNodes);
  KDN_CHECK_HR(hr, "pPartToFileInfo->SetPartNodes");
  KDN_RETURN_OK;
}

// Groups the parts by tree, then collects the relations of each tree. Parts that share a tree
// cause a single query, and parts skipped by SetPartNodes contribute nothing.
HRESULT KDNPartToFileUtil::GetAllPartToFileRelations(const CATListValCATBaseUnknown_var& PartNodes,
                                                     CATListValKDNNodeRelationInfo* pPartToFileRelations) {
  KDN_DEBUG_SCOPE("KDNPartToFileUtil::GetAllPartToFileRelations");
  KDN_CHECK_ASSERT(pPartToFileRelations != NULL);

  KDNPartToFileInfo PartToFileInfo;
  HRESULT hr = GetPartToFileInfo(PartNodes, &PartToFileInfo);
  KDN_CHECK_HR(hr, "GetPartToFileInfo");
  CATListValKDNPartToFilePdmTreeInfo PdmTreeInfos;
  hr = PartToFileInfo.GetPartToFilePdmTreeInfoList(&PdmTreeInfos);
  KDN_CHECK_HR(hr, "PartToFileInfo.GetPartToFilePdmTreeInfoList");

  for (int i = 1; i <= PdmTreeInfos.Size(); ++i) {
    // Works on a copy of the record, so the tree pointer cached by GetPdmTreePtr lives only for
    // this pass.
    KDNPartToFilePdmTreeInfo PdmTreeInfo = PdmTreeInfos[i];
    KDNPdmTree* pPdmTree = NULL;
    hr = PdmTreeInfo.GetPdmTreePtr(&pPdmTree);
    KDN_CHECK_HR(hr, "PdmTreeInfo.GetPdmTreePtr");
    CATListValKDNNodeRelationInfo PdmTreeRels;
    hr = pPdmTree->GetAllPdmTreeRels(&PdmTreeRels, 1);
    KDN_CHECK_HR(hr, "pPdmTree->GetAllPdmTreeRels");
    pPartToFileRelations->Append(PdmTreeRels);
  }
  // Different trees can return the same relation. The caller's list is extended and not cleared,
  // so this pass also removes duplicates among entries it held before the call.
  pPartToFileRelations->RemoveDuplicates();
  KDN_RETURN_OK;
}
