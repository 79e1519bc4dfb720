#ifndef KDNENavigateObjectOnRepNode_h
#define KDNENavigateObjectOnRepNode_h
// Data extension of the late type "KDNRepNode" implementing
// CATINavigateObject: the children and the text lines the navigator shows
// for a tree node, with the relation nodes ("UseShowRelations") or without
// them (the object nodes below the relations, each with the relation's text
// and its own). Both answers are cached and computed again when a PDM action
// touched the node's PDM node or the tree node asks for fresh data. The
// caches start invalid, so that the first display always computes them.

#include "CATBaseUnknown.h"
#include "CATINavigateObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNIRepNode.h"

class KDNENavigateObjectOnRepNode : public CATINavigateObject {
  CATDeclareClass;

 public:
  KDNENavigateObjectOnRepNode();
  ~KDNENavigateObjectOnRepNode() override;

  // A new list (the caller's); null after a failure.
  CATListValCATUnicodeString* GetIdentificators() override;
  // A new list (the caller's); null when there are no children or after a
  // failure.
  CATListValCATBaseUnknown_var* GetChildren() override;

  int m_iIdentActionIndex;
  CATBoolean m_bIdentCacheIsValid;
  int m_iChildrenActionIndex;
  CATBoolean m_bChildrenCacheIsValid;
  CATListValCATUnicodeString m_IdentificatorsCache;
  CATListValCATBaseUnknown_var m_ChildrenCache;

 private:
  KDNENavigateObjectOnRepNode(const KDNENavigateObjectOnRepNode&) = delete;
  KDNENavigateObjectOnRepNode& operator=(const KDNENavigateObjectOnRepNode&) = delete;

  // Whether the operation must compute its answer again.
  CATBoolean MustRecompute(const KDNIRepNode_var& spIRepNode, int* piActionIndex, CATBoolean* pbCacheIsValid);
  // Recomputations; a failure leaves the cache as described in the sources.
  HRESULT ComputeChildren(const KDNIRepNode_var& spIRepNode, CATBoolean* pbQuestionFailed);
  HRESULT ComputeIdentificators(const KDNIRepNode_var& spIRepNode);
};

#endif
