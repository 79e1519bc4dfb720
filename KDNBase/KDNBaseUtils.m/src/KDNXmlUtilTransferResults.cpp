// Request and response XML: the result files of the file-transfer program
// ("downloadResult.xml", "uploadResult.xml"): one result per file and the
// keys of the files the server is to delete.

#include "KDNXmlUtil.h"

#include "KDNCftResultMessage.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

// The attribute's value into *pusValue ("" when the element lacks it).
HRESULT ReadCftResultAttribute(const CATIDOMElement_var& spIDOMElement, const char* pcName,
                               CATUnicodeString* pusValue) {
  // The local string keeps *pusValue unchanged when the read fails; ReadCftResponse depends on
  // this for the message text.
  KDN_DEBUG_SCOPE("KDNXmlUtil::ReadCftResultAttribute");
  CATUnicodeString usValue;
  HRESULT hr = spIDOMElement->GetAttribute(pcName, usValue);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

}  // namespace

// Both outputs are optional, and a null pointer skips its part of the file. Neither output is
// cleared here: results are appended to what the list holds, and the keys are assigned only if the
// file has a filesToDelete element. After a failure in a later message, the results read before it
// are still in the list.
HRESULT KDNXmlUtil::ReadCftResponse(const CATUnicodeString& usFileName, CATListValKDNCftResultMessage* pResultMessages,
                                    CATUnicodeString* pusFilesToDeleteOnServer,
                                    const CATUnicodeString* pusDirectory) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::ReadCftResponse");
  KDN_CHECK_ASSERT(usFileName != "");

  CATIDOMDocument_var spIDOMDocument;
  HRESULT hr = GetDocumentInExchangeMap(usFileName, &spIDOMDocument, pusDirectory);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetDocumentInExchangeMap");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnRoot;
  hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);

  if (pResultMessages) {
    CATListValCATBaseUnknown_var MessagesElements;
    hr = GetElements(spIDOMElementOnRoot, "messages", "", "", &MessagesElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements messages");
    // Exactly one messages element is required, but only of a file whose results are asked for.
    // One without any message in it is valid and appends nothing.
    KDN_CHECK_ASSERT(MessagesElements.Size() == 1);
    CATIDOMElement_var spIDOMElementOnMessages(MessagesElements[1]);
    KDN_CHECK_VAR(spIDOMElementOnMessages);
    CATListValCATBaseUnknown_var MessageElements;
    hr = GetElements(spIDOMElementOnMessages, "message", "", "", &MessageElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements message");
    for (int i = 1; i <= MessageElements.Size(); i++) {
      CATIDOMElement_var spIDOMElementOnMessage(MessageElements[i]);
      KDN_CHECK_VAR(spIDOMElementOnMessage);
      CATUnicodeString usId, usFileNameOfMessage, usResult, usMessage;
      // A failure to read id, fileName or result ends the whole reading, and later messages are
      // not looked at.
      hr = ReadCftResultAttribute(spIDOMElementOnMessage, "id", &usId);
      KDN_CHECK_HR(hr, "ReadCftResultAttribute id");
      hr = ReadCftResultAttribute(spIDOMElementOnMessage, "fileName", &usFileNameOfMessage);
      KDN_CHECK_HR(hr, "ReadCftResultAttribute fileName");
      hr = ReadCftResultAttribute(spIDOMElementOnMessage, "result", &usResult);
      KDN_CHECK_HR(hr, "ReadCftResultAttribute result");
      // The text is only shown: a message that cannot be read is empty.
      hr = ReadCftResultAttribute(spIDOMElementOnMessage, "message", &usMessage);
      // The failure is traced and the loop goes on. usMessage is declared anew for each message
      // and stays untouched by a failed read, so no text of an earlier message can get in.
      KDN_CHECK_HR_TRACE(hr, "ReadCftResultAttribute message");
      KDN_TRACE("message ", i, ": id '", usId, "', fileName '", usFileNameOfMessage, "', result '", usResult,
                "', message '", usMessage, "'");
      pResultMessages->Append(KDNCftResultMessage(usId, usFileNameOfMessage, usResult, usMessage));
    }
  }

  if (pusFilesToDeleteOnServer) {
    CATListValCATBaseUnknown_var FilesToDeleteElements;
    hr = GetElements(spIDOMElementOnRoot, "filesToDelete", "", "", &FilesToDeleteElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements filesToDelete");
    // None is valid here, unlike for messages: 0 elements leave the caller's string as it is, 1
    // gives its keys, 2 fail the check.
    KDN_CHECK_ASSERT(FilesToDeleteElements.Size() <= 1);
    if (FilesToDeleteElements.Size() == 1) {
      CATIDOMElement_var spIDOMElementOnFilesToDelete(FilesToDeleteElements[1]);
      KDN_CHECK_VAR(spIDOMElementOnFilesToDelete);
      hr = ReadCftResultAttribute(spIDOMElementOnFilesToDelete, "keys", pusFilesToDeleteOnServer);
      KDN_CHECK_HR(hr, "ReadCftResultAttribute keys");
      CATUnicodeString usFileNames;
      // The file names go into the trace alone, yet a failure to read them fails the call, and by
      // then the keys are already in the caller's string.
      hr = ReadCftResultAttribute(spIDOMElementOnFilesToDelete, "fileNames", &usFileNames);
      KDN_CHECK_HR(hr, "ReadCftResultAttribute fileNames");
      KDN_TRACE("files to delete on the server: keys '", *pusFilesToDeleteOnServer, "', file names '", usFileNames,
                "'");
    }
  }
  // Files that were not transferred are no failure of the reading: the
  // caller judges the results one by one.
  KDN_RETURN_OK;
}
