#ifndef KDNPdmGraphUtil_h
#define KDNPdmGraphUtil_h
// Queries on the graph of PDM nodes.
//
// So far the key comparisons and the ends of a relation by its object keys.

#include "CATBaseUnknown.h"
#include "IUnknown.h"

class KDNIPdmNodeCont_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class KDNChangedCatiaPropertiesInfo;
class CATListValCATBaseUnknown_var;
class CATUnicodeString;
enum KDNCatiaFileClass : int;
// ---- graph update ----
class CATIDOMDocument_var;
// ---- end of graph update ----
// ---- node kinds, node sets, child structure, instance attributes ----
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATListValCATUnicodeString;
class KDNIRepNode_var;
// ---- end of node kinds, node sets, child structure, instance attributes ----
// ---- file attributes, document properties, clashes, context actions ----
class CATDocument;
class CATHashTabKDNHashTableStringValue;
class KDNILoadCtx_var;
// ---- end of file attributes, document properties, clashes, context actions ----

class KDNPdmGraphUtil {
 public:
  // Whether the node's key is "DEFAULT_ROOT_NODE". A null answer pointer is an
  // assertion error, a node without attributes a null-handle error; a failed
  // key read is passed on (the answer is then not written).
  static HRESULT IsDefaultRootNode(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbIsDefaultRootNode);
  // Whether the two nodes have equal keys (errors as IsDefaultRootNode, the
  // first node checked first).
  static HRESULT KeysAreEqual(const KDNIPdmNode_var& spIPdmNode1, const KDNIPdmNode_var& spIPdmNode2,
                              CATBoolean* pbKeysAreEqual);
  // The object nodes whose keys the relation holds in its left and right
  // relationship attributes, looked up in the given container or, when none
  // is given (null pointer or null handle), in the session's container. An
  // empty or unknown key writes a trace line and fails without an error: when
  // the left end is not found both outputs stay as they were, when the right
  // end is not found the left one is already set. Failed calls fail with an
  // internal error.
  static HRESULT GetCorrespondingObjNodesByPdmKey(const KDNIPdmNode_var& spIPdmNodeOnRelation,
                                                  KDNIPdmNode_var* pspIPdmNodeOnLeftObject,
                                                  KDNIPdmNode_var* pspIPdmNodeOnRightObject,
                                                  KDNIPdmNodeCont_var* pspIPdmNodeCont = nullptr);

  // ---- part test (source KDNPdmGraphUtilPartNode.cpp) ----
  // Whether the object node is a part node: its class value is one of the
  // schema's part classes. A null node answers FALSE with success. For a part
  // node, when asked: its CATIA part number (the KdnInfo entry named by
  // KDNPdmSessionUtil::GetCatiaPartNumberAttr, which must exist and not be
  // empty) and whether its class can have sub-parts; for any other node both
  // stay untouched. A null answer pointer is an assertion error; failed
  // look-ups are passed on (a failed part-number read after the answer TRUE).
  static HRESULT IsPartNode(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsPartNode,
                            CATUnicodeString* pusCatiaPartNumber = nullptr, CATBoolean* pbCanHaveSubParts = nullptr);

  // ---- file and structure tests of an update (source KDNPdmGraphUtilUpdate.cpp) ----
  // Whether the object node is a CATIA file node: its class
  // (KDNIPdmNode::GetClassName) is a CATIA file class of the session
  // (KDNPdmSessionUtil::CatDocTypePdmToCat, which writes *pCatiaFileClass as
  // soon as the class matches) and its KdnInfo holds the CATIA file name (the
  // entry KDNPdmSessionUtil::GetFileNameAttr, an empty value accepted), which
  // *pusCatiaFileName receives. The answer starts FALSE; a null node, a class
  // of no file class or a missing file name answer FALSE with success. A null
  // answer pointer fails with an assertion error, a node without
  // KDNIPdmNode with "NoInterfaceERR_1002"; a failed class read is passed on.
  static HRESULT IsCatiaFileNode(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsCatiaFileNode,
                                 CATUnicodeString* pusCatiaFileName = nullptr,
                                 KDNCatiaFileClass* pCatiaFileClass = nullptr);
  // Whether the relation is of one of the session's structure relation
  // classes (KDNPdmSessionUtil::GetStructureRelationClassNames; with
  // bFileStructureAlsoInBomMode the document-structure class also in BOM
  // mode), tested in list order with KDNIPdmRelNode::IsA. A null relation
  // fails with "NoInterfaceERR_1002", a null answer pointer with an assertion
  // error; failed calls are passed on.
  static HRESULT IsCadStructureRelationNode(const KDNIPdmRelNode_var& spIPdmRelNode,
                                            CATBoolean* pbIsCadStructureRelationNode,
                                            const CATBoolean& bFileStructureAlsoInBomMode);
  // Compares the drawing attributes PDM holds for the drawing file object
  // with the parameters of the object's own drawing in the session (source
  // KDNPdmGraphUtilDocProps.cpp). Attributes whose
  // direction is empty or "CadToPdm" and whose parameter differs go into the
  // record: the node, then the names and the CATIA values as KdnInfo list
  // strings under the session's drawing-attribute names and values entries;
  // the record stays untouched when none differs or the drawing is not open.
  // Differing "PdmToCad" attributes are then written from PDM into the
  // drawing, those alone and in one write (its failure is traced only). A
  // null node fails with "NoInterfaceERR_1002" for "spIPdmObjNodeOnFileObj",
  // a null record with the assertion "pChangedDrwPropertiesInfo != NULL".
  static HRESULT CheckCatDrawingProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                           KDNChangedCatiaPropertiesInfo* pChangedDrwPropertiesInfo);

  // ---- CAD owner (source KDNPdmGraphUtilNewest.cpp) ----
  // Whether the node's CAD owner (the string attribute the session names,
  // with the display text of data-source values) is the session's expected
  // owner. TRUE, the outputs untouched, when the session names none or the
  // node lacks the attribute; on a mismatch FALSE with the owner found and
  // the node's label. A null node is "NoInterfaceERR_1002", a null answer an
  // assertion error.
  static HRESULT CadOwnerFits(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbCadOwnerFits,
                              CATUnicodeString* pusCadOwner = nullptr, CATUnicodeString* pusNodeText = nullptr);

  // ---- newest versions (source KDNPdmGraphUtilNewest.cpp) ----
  // Of the object nodes that stand for one PDM file object (the KdnInfo entry
  // "KdnPdmFileObjInfo") keeps those with the highest "KdnVersion" (ordered
  // by CompareKdnVersions, from the session setting "InitialKdnVersionFile",
  // "0" when unset) and removes the others, with the relation nodes at the same
  // positions when pPdmRels is given. A null object list, or a relation list
  // of another size, is an assertion error; a node without the entries or
  // interfaces fails; in both cases the lists stay as they were.
  static HRESULT FilterForNewestKdnVersion(CATListValCATBaseUnknown_var* pPdmObjs,
                                           CATListValCATBaseUnknown_var* pPdmRels);

  // ---- action stamps (source KDNPdmGraphUtilActionIndex.cpp) ----
  // Keeps the nodes stamped with the highest action index of the list (in
  // their order, a node listed twice stays twice) and removes the others. A
  // null list is an assertion error, an element without KDNIPdmNode
  // "NoInterfaceERR_1002"; the list is then left as it was.
  static HRESULT FilterForNewestActionIndex(CATListValCATBaseUnknown_var* pListOfPdmNodesToBeFiltered);
  // ---- graph update and action stamps (KDNPdmGraphUtilGraphUpdate.cpp, KDNPdmGraphUtilActionIndex.cpp) ----
  // Stamps the node, or every node of the list in order, with the current
  // action index. A null list is an assertion error; an element without
  // KDNIPdmNode ends the walk with "NoInterfaceERR_1002" (the nodes before it
  // keep their new stamp).
  static HRESULT SetCurrentActionIndex(KDNIPdmNode_var* pspIPdmNode);
  static HRESULT SetCurrentActionIndex(CATListValCATBaseUnknown_var* pPdmNodes);
  // Reads a server response into the container (null pointer or null
  // handle: the session's), as one action: the objects below its "function"
  // element and every relation of the response, a node read for a key the
  // container holds taking the held node's place, every node read stamped.
  // The lists (optional) are emptied and receive the object and relation
  // nodes read, also when the response brings none; a failure leaves them as
  // they were. The file form reads the file of that name (its last path
  // component) from the exchange folder.
  static HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument,
                                CATListValCATBaseUnknown_var* pReadPdmObjNodes,
                                CATListValCATBaseUnknown_var* pReadPdmRelNodes,
                                KDNIPdmNodeCont_var* pspIPdmNodeCont = nullptr);
  static HRESULT UpdatePdmGraph(const CATUnicodeString& usResponseFileName,
                                CATListValCATBaseUnknown_var* pReadPdmObjNodes,
                                CATListValCATBaseUnknown_var* pReadPdmRelNodes,
                                KDNIPdmNodeCont_var* pspIPdmNodeCont = nullptr);
  // ---- end of graph update and action stamps ----

  // ==== node kinds, node sets, child structure, instance attributes ====
  // (sources KDNPdmGraphUtilNodeKinds.cpp, KDNPdmGraphUtilNodeSets.cpp,
  // KDNPdmGraphUtilChildStructure.cpp, KDNPdmGraphUtilInstanceAttrs.cpp)
  //
  // Results: S_OK with the answer; a null required output is
  // "AssertionFailedERR_1003", a null node or a node without the needed
  // interface "NoInterfaceERR_1002"; a failed call hands its error on
  // ("HResultFailedERR_1001" when it left none). Keys, classes and names are
  // compared exactly.

  // Whether the node's class is the session's CATProduct class (the first
  // PDM class of the CATProduct type list; a later class of that list is a
  // CATIA file class but no CATProduct node). No type list fails.
  static HRESULT IsCatProductNode(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsCatProductNode);
  // Whether the relation is of the part-to-part relation class (or one
  // derived from it); always FALSE outside BOM mode.
  static HRESULT IsPartToPartRelationNode(const KDNIPdmRelNode_var& spIPdmRelNode,
                                          CATBoolean* pbIsPartToPartRelationNode);
  // The KdnInfo entries "KdnIsStandardPart" and "KdnIsTemplateFile": TRUE only
  // for "true", "True" or "TRUE"; anything else, a missing entry or a failed
  // read gives FALSE. The node must not be null.
  static CATBoolean IsStandardPart(const KDNIPdmNode_var& spIPdmNode);
  static CATBoolean IsTemplateFile(const KDNIPdmNode_var& spIPdmNode);
  // Whether the super-part is an ancestor of the sub-part along the
  // part-to-part relations (every generation read, derived classes
  // included); FALSE outside BOM mode. Each part is visited once, so a
  // cyclic structure ends; a part is not its own ancestor unless a cycle
  // leads back to it.
  static HRESULT IsSubPartOf(const KDNIPdmNode_var& spIPdmNodeOnSubPart, const KDNIPdmNode_var& spIPdmNodeOnSuperPart,
                             CATBoolean* pbIsSubPart);
  // Whether a child structure relation of the part (the newest read) uses the
  // instance name (for a multi-quantity relation: one of its instance names).
  // The part must not be null.
  static HRESULT InstanceNameInUse(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                   const CATUnicodeString& usInstanceName, CATBoolean* pbInUse);
  // Every instance name that InstanceNameInUse finds in use below the part,
  // appended in relation order (a name may come twice): for a caller that
  // probes many names, read once.
  static HRESULT GetInstanceNamesInUse(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                       CATListValCATUnicodeString* pInstanceNames);

  // Orders two version texts: -1, 0 or 1 as usVersion1 is older than, the
  // same as or newer than usVersion2. Two texts of decimal digits only are
  // compared as numbers ("10" is newer than "9", "007" is the same as "7");
  // any other pair as text (CATUnicodeString::SortCompare). The one order of
  // versions wherever the newest version of a file is picked.
  static int CompareKdnVersions(const CATUnicodeString& usVersion1, const CATUnicodeString& usVersion2);

  // Node sets: tables of KDNHashTableCatBaseUnknownValue entries keyed by the
  // nodes' PDM keys (the owner empties them with KDNHashTableUtil::RemoveAll
  // and deletion). A node with an empty PDM key is an assertion error.
  static HRESULT CheckIfExistsInObjHashtable(const KDNIPdmNode_var& spIPdmNode,
                                             const CATHashTabKDNHashTableCatBaseUnknownValue& PdmNodeHashtable,
                                             CATBoolean* pbExists);
  // Adds the node unless a node of its PDM key is there; *pbAlreadyInSet
  // (optional) tells which.
  static HRESULT SetAdd(const KDNIPdmNode_var& spIPdmNode, CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHashtable,
                        CATBoolean* pbAlreadyInSet = nullptr);
  // Refills *pUniquePdmNodes (not the input list) with one node per PDM key,
  // the first of each. With bKeepOrder in the order of the first
  // occurrences; without it in no promised order. An element that is no PDM
  // node fails (the result keeps what was appended).
  static HRESULT FilterForUniquePdmNodes(const CATListValCATBaseUnknown_var& PdmNodes,
                                         CATListValCATBaseUnknown_var* pUniquePdmNodes, CATBoolean bKeepOrder);
  // Refills the list with the nodes' keys, one per node at its position.
  static HRESULT GetKeyStrings(const CATListValCATBaseUnknown_var& PdmNodes, CATListValCATUnicodeString* pKeyStrings);
  // The first tree node (of any PDM window) that shows the node; a plain
  // failure without an error, the output untouched, when none does.
  static HRESULT GetFirstRepNode(const KDNIPdmNode_var& spIPdmNode, KDNIRepNode_var* pspIRepNode);
  // Keeps the object nodes whose KdnInfo entry "KdnDownloaded" is true, in
  // their order. A relation node or another element fails.
  static HRESULT FilterForDownloadedAttribute(CATListValCATBaseUnknown_var* pListOfPdmNodesToBeFiltered);

  // Child structure of a CATIA file object: its right relations of the
  // session's default file-to-file relation class (the newest read).
  // Refills the lists, position by position, with the child relations that
  // carry the related node "AsSavedNodeGen", their right objects (current
  // child generation) and those related nodes (the generation the parent was
  // saved with); with pInfoStrings the lines
  // "UpdateRelToCurrent (<part number>: <as-saved version> -> <current version>)".
  // No default file-to-file class fails with "HResultFailedERR_1001".
  static HRESULT GetChildAsSavedNodeGenInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                            CATListValCATBaseUnknown_var* pChildStrucPdmRels,
                                            CATListValCATBaseUnknown_var* pCurrentChildPdmObjs,
                                            CATListValCATBaseUnknown_var* pAsSavedChildPdmObjs,
                                            CATListValCATUnicodeString* pInfoStrings, unsigned char bTraceResult);
  // The first non-empty "KdnExpandMode" of the child relations (empty when
  // none); others that differ are traced only. No default file-to-file class
  // is a plain failure without an error, the mode untouched.
  static HRESULT GetChildRelExpandMode(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                       CATUnicodeString* pusExpandMode);

  // Instance attributes of a structure relation: the CATIA part number of its
  // left object (required, not empty) and its instance name (an empty entry
  // gives an empty name, a missing one fails); the part number is written
  // first. The list form refills the list with every instance name (several
  // for a multi-quantity relation). A parent without part number fails with
  // "KDNMessageUtil.PartWithoutCatiaPartNumber_1762", a relation without
  // instance-name entry with "KDNMessageUtil.RelationInstanceNameMissing_1760".
  static HRESULT GetInstanceAttributes(const KDNIPdmRelNode_var& spIPdmRelNodeOnStructureRelation,
                                       CATUnicodeString* pusParentPartNumber, CATUnicodeString* pusInstanceName);
  static HRESULT GetInstanceAttributes(const KDNIPdmRelNode_var& spIPdmRelNodeOnStructureRelation,
                                       CATUnicodeString* pusParentPartNumber,
                                       CATListValCATUnicodeString* pInstanceNames);
  // The first part-to-part relation of the list with that parent part number
  // and instance name; E_FAIL without an error, the output untouched, when
  // none fits. An element that is no relation, or a relation whose
  // attributes cannot be read, fails.
  static HRESULT GetFittingPartToPartRelationFromList(const CATListValCATBaseUnknown_var& PdmRelNodes,
                                                      const CATUnicodeString& usParentPartNumber,
                                                      const CATUnicodeString& usInstanceName,
                                                      KDNIPdmRelNode_var* pspIPdmRelNodeOnPartToPartRelation);

  // ==== end of node kinds, node sets, child structure, instance attributes ====

  // ---- related objects of parts and relations (source KDNPdmGraphUtilRelatedObjects.cpp) ----
  // Walks the graph in memory from the start object along the relation levels
  // of the schema's filtered-models PDM tree, depth first, and appends what it
  // meets: CATIA file objects (class in the file-class list) to
  // pCatiaFilePdmObjNodes, other objects to pOtherPdmObjNodes and the
  // relations passed to pPdmRelNodes (both may be null). Each object is
  // reached once, by the first relation that leads to it: an object met
  // again (also the start object) is neither appended nor walked again, and
  // the relation that led to it is not appended. pCorrespondingPdmTreeObj is
  // the tree level the start object stands at; null for a part at the top of
  // its tree (then the start must be a part, "bIsPartNode", and the tree is
  // the one its schema object gives for it; an empty file-class list is
  // filled with the session's CATIA file classes). A level that names one
  // relation twice fails ("Size1 == Size2"). The lists are never emptied; a
  // failure ends the walk and keeps what was appended. A null start is
  // "NoInterfaceERR_1002", a null file-object list an assertion error.
  static HRESULT GetObjectsRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnStart,
                                         CATListValCATBaseUnknown_var* pCatiaFilePdmObjNodes,
                                         CATListValCATBaseUnknown_var* pOtherPdmObjNodes,
                                         CATListValCATBaseUnknown_var* pPdmRelNodes,
                                         const class KDNPdmTreeObj* pCorrespondingPdmTreeObj,
                                         class CATListValCATUnicodeString* pCatiaFileClasses);
  // Appends, breadth first from the root, the relations of the session's
  // "CadDocStructMainClass" (or a class derived from it) that leave the root
  // or an object reached from it through document-structure,
  // CATProcess-product or CATProcess-resources relations (through any of
  // them when bFollowAll is set). Each object is queued once, so cycles end.
  // A node whose relations cannot be read contributes nothing (traced).
  // piVisitedSetSize sizes the visited set when at least 1. A null result is
  // an assertion error, a null root "NoInterfaceERR_1002", an empty root key
  // an assertion error; a missing main class fails before anything is added.
  static HRESULT FilterConnectedRelations(const KDNIPdmObjNode_var& spIPdmObjNodeOnRoot,
                                          CATListValCATBaseUnknown_var* pConnectedPdmRelNodes,
                                          const unsigned char& bFollowAll, const int* piVisitedSetSize = nullptr);
  // Replaces the result by the object nodes at both ends of the relations,
  // each once by PDM key, in the order met (left end before right end,
  // relation by relation). An element that is no relation, or a relation
  // without exactly one object at each end, fails with the result empty.
  static HRESULT GetRelatedPdmObjNodes(const CATListValCATBaseUnknown_var& PdmRelNodes,
                                       CATListValCATBaseUnknown_var* pRelatedPdmObjNodes);
  // ---- end of related objects of parts and relations ----

  // ==== file attributes, document properties, clashes, context actions ====
  // (sources KDNPdmGraphUtilFileAttrs.cpp, KDNPdmGraphUtilDocProps.cpp,
  // KDNPdmGraphUtilClashes.cpp, KDNPdmGraphUtilCtxActions.cpp)

  // Reads the server's answer to an update of PDM file data into the session's
  // graph (also in batch mode), redraws the tree nodes of the objects read
  // and, with bAddUpdatedNodeInfo, reports every object and then every
  // relation read as updated (KDNIGlobal::AddUpdatedPdmNodeInfo). With
  // bUpdateCatiaFileAttrs every CATIA file object read gets its downloaded-
  // file record refreshed when it has a file name, a "KdnLastUpdate" and its
  // file in the exchange folder (UpdateLastPdmUpdateTimeStamp), and a drawing
  // gets its properties from PDM (a failure there is traced only). The record
  // file "KDNDownloadedFiles.xml" is written once, then the lists given (may
  // be null) are refilled with the nodes read. Any other failure ends the
  // call at once with its error; what was done stays.
  static HRESULT UpdateCatiaFileAttrsFromPdm(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                             unsigned char bUpdateCatiaFileAttrs, unsigned char bAddUpdatedNodeInfo,
                                             CATListValCATBaseUnknown_var* pPdmObjNodes,
                                             CATListValCATBaseUnknown_var* pPdmRelNodes);
  // Records the file object's file (with its "KdnLastUpdate") and its specific
  // CAD files (with their own time stamps) in the downloaded-files record, in
  // memory only. A file missing in the exchange folder gives the warning
  // "KDNUserMessages.FileObjectWithoutFile" (in plain words) and its specific
  // CAD files are still recorded. With asynchronous PDM requests the recorded
  // files get their owner's write permission back, but only when the object
  // allows editing ("KdnIsEditAllowed"; missing counts as not allowed).
  static HRESULT UpdateLastPdmUpdateTimeStamp(const KDNIPdmObjNode_var& spIPdmObjNode);

  // The document of the CATIA file node in the session, found by the file
  // name of its exchange-folder path (with bRecogniseCgr also through its cgr
  // form, *pbFoundAsCgr then TRUE; may be null). *ppDocument must be null on
  // entry. No such document: a plain failure without an error, *ppDocument
  // null.
  static HRESULT GetCatiaDocumentPtrInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                              CATDocument** ppDocument, CATBoolean bRecogniseCgr,
                                              CATBoolean* pbFoundAsCgr);
  // What the system needs of a CATIA file node, each computed only when its
  // output is given: file name, CATIA document type (an object of another
  // authoring tool without file, while the schema checks the CAD owner, is a
  // "CATProduct"), last modification in PDM and of the file in the exchange
  // folder, whether its document is in the session (searched as above). A
  // failed step ends the call; outputs written before stay.
  static HRESULT GetCatiaFileNodeInformation(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                             CATUnicodeString* pusCatiaFileName, CATUnicodeString* pusCatiaDocType,
                                             CATUnicodeString* pusLastModificationInPdm,
                                             CATUnicodeString* pusLastModificationInExMap,
                                             CATBoolean* pbDocumentInSession, CATBoolean bRecogniseCgr,
                                             CATBoolean* pbFoundAsCgr);
  // Writes the drawing attributes of the drawing file object from PDM into
  // the drawing's parameters (the given document, else the object's
  // document in the session); whether it writes is the drawing services'
  // decision. No document given and none in the session: a plain failure
  // without an error, nothing written.
  static HRESULT UpdateCatDrawingProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatDrw, CATDocument* pDocument);
  // The same checks for CATProcess and catalog documents; nothing is written.
  static HRESULT UpdateCATProcessProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnCATProcess,
                                            CATDocument* pDocument);
  static HRESULT UpdateCatalogProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatalog, CATDocument* pDocument);

  // A clash found at load: the file of the object to be loaded is in the
  // session in another version. Adds the warning "LoadedInDifferentVersion"
  // (with bFoundAsCgr "LoadedInVisuDifferentVersion") to the information
  // list and records the session object's version under its CATIA file name
  // in the load context's set "FilesAlreadyInSession". With a null
  // pspILoadCtx nothing is added or recorded and the call fails with that
  // message as an error; a null handle behind the pointer fails with
  // "NoInterfaceERR_1002" after the warning.
  static HRESULT ProcessDifferingPdmObjVersions(KDNIPdmObjNode_var spIPdmObjNodeInSession,
                                                KDNIPdmObjNode_var spIPdmObjNodeToBeLoaded,
                                                KDNILoadCtx_var* pspILoadCtx, CATBoolean bFoundAsCgr);
  // Whether another version of the node's file was recorded as staying in the
  // session: TRUE, with the recorded version, when the set
  // "FilesAlreadyInSession" holds the node's CATIA file name under a version
  // other than the node's "KdnVersion"; the node of the recorded version
  // itself answers FALSE. The outputs are reset to FALSE and "" first.
  static HRESULT CheckForDifferingPdmObjVersions(const KDNILoadCtx_var& spILoadCtx,
                                                 const KDNIPdmObjNode_var& spIPdmNodeOnCatiaFile,
                                                 CATBoolean* pbAlreadyLoadedInSession,
                                                 CATUnicodeString* pusVersionAlreadyLoadedInSession);
  // Writes the PDM side of the node's data for the check after an update into
  // the table (replacing values of the same keys): "PdmNodeHasFile",
  // "PdmFileObjectId" and "PdmFileChecksum" (with a file), "PdmCadPartNumber",
  // "PdmCadFileName", "KdnKey", "KdnClass", "KdnVersion", "UpdateToCurrent"
  // ("true" only, when the load registry says so) and the non-empty
  // previous-generation entries "KdnPrevGenPartNumber", "KdnPrevGenFileName",
  // "KdnPrevGenVersion" of an object node. A failed read stops the export;
  // the keys written stay.
  static HRESULT ExportDataForPdmUpdateProcessCheck(const KDNIPdmNode_var& spIPdmNode,
                                                    CATHashTabKDNHashTableStringValue* pDataForCheckHt);

  // Which PDM actions the context menu of a product offers, from the schema's
  // context actions of the structure relation, the part and the CATIA file
  // (each may be null), the session and the file's authoring tool. Each flag
  // is written only when its pointer is given (the fetch-nomenclature flag
  // only set to TRUE); the caller clears them before. No flag of the result
  // is written when the call fails.
  static HRESULT GetContextActionState(
      const KDNIPdmRelNode_var& spIPdmRelNodeOnPartRel, const KDNIPdmObjNode_var& spIPdmObjNodeOnPartObj,
      const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj, unsigned char* pbProperties, unsigned char* pbCheckIn,
      unsigned char* pbCheckOut, unsigned char* pbCheckInAll, unsigned char* pbCheckOutAll,
      unsigned char* pbDuplicate, unsigned char* pbDuplicateStructure, unsigned char* pbDuplicateDelete,
      unsigned char* pbDuplicateSupersede, unsigned char* pbInsert, unsigned char* pbReplace,
      unsigned char* pbOpenRelatedDrawings, unsigned char* pbSetSyncInfoToNode,
      unsigned char* pbUseBomPosFor2DCatProduct, unsigned char* pbCreate, unsigned char* pbForceLoadCatPart,
      unsigned char* pbGetOriginalGeometry, unsigned char* pbOpenInAras, unsigned char* pbFetchPartNumber,
      unsigned char* pbFetchNomenclature, unsigned char* pbMultishape);
  // ==== end of file attributes, document properties, clashes, context actions ====

  // ---- CATIA files open in the session (source KDNExpandUtilLoadFiles.cpp) ----
  // Removes from the list of CATIA file objects, in place, those whose file
  // (its exchange-folder path) is open in the CATIA session, and those that
  // may be shown in visualisation mode as a component of an open CATProduct of
  // the list (the reference files of its direct components that are neither
  // CATProducts nor broken links). An open file whose download was not
  // recorded, or recorded with another modification date than the object's
  // "KdnLastUpdate", puts the warning "DifferentVersionLoaded_1287" for the
  // object on the information list (as one entry; a failure there is traced).
  // Each path is looked up in the session once. A null list is an assertion
  // error; a failed step ends the call with its error, the entries removed
  // before it staying removed.
  static HRESULT FilterOutCadPdmNodesLoadedInCatia(CATListValCATBaseUnknown_var* pCatiaFilePdmNodes);
  // ---- end of CATIA files open in the session ----

  // ---- filtered models of parts (source KDNExpandUtilFilteredModels.cpp) ----
  // The file objects of the parts, asked for with the request
  // "getFilteredModelsForPartSet" (ignoring representation types when
  // bIgnoreRepType is set; with the representation types of pusRepTypeFilter,
  // joined by "|", when given) in as many requests as the schema's
  // "getFilesForParts" setting asks for (parallelRequests, reduced so that a
  // request holds at least minNbNodesPerRequest parts, never more requests
  // than parts), carried in parallel. Each answer is read into the container
  // (null pointer or handle: the session's), in request order; with
  // bBuildRepTrees and relations in the answer, a rep-node container of its
  // own grows a tree below each object read that is no CATIA file, along the
  // answer's first relation. The CATIA file nodes read are appended to
  // *pCatiaFilePdmNodes and the relation nodes read to *pPdmRelNodes (both
  // optional, emptied first); at the end they all carry the action index
  // current then. A failure ends the call with its error; what was read
  // stays read and listed.
  static HRESULT GetFilteredModelsForPartsFromPdm(const CATListValCATBaseUnknown_var& PartPdmNodes,
                                                  CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                                  unsigned char bBuildRepTrees, unsigned char bIgnoreRepType,
                                                  const CATUnicodeString* pusRepTypeFilter,
                                                  CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                  KDNIPdmNodeCont_var* pspIPdmNodeCont);
  // The same for one part (not null): representation types ignored, no
  // filter, the session's container.
  static HRESULT GetFilteredModelsForPartFromPdm(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                 CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                                 const unsigned char& bBuildRepTrees);
  // The main CATIA file (CATProduct or CATPart) and the drawings of the part,
  // fetched from the server. Both outputs are required; the drawing list is
  // emptied first, the main file set only when one is found. A part whose
  // schema names another main file class is an assertion error (after the
  // request).
  static HRESULT GetPdmFileObjsRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                             KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                             CATListValCATBaseUnknown_var* pDrawingPdmNodes);
  // Splits file nodes: the last CATProduct or CATPart becomes the main file
  // (untouched when there is none), the CATDrawings are appended to
  // *pDrawingPdmNodes (optional, emptied first); other nodes are skipped. A
  // null main-file pointer is an assertion error, an element that is no PDM
  // object node "NoInterfaceERR_1002".
  static HRESULT FilterCatiaFileNodes(const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
                                      KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                      CATListValCATBaseUnknown_var* pDrawingPdmNodes);
  // ---- end of filtered models of parts ----
};

#endif
