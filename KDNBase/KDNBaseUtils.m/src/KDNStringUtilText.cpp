// String utilities: cutting texts at a substring, setting values of
// "|"-separated entries, boolean texts, part-number characters, multi-line
// comparison and small helpers.

#include <string>
#include <string_view>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNStringUtil.h"

namespace {

// The characters a part number may hold (the blank included).
constexpr std::u16string_view kStringUtilPartNumberCharacters =
    u" #$%&'()+,-.0123456789;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{}~";

bool StringUtilIsOneOf(const CATUnicodeString& usText, const char* const (&iForms)[4]) {
  for (const char* pcForm : iForms)
    if (usText == pcForm) return true;
  return false;
}

const char* const kStringUtilTrueForms[4] = {"true", "True", "TRUE", "1"};
const char* const kStringUtilFalseForms[4] = {"false", "False", "FALSE", "0"};

}  // namespace

HRESULT KDNStringUtil::SplitString(const CATUnicodeString& usSource, const CATUnicodeString& usSubString,
                                   CATUnicodeString* pusPartOne, CATUnicodeString* pusPartTwo,
                                   CATUnicodeString::CATSearchMode iSearchMode) {
  KDN_DEBUG_SCOPE("KDNStringUtil::SplitString");
  KDN_CHECK_ASSERT(usSource != "");
  KDN_CHECK_ASSERT(usSubString != "");
  KDN_CHECK_ASSERT(pusPartOne != NULL);
  KDN_CHECK_ASSERT(pusPartTwo != NULL);
  const int iPosition = usSource.SearchSubString(usSubString, 0, iSearchMode);
  // Both parts are made before either output is set: an output may be the source.
  CATUnicodeString usPartOne = usSource;
  CATUnicodeString usPartTwo;
  if (iPosition >= 0) {
    usPartOne = usSource.SubString(0, iPosition);
    usPartTwo = usSource.SubString(iPosition, usSource.GetLengthInChar() - iPosition);
  }
  *pusPartOne = usPartOne;
  *pusPartTwo = usPartTwo;
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::StringToNameValue(const CATUnicodeString& usStringToConvert, CATUnicodeString* pusName,
                                         CATUnicodeString* pusValue, const CATUnicodeString& usSeparator) {
  KDN_DEBUG_SCOPE("KDNStringUtil::StringToNameValue");
  KDN_CHECK_ASSERT(usStringToConvert != "");
  KDN_CHECK_ASSERT(pusName != NULL);
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDN_CHECK_ASSERT(usSeparator != "");
  CATListValCATUnicodeString AttrNameAndValue;
  HRESULT hr = ConvertStringToList(usStringToConvert, usSeparator, &AttrNameAndValue);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(AttrNameAndValue.Size() == 2);
  *pusName = AttrNameAndValue[1];
  *pusValue = AttrNameAndValue[2];
  KDN_RETURN_OK;
}

CATBoolean KDNStringUtil::ContainsEntry(const CATUnicodeString& usSettingValue, const CATUnicodeString& usEntry) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ContainsEntry");
  CATListValCATUnicodeString Entries;
  HRESULT hr = ConvertStringToList(usSettingValue, "|", &Entries);
  CATBoolean bContains = FALSE;
  if (SUCCEEDED(hr)) {
    for (int i = 1; i <= Entries.Size() && !bContains; i++)
      if (Entries[i] == usEntry) bContains = TRUE;
  } else {
    KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertStringToList");
  }
  KDN_TRACE("'", usEntry, bContains ? "' is an entry of '" : "' is no entry of '", usSettingValue, "'");
  return bContains;
}

HRESULT KDNStringUtil::ToBoolean(const CATUnicodeString& usText, CATBoolean* pbValue, CATBoolean bTrace) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ToBoolean");
  KDN_CHECK_ASSERT(pbValue != NULL);
  if (StringUtilIsOneOf(usText, kStringUtilTrueForms)) {
    *pbValue = TRUE;
    KDN_RETURN_OK;
  }
  if (StringUtilIsOneOf(usText, kStringUtilFalseForms)) {
    *pbValue = FALSE;
    KDN_RETURN_OK;
  }
  if (bTrace) KDN_TRACE("'", usText, "' is not a valid boolean value !");
  KDN_RETURN_FAIL;
}

CATBoolean KDNStringUtil::IsTrue(const CATUnicodeString& usText) {
  return StringUtilIsOneOf(usText, kStringUtilTrueForms) ? TRUE : FALSE;
}

CATBoolean KDNStringUtil::IsFalse(const CATUnicodeString& usText) {
  return StringUtilIsOneOf(usText, kStringUtilFalseForms) ? TRUE : FALSE;
}

HRESULT KDNStringUtil::CheckForInvalidCharacters(const CATUnicodeString& usText,
                                                 CATBoolean* pbContainsInvalidCharacters) {
  KDN_DEBUG_SCOPE("KDNStringUtil::CheckForInvalidCharacters");
  KDN_CHECK_ASSERT(pbContainsInvalidCharacters != NULL);
  *pbContainsInvalidCharacters = FALSE;
  const std::u16string& Units = usText.GetUnits();
  for (size_t i = Units.size(); i > 0; i--) {
    if (kStringUtilPartNumberCharacters.find(Units[i - 1]) == std::u16string_view::npos) {
      *pbContainsInvalidCharacters = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNStringUtil::ReplaceInvalidCharacters(const CATUnicodeString& usText) {
  std::u16string Units = usText.GetUnits();
  for (char16_t& cUnit : Units)
    if (kStringUtilPartNumberCharacters.find(cUnit) == std::u16string_view::npos) cUnit = u'_';
  return CATUnicodeString(std::u16string_view(Units));
}

HRESULT KDNStringUtil::CheckForEligiblePartNumbers(CATListValCATUnicodeString PartNumbers,
                                                   CATListValCATUnicodeString* pListOfUnsupportedPartNumbers) {
  KDN_DEBUG_SCOPE("KDNStringUtil::CheckForEligiblePartNumbers");
  KDN_CHECK_ASSERT(pListOfUnsupportedPartNumbers != NULL);
  pListOfUnsupportedPartNumbers->RemoveAll();
  for (int i = 1; i <= PartNumbers.Size(); i++) {
    CATBoolean bInvalid = FALSE;
    HRESULT hr = CheckForInvalidCharacters(PartNumbers[i], &bInvalid);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "CheckForInvalidCharacters");
      continue;
    }
    if (bInvalid) pListOfUnsupportedPartNumbers->Append(PartNumbers[i]);
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::CompareMultiLineStrings(const CATUnicodeString& usString1, const CATUnicodeString& usString2,
                                               CATBoolean* pbEqual) {
  KDN_DEBUG_SCOPE("KDNStringUtil::CompareMultiLineStrings");
  KDN_CHECK_ASSERT(pbEqual != NULL);
  if (usString1 == usString2) {
    *pbEqual = TRUE;
    KDN_RETURN_OK;
  }
  std::u16string Text1(usString1.GetUnits());
  std::u16string Text2(usString2.GetUnits());
  std::erase(Text1, u'\r');
  std::erase(Text2, u'\r');
  *pbEqual = Text1 == Text2 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::GetMaximunStringLength(const CATListValCATUnicodeString& iList, int* pMaxLength) {
  KDN_DEBUG_SCOPE("KDNStringUtil::GetMaximunStringLength");
  KDN_CHECK_ASSERT(pMaxLength != NULL);
  *pMaxLength = 0;
  for (int i = 1; i <= iList.Size(); i++)
    if (iList[i].GetLengthInChar() > *pMaxLength) *pMaxLength = iList[i].GetLengthInChar();
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::AppendToString(const CATUnicodeString& usText, CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNStringUtil::AppendToString");
  KDN_CHECK_ASSERT(pusString != NULL);
  const CATUnicodeString usCopy(usText);  // the text may be the string itself
  pusString->Append(usCopy);
  KDN_RETURN_OK;
}

void KDNStringUtil::SetAdd(const CATUnicodeString& usText, CATListValCATUnicodeString* pList) {
  if (!pList) return;
  for (int i = 1; i <= pList->Size(); i++)
    if ((*pList)[i] == usText) return;
  pList->Append(usText);
}

CATUnicodeString KDNStringUtil::ToLower(const CATUnicodeString& usText) {
  CATUnicodeString usLower(usText);
  usLower.ToLower();
  return usLower;
}

int KDNStringUtil::CompareUnicodeStringAscending(CATUnicodeString* pusString1, CATUnicodeString* pusString2) {
  if (!pusString1 || !pusString2) return 0;
  return pusString1->SortCompare(*pusString2);
}

int KDNStringUtil::CompareUnicodeStringDescending(CATUnicodeString* pusString1, CATUnicodeString* pusString2) {
  if (!pusString1 || !pusString2) return 0;
  return pusString2->SortCompare(*pusString1);
}

CATUnicodeString KDNStringUtil::JoinTwo(const CATUnicodeString& iFirst, char16_t iSeparator,
                                        const CATUnicodeString& iSecond) {
  const std::u16string& First = iFirst.GetUnits();
  const std::u16string& Second = iSecond.GetUnits();
  std::u16string Joined;
  Joined.reserve(First.size() + 1 + Second.size());
  Joined.append(First).push_back(iSeparator);
  Joined.append(Second);
  return CATUnicodeString(std::u16string_view(Joined));
}
