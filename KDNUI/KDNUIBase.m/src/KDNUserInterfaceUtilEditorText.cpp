// The one way the program writes a text into an editor widget: a missing
// widget never stops a dialog, and every write is traced (a password
// editor's text never).

#include "CATDlgEditor.h"
#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNUserInterfaceUtil.h"

void KDNUserInterfaceUtil::SetDlgEditorText(const CATUnicodeString& usText, CATDlgEditor* pDlgEditor, int iNotify) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetDlgEditorText");
  const bool bHidden = pDlgEditor && pDlgEditor->HasStyle(CATDlgEdtPassword);
  if (KDNDebugUtil::IsTraceOn()) {
    CATUnicodeString usShown = usText;
    if (bHidden) {
      usShown = "<hidden, ";
      usShown.Append(std::to_string(usText.GetLengthInChar()).c_str());
      usShown.Append(" characters>");
    }
    if (!pDlgEditor) {
      KDN_TRACE("'", usShown, "', ", iNotify, "', pDlgEditor == NULL -> returning !");
    } else {
      KDN_TRACE("'", usShown, "', ", iNotify, ", editor '", pDlgEditor->GetName().CastToCharPtr(), "'");
    }
  }
  if (!pDlgEditor) return;
  pDlgEditor->SetText(usText, iNotify);
}
