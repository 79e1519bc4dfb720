// The reader of the schema record: name lists, attribute names, part classes,
// file types, user-defined properties and the revise settings.

#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaInitRules.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

using namespace KDNSchemaInitRules;

HRESULT KDNSchema::InitNameLists(const CATIDOMElement_var& spIDOMElement,
                                CATListValCATBaseUnknown_var* pElements) {
  struct ListRow {
    const char* pcSection;
    const char* pcItem;
    CATListValCATUnicodeString KDNSchema::*pList;
  };
  static const ListRow Rows[] = {
      {"removeToolbarIcons", "icon", &KDNSchema::m_ToolbarIconsToRemove},
      {"filter3dRepTypes", "repType3d", &KDNSchema::m_Filter3dRepTypes},
      {"queryDialogActions", "action", &KDNSchema::m_QueryDialogActionsToAdd},
  };
  for (const ListRow& Row : Rows) {
    CATIDOMElement_var spIDOMSection;
    unsigned char bFound = 0;
    HRESULT hr = GetSingleSection(spIDOMElement, Row.pcSection, pElements, &spIDOMSection, &bFound);
    if (FAILED(hr)) return hr;
    if (!bFound) continue;
    hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSection, Row.pcItem, "name", &(this->*Row.pList));
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchema::InitAttributeNames(const CATIDOMElement_var& spIDOMElement) {
  struct NameRow {
    const char* pcElement;
    CATUnicodeString KDNSchema::*pName;
    unsigned char bRequired;
    const char* pcCall;
  };
  static const NameRow Rows[] = {
      {"keyAttribute", &KDNSchema::m_usKeyAttr, 1, "KDNXmlUtil::GetChildElementAttrValue keyAttribute"},
      {"classAttribute", &KDNSchema::m_usClassAttr, 1, "KDNXmlUtil::GetChildElementAttrValue classAttribute"},
      {"relationAttribute", &KDNSchema::m_usRelationAttr, 1,
       "KDNXmlUtil::GetChildElementAttrValue relationAttribute"},
      {"relationshipAttribute", &KDNSchema::m_usRelationshipAttr, 1,
       "KDNXmlUtil::GetChildElementAttrValue relationshipAttribute"},
      {"leftRelationshipAttribute", &KDNSchema::m_usLeftRelationshipAttr, 1,
       "KDNXmlUtil::GetChildElementAttrValue leftRelationshipAttribute"},
      {"rightRelationshipAttribute", &KDNSchema::m_usRightRelationshipAttr, 1,
       "KDNXmlUtil::GetChildElementAttrValue rightRelationshipAttribute"},
      {"leftRelationClassAttribute", &KDNSchema::m_usLeftRelationClassAttribute, 1,
       "KDNXmlUtil::GetChildElementAttrValue leftRelationClassAttribute"},
      {"rightRelationClassAttribute", &KDNSchema::m_usRightRelationClassAttribute, 1,
       "KDNXmlUtil::GetChildElementAttrValue rightRelationClassAttribute"},
      {"extendedRelationClassAttribute", &KDNSchema::m_usExtendedRelationClassAttribute, 0,
       "KDNXmlUtil::GetChildElementAttrValue extendedRelationClassAttribute"},
      {"standardPartUserDefPropAttribute", &KDNSchema::m_usStandardPartUserDefPropAttribute, 0,
       "KDNXmlUtil::GetChildElementAttrValue standardPartUserDefPropAttribute"},
  };
  for (const NameRow& Row : Rows) {
    HRESULT hr = ReadAttr(spIDOMElement, Row.pcElement, "name", &(this->*Row.pName), Row.bRequired);
    KDN_CHECK_HR(hr, Row.pcCall);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchema::InitPartClassesAndFileTypes(const CATIDOMElement_var& spIDOMElement,
                                CATListValCATBaseUnknown_var* pElements) {
  CATIDOMElement_var spIDOMSection;
  unsigned char bFound = 0;
  HRESULT hr = GetSingleSection(spIDOMElement, "partClasses", pElements, &spIDOMSection, &bFound);
  if (FAILED(hr)) return hr;
  if (bFound) {
    unsigned char bHasAttribute = 0;
    CATUnicodeString usValue;
    hr = KDNXmlUtil::XmlNodeHasAttribute(spIDOMSection, "baseClassName", &bHasAttribute, &usValue);
    KDN_CHECK_HR(hr, "KDNXmlUtil::XmlNodeHasAttribute");
    if (bHasAttribute) m_usPartClassesBaseClassName = usValue;
    bHasAttribute = 0;
    usValue = "";
    hr = KDNXmlUtil::XmlNodeHasAttribute(spIDOMSection, "selectPartClassName", &bHasAttribute, &usValue);
    KDN_CHECK_HR(hr, "KDNXmlUtil::XmlNodeHasAttribute");
    if (bHasAttribute) m_bSelectPartClassName = IsTrueAnyCase(usValue) ? 1 : 0;

    // Each list takes the values of the entries that carry its attribute; the
    // readers of the pair check that the two lists are of one length.
    hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSection, "partClassName", "name", &m_PartClassNames);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues partClassName name");
    hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSection, "partClassName", "canHaveSubParts",
                                                        &m_PartClassCanHaveSubParts);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues partClassName canHaveSubParts");
  }

  hr = GetSingleSection(spIDOMElement, "fileTypeDefinitions", pElements, &spIDOMSection, &bFound);
  if (FAILED(hr)) return hr;
  if (bFound) {
    hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSection, "fileType", "name", &m_CatiaFileTypeDefs);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues fileType name");
    hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSection, "fileType", "correspondingPart",
                                                        &m_CatiaFileTypeCorrespondingPartDefs);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues fileType correspondingPart");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchema::InitUserDefinedPropertiesAndRevise(const CATIDOMElement_var& spIDOMElement,
                                CATListValCATBaseUnknown_var* pElements) {
  CATIDOMElement_var spIDOMSection;
  unsigned char bFound = 0;
  HRESULT hr =
      GetSingleSection(spIDOMElement, "updateCatiaUserDefinedProperties", pElements, &spIDOMSection, &bFound);
  if (FAILED(hr)) return hr;
  if (bFound) {
    // What a property takes and where it goes belong together (see the part
    // classes): no value may land in another entry's property. The float
    // flags decide nothing, so an entry without one only gives no flag.
    static const char* const Attrs[] = {"catiaInfo", "propertyDisplayName"};
    CATListValCATUnicodeString* const Lists[] = {&m_UdpCatiaInfos, &m_UdpDisplayNames};
    hr = ReadPairedEntries(spIDOMSection, "userDefinedProperty", 2, Attrs, Lists);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues userDefinedProperty");
    CATListValCATUnicodeString IsFloatValues;
    hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSection, "userDefinedProperty", "isFloat",
                                                        &IsFloatValues);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues userDefinedProperty isFloat");
    m_UdpAttributesUsedAsFloat.RemoveAll();
    for (int i = 1; i <= IsFloatValues.Size(); i++)
      m_UdpAttributesUsedAsFloat.Append(IsTrueAnyCase(IsFloatValues[i]) ? 1 : 0);
  }

  CATUnicodeString usValue;
  hr = ReadLocal(spIDOMElement, "updateCatiaLinksInPdm", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue updateCatiaLinksInPdm");
  m_bUpdateCatiaLinksInPdm = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "attrsModifiableAtRevise", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue attrsModifiableAtRevise");
  if (usValue != "") {
    hr = KDNStringUtil::ConvertStringToList(usValue, "|", &m_AttrsModifiableAtRevise);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  }

  hr = ReadAttr(spIDOMElement, "expandStructureForRevise", "value", &m_usExpandStructureForRevise);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue expandStructureForRevise");
  KDN_RETURN_OK;
}
