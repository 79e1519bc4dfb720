#ifndef KDNQueryNeighborContextDialog_h
#define KDNQueryNeighborContextDialog_h
// The neighbour-context query: the compact query dialog of the
// show-neighbourhood command, opened for one node of a PDM window (the
// selection node). The user finds a context object (in a session of parts a
// part class that can have sub-parts, else a CATProduct file class); Apply
// or a double click on a result line opens a new PDM window of the
// neighbourhood-search kind with the context object as its root and expands
// there the selection node's neighbourhood inside that context. The
// server's text and the information list are shown, and the dialog ends.
// Cancel, Close and the close box end it too. Picking lines of several
// objects tells the user to pick one and keeps the dialog open.
//
// Made with new, built once, shown by its creator. Main thread only.

#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNQueryDialog.h"

class KDNSchemaObject;

class KDNQueryNeighborContextDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  KDNQueryNeighborContextDialog(const KDNIRepNode_var& spIRepNodeOnSelection, const CATString& iName,
                                CATDlgStyle iStyle);

  using KDNQueryDialog::Cancel;

  CATString GetResourceFilename(int iLevel = 0) const override;
  HRESULT Build() override;
  // Hides the window and ends it.
  void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;
  void SelectionProcess(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;

  virtual HRESULT BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                          int iAttributeFrameWidth, bool bIsFirst);
  virtual void OnApplyPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The new window with the context object as its root and the
  // neighbourhood expanded in it; the failure of the step that failed.
  HRESULT GetNeighborhoodInContext(const KDNIPdmNode_var& spIPdmNodeOnContext);

 protected:
  ~KDNQueryNeighborContextDialog() override;

 private:
  // Picks the context object and opens its window; true when the dialog is
  // done (the window opened, or a failure shown).
  bool UsePickedContext();

  KDNIRepNode_var m_spIRepNodeOnSelection;
};

#endif
