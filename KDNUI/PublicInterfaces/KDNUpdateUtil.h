#ifndef KDNUpdateUtil_h
#define KDNUpdateUtil_h
// Services of the update and create actions (static).
//
// Main thread only; failures are set as the last error.

#include "CATIDOMDocument.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNUpdateUtil {
 public:
  // ---- multishape requests (KDNUpdateUtilMultishape.cpp) ----
  // Sends one multishape request through the communication services'
  // ProcessMultishape: the action (e.g. "GetExistingMultishapeFiles") and the
  // request content, both not empty; bSuppressMessages is handed on. The
  // response document into *pspIDOMDocumentOnResponse, which must be set
  // afterwards.
  static HRESULT MultishapeServerRequest(const CATUnicodeString& usRequestAction,
                                         const CATUnicodeString& usRequestContent,
                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                         unsigned char bSuppressMessages);
};

#endif
