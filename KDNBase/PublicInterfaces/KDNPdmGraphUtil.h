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
  // Fills the record with the parameters of the drawing whose CATIA value now
  // differs from PDM (through KDNCatiaUpdateServices); the record stays
  // empty when none differs. A null node fails with "NoInterfaceERR_1002" for
  // "spIPdmObjNodeOnFileObj", a null record with the assertion
  // "pChangedDrwPropertiesInfo != NULL".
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
  // "KdnPdmFileObjInfo") keeps those with the highest "KdnVersion" (compared
  // as text, from the session setting "InitialKdnVersionFile", "0" when
  // unset) and removes the others, with the relation nodes at the same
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
};

#endif
