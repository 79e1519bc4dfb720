#ifndef KDNGenericShapeTestSupport_h
#define KDNGenericShapeTestSupport_h
// The generic-shape extensions are the process's and outlive a logout; a
// test that starts from no session starts without them too.

#include "KDNGlobalConstants.h"

inline void KDNForgetGenericShapeExtensions() {
  usGENERICSHAPE_1.Reset();
  usGENERICSHAPE_2.Reset();
  usGENERICSHAPE_3.Reset();
  usGENERICSHAPE_4.Reset();
  usGENERICSHAPE_5.Reset();
}

#endif
