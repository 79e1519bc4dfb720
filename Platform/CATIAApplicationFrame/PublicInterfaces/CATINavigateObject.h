#ifndef CATINavigateObject_h
#define CATINavigateObject_h
// What an object tells the navigator about itself: the text lines of its
// tree item and its children, in order (CATNavigController.h says when the
// navigator asks). Both lists are new ones that belong to the caller, who
// deletes them; null stands for none.

#include "CATMacForIUnknown.h"

class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;

extern const IID IID_CATINavigateObject;

class CATINavigateObject : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATListValCATUnicodeString* GetIdentificators() = 0;
  virtual CATListValCATBaseUnknown_var* GetChildren() = 0;
};

CATDeclareHandler(CATINavigateObject, CATBaseUnknown);

#endif
