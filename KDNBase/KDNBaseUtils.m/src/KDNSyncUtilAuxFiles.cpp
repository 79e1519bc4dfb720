// The tree synchronisation: auxiliary CATIA files. A part's main CATIA file
// may reference further files in PDM that are no items of the bill of
// materials; CATIA shows them as children of the main product like any
// component. Their references are flagged "IsAuxFile" in the load registry
// so that the rest of the system can tell them from structure children.

#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

// Finds the children of a part's main product that are auxiliary files and flags their references.
// MarkAuxiliaryNodes uses GetPartKdnNode to step from the structure node to the part, then gathers
// two lists: the reference children on the CATIA side and the files referenced by the main file on
// the PDM side. The PDM list is narrowed to CATIA files outside the bill of materials and kept in
// a hash table by file name. The file name is the only link between the sides, so a child is
// flagged when its reference file is in that table.
HRESULT KDNSyncUtil::GetPartKdnNode(const KDNIRepNode_var& spIRepNodeOnProdStrucKdnNode,
                                    KDNIRepNode_var* pspIRepNodeOnPartKdnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetPartKdnNode");
  KDN_CHECK_VAR(spIRepNodeOnProdStrucKdnNode);
  KDN_CHECK_ASSERT(pspIRepNodeOnPartKdnNode != NULL);
  CATBoolean bRepresentsPdmObjNode = FALSE;
  KDN_CHECK_HR(spIRepNodeOnProdStrucKdnNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode),
               "spIRepNodeOnProdStrucKdnNode->RepresentsPdmObjNode");
  // A node that stands for a PDM object is already the answer; otherwise the part is its child.
  if (bRepresentsPdmObjNode) {
    *pspIRepNodeOnPartKdnNode = spIRepNodeOnProdStrucKdnNode;
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(spIRepNodeOnProdStrucKdnNode->GetDirectChildren(&DirectChildren, 0),
               "spIRepNodeOnProdStrucKdnNode->GetDirectChildren");
  // Exactly one child is required, since with several there would be no telling which is the part.
  // CATIA lists count from 1, so [1] is the first entry.
  KDN_CHECK_ASSERT(DirectChildren.Size() == 1);
  const KDNIRepNode_var spIRepNodeOnChild(DirectChildren[1]);
  KDN_CHECK_VAR(spIRepNodeOnChild);
  *pspIRepNodeOnPartKdnNode = spIRepNodeOnChild;
  KDN_RETURN_OK;
}

// Works only on nodes that lead to a PDM part. A part without a main file is no error: the method
// succeeds and flags nothing.
HRESULT KDNSyncUtil::MarkAuxiliaryNodes(const KDNIRepNode_var& spIRepNodeOnProdStrucKdnNode,
                                        const CATIProduct_var& spIProductOnMainPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::MarkAuxiliaryNodes");
  KDN_CHECK_VAR(spIRepNodeOnProdStrucKdnNode);
  KDN_CHECK_VAR(spIProductOnMainPsnNode);

  KDNIRepNode_var spIRepNodeOnPart;
  KDN_CHECK_HR(GetPartKdnNode(spIRepNodeOnProdStrucKdnNode, &spIRepNodeOnPart), "KDNSyncUtil::GetPartKdnNode");
  KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> '", KDNTraceUtil::GetNodeString(spIRepNodeOnPart), "' / '",
                 KDNTraceUtil::GetNodeString(spIProductOnMainPsnNode), "'");
  // Asked again because GetPartKdnNode returns the child of a structure node without testing what
  // it represents.
  CATBoolean bRepresentsPdmObjNode = FALSE;
  KDN_CHECK_HR(spIRepNodeOnPart->RepresentsPdmObjNode(&bRepresentsPdmObjNode),
               "spIRepNodeOnPart->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);
  // Being a PDM object is not enough; it must be a part, as the main file is looked up from it.
  unsigned char bRepresentsPdmPartNode = FALSE;
  KDN_CHECK_HR(KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnPart, &bRepresentsPdmPartNode, NULL),
               "KDNRepTreeUtil::RepresentsPdmPartNode");
  KDN_CHECK_ASSERT(bRepresentsPdmPartNode);

  // The part's main CATIA file, the main product's reference children, and
  // the PDM files that the main file references.
  unsigned char bMainFileExists = FALSE;
  KDNIRepNode_var spIRepNodeOnMainFile;
  KDN_CHECK_HR(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnPart, &bMainFileExists,
                                                              &spIRepNodeOnMainFile, NULL, NULL),
               "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
  // Both lists are declared outside the branch and stay empty without a main file, so the two
  // loops below simply do not run.
  CATListValCATBaseUnknown_var DirectRefChildNodes;
  CATListValCATBaseUnknown_var RightPdmObjs;
  if (bMainFileExists) {
    KDN_CHECK_VAR(spIRepNodeOnMainFile);
    KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> main file '", KDNTraceUtil::GetNodeString(spIRepNodeOnMainFile),
                   "'");
    const KDNIPsnNode_var spIPsnNodeOnMain(spIProductOnMainPsnNode);
    KDN_CHECK_VAR(spIPsnNodeOnMain);
    // Children of all kinds are asked for, because the ones sought are those that do not belong to
    // the bill of materials.
    KDN_CHECK_HR(spIPsnNodeOnMain->GetDirectReferenceChildNodes(&DirectRefChildNodes, KDN_BOM_TYPE_ALL, NULL, TRUE,
                                                               KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                 "spIPsnNodeOnMain->GetDirectReferenceChildNodes");
    KDNIPdmNode_var spIPdmNodeOnMainFile;
    KDN_CHECK_HR(spIRepNodeOnMainFile->GetPdmNode(&spIPdmNodeOnMainFile, TRUE, NULL),
                 "spIRepNodeOnMainFile->GetPdmNode");
    const KDNIPdmObjNode_var spIPdmObjNodeOnMainFile(spIPdmNodeOnMainFile);
    KDN_CHECK_VAR(spIPdmObjNodeOnMainFile);
    // The relation type is asked of the PDM session rather than fixed here.
    CATUnicodeString usDocStructRelType;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usDocStructRelType),
                 "KDNPdmSessionUtil::GetPdmRelationType");
    CATListValCATBaseUnknown_var RightPdmRels;
    // Follows the document structure relations from the main file to the files at their other end.
    // Only those objects are used below, not the relations.
    KDN_CHECK_HR(spIPdmObjNodeOnMainFile->GetRightNodes(usDocStructRelType, &RightPdmRels, &RightPdmObjs,
                                                        MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                        CATListValCATUnicodeString(), FALSE),
                 "spIPdmObjNodeOnMainFile->GetRightNodes");
  } else {
    KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> no main file exists");
  }

  // The file names of the auxiliary files, first come first kept.
  CATHashTabKDNHashTableCatBaseUnknownValue AuxFileNamesHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                           KDNHashTableCatBaseUnknownValue::Compare,
                                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  // Declared after the table so that it is destroyed before it, while the table it points to still
  // exists. This also covers the early exits of the checks in the loops.
  const KDNHashTableOwner AuxFileNamesOwner(&AuxFileNamesHt);
  const CATUnicodeString usFileNameAttr = KDNPdmSessionUtil::GetFileNameAttr();
  for (int i = 1; i <= RightPdmObjs.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(RightPdmObjs[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode), "KDNPdmGraphUtil::IsCatiaFileNode");
    // Other objects hanging on the same relation are passed over, not treated as errors.
    if (!bIsCatiaFileNode) {
      KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> '", KDNTraceUtil::GetNodeString(spIPdmObjNode),
                     "' is not a CATIA file node, continuing !");
      continue;
    }
    unsigned char bIsNonBom = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::GetIsNonBomFromPdm(KDNIPdmNode_var(spIPdmObjNode), &bIsNonBom),
                 "KDNInfoUtil::GetIsNonBomFromPdm");
    // A CATIA file that belongs to the bill of materials is an ordinary structure child and must
    // stay out of the table, or its reference would be flagged too.
    if (!bIsNonBom) {
      KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> '", KDNTraceUtil::GetNodeString(spIPdmObjNode),
                     "' is not an auxiliary CATIA file node, continuing");
      continue;
    }
    CATUnicodeString usFileName;
    KDN_CHECK_HR(spIPdmObjNode->GetKdnInfoAttr(usFileNameAttr, &usFileName, TRUE, NULL, FALSE),
                 "spIPdmObjNode->GetKdnInfoAttr");
    KDNHashTableValue* pFound = NULL;
    // The same file can be reached more than once. For A.CATPart, B.CATPart, A.CATPart the third
    // is skipped and the table holds two entries. A failing search counts as not found.
    if (SUCCEEDED(KDNHashTableUtil::Find(usFileName, &AuxFileNamesHt, &pFound, FALSE)) && pFound) continue;
    KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> PdmObjIndex = ", i, ": adding file name'", usFileName,
                   "' to hash table");
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usFileName, RightPdmObjs[i]);
    // The new value belongs to this loop until the insertion succeeds. After a failure it has to
    // be deleted before the check below, which may leave the method.
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, &AuxFileNamesHt, TRUE, TRUE);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }

  // The children whose reference is one of those files.
  for (int i = 1; i <= DirectRefChildNodes.Size(); i++) {
    const CATIProduct_var spIProductOnChild(DirectRefChildNodes[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProductOnChild, &usFileName, NULL),
                 "KDNFileUtil::GetReferenceFileName");
    // Without a reference file there is no name to compare, so such a child is passed over.
    if (usFileName.GetLengthInChar() == 0) continue;
    KDNHashTableValue* pFound = NULL;
    // With B.CATPart in the table, a child whose reference file is B.CATPart is flagged and one
    // with C.CATPart is not. A child that is not found keeps its flag as it was; nothing is reset
    // here.
    if (SUCCEEDED(KDNHashTableUtil::Find(usFileName, &AuxFileNamesHt, &pFound, FALSE)) && pFound) {
      KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> DirectRefChildNodeIndex = ", i, ": found file name '",
                     usFileName, "', setting as non-BOM");
      KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnChild, TRUE, CATUnicodeString(), FALSE),
                   "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    } else {
      KDN_TRACE_LINE("KDNSyncUtil::MarkAuxiliaryNodes -> DirectRefChildNodeIndex = ", i, ": did not find file name '",
                     usFileName, "' ");
    }
  }
  KDN_RETURN_OK;
}
