#ifndef KDNDialogElementContainer_h
#define KDNDialogElementContainer_h
// A form field: one PDM attribute shown in a schema-driven form. It records
// which attribute it stands for, how the schema wants it shown (widget type,
// mode, label, lengths, grid row), the widget that shows it, and its value in
// one of three shapes: a single value (Value), a value set (the value list)
// or a name-value list (NameValueListNames beside the value list).
//
// The field owns its strings and lists. Of its pointers it owns none but a
// reference to its data-source container, which the field and its copies
// share: the widgets belong to the dialog's widget tree, the dialog to
// whoever made it. A copy refers to the same widgets.
// Equality compares the attribute name only.
//
// The login password field (name "KDNLoginPassword" or "Password", or the
// program-info role "LoginPassword") never shows its value in a trace.
//
// Main (dialog) thread only. Results follow the internal-error convention
// (KDNErrorUtil.h).

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATUnicodeString.h"

class CATDialog;
class CATDlgFrame;
class CATDlgPushButton;
class KDNAttrsBaseDialog;
class KDNDataSourceContainer;
class KDNSchemaAttribute;

class KDNDialogElementContainer : public CATBaseUnknown {
 public:
  KDNDialogElementContainer();
  KDNDialogElementContainer(const KDNDialogElementContainer& iOther);
  KDNDialogElementContainer& operator=(const KDNDialogElementContainer& iOther);
  ~KDNDialogElementContainer() override;

  // 1 when the attribute names are equal, else 0.
  int operator==(const KDNDialogElementContainer& iOther) const;
  int operator!=(const KDNDialogElementContainer& iOther) const;

  const CATUnicodeString& GetWidgetType() const { return m_usWidgetType; }
  void SetWidgetType(const CATUnicodeString& usValue) { m_usWidgetType = usValue; }
  const CATUnicodeString& GetMode() const { return m_usMode; }
  void SetMode(const CATUnicodeString& usValue) { m_usMode = usValue; }
  const CATUnicodeString& GetName() const { return m_usName; }
  void SetName(const CATUnicodeString& usValue) { m_usName = usValue; }
  const CATUnicodeString& GetEmbeddedObjAttr() const { return m_usEmbeddedObjAttr; }
  void SetEmbeddedObjAttr(const CATUnicodeString& usValue) { m_usEmbeddedObjAttr = usValue; }
  const CATUnicodeString& GetEmbeddedAttribute() const { return m_usEmbeddedAttribute; }
  void SetEmbeddedAttribute(const CATUnicodeString& usValue) { m_usEmbeddedAttribute = usValue; }
  const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  void SetDisplayName(const CATUnicodeString& usValue) { m_usDisplayName = usValue; }
  const CATUnicodeString& GetEntryAllowed() const { return m_usEntryAllowed; }
  void SetEntryAllowed(const CATUnicodeString& usValue) { m_usEntryAllowed = usValue; }
  const CATUnicodeString& GetDataSourceName() const { return m_usDataSourceName; }
  void SetDataSourceName(const CATUnicodeString& usValue) { m_usDataSourceName = usValue; }
  unsigned char GetAutoName() const { return m_bAutoName; }
  void SetAutoName(unsigned char bValue) { m_bAutoName = bValue; }

  // ---- the value ----
  const CATUnicodeString& GetValue() const { return m_usValue; }
  // The single value. PreviousValue becomes the old value with
  // bKeepPreviousValue, else the new one. With bSetWidgetValue the value is
  // also written into the widget (SetWidgetValueString); a failure there is
  // returned, the new value kept.
  HRESULT SetValue(const CATUnicodeString& usValue, unsigned char bSetWidgetValue,
                   unsigned char bKeepPreviousValue);
  // The value list. With bSetWidgetValue the values joined by "\n" are
  // written into the widget (and become Value).
  HRESULT SetValueSet(const CATListValCATUnicodeString& Values, unsigned char bSetWidgetValue);
  const CATListValCATUnicodeString& GetValueSet() const { return m_Values; }
  // Value becomes the text, which is written into the widget by widget type:
  // editors ("SingleLineEditor", "Date", "MultiLineEditor") take it as their
  // text; combo boxes show the display name of a matching value-set name, or
  // the text itself; a single check box takes "+", "1", "true" (any letter
  // case), a value-set name of its boolean data source standing for "true",
  // and the opposite words for unchecked. A word a check box cannot take and
  // any other widget type fail without an error object.
  HRESULT SetWidgetValueString(const CATUnicodeString& usValue);
  // PreviousValue; with bReset it becomes Value afterwards.
  CATUnicodeString GetPreviousValue(unsigned char bReset);
  // Copies the value of a field of the same shape (single value, value set:
  // through SetValue / SetValueSet with bSetWidgetValue; name-value list:
  // the two lists, never the widget). A field of another shape is an
  // assertion error; a field of no shape fails without an error object.
  HRESULT CopyValueFromOtherDlgElemCnt(const KDNDialogElementContainer& iOther, unsigned char bSetWidgetValue);

  const CATListValCATUnicodeString& GetNameValueListNames() const { return m_NameValueListNames; }
  void SetNameValueListNames(const CATListValCATUnicodeString& Names) { m_NameValueListNames = Names; }
  const CATListValCATUnicodeString& GetNameValueListValues() const { return m_Values; }
  void SetNameValueListValues(const CATListValCATUnicodeString& Values) { m_Values = Values; }
  const CATListValCATUnicodeString& GetColumnTitles() const { return m_ColumnTitles; }
  void SetColumnTitles(const CATListValCATUnicodeString& Titles) { m_ColumnTitles = Titles; }

  // ---- the shape ----
  unsigned char IsSingleValue() const { return m_bIsSingleValue; }
  void SetIsSingleValue(unsigned char bValue) { m_bIsSingleValue = bValue; }
  unsigned char IsValueSet() const { return m_bIsValueSet; }
  void SetIsValueSet(unsigned char bValue) { m_bIsValueSet = bValue; }
  unsigned char IsNameValueList() const { return m_bIsNameValueList; }
  void SetIsNameValueList(unsigned char bValue) { m_bIsNameValueList = bValue; }
  unsigned char IsObjectReference() const { return m_bIsObjectReference; }
  void SetIsObjectReference(unsigned char bValue) { m_bIsObjectReference = bValue; }
  unsigned char IsObjectList() const { return m_bIsObjectList; }
  void SetIsObjectList(unsigned char bValue) { m_bIsObjectList = bValue; }

  // ---- the layout ----
  int GetDialogLinePosition() const { return m_iDialogLinePosition; }
  void SetDialogLinePosition(int iValue) { m_iDialogLinePosition = iValue; }
  int GetVisibleLength() const { return m_iVisibleLength; }
  int GetAllowedLength() const { return m_iAllowedLength; }
  void SetVisibleAndAllowedLength(int iVisibleLength, int iAllowedLength) {
    m_iVisibleLength = iVisibleLength;
    m_iAllowedLength = iAllowedLength;
  }
  unsigned char GetRequired() const { return m_bRequired; }
  void SetRequired(unsigned char bValue) { m_bRequired = bValue; }
  unsigned char GetDisplayOnly() const { return m_bDisplayOnly; }
  unsigned char GetDisplayOnly() { return m_bDisplayOnly; }
  void SetDisplayOnly(unsigned char bValue) { m_bDisplayOnly = bValue; }
  const CATUnicodeString& GetKdnAttrInfo() const { return m_usKdnAttrInfo; }
  void SetKdnAttrInfo(const CATUnicodeString& usValue) { m_usKdnAttrInfo = usValue; }
  unsigned char GetUpdateFormIfModified() const { return m_bUpdateFormIfModified; }
  void SetUpdateFormIfModified(unsigned char bValue) { m_bUpdateFormIfModified = bValue; }

  // ---- the widgets and helpers (none owned) ----
  CATDlgFrame* GetParentFrame() const { return m_pParentFrame; }
  void SetParentFrame(CATDlgFrame* pFrame) { m_pParentFrame = pFrame; }
  CATDialog* GetDialogElement() const { return m_pDialogElement; }
  void SetDialogElement(CATDialog* pDialogElement) { m_pDialogElement = pDialogElement; }
  CATDlgPushButton* GetAdditionalPushButton() const { return m_pAdditionalPushButton; }
  void SetAdditionalPushButton(CATDlgPushButton* pPushButton) { m_pAdditionalPushButton = pPushButton; }
  unsigned char HasAdditionalPushButton() const { return m_pAdditionalPushButton ? 1 : 0; }
  KDNDataSourceContainer* GetDataSourceContainer() const { return m_pDataSourceContainer; }
  // The field and its copies each hold a reference to the container.
  void SetDataSourceContainer(KDNDataSourceContainer* pContainer);
  KDNAttrsBaseDialog* GetAttrsBaseDialogForInputCallback() const { return m_pAttrsBaseDialogForInputCallback; }
  void SetAttrsBaseDialogForInputCallback(KDNAttrsBaseDialog* pDialog) { m_pAttrsBaseDialogForInputCallback = pDialog; }

  // The schema's attribute definition named Name.
  HRESULT GetCorrespondingSchemaAttributePtr(KDNSchemaAttribute** ppSchemaAttribute) const;

  // Whether the field holds the login password (its value is never traced).
  unsigned char IsPasswordField() const;
  // The value as a trace may show it: "<hidden>" and the length for the
  // password field, else the value.
  CATUnicodeString TraceableValue(const CATUnicodeString& usValue) const;

 private:
  void CopyMembers(const KDNDialogElementContainer& iOther);

  CATUnicodeString m_usWidgetType;
  CATUnicodeString m_usMode;
  CATUnicodeString m_usName;
  CATUnicodeString m_usEmbeddedObjAttr;
  CATUnicodeString m_usEmbeddedAttribute;
  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usEntryAllowed;
  CATUnicodeString m_usDataSourceName;
  unsigned char m_bAutoName;
  CATUnicodeString m_usValue;
  CATListValCATUnicodeString m_Values;
  CATListValCATUnicodeString m_NameValueListNames;
  CATListValCATUnicodeString m_ColumnTitles;
  CATUnicodeString m_usPreviousValue;
  unsigned char m_bIsSingleValue;
  unsigned char m_bIsValueSet;
  unsigned char m_bIsNameValueList;
  unsigned char m_bIsObjectReference;
  unsigned char m_bIsObjectList;
  int m_iDialogLinePosition;
  int m_iVisibleLength;
  int m_iAllowedLength;
  unsigned char m_bRequired;
  unsigned char m_bDisplayOnly;
  CATUnicodeString m_usKdnAttrInfo;
  unsigned char m_bUpdateFormIfModified;
  CATDlgFrame* m_pParentFrame;
  CATDialog* m_pDialogElement;
  CATDlgPushButton* m_pAdditionalPushButton;
  KDNDataSourceContainer* m_pDataSourceContainer;
  KDNAttrsBaseDialog* m_pAttrsBaseDialogForInputCallback;
};

#endif
