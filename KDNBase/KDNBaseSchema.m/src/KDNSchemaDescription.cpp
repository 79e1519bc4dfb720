// Descriptions of node types.

#include "KDNSchemaDescription.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaAttributeRep.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"

// Holds the ordered entries that describe a node type. InitFromElement replaces them with the
// "descAttribute" children of an element, built through the factory of KDNSchemaAttributeRep, and
// GetDescAttrPtr hands them out by position.
KDNSchemaDescription::KDNSchemaDescription() = default;

KDNSchemaDescription::~KDNSchemaDescription() { Empty(); }

KDNSchemaElementBase* KDNSchemaDescription::CreateObject() { return new (std::nothrow) KDNSchemaDescription(); }

// Frees the entries themselves, not just the list, so pointers from GetDescAttrPtr end here.
void KDNSchemaDescription::Empty() { KDNSchemaElementUtil::DeleteAll(m_ListOfDescAttributes); }

HRESULT KDNSchemaDescription::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaDescription::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "descAttribute", &m_ListOfDescAttributes, NULL,
                                                       &KDNSchemaAttributeRep::CreateObject, 0);
  KDN_CHECK_HR(hr, "ParseRecurringElement descAttribute");
  KDN_RETURN_OK;
}

// The position is 1-based, and the entry stays owned by the description. A position outside the
// list leaves the output NULL.
HRESULT KDNSchemaDescription::GetDescAttrPtr(int Index, KDNSchemaAttributeRep** ppDescAttr) const {
  KDN_DEBUG_SCOPE("KDNSchemaDescription::GetDescAttrPtr");
  KDN_CHECK_ASSERT(ppDescAttr != NULL);
  *ppDescAttr = NULL;
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfDescAttributes.Size()));
  *ppDescAttr = m_ListOfDescAttributes[Index];
  KDN_CHECK_ASSERT(*ppDescAttr != NULL);
  KDN_RETURN_OK;
}
