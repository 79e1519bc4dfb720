#ifndef KDNQueryDialog_h
#define KDNQueryDialog_h
// The session's query dialog: searching the PDM server by object type and
// attributes. There is one per session, made, rebuilt and ended through
// KDNUserInterfaceUtil::GetQueryDialogPtr and DeleteQueryDialog.
//
// So far the dialog is the window alone: it has no search form and no result
// lists yet, so Build, ClearAllResults and the result-list operations have
// nothing to do, and the answer of an asynchronous query only shows the
// dialog.

#include "CATDlgDialog.h"
#include "CATListValCATBaseUnknown_var.h"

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
  // Adds lines for the tree nodes to the active result list and refreshes it.
  virtual HRESULT AddLinesToActiveList(const CATListValCATBaseUnknown_var& RepNodes);
  // Removes the lines of the tree nodes from the active result list.
  virtual HRESULT RemoveLinesFromActiveList(const CATListValCATBaseUnknown_var& RepNodes, bool bRefresh);
  // Refreshes the lines of the result list from their nodes.
  virtual HRESULT RefreshQueryResultList();

 protected:
  ~KDNQueryDialog() override;
};

#endif
