#ifndef KDNSyncToPdmAttrsDialog_h
#define KDNSyncToPdmAttrsDialog_h
// The attribute dialog of a part synchronisation: the base of the create
// dialogs that the synchronise-part manager opens while it synchronises a
// part with PDM. Besides its forms it carries the synchronisation data of
// one CATIA node: the manager that drives the dialog, the CATIA node for
// synchronisation the dialog edits (owned by the synchronise-part state),
// the PDM part node corresponding to that node, and the forms and values the
// server sent for the dialog's two forms (the first describes the CATIA
// file, the second the corresponding part).
//
// The manager creates a dialog, hands it the synchronisation data
// (SetSynchronizeInformation, SetCatiaNodeForSyncPtr), lets the subclass's
// Build lay it out, may replace it by a dialog filled from a PDM part
// (UpdateFromPdmNodeAtSync) or for a new part class (SetCreateNewPartOfType)
// and shows it; the state then waits for the user. The answer goes back
// through the manager: the subclass's OK hands the values over and calls
// ResumeSynchronization, which sets the state WORKING and continues the
// run; Cancel cancels the manager's current transaction and continues the
// run too. A dialog is replaced rather than rebuilt: the replaced one asks
// for its delayed destruction and the caller goes on with the new one.
//
// Abstract: Build and PerformAction are the subclass's. Main (dialog) thread
// only.

#include "CATUnicodeString.h"
#include "KDNAttrsDialog.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNISynchronizePartManager.h"

class KDNCatiaNodeForSync;
class KDNSchemaForm;

class KDNSyncToPdmAttrsDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  KDNSyncToPdmAttrsDialog(const CATUnicodeString& usDialogName, CATDialog* iParent, CATDlgStyle iStyle,
                          KDNIPdmUpdCtx_var spIPdmUpdCtx);
  // On the application window.
  KDNSyncToPdmAttrsDialog(const CATUnicodeString& usDialogName, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                          CATDlgStyle iStyle = 0x8040201);

  // The manager and the part node (null: looked up from the node's part
  // record); then the classes of the two forms and the part record of the
  // node brought into line. The node is the dialog's own when one is set,
  // else the manager's current node without dialog information. Without a
  // manager only the two handles are stored. An internal error on the first
  // failing step; what was stored before stays.
  HRESULT SetSynchronizeInformation(KDNISynchronizePartManager_var spISynchronizePartManager,
                                    const KDNIPdmNode_var& spIPdmNodeOnPart);
  // Plain failure without manager. ("pspISynchronizePartManager != NULL")
  HRESULT GetSynchronizeInformation(KDNISynchronizePartManager_var* pspISynchronizePartManager);
  // usCaller is traced. Null is allowed.
  HRESULT SetCatiaNodeForSyncPtr(const CATUnicodeString& usCaller, KDNCatiaNodeForSync* pCatiaNodeForSync);
  // Plain failure (and null) without node. ("ppCatiaNodeForSync != NULL")
  HRESULT GetCatiaNodeForSyncPtr(const CATUnicodeString& usCaller, KDNCatiaNodeForSync** ppCatiaNodeForSync);
  // The key under which the dialog's values are saved: the node's file id
  // string. Plain failure without node. ("pusFileIdString != NULL")
  HRESULT GetFileIdString(CATUnicodeString* pusFileIdString);
  // The form a Build lays out: a server form (remembered as the saved form),
  // else the saved form, else the given one. Plain failure for none.
  // ("ppSchemaFormToUse != NULL")
  HRESULT GetSchemaFormToUse(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                             KDNSchemaForm** ppSchemaFormToUse);

  // Lays the dialog out: the first form (null: the class's own form), whether
  // it came from the server, its dialog and control values; out: a dialog
  // that replaced this one at the build and a PDM part node for which the
  // caller opens a new dialog (each may be null); the second form and its
  // values. Server forms stay the caller's.
  virtual HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                        const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                        const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                        KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                        KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                        const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                        const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) = 0;

  // ---- filling from PDM nodes, replacement (source KDNSyncToPdmAttrsDialogFill.cpp) ----
  // Replaces this dialog by a register dialog for the same node filled from
  // the part node (remembered in "Dlg-QueryForPartPdmKey" under the node's
  // file id) and, when given, the file node; the new dialog is shown and
  // returned, null when its build failed or an error was caught (the error
  // is shown). This dialog asks for its delayed destruction in every case.
  KDNSyncToPdmAttrsDialog* UpdateFromPdmNodeAtSync(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                   const KDNIPdmNode_var& spIPdmNodeOnFile);
  // Fills the first form from the file node and the second (when the dialog
  // has one) from the part node; null nodes fill nothing. The first failing
  // fill is returned.
  HRESULT UpdateFromPdmNodes(const KDNIPdmNode_var& spIPdmNodeOnFile, const KDNIPdmNode_var& spIPdmNodeOnPart);
  // Replaces this dialog by a register dialog whose part form is of that
  // class (the node's part record becomes a new part of that class); the
  // new dialog is shown and returned, null after an error (shown). This
  // dialog asks for its delayed destruction in every case.
  KDNSyncToPdmAttrsDialog* SetCreateNewPartOfType(const CATUnicodeString& usPartClass);
  // Whether the update context holds values saved for the node's file.
  // ("pbExists != NULL")
  HRESULT SavedDlgAttrInfoForFileIdStringExists(CATBoolean* pbExists);

  virtual KDNCatiaNodeForSync* GetDialogCatiaNodeForSync() const { return m_pCatiaNodeForSync; }
  KDNIPdmNode_var GetPartPdmNode() const { return m_spIPdmNodeOnPart; }
  const CATUnicodeString& GetInternalClassName() const { return m_usInternalClassName; }
  const CATUnicodeString& GetInternalClassName2() const { return m_usInternalClassName2; }
  CATBoolean IsCreatedForTheFirstTime() const { return m_bCreatedForTheFirstTime; }
  // The forms made from a server answer belong to this dialog from now on
  // (to the dialog that replaces it later).
  void KeepServerSchemaForms(KDNSchemaForm* pSchemaForm, KDNSchemaForm* pSchemaForm2);

  // Cancel of a synchronisation dialog: the manager's current transaction is
  // cancelled and the run goes on.
  HRESULT CancelAction(CATNotification* iNotification) override;
  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNSyncToPdmAttrsDialog() override;

  // After the subclass handed the answer over: the current state WORKING and
  // the run continued. Without manager nothing happens.
  HRESULT ResumeSynchronization();
  // The node the dialog works on: its own, else the manager's current node
  // without dialog information. Null is an internal error.
  HRESULT GetNodeToWorkOn(KDNCatiaNodeForSync** ppCatiaNodeForSync);

  KDNIPdmNode_var m_spIPdmNodeOnPart;
  KDNISynchronizePartManager_var m_spISynchronizePartManager;
  KDNSyncToPdmAttrsDialog* m_pCreateNewPartDialog = nullptr;
  KDNSyncToPdmAttrsDialog* m_pNewSyncToPdmAttrsDialog = nullptr;
  KDNCatiaNodeForSync* m_pCatiaNodeForSync = nullptr;
  KDNINodeAttributes_var m_spINodeAttributesOnDlgAttrValueObjFromServer;
  KDNINodeAttributes_var m_spINodeAttributesOnCtrlAttrValueObjFromServer;
  KDNSchemaForm* m_pSchemaFormFromServer = nullptr;
  KDNINodeAttributes_var m_spINodeAttributesOnDlgAttrValueObjFromServer2;
  KDNINodeAttributes_var m_spINodeAttributesOnCtrlAttrValueObjFromServer2;
  KDNSchemaForm* m_pSchemaFormFromServer2 = nullptr;
  CATBoolean m_bCreatedForTheFirstTime = TRUE;
};

#endif
