// Reading a form back: one reader per widget kind turns what the widget shows
// into the field's value (shown texts mapped back to the data source's
// names) and tells whether a required field is filled; the form reader
// combines them over a list of fields.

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
#include "KDNCmd.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"

#include <vector>

namespace kdn_dialog_read {

// The value-set name at a position counted from 1; empty outside the list.
CATUnicodeString NameAt(KDNDataSourceContainer* pContainer, int iPosition) {
  const CATListValCATUnicodeString& Names = pContainer->GetValueSetNames();
  return (iPosition >= 1 && iPosition <= Names.Size()) ? Names[iPosition] : CATUnicodeString();
}

// The value-set name of a shown text: the name at the first equal display
// name, else the text itself.
CATUnicodeString NameOfDisplay(KDNDataSourceContainer* pContainer, const CATUnicodeString& usText) {
  const CATListValCATUnicodeString& DisplayNames = pContainer->GetValueSetDisplayNames();
  for (int i = 1; i <= DisplayNames.Size(); ++i)
    if (DisplayNames[i] == usText) return NameAt(pContainer, i);
  return usText;
}

// The value-set name a list line stands for (a field that is not required
// has an empty first line, which stands for no value).
CATUnicodeString NameOfLine(KDNDataSourceContainer* pContainer, int iLine, bool bRequired) {
  if (bRequired) return NameAt(pContainer, iLine + 1);
  return iLine > 0 ? NameAt(pContainer, iLine) : CATUnicodeString();
}

template <class List>
std::vector<int> SelectedLines(const List* pList) {
  std::vector<int> Lines(static_cast<size_t>(pList->GetSelectCount()));
  if (!Lines.empty()) pList->GetSelect(Lines.data(), static_cast<int>(Lines.size()));
  return Lines;
}

}  // namespace kdn_dialog_read

using namespace kdn_dialog_read;

HRESULT KDNDialogUtil::UpdateValueFromWidget(KDNDialogElementContainer* pDialogElementContainer,
                                             unsigned char* pbRequiredAttrsFilled, CATUnicodeString* pusFirstUnfilled,
                                             unsigned char bKeepPreviousValue) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::UpdateValueFromWidget");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  const CATUnicodeString& usType = pField->GetWidgetType();
  unsigned char bFilled = FALSE;
  if (usType == "SingleLineEditor") {
    KDN_CHECK_HR(GetSingleLineEditorAttrValue(pField, &bFilled, bKeepPreviousValue), "GetSingleLineEditorAttrValue");
  } else if (usType == "Date") {
    KDN_CHECK_HR(GetDateEditorAttrValue(pField, &bFilled), "KDNDialogUtil::GetDateEditorAttrValue");
  } else if (usType == "MultiLineEditor") {
    KDN_CHECK_HR(GetMultiLineEditorAttrValues(pField, &bFilled), "KDNDialogUtil::GetMultiLineEditorAttrValues");
  } else if (usType == "ComboBox" || usType == "ComboBoxDate") {
    KDN_CHECK_HR(GetComboBoxAttrValue(pField, &bFilled), "KDNDialogUtil::GetComboBoxAttrValue");
  } else if (usType == "SingleCheckBox") {
    KDN_CHECK_HR(GetSingleCheckBoxAttrValue(pField, &bFilled), "KDNDialogUtil::GetSingleCheckBoxAttrValue");
  } else if (usType == "CheckBoxes") {
    KDN_CHECK_HR(GetCheckBoxesAttrValues(pField, &bFilled), "KDNDialogUtil::GetCheckBoxesAttrValues");
  } else if (usType == "RadioButtons") {
    KDN_CHECK_HR(GetRadioButtonsAttrValue(pField, &bFilled), "KDNDialogUtil::GetRadioButtonsAttrValue");
  } else if (usType == "SingleSelectorList") {
    KDN_CHECK_HR(GetSingleSelectorListAttrValue(pField, &bFilled), "KDNDialogUtil::GetSingleSelectorListAttrValue");
  } else if (usType == "MultiSelectorList") {
    KDN_CHECK_HR(GetMultiSelectorListAttrValues(pField, &bFilled), "KDNDialogUtil::GetMultiSelectorListAttrValues");
  } else if (usType == "NameValueList") {
    KDN_CHECK_HR(GetNameValueListAttrValues(pField, &bFilled), "KDNDialogUtil::GetNameValueListAttrValues");
  } else {
    return S_OK;
  }
  if (!bFilled) {
    if (pbRequiredAttrsFilled) *pbRequiredAttrsFilled = FALSE;
    if (pusFirstUnfilled && *pusFirstUnfilled == "") *pusFirstUnfilled = pField->GetDisplayName();
  }
  return S_OK;
}

HRESULT KDNDialogUtil::UpdateValuesFromWidgets(const CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                               unsigned char* pbRequiredAttrsFilled, CATUnicodeString* pusFirstUnfilled,
                                               unsigned char bKeepPreviousValue) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::UpdateValuesFromWidgets");
  KDN_CHECK_ASSERT(pListOfDialogElements);
  unsigned char bAllFilled = TRUE;
  for (int i = 1; i <= pListOfDialogElements->Size(); ++i) {
    KDNDialogElementContainer* pDialogElementContainer = (*pListOfDialogElements)[i];
    KDN_CHECK_ASSERT(pDialogElementContainer);
    KDN_CHECK_HR(UpdateValueFromWidget(pDialogElementContainer, &bAllFilled, pusFirstUnfilled, bKeepPreviousValue),
                 "UpdateValueFromWidget");
  }
  if (pbRequiredAttrsFilled) *pbRequiredAttrsFilled = bAllFilled;
  return S_OK;
}

void KDNDialogUtil::PromptRequiredAttributeNotSet(const CATUnicodeString& usAttrName, const char* iFile, int iLine) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::PromptRequiredAttributeNotSet");
  CATError* pWarning = KDNMessageUtil::RequiredAttributeNotSetWarning(usAttrName);
  KDNCmd::PromptCaughtError(pWarning, iFile, iLine);
  if (pWarning) pWarning->Release();
}

HRESULT KDNDialogUtil::GetSingleLineEditorAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                    unsigned char* pbRequiredAttrsFilled,
                                                    unsigned char bKeepPreviousValue) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetSingleLineEditorAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgEditor* pDialogEditor = dynamic_cast<CATDlgEditor*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogEditor != NULL);
  const CATUnicodeString usText = pDialogEditor->GetText();
  const unsigned char bFilled = (pDialogElementContainer->GetRequired() &&
                                 (usText == "" || usText == KDNSchemaUtil::RequiredDialogAttrInvalidValue()))
                                    ? FALSE
                                    : TRUE;
  KDN_CHECK_HR(pDialogElementContainer->SetValue(usText, FALSE, bKeepPreviousValue), "SetValue");
  *pbRequiredAttrsFilled = bFilled;
  return S_OK;
}

HRESULT KDNDialogUtil::GetMultiLineEditorAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                                    unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetMultiLineEditorAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgEditor* pDialogEditor = dynamic_cast<CATDlgEditor*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogEditor != NULL);
  CATListValCATUnicodeString Lines;
  for (int i = 0; i < pDialogEditor->GetLineCount(); ++i) {
    CATUnicodeString usLine;
    pDialogEditor->GetLine(usLine, i);
    Lines.Append(usLine);
  }
  const unsigned char bFilled = (pDialogElementContainer->GetRequired() && Lines.Size() == 0) ? FALSE : TRUE;
  KDN_CHECK_HR(pDialogElementContainer->SetValueSet(Lines, FALSE), "SetValueSet");
  *pbRequiredAttrsFilled = bFilled;
  return S_OK;
}

HRESULT KDNDialogUtil::GetComboBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                            unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetComboBoxAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgCombo* pDialogComboBox = dynamic_cast<CATDlgCombo*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogComboBox != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  const bool bRequired = pDialogElementContainer->GetRequired() ? true : false;
  CATUnicodeString usText = pDialogComboBox->GetField();
  if (usText == "" && bRequired) {
    // The selected line as the value: mapped to its name like a shown text;
    // no selected line is no value.
    const int iLine = GetSelect("KDNDialogUtil::GetComboBoxAttrValue", pDialogComboBox);
    if (iLine >= 0) pDialogComboBox->GetLine(usText, iLine);
  }
  CATUnicodeString usValue = usText;
  if (usText != "" || !bRequired) {
    KDN_CHECK_ASSERT(pDataSourceContainer);
    const int lenDisplayNames = pDataSourceContainer->GetValueSetDisplayNames().Size();
    const int lenNames = pDataSourceContainer->GetValueSetNames().Size();
    KDN_CHECK_ASSERT(lenDisplayNames == lenNames);
    usValue = NameOfDisplay(pDataSourceContainer, usText);
  }
  const unsigned char bFilled =
      (bRequired && (usValue == "" || usValue == KDNSchemaUtil::RequiredDialogAttrInvalidValue())) ? FALSE : TRUE;
  KDN_CHECK_HR(pDialogElementContainer->SetValue(usValue, FALSE, FALSE), "SetValue");
  *pbRequiredAttrsFilled = bFilled;
  return S_OK;
}

HRESULT KDNDialogUtil::GetSingleCheckBoxAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                  unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetSingleCheckBoxAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgCheckButton* pDialogCheckBox = dynamic_cast<CATDlgCheckButton*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pDialogCheckBox != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const CATUnicodeString usWord = pDialogCheckBox->GetState() == CATDlgCheck ? "true" : "false";
  CATUnicodeString usValue;
  const CATListValCATUnicodeString& Words = pDataSourceContainer->GetBooleanValues();
  for (int i = 1; i <= Words.Size(); ++i)
    if (Words[i] == usWord) {
      usValue = NameAt(pDataSourceContainer, i);
      break;
    }
  KDN_CHECK_HR(pDialogElementContainer->SetValue(usValue, FALSE, FALSE), "SetValue");
  *pbRequiredAttrsFilled = TRUE;
  return S_OK;
}

HRESULT KDNDialogUtil::GetCheckBoxesAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                               unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetCheckBoxesAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgFrame* pFrame = dynamic_cast<CATDlgFrame*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pFrame != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  CATListValCATUnicodeString Values;
  for (int i = 1; i <= pFrame->GetChildCount(); ++i) {
    CATDlgCheckButton* pCheckBox = dynamic_cast<CATDlgCheckButton*>(pFrame->GetChildFromChildNumber(i));
    KDN_CHECK_ASSERT(pCheckBox);
    if (pCheckBox->GetState() == CATDlgCheck) Values.Append(NameAt(pDataSourceContainer, i));
  }
  KDN_CHECK_HR(pDialogElementContainer->SetValueSet(Values, FALSE), "SetValueSet");
  *pbRequiredAttrsFilled = TRUE;
  return S_OK;
}

HRESULT KDNDialogUtil::GetRadioButtonsAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetRadioButtonsAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgFrame* pFrame = dynamic_cast<CATDlgFrame*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pFrame != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  CATUnicodeString usValue;
  for (int i = 1; i <= pFrame->GetChildCount(); ++i) {
    CATDlgRadioButton* pButton = dynamic_cast<CATDlgRadioButton*>(pFrame->GetChildFromChildNumber(i));
    if (pButton && pButton->GetState() == CATDlgCheck) {
      usValue = NameAt(pDataSourceContainer, i);
      break;
    }
  }
  KDN_CHECK_HR(pDialogElementContainer->SetValue(usValue, FALSE, FALSE), "SetValue");
  *pbRequiredAttrsFilled = TRUE;
  return S_OK;
}

HRESULT KDNDialogUtil::GetRadioButtonsAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetRadioButtonsAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pusValue != NULL);
  unsigned char bFilled = TRUE;
  KDN_CHECK_HR(GetRadioButtonsAttrValue(pDialogElementContainer, &bFilled), "GetRadioButtonsAttrValue");
  *pusValue = pDialogElementContainer->GetValue();
  return S_OK;
}

HRESULT KDNDialogUtil::GetSingleSelectorListAttrValue(KDNDialogElementContainer* pDialogElementContainer,
                                                      unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetSingleSelectorListAttrValue");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgSelectorList* pSingleSelectorList =
      dynamic_cast<CATDlgSelectorList*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pSingleSelectorList != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const std::vector<int> Lines = SelectedLines(pSingleSelectorList);
  CATUnicodeString usValue;
  if (!Lines.empty())
    usValue = NameOfLine(pDataSourceContainer, Lines[0], pDialogElementContainer->GetRequired() ? true : false);
  KDN_CHECK_HR(pDialogElementContainer->SetValue(usValue, FALSE, FALSE), "SetValue");
  *pbRequiredAttrsFilled = TRUE;
  return S_OK;
}

HRESULT KDNDialogUtil::GetMultiSelectorListAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                                      unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetMultiSelectorListAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgSelectorList* pMultiSelectorList =
      dynamic_cast<CATDlgSelectorList*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pMultiSelectorList != NULL);
  KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  const bool bRequired = pDialogElementContainer->GetRequired() ? true : false;
  CATListValCATUnicodeString Values;
  for (int iLine : SelectedLines(pMultiSelectorList)) {
    if (!bRequired && iLine == 0) continue;
    Values.Append(NameOfLine(pDataSourceContainer, iLine, bRequired));
  }
  KDN_CHECK_HR(pDialogElementContainer->SetValueSet(Values, FALSE), "SetValueSet");
  *pbRequiredAttrsFilled = TRUE;
  return S_OK;
}

HRESULT KDNDialogUtil::GetNameValueListAttrValues(KDNDialogElementContainer* pDialogElementContainer,
                                                  unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::GetNameValueListAttrValues");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  CATDlgMultiList* pMultiList = dynamic_cast<CATDlgMultiList*>(pDialogElementContainer->GetDialogElement());
  KDN_CHECK_ASSERT(pMultiList != NULL);
  CATListValCATUnicodeString Names, Values;
  if (pDialogElementContainer->GetMode() == "select") {
    KDNDataSourceContainer* pDataSourceContainer = pDialogElementContainer->GetDataSourceContainer();
    KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
    const CATListValCATUnicodeString& SourceNames = pDataSourceContainer->GetNameValueSetNames();
    const CATListValCATUnicodeString& SourceValues = pDataSourceContainer->GetNameValueSetValues();
    for (int iRow : SelectedLines(pMultiList)) {
      if (iRow + 1 > SourceNames.Size() || iRow + 1 > SourceValues.Size()) continue;
      Names.Append(SourceNames[iRow + 1]);
      Values.Append(SourceValues[iRow + 1]);
    }
  } else {
    if (pMultiList->GetLineCount() == 0 && pDialogElementContainer->GetRequired()) {
      *pbRequiredAttrsFilled = FALSE;
      return S_OK;
    }
    for (int iRow = 0; iRow < pMultiList->GetLineCount(); ++iRow) {
      CATUnicodeString usName, usValue;
      pMultiList->GetColumnItem(0, usName, iRow);
      pMultiList->GetColumnItem(1, usValue, iRow);
      Names.Append(usName);
      Values.Append(usValue);
    }
  }
  pDialogElementContainer->SetNameValueListNames(Names);
  pDialogElementContainer->SetNameValueListValues(Values);
  *pbRequiredAttrsFilled = TRUE;
  return S_OK;
}

int KDNDialogUtil::GetSelect(const CATUnicodeString& usContext, CATDlgCombo* pDlgCombo) {
  if (!pDlgCombo) {
    KDN_TRACE_LINE(usContext, " -> pDlgCombo == NULL, returning !");
    return -9999;
  }
  const int iLine = pDlgCombo->GetSelect();
  KDN_TRACE_LINE("KDNDialogUtil::GetSelect -> context:'", usContext, "' name:'", pDlgCombo->GetName(), "' index:'",
                 iLine, "' from: ", KDNInfoUtil::GetCmdPtrsPathToRoot(pDlgCombo));
  return iLine;
}
