#ifndef KDNModelTestPdmWindow_h
#define KDNModelTestPdmWindow_h
// A PDM window of the model tests: a navigation window whose PDM-window data
// hand out the tree-node container it shows and renew its title, as the
// windows of the PDM document do. Show ties the two together the way the
// document's window does: the container's window and the window's
// container.

#include "CATFrmNavigGraphicWindow.h"
#include "KDNIRepNodeCont.h"

class KDNModelTestPdmWindow : public CATFrmNavigGraphicWindow {
  CATDeclareClass;

 public:
  KDNModelTestPdmWindow(const CATString& iName, CATFrmEditor* iEditor);
  ~KDNModelTestPdmWindow() override;

  // The window shows the container from now on.
  HRESULT Show(const KDNIRepNodeCont_var& spIRepNodeCont);
  // How often the window's title was renewed.
  int TitleUpdates() const;
};

#endif
