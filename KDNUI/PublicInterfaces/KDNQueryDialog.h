#ifndef KDNQueryDialog_h
#define KDNQueryDialog_h
// The session's query dialog: searching the PDM server by object type and
// attributes. There is one per session, made, rebuilt and ended through
// KDNUserInterfaceUtil::GetQueryDialogPtr and DeleteQueryDialog.
//
// So far the dialog is the window alone: it has no search form and no result
// lists yet, so Build and ClearAllResults have nothing to do, and the answer
// of an asynchronous query only shows the dialog.

#include "CATDlgDialog.h"

class CATIDOMDocument_var;

class KDNQueryDialog : public CATDlgDialog {
  CATDeclareClass;

 public:
  // A query dialog named iName with the window style iStyle under iParent
  // (null: no parent).
  KDNQueryDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle);

  // Builds the dialog's widgets.
  virtual HRESULT Build();
  // Clears the result lists.
  virtual HRESULT ClearAllResults();
  // Shows the answer of a query (bCountOnly: of a count) in the dialog; a
  // null answer is the assertion error "spIDOMDocumentOnResponse != NULL_var".
  virtual HRESULT UpdateWithQueryResponse(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                          unsigned char bCountOnly);

 protected:
  ~KDNQueryDialog() override;
};

#endif
