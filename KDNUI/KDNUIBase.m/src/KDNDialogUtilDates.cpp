// Dates typed into a form: the schema's date format (the order, lengths and
// separator of year, month and day), the check of a typed text against it
// and against the Gregorian calendar, and the reader of a "Date" field. The
// text is stored as typed; the user is told what is wrong.

#include "CATDlgEditor.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaDateValue.h"
#include "KDNSchemaUtil.h"

namespace kdn_dialog_dates {

// Shows the message as every prompt site does and lets it go.
void PromptAndRelease(CATError* pMessage) {
  // Callers build the message within the call and keep no pointer to it, so it has to be released
  // here. Null is accepted and shows nothing.
  if (!pMessage) return;
  KDNPromptUtil::PromptKdnMessage(pMessage);
  pMessage->Release();
}

// Whether the text is one or more decimal digits and nothing else.
bool IsDigits(const CATUnicodeString& usText) {
  // Stricter than a conversion with "%d", which would also take "+5", "-1" or " 5". Empty text is
  // refused as well.
  const std::string Text = usText.ConvertToStdString();
  if (Text.empty()) return false;
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The parts of usText between the occurrences of usSeparator (the whole
// separator, whatever its length).
CATListValCATUnicodeString SplitAt(const CATUnicodeString& usText, const CATUnicodeString& usSeparator) {
  // Splitting "2024-05-01" at "-" gives three parts. Text without the separator comes back as one
  // part, and neighbouring separators give an empty part between them, so "2024--01" also has
  // three.
  CATListValCATUnicodeString Parts;
  const std::string Text = usText.ConvertToStdString();
  const std::string Separator = usSeparator.ConvertToStdString();
  // An empty separator would be found at every start position without moving forward, and the loop
  // below would never end. The whole text is returned as the single part instead.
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

}  // namespace kdn_dialog_dates

using namespace kdn_dialog_dates;

// Computes the length a typed date must have and the pattern shown to the user when it does not
// fit. Lengths 4, 2 and 2 for year, month and day with the separator "-" give 10 and "YYYY-MM-DD".
// The two separators in the total are fixed, which fits a format of three values;
// GetDateEditorAttrValue checks that number first. The outputs are written only on success.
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
    // A length that is not a number counts as 0 and so adds neither to the total nor to the
    // pattern.
    if (pSchemaDateValue->GetLength().ConvertToNum(&iLength, "%d") != 1) iLength = 0;
    iSum += iLength;
    const char* pLetter = nullptr;
    if (pSchemaDateValue->GetName() == "year")
      pLetter = "Y";
    else if (pSchemaDateValue->GetName() == "month")
      pLetter = "M";
    else if (pSchemaDateValue->GetName() == "day")
      pLetter = "D";
    // A value with another name has already added its length to the sum, but puts no letters and
    // no separator into the pattern.
    if (!pLetter) continue;
    for (int j = 0; j < iLength; ++j) usDisplay.Append(pLetter);
    if (i < iValueCount) usDisplay.Append(pSchemaDateFormat->GetSeparator());
  }
  *piTotalLength = iSum + 2 * pSchemaDateFormat->GetSeparator().GetLengthInChar();
  *pusDisplay = usDisplay;
  return S_OK;
}

// Separates two kinds of wrong input. A text of the wrong shape leaves with a failure and no
// prompt, and the caller shows the expected format. A well-formed text that is no calendar date
// returns S_OK with the flag set to FALSE, after ValidateDate has told the user. The flag is never
// set to TRUE here, so the caller must do that beforehand.
HRESULT KDNDialogUtil::CheckDate(int iValueCount, const KDNSchemaDateFormat* pSchemaDateFormat,
                                 const CATUnicodeString& usDate, int, const CATUnicodeString& usSeparator,
                                 unsigned char* pbIsValid) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CheckDate");
  KDN_CHECK_ASSERT(pSchemaDateFormat);
  KDN_CHECK_ASSERT(pbIsValid != NULL);
  const CATListValCATUnicodeString Pieces = SplitAt(usDate, usSeparator);
  // Only too many pieces are caught here. Too few show up in the loop, where a missing piece is
  // read as empty text.
  if (Pieces.Size() > 3) KDN_RETURN_FAIL;
  int iYear = 0, iMonth = 0, iDay = 0;
  for (int i = 1; i <= iValueCount; ++i) {
    KDNSchemaDateValue* pSchemaDateValue = nullptr;
    KDN_CHECK_HR(pSchemaDateFormat->GetValuePtr(i, &pSchemaDateValue), "pSchemaDateFormat->GetValuePtr");
    KDN_CHECK_ASSERT(pSchemaDateValue != NULL);
    const CATUnicodeString& usName = pSchemaDateValue->GetName();
    // The target is chosen by the value's name and the piece by its position, so the schema's
    // order decides: with day, month, year and the separator ".", "01.05.2024" gives day 1, month
    // 5 and year 2024.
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
    // The length must match exactly: with a month length of 2, "2024-5-01" fails at its second
    // piece. An empty piece fails here or, if the schema's length is 0, at the digit check below.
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

// Checks month, year and day in this order and stops at the first that is wrong, so the user sees
// one message at most. A wrong date is a result, not a failure: the call returns S_OK and sets the
// flag to FALSE. For a good date the flag is left as it was.
HRESULT KDNDialogUtil::ValidateDate(int iYear, int iMonth, int iDay, unsigned char* pbIsValid) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::ValidateDate");
  KDN_CHECK_ASSERT(pbIsValid != NULL);
  // Comes first because the month indexes the table of days below.
  if (iMonth < 1 || iMonth > 12) {
    KDN_TRACE("ERROR - no valid month");
    PromptAndRelease(KDNMessageUtil::MonthNotValid());
    *pbIsValid = FALSE;
    return S_OK;
  }
  // Four digits can still give year 0, as in "0000", which is refused.
  if (iYear < 1) {
    KDN_TRACE("ERROR - no valid year");
    PromptAndRelease(KDNMessageUtil::YearNotValid());
    *pbIsValid = FALSE;
    return S_OK;
  }
  static const int DaysOfMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int iDays = DaysOfMonth[iMonth - 1];
  // Every fourth year is a leap year except full centuries not divisible by 400: 2024 and 2000
  // have a 29 February, 1900 has not.
  const bool bLeapYear = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
  if (iMonth == 2 && bLeapYear) iDays = 29;
  if (iDay < 1 || iDay > iDays) {
    KDN_TRACE("ERROR - no valid day");
    PromptAndRelease(KDNMessageUtil::DayNotValid());
    *pbIsValid = FALSE;
  }
  return S_OK;
}

// Reads the editor, checks the text and stores it in the field. The flag covers two cases: a
// required field left empty and a date that is wrong. For a wrong date the call still returns
// S_OK, the user has been prompted, and the field keeps its former value.
HRESULT KDNDialogUtil::GetDateEditorAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                              unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetDateEditorAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgEditor* pDialogEditor = dynamic_cast<CATDlgEditor*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogEditor != NULL);
  const CATUnicodeString usText = pDialogEditor->GetText();
  *pbRequiredAttrsFilled = (pDialogElementContainer->GetRequired() && usText == "") ? FALSE : TRUE;
  // Empty text and "*" skip the date check and are stored as they are, even if an empty required
  // field has just set the flag to FALSE.
  if (usText != "" && usText != "*") {
    KDNSchema* pSchema = nullptr;
    KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
    KDN_CHECK_ASSERT(pSchema != NULL);
    KDNSchemaDateFormat* pSchemaDateFormat = nullptr;
    KDN_CHECK_HR(pSchema->GetDateFormatPtr(&pSchemaDateFormat), "pSchema->GetDateFormatPtr");
    KDN_CHECK_ASSERT(pSchemaDateFormat != NULL);
    // The calls below pass a fixed 3 and would ask the format for values it does not have.
    if (pSchemaDateFormat->GetValuesCount() != 3) {
      PromptAndRelease(KDNMessageUtil::DateFormatValueCountWrong());
      KDN_RETURN_FAIL;
    }
    int iTotalLength = 0;
    CATUnicodeString usDisplay;
    KDN_CHECK_HR(GetDateFormatLengthAndDisplay(3, pSchemaDateFormat, &iTotalLength, &usDisplay),
                 "GetDateFormatLengthAndDisplay");
    const CATUnicodeString& usSeparator = pSchemaDateFormat->GetSeparator();
    // A quick check before splitting: for "YYYY-MM-DD", "2024-05-1" has 9 characters instead of
    // 10. The prompt shows the pattern so that the user can correct the text.
    if (usText.GetLengthInChar() != iTotalLength || usText.SearchSubString(usSeparator) < 0) {
      *pbRequiredAttrsFilled = FALSE;
      PromptAndRelease(KDNMessageUtil::WrongDateFormat(usDisplay));
      return S_OK;
    }
    const HRESULT hr = CheckDate(3, pSchemaDateFormat, usText, iTotalLength, usSeparator, pbRequiredAttrsFilled);
    // This is how CheckDate reports a text of the wrong shape. It has shown no message itself, so
    // the prompt belongs here, and the dialog goes on with S_OK.
    if (hr == E_FAIL) {
      PromptAndRelease(KDNMessageUtil::WrongDateFormat(usDisplay));
      *pbRequiredAttrsFilled = FALSE;
      return S_OK;
    }
    // A format that cannot be read is no reason to take the text unchecked.
    KDN_CHECK_HR(hr, "CheckDate");
    // ValidateDate has already shown what is wrong, so there is no second message. Returning here
    // keeps the impossible date out of the field.
    if (!*pbRequiredAttrsFilled) return S_OK;
  }
  KDN_CHECK_HR(pDialogElementContainer->SetValue(usText, FALSE, FALSE), "SetValue");
  return S_OK;
}
