#ifndef CATModify_h
#define CATModify_h
// The notification that an object was modified and its visualisation must
// be rebuilt (sent through CATIModelEvents::Dispatch).

#include "CATNotification.h"

class CATModify : public CATNotification {
  CATDeclareClass;

 public:
  CATModify(CATBaseUnknown* iObject, const IID& iInterface, int iLevel)
      : _object(iObject), _interface(iInterface), _level(iLevel) {}
  CATBaseUnknown* GetObject() const { return _object; }
  const IID& GetInterface() const { return _interface; }
  int GetLevel() const { return _level; }

 private:
  CATBaseUnknown* _object;  // not owned
  IID _interface;
  int _level;
};

#endif
