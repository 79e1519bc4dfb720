// The attribute dump of feature objects, with its own list of objects already
// written and no component names.

#include "KDNSpecObjectTraceUtil.h"

#include "CATListValCATISpecObject_var.h"
#include "KDNDebugUtil.h"
#include "KDNSpecAttrTexts.h"

#include <memory>
#include <vector>

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "KDNErrorUtil.h"

using KDNSpecAttrTexts::IsValueType;
using KDNSpecAttrTexts::QualityText;
using KDNSpecAttrTexts::TakeOver;

// Writes a feature object and the objects reachable through its attributes to the trace, depth
// first. PrintSpecObjectAttributes lists the attributes of one object and passes the objects they
// point to on to PrintSpecObjectAttribute, which calls it again one level deeper. This static list
// is shared by the whole recursion: it holds the objects already followed, which ends cycles and
// gives the index numbers in the output. It is emptied when a dump with attributes starts at depth
// 0, so its content belongs to one dump at a time.
CATListValCATISpecObject_var KDNSpecObjectTraceUtil::m_ProcessedSpecObjects;

void KDNSpecObjectTraceUtil::PrintTabs(int iCount)
{
  KDN_DEBUG_SCOPE("KDNSpecObjectTraceUtil::PrintTabs");
  // The tabs go straight to the stream and not through a trace macro, so the switch has to be
  // tested here.
  if (!KDNDebugUtil::IsTraceOn()) return;
  for (int i = 0; i < iCount; i++) KDNDebugUtil::Stream() << '\t';
}

// iDepth is more than the indentation: 0 marks the start of a new dump, while a higher value
// continues with the objects already recorded. With bWithAttributes at 0 only the heading line is
// written and the list stays untouched.
HRESULT KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject,
                                                          unsigned char bWithAttributes, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNSpecObjectTraceUtil::PrintSpecObjectAttributes");
  KDN_CHECK_VAR(spISpecObject);
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();

  // Constructing the handler from another interface queries the object for CATISpecAttrAccess; the
  // result is null if the object does not offer it.
  CATISpecAttrAccess_var spISpecAttrAccess(spISpecObject);
  KDN_CHECK_VAR(spISpecAttrAccess);

  PrintTabs(iDepth);
  KDN_TRACE_LINE("===> CATISpecObject: Component:", " Name:", usName, " DisplayName:", usDisplayName);
  if (!bWithAttributes) KDN_RETURN_OK;

  HRESULT hr = S_OK;
  // Nested calls arrive with a depth of at least 1 and must not clear the list, or the protection
  // against cycles would be lost.
  if (iDepth == 0) m_ProcessedSpecObjects.RemoveAll();

  // The key list belongs to the caller, and the unique_ptr frees it on every way out of the
  // function. A null list is treated as one without keys.
  std::unique_ptr<CATListValCATISpecAttrKey_var> pAttrKeys(spISpecAttrAccess->ListAttrKeys());
  const int iKeyCount = pAttrKeys ? pAttrKeys->Size() : 0;
  // CATIA lists count from 1, so the last index is the size itself.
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
      // The question mark stays in the output when the external object cannot be reached.
      CATUnicodeString usDocumentName("?");
      CATBaseUnknown_var spExternalObject =
          TakeOver<CATBaseUnknown_var>(spISpecAttrAccess->GetExternalObject(pKey, 0));
      if (!!spExternalObject) {
        CATILinkableObject_var spILinkableObjectOnExternal(spExternalObject);
        // An external object that is not linkable leads to NULL here, which the assertion has to
        // catch before StorageName is called.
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
      // Index 0 addresses the value of a single attribute; the list branch below uses 1 up to the
      // list size.
      hr = PrintSpecObjectAttribute(TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, 0)), iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "External") {
      // The external object is fetched again, this time as a feature object, because the handler
      // above was only needed for the document name.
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

// Decides whether an object is followed: a null one and one already in the list get a single line,
// any other is recorded and then dumped.
HRESULT KDNSpecObjectTraceUtil::PrintSpecObjectAttribute(const CATISpecObject_var& spISpecObject, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNSpecObjectTraceUtil::PrintSpecObjectAttribute");
  if (!spISpecObject) {
    PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute is NULL_var");
    KDN_RETURN_OK;
  }

  CATListValCATISpecObject_var& ProcessedSpecObjects = m_ProcessedSpecObjects;
  // Locate gives the position counted from 1, and 0 for an object not in the list.
  const int iPosition = ProcessedSpecObjects.Locate(spISpecObject);
  if (iPosition > 0) {
    PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute has already been processed (index ", iPosition, ")");
    KDN_RETURN_OK;
  }

  // Recorded before descending: if A points to B and B back to A, the second visit to A finds it
  // here and stops. Appending afterwards would recurse without end.
  ProcessedSpecObjects.Append(spISpecObject);
  PrintTabs(iDepth);
  KDN_TRACE_LINE("-> added attribute (index ", ProcessedSpecObjects.Size(), ")");
  HRESULT hr = PrintSpecObjectAttributes(spISpecObject, TRUE, iDepth + 1);
  KDN_CHECK_HR(hr, "PrintSpecObjectAttributes");
  KDN_RETURN_OK;
}

// The dump calls this only for types that IsValueType accepts; for the others it prints no value.
CATUnicodeString KDNSpecObjectTraceUtil::GetAttributeValueAsString(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                                   const CATISpecAttrKey_var& spISpecAttrKey)
{
  return KDNSpecAttrTexts::AttributeValueText(spISpecAttrAccess, spISpecAttrKey);
}

CATUnicodeString KDNSpecObjectTraceUtil::GetSpecAttributeTypeString(const CATISpecAttrKey_var& spISpecAttrKey)
{
  return KDNSpecAttrTexts::AttributeTypeText(spISpecAttrKey);
}
