#ifndef KDNCustomExpandCmd_h
#define KDNCustomExpandCmd_h
// The custom-expand command: expands the one selected tree node of a PDM
// window, which must show a PDM object, along a PDM tree of the schema. Made
// by class name from the PDM window's custom-expand header, whose argument
// is the schema's PDM tree (the schema keeps it).
//
// CustomExpand sends "customExpand" with the object and the tree, shows the
// server's return value when there is one, and then gives the node's
// children along the tree's relations what the server answered: the
// answer's objects and relations are read into the session's PDM graph, the
// node's children along those relations are marked, the node's tree is
// updated over them (the ones found anew placed first) and the marked
// children the answer no longer holds leave the tree. The response file goes
// from the exchange folder unless debug tracing is on.
//
// Two selected nodes: the information that only one may be selected; none:
// a failure naming the selection; a relation node: an assertion error. A
// failing request changes no tree. A failure goes to the framework; after a
// success the command ends itself.

#include "KDNCmd.h"
#include "KDNICommunicationServices.h"
#include "KDNIRepNode.h"

class KDNPdmTree;

class KDNCustomExpandCmd : public KDNCmd {
 public:
  // pPdmTree: the schema's tree (not owned; null: CustomExpand fails).
  explicit KDNCustomExpandCmd(KDNPdmTree* pPdmTree);
  ~KDNCustomExpandCmd() override;

  HRESULT Execute() override;
  // The whole action (see above).
  virtual HRESULT CustomExpand();

 private:
  KDNCustomExpandCmd(const KDNCustomExpandCmd&) = delete;
  KDNCustomExpandCmd& operator=(const KDNCustomExpandCmd&) = delete;

  // The answer put into the graph and the node's tree over the relations.
  HRESULT UpdateTree(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                     const CATListValKDNNodeRelationInfo& RelationInfos);

  KDNICommunicationServices_var m_spICommunicationServices;
  KDNIRepNode_var m_spIRepNodeOnSelectedNode;
  KDNPdmTree* m_pPdmTree;
};

#endif
