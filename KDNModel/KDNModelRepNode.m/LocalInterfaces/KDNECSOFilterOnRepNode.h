#ifndef KDNECSOFilterOnRepNode_h
#define KDNECSOFilterOnRepNode_h
// Data extension of the late type "KDNRepNode" implementing CATICSOFilter:
// which commands may run while tree nodes of a PDM window are selected, and
// the multiple selection kept on the root node for the load-in-context
// command.
//
// Nothing is offered while an asynchronous PDM request runs or a script
// drives the system; "Cut", "PasteSpecial" and "Link" are never offered.
// Asked about "Copy", the filter stores the selected nodes on the root node
// of the first one (when a selected node's class offers "LoadInContext"),
// keeps the earlier multiple selection when a single node of it is selected
// right after an empty selection, and may write that list back into the
// selection ("ActivatePdmWindowHighlightFix"). Every check is linear in the
// selection: repeated nodes and the earlier list are found through key
// tables, never by comparing every pair.

#include "CATBaseUnknown.h"
#include "CATICSOFilter.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNIRepNode.h"

class CATHashTabKDNHashTableCatBaseUnknownValue;

class KDNECSOFilterOnRepNode : public CATICSOFilter {
  CATDeclareClass;

 public:
  KDNECSOFilterOnRepNode();
  ~KDNECSOFilterOnRepNode() override;

  // S_OK (offered) or S_FALSE (not offered); never a failure.
  HRESULT CommandIsAvailable(const CATString& usHeaderID, CATCSO* pCSO) override;
  // Appends the last object of every non-empty selected path; always S_OK.
  HRESULT AvailableElements(const CATString& usHeaderID, CATCSO* pCSO,
                            CATListValCATBaseUnknown_var** ppListOfObjects) override;

  // The CSO was empty at the query about "Copy" before the last one, and at
  // the last one.
  CATBoolean m_bPrevCsoIsEmpty;
  CATBoolean m_bCsoIsEmpty;

 private:
  KDNECSOFilterOnRepNode(const KDNECSOFilterOnRepNode&) = delete;
  KDNECSOFilterOnRepNode& operator=(const KDNECSOFilterOnRepNode&) = delete;

  // The selected tree nodes that show a PDM node, in selection order, less
  // the two entries of the last pair of repeated nodes; the root node of the
  // first of them.
  HRESULT GetProcessedListOfRepNodes(CATCSO* pCSO, CATListValCATBaseUnknown_var* pListOfRepNodes,
                                     KDNIRepNode_var* pspIRepNodeOnCommonRootNode);
  // Whether one node's class offers "LoadInContext".
  HRESULT GetApplySpecialFunctionality(const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                       CATBoolean* pbApplySpecialFunctionality);
  // This call's nodes, or the earlier list when a single node of it follows
  // an empty selection.
  HRESULT GetListOfRepNodesToReturn(const CATListValCATBaseUnknown_var& ListOfRepNodesInThisCall,
                                    const CATListValCATBaseUnknown_var& ListOfRepNodesFromPreviousCall,
                                    CATListValCATBaseUnknown_var* pListOfRepNodesToReturn,
                                    CATBoolean* pbReturnedRepNodesFromPreviousCall);
  // Empties the key table (deleting its values) and fills it with the rep
  // keys of the nodes, each key once (the first occurrence wins).
  HRESULT FillHashtableWithRepNodes(const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                    CATHashTabKDNHashTableCatBaseUnknownValue* pRepNodesHashtable);
  // Empties the selection and selects the nodes (each through its path in
  // its PDM window); a node whose path cannot be made ends the rewrite there.
  HRESULT UpdateCsoWithRepNodes(const CATListValCATBaseUnknown_var& ListOfRepNodes, CATCSO* pCSO);
};

#endif
