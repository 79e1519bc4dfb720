#ifndef CATInit_h
#define CATInit_h
// Initialisation of a document and access to its root container.

#include "CATMacForIUnknown.h"

extern const IID IID_CATInit;

class CATInit : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Nothing to do for documents of the session (they are complete once made
  // or read); kept for callers that initialise a document they made.
  virtual void Init(CATBoolean iDestroyExistingData) = 0;
  // The root container queried for the interface named iInterfaceName
  // ("CATBaseUnknown" for the object itself); null when it does not offer it.
  // No reference is added: the container lives as long as the document.
  virtual CATBaseUnknown* GetRootContainer(const char* iInterfaceName) = 0;
};

CATDeclareHandler(CATInit, CATBaseUnknown);

#endif
