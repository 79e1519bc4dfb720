#ifndef KDNINodeRelations_h
#define KDNINodeRelations_h
// Named relations of a node to the nodes on its right (child or target side) and on
// its left (parent or source side). Every link is held by both nodes; the add and
// remove operations keep the two halves in step. Implemented on the late type KDNNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class KDNINodeRelations_var;
enum KDNNodesToRetrieve : int;
enum KDNPlaceToAdd : int;

extern ExportedByKDNInterfaces const IID IID_KDNINodeRelations;

class ExportedByKDNInterfaces KDNINodeRelations : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetRightNodeList(const CATUnicodeString& usRelationName,
                                   const CATListValCATBaseUnknown_var& Nodes) = 0;
  virtual HRESULT AddRightNode(const CATUnicodeString& usRelationName,
                               const CATBaseUnknown_var& spNode, KDNPlaceToAdd PlaceToAdd,
                               CATBoolean bFailIfPresent) = 0;
  virtual HRESULT RemoveRightNode(const CATUnicodeString& usRelationName,
                                  const CATBaseUnknown_var& spNode) = 0;
  virtual HRESULT RightNodeExists(const CATUnicodeString& usRelationName,
                                  const CATBaseUnknown_var& spNode, CATBoolean* pbExists) = 0;
  virtual HRESULT SetLeftNodeList(const CATUnicodeString& usRelationName,
                                  const CATListValCATBaseUnknown_var& Nodes) = 0;
  virtual HRESULT AddLeftNode(const CATUnicodeString& usRelationName,
                              const CATBaseUnknown_var& spNode, KDNPlaceToAdd PlaceToAdd,
                              CATBoolean bFailIfPresent) = 0;
  virtual HRESULT RemoveLeftNode(const CATUnicodeString& usRelationName,
                                 const CATBaseUnknown_var& spNode) = 0;
  virtual HRESULT LeftNodeExists(const CATUnicodeString& usRelationName,
                                 const CATBaseUnknown_var& spNode, CATBoolean* pbExists) = 0;
  virtual HRESULT RemoveAllRels(
      KDNINodeRelations_var* pspINodeRelationsOnNodeToTransferRelationsTo) = 0;
  virtual HRESULT GetRightNodeList(const CATUnicodeString& usRelationName,
                                   CATListValCATBaseUnknown_var* pNodeList,
                                   const KDNNodesToRetrieve& NodesToRetrieve) = 0;
  virtual HRESULT GetLeftNodeList(const CATUnicodeString& usRelationName,
                                  CATListValCATBaseUnknown_var* pNodeList,
                                  const KDNNodesToRetrieve& NodesToRetrieve) = 0;
  virtual HRESULT GetRightRelationNames(CATListValCATUnicodeString* pRelationNames,
                                        const CATBoolean& bWithoutPdmToRep) = 0;
  virtual HRESULT GetLeftRelationNames(CATListValCATUnicodeString* pRelationNames,
                                       const CATBoolean& bWithoutPdmToRep) = 0;
  virtual HRESULT GetRightRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) = 0;
  virtual HRESULT GetLeftRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) = 0;
  virtual HRESULT GetAllRightRelations(CATListValCATBaseUnknown_var* pNodeList,
                                       CATBoolean bWithoutPdmToRep,
                                       const KDNNodesToRetrieve& NodesToRetrieve) = 0;
  virtual HRESULT GetAllLeftRelations(CATListValCATBaseUnknown_var* pNodeList,
                                      CATBoolean bWithoutPdmToRep,
                                      const KDNNodesToRetrieve& NodesToRetrieve) = 0;
  virtual HRESULT GetFirstNodeOfEachRightPdmRelation(CATListValCATBaseUnknown_var* pNodeList) = 0;
  virtual HRESULT GetFirstNodeOfEachLeftPdmRelation(CATListValCATBaseUnknown_var* pNodeList) = 0;
};

CATDeclareHandler(KDNINodeRelations, CATBaseUnknown);

#endif
