// The dialog of the parameters of an update: the row of widgets an
// installation defines in its schema (form "UpdDlgCustomFrame") whose
// choices and initial values the server supplies, the user's choices read
// back for the server's post-processing, and the server's check of them.

#include "KDNUpdateParamsDialog.h"

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATListPtrKDNSchemaFormAttr.h"
#include "CATListPtrKDNSchemaFormFrame.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormFrame.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

#include <cstdio>
#include <vector>

namespace {

// The toolkit's style bits of the custom row.
const int kCustomGridLayout = 1;
// This bit and kCustomNoTitle are combined into a frame style with the grid layout value 1 by
// GetFrameStyle, so the three must not overlap.
const int kCustomNoBorder = 0x80000;
const int kCustomNoTitle = 0x40000;
const CATDlgStyle kCustomWidgetStyle = 0x100000;
// The number equals kCustomNoTitle, but this one goes only to the combo constructor and that one
// only to frames, so the two must not be swapped or merged.
const CATDlgStyle kCustomComboStyle = 0x40000;
// Grid justifications: left; left, top and bottom; all four sides.
const CATULong kJustifyLeft = 2;
// The value is kJustifyAll without the right side: 30 - 4 = 26. Frames therefore keep their own
// width, while combos fill their cell.
const CATULong kJustifyFrame = 26;
const CATULong kJustifyAll = 30;

// A table of the kind that owns its values for one scope.
template <class Table>
struct CustomOwnedTable {
  explicit CustomOwnedTable(int iSize) : table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, iSize) {}
  // The values are released here, however the scope is left, so a method may return early on a
  // failed call without cleaning up its tables itself.
  ~CustomOwnedTable() { KDNHashTableUtil::RemoveAll(&table, TRUE); }
  Table table;
};

// A frame without a border gets no title either: style 1 gives true, while 0x80001 and 0x40001
// both give false.
bool CustomFrameHasTitle(int iStyle) { return (iStyle & (kCustomNoBorder | kCustomNoTitle)) == 0; }

// A hidden grid placeholder.
void CustomPlaceholder(CATDlgFrame* pParent, const char* pcName, int iRow, int iColumn) {
  // Many placeholders in one parent share the same name. That does no harm to reading the row
  // back, because GetCustomWidgetFrameInfo picks widgets by class and skips labels.
  CATDlgLabel* pLabel = new CATDlgLabel(pParent, pcName, kCustomWidgetStyle);
  pLabel->SetGridConstraints(iRow, iColumn, 1, 1, kJustifyLeft);
  pLabel->SetVisibility(CATDlgHide);
}

void CustomSetTooltips(CATDialog* pWidget, const CATUnicodeString& usHelp, const CATUnicodeString& usShortHelp,
                       const CATUnicodeString& usLongHelp) {
  // CreateCustomWidget passes a null label for an attribute without a display name, so null has to
  // be accepted here.
  if (!pWidget) return;
  pWidget->SetHelp(usHelp);
  pWidget->SetShortHelp(usShortHelp);
  pWidget->SetLongHelp(usLongHelp);
}

// Returns the toolkit class name, such as "CATDlgCombo", by which GetCustomWidgetFrameInfo tells
// widgets apart. On failure the result matches none of the compared classes, so the object is
// skipped rather than cast to a wrong type.
CATUnicodeString CustomComponentName(const CATBaseUnknown* pObject) {
  CATUnicodeString usName;
  if (FAILED(KDNInfoUtil::GetComponentName(pObject, &usName))) usName = "";
  CATError::CATCleanLastError();
  return usName;
}

}  // namespace

// Only the text "false" takes something away; a missing entry or another text keeps border and
// title. With visible "false" and no title entry the result is 1 | 0x80000 = 0x80001; with both
// "false" it is 0xC0001.
int KDNUpdateParamsDialog::GetFrameStyle(const CATHashTabKDNHashTableStringValue& InfoHt) {
  int iStyle = kCustomGridLayout;
  CATUnicodeString usVisible, usTitle;
  if (SUCCEEDED(KDNHtUtil::GetValue(InfoHt, "visible", &usVisible)) && usVisible == "false")
    iStyle |= kCustomNoBorder;
  if (SUCCEEDED(KDNHtUtil::GetValue(InfoHt, "title", &usTitle)) && usTitle == "false") iStyle |= kCustomNoTitle;
  // A failed lookup just means the schema leaves the entry out, so the error it may have left must
  // not be seen by later code that reads the last error.
  CATError::CATCleanLastError();
  return iStyle;
}

// Without a display name the schema name itself is the catalogue key. Otherwise the display name
// is the key, and it is treated as a key, not as finished text.
CATUnicodeString KDNUpdateParamsDialog::GetFrameTitleNlsString(const CATUnicodeString& usName,
                                                               const CATUnicodeString& usDisplayName) {
  if (usDisplayName.IsNull()) return KDNSchemaUtil::GetCurrentSchemaNlsString(usName, TRUE);
  const CATUnicodeString usText = KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayName, FALSE);
  // When the catalogue has no text for the display name, the schema name is shown, not the display
  // name.
  return usText.IsNull() ? usName : usText;
}

HRESULT KDNUpdateParamsDialog::GetWidgetTooltipNlsStrings(const CATUnicodeString& usWidgetName,
                                                          CATUnicodeString* pusHelp, CATUnicodeString* pusShortHelp,
                                                          CATUnicodeString* pusLongHelp) {
  KDN_CHECK_ASSERT(usWidgetName != "");
  KDN_CHECK_ASSERT(pusHelp != NULL);
  KDN_CHECK_ASSERT(pusShortHelp != NULL);
  KDN_CHECK_ASSERT(pusLongHelp != NULL);
  // The installation's catalogue holds the texts under the widget's name.
  static const char* const kSuffixes[] = {".Help", ".ShortHelp", ".LongHelp"};
  // The order must match kSuffixes, since the loop pairs the two arrays by index: for a widget
  // "X", "X.ShortHelp" goes to the second pointer.
  CATUnicodeString* const Texts[] = {pusHelp, pusShortHelp, pusLongHelp};
  for (int i = 0; i < 3; i++) *Texts[i] = KDNSchemaUtil::GetCurrentSchemaNlsString(usWidgetName + kSuffixes[i], FALSE);
  return S_OK;
}

// Builds the outer frame from the form, then one sub-frame for each direct child frame of the
// form. The new frame is handed to the caller before the child frames are read, so a failure there
// still leaves the caller with a frame it knows about.
HRESULT KDNUpdateParamsDialog::CreateCustomWidgetFrame(const KDNSchemaForm* pUpdateDialogCustomRowForm, int iRow,
                                                       CATDlgFrame* pParentFrame, CATDlgFrame** ppCustomWidgetFrame) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CreateCustomWidgetFrame");
  KDN_CHECK_ASSERT(pUpdateDialogCustomRowForm != NULL);
  KDN_CHECK_ASSERT(pParentFrame != NULL);
  KDN_CHECK_ASSERT(ppCustomWidgetFrame != NULL);
  // The caller's pointer must be null on entry, which keeps a second call from silently replacing
  // a row that has already been built.
  KDN_CHECK_ASSERT(*ppCustomWidgetFrame == NULL);
  if (KDNDebugUtil::IsTraceOn()) {
    CATUnicodeString usCatalog;
    KDN_CHECK_HR_TRACE(KDNSchemaUtil::GetCurrentSchemaCatalogName(&usCatalog),
                       "KDNSchemaUtil::GetCurrentSchemaCatalogName");
    CATError::CATCleanLastError();
    // A listing for whoever writes the catalogue of the custom row; it
    // changes nothing.
    KDN_TRACE("checking the message catalog: '", usCatalog, "'");
    std::vector<CATUnicodeString> Keys;
    if (!usCatalog.IsNull()) CATMsgCatalog::GetCatalogKeys(usCatalog, &Keys);
    KDN_TRACE("number of keys: ", static_cast<int>(Keys.size()));
    for (const CATUnicodeString& usKey : Keys)
      KDN_TRACE("'", usKey, "' = '", CATMsgCatalog::BuildMessage(usCatalog, usKey), "'");
  }

  CustomOwnedTable<CATHashTabKDNHashTableStringValue> Info(10);
  KDN_CHECK_HR(pUpdateDialogCustomRowForm->GetInfoHt(&Info.table), "pUpdateDialogCustomRowForm->GetInfoHt");
  const int iStyle = GetFrameStyle(Info.table);
  CATDlgFrame* pFrame = new CATDlgFrame(pParentFrame, "CustomWidgetFrame", iStyle);
  pFrame->SetGridConstraints(iRow, 0, 1, 1, kJustifyFrame);
  if (CustomFrameHasTitle(iStyle)) pFrame->SetTitle(GetFrameTitleNlsString(pUpdateDialogCustomRowForm->GetName(), ""));
  *ppCustomWidgetFrame = pFrame;

  CATListPtrKDNSchemaFormFrame Frames;
  KDN_CHECK_HR(pUpdateDialogCustomRowForm->GetDirectChildFrames(&Frames),
               "pUpdateDialogCustomRowForm->GetDirectChildFrames");
  // Toolkit lists count from 1. The index also fixes the sub-frame's grid column, so a sub-frame
  // that fails leaves its columns empty and the following ones keep their places.
  for (int i = 1; i <= Frames.Size(); i++) {
    const HRESULT hr = CreateCustomWidgetSubFrame(pFrame, i, Frames[i]);
    // A failed sub-frame is traced and passed over, so one faulty schema frame does not cost the
    // user the rest of the row. The method still returns S_OK.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "CreateCustomWidgetSubFrame");
      CATError::CATCleanLastError();
    }
  }
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::CreateCustomWidgetSubFrame(CATDlgFrame* pCustomWidgetFrame, int iIndex,
                                                          const KDNSchemaFormFrame* pSchemaSubFrame) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CreateCustomWidgetSubFrame");
  KDN_CHECK_ASSERT(pCustomWidgetFrame != NULL);
  KDN_CHECK_ASSERT(pSchemaSubFrame != NULL);
  KDN_CHECK_ASSERT(iIndex > 0);
  CustomOwnedTable<CATHashTabKDNHashTableStringValue> Info(10);
  KDN_CHECK_HR(pSchemaSubFrame->GetInfoHt(&Info.table), "pSchemaSubFrame->GetInfoHt");
  const int iStyle = GetFrameStyle(Info.table);
  const CATUnicodeString& usName = pSchemaSubFrame->GetName();
  CATDlgFrame* pSubFrame = new CATDlgFrame(pCustomWidgetFrame, usName.ConvertToChar(), iStyle);
  // Sub-frames take the odd columns and placeholders the even ones: frame 1 lies in column 1 with
  // its placeholder in 2, frame 2 in column 3 with its placeholder in 4.
  pSubFrame->SetGridConstraints(0, 2 * iIndex - 1, 1, 1, kJustifyFrame);
  if (CustomFrameHasTitle(iStyle)) {
    pSubFrame->SetTitle(GetFrameTitleNlsString(usName, pSchemaSubFrame->GetDisplayName()));
    CATUnicodeString usHelp, usShortHelp, usLongHelp;
    // Tooltips are set only on a frame that shows a title, and failing to get them does not stop
    // the widgets from being built.
    if (SUCCEEDED(GetWidgetTooltipNlsStrings(usName, &usHelp, &usShortHelp, &usLongHelp)))
      CustomSetTooltips(pSubFrame, usHelp, usShortHelp, usLongHelp);
    CATError::CATCleanLastError();
  }
  // The placeholder is made before the widgets, so the gap to the next sub-frame is there even if
  // creating a widget fails. It follows the last sub-frame too, unlike the placeholders between
  // widgets.
  CustomPlaceholder(pCustomWidgetFrame, "12", 0, 2 * iIndex);

  CATListPtrKDNSchemaFormAttr CusAttrs;
  KDN_CHECK_HR(pSchemaSubFrame->GetCusAttrs(&CusAttrs), "pSchemaSubFrame->GetCusAttrs");
  // The first widget that fails ends this sub-frame. Widgets already created stay in the dialog,
  // and CreateCustomWidgetFrame goes on with the next sub-frame.
  for (int j = 1; j <= CusAttrs.Size(); j++)
    KDN_CHECK_HR(CreateCustomWidget(pSubFrame, j, j < CusAttrs.Size(), CusAttrs[j]), "CreateCustomWidget");
  return S_OK;
}

// Creates label, tooltips and widget for one schema attribute and fills in the values of the
// server's answer under the attribute's name. That answer must be in
// m_PostProcUpdateInfoMethodResponse before the row is built, as it is read only here, at
// creation.
HRESULT KDNUpdateParamsDialog::CreateCustomWidget(CATDlgFrame* pCustomWidgetSubFrame, int iIndex, bool bNotLast,
                                                  const KDNSchemaFormAttr* pCusAttr) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CreateCustomWidget");
  KDN_CHECK_ASSERT(pCustomWidgetSubFrame != NULL);
  KDN_CHECK_ASSERT(pCusAttr != NULL);
  KDN_CHECK_ASSERT(iIndex > 0);
  // Each widget has four columns: label c - 3, placeholder c - 2, widget c - 1, placeholder c. The
  // first widget uses columns 1 to 4, the second 5 to 8.
  const int c = 4 * iIndex;
  const CATUnicodeString& usName = pCusAttr->GetName();
  CATDlgLabel* pLabel = nullptr;
  // Without a display name pLabel stays null and the two label columns stay empty; the widget
  // keeps its column.
  if (!pCusAttr->GetDisplayName().IsNull())
    KDN_CHECK_HR(CreateWidgetLabel(0, c - 2, usName, GetFrameTitleNlsString(usName, pCusAttr->GetDisplayName()),
                                   pCustomWidgetSubFrame, &pLabel),
                 "CreateWidgetLabel");

  // The server's choices and initial values of the row's widgets.
  CustomOwnedTable<CATHashTabKDNHashTableStringListValue> Display(100), Internal(100);
  CustomOwnedTable<CATHashTabKDNHashTableStringValue> Buttons(100);
  // With no answer, or one that cannot be converted, the row is still built from whatever the
  // tables hold: lists without lines and check buttons in the toolkit's initial state.
  if (!m_PostProcUpdateInfoMethodResponse.IsNull()) {
    const HRESULT hr = KDNStringUtil::ConvertToPostProcUpdateInfo(m_PostProcUpdateInfoMethodResponse, &Display.table,
                                                                  &Internal.table, &Buttons.table);
    KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertToPostProcUpdateInfo");
    CATError::CATCleanLastError();
  }
  CATUnicodeString usHelp, usShortHelp, usLongHelp;
  KDN_CHECK_HR_TRACE(GetWidgetTooltipNlsStrings(usName, &usHelp, &usShortHelp, &usLongHelp),
                     "GetWidgetTooltipNlsStrings");
  CATError::CATCleanLastError();
  CustomSetTooltips(pLabel, usHelp, usShortHelp, usLongHelp);

  const CATUnicodeString& usType = pCusAttr->GetWidgetType();
  // The schema type "Button" means a check button here. GetCustomListFormAttrs tests the same two
  // type names, so a new widget type has to be added in both places, and its class in
  // GetCustomWidgetFrameInfo.
  if (usType == "Button") {
    CATDlgCheckButton* pButton = new CATDlgCheckButton(pCustomWidgetSubFrame, usName.ConvertToChar(), kCustomWidgetStyle);
    CATUnicodeString usInitial;
    // A button the answer does not mention, or mentions without a value, is left in the state the
    // toolkit gave it.
    if (Buttons.table.Size() > 0 && SUCCEEDED(KDNHtUtil::GetValue(Buttons.table, usName, &usInitial)) &&
        !usInitial.IsNull())
      pButton->SetState(KDNStringUtil::IsTrue(usInitial) ? CATDlgCheck : CATDlgUncheck, 1);
    CATError::CATCleanLastError();
    // The title follows the state the server gave.
    KDN_CHECK_HR(UpdateCheckButtonTitle(usName, pButton), "UpdateCheckButtonTitle");
    // The callback is connected once the initial state and title are in place. Its client data is
    // the address of a member, not of a local, because the callback runs after this method has
    // returned.
    AddCallbackId(AddAnalyseNotificationCB(pButton, pButton->GetChkBModifyNotification(),
                                           (CATCommandMethod)&KDNUpdateParamsDialog::CheckButtonModified,
                                           const_cast<CATUnicodeString*>(&m_usCustomClientData)));
    pButton->SetGridConstraints(0, c - 1, 1, 1, kJustifyLeft);
    pButton->SetVisibility(CATDlgShow);
    CustomSetTooltips(pButton, usHelp, usShortHelp, usLongHelp);
  } else if (usType == "ComboBox") {
    // A list the server's answer leaves out is built without lines, so that
    // the widgets after it in its frame are still offered to the user.
    CATListValCATUnicodeString Lines;
    // With an empty table the lookup is skipped and Lines stays empty, which gives the same result
    // as a list the answer leaves out.
    if (Display.table.Size() > 0 && FAILED(KDNHtUtil::GetValue(Display.table, usName, &Lines))) {
      KDN_TRACE("no lines for '", usName, "' in the server's answer");
      Lines.RemoveAll();
    }
    CATError::CATCleanLastError();
    CATDlgCombo* pCombo = nullptr;
    KDN_CHECK_HR(CreateDropdownList(pCustomWidgetSubFrame, 0, c - 1, usName, Lines, &pCombo), "CreateDropdownList");
    CustomSetTooltips(pCombo, usHelp, usShortHelp, usLongHelp);
  } else {
    // An unknown type is not an error: its label and placeholder remain, its widget column stays
    // empty, and the widgets after it are created as usual.
    KDN_TRACE("widget type '", usType, "' of '", usName, "': no widget");
  }
  if (bNotLast) CustomPlaceholder(pCustomWidgetSubFrame, "12", 0, c);
  return S_OK;
}

// iColumn is the column of the gap, and the label goes one column to its left, so iColumn must be
// at least 1. CreateCustomWidget passes c - 2 and thus gets the label in c - 3.
HRESULT KDNUpdateParamsDialog::CreateWidgetLabel(int iRow, int iColumn, const CATUnicodeString& usWidgetName,
                                                 const CATUnicodeString& usTitle, CATDlgFrame* pParentDlgFrame,
                                                 CATDlgLabel** ppLabel) {
  // A null parent stands for the footer's top frame, so this method also serves labels outside the
  // custom row.
  CATDlgFrame* pParent = pParentDlgFrame ? pParentDlgFrame : m_pFooterTopFrame;
  KDN_CHECK_ASSERT(pParent != NULL);
  // The suffix keeps the label's name apart from the widget's, which is created in the same frame
  // under the plain name.
  CATDlgLabel* pLabel = new CATDlgLabel(pParent, (usWidgetName + "Label").ConvertToChar(), kCustomWidgetStyle);
  pLabel->SetTitle(usTitle);
  pLabel->SetGridConstraints(iRow, iColumn - 1, 1, 1, kJustifyLeft);
  CustomPlaceholder(pParent, "1", iRow, iColumn);
  // The label is handed back only if the caller asks for it, so null is allowed here.
  if (ppLabel) *ppLabel = pLabel;
  return S_OK;
}

// Creates the combo and adds the lines in the order given. That order must be kept:
// GetPostProcUpdateValues uses the position of the chosen line to find the value to send.
HRESULT KDNUpdateParamsDialog::CreateDropdownList(CATDlgFrame* pParentDlgFrame, int iRow, int iColumn,
                                                  const CATUnicodeString& usName,
                                                  const CATListValCATUnicodeString& Lines, CATDlgCombo** ppDlgCombo) {
  KDN_CHECK_ASSERT(pParentDlgFrame != NULL);
  KDN_CHECK_ASSERT(ppDlgCombo != NULL);
  KDN_CHECK_ASSERT(*ppDlgCombo == NULL);
  CATDlgCombo* pCombo = new CATDlgCombo(pParentDlgFrame, usName.ConvertToChar(), kCustomComboStyle);
  int iLongest = 0;
  for (int i = 1; i <= Lines.Size(); i++) {
    pCombo->SetLine(Lines[i], -1, CATDlgDataAdd);
    if (Lines[i].GetLengthInChar() > iLongest) iLongest = Lines[i].GetLengthInChar();
  }
  // The first line is chosen until the user chooses another: a list always
  // has a value to send.
  if (Lines.Size() > 0) pCombo->SetSelect(0, 0);
  pCombo->SetGridConstraints(iRow, iColumn, 1, 1, kJustifyAll);
  // The list opens to as many rows as it has lines, but at most 20: 7 lines give 7 and 50 lines
  // give 20.
  pCombo->SetVisibleTextHeight(Lines.Size() < 20 ? Lines.Size() : 20);
  // The width is about half the character count of the longest line: 24 characters give 24 / 2 + 1
  // = 13. Without any text the width is left to the toolkit.
  if (iLongest > 0) pCombo->SetVisibleTextWidth(iLongest / 2 + 1);
  *ppDlgCombo = pCombo;
  return S_OK;
}

// Sorts the widgets of the form by type, frame by frame in schema order. The lists receive the
// schema's own attribute pointers, not copies, so they are useful only while the form exists.
HRESULT KDNUpdateParamsDialog::GetCustomListFormAttrs(const KDNSchemaForm* pUpdateDialogCustomRowForm,
                                                      CATListPtrKDNSchemaFormAttr* pComboBoxCusListWidgetAttrs,
                                                      CATListPtrKDNSchemaFormAttr* pButtonCusListWidgetAttrs) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetCustomListFormAttrs");
  KDN_CHECK_ASSERT(pUpdateDialogCustomRowForm != NULL);
  KDN_CHECK_ASSERT(pComboBoxCusListWidgetAttrs != NULL);
  KDN_CHECK_ASSERT(pButtonCusListWidgetAttrs != NULL);
  pComboBoxCusListWidgetAttrs->RemoveAll();
  pButtonCusListWidgetAttrs->RemoveAll();
  CATListPtrKDNSchemaFormFrame Frames;
  KDN_CHECK_HR(pUpdateDialogCustomRowForm->GetDirectChildFrames(&Frames),
               "pUpdateDialogCustomRowForm->GetDirectChildFrames");
  for (int i = 1; i <= Frames.Size(); i++) {
    CATListPtrKDNSchemaFormAttr CusAttrs;
    KDN_CHECK_HR(Frames[i]->GetCusAttrs(&CusAttrs), "GetCusAttrs");
    for (int j = 1; j <= CusAttrs.Size(); j++) {
      // Attributes of another type go into neither list, so the server is not asked about widgets
      // that CreateCustomWidget does not build.
      if (CusAttrs[j]->GetWidgetType() == "ComboBox") pComboBoxCusListWidgetAttrs->Append(CusAttrs[j]);
      else if (CusAttrs[j]->GetWidgetType() == "Button") pButtonCusListWidgetAttrs->Append(CusAttrs[j]);
    }
  }
  return S_OK;
}

// Reads the choices from the live widgets and not from the schema, so only widgets that were
// really created are reported. Tables are keyed by widget name alone, without the sub-frame, so a
// name has to be unique in the whole row.
HRESULT KDNUpdateParamsDialog::GetCustomWidgetFrameInfo(CATDlgFrame* pCustomWidgetFrame,
                                                        CATHashTabKDNHashTableStringValue* pButtonValuesHt,
                                                        CATHashTabKDNHashTableNvSetValue* pDropdownListValuesHt) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetCustomWidgetFrameInfo");
  KDN_CHECK_ASSERT(pCustomWidgetFrame != NULL);
  KDN_CHECK_ASSERT(pButtonValuesHt != NULL);
  KDN_CHECK_ASSERT(pDropdownListValuesHt != NULL);
  for (int i = 1; i <= pCustomWidgetFrame->GetChildCount(); i++) {
    CATDialog* pChild = pCustomWidgetFrame->GetChildFromChildNumber(i);
    if (!pChild || CustomComponentName(pChild) != "CATDlgFrame") continue;
    // One level of sub-frames; labels and placeholders are skipped by class.
    for (int j = 1; j <= pChild->GetChildCount(); j++) {
      CATDialog* pWidget = pChild->GetChildFromChildNumber(j);
      if (!pWidget) continue;
      const CATUnicodeString usClass = CustomComponentName(pWidget);
      // The widget's name is the schema attribute's name, given to its constructor by
      // CreateCustomWidget. It links the choice to the entry of the same name in the server's
      // answer.
      const CATUnicodeString usName = pWidget->GetName().CastToCharPtr();
      if (usClass == "CATDlgCombo") {
        CATDlgCombo* pCombo = static_cast<CATDlgCombo*>(pWidget);
        // A negative result means no line is chosen. It is stored as it is, with an empty line
        // text, and GetPostProcUpdateValues turns it into an empty value.
        const int iSelected = KDNDialogUtil::GetSelect("KDNUpdateParamsDialog::GetSelect", pCombo);
        CATUnicodeString usLine;
        if (iSelected >= 0) pCombo->GetLine(usLine, iSelected);
        // Sixteen characters are enough for a 32-bit int: "-2147483648" needs 11 and the
        // terminator.
        char Index[16];
        std::snprintf(Index, sizeof Index, "%d", iSelected);
        // The table stores texts, so the position is written as one: the third line gives "2".
        // GetPostProcUpdateValues turns it back into a number.
        KDN_CHECK_HR(KDNHtUtil::SetValue(usName, "index", Index, pDropdownListValuesHt), "KDNHtUtil::SetValue");
        KDN_CHECK_HR(KDNHtUtil::SetValue(usName, "line", usLine, pDropdownListValuesHt), "KDNHtUtil::SetValue");
      } else if (usClass == "CATDlgCheckButton") {
        // A state other than CATDlgCheck is reported as "false", so the button always has one of
        // two values to send.
        const bool bChecked = static_cast<CATDlgCheckButton*>(pWidget)->GetState() == CATDlgCheck;
        KDN_CHECK_HR(KDNHtUtil::SetValue(usName, bChecked ? "true" : "false", pButtonValuesHt), "KDNHtUtil::SetValue");
      }
    }
  }
  return S_OK;
}

// Turns the user's choices into "name=value" texts, check buttons first and then lists. Within
// each group the order is that of the hash table, not of the dialog, so a reader must go by name
// and not by position.
HRESULT KDNUpdateParamsDialog::GetPostProcUpdateValues(CATDlgFrame* pCustomWidgetFrame,
                                                       const CATUnicodeString& usPostProcUpdateInfoMethodResponse,
                                                       CATListValCATUnicodeString* pPostProcUpdateValues) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetPostProcUpdateValues");
  KDN_CHECK_ASSERT_THROW(pCustomWidgetFrame != NULL);
  KDN_CHECK_ASSERT_THROW(usPostProcUpdateInfoMethodResponse != "");
  KDN_CHECK_ASSERT_THROW(pPostProcUpdateValues != NULL);
  pPostProcUpdateValues->RemoveAll();
  CustomOwnedTable<CATHashTabKDNHashTableStringValue> Buttons(100);
  CustomOwnedTable<CATHashTabKDNHashTableNvSetValue> Dropdowns(100);
  KDN_CHECK_HR_THROW(GetCustomWidgetFrameInfo(pCustomWidgetFrame, &Buttons.table, &Dropdowns.table),
                     "GetCustomWidgetFrameInfo");
  CustomOwnedTable<CATHashTabKDNHashTableStringListValue> Display(100), Internal(100);
  // The answer is converted again to get the internal values, which the combos do not hold. If
  // that fails, the lists are still sent, with empty values, and the check buttons are not
  // affected.
  KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertToPostProcUpdateInfo(usPostProcUpdateInfoMethodResponse, &Display.table,
                                                                &Internal.table),
                     "KDNStringUtil::ConvertToPostProcUpdateInfo");
  CATError::CATCleanLastError();

  int iPosition = 0;
  while (const KDNHashTableStringValue* pButton = Buttons.table.Next(iPosition))
    pPostProcUpdateValues->Append(pButton->GetKey() + "=" + pButton->GetValue());
  // Next moves the position through the table, so it has to start at 0 again before the second
  // table is walked.
  iPosition = 0;
  while (const KDNHashTableNvSetValue* pDropdown = Dropdowns.table.Next(iPosition)) {
    CATUnicodeString usLine, usIndex;
    KDN_CHECK_HR(pDropdown->GetValue("line", &usLine), "pDropdownListValueAttr->GetValue");
    KDN_CHECK_HR(pDropdown->GetValue("index", &usIndex), "pDropdownListValueAttr->GetValue");
    int iIndex = -1;
    // A text that is not a number counts as no choice, just like the stored "-1".
    if (std::sscanf(usIndex.ConvertToChar(), "%d", &iIndex) != 1) iIndex = -1;
    CATListValCATUnicodeString InternalValues;
    // If the answer has no internal values for this list, the empty result makes the range test
    // below fail whatever the index is.
    if (FAILED(KDNHtUtil::GetValue(Internal.table, pDropdown->GetKey(), &InternalValues))) InternalValues.RemoveAll();
    CATError::CATCleanLastError();
    // A list without a chosen line (or one the server gave no value for)
    // sends its name with an empty value; the other choices still go.
    const bool bChosen = iIndex >= 0 && iIndex < InternalValues.Size();
    if (!bChosen) KDN_TRACE("no value chosen in '", pDropdown->GetKey(), "'");
    // The user sees the display text, but the server gets the internal value at the same position.
    // The combo counts from 0 and the list from 1, so index 2 sends InternalValues[3]; with three
    // values, index 3 would count as not chosen.
    pPostProcUpdateValues->Append(pDropdown->GetKey() + "=" + (bChosen ? InternalValues[iIndex + 1] : CATUnicodeString()));
  }
  return S_OK;
}

// Asks the server for the choices and initial values of the widgets defined in the schema. The
// caller's response is written only after the call has succeeded, so a failure leaves its old
// content alone.
HRESULT KDNUpdateParamsDialog::GetPostProcUpdateInfoFromServer(CATUnicodeString* pusResponse) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetPostProcUpdateInfoFromServer");
  KDN_CHECK_ASSERT(pusResponse != NULL);
  CATUnicodeString usInput;
  KDNSchemaForm* pForm = nullptr;
  if (SUCCEEDED(KDNSchemaUtil::GetFormPtr("UpdDlgCustomFrame", &pForm)) && pForm) {
    CATListPtrKDNSchemaFormAttr ComboBoxes, Buttons;
    // A failure is only traced, and the request then names the widgets collected up to that point.
    KDN_CHECK_HR_TRACE(GetCustomListFormAttrs(pForm, &ComboBoxes, &Buttons), "GetCustomListFormAttrs");
    const auto Names = [](const CATListPtrKDNSchemaFormAttr& Attrs) {
      // A group without widgets is sent as "-", so there is always something on both sides of the
      // "||".
      if (Attrs.Size() == 0) return CATUnicodeString("-");
      CATUnicodeString usNames;
      for (int i = 1; i <= Attrs.Size(); i++) usNames += (i > 1 ? "|" : "") + Attrs[i]->GetName();
      return usNames;
    };
    // List names come first, then button names: lists A and B with button C give "A|B||C", and
    // without a button "A|B||-".
    usInput = Names(ComboBoxes) + "||" + Names(Buttons);
  }
  CATError::CATCleanLastError();
  CATUnicodeString usAnswer;
  KDN_CHECK_HR(CallCustomServerMethod("CustomMethod_PostProcUpdateInfo", usInput, "PostProcUpdateInfo", &usAnswer),
               "CallCustomServerMethod");
  *pusResponse = usAnswer;
  return S_OK;
}

// Runs the server method whose name is stored in a session setting, so the installation decides
// which method that is. It passes the input text and reads one named value from the answer, plus
// the success text if the caller wants it.
HRESULT KDNUpdateParamsDialog::CallCustomServerMethod(const CATUnicodeString& usCustomServerMethodPdmSettingName,
                                                      const CATUnicodeString& usServerMethodInputString,
                                                      const CATUnicodeString& usServerMethodOutputName,
                                                      CATUnicodeString* pusServerMethodOutputValue,
                                                      CATUnicodeString* pusResultSuccess) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CallCustomServerMethod");
  KDN_CHECK_ASSERT(usCustomServerMethodPdmSettingName != "");
  KDN_CHECK_ASSERT(usServerMethodInputString != "");
  KDN_CHECK_ASSERT(usServerMethodOutputName != "");
  KDN_CHECK_ASSERT(pusServerMethodOutputValue != NULL);
  // A missing setting is returned as a failure before anything is sent. When the call comes from
  // CheckPostProcUpdate, this leads to a refused update, not to a skipped check.
  if (!KDNPdmSessionUtil::PdmSessionStringAttrExists(usCustomServerMethodPdmSettingName)) {
    KDN_TRACE("'", usCustomServerMethodPdmSettingName, "' not set on server -> returning.");
    return E_FAIL;
  }
  CATUnicodeString usMethodName;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(usCustomServerMethodPdmSettingName, &usMethodName, TRUE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_TRACE("setting '", usCustomServerMethodPdmSettingName, "', method '", usMethodName, "', input '",
            usServerMethodInputString, "', output '", usServerMethodOutputName, "'");
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  // The call is given the same update context on which CheckPostProcUpdate sets its attributes
  // before the call and reads them afterwards.
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR_THROW(spIPdmUpdCtx);
  CATBaseUnknown_var spContext(spIPdmUpdCtx);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServices->ExecuteServerMethod(usMethodName, usServerMethodInputString, "dummy",
                                                             &spIDOMDocumentOnResponse, FALSE, &spContext),
               "spICommunicationServices->ExecuteServerMethod");
  // The messages of the call reach the output; the dialog's result is left
  // alone: a server call before the update writes no job result and never
  // shows success for what was not updated.
  AppendNewInfoListMessages();
  // The named value is required: an answer without it fails here, before the success text is
  // looked at.
  KDN_CHECK_HR(KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(spIDOMDocumentOnResponse, "getMethodResult",
                                                                   usServerMethodOutputName, pusServerMethodOutputValue),
               "KDNXmlUtil::GetFirstObjectAttributeValueFromResponse");
  // The success text is optional. If the answer does not contain it, the caller's string is left
  // untouched.
  if (pusResultSuccess) {
    CATUnicodeString usResultSuccess;
    if (SUCCEEDED(KDNXmlUtil::GetDocElementCharData(spIDOMDocumentOnResponse, "resultSuccess", &usResultSuccess)))
      *pusResultSuccess = usResultSuccess;
    CATError::CATCleanLastError();
  }
  return S_OK;
}

// The return value tells only whether the check could be made. A refusal by the server also
// returns S_OK and is passed on through the attributes of the update context, where
// CheckPostProcUpdate looks for it.
HRESULT KDNUpdateParamsDialog::CheckPostProcUpdateOnServer(const CATUnicodeString& usInput,
                                                           CATUnicodeString* pusOutput) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckPostProcUpdateOnServer");
  KDN_CHECK_ASSERT(usInput != "");
  KDN_CHECK_ASSERT(pusOutput != NULL);
  CATUnicodeString usResultSuccess;
  KDN_CHECK_HR(CallCustomServerMethod("CustomMethod_CheckPostProcUpdate", usInput, "CheckPostProcUpdateResult",
                                      pusOutput, &usResultSuccess),
               "CallCustomServerMethod");
  // Only the text "false" is a refusal; an answer without the success text leaves the string empty
  // and counts as agreement.
  if (usResultSuccess == "false") {
    KDNIPdmUpdCtx_var spCtx = GetPdmUpdateContextIntf();
    KDN_CHECK_VAR(spCtx);
    // The refusal is recorded before its message, so it still holds if building or storing the
    // message fails.
    KDN_CHECK_HR(spCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "false"), "SetUpdInfoAttr");
    // This stands in when no message object can be had, so that the refusal never reaches the user
    // without any text.
    CATUnicodeString usMessage = "!";
    if (CATError* pMessage = KDNMessageUtil::PdmUpdateSettingsNotValid(KDN_MESSAGE_TYPE_INFORMATION)) {
      usMessage = pMessage->GetNLSMessage();
      pMessage->Release();
    }
    KDN_CHECK_HR(spCtx->SetUpdInfoAttr("CheckPostProcUpdateMessage", usMessage), "SetUpdInfoAttr");
  }
  return S_OK;
}

namespace {

// Has to be called before the last error is cleared, because the reason is taken from there.
CATUnicodeString UpdCheckFailureReason(HRESULT hrCheck) {
  // What the user reads of a check that could not be made: the server's or
  // the communication's message in plain words; an internal error says
  // nothing a user could act on (its text, file and line stay in the trace).
  CATError* pError = CATError::CATGetLastError(hrCheck);
  // A failure need not have left an error object; the null text then tells the caller to show its
  // general message without a reason.
  if (!pError) return CATUnicodeString();
  CATUnicodeString usReason;
  if (!KDNErrorUtil::IsInternalError(pError)) usReason = pError->GetNLSMessage();
  // The text is taken before the error object is released.
  pError->Release();
  return usReason;
}

}  // namespace

// Once the argument is accepted, the method returns S_OK and gives its verdict only in
// pbCheckIsSuccessful, so callers must test that flag. The attributes go from "true" during the
// check to "-" after it, and "false" in CheckPostProcUpdateSucceeded marks a refusal, whoever
// wrote it.
HRESULT KDNUpdateParamsDialog::CheckPostProcUpdate(const CATUnicodeString& usInput, CATBoolean* pbCheckIsSuccessful) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckPostProcUpdate");
  KDN_CHECK_ASSERT(pbCheckIsSuccessful != NULL);
  *pbCheckIsSuccessful = TRUE;
  // The context is fetched outside the try block because the reset at the end needs it on the
  // error path as well.
  KDNIPdmUpdCtx_var spCtx = GetPdmUpdateContextIntf();
  CATTry {
    KDN_CHECK_VAR_THROW(spCtx);
    KDN_CHECK_HR_TRACE(spCtx->SetUpdInfoAttr("CheckPostProcUpdate", "true"), "SetUpdInfoAttr");
    CATUnicodeString usOutput;
    const HRESULT hrCheck = CheckPostProcUpdateOnServer(usInput, &usOutput);
    KDN_CHECK_HR_TRACE(hrCheck, "CheckPostProcUpdateOnServer");
    const CATUnicodeString usReason = FAILED(hrCheck) ? UpdCheckFailureReason(hrCheck) : CATUnicodeString();
    CATError::CATCleanLastError();
    KDN_TRACE("check output '", usOutput, "'");
    CATBoolean bFound = FALSE;
    // A check the server could not make permits nothing: the update is
    // refused as by the server, unless the server's refusal is recorded
    // already (its own text is then shown). A failed call the communication
    // recorded as the check's failure (it ended the check) is no refusal:
    // its text is the communication's, not the server's answer.
    const bool bCallFailed =
        FAILED(hrCheck) && spCtx->GetUpdInfoAttrVal("CheckPostProcUpdate", &bFound) == "-";
    if (FAILED(hrCheck) &&
        (bCallFailed || spCtx->GetUpdInfoAttrVal("CheckPostProcUpdateSucceeded", &bFound) != "false")) {
      // Example: the call fails, CheckPostProcUpdate is still "true" and
      // CheckPostProcUpdateSucceeded is "-". No refusal is recorded, so this text is built, with
      // the reason on a line of its own if there is one.
      CATUnicodeString usNotChecked =
          CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", "CheckPostProcUpdate.NotChecked", nullptr, 0, "");
      if (!usReason.IsNull()) usNotChecked += "\n" + usReason;
      AppendOutputLine(usNotChecked);
      // A check that could not be made is written into the same attributes as a server's refusal,
      // so the block that follows handles both cases in one way.
      KDN_CHECK_HR_TRACE(spCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "false"), "SetUpdInfoAttr");
      KDN_CHECK_HR_TRACE(spCtx->SetUpdInfoAttr("CheckPostProcUpdateMessage", usNotChecked), "SetUpdInfoAttr");
      CATError::CATCleanLastError();
    }
    if (spCtx->GetUpdInfoAttrVal("CheckPostProcUpdateSucceeded", &bFound) == "false") {
      *pbCheckIsSuccessful = FALSE;
      // The button is enabled again so that the user can change the choices and start once more.
      // The pointer may be null, so it is tested.
      if (m_pUpdatePushButton) m_pUpdatePushButton->SetSensitivity(CATDlgEnable);
      SetResultIcon(RESULT_NOT_SET, FALSE, FALSE);
      const CATUnicodeString usMessage = spCtx->GetUpdInfoAttrVal("CheckPostProcUpdateMessage", &bFound);
      if (!usMessage.IsNull())
        (void)KDNPromptUtil::PromptMessage(usMessage, KDN_PROMPT_STYLE_INFORMATION, "", "", "");
    }
  }
  CATCatch(CATError, pError) {
    // With the script interface active the error goes to the info list instead of a prompt, so a
    // script is not held up by a dialog.
    if (KDNGlobVarsUtil::GetScriptApiIsActive()) {
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    } else {
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    }
    // Nothing was checked: the update is not started, and the output says
    // why whether or not the error could be shown.
    *pbCheckIsSuccessful = FALSE;
    // The refusal block inside the try may not have been reached, so the button is enabled here as
    // well.
    if (m_pUpdatePushButton) m_pUpdatePushButton->SetSensitivity(CATDlgEnable);
    AppendOutputLine(CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", "CheckPostProcUpdate.NotChecked", nullptr, 0, ""));
  }
  CATEndTry;
  CATError::CATCleanLastError();
  // The check's attributes live for one check only.
  if (!!spCtx) {
    // The reset comes after both the normal and the error path, and only after the attributes have
    // been evaluated: a "-" here during evaluation would be taken for a call that the
    // communication ended.
    KDN_CHECK_HR_TRACE(spCtx->SetUpdInfoAttr("CheckPostProcUpdate", "-"), "SetUpdInfoAttr");
    // A "false" left over from this check would make the next one refuse the update even if the
    // server agreed, since the verdict is read from this attribute.
    KDN_CHECK_HR_TRACE(spCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "-"), "SetUpdInfoAttr");
    KDN_CHECK_HR_TRACE(spCtx->SetUpdInfoAttr("CheckPostProcUpdateMessage", ""), "SetUpdInfoAttr");
    CATError::CATCleanLastError();
  }
  return S_OK;
}
