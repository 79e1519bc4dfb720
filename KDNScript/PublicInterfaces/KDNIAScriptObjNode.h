/*
 * Declares the abstract automation interface of an object node. Macros receive it from the gate in
 * KDNEVBExtensionOnScriptObjNode, or as the elements of a query's result array. It offers no way
 * to choose the PDM object: binding belongs to the internal interface, so a macro passes its node
 * to a method such as GetResult to have it bound.
 */
#ifndef KDNIAScriptObjNode_h
#define KDNIAScriptObjNode_h
// The object node (automation name "KDNScriptObjNode"): one PDM object of the
// session's PDM graph as a macro holds it. KDNIScriptObjNode offers the same
// operations to the library's own code and binds the node (SetPdmNode).

#include "CATAutomationTypes.h"
#include "CATIABase.h"

class CATIAPart;
class CATIAProduct;
class CATSafeArrayVariant;
class KDNIAScriptRelNode;

// Used by the gate and by FillResultArray, which both ask a wrapper for this interface.
extern const IID IID_KDNIAScriptObjNode;

// A class that implements this interface and KDNIScriptObjNode can serve both with one method for
// each shared signature. Changing a signature in only one of them breaks that match.
class KDNIAScriptObjNode : public virtual CATIABase {
  CATDeclareInterface;

 public:
  // The count has the same relation class argument as the array method after it, so a macro can
  // size its array before asking for the nodes.
  virtual HRESULT GetChildNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) = 0;
  virtual HRESULT GetChildNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) = 0;
  virtual HRESULT GetParentNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) = 0;
  virtual HRESULT GetParentNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) = 0;
  virtual HRESULT get_ChildrenCount(CATLONG& oCount) = 0;
  virtual HRESULT get_CanBeUnclaimed(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_IsEditAllowed(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_CanBeClaimed(CAT_VARIANT_BOOL& oAnswer) = 0;
  // Messages and flags are separate from the HRESULT, so a macro should read them as well as the
  // return code.
  virtual HRESULT Claim(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) = 0;
  virtual HRESULT Unclaim(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) = 0;
  virtual HRESULT get_IsCATPart(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_Part(CATIAPart*& oPart) = 0;
  virtual HRESULT get_IsCATProduct(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_Product(CATIAProduct*& oProduct) = 0;
  virtual HRESULT get_IsCATDrawing(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_Document(CATIADocument*& oDocument) = 0;
  virtual HRESULT get_IsLoadedInSession(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT Load(const CATBSTR& iRevisionRule, CAT_VARIANT_BOOL iWithLinks, CAT_VARIANT_BOOL iWithDrawing,
                       CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) = 0;
  virtual HRESULT GetChild(CATLONG iIndex, KDNIAScriptRelNode*& ioRelNode) = 0;
  virtual HRESULT GetPdmChildren(CATSafeArrayVariant& ioRelNodes) = 0;
  virtual HRESULT get_DesignTableRelationCount(CATLONG& oCount) = 0;
  virtual HRESULT GetDesignTableRelation(CATLONG iIndex, KDNIAScriptRelNode*& ioRelNode) = 0;
  virtual HRESULT GetPdmDesignTableRelations(CATSafeArrayVariant& ioRelNodes) = 0;
  virtual HRESULT GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) = 0;
};

CATDeclareHandler(KDNIAScriptObjNode, CATBaseUnknown);

#endif
