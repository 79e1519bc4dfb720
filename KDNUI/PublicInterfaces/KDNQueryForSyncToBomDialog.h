#ifndef KDNQueryForSyncToBomDialog_h
#define KDNQueryForSyncToBomDialog_h
// The query for the synchronisation to the BOM: the compact query dialog in
// which the user finds the PDM part a BOM child is to be mapped to. It is
// opened by the dialog that chooses the child's action (the action dialog,
// KDNSyncBomActionDialog) and hands the one part picked (Apply
// or a double click on a result line) back to it by its PDM key, then ends.
// Cancel, Close and the close box give control back to the action dialog
// and end the query. Picking lines of several parts tells the user to pick
// one and keeps the dialog open.
//
// The dialog holds a counted handle on the action dialog and uses it only
// while that dialog has not been asked to end: either may be closed first.
//
// Made with new, built once (Build shows it), never the session's shared
// query dialog. Main thread only.

#include "CATUnicodeString.h"
#include "KDNQueryDialog.h"

class KDNSchemaObject;
class KDNSyncBomActionDialog;

class KDNQueryForSyncToBomDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  // pSyncBomActionDialog: the action dialog; null leaves the dialog without
  // anyone to hand a part to.
  KDNQueryForSyncToBomDialog(KDNSyncBomActionDialog* pSyncBomActionDialog, const CATString& iName,
                             CATDlgStyle iStyle);

  using KDNQueryDialog::Cancel;

  CATString GetResourceFilename(int iLevel = 0) const override;
  // The part classes (the select-part class first); shows the dialog.
  HRESULT Build() override;
  // 3 sorts by the clicked column, 4 hands the picked part over, 5 lets
  // Apply follow the selection.
  void SelectionProcess(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;

  virtual HRESULT BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                          int iAttributeFrameWidth, bool bIsFirst);
  virtual void OnApplyPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnCancelPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // Hands the part id to the action dialog: a failure without one, with an
  // empty id, or when the action dialog refuses it.
  HRESULT SetPartToSyoncToBom(const CATUnicodeString& usPartId);

  // The action dialog while it is still open; null otherwise.
  KDNSyncBomActionDialog* GetSyncBomActionDialog() const;

 protected:
  ~KDNQueryForSyncToBomDialog() override;

 private:
  // Picks and hands over; true when a part was handed over.
  bool HandOverPickedPart();
  // Gives control back to the action dialog once.
  void GiveBackToActionDialog();

  KDNSyncBomActionDialog* m_pKDNSyncBomActionDialog = nullptr;  // counted: AddRef in the constructor
  bool m_bHandedBack = false;
};

#endif
