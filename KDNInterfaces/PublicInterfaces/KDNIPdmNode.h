#ifndef KDNIPdmNode_h
#define KDNIPdmNode_h
// What every PDM object or relation node offers: its tree nodes in the PDM windows,
// custom context actions, class name and description, the KdnInfo entries sent by
// the server, string and control attributes, its schema element, its container,
// the action that last touched it and its PDM key. Begins with the two operations
// of KDNINode. KDNIPdmObjNode and KDNIPdmRelNode begin with the operations below,
// in the same order. Implemented on the late type KDNPdmNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class CATHashTabKDNHashTableNodeAttributePtrValue;
class CATIDOMElement_var;
class KDNIPdmNodeCont_var;
class KDNIRepNodeCont_var;
class KDNSchemaNode;

extern ExportedByKDNInterfaces const IID IID_KDNIPdmNode;

class ExportedByKDNInterfaces KDNIPdmNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The operations of KDNINode, in the same order.
  virtual HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) = 0;
  virtual HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) = 0;

  // Own operations.
  virtual HRESULT GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes,
                              const KDNIRepNodeCont_var& spIRepNodeCont) = 0;
  virtual HRESULT RedrawRepNodes(const CATBoolean& bWithChildren) = 0;
  virtual HRESULT PreselectRepNodes() = 0;
  virtual HRESULT HighlightRepNodes(const CATBoolean& bEmptyHso,
                                    const CATBoolean& bObjectOfRelation) = 0;
  virtual HRESULT SupportsCustomContextAction(const CATUnicodeString& usActionName,
                                              CATBoolean* pbSupportsAction, CATBoolean* pbConfirm,
                                              CATBoolean* pbMultiple) = 0;
  virtual HRESULT GetClassName(CATUnicodeString* pusClassName) = 0;
  virtual HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString,
                                       CATBoolean bMultiLine) = 0;
  virtual HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) = 0;
  virtual HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName,
                                 const CATUnicodeString& usValue) = 0;
  virtual HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue,
                                 CATBoolean bPrintError, CATBoolean* pbExists) = 0;
  virtual HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName,
                                 CATListValCATUnicodeString* pAttrValues, CATBoolean bPrintError,
                                 CATBoolean* pbExists, CATBoolean bAcceptEmpty) = 0;
  virtual HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName,
                                 CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                                 CATBoolean* pbExists, CATBoolean bAcceptEmpty) = 0;
  virtual HRESULT GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& usEntryName,
                                           const CATUnicodeString& usXmlAttrName,
                                           CATUnicodeString* pusXmlAttrValue) = 0;
  virtual HRESULT InvalidateKdnInfoAttrCache() = 0;
  virtual HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName,
                                          const CATUnicodeString& usValue) = 0;
  virtual HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                          CATUnicodeString* pusValue) = 0;
  virtual HRESULT GetAttributeHashTablePtr(
      CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) = 0;
  virtual HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                      const CATUnicodeString& usValue) = 0;
  virtual HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                      CATUnicodeString* pusCtrlAttrValue) = 0;
  virtual CATBoolean BelongsToExternalAuthoringTool() = 0;
  virtual HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) = 0;
  virtual HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) = 0;
  virtual HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) = 0;
  virtual HRESULT GetPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) = 0;
  virtual HRESULT IsAffectedByCurrentAction(CATBoolean* pbIsAffected) = 0;
  virtual HRESULT SetPdmKey() = 0;
  virtual const CATUnicodeString& GetPdmKey() = 0;
  virtual unsigned int GetPdmKeyHashCode() = 0;
  virtual void SetActionIndex(int iActionIndex) = 0;
  virtual int GetActionIndex() = 0;

  // Of KDNIPdmNode only (not repeated by KDNIPdmObjNode and KDNIPdmRelNode):
  // the node reads the element, which the server sent again exactly as it
  // sent the element the node read last. What the node derived from the
  // KdnInfo entries of that element stays, unless they were written since
  // the node read it (then it is derived anew, as after any new element).
  virtual HRESULT ReadElementSentAgain(const CATIDOMElement_var& spIDOMElement) = 0;
};

CATDeclareHandler(KDNIPdmNode, CATBaseUnknown);

#endif
