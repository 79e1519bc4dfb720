// The differences between a product's children in CATIA and the structure
// relations PDM holds for its part: the children added since the last
// synchronisation (to be created) and the relations whose instances were
// deleted (to be removed).
//
// The records keep pointers to the positions and property sets made here;
// whoever writes the request from them frees them (FreeSubPartRecordData).
// A known instance that is taken as additional because its relation no
// longer fits it (a replaced part under the same name, or a relation without
// a CATIA instance name) also has that old relation listed as missing, so
// that the server replaces it instead of keeping both.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATMathTransformation.h"
#include "CATRawCollint.h"
#include "KDNAdditionalChildren.h"
#include "KDNBomType.h"
#include "KDNCatiaProperties.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNMissingChildren.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncSubPartsMgr.h"
#include "KDNSyncToBom.h"
#include "PsnToBom.h"
#include "KDNTraceUtil.h"

namespace {

// Works out for one product which children need a new structure relation and which relations have
// to go, and fills the two lists the request is written from. The missing side starts from the
// differences the parent node reports; the additional side walks the direct children and tests
// their names against those recorded at load. Both sides meet in AppendMissingRelation, because a
// known child whose relation no longer fits is listed on both. The additional pass takes the
// missing list out of the dialog container, so GetMissingChildrenOfProductForRequest has to have
// stored it there first for replaced relations to be listed.
const char* const kMissingFn = "KDNSyncSubPartsMgr::GetMissingChildrenOfProductForRequest";

// A child of the parent as the classification saw it.
struct SubPartChildEntry {
  // The child itself; the record step reads its position and its reference properties from here.
  CATIProduct_var spIProduct;
  CATUnicodeString usPartNumber;
  // The name that decided the classification: the plain instance name, or the qualified one when
  // the plain name was unknown and a qualified one exists. Relation lookups and the record use
  // this same name.
  CATUnicodeString usName;
};

// A known instance whose relation is replaced: the relation and the name.
struct ReplacedRelation {
  KDNIPdmRelNode_var spIPdmRelNode;
  CATUnicodeString usName;
};

// Whether the name is among the instance names recorded for the parent.
bool SubPartNameIsKnown(const CATHashTabKDNHashTableStringValue& KnownNames, const CATUnicodeString& usName) {
  KDNHashTableValue* pFound = NULL;
  // A failed lookup counts as "not known". Its error is forgotten because a name that is not found
  // is a normal result here.
  const HRESULT hr = KDNHashTableUtil::Find(usName, &KnownNames, &pFound, FALSE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && pFound != NULL;
}

// Traces a failed read of a reference property and forgets its error.
void TraceFailedRead(HRESULT hr, const char* iFile, int iLine) {
  if (SUCCEEDED(hr)) return;
  // The error object is released after its text has been traced, and the last error is cleaned so
  // that this tolerated failure does not stay pending. Without an error object the trace shows
  // "E_FAIL".
  CATError* pError = CATError::CATGetLastError(hr);
  KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString("E_FAIL"), " File:[", iFile, "], Line:[", iLine,
                 "]");
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// The CATIA properties of an additional child (each read of a reference
// property that fails is traced and added as read).
std::unique_ptr<KDNCatiaProperties> AdditionalChildProperties(const CATIProduct_var& spIProductOnChild,
                                                              const CATUnicodeString& usName,
                                                              const CATUnicodeString& usPartNumber) {
  // The set stays in a unique_ptr so that an early return of the caller frees it; the caller gives
  // it up only when the record list has taken the pointer.
  std::unique_ptr<KDNCatiaProperties> pProperties(new KDNCatiaProperties());
  pProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "1.0");
  pProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), usName);
  // When PreProcRelInstCreAttrsMethod is empty the set ends here with two properties. The
  // Reference_ entries below exist only when that setting has a value and the child offers
  // CATIPrdProperties.
  if (KDNPdmSessionUtil::PreProcRelInstCreAttrsMethod().GetLengthInChar() == 0) return pProperties;
  const CATIPrdProperties_var spIPrdProperties(spIProductOnChild);
  if (!spIPrdProperties) return pProperties;
  pProperties->AppendCatiaProperty("Reference_PartNumber", usPartNumber);
  CATUnicodeString usNomenclature, usDefinition, usDescription, usRevision;
  TraceFailedRead(spIPrdProperties->GetNomenclature(usNomenclature), __FILE__, __LINE__);
  TraceFailedRead(spIPrdProperties->GetDefinition(usDefinition), __FILE__, __LINE__);
  TraceFailedRead(spIPrdProperties->GetDescriptionRef(usDescription), __FILE__, __LINE__);
  TraceFailedRead(spIPrdProperties->GetRevision(usRevision), __FILE__, __LINE__);
  // The key is the prefix plus the attribute name configured in the session: an attribute named
  // "Rev" is sent as "Reference_Rev". Whoever reads these properties has to build the keys from
  // the same settings.
  pProperties->AppendCatiaProperty("Reference_" + KDNPdmSessionUtil::GetNomenclatureAttr(), usNomenclature);
  pProperties->AppendCatiaProperty("Reference_" + KDNPdmSessionUtil::GetDefinitionAttr(), usDefinition);
  pProperties->AppendCatiaProperty("Reference_" + KDNPdmSessionUtil::GetDescriptionReferenceAttr(), usDescription);
  pProperties->AppendCatiaProperty("Reference_" + KDNPdmSessionUtil::GetRevisionAttr(), usRevision);
  return pProperties;
}

// Appends the missing-child entry of one instance of a relation: "single"
// for a relation of its own, "multi" with the instance's matrix index for a
// multi-quantity relation (an instance the relation does not list is
// skipped). A property set the record merged into an existing entry is
// freed here.
HRESULT AppendMissingRelation(const KDNIPsnNode_var& spIPsnNodeOnParent, const KDNIPdmRelNode_var& spIPdmRelNode,
                              const CATUnicodeString& usName, KDNSchema* pSchema, unsigned char bUseMultishape,
                              KDNMissingChildren* pMissingChildren) {
  KDN_DEBUG_SCOPE(kMissingFn);
  unsigned char bMultiQuantity = FALSE;
  CATListValCATUnicodeString InstanceNames;
  CATRawCollint MatrixIndices;
  // InstanceNames and MatrixIndices are parallel lists: the entry at a position in one belongs to
  // the entry at the same position in the other.
  KDN_CHECK_HR(KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bMultiQuantity, &InstanceNames, NULL,
                                                    &MatrixIndices, NULL),
               "KDNInfoUtil::IsMultiQuantityRelation");
  CATUnicodeString usRelationType = "single";
  int iMatrixIndex = 0;
  if (bMultiQuantity) {
    usRelationType = "multi";
    // Positions count from 1 and 0 means not found. With the names {A, B, C} and the indices {4,
    // 7, 9}, name B is at position 2 and gives matrix index 7. The upper bound guards against an
    // index list shorter than the name list.
    const int iPosition = InstanceNames.Locate(usName);
    if (iPosition <= 0 || iPosition > MatrixIndices.Size()) {
      KDN_TRACE_LINE(kMissingFn, " -> instance for name '", usName, "' not found -> continuing");
      // Success without an entry, so that the caller's loop goes on with the next instance instead
      // of giving up the whole request.
      KDN_RETURN_OK;
    }
    iMatrixIndex = MatrixIndices[iPosition];
  }

  const KDNINodeAttributes_var spINodeAttributesOnRel(spIPdmRelNode);
  KDN_CHECK_VAR(spINodeAttributesOnRel);
  // The order here fixes the meaning of usValues: 0 relation, 1 key, 2 left relationship, 3 left
  // relation class. AppendMissingChild below takes 3 before 2, so a change of order here has to be
  // followed there.
  const CATUnicodeString usAttrNames[4] = {pSchema->GetRelationAttr(), pSchema->GetKeyAttr(),
                                           pSchema->GetLeftRelationshipAttr(),
                                           pSchema->GetLeftRelationClassAttribute()};
  CATUnicodeString usValues[4];
  for (int i = 0; i < 4; i++) {
    KDN_CHECK_HR(spINodeAttributesOnRel->GetStringAttributeValue(usAttrNames[i], &usValues[i], FALSE, TRUE),
                 "spINodeAttributesOnRel->GetStringAttributeValue");
    // All four values have to be filled, since together they identify the relation to be removed.
    // The relation key read next is optional: when it can't be read, the entry is still made with
    // an empty key.
    KDN_CHECK_ASSERT(usValues[i].GetLengthInChar() > 0);
  }
  CATUnicodeString usRelationKey;
  const HRESULT hrKey = KDNInfoUtil::GetKdnRelationKey(KDNIPdmNode_var(spIPdmRelNode), &usRelationKey);
  KDNErrorUtil::ForgetError(hrKey);
  if (SUCCEEDED(hrKey))
    KDN_TRACE_LINE(kMissingFn, " -> ", "missing Instance relation with key '", usRelationKey, "'");
  else
    usRelationKey = "";

  std::unique_ptr<KDNCatiaProperties> pProperties(new KDNCatiaProperties());
  // A multi-quantity relation gets list values in braces, a single one the bare name. Instance
  // "Bolt.3" with matrix index 7 gives "{Bolt.3}" and "{7}"; with a relation of its own it gives
  // just "Bolt.3".
  if (bMultiQuantity) {
    pProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), "{" + usName + "}");
    CATUnicodeString usIndex;
    usIndex.BuildFromNum(iMatrixIndex);
    pProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetMatrixIndicesAttr(), "{" + usIndex + "}");
  } else {
    pProperties->AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), usName);
  }
  if (bUseMultishape) {
    CATUnicodeString usPartNumber, usContextPartNumber, usContextKey, usContextClass, usContextKeyOnCad;
    unsigned char bIsMultishape = FALSE;
    // Asked with the parent node and the instance name, because a deleted instance has no node of
    // its own left that could be questioned. The context values are added only when the instance
    // proves to be a multishape one.
    KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaPartNumberOfDeletedInstance(
                     spIPsnNodeOnParent, usName, &usPartNumber, &bIsMultishape, &usContextPartNumber, &usContextKey,
                     &usContextClass, &usContextKeyOnCad),
                 "KDNPsnTreeUtil::GetMultishapeCatiaPartNumberOfDeletedInstance");
    if (bIsMultishape) {
      pProperties->AppendCatiaProperty("Multishape_IsMultishapeNode", "true");
      pProperties->AppendCatiaProperty("Multishape_ContextPartNumber", usContextPartNumber);
      pProperties->AppendCatiaProperty("Multishape_ContextPdmKey", usContextKey);
      pProperties->AppendCatiaProperty("Multishape_ContextPdmClass", usContextClass);
      pProperties->AppendCatiaProperty("Multishape_ContextPdmKeyOnCad", usContextKeyOnCad);
    }
  }
  // The growth of the list shows who owns the property set. If it goes from 3 to 4 entries, the
  // new entry holds the raw pointer and the unique_ptr has to let go; if it stays at 3, the
  // unique_ptr deletes the set on return.
  const int iSizeBefore = pMissingChildren->Size();
  KDN_CHECK_HR(pMissingChildren->AppendMissingChild(usValues[0], usValues[1], usValues[3], usValues[2],
                                                    usRelationType, usName, usRelationKey, pProperties.get()),
               "pMissingChildren->AppendMissingChild");
  // A merged entry kept its own set: this one is not referred to.
  if (pMissingChildren->Size() > iSizeBefore) (void)pProperties.release();
  KDN_TRACE_LINE("Delete ", usRelationType, " relation for instance ", usName);
  KDN_RETURN_OK;
}

// The keys of the BOM lines that the user chose to keep in the confirmed
// CAD-to-BOM mapping of the parent. That mapping decides the parent's BOM
// lines it names and is sent when this update run has uploaded; a line kept
// there stays, also when its CATIA instances are gone.
CATListValCATUnicodeString RelationKeysKeptByConfirmedMapping(const CATIProduct_var& spIProductOnParent) {
  // An empty result means that no relation is held back. Each early return below gives this, so
  // without a usable mapping the missing instances are treated in the ordinary way.
  CATListValCATUnicodeString Keys;
  if (!g_KDNSyncToBom.GetSyncToBomVisible() || KDNPdmSessionUtil::SyncToBomOnUpdateMethod().GetLengthInChar() == 0)
    return Keys;
  // The record stays the property of g_KDNSyncToBom and must not be deleted here. A product
  // without a record makes the lookup fail, which is normal, so the error is forgotten.
  PsnToBom* pPsnToBom = NULL;
  const HRESULT hr = g_KDNSyncToBom.GetPsnToBom(spIProductOnParent, &pPsnToBom, NULL);
  KDNErrorUtil::ForgetError(hr);
  // The mapping counts only if the record uses a part, is mapped and is not ignored as read-only.
  // If one of these does not hold, its choice of kept lines has no effect on the removal.
  if (FAILED(hr) || !pPsnToBom || !pPsnToBom->GetUsePart() || !pPsnToBom->IsMapped() ||
      pPsnToBom->GetReadOnlyIgnore())
    return Keys;
  const CATListValCATBaseUnknown_var Kept = pPsnToBom->GetPartBomChildInstancesToIgnore();
  for (int i = 1; i <= Kept.Size(); i++) {
    // Entries that do not offer KDNIPdmNode have no key to compare with and are passed over.
    KDNIPdmNode_var spIPdmNodeOnKept(Kept[i]);
    if (!!spIPdmNodeOnKept) Keys.Append(spIPdmNodeOnKept->GetPdmKey());
  }
  return Keys;
}

}  // namespace

void KDNSyncSubPartsMgr::FreeSubPartRecordData(KDNAdditionalChildren* pAdditionalChildren,
                                               KDNMissingChildren* pMissingChildren) {
  // The pointers are gathered in sets before anything is deleted, so a transformation or property
  // set that several entries refer to is deleted once. The property sets of both lists share one
  // set for the same reason.
  std::set<CATMathTransformation*> Trafos;
  std::set<KDNCatiaProperties*> Properties;
  // Either list may be null; the loop is then not entered, and the other list is still handled.
  for (int i = 1; pAdditionalChildren && i <= pAdditionalChildren->Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    CATMathTransformation* pTrafo = NULL;
    KDNPartToPartRelInstanceInfo RelInstanceInfo;
    KDNCatiaProperties* pCatiaProperties = NULL;
    CATUnicodeString usType, usName;
    // An entry that can't be read contributes no pointers, and the loop goes on so that the
    // remaining entries are still freed.
    if (FAILED(pAdditionalChildren->GetAdditionalChild(i, spIPdmNode, pTrafo, &usType, &usName, RelInstanceInfo,
                                                       pCatiaProperties)))
      continue;
    if (pTrafo) Trafos.insert(pTrafo);
    if (pCatiaProperties) Properties.insert(pCatiaProperties);
  }
  for (int i = 1; pMissingChildren && i <= pMissingChildren->Size(); i++) {
    KDNCatiaProperties* pCatiaProperties = NULL;
    CATUnicodeString usTexts[7];
    if (SUCCEEDED(pMissingChildren->GetMissingChild(i, &usTexts[0], &usTexts[1], &usTexts[2], &usTexts[3], &usTexts[4],
                                                    &usTexts[5], &usTexts[6], pCatiaProperties)) &&
        pCatiaProperties)
      Properties.insert(pCatiaProperties);
  }
  for (CATMathTransformation* pTrafo : Trafos) delete pTrafo;
  for (KDNCatiaProperties* pCatiaProperties : Properties) delete pCatiaProperties;
  // Both lists are replaced by empty ones so that no entry keeps a pointer to freed data. A second
  // call with the same lists then finds nothing to delete.
  if (pAdditionalChildren) *pAdditionalChildren = KDNAdditionalChildren();
  if (pMissingChildren) *pMissingChildren = KDNMissingChildren();
}

HRESULT KDNSyncSubPartsMgr::CheckIfSynchronizeSubPartIsRequired(const CATIProduct_var& spIProductOnParent,
                                                                unsigned char* pbRequired,
                                                                CATListValCATUnicodeString* pAdditionalInfos,
                                                                CATListValCATUnicodeString* pMissingInfos) {
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::CheckIfSynchronizeSubPartIsRequired");
  KDN_CHECK_ASSERT(pbRequired != NULL);
  KDN_CHECK_ASSERT(pAdditionalInfos != NULL);
  KDN_CHECK_ASSERT(pMissingInfos != NULL);
  *pbRequired = FALSE;
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  // The two lists are handed back to the caller as well as being counted here;
  // GetMissingChildrenOfProductForRequest goes on to work with the missing one.
  KDN_CHECK_HR(spIPsnNodeOnParent->CheckCurrentChildInstanceInfoLists(pAdditionalInfos, pMissingInfos, TRUE, NULL),
               "spIPsnNodeOnParent->CheckCurrentChildInstanceInfoLists");
  // A difference on one side is enough: no additional and one missing instance gives TRUE, two
  // empty lists leave FALSE.
  if (pAdditionalInfos->Size() > 0 || pMissingInfos->Size() > 0) *pbRequired = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::GetMissingChildrenOfProductForRequest(const CATIProduct_var& spIProductOnParent,
                                                                  KDNMissingChildren* pMissingChildren,
                                                                  KDNDialogObjContainer* pDialogObjectContainer) {
  KDN_DEBUG_SCOPE(kMissingFn);
  KDN_CHECK_ASSERT(pMissingChildren != NULL);
  KDN_CHECK_VAR(spIProductOnParent);
  const CATUnicodeString usParentPartNumber = spIProductOnParent->GetPartNumber();
  // Two part numbers are in play. For a multishape node the PDM part is looked up under the "OP"
  // value, while the relations further down are still looked up under the product's own number. If
  // "OP" can't be read, the own number serves for both.
  CATUnicodeString usLookupPartNumber = usParentPartNumber;
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  if (spIPsnNodeOnParent->IsMultishapeNode("")) {
    CATUnicodeString usOpPartNumber;
    const HRESULT hr = spIPsnNodeOnParent->GetMultishapeAttr("OP", &usOpPartNumber, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) usLookupPartNumber = usOpPartNumber;
  }

  unsigned char bRequired = FALSE;
  CATListValCATUnicodeString AdditionalInfos, MissingInfos;
  KDN_CHECK_HR(CheckIfSynchronizeSubPartIsRequired(spIProductOnParent, &bRequired, &AdditionalInfos, &MissingInfos),
               "CheckIfSynchronizeSubPartIsRequired");
  // This is also entered when there are only additional children. MissingNames is then empty and
  // the loop adds nothing, but the parent's part still has to be found.
  if (bRequired) {
    KDNIPdmNode_var spIPdmNodeOnPart;
    const HRESULT hrPart = g_KDNLoadManager.GetPdmPartForPartNumber(usLookupPartNumber, &spIPdmNodeOnPart);
    // A parent without a PDM part is a failure, because its relations can't be dealt with. This
    // differs from GetAdditionalChildren, where a child without a part is merely skipped.
    if (FAILED(hrPart) || !spIPdmNodeOnPart) {
      KDNErrorUtil::ForgetError(hrPart);
      KDN_TRACE_LINE(kMissingFn, " -> ", "' g_KDNLoadManager.GetPdmPartForPartNumber -> ", "no part found for '",
                     usLookupPartNumber, "' !");
      KDN_RETURN_FAIL;
    }
    // Read as the server requires it; editing rights decide nothing here.
    unsigned char bEditAllowed = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnPart, &bEditAllowed, TRUE),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");

    CATListValCATUnicodeString MissingNames;
    // The infos are reduced to the instance names, since the load manager finds a relation by
    // parent part number and instance name.
    KDN_CHECK_HR(KDNStringUtil::GetInstanceNamesFromInstanceInfos(MissingInfos, &MissingNames),
                 "KDNStringUtil::GetInstanceNamesFromInstanceInfos");
    KDNSchema* pSchema = NULL;
    KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
    KDN_CHECK_ASSERT(pSchema != NULL);
    const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
    // Read once before the loop, as the kept lines belong to the parent and are the same for each
    // of its missing instances.
    const CATListValCATUnicodeString KeptKeys = RelationKeysKeptByConfirmedMapping(spIProductOnParent);
    for (int i = 1; i <= MissingNames.Size(); i++) {
      const CATUnicodeString& usName = MissingNames[i];
      if (usName.GetLengthInChar() == 0) {
        KDN_TRACE("empty missing instance name below ", KDNTraceUtil::GetNodeString(spIProductOnParent));
        continue;
      }
      KDNIPdmRelNode_var spIPdmRelNode;
      const HRESULT hrRel = g_KDNLoadManager.GetPdmRelationForInstance(usParentPartNumber, usName, &spIPdmRelNode);
      KDNErrorUtil::ForgetError(hrRel);
      // A missing name with no registered relation gives nothing that could be removed, so it is
      // passed over without an error.
      if (FAILED(hrRel) || !spIPdmRelNode) continue;
      // Locate gives a position from 1 upwards, or 0 when the key is absent. Without this test a
      // line the user decided to keep would be listed for deletion merely because its instance is
      // gone.
      if (KeptKeys.Size() > 0 && KeptKeys.Locate(KDNIPdmNode_var(spIPdmRelNode)->GetPdmKey()) > 0) {
        KDN_TRACE_LINE(kMissingFn, " -> the BOM line of instance '", usName, "' is kept by the confirmed mapping");
        continue;
      }
      KDN_CHECK_HR(AppendMissingRelation(spIPsnNodeOnParent, spIPdmRelNode, usName, pSchema, bUseMultishape,
                                         pMissingChildren),
                   "AppendMissingRelation");
    }
  }
  KDN_CHECK_ASSERT(pDialogObjectContainer != NULL);
  // The list is stored even when nothing is missing, because
  // GetAdditionalChildrenOfProductForRequest fetches it from the container to add the relations of
  // replaced instances.
  KDN_CHECK_HR(pDialogObjectContainer->SetMissingChildrenList(pMissingChildren),
               "pDialogObjectContainer->SetMissingChildrenList");
  KDN_RETURN_OK;
}

HRESULT KDNSyncSubPartsMgr::GetAdditionalChildrenOfProductForRequest(const CATIProduct_var& spIProductOnParent,
                                                                     KDNAdditionalChildren* pAdditionalChildren,
                                                                     KDNDialogObjContainer* pDialogObjectContainer) {
  // The relation of a known instance that now shows another part goes into
  // the missing record the payload refers to, when it has one.
  const KDNMissingChildren* pMissingChildren = NULL;
  // Without a container, or with one that has no missing list, the pointer stays null and
  // GetAdditionalChildren does not list the replaced relations.
  if (pDialogObjectContainer)
    KDN_CHECK_HR(pDialogObjectContainer->GetMissingChildrenList(pMissingChildren),
                 "pDialogObjectContainer->GetMissingChildrenList");
  // The container gives out the list as const, but replaced relations have to be appended to that
  // very list and not to a copy, or they would not reach the request.
  return GetAdditionalChildren(spIProductOnParent, pAdditionalChildren, pDialogObjectContainer,
                               const_cast<KDNMissingChildren*>(pMissingChildren));
}

// Works in separate passes: the children are first sorted into additional, known and replaced,
// then the records are made, then the old relations of the replaced ones are listed. The records
// depend on a finished classification, because the relation type of an additional child follows
// from the known children with the same part number, wherever they stand in the tree.
HRESULT KDNSyncSubPartsMgr::GetAdditionalChildren(const CATIProduct_var& spIProductOnParent,
                                                  KDNAdditionalChildren* pAdditionalChildren,
                                                  KDNDialogObjContainer* pDialogObjectContainer,
                                                  KDNMissingChildren* pReplacedRelations) {
  KDN_DEBUG_SCOPE("KDNSyncSubPartsMgr::GetAdditionalChildrenOfProductForRequest");
  KDN_CHECK_ASSERT(pAdditionalChildren != NULL);
  KDN_CHECK_VAR(spIProductOnParent);
  const CATUnicodeString usParentPartNumber = spIProductOnParent->GetPartNumber();
  const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATUnicodeString usType, usFileName;
  KDN_CHECK_HR(spIPsnNodeOnParent->GetPsnNodeType(&usType, &usFileName, NULL, NULL),
               "spIPsnNodeOnParent->GetPsnNodeType");
  // Only a CATProduct is compared. Other node types return successfully with the record list and
  // the container untouched.
  if (usType != usCATPRODUCT) {
    KDN_TRACE_LINE("No need to check additional children at ", usType, "/", usParentPartNumber, "/", usFileName);
    KDN_RETURN_OK;
  }

  // The instance names recorded at load or at the last synchronisation.
  CATListValCATUnicodeString InfosAtLoad, KnownNamesList;
  // A failure to get the recorded infos does not stop the method. With no names recorded, each
  // child that has a part number and a PDM part is taken as additional.
  KDNErrorUtil::ForgetError(g_KDNLoadManager.GetChildInstanceInfosAtLoad(usParentPartNumber, &InfosAtLoad, TRUE, NULL));
  KDN_CHECK_HR(KDNStringUtil::GetInstanceNamesFromInstanceInfos(InfosAtLoad, &KnownNamesList),
               "KDNStringUtil::GetInstanceNamesFromInstanceInfos");
  CATHashTabKDNHashTableStringValue KnownNames(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // Declared after the table, so it is destroyed before it, on the early returns as well. The
  // values inserted below are allocated with new and need this on each way out.
  const KDNHashTableEmptier Emptier(KnownNames);
  for (int i = 1; i <= KnownNamesList.Size(); i++) {
    // A repeated name replaces the entry before it.
    KDNHashTableStringValue* pName = new KDNHashTableStringValue(KnownNamesList[i], KnownNamesList[i]);
    const HRESULT hrInsert = KDNHashTableUtil::Insert(pName, &KnownNames, TRUE, FALSE);
    // A value the table refused belongs to nobody, so it is deleted before the check can leave the
    // method.
    if (FAILED(hrInsert)) delete pName;
    KDN_CHECK_HR(hrInsert, "KDNHashTableUtil::Insert");
  }

  // The parent's reference product is needed twice below: its document is marked as changed when a
  // part was replaced, and it is the context in which FindInstance looks for the child.
  const CATIProduct_var spIProductOnParentPsnRefNode = spIProductOnParent->GetReferenceProduct();
  if (!spIProductOnParentPsnRefNode) {
    CATUnicodeString usSetting;
    if (!KDNSchemaUtil::SettingExists("IgnoreErrorIn_GetAdditionalChildrenOfProductForRequest", &usSetting)) {
      KDN_TRACE_LINE("Ignore Error for ", usType, "/", usParentPartNumber, "/", usFileName);
      KDN_RETURN_OK;
    }
    KDN_CHECK_VAR(spIProductOnParentPsnRefNode);
  }
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIPsnNodeOnParent->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                     KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnParent->GetDirectChildren");

  // Classification.
  std::vector<SubPartChildEntry> Additional, Known;
  std::vector<ReplacedRelation> Replaced;
  for (int i = 1; i <= Children.Size(); i++) {
    const CATIProduct_var spIProductOnChild(Children[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    const CATUnicodeString usChildPartNumber = spIProductOnChild->GetPartNumber();
    // A child without a part number, or without a PDM part in the next step, ends up in none of
    // the lists: a relation needs a part it can point to.
    if (usChildPartNumber.GetLengthInChar() == 0) continue;
    KDNIPdmNode_var spIPdmNodeOnChildPart;
    const HRESULT hrPart = g_KDNLoadManager.GetPdmPartForPartNumber(usChildPartNumber, &spIPdmNodeOnChildPart);
    KDNErrorUtil::ForgetError(hrPart);
    if (FAILED(hrPart) || !spIPdmNodeOnChildPart) continue;

    const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usQualifiedName, usPlainName;
    CATBoolean bQualified = FALSE;
    CATIProduct_var spIProductOnContext = spIProductOnParent;
    KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usQualifiedName, &usPlainName, &bQualified, &spIProductOnContext),
                 "spIPsnNodeOnChild->GetInstanceName");
    CATUnicodeString usName = usPlainName;
    // The plain name is tried first and the qualified one only if the plain name is unknown. With
    // "A.1" recorded, a child named "A.1" is known at once. A child "B.1" with a qualified name is
    // tested and recorded under the qualified name, even if that is unknown too.
    bool bKnown = SubPartNameIsKnown(KnownNames, usName);
    if (!bKnown && bQualified) {
      usName = usQualifiedName;
      bKnown = SubPartNameIsKnown(KnownNames, usName);
    }
    SubPartChildEntry Entry{spIProductOnChild, usChildPartNumber, usName};
    if (!bKnown) {
      Additional.push_back(Entry);
      continue;
    }
    KDNIPdmRelNode_var spIPdmRelNode;
    const HRESULT hrRel = g_KDNLoadManager.GetPdmRelationForInstance(usParentPartNumber, usName, &spIPdmRelNode);
    KDNErrorUtil::ForgetError(hrRel);
    // The name was recorded but no relation is registered for it. The child stays known: there is
    // no relation to compare or replace, and no new one is requested.
    if (FAILED(hrRel) || !spIPdmRelNode) {
      Known.push_back(Entry);
      continue;
    }
    unsigned char bNameDefined = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined(KDNIPdmNode_var(spIPdmRelNode), &bNameDefined),
                 "KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined");
    // A relation that carries no CATIA instance name is replaced even if the part is the same; the
    // comparison of part numbers is then not needed.
    bool bReplaced = !bNameDefined;
    if (!bReplaced) {
      KDNIPdmObjNode_var spIPdmObjNodeOnRight;
      CATUnicodeString usPdmPartNumber;
      HRESULT hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
      if (SUCCEEDED(hr) && !!spIPdmObjNodeOnRight)
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnRight), &usPdmPartNumber, FALSE,
                                                    FALSE);
      else if (SUCCEEDED(hr))
        hr = E_FAIL;
      KDNErrorUtil::ForgetError(hr);
      // If the relation leads to part number "100" and the child now shows "200", the child is
      // recorded as additional with "200" and the relation to "100" goes to the missing list.
      if (SUCCEEDED(hr) && usPdmPartNumber != usChildPartNumber) {
        // The call wants the address of a changeable handle, so it gets a copy and the constant
        // one stays as it is for FindInstance. The dirty flag is set only for a changed part, not
        // for a relation that lacks the instance name.
        CATIProduct_var spIProductOnParentRef = spIProductOnParentPsnRefNode;
        KDN_CHECK_HR(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnParentRef, FALSE),
                     "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
        bReplaced = true;
      }
    }
    // A replaced child is left out of Known on purpose: its old relation is about to go, so it
    // must not serve as a sibling that decides the relation type of other children.
    if (bReplaced) {
      Additional.push_back(Entry);
      Replaced.push_back(ReplacedRelation{spIPdmRelNode, usName});
    } else {
      Known.push_back(Entry);
    }
  }

  // The known children of each part number, in order.
  std::map<CATUnicodeString, std::vector<const SubPartChildEntry*>> KnownByPartNumber;
  // The map holds pointers to the elements of Known, so nothing may be added to or removed from
  // that vector from here on, or the pointers would dangle.
  for (const SubPartChildEntry& Entry : Known) KnownByPartNumber[Entry.usPartNumber].push_back(&Entry);

  // Records.
  for (const SubPartChildEntry& Entry : Additional) {
    const CATIProduct_var& spIProductOnChild = Entry.spIProduct;
    KDN_CHECK_VAR(spIProductOnChild);
    KDNIPdmNode_var spIPdmNodeOnChildPart;
    KDN_CHECK_HR(g_KDNLoadManager.GetPdmPartForPartNumber(Entry.usPartNumber, &spIPdmNodeOnChildPart),
                 "g_KDNLoadManager.GetPdmPartForPartNumber");

    // A sibling: the first known child of the same part number whose
    // relation is registered.
    bool bHasSibling = false;
    unsigned char bSiblingMulti = FALSE;
    const auto itSiblings = KnownByPartNumber.find(Entry.usPartNumber);
    for (size_t k = 0; itSiblings != KnownByPartNumber.end() && k < itSiblings->second.size(); k++) {
      KDNIPdmRelNode_var spIPdmRelNodeOnSibling;
      const HRESULT hrRel = g_KDNLoadManager.GetPdmRelationForInstance(usParentPartNumber, itSiblings->second[k]->usName,
                                                                       &spIPdmRelNodeOnSibling);
      KDNErrorUtil::ForgetError(hrRel);
      // A known child without a registered relation says nothing about the type, so the next one
      // is tried. If the first has no relation and the second has a multi-quantity one, the second
      // decides and the search ends.
      if (FAILED(hrRel) || !spIPdmRelNodeOnSibling) continue;
      KDN_CHECK_HR(KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNodeOnSibling, &bSiblingMulti, NULL, NULL, NULL, NULL),
                   "KDNInfoUtil::IsMultiQuantityRelation");
      bHasSibling = true;
      break;
    }

    // The position has to be read on the instance below the parent's reference product, not on the
    // child as it was met in the tree.
    const CATIProduct_var spIProductOnInstanceInContext =
        spIProductOnChild->FindInstance(spIProductOnParentPsnRefNode);
    // The instance could not be found in its parent. The names read now are traced next to those
    // from the classification, so that a difference between them can be seen, and the user is told
    // before the method fails.
    if (!spIProductOnInstanceInContext) {
      CATUnicodeString usActualPartNumber, usActualName;
      const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
      if (!!spIPsnNodeOnChild) {
        CATUnicodeString usPath;
        KDNErrorUtil::ForgetError(spIPsnNodeOnChild->GetInstanceName(&usPath, &usActualName, NULL, NULL));
      }
      usActualPartNumber = spIProductOnChild->GetPartNumber();
      KDN_TRACE_LINE("usActualChildPartNumber >", usActualPartNumber, "<");
      KDN_TRACE_LINE("usChildPartNumber >", Entry.usPartNumber, "<");
      KDN_TRACE_LINE("usActualChildInstanceName >", usActualName, "<");
      KDN_TRACE_LINE("usChildInstanceName >", Entry.usName, "<");
      CATError* pMessage = KDNMessageUtil::GetInstanceInformationFailed(usParentPartNumber, usActualName,
                                                                        Entry.usPartNumber, KDN_MESSAGE_TYPE_ERROR);
      if (pMessage) {
        KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pMessage), "KDNPromptUtil::PromptKdnMessage");
        pMessage->Release();
      }
      // The handle is known to be empty at this point, so this check is what ends the method. The
      // message has to be shown and released before it.
      KDN_CHECK_VAR(spIProductOnInstanceInContext);
    }
    const CATIMovable_var spIMovable(spIProductOnInstanceInContext);
    if (!spIMovable) KDN_RETURN_FAIL;
    // Made on the heap because the record keeps the pointer beyond this method. Until the record
    // has taken it, the unique_ptr frees it if one of the following checks fails.
    std::unique_ptr<CATMathTransformation> pTrafo(
        new CATMathTransformation(spIMovable->GetPosition(CATIMovable_var(), TRUE)));
    KDNPartToPartRelInstanceInfo RelInstanceInfo;
    KDN_CHECK_HR(RelInstanceInfo.AppendTrafoMatrixInfo(pTrafo.get(), -1, Entry.usName),
                 "RelInstanceInfo.AppendTrafoMatrixInfo");
    std::unique_ptr<KDNCatiaProperties> pProperties =
        AdditionalChildProperties(spIProductOnChild, Entry.usName, Entry.usPartNumber);

    CATUnicodeString usRelationType;
    // An existing relation of the same part decides the type: "multi" or "single" like the
    // sibling's. Without one the session setting chooses between "newMulti" and "newSingle".
    // Additional children do not count as siblings of each other, so two new instances of a part
    // that is not yet below the parent both get the same "new" type.
    if (bHasSibling) {
      usRelationType = bSiblingMulti ? "multi" : "single";
    } else {
      unsigned char bMultiAllowed = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue(PDMSESSION_BOOLATTR_MULTIQUANTITYRELATIONALLOWED,
                                                                    &bMultiAllowed, FALSE),
                   "KDNPdmSessionUtil::GetPdmSessionBooleanAttrValue");
      usRelationType = bMultiAllowed ? "newMulti" : "newSingle";
    }
    // Ownership passes to the record list only after this has succeeded. Both pointers are then
    // released here and freed later by FreeSubPartRecordData; releasing them earlier would leak
    // them on a failure.
    KDN_CHECK_HR(pAdditionalChildren->AppendAdditionalChild(spIPdmNodeOnChildPart, pTrafo.get(), usRelationType,
                                                            Entry.usName, RelInstanceInfo, pProperties.get()),
                 "pAdditionalChildren->AppendAdditionalChild");
    (void)pTrafo.release();
    (void)pProperties.release();
    KDN_TRACE_LINE("Append ", usRelationType, " relation for instance ", Entry.usName,
                   " of child with part number ", Entry.usPartNumber);
  }

  // The relations the replaced instances had.
  if (pReplacedRelations && !Replaced.empty()) {
    KDNSchema* pSchema = NULL;
    KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
    KDN_CHECK_ASSERT(pSchema != NULL);
    const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
    for (const ReplacedRelation& Old : Replaced)
      KDN_CHECK_HR(AppendMissingRelation(spIPsnNodeOnParent, Old.spIPdmRelNode, Old.usName, pSchema, bUseMultishape,
                                         pReplacedRelations),
                   "AppendMissingRelation");
  }

  KDN_CHECK_ASSERT(pDialogObjectContainer != NULL);
  // The list is also stored when it is empty, that is, when the comparison ran and found no
  // additional child.
  KDN_CHECK_HR(pDialogObjectContainer->SetAdditionalChildrenList(pAdditionalChildren),
               "pDialogObjectContainer->SetAdditionalChildrenList");
  KDN_RETURN_OK;
}
