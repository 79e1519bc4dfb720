// Lists written in texts: splitting at a separator, and the information lists
// "{a}{b}{c}".

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"

// Converts between texts and lists. ConvertStringToList removes the leading and trailing
// characters, cuts at each separator and can also enter the pieces into a hash table; an empty
// text still gives one empty piece. ConvertKdnInfoListAttrString uses it to read "{a}{b}{c}" by
// dropping the outer braces and cutting at "}{". ConvertKdnInfoStringList writes that form and
// refuses entries that the reading would not give back unchanged.
HRESULT KDNStringUtil::ConvertStringToList(const CATUnicodeString& usString, const CATUnicodeString& usSeparator,
                                           CATListValCATUnicodeString* pConvertedList, CATUnicodeChar iLeadingChar,
                                           CATUnicodeChar iTrailingChar,
                                           CATHashTabKDNHashTableStringValue* pHashTable,
                                           unsigned char* pbDuplicateFound, int iMaxPieces)
{
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(pConvertedList != NULL);
  if (pbDuplicateFound) *pbDuplicateFound = 0;
  // Text and separator are copied first: they may be entries of the list.
  const std::u16string Copy(usString.GetUnits());
  const std::u16string Separator(usSeparator.GetUnits());
  pConvertedList->RemoveAll();

  std::u16string_view Text(Copy);
  const char16_t Leading = iLeadingChar.GetUnit();
  const char16_t Trailing = iTrailingChar.GetUnit();
  // Every repetition is removed, not just one character: "{{a" becomes "a" with "{" as the leading
  // character. A character code of 0 switches the removal off.
  if (Leading != 0)
    while (!Text.empty() && Text.front() == Leading) Text.remove_prefix(1);
  if (Trailing != 0)
    while (!Text.empty() && Text.back() == Trailing) Text.remove_suffix(1);

  // Cutting "a,b,c" at "," with iMaxPieces 2 gives "a" and "b,c"; 0 means no maximum. A separator
  // at the end yields a last empty piece, so "a," gives "a" and "".
  size_t From = 0;
  while (true) {
    // An empty separator would be found at From itself and never move it on, so the loop would not
    // end; the text is taken as one piece instead.
    size_t Position = Separator.empty() ? std::u16string_view::npos : Text.find(Separator, From);
    // The piece that reaches the maximum takes the rest of the text.
    if (iMaxPieces > 0 && pConvertedList->Size() == iMaxPieces - 1) Position = std::u16string_view::npos;
    const size_t End = Position == std::u16string_view::npos ? Text.size() : Position;
    const CATUnicodeString usSubString(Text.substr(From, End - From));
    pConvertedList->Append(usSubString);
    if (pHashTable) {
      // An empty piece is accepted in the list but not as a table entry, because the piece serves
      // as both key and value.
      KDN_CHECK_ASSERT(usSubString != "");
      unsigned char bExisted = 0;
      KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usSubString, usSubString);
      HRESULT hr = KDNHashTableUtil::Insert(pValue, pHashTable, 1, 0, &bExisted);
      if (FAILED(hr)) delete pValue;  // not taken by the table
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      if (bExisted && pbDuplicateFound) *pbDuplicateFound = 1;
    }
    if (Position == std::u16string_view::npos) break;
    From = Position + Separator.size();
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertKdnInfoListAttrString(const CATUnicodeString& usString,
                                                    CATListValCATUnicodeString* pConvertedList,
                                                    CATHashTabKDNHashTableStringValue* pHashTable,
                                                    unsigned char* pbDuplicateFound)
{
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertKdnInfoListAttrString");
  KDN_CHECK_ASSERT(pConvertedList != NULL);
  // The blanks have to go first, as the braces are removed only where they stand at the very ends.
  // " {a}{b} " becomes "{a}{b}", then "a}{b", and is cut into "a" and "b".
  const CATUnicodeString usStripped = usString.Strip(CATUnicodeString::CATStripModeBoth, CATUnicodeChar(' '));
  HRESULT hr = ConvertStringToList(usStripped, "}{", pConvertedList, CATUnicodeChar('{'), CATUnicodeChar('}'),
                                   pHashTable, pbDuplicateFound, 0);
  KDN_CHECK_HR(hr, "ConvertStringToList");
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertKdnInfoStringList(const CATListValCATUnicodeString& iList,
                                                CATUnicodeString* pusConvertedString)
{
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_ASSERT(pusConvertedString != NULL);
  // The reading takes every "{" from the start and every "}" from the end and
  // cuts at every "}{", with no escape: an entry that would be cut or
  // shortened there is refused rather than written ambiguously.
  const int iSize = iList.Size();
  // The position matters: a "{" at the start is harmful only in the first entry and a "}" at the
  // end only in the last, since elsewhere the neighbouring "}{" shields them. "{x" as the second
  // of three entries is read back as "{x".
  for (int i = 1; i <= iSize; i++) {
    const std::u16string& Entry = iList[i].GetUnits();
    const char* pcSeparator = nullptr;
    if (Entry.find(u"}{") != std::u16string::npos)
      pcSeparator = "}{";
    else if (i == 1 && !Entry.empty() && Entry.front() == u'{')
      pcSeparator = "{";
    else if (i == iSize && !Entry.empty() && Entry.back() == u'}')
      pcSeparator = "}";
    if (pcSeparator) {
      // The output is emptied so that a caller who overlooks the error does not go on with an
      // older text.
      pusConvertedString->Reset();
      KDN_TRACE("entry ", i, " '", iList[i], "' cannot be written into an information list !");
      CATError* pError = KDNMessageUtil::ValueContainsSeparatorError(iList[i], pcSeparator);
      KDN_CHECK_ASSERT(pError != NULL);
      KDN_RETURN_ERROR(pError);
    }
  }
  // The entries "a" and "b" are joined to "a}{b" and framed to "{a}{b}".
  HRESULT hr = ConvertListToString(iList, "}{", pusConvertedString, CATUnicodeChar('{'), CATUnicodeChar('}'));
  KDN_CHECK_HR(hr, "ConvertListToString");
  KDN_RETURN_OK;
}
