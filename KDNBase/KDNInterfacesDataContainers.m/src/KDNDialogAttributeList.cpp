// Dialog attributes written as typed attribute elements of a request.

#include "KDNDialogAttributeList.h"

#include "KDNAttributeValuesContainer.h"
#include "KDNContainerXml.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// Pairs attribute names with value containers by position and writes the pairs as attribute
// elements whose form depends on the container. SetList refuses lists of different length, and
// ToXml checks the lengths again before it walks both by one index. The list holds pointers to the
// containers, not the containers themselves, so they must stay alive as long as the list or a copy
// of it is in use. ToXml appends to the caller's string, and what was written before a failing
// step stays there.
KDNDialogAttributeList::KDNDialogAttributeList() = default;

KDNDialogAttributeList::KDNDialogAttributeList(const KDNDialogAttributeList& iOther) = default;

KDNDialogAttributeList& KDNDialogAttributeList::operator=(const KDNDialogAttributeList& iOther) = default;

KDNDialogAttributeList::~KDNDialogAttributeList() = default;

HRESULT KDNDialogAttributeList::SetList(const CATListValCATUnicodeString& Names,
                                        const CATListPtrKDNAttributeValuesContainer& Values)
{
  KDN_DEBUG_SCOPE("KDNDialogAttributeList::SetList");
  // Checked before anything is assigned: with two names and three values the call fails and the
  // former lists stay in place.
  if (Names.Size() != Values.Size()) {
    KDN_TRACE("different sizes: ", Names.Size(), " names, ", Values.Size(), " values");
    KDN_RETURN_FAIL;
  }
  m_Names = Names;
  m_Values = Values;
  KDN_RETURN_OK;
}

HRESULT KDNDialogAttributeList::GetList(CATListValCATUnicodeString* pNames,
                                        CATListPtrKDNAttributeValuesContainer* pValues) const
{
  KDN_DEBUG_SCOPE("KDNDialogAttributeList::GetList");
  // Both outputs are required; if one is missing, the other is not filled either.
  if (!pNames || !pValues) KDN_RETURN_FAIL;
  *pNames = m_Names;
  *pValues = m_Values;
  KDN_RETURN_OK;
}

CATBoolean KDNDialogAttributeList::ContainsAttributes() const { return m_Names.Size() > 0 ? TRUE : FALSE; }

HRESULT KDNDialogAttributeList::ToXml(CATUnicodeString* pusXmlString, const CATBoolean& bWithDialogTag) const
{
  KDN_DEBUG_SCOPE("KDNDialogAttributeList::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  const CATListValCATUnicodeString Names(m_Names);
  const CATListPtrKDNAttributeValuesContainer Values(m_Values);
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  // Leaves before the dialog tag is written, so an empty list adds nothing at all, whatever
  // bWithDialogTag says.
  if (Names.Size() == 0) KDN_RETURN_OK;

  CATUnicodeString& usXml = *pusXmlString;
  if (bWithDialogTag) usXml += "<d>";
  HRESULT hr = S_OK;
  // CATIA lists count from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= Names.Size(); i++) {
    const CATUnicodeString& usName = Names[i];
    const KDNAttributeValuesContainer* pContainer = Values[i];
    KDN_CHECK_ASSERT(pContainer != NULL);

    CATBoolean bIsBoolean = FALSE;
    // The order of the branches decides when more than one flag is set: single value wins over
    // value set, and value set over name-value set. A container without any flag is passed over
    // silently and the result is still OK.
    if (pContainer->IsSingleAttributeValue(&bIsBoolean)) {
      CATUnicodeString usValue;
      hr = pContainer->GetAttributeValue(&usValue);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValue");
      usXml += "<a";
      hr = KDNContainerXml::AppendAttribute("name", usName, &usXml);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
      // Only the boolean single value carries a type; a plain string is written without one. The
      // list branches below name their own types.
      if (bIsBoolean) usXml += " type=\"GenericBoolean\"";
      // Has to come before the closing bracket of the start tag, since the embedding is written as
      // two more XML attributes of the same element.
      if (pContainer->HasEmbeddedAttribute()) {
        CATUnicodeString usEmbeddedObjAttr, usEmbeddedAttr;
        hr = pContainer->GetEmbeddedInformation(&usEmbeddedObjAttr, &usEmbeddedAttr);
        KDN_CHECK_HR(hr, "pContainer->GetEmbeddedInformation");
        hr = KDNContainerXml::AppendAttribute("embeddedObjAttr", usEmbeddedObjAttr, &usXml);
        KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
        hr = KDNContainerXml::AppendAttribute("embeddedAttribute", usEmbeddedAttr, &usXml);
        KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
      }
      usXml += ">";
      // Blanks at the ends are removed from single values only: " M8 " is written as "M8" here,
      // but stays " M8 " as an entry of a list below. The name is passed along just for the trace
      // line.
      hr = KDNContainerXml::AppendText(KDNContainerXml::StripDialogValue(usName, usValue), &usXml);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
      usXml += "</a>";
    } else if (pContainer->IsAttributeValueSet()) {
      CATListValCATUnicodeString ValueSet;
      hr = pContainer->GetAttributeValueSet(&ValueSet);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValueSet");
      usXml += "<a";
      hr = KDNContainerXml::AppendAttribute("name", usName, &usXml);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
      usXml += " type=\"GenericSimpleList\">";
      // An empty set skips the loop but still leaves the typed element, so the request shows a
      // list without entries rather than no attribute.
      for (int j = 1; j <= ValueSet.Size(); j++) {
        usXml += "<v>";
        hr = KDNContainerXml::AppendText(ValueSet[j], &usXml);
        KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
        usXml += "</v>";
      }
      usXml += "</a>";
    } else if (pContainer->IsAttributeNameValueSet()) {
      CATListValCATUnicodeString NameSet, ValueSet;
      hr = pContainer->GetAttributeNameSet(&NameSet);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeNameSet");
      hr = pContainer->GetAttributeValueSet(&ValueSet);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValueSet");
      // A value for every name and no value without one.
      KDN_CHECK_ASSERT(NameSet.Size() == ValueSet.Size());
      usXml += "<a";
      hr = KDNContainerXml::AppendAttribute("name", usName, &usXml);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
      usXml += " type=\"GenericNameValueList\">";
      // One index serves both lists. Names A, B with values 1, 2 give an entry named A with text 1
      // and an entry named B with text 2.
      for (int j = 1; j <= NameSet.Size(); j++) {
        usXml += "<v";
        hr = KDNContainerXml::AppendAttribute("name", NameSet[j], &usXml);
        KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
        usXml += ">";
        hr = KDNContainerXml::AppendText(ValueSet[j], &usXml);
        KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
        usXml += "</v>";
      }
      usXml += "</a>";
    }
  }
  if (bWithDialogTag) usXml += "</d>";
  KDN_RETURN_OK;
}
