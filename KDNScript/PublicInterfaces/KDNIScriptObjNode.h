/*
 * Declares the interface by which the library's own code works with an object node and binds it to
 * a PDM object. It repeats the automation operations and adds SetPdmNode, which the macro's
 * interface lacks. GetResult asks the macro's object for this interface to make sure it really is
 * an object node before binding a result to it.
 */
#ifndef KDNIScriptObjNode_h
#define KDNIScriptObjNode_h
// The object node's internal interface: its automation operations with the
// same arguments, and the binding to a PDM object node. Not seen by macros.
#include "CATAutomationTypes.h"
#include "CATIABase.h"
#include "CATMacForIUnknown.h"

class CATIAPart;
class CATIAProduct;
class CATSafeArrayVariant;
class KDNIAScriptRelNode;
// A forward declaration is enough because SetPdmNode takes the handler by reference. Code that
// calls it must include the header that defines the handler.
class KDNIPdmObjNode_var;

// Must differ from IID_KDNIAScriptObjNode, since the same wrapper answers to both.
extern const IID IID_KDNIScriptObjNode;

// Derives from CATBaseUnknown and not from CATIABase, so it is no dispatch interface and cannot be
// handed to a macro through the gate.
class KDNIScriptObjNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The operations from here to GetAttrValueFromPdm match KDNIAScriptObjNode in signature and
  // order. A change to one list belongs in the other too.
  virtual HRESULT GetChildNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) = 0;
  virtual HRESULT GetChildNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) = 0;
  virtual HRESULT GetParentNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) = 0;
  virtual HRESULT GetParentNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) = 0;
  virtual HRESULT get_ChildrenCount(CATLONG& oCount) = 0;
  virtual HRESULT get_CanBeUnclaimed(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_IsEditAllowed(CAT_VARIANT_BOOL& oAnswer) = 0;
  virtual HRESULT get_CanBeClaimed(CAT_VARIANT_BOOL& oAnswer) = 0;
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
  // Makes the wrapper stand for the node (the previous one released).
  virtual void SetPdmNode(const KDNIPdmObjNode_var& spPdmObjNode) = 0;
};

// Declares KDNIScriptObjNode_var, which library code can use to hold the interface without
// releasing it by hand.
CATDeclareHandler(KDNIScriptObjNode, CATBaseUnknown);

#endif
