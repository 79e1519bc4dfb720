// The child product nodes: built from an existing instance, from the
// relation of a removed child or from a file object; the relation a child
// of a 2D CATProduct was copied from.

#include "KDNChildPsnNodeForSync.h"

#include "CATListValCATBaseUnknown_var.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNSyncNodeRecords.h"
#include "KDNSynchronizePartState.h"

namespace {

// Puts the message into the information list; a failure is only traced.
void KDNAddChildNodeMessage(CATError* pMessage) {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::AddMessage");
  const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, 1);
  // The helper returns nothing, so whether a message reaches the list has no influence on the
  // result of the method that raised it.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
  }
}

}  // namespace

// The tags of the part and file records are the same for all child nodes; just the node's own tag
// is chosen by the caller. The product is not passed in here, so a node says nothing useful until
// one of the build methods has filled it.
KDNChildPsnNodeForSync::KDNChildPsnNodeForSync(const CATUnicodeString& usXmlTag, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                               unsigned char bUseBomPartStructure)
    : KDNCatiaNodeForSync(KDNSyncNodeRecords::PartRecordTag(), KDNSyncNodeRecords::FileRecordTag(), spIPdmUpdCtx,
                          bUseBomPartStructure),
      m_usXmlTag(usXmlTag) {}

KDNChildPsnNodeForSync::~KDNChildPsnNodeForSync() = default;

// Equality needs a product on both sides. A node built from a removed relation or from a file
// object has none, so it equals nothing, not even itself, and a search by equality cannot find it.
int KDNChildPsnNodeForSync::operator==(const KDNChildPsnNodeForSync& Other) const {
  if (!m_spIProduct || !Other.m_spIProduct) return 0;
  return m_spIProduct == Other.m_spIProduct ? 1 : 0;
}

// As the plain negation of the operator above, this yields 1 for two nodes without a product.
int KDNChildPsnNodeForSync::operator!=(const KDNChildPsnNodeForSync& Other) const { return !(*this == Other); }

// Turns the key list into a key set and forwards to the overload below. A caller that builds many
// children against the same keys can make the set once and call that overload directly.
HRESULT KDNChildPsnNodeForSync::BuildFromChildPsnNode(const CATIProduct_var& spIProductOnChild,
                                                      const CATListValCATUnicodeString& RelatedCatiaFilePdmNodeKeys,
                                                      unsigned char bFatherIs2DCatProduct) {
  return BuildFromChildPsnNode(spIProductOnChild, KDNSyncKeySet(RelatedCatiaFilePdmNodeKeys), bFatherIs2DCatProduct);
}

// Fills the records in a fixed order: part, then file, then file relation, each step using what
// was read before. A failed check returns at once, so after a failure the node may be filled only
// in part and should not be used as a finished one.
HRESULT KDNChildPsnNodeForSync::BuildFromChildPsnNode(const CATIProduct_var& spIProductOnChild,
                                                      const KDNSyncKeySet& RelatedCatiaFilePdmNodeKeys,
                                                      unsigned char bFatherIs2DCatProduct) {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::BuildFromChildPsnNode");
  ForgetDesignTableChanges();
  // The member is set before the null check and before the part record is built, because that step
  // receives no argument. With a null input the node therefore loses its former product and the
  // call fails.
  m_spIProduct = spIProductOnChild;
  KDN_CHECK_VAR(spIProductOnChild);
  KDN_CHECK_HR(BuildPartPdmNodeFromSyncFromPsnNode(), "BuildPartPdmNodeFromSyncFromPsnNode");

  // Both handles are views of the same product. A product that does not offer one of the
  // interfaces gives a null handle, and the check after it ends the build.
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  const KDNIPsnNode_var spIPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spIPsnNode);

  CATBoolean bFileNodeExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  KDN_CHECK_HR(spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists(&bFileNodeExists, &spIPdmNodeOnFile,
                                                             bFatherIs2DCatProduct ? TRUE : FALSE),
               "spILinkToKdnOnPsnNode->CatiaFilePdmNodeExists");
  const bool bFileExists = bFileNodeExists ? true : false;
  // A file reported as existing but delivered without a node counts as an error, since the node is
  // dereferenced for its class right below.
  if (bFileExists) KDN_CHECK_VAR(spIPdmNodeOnFile);

  // The file class has two sources: an existing file node names its own class, while for a file
  // that is not in PDM yet the product node tells which type applies.
  CATUnicodeString usFilePdmClass;
  if (bFileExists) {
    KDN_CHECK_HR(spIPdmNodeOnFile->GetClassName(&usFilePdmClass), "spIPdmNodeOnFile->GetClassName");
  } else {
    KDN_CHECK_HR(spIPsnNode->GetPdmNodeType(&usFilePdmClass, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNode->GetPdmNodeType");
  }

  // Stays FALSE for a file that does not exist, as there is no node whose key could be looked up
  // in the set.
  CATBoolean bIsRelated = FALSE;
  if (bFileExists)
    KDN_CHECK_HR(RelatedCatiaFilePdmNodeKeys.Contains(spIPdmNodeOnFile, &bIsRelated),
                 "RelatedCatiaFilePdmNodeKeys.Contains");
  KDNSyncNodeRecords::SetCatiaFileRecord(m_FilePdmNodeForSync, bFileExists ? TRUE : FALSE, bIsRelated,
                                         spIPdmNodeOnFile, usFilePdmClass);

  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, 1, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
  // With the BOM part structure in use, only a NONBOM child goes on to get a file relation record.
  // For other BOM types the node is complete here and m_FileRelPdmNodeForSync is left untouched.
  // Without that structure the BOM type does not matter.
  if (UseBomPartStructure() && BomType != KDN_BOM_TYPE_NONBOM) KDN_RETURN_OK;

  // The session's default relation class, read once per grouping walk.
  CATUnicodeString usRelationClass;
  KDN_CHECK_HR(KDNSyncWalkAnswers::SessionText(
                   KDNSyncWalkAnswers::kDefaultFileToFileRelClassText,
                   [](CATUnicodeString* pusClass) {
                     return KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(pusClass, TRUE);
                   },
                   &usRelationClass),
               "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  CATBoolean bRelationExists = FALSE;
  CATBoolean bMoved = FALSE;
  KDNIPdmNode_var spIPdmNodeOnRelation;
  KDN_CHECK_HR(spILinkToKdnOnPsnNode->FileStrucPdmNodeExists(&bRelationExists, &spIPdmNodeOnRelation, &bMoved),
               "spILinkToKdnOnPsnNode->FileStrucPdmNodeExists");
  if (bRelationExists) {
    KDN_CHECK_ASSERT(!!spIPdmNodeOnRelation);
    // A relation without an expand mode is written with "-"; a relation
    // whose information cannot be read fails the build.
    CATUnicodeString usExpandMode;
    CATBoolean bExpandModeExists = FALSE;
    KDN_CHECK_HR(spIPdmNodeOnRelation->GetKdnInfoAttr(KDNSyncNodeRecords::ExpandModeEntry(), &usExpandMode, FALSE,
                                                      &bExpandModeExists, TRUE),
                 "spIPdmNodeOnRelation->GetKdnInfoAttr");
    // A missing entry and an entry that exists but is empty are treated alike: both become "-".
    if (!bExpandModeExists || usExpandMode == "") usExpandMode = "-";
    // A relation found at another place is recorded as to be moved, otherwise as existing; in both
    // cases the record gets the relation node itself.
    KDNSyncNodeRecords::Set(m_FileRelPdmNodeForSync, bMoved ? KDN_PDM_STATUS_TO_BE_MOVED : KDN_PDM_STATUS_EXISTING,
                          usRelationClass, usExpandMode, spIPdmNodeOnRelation);
    KDN_RETURN_OK;
  }
  // Without a relation the record still carries the class and "-", but no node.
  KDNSyncNodeRecords::Set(m_FileRelPdmNodeForSync, KDN_PDM_STATUS_NOT_IN_PDM, usRelationClass, "-", NULL_var);
  // Reached only when the child has no file relation. The search starts at the file node, so a
  // child whose file is not in PDM is skipped.
  if (bFatherIs2DCatProduct && bFileExists) {
    // Not finding the relation the child was copied from leaves the node
    // without one; the node itself is built.
    const HRESULT hr = Add2DProductCopyFromRelId(spIPdmNodeOnFile);
    if (FAILED(hr)) {
      KDN_TRACE("KDNChildPsnNodeForSync::BuildFromChildPsnNode -> no relation the 2D CATProduct child was copied from");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}

// Builds the node of a removed child from what is left of it: the relation becomes "to be deleted"
// and the file on its right side stays "existing". The instance information comes from the caller
// because there is no product to read it from.
HRESULT KDNChildPsnNodeForSync::BuildFromKdnFileStrucRel(const KDNIPdmRelNode_var& spIPdmRelNodeOnFileStrucRel,
                                                         const CATUnicodeString& usInstanceInformation) {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::BuildFromKdnFileStrucRel");
  ForgetDesignTableChanges();
  KDN_CHECK_VAR(spIPdmRelNodeOnFileStrucRel);
  // The null product is what marks the child as removed for the request: PsnNodeToXml then writes
  // "DELETED" in place of the values.
  m_spIProduct = NULL_var;
  const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNodeOnFileStrucRel);
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  KDNSyncNodeRecords::Set(m_FileRelPdmNodeForSync, KDN_PDM_STATUS_TO_BE_DELETED, "", "", spIPdmNodeOnRelation);
  KDNIPdmObjNode_var spIPdmObjNodeOnFile;
  KDN_CHECK_HR(spIPdmRelNodeOnFileStrucRel->GetRightObject(&spIPdmObjNodeOnFile),
               "spIPdmRelNodeOnFileStrucRel->GetRightObject");
  const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjNodeOnFile);
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDNSyncNodeRecords::Set(m_FilePdmNodeForSync, KDN_PDM_STATUS_EXISTING, "", "", spIPdmNodeOnFile);
  m_usInstanceInformation = usInstanceInformation;
  KDN_RETURN_OK;
}

// Sets the file record only. There is no product and no relation involved, and the part record and
// instance information are left as they are.
HRESULT KDNChildPsnNodeForSync::BuildFromAuxKdnFileNode(const KDNIPdmNode_var& spIPdmNodeOnAuxFile) {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::BuildFromAuxKdnFileNode");
  ForgetDesignTableChanges();
  m_spIProduct = NULL_var;
  KDNSyncNodeRecords::Set(m_FilePdmNodeForSync, KDN_PDM_STATUS_EXISTING, "", "", spIPdmNodeOnAuxFile);
  KDN_RETURN_OK;
}

// PsnNodeToXml writes this element name as a literal of its own, so the two have to be changed
// together.
CATUnicodeString KDNChildPsnNodeForSync::GetCatiaNodeXmlTag() const { return "psnNode"; }

// PsnNodeToXml writes the part number under the name from this same getter, which keeps both sides
// in step when the session configures another name.
CATUnicodeString KDNChildPsnNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const {
  return KDNPdmSessionUtil::GetCatiaPartNumberAttr();
}

// Looks for the relation in two steps. First it goes from the file to its parts to decide where to
// search, then it compares the original instance names stored on the relations found there with
// the name or path of this instance. The key of the single matching relation ends up in
// m_us2DProductCopyFromRelId.
HRESULT KDNChildPsnNodeForSync::Add2DProductCopyFromRelId(const KDNIPdmNode_var& spIPdmNodeOnCatiaFile) {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::Add2DProductCopyFromRelId");
  KDN_CHECK_VAR(m_spIProduct);
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFile);
  const KDNIPsnNode_var spIPsnNode(m_spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usInstancePath, usInstanceName;
  // Guards the comparisons with usInstancePath below: the path is tried only if this flag says
  // there is one.
  CATBoolean bInstancePathExists = FALSE;
  KDN_CHECK_HR(spIPsnNode->GetInstanceName(&usInstancePath, &usInstanceName, &bInstancePathExists, NULL),
               "spIPsnNode->GetInstanceName");

  const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnCatiaFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATUnicodeString usPartToFileRelClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileRelClass),
               "KDNPdmSessionUtil::GetPdmRelationType");
  CATListValCATBaseUnknown_var PartRels, Parts;
  KDN_CHECK_HR(spIPdmObjNodeOnFile->GetLeftNodes(usPartToFileRelClass, &PartRels, &Parts, MOST_RECENTLY_UPDATED_NODES,
                                                 TRUE, CATListValCATUnicodeString(), FALSE),
               "spIPdmObjNodeOnFile->GetLeftNodes");

  KDNIPdmObjNode_var spIPdmObjNodeToSearch;
  CATUnicodeString usRelationClass;
  // The number of parts selects the search: with none, the document structure relations of the
  // file itself; with one, the BOM structure relations of that part; with two or more the start
  // would be ambiguous, so the user is told and the search fails.
  if (Parts.Size() == 0) {
    spIPdmObjNodeToSearch = spIPdmObjNodeOnFile;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usRelationClass),
                 "KDNPdmSessionUtil::GetPdmRelationType");
  } else if (Parts.Size() == 1) {
    // CATIA lists count from 1, so this is the only entry. The assignment asks it for another
    // interface, hence the null check.
    spIPdmObjNodeToSearch = Parts[1];
    KDN_CHECK_VAR(spIPdmObjNodeToSearch);
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usRelationClass),
                 "KDNPdmSessionUtil::GetPdmRelationType");
  } else {
    KDNAddChildNodeMessage(KDNMessageUtil::MoreThanOnePartRelatedToFileError(spIPdmObjNodeOnFile, Parts));
    KDN_RETURN_FAIL;
  }
  KDN_CHECK_ASSERT(usRelationClass != "");

  CATListValCATBaseUnknown_var Relations, LeftObjects;
  KDN_CHECK_HR(spIPdmObjNodeToSearch->GetLeftNodes(usRelationClass, &Relations, &LeftObjects,
                                                   MOST_RECENTLY_UPDATED_NODES, TRUE, CATListValCATUnicodeString(),
                                                   FALSE),
               "spIPdmObjNodeToSearch->GetLeftNodes");
  // Decides how names are stored on a relation: with separate relations each one holds a single
  // instance name, otherwise one relation holds a list of names.
  const unsigned char bSeparateRelations = KDNPdmSessionUtil::UseSeparateRelationsForInstances("");
  // The loop does not stop at the first match, because a second matching relation must be noticed.
  // If relations R1 and R2 both carry the name "A.1", R1 sets the key and R2 clears it again and
  // ends the search with a failure.
  for (int i = 1; i <= Relations.Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNode(Relations[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnLeft;
    KDN_CHECK_HR(spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft), "spIPdmRelNode->GetLeftObject");
    const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
    KDN_CHECK_VAR(spIPdmNodeOnRelation);
    CATUnicodeString usMatchedName;
    if (!bSeparateRelations) {
      CATListValCATUnicodeString OrigInstanceNames;
      KDN_CHECK_HR(KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spIPdmNodeOnRelation, &OrigInstanceNames),
                   "KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm");
      // Locate gives a position from 1, or 0 if the name is absent. The plain name is tried before
      // the path, and the one that matched is also the one shown in a message.
      if (OrigInstanceNames.Locate(usInstanceName) > 0)
        usMatchedName = usInstanceName;
      else if (bInstancePathExists && OrigInstanceNames.Locate(usInstancePath) > 0)
        usMatchedName = usInstancePath;
    } else {
      CATUnicodeString usOrigInstanceName;
      KDN_CHECK_HR(KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm(spIPdmNodeOnRelation, &usOrigInstanceName),
                   "KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm");
      if (usOrigInstanceName == usInstanceName)
        usMatchedName = usInstanceName;
      else if (bInstancePathExists && usOrigInstanceName == usInstancePath)
        usMatchedName = usInstancePath;
    }
    // Empty means no match. An empty stored name that equals an empty instance name is skipped
    // here as well.
    if (usMatchedName == "") continue;
    KDN_CHECK_HR(Set2DProductCopyFromRelId(spIPdmRelNode, usMatchedName, &m_us2DProductCopyFromRelId),
                 "Set2DProductCopyFromRelId");
  }
  KDN_RETURN_OK;
}

// The key string is both input and result: empty takes the key of this relation, the same key is
// accepted, and a different key is a conflict that empties it.
HRESULT KDNChildPsnNodeForSync::Set2DProductCopyFromRelId(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                          const CATUnicodeString& usInstanceName,
                                                          CATUnicodeString* pus2DProductCopyFromRelId) {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::Set2DProductCopyFromRelId");
  KDN_CHECK_ASSERT(pus2DProductCopyFromRelId != NULL);
  const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  const CATUnicodeString usRelationKey = spIPdmNodeOnRelation->GetPdmKey();
  if (*pus2DProductCopyFromRelId == "") {
    *pus2DProductCopyFromRelId = usRelationKey;
    KDN_RETURN_OK;
  }
  // The same relation turning up twice is no conflict, so the key is kept.
  if (*pus2DProductCopyFromRelId == usRelationKey) KDN_RETURN_OK;
  // The instance name matches two relations: no link to either.
  *pus2DProductCopyFromRelId = "";
  KDNAddChildNodeMessage(
      KDNMessageUtil::InstNameOccursMoreThanOnceThereforeNoLink(usInstanceName, KDN_MESSAGE_TYPE_INFORMATION));
  // The failure also stops the caller's loop. If it went on, a third matching relation would find
  // the string empty and fill it again. BuildFromChildPsnNode forgives this failure and keeps the
  // node without a link.
  KDN_RETURN_FAIL;
}

// Answers from the file record of the main product node: TRUE needs a parent file that exists in
// PDM and may be edited.
HRESULT KDNChildPsnNodeForSync::ParentNodeExistsAndIsEditable(KDNSynchronizePartState* pSynchronizePartState,
                                                              unsigned char* pbParentNodeExistsAndIsEditable) const {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::ParentNodeExistsAndIsEditable");
  KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pbParentNodeExistsAndIsEditable != NULL);
  *pbParentNodeExistsAndIsEditable = FALSE;
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = NULL;
  KDN_CHECK_HR(pSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync),
               "pSynchronizePartState->GetMainPsnNodeForSyncPtr");
  KDN_CHECK_ASSERT(pMainPsnNodeForSync != NULL);
  KDNPdmNodeForSync* pFilePdmNodeForSync = NULL;
  // Only the file record is wanted, so NULL is passed for the other one. The pointer received is
  // used but not deleted here.
  KDN_CHECK_HR(pMainPsnNodeForSync->GetPdmNodesForSync(NULL, &pFilePdmNodeForSync),
               "pMainPsnNodeForSync->GetPdmNodesForSync");
  KDN_CHECK_ASSERT(pFilePdmNodeForSync != NULL);
  // A parent file that is not in PDM is a regular answer, so the call succeeds with FALSE.
  if (!pFilePdmNodeForSync->PdmNodeExists()) KDN_RETURN_OK;
  KDNIPdmNode_var spIPdmNodeOnParentFile;
  KDN_CHECK_HR(pFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnParentFile), "pFilePdmNodeForSync->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnParentFile);
  unsigned char bIsEditAllowed = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnParentFile, &bIsEditAllowed, 1),
               "KDNInfoUtil::PdmObjectIsEditAllowed");
  // The caller's flag is raised only after the permission check succeeded; a failure on the way
  // leaves it FALSE.
  if (bIsEditAllowed) *pbParentNodeExistsAndIsEditable = TRUE;
  KDN_RETURN_OK;
}
