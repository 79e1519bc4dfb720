#ifndef CATIABase_h
#define CATIABase_h
// The base of every automation interface: what a macro can ask of any object
// it holds (its application, its parent, its name, an item by name). The
// automation objects of an add-in take these from CATBaseObject.
//
// CATBaseDispatch is what automation arrays hold: an automation interface
// pointer, counted as any CATBaseUnknown.

#include "CATMacForIUnknown.h"

typedef char16_t* CATBSTR;
typedef CATBaseUnknown CATBaseDispatch;

extern const IID IID_CATIABase;

class CATIABase : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The application and the parent: none in this session (null, E_NOTIMPL).
  virtual HRESULT get_Application(CATIABase*& oApplication) = 0;
  virtual HRESULT get_Parent(CATBaseDispatch*& oParent) = 0;
  // The object's name: a new string the caller frees with CATFreeString.
  virtual HRESULT get_Name(CATBSTR& oName) = 0;
  virtual HRESULT put_Name(const CATBSTR& iName) = 0;
  // An item by name: none (null, E_NOTIMPL).
  virtual HRESULT GetItem(const CATBSTR& iIDName, CATBaseDispatch*& oObject) = 0;
};

CATDeclareHandler(CATIABase, CATBaseUnknown);

#endif
