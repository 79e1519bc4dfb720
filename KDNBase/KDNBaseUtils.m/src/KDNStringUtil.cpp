// String conversions.

#include "KDNStringUtil.h"

#include <algorithm>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

// The C0 characters that an XML 1.0 document cannot hold: all but tab, line
// feed and carriage return.
bool StringUtilIsForbiddenInXml(char16_t iUnit) {
  return iUnit < 0x20 && iUnit != u'\t' && iUnit != u'\n' && iUnit != u'\r';
}

}  // namespace

void KDNStringUtil::ReplaceAllU2bStr(std::u16string& ioString, std::u16string_view iFind,
                                     std::u16string_view iReplace) {
  if (iFind.empty()) return;
  size_t position = ioString.find(iFind);
  if (position == std::u16string::npos) return;
  // One pass over the text: the replaced pieces are never searched again.
  std::u16string result;
  result.reserve(ioString.size() + iReplace.size());
  size_t from = 0;
  while (position != std::u16string::npos) {
    result.append(ioString, from, position - from);
    result.append(iReplace);
    from = position + iFind.size();
    position = ioString.find(iFind, from);
  }
  result.append(ioString, from, std::u16string::npos);
  ioString.swap(result);
}

void KDNStringUtil::Escape(CATUnicodeString& ioString, unsigned char iRemoveControlChars,
                           unsigned char iKeepLineFeeds) {
  // One buffer: the five replacements run in it, the ampersand first so that
  // the ampersands of the inserted entities are never escaped again.
  std::u16string buffer(ioString.GetUnits());
  ReplaceAllU2bStr(buffer, s_uc2bAmp, s_uc2bMaskedAmp);
  ReplaceAllU2bStr(buffer, s_uc2bLt, s_uc2bMaskedLt);
  ReplaceAllU2bStr(buffer, s_uc2bGt, s_uc2bMaskedGt);
  ReplaceAllU2bStr(buffer, s_uc2bQuot, s_uc2bMaskedQuot);
  ReplaceAllU2bStr(buffer, s_uc2bApos, s_uc2bMaskedApos);

  // Then the control characters (removing them in one sweep leaves the same
  // text as removing them one by one from the last to the first). Even where
  // they are to stay, those XML cannot carry go: one of them would make the
  // whole request unreadable.
  const auto Removed = [&](char16_t iUnit) {
    const CATUnicodeChar Char(iUnit);
    if (iRemoveControlChars) return Char.IsCntrl() && !(iKeepLineFeeds && iUnit == u'\n');
    return StringUtilIsForbiddenInXml(iUnit);
  };
  buffer.erase(std::remove_if(buffer.begin(), buffer.end(), Removed), buffer.end());
  ioString = CATUnicodeString(std::u16string_view(buffer));
}

HRESULT KDNStringUtil::ConvertDisplayStringToXmlString(CATUnicodeString* pusString, unsigned char iRemoveControlChars,
                                                       unsigned char iKeepLineFeeds) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_ASSERT(pusString != NULL);
  Escape(*pusString, iRemoveControlChars, iKeepLineFeeds);
  KDN_RETURN_OK;
}

const CATUnicodeString& KDNStringUtil::ConvertDisplayStringToXmlString(CATUnicodeString& ioString,
                                                                       unsigned char iRemoveControlChars,
                                                                       unsigned char iKeepLineFeeds) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertDisplayStringToXmlString");
  Escape(ioString, iRemoveControlChars, iKeepLineFeeds);
  return ioString;
}

CATUnicodeString KDNStringUtil::ConvertDisplayStringToXmlStringByVal(CATUnicodeString iString,
                                                                    unsigned char iRemoveControlChars,
                                                                    unsigned char iKeepLineFeeds) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertDisplayStringToXmlStringByVal");
  Escape(iString, iRemoveControlChars, iKeepLineFeeds);
  return iString;
}

HRESULT KDNStringUtil::ConvertXmlStringToDisplayString(CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertXmlStringToDisplayString");
  KDN_CHECK_ASSERT(pusString != NULL);
  std::u16string buffer(pusString->GetUnits());
  if (buffer.find(u'&') == std::u16string::npos) KDN_RETURN_OK;
  ReplaceAllU2bStr(buffer, s_uc2bMaskedLt, s_uc2bLt);
  ReplaceAllU2bStr(buffer, s_uc2bMaskedGt, s_uc2bGt);
  ReplaceAllU2bStr(buffer, s_uc2bMaskedQuot, s_uc2bQuot);
  ReplaceAllU2bStr(buffer, s_uc2bMaskedApos, s_uc2bApos);
  // The ampersand last, so that an escaped entity-like text is decoded once only.
  ReplaceAllU2bStr(buffer, s_uc2bMaskedAmp, s_uc2bAmp);
  *pusString = CATUnicodeString(std::u16string_view(buffer));
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertListToString(const CATListValCATUnicodeString& iList, const CATUnicodeString& iSeparator,
                                           CATUnicodeString* pusConvertedString, CATUnicodeChar iLeadingChar,
                                           CATUnicodeChar iTrailingChar) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertListToString");
  KDN_CHECK_ASSERT(pusConvertedString != NULL);
  const int n = iList.Size();
  if (n == 0) {
    pusConvertedString->Reset();
    KDN_RETURN_OK;
  }

  const std::u16string& separator = iSeparator.GetUnits();
  size_t length = 2 + static_cast<size_t>(n - 1) * separator.size();
  for (int i = 1; i <= n; ++i) length += iList[i].GetUnits().size();
  std::u16string buffer;
  buffer.reserve(length);
  if (iLeadingChar.GetUnit() != 0) buffer.push_back(iLeadingChar.GetUnit());
  for (int i = 1; i <= n; ++i) {
    if (i > 1) buffer.append(separator);
    buffer.append(iList[i].GetUnits());
  }
  if (iTrailingChar.GetUnit() != 0) buffer.push_back(iTrailingChar.GetUnit());
  *pusConvertedString = CATUnicodeString(std::u16string_view(buffer));
  KDN_RETURN_OK;
}
