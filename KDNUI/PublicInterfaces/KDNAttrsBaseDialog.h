#ifndef KDNAttrsBaseDialog_h
#define KDNAttrsBaseDialog_h
// The base of the dialogs that show PDM attributes in schema forms. To the
// dialog base it adds the two CATIA targets the dialog writes its values
// back to when it is confirmed (a product, the editor of a drawing; either
// may be null).
//
// Never made by itself. Main (dialog) thread only.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNDialog.h"
#include "KDNINodeAttributes.h"

class CATDocument;
class KDNDialogElementContainer;
class KDNFormAttrListCont;

class KDNAttrsBaseDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNAttrsBaseDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle,
                     KDNIPdmUpdCtx_var spIPdmUpdCtx);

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

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNAttrsBaseDialog() override;

  CATIProduct_var m_spDialogProduct;
  CATIEditor_var m_spDialogDrwEditor;
};

#endif
