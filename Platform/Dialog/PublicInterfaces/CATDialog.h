#ifndef CATDialog_h
#define CATDialog_h
// The base of the dialog toolkit's objects: windows, boxes and widgets.
//
// The toolkit runs without a user interface: objects hold their state and
// nothing is drawn. A dialog object is made with new (one reference) and ends
// with RequestDelayedDestruction; its parent is not owned and may be null.
//
// So far the parent, the name and the style.

#include "CATBaseUnknown.h"
#include "CATDlgUtility.h"
#include "CATMetaClass.h"
#include "CATString.h"

class CATDialog : public CATBaseUnknown {
  CATDeclareClass;

 public:
  CATDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  CATDialog* GetFather() const { return _parent; }
  const CATString& GetName() const { return _name; }
  CATDlgStyle GetStyle() const { return _style; }

  // Ends the object. There is no event loop whose current callback would have
  // to return first, so the object goes at once: the caller must not use it
  // afterwards.
  void RequestDelayedDestruction();

 protected:
  ~CATDialog() override;

 private:
  CATDialog(const CATDialog&) = delete;
  CATDialog& operator=(const CATDialog&) = delete;

  CATDialog* _parent;
  CATString _name;
  CATDlgStyle _style;
};

#endif
