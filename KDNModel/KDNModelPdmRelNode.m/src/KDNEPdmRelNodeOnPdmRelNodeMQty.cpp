// PDM relation nodes: the multi-quantity entries that the PDM information
// services derive and store here, and the XML form.

#include "KDNEPdmRelNodeOnPdmRelNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeState.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

// ---- multi-quantity entries ----

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetCachedTrafoMatrices(const CATListValKDNTrafoMatrix& TrafoMatrices) {
  // The setters of this group all work alike: the value goes into the node state, then the entry's
  // own stamp is taken. The matching getter relies on that stamp, so a value stored without Take()
  // would be judged by the age of the previous one.
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetCachedTrafoMatrices");
  KDNPdmNodeState& s = State();
  s.m_TrafoMatrices = TrafoMatrices;
  s.m_TrafoMatricesStamp.Take();
  KDN_RETURN_OK;
}

// A failure here tells the caller to derive the matrices and store them again. It leaves
// *pTrafoMatrices untouched, so the result must be tested before the list is used.
HRESULT KDNEPdmRelNodeOnPdmRelNode::GetCachedTrafoMatrices(CATListValKDNTrafoMatrix* pTrafoMatrices) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetCachedTrafoMatrices");
  KDN_CHECK_ASSERT(pTrafoMatrices != NULL);
  const KDNPdmNodeState& s = State();
  // An empty list is derived again on every request.
  if (!s.m_TrafoMatricesStamp.IsCurrent() || s.m_TrafoMatrices.Size() == 0) return E_FAIL;
  *pTrafoMatrices = s.m_TrafoMatrices;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetCachedIsMQty(const CATBoolean& bIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetCachedIsMQty");
  KDNPdmNodeState& s = State();
  // Any nonzero CATBoolean becomes true here, and the getter gives it back as exactly TRUE.
  s.m_bIsMQty = bIsMultiQuantity ? true : false;
  s.m_IsMQtyStamp.Take();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetCachedIsMQty(CATBoolean* pbIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetCachedIsMQty");
  KDN_CHECK_ASSERT(pbIsMultiQuantity != NULL);
  const KDNPdmNodeState& s = State();
  // FALSE is a valid kept answer, so only the stamp can tell whether one exists. Callers must keep
  // E_FAIL (not known) apart from S_OK with FALSE (known not to be multi-quantity).
  if (!s.m_IsMQtyStamp.IsCurrent()) return E_FAIL;
  *pbIsMultiQuantity = s.m_bIsMQty ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyLocalInstances(const CATListValCATUnicodeString& MatrixIndexStrings,
                                                                const CATListValCATUnicodeString& LocalInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyLocalInstances");
  KDNPdmNodeState& s = State();
  // Both lists share one stamp, so they become outdated together and have to be stored in one
  // call. Their lengths are not compared here.
  s.m_MatrixIndexStrings = MatrixIndexStrings;
  s.m_LocalInstanceNames = LocalInstanceNames;
  s.m_LocalInstancesStamp.Take();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyLocalInstances(CATListValCATUnicodeString* pMatrixIndexStrings,
                                                                CATListValCATUnicodeString* pLocalInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyLocalInstances");
  KDN_CHECK_ASSERT(pMatrixIndexStrings != NULL);
  KDN_CHECK_ASSERT(pLocalInstanceNames != NULL);
  const KDNPdmNodeState& s = State();
  // Only the stamp is asked, unlike for the matrices: empty lists stored under a current stamp are
  // returned as a valid answer.
  if (!s.m_LocalInstancesStamp.IsCurrent()) return E_FAIL;
  *pMatrixIndexStrings = s.m_MatrixIndexStrings;
  *pLocalInstanceNames = s.m_LocalInstanceNames;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyLocalOrigInstances(
    const CATListValCATUnicodeString& LocalOrigInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyLocalOrigInstances");
  KDNPdmNodeState& s = State();
  s.m_LocalOrigInstanceNames = LocalOrigInstanceNames;
  // This stamp is separate from the one of the local instances, so storing one entry does not make
  // the other current.
  s.m_LocalOrigInstancesStamp.Take();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyLocalOrigInstances(
    CATListValCATUnicodeString* pLocalOrigInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyLocalOrigInstances");
  KDN_CHECK_ASSERT(pLocalOrigInstanceNames != NULL);
  const KDNPdmNodeState& s = State();
  if (!s.m_LocalOrigInstancesStamp.IsCurrent()) return E_FAIL;
  *pLocalOrigInstanceNames = s.m_LocalOrigInstanceNames;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyInstances(const CATRawCollint& TrafoIndices,
                                                           const CATListValCATUnicodeString& InstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyInstances");
  KDNPdmNodeState& s = State();
  // Indices and names form one entry under one stamp. Both replace what was kept before; nothing
  // is appended.
  s.m_TrafoIndices = TrafoIndices;
  s.m_InstanceNames = InstanceNames;
  s.m_InstancesStamp.Take();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyInstances(CATRawCollint* pTrafoIndices,
                                                           CATListValCATUnicodeString* pInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyInstances");
  KDN_CHECK_ASSERT(pTrafoIndices != NULL);
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  const KDNPdmNodeState& s = State();
  // Tested before either output is written, so the caller gets both lists or neither.
  if (!s.m_InstancesStamp.IsCurrent()) return E_FAIL;
  *pTrafoIndices = s.m_TrafoIndices;
  *pInstanceNames = s.m_InstanceNames;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyOrigInstances(const CATListValCATUnicodeString& OrigInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::SetCachedMQtyOrigInstances");
  KDNPdmNodeState& s = State();
  s.m_OrigInstanceNames = OrigInstanceNames;
  // Current independently of m_InstancesStamp: renewing the instance names leaves these names as
  // old as they were.
  s.m_OrigInstancesStamp.Take();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyOrigInstances(CATListValCATUnicodeString* pOrigInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::GetCachedMQtyOrigInstances");
  KDN_CHECK_ASSERT(pOrigInstanceNames != NULL);
  const KDNPdmNodeState& s = State();
  if (!s.m_OrigInstancesStamp.IsCurrent()) return E_FAIL;
  *pOrigInstanceNames = s.m_OrigInstanceNames;
  KDN_RETURN_OK;
}

// ---- XML ----

namespace {

// Whether the node's own attributes already hold an element of the name (a
// relation read back from a saved session does): written with all its
// attributes, it then carries it once. Written with its identifying
// attributes only, it carries none of them, and the element is added.
bool RelXmlAttributeIsStored(CATBaseUnknown* pNode, const char* pName, CATBoolean bIdentifyingAttributesOnly) {
  if (bIdentifyingAttributesOnly) return false;
  KDNINodeAttributes_var spINodeAttributes(pNode);
  if (!spINodeAttributes) return false;
  CATBoolean bDefined = FALSE;
  HRESULT hr = spINodeAttributes->AttributeIsDefined(pName, &bDefined);
  // A failed query counts as not stored, as does a node without the attribute interface, so the
  // caller goes on to write the element itself.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bDefined != FALSE;
}

}  // namespace

// Collects the inner XML first and leaves the "r" element around it to the base class. The content
// is put together in a fixed order: the caller's XML, the relation key, the node type, the
// configuration context, the left object.
HRESULT KDNEPdmRelNodeOnPdmRelNode::ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                                          const CATUnicodeString& /*usStartTagText: relations carry none*/,
                                          const CATBoolean& bWithLeftObject,
                                          const CATBoolean& bIdentifyingAttributesOnly,
                                          const CATBoolean& bWithNodeType) {
  KDN_DEBUG_SCOPE("KDNEPdmRelNodeOnPdmRelNode::ToXml");
  KDN_CHECK_ASSERT(pusPdmRelationXmlString != NULL);
  KDNIPdmRelNode_var spIPdmRelNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPdmRelNodeOnThis);

  // A relation without its left end is written without the left object.
  KDNIPdmObjNode_var spIPdmObjNodeOnLeftObj;
  HRESULT hr = GetLeftObject(&spIPdmObjNodeOnLeftObj);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    spIPdmObjNodeOnLeftObj = NULL_var;
    KDN_TRACE_LINE("KDNEPdmRelNodeOnPdmRelNode::ToXml -> ", "spIPdmRelNodeOnThis->GetLeftObject failed ('",
                   KDNTraceUtil::GetNodeString(CATBaseUnknown_var(GetImpl())), "') !");
  }
  // Stays FALSE when there is no left end. The test of this flag further down therefore also
  // guarantees a non-null left object.
  CATBoolean bLeftIsPartNode = FALSE;
  if (!!spIPdmObjNodeOnLeftObj) {
    hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnLeftObj, &bLeftIsPartNode);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  }

  // Values written by hand into the XML are escaped here, once.
  CATUnicodeString usContent = usInnerXml;
  CATUnicodeString usRelationKey;
  hr = KDNInfoUtil::GetKdnRelationKey(KDNIPdmNode_var(GetImpl()), &usRelationKey);
  if (FAILED(hr)) {
    // The key is optional: if it cannot be obtained, its element is left out and the XML is still
    // written.
    KDNErrorUtil::ForgetError(hr);
  } else if (usRelationKey.GetLengthInChar() > 0 &&
             !RelXmlAttributeIsStored(GetImpl(), "KdnRelationKey", bIdentifyingAttributesOnly)) {
    usContent += "<a name=\"KdnRelationKey\">";
    // A raw "&" or "<" in the key would break the XML, so the text is converted before it goes
    // between the tags.
    usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usRelationKey, 1, 0);
    usContent += "</a>";
  }
  // A constant text with nothing to escape; it depends on the flag alone.
  if (bWithNodeType) usContent += "<a name=\"NodeType\">RELATION</a>";
  CATUnicodeString usExpandedInConfigContextValue;
  CATBoolean bExists = FALSE;
  hr = GetKdnInfoAttr("KdnExpandedInConfigContext", &usExpandedInConfigContextValue, FALSE, &bExists, TRUE);
  // Optional like the relation key: a failed read, a missing attribute and an empty value each
  // leave the element out.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
  } else if (bExists && usExpandedInConfigContextValue.GetLengthInChar() > 0 &&
             !RelXmlAttributeIsStored(GetImpl(), "KdnExpandedInConfigContext", bIdentifyingAttributesOnly)) {
    usContent += "<a name=\"KdnExpandedInConfigContext\">";
    usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usExpandedInConfigContextValue, 1, 0);
    usContent += "</a>";
    KDN_TRACE_LINE("KDNEPdmRelNodeOnPdmRelNode::ToXml -> ", "usExpandedInConfigContextValue:'",
                   usExpandedInConfigContextValue, "'");
  }
  // Only a part node is nested. With any other kind of node at the left end the relation is
  // written without "leftObject", even if the caller asked for it.
  if (bWithLeftObject && bLeftIsPartNode) {
    CATUnicodeString usLeftObjectXml;
    // The left object is written with its identifying attributes only, whatever
    // bIdentifyingAttributesOnly says for the relation itself.
    const CATBoolean bRightRelations = TRUE, bIdentifyingOnly = TRUE, bNodeType = TRUE, bStatus = FALSE;
    hr = spIPdmObjNodeOnLeftObj->ToXml(&usLeftObjectXml, "", "", bRightRelations, bIdentifyingOnly, bNodeType, NULL,
                                       NULL, bStatus);
    // Unlike the optional values above, a left object that cannot be written fails the whole call.
    // *pusPdmRelationXmlString has not been touched by then.
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnLeftObj->ToXml");
    usContent += "<leftObject>";
    // This is finished XML and is added as it is; escaping it would turn its tags into text.
    usContent += usLeftObjectXml;
    usContent += "</leftObject>";
  }
  const CATBoolean bNoStatus = FALSE;
  // The class name in front selects the base implementation directly, without virtual dispatch.
  // This is the only step that writes to the caller's string.
  return KDNEPdmNodeOnPdmNode::ToXml(pusPdmRelationXmlString, usContent, "", "r", bIdentifyingAttributesOnly, NULL,
                                     bNoStatus);
}
