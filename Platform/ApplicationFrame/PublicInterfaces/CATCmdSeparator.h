#ifndef CATCmdSeparator_h
#define CATCmdSeparator_h
// A separator between menu items (CATCmdAccess.h for chains and ownership).

#include "CATCmdAccess.h"

class CATCmdSeparator : public CATCmdAccess {
  CATDeclareClass;

 public:
  CATCmdSeparator(const CATString& iName, int iPersistence = 0);

 protected:
  ~CATCmdSeparator() override;
};

#endif
