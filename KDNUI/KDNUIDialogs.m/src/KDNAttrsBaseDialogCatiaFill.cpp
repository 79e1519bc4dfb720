// Filling a form of an attribute dialog from the CATIA properties of a
// product and from the parameters of a drawing, through the mapping entries
// of the session ("attribute|direction|context", several joined by ",").

#include "KDNAttrsBaseDialog.h"

#include <vector>

#include "CATDocument.h"
#include "CATIPrdProperties.h"
#include "CATRawCollint.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// The session attribute's text; a missing one is empty.
CATUnicodeString SessionText(const CATUnicodeString& usName) {
  // The error of a failed read is cleared, so an attribute that is not set does not stop the fill.
  // The caller sees an empty text, which SplitList turns into an empty list.
  CATUnicodeString usValue;
  KDNErrorUtil::ForgetError(KDNPdmSessionUtil::GetPdmSessionStringAttribute(usName, &usValue, FALSE));
  return usValue;
}

// The items of a ","-list; an empty text gives none.
CATListValCATUnicodeString SplitList(const CATUnicodeString& usText) {
  CATListValCATUnicodeString Items;
  if (usText == "") return Items;
  // A failed conversion is traced and cleared, not passed on; callers go by the size of the
  // returned list.
  const HRESULT hr = KDNStringUtil::ConvertStringToList(usText, ",", &Items);
  KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertStringToList");
  KDNErrorUtil::ForgetError(hr);
  return Items;
}

// Whether the value is the name of one of the data source's values.
bool IsDataSourceValue(const CATUnicodeString& usDataSource, const CATUnicodeString& usValue) {
  KDNSchemaDataSource* pDataSource = nullptr;
  const HRESULT hr = KDNSchemaUtil::GetDataSourcePtr(usDataSource, &pDataSource);
  KDNErrorUtil::ForgetError(hr);
  // A data source that cannot be found counts as not containing the value, so a field restricted
  // to it stays unfilled.
  if (FAILED(hr) || !pDataSource) return false;
  // The values are numbered from 1. One that cannot be read is skipped, and the name has to match
  // exactly.
  for (int i = 1; i <= pDataSource->GetValuesCount(); ++i) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    if (SUCCEEDED(pDataSource->GetValuePtr(i, &pValue)) && pValue && pValue->GetName() == usValue) return true;
  }
  return false;
}

}  // namespace

// Writes one CATIA value into one field if a mapping entry names that field and the current
// context. With the context "File" and the entries "Title|x|Part" and "Title|x|File", the first is
// passed over and the second fills the field Title. No match is still a success; only *pbModified
// tells whether the field was set.
HRESULT KDNAttrsBaseDialog::FillDialogWithCatiaValue(const CATUnicodeString& usCatiaValue,
                                                     const CATListValCATUnicodeString& Mappings,
                                                     const CATUnicodeString& usContext,
                                                     KDNDialogElementContainer* pField, unsigned char* pbModified) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::FillDialogWithCatiaValue");
  KDN_CHECK_ASSERT(pField != NULL);
  KDN_CHECK_ASSERT(pbModified != NULL);
  // The marker may stand anywhere in the attribute information. This exit comes before *pbModified
  // is written, so the caller must initialise the flag; both fill methods set it to FALSE before
  // the first call.
  if (pField->GetKdnAttrInfo().SearchSubString(usKDNATTRINFO_DONOTUSECATIAVALUE) >= 0) KDN_RETURN_OK;
  *pbModified = FALSE;
  for (int i = 1; i <= Mappings.Size(); ++i) {
    CATListValCATUnicodeString Pieces;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Mappings[i], "|", &Pieces), "KDNStringUtil::ConvertStringToList");
    // The pieces are read by the indices 1 to 3, so an entry needs exactly three; "Title|Part" has
    // two and fails the check.
    KDN_CHECK_ASSERT(Pieces.Size() == 3);
    if (Pieces[1] != pField->GetName() || Pieces[3] != usContext) continue;
    // A field with a data source and no free entry takes only values which that source names. Any
    // other value leaves the field and the flag as they are, so the caller can go on to the next
    // property.
    if (pField->GetDataSourceName() != "" && pField->GetEntryAllowed() == "false" &&
        !IsDataSourceValue(pField->GetDataSourceName(), usCatiaValue))
      continue;
    if (pField->IsSingleValue()) {
      KDN_CHECK_HR(pField->SetValue(usCatiaValue, FALSE, FALSE), "SetValue");
      *pbModified = TRUE;
    } else if (pField->IsValueSet()) {
      // Lines end with CR-LF or LF alone.
      CATUnicodeString usLines(usCatiaValue);
      // Without this step a split at LF would leave a CR at the end of the lines: "a", CR-LF, "b"
      // has to give "a" and "b".
      usLines.ReplaceAll("\r\n", "\n");
      CATListValCATUnicodeString Lines;
      const HRESULT hr = KDNStringUtil::ConvertStringToList(usLines, "\n", &Lines);
      // A text that cannot be split leaves the field unmodified and is not reported as a failure,
      // whereas a failing SetValueSet is.
      if (SUCCEEDED(hr)) {
        KDN_CHECK_HR(pField->SetValueSet(Lines, FALSE), "SetValueSet");
        *pbModified = TRUE;
      }
    }
  }
  KDN_RETURN_OK;
}

// Fills the form's fields from the product and returns TRUE if at least one was set. For each
// field the four standard properties are tried first, then the user-defined ones in list order,
// and the first that fits wins. Failed checks are thrown, not returned.
unsigned char KDNAttrsBaseDialog::FillDialogWithCatiaValues(const CATIProduct_var& spIProduct,
                                                            KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::FillDialogWithCatiaValues");
  KDN_CHECK_ASSERT_THROW(spIProduct != NULL_var);
  KDN_CHECK_ASSERT_THROW(pFormAttrListCont != NULL);
  CATUnicodeString usContext;
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR_THROW(GetContext(&usContext, pFormAttrListCont, &Fields), "GetContext");
  const CATIPrdProperties_var spIPrdProperties(spIProduct);
  // A product without the properties interface, or a form without fields, ends the fill before any
  // session attribute is read.
  if (!spIPrdProperties || Fields.Size() == 0) return FALSE;

  CATUnicodeString usStandard[4];
  spIPrdProperties->GetDefinition(usStandard[0]);
  spIPrdProperties->GetDescriptionRef(usStandard[1]);
  spIPrdProperties->GetNomenclature(usStandard[2]);
  spIPrdProperties->GetRevision(usStandard[3]);
  // The order must match usStandard, because the same index picks the value and its mappings:
  // definition, description, nomenclature, revision.
  const CATListValCATUnicodeString StandardMappings[4] = {
      SplitList(SessionText(KDNPdmSessionUtil::GetDefinitionAttr())),
      SplitList(SessionText(KDNPdmSessionUtil::GetDescriptionReferenceAttr())),
      SplitList(SessionText(KDNPdmSessionUtil::GetNomenclatureAttr())),
      SplitList(SessionText(KDNPdmSessionUtil::GetRevisionAttr()))};

  // Each name here is itself a session attribute whose text holds mappings. The list runs parallel
  // to the display names read below, which are the property names on the product; entry i of one
  // belongs to entry i of the other.
  const CATListValCATUnicodeString PdmUdps = SplitList(SessionText(KDNPdmSessionUtil::GetUDPNamesAttribute()));
  CATListValCATUnicodeString CadUdpValues;
  const CATUnicodeString usCadUdps = SessionText(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute());
  if (usCadUdps != "") {
    const CATListValCATUnicodeString CadUdps = SplitList(usCadUdps);
    // The lists are paired by position, so they need equal lengths. If no display names are set,
    // this block is skipped, CadUdpValues stays empty and only the standard properties are used.
    KDN_CHECK_ASSERT_THROW(CadUdps.Size() == PdmUdps.Size());
    // All properties of the product as a record: its second value holds
    // every property name, its third every value, each as an information
    // list. A record that cannot be read leaves both lists empty.
    KDNChangedCatiaPropertiesInfo AllUserDefProps;
    KDN_CHECK_HR_THROW(KDNPsnTreeUtil::GetAllUserDefinedProperties(spIProduct, &AllUserDefProps),
                       "KDNPsnTreeUtil::GetAllUserDefinedProperties");
    CATListValCATUnicodeString RecordNames, RecordValues;
    const HRESULT hrRecord = AllUserDefProps.GetChangedCatiaProperties(&RecordNames, &RecordValues);
    KDN_CHECK_HR_TRACE(hrRecord, "AllUserDefProps.GetChangedCatiaProperties");
    KDNErrorUtil::ForgetError(hrRecord);
    // The sizes are tested first because an unreadable record gives no second or third value;
    // empty texts then stand in for them.
    const CATUnicodeString usAllNames = RecordValues.Size() >= 2 ? RecordValues[2] : CATUnicodeString();
    const CATUnicodeString usAllValues = RecordValues.Size() >= 3 ? RecordValues[3] : CATUnicodeString();
    CATListValCATUnicodeString Names, Values;
    KDN_CHECK_HR_THROW(KDNStringUtil::ConvertKdnInfoListAttrString(usAllNames, &Names),
                       "KDNStringUtil::ConvertKdnInfoListAttrString");
    KDN_CHECK_HR_THROW(KDNStringUtil::ConvertKdnInfoListAttrString(usAllValues, &Values),
                       "KDNStringUtil::ConvertKdnInfoListAttrString");
    KDN_CHECK_ASSERT_THROW(Names.Size() == Values.Size());
    for (int i = 1; i <= CadUdps.Size(); ++i) {
      // Locate gives 0 for a name the product lacks, and an empty text is appended to keep the
      // positions aligned. For the display names "Color" and "Weight" on a product that has only
      // Weight = 5, the values become "" and "5".
      const int iAt = Names.Locate(CadUdps[i]);
      CadUdpValues.Append(iAt > 0 ? Values[iAt] : CATUnicodeString());
    }
  }

  // The mappings of the user-defined properties, read once for all fields.
  std::vector<CATListValCATUnicodeString> UdpMappings;
  // Reading the mappings only when both lists have the same length lets the loop below use one
  // index for names, values and mappings.
  if (PdmUdps.Size() > 0 && PdmUdps.Size() == CadUdpValues.Size())
    for (int i = 1; i <= PdmUdps.Size(); ++i) UdpMappings.push_back(SplitList(SessionText(PdmUdps[i])));

  unsigned char bResult = FALSE;
  for (int f = 1; f <= Fields.Size(); ++f) {
    KDNDialogElementContainer* pField = Fields[f];
    if (!pField) continue;
    unsigned char bDone = FALSE;
    for (int s = 0; s < 4 && !bDone; ++s) {
      // An empty property is passed over, so it cannot clear what the field already holds, and a
      // later property may still fill it.
      if (usStandard[s] == "" || StandardMappings[s].Size() == 0) continue;
      KDN_CHECK_HR_THROW(FillDialogWithCatiaValue(usStandard[s], StandardMappings[s], usContext, pField, &bDone),
                         "FillDialogWithCatiaValue");
    }
    if (!bDone && !UdpMappings.empty()) {
      for (int i = 1; i <= PdmUdps.Size() && !bDone; ++i) {
        // The vector counts from 0 while the CATIA lists count from 1, so property 1 has its
        // mappings at index 0.
        const CATListValCATUnicodeString& Mappings = UdpMappings[i - 1];
        if (CadUdpValues[i] == "" || Mappings.Size() == 0) continue;
        KDN_CHECK_HR_THROW(FillDialogWithCatiaValue(CadUdpValues[i], Mappings, usContext, pField, &bDone),
                           "FillDialogWithCatiaValue");
      }
    }
    if (bDone) bResult = TRUE;
  }
  return bResult;
}

// Does for a drawing what FillDialogWithCatiaValues does for a product, with a single list of
// parameters as the source. A parameter's name is also the name of the session attribute holding
// its mappings, and the order of the names decides which parameter fills a field first.
unsigned char KDNAttrsBaseDialog::FillDialogWithDrwCatiaValues(CATDocument* pDrawing,
                                                               KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::FillDialogWithDrwCatiaValues");
  KDN_CHECK_ASSERT_THROW(pDrawing != NULL);
  KDN_CHECK_ASSERT_THROW(pFormAttrListCont != NULL);
  CATUnicodeString usContext;
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR_THROW(GetContext(&usContext, pFormAttrListCont, &Fields), "GetContext");
  if (Fields.Size() == 0) return FALSE;
  const CATListValCATUnicodeString ParamNames = SplitList(SessionText("CadDrawingAttributes"));
  CATListValCATUnicodeString ParamValues;
  CATRawCollint Found;
  if (ParamNames.Size() > 0)
    KDN_CHECK_HR_THROW(KDNDrawingUtil::GetParameterFromDrawing(pDrawing, ParamNames, &ParamValues, &Found),
                       "KDNDrawingUtil::GetParameterFromDrawing");
  // Names, values and found flags are read by one index below. Without configured names all three
  // are empty, the check holds with 0 = 0, and the method returns FALSE.
  KDN_CHECK_ASSERT_THROW(ParamValues.Size() == ParamNames.Size() && Found.Size() == ParamNames.Size());
  // The mappings of the parameters found, read once for all fields.
  std::vector<CATListValCATUnicodeString> ParamMappings(ParamNames.Size());
  // A parameter not found in the drawing keeps an empty entry instead of being left out, so index
  // i - 1 still belongs to parameter i.
  for (int i = 1; i <= ParamNames.Size(); ++i)
    if (Found[i]) ParamMappings[i - 1] = SplitList(SessionText(ParamNames[i]));
  unsigned char bResult = FALSE;
  for (int f = 1; f <= Fields.Size(); ++f) {
    KDNDialogElementContainer* pField = Fields[f];
    if (!pField) continue;
    unsigned char bDone = FALSE;
    for (int i = 1; i <= ParamNames.Size() && !bDone; ++i) {
      if (!Found[i]) continue;
      const CATListValCATUnicodeString& Mappings = ParamMappings[i - 1];
      if (ParamValues[i] == "" || Mappings.Size() == 0) continue;
      // Setting bDone ends the inner loop, so later parameters do not overwrite the field. A
      // failure is thrown and leaves fields filled earlier as they are.
      KDN_CHECK_HR_THROW(FillDialogWithCatiaValue(ParamValues[i], Mappings, usContext, pField, &bDone),
                         "FillDialogWithCatiaValue");
    }
    if (bDone) bResult = TRUE;
  }
  return bResult;
}
