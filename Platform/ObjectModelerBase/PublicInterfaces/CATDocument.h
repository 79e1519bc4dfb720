#ifndef CATDocument_h
#define CATDocument_h
// A document of the session.
//
// So far its two names: the storage name (the full path of its file) and the
// display name shown to the user.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATDocument : public virtual CATBaseUnknown {
 public:
  virtual CATUnicodeString StorageName() { return _storageName; }
  virtual CATUnicodeString DisplayName() { return _displayName; }

 protected:
  CATDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iDisplayName)
      : _storageName(iStorageName), _displayName(iDisplayName) {}

 private:
  CATUnicodeString _storageName;
  CATUnicodeString _displayName;
};

#endif
