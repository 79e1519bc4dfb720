#ifndef KDNVisUtil_h
#define KDNVisUtil_h
// Services on selection paths and visualisation.
//
// So far the selection path of an object.

#include "IUnknown.h"

class CATBaseUnknown_var;
class CATFrmEditor;
class CATPathElement;

class KDNVisUtil {
 public:
  // A new path (one reference, the caller releases it) selecting the object in
  // the editor. Objects cannot build their path in the editor yet, so the path
  // holds the object alone. A null object is a null-handle error
  // ("spBaseUnknownOnNode"), a null editor the assertion "pFrmEditor != NULL",
  // a null output the assertion "ppPathElement != NULL".
  static HRESULT GetPathElementPtrFromNode(const CATBaseUnknown_var& spBaseUnknownOnNode, CATFrmEditor* pFrmEditor,
                                           CATPathElement** ppPathElement);
};

#endif
