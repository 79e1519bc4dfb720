#ifndef KDNQueryExpandDialog_h
#define KDNQueryExpandDialog_h
// The query dialog's variant that lists given tree nodes (the result of an
// expansion or of a server call) instead of querying. Made with the default
// constructor and built with the PDM class, the nodes and the title; the
// caller makes it visible. It stays open until the user closes it; while it
// lives it counts among the session's query-expand dialogs
// (KDNUserInterfaceUtil::GetQueryExpandDialogCount).
//
// So far the dialog has no result list of its own: it keeps what it was
// built with.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNQueryDialog.h"

class KDNQueryExpandDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  KDNQueryExpandDialog();

  // Builds the dialog for the tree nodes of the PDM class under the title.
  virtual void Build(const CATUnicodeString& usPdmClassName, const CATListValCATBaseUnknown_var& RepNodes,
                     const CATUnicodeString& usTitle);

  const CATUnicodeString& GetPdmClassName() const { return m_usPdmClassName; }
  const CATListValCATBaseUnknown_var& GetRepNodes() const { return m_RepNodes; }
  const CATUnicodeString& GetListTitle() const { return m_usTitle; }

 protected:
  ~KDNQueryExpandDialog() override;

 private:
  using KDNQueryDialog::Build;
  CATUnicodeString m_usPdmClassName;
  CATListValCATBaseUnknown_var m_RepNodes;
  CATUnicodeString m_usTitle;
};

#endif
