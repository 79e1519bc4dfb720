// The element of a tree node in the saved PDM window: "o" or "r" with seven
// string attributes (its key, its PDM node's key, the relations shown below
// it, its children's keys and its display string). The list values are
// joined with "|", which the reader splits at; a list entry holding "|"
// cannot be read back and is refused before anything is written. Writing
// never changes the tree.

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

  // ---- the values, all read before the first is written ----
  CATUnicodeString usRepKey, usPdmKey;
  hr = spINodeAttributesOnThis->GetKey(&usRepKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetKey");
  hr = GetPdmNodeKey(&usPdmKey, FALSE);
  KDN_CHECK_HR(hr, "GetPdmNodeKey");

  CATListValKDNNodeRelationInfo RelationsToBeDisplayed;
  hr = GetPdmRelationsToBeDisplayed(&RelationsToBeDisplayed);
  KDN_CHECK_HR(hr, "GetPdmRelationsToBeDisplayed");
  CATListValCATUnicodeString RelationNames, RelationDirections;
  for (int i = 1; i <= RelationsToBeDisplayed.Size(); i++) {
    RelationNames.Append(RelationsToBeDisplayed[i].GetRelationName());
    RelationDirections.Append(RelationsToBeDisplayed[i].GetRelationDirection());
  }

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

  CATUnicodeString usDisplayString;
  hr = GetDisplayString(&usDisplayString, FALSE);
  KDN_CHECK_HR(hr, "GetDisplayString");

  const CATListValCATUnicodeString* const Lists[] = {&RelationNames, &RelationDirections, &ChildKeys,
                                                     &ChildPdmKeys};
  for (const CATListValCATUnicodeString* pList : Lists) {
    hr = RepNodeCheckListEntries(*pList);
    KDN_CHECK_HR(hr, "RepNodeCheckListEntries");
  }
  CATUnicodeString usRelationNames, usRelationDirections, usChildKeys, usChildPdmKeys;
  hr = RepNodeJoin(RelationNames, &usRelationNames);
  KDN_CHECK_HR(hr, "RepNodeJoin");
  hr = RepNodeJoin(RelationDirections, &usRelationDirections);
  KDN_CHECK_HR(hr, "RepNodeJoin");
  hr = RepNodeJoin(ChildKeys, &usChildKeys);
  KDN_CHECK_HR(hr, "RepNodeJoin");
  hr = RepNodeJoin(ChildPdmKeys, &usChildPdmKeys);
  KDN_CHECK_HR(hr, "RepNodeJoin");

  // ---- the attributes, in this order on the first save; the values are
  // kept as they are (the XML writer escapes them) ----
  const struct {
    const char* pcName;
    const CATUnicodeString* pusValue;
  } Attributes[] = {{"RepKey", &usRepKey},
                    {"PdmKey", &usPdmKey},
                    {"RelationNames", &usRelationNames},
                    {"RelationDirections", &usRelationDirections},
                    {"DirectChildKeys", &usChildKeys},
                    {"DirectChildPdmKeys", &usChildPdmKeys},
                    {"DisplayString", &usDisplayString}};
  for (const auto& Attribute : Attributes) {
    hr = spINodeAttributesOnThis->SetStringAttributeValue(Attribute.pcName, *Attribute.pusValue);
    KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");
  }

  hr = spINodeAttributesOnThis->ToXmlString(pusRepNodeXmlString, CATUnicodeString(), CATUnicodeString(),
                                            usElementName);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->ToXmlString");
  KDN_RETURN_OK;
}
