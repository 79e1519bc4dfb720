// The form field: one PDM attribute of a schema-driven form with its widget
// and its value, and the trace helper of the corresponding-part combo.

#include "KDNDialogElementContainer.h"

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgEditor.h"
#include "KDNDataSourceContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

// Keeps one form attribute's value together with the widget that shows it and the settings the
// schema gave it. SetValue and SetValueSet store a new value and, on request, pass it to
// SetWidgetValueString, which picks the setter by widget type and translates stored names into
// what the widget shows. CopyValueFromOtherDlgElemCnt goes the same way but chooses its branch by
// the value-kind flags, so these have to be set before it is called. Frame and widgets are held as
// plain pointers, while the data source container is reference counted.
CATLISTP_DEFINE(KDNDialogElementContainer)

KDNDialogElementContainer::KDNDialogElementContainer()
    : m_bAutoName(FALSE),
      m_bIsSingleValue(FALSE),
      m_bIsValueSet(FALSE),
      m_bIsNameValueList(FALSE),
      m_bIsObjectReference(FALSE),
      m_bIsObjectList(FALSE),
      m_iDialogLinePosition(0),
      m_iVisibleLength(0),
      m_iAllowedLength(0),
      m_bRequired(FALSE),
      m_bDisplayOnly(FALSE),
      m_bUpdateFormIfModified(FALSE),
      m_pParentFrame(nullptr),
      m_pDialogElement(nullptr),
      m_pAdditionalPushButton(nullptr),
      m_pDataSourceContainer(nullptr),
      m_pAttrsBaseDialogForInputCallback(nullptr) {}

KDNDialogElementContainer::KDNDialogElementContainer(const KDNDialogElementContainer& iOther)
    : CATBaseUnknown(), m_pDataSourceContainer(nullptr) {
  // The container pointer has to be null before this call: SetDataSourceContainer releases
  // whatever it finds there, and an uninitialised pointer would be taken for a held reference.
  CopyMembers(iOther);
}

KDNDialogElementContainer& KDNDialogElementContainer::operator=(const KDNDialogElementContainer& iOther) {
  if (this != &iOther) CopyMembers(iOther);
  return *this;
}

KDNDialogElementContainer::~KDNDialogElementContainer() {
  m_Values.RemoveAll();
  m_NameValueListNames.RemoveAll();
  m_ColumnTitles.RemoveAll();
  // Gives back this field's reference on the shared container. The widget pointers below are
  // merely cleared, since the field does not delete its widgets.
  SetDataSourceContainer(nullptr);
  m_pParentFrame = nullptr;
  m_pDialogElement = nullptr;
  m_pAdditionalPushButton = nullptr;
  m_pAttrsBaseDialogForInputCallback = nullptr;
}

void KDNDialogElementContainer::SetDataSourceContainer(KDNDataSourceContainer* pContainer) {
  // Fields and their copies share the container: each holds a reference, so
  // the last one to go frees it.
  if (pContainer) pContainer->AddRef();
  // The old reference goes after the new one is taken, so setting the container already held
  // cannot bring its count to zero in between.
  if (m_pDataSourceContainer) m_pDataSourceContainer->Release();
  m_pDataSourceContainer = pContainer;
}

void KDNDialogElementContainer::CopyMembers(const KDNDialogElementContainer& iOther) {
  m_usWidgetType = iOther.m_usWidgetType;
  m_usMode = iOther.m_usMode;
  m_usName = iOther.m_usName;
  m_usEmbeddedObjAttr = iOther.m_usEmbeddedObjAttr;
  m_usEmbeddedAttribute = iOther.m_usEmbeddedAttribute;
  m_usDisplayName = iOther.m_usDisplayName;
  m_usEntryAllowed = iOther.m_usEntryAllowed;
  m_usDataSourceName = iOther.m_usDataSourceName;
  m_bAutoName = iOther.m_bAutoName;
  m_usValue = iOther.m_usValue;
  m_Values = iOther.m_Values;
  m_NameValueListNames = iOther.m_NameValueListNames;
  m_ColumnTitles = iOther.m_ColumnTitles;
  m_usPreviousValue = iOther.m_usPreviousValue;
  m_bIsSingleValue = iOther.m_bIsSingleValue;
  m_bIsValueSet = iOther.m_bIsValueSet;
  m_bIsNameValueList = iOther.m_bIsNameValueList;
  m_bIsObjectReference = iOther.m_bIsObjectReference;
  m_bIsObjectList = iOther.m_bIsObjectList;
  m_iDialogLinePosition = iOther.m_iDialogLinePosition;
  m_iVisibleLength = iOther.m_iVisibleLength;
  m_iAllowedLength = iOther.m_iAllowedLength;
  m_bRequired = iOther.m_bRequired;
  m_bDisplayOnly = iOther.m_bDisplayOnly;
  m_usKdnAttrInfo = iOther.m_usKdnAttrInfo;
  m_bUpdateFormIfModified = iOther.m_bUpdateFormIfModified;
  // Plain pointer copies: original and copy refer to the same frame and widgets, so a value set
  // through either one changes the same widget.
  m_pParentFrame = iOther.m_pParentFrame;
  m_pDialogElement = iOther.m_pDialogElement;
  m_pAdditionalPushButton = iOther.m_pAdditionalPushButton;
  // Goes through the setter rather than a plain assignment, because the copy needs a reference of
  // its own to release in its destructor.
  SetDataSourceContainer(iOther.m_pDataSourceContainer);
  m_pAttrsBaseDialogForInputCallback = iOther.m_pAttrsBaseDialogForInputCallback;
}

int KDNDialogElementContainer::operator==(const KDNDialogElementContainer& iOther) const {
  // Equality means the same attribute name; fields with different values, modes or widgets still
  // compare equal.
  return m_usName == iOther.m_usName ? 1 : 0;
}

int KDNDialogElementContainer::operator!=(const KDNDialogElementContainer& iOther) const {
  return *this == iOther ? 0 : 1;
}

unsigned char KDNDialogElementContainer::IsPasswordField() const {
  // Either the name or the attribute info marks a password, so a password attribute under another
  // name is recognised once its info has been set.
  return (m_usName == "KDNLoginPassword" || m_usName == "Password" || m_usKdnAttrInfo == "LoginPassword") ? TRUE
                                                                                                           : FALSE;
}

CATUnicodeString KDNDialogElementContainer::TraceableValue(const CATUnicodeString& usValue) const {
  if (!IsPasswordField()) return usValue;
  // Traces go through this text so that a password does not end up in them: "secret" becomes
  // "<hidden>, length 6".
  CATUnicodeString usHidden("<hidden>, length ");
  usHidden.Append(CATUnicodeString(std::to_string(usValue.GetLengthInChar()).c_str()));
  return usHidden;
}

HRESULT KDNDialogElementContainer::SetValue(const CATUnicodeString& usValue, unsigned char bSetWidgetValue,
                                            unsigned char bKeepPreviousValue) {
  KDN_DEBUG_SCOPE("KDNDialogElementContainer::SetValue");
  KDN_TRACE("old value:'", TraceableValue(m_usValue), "' new value:'", TraceableValue(usValue), "'");
  // Has to run before m_usValue is overwritten. Going from "A" to "B", the previous value becomes
  // "A" if it is to be kept; otherwise it becomes "B", and the field looks unmodified.
  m_usPreviousValue = bKeepPreviousValue ? m_usValue : usValue;
  m_usValue = usValue;
  // The value is already stored at this point, so a widget that refuses it makes the call fail but
  // does not restore the old value.
  if (bSetWidgetValue) KDN_CHECK_HR(SetWidgetValueString(usValue), "SetWidgetValueString");
  return S_OK;
}

HRESULT KDNDialogElementContainer::SetValueSet(const CATListValCATUnicodeString& Values,
                                               unsigned char bSetWidgetValue) {
  KDN_DEBUG_SCOPE("KDNDialogElementContainer::SetValueSet");
  m_Values = Values;
  if (!bSetWidgetValue) return S_OK;
  // The widget takes one string, so the list is joined with line breaks. SetWidgetValueString also
  // stores that joined text in m_usValue; without bSetWidgetValue, m_usValue keeps what it had.
  CATUnicodeString usJoined;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(Values, "\n", &usJoined), "KDNStringUtil::ConvertListToString");
  KDN_CHECK_HR(SetWidgetValueString(usJoined), "SetWidgetValueString");
  return S_OK;
}

namespace kdn_dialog_field {

// The boolean word a value-set name of the field's boolean data source
// stands for ("true" or "false"); the value itself otherwise.
CATUnicodeString BooleanWordOfDataSourceName(const KDNDialogElementContainer& iField,
                                             const CATUnicodeString& usValue) {
  KDNDataSourceContainer* pContainer = iField.GetDataSourceContainer();
  if (!pContainer || !pContainer->IsBooleanValueSet()) return usValue;
  const CATListValCATUnicodeString& Names = pContainer->GetValueSetNames();
  const CATListValCATUnicodeString& Words = pContainer->GetBooleanValues();
  // CATIA lists count from 1, and the shorter list ends the search. With the names "Yes", "No" and
  // the words "true", "false", the value "No" matches at 2 and gives "false"; "Maybe" matches
  // nothing and comes back unchanged.
  for (int i = 1; i <= Names.Size() && i <= Words.Size(); ++i)
    if (Names[i] == usValue) return Words[i];
  return usValue;
}

}  // namespace kdn_dialog_field

using kdn_dialog_field::BooleanWordOfDataSourceName;

HRESULT KDNDialogElementContainer::SetWidgetValueString(const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNDialogElementContainer::SetWidgetValueString");
  KDN_TRACE("Setting value [", TraceableValue(usValue), "] to widget [", m_usName, "] [", m_usDisplayName, "]");
  // Stored before the widget is looked at, so the field holds the new value even when one of the
  // checks below fails.
  m_usValue = usValue;
  if (m_usWidgetType == "SingleLineEditor" || m_usWidgetType == "Date" || m_usWidgetType == "MultiLineEditor") {
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(m_pDialogElement);
    KDN_CHECK_ASSERT(pEditor != NULL);
    KDNUserInterfaceUtil::SetDlgEditorText(usValue, pEditor, 0);
    return S_OK;
  }
  if (m_usWidgetType == "ComboBox" || m_usWidgetType == "ComboBoxDate") {
    CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(m_pDialogElement);
    KDN_CHECK_ASSERT(pCombo != NULL);
    bool bMatched = false;
    // The field stores the internal name while the combo shows the display name. With name "rel"
    // shown as "Released", the value "rel" puts "Released" in the combo. The lists are read by the
    // same index, hence the check for equal size.
    if (m_pDataSourceContainer && m_pDataSourceContainer->IsValueSet()) {
      const CATListValCATUnicodeString& Names = m_pDataSourceContainer->GetValueSetNames();
      const CATListValCATUnicodeString& DisplayNames = m_pDataSourceContainer->GetValueSetDisplayNames();
      KDN_CHECK_ASSERT(Names.Size() == DisplayNames.Size());
      for (int i = 1; i <= Names.Size(); ++i)
        if (Names[i] == usValue) {
          pCombo->SetField(DisplayNames[i]);
          bMatched = true;
        }
    }
    if (!bMatched) {
      // Entry permission changes the trace and nothing else: a value outside the value set is
      // shown as it stands in both cases, so that existing data stays visible.
      if (m_usEntryAllowed == "true")
        KDN_TRACE("entryAllowed==true -> setting value to internal string [", usValue, "]");
      else
        KDN_TRACE("entryAllowed==false -> setting value to internal string [", usValue, "] in spite of 'false' value !");
      pCombo->SetField(usValue);
    }
    return S_OK;
  }
  if (m_usWidgetType == "SingleCheckBox") {
    CATDlgCheckButton* pCheckButton = dynamic_cast<CATDlgCheckButton*>(m_pDialogElement);
    KDN_CHECK_ASSERT(pCheckButton != NULL);
    // A name of the boolean data source is its word: the reader stores names.
    const CATUnicodeString usWord = BooleanWordOfDataSourceName(*this, usValue);
    // A nonzero Compare is taken as a match here, the opposite of strcmp. The ticked words are
    // tested first, then the unticked ones, among which an empty value counts as unticked.
    if (usWord == "+" || usWord == "1" || usWord.Compare("true") != 0) {
      pCheckButton->SetState(CATDlgCheck, 0);
      return S_OK;
    }
    if (usWord == "" || usWord == "-" || usWord == "0" || usWord.Compare("false") != 0) {
      pCheckButton->SetState(CATDlgUncheck, 0);
      return S_OK;
    }
    // Any other word leaves the box in its present state and fails, although m_usValue already
    // holds the word.
    KDN_TRACE("'", usValue, "' is not valid for a check box, not setting any value.");
    KDN_RETURN_FAIL;
  }
  KDN_TRACE("unknown widget type [", m_usWidgetType, "]");
  KDN_RETURN_FAIL;
}

CATUnicodeString KDNDialogElementContainer::GetPreviousValue(unsigned char bReset) {
  // Copied out first because the reset overwrites the member. After a kept change from "A" to "B",
  // a call with bReset returns "A" and the next call returns "B".
  const CATUnicodeString usPrevious = m_usPreviousValue;
  if (bReset) m_usPreviousValue = m_usValue;
  return usPrevious;
}

HRESULT KDNDialogElementContainer::CopyValueFromOtherDlgElemCnt(const KDNDialogElementContainer& DialogElementContainer,
                                                                unsigned char bSetWidgetValue) {
  KDN_DEBUG_SCOPE("KDNDialogElementContainer::CopyValueFromOtherDlgElemCnt");
  KDN_TRACE("field '", m_usName, "'");
  // This field's own flags choose the branch, and the other field has to be of the same kind.
  // Passing FALSE for the previous value makes the copied value the new starting point, not a
  // change by the user.
  if (m_bIsSingleValue) {
    KDN_CHECK_ASSERT(DialogElementContainer.IsSingleValue());
    KDN_CHECK_HR(SetValue(DialogElementContainer.GetValue(), bSetWidgetValue, FALSE), "SetValue");
    return S_OK;
  }
  if (m_bIsValueSet) {
    KDN_CHECK_ASSERT(DialogElementContainer.IsValueSet());
    const CATListValCATUnicodeString Values = DialogElementContainer.GetValueSet();
    KDN_CHECK_HR(SetValueSet(Values, bSetWidgetValue), "SetValueSet");
    return S_OK;
  }
  if (m_bIsNameValueList) {
    KDN_CHECK_ASSERT(DialogElementContainer.IsNameValueList());
    // Names and values are parallel lists and are replaced together. This branch updates the
    // stored lists and leaves the widget alone.
    m_NameValueListNames = DialogElementContainer.GetNameValueListNames();
    m_Values = DialogElementContainer.GetNameValueListValues();
    return S_OK;
  }
  // Reached by object references, object lists and fields without a value kind, such as
  // separators.
  KDN_TRACE("value type not supported !");
  KDN_RETURN_FAIL;
}

HRESULT KDNDialogElementContainer::GetCorrespondingSchemaAttributePtr(KDNSchemaAttribute** ppSchemaAttribute) const {
  KDN_DEBUG_SCOPE("KDNDialogElementContainer::GetCorrespondingSchemaAttributePtr");
  KDN_CHECK_ASSERT(ppSchemaAttribute != NULL);
  // The lookup goes by the attribute name, so the field has to be named before this is called.
  KDN_CHECK_HR(KDNSchemaUtil::GetAttributePtr(m_usName, ppSchemaAttribute, TRUE), "KDNSchemaUtil::GetAttributePtr");
  return S_OK;
}

void KDNDialogUtil::LogDlgComboIfCorrespondingPart(const CATCommand* pWidget, const CATUnicodeString& usMessage) {
  if (!pWidget) return;
  CATUnicodeString usWidgetName;
  // The schema setting names the one widget worth tracing. Without it, or with an empty name,
  // nothing is written.
  if (!KDNSchemaUtil::SettingExists("CorrespondingPartWidgetName", &usWidgetName, TRUE) || usWidgetName == "") return;
  if (CATUnicodeString(pWidget->GetName().CastToCharPtr()) != usWidgetName) return;
  KDN_TRACE_LINE("CorrespondingPart ", KDNInfoUtil::GetCmdPtrsPathToRoot(pWidget), " '", usMessage, "'");
}
