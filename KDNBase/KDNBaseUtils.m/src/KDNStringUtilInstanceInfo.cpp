// String utilities: the instance names in instance information texts
// ("<part>/<instance name>").

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNStringUtil::GetInstanceNameFromInstanceInfoString(const CATUnicodeString& usInstanceInfo,
                                                             CATUnicodeString* pusInstanceName) {
  KDN_DEBUG_SCOPE("KDNStringUtil::GetInstanceNameFromInstanceInfoString");
  KDN_CHECK_ASSERT(pusInstanceName != NULL);
  // The instance name is all that follows the first "/": it may hold "/" itself.
  const int iSlash = usInstanceInfo.SearchSubString("/", 0, CATUnicodeString::CATSearchModeForward);
  *pusInstanceName =
      iSlash < 0 ? usInstanceInfo : usInstanceInfo.SubString(iSlash + 1, usInstanceInfo.GetLengthInChar() - iSlash - 1);
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::GetInstanceNamesFromInstanceInfos(const CATListValCATUnicodeString& InstanceInfos,
                                                         CATListValCATUnicodeString* pInstanceNameList) {
  KDN_DEBUG_SCOPE("KDNStringUtil::GetInstanceNamesFromInstanceInfos");
  KDN_CHECK_ASSERT(pInstanceNameList != NULL);
  // A copy: the output may be the list read.
  const CATListValCATUnicodeString Infos(InstanceInfos);
  pInstanceNameList->RemoveAll();
  for (int i = 1; i <= Infos.Size(); i++) {
    CATUnicodeString usInstanceName;
    HRESULT hr = GetInstanceNameFromInstanceInfoString(Infos[i], &usInstanceName);
    KDN_CHECK_HR(hr, "GetInstanceNameFromInstanceInfoString");
    pInstanceNameList->Append(usInstanceName);
  }
  KDN_RETURN_OK;
}
