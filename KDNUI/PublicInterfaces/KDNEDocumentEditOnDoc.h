#ifndef KDNEDocumentEditOnDoc_h
#define KDNEDocumentEditOnDoc_h
// How the PDM document (late type KDNDoc) is edited: the data extension that
// implements CATIDocumentEdit. The frame's editor asks it for the document's
// first window: a navigation window rooted at the first root rep node of the
// document's rep-node container, made the current window, with its compass
// hidden, given its PDM window data (KDNIKdnFrmWindow: SetNecessaryData,
// Initialize, SetLoadedFromKdnDoc) and added to the session object's list
// of PDM windows.
//
// The active object is the path of the container's first root rep node:
// one element at every call (empty without roots). Activation (the document's window becoming the current
// one) empties the current editor's selection sets; deactivation does
// nothing. Construction, Activate and CreateDefaultWindow show what they
// catch (KDNCmd::PromptCaughtError) and return normally; CreateDefaultWindow
// then hands out the window made so far, or null. Main thread only.

#include "CATBaseUnknown.h"
#include "CATIDocumentEdit.h"
#include "CATPathElement.h"
#include "KDNIRepNodeCont.h"

class KDNEDocumentEditOnDoc : public CATIDocumentEdit {
  CATDeclareClass;

 public:
  KDNEDocumentEditOnDoc();
  ~KDNEDocumentEditOnDoc() override;

  void Activate() override;
  void Deactivate() override;
  CATFrmWindow* CreateDefaultWindow(CATFrmEditor* pEditor) override;
  void* MemoryDraw(void* pImageRequest) override;
  CATPathElement GetActiveObject() override;

 private:
  KDNEDocumentEditOnDoc(const KDNEDocumentEditOnDoc&) = delete;
  KDNEDocumentEditOnDoc& operator=(const KDNEDocumentEditOnDoc&) = delete;

  KDNIRepNodeCont_var m_spIRepNodeCont;
  CATPathElement m_ActiveObjectPath;
};

#endif
