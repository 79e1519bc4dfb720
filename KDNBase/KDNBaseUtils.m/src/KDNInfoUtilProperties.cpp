// Information about the session's objects: the user-defined properties and
// the drawing attributes that a PDM node carries in its "KdnInfo" entries, as
// lists that correspond by position.

#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

namespace {

// The entry's value; an empty value counts as present. Without bRequired a
// failed read gives an empty value.
HRESULT InfoUtilReadListEntry(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                              CATBoolean bTraced, bool bRequired, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::ReadListEntry");
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, pusValue, bTraced, NULL, TRUE);
  // An optional entry that cannot be read ends as success with empty text, so the callers need one
  // test, against "", for both a failed read and an empty entry. The error is forgotten first
  // because the call goes on to report success. A required entry takes the checked path below
  // instead.
  if (FAILED(hr) && !bRequired) {
    KDNErrorUtil::ForgetError(hr);
    *pusValue = "";
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  KDN_RETURN_OK;
}

}  // namespace

// Reads four entries and splits them so that position i of the four lists describes one property.
// The names decide whether there is anything to read and how long the lists must be; values are
// mandatory, while directions and display names have substitutes when empty. The lists are filled
// step by step, so after a failure they can be partly filled or differ in length: use them only
// when the call succeeded.
HRESULT KDNInfoUtil::GetUserDefPropsFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                            CATListValCATUnicodeString* pUserDefNameList,
                                            CATListValCATUnicodeString* pUserDefValueList,
                                            CATListValCATUnicodeString* pUserDefDisplayList,
                                            CATListValCATUnicodeString* pUserDefUpdateDirectionList) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetUserDefPropsFromPdm");
  KDN_CHECK_ASSERT(pUserDefNameList != NULL);
  KDN_CHECK_ASSERT(pUserDefValueList != NULL);
  KDN_CHECK_ASSERT(pUserDefDisplayList != NULL);
  KDN_CHECK_ASSERT(pUserDefUpdateDirectionList != NULL);
  // Emptied before the node is checked, so that a null node or a node without properties does not
  // leave the caller with entries of an earlier call. The loop that appends empty directions also
  // relies on starting from an empty list.
  pUserDefNameList->RemoveAll();
  pUserDefValueList->RemoveAll();
  pUserDefDisplayList->RemoveAll();
  pUserDefUpdateDirectionList->RemoveAll();
  KDN_CHECK_VAR(spIPdmNode);

  CATUnicodeString usStringContainingUdpNames;
  HRESULT hr = InfoUtilReadListEntry(spIPdmNode, KDNPdmSessionUtil::GetUDPNamesAttribute(), FALSE, false,
                                     &usStringContainingUdpNames);
  KDN_CHECK_HR(hr, "InfoUtilReadListEntry");
  // No names means no properties: success with four empty lists. Leaving before the values are
  // read matters, because that read is a required one and its failure would end the call.
  if (usStringContainingUdpNames == "") KDN_RETURN_OK;

  CATUnicodeString usStringContainingUdpValues;
  hr = InfoUtilReadListEntry(spIPdmNode, KDNPdmSessionUtil::GetUDPValuesAttribute(), TRUE, true,
                             &usStringContainingUdpValues);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  // Once there are names, an empty value text is an error and not a list of blanks.
  KDN_CHECK_ASSERT(usStringContainingUdpValues != "");
  CATUnicodeString usStringContainingUdpDirections, usStringContainingUdpDisplayNames;
  hr = InfoUtilReadListEntry(spIPdmNode, KDNPdmSessionUtil::GetUDPDirectionsAttribute(), FALSE, false,
                             &usStringContainingUdpDirections);
  KDN_CHECK_HR(hr, "InfoUtilReadListEntry");
  // Stricter than the directions above: a failed read of the display names ends the call, and only
  // an entry that was read but is empty gets the substitute further down.
  hr = InfoUtilReadListEntry(spIPdmNode, KDNPdmSessionUtil::GetUDPDisplayNamesAttribute(), TRUE, true,
                             &usStringContainingUdpDisplayNames);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");

  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usStringContainingUdpNames, pUserDefNameList);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usStringContainingUdpValues, pUserDefValueList);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  // The name list sets the length that the other three are measured against, so it has to be
  // converted before this point.
  const int Length = pUserDefNameList->Size();
  if (usStringContainingUdpDirections != "") {
    hr = KDNStringUtil::ConvertKdnInfoListAttrString(usStringContainingUdpDirections, pUserDefUpdateDirectionList);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  } else {
    // Three names without directions give three empty strings, which keeps the positions aligned
    // and lets the size check below hold.
    for (int i = 1; i <= Length; i++) pUserDefUpdateDirectionList->Append("");
  }
  if (usStringContainingUdpDisplayNames != "") {
    hr = KDNStringUtil::ConvertKdnInfoListAttrString(usStringContainingUdpDisplayNames, pUserDefDisplayList);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  } else {
    *pUserDefDisplayList = *pUserDefNameList;
  }
  // Compared only after the conversions and substitutes, as each text is split on its own. Three
  // names with two values, for example, end here with an error, the lists still holding what was
  // split.
  KDN_CHECK_ASSERT(pUserDefValueList->Size() == Length);
  KDN_CHECK_ASSERT(pUserDefDisplayList->Size() == Length);
  KDN_CHECK_ASSERT(pUserDefUpdateDirectionList->Size() == Length);
  KDN_RETURN_OK;
}

// Follows the pattern of GetUserDefPropsFromPdm with two lists, name i belonging to value i, but
// with no substitutes: as soon as there are names, the values must be readable and not empty. Both
// lists are cleared first, so a node without drawing attributes gives success and two empty lists.
HRESULT KDNInfoUtil::GetDrawingAttrsFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                            CATListValCATUnicodeString* pDrwAttrNameList,
                                            CATListValCATUnicodeString* pDrwAttrValueList) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetDrawingAttrsFromPdm");
  KDN_CHECK_ASSERT(pDrwAttrNameList != NULL);
  KDN_CHECK_ASSERT(pDrwAttrValueList != NULL);
  pDrwAttrNameList->RemoveAll();
  pDrwAttrValueList->RemoveAll();
  KDN_CHECK_VAR(spIPdmNode);

  CATUnicodeString usStringContainingDrwAttrNames;
  HRESULT hr = InfoUtilReadListEntry(spIPdmNode, KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr(), FALSE, false,
                                     &usStringContainingDrwAttrNames);
  KDN_CHECK_HR(hr, "InfoUtilReadListEntry");
  if (usStringContainingDrwAttrNames == "") KDN_RETURN_OK;

  CATUnicodeString usStringContainingDrwAttrValues;
  hr = InfoUtilReadListEntry(spIPdmNode, KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr(), TRUE, true,
                             &usStringContainingDrwAttrValues);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  KDN_CHECK_ASSERT(usStringContainingDrwAttrValues != "");
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usStringContainingDrwAttrNames, pDrwAttrNameList);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usStringContainingDrwAttrValues, pDrwAttrValueList);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  // Callers index both lists with one position, so unequal lengths are refused. The lists are
  // already filled by then and are not cleared again.
  KDN_CHECK_ASSERT(pDrwAttrNameList->Size() == pDrwAttrValueList->Size());
  KDN_RETURN_OK;
}
