#ifndef KDNXmlRequestText_h
#define KDNXmlRequestText_h
// The texts the request writers of KDNXmlUtil insert into a request: values
// escaped once, attribute elements, numbers in the C locale and the checks of
// values that go into lists joined with a separator.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

namespace KDNXmlRequestText {

// The value escaped once for XML ("&", "<", ">", the double quote and the
// apostrophe become entities), every control character removed (tab, line
// feed and carriage return too), and every character XML 1.0 does not allow
// removed (U+FFFE, U+FFFF, a surrogate without its partner).
CATUnicodeString Escaped(const CATUnicodeString& usValue);
// The same, keeping tab, line feed, carriage return and the other control
// characters XML allows (DEL and C1); only the C0 controls XML forbids and
// the characters above go.
CATUnicodeString EscapedKeepingControls(const CATUnicodeString& usValue);

// Appends "<a name=\"N\">V</a>", name and value escaped.
void AppendAttrElement(CATUnicodeString& ioXml, const CATUnicodeString& usName, const CATUnicodeString& usValue);
// Appends N="V" followed by one blank, the value escaped (the name as it
// stands: the writers' own names, or names checked to be XML names).
void AppendXmlAttribute(CATUnicodeString& ioXml, const CATUnicodeString& usName, const CATUnicodeString& usValue);

// The number as "%.16g" writes it in the C locale ("0.1", "2.5", "1", "0",
// "0.3333333333333333"). The process locale is neither read nor changed.
CATUnicodeString Number(double dValue);

// The number as "%g" writes it in the C locale: at most six significant
// digits, no trailing zeros ("2.5", "0.3", "0", "1.23457e+06"). The process
// locale is neither read nor changed.
CATUnicodeString ShortNumber(double dValue);

// Whether the text is an XML name without a colon (an attribute name that
// needs no namespace).
bool IsXmlNameWithoutColon(const CATUnicodeString& usName);

// S_OK when no entry holds usSeparator; otherwise the error
// KDNMessageUtil::ValueContainsSeparatorError for the first that does.
HRESULT CheckSeparatedEntries(const CATListValCATUnicodeString& Entries, const CATUnicodeString& usSeparator);
// The entries escaped one by one, then joined as an information list
// ("{a}{b}"); entries that would not read back as written are refused
// (KDNStringUtil::ConvertKdnInfoStringList).
HRESULT EscapedInfoList(const CATListValCATUnicodeString& Entries, CATUnicodeString* pusInfoList);
// The entries escaped one by one, then joined with "|"; an entry holding
// "|" is refused (CheckSeparatedEntries).
HRESULT EscapedBarList(const CATListValCATUnicodeString& Entries, CATUnicodeString* pusBarList);

}  // namespace KDNXmlRequestText

#endif
