#ifndef KDNSpecObjectTraceUtil_h
#define KDNSpecObjectTraceUtil_h
// The attribute dump of feature objects (see
// KDNTraceUtil::PrintSpecObjectAttributes) with a list of objects already
// written of its own, so that it can run beside or inside a dump of
// KDNTraceUtil. Its header line has no component name:
//   "===> CATISpecObject: Component: Name:<name> DisplayName:<display name>".

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATISpecAttrAccess_var;
class CATISpecAttrKey_var;
class CATISpecObject_var;
class CATListValCATISpecObject_var;

class KDNSpecObjectTraceUtil {
 public:
  // A null object is refused with a null-handle internal error.
  static HRESULT PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject, unsigned char bWithAttributes,
                                           int iDepth);

 private:
  static void PrintTabs(int iCount);
  // As in KDNTraceUtil: one object an attribute points to, the value text of
  // an attribute and the internal type text of its key.
  static HRESULT PrintSpecObjectAttribute(const CATISpecObject_var& spISpecObject, int iDepth);
  static CATUnicodeString GetAttributeValueAsString(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                    const CATISpecAttrKey_var& spISpecAttrKey);
  static CATUnicodeString GetSpecAttributeTypeString(const CATISpecAttrKey_var& spISpecAttrKey);

  // The feature objects entered during the current attribute dump.
  static CATListValCATISpecObject_var m_ProcessedSpecObjects;

  KDNSpecObjectTraceUtil() = delete;
};

#endif
