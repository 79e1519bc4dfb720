#ifndef KDNInfoUtil_h
#define KDNInfoUtil_h
// Information about the session's objects.
//
// So far the component name of an object, for trace lines and document-type
// tests.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class KDNInfoUtil {
 public:
  // The class name of the implementation of the component the object belongs
  // to (an object reached through an extension gives the extended component;
  // a document gives its type, such as "CATDrawing"). A null object writes a
  // trace line and fails without an error, leaving the name as it was; a null
  // output fails with the assertion "pusName != NULL".
  static HRESULT GetComponentName(const CATBaseUnknown* pBaseUnknown, CATUnicodeString* pusName);
};

#endif
