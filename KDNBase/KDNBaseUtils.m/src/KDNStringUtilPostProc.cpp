// String utilities: the post-processing update information, the definitions
// of the custom widgets of the update-parameters dialog as the PDM server
// sends them: drop-down lists with display and internal values, and check
// buttons with their values.
//
//   Mode|||Fast|F||Exact|E||||Level|||Low|1||High|2|||||Notify=true|Lock=false

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNStringUtil::ConvertToPostProcUpdateInfo(const CATUnicodeString& usStringToConvert,
                                                   CATHashTabKDNHashTableStringListValue* pListDisplayValuesHt,
                                                   CATHashTabKDNHashTableStringListValue* pListInternalValuesHt,
                                                   CATHashTabKDNHashTableStringValue* pButtonValuesHt) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertToPostProcUpdateInfo");
  KDN_CHECK_ASSERT(usStringToConvert != "");
  KDN_CHECK_ASSERT(pListDisplayValuesHt != NULL);
  KDN_CHECK_ASSERT(pListInternalValuesHt != NULL);
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pListDisplayValuesHt, 1), "KDNHashTableUtil::RemoveAll");
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pListInternalValuesHt, 1), "KDNHashTableUtil::RemoveAll");
  if (pButtonValuesHt) KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pButtonValuesHt, 1), "KDNHashTableUtil::RemoveAll");

  CATListValCATUnicodeString Sections;
  HRESULT hr = ConvertStringToList(usStringToConvert, "|||||", &Sections);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");

  CATListValCATUnicodeString ComboBoxes;
  hr = ConvertStringToList(Sections[1], "||||", &ComboBoxes);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  const int iComboBoxes = ComboBoxes.Size();
  for (int i = 1; i <= iComboBoxes; i++) {
    if (ComboBoxes[i] == "") {
      KDN_TRACE_LINE("KDNStringUtil::ConvertToPostProcUpdateInfo -> combo box (", i, "/", iComboBoxes,
                     "): empty string, continuing");
      continue;
    }
    CATUnicodeString usName;
    CATListValCATUnicodeString DisplayValues;
    CATListValCATUnicodeString InternalValues;
    hr = ConvertPostProcUpdateInfoComboBoxWidgetValues(ComboBoxes[i], &usName, &DisplayValues, &InternalValues);
    KDN_CHECK_HR(hr, "ConvertPostProcUpdateInfoComboBoxWidgetValues");
    hr = KDNHtUtil::SetValue(usName, DisplayValues, pListDisplayValuesHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    hr = KDNHtUtil::SetValue(usName, InternalValues, pListInternalValuesHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }

  if (pButtonValuesHt && Sections.Size() >= 2) {
    CATListValCATUnicodeString Buttons;
    hr = ConvertStringToList(Sections[2], "|", &Buttons);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    const int iButtons = Buttons.Size();
    for (int i = 1; i <= iButtons; i++) {
      if (Buttons[i] == "") {
        KDN_TRACE_LINE("KDNStringUtil::ConvertToPostProcUpdateInfo -> button (", i, "/", iButtons,
                       "): empty string, continuing");
        continue;
      }
      CATUnicodeString usName;
      CATUnicodeString usValue;
      hr = ConvertPostProcUpdateInfoButtonWidgetValue(Buttons[i], &usName, &usValue);
      if (FAILED(hr)) {
        KDN_TRACE_LINE("KDNStringUtil::ConvertToPostProcUpdateInfo -> button (", i, "/", iButtons,
                       "): invalid string '", Buttons[i], "', continuing");
        // The definition is skipped: its error would otherwise stay behind
        // after a successful read.
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      hr = KDNHtUtil::SetValue(usName, usValue, pButtonValuesHt, 1);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertPostProcUpdateInfoComboBoxWidgetValues(const CATUnicodeString& usStringToConvert,
                                                                     CATUnicodeString* pusName,
                                                                     CATListValCATUnicodeString* pDisplayValues,
                                                                     CATListValCATUnicodeString* pInternalValues) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertPostProcUpdateInfoComboBoxWidgetValues");
  KDN_CHECK_ASSERT(usStringToConvert != "");
  KDN_CHECK_ASSERT(pusName != NULL);
  KDN_CHECK_ASSERT(pDisplayValues != NULL);
  KDN_CHECK_ASSERT(pInternalValues != NULL);
  pDisplayValues->RemoveAll();
  pInternalValues->RemoveAll();

  CATListValCATUnicodeString StringsLevel1;
  HRESULT hr = ConvertStringToList(usStringToConvert, "|||", &StringsLevel1);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(StringsLevel1.Size() == 2);
  *pusName = StringsLevel1[1];

  CATListValCATUnicodeString StringsLevel2;
  hr = ConvertStringToList(StringsLevel1[2], "||", &StringsLevel2);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= StringsLevel2.Size(); i++) {
    CATListValCATUnicodeString StringsLevel3;
    hr = ConvertStringToList(StringsLevel2[i], "|", &StringsLevel3);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    KDN_CHECK_ASSERT(StringsLevel3.Size() == 2);
    pDisplayValues->Append(StringsLevel3[1]);
    pInternalValues->Append(StringsLevel3[2]);
  }
  KDN_CHECK_ASSERT(pDisplayValues->Size() == pInternalValues->Size());
  KDN_RETURN_OK;
}

HRESULT KDNStringUtil::ConvertPostProcUpdateInfoButtonWidgetValue(const CATUnicodeString& usStringToConvert,
                                                                  CATUnicodeString* pusName,
                                                                  CATUnicodeString* pusBooleanValue) {
  KDN_DEBUG_SCOPE("KDNStringUtil::ConvertPostProcUpdateInfoButtonWidgetValue");
  KDN_CHECK_ASSERT(usStringToConvert != "");
  KDN_CHECK_ASSERT(pusName != NULL);
  KDN_CHECK_ASSERT(pusBooleanValue != NULL);
  CATListValCATUnicodeString NameAndValue;
  HRESULT hr = ConvertStringToList(usStringToConvert, "=", &NameAndValue);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(NameAndValue.Size() == 2);
  *pusName = NameAndValue[1];
  *pusBooleanValue = NameAndValue[2];
  KDN_RETURN_OK;
}
