#ifndef CATIUExitIO_h
#define CATIUExitIO_h
// The user exit for file input and output: a program completes a file before
// it is read. Offered by extensions of the late type "CATUExitIO".
//
// CATDocumentServices::Open calls OnOpen before it reads a file (not for a
// document already in the session), with the path, the open mode 0 and the
// addresses of a result flag and an error code (both set to 0 first). A
// failure of OnOpen ends the open with E_FAIL: nothing is read. The other two
// operations are not called by the stand-in.

#include "CATMacForIUnknown.h"

class CATUnicodeString;

extern const IID IID_CATIUExitIO;

class CATIUExitIO : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT OnOpen(CATUnicodeString* iFileName, int iMode, int* oFlag, int* oError) = 0;
  virtual HRESULT OnSave(CATUnicodeString* iFileName, int iMode, int* oFlag, int* oError) = 0;
  virtual HRESULT OnClose(CATUnicodeString* iFileName, int iMode, int* oFlag, int* oError) = 0;
};

CATDeclareHandler(CATIUExitIO, CATBaseUnknown);

#endif
