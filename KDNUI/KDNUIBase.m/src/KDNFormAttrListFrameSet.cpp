// The frame of one schema form: fields cleared, set by attribute name or as
// value sets under the duplicate rule, another field list taken over, and
// every field written into its widget again.

#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListFrame.h"
#include "KDNGlobalConstants.h"

namespace {

// Whether the field's tag text holds the tag (anywhere in it).
bool CarriesTag(const KDNDialogElementContainer& iField, const CATUnicodeString& usTag) {
  // SearchSubString gives a position and a negative number for no match, so 0, a tag at the very
  // start of the text, is a hit as well.
  return iField.GetKdnAttrInfo().SearchSubString(usTag) >= 0;
}

// CATIA lists count from 1, and an entry may be null. With two fields of the same name the first
// one wins. The pointer returned carries no reference of its own.
KDNDialogElementContainer* FirstFieldNamed(const CATListPtrKDNDialogElementContainer& Fields,
                                           const CATUnicodeString& usName) {
  for (int i = 1; i <= Fields.Size(); ++i)
    if (Fields[i] && Fields[i]->GetName() == usName) return Fields[i];
  return nullptr;
}

}  // namespace

// The context word "Duplicate" is enough by itself; otherwise the update context decides.
// *phrLookUp is written only when there is an update context to ask, so a caller has to give its
// variable a start value.
unsigned char KDNFormAttrListFrame::IsDuplicateContext(const CATUnicodeString& iContext, HRESULT* phrLookUp) const {
  unsigned char bDuplicate = iContext == "Duplicate" ? TRUE : FALSE;
  if (!m_spIPdmUpdCtx) return bDuplicate;
  CATBaseUnknown_var spSourcePart, spSourceFile, spTargetPart;
  CATBoolean bDelete = FALSE, bSupersede = FALSE;
  const HRESULT hr = m_spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, &spTargetPart, &bDelete,
                                                             &bSupersede);
  if (phrLookUp) *phrLookUp = hr;
  // A failed look-up is traced and the answer falls back to the context word, so it cannot turn a
  // duplicate into an ordinary update.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
    return bDuplicate;
  }
  // A source file makes it a duplicate whatever the word says: with iContext "" and spSourceFile
  // set the result is TRUE.
  return spSourceFile != NULL_var ? TRUE : bDuplicate;
}

HRESULT KDNFormAttrListFrame::ClearAllDialogAttributeValues() {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::ClearAllDialogAttributeValues");
  const int n = m_ListOfDialogElements.Size();
  for (int i = 1; i <= n; ++i) {
    KDNDialogElementContainer* pField = m_ListOfDialogElements[i];
    // Null entries and fields tagged as not to be cleared keep their state.
    if (!pField || CarriesTag(*pField, usKDNATTRINFO_DONOTCLEAR)) continue;
    // One field that refuses the empty value does not stop the others: its error is forgotten, the
    // trace names it, and the loop goes on.
    const HRESULT hr = pField->SetWidgetValueString("");
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("field ", i, " of ", n, " [", pField->GetName(), "] not cleared");
    }
  }
  KDN_RETURN_OK;
}

// Names and values are paired by position. A name without a field is traced and skipped, and a
// widget that refuses its value is traced too, so one bad pair does not hold up the rest.
HRESULT KDNFormAttrListFrame::SetDialogAttributeValues(const CATListValCATUnicodeString& AttrNames,
                                                       const CATListValCATUnicodeString& AttrValues,
                                                       const CATUnicodeString& iContext) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::SetDialogAttributeValues");
  // One index reads both lists below, so their sizes have to agree.
  KDN_CHECK_ASSERT(AttrNames.Size() == AttrValues.Size());
  // Asked once before the loop, so that every pair of this call follows the same rule.
  const unsigned char bDuplicate = IsDuplicateContext(iContext, nullptr);
  for (int i = 1; i <= AttrNames.Size(); ++i) {
    KDNDialogElementContainer* pField = FirstFieldNamed(m_ListOfDialogElements, AttrNames[i]);
    if (!pField) {
      KDN_TRACE("no field [", AttrNames[i], "]");
      continue;
    }
    // In a duplicate a tagged field never receives AttrValues[i]. It is emptied if it holds
    // something, but a field with an automatic name keeps what it has.
    if (bDuplicate && CarriesTag(*pField, usKDNATTRINFO_CLEARATDUPLICATE)) {
      // The copy does not take over the value of the object copied.
      if (pField->GetValue() != "" && !pField->GetAutoName())
        KDN_CHECK_HR_TRACE(pField->SetWidgetValueString(""), "pField->SetWidgetValueString");
      continue;
    }
    KDN_CHECK_HR_TRACE(pField->SetWidgetValueString(AttrValues[i]), "pField->SetWidgetValueString");
  }
  KDN_RETURN_OK;
}

// The counterpart of SetDialogAttributeValues for one field with several values. The duplicate
// rule is the same, except that the automatic name is not looked at.
HRESULT KDNFormAttrListFrame::SetDialogAttributeValueSet(const CATUnicodeString& iAttrName,
                                                         const CATListValCATUnicodeString& iValues,
                                                         const CATUnicodeString& iContext) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::SetDialogAttributeValueSet");
  // Stays E_FAIL when there is no update context, because IsDuplicateContext then leaves it alone;
  // with one it becomes the result of the look-up.
  HRESULT hr = E_FAIL;
  const unsigned char bDuplicate = IsDuplicateContext(iContext, &hr);
  KDNDialogElementContainer* pField = FirstFieldNamed(m_ListOfDialogElements, iAttrName);
  if (!pField) {
    KDN_TRACE("no field [", iAttrName, "]");
    return hr;
  }
  if (bDuplicate && CarriesTag(*pField, usKDNATTRINFO_CLEARATDUPLICATE)) {
    if (pField->GetValueSet().Size() == 0) return hr;
    // The empty list takes the place of iValues, so the copy starts without the values of its
    // source.
    hr = pField->SetValueSet(CATListValCATUnicodeString(), TRUE);
  } else {
    hr = pField->SetValueSet(iValues, TRUE);
  }
  KDN_CHECK_HR(hr, "pField->SetValueSet");
  KDN_RETURN_OK;
}

HRESULT KDNFormAttrListFrame::SetDialogAttributeValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::SetDialogAttributeValues");
  // The frame holds the new fields before it gives back the old ones (the
  // lists may share fields), and compares from now on with their values.
  for (int i = 1; i <= ListOfDialogElements.Size(); ++i)
    if (ListOfDialogElements[i]) ListOfDialogElements[i]->AddRef();
  ReleaseFields();
  // The list holds plain pointers; the references for them were taken in the loop above.
  m_ListOfDialogElements = ListOfDialogElements;
  KDN_CHECK_HR(SaveOriginalDialogValues(m_ListOfDialogElements), "SaveOriginalDialogValues");
  // Runs after the originals are saved, and without a schema form, a tag to leave out or an update
  // context, unlike UpdateDialogAttributeValues.
  KDN_CHECK_HR(KDNDialogUtil::SetAttributesValues(m_ListOfDialogElements, NULL, "", NULL_var),
               "KDNDialogUtil::SetAttributesValues");
  KDN_RETURN_OK;
}

// Writes the fields the frame already holds. The saved original values are not renewed here, so
// later comparisons still start from the earlier ones.
HRESULT KDNFormAttrListFrame::UpdateDialogAttributeValues(const KDNSchemaForm* pSchemaForm,
                                                          const CATUnicodeString& usDoNotUpdateKdnAttrInfo,
                                                          const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_CHECK_HR(KDNDialogUtil::SetAttributesValues(m_ListOfDialogElements, pSchemaForm, usDoNotUpdateKdnAttrInfo,
                                                  spIPdmUpdCtx),
               "KDNDialogUtil::SetAttributesValues");
  KDN_RETURN_OK;
}
