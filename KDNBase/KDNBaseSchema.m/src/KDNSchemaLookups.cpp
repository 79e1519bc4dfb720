// The schema record's element lookups: by name, by position, by file
// extension, the forms with fixed names and the single elements.
//
// Names compare exactly (letter case included, no trimming). Lookups by name
// and position set their out-pointer to null before they search, so a failed
// search leaves null there; every out-pointer is checked.

#include "KDNBoundingBoxAttributes.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSessionSettings.h"

namespace {

// The element filed under usName in the name table (null when the table
// holds no such name).
HRESULT FindInNameTable(const CATHashTabKDNHashTableSchemaElementBasePtrValue* pNameTable,
                        const CATUnicodeString& usName, bool* pbFound, KDNSchemaElementBase** ppElement) {
  KDN_DEBUG_SCOPE("KDNSchema::FindInNameTable");
  *pbFound = false;
  *ppElement = NULL;
  if (!pNameTable) KDN_RETURN_OK;
  KDNHashTableValue* pValue = NULL;
  if (FAILED(KDNHashTableUtil::Find(usName, pNameTable, &pValue, 1)) || !pValue) KDN_RETURN_OK;
  *pbFound = true;
  KDNHashTableSchemaElementBasePtrValue* pElementValue = dynamic_cast<KDNHashTableSchemaElementBasePtrValue*>(pValue);
  KDN_CHECK_ASSERT(pElementValue != NULL);
  *ppElement = pElementValue->GetValue();
  KDN_RETURN_OK;
}

}  // namespace

// ---- by name ------------------------------------------------------------------------------

HRESULT KDNSchema::FindObjectPtr(const CATUnicodeString& usName, KDNSchemaObject** ppObject) const {
  if (!ppObject) KDN_RETURN_FAIL;
  *ppObject = NULL;
  bool bFound = false;
  KDNSchemaElementBase* pElement = NULL;
  if (FAILED(FindInNameTable(m_pObjectsHt.get(), usName, &bFound, &pElement))) KDN_RETURN_FAIL;
  if (!bFound || !pElement) {
    KDN_TRACE_LINE("KDNSchema::GetObjectPtr -> No object with name \"", usName, "\".");
    KDN_RETURN_FAIL;
  }
  *ppObject = static_cast<KDNSchemaObject*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetObjectPtr(const CATUnicodeString& usName, KDNSchemaObject** ppObject) {
  KDN_DEBUG_SCOPE("KDNSchema::GetObjectPtr");
  KDN_CHECK_ASSERT(ppObject != NULL);
  *ppObject = NULL;
  bool bFound = false;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = FindInNameTable(m_pObjectsHt.get(), usName, &bFound, &pElement);
  KDN_CHECK_HR(hr, "FindInNameTable");
  if (!bFound) {
    KDN_TRACE_LINE("KDNSchema::GetObjectPtr -> No object with name \"", usName, "\".");
    KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
  }
  KDN_CHECK_ASSERT(pElement != NULL);
  *ppObject = static_cast<KDNSchemaObject*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetAttributePtr(const CATUnicodeString& usName, KDNSchemaAttribute** ppAttribute) {
  KDN_DEBUG_SCOPE("KDNSchema::GetAttributePtr");
  KDN_CHECK_ASSERT(ppAttribute != NULL);
  *ppAttribute = NULL;
  bool bFound = false;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = FindInNameTable(m_pAttributesHt.get(), usName, &bFound, &pElement);
  KDN_CHECK_HR(hr, "FindInNameTable");
  if (!bFound) KDN_RETURN_FAIL;
  KDN_CHECK_ASSERT(pElement != NULL);
  *ppAttribute = static_cast<KDNSchemaAttribute*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetDataSourcePtr(const CATUnicodeString& usName, KDNSchemaDataSource** ppDataSource) {
  KDN_DEBUG_SCOPE("KDNSchema::GetDataSourcePtr");
  KDN_CHECK_ASSERT(ppDataSource != NULL);
  *ppDataSource = NULL;
  bool bFound = false;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = FindInNameTable(m_pDataSourcesHt.get(), usName, &bFound, &pElement);
  KDN_CHECK_HR(hr, "FindInNameTable");
  if (!bFound) {
    KDN_TRACE_LINE("KDNSchema::GetDataSourcePtr -> No data source with name \"", usName, "\".");
    KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
  }
  KDN_CHECK_ASSERT(pElement != NULL);
  *ppDataSource = static_cast<KDNSchemaDataSource*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetFormPtr(const CATUnicodeString& usName, KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchema::GetFormPtr");
  KDN_CHECK_ASSERT(usName != "");
  KDN_CHECK_ASSERT(ppForm != NULL);
  *ppForm = NULL;
  for (int i = 1; i <= m_ListOfForms.Size(); i++) {
    KDNSchemaElementBase* pForm = m_ListOfForms[i];
    if (pForm && pForm->GetName() == usName) {
      *ppForm = static_cast<KDNSchemaForm*>(pForm);
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE_LINE("KDNSchema::GetFormPtr -> No form with name \"", usName, "\".");
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
}

HRESULT KDNSchema::GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchema::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  *ppPdmTree = NULL;
  for (int i = 1; i <= m_ListOfPdmTrees.Size(); i++) {
    KDNSchemaElementBase* pPdmTree = m_ListOfPdmTrees[i];
    if (pPdmTree && pPdmTree->GetName() == usName) {
      *ppPdmTree = static_cast<KDNPdmTree*>(pPdmTree);
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE_LINE("KDNSchema::GetPdmTreePtr -> No PDM tree with name \"", usName, "\".");
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
}

HRESULT KDNSchema::GetKdnAttributePtr(const CATUnicodeString& usName, KDNSchemaAttribute** ppAttribute) {
  KDN_DEBUG_SCOPE("KDNSchema::GetKdnAttributePtr");
  KDN_CHECK_ASSERT(ppAttribute != NULL);
  *ppAttribute = NULL;
  for (int i = 1; i <= m_ListOfKdnAttributes.Size(); i++) {
    KDNSchemaElementBase* pAttribute = m_ListOfKdnAttributes[i];
    if (pAttribute && pAttribute->GetName() == usName) {
      *ppAttribute = static_cast<KDNSchemaAttribute*>(pAttribute);
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE_LINE("KDNSchema::GetKdnAttributePtr -> No KDN attribute with name \"", usName, "\".");
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
}

HRESULT KDNSchema::FindRelationPtr(const CATUnicodeString& usName, KDNSchemaRelation** ppRelation,
                                   const CATUnicodeString& usInfo) const {
  if (!ppRelation) KDN_RETURN_FAIL;
  *ppRelation = NULL;
  const bool bAsSaved = usInfo == "AsSaved";
  for (int i = 1; i <= m_ListOfRelations.Size(); i++) {
    KDNSchemaRelation* pRelation = static_cast<KDNSchemaRelation*>(m_ListOfRelations[i]);
    if (!pRelation || pRelation->GetName() != usName) continue;
    const CATUnicodeString& usRelationInfo = pRelation->GetInfo();
    if (usInfo.GetLengthInChar() == 0 || usRelationInfo == usInfo ||
        (bAsSaved && usRelationInfo.GetLengthInChar() == 0)) {
      *ppRelation = pRelation;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNSchema::GetRelationPtr(const CATUnicodeString& usName, KDNSchemaRelation** ppRelation,
                                  const CATUnicodeString& usInfo) {
  KDN_DEBUG_SCOPE("KDNSchema::GetRelationPtr");
  KDN_CHECK_ASSERT(ppRelation != NULL);
  if (SUCCEEDED(FindRelationPtr(usName, ppRelation, usInfo))) KDN_RETURN_OK;
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
}

HRESULT KDNSchema::GetNodePtr(const CATUnicodeString& usName, KDNSchemaNode** ppNode) {
  KDN_DEBUG_SCOPE("KDNSchema::GetNodePtr");
  KDN_CHECK_ASSERT(ppNode != NULL);
  KDNSchemaObject* pObject = NULL;
  if (SUCCEEDED(FindObjectPtr(usName, &pObject))) {
    *ppNode = pObject;
    KDN_RETURN_OK;
  }
  KDNSchemaRelation* pRelation = NULL;
  if (SUCCEEDED(FindRelationPtr(usName, &pRelation, ""))) {
    *ppNode = pRelation;
    KDN_RETURN_OK;
  }
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usName));
}

HRESULT KDNSchema::GetObjectPtrByExtension(const CATUnicodeString& usExtension, KDNSchemaObject** ppObject) {
  KDN_CHECK_ASSERT(ppObject != NULL);
  if (!m_pObjectsHt) KDN_RETURN_FAIL;
  int iPosition = 0;
  while (KDNHashTableSchemaElementBasePtrValue* pValue = m_pObjectsHt->Next(iPosition)) {
    KDNSchemaObject* pObject = static_cast<KDNSchemaObject*>(pValue->GetValue());
    if (pObject && pObject->GetIsDefaultFor() == usExtension) {
      *ppObject = pObject;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_FAIL;
}

// ---- by position -----------------------------------------------------------------------------

namespace {

// The element at the 1-based position of the list; positions outside 1 to
// the size, and null entries, fail with an assertion.
HRESULT ElementAt(const CATListPtrKDNSchemaElementBase& List, int Index, KDNSchemaElementBase** ppElement) {
  KDN_DEBUG_SCOPE("KDNSchema::ElementAt");
  *ppElement = NULL;
  KDN_CHECK_ASSERT(Index >= 1);
  KDN_CHECK_ASSERT(Index <= List.Size());
  KDN_CHECK_ASSERT(List[Index] != NULL);
  *ppElement = List[Index];
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchema::GetObjectPtr(int Index, KDNSchemaObject** ppObject) {
  KDN_DEBUG_SCOPE("KDNSchema::GetObjectPtr");
  KDN_CHECK_ASSERT(ppObject != NULL);
  *ppObject = NULL;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = ElementAt(m_ListOfObjects, Index, &pElement);
  if (FAILED(hr)) return hr;
  *ppObject = static_cast<KDNSchemaObject*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetRelationPtr(int Index, KDNSchemaRelation** ppRelation) {
  KDN_DEBUG_SCOPE("KDNSchema::GetRelationPtr");
  KDN_CHECK_ASSERT(ppRelation != NULL);
  *ppRelation = NULL;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = ElementAt(m_ListOfRelations, Index, &pElement);
  if (FAILED(hr)) return hr;
  *ppRelation = static_cast<KDNSchemaRelation*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetFormPtr(int Index, KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchema::GetFormPtr");
  KDN_CHECK_ASSERT(ppForm != NULL);
  *ppForm = NULL;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = ElementAt(m_ListOfForms, Index, &pElement);
  if (FAILED(hr)) return hr;
  *ppForm = static_cast<KDNSchemaForm*>(pElement);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetPdmTreePtr(int Index, KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchema::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  *ppPdmTree = NULL;
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = ElementAt(m_ListOfPdmTrees, Index, &pElement);
  if (FAILED(hr)) return hr;
  *ppPdmTree = static_cast<KDNPdmTree*>(pElement);
  KDN_RETURN_OK;
}

// ---- forms with fixed names ----------------------------------------------------------------------

HRESULT KDNSchema::GetLoginFormPtr(KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchema::GetLoginFormPtr");
  HRESULT hr = GetFormPtr("Login", ppForm);
  KDN_CHECK_HR(hr, "GetFormPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetLocalWorkspaceFormPtr(KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchema::GetLocalWorkspaceFormPtr");
  HRESULT hr = GetFormPtr("LocalWorkspace", ppForm);
  if (FAILED(hr)) KDN_TRACE_LINE("KDNSchema::GetLocalWorkspaceFormPtr -> local workspace form definition does not exist !");
  KDN_CHECK_HR(hr, "GetFormPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetPdmSessionConfigFormPtr(KDNSchemaForm** ppForm) {
  KDN_DEBUG_SCOPE("KDNSchema::GetPdmSessionConfigFormPtr");
  HRESULT hr = GetFormPtr("PdmSessionConfig", ppForm);
  KDN_CHECK_HR(hr, "GetFormPtr");
  KDN_RETURN_OK;
}

// ---- single elements ---------------------------------------------------------------------------------

HRESULT KDNSchema::GetSessionSettingsPtr(KDNSessionSettings** ppSessionSettings) {
  KDN_DEBUG_SCOPE("KDNSchema::GetSessionSettingsPtr");
  KDN_CHECK_ASSERT(ppSessionSettings != NULL);
  if (!m_pSessionSettings) KDN_RETURN_FAIL;
  *ppSessionSettings = static_cast<KDNSessionSettings*>(m_pSessionSettings.get());
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetCatiaEnvironmentDefinitions(KDNCatiaEnvironmentDefinitions** ppCatiaEnvironmentDefinitions) {
  KDN_DEBUG_SCOPE("KDNSchema::GetCatiaEnvironmentDefinitions");
  KDN_CHECK_ASSERT(ppCatiaEnvironmentDefinitions != NULL);
  if (!m_pCatiaEnvironmentDefinitions) KDN_RETURN_FAIL;
  *ppCatiaEnvironmentDefinitions = static_cast<KDNCatiaEnvironmentDefinitions*>(m_pCatiaEnvironmentDefinitions.get());
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetCatiaNodeBehaviorDefinitionsPtr(
    KDNCatiaNodeBehaviorDefinitions** ppCatiaNodeBehaviorDefinitions) {
  KDN_DEBUG_SCOPE("KDNSchema::GetCatiaNodeBehaviorDefinitionsPtr");
  KDN_CHECK_ASSERT(ppCatiaNodeBehaviorDefinitions != NULL);
  if (!m_pCatiaNodeBehaviorDefinitions) KDN_RETURN_FAIL;
  *ppCatiaNodeBehaviorDefinitions = static_cast<KDNCatiaNodeBehaviorDefinitions*>(m_pCatiaNodeBehaviorDefinitions.get());
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetBoundingBoxAttributesPtr(KDNBoundingBoxAttributes** ppBoundingBoxAttributes) {
  KDN_DEBUG_SCOPE("KDNSchema::GetBoundingBoxAttributesPtr");
  KDN_CHECK_ASSERT(ppBoundingBoxAttributes != NULL);
  if (!m_pBoundingBoxAttributes) KDN_RETURN_FAIL;
  *ppBoundingBoxAttributes = static_cast<KDNBoundingBoxAttributes*>(m_pBoundingBoxAttributes.get());
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetDateFormatPtr(KDNSchemaDateFormat** ppDateFormat) {
  KDN_DEBUG_SCOPE("KDNSchema::GetDateFormatPtr");
  KDN_CHECK_ASSERT(ppDateFormat != NULL);
  *ppDateFormat = NULL;
  for (int i = 1; i <= m_ListOfDateFormats.Size(); i++)
    if (m_ListOfDateFormats[i]) {
      *ppDateFormat = static_cast<KDNSchemaDateFormat*>(m_ListOfDateFormats[i]);
      KDN_RETURN_OK;
    }
  KDN_TRACE_LINE("KDNSchema::GetDateFormatPtr -> No date format in Schema file.");
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError("dateFormat"));
}

// ---- PDM-session data sources ------------------------------------------------------------------------

HRESULT KDNSchema::RemovePdmSessionDataSourceValues() {
  KDN_DEBUG_SCOPE("KDNSchema::RemovePdmSessionDataSourceValues");
  if (!m_pDataSourcesHt) KDN_RETURN_OK;
  int iPosition = 0;
  while (KDNHashTableSchemaElementBasePtrValue* pValue = m_pDataSourcesHt->Next(iPosition)) {
    KDNSchemaDataSource* pDataSource = static_cast<KDNSchemaDataSource*>(pValue->GetValue());
    KDN_CHECK_ASSERT(pDataSource != NULL);
    const CATUnicodeString& usType = pDataSource->GetType();
    if (usType != "PdmSessionAttrSingleValue" && usType != "PdmSessionAttrValueList") continue;
    HRESULT hr = pDataSource->EmptyValuesList();
    KDN_CHECK_HR(hr, "pDataSource->EmptyValuesList");
    KDN_TRACE_LINE("KDNSchema::RemovePdmSessionDataSourceValues -> emptied data source value list of data source '",
                   pDataSource->GetName(), "' with type '", usType, "'.");
  }
  KDN_RETURN_OK;
}
