#ifndef CATFormat_h
#define CATFormat_h
// Clipboard formats: a format is registered once under its name (bound with
// SpecBindNativeFormat) and lives until the process ends; formats are
// compared by pointer. CATListPtrCATFormat does not own its entries.

#include "CATListPtr.h"
#include "CATString.h"

class CATFormat {
 public:
  const CATString& GetName() const { return _name; }
  // The format registered under the name; null when none is.
  static CATFormat* GetRegisteredFormat(const CATString& iName);

 private:
  friend CATFormat* SpecBindNativeFormat(const char* iName, const char* iLibrary);
  explicit CATFormat(const CATString& iName) : _name(iName) {}
  CATFormat(const CATFormat&) = delete;
  CATFormat& operator=(const CATFormat&) = delete;
  CATString _name;
};

CATLISTP_DECLARE(CATFormat)

// Registers the native format of the name (iLibrary may be null) and returns
// it; binding a name again returns the format bound first. A null or empty
// name binds nothing (null).
CATFormat* SpecBindNativeFormat(const char* iName, const char* iLibrary = nullptr);

#endif
