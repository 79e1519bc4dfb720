// The widgets of a form field: label, value widget and required marker in
// the field's row of its parent frame's grid, filled from the shown node,
// the preset value or the field's data source.

#include "CATDlgCheckButton.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATMsgCatalog.h"
#include "KDNDataSourceContainer.h"
#include "KDNDataSourceUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDialogUtilWidgetHelpers.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

CATListValCATUnicodeString KDNDialogUtil::s_EditableAttributeNames;

namespace kdn_dialog_widgets {

CATString WidgetName(const CATUnicodeString& usName) { return CATString(usName.ConvertToChar()); }

CATDlgLabel* CreateLabel(KDNDialogElementContainer* pField) {
  // The label reads the display name; its widget name keeps a blank after it,
  // so that a label reading the attribute's own name is not named as its
  // field is.
  CATDlgLabel* pLabel =
      new CATDlgLabel(pField->GetParentFrame(), WidgetName(pField->GetDisplayName() + " "), 0x40000);
  pLabel->SetTitle(pField->GetDisplayName());
  pLabel->SetGridConstraints(pField->GetDialogLinePosition(), 0, 1, 1, CATGRID_RIGHT);
  return pLabel;
}

void CreateRequiredMarker(KDNDialogElementContainer* pField) {
  CATDlgLabel* pMarker = new CATDlgLabel(pField->GetParentFrame(), " * ", 0);
  pMarker->SetGridConstraints(pField->GetDialogLinePosition(), 2, 1, 1, CATGRID_4SIDES);
}

CATUnicodeString EffectiveMode(const KDNDialogElementContainer* pField) {
  const CATListValCATUnicodeString& Names = KDNDialogUtil::GetEditableAttributeNames();
  if (Names.Size() == 0) return pField->GetMode();
  for (int i = 1; i <= Names.Size(); ++i)
    if (Names[i] == pField->GetName()) return "update";
  return "output";
}

HRESULT LookUpDataSource(const KDNDialogElementContainer* pField, const CATUnicodeString& usAttrName,
                         const KDNSchemaForm* pSchemaForm, DataSourceHold& oContainer) {
  KDNDataSourceContainer* pDataSourceContainer = nullptr;
  KDN_CHECK_HR(KDNDataSourceUtil::GetDataSourceInformation(pField->GetDataSourceName(), &pDataSourceContainer,
                                                           usAttrName, nullptr, FALSE, nullptr, nullptr, pSchemaForm,
                                                           KDNIPdmUpdCtx_var(), FALSE),
               "GetDataSourceInformation");
  KDN_CHECK_ASSERT(pDataSourceContainer != NULL);
  oContainer.Take(pDataSourceContainer);
  return S_OK;
}

// With the trace-values flag: the mode, name, display name and value written.
void TraceValueWritten(bool bTraceValues, const KDNDialogElementContainer* pField, const CATUnicodeString& usMode,
                       const CATUnicodeString& usValue) {
  if (!bTraceValues) return;
  KDN_TRACE_LINE("mode:", usMode, " name:", pField->GetName(), " display name:", pField->GetDisplayName(), " value:'",
                 pField->TraceableValue(usValue), "'");
}

}  // namespace kdn_dialog_widgets

using namespace kdn_dialog_widgets;

void KDNDialogUtil::SetEditableAttributeNames(const CATListValCATUnicodeString& Names) {
  s_EditableAttributeNames.RemoveAll();
  for (int i = 1; i <= Names.Size(); ++i) s_EditableAttributeNames.Append(Names[i]);
}

void KDNDialogUtil::ClearEditableAttributeNames() { s_EditableAttributeNames.RemoveAll(); }

HRESULT KDNDialogUtil::GetGeneralDisplayNameForDialog(const CATUnicodeString& usGeneralKey,
                                                      CATUnicodeString* pusDisplayName) {
  KDN_CHECK_ASSERT(pusDisplayName != NULL);
  *pusDisplayName = "";
  if (usGeneralKey == "") return S_OK;
  *pusDisplayName = CATMsgCatalog::BuildMessage("KDNSchemaDisplayNames", usGeneralKey, nullptr, 0, "");
  return S_OK;
}

HRESULT KDNDialogUtil::CreateSingleLineEditor(KDNDialogElementContainer* pDialogElementContainer,
                                              const CATBaseUnknown_var& spNode, const CATUnicodeString& usPresetValue,
                                              unsigned char bTraceValues) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateSingleLineEditor");
  KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  const CATUnicodeString usName = pField->GetName();
  CreateLabel(pField);
  const CATUnicodeString usMode = EffectiveMode(pField);
  CATDlgStyle Style = CATDlgEdtReadOnly;
  const bool bPassword = usMode == "update" && usName == "KDNLoginPassword";
  if (bPassword)
    Style = CATDlgEdtPassword;
  else if (usMode == "update")
    Style = 0;
  CATDlgEditor* pEditor = new CATDlgEditor(pField->GetParentFrame(), WidgetName(usName), Style);
  if (bPassword) pEditor->SetInputCallback(&KDNDialogUtil::PasswordInputCallback, pEditor);
  if (usName == "KDNLoginUser") {
    CATUnicodeString usUser;
    KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE);
    if (usUser != "") {
      KDNUserInterfaceUtil::SetDlgEditorText(usUser, pEditor, 0);
      TraceValueWritten(bTraceValues, pField, usMode, usUser);
    }
  }
  if (pField->GetVisibleLength() == -1) {
    pEditor->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_4SIDES);
  } else {
    pEditor->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_CONSTANT);
    pEditor->SetVisibleTextWidth(pField->GetVisibleLength() + 1);
  }
  pField->SetDialogElement(pEditor);
  if (pField->GetRequired()) CreateRequiredMarker(pField);

  if (spNode != NULL_var) {
    KDNINodeAttributes_var spINodeAttributes(spNode);
    KDN_CHECK_VAR(spINodeAttributes);
    if (bTraceValues) KDN_TRACE_LINE("node:", KDNTraceUtil::GetNodeString(spNode, 0, 1, 0, 1));
    CATUnicodeString usValue;
    const HRESULT hr = spINodeAttributes->GetStringAttributeValue(usName, &usValue, FALSE, FALSE);
    if (SUCCEEDED(hr)) {
      KDNUserInterfaceUtil::SetDlgEditorText(usValue, pEditor, 0);
      pField->SetValue(usValue, FALSE, FALSE);
      TraceValueWritten(bTraceValues, pField, usMode, usValue);
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("could not retrieve attribute '", usName, "'");
    }
    KDNStringAttr* pStringAttr = nullptr;
    const HRESULT hrAttr = spINodeAttributes->GetStringAttributePtr(usName, &pStringAttr);
    if (SUCCEEDED(hrAttr) && pStringAttr) {
      unsigned char bIsObjectReference = FALSE;
      KDN_CHECK_HR(pStringAttr->IsObjectReference(&bIsObjectReference), "pStringAttr->IsObjectReference");
      KDN_TRACE("'", usName, bIsObjectReference ? "' is an object reference." : "' is not an object reference.");
    } else {
      KDNErrorUtil::ForgetError(hrAttr);
    }
    return S_OK;
  }
  if (pField->GetDataSourceName() == "") {
    if (usPresetValue != "") {
      KDNUserInterfaceUtil::SetDlgEditorText(usPresetValue, pEditor, 0);
      pField->SetValue(usPresetValue, FALSE, FALSE);
      TraceValueWritten(bTraceValues, pField, usMode, usPresetValue);
    }
    return S_OK;
  }
  DataSourceHold Container;
  KDN_CHECK_HR(LookUpDataSource(pField, usName, nullptr, Container), "GetDataSourceInformation");
  if (Container->IsSingleValue()) {
    KDNUserInterfaceUtil::SetDlgEditorText(Container->GetSingleValueDisplay(), pEditor, 0);
    pField->SetValue(Container->GetSingleValueDisplay(), FALSE, FALSE);
    TraceValueWritten(bTraceValues, pField, usMode, Container->GetSingleValueDisplay());
    pField->SetDataSourceContainer(Container.Get());
    return S_OK;
  }
  if (!Container->IsContextCopy())
    KDN_RETURN_ERROR(KDNMessageUtil::WrongDataSourceTypeForSingleLineEditor(pField->GetDataSourceName()));
  // A context copy takes the value of the node selected in the PDM tree.
  KDNIRepNode_var spIRepNodeSelected;
  const HRESULT hrSelected = KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNodeSelected);
  if (FAILED(hrSelected)) {
    KDNErrorUtil::ForgetError(hrSelected);
    KDN_TRACE("KDNUserInterfaceUtil::GetSelectedRepNode failed -> ", "cannot set context copy attribute value !");
    pField->SetDataSourceContainer(Container.Get());
    return S_OK;
  }
  KDN_CHECK_VAR(spIRepNodeSelected);
  CATUnicodeString usValue;
  KDN_CHECK_HR(spIRepNodeSelected->GetPdmNodeAttributeValue(pField->GetDataSourceName(), &usValue),
               "GetPdmNodeAttributeValue");
  KDNUserInterfaceUtil::SetDlgEditorText(usValue, pEditor, 0);
  pField->SetValue(usValue, FALSE, FALSE);
  TraceValueWritten(bTraceValues, pField, usMode, usValue);
  pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}

HRESULT KDNDialogUtil::CreateMultiLineEditor(KDNDialogElementContainer* pDialogElementContainer,
                                             const CATBaseUnknown_var& spNode, const KDNSchemaFormAttr* pFormAttr) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateMultiLineEditor");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  const CATUnicodeString usName = pField->GetName();
  CreateLabel(pField);
  const CATUnicodeString usMode = EffectiveMode(pField);
  const CATDlgStyle Style = usMode == "update" ? CATDlgEdtMultiline : (CATDlgEdtMultiline | CATDlgEdtReadOnly);
  CATDlgEditor* pEditor = new CATDlgEditor(pField->GetParentFrame(), WidgetName(usName), Style);
  if (pField->GetVisibleLength() == -1) {
    pEditor->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_LEFT | CATGRID_RIGHT);
  } else {
    pEditor->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_CONSTANT);
    pEditor->SetVisibleTextWidth(pField->GetVisibleLength());
  }
  if (pField->GetRequired()) CreateRequiredMarker(pField);

  DataSourceHold Container;
  if (spNode != NULL_var) {
    KDNINodeAttributes_var spINodeAttributes(spNode);
    KDN_CHECK_VAR(spINodeAttributes);
    KDNSimpleListAttr* pSimpleListAttr = nullptr;
    const HRESULT hr = spINodeAttributes->GetSimpleListAttributePtr(usName, &pSimpleListAttr);
    if (SUCCEEDED(hr) && pSimpleListAttr) {
      CATListValCATUnicodeString Values;
      KDN_CHECK_HR(pSimpleListAttr->GetValues(&Values), "pSimpleListAttr->GetValues");
      for (int i = 1; i <= Values.Size(); ++i) pEditor->SetLine(Values[i], i - 1);
      pField->SetValueSet(Values, FALSE);
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("could not retrieve attribute '", usName, "'");
    }
  } else if (pField->GetDataSourceName() != "") {
    KDN_CHECK_HR(LookUpDataSource(pField, usName, nullptr, Container), "GetDataSourceInformation");
    if (Container->IsSingleValue()) {
      pEditor->SetLine(Container->GetSingleValueDisplay(), -1);
      pEditor->SetVisibleTextHeight(2);
      pField->SetValue(Container->GetSingleValueDisplay(), FALSE, FALSE);
    } else if (Container->IsValueSet()) {
      const CATListValCATUnicodeString& DisplayNames = Container->GetValueSetDisplayNames();
      for (int i = 1; i <= DisplayNames.Size(); ++i) pEditor->SetLine(DisplayNames[i], -1);
      if (DisplayNames.Size() > 0) pEditor->SetVisibleTextHeight(DisplayNames.Size() + 2);
      pField->SetValueSet(DisplayNames, FALSE);
    } else {
      KDN_RETURN_FAIL;
    }
  }
  if (pFormAttr && pFormAttr->GetSimpleListAttrPtr()) {
    CATListValCATUnicodeString Values;
    KDN_CHECK_HR(pFormAttr->GetSimpleListAttrPtr()->GetValues(&Values), "pSimpleListAttr->GetValues");
    for (int i = 1; i <= Values.Size(); ++i) pEditor->SetLine(Values[i], i - 1);
    pField->SetValueSet(Values, FALSE);
  }
  pField->SetDialogElement(pEditor);
  if (Container.Get()) pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}

namespace kdn_dialog_widgets {

// The steps the choice widgets share: the data source (of the kinds the
// widget accepts; other kinds are a plain failure with nothing made) and
// the label.
HRESULT StartChoiceWidget(KDNDialogElementContainer* pField, const CATUnicodeString& usAttrName,
                          const KDNSchemaForm* pSchemaForm, bool bValueSet, bool bBooleanValueSet,
                          DataSourceHold& oContainer) {
  KDN_CHECK_HR(LookUpDataSource(pField, usAttrName, pSchemaForm, oContainer), "GetDataSourceInformation");
  const bool bAccepted = (bValueSet && oContainer->IsValueSet()) || (bBooleanValueSet && oContainer->IsBooleanValueSet());
  if (!bAccepted) return E_FAIL;
  CreateLabel(pField);
  return S_OK;
}

// The frame of a group of buttons, in column 1 of the field's row.
CATDlgFrame* CreateButtonFrame(KDNDialogElementContainer* pField) {
  CATDlgFrame* pFrame = new CATDlgFrame(pField->GetParentFrame(), WidgetName(pField->GetName()), 0x40001);
  pFrame->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_4SIDES);
  return pFrame;
}

}  // namespace kdn_dialog_widgets

HRESULT KDNDialogUtil::CreateSingleCheckBox(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateSingleCheckBox");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  DataSourceHold Container;
  KDN_CHECK_HR(LookUpDataSource(pField, "", nullptr, Container), "GetDataSourceInformation");
  if (!Container->IsBooleanValueSet()) {
    KDN_TRACE("pDataSourceContainer->IsBooleanValueSet() != TRUE Mode =", pField->GetMode(),
              " DisplayName=", pField->GetDisplayName(), " DataSourceName=", pField->GetDataSourceName());
    KDN_RETURN_FAIL;
  }
  CreateLabel(pField);
  CATDlgCheckButton* pCheckButton = new CATDlgCheckButton(pField->GetParentFrame(), CATString(""), 0);
  pCheckButton->SetResourceID(WidgetName(pField->GetName()));
  pCheckButton->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_LEFT);
  if (pField->GetMode() == "output") pCheckButton->SetSensitivity(CATDlgDisable);
  pField->SetDialogElement(pCheckButton);
  pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}

HRESULT KDNDialogUtil::CreateCheckBoxes(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateCheckBoxes");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  DataSourceHold Container;
  const HRESULT hr = StartChoiceWidget(pField, pField->GetName(), nullptr, true, false, Container);
  if (hr == E_FAIL) KDN_RETURN_FAIL;
  KDN_CHECK_HR(hr, "GetDataSourceInformation");
  CATDlgFrame* pFrame = CreateButtonFrame(pField);
  const CATListValCATUnicodeString& Items = Container->GetValueSetDisplayNames();
  for (int i = 1; i <= Items.Size(); ++i) {
    CATDlgCheckButton* pButton = new CATDlgCheckButton(pFrame, WidgetName(Items[i]), 0);
    pButton->SetGridConstraints(i, 0, 1, 1, CATGRID_4SIDES);
    if (i == 1 && pField->GetRequired()) pButton->SetState(CATDlgCheck, 1);
    if (pField->GetMode() == "output") pButton->SetSensitivity(CATDlgDisable);
  }
  pField->SetDialogElement(pFrame);
  pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}

HRESULT KDNDialogUtil::CreateRadioButtons(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateRadioButtons");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  DataSourceHold Container;
  const HRESULT hr = StartChoiceWidget(pField, pField->GetName(), nullptr, true, true, Container);
  if (hr == E_FAIL) KDN_RETURN_FAIL;
  KDN_CHECK_HR(hr, "GetDataSourceInformation");
  CATDlgFrame* pFrame = CreateButtonFrame(pField);
  const CATListValCATUnicodeString& Items = Container->GetValueSetDisplayNames();
  for (int i = 1; i <= Items.Size(); ++i) {
    CATDlgRadioButton* pButton = new CATDlgRadioButton(pFrame, WidgetName(Items[i]), 0);
    pButton->SetGridConstraints(i, 0, 1, 1, CATGRID_4SIDES);
    if (i == 1) {
      pButton->SetState(CATDlgCheck, 1);
      pField->SetValue(Items[i], FALSE, FALSE);
    }
    if (pField->GetMode() == "output") pButton->SetSensitivity(CATDlgDisable);
  }
  pField->SetDialogElement(pFrame);
  pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}

namespace kdn_dialog_widgets {

HRESULT CreateSelectorList(const KDNSchemaForm* pSchemaForm, KDNDialogElementContainer* pField, bool bMultiple) {
  DataSourceHold Container;
  const HRESULT hr = StartChoiceWidget(pField, pField->GetName(), pSchemaForm, true, !bMultiple, Container);
  if (hr == E_FAIL) return E_FAIL;
  KDN_CHECK_HR(hr, "GetDataSourceInformation");
  CATDlgSelectorList* pList = new CATDlgSelectorList(pField->GetParentFrame(), WidgetName(pField->GetName()),
                                                     bMultiple ? CATDlgLstMultisel : 0);
  pList->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_4SIDES);
  pList->SetVisibleTextWidth(pField->GetVisibleLength());
  int iLine = 0;
  if (!pField->GetRequired()) pList->SetLine("", iLine++, CATDlgDataAdd);
  const CATListValCATUnicodeString& Items = Container->GetValueSetDisplayNames();
  for (int i = 1; i <= Items.Size(); ++i) pList->SetLine(Items[i], iLine++, CATDlgDataAdd);
  pList->SetVisibleTextHeight(iLine + 2);
  if (!bMultiple) {
    const int First = 0;
    pList->SetSelect(&First, 1, 1);
  }
  if (pField->GetRequired()) CreateRequiredMarker(pField);
  if (pField->GetMode() == "output") pList->SetSensitivity(CATDlgDisable);
  pField->SetDialogElement(pList);
  pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}

}  // namespace kdn_dialog_widgets

HRESULT KDNDialogUtil::CreateSingleSelectorList(const KDNSchemaForm* pSchemaForm,
                                                KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateSingleSelectorList");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  return CreateSelectorList(pSchemaForm, pDialogElementContainer, false);
}

HRESULT KDNDialogUtil::CreateMultiSelectorList(const KDNSchemaForm* pSchemaForm,
                                               KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateMultiSelectorList");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  return CreateSelectorList(pSchemaForm, pDialogElementContainer, true);
}

HRESULT KDNDialogUtil::CreateNameValueList(KDNDialogElementContainer* pDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::CreateNameValueList");
  KDN_CHECK_ASSERT(pDialogElementContainer);
  KDNDialogElementContainer* pField = pDialogElementContainer;
  CreateLabel(pField);
  const bool bSelect = pField->GetMode() == "select";
  CATDlgMultiList* pList =
      new CATDlgMultiList(pField->GetParentFrame(), WidgetName(pField->GetName()), bSelect ? 0xc0000 : 0x80000);
  // The field holds its list before the column titles are looked up; the
  // list's columns exist once they have their titles, so the column
  // settings follow the titles.
  pField->SetDialogElement(pList);
  CATUnicodeString Titles[2];
  const char* const Keys[2] = {"NameValueListColumnNameTitle", "NameValueListColumnValueTitle"};
  for (int i = 0; i < 2; ++i) {
    KDN_CHECK_HR(GetGeneralDisplayNameForDialog(Keys[i], &Titles[i]), "GetGeneralDisplayNameForDialog");
    if (Titles[i] == "") Titles[i] = Keys[i];
  }
  CATListValCATUnicodeString ColumnTitles;
  ColumnTitles.Append(Titles[0]);
  ColumnTitles.Append(Titles[1]);
  pField->SetColumnTitles(ColumnTitles);
  pList->SetColumnTitles(2, Titles);
  if (bSelect) {
    pList->SetColumnEditable(0, 0);
    pList->SetColumnEditable(1, 0);
  } else if (EffectiveMode(pField) == "update") {
    pList->SetColumnEditable(0, 1);
    pList->SetColumnEditable(1, 1);
  } else {
    pList->SetSensitivity(CATDlgDisable);
  }
  pList->SetGridConstraints(pField->GetDialogLinePosition(), 1, 1, 1, CATGRID_4SIDES);
  pList->SetVisibleTextWidth(pField->GetVisibleLength());
  for (int i = 0; i < 2; ++i) {
    pList->SetColumnTextWidth(i, (pField->GetVisibleLength() - 1) / 2);
    pList->SetColumnVisibility(i, 2);
  }
  if (pField->GetDataSourceName() == "") return S_OK;
  DataSourceHold Container;
  KDN_CHECK_HR(LookUpDataSource(pField, pField->GetName(), nullptr, Container), "GetDataSourceInformation");
  const CATListValCATUnicodeString& Names = Container->GetNameValueSetDisplayNames();
  const CATListValCATUnicodeString& Values = Container->GetNameValueSetDisplayValues();
  if (!Container->IsNameValueSet() || Names.Size() != Values.Size()) KDN_RETURN_FAIL;
  for (int i = 1; i <= Names.Size(); ++i) {
    pList->SetColumnItem(0, Names[i], -1, CATDlgDataAdd);
    pList->SetColumnItem(1, Values[i], -1, CATDlgDataAdd);
  }
  pList->SetVisibleLineCount(Names.Size() + 2);
  pField->SetDataSourceContainer(Container.Get());
  return S_OK;
}
