// Value cells, attribute rows of value cells and pairs of cells.

#include "KDNMultiValueStrAttr.h"


#include "CATDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The decimal text of a number ("%d"); FALSE when it cannot be formatted.
bool MultiValueDecimal(int iValue, CATUnicodeString* pusText) {
  CATUnicodeString usText;
  if (usText.BuildFromNum(iValue, "%d") <= 0) return false;
  *pusText = usText;
  return true;
}

// Holds a widget for its cell or row; lets it go with a request for its end
// (nothing more when the widget's dialog ended it already).
template <class Widget>
void MultiValueLetGo(Widget*& pWidget) {
  if (!pWidget) return;
  pWidget->RequestDelayedDestruction();
  pWidget->Release();
  pWidget = nullptr;
}

}  // namespace

// ---- the cell ----

KDNCatDlgEditorContainer::KDNCatDlgEditorContainer(CATDlgEditor* pDlgEditor, CATDlgLabel* pDlgLabel)
    : m_pDlgEditor(pDlgEditor), m_pDlgLabel(pDlgLabel) {
  KDN_DEBUG_SCOPE("KDNCatDlgEditorContainer::KDNCatDlgEditorContainer");
  KDN_TRACE("");
  if (m_pDlgEditor) m_pDlgEditor->AddRef();
  if (m_pDlgLabel) m_pDlgLabel->AddRef();
}

KDNCatDlgEditorContainer::~KDNCatDlgEditorContainer() {
  MultiValueLetGo(m_pDlgEditor);
  MultiValueLetGo(m_pDlgLabel);
}

HRESULT KDNCatDlgEditorContainer::GetValue(CATUnicodeString* pusValue) const {
  KDN_DEBUG_SCOPE("KDNCatDlgEditorContainer::GetValue");
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDN_CHECK_ASSERT(m_pDlgEditor != NULL);
  *pusValue = m_pDlgEditor->GetText();
  KDN_TRACE("retrieved value '", *pusValue, "'");
  KDN_RETURN_OK;
}

HRESULT KDNCatDlgEditorContainer::GetValueAsInt(int* piValue) const {
  KDN_DEBUG_SCOPE("KDNCatDlgEditorContainer::GetValueAsInt");
  KDN_CHECK_ASSERT(piValue != NULL);
  CATUnicodeString usText;
  KDN_CHECK_HR(GetValue(&usText), "GetValue");
  if (usText.GetLengthInChar() == 0)
    KDN_RETURN_ERROR(KDNMessageUtil::EmptyValueNotAllowed(KDN_MESSAGE_TYPE_INFORMATION));
  // The text read with "%d", then only in its canonical form: 12 and -7,
  // not 012, +5, 3x or a text with blanks around it.
  if (usText.ConvertToNum(piValue, "%d") <= 0) {
    KDN_TRACE("converting '", usText, "' to int not successful!");
    KDN_RETURN_ERROR(KDNMessageUtil::ValueNotValidUseInteger(usText, KDN_MESSAGE_TYPE_INFORMATION));
  }
  CATUnicodeString usCanonical;
  if (MultiValueDecimal(*piValue, &usCanonical) && usCanonical != usText) {
    KDN_TRACE("the value '", usText, "' is not in a valid integer format!");
    KDN_RETURN_ERROR(KDNMessageUtil::ValueNotValidUseInteger(usText, KDN_MESSAGE_TYPE_INFORMATION));
  }
  KDN_RETURN_OK;
}

HRESULT KDNCatDlgEditorContainer::SetValue(const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNCatDlgEditorContainer::SetValue");
  KDN_CHECK_ASSERT(m_pDlgEditor != NULL);
  KDN_TRACE("changing value from '", m_pDlgEditor->GetText(), "' to '", usValue, "'");
  KDNUserInterfaceUtil::SetDlgEditorText(usValue, m_pDlgEditor, 0);
  KDN_RETURN_OK;
}

HRESULT KDNCatDlgEditorContainer::SetValueAsInt(int iValue) {
  KDN_DEBUG_SCOPE("KDNCatDlgEditorContainer::SetValueAsInt");
  CATUnicodeString usText;
  KDN_CHECK_ASSERT(MultiValueDecimal(iValue, &usText));
  KDN_CHECK_HR(SetValue(usText), "SetValue");
  KDN_RETURN_OK;
}

CATUnicodeString KDNCatDlgEditorContainer::ToString() const {
  return m_pDlgEditor ? m_pDlgEditor->GetText() : CATUnicodeString("<null>");
}

int KDNCatDlgEditorContainer::operator==(const KDNCatDlgEditorContainer& iOther) const {
  return m_pDlgEditor != nullptr && m_pDlgEditor == iOther.m_pDlgEditor;
}

// ---- the row ----

KDNMultiValueStrAttr::KDNMultiValueStrAttr(CATDialog* pParentDialog, const CATUnicodeString& usAttrName,
                                           const CATUnicodeString& usAttrNlsString, int iAttrIndex)
    : m_pParentDialog(pParentDialog), m_AttrName(usAttrName), m_AttrNlsString(usAttrNlsString), m_AttrIndex(iAttrIndex) {
  KDN_DEBUG_SCOPE("KDNMultiValueStrAttr::KDNMultiValueStrAttr");
  KDN_TRACE("'", m_AttrName, "' / '", m_AttrNlsString, "'");
}

KDNMultiValueStrAttr::~KDNMultiValueStrAttr() {
  MultiValueLetGo(m_pAttrNameLabel);
  for (int i = 1; i <= m_StringValueWidgetPtrList.Size(); i++) delete m_StringValueWidgetPtrList[i];
  m_StringValueWidgetPtrList.RemoveAll();
  m_pParentDialog = nullptr;
}

HRESULT KDNMultiValueStrAttr::Build(int iNumberOfAttrValues) {
  KDN_DEBUG_SCOPE("KDNMultiValueStrAttr::Build");
  m_pAttrNameLabel = new CATDlgLabel(m_pParentDialog, "TextLine1LabelId", 0);
  KDN_CHECK_ASSERT(m_pAttrNameLabel != NULL);
  m_pAttrNameLabel->AddRef();
  m_pAttrNameLabel->SetGridConstraints(m_AttrIndex, 0, 1, 1, CATGRID_4SIDES);
  m_pAttrNameLabel->SetTitle(m_AttrNlsString);
  for (int k = 1; k <= iNumberOfAttrValues; k++) {
    CATUnicodeString usNumber;
    KDN_CHECK_ASSERT(MultiValueDecimal(k, &usNumber));
    CATDlgLabel* pLabel = new CATDlgLabel(m_pParentDialog, (m_AttrName + "_Label_" + usNumber).ConvertToChar(), 0);
    KDN_CHECK_ASSERT(pLabel != NULL);
    pLabel->SetGridConstraints(m_AttrIndex, 2 * k - 1, 1, 1, CATGRID_4SIDES);
    pLabel->SetTitle("---");
    pLabel->SetVisibility(CATDlgHide);
    CATDlgEditor* pEditor = new CATDlgEditor(m_pParentDialog, (m_AttrName + "_Editor_" + usNumber).ConvertToChar(), 0);
    KDN_CHECK_ASSERT(pEditor != NULL);
    pEditor->SetGridConstraints(m_AttrIndex, 2 * k, 1, 1, CATGRID_4SIDES);
    m_StringValueWidgetPtrList.Append(new KDNCatDlgEditorContainer(pEditor, pLabel));
  }
  if (iNumberOfAttrValues < 0 || m_StringValueWidgetPtrList.Size() != iNumberOfAttrValues) {
    KDN_TRACE("m_StringValueWidgetPtrList.Size (", m_StringValueWidgetPtrList.Size(), ") != NumberOfAttrValues (",
              iNumberOfAttrValues, ") !");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNMultiValueStrAttr::GetWidgetPtrList(CATListPtrKDNCatDlgEditorContainer* pList) const {
  KDN_CHECK_ASSERT(pList != NULL);
  pList->RemoveAll();
  for (int i = 1; i <= m_StringValueWidgetPtrList.Size(); i++) pList->Append(m_StringValueWidgetPtrList[i]);
  KDN_RETURN_OK;
}

HRESULT KDNMultiValueStrAttr::GetValues(CATListValCATUnicodeString* pValues) const {
  KDN_DEBUG_SCOPE("KDNMultiValueStrAttr::GetValues");
  KDN_CHECK_ASSERT(pValues != NULL);
  pValues->RemoveAll();
  for (int i = 1; i <= m_StringValueWidgetPtrList.Size(); i++) {
    CATUnicodeString usValue;
    KDN_CHECK_HR(m_StringValueWidgetPtrList[i]->GetValue(&usValue), "GetValue");
    pValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

HRESULT KDNMultiValueStrAttr::SetValues(const CATListValCATUnicodeString& Values) {
  KDN_DEBUG_SCOPE("KDNMultiValueStrAttr::SetValues");
  const int iCells = m_StringValueWidgetPtrList.Size(), iValues = Values.Size();
  const int iMin = iCells < iValues ? iCells : iValues;
  if (iCells != iValues) {
    KDN_TRACE("sizes not equal (this:", iCells, ", other:", iValues, ") -> MinSize:", iMin);
    KDN_TRACE("other list:");
    KDNTraceUtil::PrintStringList(Values);
  }
  for (int i = 1; i <= iMin; i++) {
    CATUnicodeString usOldValue;
    KDN_CHECK_HR(m_StringValueWidgetPtrList[i]->GetValue(&usOldValue), "GetValue");
    KDN_CHECK_HR(m_StringValueWidgetPtrList[i]->SetValue(Values[i]), "SetValue");
    KDN_TRACE("value ", i, ": '", usOldValue, "' -> '", Values[i], "'");
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNMultiValueStrAttr::ToString() const {
  CATUnicodeString usText;
  CATTry {
    for (int i = 1; i <= m_StringValueWidgetPtrList.Size(); i++) {
      usText.Append("'");
      usText.Append(m_StringValueWidgetPtrList[i]->ToString());
      usText.Append("'");
      if (i < m_StringValueWidgetPtrList.Size()) usText.Append(" / ");
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    usText = CATUnicodeString();
  }
  CATEndTry;
  return usText;
}

HRESULT KDNMultiValueStrAttr::ToXml(CATUnicodeString* pusXml) const {
  KDN_DEBUG_SCOPE("KDNMultiValueStrAttr::ToXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  *pusXml = CATUnicodeString();
  CATListValCATUnicodeString Values;
  KDN_CHECK_HR(GetValues(&Values), "GetValues");
  CATUnicodeString usXml = "<a name=\"";
  usXml.Append(m_AttrName);
  usXml.Append("\" >");
  for (int i = 1; i <= Values.Size(); i++) {
    usXml.Append("<v>");
    usXml.Append(Values[i]);
    usXml.Append("</v>");
  }
  usXml.Append("</a>");
  *pusXml = usXml;
  KDN_RETURN_OK;
}

int KDNMultiValueStrAttr::operator==(const KDNMultiValueStrAttr& iOther) const {
  return m_pParentDialog != nullptr && m_pParentDialog == iOther.m_pParentDialog;
}

// ---- the pair ----

KDNPairOfKdnDlgEdtCntrPtr::KDNPairOfKdnDlgEdtCntrPtr(KDNCatDlgEditorContainer* pKdnDlgEdtCntr1,
                                                     KDNCatDlgEditorContainer* pKdnDlgEdtCntr2)
    : m_pKdnDlgEdtCntr1(pKdnDlgEdtCntr1), m_pKdnDlgEdtCntr2(pKdnDlgEdtCntr2) {
  KDN_CHECK_ASSERT_THROW(m_pKdnDlgEdtCntr1 != NULL);
  KDN_CHECK_ASSERT_THROW(m_pKdnDlgEdtCntr2 != NULL);
}

KDNCatDlgEditorContainer* KDNPairOfKdnDlgEdtCntrPtr::GetKdnDlgEdtCntr1() const {
  KDN_CHECK_ASSERT_THROW(m_pKdnDlgEdtCntr1 != NULL);
  return m_pKdnDlgEdtCntr1;
}

KDNCatDlgEditorContainer* KDNPairOfKdnDlgEdtCntrPtr::GetKdnDlgEdtCntr2() const {
  KDN_CHECK_ASSERT_THROW(m_pKdnDlgEdtCntr2 != NULL);
  return m_pKdnDlgEdtCntr2;
}
