#ifndef KDNIRepNodeCont_h
#define KDNIRepNodeCont_h
// The tree-node container of one PDM window: which PDM nodes and child relations
// it shows, sorting, updating its trees from the PDM graph, root and all tree nodes,
// lookup by key, removal, relation creation, de-expansion, its frame window, its
// identifier and its default root node. Implemented on the late type KDNRepNodeCont.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "KDNINodeCont.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class CATFrmNavigGraphicWindow;
class CATListValKDNNodeRelationInfo;
class KDNDialogAttributeList;
class KDNIPdmNode_var;
class KDNIRepNode_var;
enum KDNNodesToRetrieve : int;
enum KDNRepChildRelationsToUpdate : int;

extern ExportedByKDNInterfaces const IID IID_KDNIRepNodeCont;

class ExportedByKDNInterfaces KDNIRepNodeCont : public KDNINodeCont {
  CATDeclareInterface;

 public:
  virtual HRESULT UpdateKdnWindow(const CATBoolean& bRecreateRootNodes,
                                  const CATBoolean& bReorderRoots) = 0;
  virtual HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve& PdmNodesToConsider) = 0;
  virtual HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pPdmNodesToConsider) = 0;
  virtual HRESULT SetRepChildRelationsToUpdate(
      const KDNRepChildRelationsToUpdate& RepChildRelationsToUpdate) = 0;
  virtual HRESULT SetSortCriteria(const CATBoolean& bSortByProductStructure,
                                  const CATBoolean& bSortByAttribute,
                                  const CATUnicodeString& usSortObjAttrName,
                                  const CATUnicodeString& usSortRelAttrName) = 0;
  virtual HRESULT UpdateAllRepTrees(const CATBoolean& bRecreateRootNodes,
                                    const CATBoolean& bReorderRoots,
                                    const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                    CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                    CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                    const CATBoolean& bAddRepNodes) = 0;
  virtual HRESULT UpdateRepTrees(const KDNIPdmNode_var& spIPdmNode,
                                 const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                 const CATBoolean& bFirstLevelOnly,
                                 CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                 CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                 const CATBoolean& bAddRepNodes) = 0;
  virtual HRESULT UpdateRepTree(const KDNIRepNode_var& spIRepNode,
                                const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                const CATBoolean& bFirstLevelOnly,
                                CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                const CATBoolean& bAddRepNodes, const CATBoolean& bRefreshWindow,
                                const CATBoolean& bCollectExistingRepNodes, int iNodeColor,
                                const KDNIRepNode_var* pspIRepNodeOnOtherStartNode) = 0;
  virtual HRESULT UpdateRepTreeAfterGetFilteredModels(
      KDNIRepNode_var* pspIRepNodeOnRootPartNode, CATBoolean bCollectCatiaFileNodes,
      CATListValCATUnicodeString* pPartNodesWithoutCatiaFile) = 0;
  virtual HRESULT AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes,
                                    const CATBoolean& bClear, const CATBoolean& bDistinctObjects,
                                    CATListValCATBaseUnknown_var* pNewRootRepNodes,
                                    CATListValCATBaseUnknown_var* pRepNodesOfNewRoots,
                                    int iNodeColor) = 0;
  virtual HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes,
                                  const CATBoolean& bOnlyCurrent,
                                  const CATBoolean& bFromRegistry) = 0;
  virtual HRESULT GetAllRepNodes(CATListValCATBaseUnknown_var* pListOfNodes) = 0;
  virtual HRESULT GetRepNodeByKey(const CATUnicodeString& usKey, KDNIRepNode_var* pspIRepNode,
                                  CATBoolean* pbNodeFound) = 0;
  virtual HRESULT RecursiveRemoveRepTree(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport,
                                         const CATBoolean& bUpdateParent) = 0;
  virtual HRESULT CreateRelation(const CATUnicodeString& usRelationClass,
                                 const KDNIRepNode_var& spIRepNodeOnLeft,
                                 const KDNIRepNode_var& spIRepNodeOnRight,
                                 const CATListValCATBaseUnknown_var& PdmRelNodesForInstances,
                                 KDNDialogAttributeList& RelationAttributes) = 0;
  virtual HRESULT DeExpand(KDNIRepNode_var* pspIRepNode) = 0;
  virtual HRESULT SetKdnFrmWindowPtr(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow) = 0;
  virtual HRESULT GetKdnFrmWindowPtr(CATFrmNavigGraphicWindow** ppFrmNavigGraphicWindow) = 0;
  virtual HRESULT SetKdnFrmWindowPtrToNull() = 0;
  virtual HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbFrmWindowPtrIsSet) = 0;
  virtual HRESULT Cleanup() = 0;
  virtual HRESULT GetId(int* piId) = 0;
  virtual HRESULT CreateDefaultRootNode() = 0;
  virtual void SuppressActionIndexIncrement() = 0;
  // Sets whether single-tree updates increment the action index at their end
  // and returns what it was, so that a caller that switched it off can put it
  // back.
  virtual CATBoolean SetActionIndexIncrement(CATBoolean bIncrement) = 0;
};

CATDeclareHandler(KDNIRepNodeCont, KDNINodeCont);

#endif
