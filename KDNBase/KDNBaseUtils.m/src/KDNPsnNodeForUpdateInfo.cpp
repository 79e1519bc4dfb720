// The update collector: its record, the reference-node entry and the
// documents linked to the collected products.

#include "KDNPsnNodeForUpdateInfo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATGetRealPath.h"
#include "CATI3DGeoVisu.h"
#include "CATIProduct.h"
#include "CATInit.h"
#include "CATIPrtContainer.h"
#include "KDNBomType.h"
#include "KDNCatiaAPI.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageParameterTexts.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdateInfoLinkFrame.h"
#include "KDNUpdateRegistryMarks.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTraceUtil.h"

namespace {

// Whether the schema setting exists with a value equal to iValue.
bool PnuiSettingIs(const char* iName, const char* iValue)
{
  // An absent setting gives false whatever iValue is, so each feature asked for through this
  // helper stays off until the schema names it.
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(iName, &usValue) && usValue.Compare(iValue) != 0;
}

}  // namespace

// ---- the registry marks of a collection (KDNUpdateRegistryMarks) ----

bool KDNUpdateRegistryMarks::Recorded(Kind iKind, const CATIProduct_var& spIProduct) const
{
  // A linear search by kind and product. Both callers add a mark only after this returned false,
  // so m_Marks holds at most one entry per kind and product, and that entry describes the state
  // before the collection's first write.
  for (const Mark& m : m_Marks)
    if (m.kind == iKind && m.spIProduct == spIProduct) return true;
  return false;
}

// Auxiliary-file marks live in their own list of guards instead of m_Marks, because each guard
// restores its own product when it is destroyed without Keep().
HRESULT KDNUpdateRegistryMarks::SetAuxFile(const CATIProduct_var& spIProduct)
{
  KDN_DEBUG_SCOPE("KDNUpdateRegistryMarks::SetAuxFile");
  // A product met again keeps its guard, which holds what was there first.
  auto It = std::find_if(m_AuxFileMarks.begin(), m_AuxFileMarks.end(),
                         [&](const KDNAuxFileMarkGuard& Mark) { return Mark.Product() == spIProduct; });
  if (It == m_AuxFileMarks.end()) {
    m_AuxFileMarks.emplace_back(spIProduct);
    // The search ended at end(), which is no usable position after the insertion, so the iterator
    // is taken again on the guard just appended.
    It = m_AuxFileMarks.end() - 1;
  }
  KDN_CHECK_HR(It->Set(TRUE), "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  KDN_RETURN_OK;
}

// The mark is recorded before the load manager is written, so a write that fails halfway is still
// covered by Undo(). A second call for the same product changes the value but adds no second mark.
HRESULT KDNUpdateRegistryMarks::SetWasBomNode(const CATIProduct_var& spIProduct, unsigned char bWasBomNode)
{
  KDN_DEBUG_SCOPE("KDNUpdateRegistryMarks::SetWasBomNode");
  // Written only where nothing was set: undone by removing the entry.
  if (!Recorded(WAS_BOM_NODE, spIProduct)) m_Marks.push_back(Mark{WAS_BOM_NODE, spIProduct, FALSE, CATUnicodeString()});
  KDN_CHECK_HR(g_KDNLoadManager.Set2DCatProdChildWasBomNode(spIProduct, bWasBomNode),
               "g_KDNLoadManager.Set2DCatProdChildWasBomNode");
  KDN_RETURN_OK;
}

// Saves the old flag and archive name on the first call for a product, then sets the flag to TRUE
// with the given name. Undo() writes the saved pair back. Later calls skip the reading, since by
// then the load manager would return this collection's own value as the old one.
HRESULT KDNUpdateRegistryMarks::SetArchiveContent(const CATIProduct_var& spIProduct,
                                                        const CATUnicodeString& usArchiveFileName)
{
  KDN_DEBUG_SCOPE("KDNUpdateRegistryMarks::SetArchiveContent");
  if (!Recorded(ARCHIVE_CONTENT, spIProduct)) {
    Mark m{ARCHIVE_CONTENT, spIProduct, FALSE, CATUnicodeString()};
    const HRESULT hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spIProduct, &m.bOldValue, &m.usOldText);
    // A failed read is taken as "was no archive content". The out parameters may have been touched
    // by the failed call, so both are reset before they are stored as the old state.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      m.bOldValue = FALSE;
      m.usOldText.Reset();
    }
    m_Marks.push_back(m);
  }
  KDN_CHECK_HR(g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(spIProduct, TRUE, usArchiveFileName),
               "g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent");
  KDN_RETURN_OK;
}

// Only the first call saves the previous product. If X was set before and this is called with Y
// and then Z, Undo() goes back to X, not to Y. Whether there was a product at all is kept
// separately in m_bHad2DCatProduct.
void KDNUpdateRegistryMarks::Set2DCatProduct(const CATIProduct_var& spIProduct)
{
  if (!m_b2DCatProductSet) {
    m_b2DCatProductSet = true;
    CATIProduct_var spOld;
    const HRESULT hr = KDNGlobVarsUtil::Get2DCatProduct(&spOld);
    KDNErrorUtil::ForgetError(hr);
    m_bHad2DCatProduct = SUCCEEDED(hr);
    m_spOld2DCatProduct = spOld;
  }
  KDNGlobVarsUtil::Set2DCatProduct(spIProduct);
}

// Puts the session's registries back as they were before the collection. It carries on after a
// failing step, which is traced and forgotten, so one entry that can't be restored doesn't keep
// the others from being restored.
void KDNUpdateRegistryMarks::Undo()
{
  if (IsEmpty()) return;
  KDN_DEBUG_SCOPE("KDNUpdateRegistryMarks::Undo");
  // Newest first, so that the marks are taken back in the opposite order to the one in which they
  // were made.
  for (auto it = m_Marks.rbegin(); it != m_Marks.rend(); ++it) {
    HRESULT hr = S_OK;
    switch (it->kind) {
      case WAS_BOM_NODE:
        hr = g_KDNLoadManager.Unset2DCatProdChildWasBomNode(it->spIProduct);
        break;
      case ARCHIVE_CONTENT:
        hr = g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(it->spIProduct, it->bOldValue, it->usOldText);
        break;
    }
    KDN_CHECK_HR_TRACE(hr, "undoing a registry mark of the update collection");
    KDNErrorUtil::ForgetError(hr);
  }
  // Each guard puts back what it found, the last one first.
  while (!m_AuxFileMarks.empty()) m_AuxFileMarks.pop_back();
  // When no product could be read at the first call, an empty handler is written back instead of
  // the saved one.
  if (m_b2DCatProductSet) KDNGlobVarsUtil::Set2DCatProduct(m_bHad2DCatProduct ? m_spOld2DCatProduct : CATIProduct_var());
  // Keep() here just empties the record: the guards are already gone and the old values are
  // written, so a second Undo() has nothing left to repeat.
  Keep();
}

// Makes the marks permanent by forgetting how to undo them. The guards must be told to keep before
// the list is cleared, because destroying a guard that wasn't told restores the old mark.
void KDNUpdateRegistryMarks::Keep()
{
  for (KDNAuxFileMarkGuard& Mark : m_AuxFileMarks) Mark.Keep();
  m_AuxFileMarks.clear();
  m_Marks.clear();
  m_b2DCatProductSet = false;
  m_bHad2DCatProduct = false;
  m_spOld2DCatProduct = NULL_var;
}

// ---- the collector ----

KDNPsnNodeForUpdateInfo::KDNPsnNodeForUpdateInfo(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_PsnNodesForUpdateHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                            KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_iPsnNodeCount(0),
      m_bLogPdmUpdFileInfoInPerfLog(PnuiSettingIs("LogPdmUpdFileInfoInPerfLog", "true") ? TRUE : FALSE),
      m_pMarks(new KDNUpdateRegistryMarks())
{
}

// Failures can't be returned from a destructor, so the one from emptying the table is traced and
// then forgotten.
KDNPsnNodeForUpdateInfo::~KDNPsnNodeForUpdateInfo()
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::~KDNPsnNodeForUpdateInfo");
  // The marks not kept or taken are undone by their record, before the
  // nodes go.
  m_pMarks.reset();
  const HRESULT hr = KDNHashTableUtil::RemoveAll(&m_PsnNodesForUpdateHt, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  KDNErrorUtil::ForgetError(hr);
}

// To be called once the collected update is to stand. Without it, or without TakeRegistryMarks(),
// the destructor takes the marks back.
void KDNPsnNodeForUpdateInfo::KeepRegistryMarks() { m_pMarks->Keep(); }

// Hands the undo record to the caller, who from then on decides between Keep() and Undo();
// destroying this collector no longer affects those marks. A new empty record is put in place at
// once, because the other methods use m_pMarks without testing it for null.
std::unique_ptr<KDNUpdateRegistryMarks> KDNPsnNodeForUpdateInfo::TakeRegistryMarks()
{
  std::unique_ptr<KDNUpdateRegistryMarks> pTaken = std::move(m_pMarks);
  m_pMarks.reset(new KDNUpdateRegistryMarks());
  return pTaken;
}

// Tells whether collecting again would give the same result. Registry marks still held count
// against it, since they changed session state that a second run would read. Keep or take the
// marks only after asking, because both empty the record this looks at.
bool KDNPsnNodeForUpdateInfo::CollectionIsRepeatable() const
{
  return !m_bNotRepeatable && m_pMarks->IsEmpty();
}

// Stores Node under its file name, which is the key of the table and must stand for one document.
// With "A.CATPart" stored from folder x, a node from folder x replaces it, while a node from
// folder y ends in the duplicate-name error. With bCheckOnly set, only this comparison is made and
// the table stays as it is.
HRESULT KDNPsnNodeForUpdateInfo::InsertNode(const CATUnicodeString& usKey, const KDNPsnNodeForUpdate& Node,
                                            unsigned char bCheckOnly)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::InsertNode");
  KDNHashTableValue* pFound = NULL;
  if (SUCCEEDED(KDNHashTableUtil::Find(usKey, &m_PsnNodesForUpdateHt, &pFound, FALSE)) && pFound != NULL) {
    // The same document met again replaces its node; another document of
    // the same name could never be saved beside it.
    const KDNHashTablePsnNodeForUpdateValue* pStored = dynamic_cast<KDNHashTablePsnNodeForUpdateValue*>(pFound);
    CATUnicodeString usStoredPath, usNewPath;
    // If the entry has another value class, the stored path stays empty. An empty path on either
    // side means there is nothing to compare, and the new node is accepted.
    if (pStored) pStored->GetValue().GetDocumentFileInformation(&usStoredPath, NULL);
    Node.GetDocumentFileInformation(&usNewPath, NULL);
    if (usStoredPath.GetLengthInChar() > 0 && usNewPath.GetLengthInChar() > 0 && !(usStoredPath == usNewPath)) {
      KDN_TRACE_LINE("KDNPsnNodeForUpdateInfo::InsertNode -> '", usKey, "': '", usStoredPath, "' and '", usNewPath,
                     "' !");
      CATError* pError = KDNMessageParameterTexts::PlainMessage<KDNError>(
          "KDNPsnNodeForUpdateInfo::InsertNode", "KDNPsnNodeForUpdateInfo.DuplicateFileNameInUpdate",
          {usKey, usStoredPath, usNewPath});
      if (pError == NULL) KDN_CHECK_ASSERT(pError != NULL);
      KDN_RETURN_ERROR(pError);
    }
  }
  // AddPsnNodeToList stops here with a probe node: it wants the name conflict detected but keeps
  // the node already stored, along with its instances.
  if (bCheckOnly) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTablePsnNodeForUpdateValue(usKey, Node), &m_PsnNodesForUpdateHt,
                                        TRUE, FALSE),
               "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

// Collects what must be updated for one reference product. A restricted root ends the work early;
// otherwise the descendants and, if configured, the linked documents are gathered, CGR nodes are
// filtered, and the rest goes to AddPsnNodesToList. The root is judged last, because that call can
// mark the assemblies above a changed instance as modified, and the root can be one of them.
HRESULT KDNPsnNodeForUpdateInfo::GetUpdateInformationAboutPsnRefNode(const CATIProduct_var& iRefProduct,
                                                                     unsigned char bRemoveCgrNodes,
                                                                     unsigned char bWithChildren)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::GetUpdateInformationAboutPsnRefNode");
  KDN_CHECK_VAR(iRefProduct);
  // Only a reference product is an entry; an instance is refused before
  // anything is read.
  if (iRefProduct->IsReference() != S_OK)
    return KDNErrorUtil::AssertionFailedReturn("IsReference == S_OK", __FILE__, __LINE__);

  // The order of this array is used by the trace text below: index 0 is the standard part, index 1
  // the template file.
  const KDNRestrictedAccessNodeType Kinds[2] = {KDN_RESTRICTED_ACCESS_STANDARD_PART,
                                                KDN_RESTRICTED_ACCESS_TEMPLATE_FILE};
  for (int k = 0; k < 2; k++) {
    unsigned char bRestricted = FALSE, bUpdatePossible = TRUE;
    KDN_CHECK_HR(KDNPsnTreeUtil::IsRestrictedAccessNode(iRefProduct, Kinds[k], &bRestricted, &bUpdatePossible),
                 "KDNPsnTreeUtil::IsRestrictedAccessNode");
    if (bRestricted && !bUpdatePossible) {
      KDN_TRACE_LINE("update not possible because the root node ", KDNTraceUtil::GetNodeString(iRefProduct),
                     k == 0 ? " is a standard part node." : " is a template file node.");
      // A refused root is no error: the caller gets OK and nothing is collected. The result is
      // flagged as not repeatable.
      m_bNotRepeatable = true;
      KDN_RETURN_OK;
    }
  }

  const KDNIPsnNode_var spIPsnNodeOnRoot(iRefProduct);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  unsigned char bOnlyDirectChildren = FALSE;
  // With this flag set on the root, its descendants are not listed here at all, even if
  // bWithChildren is set. Documents linked to the root itself can still be added below.
  KDN_CHECK_HR(g_KDNLoadManager.GetProcessOnlyDirectChildNodes(iRefProduct, &bOnlyDirectChildren),
               "g_KDNLoadManager.GetProcessOnlyDirectChildNodes");

  CATListValCATBaseUnknown_var Descendants;
  if (bWithChildren && !bOnlyDirectChildren)
    KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&Descendants, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE),
                 "spIPsnNodeOnRoot->GetAllChildren");

  if (PnuiSettingIs("UpdateLinkedFiles", "true")) {
    const int iMedium = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
    // Both tables are shared by the calls for the root and for each descendant. A document whose
    // links were already walked for one of them, known by its part number, is therefore not walked
    // again for another.
    CATHashTabKDNHashTableStringValue AlreadyHandledHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare, iMedium);
    CATHashTabKDNHashTableStringValue ProductStructurePathsHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                              iMedium);
    // Declared after the tables, so the emptiers are destroyed before them on whichever way the
    // block is left.
    const KDNHashTableEmptier AlreadyHandledEmptier(AlreadyHandledHt);
    const KDNHashTableEmptier PathsEmptier(ProductStructurePathsHt);
    CATListValCATBaseUnknown_var Linked;
    const unsigned char bUseArchives = KDNPdmSessionUtil::UseRVQArchives();
    unsigned char bRootIsArchiveRoot = FALSE;
    if (bUseArchives) {
      CATUnicodeString usArchive;
      KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(iRefProduct, &bRootIsArchiveRoot, &usArchive),
                   "g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot");
    }
    // Links are not followed below an archive root. Its descendants are only marked as archive
    // content, and for a root of this kind no linked document is added.
    if (bRootIsArchiveRoot) {
      CATListValCATBaseUnknown_var RootDescendants;
      KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&RootDescendants, TRUE, FALSE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                    FALSE),
                   "spIPsnNodeOnRoot->GetAllChildren");
      KDN_CHECK_HR(MarkArchiveContent(RootDescendants), "MarkArchiveContent");
    } else {
      KDN_CHECK_HR(GetAllCatiaLinks(iRefProduct, &Linked, &AlreadyHandledHt, &ProductStructurePathsHt),
                   "GetAllCatiaLinks");
      // These lists count from 1, so the loop runs up to and including Size().
      for (int i = 1; i <= Descendants.Size(); i++) {
        const CATIProduct_var spIProductOnChild(Descendants[i]);
        unsigned char bIsArchiveRoot = FALSE;
        if (bUseArchives) {
          CATUnicodeString usArchive;
          KDN_CHECK_VAR(spIProductOnChild);
          KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spIProductOnChild, &bIsArchiveRoot, &usArchive),
                       "g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot");
        }
        // The same rule as for the root, applied to one child: its descendants are marked and its
        // links are left alone, while the other children are still walked.
        if (bIsArchiveRoot) {
          const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
          KDN_CHECK_VAR(spIPsnNodeOnChild);
          CATListValCATBaseUnknown_var ChildDescendants;
          KDN_CHECK_HR(spIPsnNodeOnChild->GetAllChildren(&ChildDescendants, TRUE, FALSE, KDN_BOM_TYPE_ALL, FALSE,
                                                         FALSE, FALSE),
                       "spIPsnNodeOnChild->GetAllChildren");
          KDN_CHECK_HR(MarkArchiveContent(ChildDescendants), "MarkArchiveContent");
        } else {
          KDN_CHECK_HR(GetAllCatiaLinks(spIProductOnChild, &Linked, &AlreadyHandledHt, &ProductStructurePathsHt),
                       "GetAllCatiaLinks");
        }
      }
      // This has to wait until the loop above is done. An archive root met late in the loop can
      // mark a document that an earlier child had already brought in as a link. A product whose
      // state can't be read is kept.
      if (bUseArchives) {
        // One pass that keeps the order of the rest.
        CATListValCATBaseUnknown_var Kept;
        for (int i = 1; i <= Linked.Size(); i++) {
          unsigned char bIsContent = FALSE;
          CATUnicodeString usArchive;
          const HRESULT hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(CATIProduct_var(Linked[i]), &bIsContent,
                                                                              &usArchive);
          KDNErrorUtil::ForgetError(hr);
          if (!(SUCCEEDED(hr) && bIsContent)) Kept.Append(Linked[i]);
        }
        Linked = Kept;
      }
      // A document may now be listed twice, as a descendant and as a link. That is harmless to the
      // result, because AddPsnNodesToList keeps one status per file name and AddPsnNodeToList adds
      // further instances to the node already stored.
      Descendants.Append(Linked);
    }
  }

  // CGR nodes: one pass over the list.
  CATListValCATBaseUnknown_var Collected;
  for (int i = 1; i <= Descendants.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(Descendants[i]);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
    if (usType == usCGR) {
      if (bRemoveCgrNodes) {
        KDN_TRACE("removing CGR node '", KDNTraceUtil::GetNodeString(Descendants[i]), "' on position ",
                  Collected.Size() + 1, ".");
        // The position in the trace is the one the node would have taken in Collected. For part,
        // CGR, part, the CGR node is reported at position 2, and the second part then takes that
        // position.
        continue;
      }
      KDN_TRACE("not removing CGR node '", KDNTraceUtil::GetNodeString(Descendants[i]), "' on position ",
                Collected.Size() + 1, ".");
    }
    Collected.Append(Descendants[i]);
  }

  unsigned char bSetParentsDirty = FALSE, bCheckEditAllowed = FALSE;
  // Decides whether the assemblies above a changed instance are marked as modified too. The second
  // form also sets bCheckEditAllowed, which ends the climb at the first assembly that may not be
  // edited. Without the setting no parent is touched.
  if (PnuiSettingIs("AlwaysUpdatePathToRoot", "true")) {
    bSetParentsDirty = TRUE;
  } else if (PnuiSettingIs("AlwaysUpdatePathToRoot", "OnlyWriteable")) {
    bSetParentsDirty = TRUE;
    bCheckEditAllowed = TRUE;
  }
  KDN_CHECK_HR(AddPsnNodesToList(Collected, bSetParentsDirty, bCheckEditAllowed), "AddPsnNodesToList");

  CATBoolean bIsDirty = FALSE, bSyncIsNecessary = FALSE;
  unsigned int uiSyncReasons = 0;
  // Asked only after AddPsnNodesToList. Read earlier, the status would miss a root that was marked
  // modified because of one of its children.
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetUpdateStatus(&bIsDirty, &bSyncIsNecessary, &uiSyncReasons),
               "spIPsnNodeOnRoot->GetUpdateStatus");
  if (bSyncIsNecessary)
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(iRefProduct), "': sync is necessary ('",
              KDNTraceUtil::GetSyncReasonString(static_cast<KDNSyncReason>(uiSyncReasons)), "')");
  if (!bIsDirty && !bSyncIsNecessary) {
    // A later entry may still mark this document modified.
    CATUnicodeString usUnchanged;
    // The name is remembered so that SetParentsDirtyUntilNextDirtyParent can recognise the
    // document if it is marked later. If there is no name, a flag makes any such later marking
    // count as a possible hit.
    const HRESULT hrName = KDNFileUtil::GetReferenceFileName(iRefProduct, &usUnchanged);
    KDNErrorUtil::ForgetError(hrName);
    if (SUCCEEDED(hrName) && usUnchanged.GetLengthInChar() > 0)
      m_UnchangedFileNames.insert(usUnchanged);
    else
      m_bUnchangedWithoutReferenceName = true;
    KDN_RETURN_OK;
  }

  // Nodes are numbered from 1 in the order they are created. The number is used up even if the
  // insertion below fails.
  KDNPsnNodeForUpdate Node(m_spIPdmUpdCtx, ++m_iPsnNodeCount);
  KDN_CHECK_HR(Node.SetReferenceNode(iRefProduct), "SetReferenceNode");
  KDN_CHECK_ASSERT(iRefProduct->GetPartNumber().GetLengthInChar() > 0);
  CATUnicodeString usKey;
  // AddPsnNodeToList builds its key with the same function, so a document reached both as a root
  // and as an instance meets its own entry.
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(iRefProduct, &usKey), "KDNFileUtil::GetReferenceFileName");
  KDN_CHECK_HR(InsertNode(usKey, Node), "InsertNode");
  KDN_RETURN_OK;
}

// Marks those products as archive content for which no PDM node exists. The archive name is left
// empty, and the marks go through m_pMarks so that they can be undone.
HRESULT KDNPsnNodeForUpdateInfo::MarkArchiveContent(const CATListValCATBaseUnknown_var& Descendants)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::MarkArchiveContent");
  for (int i = 1; i <= Descendants.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(Descendants[i]);
    KDN_CHECK_VAR(spIPsnNode);
    const CATIProduct_var spIProduct(Descendants[i]);
    unsigned char bIsContent = FALSE;
    CATUnicodeString usArchive;
    const HRESULT hrContent = g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spIProduct, &bIsContent, &usArchive);
    KDNErrorUtil::ForgetError(hrContent);
    // A product already marked is passed over, so its archive name isn't overwritten with the
    // empty one. If the query fails, the product is treated as unmarked and checked like the
    // others.
    if (SUCCEEDED(hrContent) && bIsContent) continue;
    const KDNILinkToKdn_var spILinkToKdn(Descendants[i]);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExist = FALSE;
    KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, NULL, NULL),
                 "spILinkToKdn->CorrespondingPdmNodesExist");
    if (!bExist) KDN_CHECK_HR(m_pMarks->SetArchiveContent(spIProduct, ""), "SetArchiveContent");
  }
  KDN_RETURN_OK;
}

// The documents linked to iProduct's reference, depth first in link order:
// each linked product comes directly before those linked through it. An
// explicit stack instead of recursion, one frame per document being walked:
// a long chain of links costs no call stack, and the products are appended
// once, to one list.
HRESULT KDNPsnNodeForUpdateInfo::GetAllCatiaLinks(const CATIProduct_var& iProduct,
                                                  CATListValCATBaseUnknown_var* pReferencedProducts,
                                                  CATHashTabKDNHashTableStringValue* pAlreadyHandledNodesHt,
                                                  CATHashTabKDNHashTableStringValue* pProductStructureLinkPathsHt)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::GetAllCatiaLinks");
  KDN_CHECK_VAR(iProduct);
  KDN_CHECK_ASSERT(pReferencedProducts != NULL);
  KDN_CHECK_ASSERT(pAlreadyHandledNodesHt != NULL);
  KDN_CHECK_ASSERT(pProductStructureLinkPathsHt != NULL);
  KDNCatiaAPI CatiaAPI;
  const unsigned char bProductStructure = PnuiSettingIs("UseProductStrucureMML", "true") ? TRUE : FALSE;
  // The products are gathered here and reach the caller's list in one step at the end. The two
  // hash tables, in contrast, are changed while the walk is going on.
  CATListValCATBaseUnknown_var Result;
  std::vector<KDNPsnNodeForUpdateInfoLinkFrame> Stack;
  {
    KDNPsnNodeForUpdateInfoLinkFrame First;
    unsigned char bFollowed = FALSE;
    KDN_CHECK_HR(EnterLinkedProduct(CatiaAPI, iProduct, &First, pAlreadyHandledNodesHt, &bFollowed),
                 "EnterLinkedProduct");
    // The start product is not part of the result, only the documents reached from it. If it has
    // no reference or was handled before, the stack stays empty and nothing is appended.
    if (bFollowed) Stack.push_back(std::move(First));
  }
  // The top frame gives its next link in each round. If A links to B and C, and B links to D, the
  // result is B, D, C: B's frame is pushed on top of A's and used up before A goes on with C.
  while (!Stack.empty()) {
    KDNPsnNodeForUpdateInfoLinkFrame& Top = Stack.back();
    if (Top.iNext > Top.Types.Size()) {
      Stack.pop_back();
      continue;
    }
    // Advanced before the link is looked at, so each "continue" below moves on to the next link
    // instead of meeting the same one again.
    const int i = Top.iNext++;
    // Type and path are copied out of the frame. The push at the end of the round can move the
    // frames in memory, after which Top must not be used.
    const CATUnicodeString usType = Top.Types[i];
    const CATUnicodeString usPath = Top.Paths[i];
    if (usType == "DesignTable") continue;
    if (usType == "ProductStructure" && !bProductStructure) continue;
    CATUnicodeString usExtension;
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usPath, &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    // Only parts and products are followed; links to other kinds of file end here.
    if (!(usExtension == usCATPART) && !(usExtension == usCATPRODUCT)) continue;
    const unsigned char bMayOpen = (usType == "ProductStructure" || usType == "Contextual") ? FALSE : TRUE;
    // Remembers the path as one that belongs to the product structure. This is reached only with
    // bProductStructure set, since such links are skipped above otherwise.
    if (usType == "ProductStructure")
      KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTableStringValue(usPath, usPath), pProductStructureLinkPathsHt,
                                            TRUE, FALSE),
                   "KDNHashTableUtil::Insert");
    KDNHashTableValue* pFound = NULL;
    // The same path met later through another type of link is skipped, as the structure link has
    // already dealt with it. This depends on the order: a link of the other type that comes before
    // the structure link is still followed.
    if (bMayOpen && SUCCEEDED(KDNHashTableUtil::Find(usPath, pProductStructureLinkPathsHt, &pFound, FALSE)) && pFound)
      continue;
    KDNIPsnNode_var spIPsnNodeOnLinkedRoot;
    const HRESULT hrLinked = KDNDocUtil::GetPsnNodeFromPath(usPath, &spIPsnNodeOnLinkedRoot, bMayOpen);
    // A document that can't be reached is no error for the update: it is traced and left out, and
    // the walk goes on.
    if (FAILED(hrLinked) || !spIPsnNodeOnLinkedRoot) {
      KDNErrorUtil::ForgetError(hrLinked);
      KDN_TRACE("Document ", usPath, " not loaded");
      continue;
    }
    const CATIProduct_var spProductOnLincedDocument(spIPsnNodeOnLinkedRoot);
    KDN_CHECK_VAR(spProductOnLincedDocument);
    pFound = NULL;
    // Tested before the append, so that a document whose links were already read isn't listed
    // again. EnterLinkedProduct repeats the test with the part number of the reference.
    if (SUCCEEDED(KDNHashTableUtil::Find(spProductOnLincedDocument->GetPartNumber(), pAlreadyHandledNodesHt, &pFound,
                                         FALSE)) &&
        pFound)
      continue;
    // Appended before its links are entered, which puts it ahead of the documents found through
    // it. It stays in the result even if it is not followed.
    Result.Append(spProductOnLincedDocument);
    KDNPsnNodeForUpdateInfoLinkFrame Next;
    unsigned char bFollowed = FALSE;
    KDN_CHECK_HR(EnterLinkedProduct(CatiaAPI, spProductOnLincedDocument, &Next, pAlreadyHandledNodesHt, &bFollowed),
                 "EnterLinkedProduct");
    if (bFollowed) Stack.push_back(std::move(Next));
  }
  pReferencedProducts->Append(Result);
  KDN_RETURN_OK;
}

// Prepares one document for the walk: finds its reference, registers it as handled, has its
// representation built if it is known to the PDM side, and reads its links into the frame. OK with
// *pbFollowed FALSE means there is nothing to walk: no reference, no part number, or already
// handled.
HRESULT KDNPsnNodeForUpdateInfo::EnterLinkedProduct(const KDNCatiaAPI& CatiaAPI, const CATIProduct_var& iProduct,
                                                    KDNPsnNodeForUpdateInfoLinkFrame* pFrame,
                                                    CATHashTabKDNHashTableStringValue* pAlreadyHandledNodesHt,
                                                    unsigned char* pbFollowed)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::EnterLinkedProduct");
  KDN_CHECK_VAR(iProduct);
  *pbFollowed = FALSE;
  CATIProduct_var spIProductOnReference;
  const HRESULT hrReference =
      KDNPsnTreeUtil::GetReferencePsnNode(iProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
  KDNErrorUtil::ForgetError(hrReference);
  if (FAILED(hrReference) || !spIProductOnReference) KDN_RETURN_OK;
  const CATUnicodeString usPartNumber = spIProductOnReference->GetPartNumber();
  if (usPartNumber.GetLengthInChar() == 0) KDN_RETURN_OK;
  KDNHashTableValue* pFound = NULL;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPartNumber, pAlreadyHandledNodesHt, &pFound, FALSE)) && pFound)
    KDN_RETURN_OK;
  // Registered before the links are read. If A links to B and B back to A, A is already known when
  // B's links are walked, and the cycle ends there.
  KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTableStringValue(usPartNumber, usPartNumber),
                                        pAlreadyHandledNodesHt, TRUE, FALSE),
               "KDNHashTableUtil::Insert");

  CATDocument* pDocumentOnReference = NULL;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnReference, &pDocumentOnReference, TRUE, FALSE),
               "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocumentOnReference != NULL);
  const CATUnicodeString usStorageName = pDocumentOnReference->StorageName();
  KDN_CHECK_ASSERT(usStorageName.GetLengthInChar() > 0);
  CATUnicodeString usRealPath, usFileName, usPdmFileObjInfo;
  CATGetRealPath(usStorageName, usRealPath);
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usRealPath, &usFileName),
               "KDNFileUtil::GetFileNameFromPathString");
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo), "KDNInfoUtil::GetPdmFileObjInfo");
  KDN_TRACE("FileName:' ", usFileName, "', usPdmFileObjInfo:'", usPdmFileObjInfo, "'");

  // A PDM-managed document needs its visualisation representation.
  KDNIPdmNode_var spIPdmNodeOnFile;
  // The session setting decides which key identifies the file: its own name, or the PDM object
  // information derived from that name. A failed lookup just means that the document isn't treated
  // as PDM-managed.
  const HRESULT hrFile =
      KDNPdmSessionUtil::IndependentNativeFileName()
          ? g_KDNLoadManager.GetPdmFileForFileName(NULL_var, usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT)
          : g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                     LINK_INFO_DEFAULT);
  KDNErrorUtil::ForgetError(hrFile);
  if (SUCCEEDED(hrFile) && !!spIPdmNodeOnFile) {
    CATBaseUnknown_var spToShow;
    // What can be displayed depends on the document: for a part it is the part feature inside its
    // container, for a product the product itself. With any other extension spToShow stays empty
    // and no representation is asked for.
    if (KDNFileUtil::FileHasExtension(usStorageName, usCATPART)) {
      const CATInit_var spInit(pDocumentOnReference);
      const CATIPrtContainer_var spPrtContainer(!spInit ? NULL : spInit->GetRootContainer("CATIPrtContainer"));
      if (!!spPrtContainer) spToShow = spPrtContainer->GetPart();
    } else if (KDNFileUtil::FileHasExtension(usStorageName, usCATPRODUCT)) {
      spToShow = iProduct;
    }
    const CATI3DGeoVisu_var spVisu(spToShow);
    // Called for its effect alone; the representation it returns is not used here.
    if (!!spVisu) spVisu->GiveRep();
  }

  KDN_CHECK_HR(CatiaAPI.GetAllPointedTypeAndPath(pDocumentOnReference, &pFrame->Types, &pFrame->Paths),
               "KDNCatiaAPI::GetAllPointedTypeAndPath");
  // Types and Paths are parallel lists: entry i of one describes entry i of the other. The walk
  // takes its bound from Types and reads both, so their sizes must agree.
  KDN_CHECK_ASSERT(pFrame->Types.Size() == pFrame->Paths.Size());
  // The first link has index 1. A document without links gives a frame that is already finished
  // and is removed in the next round.
  pFrame->iNext = 1;
  *pbFollowed = TRUE;
  KDN_RETURN_OK;
}
