// The attribute dialog's CATIA mappings and the writing of its values into
// the product and the drawing.
//
// A mapping entry is "PDM attribute|direction|side": direction "PdmToCad",
// "CadToPdm" or empty (both), side "File" for the CAD document, anything
// else for the part. Entries of one setting are separated by ",". Entries
// "PdmToCad" are never written back from a dialog.

#include "KDNAttrsDialog.h"

#include "CATDocument.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// A failed read is not reported: its error is dropped, and callers take an empty result to mean
// that nothing is configured. Settings that must exist are read directly instead, so that their
// error reaches the caller.
CATUnicodeString Setting(const CATUnicodeString& usName) {
  CATUnicodeString usValue;
  const HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(usName, &usValue, FALSE);
  KDNErrorUtil::ForgetError(hr);
  return usValue;
}

// Stores the entry's attribute under the CATIA name in the table of its side,
// unless its direction is "PdmToCad". *pbSelected (may be null): stored.
void SelectEntry(const CATListValCATUnicodeString& Members, const CATUnicodeString& usKey,
                 const CATUnicodeString& usCatiaName, CATHashTabKDNHashTableStringValue* pPartHt,
                 CATHashTabKDNHashTableStringValue* pCadHt, bool* pbSelected = nullptr) {
  // Members counts from 1: attribute, direction, side. Callers check that there are three before
  // calling, since members 2 and 3 are read here without a test. "Title|CadToPdm|File" for the
  // CATIA name "Definition" puts Title -> Definition into pCadHt.
  if (pbSelected) *pbSelected = false;
  if (Members[2] == "PdmToCad") return;
  if (pbSelected) *pbSelected = true;
  // Any side other than exactly "File", even an empty one, lands in the part table.
  CATHashTabKDNHashTableStringValue* pHt = Members[3] == "File" ? pCadHt : pPartHt;
  KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(usKey, usCatiaName, pHt, TRUE), "KDNHtUtil::SetValue");
}

// The container's value as CATIA gets it: a value set joined with "\n".
HRESULT JoinedValue(const KDNAttributeValuesContainer* pAttrValue, CATUnicodeString* pusValue) {
  if (pAttrValue->IsAttributeValueSet()) {
    CATListValCATUnicodeString Values;
    KDN_CHECK_HR(pAttrValue->GetAttributeValueSet(&Values), "GetAttributeValueSet");
    // Clears what the caller's string held, because the values are appended. The set "A", "B"
    // gives "A\nB", and an empty set gives an empty string.
    pusValue->Resize(0);
    for (int i = 1; i <= Values.Size(); ++i) {
      if (i > 1) pusValue->Append("\n");
      pusValue->Append(Values[i]);
    }
    KDN_RETURN_OK;
  }
  return pAttrValue->GetAttributeValue(pusValue);
}

// Holds a mapping from PDM attribute to CATIA name for the length of one save. The destructor
// empties the table, and copying is forbidden because two objects would otherwise release the same
// entries. The pointer from Ht() is meant for the methods that fill the table and is valid only
// while this object lives.
class MappingTable {
 public:
  MappingTable()
      : m_Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)) {}
  ~MappingTable() { KDNHashTableUtil::RemoveAll(&m_Ht, TRUE); }
  MappingTable(const MappingTable&) = delete;
  MappingTable& operator=(const MappingTable&) = delete;
  CATHashTabKDNHashTableStringValue* Ht() { return &m_Ht; }
  // The CATIA name mapped to the attribute; empty when none.
  CATUnicodeString Get(const CATUnicodeString& usKey) {
    CATUnicodeString usValue;
    // Most dialog attributes may well have no mapping, so a failed lookup is a normal answer and
    // its error is dropped.
    const HRESULT hr = KDNHtUtil::GetValue(m_Ht, usKey, &usValue);
    KDNErrorUtil::ForgetError(hr);
    return SUCCEEDED(hr) ? usValue : CATUnicodeString();
  }

 private:
  CATHashTabKDNHashTableStringValue m_Ht;
};

}  // namespace

// Fills the tables for three fixed product properties. The key is the PDM attribute and the value
// the property, because saving starts from the attribute names in the dialog. If the setting for
// Definition is "ItemId|CadToPdm|Part,FileText|CadToPdm|File", ItemId -> Definition goes into the
// part table and FileText -> Definition into the CAD table.
HRESULT KDNAttrsDialog::GetCatiaPdmAttrMapping(CATHashTabKDNHashTableStringValue* pCatiaPartAttrMappingHt,
                                               CATHashTabKDNHashTableStringValue* pCatiaCadAttrMappingHt) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetCatiaPdmAttrMapping");
  KDN_CHECK_ASSERT(pCatiaPartAttrMappingHt != NULL);
  KDN_CHECK_ASSERT(pCatiaCadAttrMappingHt != NULL);
  const struct {
    CATUnicodeString usSetting;
    const char* pcProperty;
  } Properties[] = {{KDNPdmSessionUtil::GetDefinitionAttr(), "Definition"},
                    {KDNPdmSessionUtil::GetDescriptionReferenceAttr(), "DescriptionReference"},
                    {KDNPdmSessionUtil::GetNomenclatureAttr(), "Nomenclature"}};
  for (const auto& Property : Properties) {
    const CATUnicodeString usMapping = Setting(Property.usSetting);
    // A property without a setting is left unmapped, and the others are still read.
    if (usMapping == "") continue;
    CATListValCATUnicodeString Entries;
    KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertStringToList(usMapping, ",", &Entries), "ConvertStringToList");
    for (int i = 1; i <= Entries.Size(); ++i) {
      CATListValCATUnicodeString MappingMembers;
      KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertStringToList(Entries[i], "|", &MappingMembers), "ConvertStringToList");
      // Must come before SelectEntry, which reads members 2 and 3 unchecked.
      KDN_CHECK_ASSERT(MappingMembers.Size() == 3);
      SelectEntry(MappingMembers, MappingMembers[1], Property.pcProperty, pCatiaPartAttrMappingHt,
                  pCatiaCadAttrMappingHt);
    }
  }
  KDN_RETURN_OK;
}

// Maps user-defined properties. Two settings hold parallel lists, the PDM names and the names
// shown in CATIA, paired by position; each PDM name is in turn the name of a setting with its
// mapping entries. A PDM name may be listed twice, to reach two different CATIA properties.
HRESULT KDNAttrsDialog::GetUDPCatiaPdmAttrMapping(CATHashTabKDNHashTableStringValue* pUDPCatiaPartAttrMapping,
                                                  CATHashTabKDNHashTableStringValue* pUDPCatiaCadAttrMapping) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetUDPCatiaPdmAttrMapping");
  KDN_CHECK_ASSERT(pUDPCatiaPartAttrMapping != NULL);
  KDN_CHECK_ASSERT(pUDPCatiaCadAttrMapping != NULL);
  const CATUnicodeString usSessionAttrValueUDPNames = Setting(KDNPdmSessionUtil::GetUDPNamesAttribute());
  // No user-defined properties configured is a success that leaves both tables as they were.
  if (usSessionAttrValueUDPNames == "") KDN_RETURN_OK;
  CATListValCATUnicodeString ListUserAttrNamesPdm;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usSessionAttrValueUDPNames, ",", &ListUserAttrNamesPdm),
               "ConvertStringToList");
  CATUnicodeString usSessionAttrValueUDPDisplayNames;
  // Read without the Setting helper: once PDM names are configured, the display names are
  // required, and a read error has to end the method.
  const HRESULT hrRead = KDNPdmSessionUtil::GetPdmSessionStringAttribute(
      KDNPdmSessionUtil::GetUDPDisplayNamesAttribute(), &usSessionAttrValueUDPDisplayNames, FALSE);
  KDN_CHECK_HR(hrRead, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_CHECK_ASSERT(usSessionAttrValueUDPDisplayNames.GetLengthInChar() != 0);
  CATListValCATUnicodeString ListUserAttrNamesCad;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usSessionAttrValueUDPDisplayNames, ",", &ListUserAttrNamesCad),
               "ConvertStringToList");
  // The loop uses one index for both lists, so unequal lengths would pair wrong names or read past
  // the end.
  KDN_CHECK_ASSERT(ListUserAttrNamesCad.Size() == ListUserAttrNamesPdm.Size());

  // A name listed twice is settled completely at its first position. Without this list the second
  // position would store the first entry again, under the second display name.
  CATListValCATUnicodeString Handled;
  for (int i = 1; i <= ListUserAttrNamesPdm.Size(); ++i) {
    const CATUnicodeString usPdmName = ListUserAttrNamesPdm[i];
    if (Handled.Locate(usPdmName) > 0) continue;
    Handled.Append(usPdmName);
    CATUnicodeString usAttrMapping;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(usPdmName, &usAttrMapping, FALSE),
                 "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    CATListValCATUnicodeString Entries;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usAttrMapping, ",", &Entries), "ConvertStringToList");
    CATListValCATUnicodeString PdmAttrMapping;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Entries[1], "|", &PdmAttrMapping), "ConvertStringToList");
    KDN_CHECK_ASSERT(PdmAttrMapping.Size() == 3);
    bool bSelected = false;
    // The key is the listed name, not the attribute in the entry's first member as in the other
    // two mapping methods.
    SelectEntry(PdmAttrMapping, usPdmName, ListUserAttrNamesCad[i], pUDPCatiaPartAttrMapping,
                pUDPCatiaCadAttrMapping, &bSelected);
    // A first entry of direction "PdmToCad" ends the work on this name, so its second entry is not
    // considered either.
    if (!bSelected || Entries.Size() < 2) continue;
    // The second entry belongs to the name's second listing.
    CATListValCATUnicodeString RestPdm(ListUserAttrNamesPdm), RestCad(ListUserAttrNamesCad);
    // Removing the same position from both lists keeps them parallel, so the index found in one
    // fits the other. With names "A,B,A", display names "X,Y,Z" and i = 1, the rest is "B,A" and
    // "Y,Z"; A is found at 2, and the second entry is stored with Z.
    RestPdm.RemovePosition(i);
    RestCad.RemovePosition(i);
    const int b = RestPdm.Locate(usPdmName);
    // The name is listed only once, so there is no display name for the second entry and it is
    // ignored.
    if (b <= 0) continue;
    CATListValCATUnicodeString PdmAttrMapping2;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Entries[2], "|", &PdmAttrMapping2), "ConvertStringToList");
    KDN_CHECK_ASSERT(PdmAttrMapping2.Size() == 3);
    SelectEntry(PdmAttrMapping2, usPdmName, RestCad[b], pUDPCatiaPartAttrMapping, pUDPCatiaCadAttrMapping);
  }
  KDN_RETURN_OK;
}

// Maps drawing parameters. The setting lists parameter names, and each is both the name of a
// further setting holding the mapping entries and the parameter to write in the drawing. With the
// list "TITLE" and the setting TITLE = "Name|CadToPdm|File", Name -> TITLE goes into the CAD
// table. An empty list is a success without mappings.
HRESULT KDNAttrsDialog::GetDrwCatiaPdmAttrMapping(CATHashTabKDNHashTableStringValue* pDrwCatiaPartAttrMapping,
                                                  CATHashTabKDNHashTableStringValue* pDrwCatiaCadAttrMapping) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetDrwCatiaPdmAttrMapping");
  KDN_CHECK_ASSERT(pDrwCatiaPartAttrMapping != NULL);
  KDN_CHECK_ASSERT(pDrwCatiaCadAttrMapping != NULL);
  const CATUnicodeString usParameters = Setting("CadDrawingAttributes");
  if (usParameters == "") KDN_RETURN_OK;
  CATListValCATUnicodeString ParameterNames;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usParameters, ",", &ParameterNames), "ConvertStringToList");
  for (int i = 1; i <= ParameterNames.Size(); ++i) {
    CATUnicodeString usMapping;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(ParameterNames[i], &usMapping, FALSE),
                 "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    CATListValCATUnicodeString Entries;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usMapping, ",", &Entries), "ConvertStringToList");
    for (int j = 1; j <= Entries.Size(); ++j) {
      CATListValCATUnicodeString PdmAttrMapping;
      KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Entries[j], "|", &PdmAttrMapping), "ConvertStringToList");
      KDN_CHECK_ASSERT(PdmAttrMapping.Size() == 3);
      SelectEntry(PdmAttrMapping, PdmAttrMapping[1], ParameterNames[i], pDrwCatiaPartAttrMapping,
                  pDrwCatiaCadAttrMapping);
    }
  }
  KDN_RETURN_OK;
}

// Writes the dialog's values into the product. The object form describes the CAD file and uses the
// "File" mappings, the part form uses the part mappings. Values are written one by one, so an
// error while reading a later value returns with the earlier ones already set.
HRESULT KDNAttrsDialog::SaveDialogAttributeValuesInCATProduct() {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::SaveDialogAttributeValuesInCATProduct");
  KDN_CHECK_VAR(m_spDialogProduct);
  // Properties are set on the reference product, which all instances share, and not on the
  // instance the dialog was opened for.
  CATIProduct_var spProductOnReference = m_spDialogProduct->GetReferenceProduct();
  KDN_CHECK_VAR(spProductOnReference);
  MappingTable PartProps, CadProps, PartUdps, CadUdps;
  // Both mappings are read before the first write, so an error in the settings leaves the product
  // unchanged.
  KDN_CHECK_HR(GetCatiaPdmAttrMapping(PartProps.Ht(), CadProps.Ht()), "GetCatiaPdmAttrMapping");
  KDN_CHECK_HR(GetUDPCatiaPdmAttrMapping(PartUdps.Ht(), CadUdps.Ht()), "GetUDPCatiaPdmAttrMapping");
  const struct {
    KDNFormAttrListCont* pForm;
    MappingTable* pProps;
    MappingTable* pUdps;
  } Forms[] = {{m_pFormAttrListCont, &CadProps, &CadUdps}, {m_pFormAttrListContPart, &PartProps, &PartUdps}};
  for (const auto& Form : Forms) {
    if (!Form.pForm) continue;
    KDNFormValues Values;
    const HRESULT hrCollect = KDNUserInterfaceUtil::GetAllDialogContainerAttributes(
        Form.pForm, &Values.Names, &Values.Values, nullptr, nullptr, nullptr, FALSE);
    // A form whose values cannot be collected is skipped, and the other form is still saved.
    if (FAILED(hrCollect)) {
      KDN_CHECK_HR_TRACE(hrCollect, "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
      continue;
    }
    for (int i = 1; i <= Values.Names.Size(); ++i) {
      const KDNAttributeValuesContainer* pAttrValue = Values.Values[i];
      const CATUnicodeString usProperty = Form.pProps->Get(Values.Names[i]);
      // A product property takes precedence: an attribute mapped here is not looked up among the
      // user-defined properties, even if it is mapped there too.
      if (usProperty != "") {
        KDN_CHECK_ASSERT(pAttrValue);
        CATUnicodeString usValue;
        KDN_CHECK_HR(JoinedValue(pAttrValue, &usValue), "GetAttributeValue");
        // A property that cannot be written is traced, and the remaining attributes are still
        // tried.
        KDN_CHECK_HR_TRACE(KDNSyncUtil::SetCatiaNodeRefPropValue(usProperty, usValue, &spProductOnReference),
                           "KDNSyncUtil::SetCatiaNodeRefPropValue");
        continue;
      }
      const CATUnicodeString usUdp = Form.pUdps->Get(Values.Names[i]);
      if (usUdp == "") continue;
      KDN_CHECK_ASSERT(pAttrValue);
      CATUnicodeString usValue;
      KDN_CHECK_HR(pAttrValue->GetAttributeValue(&usValue), "GetAttributeValue");
      KDN_CHECK_HR_TRACE(KDNPsnTreeUtil::SetUserDefinedPropertyValue(usUdp, usValue, &spProductOnReference, nullptr),
                         "KDNPsnTreeUtil::SetUserDefinedPropertyValue");
    }
  }
  KDN_RETURN_OK;
}

// Collects the mapped values of both forms and writes them to the drawing in one call at the end.
// Unlike the product save, an error while reading a value therefore returns before anything has
// been written by this method.
HRESULT KDNAttrsDialog::SaveDialogAttributeValuesInCATDrawing() {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::SaveDialogAttributeValuesInCATDrawing");
  CATDocument* pDoc = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetDocumentPtr(m_spDialogDrwEditor, &pDoc), "KDNDocUtil::GetDocumentPtr");
  KDN_CHECK_ASSERT(pDoc);
  CATUnicodeString usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pDoc, &usFileType), "KDNFileUtil::GetFileType");
  // Any other document type is no error: there are no drawing parameters to write, and the caller
  // gets success.
  if (usFileType != "CATDrawing") KDN_RETURN_OK;
  MappingTable PartParams, CadParams;
  KDN_CHECK_HR(GetDrwCatiaPdmAttrMapping(PartParams.Ht(), CadParams.Ht()), "GetDrwCatiaPdmAttrMapping");
  CATListValCATUnicodeString ParamNames, ParamValues;
  const struct {
    KDNFormAttrListCont* pForm;
    MappingTable* pParams;
  } Forms[] = {{m_pFormAttrListCont, &CadParams}, {m_pFormAttrListContPart, &PartParams}};
  for (const auto& Form : Forms) {
    if (!Form.pForm) continue;
    KDNFormValues Values;
    const HRESULT hrCollect = KDNUserInterfaceUtil::GetAllDialogContainerAttributes(
        Form.pForm, &Values.Names, &Values.Values, nullptr, nullptr, nullptr, FALSE);
    if (FAILED(hrCollect)) {
      KDN_CHECK_HR_TRACE(hrCollect, "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
      continue;
    }
    for (int i = 1; i <= Values.Names.Size(); ++i) {
      const CATUnicodeString usParameter = Form.pParams->Get(Values.Names[i]);
      // Attributes without a mapped parameter are passed over before their container is checked,
      // so a null container matters only for mapped ones.
      if (usParameter == "") continue;
      const KDNAttributeValuesContainer* pAttrValue = Values.Values[i];
      KDN_CHECK_ASSERT(pAttrValue);
      CATUnicodeString usValue;
      KDN_CHECK_HR(JoinedValue(pAttrValue, &usValue), "GetAttributeValue");
      // Names and values are parallel lists, so both have to be appended together. The object
      // form's entries come before those of the part form.
      ParamNames.Append(usParameter);
      ParamValues.Append(usValue);
    }
  }
  KDN_CHECK_HR(KDNDrawingUtil::SetParameterToDrawing(pDoc, ParamNames, ParamValues, KDN_DRW_ATTR_MODIF_ALL,
                                                     nullptr, TRUE),
               "KDNDrawingUtil::SetParameterToDrawing");
  KDN_RETURN_OK;
}
