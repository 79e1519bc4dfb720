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
class CATUnicodeString;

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
};

#endif
