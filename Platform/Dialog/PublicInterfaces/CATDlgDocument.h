#ifndef CATDlgDocument_h
#define CATDlgDocument_h
// The application window of an interactive session: the root of the
// session's dialogs and message boxes. The application frame makes it
// (CATApplicationFrame::GetApplicationDocument) and ends it, with every
// dialog still under it, when the frame ends.

#include "CATDialog.h"

class CATDlgDocument : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgDocument(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

 protected:
  ~CATDlgDocument() override;
};

#endif
