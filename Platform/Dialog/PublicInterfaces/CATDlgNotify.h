#ifndef CATDlgNotify_h
#define CATDlgNotify_h
// A message box: a text under a title, an icon and a set of buttons, chosen by
// the style bits of CATDlgUtility.h.
//
// DisplayBlocked shows the box and returns the button the user pressed:
//   1 OK, 2 Cancel, 3 Yes, 4 No; 0 when the box was closed without a button.
// Without a user interface the box is never drawn and the call never waits:
// the answer is the next one queued with CATDlgNotifyDriver (a queued button
// the box does not have closes it without a button, 0), and when none is
// queued, the box's safe answer: Cancel when it has a Cancel button, else No
// when it has a No button, else OK. Every box shown is recorded with its
// answer (CATDlgNotifyDriver.h).

#include "CATDialog.h"
#include "CATUnicodeString.h"

class CATDlgNotify : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgNotify(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  void SetText(const CATUnicodeString& iText) { _text = iText; }
  const CATUnicodeString& GetText() const { return _text; }

  // Sets the text and the title, shows the box and returns the answer (above).
  int DisplayBlocked(const CATUnicodeString& iMessage, const CATUnicodeString& iTitle);

 protected:
  ~CATDlgNotify() override;

 private:
  CATUnicodeString _text;
};

#endif
