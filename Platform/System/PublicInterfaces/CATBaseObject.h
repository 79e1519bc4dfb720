#ifndef CATBaseObject_h
#define CATBaseObject_h
// The implementation base of automation objects: answers the CATIABase
// operations of every automation interface the derived class implements. The
// name starts empty; put_Name changes it.

#include <string>

#include "CATIABase.h"
#include "CATMetaClass.h"

class CATBaseObject : public virtual CATIABase {
  CATDeclareClass;

 public:
  CATBaseObject() = default;
  ~CATBaseObject() override = default;

  HRESULT get_Application(CATIABase*& oApplication) override;
  HRESULT get_Parent(CATBaseDispatch*& oParent) override;
  HRESULT get_Name(CATBSTR& oName) override;
  HRESULT put_Name(const CATBSTR& iName) override;
  HRESULT GetItem(const CATBSTR& iIDName, CATBaseDispatch*& oObject) override;

 private:
  std::u16string m_Name;
};

#endif
