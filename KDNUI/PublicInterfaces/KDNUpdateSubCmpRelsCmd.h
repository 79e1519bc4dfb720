#ifndef KDNUpdateSubCmpRelsCmd_h
#define KDNUpdateSubCmpRelsCmd_h
// The update of sub-component relations on the PDM server, for the node
// selected in a PDM window.
//
// Made by the PDM window's context headers with a byte argument:
//   0 (or none): the server updates every sub-component relation of the
//     node's object ("updateSubCmpRels" with an empty information text); the
//     node's file-to-file relations are then expanded again, so that the tree
//     shows what the server now holds;
//   1: the relation from the node's parent object to the node's object moves
//     to a version the user picks in KDNUpdateSubCmpRelsDialog (built from the
//     schema form "UpdateRelationToVersion"), which sends the request. Below a
//     drawing the user confirms first ("UpdateDrawingLinks").
//
// Before either changes anything, the node's object (for 0 also any object
// below it) that stands more than once below the tree's root is reported in
// a warning with its parents, and its nodes are highlighted; the command then
// goes on. The occurrences of an object are the object nodes below the root
// with its configuration id ("KdnConfigId",
// KDNRepTreeUtil::GetRepNodesWithSameKdnId); an object of the tree without
// one fails the check with an internal error, and nothing is changed.
//
// The command ends itself on every exit.

#include "CATBaseUnknown.h"
#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNUpdateSubCmpRelsCmd : public KDNCmd {
 public:
  explicit KDNUpdateSubCmpRelsCmd(unsigned char bToParent);
  ~KDNUpdateSubCmpRelsCmd() override;

  HRESULT Execute() override;
  // The duplicate check on the node (see above). A null node, or a node whose
  // PDM node cannot be read, is an internal error.
  HRESULT SearchForDocWithSameKdnId(const KDNIRepNode_var& spIRepNode);

 private:
  KDNUpdateSubCmpRelsCmd(const KDNUpdateSubCmpRelsCmd&) = delete;
  KDNUpdateSubCmpRelsCmd& operator=(const KDNUpdateSubCmpRelsCmd&) = delete;

  HRESULT UpdateSubComponents(const KDNIRepNode_var& spIRepNode);
  HRESULT UpdateFromParent(const KDNIRepNode_var& spIRepNode);

  unsigned char m_bToParent;
};

#endif
