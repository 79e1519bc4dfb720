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

#include <functional>

#include "CATUnicodeString.h"
#include "KDNAttrsDialog.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"

class CATDlgCheckButton;
class CATDlgCombo;
class KDNCatiaNodeForSync;
class KDNCreateClassAttrsDialog;
class KDNFormAttrListCont;
class KDNQueryDialog;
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

  // ---- filling from PDM nodes (source KDNSyncToPdmAttrsDialogFill.cpp) ----
  // Replaces this dialog by a register dialog for the same node filled from
  // the part node (remembered in "Dlg-QueryForPartPdmKey" under the node's
  // file id) and, when given, the file node. Returns the dialog that now
  // stands for the node: the new one, shown, while this one asks for its
  // delayed destruction; or, when no replacement could be built, this dialog
  // itself, kept with the values entered (the error is shown, the half-made
  // dialog ends).
  KDNSyncToPdmAttrsDialog* UpdateFromPdmNodeAtSync(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                   const KDNIPdmNode_var& spIPdmNodeOnFile);
  // The part a first choice of the corresponding-part combo handed back at
  // the build: the combo's query entry is selected and the dialog is
  // replaced as by UpdateFromPdmNodeAtSync. *ppStanding receives the dialog
  // that now stands for the node. A failure to read the combo's entries
  // leaves *ppStanding this dialog.
  HRESULT TakeCorrespondingPartOfBuild(const KDNIPdmNode_var& spIPdmNodeOnPart, KDNSyncToPdmAttrsDialog** ppStanding);
  // Fills the first form from the file node and the second (when the dialog
  // has one) from the part node; null nodes fill nothing. The first failing
  // fill is returned.
  HRESULT UpdateFromPdmNodes(const KDNIPdmNode_var& spIPdmNodeOnFile, const KDNIPdmNode_var& spIPdmNodeOnPart);

  // ---- part choices and server actions (source KDNSyncToPdmAttrsDialogServerActions.cpp) ----
  // Replaces this dialog by a register dialog whose part form is of that
  // class (the node's part record becomes a new part of that class), or by
  // one without part form (the record becomes no part). The result as for
  // UpdateFromPdmNodeAtSync: the new dialog, or this one when none could be
  // built.
  KDNSyncToPdmAttrsDialog* SetCreateNewPartOfType(const CATUnicodeString& usPartClass);
  KDNSyncToPdmAttrsDialog* SetNoCorrespondingPart();
  // The node's part record in the manager's current state back to "not in
  // PDM" with that class, when it named a PDM part. A null handle behind the
  // pointer: plain failure. No state, node or record: nothing to do.
  // ("pspISynchronizePartManager != NULL")
  HRESULT RemoveExistingPartInformation(const CATUnicodeString& usPartClass,
                                        KDNISynchronizePartManager_var* pspISynchronizePartManager);
  // "includePart" ("true" or "false") on the product's reference (the node
  // itself when it has none). ("usIncludePart != """, "pspIPsnNode != NULL")
  HRESULT SetIncludePartInfo(const CATUnicodeString& usIncludePart, KDNIPsnNode_var* pspIPsnNode);
  // A field change: the loop guard and the server's action of the chosen
  // corresponding part come first, then the server is asked as in every
  // attribute dialog.
  void AttributeModifiedCallback(CATCommand* iSender, CATNotification* iNotification,
                                 CATCommandClientData iData) override;
  // Consumes the server's action; *pbContinue false when the same change
  // meets the same action and data as last time. ("pbContinue != NULL")
  HRESULT CheckCurrentActionFromServer(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue,
                                       CATBoolean* pbContinue);
  // For a change of the corresponding-part field: the action and action data
  // of the chosen value go into "Dlg-ChangedAttribute".
  HRESULT ProcessServerActionAndActionData(const CATUnicodeString& usAttrName);

  // ---- the corresponding-part combo (source KDNSyncToPdmAttrsDialogCorrPart.cpp) ----
  // Wires the combo at the build: selection, the first dialog's initial
  // callback, the selection callback (not for server-driven dialogs nor in
  // a duplicate), and the part information of a no-part choice removed.
  HRESULT AddCorrespondingPartCallbackIfDefined();
  // The schema's rule for the node's CATIA file type and the entry it
  // pre-selects. ("pbIsConfigured != NULL", "pInitialIndex != NULL")
  HRESULT CheckForConfiguredCorrespondingPartValue(CATBoolean* pbIsConfigured, int* pInitialIndex);
  // The entry that rule pre-selects, selected (also in the combo box,
  // without notification) when it is not the selected one already; usCaller
  // names the build for the trace. The first failing step's result.
  HRESULT SelectConfiguredCorrespondingPart(const CATUnicodeString& usCaller);
  // The first session-part line that holds the part number as a whole
  // token; with a pending new-part dialog the line is selected (notified)
  // and that dialog ends. The line's index into *piIndex when given;
  // unchanged without a match.
  HRESULT CheckCorrespondingPart(const CATUnicodeString& usValue, int* piIndex = nullptr);
  // The server's action changed the entry: the choice is made (shown when
  // it fails). Always S_OK.
  HRESULT TriggerCorrespondingPartCallbackMethod(CATDlgCombo* pDlgCombo) override;
  virtual void UpdateDlgAttrsAfterQuery();
  virtual void SelectCorrespondingPartCB(CATCommand* iSender, CATNotification* iNotification,
                                         CATCommandClientData iData);
  // The chosen entry: no part, a new part of a class, the query, or a part
  // of the session (fixed entries); the server's action of the value
  // (server-driven dialogs). "Dlg-ServerCallback" is empty afterwards.
  virtual HRESULT SelectCorrespondingPartCallback(CATDlgCombo* pDlgCombo);
  // Opens the query dialog for one part, tied to this dialog; one opened
  // before is untied and ends. Plain failure when it cannot be built.
  HRESULT QueryForSinglePart();

  // ---- the 2D CATProduct choice (source KDNSyncToPdmAttrsDialog2D.cpp) ----
  // Offers the "2DProduct" check box for a root product whose reference is
  // an auxiliary file and whose children are all in PDM (or broken links).
  HRESULT Add2DProductCallbackIfDefined();
  virtual void SelectIs2DProductCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Marks (checked) or unmarks the product as the session's 2D CATProduct,
  // its children's auxiliary-file flags with it, and re-processes the
  // current state's child nodes. ("pDlgCheckButton != NULL")
  virtual HRESULT SelectIs2DProductCallback(CATDlgCheckButton* pDlgCheckButton);

  // ---- dialog values and duplicates (source KDNSyncToPdmAttrsDialogValues.cpp) ----
  // The file form's and the part form's dialog XML (the second empty
  // without part form). ("pusDialog1ContentXmlString != NULL", ...)
  HRESULT ToXml(CATUnicodeString* pusDialog1ContentXmlString, CATUnicodeString* pusDialog2ContentXmlString);
  using KDNAttrsDialog::ToXml;
  // One form as a "d" element of that class. ("usInternalClassName != """)
  HRESULT DialogToXml(const CATUnicodeString& usInternalClassName, KDNFormAttrListCont* pFormAttrListCont,
                      CATUnicodeString* pusDialogXmlString);
  // The strings on the edited node and on every node of the current state
  // without dialog information that stands for the same CATIA object;
  // *pbRemainingNodesExist: others still lack it. ("pCatiaNodeForSync != NULL")
  HRESULT CopyDialogInformation(KDNCatiaNodeForSync* pCatiaNodeForSync, CATBoolean* pbRemainingNodesExist = nullptr);
  HRESULT SaveDialogAttributeValues(KDNFormAttrListCont* pFormAttrListCont, KDNFormAttrListCont* pFormAttrListCont2,
                                    KDNIPdmUpdCtx_var* pspIPdmUpdCtx) override;
  // Whether the update context holds values saved for the node's file.
  // ("pbExists != NULL")
  HRESULT SavedDlgAttrInfoForFileIdStringExists(CATBoolean* pbExists);
  // The saved values back into the forms. A query for a part answered for
  // this file: plain failure, *pbQueryForPartDone true and the part's node
  // in *pspIPdmNodeOnPart (the caller fills the dialog from it).
  HRESULT SetSavedDialogAttributeValues(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbQueryForPartDone = nullptr,
                                        KDNIPdmNode_var* pspIPdmNodeOnPart = nullptr);
  // The PDM keys of the corresponding-part values, by position, as
  // "Dlg-PartsInSession". Plain failure without corresponding-part field.
  HRESULT GetPartsInSessionFromServer(KDNSchemaForm* pSchemaForm);
  HRESULT CorrespPartIsQueryForPart(CATBoolean* pbIsQueryForPart);
  // The end of a duplicate's create step: the source's parent marked
  // modified, the duplicate information cleared (after a success outside BOM
  // mode, unless it supersedes), the relate-to-part state cleared and the
  // linked-file step of a duplicated drawing marked done; the clearing also
  // when marking the parent failed.
  HRESULT DoDuplicateStuff(CATBoolean bSuccess);

  KDNCatiaNodeForSync* GetDialogCatiaNodeForSync() const override { return m_pCatiaNodeForSync; }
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
  // The end of a subclass's build, once its forms are filled: the server's
  // dialog values (kept by the build) into the forms, bFill handed on to
  // each fill, a failing fill traced only; then, by the second, what the
  // person changes from here on counts as a change (a failure to record the
  // original values is returned) and the server hears of the fields it
  // watches, its callbacks switched on in the update context.
  void FillFormsFromServerValues(unsigned char bFill);
  HRESULT WatchFormsFromNowOn();
  // The node the dialog works on: its own, else the manager's current node
  // without dialog information. Null is an internal error.
  HRESULT GetNodeToWorkOn(KDNCatiaNodeForSync** ppCatiaNodeForSync);
  // Whether the node stands for an auxiliary file: its product's reference
  // is marked so in the load registry, or (with the flag) it has no product
  // and holds a drawing. Failed reads count as no.
  CATBoolean NodeIsAuxiliary(CATBoolean bDrawingWithoutProductCounts) const;
  // What a dialog built from a server answer takes over from this one: the
  // synchronisation data (the new dialog looks its part up itself), the form
  // the server sent, the corresponding-part choice and the last change with
  // the server's action on it. Fails only when the new dialog cannot take the
  // synchronisation data.
  HRESULT PassSyncDataToNewDialog(KDNSyncToPdmAttrsDialog* pNewDialog);
  // Outside a part synchronisation (no manager: the create command's dialog,
  // the create-relation dialog's) there is no node whose file the dialog of
  // a part choice would register: that dialog stands in for this one, made
  // as this one was made (class, creation type, context, set-up), not yet
  // built. Null (here, and during a synchronisation): the register dialog
  // of the node's file.
  virtual KDNCreateClassAttrsDialog* NewStandInForPartChoice(const CATUnicodeString& usCaller);
  // Told whether the stand-in of a part choice was shown in this dialog's
  // place or ended unbuilt (this dialog then stays); nothing here.
  virtual void StandInOfPartChoice(KDNSyncToPdmAttrsDialog* pStandIn, bool bShown);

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
  KDNQueryDialog* m_pQueryDialog = nullptr;
  CATUnicodeString m_usActionFromServer;
  CATUnicodeString m_usActionDataFromServer;

 private:
  // Unties and ends the query dialog opened last, when it still lives.
  void EndQueryDialog();
  // A made replacement shown in place of this dialog, or ended when it could
  // not be made (the user told so unless an error was shown); the dialog
  // that stands for the node.
  KDNSyncToPdmAttrsDialog* FinishReplacement(KDNSyncToPdmAttrsDialog* pNewDialog, bool bBuilt, bool bErrorShown);
  // The shared steps of SetCreateNewPartOfType and SetNoCorrespondingPart.
  KDNSyncToPdmAttrsDialog* ReplaceForPartChoice(const CATUnicodeString& usPartClass, bool bNoPart);
  // iBeforeDialog first (it may raise, and then no dialog is made), then a
  // register dialog for this dialog's node (outside a synchronisation the
  // stand-in of NewStandInForPartChoice) with the node, prepared by iPrepare
  // (the synchronisation data; it raises what must end the replacement),
  // then its corresponding-part entry and saved form, then built by iBuild
  // (which may raise too and returns the build's result); the dialog that
  // stands for the node afterwards (FinishReplacement).
  KDNSyncToPdmAttrsDialog* MakeReplacement(const CATUnicodeString& usCaller,
                                           const std::function<void(KDNCreateClassAttrsDialog*)>& iPrepare,
                                           const std::function<HRESULT(KDNCreateClassAttrsDialog*)>& iBuild,
                                           const std::function<void()>& iBeforeDialog = std::function<void()>());
};

#endif
