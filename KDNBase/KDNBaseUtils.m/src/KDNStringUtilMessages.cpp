// String utilities: lists rendered for user messages and prompts.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

// Renders lists as text with one entry per line, cutting long ones off with "...". This function
// appends to whatever the caller's text already holds and puts commas between entries, while
// ConvertListToString replaces its output and insists on a list that is not empty.
void KDNStringUtil::StringListToString(const CATListValCATUnicodeString& iList, CATUnicodeString* pusString,
                                       int iMaxEntries) {
  KDN_DEBUG_SCOPE("KDNStringUtil::StringListToString");
  if (pusString == NULL) return;
  const int iSize = iList.Size();
  for (int i = 1; i <= iSize; i++) {
    pusString->Append(iList[i]);
    pusString->Append(i < iSize ? ", \n" : "\n");
    // A maximum of 0 or less means that the whole list is written.
    if (iMaxEntries > 0 && i > iMaxEntries) {
      pusString->Append("...\n");
      break;
    }
  }
}

HRESULT KDNStringUtil::ConvertListToString(const CATListValCATUnicodeString& StringList, int MaxSize,
                                           CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertListToString");
  KDN_CHECK_ASSERT(StringList.Size() > 0);
  KDN_CHECK_ASSERT(MaxSize > 0);
  KDN_CHECK_ASSERT(pusString != NULL);
  // Built apart: the output may be an entry of the list.
  CATUnicodeString usText;
  const int iSize = StringList.Size();
  for (int i = 1; i <= iSize; i++) {
    usText.Append(StringList[i]);
    // The line feed only separates entries, so a list written in full ends without one.
    if (i < iSize) usText.Append("\n");
    if (i == MaxSize + 1) {
      usText.Append("...");
      break;
    }
  }
  *pusString = usText;
  KDN_RETURN_OK;
}
