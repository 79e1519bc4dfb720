// String conversions.

#include "KDNStringUtil.h"

#include <algorithm>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

// Control characters: C0 (U+0000 to U+001F), DEL and C1 (U+007F to U+009F).
bool StringUtilIsControl(char16_t iUnit) { return iUnit < 0x20 || (iUnit >= 0x7F && iUnit <= 0x9F); }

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
  // What becomes of one unit: an entity, nothing, or the unit itself. The
  // entities hold no character that is escaped or removed, so that one pass
  // gives what replacing the five characters in turn and then removing the
  // control characters gives.
  const auto Entity = [](char16_t iUnit) -> std::u16string_view {
    switch (iUnit) {
      case u'&': return s_uc2bMaskedAmp;
      case u'<': return s_uc2bMaskedLt;
      case u'>': return s_uc2bMaskedGt;
      case u'"': return s_uc2bMaskedQuot;
      case u'\'': return s_uc2bMaskedApos;
      default: return std::u16string_view();
    }
  };
  const auto Removed = [&](char16_t iUnit) {
    if (iRemoveControlChars) return StringUtilIsControl(iUnit) && !(iKeepLineFeeds && iUnit == u'\n');
    // Even where control characters are to stay, those XML cannot carry go:
    // one of them would make the whole request unreadable.
    return StringUtilIsForbiddenInXml(iUnit);
  };
  const std::u16string& units = ioString.GetUnits();
  size_t first = 0;
  while (first < units.size() && Entity(units[first]).empty() && !Removed(units[first])) ++first;
  // Most values hold nothing to escape: they stay as they are.
  if (first == units.size()) return;
  std::u16string buffer;
  buffer.reserve(units.size() + 16);
  buffer.append(units, 0, first);
  for (size_t i = first; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const std::u16string_view entity = Entity(unit);
    if (!entity.empty())
      buffer.append(entity);
    else if (!Removed(unit))
      buffer.push_back(unit);
  }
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
