// String utilities: lists rendered for user messages and prompts.

#include "KDNDebugUtil.h"
#include "KDNStringUtil.h"

void KDNStringUtil::StringListToString(const CATListValCATUnicodeString& iList, CATUnicodeString* pusString,
                                       int iMaxEntries) {
  KDN_DEBUG_SCOPE("KDNStringUtil::StringListToString");
  if (pusString == NULL) return;
  const int iSize = iList.Size();
  for (int i = 1; i <= iSize; i++) {
    pusString->Append(iList[i]);
    pusString->Append(i < iSize ? ", \n" : "\n");
    if (iMaxEntries > 0 && i > iMaxEntries) {
      pusString->Append("...\n");
      break;
    }
  }
}
