// The query dialog's variant that lists given tree nodes.

#include "KDNQueryExpandDialog.h"

#include "KDNDebugUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNQueryExpandDialog, Implementation, KDNQueryDialog, CATNull);

KDNQueryExpandDialog::KDNQueryExpandDialog()
    : KDNQueryDialog("KDNQueryExpandDialog", 0) {
  m_bIsGlobalQueryDialog = false;
  KDNUserInterfaceUtil::AddQueryExpandDialogCount();
}

KDNQueryExpandDialog::~KDNQueryExpandDialog() { KDNUserInterfaceUtil::RemoveQueryExpandDialogCount(); }

void KDNQueryExpandDialog::Build(const CATUnicodeString& usPdmClassName, const CATListValCATBaseUnknown_var& RepNodes,
                                 const CATUnicodeString& usTitle) {
  KDN_DEBUG_SCOPE("KDNQueryExpandDialog::Build");
  KDN_TRACE("class '", usPdmClassName, "', ", RepNodes.Size(), " nodes, title '", usTitle, "'");
  m_usPdmClassName = usPdmClassName;
  m_RepNodes = RepNodes;
  m_usTitle = usTitle;
  SetTitle(usTitle);
}
