// Services on the session's documents.

#include "KDNDocUtil.h"

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATISpecObject.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNDocUtil::GetDocumentNameFromSpecObject(const CATISpecObject_var& spISpecObject,
                                                  CATUnicodeString* pusDocumentName)
{
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentNameFromSpecObject");
  KDN_CHECK_ASSERT(pusDocumentName != NULL);

  CATILinkableObject_var spILinkableObjectOnSpecObject(spISpecObject);
  KDN_CHECK_VAR(spILinkableObjectOnSpecObject);
  CATDocument* pDocument = spILinkableObjectOnSpecObject->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);

  *pusDocumentName = pDocument->DisplayName();
  KDN_RETURN_OK;
}
