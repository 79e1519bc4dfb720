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

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNAttrsBaseDialog() override;

  CATIProduct_var m_spDialogProduct;
  CATIEditor_var m_spDialogDrwEditor;
};

#endif
