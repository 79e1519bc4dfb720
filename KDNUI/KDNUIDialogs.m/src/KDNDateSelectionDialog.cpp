// The date condition of a form's date field.

#include "KDNDateSelectionDialog.h"

#include <cstdio>
#include <string>

#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgRadioButton.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "CATTime.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaUtil.h"

// Asks for a date condition and writes it as text into the combo given to the constructor. Build
// creates the radio buttons and two rows of year, month and day combos, preset to today, and
// registers the notification handlers. The radio handler switches the second row on for a range,
// and the OK handler reads the combos, checks the dates and composes the text. A failed check
// shows a warning and leaves the dialog open, while OK with good dates and Cancel both hide it and
// request its destruction. The combo members are filled in by Build, so the handlers depend on it
// having run.
CATImplementClass(KDNDateSelectionDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_DateSelectionDialogStyle = 0x02040201;
const CATDlgStyle s_FrameStyle = 0x000C0001;
const CATDlgStyle s_ComboStyle = 0x00140000;
const CATDlgStyle s_LabelStyle = 0x00100000;
// Counts the current year too, so the list runs from this year back to this year minus 14.
const int s_iYearsListed = 15;
const int s_iVisibleLines = 10;

CATUnicodeString Number(int iNumber) {
  CATUnicodeString usNumber;
  usNumber.BuildFromNum(iNumber);
  return usNumber;
}

// A combo of the numbers from iFirst (down or up to iLast), preset with
// iPreset.
CATDlgCombo* NumberCombo(CATDialog* iParent, const char* pcName, int iColumn, int iFirst, int iLast, int iPreset) {
  CATDlgCombo* pCombo = new CATDlgCombo(iParent, pcName, s_ComboStyle);
  pCombo->SetGridConstraints(0, iColumn, 1, 1, CATGRID_4SIDES);
  // The direction follows from the two bounds: the years are listed newest first, the months and
  // days upwards.
  const int iStep = iFirst <= iLast ? 1 : -1;
  for (int i = iFirst;; i += iStep) {
    pCombo->SetLine(Number(i));
    // The end is tested after the line is added, so iLast is listed too and equal bounds give one
    // line. From 2024 down to 2010 this makes 15 lines.
    if (i == iLast) break;
  }
  pCombo->SetVisibleTextHeight(s_iVisibleLines);
  // The preset is selected by its text, so it must be written just as Number wrote the lines:
  // March is "3" here, not "03".
  pCombo->SetSelect(Number(iPreset), 0);
  return pCombo;
}

CATDlgRadioButton* Radio(CATDialog* iParent, const char* pcName, int iColumn, bool bChecked) {
  CATDlgRadioButton* pRadio = new CATDlgRadioButton(iParent, pcName);
  pRadio->SetGridConstraints(1, iColumn, 1, 1, CATGRID_4SIDES);
  pRadio->SetState(bChecked ? CATDlgCheck : CATDlgUncheck, 0);
  return pRadio;
}

// A null button counts as unchecked, so the handlers can ask before the buttons exist.
bool IsChecked(const CATDlgRadioButton* pRadio) { return pRadio && pRadio->GetState() == CATDlgCheck; }

// The leading decimal digits of the text as a number (0 without any; a
// number too large for a date stops growing).
unsigned int ToNumber(const CATUnicodeString& usText) {
  unsigned int uNumber = 0;
  for (char c : usText.ConvertToStdString()) {
    // Stops at the first character that is no digit: "12a" gives 12 and "a1" gives 0. IsValid
    // therefore has to look at the raw text as well.
    if (c < '0' || c > '9') break;
    // The test comes before the multiplication, so the value stays at or below 9999999 and cannot
    // overflow. "12345678" ends as 1234567, since the eighth digit is dropped.
    if (uNumber < 1000000u) uNumber = uNumber * 10u + static_cast<unsigned int>(c - '0');
  }
  return uNumber;
}

// The number with at least two digits.
CATUnicodeString TwoDigits(unsigned int uNumber) {
  char acText[16];
  // The precision pads with zeros but never cuts: 3 becomes "03", 12 stays "12" and 123 stays
  // "123".
  std::snprintf(acText, sizeof acText, "%.2u", uNumber);
  return CATUnicodeString(acText);
}

// One date as the combos show it: year as typed, month and day with two
// digits.
struct DateTexts {
  CATUnicodeString usYear, usMonth, usDay;
  unsigned int uYear = 0, uMonth = 0, uDay = 0;
};

// The three combos must exist, as they are used without a null test. Month and day go through a
// number and back, so a typed "3" or "003" both come out as "03", while the year text is kept
// unchanged for the result.
DateTexts ReadDate(const CATDlgCombo* pYear, const CATDlgCombo* pMonth, const CATDlgCombo* pDay) {
  DateTexts Date;
  Date.usYear = pYear->GetField();
  Date.uYear = ToNumber(Date.usYear);
  Date.uMonth = ToNumber(pMonth->GetField());
  Date.uDay = ToNumber(pDay->GetField());
  Date.usMonth = TwoDigits(Date.uMonth);
  Date.usDay = TwoDigits(Date.uDay);
  return Date;
}

// A date made of digits that names a day. A typed year must not be empty
// and a typed month or day text that is no number reads as 0 and fails.
bool IsValid(const DateTexts& Date, const CATDlgCombo* pMonth, const CATDlgCombo* pDay) {
  // The year needs its own length test because an empty text passes ContainsOnlyDigits and reads
  // as 0, and ValidateDate sets no bounds for the year. The raw month and day fields are tested
  // too: "12abc" reads as 12 and would otherwise pass as December.
  return Date.usYear.GetLengthInChar() > 0 && KDNDateSelectionDialog::ContainsOnlyDigits(Date.usYear) &&
         KDNDateSelectionDialog::ContainsOnlyDigits(pMonth->GetField()) &&
         KDNDateSelectionDialog::ContainsOnlyDigits(pDay->GetField()) &&
         KDNDateSelectionDialog::ContainsOnlyDigits(Date.usMonth) &&
         KDNDateSelectionDialog::ContainsOnlyDigits(Date.usDay) &&
         KDNDateSelectionDialog::ValidateDate(Date.uYear, Date.uMonth, Date.uDay);
}

// Compares year, then month, then day, and is strict: two equal dates are not before each other,
// so a range may start and end on the same day.
bool IsBefore(const DateTexts& a, const DateTexts& b) {
  if (a.uYear != b.uYear) return a.uYear < b.uYear;
  if (a.uMonth != b.uMonth) return a.uMonth < b.uMonth;
  return a.uDay < b.uDay;
}
}  // namespace

KDNDateSelectionDialog::KDNDateSelectionDialog(CATDialog* iParent, CATDlgCombo* pTargetCombo,
                                               const CATUnicodeString& usAttributeName,
                                               KDNContextProcess ContextProcess)
    : KDNDialog(iParent, "KDNDateSelectionDialog", s_DateSelectionDialogStyle, KDNIPdmUpdCtx_var()),
      m_usAttributeName(usAttributeName),
      m_usDateSeparator("-"),
      m_pTargetCombo(pTargetCombo) {
  // The separator of the schema is used in a query only; in any other context the "-" set above
  // stays.
  if (ContextProcess != KDN_CONTEXTPROCESS_QUERY) return;
  KDN_TRACE_LINE("KDNDateSelectionDialog::KDNDateSelectionDialog -> ", "ContextProcess == KDN_CONTEXTPROCESS_QUERY");
  KDNSchema* pSchema = nullptr;
  if (FAILED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)) || !pSchema) {
    // A missing schema or date format does not stop the dialog. The last error is cleared and "-"
    // remains the separator.
    CATError::CATCleanLastError();
    KDN_TRACE_LINE("KDNDateSelectionDialog::KDNDateSelectionDialog -> pSchema = NULL ");
    return;
  }
  KDNSchemaDateFormat* pDateFormat = nullptr;
  if (FAILED(pSchema->GetDateFormatPtr(&pDateFormat)) || !pDateFormat) {
    CATError::CATCleanLastError();
    return;
  }
  // An empty separator is ignored, as it would run year, month and day together.
  if (pDateFormat->GetSeparator().GetLengthInChar() > 0) m_usDateSeparator = pDateFormat->GetSeparator();
}

KDNDateSelectionDialog::~KDNDateSelectionDialog() {
  m_pTargetCombo = nullptr;
  m_pComboYear1 = m_pComboMonth1 = m_pComboDay1 = nullptr;
  m_pComboYear2 = m_pComboMonth2 = m_pComboDay2 = nullptr;
  m_pRadioEqual = m_pRadioAfter = m_pRadioBefore = m_pRadioBetween = nullptr;
  m_pDate2Frame = nullptr;
}

CATString KDNDateSelectionDialog::GetResourceFilename(int iLevel) const {
  // Level 0 names this class, and higher levels go to the base with one less: level 1 gives
  // "KDNDialog", level 2 reaches CATDlgDialog with level 0.
  if (iLevel <= 0) return "KDNDateSelectionDialog";
  return KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNDateSelectionDialog::Build() {
  KDN_DEBUG_SCOPE("KDNDateSelectionDialog::Build");
  CATDlgLabel* pLabel = new CATDlgLabel(this, "LabelId", s_LabelStyle);
  pLabel->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  // Works on a copy because the message call takes the address of its parameter, and the member
  // should keep its blanks.
  CATUnicodeString usAttributeName = m_usAttributeName;
  usAttributeName = usAttributeName.Strip(CATUnicodeString::CATStripModeBoth);
  pLabel->SetTitle(CATMsgCatalog::BuildMessage("KDNDateSelectionDialog", "SelectedAttribute", &usAttributeName, 1,
                                               "SelectedAttribute"));

  CATDlgFrame* pRadioFrame = new CATDlgFrame(this, "RadioFrameId", s_FrameStyle);
  pRadioFrame->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);
  m_pRadioEqual = Radio(pRadioFrame, "RadioEqualId", 0, true);
  m_pRadioAfter = Radio(pRadioFrame, "RadioAfterId", 1, false);
  m_pRadioBefore = Radio(pRadioFrame, "RadioBeforeId", 2, false);
  m_pRadioBetween = Radio(pRadioFrame, "RadioBetweenId", 3, false);

  const CATTime Today = CATTime::GetCurrentLocalTime();
  // All three parts come from one reading of the clock, so the preset cannot mix two days around
  // midnight.
  const int iYear = Today.GetYear(CATTimeLocal), iMonth = Today.GetMonth(CATTimeLocal), iDay = Today.GetDay(CATTimeLocal);
  CATDlgFrame* pDate1Frame = new CATDlgFrame(this, "Date1FrameId", s_FrameStyle);
  pDate1Frame->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
  m_pComboYear1 = NumberCombo(pDate1Frame, "ComboYear1Id", 0, iYear, iYear - (s_iYearsListed - 1), iYear);
  m_pComboMonth1 = NumberCombo(pDate1Frame, "ComboMonth1Id", 1, 1, 12, iMonth);
  // The days run to 31 whatever the month is. A choice such as 31 April is possible here and is
  // refused by ValidateDate on OK.
  m_pComboDay1 = NumberCombo(pDate1Frame, "ComboDay1Id", 2, 1, 31, iDay);

  m_pDate2Frame = new CATDlgFrame(this, "Date2FrameId", s_FrameStyle);
  m_pDate2Frame->SetGridConstraints(3, 0, 1, 1, CATGRID_4SIDES);
  // Starts disabled to match the preset "equal" button; OnRadioButtonNotification enables it for a
  // range.
  m_pDate2Frame->SetSensitivity(CATDlgDisable);
  m_pComboYear2 = NumberCombo(m_pDate2Frame, "ComboYear2Id", 0, iYear, iYear - (s_iYearsListed - 1), iYear);
  m_pComboMonth2 = NumberCombo(m_pDate2Frame, "ComboMonth2Id", 1, 1, 12, iMonth);
  m_pComboDay2 = NumberCombo(m_pDate2Frame, "ComboDay2Id", 2, 1, 31, iDay);

  // Each callback number goes through AddCallbackId, so that the base destructor can remove it. A
  // callback registered without it would not be removed there.
  for (CATDlgRadioButton* pRadio : {m_pRadioEqual, m_pRadioAfter, m_pRadioBefore, m_pRadioBetween})
    AddCallbackId(AddAnalyseNotificationCB(
        pRadio, pRadio->GetRadBModifyNotification(),
        static_cast<CATCommandMethod>(&KDNDateSelectionDialog::OnRadioButtonNotification), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNDateSelectionDialog::OnOKNotification),
                                         nullptr));
  // Closing the window counts as Cancel, so both ways out end in the same handler.
  for (CATNotification* pNotification : {GetDiaCANCELNotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        this, pNotification, static_cast<CATCommandMethod>(&KDNDateSelectionDialog::OnCancelNotification), nullptr));
  SetVisibility(CATDlgShow);
}

void KDNDateSelectionDialog::OnRadioButtonNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDateSelectionDialog::OnRadioButtonNotification");
  // The state is read from the "between" button itself, so one handler serves all four buttons,
  // whichever of them sent the notification.
  if (m_pDate2Frame) m_pDate2Frame->SetSensitivity(IsChecked(m_pRadioBetween) ? CATDlgEnable : CATDlgDisable);
}

void KDNDateSelectionDialog::OnOKNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDateSelectionDialog::OnOKNotification");
  // Build makes all six date combos, so the first year combo stands for the whole set, which is
  // read below without further tests.
  if (IsBeingDestroyed() || !m_pComboYear1) return;
  CATUnicodeString usPrefix;
  if (IsChecked(m_pRadioBefore))
    usPrefix = "< ";
  else if (IsChecked(m_pRadioAfter))
    usPrefix = "> ";
  const bool bBetween = IsChecked(m_pRadioBetween);
  const DateTexts Date1 = ReadDate(m_pComboYear1, m_pComboMonth1, m_pComboDay1);
  const DateTexts Date2 = ReadDate(m_pComboYear2, m_pComboMonth2, m_pComboDay2);
  bool bValid = IsValid(Date1, m_pComboMonth1, m_pComboDay1);
  // The second date matters for a range only, so odd text left in the disabled row does not block
  // the other conditions. The range must not run backwards: 2024-03-05 to 2024-03-04 is refused.
  if (bValid && bBetween) bValid = IsValid(Date2, m_pComboMonth2, m_pComboDay2) && !IsBefore(Date2, Date1);
  if (!bValid) {
    CATError* pWarning = KDNMessageUtil::SelectedDateInvalid();
    KDNCmd::PromptCaughtError(pWarning, __FILE__, __LINE__);
    // The reference to the warning is given up here after the prompt; the dialog stays open with
    // its fields as typed.
    if (pWarning) pWarning->Release();
    return;
  }
  // With "-" as separator and 5 March 2024 the results are "2024-03-05*" for equal, "> 2024-03-05"
  // for after, "< 2024-03-05" for before, and "2024-03-05 << 2024-04-01" for a range ending on 1
  // April.
  CATUnicodeString usResult = usPrefix;
  usResult.Append(Date1.usYear);
  usResult.Append(m_usDateSeparator);
  usResult.Append(Date1.usMonth);
  usResult.Append(m_usDateSeparator);
  usResult.Append(Date1.usDay);
  if (IsChecked(m_pRadioEqual)) usResult.Append("*");
  if (bBetween) {
    usResult.Append(" << ");
    usResult.Append(Date2.usYear);
    usResult.Append(m_usDateSeparator);
    usResult.Append(Date2.usMonth);
    usResult.Append(m_usDateSeparator);
    usResult.Append(Date2.usDay);
  }
  KDN_TRACE("result '", usResult, "'");
  if (m_pTargetCombo) m_pTargetCombo->SetField(usResult);
  SetVisibility(CATDlgHide);
  // Destruction is only requested, since this method still runs on the object. Hiding first takes
  // the window off the screen at once.
  RequestDelayedDestruction();
}

void KDNDateSelectionDialog::OnCancelNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDateSelectionDialog::OnCancelNotification");
  // Leaves without touching the target combo, which keeps its earlier text.
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

bool KDNDateSelectionDialog::ValidateDate(unsigned int iYear, unsigned int iMonth, unsigned int iDay) {
  // Also refuses the 0 that ToNumber returns for a field without leading digits.
  if (iMonth < 1 || iMonth > 12 || iDay < 1 || iDay > 31) return false;
  if ((iMonth == 4 || iMonth == 6 || iMonth == 9 || iMonth == 11) && iDay > 30) return false;
  if (iMonth == 2) {
    // Gregorian rule: 2024 is a leap year, 1900 is not because it divides by 100 but not by 400,
    // and 2000 is.
    const bool bLeapYear = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
    if (iDay > (bLeapYear ? 29u : 28u)) return false;
  }
  return true;
}

// Signs, blanks and points all fail, so "-5" and " 5" are refused. An empty text returns true, so
// a caller that needs a value must test the length itself.
bool KDNDateSelectionDialog::ContainsOnlyDigits(CATUnicodeString usText) {
  const std::string Text = usText.ConvertToStdString();
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}
