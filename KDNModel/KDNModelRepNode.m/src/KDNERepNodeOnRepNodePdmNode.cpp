// The PDM node that a tree node shows (its single left node under
// "PdmToRep") and the read-only questions about it. The link read last is
// kept with the stamp of the node's left tree links and read again once
// they changed; none of the operations changes any state.

#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNNodesToRetrieve.h"

namespace {

// The link type that GetPdmNode asks for. The other questions below reach the PDM node through
// GetPdmNode, so another text here would cut them off from the linked node and leave only the
// lookup by key.
const char* const kRepNodePdmToRep = "PdmToRep";
// Stands between the PDM key and the rest of a rep node key; GetPdmNodeKey cuts there.
const char* const kRepNodeKeySeparator = "-Rep-";

// The debug print of a node whose PDM node is missing, at trace level 3
// only; it serves the trace and never changes a result.
void RepNodeTraceMissingPdmNode(KDNERepNodeOnRepNode* pRepNode, const char* pcLine) {
  // The level must be exactly 3; a higher one does not include this print.
  if (!KDNDebugUtil::GetDebugStatus() || KDNDebugUtil::GetDebugTraceLevel() != 3) return;
  KDNDebugUtil::WriteLine(pcLine);
  HRESULT hr = pRepNode->PrintDebugInfo();
  // A failed print is noted and dropped, because the caller is already handling the missing node.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDNDebugUtil::WriteLine("KDNERepNodeOnRepNode::GetPdmNode -> PrintDebugInfo !");
  }
}

}  // namespace

// Tries three sources in turn: the link kept from the last call, the link read afresh, and the
// lookup by the recorded key. pbLinked may be null; otherwise it becomes TRUE for the first two
// and FALSE for the third, so a caller can tell a real link from a node found by key.
HRESULT KDNERepNodeOnRepNode::GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean bTrace, CATBoolean* pbLinked) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = NULL_var;
  // Only a link that was found is kept. A node without one has its links read again at every call,
  // unlike GetParent, which also remembers that there is no parent.
  if (m_pLinkedPdmNode &&
      KDNENodeRelationsOnNode::TreeLinksUnchanged(GetImpl(), KDNENodeRelationsOnNode::LeftSide, &m_LinkedPdmNodeStamp)) {
    if (pbLinked) *pbLinked = TRUE;
    *pspIPdmNode = m_pLinkedPdmNode;
    KDN_RETURN_OK;
  }
  // Dropped before the new read, so that a failure further down cannot leave the old node in place
  // for LinkedPdmNodeKind.
  m_pLinkedPdmNode = nullptr;
  KDNENodeRelationsOnNode* pRelationsOnThis = KDNENodeRelationsOnNode::Of(GetImpl());
  KDN_CHECK_ASSERT(pRelationsOnThis != NULL);
  // Taken before the links are read, so the stamp never describes a later state than the pointer
  // stored with it.
  const KDNTreeLinkStamp Stamp = pRelationsOnThis->StampTreeLinks(KDNENodeRelationsOnNode::LeftSide);
  CATBaseUnknown* pLinked = nullptr;
  static const CATUnicodeString usPdmToRep(kRepNodePdmToRep);
  const int iLinked = pRelationsOnThis->GetNodeCount(KDNENodeRelationsOnNode::LeftSide, usPdmToRep, &pLinked);
  // A tree node shows at most one PDM node; a second link breaks this rule.
  KDN_CHECK_ASSERT(iLinked <= 1);
  if (pLinked) {
    if (pbLinked) *pbLinked = TRUE;
    *pspIPdmNode = pLinked;
    KDN_CHECK_VAR(*pspIPdmNode);
    m_pLinkedPdmNode = *pspIPdmNode;
    m_LinkedPdmNodeStamp = Stamp;
    // The kind belonged to the node linked before. Zero means not determined, and
    // LinkedPdmNodeKind fills it in when first asked.
    m_iLinkedPdmNodeKind = 0;
    KDN_RETURN_OK;
  }

  if (bTrace) RepNodeTraceMissingPdmNode(this, "KDNERepNodeOnRepNode::GetPdmNode -> Could not retrieve PDM Node (1)");
  if (pbLinked) *pbLinked = FALSE;
  CATBoolean bNodeExists = FALSE;
  // A node found this way is returned but not stored as the link, so the next call goes through
  // the same steps again.
  HRESULT hr = GetPdmNodeByKey(pspIPdmNode, &bNodeExists);
  if (SUCCEEDED(hr) && bNodeExists) {
    KDN_CHECK_VAR(*pspIPdmNode);
    KDN_RETURN_OK;
  }
  // A failed lookup and a key without a node are treated alike from here on.
  KDNErrorUtil::ForgetError(hr);
  *pspIPdmNode = NULL_var;
  CATBoolean bIsDefaultNode = FALSE;
  hr = IsRepDefaultNode(&bIsDefaultNode);
  KDN_CHECK_HR(hr, "IsRepDefaultNode");
  // A default node may lack a PDM node, so it gets no second trace; the answer is E_FAIL in both
  // cases.
  if (!bIsDefaultNode && bTrace)
    RepNodeTraceMissingPdmNode(this, "KDNERepNodeOnRepNode::GetPdmNode -> Could not retrieve PDM Node (2)");
  return E_FAIL;
}

HRESULT KDNERepNodeOnRepNode::GetPdmNodeByKey(KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeExists) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeByKey");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_ASSERT(pbNodeExists != NULL);
  // Without a recorded key there is nothing to look up, and both outputs stay untouched.
  if (m_usPdmNodeKeyForDebug.GetLengthInChar() == 0) return E_FAIL;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // Success alone does not prove that a node was found; the flag has to be read too, as GetPdmNode
  // does.
  hr = spIPdmNodeCont->GetPdmNodeByKey(m_usPdmNodeKeyForDebug, pspIPdmNode, pbNodeExists);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_RETURN_OK;
}

// Prefers the key of the PDM node itself. Only when no node can be reached and bUseRepNodeKey is
// set does it derive the key from the rep node key, and such a key may name a PDM node that cannot
// be retrieved.
HRESULT KDNERepNodeOnRepNode::GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeKey");
  KDN_CHECK_ASSERT(pusKey != NULL);
  *pusKey = "";
  KDNIPdmNode_var spIPdmNode;
  // Tracing is off because a missing node is an expected case here, with a fallback of its own.
  HRESULT hr = GetPdmNode(&spIPdmNode, FALSE, NULL);
  if (SUCCEEDED(hr)) {
    KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
    hr = spINodeAttributesOnPdmNode->GetKey(pusKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnPdmNode->GetKey");
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);
  if (!bUseRepNodeKey) return E_FAIL;
  KDN_TRACE("GetPdmNode !");
  CATUnicodeString usRepKey;
  hr = GetRepNodeKey(&usRepKey);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("GetRepNodeKey !");
    // The empty text holds no separator, so this case ends in the E_FAIL below.
    usRepKey = "";
  }
  KDN_TRACE("rep node key '", usRepKey, "'");
  // The PDM key may itself hold the separator: the last one counts. A key
  // without it gives no PDM key.
  const int iSeparator = usRepKey.SearchSubString(kRepNodeKeySeparator, 0, CATUnicodeString::CATSearchModeBackward);
  // For "A-Rep-B-Rep-7" the last separator starts at 7, and the first 7 characters give "A-Rep-B".
  // A forward search would stop at 1 and give just "A".
  if (iSeparator < 0) return E_FAIL;
  *pusKey = usRepKey.SubString(0, iSeparator);
  KDN_TRACE("returning PDM node key '", *pusKey, "' from rep node key '", usRepKey, "'");
  KDN_RETURN_OK;
}

// Reads into a local string first, so the caller's text survives a failure. A node without the
// attribute answers E_FAIL, which the attribute filter over direct children takes as no match.
HRESULT KDNERepNodeOnRepNode::GetPdmNodeAttributeValue(const CATUnicodeString& usAttrName,
                                                       CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeAttributeValue");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
  CATUnicodeString usValue;
  hr = spINodeAttributesOnPdmNode->GetStringAttributeValue(usAttrName, &usValue, FALSE, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("GetStringAttributeValue failed for '", usAttrName, "' on '", spIPdmNode->GetPdmKey(), "'");
    return E_FAIL;
  }
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// The table pointer comes straight from the PDM node; no copy is made here, so changes made
// through it are not confined to the caller.
HRESULT KDNERepNodeOnRepNode::GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetAttributeHashTablePtr");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  hr = spIPdmNode->GetAttributeHashTablePtr(ppAttrsHt);
  KDN_CHECK_HR(hr, "spIPdmNode->GetAttributeHashTablePtr");
  KDN_RETURN_OK;
}

// The three overloads differ only in the type of value they fetch. When the PDM node is missing
// they fail before the entry is looked up, so pbExists says nothing in that case.
HRESULT KDNERepNodeOnRepNode::GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName, CATBoolean* pbValue,
                                                     CATBoolean bPrintError, CATBoolean* pbExists) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeKdnInfoValue");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  hr = spIPdmNode->GetKdnInfoAttr(usEntryName, pbValue, bPrintError, pbExists);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName,
                                                     CATListValCATUnicodeString* pValues, CATBoolean bPrintError,
                                                     CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeKdnInfoValue");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  hr = spIPdmNode->GetKdnInfoAttr(usEntryName, pValues, bPrintError, pbExists, bAcceptEmpty);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetPdmNodeKdnInfoValue(const CATUnicodeString& usEntryName,
                                                     CATUnicodeString* pusValue, CATBoolean bPrintError,
                                                     CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeKdnInfoValue");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  hr = spIPdmNode->GetKdnInfoAttr(usEntryName, pusValue, bPrintError, pbExists, bAcceptEmpty);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetPdmNodeClassName(CATUnicodeString* pusClassName) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmNodeClassName");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  hr = spIPdmNode->GetClassName(pusClassName);
  KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
  KDN_RETURN_OK;
}

// Answers with a bit mask for the linked node. A result of 0 with S_OK means that no kind is kept,
// not that the node is neither object nor relation; the callers then have to ask the interfaces
// themselves.
int KDNERepNodeOnRepNode::LinkedPdmNodeKind(HRESULT* phr) {
  *phr = S_OK;
  // A kept kind is good only as long as the link it was read from, hence the same stamp test as in
  // GetPdmNode.
  if (m_iLinkedPdmNodeKind != 0 && m_pLinkedPdmNode &&
      KDNENodeRelationsOnNode::TreeLinksUnchanged(GetImpl(), KDNENodeRelationsOnNode::LeftSide, &m_LinkedPdmNodeStamp))
    return m_iLinkedPdmNodeKind;
  KDNIPdmNode_var spIPdmNode;
  *phr = GetPdmNode(&spIPdmNode, FALSE, NULL);
  // The failure reaches the caller through phr; the 0 alone would look like a kind that is not
  // kept.
  if (FAILED(*phr)) return 0;
  // Kept only for the node the link holds (GetPdmNode has just stamped it).
  if (!m_pLinkedPdmNode || static_cast<KDNIPdmNode*>(spIPdmNode) != m_pLinkedPdmNode) return 0;
  // The read bit keeps the mask from being 0 even for a node with neither interface, so that
  // answer can be kept too.
  m_iLinkedPdmNodeKind = static_cast<unsigned char>(kLinkedKindRead |
                                                    (!!KDNIPdmObjNode_var(spIPdmNode) ? kLinkedKindObject : 0) |
                                                    (!!KDNIPdmRelNode_var(spIPdmNode) ? kLinkedKindRelation : 0));
  return m_iLinkedPdmNodeKind;
}

HRESULT KDNERepNodeOnRepNode::RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(pbRepresentsPdmObjNode != NULL);
  HRESULT hr = S_OK;
  const int iKind = LinkedPdmNodeKind(&hr);
  if (FAILED(hr)) return hr;
  if (iKind != 0) {
    *pbRepresentsPdmObjNode = (iKind & kLinkedKindObject) ? TRUE : FALSE;
    KDN_RETURN_OK;
  }
  // Reached when the node came from the lookup by key, whose kind is not kept.
  KDNIPdmNode_var spIPdmNode;
  hr = GetPdmNode(&spIPdmNode, FALSE, NULL);
  if (FAILED(hr)) return hr;
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  *pbRepresentsPdmObjNode = !!spIPdmObjNode ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::RepresentsPdmRelNode(CATBoolean* pbRepresentsPdmRelNode,
                                                   CATBoolean* pbIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepresentsPdmRelNode");
  KDN_CHECK_ASSERT(pbRepresentsPdmRelNode != NULL);
  HRESULT hr = S_OK;
  // The kept mask has no bit for multi quantity, so a caller who wants that answer takes the long
  // way.
  if (!pbIsMultiQuantity) {
    const int iKind = LinkedPdmNodeKind(&hr);
    if (FAILED(hr)) return hr;
    if (iKind != 0) {
      *pbRepresentsPdmRelNode = (iKind & kLinkedKindRelation) ? TRUE : FALSE;
      KDN_RETURN_OK;
    }
  }
  KDNIPdmNode_var spIPdmNode;
  hr = GetPdmNode(&spIPdmNode, FALSE, NULL);
  if (FAILED(hr)) return hr;
  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  // For a node that is no relation, pbIsMultiQuantity is not written; the caller should set it
  // beforehand.
  if (!!spIPdmRelNode && pbIsMultiQuantity) {
    unsigned char bIsMultiQuantity = FALSE;
    hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
    *pbIsMultiQuantity = bIsMultiQuantity ? TRUE : FALSE;
  }
  *pbRepresentsPdmRelNode = !!spIPdmRelNode ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Has no way to report a failure: a missing PDM node and an unreadable attribute both count as not
// external.
CATBoolean KDNERepNodeOnRepNode::BelongsToExternalAuthoringTool() {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::BelongsToExternalAuthoringTool");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  CATUnicodeString usTool;
  hr = spIPdmNode->GetStringAttributeValue("authoring_tool", &usTool);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  // Makes the comparison ignore case: "Catia" becomes "CATIA" and gives FALSE, while a different
  // text gives TRUE.
  usTool.ToUpper();
  return usTool == "CATIA" ? FALSE : TRUE;
}
