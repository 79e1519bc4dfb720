// PDM relation nodes: the two ends, the designated attributes, the class
// test, related nodes and the schema relation.

#include "KDNEPdmRelNodeOnPdmRelNode.h"

#include <string>

#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNINodeRelations.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmNodeState.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

// Answers what a PDM relation joins, what class it has and which nodes are filed with it by role.
// The class read by GetRelationAttr is the key to the rest: SetEnd and GetEnd file and look up the
// end nodes under it, and IsA tests it before falling back on GetParentClasses. The class, the
// ends and the parent classes are kept in the node state returned by State(), with the ends also
// tied to a link generation. Related nodes live in this extension's own hash table instead.
CATImplementClass(KDNEPdmRelNodeOnPdmRelNode, DataExtension, CATBaseUnknown, KDNPdmRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNEPdmRelNodeOnPdmRelNode);

namespace {

// The one role of related nodes: the node of the version saved in the
// structure.
const char* const kPdmRelNodeAsSavedRole = "AsSavedNodeGen";

// Bucket count of the related nodes (a size class).
const int kPdmRelNodeRelatedTableSize = 10;

// Whether usClass holds usName as a whole word or a run of whole words
// (words are separated by blanks).
bool PdmRelNodeHasWholeWords(const CATUnicodeString& usClass, const CATUnicodeString& usName) {
  const std::u16string& Class = usClass.GetUnits();
  const std::u16string& Name = usName.GetUnits();
  // An empty name would be found at every position, so it is refused. A name as long as the class
  // could only be equal to it, and IsA tests equality itself.
  if (Name.empty() || Name.size() >= Class.size()) return false;
  // After a rejected hit the search goes on one unit further, so a later hit can still count. In
  // "Part BOM" (8 units) "BOM" is found at 5, after the blank at 4, and ends at 8, so it matches;
  // "BO" ends at 7, where "M" follows, so it does not.
  for (size_t iPos = Class.find(Name); iPos != std::u16string::npos; iPos = Class.find(Name, iPos + 1)) {
    const size_t iEnd = iPos + Name.size();
    const bool bStartsWord = iPos == 0 || Class[iPos - 1] == u' ';
    const bool bEndsWord = iEnd == Class.size() || Class[iEnd] == u' ';
    if (bStartsWord && bEndsWord) return true;
  }
  return false;
}

}  // namespace

KDNEPdmRelNodeOnPdmRelNode::KDNEPdmRelNodeOnPdmRelNode()
    : m_RelatedNodesHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                       kPdmRelNodeRelatedTableSize) {}

KDNEPdmRelNodeOnPdmRelNode::~KDNEPdmRelNodeOnPdmRelNode() {
  // Most relation nodes never filed a related node: nothing to empty.
  if (m_RelatedNodesHt.Size() > 0) KDNHashTableUtil::RemoveAll(&m_RelatedNodesHt, 1);
}

// ---- designated attributes ----

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetDesignatedAttr(SchemaAttrQuery pQuery, const char* pcQueryName,
                                                      CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) {
  // Works in two steps: pQuery asks the schema for the attribute's name, then the value is read
  // from this node under that name. pcQueryName only labels a failure of the first step.
  CATUnicodeString usAttrName;
  HRESULT hr = pQuery(&usAttrName);
  KDN_CHECK_HR(hr, pcQueryName);
  // The name is handed out before the value is read, so *pusAttrName can be filled even though the
  // call then fails on the value.
  if (pusAttrName) *pusAttrName = usAttrName;
  // A caller who wants the name alone is done here, without this node's attributes being
  // consulted.
  if (!pusAttrValue) return S_OK;
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  // As stored: class names and keys, never display texts.
  CATUnicodeString usValue;
  // The value goes into a local first, so a failed read leaves *pusAttrValue as it was.
  hr = spINodeAttributesOnThis->GetStringAttributeValue(usAttrName, &usValue, FALSE, FALSE);
  if (FAILED(hr)) return hr;
  *pusAttrValue = usValue;
  return S_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetRelationAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetRelationAttr");
  // The class of a relation is kept once read (until its element is read
  // again): every walk over the graph asks each relation for it.
  KDNPdmNodeState& s = State();
  // The kept value serves only a request for the value alone; whoever also wants the name goes
  // through the schema query. An empty kept value counts as not read, so a relation with an empty
  // class is looked up on every call.
  if (pusAttrValue && !pusAttrName && s.m_RelationAttrValue.Get().GetLengthInChar() > 0) {
    *pusAttrValue = s.m_RelationAttrValue.Get();
    return S_OK;
  }
  HRESULT hr = GetDesignatedAttr(&KDNSchemaUtil::GetRelationAttr, "KDNSchemaUtil::GetRelationAttr", pusAttrValue,
                                 pusAttrName);
  // Also done when the name was requested, so a call for both still fills the kept value for later
  // calls.
  if (SUCCEEDED(hr) && pusAttrValue) s.m_RelationAttrValue.Set(*pusAttrValue);
  return hr;
}

// Unlike GetRelationAttr, this accessor and the three after it insist on a place for the value and
// keep nothing, so each call runs the schema query again. Only the name is optional.
HRESULT KDNEPdmRelNodeOnPdmRelNode::GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue,
                                                            CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetLeftRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  return GetDesignatedAttr(&KDNSchemaUtil::GetLeftRelationshipAttr, "KDNSchemaUtil::GetLeftRelationshipAttr",
                           pusAttrValue, pusAttrName);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetRightRelationshipAttr(CATUnicodeString* pusAttrValue,
                                                             CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetRightRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  return GetDesignatedAttr(&KDNSchemaUtil::GetRightRelationshipAttr, "KDNSchemaUtil::GetRightRelationshipAttr",
                           pusAttrValue, pusAttrName);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetLeftRelationClassAttr(CATUnicodeString* pusAttrValue,
                                                             CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetLeftRelationClassAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  return GetDesignatedAttr(&KDNSchemaUtil::GetLeftRelationClassAttribute,
                           "KDNSchemaUtil::GetLeftRelationClassAttribute", pusAttrValue, pusAttrName);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetRightRelationClassAttr(CATUnicodeString* pusAttrValue,
                                                              CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetRightRelationClassAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  return GetDesignatedAttr(&KDNSchemaUtil::GetRightRelationClassAttribute,
                           "KDNSchemaUtil::GetRightRelationClassAttribute", pusAttrValue, pusAttrName);
}

// ---- the ends ----

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetEnd(bool bRight, const CATBaseUnknown_var& spObject) {
  // The lists of end nodes are filed by relation class, so an end cannot be set while the class
  // attribute is unreadable.
  CATUnicodeString usRelationClass;
  HRESULT hr = GetRelationAttr(&usRelationClass, NULL);
  KDN_CHECK_HR(hr, "GetRelationAttr");
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  // The setters take the whole list of an end, hence a list of one element. The end kept by GetEnd
  // is not reset here: it is dropped only when GetEnd sees a different link generation.
  CATListValCATBaseUnknown_var Ends;
  Ends.Append(spObject);
  hr = bRight ? spINodeRelationsOnThis->SetRightNodeList(usRelationClass, Ends)
              : spINodeRelationsOnThis->SetLeftNodeList(usRelationClass, Ends);
  KDN_CHECK_HR(hr, bRight ? "spINodeRelationsOnThis->SetRightNodeList" : "spINodeRelationsOnThis->SetLeftNodeList");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetEnd(bool bRight, KDNIPdmObjNode_var* pspIPdmObjNode) {
  KDN_CHECK_ASSERT(pspIPdmObjNode != NULL);
  // The end read last stands while no PDM link changed anywhere.
  KDNPdmNodeState& s = State();
  const int iEnd = bRight ? 1 : 0;
  // Taken before the lists are read and stored unchanged afterwards. If links change during the
  // read, the stored number is already outdated and the next call reads again.
  const unsigned long uGeneration = KDNENodeRelationsOnNode::GetPdmLinkGeneration();
  // An end kept at generation 7 is returned while the counter still says 7. At 8 it is read again,
  // even if the changed link belongs to some other relation.
  if (s.m_pEnds[iEnd] && s.m_uEndsGeneration[iEnd] == uGeneration) {
    *pspIPdmObjNode = s.m_pEnds[iEnd];
    KDN_RETURN_OK;
  }
  // Cleared before the steps that can fail, so a failed read leaves null behind and not the
  // outdated node.
  s.m_pEnds[iEnd] = nullptr;
  CATUnicodeString usRelationClass;
  HRESULT hr = GetRelationAttr(&usRelationClass, NULL);
  KDN_CHECK_HR(hr, "GetRelationAttr");
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  CATListValCATBaseUnknown_var Nodes;
  const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
  if (bRight) {
    hr = spINodeRelationsOnThis->GetRightNodeList(usRelationClass, &Nodes, MostRecent);
    KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetRightNodeList");
    const CATListValCATBaseUnknown_var& RightNodes = Nodes;
    // Exactly one node is required: with none there is no element to take below, and with two the
    // end would be ambiguous.
    KDN_CHECK_ASSERT(RightNodes.Size() == 1);
  } else {
    hr = spINodeRelationsOnThis->GetLeftNodeList(usRelationClass, &Nodes, MostRecent);
    KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetLeftNodeList");
    const CATListValCATBaseUnknown_var& LeftNodes = Nodes;
    KDN_CHECK_ASSERT(LeftNodes.Size() == 1);
  }
  // These lists count from 1, so this is the single element. Constructing the _var queries the
  // node for KDNIPdmObjNode and gives null if it does not offer that interface, which the next
  // check turns into a failure.
  KDNIPdmObjNode_var spIPdmObjNode(Nodes[1]);
  KDN_CHECK_VAR(spIPdmObjNode);
  *pspIPdmObjNode = spIPdmObjNode;
  // Node and generation are stored together and only after every check has passed, so an end that
  // failed a check is never reused.
  s.m_pEnds[iEnd] = spIPdmObjNode;
  s.m_uEndsGeneration[iEnd] = uGeneration;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetLeftObject(const CATBaseUnknown_var& spLeftObject) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetLeftObject");
  return SetEnd(false, spLeftObject);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetRightObject(const CATBaseUnknown_var& spRightObject) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetRightObject");
  return SetEnd(true, spRightObject);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetLeftObject");
  return GetEnd(false, pspIPdmObjNode);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetRightObject");
  return GetEnd(true, pspIPdmObjNode);
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey,
                                                  CATBoolean bStrict) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetObjectKeys");
  KDN_CHECK_ASSERT(pusLeftObjKey != NULL);
  KDN_CHECK_ASSERT(pusRightObjKey != NULL);
  // The left end is handled first. With bStrict a missing left end ends the call before the right
  // key is written; without it each missing end is replaced on its own and the loop goes on.
  for (int iEnd = 0; iEnd < 2; iEnd++) {
    const bool bRight = iEnd == 1;
    CATUnicodeString* pusKey = bRight ? pusRightObjKey : pusLeftObjKey;
    KDNIPdmObjNode_var spIPdmObjNode;
    HRESULT hr = GetEnd(bRight, &spIPdmObjNode);
    if (FAILED(hr)) {
      if (bStrict) KDN_CHECK_HR(hr, bRight ? "GetRightObject" : "GetLeftObject");
      // Without bStrict a missing end is an accepted result, so its error is dropped before the
      // placeholder is written.
      KDNErrorUtil::ForgetError(hr);
      *pusKey = "???";
      CATUnicodeString usClassName;
      hr = GetClassName(&usClassName);
      KDN_CHECK_HR_TRACE(hr, "GetClassName");
      KDN_TRACE_LINE("KDNEPdmRelNodeOnPdmRelNode::GetObjectKeys -> '", usClassName, "'/'", GetPdmKey(), "': '",
                     bRight ? "GetRightObject" : "GetLeftObject", "' not successful");
      continue;
    }
    // The placeholder covers only an end that cannot be fetched. An end that is there but gives no
    // key fails the call, whatever bStrict says.
    KDNINodeAttributes_var spINodeAttributesOnEnd(spIPdmObjNode);
    KDN_CHECK_VAR(spINodeAttributesOnEnd);
    hr = spINodeAttributesOnEnd->GetKey(pusKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnEnd->GetKey");
  }
  KDN_RETURN_OK;
}

// ---- class test ----

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetParentClasses(CATListValCATUnicodeString* pParentClasses) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetParentClasses");
  KDN_CHECK_ASSERT(pParentClasses != NULL);
  // Emptied up front, so a failure, or an element without parentClasses, leaves the caller with an
  // empty list and no leftovers.
  pParentClasses->RemoveAll();
  KDNPdmNodeState& s = State();
  // The flag decides, not the size of the list: a parentClasses element without any class entries
  // is also read just once.
  if (!s.m_bParentClassesRead) {
    KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
    KDN_CHECK_VAR(spINodeAttributesOnThis);
    CATIDOMElement_var spIDOMElement;
    HRESULT hr = spINodeAttributesOnThis->GetXmlElement(&spIDOMElement);
    KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetXmlElement");
    KDN_CHECK_VAR(spIDOMElement);
    CATListValCATBaseUnknown_var ChildXmlNodes;
    hr = KDNXmlUtil::GetElements(spIDOMElement, "parentClasses", "", "", &ChildXmlNodes);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    const int ChildXmlNodeSize = ChildXmlNodes.Size();
    // Without a parentClasses element nothing is kept: the next call looks
    // again.
    if (ChildXmlNodeSize == 0) KDN_RETURN_OK;
    // Zero has already returned, so this lets exactly one element through; several are a failure
    // and are not merged.
    KDN_CHECK_ASSERT(ChildXmlNodeSize <= 1);
    CATIDOMElement_var spIDOMElementOnParentClasses(ChildXmlNodes[1]);
    KDN_CHECK_VAR(spIDOMElementOnParentClasses);
    // Filled as a local, so a failed read leaves neither a partial list nor the flag in the node
    // state.
    CATListValCATUnicodeString ParentClasses;
    hr = KDNXmlUtil::GetRecurringElementCharData(spIDOMElementOnParentClasses, "class", &ParentClasses);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringElementCharData");
    s.m_ParentClasses = ParentClasses;
    s.m_bParentClassesRead = true;
  }
  *pParentClasses = s.m_ParentClasses;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::IsA");
  KDN_CHECK_ASSERT(pbIsA != NULL);
  CATUnicodeString usClass;
  HRESULT hr = GetRelationAttr(&usClass, NULL);
  KDN_CHECK_HR(hr, "GetRelationAttr");
  // The name tests need no XML and come first. They work in one direction: a "Part BOM" relation
  // is a "BOM", but a "BOM" relation does not become a "Part BOM" here.
  if (usRelationClass == usClass || PdmRelNodeHasWholeWords(usClass, usRelationClass)) {
    *pbIsA = TRUE;
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString ParentClasses;
  // Parent classes must match in full: asking for "BOM" does not hit an entry "Part BOM". Locate
  // gives a position counted from 1, or 0 when absent. If the parent classes cannot be read, the
  // whole test fails and *pbIsA is not written.
  hr = GetParentClasses(&ParentClasses);
  KDN_CHECK_HR(hr, "GetParentClasses");
  *pbIsA = ParentClasses.Locate(usRelationClass) > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// ---- schema relation ----

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetSchemaRelationPtr");
  // Null is refused, so a schema relation once set can be replaced through this method but not
  // cleared.
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  State().m_pSchemaRelation = pSchemaRelation;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetSchemaRelationPtr(KDNSchemaRelation** ppSchemaRelation) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(ppSchemaRelation != NULL);
  KDNSchemaRelation* m_pSchemaRelation = State().m_pSchemaRelation;
  // Asking before a schema relation was set is a failure, so after success the caller never holds
  // null.
  KDN_CHECK_ASSERT(m_pSchemaRelation != NULL);
  *ppSchemaRelation = m_pSchemaRelation;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetSchemaNodePtr");
  KDN_CHECK_ASSERT(ppSchemaNode != NULL);
  // A KDNSchemaRelation* converts to its base KDNSchemaNode*, but the pointers to those pointers
  // do not convert, hence this local of the exact type.
  KDNSchemaRelation* pSchemaRelation = NULL;
  HRESULT hr = GetSchemaRelationPtr(&pSchemaRelation);
  if (FAILED(hr)) return hr;
  *ppSchemaNode = pSchemaRelation;
  KDN_RETURN_OK;
}

// ---- related nodes ----

HRESULT KDNEPdmRelNodeOnPdmRelNode::CheckRelatedNodeKeyValue(const CATUnicodeString& usRole) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::CheckRelatedNodeKeyValue");
  if (usRole == kPdmRelNodeAsSavedRole) KDN_RETURN_OK;
  KDN_TRACE_LINE("KDNEPdmRelNodeOnPdmRelNode::CheckRelatedNodeKeyValue -> ", "value '", usRole, "' is not allowed !");
  KDN_RETURN_FAIL;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetRelatedNode(const CATUnicodeString& usRole, const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetRelatedNode");
  KDN_CHECK_ASSERT(usRole.GetLengthInChar() > 0);
  KDN_CHECK_VAR(spIPdmNode);
  HRESULT hr = CheckRelatedNodeKeyValue(usRole);
  // The plain failure of the check is dropped and raised anew with the name of the check and this
  // place in the code. The table has not been touched at this point.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "CheckRelatedNodeKeyValue", __FILE__, __LINE__);
  }
  hr = KDNHtUtil::SetValue(usRole, spIPdmNode, &m_RelatedNodesHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetRelatedNode(const CATUnicodeString& usRole, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetRelatedNode");
  KDN_CHECK_ASSERT(usRole.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  HRESULT hr = CheckRelatedNodeKeyValue(usRole);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "CheckRelatedNodeKeyValue", __FILE__, __LINE__);
  }
  // The table holds its values as CATBaseUnknown, so the node is fetched as one and turned into
  // KDNIPdmNode by the assignment at the end.
  CATBaseUnknown_var spRelated;
  hr = KDNHtUtil::GetValue(m_RelatedNodesHt, usRole, &spRelated);
  // *pspIPdmNode is written only after a successful lookup and keeps its old content otherwise.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNHtUtil::GetValue", __FILE__, __LINE__);
  }
  *pspIPdmNode = spRelated;
  KDN_RETURN_OK;
}
