#ifndef KDNCommSessionObject_h
#define KDNCommSessionObject_h
// The session object (KDNIGlobal, an extension of the application frame)
// keeps what only an interactive session shows: the files a transfer could
// not fetch or send, and the question whether to log in again once the
// server session expired. A batch run has no application frame and so no
// session object; there the callers list a text of their own through the
// batch-aware KDNGlobVarsUtil functions instead, and the operation ends as
// it would interactively.

#include "IUnknown.h"

class KDNIGlobal_var;

// Batch mode: S_OK and *pspIGlobal null. Otherwise the session object (never
// null on success) or the failure of reaching it.
HRESULT KDNCommGetSessionObject(KDNIGlobal_var* pspIGlobal);

#endif
