#ifndef CATApplicationFrame_h
#define CATApplicationFrame_h
// The application frame: the main window of an interactive session, which
// session-wide extensions are attached to.
//
// GetFrame hands out the frame of the running session, or null while the
// session runs without a user interface (batch mode). Sessions run in batch
// mode only, so far: no frame is ever made.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"

class CATApplicationFrame : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // The frame of the session (no reference added); null in batch mode.
  static CATApplicationFrame* GetFrame();

 protected:
  CATApplicationFrame();
  ~CATApplicationFrame() override;
};

#endif
