// Which node of the request each element of a synchronise-part reply
// answers (see KDNSyncReplyPairs.h).

#include "KDNSyncReplyPairs.h"

#include <unordered_map>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The text of the one "a" element named usAttrName among the direct children
// of the properties element below spIDOMElementOnParent.
HRESULT ReadItemIdentity(const CATIDOMElement_var& spIDOMElementOnParent, const CATUnicodeString& usAttrName,
                         unsigned char bByInstanceName, CATUnicodeString* pusValue)
{
  // The identity has to be unambiguous: no "a" element of that name, or more than one, fails the
  // assertion and with it the whole pairing, instead of letting an item answer the wrong node.
  KDN_DEBUG_SCOPE("KDNSyncReplyPairs::ChildItems");
  CATIDOMElement_var spIDOMElementOnProperties;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElementOnParent, KDNPdmSessionUtil::GetCatiaPropertiesAttr(),
                                                 &spIDOMElementOnProperties, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  CATListValCATBaseUnknown_var CatiaAttributeNodeList;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnProperties, "a", "name", usAttrName, &CatiaAttributeNodeList),
               "KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(CatiaAttributeNodeList.Size() == 1);
  // Both branches read the character data of the same single element; the flag only selects the
  // kind of name the element carries. The list counts from 1, so its sole entry is at index 1.
  if (bByInstanceName) {
    CATIDOMElement_var spIDOMElementOnCatiaInstanceNameAttr(CatiaAttributeNodeList[1]);
    KDN_CHECK_VAR(spIDOMElementOnCatiaInstanceNameAttr);
    KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnCatiaInstanceNameAttr, pusValue, TRUE),
                 "KDNXmlUtil::GetCharData");
    KDN_RETURN_OK;
  }
  CATIDOMElement_var spIDOMElementOnCatiaIdAttrAttr(CatiaAttributeNodeList[1]);
  KDN_CHECK_VAR(spIDOMElementOnCatiaIdAttrAttr);
  KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnCatiaIdAttrAttr, pusValue, TRUE), "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSyncReplyPairs::ChildItems(const CATIDOMElement_var& spIDOMElementOnSection,
                                      const CATUnicodeString& usItemTag, const CATListPtrKDNCatiaNodeForSync& Nodes,
                                      std::vector<Item>* pItems, unsigned char* pbByInstanceName)
{
  // Works in three steps: read the identity of each reply item, index the request nodes by the
  // same kind of identity, then look each item up in that index. The numbers stored in an item are
  // positions in Nodes and count from 1, while the items themselves are in a vector that counts
  // from 0.
  KDN_DEBUG_SCOPE("KDNSyncReplyPairs::ChildItems");
  KDN_CHECK_VAR(spIDOMElementOnSection);
  KDN_CHECK_ASSERT(pItems != NULL && pbByInstanceName != NULL);
  // The caller's list is emptied first and filled only at the very end, so a failure on the way
  // leaves it empty and never half paired.
  pItems->clear();
  *pbByInstanceName = FALSE;
  // Without nodes there is no first node to tell the kind of identity, so the reply is not read
  // and the list stays empty.
  if (Nodes.Size() == 0) KDN_RETURN_OK;

  // The nodes of one list are of one kind; the first one tells which.
  const KDNCatiaNodeForSync* pFirstNode = Nodes[1];
  // Only the first node must exist, because it decides the tag and the attribute for the whole
  // list; a null node further down is skipped.
  KDN_CHECK_ASSERT(pFirstNode != NULL);
  const CATUnicodeString usCatiaNodeXmlTag = pFirstNode->GetCatiaNodeXmlTag();
  // Nodes tagged "psnNode" are compared by instance name, every other tag by the identifying
  // attribute of the node.
  const unsigned char bByInstanceName = (usCatiaNodeXmlTag == "psnNode") ? TRUE : FALSE;
  *pbByInstanceName = bByInstanceName;

  // The items and their identities, in document order.
  CATListValCATBaseUnknown_var ChildXmlNodes;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnSection, usItemTag, "", "", &ChildXmlNodes),
               "KDNXmlUtil::GetElements");
  const CATUnicodeString usAttrName = bByInstanceName ? KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()
                                                      : pFirstNode->GetIdentifyingCatiaAttributeXmlTag();
  // The properties are not directly below the item but below one inner element:
  // "psnInstanceInformation" for instances, otherwise an element with the tag of the node itself.
  const CATUnicodeString usInnerTag = bByInstanceName ? CATUnicodeString("psnInstanceInformation") : usCatiaNodeXmlTag;
  std::vector<Item> Items(ChildXmlNodes.Size());
  for (int k = 1; k <= ChildXmlNodes.Size(); k++) {
    Item& Current = Items[k - 1];
    const CATIDOMElement_var spIDOMElementOnChildPsnNode(ChildXmlNodes[k]);
    KDN_CHECK_VAR(spIDOMElementOnChildPsnNode);
    Current.spElement = spIDOMElementOnChildPsnNode;
    CATIDOMElement_var spIDOMElementOnInner;
    KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(Current.spElement, usInnerTag, &spIDOMElementOnInner, FALSE),
                 "KDNXmlUtil::GetSingleChildElement");
    KDN_CHECK_HR(ReadItemIdentity(spIDOMElementOnInner, usAttrName, bByInstanceName, &Current.usIdentity),
                 "ReadItemIdentity");
  }

  // The nodes by their identity, as list positions. By file name a node is
  // asked for its value only when there is an item to compare it with.
  std::unordered_map<std::string, int> NodesByQualifiedName;
  // Instance names map to one position each, a later node replacing an earlier one of the same
  // name. The other identities keep a list of positions, since several nodes may share one value
  // and one item then answers them all.
  std::unordered_map<std::string, int> NodesByPlainName;
  std::unordered_map<std::string, std::vector<int>> NodesByIdentity;
  for (int j = 1; j <= Nodes.Size() && (bByInstanceName || !Items.empty()); j++) {
    const KDNCatiaNodeForSync* pNode = Nodes[j];
    if (!pNode) continue;
    if (bByInstanceName) {
      // A removed child has no product: no reply item is its.
      KDNIPsnNode_var spIPsnNode(pNode->GetPsnNode());
      if (!spIPsnNode) continue;
      CATUnicodeString usQualifiedName, usPsnNodeInstanceName;
      CATBoolean bPrefixed = FALSE;
      KDN_CHECK_HR(spIPsnNode->GetInstanceName(&usQualifiedName, &usPsnNodeInstanceName, &bPrefixed, NULL),
                   "spIPsnNode->GetInstanceName");
      KDN_CHECK_ASSERT(usPsnNodeInstanceName != "");
      // Without a qualified name the plain one takes its place as the key, so the node can still
      // be found.
      if (usQualifiedName == "") usQualifiedName = usPsnNodeInstanceName;
      NodesByQualifiedName[usQualifiedName.ConvertToStdString()] = j;
      // The plain name is a second key only for a prefixed node, and it is kept in its own map so
      // that it cannot displace the qualified name of another node.
      if (bPrefixed) NodesByPlainName[usPsnNodeInstanceName.ConvertToStdString()] = j;
    } else {
      CATUnicodeString usValue;
      KDN_CHECK_HR(pNode->GetIdentifyingCatiaAttributeValue(&usValue), "GetIdentifyingCatiaAttributeValue");
      NodesByIdentity[usValue.ConvertToStdString()].push_back(j);
    }
  }

  // Each item with the nodes it answers.
  for (Item& Current : Items) {
    const std::string Identity = Current.usIdentity.ConvertToStdString();
    if (bByInstanceName) {
      // The qualified name wins over the plain one. If node 2 has the qualified name "Bolt.1" and
      // node 3 is prefixed with the plain name "Bolt.1", an item "Bolt.1" answers node 2 alone. An
      // item found in neither map keeps an empty node list and is still handed back.
      const auto Qualified = NodesByQualifiedName.find(Identity);
      const auto Plain = NodesByPlainName.find(Identity);
      if (Qualified != NodesByQualifiedName.end())
        Current.Nodes.push_back(Qualified->second);
      else if (Plain != NodesByPlainName.end())
        Current.Nodes.push_back(Plain->second);
    } else {
      const auto Found = NodesByIdentity.find(Identity);
      if (Found != NodesByIdentity.end()) Current.Nodes = Found->second;
    }
  }
  *pItems = std::move(Items);
  KDN_RETURN_OK;
}

std::vector<int> KDNSyncReplyPairs::RefFileElements(const std::vector<std::string>& ReplyKeys,
                                                    const std::vector<std::string>& RequestKeys)
{
  // Both lists count from 1 and their element 0 is unused, so the number of keys is the size less
  // one; an empty vector counts as no keys.
  const int N = ReplyKeys.empty() ? 0 : static_cast<int>(ReplyKeys.size()) - 1;
  const int M = RequestKeys.empty() ? 0 : static_cast<int>(RequestKeys.size()) - 1;
  std::unordered_map<std::string, int> RequestNodesByKey;
  // Empty keys are left out, and emplace keeps the first position of a repeated key.
  for (int j = 1; j <= M; j++)
    if (RequestKeys[j] != "") RequestNodesByKey.emplace(RequestKeys[j], j);
  std::vector<int> Paired(N + 1, 0);
  std::vector<bool> Taken(M + 1, false);
  // First pass, by key: a request node is given away once, so a second reply element with the same
  // key finds it taken.
  for (int i = 1; i <= N; i++) {
    if (ReplyKeys[i] == "") continue;
    const auto Found = RequestNodesByKey.find(ReplyKeys[i]);
    if (Found == RequestNodesByKey.end() || Taken[Found->second]) continue;
    Paired[i] = Found->second;
    Taken[Found->second] = true;
  }
  // Second pass, by position, for elements where at least one side has no key; two keys that are
  // both present but did not match are never paired by position. Reply keys B, A, "" against
  // request keys A, B, C give 2, 1 from the first pass and 3 from this one. 0 means that no node
  // was found.
  for (int i = 1; i <= N && i <= M; i++) {
    if (Paired[i] || Taken[i]) continue;
    if (ReplyKeys[i] != "" && RequestKeys[i] != "") continue;
    Paired[i] = i;
    Taken[i] = true;
  }
  return Paired;
}
