// Information nodes: string and list attributes, children by key, and the
// text form of a node and of its tree.

#include "KDNEInfoNodeOnInfoNode.h"

#include <set>
#include <vector>

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

CATImplementClass(KDNEInfoNodeOnInfoNode, DataExtension, CATBaseUnknown, KDNInfoNode);
CATImplementBOA(KDNIInfoNode, KDNEInfoNodeOnInfoNode);

namespace {

// Bucket count of the attribute tables of an information node.
const int kInfoNodeAttributesSize = 100;
// Constructed information-node extensions of the process, for the trace.
int s_iInfoNodeInstances = 0;

const char* const kInfoNodeEntrySeparator = "|";
const char* const kInfoNodeValueSeparator = "=";
const char* const kInfoNodeLevelSeparator = "||";
const char* const kInfoNodeLeafSeparator = "|||";

}  // namespace

KDNEInfoNodeOnInfoNode::KDNEInfoNodeOnInfoNode()
    : m_StrAttrs(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, kInfoNodeAttributesSize),
      m_ListAttrs(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare, kInfoNodeAttributesSize),
      m_ChildNodes(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                   KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_iInstanceNumber(++s_iInfoNodeInstances) {
  KDN_TRACE_LINE("KDNEInfoNodeOnInfoNode <<< ", m_iInstanceNumber, " >>> constructor");
}

KDNEInfoNodeOnInfoNode::~KDNEInfoNodeOnInfoNode() {
  KDN_TRACE_LINE("KDNEInfoNodeOnInfoNode <<< ", m_iInstanceNumber, " >>> destructor");
  m_StrAttrNames.RemoveAll();
  KDNHashTableUtil::RemoveAll(&m_StrAttrs, 1);
  KDNHashTableUtil::RemoveAll(&m_ListAttrs, 1);
  KDNHashTableUtil::RemoveAll(&m_ChildNodes, 1);
}

// ---- attributes ----

HRESULT KDNEInfoNodeOnInfoNode::SetAttr(const CATUnicodeString& usName, const CATListValCATUnicodeString& Values) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::SetAttr");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  HRESULT hr = KDNHtUtil::SetValue(usName, Values, &m_ListAttrs);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::SetAttr(const CATUnicodeString& usName, const CATUnicodeString& usValue, int iTrace) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::SetAttr");
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usName, usValue);
  unsigned char bKeyExisted = 0;
  CATUnicodeString usOldValue;
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_StrAttrs, 1, 0, &bKeyExisted, &usOldValue);
  if (FAILED(hr)) {
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  // A name keeps the place of its first setting.
  if (!bKeyExisted) m_StrAttrNames.Append(usName);
  if (iTrace) {
    if (usOldValue.GetLengthInChar() > 0)
      KDN_TRACE_LINE("KDNEInfoNodeOnInfoNode::SetAttr -> << ", m_iInstanceNumber, " >> '", usName, "' -> '", usValue,
                     "'", " (old value '", usOldValue, "')");
    else
      KDN_TRACE_LINE("KDNEInfoNodeOnInfoNode::SetAttr -> << ", m_iInstanceNumber, " >> '", usName, "' -> '", usValue,
                     "'");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::GetAttr(const CATUnicodeString& usName, CATListValCATUnicodeString* pValues,
                                        int iTrace) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetAttr");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pValues != NULL);
  pValues->RemoveAll();
  HRESULT hr = KDNHtUtil::GetValue(m_ListAttrs, usName, pValues);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    if (iTrace && KDNDebugUtil::IsTraceOn()) {
      KDN_TRACE("<< ", m_iInstanceNumber, " >> '", usName, "' not found");
      KDNTraceUtil::PrintHashTable(m_ListAttrs, 1, "list attributes");
    }
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::GetAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue, int iTrace) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetAttr");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDNHashTableValue* pValue = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usName, &m_StrAttrs, &pValue, 0);
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    if (iTrace) KDN_TRACE("<< ", m_iInstanceNumber, " >> '", usName, "' does not exist");
    KDN_RETURN_FAIL;
  }
  *pusValue = static_cast<KDNHashTableStringValue*>(pValue)->GetValue();
  if (iTrace) KDN_TRACE("<< ", m_iInstanceNumber, " >> '", usName, "' -> '", *pusValue, "'");
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::GetStrAttrByIndex(int Index, CATUnicodeString* pusValue, int iTrace) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetStrAttrByIndex");
  const CATListValCATUnicodeString& StrAttrNames = m_StrAttrNames;
  KDN_CHECK_ASSERT(Index > 0);
  KDN_CHECK_ASSERT(Index <= StrAttrNames.Size());
  return GetAttr(StrAttrNames[Index], pusValue, iTrace);
}

HRESULT KDNEInfoNodeOnInfoNode::GetAttrNames(CATListValCATUnicodeString* pAttrNames, int iStringAttrsOnly) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetAttrNames");
  KDN_CHECK_ASSERT(pAttrNames != NULL);
  *pAttrNames = m_StrAttrNames;
  if (!iStringAttrsOnly) {
    int iPosition = 0;
    while (KDNHashTableStringListValue* pList = m_ListAttrs.Next(iPosition)) pAttrNames->Append(pList->GetKey());
  }
  KDN_RETURN_OK;
}

CATBoolean KDNEInfoNodeOnInfoNode::AttrExists(const CATUnicodeString& usAttrName, int* piKind,
                                              CATUnicodeString* pusValue, CATListValCATUnicodeString* pValues) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::AttrExists");
  if (piKind) *piKind = -1;
  if (usAttrName.GetLengthInChar() == 0) {
    // The refused name is answered here, not passed on.
    HRESULT hr = KDNErrorUtil::AssertionFailedReturn("usAttrName.GetLengthInChar() > 0", __FILE__, __LINE__);
    CATUnicodeString usMessage;
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      usMessage = pError->GetNLSMessage();
      pError->Release();
    }
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNEInfoNodeOnInfoNode::AttrExists -> caught error:'", usMessage, "'");
    return FALSE;
  }
  KDNHashTableValue* pValue = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usAttrName, &m_StrAttrs, &pValue, 0);
  if (SUCCEEDED(hr) && pValue) {
    if (piKind) *piKind = 0;
    if (pusValue) *pusValue = static_cast<KDNHashTableStringValue*>(pValue)->GetValue();
    return TRUE;
  }
  KDNErrorUtil::ForgetError(hr);
  pValue = nullptr;
  hr = KDNHashTableUtil::Find(usAttrName, &m_ListAttrs, &pValue, 0);
  if (SUCCEEDED(hr) && pValue) {
    if (piKind) *piKind = 1;
    if (pValues) *pValues = static_cast<KDNHashTableStringListValue*>(pValue)->GetValues();
    return TRUE;
  }
  KDNErrorUtil::ForgetError(hr);
  return FALSE;
}

// ---- children ----

HRESULT KDNEInfoNodeOnInfoNode::IsInSubtree(const KDNIInfoNode_var& spIInfoNodeOnTop, CATBoolean* pbFound) {
  *pbFound = FALSE;
  const CATBaseUnknown* pThis = GetImpl();
  std::vector<KDNIInfoNode_var> ToVisit = {spIInfoNodeOnTop};
  std::set<const CATBaseUnknown*> Visited;
  while (!ToVisit.empty()) {
    KDNIInfoNode_var spNode = ToVisit.back();
    ToVisit.pop_back();
    const CATBaseUnknown* pNode = spNode->GetImpl();
    if (pNode == pThis) {
      *pbFound = TRUE;
      return S_OK;
    }
    if (!Visited.insert(pNode).second) continue;
    CATListValCATBaseUnknown_var Children;
    HRESULT hr = spNode->GetChildNodes(&Children);
    KDN_CHECK_HR(hr, "GetChildNodes");
    for (int i = 1; i <= Children.Size(); i++) {
      KDNIInfoNode_var spChild(Children[i]);
      if (!!spChild) ToVisit.push_back(spChild);
    }
  }
  return S_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::SetChildNode(const CATBaseUnknown_var& spChild, int iFailIfPresent) {
  const KDNIInfoNode_var spIInfoNodeOnChild(spChild);
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::SetChildNode");
  KDN_CHECK_VAR(spIInfoNodeOnChild);
  CATUnicodeString usKey;
  HRESULT hr = spIInfoNodeOnChild->GetKeyAttrValue(&usKey, 0);
  KDN_CHECK_HR(hr, "spIInfoNodeOnChild->GetKeyAttrValue");
  CATBoolean bIsAncestor = FALSE;
  hr = IsInSubtree(spIInfoNodeOnChild, &bIsAncestor);
  KDN_CHECK_HR(hr, "IsInSubtree");
  KDN_CHECK_ASSERT(!bIsAncestor);
  KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usKey, spIInfoNodeOnChild);
  hr = KDNHashTableUtil::Insert(pValue, &m_ChildNodes, 1, iFailIfPresent ? 1 : 0);
  if (FAILED(hr)) {
    delete pValue;
    return hr;
  }
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::ChildNodeExists(const CATUnicodeString& usKey, CATBoolean* pbExists,
                                                KDNIInfoNode_var* pspIInfoNodeOnNextNode) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::ChildNodeExists");
  KDN_CHECK_ASSERT(usKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbExists != NULL);
  KDNHashTableValue* pValue = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usKey, &m_ChildNodes, &pValue, 0);
  *pbExists = (SUCCEEDED(hr) && pValue) ? TRUE : FALSE;
  KDNErrorUtil::ForgetError(hr);
  if (*pbExists && pspIInfoNodeOnNextNode) {
    *pspIInfoNodeOnNextNode = static_cast<KDNHashTableCatBaseUnknownValue*>(pValue)->GetValue();
    KDN_CHECK_VAR(*pspIInfoNodeOnNextNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::GetChildNodes(CATListValCATBaseUnknown_var* pNextNodes) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetChildNodes");
  KDN_CHECK_ASSERT(pNextNodes != NULL);
  pNextNodes->RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pChild = m_ChildNodes.Next(iPosition)) pNextNodes->Append(pChild->GetValue());
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::FindNodesByAttrValue(const CATUnicodeString& usAttrName,
                                                     const CATUnicodeString& usAttrValue,
                                                     CATListValCATBaseUnknown_var* pNodes) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::FindNodesByAttrValue");
  KDN_CHECK_ASSERT(pNodes != NULL);
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() != 0);
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = GetChildNodes(&Children);
  KDN_CHECK_HR(hr, "GetChildNodes");
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIInfoNode_var spInfoNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spInfoNodeOnChild);
    CATUnicodeString usValue;
    hr = spInfoNodeOnChild->GetAttr(usAttrName, &usValue, 1);
    if (SUCCEEDED(hr) && usValue == usAttrValue) {
      pNodes->Append(Children[i]);
      continue;
    }
    KDNErrorUtil::ForgetError(hr);
    hr = spInfoNodeOnChild->FindNodesByAttrValue(usAttrName, usAttrValue, pNodes);
    KDN_CHECK_HR(hr, "spInfoNodeOnChild->FindNodesByAttrValue");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::GetAllValusesOfStrAttr(const CATUnicodeString& usAttrName,
                                                       CATListValCATUnicodeString* pValues) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetAllValusesOfStrAttr");
  KDN_CHECK_ASSERT(pValues != NULL);
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() != 0);
  CATUnicodeString usValue;
  HRESULT hr = GetAttr(usAttrName, &usValue, 1);
  if (SUCCEEDED(hr) && usValue.GetLengthInChar() > 0) pValues->Append(usValue);
  KDNErrorUtil::ForgetError(hr);
  CATListValCATBaseUnknown_var Children;
  hr = GetChildNodes(&Children);
  KDN_CHECK_HR(hr, "GetChildNodes");
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIInfoNode_var spInfoNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spInfoNodeOnChild);
    hr = spInfoNodeOnChild->GetAllValusesOfStrAttr(usAttrName, pValues);
    KDN_CHECK_HR(hr, "spInfoNodeOnChild->GetAllValusesofStrAttr");
  }
  KDN_RETURN_OK;
}

// ---- text form ----

// The text has no escape: a name or value holding "|" or "=" would be read
// back as something else, so it is refused and no text is made.
HRESULT KDNEInfoNodeOnInfoNode::LevelString(CATUnicodeString* pusLevel) const {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::LevelString");
  CATUnicodeString usLevel;
  for (int i = 1; i <= m_StrAttrNames.Size(); i++) {
    KDNHashTableValue* pValue = nullptr;
    HRESULT hr = KDNHashTableUtil::Find(m_StrAttrNames[i], &m_StrAttrs, &pValue, 0);
    KDNErrorUtil::ForgetError(hr);
    const CATUnicodeString usValue =
        pValue ? static_cast<KDNHashTableStringValue*>(pValue)->GetValue() : CATUnicodeString();
    for (const CATUnicodeString* pText : {&m_StrAttrNames[i], &usValue}) {
      for (const char* pcSeparator : {kInfoNodeEntrySeparator, kInfoNodeValueSeparator}) {
        if (pText->SearchSubString(pcSeparator) >= 0)
          KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(*pText, pcSeparator));
      }
    }
    if (i > 1) usLevel += kInfoNodeEntrySeparator;
    usLevel += m_StrAttrNames[i];
    usLevel += kInfoNodeValueSeparator;
    usLevel += usValue;
  }
  *pusLevel = usLevel;
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::ToString(CATUnicodeString* pusInformation, int iWithChildren,
                                         const CATUnicodeString& usPrefix) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::ToString");
  KDN_CHECK_ASSERT(pusInformation != NULL);
  CATUnicodeString usLevel;
  HRESULT hr = LevelString(&usLevel);
  KDN_CHECK_HR(hr, "LevelString");
  if (!iWithChildren) {
    *pusInformation = usLevel;
    KDN_RETURN_OK;
  }
  CATUnicodeString usPath = usPrefix;
  if (usPrefix.GetLengthInChar() > 0) usPath += kInfoNodeLevelSeparator;
  usPath += usLevel;
  CATListValCATBaseUnknown_var Children;
  hr = GetChildNodes(&Children);
  KDN_CHECK_HR(hr, "GetChildNodes");
  if (Children.Size() == 0) {
    *pusInformation = usPath;
    KDN_RETURN_OK;
  }
  CATUnicodeString usText;
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIInfoNode_var spIInfoNodeOnNextNode(Children[i]);
    KDN_CHECK_VAR(spIInfoNodeOnNextNode);
    CATUnicodeString usLeaves;
    hr = spIInfoNodeOnNextNode->ToString(&usLeaves, 1, usPath);
    KDN_CHECK_HR(hr, "spIInfoNodeOnNextNode->ToString");
    if (i > 1) usText += kInfoNodeLeafSeparator;
    usText += usLeaves;
  }
  *pusInformation = usText;
  KDN_RETURN_OK;
}

HRESULT KDNEInfoNodeOnInfoNode::BuildFromString(const CATUnicodeString& usInformation) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::BuildFromString");
  CATListValCATUnicodeString Entries;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usInformation, kInfoNodeEntrySeparator, &Entries);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NvEntry;
    hr = KDNStringUtil::ConvertStringToList(Entries[i], kInfoNodeValueSeparator, &NvEntry);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    KDN_CHECK_ASSERT(NvEntry.Size() == 2);
    hr = SetAttr(NvEntry[1], NvEntry[2], 0);
    KDN_CHECK_HR(hr, "SetAttr");
  }
  KDN_RETURN_OK;
}

void KDNEInfoNodeOnInfoNode::SetKeyAttrName(const CATUnicodeString& usKeyAttrName) { m_usKeyAttrName = usKeyAttrName; }

HRESULT KDNEInfoNodeOnInfoNode::GetKeyAttrValue(CATUnicodeString* pusValue, int iTrace) {
  KDN_DEBUG_SCOPE("KDNEInfoNodeOnInfoNode::GetKeyAttrValue");
  KDN_CHECK_ASSERT(pusValue != NULL);
  HRESULT hr = GetAttr(m_usKeyAttrName, pusValue, iTrace);
  KDN_CHECK_HR(hr, "GetAttr");
  KDN_RETURN_OK;
}
