#ifndef KDNIPdmObjNode_h
#define KDNIPdmObjNode_h
// A PDM object (an item of the PDM server): root test, neighbours across relations,
// XML form, class attribute, schema object and adjacent relation nodes. Begins with
// the operations of KDNIPdmNode, in the same order. Implemented on the late type
// KDNPdmObjNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class CATHashTabKDNHashTableNodeAttributePtrValue;
class KDNIPdmNodeCont_var;
class KDNIPdmUpdCtx_var;
class KDNIRepNodeCont_var;
class KDNSchemaNode;
class KDNSchemaObject;
enum KDNNodesToRetrieve : int;

extern ExportedByKDNInterfaces const IID IID_KDNIPdmObjNode;

class ExportedByKDNInterfaces KDNIPdmObjNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The operations of KDNIPdmNode, in the same order.
  virtual HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) = 0;
  virtual HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) = 0;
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

  // Own operations.
  virtual HRESULT IsPdmRootNode(CATBoolean* pbIsPdmRootNode) = 0;
  virtual HRESULT GetRightNodes(const CATUnicodeString& usRelationName,
                                CATListValCATBaseUnknown_var* pPdmRels,
                                CATListValCATBaseUnknown_var* pPdmObjs,
                                const KDNNodesToRetrieve& NodesToRetrieve,
                                const CATBoolean& bWithParentClasses,
                                const CATListValCATUnicodeString& ExpectedClassNames,
                                const CATBoolean& bNewestVersions) = 0;
  virtual HRESULT GetLeftNodes(const CATUnicodeString& usRelationName,
                               CATListValCATBaseUnknown_var* pPdmRels,
                               CATListValCATBaseUnknown_var* pPdmObjs,
                               const KDNNodesToRetrieve& NodesToRetrieve,
                               const CATBoolean& bWithParentClasses,
                               const CATListValCATUnicodeString& ExpectedClassNames,
                               const CATBoolean& bNewestVersions) = 0;
  virtual HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                        const CATUnicodeString& usStartTagText,
                        const CATBoolean& bWithRightRelations,
                        const CATBoolean& bIdentifyingAttributesOnly,
                        const CATBoolean& bWithNodeType,
                        CATListValCATUnicodeString* pAdditionalAttrNames,
                        KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                        const CATBoolean& bWithStatusAttributes) = 0;
  virtual HRESULT GetRightRelsWithRelatedNodes(const CATUnicodeString& usRelationName,
                                               const CATUnicodeString& usNodesRelatedAs,
                                               CATListValCATBaseUnknown_var* pRightPdmRels,
                                               CATListValCATBaseUnknown_var* pRelatedPdmNodes) = 0;
  virtual HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) = 0;
  virtual HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) = 0;
  virtual HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) = 0;
  virtual HRESULT RemoveAllAdjacentPdmRelNodes(const CATBoolean& bRemoveFromPdmSystem,
                                               const CATBoolean& bKeepRegistered) = 0;
  virtual HRESULT RetrieveAdjacentRelationNodes(
      CATListValCATBaseUnknown_var* pAdjacentRelationNodes, int iDirection) = 0;
};

CATDeclareHandler(KDNIPdmObjNode, CATBaseUnknown);

#endif
