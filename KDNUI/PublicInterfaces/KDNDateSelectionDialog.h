#ifndef KDNDateSelectionDialog_h
#define KDNDateSelectionDialog_h
// The date condition of a form's date field: the user picks a condition
// (equal to, after, before, between) and one or two dates from year, month
// and day combos (the year lists this year and the 14 before it; today is
// preset). OK writes the condition into the text field of the form's date
// combo and ends the dialog:
//   equal    2024-03-05*
//   after    > 2024-03-05
//   before   < 2024-03-05
//   between  2024-03-05 << 2024-04-01
// month and day always with two digits, the separator "-" unless a query
// form's schema gives its date format's separator. A date that is no date
// (no digits, month or day 0 or too large, 29 February of a common year, a
// second date before the first) is refused with a warning and the dialog
// stays. Cancel and the window's close box end it; the field keeps its text.
//
// Made by the date push button of a form (parent and target: the form's date
// combo), it shows itself in Build and destroys itself when it ends.
//
// Texts: the catalogue "KDNDateSelectionDialog".
//
// Main (dialog) thread only.

#include "CATUnicodeString.h"
#include "KDNContextProcess.h"
#include "KDNDialog.h"

class CATDlgCombo;
class CATDlgFrame;
class CATDlgRadioButton;

class KDNDateSelectionDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNDateSelectionDialog(CATDialog* iParent, CATDlgCombo* pTargetCombo, const CATUnicodeString& usAttributeName,
                         KDNContextProcess ContextProcess);

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The widgets and the callbacks; shows the dialog.
  void Build();

  void OnRadioButtonNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnOKNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancelNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // Whether the numbers name a day: month 1 to 12, day 1 to the month's
  // length (29 February in leap years only).
  static bool ValidateDate(unsigned int iYear, unsigned int iMonth, unsigned int iDay);
  // Every character a decimal digit (true for an empty text).
  static bool ContainsOnlyDigits(CATUnicodeString usText);

 protected:
  ~KDNDateSelectionDialog() override;

 private:
  CATUnicodeString m_usAttributeName;
  CATUnicodeString m_usDateSeparator;
  CATDlgCombo* m_pTargetCombo = nullptr;
  CATDlgCombo* m_pComboYear1 = nullptr;
  CATDlgCombo* m_pComboMonth1 = nullptr;
  CATDlgCombo* m_pComboDay1 = nullptr;
  CATDlgCombo* m_pComboYear2 = nullptr;
  CATDlgCombo* m_pComboMonth2 = nullptr;
  CATDlgCombo* m_pComboDay2 = nullptr;
  CATDlgRadioButton* m_pRadioEqual = nullptr;
  CATDlgRadioButton* m_pRadioAfter = nullptr;
  CATDlgRadioButton* m_pRadioBefore = nullptr;
  CATDlgRadioButton* m_pRadioBetween = nullptr;
  CATDlgFrame* m_pDate2Frame = nullptr;
};

#endif
