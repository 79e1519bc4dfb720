// The combo box of a form field from its data source: lines, visible lines,
// drop-down width, the date-selection button, the preselection from the
// shown node, and the refill of recently used values.

#include "CATDlgPushButton.h"
#include "CATMsgCatalog.h"
#include "KDNDataSourceContainer.h"
#include "KDNDataSourceUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDialogUtilWidgetHelpers.h"
#include "KDNDlgCombo.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaUtil.h"

using kdn_dialog_widgets::DataSourceHold;

namespace kdn_dialog_combo {

// The upper bound of a combo's visible lines: "ComboBoxMaxVisibleLines",
// 20 by default, at least 10.
int MaxVisibleLines() {
  // The setting replaces the default only when it exists and reads as a number, so a text such as
  // "many" leaves 20. A readable value is raised to 10 if it is lower and has no upper limit: "5"
  // gives 10, "35" gives 35.
  int iMax = 20;
  CATUnicodeString usSetting;
  if (KDNSchemaUtil::SettingExists("ComboBoxMaxVisibleLines", &usSetting, TRUE)) {
    int iValue = 0;
    if (usSetting.ConvertToNum(&iValue, "%d") == 1) iMax = iValue < 10 ? 10 : iValue;
  }
  return iMax;
}

}  // namespace kdn_dialog_combo

// Builds the label, the combo and any extra widgets in one grid row, fills the lines, attaches
// everything to the field and last of all selects the node's value. Problems with the data source
// end the call before a widget exists; a null node or an attribute that cannot be read still gives
// a usable combo and S_OK.
HRESULT KDNDialogUtil::CreateComboBox(const KDNSchemaForm* pSchemaForm,
                                      KDNDialogElementContainer* pDialogElementContainer,
                                      const CATBaseUnknown_var& spNode, const KDNSchemaNode* pSchemaNode,
                                      const KDNSchemaFormAttr* pFormAttr, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                      unsigned char bNoPartChoice) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateComboBox");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  const CATUnicodeString usName = pField->GetName();
  // A combo cannot be built without a data source, so the user's name for the field goes into the
  // error. UpdateComboBoxValuesFromDataSource treats the same case as nothing to do.
  if (pField->GetDataSourceName() == "")
    KDN_RETURN_ERROR(KDNMessageUtil::ComboBoxNeedsDataSource(pField->GetDisplayName()));
  const int iVisibleLength = pField->GetVisibleLength();
  const int iRow = pField->GetDialogLinePosition();

  KDNDataSourceContainer* pDataSourceContainer = nullptr;
  CATUnicodeString usAdditionalValues;
  KDN_CHECK_HR(KDNDataSourceUtil::GetDataSourceInformation(pField->GetDataSourceName(), &pDataSourceContainer, usName,
                                                           &usAdditionalValues, TRUE, pSchemaNode, pFormAttr,
                                                           pSchemaForm, spIPdmUpdCtx, bNoPartChoice),
               "GetDataSourceInformation");
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  DataSourceHold Container;
  Container.Take(pDataSourceContainer);
  // Checked before the first widget is created, so a source with neither a value set nor a boolean
  // value set leaves no label behind in the frame.
  if (!Container->IsValueSet() && !Container->IsBooleanValueSet()) KDN_RETURN_FAIL;

  kdn_dialog_widgets::CreateLabel(pField);
  // Only the exact text "true" selects the style with the additional bit 0x100000; any other text,
  // including an empty one, gets 0x40000.
  const CATDlgStyle Style = pField->GetEntryAllowed() == "true" ? 0x140000 : 0x40000;
  KDNDlgCombo* pCombo = new KDNDlgCombo(pField->GetParentFrame(), kdn_dialog_widgets::WidgetName(usName), Style);
  // A visible length of -1 means that none was given, and the combo keeps its own width. Otherwise
  // the width is one less than the length, so 20 gives 19.
  if (iVisibleLength != -1) pCombo->SetVisibleTextWidth(iVisibleLength - 1);

  // The lines of such a combo are replaced later by UpdateComboBoxValuesFromDataSource, so the
  // number of values at this point does not decide the height.
  if (usAdditionalValues == "RecentlyUsedValues") {
    pCombo->SetVisibleTextHeight(10);
  } else {
    int n = Container->GetNumberOfValues();
    // Without a form attribute a single value still gets two lines of height. With an optional
    // form attribute one line is added to the count. For example, 8 values of an optional
    // attribute give 9 lines, and 30 values are cut to 20 under the default limit.
    if (!pFormAttr && n == 1) n = 2;
    if (pFormAttr && !pFormAttr->IsRequired()) ++n;
    const int m = kdn_dialog_combo::MaxVisibleLines();
    pCombo->SetVisibleTextHeight(n < m ? n : m);
  }
  if (pField->GetMode() == "output") pCombo->SetSensitivity(CATDlgDisable);
  if (pField->GetRequired()) kdn_dialog_widgets::CreateRequiredMarker(pField);

  CATUnicodeString usUser;
  if (usName == "KDNLoginUser")
    KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE);
  // The login user's field offers just the session's user, and the values of the data source are
  // not listed. If the session gives no user name, the field is filled like any other in the else
  // branch.
  if (usName == "KDNLoginUser" && usUser != "") {
    pField->SetValue(usUser, FALSE, FALSE);
    pCombo->SetLine(usUser, 0, CATDlgDataAdd);
  } else {
    CATListValCATUnicodeString Entries;
    // The blank line must come first: the first entry becomes the field's starting value, so an
    // optional field starts empty and a required one starts with its first display name.
    if (!pField->GetRequired()) Entries.Append("");
    const CATListValCATUnicodeString& DisplayNames = Container->GetValueSetDisplayNames();
    for (int i = 1; i <= DisplayNames.Size(); ++i) Entries.Append(DisplayNames[i]);
    if (Entries.Size() > 0) {
      pField->SetValue(Entries[1], FALSE, FALSE);
      for (int i = 1; i <= Entries.Size(); ++i) pCombo->SetLine(Entries[i], i - 1, CATDlgDataAdd);
    }
    // L is the longest entry in characters, but at least the visible length less one. Dividing by
    // 1.85 turns it into the width that is compared with the combo's: a longest entry of 60
    // characters gives 32.
    int L = iVisibleLength - 1;
    for (int i = 1; i <= Entries.Size(); ++i)
      if (Entries[i].GetLengthInChar() > L) L = Entries[i].GetLengthInChar();
    int w = static_cast<int>(L / 1.85);
    CATUnicodeString usFactor;
    // The drop-down width is touched only if the entries need more than the visible width and the
    // factor is configured; otherwise the combo's own behaviour stays.
    if (w > pCombo->GetVisibleTextWidth() &&
        KDNSchemaUtil::SettingExists("ComboBoxDropDownWidthMaxFactor", &usFactor, TRUE)) {
      double f = 1.0;
      // An unreadable factor or one below 1 counts as 1, so the limit never falls below the
      // visible width. With a visible length of 20, a visible width of 19 and a factor of 1.5, the
      // limit is 28.5, and a wanted width of 32 becomes 28.
      if (usFactor.ConvertToNum(&f, "%le") != 1 || f < 1.0) f = 1.0;
      if (w > (iVisibleLength - 1) * f) w = static_cast<int>(pCombo->GetVisibleTextWidth() * f);
      pCombo->SetDropDownTextWidth(w);
    }
  }
  // Without a given length the combo is attached to both sides of its cell and stretches with it;
  // with one it keeps its size.
  pCombo->SetGridConstraints(iRow, 1, 1, 1, iVisibleLength == -1 ? (CATGRID_LEFT | CATGRID_RIGHT) : CATGRID_CONSTANT);

  if (pField->GetWidgetType() == "ComboBoxDate") {
    // The button sits in column 2 of the same row, next to the combo in column 1. The field is
    // given the pointer so that the button can be reached from it later.
    CATDlgPushButton* pButton = new CATDlgPushButton(pField->GetParentFrame(), "BDateSelection", 0);
    pButton->SetTitle(CATMsgCatalog::BuildMessage("KDNAttrsDialog", "BDateSelection.Title", nullptr, 0, "..."));
    const CATUnicodeString usHelp = CATMsgCatalog::BuildMessage("KDNAttrsDialog", "BDateSelection.Help", nullptr, 0, "");
    pButton->SetHelp(usHelp);
    pButton->SetShortHelp(usHelp);
    pButton->SetLongHelp(usHelp);
    pButton->SetGridConstraints(iRow, 2, 1, 1, CATGRID_4SIDES);
    pField->SetAdditionalPushButton(pButton);
  }
  // Done before the node is looked at, because the returns below for a null node or an unreadable
  // attribute report success and the field must be complete by then.
  pField->SetDialogElement(pCombo);
  pField->SetDataSourceContainer(Container.Get());

  if (spNode == NULL_var) return S_OK;
  KDNINodeAttributes_var spINodeAttributes(spNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usValue;
  const HRESULT hr = spINodeAttributes->GetStringAttributeValue(usName, &usValue, FALSE, FALSE);
  // A node without a readable value is not an error for the form: the failure is traced and
  // forgotten, and the field keeps the starting value set above.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spINodeAttributes->GetStringAttributeValue");
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  // The node holds the name of a value while the combo shows its display name. The two lists are
  // matched by position, so they are used only if their sizes agree; the first match wins. Without
  // a match the node's own text is shown.
  CATUnicodeString usDisplay = usValue;
  const CATListValCATUnicodeString& Names = Container->GetValueSetNames();
  const CATListValCATUnicodeString& DisplayNames = Container->GetValueSetDisplayNames();
  if (Names.Size() == DisplayNames.Size())
    for (int i = 1; i <= Names.Size(); ++i)
      if (Names[i] == usValue) {
        usDisplay = DisplayNames[i];
        break;
      }
  pCombo->SetSelect(usDisplay, 1);
  CATUnicodeString usSelected;
  // The line is read back because the selection has no effect for a text that is not in the list.
  pCombo->GetLine(usSelected, GetSelect("KDNDialogUtil::CreateComboBox", pCombo));
  if (usSelected != usDisplay) {
    KDN_TRACE("KDNDialogUtil::CreateComboBox -> SetSelect of '", usDisplay,
              "' was not successful, adding string to list");
    pCombo->SetLine(usDisplay, -1, CATDlgDataAdd);
    pCombo->SetSelect(pCombo->GetLineCount() - 1, 1);
  }
  // The field keeps the node's value, not the display text. If the name "10" is shown as
  // "Released", "10" is stored.
  pField->SetValue(usValue, FALSE, FALSE);
  return S_OK;
}

// Refills an existing combo and is lenient throughout: apart from a null field, each obstacle is
// traced or passed over with S_OK, and the combo keeps its lines.
HRESULT KDNDialogUtil::UpdateComboBoxValuesFromDataSource(const KDNSchemaForm* pSchemaForm,
                                                          KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::UpdateComboBoxValuesFromDataSource");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  if (pField->GetDataSourceName() == "") {
    KDN_TRACE("no data source for '", pField->GetName(), "'");
    return S_OK;
  }
  KDNDataSourceContainer* pDataSourceContainer = nullptr;
  CATUnicodeString usAdditionalValues;
  const HRESULT hr = KDNDataSourceUtil::GetDataSourceInformation(pField->GetDataSourceName(), &pDataSourceContainer,
                                                                 pField->GetName(), &usAdditionalValues, FALSE, nullptr,
                                                                 nullptr, pSchemaForm, KDNIPdmUpdCtx_var(), FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNDataSourceUtil::GetDataSourceInformation !");
    return S_OK;
  }
  if (!pDataSourceContainer) {
    KDN_TRACE("pDataSourceContainer == NULL !");
    return S_OK;
  }
  DataSourceHold Container;
  Container.Take(pDataSourceContainer);
  // Other combos got their full list in CreateComboBox, so only those with recently used values
  // are filled again.
  if (usAdditionalValues != "RecentlyUsedValues") return S_OK;
  const CATUnicodeString& usWidgetType = pField->GetWidgetType();
  // The cast gives null if the field has no widget or one of another kind, and the condition below
  // then skips the refill.
  CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pField->GetDialogElement());
  if (Container->IsValueSet() && (usWidgetType == "ComboBox" || usWidgetType == "ComboBoxDate") && pCombo) {
    // The selection has to be read before ClearLine(-1) empties the combo; it serves the trace
    // only.
    const int iSelected = GetSelect("KDNDialogUtil::UpdateComboBoxValuesFromDataSource", pCombo);
    CATUnicodeString usLine;
    pCombo->GetLine(usLine, iSelected);
    KDN_TRACE("selected line ", iSelected, " '", usLine, "'");
    pCombo->ClearLine(-1);
    const CATListValCATUnicodeString& DisplayNames = Container->GetValueSetDisplayNames();
    for (int i = 1; i <= DisplayNames.Size(); ++i) pCombo->SetLine(DisplayNames[i], i - 1, CATDlgDataAdd);
  }
  return S_OK;
}
