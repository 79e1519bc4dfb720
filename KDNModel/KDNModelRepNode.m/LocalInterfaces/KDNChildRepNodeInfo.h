#ifndef KDNChildRepNodeInfo_h
#define KDNChildRepNodeInfo_h
// One group of child tree nodes of an object tree node: the PDM relation
// (name and direction) that each of them shows, and the children in the order
// they were appended. The removal marks and the clean-up after an expand work
// group by group. A plain value: a copy holds the same relation and handles
// to the same tree nodes; two groups are equal when their relations are equal
// and their child lists hold the same nodes in the same order.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNNodeRelationInfo.h"
#include "KDNRecordList.h"

class KDNChildRepNodeInfo {
 public:
  explicit KDNChildRepNodeInfo(const KDNNodeRelationInfo& RelationInfo);
  KDNChildRepNodeInfo(const KDNChildRepNodeInfo& iOther) = default;
  KDNChildRepNodeInfo& operator=(const KDNChildRepNodeInfo& iOther) = default;
  virtual ~KDNChildRepNodeInfo();

  const KDNNodeRelationInfo& GetRelationInfo() const { return m_RelationInfo; }

  // Appends the node (no duplicate check).
  HRESULT AppendChildRepNode(const CATBaseUnknown_var& spChildRepNode);
  // Replaces *pChildNodes by a copy of the children.
  HRESULT GetChildRepNodes(CATListValCATBaseUnknown_var* pChildNodes) const;
  // Splits the children by the age of their PDM nodes: recently updated when
  // the current action index minus the node's action index is at most 1
  // (changed by this action or the one before), older otherwise. Both lists
  // are emptied first; on failure they keep the children sorted so far.
  HRESULT GetChildRepNodes(CATListValCATBaseUnknown_var* pMostRecentlyUpdatedChildNodes,
                           CATListValCATBaseUnknown_var* pOlderChildNodes) const;
  CATBoolean HasChildRepNodes() const;

  int operator==(const KDNChildRepNodeInfo& iOther) const;

 private:
  KDNNodeRelationInfo m_RelationInfo;
  CATListValCATBaseUnknown_var m_ChildRepNodes;
};

#endif
