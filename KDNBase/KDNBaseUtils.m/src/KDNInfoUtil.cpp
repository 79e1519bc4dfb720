// Information about the session's objects.

#include "KDNInfoUtil.h"

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNInfoUtil::GetComponentName(const CATBaseUnknown* pBaseUnknown, CATUnicodeString* pusName)
{
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetComponentName");
  KDN_CHECK_ASSERT(pusName != NULL);

  if (pBaseUnknown == NULL) {
    KDN_TRACE_LINE("KDNInfoUtil::GetComponentName -> pBaseUnknown == NULL -> returning !");
    KDN_RETURN_FAIL;
  }

  // The principal object of the component carries the implementation's
  // metaclass; its extensions only point to it.
  const CATBaseUnknown* pImplementation = pBaseUnknown->GetImpl();
  if (pImplementation == NULL) pImplementation = pBaseUnknown;
  const CATMetaClass* pMetaClass = pImplementation->GetMetaObject();
  if (pMetaClass != NULL) *pusName = pMetaClass->GetClassName();
  KDN_RETURN_OK;
}
