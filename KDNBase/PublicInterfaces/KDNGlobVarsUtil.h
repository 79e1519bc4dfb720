#ifndef KDNGlobVarsUtil_h
#define KDNGlobVarsUtil_h
// Process-wide state of the session.
//
// So far only the session's PDM node container. Without an application frame
// (batch mode, and every process on this platform until the frame exists) the
// container is a component of the late type "KDNPdmNodeCont", created on first
// use and kept for the life of the process.

#include "IUnknown.h"

class KDNIPdmNodeCont_var;

class KDNGlobVarsUtil {
 public:
  // The session's PDM node container (never null on success). A null output
  // fails with the assertion "pspIPdmNodeCont != NULL"; a container that
  // cannot be made fails with an internal error.
  static HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont);
};

#endif
