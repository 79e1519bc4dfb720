#ifndef KDNIPdmRelNode_h
#define KDNIPdmRelNode_h
// A PDM relation between two objects: its left and right objects and their keys,
// relation and relationship attributes, schema relation, XML form, related nodes
// by role, and the cached transformation and multi-quantity instance data used when
// the relation is shown as CATIA instances. Begins with the operations of
// KDNIPdmNode, in the same order. Implemented on the late type KDNPdmRelNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollint.h"

class CATHashTabKDNHashTableNodeAttributePtrValue;
class CATListValKDNTrafoMatrix;
class KDNIPdmNodeCont_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIRepNodeCont_var;
class KDNSchemaNode;
class KDNSchemaRelation;

extern ExportedByKDNInterfaces const IID IID_KDNIPdmRelNode;

class ExportedByKDNInterfaces KDNIPdmRelNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  using CATBaseUnknown::IsA;  // the class-name query stays visible beside IsA below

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
  virtual HRESULT SetLeftObject(const CATBaseUnknown_var& spLeftObject) = 0;
  virtual HRESULT SetRightObject(const CATBaseUnknown_var& spRightObject) = 0;
  virtual HRESULT GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) = 0;
  virtual HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) = 0;
  virtual HRESULT GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey,
                                CATBoolean bStrict) = 0;
  virtual HRESULT GetRelationAttr(CATUnicodeString* pusAttrValue,
                                  CATUnicodeString* pusAttrName) = 0;
  virtual HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue,
                                          CATUnicodeString* pusAttrName) = 0;
  virtual HRESULT GetRightRelationshipAttr(CATUnicodeString* pusAttrValue,
                                           CATUnicodeString* pusAttrName) = 0;
  virtual HRESULT GetLeftRelationClassAttr(CATUnicodeString* pusAttrValue,
                                           CATUnicodeString* pusAttrName) = 0;
  virtual HRESULT GetRightRelationClassAttr(CATUnicodeString* pusAttrValue,
                                            CATUnicodeString* pusAttrName) = 0;
  virtual HRESULT IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) = 0;
  virtual HRESULT SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) = 0;
  virtual HRESULT GetSchemaRelationPtr(KDNSchemaRelation** ppSchemaRelation) = 0;
  virtual HRESULT ToXml(CATUnicodeString* pusPdmRelationXmlString,
                        const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText,
                        const CATBoolean& bWithLeftObject,
                        const CATBoolean& bIdentifyingAttributesOnly,
                        const CATBoolean& bWithNodeType) = 0;
  virtual HRESULT SetRelatedNode(const CATUnicodeString& usRole,
                                 const KDNIPdmNode_var& spIPdmNode) = 0;
  virtual HRESULT GetRelatedNode(const CATUnicodeString& usRole, KDNIPdmNode_var* pspIPdmNode) = 0;
  virtual HRESULT SetCachedTrafoMatrices(const CATListValKDNTrafoMatrix& TrafoMatrices) = 0;
  virtual HRESULT GetCachedTrafoMatrices(CATListValKDNTrafoMatrix* pTrafoMatrices) = 0;
  virtual HRESULT SetCachedIsMQty(const CATBoolean& bIsMultiQuantity) = 0;
  virtual HRESULT GetCachedIsMQty(CATBoolean* pbIsMultiQuantity) = 0;
  virtual HRESULT SetCachedMQtyLocalInstances(
      const CATListValCATUnicodeString& MatrixIndexStrings,
      const CATListValCATUnicodeString& LocalInstanceNames) = 0;
  virtual HRESULT GetCachedMQtyLocalInstances(CATListValCATUnicodeString* pMatrixIndexStrings,
                                              CATListValCATUnicodeString* pLocalInstanceNames) = 0;
  virtual HRESULT SetCachedMQtyLocalOrigInstances(
      const CATListValCATUnicodeString& LocalOrigInstanceNames) = 0;
  virtual HRESULT GetCachedMQtyLocalOrigInstances(
      CATListValCATUnicodeString* pLocalOrigInstanceNames) = 0;
  virtual HRESULT SetCachedMQtyInstances(const CATRawCollint& TrafoIndices,
                                         const CATListValCATUnicodeString& InstanceNames) = 0;
  virtual HRESULT GetCachedMQtyInstances(CATRawCollint* pTrafoIndices,
                                         CATListValCATUnicodeString* pInstanceNames) = 0;
  virtual HRESULT SetCachedMQtyOrigInstances(
      const CATListValCATUnicodeString& OrigInstanceNames) = 0;
  virtual HRESULT GetCachedMQtyOrigInstances(CATListValCATUnicodeString* pOrigInstanceNames) = 0;
};

CATDeclareHandler(KDNIPdmRelNode, CATBaseUnknown);

#endif
