// Trace dumps of feature objects: who an object is, and its attributes.

#include "KDNTraceUtil.h"

#include <memory>
#include <vector>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATILinkableObject.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListValCATISpecObject_var.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNSpecAttrTexts.h"
#include "KDNVisUtil.h"

using KDNSpecAttrTexts::IsValueType;
using KDNSpecAttrTexts::QualityText;
using KDNSpecAttrTexts::TakeOver;

CATListValCATISpecObject_var& KDNTraceUtil::m_ProcessedSpecObjects()
{
  static CATListValCATISpecObject_var s_ProcessedSpecObjects;
  return s_ProcessedSpecObjects;
}

HRESULT KDNTraceUtil::PrintSpecObjectInfo(const CATISpecObject_var& spISpecObject, unsigned char bWithDetails)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectInfo");
  CATUnicodeString usComponentName;
  HRESULT hr = KDNInfoUtil::GetComponentName(spISpecObject, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();
  CATUnicodeString usDocumentName;
  hr = KDNDocUtil::GetDocumentNameFromSpecObject(spISpecObject, &usDocumentName);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentNameFromSpecObject");

  KDN_TRACE_LINE("===> CATISpecObject: Component:", usComponentName, " Name:", usName, " DisplayName:", usDisplayName,
                 " DocumentName:", usDocumentName);
  if (!bWithDetails) KDN_RETURN_OK;

  // The aggregating parents, from the father upwards.
  CATISpecObject_var spISpecObjectOnParent = TakeOver<CATISpecObject_var>(spISpecObject->GetFather());
  while (!!spISpecObjectOnParent) {
    CATUnicodeString usParentComponentName;
    hr = KDNInfoUtil::GetComponentName(spISpecObjectOnParent, &usParentComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    KDN_TRACE_LINE("\t", "Aggregating Parent: Component:", usParentComponentName, " Name:",
                   spISpecObjectOnParent->GetName(), " DisplayName:", spISpecObjectOnParent->GetDisplayName());
    spISpecObjectOnParent = TakeOver<CATISpecObject_var>(spISpecObjectOnParent->GetFather());
  }

  // The object's selection path in the current editor.
  CATFrmEditor* pFrmEditor = CATFrmEditor::GetCurrentEditor();
  CATPathElement* pPathElementOnSpecObject = NULL;
  hr = KDNVisUtil::GetPathElementPtrFromNode(spISpecObject, pFrmEditor, &pPathElementOnSpecObject);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_ASSERT(pPathElementOnSpecObject);
  hr = PrintPathElement(pPathElementOnSpecObject);
  pPathElementOnSpecObject->Release();
  pPathElementOnSpecObject = NULL;
  KDN_CHECK_HR(hr, "KDNTraceUtil::PrintPathElement");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject, unsigned char bWithAttributes,
                                                int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectAttributes");
  CATUnicodeString usComponentName;
  HRESULT hr = KDNInfoUtil::GetComponentName(spISpecObject, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();

  CATISpecAttrAccess_var spISpecAttrAccess(spISpecObject);
  KDN_CHECK_VAR(spISpecAttrAccess);

  PrintTabs(iDepth);
  KDN_TRACE_LINE("===> CATISpecObject: Component:", usComponentName, " Name:", usName, " DisplayName:", usDisplayName);
  if (!bWithAttributes) KDN_RETURN_OK;

  if (iDepth == 0) m_ProcessedSpecObjects().RemoveAll();

  std::unique_ptr<CATListValCATISpecAttrKey_var> pAttrKeys(spISpecAttrAccess->ListAttrKeys());
  const int iKeyCount = pAttrKeys ? pAttrKeys->Size() : 0;
  for (int i = 1; i <= iKeyCount; i++) {
    CATISpecAttrKey_var spISpecAttrKey((*pAttrKeys)[i]);
    KDN_CHECK_VAR(spISpecAttrKey);
    CATISpecAttrKey* pKey = spISpecAttrKey;
    const CATUnicodeString usType = spISpecAttrAccess->GetTypeName(pKey);
    const CATUnicodeString usQuality = QualityText(spISpecAttrAccess->GetQuality(pKey));
    const CATUnicodeString usInternalType = GetSpecAttributeTypeString(spISpecAttrKey);

    PrintTabs(iDepth);
    if (IsValueType(usType)) {
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality, " Value:",
                     GetAttributeValueAsString(spISpecAttrAccess, spISpecAttrKey));
    } else if (usType == "External") {
      CATUnicodeString usDocumentName("?");
      CATBaseUnknown_var spExternalObject =
          TakeOver<CATBaseUnknown_var>(spISpecAttrAccess->GetExternalObject(pKey, 0));
      if (!!spExternalObject) {
        CATILinkableObject_var spILinkableObjectOnExternal(spExternalObject);
        CATDocument* pDocument = !!spILinkableObjectOnExternal ? spILinkableObjectOnExternal->GetDocument() : NULL;
        KDN_CHECK_ASSERT(pDocument != NULL);
        usDocumentName = pDocument->StorageName();
      }
      std::vector<unsigned char> BinaryValue;
      spISpecAttrAccess->GetExternalBinaryValue(pKey, BinaryValue, 0);
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality, " DocumentName:", usDocumentName,
                     " BinaryNameLength:", static_cast<int>(BinaryValue.size()));
    } else {
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality);
    }

    // The objects the attribute points to.
    if (usType == "SpecObject" || usType == "Component") {
      hr = PrintSpecObjectAttribute(TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, 0)), iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "External") {
      hr = PrintSpecObjectAttribute(TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetExternalObject(pKey, 0)),
                                    iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "List of SpecObject" || usType == "List of Components" || usType == "List of External") {
      const bool bExternal = (usType == "List of External");
      const int iSize = spISpecAttrAccess->GetListSize(pKey);
      for (int j = 1; j <= iSize; j++) {
        PrintTabs(iDepth);
        KDN_TRACE_LINE("printing list item [", j, "]:");
        CATISpecObject_var spISpecObjectOnAttr =
            bExternal ? TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetExternalObject(pKey, j))
                      : TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, j));
        hr = PrintSpecObjectAttribute(spISpecObjectOnAttr, iDepth);
        KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
      }
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintSpecObjectAttribute(const CATISpecObject_var& spISpecObject, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectAttribute");
  if (!spISpecObject) {
    PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute is NULL_var");
    KDN_RETURN_OK;
  }

  CATListValCATISpecObject_var& ProcessedSpecObjects = m_ProcessedSpecObjects();
  const int iPosition = ProcessedSpecObjects.Locate(spISpecObject);
  if (iPosition > 0) {
    PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute has already been processed (index ", iPosition, ")");
    KDN_RETURN_OK;
  }

  ProcessedSpecObjects.Append(spISpecObject);
  PrintTabs(iDepth);
  KDN_TRACE_LINE("-> added attribute (index ", ProcessedSpecObjects.Size(), ")");
  HRESULT hr = PrintSpecObjectAttributes(spISpecObject, TRUE, iDepth + 1);
  KDN_CHECK_HR(hr, "PrintSpecObjectAttributes");
  KDN_RETURN_OK;
}

CATUnicodeString KDNTraceUtil::GetAttributeValueAsString(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                         const CATISpecAttrKey_var& spISpecAttrKey)
{
  return KDNSpecAttrTexts::AttributeValueText(spISpecAttrAccess, spISpecAttrKey);
}

CATUnicodeString KDNTraceUtil::GetSpecAttributeTypeString(const CATISpecAttrKey_var& spISpecAttrKey)
{
  return KDNSpecAttrTexts::AttributeTypeText(spISpecAttrKey);
}
