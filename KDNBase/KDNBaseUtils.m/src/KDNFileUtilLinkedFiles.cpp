// Linked files of PDM file objects: the CATParts that loaded CATParts link to
// (model links, level after level), the documents a drawing shows, and the
// phase of the download decision that registers the linked CATParts in the
// load registry. Each level is one expansion request for all its start
// objects, and an expansion already made in the same load is reused.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilDownloadLocal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadMode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// How a message names a PDM node: its description, else its key.
CATUnicodeString LfNodeText(const KDNIPdmNode_var& spIPdmNode) {
  // A failed description call and an empty description both fall back to the key. A null node
  // yields an empty text, so the message builders can be called without a check of their own.
  CATUnicodeString usText;
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  if (!!spIPdmObjNode) {
    const HRESULT hr = spIPdmObjNode->GetNodeDescriptionString(&usText);
    KDNErrorUtil::ForgetError(hr);
    // The text is reset after a failure so that the length test below is sure to choose the key
    // over anything the failed call left behind.
    if (FAILED(hr)) usText = "";
  }
  if (usText.GetLengthInChar() == 0 && !!spIPdmNode) usText = spIPdmNode->GetPdmKey();
  return usText;
}

// Whether a failed call left no error of its own: what it looked for is
// missing from the PDM data.
bool LfNothingFiled(HRESULT hr) {
  // Only the presence of an error object matters here; the pointer is released again and the
  // caller still returns the HRESULT itself.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return true;
  pError->Release();
  return false;
}

// The CATIA part number the PDM holds for the part or file node; a node
// that holds none is named in the message of what it lacks.
HRESULT LfPartNumber(const KDNIPdmNode_var& spIPdmNode, unsigned char bPart, CATUnicodeString* pusPartNumber) {
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, pusPartNumber, 0, 1);
  // Success and failures that already carry an error go back unchanged, so a specific cause is not
  // overwritten. Only a failure without an error object gets the message built below.
  if (SUCCEEDED(hr) || !LfNothingFiled(hr)) return hr;
  const CATUnicodeString usEntry = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  KDN_RETURN_ERROR(bPart ? KDNMessageUtil::PartWithoutCatiaPartNumber(LfNodeText(spIPdmNode), usEntry)
                         : KDNMessageUtil::FileWithoutCatiaPartNumber(LfNodeText(spIPdmNode), usEntry));
}

// One expansion request of the relation for all start objects; the related
// objects are every object the answer holds.
HRESULT LfExpand(const CATListValCATBaseUnknown_var& StartObjects, const KDNExpDlgRelExpandInfo& ExpandInfo,
                 CATListValCATBaseUnknown_var* pRelated) {
  // The two NULL arguments are outputs this caller does not ask for; AddLinkedCatPartFiles makes
  // the same call itself because it passes a relation list as well.
  return KDNExpandUtil::ExpandRelationOnMultipleNodes(StartObjects, ExpandInfo, NULL, pRelated, NULL, 1, "", 0);
}

// The table of start objects of one expansion; its entries are deleted with
// it.
struct LfStartTable {
  CATHashTabKDNHashTableCatBaseUnknownValue Table;
  explicit LfStartTable(int iSize)
      : Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare, iSize) {}
  // Runs on each way out of GetLinkedFilesForFileObjects, including the early returns of the check
  // macros, so no exit there needs its own cleanup.
  ~LfStartTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  // A copy would share the entries, and both destructors would then delete them.
  LfStartTable(const LfStartTable&) = delete;
  LfStartTable& operator=(const LfStartTable&) = delete;
};

// The part on the left of a part-to-file relation of the file (null when the
// graph knows none). Of relations read in several actions only the newest
// count: an older one is what the server said before.
HRESULT LfRelatedPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile, const CATUnicodeString& usRelationType,
                      KDNIPdmNode_var* pspIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  *pspIPdmNodeOnPart = NULL_var;
  CATListValCATBaseUnknown_var Relations, Parts;
  const HRESULT hr = spIPdmObjNodeOnFile->GetLeftNodes(usRelationType, &Relations, &Parts,
                                                       MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                       CATListValCATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetLeftNodes");
  // No part is a success with a null result, so callers have to test the returned node and not
  // just the HRESULT.
  if (Parts.Size() == 0) KDN_RETURN_OK;
  // CATIA lists count from 1. If several parts come back, the first one is used and the others are
  // ignored.
  KDNIPdmNode_var spIPdmNodeOnPart = Parts[1];
  KDN_CHECK_VAR(spIPdmNodeOnPart);
  *pspIPdmNodeOnPart = spIPdmNodeOnPart;
  KDN_RETURN_OK;
}

}  // namespace

// Fills the table with configuration id as key and start node as value. Versions of one object
// share that id, which lets RemoveSamePdmNodesOfDifferentVersion recognise a start object again
// under another PDM key. The first node that fails a check ends the loop, and entries made before
// it stay in the table.
HRESULT KDNFileUtil::PdmNodeListToHt(const CATListValCATBaseUnknown_var& Nodes,
                                     CATHashTabKDNHashTableCatBaseUnknownValue* pTable) {
  KDN_DEBUG_SCOPE("KDNFileUtil::PdmNodeListToHt");
  KDN_CHECK_ASSERT(pTable != NULL);
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode = Nodes[i];
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usConfigId;
    KDN_CHECK_HR(KDNInfoUtil::GetKdnConfigId(spIPdmNode, &usConfigId), "KDNInfoUtil::GetKdnConfigId");
    // An object without a configuration has no other versions to keep out
    // (the table takes no empty key); the start objects after it still do.
    if (usConfigId.GetLengthInChar() == 0) continue;
    KDN_CHECK_HR(KDNHtUtil::SetValue(usConfigId, spIPdmNode, pTable, 1), "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

// Drops from the list each entry whose configuration id belongs to a start object. Example: the
// start file has key K1 and configuration C. A result with key K1 and configuration C is the file
// itself and goes with a trace only; a result with key K2 and configuration C is another version
// and goes with a warning to the user. An entry with configuration D stays.
HRESULT KDNFileUtil::RemoveSamePdmNodesOfDifferentVersion(const CATHashTabKDNHashTableCatBaseUnknownValue& StartObjects,
                                                          CATListValCATBaseUnknown_var* pPdmNodeList) {
  KDN_DEBUG_SCOPE("KDNFileUtil::RemoveSamePdmNodesOfDifferentVersion");
  KDN_CHECK_ASSERT(pPdmNodeList != NULL);
  // Runs from the end because RemovePosition moves the later entries down; counting upwards would
  // skip the entry after each removed one.
  for (int i = pPdmNodeList->Size(); i >= 1; i--) {
    KDNIPdmNode_var spIPdmNodeOnLinkedCad = (*pPdmNodeList)[i];
    KDN_CHECK_VAR(spIPdmNodeOnLinkedCad);
    CATUnicodeString usConfigId;
    KDN_CHECK_HR(KDNInfoUtil::GetKdnConfigId(spIPdmNodeOnLinkedCad, &usConfigId), "KDNInfoUtil::GetKdnConfigId");
    CATBaseUnknown_var spStart;
    // An empty id is never looked up, matching PdmNodeListToHt, which stores none. It counts as
    // not found and the entry stays in the list.
    const HRESULT hrFind = usConfigId.GetLengthInChar() > 0 ? KDNHtUtil::GetValue(StartObjects, usConfigId, &spStart)
                                                            : E_FAIL;
    // Not finding the id is the normal case for a linked file, so the error of the lookup is
    // discarded rather than left for a later caller to see.
    KDNErrorUtil::ForgetError(hrFind);
    if (FAILED(hrFind)) continue;
    KDNIPdmNode_var spIPdmNodeOnStart = spStart;
    const CATUnicodeString usStartLabel = KDNTraceUtil::GetNodeString(spStart);
    const CATUnicodeString usEntryLabel = KDNTraceUtil::GetNodeString(spIPdmNodeOnLinkedCad);
    KDN_TRACE("'", usStartLabel, "' already exists in the original list, not adding the linked file '", usEntryLabel,
              "'");
    // A start entry that cannot be read as a PDM node is treated like a different version: the
    // keys cannot be compared, so the user is warned.
    if (!spIPdmNodeOnStart || spIPdmNodeOnStart->GetPdmKey() != spIPdmNodeOnLinkedCad->GetPdmKey()) {
      CATError* pWarning =
          KDNMessageUtil::RemovedLinkedFileInDifferentVersion(usStartLabel, usEntryLabel, KDN_MESSAGE_TYPE_WARNING);
      const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      // A warning that cannot be shown does not stop the removal; the entry is taken out below
      // either way.
      KDNErrorUtil::ForgetError(hr);
    }
    pPdmNodeList->RemovePosition(i);
  }
  KDN_RETURN_OK;
}

// Expands one relation for all start objects and filters the answer in two steps: versions of the
// start objects go first, then, on request, everything that is not the latest version. The work is
// done on a local list that is appended at the end, so a failure after the initial clearing leaves
// the output empty. StartObjects and the output must be different lists, since the output is
// cleared before the start objects are read.
HRESULT KDNFileUtil::GetLinkedFilesForFileObjects(const CATListValCATBaseUnknown_var& StartObjects,
                                                  const CATUnicodeString& usRelationType, unsigned char bLeftToRight,
                                                  CATListValCATBaseUnknown_var* pRelatedCatiaFileNodes,
                                                  unsigned char bLatestVersionsOnly, KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLinkedFilesForFileObjects");
  KDN_CHECK_ASSERT(pRelatedCatiaFileNodes != NULL);
  pRelatedCatiaFileNodes->RemoveAll();

  CATUnicodeString usExpandValue;
  // Of the three expand values only the current one is used; it selects the schema relation for
  // the request. The explicit version check further down still runs on the answer.
  if (bLatestVersionsOnly) {
    CATUnicodeString usAsSaved, usCurrent, usReleased;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCadStructureExpandValues(&usAsSaved, &usCurrent, &usReleased),
                 "KDNPdmSessionUtil::GetCadStructureExpandValues");
    usExpandValue = usCurrent;
  }
  KDNSchemaRelation* pRelation = NULL;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationType, &pRelation, usExpandValue),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);

  KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  LfStartTable Start(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  HRESULT hr = PdmNodeListToHt(StartObjects, &Start.Table);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::PdmNodeListToHt");
  // A start table that could not be filled completely is tolerated. The expansion goes on, and the
  // version filter then recognises only the start objects entered before the failure.
  KDNErrorUtil::ForgetError(hr);

  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, bLeftToRight, 0, 0, 0, 0, 0, 0);
  CATListValCATBaseUnknown_var Result;
  // Reuse needs both a pointer and a context behind it. Without either, the request is made
  // directly and nothing is stored.
  if (pspILoadCtx && !!*pspILoadCtx) {
    KDN_TRACE("(*pspILoadCtx):'", (*pspILoadCtx)->ToString(), "'");
    CATBoolean bIsInExpansionSet = FALSE;
    // The lookup goes by start objects, relation type and direction, and must use the same
    // arguments as AddToExpansionSet below, or a stored answer would not be found again.
    hr = (*pspILoadCtx)->IsInExpansionSet(StartObjects, usRelationType, bLeftToRight ? TRUE : FALSE, "", "", FALSE,
                                          &bIsInExpansionSet, &Result, NULL);
    KDN_CHECK_HR_TRACE(hr, "spILoadCtx->IsInExpansionSet");
    // A failed lookup is handled like a miss: it costs one more expansion but does not fail the
    // load.
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bIsInExpansionSet) {
      KDN_TRACE("bIsInExpansionSet");
    } else {
      KDN_TRACE("!bIsInExpansionSet");
      // Clears whatever the lookup may have put into the list, so that the expansion starts from
      // an empty one.
      Result.RemoveAll();
      KDN_CHECK_HR(LfExpand(StartObjects, ExpandInfo, &Result),
                   "KDNExpandUtil::ExpandRelationOnMultipleNodes");
      // The answer is stored before either filter has run. A reused answer is therefore as
      // unfiltered as a new one, and both filters below have to run in both cases. A failure to
      // store only loses the reuse.
      hr = (*pspILoadCtx)->AddToExpansionSet(StartObjects, usRelationType, bLeftToRight ? TRUE : FALSE, "", "", FALSE,
                                             Result, CATListValCATBaseUnknown_var());
      KDN_CHECK_HR_TRACE(hr, "spILoadCtx->AddToExpansionSet");
      KDNErrorUtil::ForgetError(hr);
    }
  } else {
    KDN_CHECK_HR(LfExpand(StartObjects, ExpandInfo, &Result),
                 "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  }

  hr = RemoveSamePdmNodesOfDifferentVersion(Start.Table, &Result);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::RemoveSamePdmNodesOfDifferentVersion");
  // The version filter is best effort: if it stops midway, the entries it has not reached stay in
  // the result. The latest-version check below is strict and fails the whole call.
  KDNErrorUtil::ForgetError(hr);

  if (bLatestVersionsOnly) {
    // Counts down for the same reason as the removal loop above: positions after a removed entry
    // shift.
    for (int i = Result.Size(); i >= 1; i--) {
      KDNIPdmNode_var spIPdmNode = Result[i];
      KDN_CHECK_VAR(spIPdmNode);
      unsigned char bIsLatestVersion = 1;
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNode, &bIsLatestVersion),
                   "KDNInfoUtil::PdmObjectIsLatestVersion");
      if (!bIsLatestVersion) Result.RemovePosition(i);
    }
  }
  pRelatedCatiaFileNodes->Append(Result);
  KDN_RETURN_OK;
}

// Collects the model links of the CATParts among the start objects, then calls itself for the next
// level if recursion is switched on. HandledKeys is shared by all levels and stops cycles. Example
// with distinct configurations: A links to B and B links to A. Level one handles A and returns B;
// level two handles B and returns A; A is already handled, so the descent ends. The result is B,
// A: a handled file is not expanded again but is still listed, so callers can meet start objects
// and repeated files.
HRESULT KDNFileUtil::GetLinkedFilesForCatPartObjects(const CATListValCATBaseUnknown_var& StartObjects,
                                                     CATListValCATBaseUnknown_var* pListOfPdmObjToOpen,
                                                     CATListValCATUnicodeString& HandledKeys,
                                                     KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLinkedFilesForCatPartObjects");
  KDN_CHECK_ASSERT(pListOfPdmObjToOpen != NULL);
  pListOfPdmObjToOpen->RemoveAll();

  CATListValCATBaseUnknown_var CatParts;
  for (int i = 1; i <= StartObjects.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode = StartObjects[i];
    KDN_CHECK_VAR(spIPdmObjNode);
    KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
    KDN_CHECK_VAR(spIPdmNode);
    // The key is noted before the class is tested and before anything is expanded, so a link back
    // to an object of this level is recognised one level further down.
    HandledKeys.Append(spIPdmNode->GetPdmKey());
    CATUnicodeString usClassName;
    KDN_CHECK_HR(spIPdmNode->GetClassName(&usClassName), "spIPdmNode->GetClassName");
    unsigned char bIsCatPart = 0;
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, usClassName, &bIsCatPart),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    // Other file classes are left out of the expansion only; where they came from a previous
    // level, they remain in that level's result.
    if (bIsCatPart) CatParts.Append(spIPdmObjNode);
  }
  // Nothing to expand is a success with an empty list, and one of the points where the recursion
  // ends.
  if (CatParts.Size() == 0) KDN_RETURN_OK;

  CATUnicodeString usRelationType;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_MODEL_LINK, &usRelationType),
               "KDNPdmSessionUtil::GetPdmRelationType");
  CATBoolean bLatestOnly = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetLoadWithLinksCurrent(&bLatestOnly), "KDNGlobVarsUtil::GetLoadWithLinksCurrent");
  // Direction 1 goes from left to right: the linking CATPart is the left side and the files it
  // links to are the right side.
  KDN_CHECK_HR(GetLinkedFilesForFileObjects(CatParts, usRelationType, 1, pListOfPdmObjToOpen, bLatestOnly ? 1 : 0,
                                            pspILoadCtx),
               "KDNFileUtil::GetLinkedFilesForFileObjects");

  CATBoolean bRecurse = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecurse), "KDNGlobVarsUtil::GetLoadWithLinksRecurse");
  if (!bRecurse) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var NextLevel;
  for (int i = 1; i <= pListOfPdmObjToOpen->Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode = (*pListOfPdmObjToOpen)[i];
    KDN_CHECK_VAR(spIPdmObjNode);
    KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
    KDN_CHECK_VAR(spIPdmNode);
    // Locate returns 0 when the key is absent. Since each deeper level starts only from keys not
    // yet handled, a ring of links cannot keep the recursion going.
    if (HandledKeys.Locate(spIPdmNode->GetPdmKey()) > 0) {
      KDN_TRACE_LINE("recursion detected");
      continue;
    }
    NextLevel.Append(spIPdmObjNode);
  }
  if (NextLevel.Size() == 0) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var Deeper;
  // The deeper files need a list of their own, because the call clears its output first; passing
  // this level's list would lose the files already found.
  KDN_CHECK_HR(GetLinkedFilesForCatPartObjects(NextLevel, &Deeper, HandledKeys, pspILoadCtx),
               "KDNFileUtil::GetLinkedFilesForCatPartObjects");
  pListOfPdmObjToOpen->Append(Deeper);
  KDN_RETURN_OK;
}

// Returns the documents a drawing shows and, if bWithRelated is set, the files related to each of
// them. The documents come first as a block, followed by the related files in document order.
// Nothing removes duplicates, so a file related to two documents can appear twice.
HRESULT KDNFileUtil::GetLinkedFilesForDrawingObjects(const KDNIPdmNode_var& spIPdmNodeOnDrawing,
                                                     unsigned char bWithRelated,
                                                     CATListValCATBaseUnknown_var* pListOfPdmObjToOpen,
                                                     KDNILoadCtx_var* pspILoadCtx, KDNLoadMode LoadMode) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetLinkedFilesForDrawingObjects");
  KDN_CHECK_ASSERT(pListOfPdmObjToOpen != NULL);
  pListOfPdmObjToOpen->RemoveAll();
  CATUnicodeString usRelationType;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_TO_DRW, &usRelationType),
               "KDNPdmSessionUtil::GetPdmRelationType");
  CATListValCATBaseUnknown_var Drawing, Documents;
  Drawing.Append(spIPdmNodeOnDrawing);
  // Direction 0 goes from right to left, from the drawing to its documents. The latest-version
  // filter is off here, so older versions of a document stay in the result.
  KDN_CHECK_HR(GetLinkedFilesForFileObjects(Drawing, usRelationType, 0, &Documents, 0, pspILoadCtx),
               "KDNFileUtil::GetLinkedFilesForFileObjects");
  pListOfPdmObjToOpen->Append(Documents);
  if (!bWithRelated) KDN_RETURN_OK;
  for (int i = 1; i <= Documents.Size(); i++) {
    // Holds one of the documents found, not the drawing the method was called with.
    KDNIPdmObjNode_var spIPdmObjNodeOnDrw = Documents[i];
    KDN_CHECK_VAR(spIPdmObjNodeOnDrw);
    CATListValCATBaseUnknown_var Source3DGeoFiles;
    KDN_CHECK_HR(KDNExpandUtil::GetAllRelatedFilePdmNodes(spIPdmObjNodeOnDrw, LoadMode, &Source3DGeoFiles,
                                                          pspILoadCtx, 1, 1, 1),
                 "KDNExpandUtil::GetAllRelatedFilePdmNodes");
    KDN_TRACE("related drawing (", i, "/", Documents.Size(), "): '", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnDrw),
              "', Source3DGeoFiles.Size():", Source3DGeoFiles.Size());
    pListOfPdmObjToOpen->Append(Source3DGeoFiles);
  }
  KDN_RETURN_OK;
}

// Finds the linked CATParts, registers them with the load manager and only then appends them to
// the caller's lists. An error on the way leaves both lists as they were, though files registered
// before it stay registered. The lists are added to, not cleared, and pLinkedFiles may be NULL
// while pWorkingList may not.
HRESULT KDNFileUtil::AddLinkedCatPartFiles(const CATListValCATBaseUnknown_var& CatiaFileObjects,
                                           KDNILoadCtx_var* pspILoadCtx, CATListValCATBaseUnknown_var* pLinkedFiles,
                                           CATListValCATBaseUnknown_var* pWorkingList) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDN_CHECK_ASSERT(pWorkingList != NULL);
  CATListValCATBaseUnknown_var Linked;
  CATListValCATUnicodeString HandledKeys;
  KDN_CHECK_HR(GetLinkedFilesForCatPartObjects(CatiaFileObjects, &Linked, HandledKeys, pspILoadCtx),
               "KDNFileUtil::GetLinkedFilesForCatPartObjects");

  // Without a BOM part structure there is no part to look up, so each file is registered with the
  // part number it holds itself.
  if (Linked.Size() > 0 && !KDNPdmSessionUtil::UseBomPartStructure()) {
    for (int i = 1; i <= Linked.Size(); i++) {
      KDNIPdmNode_var spIPdmNode = Linked[i];
      KDN_CHECK_VAR(spIPdmNode);
      CATUnicodeString usPartNumber;
      KDN_CHECK_HR(LfPartNumber(spIPdmNode, 0, &usPartNumber),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, NULL, usPartNumber, NULL_var, NULL),
                   "g_KDNLoadManager.AddCatiaFilePdmItem");
    }
  } else if (Linked.Size() > 0) {
    CATUnicodeString usRelationType;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usRelationType),
                 "KDNPdmSessionUtil::GetPdmRelationType");
    // Files whose part the graph does not know yet are gathered here, so that one request can
    // serve all of them instead of one request per file.
    CATListValCATBaseUnknown_var WithoutPart;
    for (int i = 1; i <= Linked.Size(); i++) {
      KDNIPdmNode_var spIPdmNode = Linked[i];
      KDN_CHECK_VAR(spIPdmNode);
      KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
      KDN_CHECK_VAR(spIPdmObjNode);
      KDNIPdmNode_var spIPdmNodeOnPart;
      KDN_CHECK_HR(LfRelatedPart(spIPdmObjNode, usRelationType, &spIPdmNodeOnPart), "LfRelatedPart");
      if (!spIPdmNodeOnPart) {
        WithoutPart.Append(spIPdmNode);
        continue;
      }
      // The part is registered ahead of its file, and the file then takes its part number from the
      // part, not from its own attributes.
      KDN_CHECK_HR(g_KDNLoadManager.AddPartPdmItem(spIPdmNodeOnPart), "g_KDNLoadManager.AddPartPdmItem");
      CATUnicodeString usPartNumber;
      KDN_CHECK_HR(LfPartNumber(spIPdmNodeOnPart, 1, &usPartNumber),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, NULL, usPartNumber, NULL_var, NULL),
                   "g_KDNLoadManager.AddCatiaFilePdmItem");
    }

    if (WithoutPart.Size() > 0) {
      KDNSchemaRelation* pRelation = NULL;
      KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationType, &pRelation),
                   "KDNSchemaUtil::GetSchemaRelationPtr");
      KDN_CHECK_ASSERT(pRelation != NULL);
      // Direction 0 again: the file is the right side of the part-to-file relation and the part is
      // on the left.
      const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, 0, 0, 0, 0, 0, 0, 0);
      CATUnicodeString usRepTypeAttribute, usNonBom3DRepType;
      HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("RepTypeAttribute", &usRepTypeAttribute, 0);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
      KDNErrorUtil::ForgetError(hr);
      // Both session attributes are optional. One that cannot be read counts as empty, which
      // switches off the selection by representation type below.
      if (FAILED(hr)) usRepTypeAttribute = "";
      hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("NonBom3DRepType", &usNonBom3DRepType, 0);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) usNonBom3DRepType = "";

      CATListValCATBaseUnknown_var ToExpand;
      // The selection needs the attribute name and the list of types together; if either is empty,
      // every file without a known part is expanded.
      if (usRepTypeAttribute.GetLengthInChar() > 0 && usNonBom3DRepType.GetLengthInChar() > 0) {
        CATListValCATUnicodeString NonBomRepTypes;
        // The types are separated by a bar. With the setting "X|Y", a file of type Y is found in
        // the list and left out of the request, while a file of type Z is expanded.
        KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usNonBom3DRepType, "|", &NonBomRepTypes),
                     "KDNStringUtil::ConvertStringToList");
        for (int i = 1; i <= WithoutPart.Size(); i++) {
          KDNIPdmNode_var spIPdmNode = WithoutPart[i];
          CATUnicodeString usRepType;
          const HRESULT hrRepType = spIPdmNode->GetStringAttributeValue(usRepTypeAttribute, &usRepType);
          // A failure without an error object means the file lacks the attribute, and the message
          // names both. Any other failure is passed on by the check that follows.
          if (FAILED(hrRepType) && LfNothingFiled(hrRepType))
            KDN_RETURN_ERROR(
                KDNMessageUtil::FileWithoutRepresentationType(LfNodeText(spIPdmNode), usRepTypeAttribute));
          KDN_CHECK_HR(hrRepType, "spIPdmNode->GetStringAttributeValue");
          // Skips the request only. The file stays in WithoutPart and is still registered in the
          // last loop.
          if (NonBomRepTypes.Locate(usRepType) > 0) continue;
          ToExpand.Append(spIPdmNode);
        }
      } else {
        ToExpand = WithoutPart;
      }
      if (ToExpand.Size() > 0) {
        // The answer goes into the session's graph; the lists are not read.
        CATListValCATBaseUnknown_var Relations, Related;
        KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnMultipleNodes(ToExpand, ExpandInfo, &Relations, &Related, NULL, 1,
                                                                  "", 0),
                     "KDNExpandUtil::ExpandRelationOnMultipleNodes");
      }
      // Goes over WithoutPart and not ToExpand, so files left out of the request are registered
      // too.
      for (int i = 1; i <= WithoutPart.Size(); i++) {
        KDNIPdmNode_var spIPdmNode = WithoutPart[i];
        // The node was read before the expansion, so it is refreshed before the part is looked up
        // a second time. The call can replace the handle, which is why it is checked again
        // afterwards.
        KDN_CHECK_HR(KDNGlobVarsUtil::RefreshPdmNode(&spIPdmNode), "KDNGlobVarsUtil::RefreshPdmNode");
        KDN_CHECK_VAR(spIPdmNode);
        KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
        KDN_CHECK_VAR(spIPdmObjNode);
        KDNIPdmNode_var spIPdmNodeOnPart;
        KDN_CHECK_HR(LfRelatedPart(spIPdmObjNode, usRelationType, &spIPdmNodeOnPart), "LfRelatedPart");
        CATUnicodeString usPartNumber;
        if (!!spIPdmNodeOnPart) {
          KDN_CHECK_HR(g_KDNLoadManager.AddPartPdmItem(spIPdmNodeOnPart), "g_KDNLoadManager.AddPartPdmItem");
          KDN_CHECK_HR(LfPartNumber(spIPdmNodeOnPart, 1, &usPartNumber),
                       "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        } else {
          // A file that still has no part is not an error: it is registered with its own part
          // number, as in the case without a part structure. It fails only if it holds no such
          // number.
          KDN_CHECK_HR(LfPartNumber(spIPdmNode, 0, &usPartNumber),
                       "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        }
        KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, NULL, usPartNumber, NULL_var, NULL),
                     "g_KDNLoadManager.AddCatiaFilePdmItem");
      }
    }
  }

  // Reached also when nothing is linked; the appends then add nothing and the call succeeds.
  pWorkingList->Append(Linked);
  if (pLinkedFiles) pLinkedFiles->Append(Linked);
  KDN_RETURN_OK;
}
