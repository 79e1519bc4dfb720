// The walk from a PDM window's root tree node down to the tree node that
// shows a product instance: one step per level of the product's path, by
// parent part number and instance name. Only tree nodes the window already
// holds are found; nothing is asked of the PDM server.

#include "CATListValKDNPartInstanceInfo.h"
#include "KDNDebugUtil.h"
#include "KDNELinkToKdnOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"

// Resolves a product instance to its tree node by walking the path list from the root downwards,
// so the entries must be ordered from the root's own children to the target. Each round hands the
// node reached so far to ExpandToChildPart, which checks the parent part number, picks the one
// relation that uses the instance name and gives back the part below it. That part is the start of
// the next round. After the last entry the walk steps back up from the part to its relation node,
// which is the result. The output handle is written only on success.
HRESULT KDNELinkToKdnOnASMPRODUCT::GetTargetProdStrucRepNode(
    const KDNIRepNode_var& spIRepNodeOnRootNode, const CATListValKDNPartInstanceInfo& PathToRootPartInstanceInfoList,
    KDNIRepNode_var* pspIRepNodeOnTargetProdStrucNode) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetTargetProdStrucRepNode");
  KDN_CHECK_ASSERT(pspIRepNodeOnTargetProdStrucNode != NULL);
  KDN_CHECK_VAR(spIRepNodeOnRootNode);
  // An empty path means the root itself. It has no instance relation to step up to, so the root
  // node is returned as it is.
  if (PathToRootPartInstanceInfoList.Size() == 0) {
    *pspIRepNodeOnTargetProdStrucNode = spIRepNodeOnRootNode;
    KDN_RETURN_OK;
  }
  KDNIRepNode_var spIRepNodeOnCurrentPart = spIRepNodeOnRootNode;
  for (int i = 1; i <= PathToRootPartInstanceInfoList.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChildPart;
    const HRESULT hr = ExpandToChildPart(spIRepNodeOnCurrentPart, PathToRootPartInstanceInfoList[i],
                                         &spIRepNodeOnChildPart);
    // The level's own error is dropped and a plain failure returned: callers learn that the path
    // was not found, but not at which level.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
    KDN_CHECK_VAR(spIRepNodeOnChildPart);
    // For the path (A, "B.1"), (B, "C.1") the first round goes from A to B and the second from B
    // to C; GetParent below then gives the relation "C.1" under B.
    spIRepNodeOnCurrentPart = spIRepNodeOnChildPart;
  }
  // The relation node above the last part reached stands for the instance.
  KDNIRepNode_var spIRepNodeOnRelation;
  const HRESULT hr = spIRepNodeOnCurrentPart->GetParent(&spIRepNodeOnRelation);
  KDN_CHECK_HR(hr, "spIRepNodeOnCurrentPart->GetParent");
  KDN_CHECK_VAR(spIRepNodeOnRelation);
  *pspIRepNodeOnTargetProdStrucNode = spIRepNodeOnRelation;
  KDN_RETURN_OK;
}

HRESULT KDNELinkToKdnOnASMPRODUCT::ExpandToChildPart(const KDNIRepNode_var& spIRepNodeOnPartNode,
                                                     const KDNPartInstanceInfo& PartInstanceInfo,
                                                     KDNIRepNode_var* pspIRepNodeOnChildPart) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::ExpandToChildPart");
  KDN_CHECK_VAR(spIRepNodeOnPartNode);
  KDN_CHECK_ASSERT(pspIRepNodeOnChildPart != NULL);
  CATUnicodeString usParentPartNumber, usInstanceName;
  unsigned char bNonBom = FALSE;
  PartInstanceInfo.GetInstanceInfo(&usParentPartNumber, &usInstanceName, &bNonBom);

  KDNIRepNode_var spIRepNodeOnStart = spIRepNodeOnPartNode;
  CATUnicodeString usPartNumber;
  // Stays empty for a BOM level; only the non-BOM branch adds a class name.
  CATListValCATUnicodeString RelationClassNames;
  HRESULT hr = S_OK;
  if (bNonBom) {
    // A non-BOM level hangs below the part's main CATIA file.
    unsigned char bMainFileExists = FALSE;
    KDNIRepNode_var spIRepNodeOnMainFile;
    hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnPartNode, &bMainFileExists, &spIRepNodeOnMainFile,
                                                        NULL, NULL);
    // A missing or unreadable main file is no failure: the search then starts at the part node
    // itself.
    if (SUCCEEDED(hr) && bMainFileExists && !!spIRepNodeOnMainFile)
      spIRepNodeOnStart = spIRepNodeOnMainFile;
    else
      KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usFileName;
    // The number is read from the node the search starts at, so with a main file it is the file's
    // number that must match the path entry.
    hr = KDNRepTreeUtil::GetPartNumberAndFileName(spIRepNodeOnStart, &usPartNumber, &usFileName);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetPartNumberAndFileName");
    CATUnicodeString usFileToFileClass;
    hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFileClass);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
    RelationClassNames.Append(usFileToFileClass);
  } else {
    unsigned char bRepresentsPdmPartNode = FALSE;
    hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnPartNode, &bRepresentsPdmPartNode, &usPartNumber);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
    KDN_CHECK_ASSERT(bRepresentsPdmPartNode);
  }
  // Instance names are matched only among this node's relations, so the node must be the parent
  // the entry names. An entry with parent "P2" on a node numbered "P1" stops here, before any
  // relation is searched.
  if (usPartNumber != usParentPartNumber) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::ExpandToChildPart -> usPartNumber != usParentPartNumber -> returning");
    KDN_RETURN_FAIL;
  }

  CATListValCATBaseUnknown_var RelRepNodes;
  hr = KDNRepTreeUtil::GetAllDirectSubStructureNodes(spIRepNodeOnStart, RelationClassNames, &RelRepNodes, NULL, NULL,
                                                     TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllDirectSubStructureNodes");
  KDNIRepNode_var spIRepNodeOnFoundRelation;
  // Matches are counted through the whole list instead of stopping at the first, so that a
  // duplicate name is noticed.
  int iFound = 0;
  for (int i = 1; i <= RelRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRelation(RelRepNodes[i]);
    // A relation that cannot be read fails the step, since it could be the match or a second one.
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    KDNIPdmNode_var spIPdmNodeOnRelation;
    hr = spIRepNodeOnRelation->GetPdmNode(&spIPdmNodeOnRelation, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetPdmNode");
    unsigned char bIsUsed = FALSE;
    hr = KDNInfoUtil::CatiaInstanceNameIsUsedInRelation(spIPdmNodeOnRelation, usInstanceName, &bIsUsed);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CatiaInstanceNameIsUsedInRelation");
    if (!bIsUsed) continue;
    iFound++;
    spIRepNodeOnFoundRelation = spIRepNodeOnRelation;
  }
  if (iFound == 0) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::ExpandToChildPart -> instance name [", usInstanceName,
                   "] not found, returning");
    KDN_RETURN_FAIL;
  }
  // With two relations using "Bolt.1" the handle holds the later one, but the choice would be
  // arbitrary, so none is returned.
  if (iFound > 1) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::ExpandToChildPart -> instance name [", usInstanceName,
                   "] found more than once, returning");
    KDN_RETURN_FAIL;
  }
  CATListValCATBaseUnknown_var ChildObjNodeList;
  hr = spIRepNodeOnFoundRelation->GetDirectChildren(&ChildObjNodeList, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnFoundRelation->GetDirectChildren");
  // The list counts from 1, and the check also keeps the access below from reading an empty list.
  KDN_CHECK_ASSERT(ChildObjNodeList.Size() == 1);
  const KDNIRepNode_var spIRepNodeOnChild(ChildObjNodeList[1]);
  KDN_CHECK_VAR(spIRepNodeOnChild);
  *pspIRepNodeOnChildPart = spIRepNodeOnChild;
  KDN_RETURN_OK;
}
