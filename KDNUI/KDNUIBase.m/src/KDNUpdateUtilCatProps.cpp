// The CATIA properties of a product that changed since its load, written
// with their current values into the attribute form of the update dialog.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATRawCollint.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNUpdateUtil.h"

namespace {

// The CATIA properties the update dialog shows, with the session attribute
// that names the PDM attribute each one maps to.
struct CatPropMapping {
  // A function pointer rather than a string, so the property name is asked for at comparison time
  // and not while this static table is being initialised.
  CATUnicodeString (*pPropertyName)();
  KDNPdmSessionStringAttr Attribute;
};
// The table is searched from the top and the first match wins, so a property name should appear
// once. A property missing here is reported as not valid, apart from the part number, which
// TransformCatiaPropertyNames handles itself.
const CatPropMapping kCatPropMappings[] = {
    {&KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr, PDMSESSION_STRINGATTR_BOMINSTNAME},
    {&KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr, PDMSESSION_STRINGATTR_INSTANCEDESCRIPTION},
    {&KDNPdmSessionUtil::GetNomenclatureAttr, PDMSESSION_STRINGATTR_NOMENCLATURE},
    {&KDNPdmSessionUtil::GetDefinitionAttr, PDMSESSION_STRINGATTR_DEFINITION},
    {&KDNPdmSessionUtil::GetRevisionAttr, PDMSESSION_STRINGATTR_REVISION},
    {&KDNPdmSessionUtil::GetDescriptionReferenceAttr, PDMSESSION_STRINGATTR_REFERENCEDESCRIPTION},
};

// Whether the load registry marks the part number as a multishape node
// ("true" in any letter case).
bool CatPropIsMultishapeReference(const CATUnicodeString& usPartNumber) {
  // An empty part number counts as not multishape, without asking the registry.
  if (usPartNumber.GetLengthInChar() == 0) return false;
  CATUnicodeString usValue;
  const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(usPartNumber, "Multishape_IsMultishapeNode", &usValue, TRUE);
  // A failed lookup is an accepted outcome: the error is cleared and the part number is treated as
  // not multishape, so the caller then asks for the part number reset.
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && usValue.Compare("true") != 0;
}

}  // namespace

// Fills two lists that run parallel to the input: the PDM attribute name and a flag, 1 for found
// and 0 for not. An unknown property or a failed session lookup does not fail the call; it shows
// up as a 0 flag with an empty name.
HRESULT KDNUpdateUtil::TransformCatiaPropertyNames(const CATListValCATUnicodeString& KdnInfoCatPropNames,
                                                   CATListValCATUnicodeString* pAttributeCatPropNames,
                                                   CATRawCollint* pFoundAttrName) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::TransformCatiaPropertyNames");
  KDN_CHECK_ASSERT(pAttributeCatPropNames != NULL);
  KDN_CHECK_ASSERT(pFoundAttrName != NULL);
  // Both outputs are emptied before the input is read, so the input list must not be the same
  // object as the output list.
  pAttributeCatPropNames->RemoveAll();
  pFoundAttrName->RemoveAll();
  const CATUnicodeString usPartNumberProperty = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  // CATIA lists count from 1, here and in the loops below.
  for (int i = 1; i <= KdnInfoCatPropNames.Size(); i++) {
    const CATUnicodeString& usPropertyName = KdnInfoCatPropNames[i];
    CATUnicodeString usAttributeName;
    int iFound = 0;
    bool bKnown = false;
    for (const CatPropMapping& Mapping : kCatPropMappings) {
      if (usPropertyName != Mapping.pPropertyName()) continue;
      bKnown = true;
      const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttrValue(Mapping.Attribute, &usAttributeName, TRUE);
      if (SUCCEEDED(hr)) {
        // The flag follows the success of the lookup and not the content of the name it returned.
        iFound = 1;
      } else {
        KDNErrorUtil::ForgetError(hr);
        // Whatever the failed lookup may have left in the name is discarded, so a 0 flag goes with
        // an empty name.
        usAttributeName = "";
        KDN_TRACE("did not find attribute name for ", usPropertyName);
      }
      break;
    }
    // The part number has no row in the table. It is flagged as found although its attribute name
    // stays empty, so a flag of 1 does not by itself promise a usable name.
    if (!bKnown && usPropertyName == usPartNumberProperty) {
      KDN_TRACE("CATIA part number attribute has changed -> ignoring it");
      bKnown = true;
      iFound = 1;
    }
    if (!bKnown) KDN_TRACE("property name [", usPropertyName, "] not valid");
    // Appending happens for unknown properties too, which keeps index i valid across the lists.
    // For the input nomenclature, an unknown name and the part number, the flags become 1, 0, 1
    // and just the first entry carries an attribute name.
    pFoundAttrName->Append(iFound);
    pAttributeCatPropNames->Append(usAttributeName);
  }
  KDN_CHECK_ASSERT(KdnInfoCatPropNames.Size() == pAttributeCatPropNames->Size());
  KDN_CHECK_ASSERT(pAttributeCatPropNames->Size() == pFoundAttrName->Size());
  KDN_RETURN_OK;
}

// Collects the changed properties from the instance or the reference, depending on the kind of
// node, translates their names and sets the matching form fields. Having no changes, changes that
// belong to another node, or a property without a field in the form all end in success.
HRESULT KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog(const CATIProduct_var& spIProductToBeChecked,
                                                          const KDNIPdmNode_var& spIPdmNode,
                                                          KDNFormAttrListCont* pUpdItemDlgAttrListCont) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog");
  KDN_CHECK_VAR(spIProductToBeChecked);
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pUpdItemDlgAttrListCont != NULL);

  KDNChangedCatiaPropertiesInfo ChangedProperties;
  // Building the handle asks the node for the object interface; an empty handle is how a relation
  // node is recognised.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  if (!spIPdmObjNode) {
    // A relation node: the product's instance.
    const HRESULT hr = KDNPsnTreeUtil::GetChangedInstanceProperties(spIProductToBeChecked, &ChangedProperties, TRUE,
                                                                    FALSE, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetChangedInstanceProperties");
  } else {
    // An object node: the product's reference. A multishape reference keeps
    // its part number.
    const CATUnicodeString usPartNumber = spIProductToBeChecked->GetPartNumber();
    // The flag is the inverse of the multishape answer: a part number marked "true" in the
    // registry gives FALSE, anything else, including a failed lookup, gives TRUE.
    const unsigned char bResetCadPartNumberIfChanged = CatPropIsMultishapeReference(usPartNumber) ? FALSE : TRUE;
    const HRESULT hr = KDNPsnTreeUtil::GetChangedReferenceProperties(spIProductToBeChecked, &ChangedProperties, FALSE,
                                                                     NULL, bResetCadPartNumberIfChanged, TRUE);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetChangedReferenceProperties");
  }
  if (!ChangedProperties.ChangedPropertiesExist()) KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNodeOfChangedProps;
  HRESULT hr = ChangedProperties.GetPdmProdStrucNode(&spIPdmNodeOfChangedProps);
  KDN_CHECK_HR(hr, "ChangedProperties.GetPdmProdStrucNode");
  // The product's changes can belong to a different node than the one the dialog is open for.
  // Writing them would put another node's values into this form, so the form is left untouched.
  if (!(spIPdmNode == spIPdmNodeOfChangedProps)) {
    KDN_TRACE("spIPdmNode != spIPdmNodeOfChangedProps");
    KDN_RETURN_OK;
  }

  CATListValCATUnicodeString PropertyNames, PropertyValues, AttributeNames;
  hr = ChangedProperties.GetChangedCatiaProperties(&PropertyNames, &PropertyValues);
  KDN_CHECK_HR(hr, "ChangedProperties.GetChangedCatiaProperties");
  CATRawCollint Found;
  hr = TransformCatiaPropertyNames(PropertyNames, &AttributeNames, &Found);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::TransformCatiaPropertyNames");

  // TransformCatiaPropertyNames guarantees that names and flags have equal length, but it does not
  // see the values; the second bound keeps the index inside that list as well.
  for (int i = 1; i <= AttributeNames.Size() && i <= PropertyValues.Size(); i++) {
    if (Found[i] != 1) continue;
    const CATUnicodeString& usAttributeName = AttributeNames[i];
    KDNDialogElementContainer* pField = NULL;
    hr = pUpdItemDlgAttrListCont->GetSingleValueDialogElementPtr(usAttributeName, &pField);
    // A form without this attribute is normal, so the error is cleared before the result is judged
    // and the loop goes on with the next property.
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !pField) {
      KDN_TRACE("CATIA property [", usAttributeName, "] not found.");
      continue;
    }
    if (pField->IsSingleValue()) {
      hr = pField->SetValue(PropertyValues[i], TRUE, FALSE);
      // Fields set in earlier rounds keep their new values when a later one fails; nothing is
      // rolled back.
      KDN_CHECK_HR(hr, "pField->SetValue");
    } else if (pField->IsValueSet()) {
      // A value list field takes a list, so the one changed value is wrapped in a list with a
      // single entry.
      CATListValCATUnicodeString Values;
      Values.Append(PropertyValues[i]);
      hr = pField->SetValueSet(Values, TRUE);
      KDN_CHECK_HR(hr, "pField->SetValueSet");
    } else {
      KDN_TRACE("CATIA property [", usAttributeName, "] is neither a simple string widget ",
                "nor a value list widget -> skipping attribute.");
    }
  }
  KDN_RETURN_OK;
}
