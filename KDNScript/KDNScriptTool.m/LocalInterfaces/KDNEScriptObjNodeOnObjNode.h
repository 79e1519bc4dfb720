#ifndef KDNEScriptObjNodeOnObjNode_h
#define KDNEScriptObjNodeOnObjNode_h
// The object node a macro holds: one PDM object node of the session's graph,
// its relations (structure children, children and parents over a named
// relation class, design tables), its permissions, file class and loaded
// state, and the actions claim, unclaim and load.
//
// The structure children and the design-table relations are read once per
// bound node and kept. A by-class question reads the relations of its class
// into the same list at every call; GetChild right after it indexes that
// answer (count by class, then GetChild), while get_ChildrenCount and
// GetPdmChildren read the structure children into the list again. Binding
// another node, a claim and an unclaim drop what was kept. get_Product, get_Part and
// get_IsLoadedInSession ask the same question of the node: the product
// loaded from it, through its tree nodes, made when none exists yet.

#include "CATBaseObject.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNIAScriptObjNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIScriptObjNode.h"

class KDNEScriptObjNodeOnObjNode : public CATBaseObject, public KDNIAScriptObjNode, public KDNIScriptObjNode {
  CATDeclareClass;

 public:
  KDNEScriptObjNodeOnObjNode();
  explicit KDNEScriptObjNodeOnObjNode(const KDNIPdmObjNode_var& spPdmNode);
  ~KDNEScriptObjNodeOnObjNode() override;

  HRESULT GetChildNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) override;
  HRESULT GetChildNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) override;
  HRESULT GetParentNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) override;
  HRESULT GetParentNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) override;
  HRESULT get_ChildrenCount(CATLONG& oCount) override;
  HRESULT get_CanBeUnclaimed(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT get_IsEditAllowed(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT get_CanBeClaimed(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT Claim(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) override;
  HRESULT Unclaim(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) override;
  HRESULT get_IsCATPart(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT get_Part(CATIAPart*& oPart) override;
  HRESULT get_IsCATProduct(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT get_Product(CATIAProduct*& oProduct) override;
  HRESULT get_IsCATDrawing(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT get_Document(CATIADocument*& oDocument) override;
  HRESULT get_IsLoadedInSession(CAT_VARIANT_BOOL& oAnswer) override;
  HRESULT Load(const CATBSTR& iRevisionRule, CAT_VARIANT_BOOL iWithLinks, CAT_VARIANT_BOOL iWithDrawing,
               CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) override;
  HRESULT GetChild(CATLONG iIndex, KDNIAScriptRelNode*& ioRelNode) override;
  HRESULT GetPdmChildren(CATSafeArrayVariant& ioRelNodes) override;
  HRESULT get_DesignTableRelationCount(CATLONG& oCount) override;
  HRESULT GetDesignTableRelation(CATLONG iIndex, KDNIAScriptRelNode*& ioRelNode) override;
  HRESULT GetPdmDesignTableRelations(CATSafeArrayVariant& ioRelNodes) override;
  HRESULT GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) override;
  void SetPdmNode(const KDNIPdmObjNode_var& spPdmObjNode) override;

  // The CATIA product loaded from the node (S_FALSE without one).
  HRESULT GetLoadedProduct(CATIProduct_var* pspLoadedProduct);

 private:
  HRESULT GetRelatedNodesForRel(const CATUnicodeString& usRelClassName, bool bChildren,
                                CATListValCATBaseUnknown_var* pRelNodes);
  HRESULT GetChildren(CATListValCATBaseUnknown_var* pRelNodes);
  HRESULT FillChildren();
  HRESULT FillDesignTableRelations();
  // m_RelNodes into the macro's array (S_FALSE when it is empty, E_FAIL when
  // the array was dimensioned for another count).
  HRESULT ProcessRetrievedFileRelNodes(CATSafeArrayVariant* pArray);
  // One new relation-node wrapper per entry of the list into the macro's array.
  HRESULT FillRelNodeArray(const CATListValCATBaseUnknown_var& RelNodes, CATSafeArrayVariant* pArray);
  // The node's string attribute (S_FALSE and the empty string when it has none).
  HRESULT GetAttrValueFromPdm(const CATUnicodeString& usAttributeName, CATUnicodeString* pusValue);
  // Binds the macro's relation node to the entry at iIndex (from 1); the
  // list's name is the one the refusal of another index names.
  HRESULT BindRelNode(const CATListValCATBaseUnknown_var& RelNodes, const char* pcListName, CATLONG iIndex,
                      KDNIAScriptRelNode* ioRelNode);
  // The relations of one class into m_RelNodes, for the indexed access that
  // follows a by-class question.
  HRESULT KeepRelatedNodesForRel(const char* pcOperation, const CATBSTR& iRelClassName, bool bChildren);
  HRESULT IsFileClass(int iFileClass, bool* pbAnswer);
  HRESULT Permission(int iWhich, bool* pbAnswer);
  HRESULT FirstRepNode(bool bCreate, CATBaseUnknown_var* pspRepNode);
  // A check-out or check-in for a macro; *pbCombined tells whether the
  // server's messages and flags were taken, which the macro then gets.
  HRESULT ClaimOrUnclaim(bool bClaim, CATUnicodeString* pusMessages, bool* pbHasWarning, bool* pbHasError,
                         bool* pbCombined);
  HRESULT LoadDrawing(const CATUnicodeString& usRule, bool bWithLinks, CATUnicodeString* pusMessages,
                      bool* pbHasWarning, bool* pbHasError);
  HRESULT LoadStructure(const CATUnicodeString& usRule, bool bWithLinks, bool bWithDrawing,
                        CATUnicodeString* pusMessages, bool* pbHasWarning, bool* pbHasError);
  void DropKeptRelations();

  KDNIPdmObjNode_var m_spPdmNodeOnRef;
  bool m_bChildrenRetrieved;
  CATListValCATBaseUnknown_var m_RelNodes;
  // Set while m_RelNodes holds the answer of the last by-class question
  // (GetChild indexes it); a children question reads the structure
  // children into it afresh.
  bool m_bRelNodesOfClass = false;
  bool m_bDTRelNodesRetrieved;
  CATListValCATBaseUnknown_var m_DTRelNodes;
};

#endif
