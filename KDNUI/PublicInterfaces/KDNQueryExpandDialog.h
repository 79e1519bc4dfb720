#ifndef KDNQueryExpandDialog_h
#define KDNQueryExpandDialog_h
// A query dialog without query: a window listing a fixed set of tree nodes
// of one PDM class (what an expansion or a server call returned), with the
// query dialog's columns, context menu, double-click action, link check
// buttons and open-in-new-PDM-window button, and no class combo, search form
// or query buttons. Made with new, built once with the class, the nodes and
// the title, then shown by the caller; it ends itself when the user closes
// it. Any number may be open; while one lives it counts among the session's
// query-expand dialogs (KDNUserInterfaceUtil::GetQueryExpandDialogCount).

#include <memory>

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNQueryDialog.h"

class KDNQueryExpandDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  KDNQueryExpandDialog();

  using KDNQueryDialog::Cancel;

  CATString GetResourceFilename(int iLevel = 0) const override;
  // Hides the window and ends it.
  void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;
  // Refills the one list from the fixed nodes.
  HRESULT RefreshQueryResultList() override;

  // Builds the window for the tree nodes of the PDM class under the title; a
  // failure is shown and the window ends.
  virtual void Build(const CATUnicodeString& usPdmClassName, const CATListValCATBaseUnknown_var& RepNodes,
                     const CATUnicodeString& usTitle);

  const CATUnicodeString& GetPdmClassName() const { return m_usPdmClassName; }
  const CATListValCATBaseUnknown_var& GetRepNodes() const { return m_ListOfRepNodes; }
  // The title the window was built with, as its title label shows it.
  CATUnicodeString GetListTitle() const;

 protected:
  ~KDNQueryExpandDialog() override;

 private:
  using KDNQueryDialog::Build;
  void BuildWidgets(const CATUnicodeString& usTitle);

  CATUnicodeString m_usPdmClassName;
  // The record of the link frame (no form, no result frame).
  std::unique_ptr<KDNDialogElements> m_pLinkElements;
};

#endif
