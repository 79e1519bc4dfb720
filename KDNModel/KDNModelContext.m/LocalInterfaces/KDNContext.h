#ifndef KDNContext_h
#define KDNContext_h
// The late type "KDNContext": an operation context, made by name through its
// factory and reached only through the interface of its role (KDNICtx,
// KDNILoadCtx, KDNIPdmUpdCtx), each served by an extension of its own.

#include "CATBaseUnknown.h"
#include "CATICreateInstance.h"
#include "CATMetaClass.h"

class KDNContext : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // Clears the script information attributes of the process (a failure is
  // only traced).
  KDNContext();
  ~KDNContext() override;

 private:
  KDNContext(const KDNContext&) = delete;
  KDNContext& operator=(const KDNContext&) = delete;
};

// The factory of "KDNContext" (code extension, CATICreateInstance).
class KDNECreateInstanceOnContext : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNECreateInstanceOnContext();
  ~KDNECreateInstanceOnContext() override;
  // A new KDNContext into *oppv (one reference); E_OUTOFMEMORY when it
  // cannot be allocated.
  HRESULT CreateInstance(void** oppv) override;
};

#endif
