// The element of a referenced CATIA file in the synchronise-part request and
// reply, and the state's list of referenced files brought up to date from a
// reply.

#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNRefCatiaFileNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSyncReplyPairs.h"
#include "KDNSyncRequestKeys.h"
#include "KDNXmlUtil.h"

HRESULT KDNRefCatiaFileNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNRefCatiaFileNodeForSync::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  const CATUnicodeString usTag = KDNPdmSessionUtil::GetRefFileNodeTag();
  // Appended as it is written: a failure leaves the element unclosed in the
  // caller's string, which then fails the whole request.
  *pusXmlString += "<";
  *pusXmlString += usTag;
  *pusXmlString += ">";
  // A node without product (one the reply made) fails here.
  // The block of the same product written earlier in the request (the main
  // node's) is the one this would write.
  CATUnicodeString usProperties;
  if (!KDNSyncRequestKeys::WrittenCatiaProperties(m_spIProduct, &usProperties)) {
    KDN_CHECK_HR(KDNXmlUtil::CatiaPropertiesToXml(m_spIProduct, &usProperties, "psnNode"),
                 "KDNXmlUtil::CatiaPropertiesToXml");
    KDNSyncRequestKeys::NoteCatiaProperties(m_spIProduct, usProperties);
  }
  *pusXmlString += usProperties;
  CATUnicodeString usFileRecord;
  KDN_CHECK_HR(m_FilePdmNodeForSync.ToXml(&usFileRecord, NULL, CATUnicodeString()), "m_FilePdmNodeForSync.ToXml");
  *pusXmlString += usFileRecord;
  KDN_CHECK_HR(m_DesignTableMgrForSync.ToXml(pusXmlString), "m_DesignTableMgrForSync.ToXml");
  *pusXmlString += "</";
  *pusXmlString += usTag;
  *pusXmlString += ">";
  KDN_RETURN_OK;
}

HRESULT KDNRefCatiaFileNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNRefCatiaFileNodeForSync::UpdateFromXml");
  KDN_CHECK_VAR(spIDOMElement);
  CATIDOMElement_var spIDOMElementOnFilePdmObj;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "filePdmObj", &spIDOMElementOnFilePdmObj, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_HR(m_FilePdmNodeForSync.UpdateFromXml(spIDOMElementOnFilePdmObj), "m_FilePdmNodeForSync.UpdateFromXml");

  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  // The design tables PDM names are those of this reply only, also for a
  // node that read an earlier one.
  m_DesignTableMgrForSync.m_DesignTablesFromPdm.RemoveAll();
  if (!bUseDesignTables) KDN_RETURN_OK;
  CATIDOMElement_var spIDOMElementOnDesignTableMgr;
  const HRESULT hr =
      KDNXmlUtil::GetSingleChildElement(spIDOMElement, "designTableMgrForSync", &spIDOMElementOnDesignTableMgr, FALSE);
  if (FAILED(hr) || !spIDOMElementOnDesignTableMgr) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no single designTableMgrForSync: no design tables read");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(m_DesignTableMgrForSync.UpdateFromXml(spIDOMElementOnDesignTableMgr),
               "m_DesignTableMgrForSync.UpdateFromXml");
  KDN_RETURN_OK;
}

HRESULT KDNRefCatiaFileNodeForSync::UpdateListFromXml(const CATIDOMElement_var& spIDOMElementOnRefCatiaFileNodesForSync,
                                                      const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                      CATListValKDNRefCatiaFileNodeForSync* pRefCatiaFileNodesForSync)
{
  KDN_DEBUG_SCOPE("KDNRefCatiaFileNodeForSync::UpdateListFromXml");
  KDN_CHECK_VAR(spIDOMElementOnRefCatiaFileNodesForSync);
  KDN_CHECK_ASSERT(pRefCatiaFileNodesForSync != NULL);
  // The list is emptied first; the nodes of the request answer the
  // elements that name their file.
  const CATListValKDNRefCatiaFileNodeForSync RequestNodes = *pRefCatiaFileNodesForSync;
  pRefCatiaFileNodesForSync->RemoveAll();
  // The PDM key of a node's file record; empty when it holds no node.
  const auto KeyOf = [](const KDNRefCatiaFileNodeForSync& Node) {
    if (!Node.m_FilePdmNodeForSync.PdmNodeExists()) return std::string();
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = Node.m_FilePdmNodeForSync.GetPdmNode(&spIPdmNode);
    if (FAILED(hr) || !spIPdmNode) {
      KDNErrorUtil::ForgetError(hr);
      return std::string();
    }
    return spIPdmNode->GetPdmKey().ConvertToStdString();
  };
  std::vector<std::string> RequestKeys(RequestNodes.Size() + 1);
  for (int j = 1; j <= RequestNodes.Size(); j++) RequestKeys[j] = KeyOf(RequestNodes[j]);

  CATListValCATBaseUnknown_var RefCatiaFileXmlNodes;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnRefCatiaFileNodesForSync, KDNPdmSessionUtil::GetRefFileNodeTag(),
                                       "", "", &RefCatiaFileXmlNodes),
               "KDNXmlUtil::GetElements");
  const int N = RefCatiaFileXmlNodes.Size();

  // Each element read on its own first, in document order: its file record
  // tells which request node it answers. A failure ends the reading; the
  // elements read before it still give their nodes.
  CATListValKDNRefCatiaFileNodeForSync ReplyNodes;
  std::vector<std::string> ReplyKeys(1);
  HRESULT hrRead = S_OK;
  for (int i = 1; i <= N; i++) {
    const CATIDOMElement_var spIDOMElementOnRefCatiaFileNodeXmlNode(RefCatiaFileXmlNodes[i]);
    if (!spIDOMElementOnRefCatiaFileNodeXmlNode) {
      hrRead = KDNErrorUtil::NoInterfaceReturn("spIDOMElementOnRefCatiaFileNodeXmlNode", __FILE__, __LINE__);
      break;
    }
    KDNRefCatiaFileNodeForSync RefCatiaFileNodeForSync(spIPdmUpdCtx);
    hrRead = RefCatiaFileNodeForSync.UpdateFromXml(spIDOMElementOnRefCatiaFileNodeXmlNode);
    if (FAILED(hrRead)) break;
    ReplyNodes.Append(RefCatiaFileNodeForSync);
    ReplyKeys.push_back(KeyOf(RefCatiaFileNodeForSync));
  }

  // Pairs: by the PDM file first, then by position where neither node names
  // another file (KDNSyncReplyPairs.h).
  const std::vector<int> Paired = KDNSyncReplyPairs::RefFileElements(ReplyKeys, RequestKeys);

  // A paired request node keeps its product and its design tables as built
  // and takes the element's file record and the design tables PDM names:
  // what the element's own reading above gave, the element is not read
  // again.
  for (int i = 1; i <= ReplyNodes.Size(); i++) {
    if (!Paired[i]) {
      KDN_TRACE("element ", i, " answers no file of the request");
      pRefCatiaFileNodesForSync->Append(ReplyNodes[i]);
      continue;
    }
    KDNRefCatiaFileNodeForSync Node(RequestNodes[Paired[i]]);
    const KDNRefCatiaFileNodeForSync& Read = ReplyNodes[i];
    Node.m_FilePdmNodeForSync.TakeReplyReading(Read.m_FilePdmNodeForSync);
    Node.m_DesignTableMgrForSync.m_DesignTablesFromPdm = Read.m_DesignTableMgrForSync.m_DesignTablesFromPdm;
    pRefCatiaFileNodesForSync->Append(Node);
  }
  KDN_CHECK_HR(hrRead, "RefCatiaFileNodeForSync.UpdateFromXml");
  KDN_RETURN_OK;
}
