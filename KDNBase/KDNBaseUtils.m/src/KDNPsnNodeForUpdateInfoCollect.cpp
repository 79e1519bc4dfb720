// The update collector: product instances into update nodes, and the
// assemblies above a changed instance marked as modified.

#include "CATDocument.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

#include <unordered_map>

// Turns product instances into update nodes. For each instance it finds the file name, looks up
// what is already known about that file, and otherwise asks for restrictions and update status.
// Instances to be updated can have the assemblies above them marked and are then passed to
// AddPsnNodeToList. The status per file spares asking the same questions for each of many
// instances of one part.
HRESULT KDNPsnNodeForUpdateInfo::AddPsnNodesToList(const CATListValCATBaseUnknown_var& PsnNodeInstanceList,
                                                   const unsigned char& bSetParentsDirty,
                                                   const unsigned char& bCheckEditAllowed)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::AddPsnNodesToList");
  const int n = PsnNodeInstanceList.Size();
  KDN_TRACE("PsnNodeInstanceList.Size():", n, ", HashtableSize:", n < 1 ? 10 : 10 * n);
  // The status of each file met, by its exact name: 'c' clean, 'r' refused,
  // 'd' to update; a file not met yet has none.
  std::unordered_map<CATUnicodeString, char> FileStatus;
  // Room for ten entries per instance, and for ten at least: a list of 3 reserves 30, an empty one
  // 10.
  FileStatus.reserve(static_cast<size_t>(n < 1 ? 10 : 10 * n));

  for (int i = 1; i <= n; i++) {
    const CATIProduct_var spIProductOnInstance(PsnNodeInstanceList[i]);
    KDN_CHECK_VAR(spIProductOnInstance);
    const KDNIPsnNode_var spIPsnNode(PsnNodeInstanceList[i]);
    KDN_CHECK_VAR(spIPsnNode);

    CATUnicodeString usFileName;
    CATIProduct_var spIProductOnReference;
    HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnInstance, &spIProductOnReference, FALSE, FALSE, FALSE);
    if (SUCCEEDED(hr)) hr = KDNFileUtil::GetReferenceFileName(spIProductOnInstance, &usFileName);
    // Remembers where the name came from. Only names obtained this way may enter
    // m_UnchangedFileNames, because SetParentsDirtyUntilNextDirtyParent looks up names made by the
    // same function. A name from the fallbacks below leads to the general flag instead.
    const bool bReferenceName = SUCCEEDED(hr);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usFileName.Reset();
      // Without a usable reference the name is sought in other ways: a multishape node is asked
      // directly, other nodes through the PDM object of their file. If that fails too, the name
      // stays empty and the instance is handled without a stored status.
      if (spIPsnNode->IsMultishapeNode(CATUnicodeString())) {
        hr = KDNFileUtil::GetReferenceFileName(spIProductOnInstance, &usFileName);
        KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetReferenceFileName");
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("usFileName from spIProduct for Multishape node:'", usFileName, "'");
      } else {
        const KDNILinkToKdn_var spILinkToKdn(PsnNodeInstanceList[i]);
        KDN_CHECK_VAR(spILinkToKdn);
        CATBoolean bExist = FALSE;
        KDNIPdmObjNode_var spIPdmObjNodeOnFile;
        KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, NULL, &spIPdmObjNodeOnFile),
                     "spILinkToKdn->CorrespondingPdmNodesExist");
        if (bExist && !!spIPdmObjNodeOnFile) {
          hr = KDNFileUtil::GetFileName(spIPdmObjNodeOnFile, &usFileName);
          KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileName");
          KDNErrorUtil::ForgetError(hr);
        }
      }
    }

    char cStatus = 0;
    if (usFileName.GetLengthInChar() > 0) {
      const auto itStatus = FileStatus.find(usFileName);
      if (itStatus != FileStatus.end()) cStatus = itStatus->second;
    }
    // The file was already judged clean or refused, so further instances need no work. Their
    // parents aren't marked either, since nothing changed below them.
    if (cStatus == 'c' || cStatus == 'r') continue;

    // The first product of a file: a standard part or template file the
    // user may not update is refused before anything else is asked of it.
    if (cStatus == 0) {
      bool bRefused = false;
      // Asked once per named file, as the answer is stored as 'r'. Instances without a name are
      // asked each time.
      KDN_CHECK_HR(IsRefusedRestrictedNode(spIProductOnInstance, &bRefused), "IsRefusedRestrictedNode");
      if (bRefused) {
        if (usFileName.GetLengthInChar() > 0) FileStatus[usFileName] = 'r';
        // A refused document the user changed was told about; one left
        // unchanged counts as any unchanged document for a repeated
        // collection.
        unsigned char bModified = FALSE;
        // The reference is preferred, because the document belongs to it; the instance stands in
        // when no reference was found.
        const HRESULT hrModified = KDNPsnTreeUtil::ReferenceDocumentIsModifiedInSession(
            !!spIProductOnReference ? spIProductOnReference : spIProductOnInstance, &bModified);
        KDNErrorUtil::ForgetError(hrModified);
        // If it can't be found out whether the document was changed, it counts as changed. That
        // errs towards collecting again.
        if (FAILED(hrModified) || bModified)
          m_bNotRepeatable = true;
        else if (bReferenceName && usFileName.GetLengthInChar() > 0)
          m_UnchangedFileNames.insert(usFileName);
        else
          m_bUnchangedWithoutReferenceName = true;
        continue;
      }
    }

    CATBoolean bIsDirty = FALSE, bSyncIsNecessary = FALSE;
    unsigned int uiSyncReasons = 0;
    // A file with status 'd' is known to need updating, so the query is skipped for its further
    // instances.
    if (cStatus != 'd')
      KDN_CHECK_HR(spIPsnNode->GetUpdateStatus(&bIsDirty, &bSyncIsNecessary, &uiSyncReasons),
                   "spIPsnNode->GetUpdateStatus");

    if (cStatus != 'd') {
      if (!bIsDirty && !bSyncIsNecessary) {
        // The status holds for the rest of this call. If a child further down the list later has
        // this assembly marked as modified, another instance of it is still skipped here, which is
        // why the unchanged names are recorded for the repeatability check.
        if (usFileName.GetLengthInChar() > 0) FileStatus[usFileName] = 'c';
        if (bReferenceName && usFileName.GetLengthInChar() > 0)
          m_UnchangedFileNames.insert(usFileName);
        else
          m_bUnchangedWithoutReferenceName = true;
        continue;
      }
      if (bSetParentsDirty)
        KDN_CHECK_HR(SetParentsDirtyUntilNextDirtyParent(spIPsnNode, bCheckEditAllowed),
                     "SetParentsDirtyUntilNextDirtyParent");
      // A last attempt to get a name, used just for the status table. If it also fails, no status
      // is stored, and the next instance of this file goes through all the checks again.
      if (usFileName.GetLengthInChar() == 0 && !!spIProductOnReference) {
        hr = KDNFileUtil::GetFileName(spIProductOnReference, &usFileName);
        KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileName");
        KDNErrorUtil::ForgetError(hr);
      }
      if (usFileName.GetLengthInChar() > 0) FileStatus[usFileName] = 'd';
      // A node can be collected for synchronisation alone, without any change in the session; the
      // trace gives the reasons.
      if (bSyncIsNecessary)
        KDN_TRACE("KDNPsnNodeForUpdateInfo::AddPsnNodesToList -> PSN instance node:'",
                  KDNTraceUtil::GetNodeString(spIProductOnInstance), "': sync is necessary ('",
                  KDNTraceUtil::GetSyncReasonString(uiSyncReasons), "')");
    } else if (bSetParentsDirty) {
      // Each instance has its own parents. If part P sits in assemblies A1 and A2, the first
      // instance has A1 marked; the second skips the status query but must still climb from its
      // own place, or A2 would be left out.
      KDN_CHECK_HR(SetParentsDirtyUntilNextDirtyParent(spIPsnNode, bCheckEditAllowed),
                   "SetParentsDirtyUntilNextDirtyParent");
    }

    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
    if (usType == usV4MODEL || usType == "CATShape") {
      const KDNILinkToKdn_var spILinkToKdn(PsnNodeInstanceList[i]);
      KDN_CHECK_VAR(spILinkToKdn);
      CATBoolean bExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, 0),
                   "spILinkToKdn->CatiaFilePdmNodeExists");
      KDN_TRACE("KDNPsnNodeForUpdateInfo::AddPsnNodesToList -> V4 or CATShape node: PDM node exists: ",
                bExists ? "TRUE" : "FALSE");
      // A V4 model or CATShape without a PDM node has its reference requested once more, with the
      // last argument TRUE. The product returned is not used; the call is made for its effect and
      // for its result code, before the node is built.
      if (!bExists) {
        CATIProduct_var spIProductLoaded;
        KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnInstance, &spIProductLoaded, FALSE, FALSE, TRUE),
                     "KDNPsnTreeUtil::GetReferencePsnNode");
      }
    }
    KDN_CHECK_HR(AddPsnNodeToList(spIProductOnInstance), "AddPsnNodeToList");
  }
  KDN_RETURN_OK;
}

// Reports in *pbRefused whether the instance is a standard part or template file that may not be
// updated. Being restricted is not enough: a restricted node for which an update is possible is
// collected like any other. A refusal is traced and returned with OK, so the caller goes on with
// the next instance.
HRESULT KDNPsnNodeForUpdateInfo::IsRefusedRestrictedNode(const CATIProduct_var& spIProductOnInstance, bool* pbRefused)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::IsRefusedRestrictedNode");
  KDN_CHECK_VAR(spIProductOnInstance);
  *pbRefused = false;
  // Index 0 must remain the standard part, as the trace text is chosen by k.
  const KDNRestrictedAccessNodeType Kinds[2] = {KDN_RESTRICTED_ACCESS_STANDARD_PART,
                                                KDN_RESTRICTED_ACCESS_TEMPLATE_FILE};
  for (int k = 0; k < 2; k++) {
    unsigned char bRestricted = FALSE, bUpdatePossible = TRUE;
    KDN_CHECK_HR(KDNPsnTreeUtil::IsRestrictedAccessNode(spIProductOnInstance, Kinds[k],
                                                        &bRestricted, &bUpdatePossible),
                 "KDNPsnTreeUtil::IsRestrictedAccessNode");
    if (bRestricted && !bUpdatePossible) {
      KDN_TRACE_LINE("KDNPsnNodeForUpdateInfo::AddPsnNodesToList -> update not possible because the child node ",
                     KDNTraceUtil::GetNodeString(spIProductOnInstance),
                     k == 0 ? " is a standard part node." : " is a template file node.");
      *pbRefused = true;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

// Adds one instance to the update table. The first instance of a file creates its node, and later
// ones are added to that node. An instance whose reference can't be obtained goes to
// m_CatPartInstanceNodesInVisMode instead, again with OK as the result.
HRESULT KDNPsnNodeForUpdateInfo::AddPsnNodeToList(const CATIProduct_var& spIProductOnInstance)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::AddPsnNodeToList");
  KDN_CHECK_VAR(spIProductOnInstance);
  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnInstance, &spIProductOnReference, FALSE, FALSE, FALSE);
  KDN_TRACE("KDNPsnNodeForUpdateInfo::AddPsnNodeToList -> '", KDNTraceUtil::GetNodeString(spIProductOnInstance),
            "' -> '", KDNTraceUtil::GetNodeString(spIProductOnReference), "'");
  // Whether a missing reference matters depends on the document: if it is unchanged, or its state
  // can't be read, the instance is just noted. Only a changed document is worth the second,
  // different request for the reference further down.
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnInstance);
    CATBoolean bIsDirty = FALSE;
    // A product without the KDNIPsnNode interface is given E_FAIL here, so that it takes the same
    // way as one whose state can't be read.
    hr = !spIPsnNodeOnInstance ? E_FAIL : spIPsnNodeOnInstance->DocumentIsDirty(&bIsDirty);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("KDNPsnNodeForUpdateInfo::AddPsnNodeToList -> spIPsnNodeOnInstance->DocumentIsDirty !");
      m_CatPartInstanceNodesInVisMode.Append(spIProductOnInstance);
      KDN_RETURN_OK;
    }
    if (!bIsDirty) {
      m_CatPartInstanceNodesInVisMode.Append(spIProductOnInstance);
      KDN_RETURN_OK;
    }
    // The same request with the third argument TRUE. If this fails as well, the instance is noted
    // like the others, although its document is changed.
    hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnInstance, &spIProductOnReference, TRUE, FALSE, FALSE);
    if (FAILED(hr) || !spIProductOnReference) {
      KDNErrorUtil::ForgetError(hr);
      m_CatPartInstanceNodesInVisMode.Append(spIProductOnInstance);
      KDN_RETURN_OK;
    }
  }
  KDN_CHECK_ASSERT(spIProductOnReference->GetPartNumber().GetLengthInChar() > 0);

  // Each kind asked only while all before it said no; a failure names the
  // query that failed.
  struct KindQuery {
    HRESULT (*Query)(const CATIProduct_var&, unsigned char*);
    const char* pcName;
  };
  // The entries are asked from top to bottom. A CGR node is recognised by the first query and the
  // other six are not run; an ordinary part or product runs through all seven and ends with
  // bOwnFile FALSE.
  const KindQuery Queries[] = {{KDNPsnTreeUtil::IsCgrNode, "KDNPsnTreeUtil::IsCgrNode"},
                               {KDNPsnTreeUtil::IsV4ModelNode, "KDNPsnTreeUtil::IsV4ModelNode"},
                               {KDNPsnTreeUtil::IsGenericShape1Node, "KDNPsnTreeUtil::IsGenericShape1Node"},
                               {KDNPsnTreeUtil::IsGenericShape2Node, "KDNPsnTreeUtil::IsGenericShape2Node"},
                               {KDNPsnTreeUtil::IsGenericShape3Node, "KDNPsnTreeUtil::IsGenericShape3Node"},
                               {KDNPsnTreeUtil::IsGenericShape4Node, "KDNPsnTreeUtil::IsGenericShape4Node"},
                               {KDNPsnTreeUtil::IsGenericShape5Node, "KDNPsnTreeUtil::IsGenericShape5Node"}};
  unsigned char bOwnFile = FALSE;
  for (const KindQuery& Kind : Queries) {
    KDN_CHECK_HR(Kind.Query(spIProductOnInstance, &bOwnFile), Kind.pcName);
    if (bOwnFile) break;
  }
  CATUnicodeString usFileName;
  // For the kinds above, the name is taken from the instance; for all other nodes it is taken from
  // the reference, so that each instance of a part leads to the same key.
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(bOwnFile ? spIProductOnInstance : spIProductOnReference, &usFileName),
               "KDNFileUtil::GetReferenceFileName");

  KDNHashTableValue* pFound = NULL;
  hr = KDNHashTableUtil::Find(usFileName, &m_PsnNodesForUpdateHt, &pFound, TRUE);
  // An entry of another value class gives NULL and is treated as not found. InsertNode then
  // decides about it.
  KDNHashTablePsnNodeForUpdateValue* pStored =
      SUCCEEDED(hr) ? dynamic_cast<KDNHashTablePsnNodeForUpdateValue*>(pFound) : NULL;
  KDNErrorUtil::ForgetError(hr);
  if (pStored) {
    // Another document under the same name is refused, never merged: a
    // node of another reference is compared by its document's path.
    CATIProduct_var spIProductOnStoredReference;
    const HRESULT hrStored = pStored->GetValue().GetReferenceNode(&spIProductOnStoredReference);
    KDNErrorUtil::ForgetError(hrStored);
    // Two different references under one name are not yet a conflict, since they can belong to the
    // same document. The probe lets InsertNode compare the paths: if they are equal, or one is
    // empty, the instance joins the stored node; if they differ, the duplicate-name error is
    // raised. Nodes named after the instance are left out of this comparison.
    if (!bOwnFile && !!spIProductOnStoredReference && spIProductOnStoredReference != spIProductOnReference) {
      // Built without a number, so that m_iPsnNodeCount counts only nodes meant for the table.
      KDNPsnNodeForUpdate Probe(m_spIPdmUpdCtx);
      KDN_CHECK_HR(Probe.SetReferenceNode(spIProductOnInstance), "SetReferenceNode");
      KDN_CHECK_HR(InsertNode(usFileName, Probe, TRUE), "InsertNode");
    }
    pStored->GetValue().AddInstanceNode(spIProductOnInstance);
    KDN_RETURN_OK;
  }
  KDNPsnNodeForUpdate Node(m_spIPdmUpdCtx, ++m_iPsnNodeCount);
  KDN_CHECK_HR(Node.SetReferenceNode(spIProductOnInstance), "SetReferenceNode");
  // The instance has to be in the node before InsertNode puts it into the table; the local Node is
  // not used afterwards.
  Node.AddInstanceNode(spIProductOnInstance);
  KDN_TRACE("KDNPsnNodeForUpdateInfo::AddPsnNodeToList -> ", "usFileName:'", usFileName, "'");
  KDN_CHECK_HR(InsertNode(usFileName, Node), "InsertNode");
  KDN_RETURN_OK;
}

// Climbs from the given node towards the root and marks the document of each assembly as modified.
// The climb ends at the root, at an assembly that is already modified or, with bCheckEditAllowed,
// at one that may not be edited. For part P in A, A in B and B in R, with B already modified, A is
// marked and R is not visited.
HRESULT KDNPsnNodeForUpdateInfo::SetParentsDirtyUntilNextDirtyParent(const KDNIPsnNode_var& spIPsnNode,
                                                                     const unsigned char& bCheckEditAllowed)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdateInfo::SetParentsDirtyUntilNextDirtyParent");
  KDNIPsnNode_var spIPsnNodeCurrent = spIPsnNode;
  while (!!spIPsnNodeCurrent) {
    CATIProduct_var spIProductOnFather;
    const HRESULT hrFather = spIPsnNodeCurrent->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    // No father means the top of the tree has been reached. A failing query is taken the same way,
    // so neither is an error.
    if (FAILED(hrFather) || !spIProductOnFather) {
      KDNErrorUtil::ForgetError(hrFather);
      KDN_RETURN_OK;
    }
    // The next round starts from this father. Everything below works on spIProductOnFather, so the
    // father is still dealt with in this round even if it lacks the interface and the loop then
    // ends.
    spIPsnNodeCurrent = spIProductOnFather;
    const KDNILinkToKdn_var spILinkToKdnOnFather(spIProductOnFather);
    // Checked before anything is marked, so a father that may not be edited stays unmarked, and so
    // do the assemblies above it. A father without a PDM node has no such right to look up and is
    // treated as editable.
    if (bCheckEditAllowed && !!spILinkToKdnOnFather) {
      CATBoolean bExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      KDN_CHECK_HR(spILinkToKdnOnFather->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, 0),
                   "spILinkToKdnOnFather->CatiaFilePdmNodeExists");
      if (bExists && !!spIPdmNodeOnFile) {
        CATBoolean bEditAllowed = FALSE;
        KDN_CHECK_HR(spIPdmNodeOnFile->GetKdnInfoAttr("KdnIsEditAllowed", &bEditAllowed, FALSE, NULL),
                     "spIPdmNodeOnFile->GetKdnInfoAttr");
        if (!bEditAllowed) KDN_RETURN_OK;
      }
    }
    const CATIProduct_var spIProductOnFatherRef = spIProductOnFather->GetReferenceProduct();
    // Unlike a missing father, a father without a reference is an error: its document can't be
    // reached, so the change could not be passed on.
    if (!spIProductOnFatherRef) {
      const CATUnicodeString usPath = KDNTraceUtil::GetPsnPathToRootString(spIProductOnFather);
      KDN_TRACE_LINE("KDNPsnNodeForUpdateInfo::SetParentsDirtyUntilNextDirtyParent -> ", "reference of '",
                     KDNTraceUtil::GetNodeString(spIProductOnFather), "' could not be retrieved !");
      KDN_TRACE_LINE("path to root:", usPath);
      KDN_RETURN_ERROR(KDNMessageUtil::ProblemWithPsnNode(usPath, KDN_MESSAGE_TYPE_ERROR));
    }
    CATDocument* pDocument = NULL;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnFatherRef, &pDocument, TRUE, FALSE),
                 "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
    KDN_CHECK_ASSERT(pDocument != NULL);
    unsigned char bModified = FALSE;
    KDN_CHECK_HR(KDNDocUtil::DocumentIsModifiedInSession(pDocument, &bModified),
                 "KDNDocUtil::DocumentIsModifiedInSession");
    // An assembly already modified ends the climb, whatever modified it. Since marked assemblies
    // count as modified, a second changed part in the same assembly stops after one step.
    if (bModified) KDN_RETURN_OK;
    // Marked modified after it was found unchanged, the assembly would be
    // collected by a second collection, not by this one.
    if (!m_bNotRepeatable) {
      CATUnicodeString usFatherFileName;
      const HRESULT hrName = KDNFileUtil::GetReferenceFileName(spIProductOnFather, &usFatherFileName);
      KDNErrorUtil::ForgetError(hrName);
      // Without certainty the cautious answer is taken: if this father has no name, or some
      // unchanged document was recorded without one, the two could be the same document and the
      // collection counts as not repeatable.
      if (m_bUnchangedWithoutReferenceName || FAILED(hrName) || usFatherFileName.GetLengthInChar() == 0 ||
          m_UnchangedFileNames.count(usFatherFileName) > 0)
        m_bNotRepeatable = true;
    }
    // Comes after the comparison above and makes the document count as modified, which is also
    // what stops later climbs at this assembly.
    KDNDocUtil::SetDirty(TRUE, pDocument);
  }
  KDN_RETURN_OK;
}
