#ifndef KDNSyncReplyPairs_h
#define KDNSyncReplyPairs_h
// Which node of the request each element of a synchronise-part reply
// answers. The reply names no node keys: the readers of the reply and the
// check of the reply before anything of it is applied pair the elements
// with the nodes alike, here.
//
// Items of a section of child nodes are paired by a CATIA identity of the
// nodes' own kind: product nodes by their (qualified or plain) instance
// name, drawing, catalog and process nodes by their file name. By instance
// name a later node of the list takes the name from an earlier one; by file
// name an item answers every node of the name. An item that pairs with no
// node (a removed child's, which the request names "DELETED") answers none.
//
// Referenced files are paired by the PDM file their records name first,
// then by position where neither names another file; each request node
// answers one element at most.

#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNSyncReplyPairs {
 public:
  // An item of a section: its element, its identity, and the positions (in
  // the node list) of the nodes it answers.
  struct Item {
    CATIDOMElement_var spElement;
    CATUnicodeString usIdentity;
    std::vector<int> Nodes;
  };

  // The items usItemTag among the direct children of the section, in
  // document order, each with its nodes; none for an empty node list.
  // *pbByInstanceName tells whether the nodes are product nodes. An item
  // without its identity, or with two, fails the section.
  static HRESULT ChildItems(const CATIDOMElement_var& spIDOMElementOnSection, const CATUnicodeString& usItemTag,
                            const CATListPtrKDNCatiaNodeForSync& Nodes, std::vector<Item>* pItems,
                            unsigned char* pbByInstanceName);

  // For the reply's elements (ReplyKeys[i], i from 1: the PDM key of the
  // file the element's record names, empty for none) and the request's
  // nodes (RequestKeys[j], j from 1, alike): the request node each element
  // answers (0: none). Element 0 of both vectors is not used.
  static std::vector<int> RefFileElements(const std::vector<std::string>& ReplyKeys,
                                          const std::vector<std::string>& RequestKeys);
};

#endif
