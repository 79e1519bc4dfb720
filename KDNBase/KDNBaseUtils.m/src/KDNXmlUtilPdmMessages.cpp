// Request and response XML: the messages for the user that a server response
// carries ("pdmMessages" with one "pdmMessage" per message).

#include "KDNXmlUtil.h"

#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmMessage.h"

HRESULT KDNXmlUtil::GetMessagesFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                       CATListValKDNPdmMessage* pPdmMessages) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetMessagesFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pPdmMessages != NULL);

  // The container counts only when the whole document holds exactly one.
  CATIDOMNodeList_var spIDOMNodeListOnContainers;
  HRESULT hr = spIDOMDocument->GetElementsByTagName("pdmMessages", spIDOMNodeListOnContainers);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetElementsByTagName");
  KDN_CHECK_VAR(spIDOMNodeListOnContainers);
  unsigned int uContainerCount = 0;
  hr = spIDOMNodeListOnContainers->GetLength(uContainerCount);
  KDN_CHECK_HR(hr, "spIDOMNodeListOnContainers->GetLength");
  if (uContainerCount != 1) KDN_RETURN_OK;

  CATIDOMNode_var spIDOMNodeOnContainer;
  hr = spIDOMNodeListOnContainers->Item(0, spIDOMNodeOnContainer);
  KDN_CHECK_HR(hr, "spIDOMNodeListOnContainers->Item");
  CATIDOMElement_var spIDOMContainer(spIDOMNodeOnContainer);
  KDN_CHECK_VAR(spIDOMContainer);

  CATListValCATBaseUnknown_var MessageElements;
  hr = GetElements(spIDOMContainer, "pdmMessage", "", "", &MessageElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");

  for (int i = 1; i <= MessageElements.Size(); i++) {
    CATIDOMElement_var spIDOMMessage(MessageElements[i]);
    KDN_CHECK_VAR(spIDOMMessage);
    CATUnicodeString usText;
    hr = GetCharData(spIDOMMessage, &usText, 0);
    if (FAILED(hr) || usText == "") {
      KDN_TRACE("empty message string from PDM");
      continue;
    }
    CATUnicodeString usType;
    hr = spIDOMMessage->GetAttribute("type", usType);
    KDN_CHECK_HR(hr, "spIDOMMessage->GetAttribute");
    pPdmMessages->Append(KDNPdmMessage(usText, usType));
  }
  KDN_RETURN_OK;
}
