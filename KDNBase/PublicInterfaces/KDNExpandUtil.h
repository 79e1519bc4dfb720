#ifndef KDNExpandUtil_h
#define KDNExpandUtil_h
// Expansion of PDM relations through the PDM server: an expand request for
// one relation of given PDM object nodes (or of the PDM nodes that tree nodes
// of PDM windows show), the answer read into the session's PDM graph, and the
// relation nodes and the objects at their far ends handed back.
//
// Static functions without state of their own; every call sends at most one
// request through the communication component (KDNCommUtil). Results follow
// the internal-error convention (KDNErrorUtil.h): when a called operation has
// filed an error (a server fault, the warning of a refused expand mode) that
// error reaches the caller unchanged.
//
// "List" means a CATListValCATBaseUnknown_var of node handles, owned by the
// caller.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNPdmRelClass.h"

class CATIDOMDocument_var;
class CATListValCATBaseUnknown_var;
class KDNExpDlgRelExpandInfo;
class KDNIPdmObjNode_var;
class KDNIRepNode_var;
// ---- related files for loading ----
enum KDNLoadMode : int;
// ---- end of related files for loading ----

class KDNExpandUtil {
 public:
  // ---- expansion of PDM object nodes ----

  // Expands the record's relation one step from the object node (or several
  // levels when the record asks for the multi-level request): the request
  // carries the node as one object, the relation, its relationship and
  // direction, the expected object class (the relation's first left object
  // class for a right-to-left expansion) and the relation information,
  // rewritten by the session's variant filter; "ExpandLevels=<n>" is added
  // when the record sets a level count. Before the answer enters the graph
  // the expand mode of its relations is checked against the session's
  // (CheckAllRelationsExpandMode); a refusal leaves the graph untouched.
  // *pExpandedPdmRelNodes (optional) receives the relation nodes read,
  // *pExpandedPdmObjNodes (required) the objects at their far ends, one per
  // relation in relation order; both are emptied first, also for an empty
  // answer. *pusReturnString (optional) receives the answer's return text
  // when it is not empty. bHideMessages keeps the server's messages of the
  // answer from the user (they are traced).
  static HRESULT ExpandRelationOnNode(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNExpDlgRelExpandInfo& ExpandInfo,
                                      CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                                      CATListValCATBaseUnknown_var* pExpandedPdmObjNodes, unsigned char bHideMessages,
                                      CATUnicodeString* pusReturnString = nullptr);

  // Expands the record's relation from all start nodes in one request (one
  // object per node), without expand-mode check and without variant filter.
  // A non-empty usExpectedObjectClass replaces the derived one; bMultiExpand,
  // not the record's flag, chooses the multi-level request. The lists
  // (optional) are emptied and receive every object node and every relation
  // node read. pusReturnString is not written. An empty start list succeeds
  // at once without a request.
  static HRESULT ExpandRelationOnMultipleNodes(const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes,
                                               const KDNExpDlgRelExpandInfo& ExpandInfo,
                                               CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                                               CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
                                               CATUnicodeString* pusReturnString, const unsigned char& bHideMessages,
                                               const CATUnicodeString& usExpectedObjectClass,
                                               const unsigned char& bMultiExpand);

  // The server method's own expansion of the start nodes; the lists
  // (optional) are emptied and receive the relation and object nodes read.
  // An empty start list succeeds at once without a request.
  static HRESULT ExpandWithCustomExpandByCusMethod(const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes,
                                                   const CATUnicodeString& usMethodName,
                                                   CATListValCATBaseUnknown_var* pExpandedPdmRelNodes,
                                                   CATListValCATBaseUnknown_var* pExpandedPdmObjNodes);

  // ---- expand mode ----

  // Records the expand mode (empty: "AsSaved") as the KdnInfo entry
  // "KdnExpandMode" on every relation node of the list: relation nodes read
  // from an answer and not yet in the graph, whose attributes are views on
  // the answer's elements. A relation the session already holds under the
  // same key in another mode that now leads to another child is refused
  // with the warning "KDNMessageUtil.ExpandedNodeExistsInSession_1174" (the
  // CATIA part number of the structure root, the session's mode) when that
  // child's CATIA file is open in the session; the relations after it get no
  // entry. Without the BOM part structure only relations of the default
  // file-to-file relation class are compared. A relation without a KdnInfo
  // attribute gets one.
  static HRESULT CheckAllRelationsExpandMode(const CATUnicodeString& usExpandMode,
                                             const CATListValCATBaseUnknown_var& PdmRelNodes);

  // ---- expansion of tree nodes of PDM windows ----
  //
  // The PDM object nodes the tree nodes show are expanded in one request (a
  // PDM node shown by several tree nodes once), then the tree below every
  // tree node is grown with the answer. A failing tree update is traced,
  // cleared and replaced by a refresh of every PDM window from the graph.
  // The created relation and object tree nodes are appended to the lists
  // given (optional, never emptied). *pusReturnString (optional) receives the
  // answer's return text when it is not empty.

  // One tree node; the record gives relation, direction and level count,
  // bMultiExpand (not the record's flag) the multi-level request; the
  // relation's sort settings go to the tree node's container first.
  static HRESULT ExpandRelationOnNode(const KDNIRepNode_var& spIRepNode, const KDNExpDlgRelExpandInfo& ExpandInfo,
                                      unsigned char bMultiExpand, CATUnicodeString* pusReturnString,
                                      CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                      CATListValCATBaseUnknown_var* pCreatedObjRepNodes);
  // One tree node, the request's values given one by one.
  static HRESULT ExpandRelationOnNode(const KDNIRepNode_var& spIRepNode, const CATUnicodeString& usRelationName,
                                      const CATUnicodeString& usRelationshipName, const CATUnicodeString& usDirection,
                                      unsigned char bMultiExpand, const CATUnicodeString& usExpectedObjectClass,
                                      CATUnicodeString usRelationInfo, const CATUnicodeString& usAdditionalInfo,
                                      CATUnicodeString* pusReturnString,
                                      CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                      CATListValCATBaseUnknown_var* pCreatedObjRepNodes);
  // Several tree nodes (not empty), as the record form above; with
  // bOneObjectPerNode false the request joins the start nodes into one object.
  static HRESULT ExpandRelationOnNodes(const CATListValCATBaseUnknown_var& ExpandSourceRepNodes,
                                       const KDNExpDlgRelExpandInfo& ExpandInfo, unsigned char bMultiExpand,
                                       unsigned char bOneObjectPerNode, CATUnicodeString* pusReturnString,
                                       CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                       CATListValCATBaseUnknown_var* pCreatedObjRepNodes);

  // ---- neighbourhood ----
  //
  // The neighbourhood of the selected object inside the structure of the
  // context object (the server's choice, with the user's clearance), read into
  // the graph; the tree below the context tree node is grown with it (in a
  // session with the BOM part structure also by the parts' CAD documents and
  // their structure, the context tree node then appended to
  // *pCreatedObjRepNodes). bMultiExpand only chooses a multi-level tree
  // update.
  static HRESULT ExpandNeighborhoodOnNode(const KDNIRepNode_var& spIRepNodeOnContext,
                                          const KDNIRepNode_var& spIRepNodeOnSelection,
                                          const KDNExpDlgRelExpandInfo& ExpandInfo, unsigned char bMultiExpand,
                                          CATUnicodeString* pusReturnString,
                                          CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                          CATListValCATBaseUnknown_var* pCreatedObjRepNodes);
  static HRESULT ExpandNeighborhoodOnNode(const KDNIRepNode_var& spIRepNodeOnContext,
                                          const KDNIRepNode_var& spIRepNodeOnSelection,
                                          const CATUnicodeString& usRelationName,
                                          const CATUnicodeString& usRelationshipName,
                                          const CATUnicodeString& usDirection, unsigned char bMultiExpand,
                                          const CATUnicodeString& usExpectedObjectClass,
                                          CATUnicodeString usRelationInfo, CATUnicodeString* pusReturnString,
                                          CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                          CATListValCATBaseUnknown_var* pCreatedObjRepNodes);

  // ---- parts and drawings related to files (source KDNExpandUtilRelatedFiles.cpp) ----
  //
  // Each expands one relation class that the PDM session names, one level,
  // through ExpandRelationOnNode with the first schema relation of that class
  // (hidden server messages). A missing session setting or schema relation
  // stops the call before any request. Result lists are emptied first.

  // The parts of a CATIA file object (the part-to-file relation, right to
  // left). A null file object is "NoInterfaceERR_1002", a null list or an
  // object that is no CATIA file node an assertion error.
  static HRESULT GetPartObjsRelatedToFileObj(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                             CATListValCATBaseUnknown_var* pRelatedPartObjs);
  // The CATIA file object behind a product (*pspIPdmNodeOnFile, optional)
  // and its parts. A product without file object: S_OK, the list empty and
  // the file output untouched.
  static HRESULT GetRelatedPdmNodes(const class CATIProduct_var& spIProduct,
                                    CATListValCATBaseUnknown_var* pPartPdmNodes,
                                    class KDNIPdmNode_var* pspIPdmNodeOnFile = nullptr);
  // The CATIA file object behind an open drawing and its parts; with
  // bAddPartsOfLinkedProducts also the parts of the 3D products in the
  // session the drawing links to (KDNDocUtil::GetLinkedPsnNodesInSession:
  // through the links' PDM file nodes, products shown in a window only), each
  // part once (the drawing's own first).
  static HRESULT GetRelatedPdmNodes(const class KDNIDrawing_var& spIDrawing,
                                    CATListValCATBaseUnknown_var* pPartPdmNodes,
                                    class KDNIPdmNode_var* pspIPdmNodeOnFile, unsigned char bAddPartsOfLinkedProducts);
  // The objects that use the part in the BOM part structure, one level up.
  static HRESULT PartIsUsedInPdmStructure(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                          CATListValCATBaseUnknown_var* pUsingPdmObjNodes);
  // The objects that hold the object through the session's relation of the
  // kind, one level up, as the server answers (the structure need not be
  // in the session). Fails when the session names no such relation.
  static HRESULT GetUsingPdmObjNodes(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNPdmRelClass& PdmRelClass,
                                     CATListValCATBaseUnknown_var* pUsingPdmObjNodes);
  // The objects on the other side of the document-to-drawing relation of a
  // CATIA file node, in the direction asked for. With bUseExpansionSet the
  // load context answers an expansion it recorded before (no request) and
  // records a new one; a failed look-up or recording is only traced.
  static HRESULT ExpandDrawingRelation(const class KDNIPdmNode_var& spIPdmNodeOnFileNode,
                                       CATListValCATBaseUnknown_var* pExpandedFilePdmNodes,
                                       unsigned char bLeftToRight, class KDNILoadCtx_var* pspILoadCtx,
                                       unsigned char bUseExpansionSet);

  // ---- end of parts and drawings related to files ----

  // ---- design tables (source KDNExpandUtilDesignTables.cpp) ----
  //
  // The design-table objects related to file objects, through the relation
  // class the session names for design tables, left to right, one level, in
  // one request for all file objects (ExpandRelationOnMultipleNodes).

  // When the session uses design tables, ExpandDesignTableRels for the
  // nodes. Its failure is reported to the user (the failure's message goes to
  // the information list) and the call still succeeds, the list keeping what
  // the failed call left. An empty node list, or a session without design
  // tables, leaves the list untouched; only a session that cannot say whether
  // it uses design tables fails the call.
  static HRESULT GetAllRelatedDesignTablePdmObjNodes(const CATListValCATBaseUnknown_var& FilePdmObjNodes,
                                                     CATListValCATBaseUnknown_var* pRelatedDesignTablePdmObjNodes,
                                                     class KDNILoadCtx_var* pspILoadCtx, unsigned char bHideMessages,
                                                     unsigned char bUseExpansionSet);
  // The design-table expansion itself: the list is emptied, then receives
  // every object node of the answer. With bUseExpansionSet an expansion of
  // the same nodes recorded by the load context answers without a request,
  // and a new one is recorded (a failed look-up or recording is only
  // traced). A session that names no design-table relation class, or a class
  // the schema does not define, fails before any request.
  static HRESULT ExpandDesignTableRels(const CATListValCATBaseUnknown_var& FilePdmObjNodes, unsigned char bHideMessages,
                                       class KDNILoadCtx_var* pspILoadCtx,
                                       CATListValCATBaseUnknown_var* pListOfRelatedDesignTablePdmObjNodes,
                                       unsigned char bUseExpansionSet);
  // ---- end of design tables ----

  // ---- related files for loading (source KDNExpandUtilLoadFiles.cpp) ----
  //
  // The CATIA files to open with a CATIA file object: its CAD document
  // structure (the session's "CadDocStructMainClass") expanded left to right
  // in the configuration the load mode names (the session's "Current" or
  // "Released" expand value for the current and released modes, else its
  // "AsSaved" value; a value the session lacks keeps the mode's own name),
  // one level or all levels (bMultiExpand), with hidden server messages; the
  // design tables of the start object and of the files found
  // (GetAllRelatedDesignTablePdmObjNodes, with bHideMessages and
  // bUseExpansionSet); without the files the CATIA session holds
  // (KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia: its failure fails the
  // call, so no open document is downloaded over); registered in the load
  // registry through the load context; each file once, in the order met.
  // *pRelatedFilePdmNodes is emptied first. pPdmRelNodes (optional) gets the
  // relation nodes of the expansion appended, and the first tree node showing
  // the start object then grows with them (a failure fails the call). A null
  // start object is "NoInterfaceERR_1002", a null list or context pointer an
  // assertion error. What was done before a failure stays (graph, registry).
  static HRESULT GetAllRelatedFilePdmNodes(const KDNIPdmObjNode_var& spIPdmObjNodeOnStart, KDNLoadMode LoadMode,
                                           CATListValCATBaseUnknown_var* pRelatedFilePdmNodes,
                                           class KDNILoadCtx_var* pspILoadCtx, unsigned char bMultiExpand,
                                           unsigned char bHideMessages, unsigned char bUseExpansionSet,
                                           CATListValCATBaseUnknown_var* pPdmRelNodes = nullptr);

  // What loading asks of the CATIA session and of the load registry. The
  // defaults are the base library's own calls (the document look-up is
  // KDNDocUtil::GetDocumentPtrInSession, so a load never goes on as if
  // nothing were open; the registration is g_KDNLoadManager's); nothing
  // replaces them in a session. Tests install a session that cannot be
  // searched or a registration that fails, which the real code cannot give.
  struct LoadFilesServices {
    // The document of the session stored under the full path: S_OK with the
    // document, or S_OK with null when the session holds none; a failure
    // means the session could not be searched.
    HRESULT (*GetDocumentInSession)(const CATUnicodeString& usPath, class CATDocument** ppDocument);
    // Registers the CATIA file objects in the load registry through the load
    // context (g_KDNLoadManager.LoadPdmNodeInfos; the default is the
    // session's registry itself).
    HRESULT (*LoadPdmNodeInfos)(class KDNILoadCtx_var* pspILoadCtx, const CATListValCATBaseUnknown_var& PdmNodes);
    // Null restores the defaults. The table is not copied.
    static void Set(const LoadFilesServices* pServices);
    static const LoadFilesServices& Get();
  };
  // ---- end of related files for loading ----

  // ---- BOM children of CAD documents (source KDNExpandUtilBomChildren.cpp) ----
  //
  // Below the tree nodes of CAD documents, the parts the documents belong to
  // (the session's part-to-file relation, right to left, one level, one
  // object per node), then, below those parts whose class can have sub-parts,
  // their BOM children (the session's BOM part-structure relation, left to
  // right, all levels); each a tree-node expansion. When at least one part
  // can have sub-parts, the tree nodes made for the attach relations (all of
  // them) and those of the parts expanded further are appended to the lists
  // given (optional, never emptied); the second expansion's tree nodes are
  // not reported. *pusPdmResponse (required) receives the return text of
  // each expansion that has one. An empty source list sends nothing. A part
  // test that fails ends the call with its error.
  static HRESULT ExpandBomChildrenInNonBom(const CATListValCATBaseUnknown_var& SourceRepNodes,
                                           CATUnicodeString* pusPdmResponse,
                                           CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                           CATListValCATBaseUnknown_var* pCreatedPartRepNodes);
  // ---- end of BOM children of CAD documents ----

 private:
  friend class KDNExpandUtilTestAccess;
  KDNExpandUtil() = delete;

  // The request values of the record; any output may be null (skipped). The
  // additional information is appended to ("ExpandLevels=<n>").
  static HRESULT GetRelationInfo(const KDNExpDlgRelExpandInfo& ExpandInfo, CATUnicodeString* pusRelationName,
                                 CATUnicodeString* pusRelationshipName, CATUnicodeString* pusDirection,
                                 CATUnicodeString* pusExpectedObjectClass, CATUnicodeString* pusRelationInfo,
                                 unsigned char* pbMultiExpand, CATUnicodeString* pusAdditionalInfo);
  static HRESULT ExpandRelationOnNodeInternal(
      const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usRelationName,
      const CATUnicodeString& usRelationshipName, const CATUnicodeString& usDirection, unsigned char bMultiExpand,
      CATListValCATBaseUnknown_var* pExpandedPdmRelNodes, CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
      const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo,
      const CATUnicodeString& usAdditionalInfo, CATUnicodeString* pusReturnString, unsigned char bHideMessages);
  static HRESULT ExpandRelationOnNodesInternal(
      const CATListValCATBaseUnknown_var& ExpandSourcePdmObjNodes, const CATUnicodeString& usRelationName,
      const CATUnicodeString& usRelationshipName, const CATUnicodeString& usDirection, unsigned char bMultiExpand,
      CATListValCATBaseUnknown_var* pExpandedPdmRelNodes, CATListValCATBaseUnknown_var* pExpandedPdmObjNodes,
      const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo,
      const CATUnicodeString& usAdditionalInfo, CATUnicodeString* pusReturnString, unsigned char bHideMessages,
      unsigned char bOneObjectPerNode, unsigned char bCheckExpandMode);
  // Checks and records the expand mode on the relations of the answer as
  // CheckAllRelationsExpandMode does on relation nodes, read straight from
  // the answer's elements (key, class, right end, KdnInfo) without making
  // nodes: the relations the answer joins to its objects or to the known
  // start nodes, each of an object or relation class of the schema (else the
  // check fails, as reading the answer into nodes would). The mode is written
  // into each relation element's KdnInfo, which the graph reads next.
  // bTraceNodes traces the relations checked.
  static HRESULT CheckExpandModeOfResponse(const CATListValCATBaseUnknown_var& KnownPdmObjNodes,
                                           const CATIDOMDocument_var& spIDOMDocumentResponse,
                                           const CATUnicodeString& usExpandMode, unsigned char bTraceNodes);
  // Rewrites the relation information by the session's variant filter
  // condition.
  static HRESULT ModifyVariantFilterConditionAsAdditionalInfo(CATUnicodeString* pusAdditionalInfo);

  static HRESULT ExpandRelationOnNodes(const CATListValCATBaseUnknown_var& ExpandSourceRepNodes,
                                       const CATUnicodeString& usRelationName,
                                       const CATUnicodeString& usRelationshipName,
                                       const CATUnicodeString& usDirection, unsigned char bMultiExpand,
                                       const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo,
                                       const CATUnicodeString& usAdditionalInfo, unsigned char bOneObjectPerNode,
                                       CATUnicodeString* pusReturnString,
                                       CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                       CATListValCATBaseUnknown_var* pCreatedObjRepNodes);
  static HRESULT SetSortCriteria(const KDNExpDlgRelExpandInfo& ExpandInfo,
                                 const CATListValCATBaseUnknown_var& ExpandSourceRepNodes);
  static HRESULT ExpandNeighborhoodOnNodeInternal(
      const KDNIPdmObjNode_var& spIPdmObjNodeOnContext, const KDNIPdmObjNode_var& spIPdmObjNodeOnSelection,
      const CATUnicodeString& usRelationName, const CATUnicodeString& usRelationshipName,
      const CATUnicodeString& usDirection, unsigned char bMultiExpand, CATIDOMDocument_var* pspIDOMDocumentResponse,
      const CATUnicodeString& usExpectedObjectClass, CATUnicodeString usRelationInfo,
      CATUnicodeString* pusReturnString, unsigned char bReadResponseFlag);
};

#endif
