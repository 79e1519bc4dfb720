#ifndef CATFrmWindow_h
#define CATFrmWindow_h
// A frame window of the session.
//
// So far its base name (the window title without the number that tells
// several windows of one document apart).

#include "CATBaseUnknown.h"
#include "CATListPtr.h"
#include "CATUnicodeString.h"

class CATFrmWindow : public virtual CATBaseUnknown {
 public:
  explicit CATFrmWindow(const CATUnicodeString& iBaseName) : _baseName(iBaseName) {}

  CATUnicodeString GetBaseName() const { return _baseName; }

 private:
  CATUnicodeString _baseName;
};

CATLISTP_DECLARE(CATFrmWindow)

#endif
