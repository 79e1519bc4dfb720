// Request and response XML: the lists a server response carries besides its
// objects: messages for the user ("pdmMessages" with one "pdmMessage" per
// message), internal information strings ("infos" / "info") and dialog
// descriptions ("dialogs" / "dialog").

#include "KDNXmlUtil.h"

#include "CATIDOMAttr.h"
#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPdmMessage.h"

HRESULT KDNXmlUtil::GetResponseInfoListFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                               const CATUnicodeString& usContainerTag,
                                               const CATUnicodeString& usEntryTag,
                                               CATListValCATBaseUnknown_var* pEntries) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetResponseInfoListFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pEntries != NULL);
  pEntries->RemoveAll();

  // Every container counts: a server that splits its messages over two
  // containers loses none of them. The entries are taken over the whole
  // document, so that they keep their document order whatever the nesting.
  CATIDOMNodeList_var spIDOMNodeListOnEntries;
  HRESULT hr = spIDOMDocument->GetElementsByTagName(usEntryTag, spIDOMNodeListOnEntries);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetElementsByTagName");
  KDN_CHECK_VAR(spIDOMNodeListOnEntries);
  unsigned int uiEntryCount = 0;
  hr = spIDOMNodeListOnEntries->GetLength(uiEntryCount);
  KDN_CHECK_HR(hr, "spIDOMNodeListOnEntries->GetLength");
  for (unsigned int i = 0; i < uiEntryCount; i++) {
    CATIDOMNode_var spIDOMNodeOnEntry;
    hr = spIDOMNodeListOnEntries->Item(i, spIDOMNodeOnEntry);
    KDN_CHECK_HR(hr, "spIDOMNodeListOnEntries->Item");
    KDN_CHECK_VAR(spIDOMNodeOnEntry);
    CATIDOMNode_var spIDOMNodeOnParent;
    hr = spIDOMNodeOnEntry->GetParentNode(spIDOMNodeOnParent);
    KDN_CHECK_HR(hr, "spIDOMNodeOnEntry->GetParentNode");
    CATIDOMElement_var spIDOMElementOnParent(spIDOMNodeOnParent);
    if (!spIDOMElementOnParent) continue;
    CATUnicodeString usParentTag;
    hr = spIDOMElementOnParent->GetTagName(usParentTag);
    KDN_CHECK_HR(hr, "spIDOMElementOnParent->GetTagName");
    if (usParentTag != usContainerTag) continue;
    CATIDOMElement_var spIDOMElementOnEntry(spIDOMNodeOnEntry);
    KDN_CHECK_VAR(spIDOMElementOnEntry);
    pEntries->Append(spIDOMElementOnEntry);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetMessagesFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                       CATListValKDNPdmMessage* pPdmMessages) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetMessagesFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pPdmMessages != NULL);

  CATListValCATBaseUnknown_var MessageElements;
  HRESULT hr = GetResponseInfoListFromPdm(spIDOMDocument, "pdmMessages", "pdmMessage", &MessageElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetResponseInfoListFromPdm");

  for (int i = 1; i <= MessageElements.Size(); i++) {
    CATIDOMElement_var spIDOMMessage(MessageElements[i]);
    KDN_CHECK_VAR(spIDOMMessage);
    CATUnicodeString usText;
    hr = GetCharData(spIDOMMessage, &usText, 1);
    if (FAILED(hr) || usText == "") {
      KDNErrorUtil::ForgetError(hr);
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

HRESULT KDNXmlUtil::GetInternalInfoStringsFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                                  CATListValCATUnicodeString* pInfoStrings) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetInternalInfoStringsFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pInfoStrings != NULL);
  pInfoStrings->RemoveAll();

  CATListValCATBaseUnknown_var InfoElements;
  HRESULT hr = GetResponseInfoListFromPdm(spIDOMDocument, "infos", "info", &InfoElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetResponseInfoListFromPdm");
  for (int i = 1; i <= InfoElements.Size(); i++) {
    CATIDOMElement_var spIDOMInfo(InfoElements[i]);
    KDN_CHECK_VAR(spIDOMInfo);
    CATUnicodeString usText;
    hr = GetCharData(spIDOMInfo, &usText, 1);
    if (FAILED(hr) || usText == "") {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("empty info string from PDM");
      continue;
    }
    pInfoStrings->Append(usText);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetDialogInfoFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                         CATListValCATUnicodeString* pDialogStrings, unsigned char bConvert,
                                         CATHashTabKDNHashTableCatBaseUnknownValue* pDialogElements) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDialogInfoFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  if (pDialogStrings) pDialogStrings->RemoveAll();
  if (pDialogElements) {
    KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(pDialogElements, 1), "KDNHashTableUtil::RemoveAll");
  }

  CATListValCATBaseUnknown_var DialogElements;
  HRESULT hr = GetResponseInfoListFromPdm(spIDOMDocument, "dialogs", "dialog", &DialogElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetResponseInfoListFromPdm");
  for (int i = 1; i <= DialogElements.Size(); i++) {
    CATIDOMElement_var spIDOMDialog(DialogElements[i]);
    KDN_CHECK_VAR(spIDOMDialog);
    if (pDialogStrings) {
      // The parser has decoded the text once; that is the description.
      CATUnicodeString usText;
      hr = GetCharData(spIDOMDialog, &usText, bConvert);
      if (FAILED(hr) || usText == "") {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("empty string from PDM");
        continue;
      }
      pDialogStrings->Append(usText);
    }
    if (pDialogElements) {
      CATIDOMAttr_var spIDOMAttrOnKey;
      hr = spIDOMDialog->GetAttributeNode("key", spIDOMAttrOnKey);
      KDN_CHECK_HR(hr, "spIDOMDialog->GetAttributeNode");
      KDN_CHECK_VAR(spIDOMAttrOnKey);
      CATUnicodeString usKey;
      hr = spIDOMAttrOnKey->GetValue(usKey);
      KDN_CHECK_HR(hr, "spIDOMAttrOnKey->GetValue");
      KDN_TRACE("adding response dialog CATIDOMElement_var with key '", usKey, "'");
      KDN_CHECK_ASSERT(usKey != "");
      hr = KDNHtUtil::SetValue(usKey, spIDOMDialog, pDialogElements, 1);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
  }
  KDN_RETURN_OK;
}
