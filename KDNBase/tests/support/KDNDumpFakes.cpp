// Fake components of the trace-dump tests.

#include "KDNDumpFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNGlobalConstants.h"
#include "KDNNameValueListAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNTableAttr.h"
#include "KDNTestSupport.h"

// ---------------------------------------------------------------------------
// Attribute store
// ---------------------------------------------------------------------------

KDNDumpFakeAttributeStore::~KDNDumpFakeAttributeStore()
{
  // The store owns its attributes. Entries made by AddOfType are null, which delete accepts.
  for (KDNNodeAttr* pAttr : m_Attributes) delete pAttr;
}

// Takes over pAttr, which must not be null and must not be deleted by the caller. The name comes
// from the attribute itself, so the XML it was built from decides under which name it is found.
void KDNDumpFakeAttributeStore::Add(KDNNodeAttr* pAttr, const CATUnicodeString& usDataType)
{
  CATUnicodeString usName;
  pAttr->GetName(&usName);
  // Names, data types and attributes are parallel sequences. An entry has to be appended to all
  // three, or Find and GetDataType would pair a name with the data of another attribute.
  m_Names.Append(usName);
  m_DataTypes.Append(usDataType);
  m_Attributes.push_back(pAttr);
}

// Builds a real attribute object from the root element of the XML. The type recorded with it has
// to equal the literal that the string getter of the nodes passes to Find, otherwise the getter
// yields null.
void KDNDumpFakeAttributeStore::AddString(const char* iXml)
{
  CATIDOMElement_var spElement = kdn_test::ParseRoot(iXml);
  Add(new KDNStringAttr(&spElement), usSTRING);
}

// Works like AddString, with a list attribute whose recorded type must match the literal used in
// GetSimpleListAttributePtr.
void KDNDumpFakeAttributeStore::AddSimpleList(const char* iXml)
{
  CATIDOMElement_var spElement = kdn_test::ParseRoot(iXml);
  Add(new KDNSimpleListAttr(&spElement), usSIMPLE_LIST);
}

// The recorded type is the one GetNameValueListAttributePtr looks for; under another type the name
// would be known but the pointer null.
void KDNDumpFakeAttributeStore::AddNameValueList(const char* iXml)
{
  CATIDOMElement_var spElement = kdn_test::ParseRoot(iXml);
  Add(new KDNNameValueListAttr(&spElement), usNAME_VALUE_LIST);
}

// The root element describes the whole table, and the resulting attribute belongs to the store
// like the others.
void KDNDumpFakeAttributeStore::AddTable(const char* iXml)
{
  CATIDOMElement_var spElement = kdn_test::ParseRoot(iXml);
  Add(new KDNTableAttr(&spElement), usTABLE);
}

void KDNDumpFakeAttributeStore::AddObject(const char* iXml, const CATBaseUnknown_var& iObject)
{
  // Unlike the other Add methods, this one builds the attribute from an "o" element below the
  // root, so the XML needs an enclosing element.
  CATIDOMElement_var spElement = kdn_test::Descendant(kdn_test::ParseRoot(iXml), "o");
  Add(new KDNObjectAttr(&spElement, &iObject), usOBJECT);
}

// Registers a name and a data type without an attribute object, for instance a type that no getter
// handles. The null entry keeps the three sequences in step.
void KDNDumpFakeAttributeStore::AddOfType(const char* iName, const char* iDataType)
{
  m_Names.Append(iName);
  m_DataTypes.Append(iDataType);
  m_Attributes.push_back(nullptr);
}

// Does the same as AddOfType but states a different intent in the test: the type is one that a
// getter knows. With "GenericString", GetStringAttributePtr returns S_OK and leaves a null
// pointer, a case the reading code has to survive.
void KDNDumpFakeAttributeStore::AddNull(const char* iName, const char* iDataType)
{
  AddOfType(iName, iDataType);
}

// Hands out a copy of the names in the order in which they were added. A null pointer gives
// E_INVALIDARG, where GetDataType gives E_FAIL.
HRESULT KDNDumpFakeAttributeStore::GetNames(CATListValCATUnicodeString* pNames) const
{
  if (!pNames) return E_INVALIDARG;
  *pNames = m_Names;
  return S_OK;
}

HRESULT KDNDumpFakeAttributeStore::GetDataType(const CATUnicodeString& usName, CATUnicodeString* pusDataType) const
{
  // Locate counts from 1 and returns 0 for a name that is not in the list, so 0 is the "unknown
  // attribute" case.
  const int iPosition = m_Names.Locate(usName);
  if (iPosition == 0 || !pusDataType) return E_FAIL;
  *pusDataType = m_DataTypes[iPosition];
  return S_OK;
}

// Returns null for an unknown name, for a different data type and for an entry without an object.
// The type check is what makes the static_cast in the node getters valid, because the attribute is
// known here by its base class alone.
KDNNodeAttr* KDNDumpFakeAttributeStore::Find(const CATUnicodeString& usName, const char* iDataType) const
{
  // With a name added twice, the first entry is the one found.
  const int iPosition = m_Names.Locate(usName);
  if (iPosition == 0 || m_DataTypes[iPosition] != iDataType) return nullptr;
  // The name list counts from 1 and the vector from 0: a name at position 3 has its attribute at
  // index 2.
  return m_Attributes[static_cast<size_t>(iPosition - 1)];
}

// The node-model operations, the same in every fake node class.
#define KDN_DUMP_FAKE_NODE_OPERATIONS_IMPL(Class)                                                               \
  HRESULT Class::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString)                          \
  {                                                                                                           \
    m_iDescriptionReads++;                                                                                    \
    if (Fails("GetNodeDescriptionString") || !pusNodeDescriptionString) return E_FAIL;                        \
    *pusNodeDescriptionString = m_usDescription;                                                              \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetPdmClass(CATUnicodeString* pusPdmClass)                                                   \
  {                                                                                                           \
    if (!pusPdmClass) return E_FAIL;                                                                          \
    *pusPdmClass = m_usClass;                                                                                 \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetKey(CATUnicodeString* pusKey)                                                             \
  {                                                                                                           \
    if (Fails("GetKey") || !pusKey) return E_FAIL;                                                            \
    *pusKey = m_usKey;                                                                                        \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::SetXmlElement(const CATBaseUnknown_var&) { return S_OK; }                                    \
  HRESULT Class::GetAllAttributeNames(CATListValCATUnicodeString* pNames)                                     \
  {                                                                                                           \
    if (Fails("GetAllAttributeNames")) return E_FAIL;                                                         \
    return m_Attributes.GetNames(pNames);                                                                     \
  }                                                                                                           \
  HRESULT Class::GetAttributeDataType(const CATUnicodeString& usAttrName, CATUnicodeString* pusDataType)      \
  {                                                                                                           \
    return m_Attributes.GetDataType(usAttrName, pusDataType);                                                 \
  }                                                                                                           \
  HRESULT Class::GetStringAttributePtr(const CATUnicodeString& usAttrName, KDNStringAttr** ppStringAttr)      \
  {                                                                                                           \
    if (!ppStringAttr || *ppStringAttr) return E_FAIL;                                                        \
    *ppStringAttr = static_cast<KDNStringAttr*>(m_Attributes.Find(usAttrName, "GenericString"));             \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetSimpleListAttributePtr(const CATUnicodeString& usAttrName,                                \
                                           KDNSimpleListAttr** ppSimpleListAttr)                              \
  {                                                                                                           \
    if (!ppSimpleListAttr || *ppSimpleListAttr) return E_FAIL;                                                \
    *ppSimpleListAttr = static_cast<KDNSimpleListAttr*>(m_Attributes.Find(usAttrName, "GenericSimpleList")); \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,                             \
                                              KDNNameValueListAttr** ppNameValueListAttr)                     \
  {                                                                                                           \
    if (!ppNameValueListAttr || *ppNameValueListAttr) return E_FAIL;                                          \
    if (m_Attributes.m_Names.Locate(usAttrName) == 0) return E_FAIL;                                          \
    *ppNameValueListAttr =                                                                                    \
        static_cast<KDNNameValueListAttr*>(m_Attributes.Find(usAttrName, "GenericNameValueList"));           \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr)         \
  {                                                                                                           \
    if (!ppTableAttr || *ppTableAttr) return E_FAIL;                                                          \
    *ppTableAttr = static_cast<KDNTableAttr*>(m_Attributes.Find(usAttrName, "GenericTable"));                \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr)      \
  {                                                                                                           \
    if (!ppObjectAttr || *ppObjectAttr) return E_FAIL;                                                        \
    *ppObjectAttr = static_cast<KDNObjectAttr*>(m_Attributes.Find(usAttrName, "GenericObject"));             \
    return S_OK;                                                                                              \
  }

// Relations are pairs of a name and a count, and a node list holds that many null handles: a pair
// of "A" and 2 yields two. This serves callers that count nodes but not ones that use them. An
// unknown name gives an empty list and S_OK. "PdmToRep" is dropped from the names on request. The
// requested retrieval mode is recorded before a failure is simulated, so a test can check it in
// both cases. The Class prefix keeps the static helpers of two expansions apart.
#define KDN_DUMP_FAKE_RELATION_OPERATIONS_IMPL(Class)                                                         \
  static HRESULT Class##RelationNames(const std::vector<std::pair<CATUnicodeString, int>>& iRelations,        \
                                      CATListValCATUnicodeString* pNames, CATBoolean bWithoutPdmToRep)        \
  {                                                                                                           \
    if (!pNames) return E_FAIL;                                                                               \
    pNames->RemoveAll();                                                                                      \
    for (const auto& relation : iRelations)                                                                   \
      if (!bWithoutPdmToRep || relation.first != "PdmToRep") pNames->Append(relation.first);                  \
    return S_OK;                                                                                              \
  }                                                                                                           \
  static HRESULT Class##NodeList(const std::vector<std::pair<CATUnicodeString, int>>& iRelations,             \
                                 const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodes) \
  {                                                                                                           \
    if (!pNodes) return E_FAIL;                                                                               \
    pNodes->RemoveAll();                                                                                      \
    for (const auto& relation : iRelations)                                                                   \
      if (relation.first == usRelationName)                                                                   \
        for (int i = 0; i < relation.second; i++) pNodes->Append(NULL_var);                                   \
    return S_OK;                                                                                              \
  }                                                                                                           \
  HRESULT Class::GetRightNodeList(const CATUnicodeString& usRelationName,                                     \
                                  CATListValCATBaseUnknown_var* pNodeList,                                    \
                                  const KDNNodesToRetrieve& NodesToRetrieve)                                  \
  {                                                                                                           \
    m_iLastNodesToRetrieve = NodesToRetrieve;                                                                 \
    if (Fails("GetRightNodeList")) return E_FAIL;                                                             \
    return Class##NodeList(m_RightRelations, usRelationName, pNodeList);                                      \
  }                                                                                                           \
  HRESULT Class::GetLeftNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList, \
                                 const KDNNodesToRetrieve& NodesToRetrieve)                                   \
  {                                                                                                           \
    m_iLastNodesToRetrieve = NodesToRetrieve;                                                                 \
    return Class##NodeList(m_LeftRelations, usRelationName, pNodeList);                                       \
  }                                                                                                           \
  HRESULT Class::GetRightRelationNames(CATListValCATUnicodeString* pRelationNames,                           \
                                       const CATBoolean& bWithoutPdmToRep)                                    \
  {                                                                                                           \
    return Class##RelationNames(m_RightRelations, pRelationNames, bWithoutPdmToRep);                          \
  }                                                                                                           \
  HRESULT Class::GetLeftRelationNames(CATListValCATUnicodeString* pRelationNames,                             \
                                      const CATBoolean& bWithoutPdmToRep)                                     \
  {                                                                                                           \
    return Class##RelationNames(m_LeftRelations, pRelationNames, bWithoutPdmToRep);                           \
  }

// ---------------------------------------------------------------------------
// Nodes
// ---------------------------------------------------------------------------

CATImplementClass(KDNDumpFakeObjNode, Implementation, CATBaseUnknown, CATNull);
// These entries let QueryInterface find the interfaces that the class derives from. Without its
// entry, a handle of that interface type built from the node would be null, although the C++
// inheritance is there.
CATImplementBOA(KDNINode, KDNDumpFakeObjNode);
CATImplementBOA(KDNIPdmNode, KDNDumpFakeObjNode);
CATImplementBOA(KDNIPdmObjNode, KDNDumpFakeObjNode);
CATImplementBOA(KDNINodeAttributes, KDNDumpFakeObjNode);
CATImplementBOA(KDNINodeRelations, KDNDumpFakeObjNode);
// The attribute getters defined by this expansion refuse an output pointer that is already set, so
// callers must start with null. For an unknown name they return S_OK with null, except
// GetNameValueListAttributePtr, which returns E_FAIL.
KDN_DUMP_FAKE_NODE_OPERATIONS_IMPL(KDNDumpFakeObjNode)
KDN_DUMP_FAKE_RELATION_OPERATIONS_IMPL(KDNDumpFakeObjNode)

KDNDumpFakeObjNode* KDNDumpFakeObjNode::New(const char* iDescription, const char* iKey, const char* iClass)
{
  return KDNDumpNewNode<KDNDumpFakeObjNode>(iDescription, iKey, iClass);
}

// Offers KDNIPdmRelNode where the object node offers KDNIPdmObjNode. Code that tells relations
// from objects by querying the interface thus takes the matching branch.
CATImplementClass(KDNDumpFakeRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNINode, KDNDumpFakeRelNode);
CATImplementBOA(KDNIPdmNode, KDNDumpFakeRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNDumpFakeRelNode);
CATImplementBOA(KDNINodeAttributes, KDNDumpFakeRelNode);
CATImplementBOA(KDNINodeRelations, KDNDumpFakeRelNode);
KDN_DUMP_FAKE_NODE_OPERATIONS_IMPL(KDNDumpFakeRelNode)
KDN_DUMP_FAKE_RELATION_OPERATIONS_IMPL(KDNDumpFakeRelNode)

KDNDumpFakeRelNode* KDNDumpFakeRelNode::New(const char* iDescription, const char* iKey, const char* iClass)
{
  return KDNDumpNewNode<KDNDumpFakeRelNode>(iDescription, iKey, iClass);
}

// The object handle and the key m_usLeftObjKey are separate fields. A test can give a relation a
// key without an object, or an object with a key that differs from it.
HRESULT KDNDumpFakeRelNode::GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode)
{
  return kdn_test::Answer(pspIPdmObjNode, m_spLeftObject);
}

HRESULT KDNDumpFakeRelNode::GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode)
{
  return kdn_test::Answer(pspIPdmObjNode, m_spRightObject);
}

// Both outputs are optional. The key is reported under the name "left_id", while
// GetStringAttributeValue answers the same key under "source_id", so an expected dump depends on
// which of the two was asked.
HRESULT KDNDumpFakeRelNode::GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName)
{
  if (pusAttrValue) *pusAttrValue = m_usLeftObjKey;
  if (pusAttrName) *pusAttrName = "left_id";
  return S_OK;
}

// Mirror of the left side, with the name "right_id" here and "related_id" in
// GetStringAttributeValue.
HRESULT KDNDumpFakeRelNode::GetRightRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName)
{
  if (pusAttrValue) *pusAttrValue = m_usRightObjKey;
  if (pusAttrName) *pusAttrName = "right_id";
  return S_OK;
}

// Knows two names and does not consult m_Attributes. An attribute put into the store is therefore
// not found this way, and a name other than these two gives E_FAIL with the output untouched.
HRESULT KDNDumpFakeRelNode::GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                                    CATBoolean, CATBoolean)
{
  if (!pusValue) return E_FAIL;
  if (usAttrName == "source_id") {
    *pusValue = m_usLeftObjKey;
    return S_OK;
  }
  if (usAttrName == "related_id") {
    *pusValue = m_usRightObjKey;
    return S_OK;
  }
  return E_FAIL;
}

// An info node is registered neither as a PDM node nor as a node with relations, so queries for
// those interfaces fail on it.
CATImplementClass(KDNDumpFakeInfoNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNINode, KDNDumpFakeInfoNode);
CATImplementBOA(KDNINodeAttributes, KDNDumpFakeInfoNode);
CATImplementBOA(KDNIInfoNode, KDNDumpFakeInfoNode);
KDN_DUMP_FAKE_NODE_OPERATIONS_IMPL(KDNDumpFakeInfoNode)

KDNDumpFakeInfoNode* KDNDumpFakeInfoNode::New(const char* iDescription, const char* iKey)
{
  // The class is fixed to "Info"; a test chooses just the description and the key.
  return KDNDumpNewNode<KDNDumpFakeInfoNode>(iDescription, iKey, "Info");
}

// The order is string attributes, then list attributes, then the unknown names, and a dump shows
// them in that order. pAttrNames is emptied first, but keeps its content when the call fails.
HRESULT KDNDumpFakeInfoNode::GetAttrNames(CATListValCATUnicodeString* pAttrNames, int iStringAttrsOnly)
{
  if (Fails("GetAttrNames") || !pAttrNames) return E_FAIL;
  pAttrNames->RemoveAll();
  for (const auto& attr : m_StringAttrs) pAttrNames->Append(attr.first);
  // Lists are left out when the caller wants string attributes only.
  if (!iStringAttrsOnly)
    for (const auto& attr : m_ListAttrs) pAttrNames->Append(attr.first);
  // These names are added whatever the flag says. Unless they also occur in one of the two
  // attribute collections, AttrExists denies them, which gives a test a name that is listed but
  // cannot be read.
  pAttrNames->Append(m_UnknownAttrNames);
  return S_OK;
}

// The kind is 0 for a string, 1 for a list and -1 for a name that is not found. Strings are
// searched first, so a name present in both collections counts as a string.
CATBoolean KDNDumpFakeInfoNode::AttrExists(const CATUnicodeString& usAttrName, int* piKind, CATUnicodeString* pusValue,
                                           CATListValCATUnicodeString* pValues)
{
  for (const auto& attr : m_StringAttrs)
    if (attr.first == usAttrName) {
      if (piKind) *piKind = 0;
      // Just the output that fits the kind is written. For a string, pValues keeps what it had,
      // and for a list, pusValue does.
      if (pusValue) *pusValue = attr.second;
      return TRUE;
    }
  for (const auto& attr : m_ListAttrs)
    if (attr.first == usAttrName) {
      if (piKind) *piKind = 1;
      if (pValues) *pValues = attr.second;
      return TRUE;
    }
  if (piKind) *piKind = -1;
  return FALSE;
}

// ---------------------------------------------------------------------------
// Tree nodes
// ---------------------------------------------------------------------------

CATImplementClass(KDNDumpFakeRepNode, Implementation, CATBaseUnknown, CATNull);
// A tree node is not registered as a PDM node itself; the way to one leads through GetPdmNode.
CATImplementBOA(KDNINode, KDNDumpFakeRepNode);
CATImplementBOA(KDNIRepNode, KDNDumpFakeRepNode);
CATImplementBOA(KDNINodeAttributes, KDNDumpFakeRepNode);
KDN_DUMP_FAKE_NODE_OPERATIONS_IMPL(KDNDumpFakeRepNode)

KDNDumpFakeRepNode* KDNDumpFakeRepNode::New(const char* iDisplayString, const char* iKey,
                                            const KDNIPdmNode_var& iPdmNode, bool iIsRelation)
{
  // The new object is returned with its creation reference, which the caller has to release.
  // Description and display string start out equal; a test that needs to tell them apart changes
  // one of the fields afterwards.
  KDNDumpFakeRepNode* pNode = new KDNDumpFakeRepNode();
  pNode->m_usDisplayString = iDisplayString;
  pNode->m_usDescription = iDisplayString;
  pNode->m_usKey = iKey;
  pNode->m_usClass = iIsRelation ? "RepRel" : "RepObj";
  pNode->m_spIPdmNode = iPdmNode;
  // Decides what RepresentsPdmRelNode answers and whether GetRootParentObject puts the node on its
  // path. The class string set above is independent of it.
  pNode->m_bIsRelation = iIsRelation;
  return pNode;
}

// The list holds the child through a counted handle, whereas the child points back with a plain
// pointer. This avoids a reference cycle, but the parent has to live as long as the child is asked
// for it.
void KDNDumpFakeRepNode::AddChild(KDNDumpFakeRepNode* iChild)
{
  iChild->m_pParent = this;
  // The cast selects the interface through which the child is stored; GetDirectChildren goes back
  // from that interface to the fake class.
  m_Children.Append(static_cast<KDNIRepNode*>(iChild));
}

HRESULT KDNDumpFakeRepNode::GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine)
{
  // Asked for several lines, the node answers a second one, so that a dump
  // that asks for them shows it.
  return Answer("GetDisplayString", pusDisplayString,
                bMultiLine ? m_usDisplayString + "\n(second line)" : m_usDisplayString);
}

// A node without a parent hands on a null pointer, so the root has no parent to report.
HRESULT KDNDumpFakeRepNode::GetParent(KDNIRepNode_var* pspIRepNode)
{
  return kdn_test::Answer(pspIRepNode, m_pParent ? static_cast<KDNIRepNode*>(m_pParent) : nullptr);
}

HRESULT KDNDumpFakeRepNode::GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes, CATBoolean bSkipRightToLeft)
{
  // Without the flag, the stored list goes out unfiltered, including children marked as right to
  // left.
  if (!bSkipRightToLeft) return Answer("GetDirectChildren", pListOfRepNodes, m_Children);
  CATListValCATBaseUnknown_var LeftToRight;
  for (int i = 1; i <= m_Children.Size(); i++) {
    KDNIRepNode_var spIRepNode(m_Children[i]);
    // The way back to the fake class goes through the interface, since the list holds plain
    // CATBaseUnknown handles. A child that is not of this fake class gives null here and is kept.
    KDNDumpFakeRepNode* pChild = dynamic_cast<KDNDumpFakeRepNode*>(static_cast<KDNIRepNode*>(spIRepNode));
    if (!pChild || !pChild->m_bRightToLeft) LeftToRight.Append(m_Children[i]);
  }
  return Answer("GetDirectChildren", pListOfRepNodes, LeftToRight);
}

// A node without a PDM node answers E_FAIL, not S_OK with a null handle. The two flags are
// ignored, and the second one is not written.
HRESULT KDNDumpFakeRepNode::GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*)
{
  if (Fails("GetPdmNode") || !pspIPdmNode || !m_spIPdmNode) return E_FAIL;
  *pspIPdmNode = m_spIPdmNode;
  return S_OK;
}

HRESULT KDNDumpFakeRepNode::RepresentsPdmRelNode(CATBoolean* pbRepresentsPdmRelNode, CATBoolean*)
{
  // The simulated failure comes first, so the output keeps its value in that case.
  if (Fails("RepresentsPdmRelNode")) return E_FAIL;
  return kdn_test::Answer(pbRepresentsPdmRelNode, m_bIsRelation ? TRUE : FALSE);
}

// Climbs to the topmost node and gathers the relation nodes on the way. With root, relation R1,
// object, relation R2 and this node below one another, appending gives R2, R1, and inserting at
// the front gives R1, R2. Called on the root itself, it returns that node and an empty path.
HRESULT KDNDumpFakeRepNode::GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject,
                                                CATListValCATBaseUnknown_var* pPath, CATBoolean bInsertAtFront)
{
  if (Fails("GetRootParentObject") || !pspIRepNodeOnRootParentObject || !pPath) return E_FAIL;
  pPath->RemoveAll();
  KDNDumpFakeRepNode* pNode = this;
  // The loop ends on the node without a parent before examining it, so the root is not part of the
  // path even if it is a relation. The starting node is included when it is a relation below a
  // parent.
  while (pNode->m_pParent) {
    if (pNode->m_bIsRelation) {
      CATBaseUnknown_var spRelation(static_cast<KDNIRepNode*>(pNode));
      // List positions start at 1, so inserting there puts the higher relation before those
      // already found.
      if (bInsertAtFront)
        pPath->InsertAt(1, spRelation);
      else
        pPath->Append(spRelation);
    }
    pNode = pNode->m_pParent;
  }
  *pspIRepNodeOnRootParentObject = static_cast<KDNIRepNode*>(pNode);
  return S_OK;
}

// Builds the list anew from pairs that a test has stored in the node. They are independent of the
// children, so a relation can be announced that has no child node.
HRESULT KDNDumpFakeRepNode::GetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo* pNodeRelationInfos)
{
  if (Fails("GetPdmRelationsToBeDisplayed") || !pNodeRelationInfos) return E_FAIL;
  pNodeRelationInfos->RemoveAll();
  for (const auto& relation : m_RelationsToBeDisplayed)
    pNodeRelationInfos->Append(KDNNodeRelationInfo(relation.first, relation.second));
  return S_OK;
}

CATImplementClass(KDNDumpFakeRepNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, KDNDumpFakeRepNodeCont);

// ---------------------------------------------------------------------------
// Documents, editors, products
// ---------------------------------------------------------------------------

CATImplementClass(KDNDumpFakePartDoc, Implementation, CATBaseUnknown, CATNull);
KDNDumpFakePartDoc* KDNDumpFakePartDoc::New(const char* iStorageName, const char* iDisplayName)
{
  // The names go to the constructor instead of being set afterwards as in most factories here.
  return new KDNDumpFakePartDoc(iStorageName, iDisplayName);
}

CATImplementClass(KDNDumpFakeProductDoc, Implementation, CATBaseUnknown, CATNull);
KDNDumpFakeProductDoc* KDNDumpFakeProductDoc::New(const char* iStorageName, const char* iDisplayName)
{
  return new KDNDumpFakeProductDoc(iStorageName, iDisplayName);
}

CATImplementClass(KDNDumpFakeLinkable, Implementation, CATBaseUnknown, CATNull);
// This interface is the one thing the class offers beyond CATBaseUnknown; the object serves as a
// link to the document it was made with.
CATImplementBOA(CATILinkableObject, KDNDumpFakeLinkable);
KDNDumpFakeLinkable* KDNDumpFakeLinkable::New(CATDocument* iDocument)
{
  KDNDumpFakeLinkable* pLinkable = new KDNDumpFakeLinkable();
  pLinkable->m_pDocument = iDocument;
  return pLinkable;
}

CATImplementClass(KDNDumpFakeEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditor, KDNDumpFakeEditor);
// The editor fake passes on the frame editor it was given, which the test has to provide.
KDNDumpFakeEditor* KDNDumpFakeEditor::New(CATFrmEditor* iFrmEditor)
{
  KDNDumpFakeEditor* pEditor = new KDNDumpFakeEditor();
  pEditor->m_pFrmEditor = iFrmEditor;
  return pEditor;
}

CATImplementClass(KDNDumpFakeProduct, Implementation, CATBaseUnknown, CATNull);
// One object answers as product, structure node, link holder and linkable object. Code under test
// can therefore move between these interfaces by QueryInterface, as it does with a real product.
CATImplementBOA(CATIProduct, KDNDumpFakeProduct);
CATImplementBOA(KDNIPsnNode, KDNDumpFakeProduct);
CATImplementBOA(KDNILinkToKdn, KDNDumpFakeProduct);
CATImplementBOA(CATILinkableObject, KDNDumpFakeProduct);

// A reference has a part number but no instance name and no father. The node type "CATProduct" is
// a default that instances made later take over.
KDNDumpFakeProduct* KDNDumpFakeProduct::NewReference(const char* iPartNumber)
{
  KDNDumpFakeProduct* pProduct = new KDNDumpFakeProduct();
  pProduct->m_usPartNumber = iPartNumber;
  pProduct->m_bIsReference = true;
  pProduct->m_usPsnNodeType = "CATProduct";
  return pProduct;
}

// Links the instance to its father but does not enter it into the father's m_Children. A test that
// walks downwards has to add that entry itself.
KDNDumpFakeProduct* KDNDumpFakeProduct::NewInstance(const char* iInstanceName, KDNDumpFakeProduct* iReference,
                                                    KDNDumpFakeProduct* iFather)
{
  KDNDumpFakeProduct* pProduct = new KDNDumpFakeProduct();
  pProduct->m_usInstanceName = iInstanceName;
  pProduct->m_bIsReference = false;
  pProduct->m_pFather = iFather;
  // Part number and node type are copied at this moment, so later changes to the reference do not
  // reach the instance. With a null reference both stay at their defaults, and GetReferenceProduct
  // returns a null handle.
  if (iReference) {
    pProduct->m_spReference = static_cast<CATIProduct*>(iReference);
    pProduct->m_usPartNumber = iReference->m_usPartNumber;
    pProduct->m_usPsnNodeType = iReference->m_usPsnNodeType;
  }
  return pProduct;
}

// Does not distinguish references from instances, unlike GetInstanceName below. On failure the
// output string is not touched.
HRESULT KDNDumpFakeProduct::GetPrdInstanceName(CATUnicodeString& oInstanceName) const
{
  if (Fails("GetPrdInstanceName")) return E_FAIL;
  oInstanceName = m_usInstanceName;
  return S_OK;
}

// Path and instance name get the same text, which means that nested instances are not modelled.
// The embedded flag is FALSE throughout, and the last output is ignored.
HRESULT KDNDumpFakeProduct::GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct,
                                            CATUnicodeString* pusInstanceName, CATBoolean* pbIsEmbeddedInstance,
                                            CATIProduct_var*)
{
  if (Fails("GetInstanceName")) return E_FAIL;
  // A reference reports an empty name even if a test has filled m_usInstanceName.
  const CATUnicodeString usName = m_bIsReference ? CATUnicodeString() : m_usInstanceName;
  if (pusPathToPhysicalProduct) *pusPathToPhysicalProduct = usName;
  if (pusInstanceName) *pusInstanceName = usName;
  if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = FALSE;
  return S_OK;
}

CATIProduct_var KDNDumpFakeProduct::GetReferenceProduct()
{
  // A reference is its own reference product, so code that asks for the reference first can treat
  // both kinds alike.
  if (m_bIsReference) return CATIProduct_var(static_cast<CATIProduct*>(this));
  return m_spReference;
}

// Knows a single shape, named "Default". Another name, or a product without a shape, gives E_FAIL
// and leaves the handle alone; the type and the flags play no part.
HRESULT KDNDumpFakeProduct::GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName,
                                        CATPrdRepType, CATBoolean, CATBoolean)
{
  if (!m_spShapeRep || iShapeName != "Default") return E_FAIL;
  oShapeRep = m_spShapeRep;
  return S_OK;
}

HRESULT KDNDumpFakeProduct::GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean, CATBoolean)
{
  // The topmost product answers E_FAIL, which is how a walk upwards learns that it has arrived.
  if (!pspIProductOnFatherNode || !m_pFather) return E_FAIL;
  *pspIProductOnFatherNode = static_cast<CATIProduct*>(m_pFather);
  return S_OK;
}

// Writes the node type and nothing else; the three further outputs keep what the caller put in.
HRESULT KDNDumpFakeProduct::GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString*, CATUnicodeString*,
                                           CATUnicodeString*)
{
  return Answer("GetPsnNodeType", pusPsnNodeType, m_usPsnNodeType);
}

HRESULT KDNDumpFakeProduct::GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess)
{
  // m_PsnReads records the calls so that a test can check the arguments the code under test
  // passes. With TRUE and a process of value 2 the entry is "GetPdmBomInfo 1 2".
  m_PsnReads.push_back("GetPdmBomInfo " + std::to_string(int(bMarkAuxFile)) + " " + std::to_string(int(iContextProcess)));
  return kdn_test::Answer(pBomType, m_BomType);
}

// Of all the arguments, only WantedBomType affects the list. The others are recorded and have no
// further effect.
HRESULT KDNDumpFakeProduct::GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes,
                                              CATBoolean bConsiderNodeBehavior, CATBoolean bStopAtArchiveRoot,
                                              KDNBomType WantedBomType, CATBoolean bRemoveInvalidNodeTypes,
                                              CATBoolean bConsiderIgnoreAtUpdate, CATBoolean bMarkAuxFile,
                                              KDNContextProcess iContextProcess)
{
  // The numbers follow the order of the parameters, and tests compare the text literally. The
  // entry is made before the failure check, so a call that fails is on record too.
  m_PsnReads.push_back("GetDirectChildren " + std::to_string(int(bConsiderNodeBehavior)) + " " +
                       std::to_string(int(bStopAtArchiveRoot)) + " " + std::to_string(int(WantedBomType)) + " " +
                       std::to_string(int(bRemoveInvalidNodeTypes)) + " " + std::to_string(int(bConsiderIgnoreAtUpdate)) +
                       " " + std::to_string(int(bMarkAuxFile)) + " " + std::to_string(int(iContextProcess)));
  if (Fails("GetDirectChildren") || !pDirectChildNodes) return E_FAIL;
  pDirectChildNodes->RemoveAll();
  // A wanted type of 3 takes every child; another value has to equal the type of the child. For
  // children of types 1, 2 and 1, a request for 1 gives the first and the third, and a request for
  // 3 gives all three. Both sides are compared as int because the child stores a plain number.
  for (const Child& child : m_Children)
    if (static_cast<int>(WantedBomType) == 3 || child.m_iBomType == static_cast<int>(WantedBomType))
      pDirectChildNodes->Append(child.m_spProduct);
  return S_OK;
}

HRESULT KDNDumpFakeProduct::GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pDirectReferenceChildNodes,
                                                         const KDNBomType& WantedBomType,
                                                         CATListValCATUnicodeString* pFileNames, CATBoolean bMarkAuxFile,
                                                         KDNContextProcess iContextProcess,
                                                         CATBoolean bSkipChildrenWithoutReference)
{
  // bSkipChildrenWithoutReference is recorded but does not filter, so children without a reference
  // are in the result for either value.
  m_PsnReads.push_back("GetDirectReferenceChildNodes " + std::to_string(int(WantedBomType)) + " " +
                       std::to_string(int(bMarkAuxFile)) + " " + std::to_string(int(iContextProcess)) + " " +
                       std::to_string(int(bSkipChildrenWithoutReference)));
  // Both lists are required, since products and file names are returned side by side.
  if (!pDirectReferenceChildNodes || !pFileNames) return E_FAIL;
  pDirectReferenceChildNodes->RemoveAll();
  pFileNames->RemoveAll();
  for (const Child& child : m_Children)
    if (static_cast<int>(WantedBomType) == 3 || child.m_iBomType == static_cast<int>(WantedBomType)) {
      // Product and file name are appended together, which keeps the name at a position belonging
      // to the product at the same position. A child without a file name still adds its empty one.
      pDirectReferenceChildNodes->Append(child.m_spProduct);
      pFileNames->Append(child.m_usFileName);
    }
  return S_OK;
}

// A missing link is not an error: the result is S_OK with FALSE and a null handle. pbExists is
// required, pspIPdmNode is optional, and the third output is left alone.
HRESULT KDNDumpFakeProduct::ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                   KDNIPdmObjNode_var*)
{
  if (!pbExists) return E_FAIL;
  *pbExists = !!m_spLinkedPdmNode ? TRUE : FALSE;
  if (pspIPdmNode) *pspIPdmNode = m_spLinkedPdmNode;
  return S_OK;
}

CATImplementClass(KDNDumpFakeBareProduct, Implementation, CATBaseUnknown, CATNull);
// With just this interface registered, queries for KDNIPsnNode or KDNILinkToKdn fail. The class
// thus exercises the paths for a product that knows nothing of the PDM side.
CATImplementBOA(CATIProduct, KDNDumpFakeBareProduct);

// Takes both names at once, because this product does not distinguish between reference and
// instance.
KDNDumpFakeBareProduct* KDNDumpFakeBareProduct::New(const char* iPartNumber, const char* iInstanceName)
{
  KDNDumpFakeBareProduct* pProduct = new KDNDumpFakeBareProduct();
  pProduct->m_usPartNumber = iPartNumber;
  pProduct->m_usInstanceName = iInstanceName;
  return pProduct;
}

HRESULT KDNDumpFakeBareProduct::GetPrdInstanceName(CATUnicodeString& oInstanceName) const
{
  oInstanceName = m_usInstanceName;
  return S_OK;
}

// The null handle makes the caller cope with a product whose reference cannot be found.
CATIProduct_var KDNDumpFakeBareProduct::GetReferenceProduct() { return NULL_var; }

CATImplementClass(KDNDumpFakeDrawing, Implementation, CATBaseUnknown, CATNull);
// The drawing is reachable through KDNIDrawing alone and has a file name as its content.
CATImplementBOA(KDNIDrawing, KDNDumpFakeDrawing);

KDNDumpFakeDrawing* KDNDumpFakeDrawing::New(const char* iFileName)
{
  KDNDumpFakeDrawing* pDrawing = new KDNDumpFakeDrawing();
  pDrawing->m_usFileName = iFileName;
  return pDrawing;
}

HRESULT KDNDumpFakeDrawing::GetFileName(CATUnicodeString* pusFileName)
{
  return kdn_test::Answer(pusFileName, m_usFileName);
}

// No interface is registered for this class, so it serves as an object that a dump can recognise
// by nothing but its class.
CATImplementClass(KDNDumpFakeThing, Implementation, CATBaseUnknown, CATNull);

CATImplementClass(KDNDumpFakeUpdCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, KDNDumpFakeUpdCtx);

// The context carries a text by which a test can recognise it. The caller receives the creation
// reference.
KDNDumpFakeUpdCtx* KDNDumpFakeUpdCtx::New(const char* iText)
{
  KDNDumpFakeUpdCtx* pCtx = new KDNDumpFakeUpdCtx();
  pCtx->m_usText = iText;
  return pCtx;
}

CATImplementClass(KDNDumpFakePdmNodeCont, Implementation, CATBaseUnknown, CATNull);
// Gives the container the interface type under which KDNDumpFakeGlobal hands it out.
CATImplementBOA(KDNIPdmNodeCont, KDNDumpFakePdmNodeCont);

CATImplementClass(KDNDumpFakeGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, KDNDumpFakeGlobal);

// The container may be a null handle, which prepares the failing case of
// GetGlobalPdmNodeContainer.
KDNDumpFakeGlobal* KDNDumpFakeGlobal::New(const KDNIPdmNodeCont_var& iPdmNodeCont)
{
  KDNDumpFakeGlobal* pGlobal = new KDNDumpFakeGlobal();
  pGlobal->m_spPdmNodeCont = iPdmNodeCont;
  return pGlobal;
}

HRESULT KDNDumpFakeGlobal::GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont)
{
  // Without a container the answer is E_FAIL, so a caller does not meet success together with a
  // null handle.
  if (!pspIPdmNodeCont || !m_spPdmNodeCont) return E_FAIL;
  *pspIPdmNodeCont = m_spPdmNodeCont;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

CATImplementClass(KDNDumpFakeKdnWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIKdnFrmWindow, KDNDumpFakeKdnWindow);

// The base name is fixed by the constructor and the title is set afterwards, so the two can differ
// and a dump shows which one it used.
KDNDumpFakeKdnWindow* KDNDumpFakeKdnWindow::New(const char* iBaseName, const char* iTitle)
{
  KDNDumpFakeKdnWindow* pWindow = new KDNDumpFakeKdnWindow(iBaseName);
  pWindow->m_usTitle = iTitle;
  return pWindow;
}

HRESULT KDNDumpFakeKdnWindow::GetWindowTitle(CATUnicodeString* pusWindowTitle)
{
  // Goes through the node's own Answer, which is given the method name, so that a test can make
  // this one call fail.
  return Answer("GetWindowTitle", pusWindowTitle, m_usTitle);
}

// Has no registration for KDNIKdnFrmWindow, in contrast to the class above. A query for that
// interface fails, which lets a test check that the two sorts of window are told apart.
CATImplementClass(KDNDumpFakeCatiaWindow, Implementation, CATBaseUnknown, CATNull);

// ---------------------------------------------------------------------------
// Feature objects
// ---------------------------------------------------------------------------

CATImplementClass(KDNDumpFakeAttrKey, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecAttrKey, KDNDumpFakeAttrKey);

// The key carries its name, its kind and a separate list kind. It holds no value; values are kept
// by the object that the key belongs to.
KDNDumpFakeAttrKey* KDNDumpFakeAttrKey::New(const char* iName, CATAttrKind iKind, CATAttrKind iListKind)
{
  KDNDumpFakeAttrKey* pKey = new KDNDumpFakeAttrKey();
  pKey->m_Name = iName;
  pKey->m_Kind = iKind;
  pKey->m_ListKind = iListKind;
  return pKey;
}

CATImplementClass(KDNDumpFakeSpecObject, Implementation, CATBaseUnknown, CATNull);
// Structure, attribute access and linking are three interfaces on the same object, so code under
// test can start from one and query the others.
CATImplementBOA(CATISpecObject, KDNDumpFakeSpecObject);
CATImplementBOA(CATISpecAttrAccess, KDNDumpFakeSpecObject);
CATImplementBOA(CATILinkableObject, KDNDumpFakeSpecObject);

// Starts without attributes and without a father; attributes are put in with Add.
KDNDumpFakeSpecObject* KDNDumpFakeSpecObject::New(const char* iName, const char* iDisplayName, CATDocument* iDocument)
{
  KDNDumpFakeSpecObject* pObject = new KDNDumpFakeSpecObject();
  pObject->m_usName = iName;
  pObject->m_usDisplayName = iDisplayName;
  pObject->m_pDocument = iDocument;
  return pObject;
}

// Returns the stored attribute and not the local copy, so a test fills in the values through the
// reference.
KDNDumpFakeSpecObject::Attribute& KDNDumpFakeSpecObject::Add(const char* iName, const char* iTypeName,
                                                              CATAttrKind iKind, CATAttrKind iListKind)
{
  Attribute attribute;
  KDNDumpFakeAttrKey* pKey = KDNDumpFakeAttrKey::New(iName, iKind, iListKind);
  // The handle takes a reference of its own. The Release that follows gives up the creation
  // reference, so the key lives exactly as long as something still holds it; without that Release
  // it would leak.
  attribute.m_spKey = static_cast<CATISpecAttrKey*>(pKey);
  pKey->Release();
  attribute.m_usTypeName = iTypeName;
  m_Attributes.push_back(attribute);
  return m_Attributes.back();
}

// Looks for the key object and not for its name, so another key with the same name does not match.
// Tests and code have to use the keys handed out by ListAttrKeys or kept in the attribute.
const KDNDumpFakeSpecObject::Attribute* KDNDumpFakeSpecObject::Find(CATISpecAttrKey* iKey) const
{
  for (const Attribute& attribute : m_Attributes)
    if (attribute.m_spKey == iKey) return &attribute;
  return nullptr;
}

CATISpecObject* KDNDumpFakeSpecObject::GetFather()
{
  if (!m_pFather) return nullptr;
  // The returned pointer carries a reference that the caller releases; without the AddRef, that
  // Release would take one belonging to somebody else.
  m_pFather->AddRef();
  return m_pFather;
}

// The list is allocated here and belongs to the caller, who has to delete it. Keys come in the
// order of the Add calls, and the argument is ignored.
CATListValCATISpecAttrKey_var* KDNDumpFakeSpecObject::ListAttrKeys(int)
{
  CATListValCATISpecAttrKey_var* pKeys = new CATListValCATISpecAttrKey_var();
  for (const Attribute& attribute : m_Attributes) pKeys->Append(attribute.m_spKey);
  return pKeys;
}

// An unknown key gives an empty name, which looks the same as an attribute added with an empty
// type name.
CATUnicodeString KDNDumpFakeSpecObject::GetTypeName(CATISpecAttrKey* iKey)
{
  const Attribute* pAttribute = Find(iKey);
  return pAttribute ? pAttribute->m_usTypeName : CATUnicodeString();
}

CATAttrInOut KDNDumpFakeSpecObject::GetQuality(CATISpecAttrKey* iKey)
{
  const Attribute* pAttribute = Find(iKey);
  // The quality is stored as a plain number and converted on the way out; an unknown key counts as
  // 0.
  return static_cast<CATAttrInOut>(pAttribute ? pAttribute->m_iQuality : 0);
}

// With the integers 7, 10 and 20 stored, index 0 gives the single value 7, index 2 gives the list
// entry 20, and index 3 gives 0. An out-of-range index therefore cannot be told from a stored 0.
int KDNDumpFakeSpecObject::GetInteger(CATISpecAttrKey* iKey, int iIndex)
{
  const Attribute* pAttribute = Find(iKey);
  if (!pAttribute || iIndex < 0 || iIndex >= static_cast<int>(pAttribute->m_Integers.size())) return 0;
  return pAttribute->m_Integers[static_cast<size_t>(iIndex)];
}

double KDNDumpFakeSpecObject::GetReal(CATISpecAttrKey* iKey, int iIndex)
{
  const Attribute* pAttribute = Find(iKey);
  // The same bounds as for integers. The sign is checked before the cast to size_t, which would
  // turn a negative index into a huge one.
  if (!pAttribute || iIndex < 0 || iIndex >= static_cast<int>(pAttribute->m_Reals.size())) return 0;
  return pAttribute->m_Reals[static_cast<size_t>(iIndex)];
}

CATUnicodeString KDNDumpFakeSpecObject::GetString(CATISpecAttrKey* iKey, int iIndex)
{
  const Attribute* pAttribute = Find(iKey);
  // An attribute that holds numbers has an empty string vector, so asking it for a string gives ""
  // and no conversion.
  if (!pAttribute || iIndex < 0 || iIndex >= static_cast<int>(pAttribute->m_Strings.size())) return "";
  return pAttribute->m_Strings[static_cast<size_t>(iIndex)];
}

int KDNDumpFakeSpecObject::GetListSize(CATISpecAttrKey* iKey)
{
  // Entries are kept from position 1; position 0 is the single value.
  const Attribute* pAttribute = Find(iKey);
  // An unknown key counts as an empty list, so a loop over its entries does not run.
  if (!pAttribute) return 0;
  // The kind of the attribute is not consulted: the longest of the four vectors decides, the
  // unused ones being empty.
  const size_t n = std::max({pAttribute->m_Integers.size(), pAttribute->m_Reals.size(),
                             pAttribute->m_Strings.size(), pAttribute->m_Objects.size()});
  // Three stored entries mean a list of two, and a lone single value means a list of none. The
  // check keeps an attribute without values at 0 instead of -1.
  return n > 0 ? static_cast<int>(n) - 1 : 0;
}

CATISpecObject* KDNDumpFakeSpecObject::GetSpecObject(CATISpecAttrKey* iKey, int iIndex)
{
  const Attribute* pAttribute = Find(iKey);
  if (!pAttribute || iIndex < 0 || iIndex >= static_cast<int>(pAttribute->m_Objects.size())) return nullptr;
  // The conversion queries for CATISpecObject, so a stored object without that interface ends up
  // as null.
  CATISpecObject_var spObject(pAttribute->m_Objects[static_cast<size_t>(iIndex)]);
  CATISpecObject* pObject = spObject;
  // The local handle drops its reference on return. The extra one made here keeps the pointer
  // valid and belongs to the caller.
  if (pObject) pObject->AddRef();
  return pObject;
}

// Reads the same slots as GetSpecObject but without converting, so an object that is not a feature
// is returned as well. The caller releases the result.
CATBaseUnknown* KDNDumpFakeSpecObject::GetExternalObject(CATISpecAttrKey* iKey, int iIndex)
{
  const Attribute* pAttribute = Find(iKey);
  if (!pAttribute || iIndex < 0 || iIndex >= static_cast<int>(pAttribute->m_Objects.size())) return nullptr;
  CATBaseUnknown* pObject = pAttribute->m_Objects[static_cast<size_t>(iIndex)];
  if (pObject) pObject->AddRef();
  return pObject;
}

// There is one binary value per attribute, and the index is ignored. An attribute without binary
// data gives S_OK and an empty vector, while an unknown key gives E_FAIL and leaves oValue as it
// was.
HRESULT KDNDumpFakeSpecObject::GetExternalBinaryValue(CATISpecAttrKey* iKey, std::vector<unsigned char>& oValue, int)
{
  const Attribute* pAttribute = Find(iKey);
  if (!pAttribute) return E_FAIL;
  oValue = pAttribute->m_Binary;
  return S_OK;
}
