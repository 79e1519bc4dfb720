#ifndef KDNSelectContextProductDialog_h
#define KDNSelectContextProductDialog_h
// The choice of the session's context product among the several the PDM
// server offers the user who just logged in: a list of the products' names
// (their ids in a hidden column), the first selected. OK, or a double click
// on a line, makes the selected product the session's context product;
// Cancel, Close and the window's close box undo the login (the server
// session is logged out and the client session cleared). The login has
// completed when the dialog opens: until the user chooses, the session has
// no context product of this login.
//
// Made by the login dialog, it shows itself in Build and ends itself.
//
// Texts: the catalogue "KDNSelectContextProductDialog".
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "KDNDialog.h"

class CATDlgMultiList;

class KDNSelectContextProductDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window of the frame (no parent without one).
  KDNSelectContextProductDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The list of the products (names and ids in the same order, at least
  // one) and the callbacks; shows the dialog. A failure is shown, and the
  // session ends with the dialog.
  void Build(const CATListValCATUnicodeString& ContextProducts, const CATListValCATUnicodeString& ContextProductIds);

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNSelectContextProductDialog() override;

 private:
  HRESULT BuildList(const CATListValCATUnicodeString& ContextProducts,
                    const CATListValCATUnicodeString& ContextProductIds);
  HRESULT StoreSelection();

  CATDlgMultiList* m_pContextProductList = nullptr;
};

#endif
