#ifndef KDNSchemaObject_h
#define KDNSchemaObject_h
// A PDM object type of the schema (element "object"): a schema node with a
// default sort attribute, the CATIA document type it is the default for
// ("isDefaultFor"), the PDM trees of its custom expand (the "pdmTreeRef"
// elements below its single "customExpand") and the PDM trees that find the
// models of a part (the "pdmTreeRef" elements below each
// "getFilteredModelsForPart", each with a part type).
//
// Tree references are resolved to the current schema's trees while the object
// is read, so the schema's trees are read before its objects. The object owns
// its references; the trees belong to the schema.

#include "CATIDOMElement.h"
#include "CATListPtrKDNPdmTree.h"
#include "CATListPtrKDNPdmTreeRef.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmObjNode.h"
#include "KDNSchemaNode.h"

class KDNPdmTree;

class KDNSchemaObject : public KDNSchemaNode {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaObject();
  ~KDNSchemaObject() override;

  // The node part, then the custom expand references (more than one
  // "customExpand" fails: "SizeOfXmlNodeList <= 1"), "defaultSortAttribute",
  // "isDefaultFor" and the filtered-models references, each resolved to its
  // tree; a tree that cannot be found fails the reading.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  const CATUnicodeString& GetDefaultSortAttribute() const { return m_usDefaultSortAttribute; }
  const CATUnicodeString& GetIsDefaultFor() const { return m_usIsDefaultFor; }

  int GetCustomExpandPdmTreeCount() const { return m_CustomExpandPdmTrees.Size(); }
  // The custom expand tree at the 1-based Index. ppCustomExpandPdmTree must be
  // given and point to null.
  HRESULT GetCustomExpandPdmTreePtr(int Index, KDNPdmTree** ppCustomExpandPdmTree) const;

  int GetFilteredModelsForPartPdmTreeCount() const { return m_pFilteredModelsForPartPdmTrees.Size(); }
  // The filtered-models tree at the 1-based Index (same checks).
  HRESULT GetFilteredModelsForPartPdmTreePtr(int Index, KDNPdmTree** ppFilteredModelsForPartPdmTree) const;
  // The filtered-models tree for the node: with a null node the first tree;
  // otherwise the tree of the first reference whose "partType" equals the
  // node's "KdnPartType" information exactly (none: ""). No fitting tree fails
  // with the information KDNMessageUtil::CouldNotFindFittingPdmTree (part type,
  // "default" when the node has none, and the node's class).
  HRESULT GetFilteredModelsForPartPdmTreePtr(KDNPdmTree** ppFilteredModelsForPartPdmTree,
                                             const KDNIPdmObjNode_var& spIPdmObjNode) const;

 private:
  // Builds the references below spIDOMElement and resolves each, appending to
  // the two lists.
  static HRESULT ReadPdmTreeRefs(const CATIDOMElement_var& spIDOMElement, CATListPtrKDNPdmTreeRef* pRefs,
                                 CATListPtrKDNPdmTree* pTrees);
  void FreeRefs();

  CATUnicodeString m_usDefaultSortAttribute;
  CATUnicodeString m_usIsDefaultFor;
  CATListPtrKDNPdmTreeRef m_CustomExpandPdmTreeRefs;            // owned
  CATListPtrKDNPdmTree m_CustomExpandPdmTrees;                  // the schema's
  CATListPtrKDNPdmTreeRef m_FilteredModelsForPartPdmTreeRefs;   // owned
  CATListPtrKDNPdmTree m_pFilteredModelsForPartPdmTrees;        // the schema's
};

#endif
