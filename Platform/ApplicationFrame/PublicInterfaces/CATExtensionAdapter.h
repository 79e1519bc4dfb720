#ifndef CATExtensionAdapter_h
#define CATExtensionAdapter_h
// The base of code extensions that adapt a late type of the platform to an
// interface of a program (CATImplementClass(MyExt, CodeExtension,
// CATExtensionAdapter, LateType)).

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"

class CATExtensionAdapter : public virtual CATBaseUnknown {
  CATDeclareClass;

 public:
  CATExtensionAdapter();
  ~CATExtensionAdapter() override;
};

#endif
