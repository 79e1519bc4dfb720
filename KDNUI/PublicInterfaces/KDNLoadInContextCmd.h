#ifndef KDNLoadInContextCmd_h
#define KDNLoadInContextCmd_h
// Load in context: loads PDM objects selected in a PDM window together with
// the structure from their root down to them. The command marks the path
// from every node selected together below the first selected node's root
// (the list the window's selection filter keeps on that root) up to the
// root, asks for confirmation ("ConfirmLoadInContextTitle" /
// "ConfirmLoadInContextMessage", each node with its parent), collapses every
// branch of the root's tree that is off those paths (the selected nodes'
// own children too) and runs the load-all-structure command by code on the
// root.
//
// Made by class name from the PDM window's header (the argument is
// ignored); run as a command, it ends itself on every exit. Nodes of
// another structure in the list stop the run with
// "KDNMessageUtil.SameStructureForLoadInContext_1212": nothing is collapsed
// or loaded. Every mark the run set is cleared again when the command goes,
// whatever its end. A failed load is reported in the information list.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCmd.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"

class KDNLoadInContextCmd : public KDNCmd {
 public:
  KDNLoadInContextCmd();
  ~KDNLoadInContextCmd() override;

  HRESULT Execute() override;

 private:
  KDNLoadInContextCmd(const KDNLoadInContextCmd&) = delete;
  KDNLoadInContextCmd& operator=(const KDNLoadInContextCmd&) = delete;

  // Marks the node and its ancestors; *pspIRepNodeOnRoot receives the root.
  // ("pspIRepNode != NULL", "pspIRepNodeOnRoot != NULL", "spIRepNode")
  HRESULT MarkPathToRoot(CATBaseUnknown_var* pspIRepNode, KDNIRepNode_var* pspIRepNodeOnRoot);
  // From a marked node down: clears the marks along the marked paths and
  // collapses every unmarked child. ("bIsMarked" for an unmarked node)
  HRESULT DeExpandNonMarkedNodesInStructure(KDNIRepNode_var* pspIRepNode, KDNIRepNodeCont_var* pspIRepNodeCont);
  // The nodes of the list below the first node's root, in list order (the
  // first node first); *pspIRepNodeOnFirstRootNode (optional) that root.
  // ("pFilteredListOfRepNodes != NULL")
  HRESULT FilterNodesForChildNodesOfFirstRootNode(const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                                  CATListValCATBaseUnknown_var* pFilteredListOfRepNodes,
                                                  KDNIRepNode_var* pspIRepNodeOnFirstRootNode);
  // Clears the mark of every node this run marked.
  void ClearMarks();

  KDNIRepNode_var m_spIRepNodeOnRootNode;
  // Every node this run marked, so that no mark outlives the command (a run
  // stopped at another structure has marked a path below that other root).
  CATListValCATBaseUnknown_var m_MarkedRepNodes;
};

#endif
