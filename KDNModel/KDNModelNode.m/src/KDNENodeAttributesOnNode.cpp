// The attribute table of a node: key, look-ups by name and kind, names and
// values, and the display text of data-source values.

#include "KDNENodeAttributesOnNode.h"

#include <utility>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNINode.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaUtil.h"

// Keeps the attributes of one node in a single list, m_AllAttrs, whose objects live in the node's
// own room, m_AttrRoom. Look-ups by name scan that list, and the typed getters share one template
// that also tests the kind. Lists of one kind are not stored: they are collected from m_AllAttrs
// at each request, so they follow its order. A hash table by name exists beside the list, but is
// filled only once a caller has asked for it. Attribute pointers handed out still belong to the
// node and end with CleanUpLists, so a caller must not delete them or hold them past it.
CATImplementClass(KDNENodeAttributesOnNode, DataExtension, CATBaseUnknown, KDNNode);
// BOA makes the extension object itself serve as the interface, with no tie object between, so the
// class has to derive from KDNINodeAttributes.
CATImplementBOA(KDNINodeAttributes, KDNENodeAttributesOnNode);

namespace {

// Bucket count of the attribute and control-attribute tables.
const int kNodeAttributesTableSize = 100;

}  // namespace

// m_bAttrsHtIsKept starts false: the name table stays empty, and no look-up in this class reads
// it, until GetAttributeHashTablePtr is called.
KDNENodeAttributesOnNode::KDNENodeAttributesOnNode()
    : m_KeyHash(0),
      m_AttrsHt(KDNHashTableNodeAttributePtrValue::Hash, KDNHashTableNodeAttributePtrValue::Compare,
                kNodeAttributesTableSize),
      m_bAttrsHtIsKept(false),
      m_ControlAttrsHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, kNodeAttributesTableSize) {}

// The attributes end first, while the members they may look at through their node are still alive.
KDNENodeAttributesOnNode::~KDNENodeAttributesOnNode() {
  CleanUpLists();
  // Most nodes never set a control attribute: nothing to empty.
  if (m_ControlAttrsHt.Size() > 0) KDNHashTableUtil::RemoveAll(&m_ControlAttrsHt, 1);
  // CleanUpLists leaves the element alone, so the node holds it across a clean-up and lets it go
  // only here.
  m_spXmlElement = NULL_var;
}

// Ends every attribute and leaves the node ready to be filled again. The name table is emptied
// first because it holds pointers to the objects about to end. m_bAttrsHtIsKept is not reset: a
// caller may still hold the table's address, and attributes registered later must go on reaching
// it.
void KDNENodeAttributesOnNode::CleanUpLists() {
  // The name table stays kept once a caller holds it (it is live).
  if (m_bAttrsHtIsKept) KDNHashTableUtil::RemoveAll(&m_AttrsHt, 1);
  // Out of the list and the room before they go: an object attribute's node
  // may look at this table while it ends. Their room goes after them.
  std::vector<KDNNodeAttr*, KDNNodePool::Allocator<KDNNodeAttr*>> AllAttrs(std::move(m_AllAttrs));
  // A look-up made while an attribute ends therefore scans an empty list and finds nothing,
  // instead of meeting an object half destroyed.
  m_AllAttrs.clear();
  // The move leaves m_AttrRoom empty, so attributes made later go into new blocks. The local room
  // gives back its blocks when this method returns, which is after the loop below has run every
  // destructor.
  KDNNodeAttrRoom AttrRoom(std::move(m_AttrRoom));
  // Destroy runs the destructor only. A delete here would hand the heap an address inside one of
  // the room's blocks.
  for (KDNNodeAttr* pAttr : AllAttrs) KDNNodeAttrRoom::Destroy(pAttr);
}

// ---- key ----

const unsigned int* KDNENodeAttributesOnNode::GetKeyHashCodePtr() { return &m_KeyHash; }

// Key and hash change together here. GetKeyHashCodePtr hands out the address of m_KeyHash, so
// whoever kept that pointer sees the new hash without asking again.
HRESULT KDNENodeAttributesOnNode::SetKey(const CATUnicodeString& usKey) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetKey");
  m_Key = usKey;
  // Starting from 0 makes the hash depend on the new key alone, not on the one it replaces.
  m_KeyHash = 0;
  // This is the string operator that works a hash into the number on its left, not a remainder.
  m_KeyHash %= m_Key;
  KDN_RETURN_OK;
}

// The key is also the text by which several typed getters name the node in their errors, which is
// why this method has the signature FindTypedAttribute expects.
HRESULT KDNENodeAttributesOnNode::GetKey(CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetKey");
  KDN_CHECK_ASSERT(pusKey != NULL);
  *pusKey = m_Key;
  KDN_RETURN_OK;
}

// Success says nothing about there being an element: the handle is passed on as it is, null
// included.
HRESULT KDNENodeAttributesOnNode::GetXmlElement(CATBaseUnknown_var* pspXmlElement) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetXmlElement");
  KDN_CHECK_ASSERT(pspXmlElement != NULL);
  *pspXmlElement = m_spXmlElement;
  KDN_RETURN_OK;
}

// ---- look-ups ----

KDNNodeAttr* KDNENodeAttributesOnNode::FindAttribute(const CATUnicodeString& usAttrName) const {
  // A node has a few attributes: their names' hashes (each computed once)
  // are compared first, the names only when the hashes match.
  unsigned int uiHash = 0;
  // The hash has to be made the same way as the one the attribute returns from GetHashKey; a
  // different start value would make every comparison miss.
  uiHash %= usAttrName;
  return FindAttribute(usAttrName, uiHash);
}

// uiHash must be the hash of usAttrName, begun from 0; with any other number an existing attribute
// is not found. Equal hashes alone do not decide: two names that share a hash are told apart by
// the comparison of the names. The result is null when nothing matches, and no error is made.
KDNNodeAttr* KDNENodeAttributesOnNode::FindAttribute(const CATUnicodeString& usAttrName, unsigned int uiHash) const {
  for (KDNNodeAttr* pAttr : m_AllAttrs)
    if (pAttr->GetHashKey() == uiHash && pAttr->Name() == usAttrName) return pAttr;
  return nullptr;
}

// Attr must be the class that belongs to Type, since the static_cast is not checked at run time.
// What the list held before is dropped, and a node without attributes of that kind gives an empty
// list.
template <class Attr, class List>
void KDNENodeAttributesOnNode::AttributesOfType(KDNNodeAttrType Type, List* pAttrs) const {
  pAttrs->RemoveAll();
  for (KDNNodeAttr* pAttr : m_AllAttrs)
    if (pAttr->GetType() == Type) pAttrs->Append(static_cast<Attr*>(pAttr));
}

// The description belongs to the node's KDNINode interface, so it is asked from the component this
// extension sits on. The signature matches GetKey and GetPdmClassText, so that each can be passed
// to FindTypedAttribute as its pNodeText.
HRESULT KDNENodeAttributesOnNode::GetNodeDescriptionText(CATUnicodeString* pusText) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetNodeDescriptionText");
  KDNINode_var spINodeOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeOnThis);
  HRESULT hr = spINodeOnThis->GetNodeDescriptionString(pusText);
  KDN_CHECK_HR(hr, "spINodeOnThis->GetNodeDescriptionString");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetPdmClassText(CATUnicodeString* pusText) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetPdmClassText");
  KDNINode_var spINodeOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeOnThis);
  HRESULT hr = spINodeOnThis->GetPdmClass(pusText);
  KDN_CHECK_HR(hr, "spINodeOnThis->GetPdmClass");
  KDN_RETURN_OK;
}

// Common body of the typed getters. pNodeText chooses how the node is named in the error: by key,
// by PDM class or by description.
template <class Attr>
HRESULT KDNENodeAttributesOnNode::FindTypedAttribute(const CATUnicodeString& usAttrName, KDNNodeAttrType Type,
                                                     HRESULT (KDNENodeAttributesOnNode::*pNodeText)(CATUnicodeString*),
                                                     Attr** ppAttr) {
  // The caller has checked ppAttr (its argument, by its own name).
  KDNNodeAttr* pAttr = FindAttribute(usAttrName);
  // An attribute that exists with another kind is treated like a missing one. Asking for a table
  // named "X" when "X" is a string attribute gives the same "not defined" error as an unknown
  // name.
  if (pAttr && pAttr->GetType() == Type) {
    *ppAttr = static_cast<Attr*>(pAttr);
    KDN_RETURN_OK;
  }
  // The text naming the node is made only for the error.
  CATUnicodeString usNodeText;
  // When the text itself cannot be had, that failure is returned in place of the "not defined"
  // error.
  HRESULT hr = (this->*pNodeText)(&usNodeText);
  if (FAILED(hr)) return hr;
  KDN_RETURN_ERROR(KDNMessageUtil::AttributeNotDefinedError(usNodeText, usAttrName));
}

// Finds an attribute of whatever kind; the caller reads GetType before casting.
HRESULT KDNENodeAttributesOnNode::GetAttributePtr(const CATUnicodeString& usAttrName, KDNNodeAttr** ppNodeAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetAttributePtr");
  KDN_CHECK_ASSERT(ppNodeAttr != NULL);
  // The caller's pointer must be null on entry, so a variable reused for a second look-up has to
  // be reset first. After a failed look-up it is still null.
  KDN_CHECK_ASSERT(*ppNodeAttr == NULL);
  if (KDNNodeAttr* pAttr = FindAttribute(usAttrName)) {
    *ppNodeAttr = pAttr;
    KDN_RETURN_OK;
  }
  // The node's description is made only for the error.
  CATUnicodeString usDescription;
  HRESULT hr = GetNodeDescriptionText(&usDescription);
  if (FAILED(hr)) return hr;
  KDN_RETURN_ERROR(KDNMessageUtil::AttributeNotDefinedError(usDescription, usAttrName));
}

HRESULT KDNENodeAttributesOnNode::GetStringAttributePtr(const CATUnicodeString& usAttrName,
                                                        KDNStringAttr** ppStringAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetStringAttributePtr");
  KDN_CHECK_ASSERT(ppStringAttr != NULL);
  KDN_CHECK_ASSERT(*ppStringAttr == NULL);
  // Errors name the node by its key here.
  return FindTypedAttribute(usAttrName, KDN_NODE_ATTR_TYPE_STRING, &KDNENodeAttributesOnNode::GetKey, ppStringAttr);
}

HRESULT KDNENodeAttributesOnNode::GetSimpleListAttributePtr(const CATUnicodeString& usAttrName,
                                                            KDNSimpleListAttr** ppSimpleListAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetSimpleListAttributePtr");
  KDN_CHECK_ASSERT(ppSimpleListAttr != NULL);
  KDN_CHECK_ASSERT(*ppSimpleListAttr == NULL);
  // Errors name the node by its PDM class here, not by its key.
  return FindTypedAttribute(usAttrName, KDN_NODE_ATTR_TYPE_SIMPLE_LIST, &KDNENodeAttributesOnNode::GetPdmClassText,
                            ppSimpleListAttr);
}

HRESULT KDNENodeAttributesOnNode::GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,
                                                               KDNNameValueListAttr** ppNameValueListAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(ppNameValueListAttr != NULL);
  KDN_CHECK_ASSERT(*ppNameValueListAttr == NULL);
  return FindTypedAttribute(usAttrName, KDN_NODE_ATTR_TYPE_NAME_VALUE_LIST, &KDNENodeAttributesOnNode::GetKey,
                            ppNameValueListAttr);
}

HRESULT KDNENodeAttributesOnNode::GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetTableAttributePtr");
  KDN_CHECK_ASSERT(ppTableAttr != NULL);
  KDN_CHECK_ASSERT(*ppTableAttr == NULL);
  // Errors name the node by its description here.
  return FindTypedAttribute(usAttrName, KDN_NODE_ATTR_TYPE_TABLE, &KDNENodeAttributesOnNode::GetNodeDescriptionText,
                            ppTableAttr);
}

HRESULT KDNENodeAttributesOnNode::GetObjectAttributePtr(const CATUnicodeString& usAttrName,
                                                        KDNObjectAttr** ppObjectAttr) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetObjectAttributePtr");
  KDN_CHECK_ASSERT(ppObjectAttr != NULL);
  KDN_CHECK_ASSERT(*ppObjectAttr == NULL);
  return FindTypedAttribute(usAttrName, KDN_NODE_ATTR_TYPE_OBJECT, &KDNENodeAttributesOnNode::GetKey, ppObjectAttr);
}

// ---- the whole table ----

HRESULT KDNENodeAttributesOnNode::GetAllAttributeNames(CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetAllAttributeNames");
  KDN_CHECK_ASSERT(pNames != NULL);
  // The list is emptied before the loop, so a failure midway leaves the names read so far in it.
  pNames->RemoveAll();
  for (const KDNNodeAttr* pAttr : m_AllAttrs) {
    CATUnicodeString usName;
    HRESULT hr = pAttr->GetName(&usName);
    KDN_CHECK_HR(hr, "m_AllAttrs[i]->GetName");
    pNames->Append(usName);
  }
  KDN_RETURN_OK;
}

// An unknown name is an answer here, not an error: the call succeeds with FALSE, and no error text
// is built as in the getters.
HRESULT KDNENodeAttributesOnNode::AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::AttributeIsDefined");
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  *pbIsDefined = FindAttribute(usAttrName) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetAttributeDataType(const CATUnicodeString& usAttrName,
                                                       CATUnicodeString* pusDataType) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetAttributeDataType");
  KDN_CHECK_ASSERT(pusDataType != NULL);
  const KDNNodeAttr* pAttr = FindAttribute(usAttrName);
  // A missing attribute fails without the "not defined" message of the getters, and *pusDataType
  // keeps what it held.
  if (!pAttr) KDN_RETURN_FAIL;
  switch (pAttr->GetType()) {
    case KDN_NODE_ATTR_TYPE_STRING: *pusDataType = usSTRING; break;
    case KDN_NODE_ATTR_TYPE_SIMPLE_LIST: *pusDataType = usSIMPLE_LIST; break;
    case KDN_NODE_ATTR_TYPE_NAME_VALUE_LIST: *pusDataType = usNAME_VALUE_LIST; break;
    case KDN_NODE_ATTR_TYPE_TABLE: *pusDataType = usTABLE; break;
    case KDN_NODE_ATTR_TYPE_OBJECT: *pusDataType = usOBJECT; break;
    default: KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// The caller gets the node's live table, not a copy. It stays owned by the node, and CleanUpLists
// empties it under the caller.
HRESULT KDNENodeAttributesOnNode::GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetAttributeHashTablePtr");
  KDN_CHECK_ASSERT(ppAttrsHt != NULL);
  // Nodes whose table is never asked for do not pay for filling it; later calls return the table
  // already made.
  if (!m_bAttrsHtIsKept) {
    // Made at the first request; every attribute registered later goes in
    // as well.
    m_bAttrsHtIsKept = true;
    for (KDNNodeAttr* pAttr : m_AllAttrs) {
      HRESULT hr = InsertIntoNameTable(pAttr);
      KDN_CHECK_HR(hr, "InsertIntoNameTable");
    }
  }
  *ppAttrsHt = &m_AttrsHt;
  KDN_RETURN_OK;
}

// ---- names and lists of one kind ----

namespace {

// The names of the attributes of one list, in order.
template <class List>
HRESULT NodeAttributesNamesOf(const List& Attrs, CATListValCATUnicodeString* pNames) {
  // Works on the typed lists, which count from 1. The failing code is returned bare, and the
  // public method that called adds its own check text.
  pNames->RemoveAll();
  for (int i = 1; i <= Attrs.Size(); i++) {
    CATUnicodeString usName;
    HRESULT hr = Attrs[i]->GetName(&usName);
    if (FAILED(hr)) return hr;
    pNames->Append(usName);
  }
  return S_OK;
}

}  // namespace

HRESULT KDNENodeAttributesOnNode::GetStringAttributeNames(CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetStringAttributeNames");
  KDN_CHECK_ASSERT(pNames != NULL);
  CATListPtrKDNStringAttr Attrs;
  // Attrs is a temporary list of pointers; when it goes, the attributes themselves stay with the
  // node.
  AttributesOfType<KDNStringAttr>(KDN_NODE_ATTR_TYPE_STRING, &Attrs);
  KDN_CHECK_HR(NodeAttributesNamesOf(Attrs, pNames), "m_StringAttrs[i]->GetName");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetSimpleListAttributeNames(CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetSimpleListAttributeNames");
  KDN_CHECK_ASSERT(pNames != NULL);
  CATListPtrKDNSimpleListAttr Attrs;
  // Names come in the order in which GetSimpleListAttributes gives the objects, so position i
  // means the same attribute in both while none is added or removed.
  AttributesOfType<KDNSimpleListAttr>(KDN_NODE_ATTR_TYPE_SIMPLE_LIST, &Attrs);
  KDN_CHECK_HR(NodeAttributesNamesOf(Attrs, pNames), "m_SimpleListAttrs[i]->GetName");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetNameValueListAttributeNames(CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetNameValueListAttributeNames");
  KDN_CHECK_ASSERT(pNames != NULL);
  CATListPtrKDNNameValueListAttr Attrs;
  AttributesOfType<KDNNameValueListAttr>(KDN_NODE_ATTR_TYPE_NAME_VALUE_LIST, &Attrs);
  KDN_CHECK_HR(NodeAttributesNamesOf(Attrs, pNames), "m_NameValueListAttrs[i]->GetName");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetTableAttributeNames(CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetTableAttributeNames");
  KDN_CHECK_ASSERT(pNames != NULL);
  CATListPtrKDNTableAttr Attrs;
  AttributesOfType<KDNTableAttr>(KDN_NODE_ATTR_TYPE_TABLE, &Attrs);
  KDN_CHECK_HR(NodeAttributesNamesOf(Attrs, pNames), "m_TableAttrs[i]->GetName");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetObjectAttributeNames(CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetObjectAttributeNames");
  KDN_CHECK_ASSERT(pNames != NULL);
  CATListPtrKDNObjectAttr Attrs;
  AttributesOfType<KDNObjectAttr>(KDN_NODE_ATTR_TYPE_OBJECT, &Attrs);
  KDN_CHECK_HR(NodeAttributesNamesOf(Attrs, pNames), "m_ObjectAttrs[i]->GetName");
  KDN_RETURN_OK;
}

// The list receives pointers to the node's own attributes, so changes made through them are
// changes of the node. The other getters of this group work alike.
HRESULT KDNENodeAttributesOnNode::GetStringAttributes(CATListPtrKDNStringAttr* pStringAttrs) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetStringAttributes");
  KDN_CHECK_ASSERT(pStringAttrs != NULL);
  AttributesOfType<KDNStringAttr>(KDN_NODE_ATTR_TYPE_STRING, pStringAttrs);
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetSimpleListAttributes");
  KDN_CHECK_ASSERT(pSimpleListAttrs != NULL);
  AttributesOfType<KDNSimpleListAttr>(KDN_NODE_ATTR_TYPE_SIMPLE_LIST, pSimpleListAttrs);
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetNameValueListAttributes(CATListPtrKDNNameValueListAttr* pNameValueListAttrs) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetNameValueListAttributes");
  KDN_CHECK_ASSERT(pNameValueListAttrs != NULL);
  AttributesOfType<KDNNameValueListAttr>(KDN_NODE_ATTR_TYPE_NAME_VALUE_LIST, pNameValueListAttrs);
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetTableAttributes(CATListPtrKDNTableAttr* pTableAttrs) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetTableAttributes");
  KDN_CHECK_ASSERT(pTableAttrs != NULL);
  AttributesOfType<KDNTableAttr>(KDN_NODE_ATTR_TYPE_TABLE, pTableAttrs);
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetObjectAttributes(CATListPtrKDNObjectAttr* pObjectAttrs) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetObjectAttributes");
  KDN_CHECK_ASSERT(pObjectAttrs != NULL);
  AttributesOfType<KDNObjectAttr>(KDN_NODE_ATTR_TYPE_OBJECT, pObjectAttrs);
  KDN_RETURN_OK;
}

// ---- string values ----

HRESULT KDNENodeAttributesOnNode::GetStringAttributeValues(CATListValCATUnicodeString* pValues) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetStringAttributeValues");
  KDN_CHECK_ASSERT(pValues != NULL);
  // Values come in the order of GetStringAttributeNames, so the third value belongs to the third
  // name. They are the internal values: no display text is put in their place.
  pValues->RemoveAll();
  CATListPtrKDNStringAttr StringAttrs;
  AttributesOfType<KDNStringAttr>(KDN_NODE_ATTR_TYPE_STRING, &StringAttrs);
  for (int i = 1; i <= StringAttrs.Size(); i++) {
    CATUnicodeString usValue;
    HRESULT hr = StringAttrs[i]->GetValue(&usValue);
    KDN_CHECK_HR(hr, "m_StringAttrs[i]->GetValue");
    pValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

// Reads a string attribute, with two options. bFirstListValue lets a simple list of the same name
// answer when there is no string attribute; bDisplayValue turns the internal value into its
// display text. The second has no effect on a value taken from a list, because that branch returns
// before the conversion.
HRESULT KDNENodeAttributesOnNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                          CATUnicodeString* pusValue, CATBoolean bFirstListValue,
                                                          CATBoolean bDisplayValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetStringAttributeValue");
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDNStringAttr* pStringAttr = NULL;
  HRESULT hr = GetStringAttributePtr(usAttrName, &pStringAttr);
  if (FAILED(hr)) {
    if (!bFirstListValue) return hr;
    // The failed string look-up has made an error that no longer matters once the list look-up
    // takes over.
    KDNErrorUtil::ForgetError(hr);
    // The first value of a simple list of that name stands in.
    KDNSimpleListAttr* pSimpleListAttr = NULL;
    hr = GetSimpleListAttributePtr(usAttrName, &pSimpleListAttr);
    // With neither kind present, the caller gets the error of the list look-up, which names the
    // node by PDM class.
    if (FAILED(hr)) return hr;
    int iSize = 0;
    hr = pSimpleListAttr->GetSize(&iSize);
    KDN_CHECK_HR(hr, "pSimpleListAttr->GetSize");
    // An empty list still succeeds but writes nothing, so *pusValue keeps what the caller put
    // there. A list holding "a" and "b" gives "a".
    if (iSize > 0) {
      hr = pSimpleListAttr->GetValue(1, pusValue);
      KDN_CHECK_HR(hr, "pSimpleListAttr->GetValue");
    }
    KDN_RETURN_OK;
  }
  hr = pStringAttr->GetValue(pusValue);
  KDN_CHECK_HR(hr, "pStringAttr->GetValue");
  // The conversion returns no code: whatever goes wrong in it, the read succeeds with the internal
  // value.
  if (bDisplayValue) ConvertToDisplayValue(usAttrName, pusValue);
  KDN_RETURN_OK;
}

// Follows a chain: attribute name to schema attribute, to its data source, to the source's value
// of that name, to the text for its display name. Where a link of the chain is absent, the method
// returns with *pusValue unchanged, since a missing display text must not spoil the read.
void KDNENodeAttributesOnNode::ConvertToDisplayValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::ConvertToDisplayValue");
  unsigned char bShowDataSourceNlsValues = 0;
  HRESULT hr = KDNSchemaUtil::ShowDataSourceNlsValues(&bShowDataSourceNlsValues);
  // The setting being off and the setting being unreadable end alike, so ForgetError is also
  // reached with a success code.
  if (FAILED(hr) || !bShowDataSourceNlsValues) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  KDNSchemaAttribute* pSchemaAttribute = nullptr;
  hr = KDNSchemaUtil::GetAttributePtr(usAttrName, &pSchemaAttribute);
  if (FAILED(hr) || !pSchemaAttribute) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  const CATUnicodeString usDataSourceName = pSchemaAttribute->GetDataSourceName();
  // An attribute without a data source has no display texts to look for.
  if (usDataSourceName.GetLengthInChar() == 0) return;
  KDNSchemaDataSource* pDataSource = nullptr;
  hr = KDNSchemaUtil::GetDataSourcePtr(usDataSourceName, &pDataSource);
  if (FAILED(hr) || !pDataSource) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  // The first value of that name with a display name decides; its display
  // text is not compared again with the later values.
  const int iCount = pDataSource->GetValuesCount();
  for (int i = 1; i <= iCount; i++) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    hr = pDataSource->GetValuePtr(i, &pValue);
    // One unreadable entry is skipped and its error dropped, so that a later entry can still
    // match.
    if (FAILED(hr) || !pValue) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("data source value ", i, " cannot be read");
      continue;
    }
    const CATUnicodeString usDisplayName = pValue->GetDisplayName();
    // Entries without a display name are passed over even when the name fits. For the value "10"
    // and the entries ("10", none), ("10", "Ten"), the second one decides.
    if (pValue->GetName() != *pusValue || usDisplayName.GetLengthInChar() == 0) continue;
    const CATUnicodeString usNls = KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayName, 0);
    // Writing an empty text would blank the value for the reader, so the internal one is kept.
    if (usNls.GetLengthInChar() > 0) {
      KDN_TRACE("changing attribute value from '", *pusValue, "' to '", usNls, "'.");
      *pusValue = usNls;
    } else {
      KDN_TRACE("CATNls value is not defined, keeping the internal value '", *pusValue, "'");
    }
    // Leaves after the first match, with or without a text. Going on could convert twice: with the
    // entries "A" shown as "B" and "B" shown as "C", the value "A" would end as "C".
    return;
  }
}
