// The frame of one schema form: its fields handed out, read back from their
// widgets, saved, and compared with the saved copies.

#include "KDNDataSourceContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListFrame.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// A null list counts as empty. DialogIsModified relies on this when it passes an identifying list
// that was not asked for or is not defined.
bool FrameListContains(const CATListValCATUnicodeString* pList, const CATUnicodeString& usText) {
  if (!pList) return false;
  for (int i = 1; i <= pList->Size(); ++i)
    if ((*pList)[i] == usText) return true;
  return false;
}

// The state a check box's value stands for: a name of the field's boolean
// data source stands for its word, any other text for itself; the word then
// converts as a boolean text does. Whether it converts.
bool CheckBoxState(const KDNDialogElementContainer& iField, const CATUnicodeString& usValue, CATBoolean* pbState) {
  CATUnicodeString usWord = usValue;
  KDNDataSourceContainer* pContainer = iField.GetDataSourceContainer();
  // Only a boolean value set has words that belong to its names; otherwise the value itself is
  // converted.
  if (pContainer && pContainer->IsBooleanValueSet()) {
    const CATListValCATUnicodeString& Names = pContainer->GetValueSetNames();
    const CATListValCATUnicodeString& Words = pContainer->GetBooleanValues();
    // Names and words are paired by position, up to the end of the shorter list. With the names
    // Yes, No and the words true, false, the value "No" becomes "false"; a value "false" is no
    // name and stays as it is.
    for (int i = 1; i <= Names.Size() && i <= Words.Size(); ++i)
      if (Names[i] == usValue) {
        usWord = Words[i];
        break;
      }
  }
  // *pbState may be used only when this returns true.
  return SUCCEEDED(KDNStringUtil::ToBoolean(usWord, pbState, FALSE));
}

// Whether every value of the current set occurs in the saved set, and both
// are of one size.
bool SameValueSet(const CATListValCATUnicodeString& Current, const CATListValCATUnicodeString& Saved) {
  // The size test is needed because the loop looks in one direction only: the current set {A}
  // would otherwise pass as equal to the saved {A, B}. Order plays no part, so {A, B} equals {B,
  // A}.
  if (Current.Size() != Saved.Size()) return false;
  for (int i = 1; i <= Current.Size(); ++i)
    if (!FrameListContains(&Saved, Current[i])) return false;
  return true;
}

// The PDM attributes that one mapping setting maps to CATIA: "name|dir|side"
// with the direction empty or "PdmToCad"; any other shape maps nothing.
void AppendMappedAttribute(const CATUnicodeString& usSessionAttrName, CATListValCATUnicodeString* pMapped) {
  if (usSessionAttrName == "") return;
  CATUnicodeString usValue;
  const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(usSessionAttrName, &usValue, FALSE);
  // A setting that is not there or is empty is normal and just maps nothing, so its error is
  // forgotten.
  if (FAILED(hr) || usValue == "") {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  CATListValCATUnicodeString Parts;
  if (FAILED(KDNStringUtil::ConvertStringToList(usValue, "|", &Parts)) || Parts.Size() != 3) return;
  // "PartNo|PdmToCad|x" appends PartNo, and so does an empty middle part; any other direction
  // appends nothing.
  if (Parts[2] == "" || Parts[2] == "PdmToCad") pMapped->Append(Parts[1]);
}

}  // namespace

// Copies the list but not the containers: the pointers stay owned by the frame and are valid only
// until it releases its fields. The widgets are not read, so the values are those of the last
// read.
HRESULT KDNFormAttrListFrame::GetListOfDialogElements(CATListPtrKDNDialogElementContainer& ListOfDialogElements) const {
  ListOfDialogElements = m_ListOfDialogElements;
  KDN_RETURN_OK;
}

// Fills two parallel lists, entry i of both belonging to field i. Like GetListOfDialogElements it
// does not read the widgets; a caller who needs the user's latest input must first go through a
// method that does, such as GetAllDialogAttributes.
HRESULT KDNFormAttrListFrame::GetDialogAttributeValues(CATListValCATUnicodeString* pAttrNames,
                                                       CATListValCATUnicodeString* pAttrValues) {
  KDN_CHECK_ASSERT(pAttrNames != NULL);
  KDN_CHECK_ASSERT(pAttrValues != NULL);
  pAttrNames->RemoveAll();
  pAttrValues->RemoveAll();
  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i) {
    const KDNDialogElementContainer* pAttribute = m_ListOfDialogElements[i];
    KDN_CHECK_ASSERT(pAttribute != NULL);
    pAttrNames->Append(pAttribute->GetName());
    pAttrValues->Append(pAttribute->GetValue());
  }
  KDN_RETURN_OK;
}

// Reads the widgets into the containers first, then hands out the frame's own containers. An empty
// required field does not stop it: the list is filled anyway and the flag tells of the gap.
HRESULT KDNFormAttrListFrame::GetAllDialogAttributes(CATListPtrKDNDialogElementContainer* pListOfDialogElements,
                                                     unsigned char* pbRequiredAttrsFilled,
                                                     CATUnicodeString* pusMissingRequiredAttr,
                                                     unsigned char bWithDisplayOnly) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::GetAllDialogAttributes");
  KDN_CHECK_ASSERT(pListOfDialogElements);
  pListOfDialogElements->RemoveAll();
  // The caller may pass null for its flag, so the read writes to a local one.
  unsigned char bFilled = TRUE;
  KDN_CHECK_HR(KDNDialogUtil::UpdateValuesFromWidgets(&m_ListOfDialogElements, &bFilled, pusMissingRequiredAttr, FALSE),
               "KDNDialogUtil::UpdateValuesFromWidgets");
  if (pbRequiredAttrsFilled) *pbRequiredAttrsFilled = bFilled;
  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i) {
    KDNDialogElementContainer* pAttribute = m_ListOfDialogElements[i];
    KDN_CHECK_ASSERT(pAttribute != NULL);
    // Display-only fields are left out unless asked for, so positions in the result can differ
    // from those in the frame's list.
    if (!bWithDisplayOnly && pAttribute->GetDisplayOnly()) continue;
    pListOfDialogElements->Append(pAttribute);
  }
  KDN_RETURN_OK;
}

// Returns the fields that hold something, after reading the widgets. If a required field is empty
// the result is success with an empty list, so callers must test *pbRequiredAttrsFilled before
// taking an empty list for an empty form.
HRESULT KDNFormAttrListFrame::GetNonNullAttributes(CATListPtrKDNDialogElementContainer* pListOfNonNullDialogElements,
                                                   unsigned char* pbRequiredAttrsFilled) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::GetNonNullAttributes");
  KDN_CHECK_ASSERT(pListOfNonNullDialogElements);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);
  pListOfNonNullDialogElements->RemoveAll();
  *pbRequiredAttrsFilled = TRUE;
  KDN_CHECK_HR(KDNDialogUtil::UpdateValuesFromWidgets(&m_ListOfDialogElements, pbRequiredAttrsFilled, NULL, FALSE),
               "KDNDialogUtil::UpdateValuesFromWidgets");
  if (!*pbRequiredAttrsFilled) KDN_RETURN_OK;
  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i) {
    KDNDialogElementContainer* pAttribute = m_ListOfDialogElements[i];
    KDN_CHECK_ASSERT(pAttribute != NULL);
    // What counts as a value depends on the kind of field. A name-value list needs at least one
    // name and as many values as names, so 2 names with 1 value are left out. A field of none of
    // the three kinds stays out too.
    bool bHoldsValue = false;
    if (pAttribute->IsSingleValue())
      bHoldsValue = pAttribute->GetValue() != "";
    else if (pAttribute->IsValueSet())
      bHoldsValue = pAttribute->GetValueSet().Size() > 0;
    else if (pAttribute->IsNameValueList())
      bHoldsValue = pAttribute->GetNameValueListNames().Size() > 0 &&
                    pAttribute->GetNameValueListNames().Size() == pAttribute->GetNameValueListValues().Size();
    if (bHoldsValue) pListOfNonNullDialogElements->Append(pAttribute);
  }
  KDN_RETURN_OK;
}

// Stores a snapshot for DialogIsModified, which compares saved entry i with field i. The given
// list must therefore hold the frame's fields in the frame's order; a list without the
// display-only fields would shift the pairs.
HRESULT KDNFormAttrListFrame::SaveOriginalDialogValues(const CATListPtrKDNDialogElementContainer& ListOfDialogElements) {
  // Copies first: the given list may be the saved copies themselves.
  CATListPtrKDNDialogElementContainer Copies;
  for (int i = 1; i <= ListOfDialogElements.Size(); ++i)
    if (ListOfDialogElements[i]) Copies.Append(new KDNDialogElementContainer(*ListOfDialogElements[i]));
  DeleteOriginals();
  // Only pointers are copied here: the new containers now belong to the member list, and
  // DeleteOriginals releases them.
  m_ListOfOriginalDialogElements = Copies;
  KDN_RETURN_OK;
}

// Reads the widgets, compares each field with its saved copy, and sorts the names of changed
// single-value fields into the lists the caller passed. The lists are optional; the two flags are
// not. SaveOriginalDialogValues must have run before, or the check for a saved copy fails at the
// first field.
HRESULT KDNFormAttrListFrame::DialogIsModified(unsigned char* pbIsModified, unsigned char* pbRequiredAttrsFilled,
                                               CATListValCATUnicodeString* ChangedIdentifyingAttributes,
                                               CATListValCATUnicodeString* ChangedNonIdAttrs,
                                               CATListValCATUnicodeString* ChangedIdentifyingAttributes2D,
                                               CATListValCATUnicodeString* ChangedNonIdAttrs2D,
                                               CATListValCATUnicodeString* ChangedMappedAttrs) {
  KDN_DEBUG_SCOPE("KDNFormAttrListFrame::DialogIsModified");
  KDN_CHECK_ASSERT(pbIsModified != NULL);
  KDN_CHECK_ASSERT(pbRequiredAttrsFilled != NULL);

  // Preparation: the lists emptied, the session's attribute lists read.
  for (CATListValCATUnicodeString* pList :
       {ChangedIdentifyingAttributes, ChangedNonIdAttrs, ChangedIdentifyingAttributes2D, ChangedNonIdAttrs2D})
    if (pList) pList->RemoveAll();
  // The identifying attributes are fetched only when their list is wanted. Otherwise the pointer
  // stays null and each changed name counts as non-identifying.
  CATListValCATUnicodeString* pIdentifying = nullptr;
  if (ChangedIdentifyingAttributes)
    KDN_CHECK_HR(KDNPdmSessionUtil::GetIdentifyingAttributes(&pIdentifying),
                 "KDNPdmSessionUtil::GetPdmSessionListAttributes");
  CATListValCATUnicodeString* pIdentifying2D = nullptr;
  if (ChangedIdentifyingAttributes2D) {
    const HRESULT hr2D = KDNPdmSessionUtil::GetIdentifyingAttributes2D(&pIdentifying2D);
    // Unlike the first list, the 2D setting is optional. When it is missing, the error is dropped
    // and all changed names go to the non-identifying 2D list.
    if (FAILED(hr2D) || !pIdentifying2D) {
      KDNErrorUtil::ForgetError(hr2D);
      pIdentifying2D = nullptr;
      KDN_TRACE("server setting 'IdentifyingAttributes2D' not defined");
    }
  }
  CATListValCATUnicodeString MappedAttrs;
  if (ChangedMappedAttrs)
    for (const CATUnicodeString& usSessionAttr :
         {KDNPdmSessionUtil::GetDefinitionAttr(), KDNPdmSessionUtil::GetDescriptionReferenceAttr(),
          KDNPdmSessionUtil::GetNomenclatureAttr(), KDNPdmSessionUtil::GetRevisionAttr()})
      AppendMappedAttribute(usSessionAttr, &MappedAttrs);
  CATUnicodeString usHandleMapped;
  const bool bMappedAsIdentifying =
      ChangedMappedAttrs && KDNSchemaUtil::SettingExists("HandleMappedAttributesAsIdentifying", &usHandleMapped) &&
      usHandleMapped == "true";

  *pbIsModified = FALSE;
  *pbRequiredAttrsFilled = TRUE;
  // The containers keep their old values until this read, so comparing earlier would miss what the
  // user has just entered.
  KDN_CHECK_HR(KDNDialogUtil::UpdateValuesFromWidgets(&m_ListOfDialogElements, pbRequiredAttrsFilled, NULL, TRUE),
               "KDNDialogUtil::UpdateValuesFromWidgets");
  // No comparison has taken place at this point, so *pbIsModified is still FALSE. It says
  // something about changes only when *pbRequiredAttrsFilled is TRUE.
  if (!*pbRequiredAttrsFilled) KDN_RETURN_OK;

  for (int i = 1; i <= m_ListOfDialogElements.Size(); ++i) {
    KDNDialogElementContainer* pDialogElement = m_ListOfDialogElements[i];
    KDN_CHECK_ASSERT(pDialogElement != NULL);
    KDN_CHECK_ASSERT(m_ListOfOriginalDialogElements.Size() >= i);
    const KDNDialogElementContainer* pOriginal = m_ListOfOriginalDialogElements[i];
    KDN_CHECK_ASSERT(pOriginal != NULL);
    bool bModified = false;
    if (pDialogElement->IsSingleValue()) {
      if (pOriginal->GetWidgetType() == "SingleCheckBox") {
        // By state: the reader stores the names of the boolean data source.
        CATBoolean bNow = FALSE, bBefore = FALSE;
        // If the current value has no boolean state, the plain texts are compared. If both have
        // one, the states decide: with On standing for true, a current "On" equals a saved "true".
        // If only the saved value has none, the field counts as unchanged.
        if (!CheckBoxState(*pDialogElement, pDialogElement->GetValue(), &bNow))
          bModified = pDialogElement->GetValue() != pOriginal->GetValue();
        else if (CheckBoxState(*pOriginal, pOriginal->GetValue(), &bBefore))
          bModified = bNow != bBefore;
      } else {
        bModified = pDialogElement->GetValue() != pOriginal->GetValue();
      }
    } else if (pDialogElement->IsValueSet()) {
      bModified = !SameValueSet(pDialogElement->GetValueSet(), pOriginal->GetValueSet());
    } else if (pDialogElement->IsNameValueList()) {
      // Name-value lists are not compared: a form that has such a field is reported as modified
      // each time the loop runs.
      bModified = true;
    }
    if (!bModified) continue;
    *pbIsModified = TRUE;
    // Value sets and name-value lists only raise the flag; their names go into none of the lists.
    if (!pDialogElement->IsSingleValue()) continue;

    const CATUnicodeString& usName = pDialogElement->GetName();
    KDN_TRACE("modified: [", usName, "]");
    if (ChangedIdentifyingAttributes || ChangedNonIdAttrs) {
      if (FrameListContains(pIdentifying, usName)) {
        if (ChangedIdentifyingAttributes) ChangedIdentifyingAttributes->Append(usName);
      } else if (ChangedNonIdAttrs) {
        ChangedNonIdAttrs->Append(usName);
      }
    }
    // This sorting is independent of the one above, so one name can be identifying there and
    // non-identifying in 2D.
    if (ChangedIdentifyingAttributes2D || ChangedNonIdAttrs2D) {
      if (FrameListContains(pIdentifying2D, usName)) {
        if (ChangedIdentifyingAttributes2D) ChangedIdentifyingAttributes2D->Append(usName);
      } else if (ChangedNonIdAttrs2D) {
        ChangedNonIdAttrs2D->Append(usName);
      }
    }
    // The name is added on top of the sorting above, so a mapped attribute can also stand in
    // ChangedNonIdAttrs. The flag is true only when ChangedMappedAttrs was passed, which makes the
    // pointer usable here.
    if (bMappedAsIdentifying && FrameListContains(&MappedAttrs, usName)) ChangedMappedAttrs->Append(usName);
  }
  KDN_RETURN_OK;
}
