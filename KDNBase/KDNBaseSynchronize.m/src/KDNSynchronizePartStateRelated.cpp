// The PDM keys of the CATIA-file objects related to a part.

#include "KDNSynchronizePartState.h"

#include "CATListValCATBaseUnknown_var.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncWalkAnswers.h"

namespace {

// Appends the PDM key of each node to the list.
HRESULT KDNSyncRelatedAppendKeys(const CATListValCATBaseUnknown_var& RelatedCatiaFilePdmObjNodes,
                                 CATListValCATUnicodeString& Keys) {
  // Keys are appended in list order. A node without the attribute interface or without a readable
  // key stops the loop, and the keys appended before it stay in the caller's list.
  for (int i = 1; i <= RelatedCatiaFilePdmObjNodes.Size(); i++) {
    const KDNINodeAttributes_var spINodeAttributesOnRelatedCatiaFilePdmObjNode(RelatedCatiaFilePdmObjNodes[i]);
    KDN_CHECK_VAR(spINodeAttributesOnRelatedCatiaFilePdmObjNode);
    CATUnicodeString usKey;
    KDN_CHECK_HR(spINodeAttributesOnRelatedCatiaFilePdmObjNode->GetKey(&usKey),
                 "spINodeAttributesOnRelatedCatiaFilePdmObjNode->GetKey");
    Keys.Append(usKey);
  }
  KDN_RETURN_OK;
}

}  // namespace

// Appends to m_RelatedCatiaFilePdmNodeKeys by one of two routes. With BOM structure the keys come
// from the objects related to the PDM part; without it, or when no part can be found, they come
// from the main CATIA file and its CATPart files. The member is not emptied here, so a second call
// adds its keys behind those of the first.
HRESULT KDNSynchronizePartState::BuildRelatedAndAdditionalPdmNodesForSync() {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::BuildRelatedAndAdditionalPdmNodesForSync");
  const KDNILinkToKdn_var spILinkToKdnOnPsnNodeRef(m_spIProductOnMainPsnNode);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNodeRef);
  const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(m_spIProductOnMainPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnMainPsnNode->GetPdmBomInfo");

  // Both conditions count: a node marked as non-BOM takes the file route below even when the
  // session works with BOM structure.
  if (UseBomPartStructure() && BomType != KDN_BOM_TYPE_NONBOM) {
    CATBoolean bExists = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    KDN_CHECK_HR(spILinkToKdnOnPsnNodeRef->ProdStrucPdmNodeExists(&bExists, NULL, &spIPdmObjNodeOnPart),
                 "spILinkToKdnOnPsnNodeRef->ProdStrucPdmNodeExists");
    // With no PDM node for the product there is nothing to relate. This ends the method
    // successfully with no key added, and the file route is not tried.
    if (!bExists || !spIPdmObjNodeOnPart) KDN_RETURN_OK;
    CATBoolean bIsPartNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnPart, &bIsPartNode), "KDNPdmGraphUtil::IsPartNode");
    // The linked node need not be a part. If it is not, the part is looked up across the
    // part-to-file relation, on its right-hand side.
    if (!bIsPartNode) {
      CATUnicodeString usPartToCadDocRelation;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToCadDocRelation),
                   "KDNPdmSessionUtil::GetPdmRelationType");
      CATListValCATBaseUnknown_var PartRels, Parts;
      KDN_CHECK_HR(spIPdmObjNodeOnPart->GetRightNodes(usPartToCadDocRelation, &PartRels, &Parts,
                                                      MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                      CATListValCATUnicodeString(), FALSE),
                   "spIPdmObjNodeOnPart->GetRightNodes");
      // Cleared so that the old non-part node cannot be taken for a part. When the search found
      // none, bIsPartNode stays FALSE and control falls through to the file route.
      spIPdmObjNodeOnPart = NULL_var;
      if (Parts.Size() > 0) {
        // Only the first node found is used; with two parts on the relation, the objects related
        // to the second are not collected.
        spIPdmObjNodeOnPart = Parts[1];
        KDN_CHECK_VAR(spIPdmObjNodeOnPart);
        bIsPartNode = TRUE;
      }
    }
    if (bIsPartNode) {
      CATListValCATBaseUnknown_var RelatedCatiaFilePdmObjNodes;
      KDN_CHECK_HR(KDNPdmGraphUtil::GetObjectsRelatedToPart(spIPdmObjNodeOnPart, &RelatedCatiaFilePdmObjNodes, NULL,
                                                             NULL, NULL, NULL),
                   "KDNPdmGraphUtil::GetObjectsRelatedToPart");
      KDN_CHECK_HR(KDNSyncRelatedAppendKeys(RelatedCatiaFilePdmObjNodes, m_RelatedCatiaFilePdmNodeKeys),
                   "KDNSyncRelatedAppendKeys");
      // Leaving here keeps the routes apart: the file route would otherwise append the main file
      // and its CATPart files as well.
      KDN_RETURN_OK;
    }
  }

  // The main CATIA file and the CATPart files related to it.
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnCATProduct;
  KDN_CHECK_HR(spILinkToKdnOnPsnNodeRef->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnCATProduct, FALSE),
               "spILinkToKdnOnPsnNodeRef->CatiaFilePdmNodeExists");
  // A main file not yet in PDM has no relations to follow, so this counts as success with no key
  // added.
  if (!bExists || !spIPdmNodeOnCATProduct) KDN_RETURN_OK;
  // The relations are read through another interface of the same object, hence the conversion and
  // the check that it gave a handle.
  const KDNIPdmObjNode_var spIPdmObjNodeOnCATProduct(spIPdmNodeOnCATProduct);
  KDN_CHECK_VAR(spIPdmObjNodeOnCATProduct);
  CATListValCATUnicodeString FileToFileRelationClassNames;
  // The session's relation classes and CATPart class, read once per
  // grouping walk.
  KDN_CHECK_HR(KDNSyncWalkAnswers::SessionList(
                   KDNSyncWalkAnswers::kFileToFileRelClassesList,
                   [](CATListValCATUnicodeString* pClassNames) {
                     return KDNPdmSessionUtil::GetFileToFileRelationClassNames(pClassNames, FALSE);
                   },
                   &FileToFileRelationClassNames),
               "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
  CATUnicodeString usCATPartClass;
  KDN_CHECK_HR(KDNSyncWalkAnswers::SessionText(
                   KDNSyncWalkAnswers::kNonBomCATPartClassText,
                   [](CATUnicodeString* pusClass) {
                     // The class is asked for the non-BOM type on this route, also when a BOM part
                     // came here because no part node was found.
                     return KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATPART, pusClass, NULL, NULL,
                                                                     KDN_BOM_TYPE_NONBOM);
                   },
                   &usCATPartClass),
               "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  // GetRightNodes takes a list of classes, so the single CATPart class is wrapped in one to
  // restrict the search.
  CATListValCATUnicodeString CATPartClasses;
  CATPartClasses.Append(usCATPartClass);
  CATListValCATBaseUnknown_var RelatedCatiaFilePdmObjNodes;
  // One search for each relation class, gathered in the order of the classes. Nothing removes
  // duplicates, so a file reached through two classes has its key appended twice. Without relation
  // classes the loop adds nothing and only the main file's key follows.
  for (int i = 1; i <= FileToFileRelationClassNames.Size(); i++) {
    CATListValCATBaseUnknown_var Rels, Objs;
    KDN_CHECK_HR(spIPdmObjNodeOnCATProduct->GetRightNodes(FileToFileRelationClassNames[i], &Rels, &Objs, ALL_NODES,
                                                          TRUE, CATPartClasses, TRUE),
                 "spIPdmObjNodeOnCATProduct->GetRightNodes");
    for (int k = 1; k <= Objs.Size(); k++) RelatedCatiaFilePdmObjNodes.Append(Objs[k]);
  }
  // The keys are appended after all searches are done, so a failing search leaves the member as it
  // was.
  KDN_CHECK_HR(KDNSyncRelatedAppendKeys(RelatedCatiaFilePdmObjNodes, m_RelatedCatiaFilePdmNodeKeys),
               "KDNSyncRelatedAppendKeys");
  const KDNINodeAttributes_var spINodeAttributesOnCATProduct(spIPdmObjNodeOnCATProduct);
  KDN_CHECK_VAR(spINodeAttributesOnCATProduct);
  CATUnicodeString usKey;
  KDN_CHECK_HR(spINodeAttributesOnCATProduct->GetKey(&usKey), "spINodeAttributesOnCATProduct->GetKey");
  // The main file's own key comes last. If one relation class gives files A and B and a second
  // gives C, the keys appended are A, B, C and then that of the main file.
  m_RelatedCatiaFilePdmNodeKeys.Append(usKey);
  KDN_RETURN_OK;
}
