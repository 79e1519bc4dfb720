// The schema manager: finding and reading the schema file, and linking the
// form attributes of the schema's forms to their attribute definitions.

#include "KDNSchemaManager.h"


#include "CATErrorMacros.h"
#include "CATGetFilePathFromOfficialVariable.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemata.h"

KDNSchemaManager GlobalSchemaManager;

namespace {

const char* const kSchemaFileVariable = "KDN_SCHEMA_FILE";
const char* const kReffilesPathVariable = "CATReffilesPath";
const char* const kSchemaFileName = "KDNSchema.xml";

}  // namespace

KDNSchemaManager::~KDNSchemaManager() { Empty(); }

void KDNSchemaManager::Empty() {
  // The schemata tell the schema settings access to forget their schema
  // before they free it; the manager holds none while they go.
  KDNSchemata* pSchemata = m_pSchemata;
  m_pSchemata = nullptr;
  delete pSchemata;
}

KDNSchemata* KDNSchemaManager::GetSchemataPtr() {
  if (m_pSchemata) return m_pSchemata;
  KDN_DEBUG_SCOPE("KDNSchemaManager::GetSchemataPtr");

  CATUnicodeString usPathToSchemaFile;
  KDNEnvVarUtil::GetOptionalEnvVarValue(kSchemaFileVariable, &usPathToSchemaFile);
  if (usPathToSchemaFile.GetLengthInChar() == 0) {
    char acFullPath[4096] = {0};
    if (CATGetFilePathFromOfficialVariable(kReffilesPathVariable, kSchemaFileName, acFullPath, sizeof acFullPath) == 0)
      usPathToSchemaFile = acFullPath;
  }
  KDN_CHECK_ASSERT_THROW(usPathToSchemaFile != "");

  HRESULT hr = InitFromFile(usPathToSchemaFile);
  KDN_CHECK_HR_THROW(hr, "InitFromFile");
  KDN_CHECK_ASSERT_THROW(m_pSchemata != NULL);
  return m_pSchemata;
}

KDNSchema* KDNSchemaManager::GetCurrentSchemaPtr() {
  KDN_DEBUG_SCOPE("KDNSchemaManager::GetCurrentSchemaPtr");
  KDNSchemata* pSchemata = GetSchemataPtr();
  KDNSchema* pSchema = NULL;
  HRESULT hr = pSchemata->GetSchemaPtr(&pSchema);
  KDN_CHECK_HR_THROW(hr, "pSchemata->GetSchemaPtr");
  return pSchema;
}

HRESULT KDNSchemaManager::InitFromFile(const CATUnicodeString& usPath) {
  KDN_DEBUG_SCOPE("KDNSchemaManager::InitFromFile");
  Empty();

  unsigned char bExists = 0;
  HRESULT hrExists = KDNFileUtil::FileExists(usPath, &bExists);
  KDN_CHECK_HR(hrExists, "KDNFileUtil::FileExists");
  if (!bExists) {
    KDN_TRACE_LINE("The file ", usPath, " does not exist.");
    KDN_RETURN_ERROR(KDNMessageUtil::FileDoesNotExist(usPath));
  }

  CATIXMLDOMDocumentBuilder_var spIBuilder;
  HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIBuilder);
  KDN_CHECK_HR(hr, "CreateCATIXMLDOMDocumentBuilder");
  KDN_CHECK_ASSERT(spIBuilder != NULL_var);

  CATListValCATUnicodeString OptionNames, OptionValues;
  CATIDOMDocument_var spIDOMDocument;
  hr = spIBuilder->Parse(usPath, spIDOMDocument, OptionNames, OptionValues, NULL_var, NULL_var);
  KDN_CHECK_HR(hr, "spIBuilder->Parse");
  KDN_CHECK_ASSERT(spIDOMDocument!=NULL_var);
  CATIDOMElement_var spIDOMRootElement;
  hr = spIDOMDocument->GetDocumentElement(spIDOMRootElement);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMRootElement);

  // Stored before they read anything: while the schema is read, its reader
  // and the readers of its objects reach these schemata through the global
  // manager instead of starting a second read.
  m_pSchemata = static_cast<KDNSchemata*>(KDNSchemata::CreateObject());
  KDN_CHECK_ASSERT(m_pSchemata != NULL);
  m_pSchemata->InitFromElement(spIDOMRootElement);

  KDNSchema* pSchema = NULL;
  m_pSchemata->GetSchemaPtr(&pSchema);
  if (!pSchema && m_pSchemata->GetSchemaElementCount() > 1)
    KDN_RETURN_ERROR(KDNMessageUtil::SchemaInitError(m_pSchemata->GetSchemaInitErrorString()));
  KDN_CHECK_ASSERT(pSchema != NULL);

  hr = LinkFormsOfSchema(*pSchema);
  if (FAILED(hr)) {
    // A schema whose reading stopped half way is current as far as it was
    // read, and its forms miss what the reading never came to: the error
    // that stopped the reading is the cause to report.
    if (CATError* pInitError = m_pSchemata->GetSchemaInitError()) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_ERROR(pInitError);
    }
    return hr;
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaManager::LinkFormsOfSchema(KDNSchema& rSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaManager::LinkFormsOfSchema");
  KDNSchema* pSchema = &rSchema;

  KDNSchemaForm* pLoginForm = NULL;
  HRESULT hr = pSchema->GetLoginFormPtr(&pLoginForm);
  if (FAILED(hr)) return hr;
  KDN_CHECK_ASSERT(pLoginForm != NULL);
  hr = SetAllFormAttributeDefaultValues(rSchema, pLoginForm);
  KDN_CHECK_HR(hr, "SetAllFormAttributeDefaultValues");

  KDNSchemaForm* pPdmSessionConfigForm = NULL;
  hr = pSchema->GetPdmSessionConfigFormPtr(&pPdmSessionConfigForm);
  if (FAILED(hr)) return hr;
  KDN_CHECK_ASSERT(pPdmSessionConfigForm != NULL);
  hr = SetAllFormAttributeDefaultValues(rSchema, pPdmSessionConfigForm);
  KDN_CHECK_HR(hr, "SetAllFormAttributeDefaultValues");

  const char* const OptionalForms[] = {"UpdateRelationToVersion", "ExpandLevelsDialog", "SelectChildNodes"};
  for (const char* pcFormName : OptionalForms) {
    KDNSchemaForm* pForm = NULL;
    if (FAILED(pSchema->GetFormPtr(pcFormName, &pForm)) || !pForm) continue;
    hr = SetAllFormAttributeDefaultValues(rSchema, pForm);
    KDN_CHECK_HR(hr, "SetAllFormAttributeDefaultValues");
  }

  for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pSchemaObj = NULL;
    hr = pSchema->GetObjectPtr(i, &pSchemaObj);
    KDN_CHECK_HR(hr, "pSchema->GetObjectPtr");
    KDN_CHECK_ASSERT(pSchemaObj != NULL);
    for (int j = 1; j <= pSchemaObj->GetFormCount(); j++) {
      KDNSchemaForm* pObjectForm = NULL;
      hr = pSchemaObj->GetFormPtr(j, &pObjectForm);
      KDN_CHECK_HR(hr, "pSchemaObj->GetFormPtr");
      KDN_CHECK_ASSERT(pObjectForm != NULL);
      hr = SetAllFormAttributeDefaultValues(rSchema, pObjectForm);
      KDN_CHECK_HR(hr, "SetAllFormAttributeDefaultValues");
    }
  }

  for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
    KDNSchemaRelation* pSchemaRel = NULL;
    hr = pSchema->GetRelationPtr(i, &pSchemaRel);
    KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
    KDN_CHECK_ASSERT(pSchemaRel);
    for (int j = 1; j <= pSchemaRel->GetFormCount(); j++) {
      KDNSchemaForm* pRelationForm = NULL;
      hr = pSchemaRel->GetFormPtr(j, &pRelationForm);
      KDN_CHECK_HR(hr, "pSchemaRel->GetFormPtr");
      KDN_CHECK_ASSERT(pRelationForm != NULL);
      hr = SetAllFormAttributeDefaultValues(rSchema, pRelationForm);
      KDN_CHECK_HR(hr, "SetAllFormAttributeDefaultValues");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaManager::SetAllFormAttributeDefaultValues(KDNSchema& rSchema, KDNSchemaForm* pForm) {
  KDN_DEBUG_SCOPE("KDNSchemaManager::SetAllFormAttributeDefaultValues");
  KDN_CHECK_ASSERT(pForm != NULL);
  for (int i = 1; i <= pForm->GetFormElementCount(); i++) {
    KDNSchemaFormElement* pFormElement = NULL;
    HRESULT hr = pForm->GetFormElementPtr(i, &pFormElement);
    KDN_CHECK_HR(hr, "pForm->GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement);
    hr = SetFormAttributeDefaultValues(rSchema, pFormElement);
    KDN_CHECK_HR(hr, "SetFormAttributeDefaultValues");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaManager::SetFormAttributeDefaultValues(KDNSchema& rSchema, KDNSchemaFormElement* pFormElement) {
  KDN_DEBUG_SCOPE("KDNSchemaManager::SetFormAttributeDefaultValues");
  KDN_CHECK_ASSERT(pFormElement != NULL);

  if (pFormElement->IsFrame()) {
    KDNSchemaFormFrame* pFormFrame = NULL;
    HRESULT hr = pFormElement->GetFrameElement(&pFormFrame);
    KDN_CHECK_HR(hr, "pFormElement->GetFrameElement");
    KDN_CHECK_ASSERT(pFormFrame != NULL);
    for (int i = 1; i <= pFormFrame->GetFormElementCount(); i++) {
      KDNSchemaFormElement* pFrameElement = NULL;
      hr = pFormFrame->GetFormElementPtr(i, &pFrameElement);
      KDN_CHECK_HR(hr, "pFormFrame->GetFormElementPtr");
      KDN_CHECK_ASSERT(pFrameElement);
      hr = SetFormAttributeDefaultValues(rSchema, pFrameElement);
      KDN_CHECK_HR(hr, "SetFormAttributeDefaultValues");
    }
    KDN_RETURN_OK;
  }

  if (pFormElement->IsAttribute()) {
    KDNSchemaFormAttr* pFormAttr = NULL;
    HRESULT hr = pFormElement->GetAttributeElement(&pFormAttr);
    KDN_CHECK_HR(hr, "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr);
    const CATUnicodeString& usAttributeName = pFormAttr->GetName();
    if (usAttributeName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn("formAttribute", "", "name");
    // A form attribute without a schema definition keeps no defaults.
    KDNSchemaAttribute* pAttribute = NULL;
    if (SUCCEEDED(rSchema.GetAttributePtr(usAttributeName, &pAttribute))) pFormAttr->SetDefaultAttrValuesPtr(pAttribute);
    KDN_RETURN_OK;
  }

  if (pFormElement->IsKdnAttribute()) {
    KDNSchemaFormAttr* pFormAttr = NULL;
    HRESULT hr = pFormElement->GetAttributeElement(&pFormAttr);
    KDN_CHECK_HR(hr, "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr);
    const CATUnicodeString& usAttributeName = pFormAttr->GetName();
    if (usAttributeName == "")
      return KDNSchemaElementUtil::RequiredValueMissingReturn("kdnFormAttribute", "", "name");
    KDNSchemaAttribute* pKdnAttribute = NULL;
    hr = rSchema.GetKdnAttributePtr(usAttributeName, &pKdnAttribute);
    if (FAILED(hr) || !pKdnAttribute) {
      KDN_TRACE_LINE("No KDN attribute default values for attribute \"", usAttributeName, "\".");
      // A missing definition is the lookup's missing-element error for the name.
      KDN_CHECK_HR(hr, "rSchema.GetKdnAttributePtr");
      KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usAttributeName));
    }
    pFormAttr->SetDefaultKdnAttrValuesPtr(pKdnAttribute);
    KDN_RETURN_OK;
  }
  // "cusAttr" and any other tag: nothing to link.
  KDN_RETURN_OK;
}
