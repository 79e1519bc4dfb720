// PDM object types of the schema.

#include "KDNSchemaObject.h"

#include <new>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeRef.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"

namespace {

// The node's "KdnPartType" information; "" when the node has none.
CATUnicodeString GetKdnPartType(const KDNIPdmObjNode_var& spIPdmObjNode) {
  CATUnicodeString usPartType;
  const HRESULT hr = KDNInfoUtil::GetKdnPartType(spIPdmObjNode, &usPartType);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usPartType = "";
  }
  return usPartType;
}

}  // namespace

KDNSchemaObject::KDNSchemaObject() = default;

KDNSchemaObject::~KDNSchemaObject() { FreeRefs(); }

KDNSchemaElementBase* KDNSchemaObject::CreateObject() { return new (std::nothrow) KDNSchemaObject(); }

void KDNSchemaObject::FreeRefs() {
  m_CustomExpandPdmTrees.RemoveAll();
  m_pFilteredModelsForPartPdmTrees.RemoveAll();
  KDNSchemaElementUtil::DeleteAll(m_CustomExpandPdmTreeRefs);
  KDNSchemaElementUtil::DeleteAll(m_FilteredModelsForPartPdmTreeRefs);
}

void KDNSchemaObject::Empty() {
  KDNSchemaNode::Empty();
  FreeRefs();
  m_usDefaultSortAttribute = "";
  m_usIsDefaultFor = "";
}

HRESULT KDNSchemaObject::ReadPdmTreeRefs(const CATIDOMElement_var& spIDOMElement, CATListPtrKDNPdmTreeRef* pRefs,
                                         CATListPtrKDNPdmTree* pTrees) {
  KDN_DEBUG_SCOPE("KDNSchemaObject::ReadPdmTreeRefs");
  const int FirstNew = pRefs->Size() + 1;
  HRESULT hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "pdmTreeRef", pRefs, NULL,
                                                       &KDNPdmTreeRef::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement pdmTreeRef");
  // Each new reference resolved once, so that the two lists stay parallel.
  for (int i = FirstNew; i <= pRefs->Size(); ++i) {
    KDNPdmTreeRef* pRef = (*pRefs)[i];
    KDN_CHECK_ASSERT(pRef != NULL);
    KDNPdmTree* pPdmTree = NULL;
    hr = pRef->GetPdmTreePtr(&pPdmTree);
    KDN_CHECK_HR(hr, "pPdmTreeRef->GetPdmTreePtr");
    pTrees->Append(pPdmTree);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaObject::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaObject::InitFromElement");
  Empty();
  HRESULT hr = KDNSchemaNode::InitFromElement(spIDOMElement);
  KDN_CHECK_HR(hr, "KDNSchemaNode::InitFromElement");

  CATListValCATBaseUnknown_var CustomExpands;
  hr = KDNSchemaXmlUtil::FindElements(spIDOMElement, "customExpand", 0, &CustomExpands);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::FindElements customExpand");
  const int SizeOfXmlNodeList = CustomExpands.Size();
  KDN_CHECK_ASSERT(SizeOfXmlNodeList <= 1);
  if (SizeOfXmlNodeList == 1) {
    CATIDOMElement_var spIDOMElementOnCustomExpand = CustomExpands[1];
    KDN_CHECK_VAR(spIDOMElementOnCustomExpand);
    hr = ReadPdmTreeRefs(spIDOMElementOnCustomExpand, &m_CustomExpandPdmTreeRefs, &m_CustomExpandPdmTrees);
    KDN_CHECK_HR(hr, "ReadPdmTreeRefs customExpand");
  }

  hr = spIDOMElement->GetAttribute("defaultSortAttribute", m_usDefaultSortAttribute);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute defaultSortAttribute");
  hr = spIDOMElement->GetAttribute("isDefaultFor", m_usIsDefaultFor);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute isDefaultFor");

  CATListValCATBaseUnknown_var FilteredModels;
  hr = KDNSchemaXmlUtil::FindElements(spIDOMElement, "getFilteredModelsForPart", 0, &FilteredModels);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::FindElements getFilteredModelsForPart");
  for (int i = 1; i <= FilteredModels.Size(); ++i) {
    CATIDOMElement_var spIDOMElementOnFilteredModels = FilteredModels[i];
    KDN_CHECK_VAR(spIDOMElementOnFilteredModels);
    hr = ReadPdmTreeRefs(spIDOMElementOnFilteredModels, &m_FilteredModelsForPartPdmTreeRefs,
                         &m_pFilteredModelsForPartPdmTrees);
    KDN_CHECK_HR(hr, "ReadPdmTreeRefs getFilteredModelsForPart");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaObject::GetCustomExpandPdmTreePtr(int Index, KDNPdmTree** ppCustomExpandPdmTree) const {
  KDN_DEBUG_SCOPE("KDNSchemaObject::GetCustomExpandPdmTreePtr");
  KDN_CHECK_ASSERT(ppCustomExpandPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppCustomExpandPdmTree == NULL);
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_CustomExpandPdmTrees.Size()));
  *ppCustomExpandPdmTree = m_CustomExpandPdmTrees[Index];
  KDN_CHECK_ASSERT(*ppCustomExpandPdmTree != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNSchemaObject::GetFilteredModelsForPartPdmTreePtr(int Index,
                                                            KDNPdmTree** ppFilteredModelsForPartPdmTree) const {
  KDN_DEBUG_SCOPE("KDNSchemaObject::GetFilteredModelsForPartPdmTreePtr");
  KDN_CHECK_ASSERT(ppFilteredModelsForPartPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppFilteredModelsForPartPdmTree == NULL);
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_pFilteredModelsForPartPdmTrees.Size()));
  *ppFilteredModelsForPartPdmTree = m_pFilteredModelsForPartPdmTrees[Index];
  KDN_CHECK_ASSERT(*ppFilteredModelsForPartPdmTree != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNSchemaObject::GetFilteredModelsForPartPdmTreePtr(KDNPdmTree** ppFilteredModelsForPartPdmTree,
                                                            const KDNIPdmObjNode_var& spIPdmObjNode) const {
  KDN_DEBUG_SCOPE("KDNSchemaObject::GetFilteredModelsForPartPdmTreePtr");
  KDN_CHECK_ASSERT(ppFilteredModelsForPartPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppFilteredModelsForPartPdmTree == NULL);
  if (!spIPdmObjNode) {
    KDN_CHECK_ASSERT(m_pFilteredModelsForPartPdmTrees.Size() > 0);
    *ppFilteredModelsForPartPdmTree = m_pFilteredModelsForPartPdmTrees[1];
    KDN_CHECK_ASSERT(*ppFilteredModelsForPartPdmTree != NULL);
    KDN_RETURN_OK;
  }
  CATUnicodeString usClass;
  HRESULT hr = spIPdmObjNode->GetClassAttr(&usClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
  const CATUnicodeString usPartType = GetKdnPartType(spIPdmObjNode);
  const int Count = m_FilteredModelsForPartPdmTreeRefs.Size();
  for (int i = 1; i <= Count && i <= m_pFilteredModelsForPartPdmTrees.Size(); ++i) {
    KDNPdmTreeRef* pRef = m_FilteredModelsForPartPdmTreeRefs[i];
    if (pRef && pRef->GetPartType() == usPartType && m_pFilteredModelsForPartPdmTrees[i]) {
      *ppFilteredModelsForPartPdmTree = m_pFilteredModelsForPartPdmTrees[i];
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE_LINE("No fitting PDM tree for \"", usPartType, "\" and \"", usClass, "\".");
  CATError* pInformation =
      KDNMessageUtil::CouldNotFindFittingPdmTree(usPartType.IsNull() ? CATUnicodeString("default") : usPartType, usClass);
  if (!pInformation) KDN_RETURN_FAIL;
  KDN_RETURN_ERROR(pInformation);
}
