#ifndef KDNExpandCmd_h
#define KDNExpandCmd_h
// The expand command: expands one PDM relation on tree nodes of PDM windows
// (one level, a number of levels or all levels), adds what the server
// returns to the session's PDM graph and to the PDM-window trees, and can
// show the new objects in a list window or add, below CATIA file objects,
// the BOM children of their parts. Everything about the expansion comes in
// one KDNExpDlgRelExpandInfo record.
//
// Four uses:
// - made by class name from a PDM window's expand header ("KDNExpandCmd",
//   the header's own record as argument, which the header keeps alive): run
//   as a command, it ends itself;
// - made by class name from the query dialog's expand sub-menu with a
//   KDNCmdCreationArgs record: the command copies the expand record and takes
//   the result line's tree node (spRepNode) as the node to expand; the node
//   the query dialog remembers process-wide (KDNGlobVarsUtil's expand source
//   node) is taken over and cleared at once, so that it never outlives the
//   command, whether or not the command gets to run;
// - made by code (bRunAsCommand false): the creator hands it the nodes
//   (SetSelectedRepNodes), calls Execute, reads GetNewlyCreatedNodes and
//   ends it with RequestDelayedDestruction; the record stays the creator's
//   and must live until Execute has returned;
// - made by the expand-levels dialog the same way, with its own copy of the
//   record holding the number of levels entered.
//
// The node to expand (Execute): a command from the query dialog expands the
// node handed to it; otherwise the one selected tree node. A list given by
// SetSelectedRepNodes with exactly one node replaces that node. Without a
// single node, the given list, else all selected tree nodes that stand for
// PDM objects, are expanded in one request. A single node must stand for a
// PDM object. With the BOM-children rule a single node that is no root of
// its tree is refused with "ExpandNonBomWithBomChildrenOnlyAtRoot" (the
// command succeeds, nothing is sent). A record whose level count is -1 opens
// the expand-levels dialog (schema form "ExpandLevelsDialog") instead of
// expanding. Otherwise the expansion runs as the command's progress task,
// then the information list is shown when it holds messages and, when the
// record asks for it and the expansion created objects, the new objects are
// listed in a result window.
//
// The level count of the record is applied in place while the task runs: 1
// makes a single-level expansion (the record then says single expand without
// levels), 0 expands all levels (the levels flag is cleared), any other
// count asks for that many levels.

#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"
#include "KDNCmd.h"
#include "KDNIRepNode.h"

class CATIProgressTaskUI;
class KDNExpDlgRelExpandInfo;

class KDNExpandCmd : public KDNCmd {
 public:
  // pExpandInfo: the record (may be null: Execute then fails); not owned.
  // bRunAsCommand: the command asks for its activation and ends itself.
  KDNExpandCmd(KDNExpDlgRelExpandInfo* pExpandInfo, unsigned char bRunAsCommand);
  // Made by class name: the header's record, or the query dialog's creation
  // record (see above).
  explicit KDNExpandCmd(void* pArgument);
  ~KDNExpandCmd() override;

  HRESULT Execute() override;

  // The expansion; the progress window calls it through the command's
  // progress task. ("pIProgressTaskUI", "m_pExpandInfo")
  virtual HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData);
  // "KDNCtxExpandCmdHdr"; E_FAIL for a null output.
  virtual HRESULT GetCatalogName(CATString* pCatalogName);
  // "KDN_Ctx_Expand"; E_FAIL for a null output.
  virtual HRESULT GetIcon(CATString* pIconName);
  // The tree nodes to expand (replaces those given before). Always S_OK.
  virtual HRESULT SetSelectedRepNodes(CATListValCATBaseUnknown_var SelectedRepNodes);
  // The relation and object tree nodes this expansion created (parallel
  // lists); a null output is skipped. Always S_OK.
  virtual HRESULT GetNewlyCreatedNodes(CATListValCATBaseUnknown_var* pNewlyCreatedRelRepNodes,
                                       CATListValCATBaseUnknown_var* pNewlyCreatedObjRepNodes);

 private:
  KDNExpandCmd(const KDNExpandCmd&) = delete;
  KDNExpandCmd& operator=(const KDNExpandCmd&) = delete;

  // ---- choosing the nodes and the checks (KDNExpandCmd.cpp) ----
  // The start of Execute: the single node or the list of nodes to expand.
  HRESULT ChooseNodes();
  // The expand-levels dialog for the nodes, shown; the command ends.
  HRESULT OpenLevelsDialog();
  // Schedules the command's progress task (PerformTask).
  HRESULT CallPerformTask();

  // ---- the expansion and its results (KDNExpandCmdTask.cpp) ----
  // The BOM children of the new CATIA file objects.
  HRESULT ExpandBomChildren(CATUnicodeString* pusReturnString);
  // The result list window of the new objects.
  HRESULT ShowResultInListView();

  KDNExpDlgRelExpandInfo* m_pExpandInfo;
  KDNIRepNode_var m_spIRepNodeOnSelectedNode;
  CATListValCATBaseUnknown_var m_SelectedRepNodes;
  CATListValCATBaseUnknown_var m_NewlyCreatedRelRepNodes;
  CATListValCATBaseUnknown_var m_NewlyCreatedObjRepNodes;
  unsigned char m_bExpandBomChildrenForNonBom;
  // A command from the query dialog: its own copy of the record (the
  // creation record lives only while the command is made) and the result
  // line's node to expand.
  KDNExpDlgRelExpandInfo* m_pOwnedExpandInfo;
  KDNIRepNode_var m_spIRepNodeOnExpandSource;
};

#endif
