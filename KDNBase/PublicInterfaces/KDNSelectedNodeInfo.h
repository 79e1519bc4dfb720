#ifndef KDNSelectedNodeInfo_h
#define KDNSelectedNodeInfo_h
// One node the user selected: a product in a CATIA window (with the PDM nodes
// that correspond to it: part relation, part object, file object) or a tree
// node of a PDM window (with the PDM node it shows). Further tree nodes that
// show the same PDM node can be added to a record of any window.
//
// A value holding handles: copies share the objects. Every operation but the
// constructors, the destructor, assignment and the comparisons returns an
// HRESULT by the internal-error convention (KDNErrorUtil.h); none changes the
// record when it fails. Flags are one-byte values (0 false, 1 true).

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNSelectionWindow.h"

class KDNSelectedNodeInfo {
 public:
  // INVALID_SELECTION_WINDOW, null handles, no tree node.
  KDNSelectedNodeInfo();
  // CATIA_WINDOW: the product and, when its link to the PDM window finds
  // them, the corresponding PDM nodes (null otherwise; never fails).
  explicit KDNSelectedNodeInfo(const CATIProduct_var& spIProduct);
  // CATIA_WINDOW with the nodes given.
  KDNSelectedNodeInfo(const CATIProduct_var& spIProduct, const KDNIPdmRelNode_var& spIPdmRelNodeOnPartRel,
                      const KDNIPdmObjNode_var& spIPdmObjNodeOnPartObj,
                      const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj);
  // KDN_WINDOW: the tree node and the PDM node it shows. Throws the error
  // when the node is null ("spIRepNode"), its PDM node cannot be read or is
  // null ("m_spIPdmNode"), after tracing it once.
  explicit KDNSelectedNodeInfo(const KDNIRepNode_var& spIRepNode);
  KDNSelectedNodeInfo(const KDNSelectedNodeInfo& iOther);
  KDNSelectedNodeInfo& operator=(const KDNSelectedNodeInfo& iOther);
  virtual ~KDNSelectedNodeInfo();

  // Same window, the same objects behind all five handles, equal tree-node
  // lists.
  int operator==(const KDNSelectedNodeInfo& iOther) const;
  int operator!=(const KDNSelectedNodeInfo& iOther) const;

  // Appends the tree node (any window; duplicates kept). Null: "spIRepNode".
  HRESULT AddRepNode(const KDNIRepNode_var& spIRepNode);
  // Whether there is a tree node; when there is and pspIRepNode is given, the
  // first one.
  HRESULT HasAtLeastOneRepNode(unsigned char* pbHasAtLeastOneRepNode, KDNIRepNode_var* pspIRepNode) const;
  // Whether there is a product; when there is and the handle is given, the product.
  HRESULT HasPsnNode(unsigned char* pbHasPsnNode, CATIProduct_var* pspIProductOnPsnNode) const;
  // Whether the product has the same CATIA part number as the given one (a
  // side whose part number is empty takes the one its link keeps). A record
  // without product answers false.
  HRESULT HasSameCatiaPartNumber(const CATIProduct_var& spIProduct, unsigned char* pbHasSameCatiaPartNumber) const;
  // Whether the tree node shows the record's PDM node (KDN_WINDOW records only).
  HRESULT HasSamePdmNode(const KDNIRepNode_var& spIRepNode, unsigned char* pbHasSamePdmNode) const;
  // Whether the record is of a CATIA window; if so, the given handles receive
  // the product and the three PDM nodes.
  HRESULT WasSelectedInCatiaWindow(unsigned char* pbWasSelectedInCatiaWindow, CATIProduct_var* pspIProductOnPsnNode,
                                   KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                   KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                   KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) const;
  // Whether the record is of a PDM window; if so, the given outputs receive
  // the PDM node and the tree nodes.
  HRESULT WasSelectedInKdnWindow(unsigned char* pbWasSelectedInKdnWindow, KDNIPdmNode_var* pspIPdmNode,
                                 CATListValCATBaseUnknown_var* pRepNodes) const;
  // Writes the record to the trace.
  HRESULT Print() const;

 private:
  KDNSelectionWindow m_SelectionWindow;
  CATIProduct_var m_spIProductOnPsnNode;
  KDNIPdmRelNode_var m_spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnPartObj;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnFileObj;
  KDNIPdmNode_var m_spIPdmNode;
  CATListValCATBaseUnknown_var m_CorrespondingRepNodes;
};

#endif
