#ifndef KDNStringUtil_h
#define KDNStringUtil_h
// String conversions.
//
// XML text and display text. Values written into a request are escaped once
// with ConvertDisplayStringToXmlString; text taken from XML that is still in
// escaped form is turned back once with ConvertXmlStringToDisplayString. Only
// the five predefined entities are known ("&amp;", "&lt;", "&gt;", "&quot;",
// "&apos;"); any other entity, character reference or lone ampersand is left
// as it stands. Escaping and converting back (without removing control
// characters) gives the display text again.

#include <string>
#include <string_view>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeChar.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableStringValue;

class KDNStringUtil {
 public:
  // Escapes the text in place: "&" becomes "&amp;" first, then "<", ">", the
  // double quote and the apostrophe become "&lt;", "&gt;", "&quot;", "&apos;".
  // With iRemoveControlChars set, every control character is then removed,
  // line feeds too unless iKeepLineFeeds is set (carriage returns always).
  // A null pointer fails with the assertion "pusString != NULL".
  static HRESULT ConvertDisplayStringToXmlString(CATUnicodeString* pusString, unsigned char iRemoveControlChars,
                                                 unsigned char iKeepLineFeeds);
  // The same in place; returns ioString.
  static const CATUnicodeString& ConvertDisplayStringToXmlString(CATUnicodeString& ioString,
                                                                 unsigned char iRemoveControlChars,
                                                                 unsigned char iKeepLineFeeds);
  // The same on a copy; returns the escaped copy.
  static CATUnicodeString ConvertDisplayStringToXmlStringByVal(CATUnicodeString iString,
                                                              unsigned char iRemoveControlChars,
                                                              unsigned char iKeepLineFeeds);

  // Turns escaped text back in place: "&lt;", "&gt;", "&quot;", "&apos;" and,
  // last, "&amp;" become their characters ("&amp;lt;" gives "&lt;").
  // A null pointer fails with the assertion "pusString != NULL".
  static HRESULT ConvertXmlStringToDisplayString(CATUnicodeString* pusString);

  // Joins the list: the leading character (unless it is the null character),
  // the entries with iSeparator between two of them, the trailing character
  // (unless null). An empty list gives "" (no leading or trailing character).
  // A null output fails with the assertion "pusConvertedString != NULL".
  static HRESULT ConvertListToString(const CATListValCATUnicodeString& iList, const CATUnicodeString& iSeparator,
                                     CATUnicodeString* pusConvertedString,
                                     CATUnicodeChar iLeadingChar = CATUnicodeChar(),
                                     CATUnicodeChar iTrailingChar = CATUnicodeChar());

  // ---- lists in texts (source KDNStringUtilLists.cpp) ----
  // Empties *pConvertedList, takes one iLeadingChar from the start and one
  // iTrailingChar from the end of the text (the null character takes
  // nothing), and appends every piece between two separators in order, empty
  // pieces and blanks included: an empty text gives one empty piece. With
  // iMaxPieces above 0 the last piece holds the rest of the text, separators
  // included. With pHashTable every piece is also stored there as key and
  // value; *pbDuplicateFound (when given) tells whether a piece was there
  // already, and an empty piece fails. An empty separator gives the whole
  // text as one piece. A null list fails with the assertion
  // "pConvertedList != NULL".
  static HRESULT ConvertStringToList(const CATUnicodeString& usString, const CATUnicodeString& usSeparator,
                                     CATListValCATUnicodeString* pConvertedList,
                                     CATUnicodeChar iLeadingChar = CATUnicodeChar(),
                                     CATUnicodeChar iTrailingChar = CATUnicodeChar(),
                                     CATHashTabKDNHashTableStringValue* pHashTable = nullptr,
                                     unsigned char* pbDuplicateFound = nullptr, int iMaxPieces = 0);
  // Replaces *pusConvertedString with the items in order, each between "{"
  // and "}" ("" for an empty list). A null output fails with the assertion
  // "pusConvertedString != NULL".
  static HRESULT ConvertKdnInfoStringList(const CATListValCATUnicodeString& iList,
                                          CATUnicodeString* pusConvertedString);
  // Appends the message rendering of the list to *pusString (nothing for a
  // null pointer): each entry followed by ", " and a line break, the last one
  // by a line break alone; with iMaxEntries above 0, once entry iMaxEntries + 1
  // has been appended with its separator, "..." and a line break end the text
  // (source KDNStringUtilMessages.cpp).
  static void StringListToString(const CATListValCATUnicodeString& iList, CATUnicodeString* pusString,
                                 int iMaxEntries);
  // The instance name in an instance information text: the part after its
  // last "/", or the whole text when it holds none. A null output fails with
  // the assertion "pusInstanceName != NULL" (source
  // KDNStringUtilInstanceInfo.cpp).
  static HRESULT GetInstanceNameFromInstanceInfoString(const CATUnicodeString& usInstanceInfo,
                                                       CATUnicodeString* pusInstanceName);

 private:
  // Replaces every occurrence of iFind, left to right; the search goes on
  // after each inserted replacement. An empty iFind changes nothing.
  static void ReplaceAllU2bStr(std::u16string& ioString, std::u16string_view iFind, std::u16string_view iReplace);
  static void Escape(CATUnicodeString& ioString, unsigned char iRemoveControlChars, unsigned char iKeepLineFeeds);

  static constexpr std::u16string_view s_uc2bAmp = u"&";
  static constexpr std::u16string_view s_uc2bApos = u"'";
  static constexpr std::u16string_view s_uc2bGt = u">";
  static constexpr std::u16string_view s_uc2bLt = u"<";
  static constexpr std::u16string_view s_uc2bQuot = u"\"";
  static constexpr std::u16string_view s_uc2bMaskedAmp = u"&amp;";
  static constexpr std::u16string_view s_uc2bMaskedApos = u"&apos;";
  static constexpr std::u16string_view s_uc2bMaskedGt = u"&gt;";
  static constexpr std::u16string_view s_uc2bMaskedLt = u"&lt;";
  static constexpr std::u16string_view s_uc2bMaskedQuot = u"&quot;";
};

#endif
