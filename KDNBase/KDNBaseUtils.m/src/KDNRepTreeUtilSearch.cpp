// Searches over lists of rep nodes: the newest version among nodes of one
// kind (the new revision after a revise), the nodes of the same kind as a
// given one, and the nodes of the same PDM configuration.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"

// Picks rep nodes out of lists by facts stored on the PDM node behind each of them: its version,
// its kind or its configuration id. Every search is one pass over a 1-based list and keeps the
// order of the candidates. The two filters empty their result list first and can succeed with
// nothing found, while the version search demands at least one node, so a caller that feeds a
// filter result into it has to look at the size in between. Nothing here changes a rep node.
HRESULT KDNRepTreeUtil::GetRepNodeWithHightestVersion(const CATListValCATBaseUnknown_var& RepNodesWithSameClass,
                                                      KDNIRepNode_var* pspIRepNodeWithHighestVersion) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRepNodeWithHightestVersion");
  // An empty list has no winner to report, so it counts as a wrong call and not as an empty
  // result.
  KDN_CHECK_ASSERT(RepNodesWithSameClass.Size() > 0);
  KDN_CHECK_ASSERT(pspIRepNodeWithHighestVersion != NULL);
  // A handle the caller passed in is never reported as the winner.
  *pspIRepNodeWithHighestVersion = NULL_var;
  CATUnicodeString usHighestKdnVersionSoFar;
  for (int i = 1; i <= RepNodesWithSameClass.Size(); i++) {
    const KDNIRepNode_var spIRepNode(RepNodesWithSameClass[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    CATUnicodeString usVersion;
    hr = KDNInfoUtil::GetKdnVersion(spIPdmNode, &usVersion);
    // A node whose version cannot be read drops out of the contest without ending it. Its error is
    // forgotten, so that it is not left pending after a search that succeeds. A PDM node that
    // cannot be fetched above is treated more strictly and fails the whole call.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNRepTreeUtil::GetRepNodeWithHightestVersion -> ",
                     "KDNInfoUtil::GetKdnVersion not successful for node '", KDNTraceUtil::GetNodeString(spIPdmNode),
                     "' !");
      continue;
    }
    // Numbers compare as numbers ("10" after "9"), the same order as the
    // graph's newest-version filter; the first of equal versions stays. While
    // the highest version so far is empty, every readable version replaces it.
    if (usHighestKdnVersionSoFar.GetLengthInChar() == 0 ||
        KDNPdmGraphUtil::CompareKdnVersions(usHighestKdnVersionSoFar, usVersion) < 0) {
      // With the versions "9", "10", "10" the first pass takes "9" because nothing is held yet,
      // the second replaces it because "9" compares below "10", and the third changes nothing
      // because equal versions compare as 0. The second node wins.
      KDN_TRACE_LINE("KDNRepTreeUtil::GetRepNodeWithHightestVersion -> i:", i,
                     ", changing 'usHighestKdnVersionSoFar' from '", usHighestKdnVersionSoFar, "' to '", usVersion,
                     "'");
      // The version and the node handle have to change together, since the next pass compares
      // against this string and the caller receives the handle.
      usHighestKdnVersionSoFar = usVersion;
      *pspIRepNodeWithHighestVersion = spIRepNode;
    }
  }
  // The handle is still null when no node had a readable version; the call then fails here and
  // does not return success without a node.
  KDN_CHECK_VAR(*pspIRepNodeWithHighestVersion);
  KDN_RETURN_OK;
}

// The kind is coarser than the PDM class: a part matches every other part, whatever its class
// name, and any other node matches by its CATIA file type. The input node itself is returned too
// if it stands among the candidates.
HRESULT KDNRepTreeUtil::GetRepNodesWithSameClass(const KDNIRepNode_var& spIRepNodeOnInputNode,
                                                 const CATListValCATBaseUnknown_var& CandidateRepNodes,
                                                 CATListValCATBaseUnknown_var* pRepNodeList) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRepNodesWithSameClass");
  KDN_CHECK_VAR(spIRepNodeOnInputNode);
  KDN_CHECK_ASSERT(pRepNodeList != NULL);
  // The result must not be the same list object as the candidates, because emptying it here would
  // leave nothing to search.
  pRepNodeList->RemoveAll();
  unsigned char bInputIsPart = FALSE;
  HRESULT hr = RepresentsPdmPartNode(spIRepNodeOnInputNode, &bInputIsPart, NULL);
  KDN_CHECK_HR(hr, "RepresentsPdmPartNode");
  CATUnicodeString usInputFileType;
  // The file type matters only for an input that is no part, so it is read once before the loop
  // and stays empty for a part.
  if (!bInputIsPart) {
    unsigned char bIsFile = FALSE;
    hr = RepresentsCatiaFileNode(spIRepNodeOnInputNode, &bIsFile, NULL, &usInputFileType);
    KDN_CHECK_HR(hr, "RepresentsCatiaFileNode");
  }
  for (int i = 1; i <= CandidateRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(CandidateRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    unsigned char bIsPart = FALSE;
    hr = RepresentsPdmPartNode(spIRepNode, &bIsPart, NULL);
    KDN_CHECK_HR(hr, "RepresentsPdmPartNode");
    bool bSameClass = false;
    if (bInputIsPart) {
      bSameClass = bIsPart != FALSE;
    } else {
      CATUnicodeString usFileType;
      unsigned char bIsFile = FALSE;
      hr = RepresentsCatiaFileNode(spIRepNode, &bIsFile, NULL, &usFileType);
      KDN_CHECK_HR(hr, "RepresentsCatiaFileNode");
      // A part never matches a file node, nor a node that is neither.
      bSameClass = !bIsPart && usFileType == usInputFileType;
    }
    if (bSameClass) pRepNodeList->Append(spIRepNode);
  }
  KDN_RETURN_OK;
}

// What is compared is the configuration id from KDNInfoUtil::GetKdnConfigId. The input's id is
// read once, and an id that cannot be read, on the input or on a candidate, fails the call.
HRESULT KDNRepTreeUtil::GetRepNodesWithSameKdnId(const KDNIRepNode_var& spIRepNodeOnInputNode,
                                                 const CATListValCATBaseUnknown_var& CandidateRepNodes,
                                                 CATListValCATBaseUnknown_var* pRepNodeList) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRepNodesWithSameKdnId");
  KDN_CHECK_VAR(spIRepNodeOnInputNode);
  KDN_CHECK_ASSERT(pRepNodeList != NULL);
  pRepNodeList->RemoveAll();
  KDNIPdmNode_var spIPdmNodeOnInput;
  HRESULT hr = spIRepNodeOnInputNode->GetPdmNode(&spIPdmNodeOnInput, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnInputNode->GetPdmNode");
  CATUnicodeString usInputConfigId;
  hr = KDNInfoUtil::GetKdnConfigId(spIPdmNodeOnInput, &usInputConfigId);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnConfigId");
  for (int i = 1; i <= CandidateRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(CandidateRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bRepresentsPdmObjNode = FALSE;
    hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
    KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
    // Relation rep nodes are passed over before their PDM node is read, so a mixed list of objects
    // and relations is accepted and only objects reach the result.
    if (!bRepresentsPdmObjNode) continue;
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    CATUnicodeString usConfigId;
    hr = KDNInfoUtil::GetKdnConfigId(spIPdmNode, &usConfigId);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetKdnConfigId");
    if (usConfigId == usInputConfigId) pRepNodeList->Append(spIRepNode);
  }
  KDN_RETURN_OK;
}
