// The server's answers to the sync-to-BOM request and to the
// was-CAD-in-structure question.

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSyncToBom.h"
#include "KDNXmlUtil.h"

namespace {

// The text of the object's one attribute element of that name.
HRESULT SyncBomReadAttributeElement(const CATIDOMElement_var& spIDOMElementOnObject, const char* iName,
                                    CATUnicodeString* pusValue)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::ReadAttributeElement");
  CATIDOMElement_var spIDOMElementOnAttribute;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleAttributeElement(spIDOMElementOnObject, iName, &spIDOMElementOnAttribute),
               "KDNXmlUtil::GetSingleAttributeElement");
  KDN_CHECK_VAR(spIDOMElementOnAttribute);
  KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnAttribute, pusValue, 1), "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

HRESULT SyncBomGetObjects(const CATIDOMDocument_var& spIDOMDocumentOnResponse, CATListValCATBaseUnknown_var* pObjects)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::GetObjects");
  CATIDOMElement_var spIDOMElementOnFunctionNode;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleFunctionXmlNode(spIDOMDocumentOnResponse, &spIDOMElementOnFunctionNode),
               "KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_CHECK_VAR(spIDOMElementOnFunctionNode);
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnFunctionNode, "o", "", "", pObjects), "KDNXmlUtil::GetElements");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSyncToBom::GetSyncToBomResult(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                         CATListValCATUnicodeString* pErrorList,
                                         CATListValCATUnicodeString* pWarningList,
                                         CATListValCATUnicodeString* pInformationList)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::GetSyncToBomResult");
  KDN_CHECK_VAR(spIDOMDocumentOnResponse);
  KDN_CHECK_ASSERT(pErrorList != NULL);
  CATListValCATBaseUnknown_var Objects;
  KDN_CHECK_HR(SyncBomGetObjects(spIDOMDocumentOnResponse, &Objects), "KDNXmlUtil::GetElements");
  for (int i = 1; i <= Objects.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnObject(Objects[i]);
    KDN_CHECK_VAR(spIDOMElementOnObject);
    CATUnicodeString usKind, usText;
    KDN_CHECK_HR(SyncBomReadAttributeElement(spIDOMElementOnObject, "Class", &usKind), "Class");
    KDN_CHECK_HR(SyncBomReadAttributeElement(spIDOMElementOnObject, "OBID", &usText), "OBID");
    KDN_TRACE_LINE(usKind, ": ", usText);
    if (usKind == "Error") pErrorList->Append(usText);
    else if (usKind == "Warning" && pWarningList) pWarningList->Append(usText);
    else if (usKind == "Information" && pInformationList) pInformationList->Append(usText);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::GetWasCadInStructureResult(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                 unsigned char* pbWasInStructure)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::GetWasCadInStructureResult");
  KDN_CHECK_VAR(spIDOMDocumentOnResponse);
  KDN_CHECK_ASSERT(pbWasInStructure != NULL);
  *pbWasInStructure = 0;
  CATListValCATBaseUnknown_var Objects;
  KDN_CHECK_HR(SyncBomGetObjects(spIDOMDocumentOnResponse, &Objects), "KDNXmlUtil::GetElements");
  if (Objects.Size() != 1) KDN_RETURN_FAIL;
  CATIDOMElement_var spIDOMElementOnObject(Objects[1]);
  KDN_CHECK_VAR(spIDOMElementOnObject);
  CATUnicodeString usValue;
  KDN_CHECK_HR(SyncBomReadAttributeElement(spIDOMElementOnObject, "Class", &usValue), "Class");
  CATUnicodeString usLower = usValue;
  usLower.ToLower();
  if (usLower == "true") *pbWasInStructure = 1;
  KDN_RETURN_OK;
}
