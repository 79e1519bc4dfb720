// Texts of the request writers: escaped values, attribute elements, numbers in
// the C locale and values of lists joined with a separator.

#include <charconv>
#include <string>
#include <system_error>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlRequestText.h"

namespace {

bool IsXmlRequestHighSurrogate(char16_t iUnit) { return iUnit >= 0xD800 && iUnit <= 0xDBFF; }
bool IsXmlRequestLowSurrogate(char16_t iUnit) { return iUnit >= 0xDC00 && iUnit <= 0xDFFF; }

// Removes what XML 1.0 cannot carry at all and the escaping leaves: U+FFFE,
// U+FFFF and surrogates without their partner (the C0 controls are the
// escaping's).
CATUnicodeString XmlRequestWithoutNonCharacters(const CATUnicodeString& usText) {
  const std::u16string& units = usText.GetUnits();
  bool bClean = true;
  for (char16_t unit : units)
    if (unit >= 0xD800) {
      bClean = false;
      break;
    }
  if (bClean) return usText;
  std::u16string kept;
  kept.reserve(units.size());
  for (size_t i = 0; i < units.size(); i++) {
    const char16_t unit = units[i];
    if (unit == 0xFFFE || unit == 0xFFFF) continue;
    if (IsXmlRequestHighSurrogate(unit)) {
      if (i + 1 < units.size() && IsXmlRequestLowSurrogate(units[i + 1])) {
        kept.push_back(unit);
        kept.push_back(units[++i]);
      }
      continue;
    }
    if (IsXmlRequestLowSurrogate(unit)) continue;
    kept.push_back(unit);
  }
  return CATUnicodeString(std::u16string_view(kept));
}

// "%.*g" in the C locale.
std::string XmlRequestGeneralFormat(double dValue, int iPrecision) {
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::general, iPrecision);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}

// Name characters of XML 1.0 (fifth edition) without the colon; iFirst: the
// characters a name may begin with. Characters beyond U+FFFF (surrogate
// pairs) are name characters of both kinds.
bool IsXmlRequestNameUnit(char16_t c, bool iFirst) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return true;
  if ((c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
      (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
      (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
      (c >= 0xFDF0 && c <= 0xFFFD))
    return true;
  if (iFirst) return false;
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

}  // namespace

namespace KDNXmlRequestText {

CATUnicodeString Escaped(const CATUnicodeString& usValue) {
  return XmlRequestWithoutNonCharacters(KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 1, 0));
}

CATUnicodeString EscapedKeepingControls(const CATUnicodeString& usValue) {
  return XmlRequestWithoutNonCharacters(KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 0, 0));
}

void AppendAttrElement(CATUnicodeString& ioXml, const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  ioXml += "<a name=\"";
  ioXml += Escaped(usName);
  ioXml += "\">";
  ioXml += Escaped(usValue);
  ioXml += "</a>";
}

void AppendXmlAttribute(CATUnicodeString& ioXml, const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  ioXml += usName;
  ioXml += "=\"";
  ioXml += Escaped(usValue);
  ioXml += "\" ";
}

CATUnicodeString Number(double dValue) { return CATUnicodeString(XmlRequestGeneralFormat(dValue, 16).c_str()); }

CATUnicodeString ShortNumber(double dValue) { return CATUnicodeString(XmlRequestGeneralFormat(dValue, 6).c_str()); }

bool IsXmlNameWithoutColon(const CATUnicodeString& usName) {
  const std::u16string& units = usName.GetUnits();
  if (units.empty()) return false;
  for (size_t i = 0; i < units.size(); i++) {
    const char16_t unit = units[i];
    if (IsXmlRequestHighSurrogate(unit)) {
      // U+10000 to U+EFFFF: high surrogates D800 to DB7F with their partner.
      if (unit > 0xDB7F || i + 1 >= units.size() || !IsXmlRequestLowSurrogate(units[i + 1])) return false;
      i++;
      continue;
    }
    if (!IsXmlRequestNameUnit(unit, i == 0)) return false;
  }
  return true;
}

HRESULT CheckSeparatedEntries(const CATListValCATUnicodeString& Entries, const CATUnicodeString& usSeparator) {
  KDN_DEBUG_SCOPE("KDNXmlRequestText::CheckSeparatedEntries");
  for (int i = 1; i <= Entries.Size(); i++) {
    if (Entries[i].SearchSubString(usSeparator) < 0) continue;
    KDN_TRACE("'", Entries[i], "' holds the separator '", usSeparator, "'");
    KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(Entries[i], usSeparator));
  }
  KDN_RETURN_OK;
}

HRESULT EscapedInfoList(const CATListValCATUnicodeString& Entries, CATUnicodeString* pusInfoList) {
  KDN_DEBUG_SCOPE("KDNXmlRequestText::EscapedInfoList");
  KDN_CHECK_ASSERT(pusInfoList != NULL);
  CATListValCATUnicodeString EscapedEntries;
  for (int i = 1; i <= Entries.Size(); i++) EscapedEntries.Append(Escaped(Entries[i]));
  const HRESULT hr = KDNStringUtil::ConvertKdnInfoStringList(EscapedEntries, pusInfoList);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_RETURN_OK;
}

HRESULT EscapedBarList(const CATListValCATUnicodeString& Entries, CATUnicodeString* pusBarList) {
  KDN_DEBUG_SCOPE("KDNXmlRequestText::EscapedBarList");
  KDN_CHECK_ASSERT(pusBarList != NULL);
  CATListValCATUnicodeString EscapedEntries;
  for (int i = 1; i <= Entries.Size(); i++) EscapedEntries.Append(Escaped(Entries[i]));
  HRESULT hr = CheckSeparatedEntries(EscapedEntries, "|");
  KDN_CHECK_HR(hr, "KDNXmlRequestText::CheckSeparatedEntries");
  CATUnicodeString usJoined;
  hr = KDNStringUtil::ConvertListToString(EscapedEntries, "|", &usJoined);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  *pusBarList = usJoined;
  KDN_RETURN_OK;
}

}  // namespace KDNXmlRequestText
