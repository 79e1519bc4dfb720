// Reading node information, referenced files and the transaction status from
// the synchronise-part reply.
//
// The reply names no node keys: each item is paired with its node as
// KDNSyncReplyPairs.h tells. Items are applied from the last to the first;
// an item that pairs with no node (a removed child's, which the request
// names "DELETED") is passed over, and one by file name is reported in the
// trace.

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATDocument.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIProduct.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSyncReplyPairs.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

HRESULT KDNSynchronizePartState::GetChildNodeInfoFromXml(const CATIDOMElement_var& spIDOMElementOnChildPsnNodesForSync,
                                                         const CATUnicodeString& usChildNodeXmlTag,
                                                         const CATBoolean& /*bUseBomPartStructure*/,
                                                         CATListPtrKDNCatiaNodeForSync* pChildCatNodesForSync)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetChildNodeInfoFromXml");
  KDN_CHECK_VAR(spIDOMElementOnChildPsnNodesForSync);
  KDN_CHECK_ASSERT(pChildCatNodesForSync != NULL);
  const CATListPtrKDNCatiaNodeForSync& Nodes = *pChildCatNodesForSync;
  std::vector<KDNSyncReplyPairs::Item> Items;
  unsigned char bByInstanceName = FALSE;
  KDN_CHECK_HR(KDNSyncReplyPairs::ChildItems(spIDOMElementOnChildPsnNodesForSync, usChildNodeXmlTag, Nodes, &Items,
                                             &bByInstanceName),
               "KDNSyncReplyPairs::ChildItems");

  // The later item in document order is applied first, so that of two items
  // of one identity the earlier one is applied last. An item that names no
  // node is passed over: a removed child's item, for one, names none.
  for (auto Item = Items.rbegin(); Item != Items.rend(); ++Item) {
    for (const int j : Item->Nodes) {
      if (bByInstanceName)
        KDN_CHECK_HR(Nodes[j]->UpdateFromXml(Item->spElement), "CatiaNodeForSync.UpdateFromXml");
      else
        KDN_CHECK_HR(Nodes[j]->UpdateFromXml(Item->spElement), "(*pChildCatNodesForSync)[j]->UpdateFromXml");
    }
  }

  if (bByInstanceName) KDN_RETURN_OK;
  CATListValCATUnicodeString CatiaIdAttrsFromXmlNodes;
  for (const auto& Item : Items)
    if (Item.Nodes.empty()) CatiaIdAttrsFromXmlNodes.Append(Item.usIdentity);
  if (CatiaIdAttrsFromXmlNodes.Size() > 0 && KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE_LINE("KDNSynchronizePartState::GetChildNodeInfoFromXml -> CatiaIdAttrsFromXmlNodes.Size():[",
                   CatiaIdAttrsFromXmlNodes.Size(), "]:");
    KDNTraceUtil::PrintStringList(CatiaIdAttrsFromXmlNodes);
  }
  KDN_RETURN_OK;
}

namespace {

// The extension of a file name or path ("" without one), in lower case.
std::string ReplyFileExtension(const CATUnicodeString& usName)
{
  std::string Name = usName.ConvertToStdString();
  const size_t iSlash = Name.find_last_of("/\\");
  if (iSlash != std::string::npos) Name = Name.substr(iSlash + 1);
  const size_t iDot = Name.rfind('.');
  if (iDot == std::string::npos) return std::string();
  std::string Extension = Name.substr(iDot + 1);
  for (char& c : Extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Extension;
}

// The refusal of a file record: the node's file and the item it was given.
HRESULT ReplyFileRecordRefused(const KDNCatiaNodeForSync& Node, const KDNIPdmNode_var& spIPdmNodeOnFile,
                               const char* pcWhy)
{
  CATUnicodeString usNode, usItem;
  if (FAILED(Node.GetCatiaFileIdString(&usNode))) usNode = "";
  CATError::CATCleanLastError();
  if (FAILED(spIPdmNodeOnFile->GetDescriptionString(&usItem, FALSE))) usItem = spIPdmNodeOnFile->GetPdmKey();
  CATError::CATCleanLastError();
  KDN_ERROR_TRACE_LINE("KDNSynchronizePartState::CheckReplyFileRecords -> '", usNode, "' given '",
                       spIPdmNodeOnFile->GetPdmKey(), "': ", pcWhy);
  KDN_RETURN_ERROR(KDNMessageUtil::SyncReplyGivesAnotherFile(usNode, usItem));
}

}  // namespace

HRESULT KDNSynchronizePartState::CheckReplyFileRecords(const CATListPtrKDNCatiaNodeForSync& Nodes) const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::CheckReplyFileRecords");
  // The document each item was given to (the instances of one part share
  // their reference's document, and so its item).
  std::unordered_map<std::string, CATDocument*> DocumentOfKey;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNCatiaNodeForSync* pNode = Nodes[i];
    if (!pNode) continue;
    KDNPdmNodeForSync* pFileRecord = NULL;
    KDN_CHECK_HR(pNode->GetPdmNodesForSync(NULL, &pFileRecord, NULL), "pNode->GetPdmNodesForSync");
    if (!pFileRecord || !pFileRecord->PdmNodeExists()) continue;
    KDNIPdmNode_var spIPdmNodeOnFile;
    KDN_CHECK_HR(pFileRecord->GetPdmNode(&spIPdmNodeOnFile), "pFileRecord->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNodeOnFile);

    // The node's own document, when it has one: a product that is a
    // component of its father's document has none of its own.
    CATDocument* pOwnDocument = NULL;
    const HRESULT hrOwn = pNode->GetDocumentPtr(&pOwnDocument);
    KDNErrorUtil::ForgetError(hrOwn);
    if (FAILED(hrOwn)) pOwnDocument = NULL;
    const CATIProduct_var spIProduct = pNode->GetPsnNode();
    // A removed child (a product node without product) keeps the records it
    // was built with: nothing in CATIA takes them.
    if (!spIProduct && pNode->GetCatiaNodeXmlTag() == "psnNode") continue;
    if (pOwnDocument && !!spIProduct) {
      const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
      CATIProduct_var spIProductOnRoot;
      const HRESULT hrRoot = KDNDocUtil::GetDocumentRootProduct(*pOwnDocument, &spIProductOnRoot);
      KDNErrorUtil::ForgetError(hrRoot);
      if (FAILED(hrRoot) || !spIProductOnRoot || !spIProductOnReference ||
          spIProductOnRoot->GetPartNumber() != spIProductOnReference->GetPartNumber())
        pOwnDocument = NULL;
    }

    const auto Given = DocumentOfKey.emplace(spIPdmNodeOnFile->GetPdmKey().ConvertToStdString(), pOwnDocument);
    if (!Given.second && (Given.first->second != pOwnDocument || !pOwnDocument))
      return ReplyFileRecordRefused(*pNode, spIPdmNodeOnFile, "another node's record names the item");
    if (!pOwnDocument) continue;
    CATUnicodeString usPdmFileName;
    const HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usPdmFileName, FALSE);
    KDNErrorUtil::ForgetError(hrName);
    if (SUCCEEDED(hrName) && usPdmFileName != "" &&
        ReplyFileExtension(usPdmFileName) != ReplyFileExtension(pOwnDocument->StorageName()))
      return ReplyFileRecordRefused(*pNode, spIPdmNodeOnFile, "the item's file is of another type");
  }
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetRefCatiaFileNodeInfoFromXml(
    const CATIDOMElement_var& spIDOMElementOnRefCatiaFileNodesForSync,
    CATListValKDNRefCatiaFileNodeForSync* pRefCatiaFileNodesForSync)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetRefCatiaFileNodeInfoFromXml");
  // The nodes of the request are updated, not replaced: a later pass of the
  // transaction writes them again.
  KDN_CHECK_HR(KDNRefCatiaFileNodeForSync::UpdateListFromXml(spIDOMElementOnRefCatiaFileNodesForSync, m_spIPdmUpdCtx,
                                                             pRefCatiaFileNodesForSync),
               "KDNRefCatiaFileNodeForSync::UpdateListFromXml");
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::GetTransactionStatusFromXml(const CATIDOMDocument_var& spIDOMDocument,
                                                             KDNTransactionStatus* pTransactionStatus)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetTransactionStatusFromXml");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pTransactionStatus != NULL);
  CATUnicodeString usTransactionStatus;
  KDN_CHECK_HR(KDNXmlUtil::GetTransactionStatusFromPdm(spIDOMDocument, &usTransactionStatus),
               "KDNXmlUtil::GetTransactionStatusFromPdm");
  static const struct {
    const char* pcText;
    KDNTransactionStatus Status;
  } Statuses[] = {
      {"SUCCEEDED", KDN_TRANSACTION_STATUS_SUCCEEDED},
      {"FAILED", KDN_TRANSACTION_STATUS_FAILED},
      {"FAILED_SESSIONTIMEOUT", KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT},
      {"WORKING", KDN_TRANSACTION_STATUS_WORKING},
      {"WAITING_FOR_USER", KDN_TRANSACTION_STATUS_WAITING_FOR_USER},
      {"CANCELLED_BY_USER", KDN_TRANSACTION_STATUS_CANCELLED_BY_USER},
      {"CHECK_FAILED", KDN_TRANSACTION_STATUS_CHECK_FAILED},
  };
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  for (const auto& Entry : Statuses)
    if (usTransactionStatus == Entry.pcText) Status = Entry.Status;
  *pTransactionStatus = Status;
  KDN_RETURN_OK;
}
