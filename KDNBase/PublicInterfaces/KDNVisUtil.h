#ifndef KDNVisUtil_h
#define KDNVisUtil_h
// Services on CATIA's windows, selection, selection paths and highlighting.
// Nothing here keeps state between calls.
//
// Window lists never own their windows; every operation that fills a list
// empties it first. Results: S_OK; a plain failure (E_FAIL without an error
// object) for "nothing there" (no such window, no node); or a failure
// carrying one of the standard internal errors (the callee's own error when
// it set one).

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNRootRepNodeType.h"

class CATBaseUnknown_var;
class CATFrmEditor;
class CATFrmWindow;
class CATIProduct_var;
class CATListPtrCATFrmWindow;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class CATListValKDNSelectedNodeInfo;
class CATMathBox;
class CATPathElement;
class KDNIPdmObjNode_var;
class KDNIPdmUpdCtx_var;
class KDNIRepNode_var;

class KDNVisUtil {
 public:
  // ---- windows (source KDNVisUtilWindows.cpp) ----
  // The windows of the current layout whose document has that type
  // ("CATProduct", "CATPart", "CATDrawing", "KDNDoc"); all windows for the
  // empty type. A window without editor, document or identifier is left out
  // of a typed list. Without a window layout (batch mode: no frame) there are
  // no windows: the list stays empty and the call succeeds.
  static HRESULT GetCurrentWindowList(CATListPtrCATFrmWindow* pWindowList, const CATUnicodeString& usDocumentType);
  // The windows of that type whose root product has the part number, in
  // layout order (possibly none).
  static HRESULT GetCorrespondingPsnWindows(const CATUnicodeString& usPartNumber, CATListPtrCATFrmWindow* pWindowList,
                                            const CATUnicodeString& usDocumentType);
  // The first window of the product's own document type whose root product
  // has the product's part number; a plain failure (output unchanged) when
  // there is none.
  static HRESULT GetFirstCorrespondingPsnWindowPtr(const CATIProduct_var& spIProduct, CATFrmWindow** ppFrmWindow);
  // Centres the navigation graph of a navigation window on its highlighted
  // objects; a plain failure for any other window.
  static HRESULT CenterGraphOnHighlightedNode(CATFrmWindow* pFrmWindow);
  // Redraws the product tree of every "CATProduct" window; a window that
  // fails is traced and the others are still redrawn.
  static HRESULT RefreshAllCatProductWindows();
  // Redraws the root product of the window and everything below it; a window
  // without document or root product is a plain failure.
  static HRESULT RefreshCatProductWindow(CATFrmWindow* pFrmWindow);
  // Tells every "CATProduct" window that shows a product of the part number
  // of spIProduct to refresh it: its root is notified once, each such
  // product redrawn. Windows without a document or root product are passed
  // over.
  static HRESULT RefreshWindowsShowingPartNumber(const CATIProduct_var& spIProduct);

  // ---- path elements (source KDNVisUtil.cpp) ----
  // The leaf of a path: a plain failure for an empty path (output untouched)
  // and for a null leaf (output null). The typed forms fail plainly, output
  // null, when the leaf lacks the interface (output untouched when there is
  // no leaf). The handle forms take a selection element (a CATPathElement);
  // a null handle is "spBaseUnknownOnPathElement", any other object than a
  // path a plain failure.
  static HRESULT GetNodeFromPathElement(const CATPathElement& PathElement, CATBaseUnknown_var* pspBaseUnknown);
  static HRESULT GetNodeFromPathElement(const CATPathElement& PathElement, CATIProduct_var* pspIProduct);
  static HRESULT GetNodeFromPathElement(const CATPathElement& PathElement, KDNIRepNode_var* pspIRepNode);
  static HRESULT GetNodeFromPathElement(const CATBaseUnknown_var& spBaseUnknownOnPathElement,
                                        CATBaseUnknown_var* pspBaseUnknown);
  static HRESULT GetNodeFromPathElement(const CATBaseUnknown_var& spBaseUnknownOnPathElement,
                                        CATIProduct_var* pspIProduct);
  static HRESULT GetNodeFromPathElement(const CATBaseUnknown_var& spBaseUnknownOnPathElement,
                                        KDNIRepNode_var* pspIRepNode);
  // A new path (one reference, the caller releases it) designating the node
  // in the editor: the node's own path (CATIBuildPath) within a copy of the
  // editor's UI-active path; the node alone when it cannot build one. A null
  // node is "spBaseUnknownOnNode", a null editor the assertion
  // "pFrmEditor != NULL", a null output the assertion "ppPathElement != NULL".
  static HRESULT GetPathElementPtrFromNode(const CATBaseUnknown_var& spBaseUnknownOnNode, CATFrmEditor* pFrmEditor,
                                           CATPathElement** ppPathElement);
  // The same for a tree node in the PDM window that shows it.
  static HRESULT GetPathElementPtrFromKdnRepNode(const KDNIRepNode_var& spIRepNode, CATPathElement** ppPathElement);

  // ---- selected nodes (source KDNVisUtilSelection.cpp) ----
  // For each element of the current window's selection, in order, the
  // element of its path nearest the leaf that implements the interface
  // (elements without one are skipped, nothing is de-duplicated).
  static HRESULT GetSelectedNodes(const GUID& InterfaceId, CATListValCATBaseUnknown_var* pSelectedNodes);
  // The selection as selected-node records: the root product of a part
  // window, the PDM file object of a drawing window (looked up with the
  // update context), else the selected products (one record per part
  // number) or, without products, the selected tree nodes (one record per
  // PDM node, holding every tree node of it; with bObjectNodesOnly relation
  // nodes are left out). A tree node without PDM node is skipped with a
  // trace line. The first record of a node stays first.
  static HRESULT GetSelectedNodes(CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList,
                                  const unsigned char& bObjectNodesOnly, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // The records of selected products, appended: one per CATIA part number,
  // the first selected one kept.
  static HRESULT AppendSelectedProductRecords(const CATListValCATBaseUnknown_var& SelectedPsnNodes,
                                              CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList);
  // The records of selected tree nodes, appended: one per PDM node holding
  // every tree node of it in selection order (relation nodes left out with
  // bObjectNodesOnly). A tree node without PDM node fails the call when
  // bFailWithoutPdmNode, else it is skipped with a trace line.
  static HRESULT AppendSelectedTreeNodeRecords(const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                               const unsigned char& bObjectNodesOnly,
                                               const unsigned char& bFailWithoutPdmNode,
                                               CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList);
  // The selected products, then the products of the selected parts (a
  // product may come twice).
  static HRESULT GetSelectedPsnNodes(CATListValCATBaseUnknown_var* pSelectedPsnNodes);
  // The selected tree nodes of a PDM window, without relation nodes and/or
  // object nodes when asked; the rest keep their order.
  static HRESULT GetSelectedRepNodes(CATListValCATBaseUnknown_var* pSelectedRepNodes,
                                     const unsigned char& bRemoveRelationNodes, const unsigned char& bRemoveObjectNodes);
  // Whether a record with the product's CATIA part number is in the list.
  static HRESULT IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes, const CATIProduct_var& spIProduct,
                                 unsigned char* pbIsAlreadyInList);
  // Whether a record for the tree node's PDM node is in the list (PDM-window
  // records only), and its position (1-based; 0 when none).
  static HRESULT IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes, const KDNIRepNode_var& spIRepNode,
                                 unsigned char* pbIsAlreadyInList, int* pListIndex);

  // ---- instance-name paths (source KDNVisUtilInstancePaths.cpp) ----
  // From a product up its fathers (passing over "IgnoreNode" and "SkipNode"
  // fathers): per level its instance name (its part number when it has
  // none) and part number, level 1 first, up to the highest level whose
  // reference file is the CATIA-file root of a PDM window; that root rep
  // node in *pspIRepNodeOnRootNode. The start handle is taken by value. A
  // plain failure, both lists empty, when no level has such a window.
  static HRESULT GetPathToRootInstanceNames(const CATIProduct_var& spIProduct,
                                            CATListValCATUnicodeString* pPathToRootInstanceNames,
                                            CATListValCATUnicodeString* pPathToRootPartNumbers,
                                            KDNIRepNode_var* pspIRepNodeOnRootNode);
  // The same from a CATIA-file rep node up the tree of its PDM window (the
  // instance name stored on the relation above each level, the top level's
  // part number for the top), up to the highest level whose file is open
  // from the exchange folder with a root product; that product in
  // *pspIProductOnRootNode. A relation without a readable instance name ends
  // the walk below it.
  static HRESULT GetPathToRootInstanceNames(const KDNIRepNode_var& spIRepNodeOnFileObj,
                                            CATListValCATUnicodeString* pPathToRootInstanceNames,
                                            CATListValCATUnicodeString* pPathToRootPartNumbers,
                                            CATIProduct_var* pspIProductOnRootNode);
  // Appends, depth first, the products (or object rep nodes) that stand for
  // level 1 of the path, the given node standing for level CurrentIndex.
  static HRESULT GetTargetChildFileNodes(const CATIProduct_var& spIProduct,
                                         const CATListValCATUnicodeString& PathToRootInstanceNames,
                                         const CATListValCATUnicodeString& PathToRootPartNumbers, int CurrentIndex,
                                         CATListValCATBaseUnknown_var* pTargetPsnChildNodes);
  static HRESULT GetTargetChildFileNodes(const KDNIRepNode_var& spIRepNodeOnFileObj,
                                         const CATListValCATUnicodeString& PathToRootInstanceNames,
                                         const CATListValCATUnicodeString& PathToRootPartNumbers, int CurrentIndex,
                                         CATListValCATBaseUnknown_var* pTargetKdnRepChildNodes);
  // Appends the direct children with that instance name whose part number
  // does not differ (an empty part number on either side matches). A
  // relation that lists the name more than once gives its object once.
  static HRESULT GetDirectChildNodesHavingInstanceName(const CATIProduct_var& spIProduct,
                                                       const CATUnicodeString& usInstanceName,
                                                       const CATUnicodeString& usPartNumber,
                                                       CATListValCATBaseUnknown_var* pDirectPsnChildNodes);
  static HRESULT GetDirectChildNodesHavingInstanceName(const KDNIRepNode_var& spIRepNodeOnFileObj,
                                                       const CATUnicodeString& usInstanceName,
                                                       const CATUnicodeString& usPartNumber,
                                                       CATListValCATBaseUnknown_var* pDirectRepChildNodes);

  // ---- PDM nodes of windows, highlight windows (source KDNVisUtilHighlight.cpp) ----
  // The PDM part and file objects behind the root document of a
  // "CATProduct", "CATPart" or "CATDrawing" window (a drawing: its file
  // object from the load registry, no part), and the root product. A plain
  // failure for other windows (outputs untouched) and when there are none.
  static HRESULT GetCorrespondingPdmNodes(CATFrmWindow* pFrmWindow, KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                          KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj,
                                          CATIProduct_var* pspIProductOnRoot,
                                          const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // The same for the current window; in a product window for the product of
  // the editor's UI-active path.
  static HRESULT GetPdmNodesOnActiveNode(KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                         KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj,
                                         CATIProduct_var* pspIProductOnActive, const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // The PDM window in which to highlight: the first single-root window (in
  // layout order) whose root matches, else the first multi-root window with
  // matching roots (all of them returned). A plain failure when none.
  static HRESULT GetKdnWindowForHighlight(const KDNRootRepNodeType& RootRepNodeType, const CATUnicodeString& usName,
                                          CATFrmWindow** ppKdnFrmWindow,
                                          CATListValCATBaseUnknown_var* pRootRepNodesToCheck);
  // Every single-root PDM window whose root matches (possibly none).
  static HRESULT GetKdnWindowsForHighlight(const KDNRootRepNodeType& RootRepNodeType, const CATUnicodeString& usName,
                                           CATListPtrCATFrmWindow* pWindowList);

  // ---- model bounding box (source KDNVisUtilBoundingBox.cpp) ----
  // The box of what the window's viewer shows: in a "CATPart" window every
  // representation of its main 3D viewpoint, in a "CATProduct" window the
  // representation of the product (built in the window's own editor; one
  // rebuild of its visualisation is asked for when it has none). Written into
  // *pBoundingBox only when something was drawn: a box that could not be
  // measured (no face at all) is a plain failure with the output left empty,
  // never a box of zeros. Plain failures also for the root product of a
  // product window, a product without representation, and any other window.
  static HRESULT GetModelBoundingBox(const CATIProduct_var& spIProduct, const CATFrmWindow* pFrmWindow,
                                     const CATFrmEditor* pFrmEditor, CATMathBox* pBoundingBox);
  // ---- end of model bounding box ----

 private:
  // Copies the last element into the string and removes it.
  static HRESULT PopFromStack(CATListValCATUnicodeString* pStack, CATUnicodeString* pPoppedString);
};

#endif
