#ifndef KDNSyncToBomUpdateStep_h
#define KDNSyncToBomUpdateStep_h
// The sync-to-BOM step at the end of an update's upload: when the session
// names a method for it ("SyncToBomOnUpdateMethod") and the current window
// shows an assembly, the CAD-to-BOM mapping the user confirmed for that
// assembly (g_KDNSyncToBom) is sent to the method, the answer's errors,
// warnings and information go into the information list, and the mapping is
// cleared. The synchronous upload runs it after the result processing, an
// asynchronous one at the end of its chain, once the files and their data
// are on the server.

#include "IUnknown.h"

class KDNSyncToBomUpdateStep {
 public:
  // Failures of the exchange are thrown (the callers run it under their
  // error handlers); no method, no window or no assembly: nothing done.
  static HRESULT SendAfterUpload();
};

#endif
