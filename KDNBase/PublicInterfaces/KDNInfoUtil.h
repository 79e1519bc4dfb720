#ifndef KDNInfoUtil_h
#define KDNInfoUtil_h
// Information about the session's objects.
//
// So far the component name of an object, for trace lines and document-type
// tests.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class KDNIPdmNode_var;

class KDNInfoUtil {
 public:
  // The class name of the implementation of the component the object belongs
  // to (an object reached through an extension gives the extended component;
  // a document gives its type, such as "CATDrawing"). A null object writes a
  // trace line and fails without an error, leaving the name as it was; a null
  // output fails with the assertion "pusName != NULL".
  static HRESULT GetComponentName(const CATBaseUnknown* pBaseUnknown, CATUnicodeString* pusName);

  // The entry "KdnVersion" of the node's information attribute "KdnInfo" (an
  // empty value is a version too). A null node fails with "NoInterfaceERR_1002"
  // for "spIPdmNode", a missing entry fails (source KDNInfoUtilVersion.cpp).
  static HRESULT GetKdnVersion(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusVersion);
};

#endif
