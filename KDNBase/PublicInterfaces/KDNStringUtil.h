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
class CATHashTabKDNHashTableStringListValue;
class CATHashTabKDNHashTableNvSetValue;

class KDNStringUtil {
 public:
  // Escapes the text in place: "&" becomes "&amp;" first, then "<", ">", the
  // double quote and the apostrophe become "&lt;", "&gt;", "&quot;", "&apos;".
  // With iRemoveControlChars set, every control character (C0, DEL, C1) is
  // then removed, line feeds too unless iKeepLineFeeds is set (carriage
  // returns always). Without it, the C0 characters that XML cannot carry are
  // removed all the same; tab, line feed and carriage return stay.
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

  // The first text, the separator and the second text, made in one go (for
  // the keys of the tables: "parent/name", "file-flag").
  static CATUnicodeString JoinTwo(const CATUnicodeString& iFirst, char16_t iSeparator, const CATUnicodeString& iSecond);

  // ---- lists in texts (source KDNStringUtilLists.cpp) ----
  // Empties *pConvertedList and *pbDuplicateFound (when given), takes every
  // iLeadingChar from the start and then every iTrailingChar from the end of
  // the text (the null character takes nothing), and appends every piece
  // between two separators in order, empty pieces and blanks included: an
  // empty text gives one empty piece. With iMaxPieces above 0 the last piece
  // holds the rest of the text, separators included. With pHashTable every
  // piece is also stored there as key and value (replacing an equal one);
  // *pbDuplicateFound then tells whether a piece was there already, and an
  // empty piece fails with the assertion "usSubString != \"\"". An empty
  // separator gives the whole text as one piece. A null list fails with the
  // assertion "pConvertedList != NULL".
  static HRESULT ConvertStringToList(const CATUnicodeString& usString, const CATUnicodeString& usSeparator,
                                     CATListValCATUnicodeString* pConvertedList,
                                     CATUnicodeChar iLeadingChar = CATUnicodeChar(),
                                     CATUnicodeChar iTrailingChar = CATUnicodeChar(),
                                     CATHashTabKDNHashTableStringValue* pHashTable = nullptr,
                                     unsigned char* pbDuplicateFound = nullptr, int iMaxPieces = 0);
  // Information lists, "{a}{b}{c}" for the list a, b, c.
  // Reading: blanks are removed from both ends, then the text is split at
  // "}{" with "{" as leading and "}" as trailing character (above): the outer
  // braces may be missing, and the empty text gives one empty entry (a
  // failure with pHashTable). A null list fails with the assertion
  // "pConvertedList != NULL".
  static HRESULT ConvertKdnInfoListAttrString(const CATUnicodeString& usString,
                                              CATListValCATUnicodeString* pConvertedList,
                                              CATHashTabKDNHashTableStringValue* pHashTable = nullptr,
                                              unsigned char* pbDuplicateFound = nullptr);
  // Writing: *pusConvertedString becomes "{", the entries joined by "}{", and
  // "}" ("" for an empty list). An entry that would not be read back as it
  // is (one holding "}{", a first entry beginning with "{", a last one ending
  // with "}") is refused with the error
  // KDNMessageUtil::ValueContainsSeparatorError; the output is then left
  // empty. A null output fails with the assertion
  // "pusConvertedString != NULL".
  static HRESULT ConvertKdnInfoStringList(const CATListValCATUnicodeString& iList,
                                          CATUnicodeString* pusConvertedString);

  // ---- message renderings (source KDNStringUtilMessages.cpp) ----
  // Appends the message rendering of the list to *pusString (nothing for a
  // null pointer): each entry followed by ", " and a line break, the last one
  // by a line break alone; with iMaxEntries above 0, once entry iMaxEntries + 1
  // has been appended with its separator, "..." and a line break end the text.
  static void StringListToString(const CATListValCATUnicodeString& iList, CATUnicodeString* pusString,
                                 int iMaxEntries);
  // *pusString becomes the entries one per line (no line break after the
  // last); once entry MaxSize + 1 has been written (with its line break when
  // it is not the last), "..." ends the text. Assertions: "StringList.Size() >
  // 0", "MaxSize > 0", "pusString != NULL".
  static HRESULT ConvertListToString(const CATListValCATUnicodeString& StringList, int MaxSize,
                                     CATUnicodeString* pusString);

  // ---- instance names (source KDNStringUtilInstanceInfo.cpp) ----
  // The instance name in an instance information text ("<part>/<instance
  // name>"): the part after its first "/", or the whole text when it holds
  // none. A null output fails with the assertion "pusInstanceName != NULL".
  static HRESULT GetInstanceNameFromInstanceInfoString(const CATUnicodeString& usInstanceInfo,
                                                       CATUnicodeString* pusInstanceName);
  // Empties the output list, then appends the instance name of each entry in
  // order. A null output fails with the assertion "pInstanceNameList != NULL".
  static HRESULT GetInstanceNamesFromInstanceInfos(const CATListValCATUnicodeString& InstanceInfos,
                                                   CATListValCATUnicodeString* pInstanceNameList);

  // ---- texts (source KDNStringUtilText.cpp) ----
  // Cuts usSource at the first (forward) or last (backward) occurrence of
  // usSubString: part one the text before it, part two the rest beginning
  // with the substring itself; not found, part one is the whole source and
  // part two empty. Assertions: "usSource != \"\"", "usSubString != \"\"",
  // "pusPartOne != NULL", "pusPartTwo != NULL".
  static HRESULT SplitString(const CATUnicodeString& usSource, const CATUnicodeString& usSubString,
                             CATUnicodeString* pusPartOne, CATUnicodeString* pusPartTwo,
                             CATUnicodeString::CATSearchMode iSearchMode);
  // The text must split at usSeparator into exactly two pieces, the name and
  // the value ("AttrNameAndValue.Size() == 2"); the outputs are set only on
  // success. Assertions: "usStringToConvert != \"\"", "pusName != NULL",
  // "pusValue != NULL", "usSeparator != \"\"".
  static HRESULT StringToNameValue(const CATUnicodeString& usStringToConvert, CATUnicodeString* pusName,
                                   CATUnicodeString* pusValue, const CATUnicodeString& usSeparator);
  // TRUE when usEntry is one of the "|"-separated entries of usSettingValue
  // (exact comparison).
  static CATBoolean ContainsEntry(const CATUnicodeString& usSettingValue, const CATUnicodeString& usEntry);
  // "true", "True", "TRUE", "1" give TRUE; "false", "False", "FALSE", "0"
  // give FALSE. Any other text (blanks included) is a plain failure that
  // leaves *pbValue alone, traced with bTrace. A null output fails with the
  // assertion "pbValue != NULL".
  static HRESULT ToBoolean(const CATUnicodeString& usText, CATBoolean* pbValue, CATBoolean bTrace);
  // Whether the text is one of the four true (false) forms of ToBoolean.
  static CATBoolean IsTrue(const CATUnicodeString& usText);
  static CATBoolean IsFalse(const CATUnicodeString& usText);
  // Whether a character of the text lies outside the part-number characters
  // (the blank and " #$%&'()+,-.;=@[]^_`{}~", digits and ASCII letters). A
  // null output fails with the assertion "pbContainsInvalidCharacters != NULL".
  static HRESULT CheckForInvalidCharacters(const CATUnicodeString& usText, CATBoolean* pbContainsInvalidCharacters);
  // The text with every character outside the part-number characters (as
  // CheckForInvalidCharacters) replaced by "_": the file name a new part
  // number gives, as the duplicate-structure dialog and the rename tool make it.
  static CATUnicodeString ReplaceInvalidCharacters(const CATUnicodeString& usText);
  // Empties the output, then appends in order the part numbers that contain
  // invalid characters. A null output fails with the assertion
  // "pListOfUnsupportedPartNumbers != NULL".
  static HRESULT CheckForEligiblePartNumbers(CATListValCATUnicodeString PartNumbers,
                                             CATListValCATUnicodeString* pListOfUnsupportedPartNumbers);
  // Equal as they stand, or equal once every carriage return is removed from
  // both. A null output fails with the assertion "pbEqual != NULL".
  static HRESULT CompareMultiLineStrings(const CATUnicodeString& usString1, const CATUnicodeString& usString2,
                                         CATBoolean* pbEqual);
  // Sets *pMaxLength to the length of the longest entry (0 for none). A null
  // output fails with the assertion "pMaxLength != NULL".
  static HRESULT GetMaximunStringLength(const CATListValCATUnicodeString& iList, int* pMaxLength);
  // Appends the text. A null pointer fails with the assertion
  // "pusString != NULL".
  static HRESULT AppendToString(const CATUnicodeString& usText, CATUnicodeString* pusString);
  // Appends the text unless the list holds it already; a null list is left
  // alone.
  static void SetAdd(const CATUnicodeString& usText, CATListValCATUnicodeString* pList);
  // A lower-case copy.
  static CATUnicodeString ToLower(const CATUnicodeString& usText);

  // ---- numbers (source KDNStringUtilNumbers.cpp) ----
  // Reads a decimal number written with "." as decimal point, whatever the
  // process's numeric locale: an optional sign, digits with an optional
  // fraction and an optional exponent ("1000.5", "-2.5e-3", "+7"), blanks and
  // tabs allowed around it. Anything else is refused: an empty text, trailing
  // text ("12abc", "1,5"), "nan", "inf", hexadecimal forms, and a value beyond
  // the range of a double. Returns 1 with *pdValue set, or 0 with *pdValue
  // untouched (also for a null pointer), like a "%le" conversion that read
  // one number or none. The one reader of numbers stored as text.
  static int ReadFiniteNumber(const CATUnicodeString& usText, double* pdValue);

  // ---- rename rule (source KDNStringUtilWildcard.cpp) ----
  // The new text for usSource by a rename rule whose patterns use "*" as
  // wildcard: literal segments of the search pattern must match the source
  // in order (the first one at its start, the others at their first
  // occurrence after what a wildcard took), each is replaced by the segment
  // of the replacement at the same place, and each wildcard carries the
  // source text it stands for. A source that does not fit, or patterns with
  // different wildcards, give E_FAIL without an error and leave the output
  // alone. A null output fails with the assertion "pusTargetString != NULL".
  static HRESULT ReplaceWithWildcard(const CATUnicodeString& usSearchPattern, const CATUnicodeString& usSource,
                                     const CATUnicodeString& usReplacePattern, CATUnicodeString* pusTargetString);

  // ---- tables in texts (source KDNStringUtilTables.cpp) ----
  // Reading: bEmptyFirst empties the table first; otherwise the entries read
  // are added to it (a later value of the same name replaces the earlier).
  // A piece that does not split into exactly two parts fails at that piece;
  // what was stored before it stays. The separators must not be empty.
  //
  // Name-value text: entries separated by usSeparator1, each a name,
  // usSeparator2 and a value. An empty name fails; an empty value is stored.
  static HRESULT ConvertStringToHt(const CATUnicodeString& usStringToConvert, const CATUnicodeString& usSeparator1,
                                   const CATUnicodeString& usSeparator2,
                                   CATHashTabKDNHashTableStringValue* pStringValueHashtable,
                                   unsigned char bEmptyFirst);
  // Name-value-set text: entries separated by usSeparator1, each a key,
  // usSeparator2 and its pairs separated by usSeparator3, each pair a name,
  // usSeparator4 and a value. Pairs under a key already read are added to
  // its set.
  static HRESULT ConvertStringToHt(const CATUnicodeString& usStringToConvert, const CATUnicodeString& usSeparator1,
                                   const CATUnicodeString& usSeparator2, const CATUnicodeString& usSeparator3,
                                   const CATUnicodeString& usSeparator4,
                                   CATHashTabKDNHashTableNvSetValue* pNvSetValueHashtable, unsigned char bEmptyFirst);
  // Name-value-set list: one element per key, the key, usSeparator1 and its
  // pairs separated by usSeparator2, each pair a name, usSeparator3 and a
  // value.
  static HRESULT ConvertStringListToHt(const CATListValCATUnicodeString& StringList,
                                       const CATUnicodeString& usSeparator1, const CATUnicodeString& usSeparator2,
                                       const CATUnicodeString& usSeparator3,
                                       CATHashTabKDNHashTableNvSetValue* pNvSetValueHashtable,
                                       unsigned char bEmptyFirst);
  // Writing, in the table's own order, the two forms read above. An empty
  // table gives "" (the empty list); a key with an empty set gives the key
  // and its separator alone. A key, name or value that would not be read
  // back as it is (because it holds a separator or merges with one) is
  // refused with the error KDNMessageUtil::ValueContainsSeparatorError: the
  // text is then left empty, the list keeps the elements made before.
  // Assertions: the separators must not be empty, the output must be given.
  static HRESULT ConvertHtToString(const CATHashTabKDNHashTableNvSetValue& NvSetValueHashtable,
                                   const CATUnicodeString& usSeparator1, const CATUnicodeString& usSeparator2,
                                   const CATUnicodeString& usSeparator3, const CATUnicodeString& usSeparator4,
                                   CATUnicodeString* pusString);
  static HRESULT ConvertHtToStringList(const CATHashTabKDNHashTableNvSetValue& NvSetValueHashtable,
                                       const CATUnicodeString& usSeparator1, const CATUnicodeString& usSeparator2,
                                       const CATUnicodeString& usSeparator3, CATListValCATUnicodeString* pStringList);

  // ---- post-processing update information (source KDNStringUtilPostProc.cpp) ----
  // Reads the custom widget definitions of the update-parameters dialog:
  // sections separated by "|||||" (1: drop-down lists, 2: check buttons,
  // further ones ignored); drop-down lists separated by "||||", each a name,
  // "|||" and its items separated by "||", each item a display value, "|"
  // and an internal value; buttons separated by "|", each a name, "=" and a
  // value. The tables are emptied first; display and internal values are
  // stored under the list's name, position for position, and button values
  // (when pButtonValuesHt is given) under the button's name. Empty pieces are
  // skipped; a bad drop-down list fails the call (the lists before it stay),
  // a bad button is skipped.
  static HRESULT ConvertToPostProcUpdateInfo(const CATUnicodeString& usStringToConvert,
                                             CATHashTabKDNHashTableStringListValue* pListDisplayValuesHt,
                                             CATHashTabKDNHashTableStringListValue* pListInternalValuesHt,
                                             CATHashTabKDNHashTableStringValue* pButtonValuesHt = nullptr);

 private:
  // Sort callbacks: the sort comparison of the first text with the second
  // (ascending) or of the second with the first (descending); 0 when a
  // pointer is null.
  static int CompareUnicodeStringAscending(CATUnicodeString* pusString1, CATUnicodeString* pusString2);
  static int CompareUnicodeStringDescending(CATUnicodeString* pusString1, CATUnicodeString* pusString2);
  // One drop-down list and one button of the post-processing update
  // information.
  static HRESULT ConvertPostProcUpdateInfoComboBoxWidgetValues(const CATUnicodeString& usStringToConvert,
                                                               CATUnicodeString* pusName,
                                                               CATListValCATUnicodeString* pDisplayValues,
                                                               CATListValCATUnicodeString* pInternalValues);
  static HRESULT ConvertPostProcUpdateInfoButtonWidgetValue(const CATUnicodeString& usStringToConvert,
                                                            CATUnicodeString* pusName,
                                                            CATUnicodeString* pusBooleanValue);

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
