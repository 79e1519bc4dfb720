// The attribute dialog's corresponding-part and 2D-product fields, its
// dialog XML and the access to single fields.

#include "KDNAttrsDialog.h"

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDataSourceUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialAttrType.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The first field of the form tagged with the text; plain failure when none.
HRESULT FirstTaggedField(KDNFormAttrListCont* pFormAttrListCont, const CATUnicodeString& usTag,
                         KDNDialogElementContainer** ppField) {
  CATListPtrKDNDialogElementContainer Fields;
  // The search can succeed and still find nothing, so an empty list counts as a failure like a
  // failed call. The error is forgotten in both cases, because a form without the tagged field is
  // an ordinary case for the callers.
  const HRESULT hr = pFormAttrListCont->GetSpecialDialogElements(KDN_SPECIALATTR_ATTRINFO, FALSE, &Fields, usTag, FALSE);
  if (FAILED(hr) || Fields.Size() == 0) {
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  // CATIA lists count from 1, so this is the first match; further fields with the same tag are
  // ignored. On failure the output is left untouched, so callers set their pointer to null
  // beforehand.
  KDN_CHECK_ASSERT(Fields[1] != NULL);
  *ppField = Fields[1];
  return S_OK;
}

}  // namespace

// The output is cleared before the search, so a caller that finds no field holds null and not an
// old pointer. The container still belongs to the form, and the caller must not delete it.
HRESULT KDNAttrsDialog::GetCorrespondingPartDlgElemCntPtr(KDNDialogElementContainer** ppDialogElementContainer) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetCorrespondingPartDlgElemCntPtr");
  KDN_CHECK_ASSERT(ppDialogElementContainer != NULL);
  *ppDialogElementContainer = nullptr;
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  return FirstTaggedField(m_pFormAttrListCont, usKDNATTRINFO_CORRESPONDINGPART, ppDialogElementContainer);
}

// Narrows the tagged field down to its combo box. The output is written only on success and not
// cleared on failure, so the caller has to start with a null pointer, as
// SetCorrespondingPartAndTriggerCallback does.
HRESULT KDNAttrsDialog::GetCorrespondingPartComboBoxPtr(CATDlgCombo** ppDlgCombo) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetCorrespondingPartComboBoxPtr");
  KDN_CHECK_ASSERT(ppDlgCombo != NULL);
  KDNDialogElementContainer* pField = nullptr;
  const HRESULT hr = GetCorrespondingPartDlgElemCntPtr(&pField);
  if (FAILED(hr) || !pField) {
    KDN_TRACE("no corresponding-part field");
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  CATDialog* pDialog = pField->GetDialogElement();
  KDN_CHECK_ASSERT(pDialog != NULL);
  const CATUnicodeString& usWidgetType = pField->GetWidgetType();
  // The tag alone does not prove the widget: the field must be one of the two combo types and its
  // dialog object must carry the expected name. The cast then confirms the class. A field that
  // misses one of these ends in E_FAIL, just like a missing field.
  if ((usWidgetType == "ComboBox" || usWidgetType == "ComboBoxDate") &&
      CATUnicodeString(pDialog->GetName().CastToCharPtr()) == "KdnCorrespondingPart") {
    CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pDialog);
    if (pCombo) {
      *ppDlgCombo = pCombo;
      return S_OK;
    }
  }
  return E_FAIL;
}

// The context text goes into the trace only, to tell which caller asked; it has no influence on
// the result.
int KDNAttrsDialog::GetCorrespondingPartSelectedIndex(const CATUnicodeString& usContext) const {
  KDN_TRACE_LINE("KDNAttrsDialog::GetCorrespondingPartSelectedIndex (", usContext, "): ", m_SelectedIndex);
  return m_SelectedIndex;
}

void KDNAttrsDialog::SetCorrespondingPartSelectedIndex(const CATUnicodeString& usContext, int iIndex) {
  KDN_TRACE_LINE("KDNAttrsDialog::SetCorrespondingPartSelectedIndex (", usContext, "): ", m_SelectedIndex, " -> ",
                 iIndex);
  // Any call ends the initial selection, even one that sets the index already held.
  // KDNAuxNodeCreateDialog::Build applies the configured choice only while this flag is set, so a
  // selection made earlier keeps that rule from running.
  m_bInitialCorrespondingPartSelection = false;
  m_SelectedIndex = iIndex;
}

// Computes where each group of entries starts in the corresponding-part combo box: custom action,
// "no part", one entry per creatable part class, query, the entry after the query, then the listed
// parts. Nothing is read from the widget, so this order must match the one in which the combo box
// is filled. Each output pointer may be null if the caller does not need that position.
HRESULT KDNAttrsDialog::GetRelevantIndicesForSelectCorrespondingPart(int* piCustomActionIndex, int* piNoPartIndex,
                                                                     int* piFirstCreateIndex, int* piQueryIndex,
                                                                     int* piAfterQueryIndex,
                                                                     int* piFirstListedPartIndex) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetRelevantIndicesForSelectCorrespondingPart");
  // An auxiliary file or a drawing is offered "no part" in the BOM part
  // structure too, as its form's combo box shows.
  const unsigned char bIsAuxFile = IsForDrawingOrAuxFile();
  // -1 stands for an entry that is not offered. It also serves the arithmetic below: with no "no
  // part" entry, iNoPart + 1 gives 0 and the create entries start at the top.
  int iCustom = -1, iNoPart = -1;
  if (!KDNPdmSessionUtil::UseBomPartStructure() || bIsAuxFile) {
    // The custom action is offered only together with "no part" and pushes it from position 0 to
    // 1.
    if (KDNPdmSessionUtil::CustomCorrespondingPartActionForDuplicate(GetPdmUpdateContextIntf()) != "") {
      iCustom = 0;
      iNoPart = 1;
    } else {
      iNoPart = 0;
    }
  }
  CATListValCATUnicodeString Names, DisplayNames;
  if (m_usInternalClassName != "") {
    unsigned char bIsDefined = FALSE;
    KDNSchemaNode* pSchemaNode = nullptr;
    // A failure here or in the data source does not end the method. It is traced and forgotten,
    // and the empty name list leads to the schema's part classes below.
    HRESULT hr = KDNSchemaUtil::PdmClassIsDefined(m_usInternalClassName, &bIsDefined, &pSchemaNode);
    if (SUCCEEDED(hr) && bIsDefined && pSchemaNode) {
      // Counted with the duplicate check on: a duplicate with a custom action
      // lists its one entry in place of the part classes.
      hr = KDNDataSourceUtil::GetCreateCorrespondingPartValues(pSchemaNode, &Names, &DisplayNames, TRUE,
                                                                GetPdmUpdateContextIntf());
      KDN_CHECK_HR_TRACE(hr, "KDNDataSourceUtil::GetCreateCorrespondingPartValues");
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    } else if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::PdmClassIsDefined");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  // Nothing from the data source (or no file class): the part classes the
  // schema offers for creation with this file class (every part class for
  // none).
  if (Names.Size() == 0) {
    Names.RemoveAll();
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNamesForFileClass(m_usInternalClassName, &Names, "Create"),
                 "KDNSchemaUtil::GetPartClassNamesForFileClass");
  }
  // Must be taken after the fallback, since every position from the query entry on is shifted by
  // this count.
  const int n = Names.Size();
  if (piCustomActionIndex) *piCustomActionIndex = iCustom;
  if (piNoPartIndex) *piNoPartIndex = iNoPart;
  // With a custom action and three part classes: custom 0, no part 1, create 2 to 4, query 5,
  // after query 6, first listed part 7. With neither custom action nor "no part", the same classes
  // give create 0 to 2, query 3, after query 4 and first listed part 5. With no part class at all,
  // the first create index equals the query index, so it does not prove that a create entry
  // exists.
  if (piFirstCreateIndex) *piFirstCreateIndex = iNoPart + 1;
  if (piQueryIndex) *piQueryIndex = iNoPart + 1 + n;
  if (piAfterQueryIndex) *piAfterQueryIndex = iNoPart + 2 + n;
  if (piFirstListedPartIndex) *piFirstListedPartIndex = iNoPart + 3 + n;
  KDN_RETURN_OK;
}

// Reports success without touching the combo box, so SetCorrespondingPartAndTriggerCallback can
// call it after any change of the selection.
HRESULT KDNAttrsDialog::TriggerCorrespondingPartCallbackMethod(CATDlgCombo*) {
  KDN_TRACE_LINE("KDNAttrsDialog::TriggerCorrespondingPartCallbackMethod: nothing to do");
  KDN_RETURN_OK;
}

HRESULT KDNAttrsDialog::Get2DProductCheckButtonPtr(CATDlgCheckButton** ppCheckButton) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::Get2DProductCheckButtonPtr");
  KDN_CHECK_ASSERT(ppCheckButton != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  CATUnicodeString us2DCatPrdAttribute;
  // The attribute's name is only tested for being configured; the field itself is found by its
  // tag. Without 2D products in the session this is a plain E_FAIL, and the output stays as the
  // caller left it.
  if (!KDNPdmSessionUtil::Use2DCatProduct(&us2DCatPrdAttribute) || us2DCatPrdAttribute == "") return E_FAIL;
  KDNDialogElementContainer* pField = nullptr;
  if (FAILED(FirstTaggedField(m_pFormAttrListCont, "2DProduct", &pField))) return E_FAIL;
  KDN_CHECK_ASSERT(pField != NULL);
  CATDialog* pDialog = pField->GetDialogElement();
  KDN_CHECK_ASSERT(pDialog != NULL);
  if (pField->GetWidgetType() != "SingleCheckBox") return E_FAIL;
  CATDlgCheckButton* pButton = dynamic_cast<CATDlgCheckButton*>(pDialog);
  if (!pButton) return E_FAIL;
  *ppCheckButton = pButton;
  KDN_RETURN_OK;
}

HRESULT KDNAttrsDialog::ToXml(CATUnicodeString* pusDialogXmlString) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::ToXml");
  KDN_CHECK_ASSERT(pusDialogXmlString != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  CATUnicodeString usXml;
  KDN_CHECK_HR(m_pFormAttrListCont->ToXml(&usXml, m_usObjectClassName, m_usFormName, FALSE, "", nullptr),
               "m_pFormAttrListCont->ToXml");
  // The part form contributes only when both its class name and its container exist; its XML is
  // appended after that of the object form. The caller's string is assigned after both
  // conversions, so a failure in the second one does not leave half a result.
  if (m_usObjectClassNamePart != "" && m_pFormAttrListContPart) {
    CATUnicodeString usPartXml;
    KDN_CHECK_HR(m_pFormAttrListContPart->ToXml(&usPartXml, m_usObjectClassNamePart, m_usFormName, FALSE, "", nullptr),
                 "m_pFormAttrListContPart->ToXml");
    usXml.Append(usPartXml);
  }
  *pusDialogXmlString = usXml;
  KDN_RETURN_OK;
}

HRESULT KDNAttrsDialog::SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::SetStringAttributeValue");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // Only the object form is searched, and only a single-value field is set.
  const HRESULT hr = KDNUserInterfaceUtil::SetAttributeValue(usAttrName, usValue, m_pFormAttrListCont);
  // The error is forgotten and replaced by a plain E_FAIL, so the caller learns of the failure
  // without an error object left pending.
  if (FAILED(hr)) {
    KDN_TRACE("the value of '", usAttrName, "' could not be set");
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  KDN_RETURN_OK;
}

CATUnicodeString KDNAttrsDialog::GetDialogClassName() const {
  KDN_TRACE_LINE("KDNAttrsDialog::GetDialogClassName: ", m_usDialogClassName);
  return m_usDialogClassName;
}

// Either container may be missing. A failure while printing one is traced only, so the other is
// still printed and the method returns success.
HRESULT KDNAttrsDialog::PrintDlgInfo() {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::PrintDlgInfo");
  KDN_TRACE(GetDialogName().CastToCharPtr(), m_usDialogClassName, m_usFormName, m_usInternalClassName,
            m_usInternalClassName2, m_SelectedIndex);
  if (m_pFormAttrListCont) {
    KDN_TRACE("m_pFormAttrListCont:");
    KDN_CHECK_HR_TRACE(m_pFormAttrListCont->PrintAttributes(), "m_pFormAttrListCont->PrintAttributes");
  }
  if (m_pFormAttrListContPart) {
    KDN_TRACE("m_pFormAttrListContPart:");
    KDN_CHECK_HR_TRACE(m_pFormAttrListContPart->PrintAttributes(), "m_pFormAttrListContPart->PrintAttributes");
  }
  KDN_RETURN_OK;
}
