#ifndef KDNNodeContainer_h
#define KDNNodeContainer_h
// The common base of the node containers (the session's PDM node container
// and the tree-node container of each PDM window): the container's nodes by
// key, their removal with their relations and XML elements, and an XML
// document of the container's own.
//
// Derived containers make their nodes and file them in m_NodeHt themselves,
// one KDNHashTableCatBaseUnknownValue per node, holding the node's key
// (KDNINodeAttributes::GetKey) and a handle on the node, inserted with
// KDNHashTableUtil::Insert. The table holds one reference on each node.
//
// Ownership. Nodes hold each other through their relations (every link is
// held by both ends), so a linked graph does not free itself when its
// holders let go. UnlinkAllNodes is the teardown: it takes the relations off
// every node of the table and empties the table, after which the nodes go
// with their last outside holders. Derived containers call it when they are
// emptied (logout, closing a document or a window); the destructor calls it
// too. A node's reference to its container must not be a counted one, or the
// container never ends.
//
// Results follow the internal-error convention (KDNErrorUtil.h).

#include "CATBaseUnknown.h"
#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "KDNHashTableCatBaseUnknownValue.h"

// The base is virtual so that a derived container can also implement its
// interface (interfaces derive virtually from CATBaseUnknown).
class KDNNodeContainer : public virtual CATBaseUnknown {
 public:
  KDNNodeContainer();
  ~KDNNodeContainer() override;

  // The node filed under usKey: *pbNodeFound tells whether there is one and,
  // when there is, *pspBaseUnknownOnNode receives it (left alone otherwise).
  // A missing key is a success.
  virtual HRESULT GetNodeByKey(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNode,
                               CATBoolean* pbNodeFound);
  // Takes the node out of the container: its relations off the node (handed
  // over to the transfer target when one is given), its XML element out of
  // its parent, and the table entry under its key away (with a target, the
  // target is filed under the target's key instead, replacing what was filed
  // there). Steps done before a failure stay done.
  virtual HRESULT RemoveNodeFromContainer(CATBaseUnknown_var* pspBaseUnknownOnNode,
                                          CATBaseUnknown_var* pspBaseUnknownOnNodeToTransferRelationsTo);
  // The same for the node filed under usKey, without a target; E_FAIL (no
  // error object) when no node is filed under it.
  virtual HRESULT RemoveNodeFromContainer(const CATUnicodeString& usKey);
  // The relations of every node to the trace output.
  virtual HRESULT PrintNodeRelations();
  // TRUE when a node is filed under usKey; never fails.
  virtual CATBoolean NodeExists(const CATUnicodeString& usKey);
  // The root element "root" of the container's XML document, made at the
  // first call; every call gives the same element.
  virtual HRESULT GetXmlDocumentRootElement(CATIDOMElement_var* pspIDOMElementOnRoot);
  // The teardown (see above): every node of the table loses all its
  // relations, then the table is emptied. A node whose relations cannot be
  // taken off is traced and the others still are; the table is emptied in
  // any case.
  virtual HRESULT UnlinkAllNodes();

 protected:
  CATIDOMElement_var m_spIDOMElementOnXmlDocumentRoot;
  CATHashTabKDNHashTableCatBaseUnknownValue m_NodeHt;

 private:
  KDNNodeContainer(const KDNNodeContainer&) = delete;
  KDNNodeContainer& operator=(const KDNNodeContainer&) = delete;
};

#endif
