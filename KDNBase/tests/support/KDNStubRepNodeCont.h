/*
 * Stands in for a tree node container without holding roots, nodes, a window or an action index.
 * Each method with an HRESULT fails at once and leaves its arguments alone, so an update or
 * creation call made on the bare stub has no effect a later call could see. The two methods for
 * the action index increment do not report failure, and code that uses them runs on as if they had
 * worked.
 */
#ifndef KDNStubRepNodeCont_h
#define KDNStubRepNodeCont_h
// KDNIRepNodeCont with every method answering E_NOTIMPL (empty values where no HRESULT
// is returned): the base of the tree node container fakes, which override what their tests
// use. It is no late type of its own: each fake declares and registers itself.

#include <type_traits>

#include "KDNIRepNodeCont.h"

// As the overrides carry no default arguments, a fake called through its own type needs the full
// argument list, while a call through KDNIRepNodeCont uses the defaults declared there, if any.
class KDNStubRepNodeCont : public KDNIRepNodeCont {
 public:
  HRESULT UpdateKdnWindow(const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots) override { return E_NOTIMPL; }
  HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve& PdmNodesToConsider) override { return E_NOTIMPL; }
  HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pPdmNodesToConsider) override { return E_NOTIMPL; }
  HRESULT SetRepChildRelationsToUpdate(const KDNRepChildRelationsToUpdate& RepChildRelationsToUpdate) override { return E_NOTIMPL; }
  HRESULT SetSortCriteria(const CATBoolean& bSortByProductStructure, const CATBoolean& bSortByAttribute, const CATUnicodeString& usSortObjAttrName, const CATUnicodeString& usSortRelAttrName) override { return E_NOTIMPL; }
  // Does not go on to UpdateRepTrees or UpdateRepTree. A fake that counts updates sees just the
  // entry point that the code under test calls, and the lists for new nodes receive nothing.
  HRESULT UpdateAllRepTrees(const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots, const CATListValKDNNodeRelationInfo* pNodeRelationInfos, CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes) override { return E_NOTIMPL; }
  HRESULT UpdateRepTrees(const KDNIPdmNode_var& spIPdmNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos, const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes) override { return E_NOTIMPL; }
  HRESULT UpdateRepTree(const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos, const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes, const CATBoolean& bRefreshWindow, const CATBoolean& bCollectExistingRepNodes, int iNodeColor, const KDNIRepNode_var* pspIRepNodeOnOtherStartNode) override { return E_NOTIMPL; }
  HRESULT UpdateRepTreeAfterGetFilteredModels(KDNIRepNode_var* pspIRepNodeOnRootPartNode, CATBoolean bCollectCatiaFileNodes, CATListValCATUnicodeString* pPartNodesWithoutCatiaFile) override { return E_NOTIMPL; }
  HRESULT AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes, const CATBoolean& bClear, const CATBoolean& bDistinctObjects, CATListValCATBaseUnknown_var* pNewRootRepNodes, CATListValCATBaseUnknown_var* pRepNodesOfNewRoots, int iNodeColor) override { return E_NOTIMPL; }
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean& bOnlyCurrent, const CATBoolean& bFromRegistry) override { return E_NOTIMPL; }
  HRESULT GetAllRepNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetRepNodeByKey(const CATUnicodeString& usKey, KDNIRepNode_var* pspIRepNode, CATBoolean* pbNodeFound) override { return E_NOTIMPL; }
  // Takes the node handle by pointer but does not clear it, so the caller's handle still refers to
  // its node after the call.
  HRESULT RecursiveRemoveRepTree(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport, const CATBoolean& bUpdateParent) override { return E_NOTIMPL; }
  // RelationAttributes is a non-const reference that an override may change; here it comes back as
  // it was passed.
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIRepNode_var& spIRepNodeOnLeft, const KDNIRepNode_var& spIRepNodeOnRight, const CATListValCATBaseUnknown_var& PdmRelNodesForInstances, KDNDialogAttributeList& RelationAttributes) override { return E_NOTIMPL; }
  HRESULT DeExpand(KDNIRepNode_var* pspIRepNode) override { return E_NOTIMPL; }
  HRESULT SetKdnFrmWindowPtr(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow) override { return E_NOTIMPL; }
  HRESULT GetKdnFrmWindowPtr(CATFrmNavigGraphicWindow** ppFrmNavigGraphicWindow) override { return E_NOTIMPL; }
  HRESULT SetKdnFrmWindowPtrToNull() override { return E_NOTIMPL; }
  // Reports failure instead of FALSE, and SetKdnFrmWindowPtr keeps no pointer. A test of the case
  // without a window has to override this method to return S_OK with FALSE.
  HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbFrmWindowPtrIsSet) override { return E_NOTIMPL; }
  HRESULT Cleanup() override { return E_NOTIMPL; }
  HRESULT GetId(int* piId) override { return E_NOTIMPL; }
  HRESULT CreateDefaultRootNode() override { return E_NOTIMPL; }
  void SuppressActionIndexIncrement() override {}
  // Returns TRUE whatever is passed, unlike the zero values that the tree-node stub gives. It is
  // not an earlier setting: after a call with FALSE, or after SuppressActionIndexIncrement, the
  // next call still returns TRUE. A test that checks saving and restoring of the setting needs its
  // own state.
  CATBoolean SetActionIndexIncrement(CATBoolean) override { return TRUE; }
};

#endif
