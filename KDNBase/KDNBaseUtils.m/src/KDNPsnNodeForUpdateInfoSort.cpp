// The update collector: the collected nodes sorted into writable, read-only
// and new ones, the processing order of a node table, and the special
// update information of the run.

#include <algorithm>
#include <vector>

#include "CATIProduct.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnNodeForUpdateInfoLinkFrame.h"
#include "KDNUpdateRegistryMarks.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Inserts a string value, replacing one under the same key.
HRESULT PnusInsertText(CATHashTabKDNHashTableStringValue* pHt, const CATUnicodeString& usKey,
                       const CATUnicodeString& usText)
{
  // Every insert hands over a newly created value object together with the same two flags as
  // PnusInsertNode, so the text tables and the node tables treat a repeated key alike.
  return KDNHashTableUtil::Insert(new KDNHashTableStringValue(usKey, usText), pHt, TRUE, FALSE);
}

// Node counterpart of PnusInsertText. The value is built from the node as it is at the time of the
// call, so the index has to be set on the node before this is called, as the sorting loop does.
HRESULT PnusInsertNode(CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt, const CATUnicodeString& usKey,
                       const KDNPsnNodeForUpdate& Node)
{
  return KDNHashTableUtil::Insert(new KDNHashTablePsnNodeForUpdateValue(usKey, Node), pHt, TRUE, FALSE);
}

}  // namespace

// Delivers pointers into the table instead of copies. They stay usable only as long as the table
// keeps its values; a caller that wants to change nodes or outlive the table uses GetSortedList.
// The indexes need not be dense, since they serve as sort keys and not as positions.
void KDNPsnNodeForUpdateInfo::GetSortedNodes(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                                             std::vector<const KDNPsnNodeForUpdate*>* pSortedNodes)
{
  pSortedNodes->clear();
  // One walk in the table's order; of two nodes with one index the one met
  // later stays (as a table keyed by the index would keep it).
  std::vector<std::pair<int, const KDNPsnNodeForUpdate*>> Nodes;
  Nodes.reserve(static_cast<size_t>(PsnNodesForUpdateHt.Size()));
  int iPosition = 0;
  // Next moves iPosition forward itself and ends the walk with a null pointer, so an empty table
  // simply leaves the vector empty.
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = PsnNodesForUpdateHt.Next(iPosition))
    Nodes.emplace_back(pValue->GetValue().GetIndex(), &pValue->GetValue());
  // The sort has to be stable: nodes with one index must keep the order in which the walk met
  // them, because the loop below picks the last of such a group.
  std::stable_sort(Nodes.begin(), Nodes.end(),
                   [](const auto& iA, const auto& iB) { return iA.first < iB.first; });
  pSortedNodes->reserve(Nodes.size());
  for (size_t i = 0; i < Nodes.size(); i++) {
    // Skips a node whose right neighbour has the same index. Walked as (3,a), (1,b), (3,c), the
    // sorted sequence is b, a, c; a is skipped because c follows with 3 as well, and the result is
    // b, c.
    if (i + 1 < Nodes.size() && Nodes[i + 1].first == Nodes[i].first) continue;
    pSortedNodes->push_back(Nodes[i].second);
  }
}

// Copying variant of GetSortedNodes. The order and the handling of equal indexes come from there;
// the list gets its own nodes, so the caller may renumber them without touching the table.
HRESULT KDNPsnNodeForUpdateInfo::GetSortedList(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                                               CATListValKDNPsnNodeForUpdate* pSortedPsnNodesForUpdate)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::GetSortedList");
  KDN_CHECK_ASSERT(pSortedPsnNodesForUpdate != NULL);
  pSortedPsnNodesForUpdate->RemoveAll();
  std::vector<const KDNPsnNodeForUpdate*> Sorted;
  GetSortedNodes(PsnNodesForUpdateHt, &Sorted);
  for (const KDNPsnNodeForUpdate* pNode : Sorted) pSortedPsnNodesForUpdate->Append(*pNode);
  KDN_RETURN_OK;
}

// Sorts the collected nodes into the three output tables in index order and numbers them anew
// within each table. The tables use different keys: the file name for writable nodes, the PDM key
// for read-only ones and the full path for new ones. The node tables and the visualization-mode
// list are required, while the three info tables and the owner flag may be null. A node counts as
// new when no PDM file node is found for it.
HRESULT KDNPsnNodeForUpdateInfo::GetPsnNodeUpdateInformation(
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pWritablePsnNodes,
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pReadOnlyPsnNodes,
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pNewPsnNodes, CATListValCATBaseUnknown_var* pCatPartInstanceNodesInVisMode,
    CATHashTabKDNHashTableStringValue* pWritablePsnNodesInfoHt, CATHashTabKDNHashTableStringValue* pReadOnlyPsnNodesInfoHt,
    CATHashTabKDNHashTableStringValue* pNewPsnNodesInfoHt, unsigned char* pbWritableNodesCreatedByOtherUser)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::GetPsnNodeUpdateInformation");
  KDN_CHECK_ASSERT(pWritablePsnNodes != NULL);
  KDN_CHECK_ASSERT(pReadOnlyPsnNodes != NULL);
  KDN_CHECK_ASSERT(pNewPsnNodes != NULL);
  KDN_CHECK_ASSERT(pCatPartInstanceNodesInVisMode != NULL);

  // The outputs are emptied before anything is collected, so entries of an earlier run cannot mix
  // with this one. A failure to empty a table goes to the trace and does not stop the run.
  CATHashTabKDNHashTableValue* const NodeTables[3] = {pWritablePsnNodes, pReadOnlyPsnNodes, pNewPsnNodes};
  for (CATHashTabKDNHashTableValue* pHt : NodeTables) {
    const HRESULT hr = KDNHashTableUtil::RemoveAll(pHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
    KDNErrorUtil::ForgetError(hr);
  }
  pCatPartInstanceNodesInVisMode->RemoveAll();
  CATHashTabKDNHashTableStringValue* const InfoTables[3] = {pWritablePsnNodesInfoHt, pReadOnlyPsnNodesInfoHt,
                                                            pNewPsnNodesInfoHt};
  for (CATHashTabKDNHashTableStringValue* pHt : InfoTables) {
    // A caller that does not want the display texts passes null for that table; the inserts
    // further down test for null in the same way.
    if (!pHt) continue;
    const HRESULT hr = KDNHashTableUtil::RemoveAll(pHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
    KDNErrorUtil::ForgetError(hr);
  }

  // Session values, read once.
  CATUnicodeString usPrevent;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("PreventOverwritingFilesOfOtherUsers", &usPrevent, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNPdmSessionUtil::GetPdmSessionStringAttribute(PreventOverwritingFilesOfOtherUsers) ", usPrevent);
  }
  // Evaluated before hr is used again for the login query. A failed read of the setting, or
  // another value than "true", switches the owner check off.
  const bool bOwnerCheck = SUCCEEDED(hr) && usPrevent == "true";
  CATUnicodeString usUser;
  hr = KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL, TRUE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetSessionLoginInformation");
    KDNErrorUtil::ForgetError(hr);
    // Without a login name the user stays empty. With the owner check on, any file with a
    // non-empty creator then counts as created by someone else.
    usUser.Reset();
  }
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");

  // The list holds copies: the collected nodes themselves stay as they are.
  CATListValKDNPsnNodeForUpdate Sorted;
  KDN_CHECK_HR(GetSortedList(m_PsnNodesForUpdateHt, &Sorted), "KDNPsnNodeForUpdateInfo::GetSortedList");
  const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
  const unsigned char bUseArchives = KDNPdmSessionUtil::UseRVQArchives();
  // With m_bLogPdmUpdFileInfoInPerfLog set, a debug trace level of -1 is enough to write the lines
  // even when the trace is off; without it the trace itself must be on.
  const bool bTraceLines = m_bLogPdmUpdFileInfoInPerfLog
                               ? (KDNDebugUtil::IsTraceOn() || KDNDebugUtil::GetDebugTraceLevel() == -1)
                               : KDNDebugUtil::IsTraceOn() != 0;
  // Each table has its own counter. For the sorted sequence writable, new, writable the nodes get
  // W=1, N=1, W=2, so the collecting order survives inside each table while the indexes of
  // different tables overlap.
  int R = 0, W = 0, N = 0;
  unsigned char bCreatedByOtherUser = FALSE;
  const int n = Sorted.Size();
  if (bTraceLines && n > 0) KDNDebugUtil::WriteLine("sorted PSN nodes for update:");
  for (int i = 1; i <= n; i++) {
    // A reference into the local list: SetIndex below changes this copy, and the copy is what goes
    // into the output table.
    KDNPsnNodeForUpdate& Node = Sorted[i];
    CATIProduct_var spIProductOnReference;
    // A missing reference node is no error here. The code below tests the handle for null wherever
    // it needs the product.
    hr = Node.GetReferenceNode(&spIProductOnReference);
    KDNErrorUtil::ForgetError(hr);
    KDNIPdmNode_var spIPdmNodeOnFile;
    CATBoolean bNoEditAllowed = FALSE, bHasMultishapeInstances = FALSE;
    // The result is kept because it decides the branch: both success and a non-null file node are
    // needed for an existing node. The two flags are used only in that branch.
    const HRESULT hrFile = Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile, &bNoEditAllowed,
                                                                 &bHasMultishapeInstances);
    const bool bExisting = SUCCEEDED(hrFile) && !!spIPdmNodeOnFile;
    if (!bExisting) KDNErrorUtil::ForgetError(hrFile);
    if (bTraceLines)
      KDNDebugUtil::WriteLine("(", i, "/", n, ") PSN:", KDNTraceUtil::GetNodeString(spIProductOnReference),
                              " -> PDM:", KDNTraceUtil::GetNodeString(spIPdmNodeOnFile), " ('",
                              bExisting ? spIPdmNodeOnFile->GetPdmKey() : CATUnicodeString("-"), "')");
    CATUnicodeString usPath, usDocFileName;
    // The result is judged later, since the kinds of node differ in their need for a path. A
    // writable node cannot do without it, a new one is left out of its table, and a read-only one
    // is keyed by its PDM key and does not need it.
    const HRESULT hrPath = Node.GetDocumentFileInformation(&usPath, NULL);

    if (bExisting) {
      // ---- archive roots: their children become the archive's content ----
      if (bUseArchives && !KDNFileUtil::FileHasExtension(usPath, "CATDrawing") &&
          !KDNFileUtil::FileHasExtension(usPath, "catalog") && !KDNFileUtil::FileHasExtension(usPath, "CATProcess") &&
          !!spIProductOnReference) {
        // Drawings, catalogs and processes are not asked about archives, and neither is a node
        // without a reference product. For a root, each child below ends in one of three ways: it
        // is accepted, it is marked as content of this archive, or it stops the whole run with a
        // message.
        unsigned char bIsArchiveRoot = FALSE;
        CATUnicodeString usArchive;
        KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spIProductOnReference, &bIsArchiveRoot, &usArchive),
                     "g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot");
        if (bIsArchiveRoot) {
          // The returned list belongs to the caller. It is copied and deleted at once, so the
          // returns inside the child loop cannot leak it; a null list counts as no children.
          CATListValCATBaseUnknown_var* pChildren = spIProductOnReference->GetAllChildren("CATIProduct");
          CATListValCATBaseUnknown_var Children;
          if (pChildren) {
            Children = *pChildren;
            delete pChildren;
          }
          for (int c = 1; c <= Children.Size(); c++) {
            const CATIProduct_var spIProductOnChild(Children[c]);
            if (!spIProductOnChild) continue;
            unsigned char bIsContent = TRUE;
            CATUnicodeString usChildArchive;
            // A child whose archive state cannot be read is passed over and does not stop the
            // update.
            hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spIProductOnChild, &bIsContent, &usChildArchive);
            if (FAILED(hr)) {
              KDNErrorUtil::ForgetError(hr);
              continue;
            }
            // Take a root of archive A. A content child that names A is already right, one with an
            // empty archive name is marked with A, and one that names B ends the run with a
            // message about B and the child's file.
            if (bIsContent && usChildArchive == usArchive) continue;
            if (bIsContent && usChildArchive.GetLengthInChar() == 0) {
              KDN_CHECK_HR(m_pMarks->SetArchiveContent(spIProductOnChild, usArchive), "SetArchiveContent");
              continue;
            }
            if (bIsContent) {
              CATUnicodeString usChildPath, usChildFileName;
              KDN_CHECK_HR(KDNArchiveUtil::GetProductFullPathAndType(spIProductOnChild, &usChildPath),
                           "KDNArchiveUtil::GetProductFullPathAndType");
              KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usChildPath, &usChildFileName),
                           "KDNFileUtil::GetFileNameFromPathString");
              KDN_RETURN_ERROR(KDNMessageUtil::RvqArchiveContentUsedInStructure(usChildArchive, usChildFileName));
            }
            // From here on the child is not archive content. What counts now is whether it already
            // has PDM nodes of its own.
            const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
            KDN_CHECK_VAR(spIPsnNodeOnChild);
            const KDNILinkToKdn_var spILinkToKdnOnChild(spIProductOnChild);
            KDN_CHECK_VAR(spILinkToKdnOnChild);
            CATBoolean bExist = FALSE;
            KDN_CHECK_HR(spILinkToKdnOnChild->CorrespondingPdmNodesExist(&bExist, NULL, NULL, NULL),
                         "spILinkToKdnOnChild->CorrespondingPdmNodesExist");
            // A child unknown to PDM can still become content of the archive, so it gets the mark.
            // One that already has PDM nodes leads to the message below, because it would be used
            // both as an object of its own and inside the archive.
            if (!bExist) {
              KDN_CHECK_HR(m_pMarks->SetArchiveContent(spIProductOnChild, usArchive), "SetArchiveContent");
              continue;
            }
            // The path output is required; the message names the plain
            // instance name the tree shows.
            CATUnicodeString usInstancePath, usInstanceName;
            KDN_CHECK_HR(spIPsnNodeOnChild->GetInstanceName(&usInstancePath, &usInstanceName, NULL, NULL),
                         "spIPsnNodeOnChild->GetInstanceName");
            KDN_RETURN_ERROR(KDNMessageUtil::PlmObjectUsedInRvqArchive(spIProductOnChild->GetPartNumber(),
                                                                       usInstanceName, usArchive));
          }
        }
      }
      // ---- read-only or writable ----
      const CATUnicodeString usKey = spIPdmNodeOnFile->GetPdmKey();
      // Multishape nodes also depend on the context they belong to. Only the first instance is
      // examined, and if the context or one of its two PDM objects is not found, the node is not
      // forced to read-only.
      bool bForcedReadOnly = false;
      if (bUseMultishape) {
        CATIProduct_var spIProductOnFirstInstance;
        hr = Node.GetFirstInstanceNode(&spIProductOnFirstInstance);
        KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && !!spIProductOnFirstInstance) {
          const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnFirstInstance);
          KDN_CHECK_VAR(spIPsnNodeOnInstance);
          if (spIPsnNodeOnInstance->IsMultishapeNode(CATUnicodeString())) {
            KDNIPsnNode_var spIPsnNodeOnContext;
            KDNIPdmObjNode_var spIPdmObjNodeOnContextPart, spIPdmObjNodeOnContextCad;
            hr = KDNPsnTreeUtil::GetMultishapeContext(spIPsnNodeOnInstance, &spIPsnNodeOnContext,
                                                      &spIPdmObjNodeOnContextPart, &spIPdmObjNodeOnContextCad);
            KDNErrorUtil::ForgetError(hr);
            if (SUCCEEDED(hr) && !!spIPdmObjNodeOnContextPart && !!spIPdmObjNodeOnContextCad) {
              // Both flags start as not editable and errors are forgotten, so a query that fails
              // without setting its flag makes the node read-only.
              unsigned char bPartEditable = FALSE, bCadEditable = FALSE;
              KDNErrorUtil::ForgetError(
                  KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmObjNodeOnContextPart, &bPartEditable, TRUE));
              KDNErrorUtil::ForgetError(
                  KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmObjNodeOnContextCad, &bCadEditable, TRUE));
              // Part and CAD object of the context must both be editable; one locked object is
              // enough to make the node read-only.
              bForcedReadOnly = !bPartEditable || !bCadEditable;
            }
          }
        }
      }
      // A ban on editing counts by itself only for a file without multishape instances. With
      // bNoEditAllowed and bHasMultishapeInstances both set, the node is still writable unless the
      // context check above forced it to read-only.
      if ((bNoEditAllowed && !bHasMultishapeInstances) || bForcedReadOnly) {
        Node.SetIndex(++R);
        KDN_CHECK_HR(PnusInsertNode(pReadOnlyPsnNodes, usKey, Node), "KDNHashTableUtil::Insert");
        if (pReadOnlyPsnNodesInfoHt)
          KDN_CHECK_HR(PnusInsertText(pReadOnlyPsnNodesInfoHt, usKey, Node.ToString(FALSE)), "KDNHashTableUtil::Insert");
      } else {
        Node.SetIndex(++W);
        // The path result from the top of the loop is checked at this point, because the table key
        // is derived from the path.
        KDN_CHECK_HR(hrPath, "GetDocumentFileInformation");
        KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usDocFileName),
                     "KDNFileUtil::GetFileNameFromPathString");
        KDN_TRACE("Key for hash table: usPsnNodeDocFileName:'", usDocFileName, "'");
        // The key has no folder part: two writable nodes with the same file name in different
        // folders share one entry, and the later one in the sorted order stays.
        KDN_CHECK_HR(PnusInsertNode(pWritablePsnNodes, usDocFileName, Node), "KDNHashTableUtil::Insert");
        if (pWritablePsnNodesInfoHt)
          KDN_CHECK_HR(PnusInsertText(pWritablePsnNodesInfoHt, usDocFileName, Node.ToString(FALSE)),
                       "KDNHashTableUtil::Insert");
        if (bOwnerCheck) {
          CATUnicodeString usCreatedBy;
          // A creator attribute that cannot be read does not raise the flag; the node is treated
          // as if it had no foreign owner.
          hr = spIPdmNodeOnFile->GetKdnInfoAttr("KdnFileCreatedBy", &usCreatedBy, FALSE, NULL, TRUE);
          if (FAILED(hr)) {
            KDNErrorUtil::ForgetError(hr);
          } else if (!(usCreatedBy == usUser)) {
            KDN_TRACE("usFileCreatedBy:'", usCreatedBy, "', usCurrentlyLoggedInUser:'", usUser,
                      "' -> not equal, trying case-insensitivity");
            usCreatedBy.ToLower();
            // This lowers the user name for the rest of the loop too. Later nodes may therefore
            // fail the first, exact comparison, but they reach this second one with both sides in
            // lower case, so the outcome is the same.
            usUser.ToLower();
            if (!(usCreatedBy == usUser)) {
              KDN_TRACE("usFileCreatedBy:'", usCreatedBy, "' != usCurrentlyLoggedInUser:'", usUser, "'");
              // One such file is enough for the whole run. The flag informs the caller and does
              // not move the node to another table.
              bCreatedByOtherUser = TRUE;
            }
          }
        }
      }
    } else {
      // The number is taken before it is known whether the node is entered. If the second of three
      // new nodes is ignored, the table holds the indexes 1 and 3; GetSortedNodes copes with such
      // gaps.
      Node.SetIndex(++N);
      bool bDropped = false;
      // The ignore mark is looked up through the reference product, so a node without one cannot
      // be dropped here.
      if (!!spIProductOnReference) {
        unsigned char bIgnore = FALSE;
        KDN_CHECK_HR(g_KDNLoadManager.GetIgnoreAtUpdateRef(spIProductOnReference, &bIgnore, FALSE, FALSE),
                     "g_KDNLoadManager.GetIgnoreAtUpdateRef");
        bDropped = bIgnore ? true : false;
      }
      if (!bDropped) {
        if (!!spIProductOnReference && bUseArchives) {
          unsigned char bIsContent = FALSE;
          CATUnicodeString usArchive;
          KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spIProductOnReference, &bIsContent, &usArchive),
                       "g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent");
          // A new node that is content of an archive may not be updated as a node of its own and
          // ends the run with a message, unless it is the root of an archive as well.
          if (bIsContent) {
            unsigned char bIsRoot = FALSE;
            CATUnicodeString usRootArchive;
            KDN_CHECK_HR(g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spIProductOnReference, &bIsRoot, &usRootArchive),
                         "g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot");
            if (!bIsRoot) {
              CATUnicodeString usFileName;
              KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName),
                           "KDNFileUtil::GetFileNameFromPathString");
              KDN_RETURN_ERROR(KDNMessageUtil::RvqArchiveContentUsedInStructure(usArchive, usFileName));
            }
          }
        }
        // Neither a failed nor an empty path ends the run. The node is just not entered, as the
        // path would be its key, and its design tables are still examined below.
        if (FAILED(hrPath)) {
          KDN_CHECK_HR_TRACE(hrPath, "GetDocumentFileInformation");
        } else if (usPath.GetLengthInChar() > 0) {
          KDN_CHECK_HR(PnusInsertNode(pNewPsnNodes, usPath, Node), "KDNHashTableUtil::Insert");
          if (pNewPsnNodesInfoHt) {
            // The text for a new node is the file name of its reference, whereas the other two
            // info tables hold the node's ToString. The placeholder stands in when there is no
            // reference product.
            CATUnicodeString usReferenceFileName("<reference node not found>");
            if (!!spIProductOnReference)
              KDN_CHECK_HR(KDNFileUtil::GetFileName(spIProductOnReference, &usReferenceFileName),
                           "KDNFileUtil::GetFileName");
            KDN_CHECK_HR(PnusInsertText(pNewPsnNodesInfoHt, usPath, usReferenceFileName), "KDNHashTableUtil::Insert");
          }
        }
      }
      // An ignored node is left out completely, its design tables included.
      if (bDropped) continue;
    }

    // ---- design tables that may not be edited ----
    if (!bUseDesignTables) continue;
    CATListValCATBaseUnknown_var DesignTablePdmObjNodes;
    // Design tables are looked up for existing and new nodes alike; a failure skips those of this
    // node only.
    hr = Node.GetDesignTableInformation(NULL, &DesignTablePdmObjNodes, NULL, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    for (int d = 1; d <= DesignTablePdmObjNodes.Size(); d++) {
      const KDNIPdmObjNode_var spIPdmObjNodeOnDesignTable(DesignTablePdmObjNodes[d]);
      KDN_CHECK_VAR(spIPdmObjNodeOnDesignTable);
      unsigned char bEditable = FALSE;
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmObjNodeOnDesignTable, &bEditable, TRUE),
                   "KDNInfoUtil::PdmObjectIsEditAllowed");
      // Editable design tables need no entry. The others go into the read-only texts but not into
      // pReadOnlyPsnNodes, so the info table can hold more entries than the node table.
      if (bEditable) continue;
      CATUnicodeString usDescription;
      KDN_CHECK_HR(spIPdmObjNodeOnDesignTable->GetDescriptionString(&usDescription, FALSE),
                   "spIPdmObjNodeOnDesignTable->GetDescriptionString");
      const CATUnicodeString usKey = spIPdmObjNodeOnDesignTable->GetPdmKey();
      // The PDM key is the table key, so a design table without one is traced and left out. One
      // shared by several nodes has the same key each time and ends up as a single entry.
      if (usKey.GetLengthInChar() == 0) {
        KDN_TRACE("design table without PDM key: '", usDescription, "'");
        continue;
      }
      if (pReadOnlyPsnNodesInfoHt)
        KDN_CHECK_HR(PnusInsertText(pReadOnlyPsnNodesInfoHt, usKey, usDescription), "KDNHashTableUtil::Insert");
    }
  }

  *pCatPartInstanceNodesInVisMode = m_CatPartInstanceNodesInVisMode;
  if (pbWritableNodesCreatedByOtherUser) *pbWritableNodesCreatedByOtherUser = bCreatedByOtherUser;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = m_spIPdmUpdCtx;
  // Has to run after the sorting, since it judges the finished tables by their sizes. Its failure
  // goes to the trace, and the sorted result stays valid for the caller.
  hr = ProcessSpecialUpdateInfo(*pWritablePsnNodes, *pReadOnlyPsnNodes, *pNewPsnNodes, &spIPdmUpdCtx);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "ProcessSpecialUpdateInfo");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Records in the update context whether each instance of the writable nodes is a multishape node.
// The attribute is written only with the special permission, at least one writable node and no
// read-only or new ones. In all other cases it is not written at all, not even as "false".
HRESULT KDNPsnNodeForUpdateInfo::ProcessSpecialUpdateInfo(const CATHashTabKDNHashTablePsnNodeForUpdateValue& WritablePsnNodes,
                                                          const CATHashTabKDNHashTablePsnNodeForUpdateValue& ReadOnlyPsnNodes,
                                                          const CATHashTabKDNHashTablePsnNodeForUpdateValue& NewPsnNodes,
                                                          KDNIPdmUpdCtx_var* pspIPdmUpdCtx)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::ProcessSpecialUpdateInfo");
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  const KDNIPdmUpdCtx_var& spIPdmUpdCtx = *pspIPdmUpdCtx;
  KDN_CHECK_VAR(spIPdmUpdCtx);
  if (!KDNPdmSessionUtil::MultishapeSpecialPermissions() || WritablePsnNodes.Size() == 0 ||
      ReadOnlyPsnNodes.Size() > 0 || NewPsnNodes.Size() > 0)
    KDN_RETURN_OK;
  // Starts as true and can only fall to false, so a node with an empty instance list does not
  // change the answer.
  bool bAllMultishape = true;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = WritablePsnNodes.Next(iPosition)) {
    CATListValCATBaseUnknown_var Instances;
    KDN_CHECK_HR(pValue->GetValue().GetInstanceNodeList(&Instances), "GetInstanceNodeList");
    for (int i = 1; i <= Instances.Size(); i++) {
      const KDNIPsnNode_var spIPsnNodeOnCurrentInstance(Instances[i]);
      KDN_CHECK_VAR(spIPsnNodeOnCurrentInstance);
      if (!spIPsnNodeOnCurrentInstance->IsMultishapeNode(CATUnicodeString())) {
        KDN_TRACE("KDNPsnNodeForUpdateInfo::ProcessSpecialUpdateInfo -> '", KDNTraceUtil::GetNodeString(Instances[i]),
                  "' is not a multishape node.");
        bAllMultishape = false;
        // Leaves the instance loop only. The walk over the table goes on, but nothing there can
        // set the answer back to true.
        break;
      }
    }
  }
  // With two writable nodes whose instances are all multishape the value is "true"; a single
  // ordinary instance among them makes it "false". A failure to store it is traced and otherwise
  // ignored.
  const HRESULT hr = spIPdmUpdCtx->SetUpdInfoAttr("OnlyMultishapeNodesModified", bAllMultishape ? "true" : "false");
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}
