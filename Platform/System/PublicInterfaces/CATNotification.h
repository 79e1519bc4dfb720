#ifndef CATNotification_h
#define CATNotification_h
// A notification: an object that tells its receivers what happened, sent with
// a callback event (CATCallbackManager.h) or along a chain of commands.
// Receivers recognise it by class (IsAKindOf) and read its data.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"

class CATNotification : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // iDeleteMode: kept for the senders that read it back (0: the sender keeps
  // and releases the notification).
  explicit CATNotification(int iDeleteMode = 0);
  ~CATNotification() override;

  int GetMode() const { return _deleteMode; }

 private:
  int _deleteMode;
};

#endif
