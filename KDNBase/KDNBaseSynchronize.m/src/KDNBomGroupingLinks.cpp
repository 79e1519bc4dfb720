// The linked documents of the grouping walk, the guard of its auxiliary-file
// marks, and the checks of BOM parts inside non-BOM structures.

#include "KDNBomGroupingLinks.h"

#include <string>
#include <string_view>

#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNCatiaAPI.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIGlobal.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageParameterTexts.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNWarning.h"

namespace KDNBomGrouping {

// Gathers the root products of the documents that a product and its held-back children link to,
// and stops an update when a BOM part inside a non-BOM structure was changed. Collecting works on
// state that lives across calls: the recorded part numbers and the set of documents already read
// keep a document's links from being read twice. The keys of the groups already present are taken
// over when the state is made, so the group list must not be null. The two checks keep no state;
// they share one gate on session settings and the root node, and report a finding as a failed
// result.
WalkState::WalkState(KDNIPdmUpdCtx_var iCtx, CATListValKDNBomPsnNodeGroup* iGroups,
                     CATListPtrKDNSynchronizePartState* iStates, CATHashTabKDNHashTableStringValue* iPartNumbers,
                     unsigned char* ipbBrokenLinkFound)
    : spIPdmUpdCtx(iCtx), pGroups(iGroups), pStates(iStates), pPartNumbers(iPartNumbers),
      pbBrokenLinkFound(ipbBrokenLinkFound) {
  for (int i = 1; i <= pGroups->Size(); i++) Keys.insert((*pGroups)[i].GetKey());
}

// The same document visited with other flags gives another key: path "P" with flags "ab" gives
// "P|ab", and null flags give "P|". A product without a reference document has no key; the call
// then fails and leaves *pusKey as it was.
HRESULT WalkState::VisitKey(const CATIProduct_var& spIProduct, const char* pcFlags, CATUnicodeString* pusKey) const {
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  if (!spIPsnNode) KDN_RETURN_FAIL;
  CATDocument* pDocument = NULL;
  HRESULT hr = spIPsnNode->GetReferenceDocumentPtr(&pDocument, FALSE);
  if (FAILED(hr) || !pDocument) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  // The document's path, "|" and the flags, made in one go.
  const CATUnicodeString usDocument = pDocument->StorageName();
  // A reference into usDocument, so that string has to outlive every use of Path.
  const std::u16string& Path = usDocument.GetUnits();
  const size_t iFlags = pcFlags ? std::char_traits<char>::length(pcFlags) : 0;
  std::u16string Key;
  Key.reserve(Path.size() + 1 + iFlags);
  Key.append(Path).push_back(u'|');
  // The step through unsigned char stops sign extension where char is signed: byte 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (size_t i = 0; i < iFlags; i++) Key.push_back(static_cast<char16_t>(static_cast<unsigned char>(pcFlags[i])));
  *pusKey = CATUnicodeString(std::u16string_view(Key));
  KDN_RETURN_OK;
}

// Telling the user is a side matter here: trouble with the message is traced and forgotten, and
// the result is OK on every path, so a cycle does not end the walk.
HRESULT WalkState::ReportLinkCycle(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNBomGrouping::ReportLinkCycle");
  const CATUnicodeString usProduct = KDNMessageParameterTexts::ProductText(spIProduct);
  KDN_TRACE("'", usProduct, "' links back to a document being grouped");
  // One message per product text. The text is recorded before the message is sent, so a failed
  // attempt is not repeated for the same product.
  if (!CyclesReported.insert(usProduct).second) KDN_RETURN_OK;
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  if (FAILED(hr) || !spIGlobal) {
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetGlobalInterface");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATError* pMessage = KDNMessageParameterTexts::NewMessage<KDNWarning>("KDNBomPsnNodeGroup.LinkedDocumentCycle",
                                                                         {usProduct});
  hr = spIGlobal->AddMessageToInfoListDialog(pMessage, TRUE);
  KDN_CHECK_HR_TRACE(hr, "spIGlobal->AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hr);
  // Gives up this function's own reference to the message, whether or not the dialog call
  // succeeded.
  if (pMessage) pMessage->Release();
  KDN_RETURN_OK;
}

// Only the exact text "true" counts as on; a missing setting or any other spelling, such as "TRUE"
// or "1", is off.
unsigned char SettingIsOn(const char* pcName) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcName, &usValue) && usValue == "true";
}

namespace {

// Records the part number as collected (an empty one too, which is found
// again only by the document it belongs to).
HRESULT RecordPartNumber(CATHashTabKDNHashTableStringValue* pPartNumbers, const CATUnicodeString& usPartNumber) {
  // The table is optional. Without it nothing is recorded and no number counts as seen, so
  // LinksRead alone prevents a second reading.
  if (!pPartNumbers) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTableStringValue(usPartNumber, usPartNumber), pPartNumbers, TRUE,
                                        FALSE),
               "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

// An empty number is never reported as seen, because different parts without a number would
// otherwise be taken for one. A failed lookup also counts as not seen.
unsigned char PartNumberSeen(CATHashTabKDNHashTableStringValue* pPartNumbers, const CATUnicodeString& usPartNumber) {
  if (!pPartNumbers || usPartNumber.IsNull()) return FALSE;
  KDNHashTableValue* pFound = NULL;
  const HRESULT hr = KDNHashTableUtil::Find(usPartNumber, pPartNumbers, &pFound, FALSE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && pFound != NULL;
}

// The links of one document: appends the root products of the linked
// CATParts and CATProducts that are in the session (opened when bMayOpen
// allows it for the link's type).
HRESULT AppendLinkedRoots(KDNCatiaAPI& CatiaApi, CATDocument* pDocument, unsigned char bFollowProductStructure,
                          unsigned char bOwnDocument, CATListValCATBaseUnknown_var* pLinked) {
  // Parallel lists: Types[i] describes the link whose target is Paths[i], which the size check
  // below confirms before they are indexed.
  CATListValCATUnicodeString Types, Paths;
  KDN_CHECK_HR(CatiaApi.GetAllPointedTypeAndPath(pDocument, &Types, &Paths), "KDNCatiaAPI::GetAllPointedTypeAndPath");
  KDN_CHECK_ASSERT(Types.Size() == Paths.Size());
  for (int i = 1; i <= Types.Size(); i++) {
    if (Types[i] == "DesignTable") continue;
    // A skipped link does not end the loop; the document's remaining links are still examined.
    if (Types[i] == "ProductStructure" && !bFollowProductStructure) continue;
    CATUnicodeString usExtension;
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(Paths[i], &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    if (usExtension != "CATPart" && usExtension != "CATProduct") continue;
    // Opening needs all three conditions. An import link of the product's own document may load
    // its target, while a "Contextual" link, or any link of a held-back child, yields a root only
    // if the target is already loaded.
    const unsigned char bOpen = bOwnDocument && Types[i] != "ProductStructure" && Types[i] != "Contextual";
    KDNIPsnNode_var spIPsnNodeOnRoot;
    const HRESULT hr = KDNDocUtil::GetPsnNodeFromPath(Paths[i], &spIPsnNodeOnRoot, bOpen);
    // A target that cannot be had is left out and its error forgotten, so one unloaded document
    // does not fail the collection. Two links to the same document append its root twice; nothing
    // here removes duplicates.
    if (FAILED(hr) || !spIPsnNodeOnRoot) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("Document ", Paths[i], " not loaded");
      continue;
    }
    const CATIProduct_var spProductOnLincedDocument(spIPsnNodeOnRoot);
    KDN_CHECK_VAR(spProductOnLincedDocument);
    pLinked->Append(spProductOnLincedDocument);
  }
  KDN_RETURN_OK;
}

// Turns a failed lookup into NULL with the error forgotten. Callers take NULL as "no links to
// read", not as a failure.
CATDocument* ReferenceDocument(const CATIProduct_var& spIProduct) {
  CATDocument* pDocument = NULL;
  const HRESULT hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProduct, &pDocument, TRUE, FALSE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? pDocument : NULL;
}

}  // namespace

// Works in two rounds, first the product's own document, then the held-back children, and filters
// the joint result. The product must not be null, as its part number is asked for at once. A
// product whose number was seen skips only its own round; its held-back children are still
// handled.
HRESULT WalkState::CollectLinkedDocuments(const CATIProduct_var& spIProduct,
                                          const CATListValCATBaseUnknown_var& HeldBack,
                                          CATListValCATBaseUnknown_var* pLinked) {
  KDN_DEBUG_SCOPE("KDNBomGrouping::CollectLinkedDocuments");
  KDNCatiaAPI CatiaApi;
  // Roots are gathered here and handed over at the end, so a failure leaves pLinked unchanged. The
  // part numbers and documents marked up to then stay marked.
  CATListValCATBaseUnknown_var Linked;
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  if (!PartNumberSeen(pPartNumbers, usPartNumber)) {
    KDN_CHECK_HR(RecordPartNumber(pPartNumbers, usPartNumber), "RecordPartNumber");
    CATDocument* pDocument = ReferenceDocument(spIProduct);
    // The insert is test and mark in one: second is false when the document was read before. This
    // catches products with an empty part number and different numbers that share one document.
    if (pDocument && LinksRead.insert(pDocument).second)
      KDN_CHECK_HR(AppendLinkedRoots(CatiaApi, pDocument, SettingIsOn("UseProductStrucureMML"), TRUE, &Linked),
                   "AppendLinkedRoots");
  }
  for (int i = 1; i <= HeldBack.Size(); i++) {
    const CATIProduct_var spIProductOnChild(HeldBack[i]);
    if (!spIProductOnChild) continue;
    const CATUnicodeString usChildPartNumber = spIProductOnChild->GetPartNumber();
    // Unlike the product itself, a child without a part number is passed over entirely, even if
    // its document was never read.
    if (usChildPartNumber.IsNull() || PartNumberSeen(pPartNumbers, usChildPartNumber)) continue;
    // Marked before the document is looked up, so a child whose document cannot be found is not
    // tried again under that number while a part number table is in use.
    KDN_CHECK_HR(RecordPartNumber(pPartNumbers, usChildPartNumber), "RecordPartNumber");
    CATDocument* pDocument = ReferenceDocument(spIProductOnChild);
    if (!pDocument || !LinksRead.insert(pDocument).second) continue;
    // For held-back children product structure links are followed whatever the setting says, but
    // nothing is opened for them.
    KDN_CHECK_HR(AppendLinkedRoots(CatiaApi, pDocument, TRUE, FALSE, &Linked), "AppendLinkedRoots");
  }
  if (KDNPdmSessionUtil::UseRVQArchives()) {
    // Runs from the end because RemovePosition moves later entries down. With three entries,
    // removing the second puts the third in its place, and that one has already been examined.
    for (int i = Linked.Size(); i >= 1; i--) {
      const CATIProduct_var spIProductOnLinked(Linked[i]);
      unsigned char bContent = FALSE, bRoot = FALSE;
      KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spIProductOnLinked, &bContent, NULL),
                   "g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent");
      if (!bContent) continue;
      KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spIProductOnLinked, &bRoot, NULL),
                   "g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot");
      // Archive content that is not itself an archive root is dropped; roots and files outside
      // archives stay.
      if (!bRoot) Linked.RemovePosition(i);
    }
  }
  pLinked->Append(Linked);
  KDN_RETURN_OK;
}

namespace {

// The checks concern a BOM part below a non-BOM root, so all three conditions must hold; with a
// BOM root they are skipped.
unsigned char ChecksApply(unsigned char bRootLevelNodeIsBom) {
  return KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::AllowBomInNonBomStructure() &&
         !bRootLevelNodeIsBom;
}

// A failed query counts as not modified, so it does not by itself block the update.
unsigned char IsModified(const KDNIPsnNode_var& spIPsnNode) {
  CATBoolean bDirty = FALSE;
  const HRESULT hr = spIPsnNode->DocumentIsDirty(&bDirty);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && bDirty;
}

}  // namespace

// Collects the PDM file objects of the modified held-back parts, then asks in one expansion which
// PDM parts they are attached to. Any part found blocks the update. If updating BOM parts is
// allowed there is nothing to forbid and the list is not looked at.
HRESULT CheckModifiedAuxCatParts(const CATListValCATBaseUnknown_var& HeldBack, unsigned char bRootLevelNodeIsBom) {
  KDN_DEBUG_SCOPE("KDNBomGrouping::CheckModifiedAuxCatParts");
  if (!ChecksApply(bRootLevelNodeIsBom) || KDNPdmSessionUtil::BomInNonBomAllowUpdateOfBom()) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var ModifiedFiles;
  for (int i = 1; i <= HeldBack.Size(); i++) {
    const CATIProduct_var spIProductOnMainCATPartChild(HeldBack[i]);
    KDN_CHECK_VAR(spIProductOnMainCATPartChild);
    unsigned char bIgnore = FALSE;
    HRESULT hr = g_KDNLoadManager.GetIgnoreAtUpdateInst(spIProductOnMainCATPartChild, &bIgnore);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetIgnoreAtUpdateInst");
      KDNErrorUtil::ForgetError(hr);
      // If the mark cannot be read the part is treated as not ignored, so it is still checked.
      bIgnore = FALSE;
    }
    if (bIgnore) continue;
    const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnMainCATPartChild);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    if (!IsModified(spIPsnNodeOnChild)) continue;
    const KDNILinkToKdn_var spILinkToKdnOnChild(spIProductOnMainCATPartChild);
    KDN_CHECK_VAR(spILinkToKdnOnChild);
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdnOnChild->CorrespondingPdmNodesExist(&bExist, NULL, NULL, &spIPdmObjNodeOnFile),
                 "spILinkToKdnOnChild->CorrespondingPdmNodesExist");
    // A modified file with no PDM file object has nothing to expand from and cannot cause the
    // error.
    if (!!spIPdmObjNodeOnFile) ModifiedFiles.Append(spIPdmObjNodeOnFile);
  }
  if (ModifiedFiles.Size() == 0) KDN_RETURN_OK;
  CATUnicodeString usAttachRelationClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usAttachRelationClass),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pAttachRelation = NULL;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usAttachRelationClass, &pAttachRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pAttachRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pAttachRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var Relations, Parts;
  // A failed question leaves the parts unknown: the update must not go on
  // as if none were attached.
  KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnMultipleNodes(ModifiedFiles, ExpandInfo, &Relations, &Parts, NULL, TRUE,
                                                            "", FALSE),
               "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  if (Parts.Size() == 0) KDN_RETURN_OK;
  // One attached part is enough to refuse the update; the message names the first, even if several
  // were found.
  const KDNIPdmObjNode_var spPdmNodeOnExpandedNode(Parts[1]);
  KDN_CHECK_VAR(spPdmNodeOnExpandedNode);
  KDN_RETURN_ERROR(KDNMessageUtil::NodeInBomChangedNoUpdateError(spPdmNodeOnExpandedNode));
}

// Checks the BOM child itself, then the nodes below it, and stops at the first finding. Permission
// to update BOM parts lifts only the modification checks; an added or missing child instance is
// refused either way.
HRESULT CheckBomChildChanges(const CATIProduct_var& spIProductOnBomChild, unsigned char bRootLevelNodeIsBom) {
  KDN_DEBUG_SCOPE("KDNBomGrouping::CheckBomChildChanges");
  if (!ChecksApply(bRootLevelNodeIsBom)) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNodeOnDirectBomChild(spIProductOnBomChild);
  KDN_CHECK_VAR(spIPsnNodeOnDirectBomChild);
  const unsigned char bUpdateOfBomAllowed = KDNPdmSessionUtil::BomInNonBomAllowUpdateOfBom();
  if (!bUpdateOfBomAllowed && IsModified(spIPsnNodeOnDirectBomChild))
    KDN_RETURN_ERROR(KDNMessageUtil::NodeInBomChangedNoUpdateError(spIProductOnBomChild));
  CATListValCATUnicodeString Added, Missing;
  KDN_CHECK_HR(spIPsnNodeOnDirectBomChild->CheckCurrentChildInstanceInfoLists(&Added, &Missing, TRUE, NULL),
               "spIPsnNodeOnDirectBomChild->CheckCurrentChildInstanceInfoLists");
  if (Added.Size() > 0 || Missing.Size() > 0)
    KDN_RETURN_ERROR(KDNMessageUtil::NodeInBomChangedStructureError(spIProductOnBomChild));
  CATListValCATBaseUnknown_var Below;
  if (CATListValCATBaseUnknown_var* pBelow = spIProductOnBomChild->GetAllChildren("CATIProduct")) {
    // The list is copied and deleted at once, so the early returns in the loop below cannot leak
    // it. A null list leaves Below empty and the loop does not run.
    Below = *pBelow;
    delete pBelow;
  }
  for (int i = 1; i <= Below.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(Below[i]);
    if (!spIPsnNodeOnChild) continue;
    // Stays TRUE for a node without the link interface. With the interface it follows whether a
    // PDM part was found, since a node without one gives FALSE.
    unsigned char bCompare = TRUE;
    const KDNILinkToKdn_var spILinkToKdnOnChild(Below[i]);
    if (!!spILinkToKdnOnChild) {
      CATBoolean bExist = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart;
      KDN_CHECK_HR(spILinkToKdnOnChild->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnPart, NULL),
                   "spILinkToKdnOnChild->CorrespondingPdmNodesExist");
      bCompare = !!spIPdmObjNodeOnPart;
    }
    CATListValCATUnicodeString AddedBelow, MissingBelow;
    KDN_CHECK_HR(spIPsnNodeOnChild->CheckCurrentChildInstanceInfoLists(&AddedBelow, &MissingBelow, bCompare, NULL),
                 "spIPsnNodeOnChild->CheckCurrentChildInstanceInfoLists");
    // Structure is tested before modification here, the reverse of the child above, so a lower
    // node with both changes is reported for its structure.
    if (AddedBelow.Size() > 0 || MissingBelow.Size() > 0)
      KDN_RETURN_ERROR(KDNMessageUtil::NodeInBomChangedStructureError(CATIProduct_var(Below[i])));
    if (!bUpdateOfBomAllowed && IsModified(spIPsnNodeOnChild))
      KDN_RETURN_ERROR(KDNMessageUtil::NodeInBomChangedNoUpdateError(CATIProduct_var(Below[i])));
  }
  KDN_RETURN_OK;
}

}  // namespace KDNBomGrouping
