#ifndef CATDlgDocument_h
#define CATDlgDocument_h
// The application window of an interactive session: the root of the
// session's dialogs and message boxes. The application frame makes it
// (CATApplicationFrame::GetApplicationDocument) and ends it, with every
// dialog still under it, when the frame ends.

#include <vector>

#include "CATDialog.h"

class CATDlgDocument : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgDocument(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // The layout of a content object (a viewer) attached to the window's four
  // sides; it draws nothing here, the attachment is only kept.
  void Attach4Sides(const void* iChild);
  bool IsAttached4Sides(const void* iChild) const;

 protected:
  ~CATDlgDocument() override;

 private:
  std::vector<const void*> _attached4Sides;
};

#endif
