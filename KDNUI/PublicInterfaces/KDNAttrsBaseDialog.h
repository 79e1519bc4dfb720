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
#include "KDNDialog.h"

class KDNAttrsBaseDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNAttrsBaseDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle,
                     KDNIPdmUpdCtx_var spIPdmUpdCtx);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNAttrsBaseDialog() override;

  CATIProduct_var m_spDialogProduct;
  CATIEditor_var m_spDialogDrwEditor;
};

#endif
