// The synchronise-part reply held against the request it answers, before
// any of it reaches the session's PDM graph, the state or CATIA.
//
// A server that does not say what it did is not believed: an answer to
// another function, "SUCCEEDED" beside an error message, and a record that
// gives a node an item that is not the node's.
//
// A record of a node (the main node, an item of a section of child nodes, a
// referenced file: paired with the node as the readers pair them,
// KDNSyncReplyPairs.h) names the node's item when it names the key the
// node's record of the request sent; a file record also when it names a key
// the request sent for a file record of the same CATIA file (the part
// number it is linked under: a referenced file and the product node it was
// made from, two instances of one part). Any other key must be a new one:
// one the request named nowhere and nothing of CATIA is linked to, of the
// class the node's record asks for (the request's "pdmClass", else the class
// of the item it sent) and, when the session holds the item already, of
// that class too. The item the request sent for the node keeps its class. A
// record that answers no node of the request is refused only when it names
// an item the request did not name and CATIA links to another object.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncReplyPairs.h"
#include "KDNSyncReplySection.h"
#include "KDNSyncRequestKeys.h"
#include "KDNSynchronizePartState.h"
#include "KDNXmlUtil.h"

namespace {

// The records of the reply that give a node of the part its part, file or
// relation; referenced files are held against their nodes apart.
const char* const ReplyNodeRecordTags[] = {"partPdmNodeForSync",      "mainFilePdmNodeForSync",
                                           "auxFilePdmNodeForSync",   "filePdmNodeForSync",
                                           "structRelPdmNodeForSync", "auxPdmRelNodeForSync"};

// The text of the one direct "a" of the "pdmNode" element named usAttr (""
// when it has none or several).
HRESULT ReplyPdmNodeEntry(const CATIDOMElement_var& spIDOMElementOnPdmNode, const CATUnicodeString& usAttr,
                          CATUnicodeString* pusValue)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
  *pusValue = CATUnicodeString();
  CATListValCATBaseUnknown_var Entries;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnPdmNode, "a", "name", usAttr, &Entries),
               "KDNXmlUtil::GetElements");
  if (Entries.Size() != 1) KDN_RETURN_OK;
  const CATIDOMElement_var spIDOMElementOnEntry(Entries[1]);
  KDN_CHECK_VAR(spIDOMElementOnEntry);
  KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnEntry, pusValue, TRUE), "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

// The one element usTag below spIDOMElementOnOwner; null when there is none
// or several (the readers' to refuse where they need it).
CATIDOMElement_var ReplySingleElement(const CATIDOMElement_var& spIDOMElementOnOwner, const CATUnicodeString& usTag)
{
  CATIDOMElement_var spIDOMElement;
  const HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMElementOnOwner, usTag, &spIDOMElement, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return NULL_var;
  }
  return spIDOMElement;
}


// The key of the item a record of the request holds ("" for none).
std::string SentKey(const KDNPdmNodeForSync& Record)
{
  if (!Record.PdmNodeExists()) return std::string();
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr = Record.GetPdmNode(&spIPdmNode);
  if (FAILED(hr) || !spIPdmNode) {
    KDNErrorUtil::ForgetError(hr);
    return std::string();
  }
  return spIPdmNode->GetPdmKey().ConvertToStdString();
}

// A class as a record names it: "-" names none.
CATUnicodeString ReplyClassOf(const CATUnicodeString& usClass)
{
  return usClass == "-" ? CATUnicodeString() : usClass;
}

// What the check knows of the request and the session.
class ReplyCheck {
 public:
  ReplyCheck(const CATUnicodeString& usRequest, std::shared_ptr<const KDNSyncRequestKeys> pWrittenKeys,
             const CATUnicodeString& usPartNumber, const KDNCatiaNodeForSync& MainNode,
             const CATListPtrKDNCatiaNodeForSync& AuxPsnNodes, const CATListValKDNRefCatiaFileNodeForSync& RefFileNodes)
      : m_usRequest(usRequest),
        m_pWrittenKeys(std::move(pWrittenKeys)),
        m_usPartNumber(usPartNumber),
        m_MainNode(MainNode),
        m_AuxPsnNodes(AuxPsnNodes),
        m_RefFileNodes(RefFileNodes) {}

  HRESULT Init()
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    KDN_CHECK_HR(KDNSchemaUtil::GetKeyAttr(&m_usKeyAttr), "KDNSchemaUtil::GetKeyAttr");
    KDN_CHECK_HR(KDNSchemaUtil::GetClassAttr(&m_usClassAttr), "KDNSchemaUtil::GetClassAttr");
    const HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_spIPdmNodeCont);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      m_spIPdmNodeCont = NULL_var;
    }
    KDN_RETURN_OK;
  }

  // The record element against the record of the node it answers, as the
  // request sent it (null: it answers no node of the request); spFileProduct
  // is the product whose CATIA file a file record stands for (null for
  // other records).
  HRESULT CheckRecord(const CATIDOMElement_var& spIDOMElementOnRecord, const CATUnicodeString& usTag,
                      const KDNPdmNodeForSync* pRequestRecord, const CATIProduct_var& spFileProduct = NULL_var)
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    CATUnicodeString usKey, usClass;
    KDN_CHECK_HR(ReadRecordItem(spIDOMElementOnRecord, &usKey, &usClass), "ReadRecordItem");
    // A refusal ends the check: only a record that passes is noted.
    if (pRequestRecord) m_CheckedAgainstNode.insert(RecordOf(spIDOMElementOnRecord));
    if (usKey == "") KDN_RETURN_OK;
    usClass = ReplyClassOf(usClass);

    // The item the request sent for the node, and its class.
    CATUnicodeString usSentKey, usSentClass;
    if (pRequestRecord && pRequestRecord->PdmNodeExists()) {
      KDNIPdmNode_var spIPdmNodeSent;
      KDN_CHECK_HR(pRequestRecord->GetPdmNode(&spIPdmNodeSent), "pRequestRecord->GetPdmNode");
      KDN_CHECK_VAR(spIPdmNodeSent);
      usSentKey = spIPdmNodeSent->GetPdmKey();
      if (FAILED(spIPdmNodeSent->GetClassName(&usSentClass))) usSentClass = "";
      CATError::CATCleanLastError();
    }
    if (pRequestRecord && usSentKey != "" && usKey == usSentKey) {
      if (usClass != "" && usSentClass != "" && usClass != usSentClass)
        return Refuse(usTag, usKey, usClass, "the node's own item with another class");
      KDN_RETURN_OK;
    }

    bool bNamed = false;
    KDN_CHECK_HR(RequestNames(usKey, &bNamed), "RequestNames");
    if (!pRequestRecord) {
      if (bNamed || !g_KDNLoadManager.PdmKeyIsLinked(usKey)) KDN_RETURN_OK;
      return Refuse(usTag, usKey, usClass, "an item the request did not name and CATIA links to another object");
    }
    if (bNamed) {
      bool bSameFile = false;
      if (!!spFileProduct) KDN_CHECK_HR(RequestSentForFile(spFileProduct, usKey, &bSameFile), "RequestSentForFile");
      if (!bSameFile) return Refuse(usTag, usKey, usClass, "an item the request named for another node");
    } else if (g_KDNLoadManager.PdmKeyIsLinked(usKey)) {
      return Refuse(usTag, usKey, usClass, "an item CATIA links to another object");
    }
    CATUnicodeString usNodeClass = ReplyClassOf(pRequestRecord->GetPdmClassString());
    if (usNodeClass == "") usNodeClass = usSentClass;
    if (usNodeClass != "" && usClass != usNodeClass)
      return Refuse(usTag, usKey, usClass, "a new item of another class than the node's");
    CATUnicodeString usSessionClass;
    if (SessionClass(usKey, &usSessionClass) && usSessionClass != usClass)
      return Refuse(usTag, usKey, usClass, "an item the session holds with another class");
    KDN_RETURN_OK;
  }

  // The record usTag below the element of a node.
  HRESULT CheckNodeRecord(const CATIDOMElement_var& spIDOMElementOnNode, const char* pcTag,
                          const KDNPdmNodeForSync* pRequestRecord, const CATIProduct_var& spFileProduct = NULL_var)
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    const CATIDOMElement_var spIDOMElementOnRecord = ReplySingleElement(spIDOMElementOnNode, pcTag);
    if (!spIDOMElementOnRecord) KDN_RETURN_OK;
    KDN_CHECK_HR(CheckRecord(spIDOMElementOnRecord, pcTag, pRequestRecord, spFileProduct), "CheckRecord");
    KDN_RETURN_OK;
  }

  // The key and class of the item a record names when it gives one (status
  // EXISTING or NEW_IN_TRANSACTION, one "pdmNode"); both empty otherwise (a
  // record without its node is the record reader's to refuse).
  // A record is read once, however many checks look at it.
  HRESULT ReadRecordItem(const CATIDOMElement_var& spIDOMElementOnRecord, CATUnicodeString* pusKey,
                         CATUnicodeString* pusClass)
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    *pusKey = CATUnicodeString();
    *pusClass = CATUnicodeString();
    KDN_CHECK_VAR(spIDOMElementOnRecord);
    const auto Known = m_RecordItems.find(RecordOf(spIDOMElementOnRecord));
    if (Known != m_RecordItems.end()) {
      *pusKey = Known->second.usKey;
      *pusClass = Known->second.usClass;
      KDN_RETURN_OK;
    }
    RecordItem Read;
    Read.spElement = spIDOMElementOnRecord;
    CATUnicodeString usPdmStatus;
    KDNErrorUtil::ForgetError(spIDOMElementOnRecord->GetAttribute("pdmStatus", usPdmStatus));
    if (usPdmStatus == "EXISTING" || usPdmStatus == "NEW_IN_TRANSACTION") {
      const CATIDOMElement_var spIDOMElementOnPdmNode = ReplySingleElement(spIDOMElementOnRecord, "pdmNode");
      if (!!spIDOMElementOnPdmNode) {
        KDN_CHECK_HR(ReplyPdmNodeEntry(spIDOMElementOnPdmNode, m_usKeyAttr, &Read.usKey), "ReplyPdmNodeEntry");
        KDN_CHECK_HR(ReplyPdmNodeEntry(spIDOMElementOnPdmNode, m_usClassAttr, &Read.usClass), "ReplyPdmNodeEntry");
      }
    }
    *pusKey = Read.usKey;
    *pusClass = Read.usClass;
    m_RecordItems.emplace(RecordOf(spIDOMElementOnRecord), std::move(Read));
    KDN_RETURN_OK;
  }

  // Whether the record was held against the node it answers: such a record
  // that passed needs no look as one that answers no node (it names the
  // node's own item, an item the request named, or a new one nothing of
  // CATIA is linked to).
  bool CheckedAgainstItsNode(const CATIDOMElement_var& spIDOMElementOnRecord) const
  {
    return m_CheckedAgainstNode.count(RecordOf(spIDOMElementOnRecord)) > 0;
  }

 private:
  // A record element by the node it stands for: the handles of one node on
  // one interface are one pointer.
  static const CATIDOMElement* RecordOf(const CATIDOMElement_var& spIDOMElement)
  {
    return static_cast<CATIDOMElement*>(spIDOMElement);
  }

  // The item a record names, read once; the handle keeps its node's pointer.
  struct RecordItem {
    CATIDOMElement_var spElement;
    CATUnicodeString usKey, usClass;
  };

  // The part number a product's CATIA file is linked under ("" when it has
  // no link).
  static std::string LinkedPartNumber(const CATIProduct_var& spIProduct)
  {
    const KDNILinkToKdn_var spILinkToKdn(spIProduct);
    CATUnicodeString usPartNumber;
    if (!spILinkToKdn || FAILED(spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL))) usPartNumber = "";
    CATError::CATCleanLastError();
    return usPartNumber.ConvertToStdString();
  }

  // Whether the request sent usKey for a file record of the CATIA file of
  // spIProduct. The keys of the files are gathered the first time this is
  // asked (an answer naming keys of the request for other nodes).
  HRESULT RequestSentForFile(const CATIProduct_var& spIProduct, const CATUnicodeString& usKey, bool* pbSent)
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    *pbSent = false;
    if (!m_bFileKeysGathered) {
      m_bFileKeysGathered = true;
      const auto Gather = [this](const CATIProduct_var& spFileProduct, const KDNPdmNodeForSync* pFileRecord) {
        if (!spFileProduct || !pFileRecord) return;
        const std::string FileKey = SentKey(*pFileRecord);
        if (FileKey != "") m_FileKeysByPartNumber[LinkedPartNumber(spFileProduct)].insert(FileKey);
      };
      const KDNPdmNodeForSync* pFileRecord = NULL;
      KDN_CHECK_HR(m_MainNode.GetPdmNodesForSync(NULL, &pFileRecord, NULL), "m_MainNode.GetPdmNodesForSync");
      Gather(m_MainNode.GetPsnNode(), pFileRecord);
      for (int i = 1; i <= m_AuxPsnNodes.Size(); i++) {
        const KDNCatiaNodeForSync* pNode = m_AuxPsnNodes[i];
        if (!pNode) continue;
        KDN_CHECK_HR(pNode->GetPdmNodesForSync(NULL, &pFileRecord, NULL), "pNode->GetPdmNodesForSync");
        Gather(pNode->GetPsnNode(), pFileRecord);
      }
      for (int i = 1; i <= m_RefFileNodes.Size(); i++)
        Gather(m_RefFileNodes[i].GetProduct(), &m_RefFileNodes[i].GetFilePdmNodeForSync());
    }
    const auto Found = m_FileKeysByPartNumber.find(LinkedPartNumber(spIProduct));
    *pbSent = Found != m_FileKeysByPartNumber.end() && Found->second.count(usKey.ConvertToStdString()) > 0;
    KDN_RETURN_OK;
  }

  // Whether the request names usKey anywhere: the keys noted when the state
  // wrote it, else those read from the request itself (once).
  HRESULT RequestNames(const CATUnicodeString& usKey, bool* pbNamed)
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    if (m_pWrittenKeys) {
      *pbNamed = m_pWrittenKeys->Names(usKey);
      KDN_RETURN_OK;
    }
    if (!m_bRequestKeysRead) {
      m_bRequestKeysRead = true;
      CATUnicodeString usRequestText = m_usRequest;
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
        CATUnicodeString usRequestKey;
        KDN_CHECK_HR(ReplyPdmNodeEntry(spIDOMElementOnPdmNode, m_usKeyAttr, &usRequestKey), "ReplyPdmNodeEntry");
        if (usRequestKey != "") m_RequestKeys.insert(usRequestKey.ConvertToStdString());
      }
    }
    *pbNamed = m_RequestKeys.count(usKey.ConvertToStdString()) > 0;
    KDN_RETURN_OK;
  }

  // The session's node of the key; FALSE when it holds none.
  CATBoolean SessionNode(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode) const
  {
    CATBoolean bFound = FALSE;
    const bool bHeld = !!m_spIPdmNodeCont &&
                       SUCCEEDED(m_spIPdmNodeCont->GetPdmNodeByKey(usKey, pspIPdmNode, &bFound)) && bFound &&
                       !!*pspIPdmNode;
    CATError::CATCleanLastError();
    return bHeld ? TRUE : FALSE;
  }

  // The class of the session's node of the key; FALSE when it holds none.
  CATBoolean SessionClass(const CATUnicodeString& usKey, CATUnicodeString* pusClass) const
  {
    KDNIPdmNode_var spIPdmNode;
    if (!SessionNode(usKey, &spIPdmNode)) return FALSE;
    const bool bRead = SUCCEEDED(spIPdmNode->GetClassName(pusClass));
    CATError::CATCleanLastError();
    return bRead ? TRUE : FALSE;
  }

  // The user is told the item as the session describes it (else by its key),
  // with its class.
  HRESULT Refuse(const CATUnicodeString& usTag, const CATUnicodeString& usKey, const CATUnicodeString& usClass,
                 const char* pcWhy) const
  {
    KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyAgainstRequest");
    CATUnicodeString usItem = usKey, usItemClass = usClass;
    KDNIPdmNode_var spIPdmNode;
    if (SessionNode(usKey, &spIPdmNode)) {
      CATUnicodeString usDescription, usSessionClass;
      if (SUCCEEDED(spIPdmNode->GetDescriptionString(&usDescription, FALSE)) && usDescription != "")
        usItem = usDescription;
      if (SUCCEEDED(spIPdmNode->GetClassName(&usSessionClass)) && usSessionClass != "") usItemClass = usSessionClass;
      CATError::CATCleanLastError();
    }
    if (usItemClass != "") {
      usItem += " (";
      usItem += usItemClass;
      usItem += ")";
    }
    KDN_ERROR_TRACE_LINE("KDNSynchronizePartState::CheckReplyAgainstRequest -> ", usTag, " names '", usKey, "' ('",
                         usClass, "'): ", pcWhy);
    KDN_RETURN_ERROR(KDNMessageUtil::SyncReplyNamesAnotherItem(m_usPartNumber, usItem));
  }

  const CATUnicodeString& m_usRequest;
  std::shared_ptr<const KDNSyncRequestKeys> m_pWrittenKeys;
  const CATUnicodeString& m_usPartNumber;
  CATUnicodeString m_usKeyAttr, m_usClassAttr;
  const KDNCatiaNodeForSync& m_MainNode;
  const CATListPtrKDNCatiaNodeForSync& m_AuxPsnNodes;
  const CATListValKDNRefCatiaFileNodeForSync& m_RefFileNodes;
  KDNIPdmNodeCont_var m_spIPdmNodeCont;
  bool m_bRequestKeysRead = false;
  std::unordered_set<std::string> m_RequestKeys;
  bool m_bFileKeysGathered = false;
  std::unordered_map<std::string, std::unordered_set<std::string>> m_FileKeysByPartNumber;
  std::unordered_map<const CATIDOMElement*, RecordItem> m_RecordItems;
  std::unordered_set<const CATIDOMElement*> m_CheckedAgainstNode;
};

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
  // wrote the request, else read from the request itself. The noted keys
  // serve one check: the state does not keep the request's text for the
  // rest of the synchronisation.
  std::shared_ptr<const KDNSyncRequestKeys> pWrittenKeys = std::move(m_pWrittenRequestKeys);
  m_pWrittenRequestKeys.reset();
  if (pWrittenKeys && !pWrittenKeys->Answer(usRequest)) pWrittenKeys.reset();
  ReplyCheck Check(usRequest, std::move(pWrittenKeys), m_usPartNumber, m_MainPsnNodeForSync, m_AuxPsnNodesForSync,
                   m_RefCatiaFileNodesForSync);
  KDN_CHECK_HR(Check.Init(), "Check.Init");

  // The main node: its part and its file.
  const CATIDOMElement_var spIDOMElementOnMain = KDNSyncReplySection(spIDOMDocument, "mainPsnNodeForSync");
  if (!!spIDOMElementOnMain) {
    const KDNPdmNodeForSync* pPartRecord = NULL;
    const KDNPdmNodeForSync* pFileRecord = NULL;
    KDN_CHECK_HR(static_cast<const KDNCatiaNodeForSync&>(m_MainPsnNodeForSync)
                     .GetPdmNodesForSync(&pPartRecord, &pFileRecord, NULL),
                 "m_MainPsnNodeForSync.GetPdmNodesForSync");
    KDN_CHECK_HR(Check.CheckNodeRecord(spIDOMElementOnMain, "partPdmNodeForSync", pPartRecord), "CheckNodeRecord");
    KDN_CHECK_HR(Check.CheckNodeRecord(spIDOMElementOnMain, "mainFilePdmNodeForSync", pFileRecord,
                                       m_MainPsnNodeForSync.GetPsnNode()),
                 "CheckNodeRecord");
  }

  // The items of the child sections: each node's file and structure
  // relation.
  for (const ChildReplySection& Section : s_ChildReplySections) {
    const CATIDOMElement_var spIDOMElementOnSection = KDNSyncReplySection(spIDOMDocument, Section.pcSectionTag);
    if (!spIDOMElementOnSection) continue;
    const CATListPtrKDNCatiaNodeForSync& Nodes = this->*Section.pNodes;
    std::vector<KDNSyncReplyPairs::Item> Items;
    unsigned char bByInstanceName = FALSE;
    const HRESULT hrPairs =
        KDNSyncReplyPairs::ChildItems(spIDOMElementOnSection, Section.pcItemTag, Nodes, &Items, &bByInstanceName);
    // A section whose items cannot be paired is the reader's to refuse.
    if (FAILED(hrPairs)) {
      KDNErrorUtil::ForgetError(hrPairs);
      continue;
    }
    for (const auto& Item : Items) {
      for (const int j : Item.Nodes) {
        const KDNCatiaNodeForSync* pNode = Nodes[j];
        const KDNPdmNodeForSync* pFileRecord = NULL;
        const KDNPdmNodeForSync* pRelationRecord = NULL;
        KDN_CHECK_HR(pNode->GetPdmNodesForSync(NULL, &pFileRecord, &pRelationRecord), "pNode->GetPdmNodesForSync");
        KDN_CHECK_HR(Check.CheckNodeRecord(Item.spElement, "auxFilePdmNodeForSync", pFileRecord, pNode->GetPsnNode()),
                     "CheckNodeRecord");
        KDN_CHECK_HR(Check.CheckNodeRecord(Item.spElement, "structRelPdmNodeForSync", pRelationRecord),
                     "CheckNodeRecord");
      }
    }
  }

  // The referenced files: each element's file record against that of the
  // request node it answers.
  const CATIDOMElement_var spIDOMElementOnRefFiles =
      KDNSyncReplySection(spIDOMDocument, KDNPdmSessionUtil::GetRefFileNodesTag());
  if (!!spIDOMElementOnRefFiles) {
    CATListValCATBaseUnknown_var RefFileElements;
    KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnRefFiles, KDNPdmSessionUtil::GetRefFileNodeTag(), "", "",
                                         &RefFileElements),
                 "KDNXmlUtil::GetElements");
    const int N = RefFileElements.Size();
    std::vector<CATIDOMElement_var> FileRecords(N + 1);
    std::vector<std::string> ReplyKeys(N + 1);
    for (int i = 1; i <= N; i++) {
      const CATIDOMElement_var spIDOMElementOnRefFile(RefFileElements[i]);
      KDN_CHECK_VAR(spIDOMElementOnRefFile);
      FileRecords[i] = ReplySingleElement(spIDOMElementOnRefFile, "filePdmObj");
      if (!FileRecords[i]) continue;
      CATUnicodeString usKey, usClass;
      KDN_CHECK_HR(Check.ReadRecordItem(FileRecords[i], &usKey, &usClass), "Check.ReadRecordItem");
      ReplyKeys[i] = usKey.ConvertToStdString();
    }
    const int M = m_RefCatiaFileNodesForSync.Size();
    std::vector<std::string> RequestKeys(M + 1);
    for (int j = 1; j <= M; j++) RequestKeys[j] = SentKey(m_RefCatiaFileNodesForSync[j].GetFilePdmNodeForSync());
    const std::vector<int> Paired = KDNSyncReplyPairs::RefFileElements(ReplyKeys, RequestKeys);
    for (int i = 1; i <= N; i++) {
      if (!FileRecords[i]) continue;
      const KDNRefCatiaFileNodeForSync* pNode = Paired[i] ? &m_RefCatiaFileNodesForSync[Paired[i]] : NULL;
      KDN_CHECK_HR(Check.CheckRecord(FileRecords[i], "filePdmObj", pNode ? &pNode->GetFilePdmNodeForSync() : NULL,
                                     pNode ? pNode->GetProduct() : CATIProduct_var()),
                   "Check.CheckRecord");
    }
  }

  // Every other record: none names an item the request did not name that
  // CATIA links to another object.
  for (const char* pcTag : ReplyNodeRecordTags) {
    CATListValCATBaseUnknown_var Records;
    KDN_CHECK_HR(KDNXmlUtil::GetDocumentElements(spIDOMDocument, pcTag, &Records), "KDNXmlUtil::GetDocumentElements");
    for (int i = 1; i <= Records.Size(); i++) {
      const CATIDOMElement_var spIDOMElementOnRecord(Records[i]);
      KDN_CHECK_VAR(spIDOMElementOnRecord);
      if (Check.CheckedAgainstItsNode(spIDOMElementOnRecord)) continue;
      KDN_CHECK_HR(Check.CheckRecord(spIDOMElementOnRecord, pcTag, NULL), "Check.CheckRecord");
    }
  }
  KDN_RETURN_OK;
}
