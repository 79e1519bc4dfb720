// The element of a tree node in the saved PDM window: "o" or "r" with seven
// string attributes (its key, its PDM node's key, the relations shown below
// it, its children's keys and its display string). The list values are
// joined with "|", which the reader splits at; a list entry holding "|"
// cannot be read back and is refused before its list is set and before
// anything is appended. Writing never changes the tree.

#include "CATError.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNINodeAttributes.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"

namespace {

const char* const kRepNodeListSeparator = "|";

// Refuses a list whose entries cannot be told apart again after joining.
HRESULT RepNodeCheckListEntries(const CATListValCATUnicodeString& Entries) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeCheckListEntries");
  for (int i = 1; i <= Entries.Size(); i++) {
    if (Entries[i].SearchSubString(kRepNodeListSeparator) < 0) continue;
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::ToXml -> '", Entries[i], "' holds the list separator '",
                   kRepNodeListSeparator, "', the node cannot be saved");
    CATError* pError = KDNMessageUtil::ValueContainsSeparatorError(Entries[i], kRepNodeListSeparator);
    KDN_CHECK_ASSERT(pError != NULL);
    KDN_RETURN_ERROR(pError);
  }
  KDN_RETURN_OK;
}

// The entries joined with the separator.
HRESULT RepNodeJoin(const CATListValCATUnicodeString& Entries, CATUnicodeString* pusJoined) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeJoin");
  HRESULT hr = KDNStringUtil::ConvertListToString(Entries, kRepNodeListSeparator, pusJoined);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  KDN_RETURN_OK;
}

// Two lists of the node set as their joined texts, once neither holds an
// entry with the separator: a list that would not read back refuses the node
// before either is set.
HRESULT RepNodeSetListPair(const KDNINodeAttributes_var& spINodeAttributes, const char* pcName1,
                           const CATListValCATUnicodeString& List1, const char* pcName2,
                           const CATListValCATUnicodeString& List2) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeSetListPair");
  HRESULT hr = RepNodeCheckListEntries(List1);
  KDN_CHECK_HR(hr, "RepNodeCheckListEntries");
  hr = RepNodeCheckListEntries(List2);
  KDN_CHECK_HR(hr, "RepNodeCheckListEntries");
  CATUnicodeString usJoined1, usJoined2;
  hr = RepNodeJoin(List1, &usJoined1);
  KDN_CHECK_HR(hr, "RepNodeJoin");
  hr = RepNodeJoin(List2, &usJoined2);
  KDN_CHECK_HR(hr, "RepNodeJoin");
  hr = spINodeAttributes->SetStringAttributeValue(pcName1, usJoined1);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");
  hr = spINodeAttributes->SetStringAttributeValue(pcName2, usJoined2);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeOnRepNode::ToXml(CATUnicodeString* pusRepNodeXmlString) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ToXml");
  KDN_CHECK_ASSERT(pusRepNodeXmlString != NULL);
  CATBoolean bIsRelation = FALSE;
  HRESULT hr = RepresentsPdmRelNode(&bIsRelation, NULL);
  KDN_CHECK_HR(hr, "RepresentsPdmRelNode");
  const CATUnicodeString usElementName = bIsRelation ? "r" : "o";
  KDNINodeAttributes_var spINodeAttributesOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeAttributesOnThis);

  // Each value is set on the node's attributes as soon as it is read (the
  // attribute is added at the first save and replaced at later ones), so
  // that the attributes keep the order of the first save; a failure leaves
  // the values set before it and appends nothing.
  CATUnicodeString usRepKey, usPdmKey;
  hr = spINodeAttributesOnThis->GetKey(&usRepKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetKey");
  hr = spINodeAttributesOnThis->SetStringAttributeValue("RepKey", usRepKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");
  hr = GetPdmNodeKey(&usPdmKey, FALSE);
  KDN_CHECK_HR(hr, "GetPdmNodeKey");
  hr = spINodeAttributesOnThis->SetStringAttributeValue("PdmKey", usPdmKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");

  CATListValKDNNodeRelationInfo RelationsToBeDisplayed;
  hr = GetPdmRelationsToBeDisplayed(&RelationsToBeDisplayed);
  KDN_CHECK_HR(hr, "GetPdmRelationsToBeDisplayed");
  CATListValCATUnicodeString RelationNames, RelationDirections;
  for (int i = 1; i <= RelationsToBeDisplayed.Size(); i++) {
    RelationNames.Append(RelationsToBeDisplayed[i].GetRelationName());
    RelationDirections.Append(RelationsToBeDisplayed[i].GetRelationDirection());
  }
  hr = RepNodeSetListPair(spINodeAttributesOnThis, "RelationNames", RelationNames, "RelationDirections",
                          RelationDirections);
  KDN_CHECK_HR(hr, "RepNodeSetListPair");

  CATListValCATBaseUnknown_var Children;
  hr = GetDirectChildren(&Children, FALSE);
  KDN_CHECK_HR(hr, "GetDirectChildren");
  CATListValCATUnicodeString ChildKeys, ChildPdmKeys;
  // The children's PDM keys, each once: a set whose values it owns, emptied
  // on every way out.
  struct ChildPdmKeySet {
    CATHashTabKDNHashTableStringValue Table{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                            KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)};
    ~ChildPdmKeySet() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  } PdmKeySet;
  for (int i = 1; i <= Children.Size(); i++) {
    KDNINodeAttributes_var spINodeAttributesOnChild(Children[i]);
    KDN_CHECK_VAR(spINodeAttributesOnChild);
    CATUnicodeString usChildKey;
    hr = spINodeAttributesOnChild->GetKey(&usChildKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnChild->GetKey");
    ChildKeys.Append(usChildKey);
    KDNIRepNode_var spIRepNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    CATUnicodeString usChildPdmKey;
    hr = spIRepNodeOnChild->GetPdmNodeKey(&usChildPdmKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNodeKey");
    // A key already in the set is dropped.
    KDNHashTableStringValue* pPdmKeyValue = new KDNHashTableStringValue(usChildPdmKey, "");
    unsigned char bKeyExisted = FALSE;
    hr = KDNHashTableUtil::SetAdd(pPdmKeyValue, &PdmKeySet.Table, &bKeyExisted);
    if (FAILED(hr) || bKeyExisted) {
      delete pPdmKeyValue;
      if (!bKeyExisted) KDN_CHECK_HR(hr, "KDNHashTableUtil::SetAdd");
    }
  }
  for (int i = 0; i < PdmKeySet.Table.Size(); i++) {
    const KDNHashTableValue* pPdmKeyValue = static_cast<const KDNHashTableValue*>(PdmKeySet.Table.Get(i));
    KDN_CHECK_ASSERT(pPdmKeyValue != NULL);
    ChildPdmKeys.Append(pPdmKeyValue->GetKey());
  }
  hr = RepNodeSetListPair(spINodeAttributesOnThis, "DirectChildKeys", ChildKeys, "DirectChildPdmKeys", ChildPdmKeys);
  KDN_CHECK_HR(hr, "RepNodeSetListPair");

  // The values are kept as they are: the XML writer escapes them.
  CATUnicodeString usDisplayString;
  hr = GetDisplayString(&usDisplayString, FALSE);
  KDN_CHECK_HR(hr, "GetDisplayString");
  hr = spINodeAttributesOnThis->SetStringAttributeValue("DisplayString", usDisplayString);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");

  hr = spINodeAttributesOnThis->ToXmlString(pusRepNodeXmlString, CATUnicodeString(), CATUnicodeString(),
                                            usElementName);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->ToXmlString");
  KDN_RETURN_OK;
}
