#ifndef KDNAttrsBaseDialog_h
#define KDNAttrsBaseDialog_h
// The base of the dialogs that show PDM attributes in schema forms. To the
// dialog base it adds the two CATIA targets the dialog writes its values
// back to when it is confirmed (a product, the editor of a drawing; either
// may be null), and the server-driven field update: when the schema names a
// dynamic-dialog server method, the fields whose form attribute sets
// "updateFormIfModified" get callbacks (SetUpdateFormCallbacks); a change
// sends the form to that method and hands the answer to the concrete
// dialog's UpdateFromServerMethod, which may build a successor. While the
// user types a value other than the field's into such an editor, OK and
// Apply are insensitive until the editor loses the focus.
//
// The dialog owns the client records of its field callbacks and the forms
// built from server answers that it was given (TakeOverServerSchemaForm);
// both go with the dialog, after its widgets.
//
// Never made by itself. Main (dialog) thread only.

#include <memory>
#include <vector>

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNDialog.h"
#include "KDNINodeAttributes.h"

class CATDlgCombo;
class CATDocument;
class KDNCatiaNodeForSync;
class KDNDialogElementContainer;
class KDNFormAttrListCont;
class KDNModifDlgAttrValInfo;
class KDNSchemaElementBase;
class KDNSchemaForm;

class KDNAttrsBaseDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNAttrsBaseDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle,
                     KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // ---- server-driven field updates (KDNAttrsBaseDialogServer.cpp) ----
  // The concrete dialog's reaction to the server's answer to a field change:
  // the successor dialog it built and showed from the forms and values, or
  // null when it built none (the default: nothing is built). The caller
  // hands the successor the forms built from the answer; this operation
  // must not end the dialog itself.
  virtual KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                                     KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                                     KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                                     KDNSchemaElementBase* pSecondarySchemaForm,
                                                     KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                                     KDNINodeAttributes_var& spSecondaryCtrlAttrVals);
  // Sets the update callbacks on the fields of the form: every field with
  // the update-form-if-modified flag that is not "output" and is an editor
  // (modify and focus-out, and the input callback), a combo box (select) or
  // a single check box (modify). Without a schema form or without a
  // dynamic-dialog server method nothing is set (success). A null field or
  // a field without widget fails; the callbacks set before stay.
  // ("pFormAttrListCont != NULL")
  HRESULT SetUpdateFormCallbacks(KDNFormAttrListCont* pFormAttrListCont, const CATUnicodeString& usPrimaryInternalClassName,
                                 const CATUnicodeString& usSecondaryInternalClassName);
  // The input callback of server-updated editors (iData: the field): a typed
  // text other than the field's value makes OK and Apply of the field's
  // dialog insensitive. Accepts every input (0).
  static int SetInputCallback(const CATUnicodeString& usTypedText, void* iData);
  // A server-updated field changed (iData: its record): the form goes to the
  // server method as entry "Primary" (and the part class's "Create" form as
  // "Secondary" when the record names a secondary class), the answer to
  // UpdateFromServerMethod. A failure is shown; the dialog stays as it is.
  virtual void AttributeModifiedCallback(CATCommand* iSender, CATNotification* iNotification,
                                         CATCommandClientData iData);
  // A server-updated editor lost the focus: OK and Apply sensitive again.
  virtual void AttributeFocusOutCallback(CATCommand* iSender, CATNotification* iNotification,
                                         CATCommandClientData iData);
  // Unpacks a field callback's client data: the schema's dynamic-dialog
  // server method, the form container, the field's attribute name and value
  // (read back from its widget first; a failed read is raised) and the two
  // class names. The name, the value and the secondary class are optional.
  // bTrace also traces whether the form was modified.
  // ("pusServerMethodForUpdate != NULL", "ppFormAttrListCont != NULL",
  // "pusPrimaryInternalClassName != NULL")
  HRESULT GetModifDlgAttrValInfo(CATCommandClientData iData, CATUnicodeString* pusServerMethodForUpdate,
                                 KDNFormAttrListCont** ppFormAttrListCont, CATUnicodeString* pusModifiedAttributeName,
                                 CATUnicodeString* pusModifiedAttributeValue,
                                 CATUnicodeString* pusPrimaryInternalClassName,
                                 CATUnicodeString* pusSecondaryInternalClassName, unsigned char bTrace);
  // The dialog takes over a form built from a server answer (null ignored):
  // it is deleted with the dialog.
  void TakeOverServerSchemaForm(KDNSchemaElementBase* pSchemaForm);

  // Puts the node's string and simple-list attributes into the form's fields
  // of the same names (fields the node lacks keep their values; other kinds
  // are not transferred). In "Register" and "Create" forms an autoname field
  // shows the autoname placeholder instead, unless the server drives the
  // dialogs. The form's corresponding-part data source goes into the update
  // context. usContext "Duplicate" empties the fields tagged
  // "ClearAtDuplicate" instead. bFill is accepted and has no effect.
  HRESULT FillDialogWithPdmNodeValues(const KDNINodeAttributes_var& spINodeAttributes,
                                      KDNFormAttrListCont* pFormAttrListCont, unsigned char bFill,
                                      const CATUnicodeString& usContext);

  // Reads the form's fields back from their widgets into the names and new
  // value containers (the caller's, also after a failure; display-only
  // fields left out; the fields themselves into *pDialogElements when
  // given), then checks the single values against their allowed lengths and
  // file-name characters, the first violation shown to the user. On success
  // both flags are set: *pbRequiredAttrsFilled false names the first
  // required field left empty in *pusMissingAttrName (when that was empty);
  // *pbPassedAllChecks false when a value was refused.
  HRESULT CheckAttributes(KDNFormAttrListCont* pFormAttrListCont, CATListValCATUnicodeString* pAttrNamesList,
                          CATListPtrKDNAttributeValuesContainer* pAttrValuesList,
                          CATUnicodeString* pusMissingAttrName, unsigned char* pbRequiredAttrsFilled,
                          unsigned char* pbPassedAllChecks,
                          CATListPtrKDNDialogElementContainer* pDialogElements = nullptr);
  // Checks the part number among the names (searched from iStartPosition;
  // the session names its attribute) for characters the system cannot use;
  // an invalid one is shown to the user ("PartNumberNotSupported_1192") and
  // makes *pbIsPartNumberValid false. No part-number attribute: valid.
  HRESULT CheckForValidPartNumber(const CATListValCATUnicodeString& AttrNames,
                                  const CATListPtrKDNAttributeValuesContainer& AttrValues,
                                  unsigned char* pbIsPartNumberValid, int iStartPosition = 1);
  // "Part" when the form is for a part class, else "File"; the form's fields
  // into *pListOfDialogElements.
  HRESULT GetContext(CATUnicodeString* pusContext, KDNFormAttrListCont* pFormAttrListCont,
                     CATListPtrKDNDialogElementContainer* pListOfDialogElements);

  // ---- filling from CATIA (KDNAttrsBaseDialogCatiaFill.cpp) ----
  // Mapping entries "attribute|direction|context": puts the CATIA value into
  // the field when an entry names the field's attribute and the form's
  // context ("Part" or "File"). A field tagged "DoNotUseCatiaValue" never
  // takes one; a field whose data source allows no entry takes only the name
  // of one of its values; a value-set field gets one entry per line (CR-LF
  // or LF). *pbModified: the field's value was set. Only the held values
  // change, never the widgets.
  HRESULT FillDialogWithCatiaValue(const CATUnicodeString& usCatiaValue, const CATListValCATUnicodeString& Mappings,
                                   const CATUnicodeString& usContext, KDNDialogElementContainer* pField,
                                   unsigned char* pbModified);
  // The product's definition, reference description, nomenclature,
  // revision and user-defined properties into the form's fields, the first
  // source that sets a field winning in that order. Raises its errors.
  // Whether a field was set.
  unsigned char FillDialogWithCatiaValues(const CATIProduct_var& spIProduct, KDNFormAttrListCont* pFormAttrListCont);
  // The drawing's parameters named by "CadDrawingAttributes", the same way.
  unsigned char FillDialogWithDrwCatiaValues(CATDocument* pDrawing, KDNFormAttrListCont* pFormAttrListCont);

  // ---- pre-filling the special fields for creation (KDNAttrsBaseDialogSpecial.cpp) ----
  // Fills the empty special fields of a create form from the document that
  // is about to be created in PDM, the held values first, then the widgets
  // (fields tagged usDoNotUpdateKdnAttrInfo keep their widgets): for a
  // drawing its CATIA values (unless the server drives the dialogs) and its
  // derived fields from the first PDM file its links point to; for a
  // document with a root product the part-number fields and the mapped CATIA
  // properties; the file-name fields from the storage name without its
  // extension. A field that holds a value keeps it. With bSetAutoname and
  // an autoname rule of the session, every autoname field shows the
  // autoname text, becomes "output" and its widget insensitive. A failing
  // step ends the call; what was set before stays.
  // ("pDocument != NULL", "pFormAttrListCont != NULL")
  HRESULT SetSpecialAttributeValuesForCreate(CATDocument* pDocument, KDNFormAttrListCont* pFormAttrListCont,
                                             const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                             KDNSchemaForm* pSchemaForm, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                             unsigned char bSetAutoname);
  // The document of a synchronisation node: the one holding its product,
  // else its drawing's; neither leaves *ppDocument as it is (success).
  // ("pCatiaNodeForSync != NULL", "ppDocument != NULL")
  HRESULT GetCatDocPtrFromCatiaNodeForSync(KDNCatiaNodeForSync* pCatiaNodeForSync, CATDocument** ppDocument);

  // ---- special combo boxes (KDNAttrsBaseDialogCombos.cpp) ----
  // The combo box of the form's first field tagged usSpecialComboBoxName;
  // plain failure when there is none or it is no combo box.
  HRESULT GetSpecialComboBoxPtr(KDNFormAttrListCont* pFormAttrListCont, const CATUnicodeString& usSpecialComboBoxName,
                                CATDlgCombo** ppDlgCombo);
  // The same for "MainDrwGeometryFile"; its failure carries an error.
  HRESULT GetMainDrwGeometryFileComboBoxPtr(KDNFormAttrListCont* pFormAttrListCont, CATDlgCombo** ppDlgCombo);
  // Prepares the main-geometry choice: bound to SetOrig3DPartNumber when the
  // form also has an "Orig3DGeoPartNumber" combo box; the one real file
  // chosen when the lines are an empty one and that file. Always S_OK.
  HRESULT InitMainDrawingLinkWidget(KDNFormAttrListCont* pFormAttrListCont);
  // The chosen main geometry file into the process state.
  HRESULT SetMainDrawingLinkInformation(KDNFormAttrListCont* pFormAttrListCont);
  // The main-geometry combo's selection callback: nothing here.
  virtual void SetOrig3DPartNumber(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNAttrsBaseDialog() override;

  CATIProduct_var m_spDialogProduct;
  CATIEditor_var m_spDialogDrwEditor;

  // The forms of a server answer go to the successor when there is one
  // that is not ending, else to this dialog (a successor that failed to
  // build may still show them until the loop ends it). Whether the
  // successor took them.
  bool HandOverServerSchemaForms(KDNAttrsBaseDialog* pSuccessor, KDNSchemaElementBase* pPrimarySchemaForm,
                                 KDNSchemaElementBase* pSecondarySchemaForm);
  // Every server form this dialog holds goes to the dialog that replaces it
  // (it may still show them once this one has ended).
  void PassServerSchemaFormsTo(KDNAttrsBaseDialog* pSuccessor);

 private:
  std::vector<std::unique_ptr<KDNModifDlgAttrValInfo>> m_ModifDlgAttrValInfos;
  std::vector<std::unique_ptr<KDNSchemaElementBase>> m_ServerSchemaForms;
};

#endif
