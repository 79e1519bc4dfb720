// The login password: the buffer the password editor fills and the password
// string the login sends. Neither the buffer nor anything made from it is
// ever traced.

#include "KDNMd5Util.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

CATUnicodeString KDNDialogUtil::s_usPasswordBuffer;

int KDNDialogUtil::PasswordInputCallback(const CATUnicodeString& usText, void*) {
  // The editor keeps the real text and shows stars; it hands over its whole
  // text after every change, whatever the change was.
  s_usPasswordBuffer = usText;
  return 0;
}

HRESULT KDNDialogUtil::GetPwdStr(CATUnicodeString* pusStr, const CATUnicodeString* pusPassword) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetPwdStr");
  KDN_CHECK_ASSERT(pusStr != NULL);
  if (pusPassword) {
    s_usPasswordBuffer = *pusPassword;
  }
  *pusStr = "";
  if (s_usPasswordBuffer == "") return S_OK;
  CATUnicodeString usEncryption;
  KDN_CHECK_HR(KDNSchemaUtil::GetPasswordEncryption(&usEncryption), "KDNSchemaUtil::GetPasswordEncryption");
  if (usEncryption == "WinAuth") return S_OK;
  if (usEncryption == "MD5") {
    KDNMd5Util Md5;
    KDN_CHECK_HR(Md5.digestCATUnicodeString(s_usPasswordBuffer, pusStr), "KDNMd5Util::digestCATUnicodeString");
    return S_OK;
  }
  *pusStr = s_usPasswordBuffer;
  if (usEncryption != "none" && usEncryption != "")
    KDN_TRACE("KDNDialogUtil::GetPwdStr -> defined password encryption not supported (", usEncryption,
              ") - using none");
  return S_OK;
}

HRESULT KDNDialogUtil::ClearPwdStr() {
  s_usPasswordBuffer = "";
  return S_OK;
}
