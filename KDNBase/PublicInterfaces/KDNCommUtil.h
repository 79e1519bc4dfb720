#ifndef KDNCommUtil_h
#define KDNCommUtil_h
// Access to the communication component: the one place in the system where
// it is created. Every PDM server operation of every library goes through the
// KDNICommunicationServices handle handed out here.
//
// The component is the late type "KDNComm" of the communication library,
// which nobody links: it is created by name (the dictionary names its
// library) on the first call that succeeds, kept in a static handle for the
// life of the process and handed to every caller, so that the state it keeps
// (the debug state read at login) is the whole process's. A failed creation
// leaves the handle null, and the next call tries again. The handle is
// released when the base library is unloaded.
//
// Main thread only: the handle is neither locked nor atomic.

#include "IUnknown.h"
#include "KDNICommunicationServices.h"

class KDNCommUtil {
 public:
  // The process-wide communication services into *pspICommunicationServicesOnComm
  // (never null on success). Fails with the error of the creation (the
  // called-operation error for "::CATInstantiateComponent", or the null-handle
  // error when the component lacks the interface).
  static HRESULT GetCommComponent(KDNICommunicationServices_var* pspICommunicationServicesOnComm);

 private:
  static KDNICommunicationServices_var s_spICommunicationServicesOnComm;

  KDNCommUtil() = delete;
};

#endif
