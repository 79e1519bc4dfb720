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
// CATDlgShow / CATDlgHide, CATDlgEnable / CATDlgDisable. A widget's place
// (grid constraints, rectangle), its title, helps and resource identifier are
// kept as given: nothing is laid out or drawn.
//
// Widgets (CATDlgEditor.h and the others) change in two ways. The program's
// setters change the state and send a notification only when the call asks
// for it (a notify argument other than 0). The user's changes come from the
// driver of a session without user interface (CATDlgWidgetDriver.h), which
// does what the toolkit does for a person. Notifications go out with
// EmitNotification (CATCommand.h): the callbacks a command set with
// AddAnalyseNotificationCB for the widget and that notification run at once,
// in the order they were added, else the notification goes up the tree.

#include "CATCommand.h"
#include "CATDlgUtility.h"
#include "CATMetaClass.h"
#include "CATString.h"
#include "CATUnicodeString.h"

#include <map>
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

  // Whether a person could reach the object: it and every parent up to its
  // dialog window (or the root) shown and enabled.
  bool IsShownAndEnabled() const;

  // The place on the parent's grid (CATDlgUtility.h): row, column, columns
  // and rows spanned, justification (CATGRID_... bits).
  void SetGridConstraints(int iRow, int iColumn, int iWidth, int iHeight, CATULong iJustification);
  void SetGridConstraints(const CATDlgGridConstraints& iConstraints) { _grid = iConstraints; }
  const CATDlgGridConstraints& GetGridConstraints() const { return _grid; }
  void SetRectDimensions(const CATDlgRectDimensions& iRect) { _rect = iRect; }
  // The origin, then the height before the width.
  void SetRectDimensions(int iX, int iY, int iHeight, int iWidth);
  CATDlgRectDimensions GetRectDimensions() const { return _rect; }
  // Whether a grid column or row of this object's own grid grows with the
  // window (1) or keeps its size (0, the default).
  void SetGridColumnResizable(int iColumn, int iResizable) { _resizableColumns[iColumn] = iResizable; }
  void SetGridRowResizable(int iRow, int iResizable) { _resizableRows[iRow] = iResizable; }
  int IsGridColumnResizable(int iColumn) const {
    const auto it = _resizableColumns.find(iColumn);
    return it == _resizableColumns.end() ? 0 : it->second;
  }
  int IsGridRowResizable(int iRow) const {
    const auto it = _resizableRows.find(iRow);
    return it == _resizableRows.end() ? 0 : it->second;
  }

  // The title (a window's caption, a frame's or a button's text). The title
  // the program set (an empty one too) comes first. Without one, the object
  // shows the text its window's catalogues hold for it, as CATIA finds a
  // widget's texts: along the resource chain of the dialog window it lies in
  // (CATDlgDialog::GetResourceFilename, its own level first), under the key
  // made of the names from the window down to the object (empty names of the
  // frames between left out, joined by ".") and ".Title"; the window itself
  // under "Title"; an object without a name has no key. A
  // label without either shows its name; anything else shows no title.
  void SetTitle(const CATUnicodeString& iTitle);
  const CATUnicodeString& GetTitle() const;
  // The helps: the help line, the tooltip, the long help and its message
  // identifier.
  void SetHelp(const CATUnicodeString& iHelp) { _help = iHelp; }
  void SetShortHelp(const CATUnicodeString& iHelp) { _shortHelp = iHelp; }
  void SetLongHelp(const CATUnicodeString& iHelp) { _longHelp = iHelp; }
  void SetLongHelpId(const CATString& iId) { _longHelpId = iId; }
  const CATUnicodeString& GetHelp() const { return _help; }
  const CATUnicodeString& GetShortHelp() const { return _shortHelp; }
  const CATUnicodeString& GetLongHelp() const { return _longHelp; }
  const CATString& GetLongHelpId() const { return _longHelpId; }
  // The identifier under which the object's texts are found in its
  // resources; empty until set.
  void SetResourceID(const CATString& iId) { _resourceId = iId; }
  const CATString& GetResourceID() const { return _resourceId; }

  // Whether the style holds every bit of iBits.
  bool HasStyle(CATDlgStyle iBits) const { return (_style & iBits) == iBits; }

 protected:
  ~CATDialog() override;
  // Leaves the parent and ends the children.
  void OnEnd() override;
  // Ends every child now (a menu emptied before it is filled anew).
  void EndChildrenNow();
  // Sends one of the object's own notifications (EmitNotification), keeping
  // the object alive while the callbacks run (one may end it) and recording
  // it for the driver (CATDlgWidgetDriver.h) under iKind ("modify",
  // "select", ...).
  void SendOwnNotification(CATNotification* iNotification, const char* iKind);

 private:
  CATDialog(const CATDialog&) = delete;
  CATDialog& operator=(const CATDialog&) = delete;
  void LeaveTree();
  friend class CATDlgWidgetDriver;

  CATDialog* _parent;
  CATDlgStyle _style;
  std::vector<CATDialog*> _children;
  CATULong _visibility = CATDlgShow;
  CATULong _sensitivity = CATDlgEnable;
  CATDlgGridConstraints _grid;
  CATDlgRectDimensions _rect;
  std::map<int, int> _resizableColumns, _resizableRows;
  CATUnicodeString _title;
  bool _titleSet = false;
  mutable CATUnicodeString _shownTitle;
  CATUnicodeString _help;
  CATUnicodeString _shortHelp;
  CATUnicodeString _longHelp;
  CATString _longHelpId;
  CATString _resourceId;

 protected:
  // For windows, which start hidden.
  void InitVisibility(CATULong iState) { _visibility = iState; }
  // For labels, which show their name when nothing gives them a title.
  void ShowNameWithoutTitle() { _nameIsTitle = true; }

 private:
  bool _nameIsTitle = false;
};

#endif
