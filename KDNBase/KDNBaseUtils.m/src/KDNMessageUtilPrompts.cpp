// User messages: the texts of the confirmations asked before an update and
// before work on files saved with a flagged authoring-tool version.

#include "KDNMessageUtil.h"

#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

namespace {

const char* const kUserMessages = "KDNUserMessages";
const char* const kUserPrompts = "KDNUserPrompts";

// A list of names as shown in a prompt: at most 21 entries, then "...".
const int kMaxNamesShown = 20;

}  // namespace

HRESULT KDNMessageUtil::BuildConfirmPdmUpdateMsg(const CATListValCATUnicodeString& iPdmObjectNames,
                                                 const CATUnicodeString& usAutonameRule,
                                                 CATUnicodeString* pusUpdateMsgString) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::BuildConfirmPdmUpdateMsg");
  KDN_CHECK_ASSERT(pusUpdateMsgString != NULL);
  CATUnicodeString usText;
  if (iPdmObjectNames.Size() > 0) {
    usText.Append("\n\n");
    usText.Append(CATMsgCatalog::BuildMessage(kUserMessages, "PdmObjsWillBeCreated", NULL, 0, ""));
    usText.Append("\n\n");
    KDNStringUtil::StringListToString(iPdmObjectNames, &usText, kMaxNamesShown);
    usText.Append("\n");
    if (usAutonameRule != "") {
      usText.Append("\n\n");
      usText.Append(CATMsgCatalog::BuildMessage(kUserMessages, "UsedAutonameRule", NULL, 0, ""));
      usText.Append(" ");
      usText.Append(usAutonameRule);
    }
  }
  *pusUpdateMsgString = usText;
  KDN_RETURN_OK;
}

HRESULT KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(const CATListValCATUnicodeString& iFileNames,
                                                          const CATUnicodeString& usText, const CATBoolean& bVersion,
                                                          const CATBoolean& bLock, CATUnicodeString* pusPromptTitle,
                                                          CATUnicodeString* pusCheckString) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::BuildAuthorinToolVersCheckConfirm");
  KDN_CHECK_ASSERT(pusPromptTitle != NULL);
  KDN_CHECK_ASSERT(pusCheckString != NULL);
  CATUnicodeString usNames;
  KDNStringUtil::StringListToString(iFileNames, &usNames, kMaxNamesShown);
  const CATUnicodeString Parameters[2] = {usText, usNames};
  const char* pKey = bVersion ? "AuthoringToolVersionCheckVersion" : "AuthoringToolVersionCheck";
  if (bLock) pKey = "AuthoringToolVersionCheckLock";
  *pusCheckString = CATMsgCatalog::BuildMessage(kUserPrompts, pKey, Parameters, 2, "");
  *pusPromptTitle = CATMsgCatalog::BuildMessage(kUserPrompts, "AuthoringToolVersionCheckVersionTitle", NULL, 0, "");
  KDN_RETURN_OK;
}
