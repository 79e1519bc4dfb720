#ifndef KDNSpecObjectTraceUtil_h
#define KDNSpecObjectTraceUtil_h
// The attribute dump of feature objects (see
// KDNTraceUtil::PrintSpecObjectAttributes) with a list of objects already
// written of its own, so that it can run beside or inside a dump of
// KDNTraceUtil. Its header line has no component name:
//   "===> CATISpecObject: Component: Name:<name> DisplayName:<display name>".

#include "IUnknown.h"

class CATISpecObject_var;
class CATListValCATISpecObject_var;

class KDNSpecObjectTraceUtil {
 public:
  // A null object is refused with a null-handle internal error.
  static HRESULT PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject, unsigned char bWithAttributes,
                                           int iDepth);

 private:
  static void PrintTabs(int iCount);

  // The feature objects entered during the current attribute dump.
  static CATListValCATISpecObject_var& m_ProcessedSpecObjects();

  KDNSpecObjectTraceUtil() = delete;
};

#endif
