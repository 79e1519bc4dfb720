// The entry of one PDM attribute in a dialog.

#include "KDNAttributeValuesContainer.h"

#include "KDNErrorUtil.h"

// Holds the value of one dialog attribute in one of three shapes: a single string, a list of
// values, or a list of names paired with a list of values. The flags that tell the shape are set
// apart from the data, and no data setter touches a flag, so a caller has to set the data and the
// matching flag. KDNDialogAttributeList::ToXml asks for the shapes in the order single, value set,
// name-value set and uses the first that applies. A new object has all flags FALSE and yields no
// element there.
KDNAttributeValuesContainer::KDNAttributeValuesContainer()
    : m_bIsSingleAttributeValue(FALSE), m_bIsBoolean(FALSE), m_bIsAttributeValueSet(FALSE),
      m_bIsAttributeNameValueSet(FALSE)
{
}

KDNAttributeValuesContainer::KDNAttributeValuesContainer(const KDNAttributeValuesContainer& iOther) = default;

KDNAttributeValuesContainer& KDNAttributeValuesContainer::operator=(const KDNAttributeValuesContainer& iOther) =
    default;

KDNAttributeValuesContainer::~KDNAttributeValuesContainer() = default;

HRESULT KDNAttributeValuesContainer::SetAttributeValue(const CATUnicodeString& usAttributeValue)
{
  m_usAttributeValue = usAttributeValue;
  KDN_RETURN_OK;
}

HRESULT KDNAttributeValuesContainer::GetAttributeValue(CATUnicodeString* pusAttributeValue) const
{
  KDN_CHECK_ASSERT(pusAttributeValue != NULL);
  *pusAttributeValue = m_usAttributeValue;
  KDN_RETURN_OK;
}

// Serves both list shapes. In the name-value shape the value at index i belongs to the name at
// index i of SetAttributeNameSet; the sizes are not compared here but when the XML is written.
HRESULT KDNAttributeValuesContainer::SetAttributeValueSet(const CATListValCATUnicodeString& AttributeValueSet)
{
  m_AttributeValueSet = AttributeValueSet;
  KDN_RETURN_OK;
}

HRESULT KDNAttributeValuesContainer::GetAttributeValueSet(CATListValCATUnicodeString* pAttributeValueSet) const
{
  KDN_CHECK_ASSERT(pAttributeValueSet != NULL);
  *pAttributeValueSet = m_AttributeValueSet;
  KDN_RETURN_OK;
}

HRESULT KDNAttributeValuesContainer::SetAttributeNameSet(const CATListValCATUnicodeString& AttributeNameSet)
{
  m_AttributeNameSet = AttributeNameSet;
  KDN_RETURN_OK;
}

HRESULT KDNAttributeValuesContainer::GetAttributeNameSet(CATListValCATUnicodeString* pAttributeNameSet) const
{
  KDN_CHECK_ASSERT(pAttributeNameSet != NULL);
  *pAttributeNameSet = m_AttributeNameSet;
  KDN_RETURN_OK;
}

// The two strings belong together and are replaced as a pair; passing an empty first string
// switches the embedding off again.
HRESULT KDNAttributeValuesContainer::SetEmbeddedInformation(const CATUnicodeString& usEmbeddedObjAttr,
                                                            const CATUnicodeString& usEmbeddedAttr)
{
  m_usEmbeddedObjAttr = usEmbeddedObjAttr;
  m_usEmbeddedAttr = usEmbeddedAttr;
  KDN_RETURN_OK;
}

HRESULT KDNAttributeValuesContainer::GetEmbeddedInformation(CATUnicodeString* pusEmbeddedObjAttr,
                                                            CATUnicodeString* pusEmbeddedAttr) const
{
  KDN_CHECK_ASSERT(pusEmbeddedObjAttr != NULL);
  KDN_CHECK_ASSERT(pusEmbeddedAttr != NULL);
  *pusEmbeddedObjAttr = m_usEmbeddedObjAttr;
  *pusEmbeddedAttr = m_usEmbeddedAttr;
  KDN_RETURN_OK;
}

// The first string alone decides. An embedded attribute stored with an empty object attribute
// counts as not embedded and is left out of the XML.
CATBoolean KDNAttributeValuesContainer::HasEmbeddedAttribute() const
{
  return m_usEmbeddedObjAttr.IsNull() ? FALSE : TRUE;
}

void KDNAttributeValuesContainer::SetIsSingleAttributeValue(const CATBoolean& bIsSingleValue,
                                                            const CATBoolean& bIsBoolean)
{
  m_bIsSingleAttributeValue = bIsSingleValue;
  m_bIsBoolean = bIsBoolean;
}

CATBoolean KDNAttributeValuesContainer::IsSingleAttributeValue(CATBoolean* pbIsBoolean) const
{
  // The output is optional, and it is filled even when the result is FALSE, so the boolean mark
  // means something only together with a TRUE result.
  if (pbIsBoolean) *pbIsBoolean = m_bIsBoolean;
  return m_bIsSingleAttributeValue;
}

void KDNAttributeValuesContainer::SetIsAttributeValueSet(const CATBoolean& bIsValueSet)
{
  m_bIsAttributeValueSet = bIsValueSet;
}

CATBoolean KDNAttributeValuesContainer::IsAttributeValueSet() const { return m_bIsAttributeValueSet; }

void KDNAttributeValuesContainer::SetIsAttributeNameValueSet(const CATBoolean& bIsNameValueSet)
{
  m_bIsAttributeNameValueSet = bIsNameValueSet;
}

CATBoolean KDNAttributeValuesContainer::IsAttributeNameValueSet() const { return m_bIsAttributeNameValueSet; }
