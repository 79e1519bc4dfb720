#ifndef CATDocument_h
#define CATDocument_h
// A document of the session.
//
// So far its two names: the storage name (the full path of its file) and the
// display name shown to the user, and its identifier, whose type is the
// extension of the storage name (the text after its last dot, when that dot
// stands after the last "/"; "" otherwise).

#include "CATBaseUnknown.h"
#include "CATIDocId.h"
#include "CATUnicodeString.h"

class CATDocument : public virtual CATBaseUnknown {
 public:
  virtual CATUnicodeString StorageName() { return _storageName; }
  virtual CATUnicodeString DisplayName() { return _displayName; }

  // A new identifier (one reference, released by the caller); E_POINTER for a
  // null output.
  virtual HRESULT GetDocId(CATIDocId** oDocId) {
    if (!oDocId) return E_POINTER;
    const CATUnicodeString name = StorageName();
    const int dot = name.SearchSubString(".", 0, CATUnicodeString::CATSearchModeBackward);
    const int slash = name.SearchSubString("/", 0, CATUnicodeString::CATSearchModeBackward);
    *oDocId = new CATIDocId(dot > slash ? name.SubString(dot + 1, name.GetLengthInChar() - dot - 1) : CATUnicodeString());
    return S_OK;
  }

 protected:
  CATDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iDisplayName)
      : _storageName(iStorageName), _displayName(iDisplayName) {}

 private:
  CATUnicodeString _storageName;
  CATUnicodeString _displayName;
};

#endif
