#ifndef KDNCreateForSyncToBomDialog_h
#define KDNCreateForSyncToBomDialog_h
// The create dialogs of the synchronisation to the BOM: a new part for a
// CATIA child that has none, made from the sync-BOM action dialog.
//
// KDNCreateForSyncToBomDialog is the create dialog offering only the part
// classes the schema lets the user create (no parent product, no update
// context, no setting read, no template information). OK, or a double click
// on a row, opens KDNCreateClassAttrsForSyncToBomDialog for that very class
// with its "Create" form of the schema; a form without fields is confirmed
// at once.
//
// KDNCreateClassAttrsForSyncToBomDialog is the class-attributes dialog of
// that class: OK creates the PDM item as the create command does, and the
// new part becomes the part of the action dialog's line, which then ends. A
// refused or failed creation keeps the dialog open.
//
// Every other way out of either dialog (Cancel, Close, the close box, a
// failure that ends it) gives control back to the action dialog once, which
// shows itself again. Both hold a counted handle on the action dialog and
// hand nothing to it once it has begun to end; the action dialog ends the
// one of them that is open when it ends itself.
//
// Made with new, built and shown by the action dialog (the first) or by the
// first (the second); each ends itself. Main (dialog) thread only.

#include "CATUnicodeString.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNCreateDialog.h"

class KDNSyncBomActionDialog;

class KDNCreateForSyncToBomDialog : public KDNCreateDialog {
 public:
  explicit KDNCreateForSyncToBomDialog(KDNSyncBomActionDialog* pSyncBomActionDialog);

  // The widgets and the part classes with the action "Create"; a failure is
  // shown and the dialog ends.
  void Build();

  // OK: the class-attributes dialog of the selected part class.
  void BuildCreateClassAttributesDialog(CATCommand* iSender, CATNotification* iNotification,
                                        CATCommandClientData iData) override;

  // The action dialog while it still takes a part; null otherwise.
  KDNSyncBomActionDialog* GetSyncBomActionDialog() const;

  void UnregisterDialogPointer() override;

 protected:
  ~KDNCreateForSyncToBomDialog() override;

 private:
  void OpenClassAttributesDialog();

  KDNSyncBomActionDialog* m_pSyncBomActionDialog = nullptr;  // counted
  bool m_bHandedBack = false;
};

class KDNCreateClassAttrsForSyncToBomDialog : public KDNCreateClassAttrsDialog {
 public:
  KDNCreateClassAttrsForSyncToBomDialog(KDNSyncBomActionDialog* pSyncBomActionDialog,
                                        const CATUnicodeString& usInternalClassName,
                                        const CATUnicodeString& usCreationContext, KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // The checks and the creation of the base; a part created becomes the
  // line's part. With the action dialog gone nothing is created and the
  // dialog ends.
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // The successor after a server refresh takes over the hand-back.
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                             KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                             KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                             KDNSchemaElementBase* pSecondarySchemaForm,
                                             KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                             KDNINodeAttributes_var& spSecondaryCtrlAttrVals) override;

  // The action dialog while it still takes a part; null otherwise.
  KDNSyncBomActionDialog* GetSyncBomActionDialog() const;
  // Ends a dialog that was never shown: it gives nothing back.
  void EndUnbuilt();

  void UnregisterDialogPointer() override;

 protected:
  ~KDNCreateClassAttrsForSyncToBomDialog() override;
  void ItemCreated(const KDNIPdmObjNode_var& spIPdmObjNodeOnNewItem) override;
  KDNCreateClassAttrsDialog* NewSuccessorDialog() override;
  // The dialog standing in after a corresponding-part choice takes over the
  // hand-back once shown; unbuilt, this dialog stays the action dialog's.
  void StandInOfPartChoice(KDNSyncToPdmAttrsDialog* pStandIn, bool bShown) override;

 private:
  // The created part to the action dialog (once); a refusal is shown.
  void HandOverCreatedPart();
  // Control back to the action dialog (once).
  void GiveBack();

  KDNSyncBomActionDialog* m_pSyncBomActionDialog = nullptr;  // counted
  CATUnicodeString m_usCreationContextForSync;
  CATUnicodeString m_usCreatedPartKey;
  bool m_bHandedBack = false;
};

#endif
