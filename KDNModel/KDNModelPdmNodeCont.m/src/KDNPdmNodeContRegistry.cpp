// The tree-node containers of the PDM windows registered with the graph:
// registration, the update of all their trees, and the removal of those
// whose window has gone.
//
// A container's own calls may change the registry while it is walked (its
// clean-up unregisters it; a tree update may close a window), so both walks
// go over a copy of the registry taken at the start, and entries leave the
// registry by identity, never by position.

#include "CATListValKDNNodeRelationInfo.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTraceUtil.h"

namespace {

// Writes the error of a failure that does not fail the operation.
void PdmNodeContRegistryTraceFailure(HRESULT hr, const char* pFile, int iLine) {
  CATUnicodeString usMessage;
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    usMessage = pError->GetNLSMessage();
    pError->Release();
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE_LINE(usMessage, " File:[", pFile, "], Line:[", iLine, "]");
}

}  // namespace

HRESULT KDNEPdmNodeContOnPdmNodeCont::AddRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::AddRepNodeContainer");
  KDN_CHECK_ASSERT(pspBaseUnknownOnRepNodeCont != NULL);
  CATBaseUnknown_var spBaseUnknownOnRepNodeCont = *pspBaseUnknownOnRepNodeCont;
  KDN_CHECK_VAR(spBaseUnknownOnRepNodeCont);
  m_RepNodeContainers.Append(spBaseUnknownOnRepNodeCont);
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveRepNodeContainer");
  KDN_CHECK_ASSERT(pspBaseUnknownOnRepNodeCont != NULL);
  CATBaseUnknown_var spBaseUnknownOnRepNodeCont = *pspBaseUnknownOnRepNodeCont;
  KDN_CHECK_VAR(spBaseUnknownOnRepNodeCont);
  // Handles compare by component, whichever interface they hold.
  m_RepNodeContainers.RemoveValue(spBaseUnknownOnRepNodeCont);
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CheckRepNodeContainers() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CheckRepNodeContainers");
  const CATListValCATBaseUnknown_var Snapshot = m_RepNodeContainers;
  for (int i = Snapshot.Size(); i >= 1; i--) {
    // Gone already (an earlier clean-up took it along): nothing to check.
    if (m_RepNodeContainers.Locate(Snapshot[i]) == 0) continue;
    KDNIRepNodeCont_var spIRepNodeCont(Snapshot[i]);
    KDN_CHECK_VAR(spIRepNodeCont);
    CATBoolean bFrmWindowPtrIsSet = FALSE;
    HRESULT hr = spIRepNodeCont->KdnFrmWindowPtrIsSet(&bFrmWindowPtrIsSet);
    KDN_CHECK_HR(hr, "spIRepNodeCont->KdnFrmWindowPtrIsSet");
    if (bFrmWindowPtrIsSet) {
      KDN_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::CheckRepNodeContainers -> i:", i, ", TRUE");
      continue;
    }
    KDN_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::CheckRepNodeContainers -> i:", i, ", FALSE, removing");
    hr = spIRepNodeCont->Cleanup();
    KDN_CHECK_HR(hr, "spIRepNodeCont->Cleanup");
    // The clean-up normally unregisters the container; every entry of it
    // goes in any case.
    while (m_RepNodeContainers.RemoveValue(Snapshot[i]) != 0) {
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes,
                                                                 CATBoolean bOnlyMostRecentlyUpdatedNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdateAllRepNodeContainers");
  const CATListValCATBaseUnknown_var Snapshot = m_RepNodeContainers;
  for (int i = 1; i <= Snapshot.Size(); i++) {
    // Unregistered by an earlier update (its window closed): left alone.
    if (m_RepNodeContainers.Locate(Snapshot[i]) == 0) continue;
    KDNIRepNodeCont_var spIRepNodeCont(Snapshot[i]);
    KDN_CHECK_VAR(spIRepNodeCont);
    CATListValCATBaseUnknown_var RepRootNodes;
    HRESULT hr = spIRepNodeCont->GetRepRootNodes(&RepRootNodes, FALSE, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");

    KDNNodesToRetrieve OldMode = ONLY_CURRENT_NODES;
    if (bOnlyMostRecentlyUpdatedNodes) {
      hr = spIRepNodeCont->GetPdmNodesToConsider(&OldMode);
      if (FAILED(hr)) {
        PdmNodeContRegistryTraceFailure(hr, __FILE__, __LINE__);
        OldMode = ONLY_CURRENT_NODES;
      }
      hr = spIRepNodeCont->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES);
      if (FAILED(hr)) PdmNodeContRegistryTraceFailure(hr, __FILE__, __LINE__);
      KDN_TRACE("changed PDM nodes to consider from '", static_cast<int>(OldMode), "' to '",
                static_cast<int>(MOST_RECENTLY_UPDATED_NODES), "'");
    }

    CATListValKDNNodeRelationInfo NodeRelationInfos;
    CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
    hr = spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, &NodeRelationInfos, &NewRelRepNodes, &NewObjRepNodes,
                                           bAddNewRepNodes);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateAllRepTrees");
    if (KDNDebugUtil::IsTraceOn()) {
      KDNTraceUtil::PrintNodeRelationInfoList(NodeRelationInfos, "");
      KDNTraceUtil::PrintNodeStrings(NewRelRepNodes, "NewlyCreatedRelRepNodes", 1, 1, 1, 1,
                                     CATListValCATUnicodeString());
      KDNTraceUtil::PrintNodeStrings(NewObjRepNodes, "NewlyCreatedObjRepNodes", 1, 1, 1, 0,
                                     CATListValCATUnicodeString());
    }

    if (bOnlyMostRecentlyUpdatedNodes) {
      hr = spIRepNodeCont->SetPdmNodesToConsider(OldMode);
      if (FAILED(hr)) PdmNodeContRegistryTraceFailure(hr, __FILE__, __LINE__);
      KDN_TRACE("changed PDM nodes to consider back to '", static_cast<int>(OldMode), "'");
    }
  }
  KDN_RETURN_OK;
}
