#ifndef CATDialog_h
#define CATDialog_h
// The base of the dialog toolkit's objects: windows, boxes and widgets. Every
// one is a command (CATCommand.h) under its parent, so it can be the client
// of a time-out and pass notifications on to its parent.
//
// The toolkit runs without a user interface: objects hold their state and
// nothing is drawn. A dialog object is made with new (one reference) under a
// parent, which may be null (a dialog of a session without frame, a box
// without window); a parent lists its children in the order they were made
// and ends them with itself. An object ends with RequestDelayedDestruction:
// the end is carried out when control is back in the event loop, so the
// object stays usable until the callback that asked for it has returned; it
// then leaves its parent, ends its children and gives back its creation
// reference. Destroying it otherwise (its last reference) does the same.
//
// Visibility and sensitivity are the state the program and the host read:
// CATDlgShow / CATDlgHide, CATDlgEnable / CATDlgDisable.

#include "CATCommand.h"
#include "CATDlgUtility.h"
#include "CATMetaClass.h"
#include "CATString.h"

#include <vector>

class CATDialog : public CATCommand {
  CATDeclareClass;

 public:
  CATDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // The parent; null for a root, and once the parent has gone.
  CATDialog* GetFather() const { return _parent; }
  CATDlgStyle GetStyle() const { return _style; }

  // The children, numbered from 1 in the order they were made; null outside.
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  CATDialog* GetChildFromChildNumber(int iNumber) const;

  // CATDlgShow (2) or CATDlgHide (4); other values are ignored. Widgets start
  // shown, windows (CATDlgDialog) hidden.
  virtual void SetVisibility(CATULong iState);
  CATULong GetVisibility() const { return _visibility; }
  // CATDlgEnable (0x8) or CATDlgDisable (0x10); other values are ignored.
  // Everything starts enabled.
  void SetSensitivity(CATULong iState);
  CATULong GetSensitivity() const { return _sensitivity; }

 protected:
  ~CATDialog() override;
  // Leaves the parent and ends the children.
  void OnEnd() override;

 private:
  CATDialog(const CATDialog&) = delete;
  CATDialog& operator=(const CATDialog&) = delete;
  void LeaveTree();

  CATDialog* _parent;
  CATDlgStyle _style;
  std::vector<CATDialog*> _children;
  CATULong _visibility = CATDlgShow;
  CATULong _sensitivity = CATDlgEnable;

 protected:
  // For windows, which start hidden.
  void InitVisibility(CATULong iState) { _visibility = iState; }
};

#endif
