#ifndef KDNReadAttributesDialog_h
#define KDNReadAttributesDialog_h
// The list-view columns of one PDM class in a multi-column list
// ("AttributeList" in the frame "List"): the columns are the class's
// list-view attributes, titled by their display names (an attribute without
// display name by its own name). Titles only: no line (the session
// dialog's preview of a class's columns). With a node: one line holding the
// node's values of those attributes, or, for a class without list-view
// attributes, one column per string attribute of the node.
//
// The dialog changes nothing: OK, Cancel and the close box end it and pass
// the notification on to its father. The opener allocates it, builds it and
// shows it only after a successful Build. Main (dialog) thread only. Texts:
// the catalogues "KDNReadAttributesDialog" and "KDNAttrsBaseDialog".

#include "CATBaseUnknown.h"
#include "KDNAttrsBaseDialog.h"
#include "KDNINodeAttributes.h"

class CATDlgFrame;
class CATDlgMultiList;

class KDNReadAttributesDialog : public KDNAttrsBaseDialog {
  CATDeclareClass;

 public:
  KDNReadAttributesDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The list for the class; with bTitlesOnly false the node (which must
  // offer its attributes) fills the one line. A failure is an internal
  // error; the widgets made so far stay and no callback is registered.
  HRESULT Build(const CATBaseUnknown_var& spNode, const CATUnicodeString& usClassName, CATBoolean bTitlesOnly);

  virtual void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnColumnSelected(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATDlgMultiList* GetAttributeList() const { return m_pDlgMultiList; }

 protected:
  ~KDNReadAttributesDialog() override;

 private:
  void End(CATNotification* iNotification);

  CATDlgFrame* m_pListFrame;
  CATDlgMultiList* m_pDlgMultiList;
  KDNINodeAttributes_var m_spINodeAttributes;
};

#endif
