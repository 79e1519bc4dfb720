#ifndef KDNCreateClassAttrsDialog_h
#define KDNCreateClassAttrsDialog_h
// The attribute dialog of a new PDM item: the "Create" form of the class
// chosen in the create dialog (or the form the server supplies for it),
// filled with the server's values when it sent any. OK checks the required
// fields and the part number, sends the item to the server ("createItem"),
// shows the new object in the current PDM window and, for a CATIA file
// object, makes and uploads its CATIA file; then the dialog ends. A refused
// or failed creation keeps the dialog open with the values entered and tells
// the user why. While the PDM clipboard holds an object (the copy-attributes
// command) and the class is a part class or the form is no "Create" form, a
// button fills the form from that object's attributes of the same names.
// Apply creates and keeps the dialog for the next item of a plain class. A
// running duplicate's bookkeeping is done once, when something was created.
// A field the server watches (the schema's dynamic-dialog method) sends the
// form to the server when the person changes it, and the dialog is rebuilt
// from the answer (UpdateFromServerMethod).
//
// For the PDM class of CATPart, CATProduct and CATDrawing documents OK makes
// the new CATIA document instead: a copy of the template the form names
// (from the schema's template folder, or queried and downloaded from PDM),
// or an empty document, saved in the exchange folder under the form's file
// name (its part number and the document's extension), opened in its own
// window or, for a part or product made in the context of a selected
// product, inserted below that product. A file name that is no single
// path component or holds characters a part number cannot hold, a file of
// that name in the exchange folder and a document of that name in the
// session are refused before anything is written: nothing is ever replaced.
//
// For a relation (CREATE_RELATION: the two tree nodes of a PDM window and
// the CATIA instance it stands for) the form's instance-name field is given
// a free name, a name the parent already uses is refused at OK, and OK
// creates the relation and shows it in the PDM windows.
//
// During a part synchronisation the synchronise-part manager opens the
// dialog (it is handed the manager before its build): for a class the server
// asks for (CREATE_OBJECT, the class's "Create" form with the server's
// defaults) OK hands the values to the manager, which sends them with the
// next request; for the CATIA file of a node (REGISTER_CATIA_FILE, the
// "Register" form of the file's class and, with a corresponding part class,
// that class's "Create" form) OK writes the forms' dialog XML, each value
// escaped once, to the node. Either way the state then goes on WORKING and
// the run continues; outside the BOM part structure, though, a register
// answer first opens the auxiliary-file dialog of the next file of the
// transaction still without an answer (not during a duplicate), which
// takes the transaction over: the run waits for it and this dialog ends.
// Cancel cancels the transaction and continues the run.
// Nothing is sent by the dialog itself then.
//
// Made with new by the create dialog, the create-relation dialog or the
// synchronisation, which build it; it ends itself. Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATRawCollPV.h"
#include "KDNIInfoNode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNSyncToPdmAttrsDialog.h"

class CATDlgFrame;
class CATDocument;
class KDNDialogObjContainer;
class KDNICommunicationServices_var;
class KDNSchemaForm;

class KDNCreateClassAttrsDialog : public KDNSyncToPdmAttrsDialog {
  CATDeclareClass;

 public:
  // What the dialog is for.
  enum { CREATE_OBJECT = 0, CREATE_RELATION = 1, REGISTER_CATIA_FILE = 2 };

  // The class to create, the context the dialog is made in (traced) and the
  // update context.
  KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, const CATUnicodeString& usCreationContext,
                            KDNIPdmUpdCtx_var spIPdmUpdCtx);
  // The same, of that creation type (an empty class: the node's file class).
  KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, int iCreationType,
                            const CATUnicodeString& usCreationContext, KDNIPdmUpdCtx_var spIPdmUpdCtx);
  // The same with the two ends of a relation and the CATIA instance it
  // stands for (CREATE_RELATION only; a missing one is thrown), and the
  // product selected as the context to create in (null: none).
  KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, int iCreationType,
                            const CATUnicodeString& usCreationContext, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                            const KDNIRepNode_var& spIRepNodeOnLeftObject,
                            const KDNIRepNode_var& spIRepNodeOnRightObject,
                            const CATIProduct_var* pspIProductOnPsnInstanceNode,
                            const CATIProduct_var* pspIProductOnSelectedContext);

  // Set-up before Build: the template information of a part class that is
  // made as its CATIA document (handed to the form), and the class the user
  // picked when the form is another class's.
  void SetTemplateFileInfoNode(const KDNIInfoNode_var& spIInfoNode);
  void SetOriginalClassName(const CATUnicodeString& usOriginalClassName);
  // CREATE_RELATION: the PDM nodes of the copied positions the new relation
  // takes over (a paste's own; none by default).
  void SetCopyPositionPdmNodes(const CATListValCATBaseUnknown_var& PdmNodesForCopyPosition);
  const CATUnicodeString& GetOriginalClassName() const { return m_usOriginalClassName; }
  const CATIProduct_var& GetSelectedContextProduct() const { return m_spIProductOnSelectedContext; }

  // The form and the values the server sent for it (null: none): the build
  // of the create command and the create-relation dialog, the same as a
  // synchronisation's without manager; a failure is the caller's to show.
  // The corresponding-part combo's first choice may replace the dialog at
  // its build as during a synchronisation: the dialog that stands in for it
  // (already shown) then goes out through ppStandInAfterBuild, this one ends.
  HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                KDNSyncToPdmAttrsDialog** ppStandInAfterBuild = nullptr);
  // The synchronisation's build (see KDNSyncToPdmAttrsDialog): the first
  // form, else the class's own form of the creation type; the part form,
  // else the "Create" form of the corresponding part class when there is
  // one; the server's values, and for CREATE_OBJECT the defaults of the
  // server's dialog request and the part number in the title. The first
  // dialog of a node whose form offers the corresponding part makes the
  // choice its entry shows at the build: a choice that needs another dialog
  // ends this one, and the one that replaces it goes out through
  // ppNewSyncToPdmAttrsDialogCreatedAtBuild. A drawing related to a part
  // (relate to part) loses its registry links to a part and a file. The
  // main drawing link, the 2D CATProduct box and the fields the server
  // watches are wired last. A failure with an error
  // is shown and the dialog ends; with the schema setting
  // "CleanUpSyncSettingsIfCreateDlgBuildError" "true" its end then resets
  // the synchronisation reasons of all product nodes of the manager.
  HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) override;
  int GetCreationType() const { return m_CreationType; }
  // Whether the form has a field the user can fill.
  HRESULT HasAttributes(unsigned char* pbHasAttributes);

  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // During a synchronisation: the forms' dialog XML (KDNSyncToPdmAttrsDialog::ToXml,
  // the dialog's own form and the part form) onto the current state's nodes.
  // With the BOM part structure the first auxiliary node (product, else
  // drawing, catalog, process; auxiliary products not while non-BOM 3D CAD
  // documents are in use) takes the own form and the main node the part
  // form; without auxiliary node the main node takes both, the part form
  // first. Otherwise the manager's node without answer (else the dialog's
  // own node) takes the own form first and the part form second, and so do
  // the other nodes of the part that stand for the same CATIA object.
  // Without manager or node nothing is written.
  virtual HRESULT WriteDialogXmlStringsToSynchronizePartState();
  // The item sent to the server and shown in the current PDM window (during
  // a synchronisation: the answer handed back, see above).
  // pbContinueProcessing is the caller's continuation flag (TRUE for OK);
  // *pOriginalContinueProcessingFailed is set FALSE at entry and TRUE when
  // the run could not go on after the answer and this dialog was not the
  // one to report it. ("pOriginalContinueProcessingFailed != NULL")
  virtual HRESULT PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                                const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                unsigned char* pbContinueProcessing, unsigned char* pOriginalContinueProcessingFailed);

  // ---- instance names of a new relation ----
  // A free instance name: the instance's own when neither CATIA (below its
  // father) nor the parent's PDM relations use it, else the right part's
  // part number, "." and the first free number (none when CATIA has that
  // one). Output unchanged when there is none.
  HRESULT SuggestInstanceName(CATUnicodeString* pusSuggestedInstanceName);
  // The suggestion into the form's instance-name field, as its original
  // value. No suggestion, no such field: nothing.
  HRESULT SetInstanceNameIfPossible();
  // The warning "InstanceNameAlreadyInUseWarning" when a structure relation
  // of the left object already carries the entered instance name. Position i
  // of AttrValuesList holds the KDNAttributeValuesContainer of the attribute
  // named at position i.
  HRESULT CheckInstanceNameIfPossible(const CATListValCATUnicodeString& AttrNamesList,
                                      const CATRawCollPV& AttrValuesList);
  // Replaces in pAttrNamesList the name of each attribute whose field shows
  // an embedded object's attribute by that attribute's name.
  static HRESULT CheckForEmbeddedAttributes(const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                            CATListValCATUnicodeString* pAttrNamesList);
  // Relate to part: whether the entered values name one of the part's
  // auxiliary drawings. Only when the part form describes the part
  // (identifying attributes equal) are the drawings looked at, in list
  // order; the first whose identifying attributes equal the form's is
  // handed back (*pbFound TRUE), none sets *pbFound FALSE. A part form that
  // does not describe the part leaves both outputs as the caller set them.
  // ("spIPdmObjNodeOnPart", "pbFoundAuxDrwWithEqualIdAttrs != NULL",
  // "m_pFormAttrListCont != NULL", "m_pFormAttrListContPart != NULL",
  // "spIPdmObjNodeOnAuxDrwFile")
  HRESULT CheckAuxFileDlgAttrs(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                               const CATListValCATBaseUnknown_var& lAuxDrwFilePdmNodes,
                               unsigned char* pbFoundAuxDrwWithEqualIdAttrs,
                               KDNIPdmObjNode_var* pspIPdmObjNodeOnAuxDrwWithEqualIdAttrs);
  // Whether the part the server's last failure named ("CadPartNumber=PN",
  // the update context's exception information, written by the
  // synchronise-part manager) is the part of this dialog's product: its
  // part number equal to the value, exactly. No context, no or malformed
  // information, no node or a node without product: FALSE.
  // ("pbIsCurrentlyProcessedPartNumber != NULL")
  HRESULT CheckIsCurrentlyProcessedPartNumber(unsigned char* pbIsCurrentlyProcessedPartNumber);
  // The PDM file object of the template of that file name (the session's
  // "TemplateAttribute" marker and the CAD file's part number): the first
  // one found; none: "NoPdmTemplateFileFound".
  HRESULT QueryForTemplateFile(const CATUnicodeString& usFileName, KDNIPdmNode_var* pspIPdmNodeOnFile);
  // The clipboard button: the clipboard object's values into the form; a
  // failure is shown and the dialog ends.
  void InsertAttributesFromClipboard(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // The clear button of a "Register" form that asks for one
  // ("ShowClearButton"): every field of the form emptied but those marked
  // "DoNotClear".
  void ClearAttributeValues(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Cancel: the relate-to-part state cleared; during a synchronisation the
  // transaction cancelled and the run continued; the bookkeeping of a 2D
  // CATProduct undone (a child whose former BOM state the registry does not
  // hold keeps its flags).
  HRESULT CancelAction(CATNotification* iNotification) override;

  // The server answered a field's method with new dialog data: a successor
  // of the same kind built from it, with everything this dialog was given
  // (class, creation type, tree nodes, instance, context product, template
  // information, original class, copied positions, synchronisation data),
  // and shown. Null when it could not be built (this dialog stays).
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                             KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                             KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                             KDNSchemaElementBase* pSecondarySchemaForm,
                                             KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                             KDNINodeAttributes_var& spSecondaryCtrlAttrVals) override;

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNCreateClassAttrsDialog() override;

  // Told of the PDM item a plain creation (no CATIA document, no
  // relation) has just made; nothing here.
  virtual void ItemCreated(const KDNIPdmObjNode_var& spIPdmObjNodeOnNewItem);
  // The dialog that replaces this one after a server refresh, made with
  // what this one was made with (not yet built).
  virtual KDNCreateClassAttrsDialog* NewSuccessorDialog();
  // Outside a part synchronisation: the successor above, set up as this one,
  // stands in for this dialog after a corresponding-part choice.
  KDNCreateClassAttrsDialog* NewStandInForPartChoice(const CATUnicodeString& usCaller) override;

 private:
  enum RelatedDrawingOutcome { RELATED_DRAWING_NONE, RELATED_DRAWING_OVERWRITTEN, RELATED_DRAWING_DECLINED };
  // A new dialog of this one's kind set up as every creator set this one up:
  // template information, original class, copied positions, and whether the
  // corresponding part is still to be chosen at its build.
  void SetUpAsThisOne(KDNCreateClassAttrsDialog* pNewDialog) const;
  // Relate to part: when the entered values name one of the part's
  // drawings and the user agrees, this dialog's drawing is saved under that
  // drawing's file name, linked to it and the part, the relate-to-part
  // state cleared, the waiting synchronisation given up and an update run
  // started for it (OVERWRITTEN); No: DECLINED (the caller cancels).
  HRESULT OverwriteRelatedDrawingIfNamed(RelatedDrawingOutcome* pOutcome);
  // The drawing this dialog is for (its own editor, else its node's); null
  // for a product or none.
  CATDocument* GetDialogDrawingDocument();
  // OK, Apply, Cancel, Close and the clipboard and clear buttons, while an
  // action runs and after it.
  void SetActionButtonsSensitivity(CATULong iState);
  // The information list, unless the update's parameters dialog is shown.
  void ShowInfoListUnlessUpdateParamsShown();
  // The run continued after the answer. A failure is returned when the
  // current window shows a drawing, when the dialog is for the part the
  // server's failure named, or in BOM mode; otherwise the dialog's
  // duplicate bookkeeping is undone, it ends, and the manager shows the
  // create dialog again and goes on (success). Either way a failure of any
  // other part sets *pOriginalContinueProcessingFailed.
  HRESULT ContinueSynchronization(unsigned char* pOriginalContinueProcessingFailed);
  // The build proper of both Builds: the forms laid out and filled, then
  // wired (the main drawing link, the corresponding-part combo with its
  // callback and first choice, the 2D CATProduct box, the original values
  // and the server-updated fields). A first dialog whose corresponding-part
  // choice replaced it at once hands the replacement out and ends.
  HRESULT BuildDialog(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                      const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                      KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                      KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                      const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2);
  // The PDM nodes of the CAD file and of the part that the synchronised
  // root product (else the manager's drawing) was duplicated from, as the
  // duplicate command or the duplicate-structure dialog recorded their keys;
  // NULL_var where no key was recorded or the session holds no node of it.
  // For a product the flag tells a copy made by duplicating a structure (a
  // drawing leaves it as it is). Neither a root product nor a drawing: both
  // NULL_var, success. ("pspIPdmNodeOnCadToDuplicate != NULL",
  // "pspIPdmNodeOnPartToDuplicate != NULL", "m_spISynchronizePartManager")
  HRESULT GetOriginatedFromPdmNodes(KDNIPdmNode_var* pspIPdmNodeOnCadToDuplicate,
                                    KDNIPdmNode_var* pspIPdmNodeOnPartToDuplicate,
                                    unsigned char* pbFromDuplicateStructure);
  // With the schema setting "DupDrw-DuplicateLinked3DFiles" "true" the forms
  // show the values of the objects the product or drawing was duplicated
  // from (fields tagged "ClearAtDuplicate" emptied): beside a part form,
  // before the saved values, the part's in the part form (only while no part
  // node is set) and the CAD file's in the file's form; a single form, after
  // the server's values, takes the CAD file's unless values were saved for
  // the file. A copy made by duplicating a structure keeps its file's form.
  // The build calls it at both places; each acts only for its layout.
  enum DuplicateOriginStep { DUPLICATE_ORIGIN_BESIDE_PART_FORM, DUPLICATE_ORIGIN_SINGLE_FORM };
  HRESULT FillFormsFromDuplicateOrigin(DuplicateOriginStep Step);
  friend class KDNCreateClassAttrsDialogOriginTestAccess;
  // The checked values of a synchronisation dialog: the answer to the
  // manager (or the dialog XML to the node, then the next auxiliary file's
  // dialog when one waits, else the entered part number to a state that
  // has only a temporary one), then the run continued.
  HRESULT PerformSyncAnswer(const CATListValCATUnicodeString& AttrNamesList,
                            const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                            unsigned char* pOriginalContinueProcessingFailed);
  // The register answer's next step outside the BOM part structure: while
  // no duplicate runs, the first file of the transaction still without
  // dialog information (an auxiliary file of the part) gets its
  // auxiliary-node dialog at once, with the forms of its file class, and
  // this dialog ends; the run is not continued (the auxiliary dialog's OK
  // continues it). *pbOpened FALSE: no such file, the answer goes on as
  // usual. A failure leaves no auxiliary dialog and this one open.
  // ("pbOpened != NULL", "AllCurrentCatiaNodesForSync.Size() > 0",
  // "pCurrentCatiaNodeForSync != NULL")
  HRESULT OpenNextAuxiliaryNodeDialog(unsigned char* pbOpened);
  // Refuses a part-number field that carries the part number of the product
  // the server asked to upload a file under.
  HRESULT CheckPartNumberAgainstParents(KDNSynchronizePartState* pState);
  // The clipboard button of a form (see above).
  HRESULT AddClipboardButton(KDNSchemaForm* pSchemaForm);
  // Cancel's part for a 2D CATProduct.
  HRESULT Undo2DCatProduct();
  // The direct creations of PerformCreate.
  HRESULT CreateRelation(const CATListValCATUnicodeString& AttrNamesList,
                         const CATListPtrKDNAttributeValuesContainer& AttrValuesList);
  HRESULT CreateItem(const KDNDialogObjContainer& DialogObjectContainer,
                     const KDNICommunicationServices_var& spICommunicationServicesOnComm);
  HRESULT CreateCatiaDocument(int iFileClass);
  // The form's information node (the template information) for its fields.
  KDNIInfoNode_var GetFormInfoNode() const override { return m_spIInfoNodeOnTemplateFileInfo; }
  // The forms of the core build, each through CreateClassAttributeFrame:
  // the part form with its "Create" form and the chosen part, then the
  // file's form ("Register" beside a part form), below the part form's with
  // a spacer row or in a column of its own.
  HRESULT CreateFormFrame(const CATUnicodeString& usClassName, KDNSchemaForm* pSchemaForm, unsigned char bPartForm,
                          KDNFormAttrListCont** ppFormAttrListCont) override;
  // One form in the main frame, downwards from the next free row: an
  // optional hidden spacer, the heading "New <class>" (for a relation "New
  // <class> to <the right object>"; a class without display name under its
  // internal name), the part number when there is one, a hidden filler and
  // the container of the class's form (pSchemaFormForOverride, else its
  // form usCreateFormName), built with the dialog's update context and
  // template information; during a synchronisation its empty special
  // fields are filled from the document of the node without an answer
  // (best effort; autoname only while no part is chosen). The argument
  // checks are returned; every later failure is raised, the labels placed
  // so far staying and *ppFormAttrListCont unset.
  HRESULT CreateClassAttributeFrame(const CATUnicodeString& usInternalClassName,
                                    const CATUnicodeString& usCreatePartnumber,
                                    const CATUnicodeString& usCreateFormName, KDNFormAttrListCont** ppFormAttrListCont,
                                    unsigned char bAddSpacerRow, const KDNIPdmNode_var& spIPdmNodeForForm,
                                    KDNSchemaForm* pSchemaFormForOverride, unsigned char bPartNodeIsSet);
  // A drawing; a product only where the session keeps non-BOM CAD
  // documents in its BOM part structure, by the load registry's flag.
  unsigned char IsForDrawingOrAuxFile() const override;
  // The part the user chose: its form shows the part in PDM.
  KDNIPdmNode_var GetPartFormPdmNode() const override { return m_spIPdmNodeOnPart; }
  // The file's form beside the form of a part the user chose already.
  unsigned char OmitsCorrespondingPart(const KDNFormAttrListCont* pFormAttrListCont) const override {
    return pFormAttrListCont && pFormAttrListCont == m_pFormAttrListCont && m_pFormAttrListContPart &&
                   !!m_spIPdmNodeOnPart
               ? TRUE
               : FALSE;
  }

  CATUnicodeString m_usCreationContext;
  CATDlgFrame* m_pButtonsFrame = nullptr;
  int m_CreationType = CREATE_OBJECT;
  KDNIRepNode_var m_spIRepNodeOnLeftObject;
  KDNIRepNode_var m_spIRepNodeOnRightObject;
  CATIProduct_var m_spIProductOnPsnInstanceNode;
  CATIProduct_var m_spIProductOnSelectedContext;
  KDNIInfoNode_var m_spIInfoNodeOnTemplateFileInfo;
  CATUnicodeString m_usOriginalClassName;
  CATListValCATBaseUnknown_var m_PdmNodesForCopyPosition;
  // During a synchronisation: the part number of the product the dialog is
  // for (its reference's, else the state's), shown below the headings.
  CATUnicodeString m_usCreatePartNumber;
  // FALSE once the synchronisation's build failed with an error.
  unsigned char m_bBuildSucceeded = TRUE;
  // TRUE once the answer opened the next auxiliary file's dialog, which
  // took the transaction over (this dialog has ended).
  unsigned char m_bHandedOverToAuxiliaryDialog = FALSE;
};

#endif
