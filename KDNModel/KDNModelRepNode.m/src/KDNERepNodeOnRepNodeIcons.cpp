// The icon name of a tree node: the schema's icon of its PDM node's class
// (the NX icon for files of that authoring tool), or, where the schema asks
// for attribute-dependent icons, the class's icon template filled in with the
// PDM node's attribute values.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValKDNDynIconNameSubstring.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNIconSize.h"
#include "KDNIPdmNode.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// Suffix of the small icons that lists show.
const char* const kRepNodeSmallIconSuffix = "16x16";

}  // namespace

HRESULT KDNERepNodeOnRepNode::GetIconName(CATUnicodeString* pusIconName, int IconSize) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetIconName");
  KDN_CHECK_ASSERT(pusIconName != NULL);
  KDN_CHECK_ASSERT(IconSize != KDN_ICON_SIZE_INVALID);
  *pusIconName = "";
  // Whatever goes wrong below is no error of the caller's: the navigator
  // then shows its default icon.
  CATUnicodeString usIconName;
  CATTry { BuildIconName(IconSize, &usIconName); }
  CATCatch(CATError, pError) {
    const CATUnicodeString usMessage = pError ? pError->GetNLSMessage() : CATUnicodeString();
    if (pError) pError->Release();
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::GetIconName -> '", usMessage, "'");
    return E_FAIL;
  }
  CATCatchOthers {
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::GetIconName -> '", "unknown exception", "'");
    return E_FAIL;
  }
  CATEndTry;
  *pusIconName = usIconName;
  KDN_RETURN_OK;
}

void KDNERepNodeOnRepNode::BuildIconName(int iIconSize, CATUnicodeString* pusIconName) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::BuildIconName");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR_THROW(hr, "GetPdmNode");
  KDNSchemaNode* pSchemaNode = NULL;
  hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR_THROW(hr, "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT_THROW(pSchemaNode != NULL);

  if (!KDNSchemaUtil::AttributeDependentIcons()) {
    // A node whose tool cannot be read is taken as not belonging to NX.
    CATUnicodeString usAuthoringTool;
    hr = GetPdmNodeAttributeValue("authoring_tool", &usAuthoringTool);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usAuthoringTool = "";
    }
    if (usAuthoringTool == "NX") {
      *pusIconName = pSchemaNode->GetNXIcon();
    } else {
      CATUnicodeString usIconName = pSchemaNode->GetIcon();
      if (iIconSize == KDN_ICON_SIZE_16X16) usIconName += kRepNodeSmallIconSuffix;
      *pusIconName = usIconName;
    }
    return;
  }

  // The navigator asks again at every update from now on, so that a changed
  // attribute value shows at once.
  m_bRefreshIcon = TRUE;
  const CATUnicodeString usTemplate = pSchemaNode->GetIcon();
  CATUnicodeString usFirstFixedSubstr;
  CATListValKDNDynIconNameSubstring Tokens;
  hr = GetDynIconStringTokens(usTemplate, &usFirstFixedSubstr, &Tokens);
  KDN_CHECK_HR_THROW(hr, "GetDynIconStringTokens");
  CATUnicodeString usDynIcon;
  hr = GetDynIconString(usFirstFixedSubstr, Tokens, &usDynIcon);
  KDN_CHECK_HR_THROW(hr, "GetDynIconString");
  // An icon name is one file name: no value may reach another folder.
  usDynIcon.ReplaceAll("/", "_");
  usDynIcon.ReplaceAll("\\", "_");
  if (iIconSize == KDN_ICON_SIZE_16X16) usDynIcon += kRepNodeSmallIconSuffix;
  if (KDNDebugUtil::IsTraceOn()) {
    CATUnicodeString usTokens;
    for (int i = 1; i <= Tokens.Size(); i++)
      usTokens += "' attr '" + Tokens[i].GetAttrName() + "' fixed '" + Tokens[i].GetFixedSubstr();
    KDNDebugUtil::WriteLine("KDNERepNodeOnRepNode::GetIconName -> usDynIcon:'", usTemplate, "' first '",
                            usFirstFixedSubstr, usTokens, "' -> '", usDynIcon, "'");
  }
  *pusIconName = usDynIcon;
}

HRESULT KDNERepNodeOnRepNode::GetDynIconStringTokens(const CATUnicodeString& usIconTemplate,
                                                     CATUnicodeString* pusFirstFixedSubstr,
                                                     CATListValKDNDynIconNameSubstring* pTokenList) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetDynIconStringTokens");
  KDN_CHECK_ASSERT(pusFirstFixedSubstr != NULL);
  KDN_CHECK_ASSERT(pTokenList != NULL);
  pTokenList->RemoveAll();
  CATListValCATUnicodeString Segments;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usIconTemplate, "[", &Segments);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(Segments.Size() >= 1);
  *pusFirstFixedSubstr = Segments[1];
  for (int i = 2; i <= Segments.Size(); i++) {
    // "name]fixed": text after a second "]" is dropped.
    CATListValCATUnicodeString Parts;
    hr = KDNStringUtil::ConvertStringToList(Segments[i], "]", &Parts);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    KDN_CHECK_ASSERT(Parts.Size() >= 1);
    const CATUnicodeString usFixedSubstr = Parts.Size() >= 2 ? Parts[2] : CATUnicodeString();
    pTokenList->Append(KDNDynIconNameSubstring(Parts[1], usFixedSubstr));
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetDynIconString(const CATUnicodeString& usFirstFixedSubstr,
                                               const CATListValKDNDynIconNameSubstring& TokenList,
                                               CATUnicodeString* pusDynIconStr) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetDynIconString");
  KDN_CHECK_ASSERT(usFirstFixedSubstr.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusDynIconStr != NULL);
  CATUnicodeString usText = usFirstFixedSubstr;
  for (int i = 1; i <= TokenList.Size(); i++) {
    CATUnicodeString usValue;
    HRESULT hr = GetPdmNodeAttributeValue(TokenList[i].GetAttrName(), &usValue);
    KDN_CHECK_HR(hr, "GetPdmNodeAttributeValue");
    usText += usValue;
    usText += TokenList[i].GetFixedSubstr();
  }
  *pusDynIconStr = usText;
  KDN_RETURN_OK;
}
