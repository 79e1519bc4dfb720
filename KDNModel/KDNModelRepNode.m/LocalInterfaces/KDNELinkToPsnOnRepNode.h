#ifndef KDNELinkToPsnOnRepNode_h
#define KDNELinkToPsnOnRepNode_h
// Data extension of the tree node of a PDM window (late type "KDNRepNode")
// implementing KDNILinkToPsn: from a tree node to the CATIA products of the
// session that show the same PDM part or file, matched by CATIA part numbers
// and instance names alone. It keeps nothing: every answer is computed anew
// from the tree, the PDM nodes and the CATIA session.
//
// Sources:
//   KDNELinkToPsnOnRepNode.cpp          late type, the instance path of a
//                                       tree node
//   KDNELinkToPsnOnRepNodeProducts.cpp  the document to follow the path in,
//                                       the descent through the products
//   KDNELinkToPsnOnRepNodeWindows.cpp   the file road, the CATIA window and
//                                       the highlight

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNILinkToPsn.h"

class CATListValKDNPartInstanceInfo;

class KDNELinkToPsnOnRepNode : public KDNILinkToPsn {
  CATDeclareClass;

 public:
  KDNELinkToPsnOnRepNode();
  ~KDNELinkToPsnOnRepNode() override;

  // ---- KDNILinkToPsn, in the interface's order ----
  // Whether a product corresponds to the tree node; the first one.
  HRESULT CorrespondingPsnNodeExists(CATBoolean* pbExists, CATIProduct_var* pspIProductOnCorrespondingPsnNode) override;
  // All corresponding products (the list is replaced only when some are
  // found) and, when *ppFrmWindow is null, a CATIA window showing them.
  HRESULT CorrespondingPsnNodesExist(CATBoolean* pbExist, CATListValCATBaseUnknown_var* pCorrespondingPsnNodes,
                                     CATFrmWindow** ppFrmWindow) override;
  // The node's instance path up to the top of its tree (appended), the
  // part number where it starts and, for a node that is neither a part nor
  // a CATIA file, the name of its file.
  HRESULT GetPathToRootObjInstanceInfo(CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
                                       CATUnicodeString* pusStartPartNumber, CATUnicodeString* pusFileName) override;
  // Highlights the corresponding products in CATIA (callers test that some
  // exist first: none is a failure).
  HRESULT HighlightPsnNodes(CATBoolean bEmptyHighlight, const CATBoolean& bActivateWindow,
                            CATFrmWindow** ppFrmWindowWhereHighlighted) override;

  // ---- members outside the interface ----
  // The instance path from the tree node of spILinkToPsnOnPartNode upward.
  HRESULT GetPathToRootObjInstanceInfo(const KDNILinkToPsn_var& spILinkToPsnOnPartNode,
                                       CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
                                       CATUnicodeString* pusStartPartNumber);
  // The nearest part node above the given node; none: E_FAIL.
  HRESULT GetCorrespondingPdmPartNode(const KDNILinkToPsn_var& spILinkToPsnOnCatiaFileNode,
                                      KDNILinkToPsn_var* pspILinkToPsnOnPdmPartNode);
  // The loaded product document to follow the path in: its root product and
  // the rest of the path below it.
  HRESULT GetMostAppropriatePsnDocumentInSession(CATIProduct_var* pspIProductOnDocRootProduct,
                                                 CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
                                                 CATUnicodeString* pusFileName);
  // Descends the product structure from the product reached so far along
  // the path (entry InstanceInfoIndex next) and appends what corresponds.
  HRESULT GetTargetPsnNodes(const CATBaseUnknown_var& spIProductOnCurrentPsnNode,
                            const CATListValKDNPartInstanceInfo& PathToRootPartInstanceInfoList, int InstanceInfoIndex,
                            CATListValCATBaseUnknown_var* pCorrespondingPsnNodes, const CATUnicodeString& usFileName);

 private:
  KDNELinkToPsnOnRepNode(const KDNELinkToPsnOnRepNode&) = delete;
  KDNELinkToPsnOnRepNode& operator=(const KDNELinkToPsnOnRepNode&) = delete;

  // The file road (sessions that match by file instance names): the
  // products that correspond and the root product they were found below.
  HRESULT FollowFileInstanceNames(CATIProduct_var* pspIProductOnDocRootProduct,
                                  CATListValCATBaseUnknown_var* pCorrespondingPsnNodes);
  // The first "CATProduct" window whose root product has the part number;
  // none: success and a null window.
  HRESULT GetProductWindow(const CATUnicodeString& usRootPartNumber, CATFrmWindow** ppFrmWindow);
};

#endif
