// The synchronise-part reply held against the request it answers, before
// any of it reaches the session's PDM graph, the state or CATIA.
//
// A server that does not say what it did is not believed: an answer to
// another function, "SUCCEEDED" beside an error message, and a record that
// gives a node a PDM item the request did not name although CATIA links
// another object to it (another part's file, say). Any other item is one the
// server made in this transaction, or found for the node, and is taken.

#include <memory>
#include <string>
#include <unordered_set>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncRequestKeys.h"
#include "KDNSynchronizePartState.h"
#include "KDNXmlUtil.h"

namespace {

// The records of the reply that give a node of the part its part, file or
// relation; referenced files and design tables are paired by their keys
// where they are read.
const char* const ReplyNodeRecordTags[] = {"partPdmNodeForSync",      "mainFilePdmNodeForSync",
                                           "auxFilePdmNodeForSync",   "filePdmNodeForSync",
                                           "structRelPdmNodeForSync", "auxPdmRelNodeForSync"};

// The key the "pdmNode" element names: the text of its one direct "a" of the
// schema's key attribute ("" when it has none or several).
HRESULT ReplyPdmNodeKey(const CATIDOMElement_var& spIDOMElementOnPdmNode, const CATUnicodeString& usKeyAttr,
                        CATUnicodeString* pusKey)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
  *pusKey = CATUnicodeString();
  CATListValCATBaseUnknown_var Keys;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnPdmNode, "a", "name", usKeyAttr, &Keys), "KDNXmlUtil::GetElements");
  if (Keys.Size() != 1) KDN_RETURN_OK;
  const CATIDOMElement_var spIDOMElementOnKey(Keys[1]);
  KDN_CHECK_VAR(spIDOMElementOnKey);
  KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnKey, pusKey, TRUE), "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSynchronizePartState::CheckReplyAgainstRequest(const CATUnicodeString& usRequest,
                                                          const CATIDOMDocument_var& spIDOMDocument) const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
  KDN_CHECK_VAR(spIDOMDocument);

  // An answer to another function says nothing about this transaction.
  KDN_CHECK_HR(KDNXmlUtil::CheckResponseFunction(spIDOMDocument, "synchronizePart"),
               "KDNXmlUtil::CheckResponseFunction");

  // "SUCCEEDED" and an error of the server contradict each other: nothing of
  // the answer can be trusted to have happened.
  KDNTransactionStatus ReplyStatus = KDN_TRANSACTION_STATUS_INVALID;
  KDN_CHECK_HR(GetTransactionStatusFromXml(spIDOMDocument, &ReplyStatus), "GetTransactionStatusFromXml");
  if (ReplyStatus == KDN_TRANSACTION_STATUS_SUCCEEDED) {
    CATListValKDNPdmMessage PdmMessages;
    KDN_CHECK_HR(KDNXmlUtil::GetMessagesFromPdm(spIDOMDocument, &PdmMessages), "KDNXmlUtil::GetMessagesFromPdm");
    for (int i = 1; i <= PdmMessages.Size(); i++) {
      KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
      CATUnicodeString usText;
      KDN_CHECK_HR(PdmMessages[i].GetMessageW(&usText, &Type), "PdmMessages[i].GetMessageW");
      if (Type != KDN_PDM_MESSAGE_TYPE_ERROR) continue;
      KDN_ERROR_TRACE_LINE("KDNSynchronizePartState::CheckReplyAgainstRequest -> SUCCEEDED beside the error '", usText,
                           "'");
      KDN_RETURN_ERROR(KDNMessageUtil::SyncReplySucceededWithErrors(m_usPartNumber));
    }
  }

  // The items the request named, by their keys: those noted when this state
  // wrote the request, else read from the request itself. Either is asked
  // only when a record names an item CATIA links to, which the load
  // registry tells by the key.
  CATUnicodeString usKeyAttr;
  KDN_CHECK_HR(KDNSchemaUtil::GetKeyAttr(&usKeyAttr), "KDNSchemaUtil::GetKeyAttr");
  // The noted keys serve one check: the state does not keep the request's
  // text for the rest of the synchronisation.
  std::shared_ptr<const KDNSyncRequestKeys> pWrittenKeys = std::move(m_pWrittenRequestKeys);
  m_pWrittenRequestKeys.reset();
  if (pWrittenKeys && !pWrittenKeys->Answer(usRequest)) pWrittenKeys.reset();
  bool bRequestKeysRead = false;
  std::unordered_set<std::string> RequestKeys;
  const auto ReadRequestKeys = [&]() -> HRESULT {
    bRequestKeysRead = true;
    CATUnicodeString usRequestText = usRequest;
    CATIDOMDocument_var spIDOMDocumentOnRequest;
    KDN_CHECK_HR(KDNXmlUtil::GetDomDocumentFromXmlString(&usRequestText, &spIDOMDocumentOnRequest, FALSE),
                 "KDNXmlUtil::GetDomDocumentFromXmlString");
    KDN_CHECK_VAR(spIDOMDocumentOnRequest);
    CATListValCATBaseUnknown_var RequestPdmNodes;
    KDN_CHECK_HR(KDNXmlUtil::GetDocumentElements(spIDOMDocumentOnRequest, "pdmNode", &RequestPdmNodes),
                 "KDNXmlUtil::GetDocumentElements");
    for (int i = 1; i <= RequestPdmNodes.Size(); i++) {
      const CATIDOMElement_var spIDOMElementOnPdmNode(RequestPdmNodes[i]);
      KDN_CHECK_VAR(spIDOMElementOnPdmNode);
      CATUnicodeString usKey;
      KDN_CHECK_HR(ReplyPdmNodeKey(spIDOMElementOnPdmNode, usKeyAttr, &usKey), "ReplyPdmNodeKey");
      if (usKey != "") RequestKeys.insert(usKey.ConvertToStdString());
    }
    return S_OK;
  };

  // Each record of a node that names an item: one nothing of CATIA is linked
  // to yet, or one the request named.
  for (const char* pcTag : ReplyNodeRecordTags) {
    CATListValCATBaseUnknown_var Records;
    KDN_CHECK_HR(KDNXmlUtil::GetDocumentElements(spIDOMDocument, pcTag, &Records), "KDNXmlUtil::GetDocumentElements");
    for (int i = 1; i <= Records.Size(); i++) {
      const CATIDOMElement_var spIDOMElementOnRecord(Records[i]);
      KDN_CHECK_VAR(spIDOMElementOnRecord);
      CATUnicodeString usPdmStatus;
      KDNErrorUtil::ForgetError(spIDOMElementOnRecord->GetAttribute("pdmStatus", usPdmStatus));
      if (usPdmStatus != "EXISTING" && usPdmStatus != "NEW_IN_TRANSACTION") continue;
      CATIDOMElement_var spIDOMElementOnPdmNode;
      const HRESULT hrNode =
          KDNXmlUtil::GetSingleChildElement(spIDOMElementOnRecord, "pdmNode", &spIDOMElementOnPdmNode, FALSE);
      // A record without its node is the record reader's to refuse.
      KDNErrorUtil::ForgetError(hrNode);
      if (FAILED(hrNode) || !spIDOMElementOnPdmNode) continue;
      CATUnicodeString usKey;
      KDN_CHECK_HR(ReplyPdmNodeKey(spIDOMElementOnPdmNode, usKeyAttr, &usKey), "ReplyPdmNodeKey");
      if (usKey == "" || !g_KDNLoadManager.PdmKeyIsLinked(usKey)) continue;
      if (pWrittenKeys) {
        if (pWrittenKeys->Names(usKey)) continue;
      } else {
        if (!bRequestKeysRead) KDN_CHECK_HR(ReadRequestKeys(), "ReadRequestKeys");
        if (RequestKeys.count(usKey.ConvertToStdString())) continue;
      }
      // The item as the session describes it, else by its key.
      CATUnicodeString usItem = usKey;
      KDNIPdmNodeCont_var spIPdmNodeCont;
      KDNIPdmNode_var spIPdmNode;
      CATBoolean bFound = FALSE;
      if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont)) && !!spIPdmNodeCont &&
          SUCCEEDED(spIPdmNodeCont->GetPdmNodeByKey(usKey, &spIPdmNode, &bFound)) && bFound && !!spIPdmNode &&
          (FAILED(spIPdmNode->GetDescriptionString(&usItem, FALSE)) || usItem == ""))
        usItem = usKey;
      CATError::CATCleanLastError();
      KDN_ERROR_TRACE_LINE("KDNSynchronizePartState::CheckReplyAgainstRequest -> ", pcTag, " names '", usKey,
                           "', which the request did not name and CATIA links to another object");
      KDN_RETURN_ERROR(KDNMessageUtil::SyncReplyNamesAnotherItem(m_usPartNumber, usItem));
    }
  }
  KDN_RETURN_OK;
}
