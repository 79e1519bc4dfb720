// Lists written in texts.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNStringUtil::ConvertStringToList(const CATUnicodeString& usString, const CATUnicodeString& usSeparator,
                                           CATListValCATUnicodeString* pConvertedList, CATUnicodeChar iLeadingChar,
                                           CATUnicodeChar iTrailingChar,
                                           CATHashTabKDNHashTableStringValue* pHashTable,
                                           unsigned char* pbDuplicateFound, int iMaxPieces)
{
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(pConvertedList != NULL);
  pConvertedList->RemoveAll();
  if (pbDuplicateFound) *pbDuplicateFound = 0;

  std::u16string_view Text(usString.GetUnits());
  const char16_t Leading = iLeadingChar.GetUnit();
  const char16_t Trailing = iTrailingChar.GetUnit();
  if (Leading != 0 && !Text.empty() && Text.front() == Leading) Text.remove_prefix(1);
  if (Trailing != 0 && !Text.empty() && Text.back() == Trailing) Text.remove_suffix(1);

  std::u16string_view Separator(usSeparator.GetUnits());
  size_t From = 0;
  while (true) {
    size_t Position = Separator.empty() ? std::u16string_view::npos : Text.find(Separator, From);
    if (iMaxPieces > 0 && pConvertedList->Size() == iMaxPieces - 1) Position = std::u16string_view::npos;
    const size_t End = Position == std::u16string_view::npos ? Text.size() : Position;
    const CATUnicodeString usPiece(Text.substr(From, End - From));
    if (pHashTable) {
      KDN_CHECK_ASSERT(!usPiece.IsNull());
      unsigned char bExisted = 0;
      KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usPiece, usPiece);
      HRESULT hr = KDNHashTableUtil::Insert(pValue, pHashTable, 1, 0, &bExisted);
      if (FAILED(hr)) delete pValue;  // not taken by the table
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      if (bExisted && pbDuplicateFound) *pbDuplicateFound = 1;
    }
    pConvertedList->Append(usPiece);
    if (Position == std::u16string_view::npos) break;
    From = Position + Separator.size();
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertKdnInfoStringList(const CATListValCATUnicodeString& iList,
                                                CATUnicodeString* pusConvertedString)
{
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_ASSERT(pusConvertedString != NULL);
  CATUnicodeString usText;
  for (int i = 1; i <= iList.Size(); i++) {
    usText += "{";
    usText += iList[i];
    usText += "}";
  }
  *pusConvertedString = usText;
  KDN_RETURN_OK;
}
