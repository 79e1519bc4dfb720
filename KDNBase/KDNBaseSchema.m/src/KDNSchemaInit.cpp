// The reader of the schema record: the frame, the identity and the element
// collections that end the reading.

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "KDNBoundingBoxAttributes.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemaXmlUtil.h"

HRESULT KDNSchema::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchema::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);

  // The one element list of the whole reading: every collection of container
  // elements empties and refills it.
  CATListValCATBaseUnknown_var Elements;
  // Every group returns its failure with the error already set.
  HRESULT hr = InitIdentity(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitExchangeFolderAndPrograms(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitSessionAndLoadingSwitches(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitStructureCheckAndUpdateSwitches(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitQueryDialogSettings(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitUpdateDialogAndSyncToBom(spIDOMElement, &Elements);
  if (SUCCEEDED(hr)) hr = InitNameLists(spIDOMElement, &Elements);
  if (SUCCEEDED(hr)) hr = InitAttributeNames(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitStandardPartsNodeBehaviourAndWindows(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitDialogGeometry(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitDuplicateStructureAndDialogs(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitPartClassesAndFileTypes(spIDOMElement, &Elements);
  if (SUCCEEDED(hr)) hr = InitUserDefinedPropertiesAndRevise(spIDOMElement, &Elements);
  if (SUCCEEDED(hr)) hr = InitDateFormatsDataSourcesAndPdmTrees(spIDOMElement);
  if (SUCCEEDED(hr)) hr = InitTemplatesAndParallelRequests(spIDOMElement);
  if (SUCCEEDED(hr)) {
    InitNameValueTables(spIDOMElement);  // failures there are only traced
    hr = InitElementCollections(spIDOMElement);
  }
  return hr;
}

HRESULT KDNSchema::InitIdentity(const CATIDOMElement_var& spIDOMElement) {
  HRESULT hr = spIDOMElement->GetAttribute("system", m_usSystem);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute system");
  if (m_usSystem == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "system");
  hr = spIDOMElement->GetAttribute("customization", m_usCustomization);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute customization");
  if (m_usCustomization == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "customization");
  hr = spIDOMElement->GetAttribute("serverConfig", m_usServerConfig);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute serverConfig");
  hr = spIDOMElement->GetAttribute("dynDlgServerMethod", m_usDynDlgServerMethod);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute dynDlgServerMethod");
  hr = spIDOMElement->GetAttribute("UseBomPartStructure", m_usUseBomPartStructure);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute UseBomPartStructure");

  // Published before anything else is read: from here on this record is the
  // current schema.
  hr = KDNGlobVarsUtil::SetPdmSystem(m_usSystem);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetPdmSystem");
  hr = KDNGlobVarsUtil::SetPdmCustomization(m_usCustomization);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetPdmCustomization");
  hr = KDNGlobVarsUtil::SetPdmServerConfig(m_usServerConfig);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetPdmServerConfig");
  hr = KDNSchemaUtil::SetSchemaPtr(this);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::SetSchemaPtr");

  CATUnicodeString usSchemaNlsDisplayName;
  hr = spIDOMElement->GetAttribute("displayName", usSchemaNlsDisplayName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute displayName");
  if (usSchemaNlsDisplayName == "")
    return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "displayName");
  m_usSchemaNlsCatalogName = CATUnicodeString("KDNSchemaDisplayNames_") + m_usSystem + "_" + m_usCustomization;
  m_usSystemDisplayName = CATMsgCatalog::BuildMessage(m_usSchemaNlsCatalogName, usSchemaNlsDisplayName);
  KDN_TRACE_LINE("KDNSchema::InitFromElement -> system:'", m_usSystem, "', customization:'", m_usCustomization,
                 "', serverConfig:'", m_usServerConfig, "' -> NLS file name:'", m_usSchemaNlsCatalogName,
                 "', display name:'", m_usSystemDisplayName, "'");

  hr = spIDOMElement->GetAttribute("visibleLength", m_usSystemVisibleLength);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute visibleLength");
  hr = spIDOMElement->GetAttribute("allowedLength", m_usSystemAllowedLength);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute allowedLength");
  KDN_RETURN_OK;
}

HRESULT KDNSchema::InitElementCollections(const CATIDOMElement_var& spIDOMElement) {
  const unsigned char bOnlyDirectChildren = 0;
  HRESULT hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "object", &m_ListOfObjects, m_pObjectsHt.get(),
                                                      KDNSchemaObject::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement object");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "relation", &m_ListOfRelations, NULL,
                                               KDNSchemaRelation::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement relation");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "attribute", NULL, m_pAttributesHt.get(),
                                               KDNSchemaAttribute::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement attribute");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "kdnAttribute", &m_ListOfKdnAttributes, NULL,
                                               KDNSchemaAttribute::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement kdnAttribute");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "form", &m_ListOfForms, NULL,
                                               KDNSchemaForm::CreateObject, bOnlyDirectChildren);
  KDN_CHECK_HR(hr, "ParseRecurringElement form");
  for (int i = 1; i <= m_ListOfForms.Size(); i++) {
    KDNSchemaForm* pForm = static_cast<KDNSchemaForm*>(m_ListOfForms[i]);
    if (pForm) pForm->SetContext(GetSystem());
  }
  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "boundingBoxAttributes", &m_pBoundingBoxAttributes,
                                      KDNBoundingBoxAttributes::CreateObject);
  KDN_CHECK_HR(hr, "ParseElement boundingBoxAttributes");
  KDN_RETURN_OK;
}
