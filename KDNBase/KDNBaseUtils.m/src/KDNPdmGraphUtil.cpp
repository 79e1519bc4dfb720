// Queries on the graph of PDM nodes.

#include "KDNPdmGraphUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// Answers questions about PDM nodes from their stored attributes: whether a node is the default
// root, whether two nodes have the same key, and which object nodes a relation joins. The first
// two read keys through the attribute interface and compare the strings. The third takes the keys
// of both ends from the relation and resolves them in a node container. The answer goes out
// through pointers while the HRESULT tells whether the query itself worked, so FALSE as an answer
// comes with a success code.
HRESULT KDNPdmGraphUtil::IsDefaultRootNode(const KDNIPdmNode_var& spIPdmNode, CATBoolean* pbIsDefaultRootNode)
{
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsDefaultRootNode");
  KDN_CHECK_ASSERT(pbIsDefaultRootNode != NULL);

  KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributesOnPdmNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnPdmNode->GetKey");

  *pbIsDefaultRootNode = (usKey == "DEFAULT_ROOT_NODE") ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Compares the key strings, not the node pointers, so two distinct node objects with the same key
// count as equal. The output is written only after both keys have been read.
HRESULT KDNPdmGraphUtil::KeysAreEqual(const KDNIPdmNode_var& spIPdmNode1, const KDNIPdmNode_var& spIPdmNode2,
                                      CATBoolean* pbKeysAreEqual)
{
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::KeysAreEqual");
  KDN_CHECK_ASSERT(pbKeysAreEqual != NULL);

  KDNINodeAttributes_var spINodeAttributesOnNode1(spIPdmNode1);
  KDN_CHECK_VAR(spINodeAttributesOnNode1);
  KDNINodeAttributes_var spINodeAttributesOnNode2(spIPdmNode2);
  KDN_CHECK_VAR(spINodeAttributesOnNode2);

  CATUnicodeString usKey1, usKey2;
  HRESULT hr = spINodeAttributesOnNode1->GetKey(&usKey1);
  KDN_CHECK_HR(hr, "spINodeAttributesOnNode1->GetKey");
  hr = spINodeAttributesOnNode2->GetKey(&usKey2);
  KDN_CHECK_HR(hr, "spINodeAttributesOnNode2->GetKey");

  *pbKeysAreEqual = (usKey1 == usKey2) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Resolves both ends of a relation node by key lookup. The container argument is optional: a null
// pointer, or a pointer to an empty variable, makes the method use the global container. The
// outputs count only on success, because the left node is already written when the right end
// fails.
HRESULT KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey(const KDNIPdmNode_var& spIPdmNodeOnRelation,
                                                          KDNIPdmNode_var* pspIPdmNodeOnLeftObject,
                                                          KDNIPdmNode_var* pspIPdmNodeOnRightObject,
                                                          KDNIPdmNodeCont_var* pspIPdmNodeCont)
{
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey");
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  KDN_CHECK_ASSERT(pspIPdmNodeOnLeftObject != NULL);
  KDN_CHECK_ASSERT(pspIPdmNodeOnRightObject != NULL);

  KDNIPdmNodeCont_var spIPdmNodeCont;
  if (pspIPdmNodeCont != NULL) spIPdmNodeCont = *pspIPdmNodeCont;

  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRelation);
  KDN_CHECK_VAR(spIPdmRelNode);
  // The names of the attributes that carry the keys of the two ends.
  CATUnicodeString AttrNames[2];
  HRESULT hr = KDNSchemaUtil::GetLeftRelationshipAttr(&AttrNames[0]);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationshipAttr");
  hr = KDNSchemaUtil::GetRightRelationshipAttr(&AttrNames[1]);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRightRelationshipAttr");
  KDNINodeAttributes_var spINodeAttributesOnRelation(spIPdmNodeOnRelation);
  KDN_CHECK_VAR(spINodeAttributesOnRelation);

  // The global container is asked for only when the caller supplied none, so a caller can have the
  // keys looked up in a container of its own.
  if (!spIPdmNodeCont) {
    hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  }

  // Pass 0 handles the left end and pass 1 the right one, matching the order in which AttrNames
  // was filled.
  for (int iEnd = 0; iEnd < 2; iEnd++) {
    const unsigned char bLeft = (iEnd == 0);
    const CATUnicodeString& usAttrName = AttrNames[iEnd];
    // The key as stored: a display text of a data-source value would name
    // another node. An attribute that cannot be read names no end.
    CATUnicodeString usObjKey;
    hr = spINodeAttributesOnRelation->GetStringAttributeValue(usAttrName, &usObjKey, FALSE, FALSE);
    if (FAILED(hr) || usObjKey.IsNull()) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("relation '", KDNTraceUtil::GetNodeString(spIPdmNodeOnRelation), "': ", bLeft ? "left" : "right",
                " relationship attribute '", usAttrName, "' is empty!");
      KDN_RETURN_FAIL;
    }

    KDNIPdmNode_var spIPdmNodeOnObject;
    CATBoolean bNodeFound = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(usObjKey, &spIPdmNodeOnObject, &bNodeFound);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
    // The lookup can succeed as a call and still find no node, so the flag and the node are tested
    // apart from the HRESULT.
    if (!bNodeFound || !spIPdmNodeOnObject) {
      KDN_TRACE("relation '", KDNTraceUtil::GetNodeString(spIPdmNodeOnRelation), "' (PDM key '",
                spIPdmNodeOnRelation->GetPdmKey(), "'): ", bLeft ? "left" : "right", " object key '", usObjKey,
                "' does not exist!");
      KDN_RETURN_FAIL;
    }
    if (bLeft)
      *pspIPdmNodeOnLeftObject = spIPdmNodeOnObject;
    else
      *pspIPdmNodeOnRightObject = spIPdmNodeOnObject;
  }
  KDN_RETURN_OK;
}
