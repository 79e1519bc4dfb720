#ifndef CATIIniInteractiveSession_h
#define CATIIniInteractiveSession_h
// The interactive session: documents in windows. Offered by the session
// (CATSession) while the application frame exists; every call fails (E_FAIL)
// in batch mode.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATIEditor;

extern const IID IID_CATIIniInteractiveSession;

class CATIIniInteractiveSession : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new document of the type (CATDocumentServices::New) in a new window,
  // which becomes the current window; its editor with one reference.
  virtual HRESULT New(const char* iType, CATIEditor** oEditor) = 0;
  // Opens the file (CATDocumentServices::Open; a document of that storage name
  // already in the session is used) in a new window, which becomes the current
  // window; with iReadOnly the document is made read-only. Its editor with one
  // reference.
  virtual HRESULT Open(const CATUnicodeString& iPath, CATBoolean iReadOnly, CATIEditor** oEditor) = 0;
  // Closes the editor's document (null: the document of the current window):
  // its windows close and it leaves the session; a document that another
  // loaded document uses stays loaded, only its windows close. Fails when
  // there is no such document, it is locked or it cannot be removed.
  virtual HRESULT Close(CATIEditor* iEditor) = 0;
  // Saves the editor's document (null: the document of the current window)
  // under its storage name (CATDocumentServices::Save). Fails when there is
  // no such document or the save fails.
  virtual HRESULT Save(CATIEditor* iEditor) = 0;
};

CATDeclareHandler(CATIIniInteractiveSession, CATBaseUnknown);

#endif
