// The payload a dialog or command hands to a PDM request.

#include "KDNDialogObjContainer.h"

#include "KDNContainerXml.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// "<Tag><c>id</c>...</Tag>" when there are identifiers.
HRESULT AppendIdentifiers(const char* pcTag, const CATListValCATUnicodeString& Identifiers,
                          CATUnicodeString* pusXml)
{
  if (Identifiers.Size() == 0) return S_OK;
  *pusXml += "<";
  *pusXml += pcTag;
  *pusXml += ">";
  for (int i = 1; i <= Identifiers.Size(); i++) {
    *pusXml += "<c>";
    // On failure the tags opened so far remain unclosed in the XML, and the caller has to give up
    // the whole string.
    const HRESULT hr = KDNContainerXml::AppendText(Identifiers[i], pusXml);
    if (FAILED(hr)) return hr;
    *pusXml += "</c>";
  }
  *pusXml += "</";
  *pusXml += pcTag;
  *pusXml += ">";
  return S_OK;
}

}  // namespace

// Collects what a dialog or command has to say in many independent fields; setting one does not
// change another. ToXml uses just the dialog string, the attribute names with their value
// containers, the string attributes and the two catalog identifier lists. The remaining fields are
// only stored and handed back through their getters. The three raw pointers start as null, which
// their getters report as they would any other value, with a success code.
KDNDialogObjContainer::KDNDialogObjContainer()
    : m_pCustomExpandPdmTree(nullptr), m_pAdditionalChildren(nullptr), m_pMissingChildren(nullptr)
{
}

// Copies member by member, so the copy points to the same tree, children lists, value containers
// and transformations as the original. A change made to one of those through either object is seen
// by both.
KDNDialogObjContainer::KDNDialogObjContainer(const KDNDialogObjContainer& iOther) = default;

KDNDialogObjContainer& KDNDialogObjContainer::operator=(const KDNDialogObjContainer& iOther) = default;

// Deletes none of the objects behind the raw pointers. They belong to whoever created them and
// must live longer than this container and its copies.
KDNDialogObjContainer::~KDNDialogObjContainer() = default;

// ---- plain fields ----

HRESULT KDNDialogObjContainer::SetClass(const CATUnicodeString& usClass)
{
  m_usClass = usClass;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetClass(CATUnicodeString* pusClass) const
{
  KDN_CHECK_ASSERT(pusClass != NULL);
  *pusClass = m_usClass;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::SetFileObjDestination(const CATUnicodeString& usFileObjDestination)
{
  m_usFileObjDestination = usFileObjDestination;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetFileObjDestination(CATUnicodeString* pusFileObjDestination) const
{
  KDN_CHECK_ASSERT(pusFileObjDestination != NULL);
  *pusFileObjDestination = m_usFileObjDestination;
  KDN_RETURN_OK;
}

// Replaces all four strings together and accepts empty ones, unlike SetCreateRelationInfo, which
// refuses them.
HRESULT KDNDialogObjContainer::SetExpandRelationInformation(const CATUnicodeString& usRelationName,
                                                            const CATUnicodeString& usRelationshipName,
                                                            const CATUnicodeString& usExpectedObjectClass,
                                                            const CATUnicodeString& usAdditionalInfo)
{
  m_usExpandRelationName = usRelationName;
  m_usExpandRelationshipName = usRelationshipName;
  m_usExpectedObjectClass = usExpectedObjectClass;
  m_usAdditionalInfo = usAdditionalInfo;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetExpandRelationInformation(CATUnicodeString* pusRelationName,
                                                            CATUnicodeString* pusRelationshipName,
                                                            CATUnicodeString* pusExpectedObjectClass,
                                                            CATUnicodeString* pusAdditionalInfo) const
{
  KDN_CHECK_ASSERT(pusRelationName != NULL);
  KDN_CHECK_ASSERT(pusRelationshipName != NULL);
  KDN_CHECK_ASSERT(pusExpectedObjectClass != NULL);
  KDN_CHECK_ASSERT(pusAdditionalInfo != NULL);
  *pusRelationName = m_usExpandRelationName;
  *pusRelationshipName = m_usExpandRelationshipName;
  *pusExpectedObjectClass = m_usExpectedObjectClass;
  *pusAdditionalInfo = m_usAdditionalInfo;
  KDN_RETURN_OK;
}

// Stores the pointer without taking ownership. Passing null withdraws a tree set earlier.
HRESULT KDNDialogObjContainer::SetCustomExpandPdmTreePtr(KDNPdmTree* pPdmTree)
{
  m_pCustomExpandPdmTree = pPdmTree;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetCustomExpandPdmTreePtr(KDNPdmTree** ppPdmTree) const
{
  // The pointer to the output is checked, the tree is not: a success code with a null tree means
  // that none was set.
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  *ppPdmTree = m_pCustomExpandPdmTree;
  KDN_RETURN_OK;
}

// Borrowed and read-only: the list is not copied, so it must not be destroyed while this container
// may still hand it out.
HRESULT KDNDialogObjContainer::SetAdditionalChildrenList(const KDNAdditionalChildren* pAdditionalChildren)
{
  m_pAdditionalChildren = pAdditionalChildren;
  KDN_RETURN_OK;
}

// The output is a reference to a pointer, so there is no argument to check, but the caller has to
// test the result for null.
HRESULT KDNDialogObjContainer::GetAdditionalChildrenList(const KDNAdditionalChildren*& pAdditionalChildren) const
{
  pAdditionalChildren = m_pAdditionalChildren;
  KDN_RETURN_OK;
}

// Same borrowing as for the additional children; the two lists are independent, and either may be
// set without the other.
HRESULT KDNDialogObjContainer::SetMissingChildrenList(const KDNMissingChildren* pMissingChildren)
{
  m_pMissingChildren = pMissingChildren;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetMissingChildrenList(const KDNMissingChildren*& pMissingChildren) const
{
  pMissingChildren = m_pMissingChildren;
  KDN_RETURN_OK;
}

// Entry i names the container at entry i of SetAttributeValuesList. The two setters may run in
// either order, so the sizes are not compared here but in GetAttributeValueByName and ToXml.
HRESULT KDNDialogObjContainer::SetAttributeNamesList(const CATListValCATUnicodeString& AttributeNames)
{
  m_usAttributeNamesList = AttributeNames;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetAttributeNamesList(CATListValCATUnicodeString* pAttributeNames) const
{
  KDN_CHECK_ASSERT(pAttributeNames != NULL);
  *pAttributeNames = m_usAttributeNamesList;
  KDN_RETURN_OK;
}

// Copies the list of pointers, not the containers. A container altered after this call is written
// by ToXml in its altered form.
HRESULT KDNDialogObjContainer::SetAttributeValuesList(const CATListPtrKDNAttributeValuesContainer& AttributeValues)
{
  m_usAttributeValuesList = AttributeValues;
  KDN_RETURN_OK;
}

// The caller receives the same pointers this object uses and must not delete the containers while
// they are still needed here.
HRESULT KDNDialogObjContainer::GetAttributeValuesList(CATListPtrKDNAttributeValuesContainer* pAttributeValues) const
{
  KDN_CHECK_ASSERT(pAttributeValues != NULL);
  *pAttributeValues = m_usAttributeValuesList;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::SetInstanceNamesList(const CATListValCATUnicodeString& InstanceNames)
{
  m_InstanceNamesList = InstanceNames;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetInstanceNamesList(CATListValCATUnicodeString* pInstanceNames) const
{
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  *pInstanceNames = m_InstanceNamesList;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::SetRelationTypesList(const CATListValCATUnicodeString& RelationTypes)
{
  m_RelationTypesList = RelationTypes;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetRelationTypesList(CATListValCATUnicodeString* pRelationTypes) const
{
  KDN_CHECK_ASSERT(pRelationTypes != NULL);
  *pRelationTypes = m_RelationTypesList;
  KDN_RETURN_OK;
}

// The entries are smart handlers, so the nodes stay referenced for as long as they are in this
// list; no separate lifetime rule is needed as for the raw pointers.
HRESULT KDNDialogObjContainer::SetKdnNodeList(const CATListValCATBaseUnknown_var& KdnNodes)
{
  m_KdnNodeList = KdnNodes;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetKdnNodeList(CATListValCATBaseUnknown_var* pKdnNodes) const
{
  KDN_CHECK_ASSERT(pKdnNodes != NULL);
  *pKdnNodes = m_KdnNodeList;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::SetKdnRelationNodeList(const CATListValCATBaseUnknown_var& KdnRelationNodes)
{
  m_KdnRelationNodeList = KdnRelationNodes;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetKdnRelationNodeList(CATListValCATBaseUnknown_var* pKdnRelationNodes) const
{
  KDN_CHECK_ASSERT(pKdnRelationNodes != NULL);
  *pKdnRelationNodes = m_KdnRelationNodeList;
  KDN_RETURN_OK;
}

// Holds pointers to the transformations, not copies of the matrices, so they must outlive this
// container.
HRESULT KDNDialogObjContainer::SetTrafoList(const CATListPtrCATMathTransformation& Trafos)
{
  m_TrafoList = Trafos;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetTrafoList(CATListPtrCATMathTransformation* pTrafos) const
{
  KDN_CHECK_ASSERT(pTrafos != NULL);
  *pTrafos = m_TrafoList;
  KDN_RETURN_OK;
}

// A list of values: later changes to the caller's list do not reach this container, in contrast to
// the transformations above.
HRESULT KDNDialogObjContainer::SetMultiQuantityRelationInfo(
    const CATListValKDNPartToPartRelInstanceInfo& MultiQuantityRelationInfo)
{
  m_MultiQuantityRelationInfo = MultiQuantityRelationInfo;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetMultiQuantityRelationInfo(
    CATListValKDNPartToPartRelInstanceInfo* pMultiQuantityRelationInfo) const
{
  // A missing output is answered with a failure code here, where most getters of this class
  // assert.
  if (!pMultiQuantityRelationInfo) KDN_RETURN_FAIL;
  *pMultiQuantityRelationInfo = m_MultiQuantityRelationInfo;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::SetCatiaPropertiesList(const CATListValKDNCatiaProperties& CatiaPropertiesList)
{
  m_CatiaPropertiesList = CatiaPropertiesList;
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetCatiaPropertiesList(CATListValKDNCatiaProperties* pCatiaPropertiesList) const
{
  if (!pCatiaPropertiesList) KDN_RETURN_FAIL;
  *pCatiaPropertiesList = m_CatiaPropertiesList;
  KDN_RETURN_OK;
}

void KDNDialogObjContainer::SetMissingSurplusInstancenames(const CATListValCATUnicodeString& MissingSurplusInstanceNames)
{
  m_MissingSurplusInstanceNames = MissingSurplusInstanceNames;
}

// Returned by value, so changing the result does not change this container; a new list has to be
// set to do that.
CATListValCATUnicodeString KDNDialogObjContainer::GetMissingSurplusInstancenames() const
{
  return m_MissingSurplusInstanceNames;
}

// ToXml writes these in an element of their own, after the attributes, and leaves the element out
// when the list is empty.
void KDNDialogObjContainer::SetCatalogPartIdentifiersList(const CATListValCATUnicodeString& CatalogPartIdentifiers)
{
  m_CatalogPartIdentifiers = CatalogPartIdentifiers;
}

CATListValCATUnicodeString KDNDialogObjContainer::GetCatalogPartIdentifiersList() const
{
  return m_CatalogPartIdentifiers;
}

// Written right after the part identifiers in a separate element. The two lists need not have the
// same length and are not matched by index.
void KDNDialogObjContainer::SetCatalogCadIdentifiersList(const CATListValCATUnicodeString& CatalogCadIdentifiers)
{
  m_CatalogCadIdentifiers = CatalogCadIdentifiers;
}

CATListValCATUnicodeString KDNDialogObjContainer::GetCatalogCadIdentifiersList() const
{
  return m_CatalogCadIdentifiers;
}

// A non-empty string takes the place of everything else in ToXml. Setting an empty one makes ToXml
// build the XML from the lists again.
void KDNDialogObjContainer::SetDialogString(const CATUnicodeString& usDialogString) { m_usDialogString = usDialogString; }

CATUnicodeString KDNDialogObjContainer::GetDialogString() const { return m_usDialogString; }

// ---- relation ends ----

HRESULT KDNDialogObjContainer::SetCreateRelationInfo(const CATUnicodeString& usLeftRelationClass,
                                                     const CATUnicodeString& usLeftRelationship,
                                                     const CATUnicodeString& usRightRelationClass,
                                                     const CATUnicodeString& usRightRelationship)
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::SetCreateRelationInfo");
  // All four parts are needed to describe both ends. The test runs before the first assignment, so
  // a refused call keeps the former ends, and the trace shows which part was empty.
  if (usLeftRelationClass.IsNull() || usLeftRelationship.IsNull() || usRightRelationClass.IsNull() ||
      usRightRelationship.IsNull()) {
    KDN_TRACE("empty relation end: '", usLeftRelationClass, "' '", usLeftRelationship, "' '", usRightRelationClass,
              "' '", usRightRelationship, "'");
    KDN_RETURN_FAIL;
  }
  m_usLeftRelationClass = usLeftRelationClass;
  m_usLeftRelationship = usLeftRelationship;
  m_usRightRelationClass = usRightRelationClass;
  m_usRightRelationship = usRightRelationship;
  KDN_RETURN_OK;
}

// Returns four pairs, each made of an attribute name looked up in the schema and the value stored
// by SetCreateRelationInfo. The stored values are not tested: if they were never set, the names
// come back with empty values and a success code.
HRESULT KDNDialogObjContainer::GetCreateRelationInfo(
    CATUnicodeString* pusLeftClassAttrName, CATUnicodeString* pusLeftClass, CATUnicodeString* pusLeftRelationshipAttrName,
    CATUnicodeString* pusLeftRelationship, CATUnicodeString* pusRightClassAttrName, CATUnicodeString* pusRightClass,
    CATUnicodeString* pusRightRelationshipAttrName, CATUnicodeString* pusRightRelationship) const
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::GetCreateRelationInfo");
  // Eight outputs are checked at once before the first is written. A schema lookup that fails
  // later still leaves the earlier outputs filled, so they count only after success.
  if (!pusLeftClassAttrName || !pusLeftClass || !pusLeftRelationshipAttrName || !pusLeftRelationship ||
      !pusRightClassAttrName || !pusRightClass || !pusRightRelationshipAttrName || !pusRightRelationship)
    KDN_RETURN_FAIL;

  HRESULT hr = KDNSchemaUtil::GetLeftRelationClassAttribute(pusLeftClassAttrName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationClassAttribute");
  *pusLeftClass = m_usLeftRelationClass;
  hr = KDNSchemaUtil::GetLeftRelationshipAttr(pusLeftRelationshipAttrName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationshipAttr");
  *pusLeftRelationship = m_usLeftRelationship;
  hr = KDNSchemaUtil::GetRightRelationClassAttribute(pusRightClassAttrName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRightRelationClassAttribute");
  *pusRightClass = m_usRightRelationClass;
  hr = KDNSchemaUtil::GetRightRelationshipAttr(pusRightRelationshipAttrName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRightRelationshipAttr");
  *pusRightRelationship = m_usRightRelationship;
  KDN_RETURN_OK;
}

// Hands out the same stored ends as GetCreateRelationInfo, so there is no separate setter for this
// case, and a change in that method acts here as well.
HRESULT KDNDialogObjContainer::GetRelatePartToFileInfo(
    CATUnicodeString* pusLeftClassAttrName, CATUnicodeString* pusLeftClass, CATUnicodeString* pusLeftRelationshipAttrName,
    CATUnicodeString* pusLeftRelationship, CATUnicodeString* pusRightClassAttrName, CATUnicodeString* pusRightClass,
    CATUnicodeString* pusRightRelationshipAttrName, CATUnicodeString* pusRightRelationship) const
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::GetRelatePartToFileInfo");
  return GetCreateRelationInfo(pusLeftClassAttrName, pusLeftClass, pusLeftRelationshipAttrName, pusLeftRelationship,
                               pusRightClassAttrName, pusRightClass, pusRightRelationshipAttrName,
                               pusRightRelationship);
}

// ---- attributes ----

HRESULT KDNDialogObjContainer::AddStringAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::AddStringAttribute");
  // Name and value are appended together to keep the lists parallel. A name is not looked up
  // first: adding it twice gives two entries, and ToXml writes both. These entries are separate
  // from the attribute names list, so GetAttributeValueByName does not find them.
  m_StringAttrNames.Append(usName);
  m_StringAttrValues.Append(usValue);
  KDN_CHECK_ASSERT(m_StringAttrNames.Size() == m_StringAttrValues.Size());
  KDN_RETURN_OK;
}

HRESULT KDNDialogObjContainer::GetStringAttributes(CATListValCATUnicodeString* pNames,
                                                   CATListValCATUnicodeString* pValues) const
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::GetStringAttributes");
  KDN_CHECK_ASSERT(pNames != NULL);
  KDN_CHECK_ASSERT(pValues != NULL);
  KDN_CHECK_ASSERT(m_StringAttrNames.Size() == m_StringAttrValues.Size());
  // The outputs are emptied only after all checks, then filled, so the caller gets exactly the
  // stored pairs and nothing from an earlier use.
  pNames->RemoveAll();
  pValues->RemoveAll();
  pNames->Append(m_StringAttrNames);
  pValues->Append(m_StringAttrValues);
  KDN_RETURN_OK;
}

// Returns the first non-empty value stored under the name. With the names A, A and the values ""
// and "x" it skips the first entry and gives "x". If the name is missing or has only empty values,
// the output is emptied and the call fails, so the caller cannot tell the two cases apart.
HRESULT KDNDialogObjContainer::GetAttributeValueByName(const CATUnicodeString& usName,
                                                       CATUnicodeString* pusValue) const
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::GetAttributeValueByName");
  KDN_CHECK_ASSERT(pusValue != NULL);
  // Empty lists break a precondition and are not treated as a name that was not found. The output
  // has not been emptied at this point.
  KDN_CHECK_ASSERT(m_usAttributeNamesList.Size() > 0);
  KDN_CHECK_ASSERT(m_usAttributeValuesList.Size() > 0);
  KDN_CHECK_ASSERT(m_usAttributeNamesList.Size() == m_usAttributeValuesList.Size());
  for (int i = 1; i <= m_usAttributeNamesList.Size(); i++) {
    if (m_usAttributeNamesList[i] != usName) continue;
    const KDNAttributeValuesContainer* pContainer = m_usAttributeValuesList[i];
    KDN_CHECK_ASSERT(pContainer != NULL);
    CATUnicodeString usValue;
    // Reads the single string without asking for the shape of the container. An attribute that
    // holds only a value list therefore looks empty here and is passed over.
    HRESULT hr = pContainer->GetAttributeValue(&usValue);
    KDN_CHECK_HR(hr, "pContainer->GetAttributeValue");
    if (!usValue.IsNull()) {
      *pusValue = usValue;
      KDN_RETURN_OK;
    }
  }
  pusValue->Reset();
  KDN_RETURN_FAIL;
}

// Appends to the caller's string in a fixed order: value containers, string attributes, part
// identifiers, CAD identifiers. A failure partway leaves the pieces written so far in the string,
// which must then be dropped.
HRESULT KDNDialogObjContainer::ToXml(CATUnicodeString* pusXmlString, const CATBoolean& bWithDialogTag) const
{
  KDN_DEBUG_SCOPE("KDNDialogObjContainer::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;

  // A ready-made dialog string is taken over as it is, without escaping and without regard to
  // bWithDialogTag. It must therefore be valid XML and bring its own enclosing tag if one is
  // needed.
  if (!m_usDialogString.IsNull()) {
    usXml += m_usDialogString;
    KDN_RETURN_OK;
  }

  // Written before it is known whether anything follows, so a container without data gives an
  // empty dialog element, whereas KDNDialogAttributeList::ToXml writes none for an empty list.
  if (bWithDialogTag) usXml += "<d>";

  KDNDialogAttributeList DialogAttributes;
  // The temporary list lends its size check and its writer to this class. If names and values
  // differ in number, the call fails here; two empty lists pass and write nothing.
  HRESULT hr = DialogAttributes.SetList(m_usAttributeNamesList, m_usAttributeValuesList);
  KDN_CHECK_HR(hr, "DialogAttributes.SetList");
  // FALSE because the enclosing tag is handled in this method. With TRUE a second dialog element
  // would be nested inside the first, holding only part of the attributes.
  hr = DialogAttributes.ToXml(&usXml, FALSE);
  KDN_CHECK_HR(hr, "DialogAttributes.ToXml");

  CATListValCATUnicodeString Names, Values;
  hr = GetStringAttributes(&Names, &Values);
  KDN_CHECK_HR(hr, "GetStringAttributes");
  // String attributes go out as plain elements without type or embedding. An attribute present
  // both here and in the value containers is written twice, as the two sources are not compared.
  for (int i = 1; i <= Names.Size(); i++) {
    usXml += "<a";
    hr = KDNContainerXml::AppendAttribute("name", Names[i], &usXml);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXml += ">";
    // Treated like a single value of KDNDialogAttributeList: the ends are stripped first and the
    // rest escaped, so " 5 " is written as "5".
    hr = KDNContainerXml::AppendText(KDNContainerXml::StripDialogValue(Names[i], Values[i]), &usXml);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXml += "</a>";
  }

  // The tag names are literals written without escaping; only the identifiers pass through it.
  hr = AppendIdentifiers("CatalogPartIdentifiers", m_CatalogPartIdentifiers, &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
  hr = AppendIdentifiers("CatalogCadIdentifiers", m_CatalogCadIdentifiers, &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");

  // Closed after the identifiers so that they lie inside the same dialog element as the
  // attributes. The condition must match the one at the opening tag.
  if (bWithDialogTag) usXml += "</d>";
  KDN_RETURN_OK;
}
