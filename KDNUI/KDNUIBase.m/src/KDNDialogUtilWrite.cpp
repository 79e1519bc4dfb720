// Writing the values of a form's fields into their widgets: one writer per
// widget kind, and the guarded selection of a combo line.

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "KDNDataSourceContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaForm.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

#include <vector>

namespace kdn_dialog_write {

// Whether the field's value is left alone because its form attribute is
// cleared when the object is duplicated.
bool KeptAtDuplicate(const KDNDialogElementContainer* pField, const KDNSchemaForm* pSchemaForm,
                     const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  // Without an update context, outside a duplicate process or without a schema form there is
  // nothing to hold back, and the caller writes the field. The handle test has to come first,
  // since the next term calls through it.
  if (spIPdmUpdCtx == NULL_var || !spIPdmUpdCtx->IsInDuplicateProcess() || !pSchemaForm) return false;
  KDN_TRACE_LINE("'", pField->GetName(), "': in duplicate process");
  KDNSchemaFormAttr* pFormAttr = nullptr;
  // A failed lookup counts as an ordinary "not marked": the error is forgotten so that it does not
  // outlive this question, and the answer is false. Only a successful call that also delivers an
  // attribute keeps the field from being written.
  const HRESULT hr = pSchemaForm->GetFormAttrWithKdnAttrInfo(pField->GetName(), "ClearAtDuplicate", &pFormAttr);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !pFormAttr) return false;
  KDN_TRACE_LINE("'", pField->GetName(), "' -> not setting the attribute value.");
  return true;
}

// The position (from 1) of the first entry equal to the text; 0 for none.
int PositionOf(const CATListValCATUnicodeString& List, const CATUnicodeString& usText) {
  // The lists here count from 1, which leaves 0 free to mean "not found". With duplicate entries
  // the first one wins: looking for B in (A, B, B) gives 2.
  for (int i = 1; i <= List.Size(); ++i)
    if (List[i] == usText) return i;
  return 0;
}

// The display name of a value-set name; empty when the name is none.
CATUnicodeString DisplayOf(KDNDataSourceContainer* pContainer, const CATUnicodeString& usValue) {
  // The position found among the names is reused as an index into the display names, so both lists
  // must keep the same order. The upper bound covers a shorter display list: with names (A, B, C)
  // and displays (Alpha, Beta), B gives Beta, while C has position 3 and gives the empty string.
  const int p = PositionOf(pContainer->GetValueSetNames(), usValue);
  const CATListValCATUnicodeString& DisplayNames = pContainer->GetValueSetDisplayNames();
  return (p > 0 && p <= DisplayNames.Size()) ? DisplayNames[p] : CATUnicodeString();
}

}  // namespace kdn_dialog_write

using namespace kdn_dialog_write;

// Picks a writer for each field by its widget type. Only the two editor writers receive the schema
// form and the update context, so only they can leave a field alone during a duplicate; the other
// writers run there as usual. A new widget type needs a branch here, either with a writer or in
// the group that has nothing to write, because an unknown type stops the loop.
HRESULT KDNDialogUtil::SetAttributesValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements,
                                           const KDNSchemaForm* pSchemaForm,
                                           const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                           const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetAttributesValues");
  // Goes from the last field to the first. If the third of five fields has an unknown type, fields
  // 5 and 4 are already written while 2 and 1 are not.
  for (int i = ListOfDialogElements.Size(); i >= 1; --i) {
    KDNDialogElementContainer* pDialogElementContainer = ListOfDialogElements[i];
    KDN_CHECK_ASSERT(pDialogElementContainer);
    // The field whose info equals the caller's argument keeps what its widget shows, and the loop
    // goes on with the rest. The test stands before the dispatch, so it holds for any widget type.
    if (usDoNotUpdateKdnAttrInfo != "" && usDoNotUpdateKdnAttrInfo == pDialogElementContainer->GetKdnAttrInfo()) {
      KDN_TRACE("'", pDialogElementContainer->GetName(), "' -> usDoNotUpdateKdnAttrInfo:'", usDoNotUpdateKdnAttrInfo,
                "', not updating");
      continue;
    }
    const CATUnicodeString& usType = pDialogElementContainer->GetWidgetType();
    KDN_CHECK_ASSERT(usType != "");
    HRESULT hr = S_OK;
    // Set next to each call so that the shared failure branch at the end of the loop can name the
    // writer in the trace.
    const char* pcWriter = nullptr;
    if (usType == "SingleLineEditor" || usType == "Date") {
      // A date is typed into a single-line editor and written like one.
      pcWriter = "SetSingleLineEditorAttrValue";
      hr = SetSingleLineEditorAttrValue(pDialogElementContainer, pSchemaForm, spIPdmUpdCtx);
    } else if (usType == "MultiLineEditor") {
      pcWriter = "SetMultiLineEditorAttrValues";
      hr = SetMultiLineEditorAttrValues(pDialogElementContainer, pSchemaForm, spIPdmUpdCtx);
    } else if (usType == "ComboBox" || usType == "ComboBoxDate") {
      pcWriter = "SetComboBoxAttrValue";
      hr = SetComboBoxAttrValue(pDialogElementContainer);
    } else if (usType == "SingleCheckBox") {
      pcWriter = "SetSingleCheckBoxAttrValue";
      hr = SetSingleCheckBoxAttrValue(pDialogElementContainer);
    } else if (usType == "CheckBoxes") {
      pcWriter = "SetCheckBoxesAttrValues";
      hr = SetCheckBoxesAttrValues(pDialogElementContainer);
    } else if (usType == "RadioButtons") {
      pcWriter = "SetRadioButtonsAttrValue";
      hr = SetRadioButtonsAttrValue(pDialogElementContainer);
    } else if (usType == "SingleSelectorList") {
      pcWriter = "SetSingleSelectorListAttrValue";
      hr = SetSingleSelectorListAttrValue(pDialogElementContainer);
    } else if (usType == "MultiSelectorList") {
      pcWriter = "SetMultiSelectorListAttrValues";
      hr = SetMultiSelectorListAttrValues(pDialogElementContainer);
    } else if (usType == "NameValueList") {
      pcWriter = "SetNameValueListAttrValues";
      hr = SetNameValueListAttrValues(pDialogElementContainer);
    } else if (usType == "SingleSelectTable" || usType == "MultiSelectTable" || usType == "ObjectReference" ||
               usType == "ObjectList" || usType == "Icon" || usType == "HorizontalLineSeparator" ||
               usType == "VerticalLineSeparator" || usType == "HorizontalSpaceSeparator" ||
               usType == "VerticalSpaceSeparator") {
      // No value widget to write.
      continue;
    } else {
      // A widget kind no writer serves ends the walk.
      KDN_TRACE("unknown widget type '", usType, "'");
      KDN_RETURN_FAIL;
    }
    if (SUCCEEDED(hr)) continue;
    // A field its writer cannot take is only traced: the other fields are
    // written all the same and the form is shown.
    if (usType == "SingleCheckBox") {
      // An unset check box is an expected case, since its writer fails for a value that is no
      // boolean word. It therefore gets its own short trace instead of the general error check
      // below.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("SetSingleCheckBoxAttrValue not successful !");
      continue;
    }
    KDN_CHECK_HR_TRACE_FORGET(hr, pcWriter);
  }
  return S_OK;
}

// Writes the text only when the field is in update mode and the editor shows something else.
// Leaving the editor alone for either reason still returns S_OK, so the caller cannot tell a
// skipped field from a written one.
HRESULT KDNDialogUtil::SetSingleLineEditorAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                    const KDNSchemaForm* pSchemaForm,
                                                    const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetSingleLineEditorAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  // Asked before the widget is looked up, so a field kept at duplicate returns without its editor
  // being touched.
  if (KeptAtDuplicate(pDialogElementContainer, pSchemaForm, spIPdmUpdCtx)) return S_OK;
  CATDlgEditor* pDialogEditor = dynamic_cast<CATDlgEditor*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogEditor != NULL);
  const CATUnicodeString& usValue = pDialogElementContainer->GetValue();
  const CATUnicodeString usExisting = pDialogEditor->GetText();
  KDN_TRACE("existing value:'", pDialogElementContainer->TraceableValue(usExisting), "', new value:'",
            pDialogElementContainer->TraceableValue(usValue), "', mode:", pDialogElementContainer->GetMode());
  // Tested after the trace, so the old and new values are recorded even for a field that is not
  // going to be changed.
  if (pDialogElementContainer->GetMode() != "update") {
    KDN_TRACE("mode is not 'update', not changing the attribute value");
    return S_OK;
  }
  if (usValue != usExisting) {
    KDNUserInterfaceUtil::SetDlgEditorText(usValue, pDialogEditor, 0);
    // The text is read back because the editor may hold something other than what was passed to
    // it. A difference is only traced and does not turn the result into a failure.
    const CATUnicodeString usWritten = pDialogEditor->GetText();
    KDN_TRACE("value:'", pDialogElementContainer->TraceableValue(usValue), "', editor:'",
              pDialogElementContainer->TraceableValue(usWritten), "'");
    if (usWritten != usValue) KDN_TRACE("KDNDialogUtil::SetSingleLineEditorAttrValue -> different !");
  }
  return S_OK;
}

// Replaces the whole content of the editor by the value set, one line per value. Unlike the
// single-line writer it neither looks at the field's mode nor compares with the existing text.
HRESULT KDNDialogUtil::SetMultiLineEditorAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                                    const KDNSchemaForm* pSchemaForm,
                                                    const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetMultiLineEditorAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  // Must stay ahead of ClearLine: a field kept at duplicate would otherwise lose its lines. It
  // also spares such a field the prompt for a missing required value.
  if (KeptAtDuplicate(pDialogElementContainer, pSchemaForm, spIPdmUpdCtx)) return S_OK;
  CATDlgEditor* pDialogEditor = dynamic_cast<CATDlgEditor*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogEditor != NULL);
  pDialogEditor->ClearLine(-1);
  const CATListValCATUnicodeString& Values = pDialogElementContainer->GetValueSet();
  // The prompt does not end the method: the loop below then has nothing to add, the editor stays
  // empty and the result is S_OK.
  if (Values.Size() == 0 && pDialogElementContainer->GetRequired())
    PromptRequiredAttributeNotSet(pDialogElementContainer->GetName());
  for (int i = 1; i <= Values.Size(); ++i) pDialogEditor->SetLine(Values[i], -1);
  return S_OK;
}

// Finds the value's position in the data source, selects the matching line through SetSelect and
// then sets the field text. Position and line are different counts: positions start at 1, combo
// lines at 0.
HRESULT KDNDialogUtil::SetComboBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetComboBoxAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgCombo* pDialogComboBox = dynamic_cast<CATDlgCombo*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogComboBox != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  // The position is looked up in the value-set lists, so a data source of another kind fails here,
  // before the combo is changed.
  if (!pDataSourceContainer->IsValueSet() && !pDataSourceContainer->IsBooleanValueSet()) KDN_RETURN_FAIL;
  const CATUnicodeString& usValue = pDialogElementContainer->GetValue();
  const CATListValCATUnicodeString& Names = pDataSourceContainer->GetValueSetNames();
  const CATListValCATUnicodeString& DisplayNames = pDataSourceContainer->GetValueSetDisplayNames();
  int p = 0;
  // Names are tried first and the first match ends the loop. Both sizes bound it, so a name
  // without a display name is not found here.
  for (int i = 1; i <= DisplayNames.Size() && i <= Names.Size() && p == 0; ++i)
    if (Names[i] == usValue) p = i;
  bool bIsDisplayValue = false;
  // Runs only when no name matched and then accepts the display text itself. Names take
  // precedence: with names (1, 2) and displays (2, 3), the value 2 gives position 2 through its
  // name, although display 1 reads 2 as well.
  for (int i = 1; i <= DisplayNames.Size() && p == 0; ++i)
    if (DisplayNames[i] == usValue) {
      p = i;
      bIsDisplayValue = true;
    }
  const bool bRequired = pDialogElementContainer->GetRequired() ? true : false;
  const int iLine = p == 0 ? 0 : (bRequired ? p - 1 : p);
  // Passes 0 for notify and FALSE for bSetIfEqual, so a combo already on this line is not selected
  // again.
  const HRESULT hr = SetSelect("KDNDialogUtil::SetComboBoxAttrValue", iLine, pDialogComboBox, 0, FALSE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "SetSelect");
    KDNErrorUtil::ForgetError(hr);
  }
  if (p > 0) {
    KDN_TRACE("KDNDialogUtil::SetComboBoxAttrValue -> found value ", "(bIsDisplayValue:'",
              KDNTraceUtil::GetBooleanString(bIsDisplayValue), "'), setting attribute value:'", usValue, "'");
    // The field shows the display name when the value is a name from the value set. A value that
    // matched as display text normally has no position among the names, gives q = 0 and is shown
    // as it is.
    CATUnicodeString usField = usValue;
    if (pDataSourceContainer->IsValueSet()) {
      const int q = PositionOf(Names, usValue);
      if (q > 0 && q <= DisplayNames.Size()) usField = DisplayNames[q];
    }
    // Follows SetSelect on purpose of order: this text is the last thing written to the combo,
    // whatever the selection put into its field.
    pDialogComboBox->SetField(usField);
    return S_OK;
  }
  KDN_TRACE("KDNDialogUtil::SetComboBoxAttrValue -> usAttributeValue '", usValue, "' not found in value list !");
  if (usValue == "" && !bRequired)
    pDialogComboBox->SetField("");
  else if (DisplayNames.Size() > 0)
    pDialogComboBox->SetField(DisplayNames[1]);
  return S_OK;
}

HRESULT KDNDialogUtil::SetSingleCheckBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetSingleCheckBoxAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgCheckButton* pDialogCheckBox = dynamic_cast<CATDlgCheckButton*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogCheckBox != NULL);
  // No value (an attribute the object does not carry, a new form) is no
  // boolean word either: the box stays as it is and the writer says so; the
  // form writer goes on with the other fields.
  CATUnicodeString usWord = pDialogElementContainer->GetValue();
  // The reader stores the names of the boolean data source ("Y", "N"): a
  // form refilled with its own values takes them back.
  KDNDataSourceContainer* pContainer = pDialogElementContainer->GetDataSourceContainer();
  // Translates a name of the data source into the boolean word at the same position. If the names
  // are (Y, N) and the boolean values (true, false), N has position 2 and becomes false. A word
  // that is not among the names goes to ToBoolean unchanged.
  if (pContainer && pContainer->IsBooleanValueSet()) {
    const int p = PositionOf(pContainer->GetValueSetNames(), usWord);
    if (p > 0 && p <= pContainer->GetBooleanValues().Size()) usWord = pContainer->GetBooleanValues()[p];
  }
  CATBoolean bChecked = FALSE;
  // The conversion comes before SetState, so a word that cannot be converted returns a failure
  // with the box still in its previous state. SetAttributesValues traces that failure and
  // continues.
  const HRESULT hr = KDNStringUtil::ToBoolean(usWord, &bChecked, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", pDialogElementContainer->GetName(), "' -> ToBoolean failed");
    KDN_RETURN_FAIL;
  }
  pDialogCheckBox->SetState(bChecked ? CATDlgCheck : CATDlgUncheck, 1);
  return S_OK;
}

// Sets each box in the frame to checked or unchecked, so the result depends on the value set alone
// and not on earlier states. An empty value set unchecks them all.
HRESULT KDNDialogUtil::SetCheckBoxesAttrValues(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetCheckBoxesAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgFrame* pFrame = dynamic_cast<CATDlgFrame*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pFrame != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const CATListValCATUnicodeString& Values = pDialogElementContainer->GetValueSet();
  for (int i = 1; i <= pFrame->GetChildCount(); ++i) {
    // Each child of the frame is expected to be a check button. A label or other widget placed in
    // this frame would fail the assertion that follows, whereas the radio button writer passes
    // over such children.
    CATDlgCheckButton* pCheckBox = dynamic_cast<CATDlgCheckButton*>(pFrame->GetChildFromChildNumber(i));
    KDN_CHECK_ASSERT(pCheckBox);
    bool bChecked = false;
    // A button is recognised by its dialog name, which has to equal the display name of a value.
    // The field holds value-set names, so each one goes through DisplayOf before the comparison.
    // Code that creates these buttons must keep that naming.
    const CATUnicodeString usButton(pCheckBox->GetName().CastToCharPtr());
    for (int j = 1; j <= Values.Size() && !bChecked; ++j)
      if (DisplayOf(pDataSourceContainer, Values[j]) == usButton) bChecked = true;
    pCheckBox->SetState(bChecked ? CATDlgCheck : CATDlgUncheck, 1);
  }
  return S_OK;
}

// Checks the button whose dialog name equals the display name of the field's value. No button is
// unchecked here, and if none matches the group stays as it was, still with S_OK.
HRESULT KDNDialogUtil::SetRadioButtonsAttrValue(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetRadioButtonsAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgFrame* pFrame = dynamic_cast<CATDlgFrame*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pFrame != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const CATUnicodeString usDisplay = DisplayOf(pDataSourceContainer, pDialogElementContainer->GetValue());
  for (int i = 1; i <= pFrame->GetChildCount(); ++i) {
    CATDlgRadioButton* pButton = dynamic_cast<CATDlgRadioButton*>(pFrame->GetChildFromChildNumber(i));
    // Children that are not radio buttons are passed over. The first match ends the loop, so at
    // most one button is checked by a call.
    if (pButton && CATUnicodeString(pButton->GetName().CastToCharPtr()) == usDisplay) {
      pButton->SetState(CATDlgCheck, 1);
      break;
    }
  }
  return S_OK;
}

namespace kdn_dialog_write {

// The list line of a value-set name: after the empty first line of a field
// that is not required.
int LineOf(KDNDataSourceContainer* pContainer, const CATUnicodeString& usValue, bool bRequired) {
  const int p = PositionOf(pContainer->GetValueSetNames(), usValue);
  // The result 0 has three sources: an unknown value, the first value of a required field, and
  // nothing else that could be told apart by the caller. Whoever must distinguish them has to ask
  // PositionOf first, as the multi-selection writer does.
  if (p == 0) return 0;
  return bRequired ? p - 1 : p;
}

}  // namespace kdn_dialog_write

HRESULT KDNDialogUtil::SetSingleSelectorListAttrValue(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetSingleSelectorListAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgSelectorList* pSingleSelectorList =
      dynamic_cast<CATDlgSelectorList*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pSingleSelectorList != NULL);
  pSingleSelectorList->ClearSelect();
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const int iLine = LineOf(pDataSourceContainer, pDialogElementContainer->GetValue(),
                           pDialogElementContainer->GetRequired() ? true : false);
  pSingleSelectorList->SetSelect(&iLine, 1, 1);
  return S_OK;
}

// Replaces the selection by the lines of all values that the data source knows. The old selection
// is cleared before the values are looked at, so an empty value set leaves nothing selected.
HRESULT KDNDialogUtil::SetMultiSelectorListAttrValues(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetMultiSelectorListAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgSelectorList* pMultiSelectorList =
      dynamic_cast<CATDlgSelectorList*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pMultiSelectorList != NULL);
  pMultiSelectorList->ClearSelect();
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const CATListValCATUnicodeString& Values = pDialogElementContainer->GetValueSet();
  if (Values.Size() == 0) return S_OK;
  std::vector<int> Lines;
  const bool bRequired = pDialogElementContainer->GetRequired() ? true : false;
  for (int i = 1; i <= Values.Size(); ++i) {
    // A value without a line adds nothing to the selection.
    if (PositionOf(pDataSourceContainer->GetValueSetNames(), Values[i]) == 0) continue;
    // With names (A, B, C) and values (C, X, A), X is skipped and the lines become 2, 0 in a
    // required field or 3, 1 in an optional one. They keep the order of the values, not that of
    // the list.
    Lines.push_back(LineOf(pDataSourceContainer, Values[i], bRequired));
  }
  pMultiSelectorList->SetSelect(Lines.data(), static_cast<int>(Lines.size()), 1);
  return S_OK;
}

// Works in two ways. In select mode the rows are taken as already present and the field's pairs
// only choose among them; in any other mode the pairs themselves are added as rows.
HRESULT KDNDialogUtil::SetNameValueListAttrValues(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetNameValueListAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  CATDlgMultiList* pMultiList = dynamic_cast<CATDlgMultiList*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pMultiList != NULL);
  pMultiList->ClearSelect();
  const CATListValCATUnicodeString& Names = pDialogElementContainer->GetNameValueListNames();
  const CATListValCATUnicodeString& Values = pDialogElementContainer->GetNameValueListValues();
  // Names and values are parallel lists read with one index, so unequal sizes are refused before
  // any row is selected or added.
  if (Names.Size() != Values.Size()) KDN_RETURN_FAIL;
  if (pDialogElementContainer->GetMode() == "select") {
    KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
    KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
    const CATListValCATUnicodeString& SourceNames = pDataSourceContainer->GetNameValueSetNames();
    const CATListValCATUnicodeString& SourceValues = pDataSourceContainer->GetNameValueSetValues();
    if (SourceNames.Size() != SourceValues.Size()) KDN_RETURN_FAIL;
    if (Names.Size() == 0) return S_OK;
    std::vector<int> Rows;
    for (int i = 1; i <= Names.Size(); ++i)
      for (int j = 1; j <= SourceNames.Size(); ++j)
        if (SourceNames[j] == Names[i] && SourceValues[j] == Values[i]) {
          // A row matches only if name and value both agree, which separates pairs sharing a name.
          // Source positions count from 1 and rows from 0, so the pair at position 4 selects row
          // 3. This relies on the rows standing in the order of the data source. The break takes
          // the first of identical source pairs.
          Rows.push_back(j - 1);
          break;
        }
    pMultiList->SetSelect(Rows.data(), static_cast<int>(Rows.size()), 1);
    return S_OK;
  }
  // Each pair is appended as a new row: the name to the first column, the
  // value to the second.
  for (int i = 1; i <= Names.Size(); ++i) {
    pMultiList->SetColumnItem(0, Names[i], -1, CATDlgDataAdd);
    pMultiList->SetColumnItem(1, Values[i], -1, CATDlgDataAdd);
  }
  // Leaves room for two lines more than there are pairs: 3 pairs give a visible count of 5.
  pMultiList->SetVisibleLineCount(Names.Size() + 2);
  return S_OK;
}

// Selects a combo line unless it is already the current one; bSetIfEqual forces the call even
// then. The index is handed on without a range check, so the caller must supply a line counted
// from 0 that suits the combo.
HRESULT KDNDialogUtil::SetSelect(const CATUnicodeString& usContext, int iIndexToSet, CATDlgCombo* pDlgCombo,
                                 int iNotify, unsigned char bSetIfEqual, int* piPrevSelectedIndex) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::SetSelect");
  KDN_CHECK_ASSERT(pDlgCombo != NULL);
  const int iSelected = pDlgCombo->GetSelect();
  // Stored before any change and also when nothing is changed, so a caller that passes a pointer
  // gets the earlier selection in both cases.
  if (piPrevSelectedIndex) *piPrevSelectedIndex = iSelected;
  LogDlgComboIfCorrespondingPart(pDlgCombo, "KDNDialogUtil::SetSelect");
  KDN_TRACE("pDlgCombo->GetLineCount():", pDlgCombo->GetLineCount(), ", IndexToSet:", iIndexToSet,
            ", Notify:", iNotify, ", bSetIfEqual:", KDNTraceUtil::GetBooleanString(bSetIfEqual),
            ", ExistingSelectedIndex:", iSelected);
  if (iIndexToSet != iSelected || bSetIfEqual) {
    pDlgCombo->SetSelect(iIndexToSet, iNotify);
    KDN_TRACE("context:'", usContext, "' old:'", iSelected, "' -> new:'", iIndexToSet, "', notify:'", iNotify,
              "' -> '", pDlgCombo->GetSelect(), "' to: ", KDNInfoUtil::GetCmdPtrsPathToRoot(pDlgCombo));
  } else {
    KDN_TRACE("context:'", usContext, "': not setting the value because the index '", iIndexToSet,
              "' is already set to: ", KDNInfoUtil::GetCmdPtrsPathToRoot(pDlgCombo));
  }
  return S_OK;
}
