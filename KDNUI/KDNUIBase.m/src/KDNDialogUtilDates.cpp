// Dates typed into a form: the schema's date format (the order, lengths and
// separator of year, month and day), the check of a typed text against it
// and against the Gregorian calendar, and the reader of a "Date" field. The
// text is stored as typed; the user is told what is wrong.

#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaDateValue.h"

namespace {

// Shows the message as every prompt site does and lets it go.
void PromptAndRelease(CATError* pMessage) {
  if (!pMessage) return;
  KDNPromptUtil::PromptKdnMessage(pMessage);
  pMessage->Release();
}

// Whether the text is one or more decimal digits and nothing else.
bool IsDigits(const CATUnicodeString& usText) {
  const std::string Text = usText.ConvertToStdString();
  if (Text.empty()) return false;
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The parts of usText between the occurrences of usSeparator (the whole
// separator, whatever its length).
CATListValCATUnicodeString SplitAt(const CATUnicodeString& usText, const CATUnicodeString& usSeparator) {
  CATListValCATUnicodeString Parts;
  const std::string Text = usText.ConvertToStdString();
  const std::string Separator = usSeparator.ConvertToStdString();
  if (Separator.empty()) {
    Parts.Append(usText);
    return Parts;
  }
  size_t Start = 0;
  for (;;) {
    const size_t Found = Text.find(Separator, Start);
    if (Found == std::string::npos) {
      Parts.Append(CATUnicodeString(Text.substr(Start).c_str()));
      return Parts;
    }
    Parts.Append(CATUnicodeString(Text.substr(Start, Found - Start).c_str()));
    Start = Found + Separator.size();
  }
}

}  // namespace

HRESULT KDNDialogUtil::GetDateFormatLengthAndDisplay(int iValueCount, const KDNSchemaDateFormat* pSchemaDateFormat,
                                                     int* piTotalLength, CATUnicodeString* pusDisplay) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetDateFormatLengthAndDisplay");
  KDN_CHECK_ASSERT(pSchemaDateFormat);
  KDN_CHECK_ASSERT(piTotalLength != NULL);
  KDN_CHECK_ASSERT(pusDisplay != NULL);
  CATUnicodeString usDisplay;
  int iSum = 0;
  for (int i = 1; i <= iValueCount; ++i) {
    KDNSchemaDateValue* pSchemaDateValue = nullptr;
    KDN_CHECK_HR(pSchemaDateFormat->GetValuePtr(i, &pSchemaDateValue), "pSchemaDateFormat->GetValuePtr");
    KDN_CHECK_ASSERT(pSchemaDateValue != NULL);
    int iLength = 0;
    if (pSchemaDateValue->GetLength().ConvertToNum(&iLength, "%d") != 1) iLength = 0;
    iSum += iLength;
    const char* pLetter = nullptr;
    if (pSchemaDateValue->GetName() == "year")
      pLetter = "Y";
    else if (pSchemaDateValue->GetName() == "month")
      pLetter = "M";
    else if (pSchemaDateValue->GetName() == "day")
      pLetter = "D";
    if (!pLetter) continue;
    for (int j = 0; j < iLength; ++j) usDisplay.Append(pLetter);
    if (i < iValueCount) usDisplay.Append(pSchemaDateFormat->GetSeparator());
  }
  *piTotalLength = iSum + 2 * pSchemaDateFormat->GetSeparator().GetLengthInChar();
  *pusDisplay = usDisplay;
  return S_OK;
}

HRESULT KDNDialogUtil::CheckDate(int iValueCount, const KDNSchemaDateFormat* pSchemaDateFormat,
                                 const CATUnicodeString& usDate, int, const CATUnicodeString& usSeparator,
                                 unsigned char* pbIsValid) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CheckDate");
  KDN_CHECK_ASSERT(pSchemaDateFormat);
  KDN_CHECK_ASSERT(pbIsValid != NULL);
  const CATListValCATUnicodeString Pieces = SplitAt(usDate, usSeparator);
  if (Pieces.Size() > 3) KDN_RETURN_FAIL;
  int iYear = 0, iMonth = 0, iDay = 0;
  for (int i = 1; i <= iValueCount; ++i) {
    KDNSchemaDateValue* pSchemaDateValue = nullptr;
    KDN_CHECK_HR(pSchemaDateFormat->GetValuePtr(i, &pSchemaDateValue), "pSchemaDateFormat->GetValuePtr");
    KDN_CHECK_ASSERT(pSchemaDateValue != NULL);
    const CATUnicodeString& usName = pSchemaDateValue->GetName();
    int* pTarget = nullptr;
    const char* pNotNumber = nullptr;
    if (usName == "year") {
      pTarget = &iYear;
      pNotNumber = "ERROR - year not number";
    } else if (usName == "month") {
      pTarget = &iMonth;
      pNotNumber = "ERROR - Month not number";
    } else if (usName == "day") {
      pTarget = &iDay;
      pNotNumber = "ERROR - Day not number";
    } else {
      continue;
    }
    const CATUnicodeString usPiece = i <= Pieces.Size() ? Pieces[i] : CATUnicodeString();
    int iLength = 0;
    if (pSchemaDateValue->GetLength().ConvertToNum(&iLength, "%d") != 1 || usPiece.GetLengthInChar() != iLength) {
      KDN_TRACE("ERROR - length not correct");
      KDN_RETURN_FAIL;
    }
    // Digits only: a sign or a blank is no part of a date.
    if (!IsDigits(usPiece) || usPiece.ConvertToNum(pTarget, "%d") != 1) {
      KDN_TRACE(pNotNumber);
      KDN_RETURN_FAIL;
    }
  }
  KDN_CHECK_HR(ValidateDate(iYear, iMonth, iDay, pbIsValid), "ValidateDate");
  return S_OK;
}

HRESULT KDNDialogUtil::ValidateDate(int iYear, int iMonth, int iDay, unsigned char* pbIsValid) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::ValidateDate");
  KDN_CHECK_ASSERT(pbIsValid != NULL);
  if (iMonth < 1 || iMonth > 12) {
    KDN_TRACE("ERROR - no valid month");
    PromptAndRelease(KDNMessageUtil::MonthNotValid());
    *pbIsValid = FALSE;
    return S_OK;
  }
  if (iYear < 1) {
    KDN_TRACE("ERROR - no valid year");
    PromptAndRelease(KDNMessageUtil::YearNotValid());
    *pbIsValid = FALSE;
    return S_OK;
  }
  static const int DaysOfMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int iDays = DaysOfMonth[iMonth - 1];
  const bool bLeapYear = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
  if (iMonth == 2 && bLeapYear) iDays = 29;
  if (iDay < 1 || iDay > iDays) {
    KDN_TRACE("ERROR - no valid day");
    PromptAndRelease(KDNMessageUtil::DayNotValid());
    *pbIsValid = FALSE;
  }
  return S_OK;
}
