// The CATIA files a structure load needs: worked out from the PDM window's
// tree below the start node. In BOM mode the structure's objects are put
// into the PDM window first and the files hang below the parts; in non-BOM
// mode the files of the expanded file structure (with their links) are
// taken; design tables and archives come as further PDM nodes. The per-file
// additions follow (KDNLoadStructureCmdNeededAdd.cpp).

#include <string>
#include <unordered_set>

#include "CATFrmWindow.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Appends the PDM object nodes of the relation expanded left to right over
// the nodes (one request; nothing for no nodes).
HRESULT NeededAppendExpanded(const CATListValCATBaseUnknown_var& PdmNodes, KDNSchemaRelation* pRelation,
                       const CATUnicodeString& usExpectedClass, CATListValCATBaseUnknown_var* pListOfPdmObjNodes) {
  // The result is gathered in a list of its own and appended only after the request has succeeded,
  // so what the caller's list already holds stays, and a failed expansion adds nothing to it.
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::NeededAppendExpanded");
  CATListValCATBaseUnknown_var Expanded;
  const HRESULT hr = KDNExpandUtil::ExpandRelationOnMultipleNodes(
      PdmNodes, KDNExpDlgRelExpandInfo(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE), nullptr, &Expanded,
      nullptr, TRUE, usExpectedClass, FALSE);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  pListOfPdmObjNodes->Append(Expanded);
  KDN_RETURN_OK;
}

// The rep-node key that identifies the rep node itself.
HRESULT NeededRepNodeKey(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusKey) {
  const HRESULT hr = spIRepNode->GetRepNodeKey(pusKey);
  KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeKey");
  KDN_RETURN_OK;
}

}  // namespace

// Keeps the rep-node containers made for this load together. The rep nodes appended to the
// needed-files list come out of these containers, so the containers have to outlast the method
// that filled them; they are cleaned up when the last holder of the shared pointer lets go.
struct KDNLoadStructureCmd::NeededFileConts {
  std::vector<KDNIRepNodeCont_var> Conts;
  NeededFileConts() = default;
  // Copying is ruled out because both copies would hold the same containers, and the first copy
  // destroyed would clean them up under the other.
  NeededFileConts(const NeededFileConts&) = delete;
  NeededFileConts& operator=(const NeededFileConts&) = delete;
  ~NeededFileConts() {
    for (KDNIRepNodeCont_var& spCont : Conts) {
      const HRESULT hr = spCont->Cleanup();
      // A destructor has no way to return the error, so it is dropped and the loop goes on to
      // clean up the remaining containers.
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    }
  }
};

// Makes an empty container and registers it in m_spNeededFileConts. The caller gets a handle but
// must not clean the container up itself, as the destructor of NeededFileConts does that. The
// output is written only when every step has succeeded.
HRESULT KDNLoadStructureCmd::NewNeededFileRepNodeCont(KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::NewNeededFileRepNodeCont");
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  // The holder is made on the first request, so a load that needs no extra container never has
  // one.
  if (!m_spNeededFileConts) m_spNeededFileConts = std::make_shared<NeededFileConts>();
  // Registered before it is configured: if the next call fails, the container is already known to
  // the holder and is still cleaned up.
  m_spNeededFileConts->Conts.push_back(spIRepNodeCont);
  hr = spIRepNodeCont->SetPdmNodesToConsider(ALL_NODES);
  KDN_CHECK_HR(hr, "spIRepNodeCont->SetPdmNodesToConsider");
  *pspIRepNodeCont = spIRepNodeCont;
  KDN_RETURN_OK;
}

// The entry for a load that really takes place: it passes TRUE for bOpenDrawings, so drawings
// without a known part may be set aside for opening later. GetNeededCatiaFileNodes runs the same
// collection with FALSE.
HRESULT KDNLoadStructureCmd::GetNeededCatiaFileRepNodes(
    const KDNIRepNode_var& spIRepNodeOnSelectedStartNode, KDNIKdnFrmWindow_var& spIKdnFrmWindow,
    unsigned char bBomMode, unsigned char bNoWindow, CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
    CATListValCATBaseUnknown_var* pListOfAdditionalPdmObjNodes,
    CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
    CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren) {
  return CollectNeededCatiaFileRepNodes(spIRepNodeOnSelectedStartNode, spIKdnFrmWindow, bBomMode, bNoWindow, TRUE,
                                        pListOfCatiaFileRepNodes, pListOfAdditionalPdmObjNodes,
                                        pListOfCatiaFileRepNodesOfBomChildren, pListOfPartRepNodesOfBomChildren);
}

// Does the collecting for both entry methods in five steps, where the later steps build on the
// list the earlier ones leave behind. The four lists are appended to and not cleared here, so
// entries the caller passes in remain. The window handle is passed by reference: if it comes in
// null, the current PDM window may be stored in it for the caller as well.
HRESULT KDNLoadStructureCmd::CollectNeededCatiaFileRepNodes(
    const KDNIRepNode_var& spIRepNodeOnSelectedStartNode, KDNIKdnFrmWindow_var& spIKdnFrmWindow,
    unsigned char bBomMode, unsigned char bNoWindow, unsigned char bOpenDrawings,
    CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes, CATListValCATBaseUnknown_var* pListOfAdditionalPdmObjNodes,
    CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
    CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetNeededCatiaFileRepNodes");
  // 1. Checks and start data.
  KDN_CHECK_VAR(spIRepNodeOnSelectedStartNode);
  KDN_CHECK_ASSERT(pListOfCatiaFileRepNodes != NULL);
  KDN_CHECK_ASSERT(pListOfAdditionalPdmObjNodes != NULL);
  KDN_CHECK_ASSERT(pListOfCatiaFileRepNodesOfBomChildren != NULL);
  KDN_CHECK_ASSERT(pListOfPartRepNodesOfBomChildren != NULL);
  HRESULT hr = S_OK;
  // A load told to ignore the current PDM window (one started from the
  // query dialog) does not take it here either: the refresh below would
  // collapse the user's window.
  if (!spIKdnFrmWindow && !m_bIgnoreCurrentPdmWindow) {
    // Reached only when the caller gave no window and the load may use the current one. Having
    // none is no error at this point; only neighbourhood mode insists on a window further down.
    CATFrmWindow* pFrmWindow = nullptr;
    // No current window at all leaves it null, as a window that is no PDM
    // window does.
    hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
    if (SUCCEEDED(hr) && pFrmWindow) {
      spIKdnFrmWindow = pFrmWindow;
    } else {
      KDN_TRACE("no current window");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDNIPdmNode_var spIPdmNodeOnSelectedStartNode;
  // The PDM node behind the start rep node is fetched early, because step 5 works on the PDM node
  // and not on the rep node.
  hr = spIRepNodeOnSelectedStartNode->GetPdmNode(&spIPdmNodeOnSelectedStartNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spIRepNodeOnSelectedStartNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnSelectedStartNode);
  KDN_TRACE("start node:'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIRepNodeOnSelectedStartNode)),
            "', bBomMode:", KDNTraceUtil::GetBooleanString(bBomMode),
            ", bNoWindow:", KDNTraceUtil::GetBooleanString(bNoWindow),
            ", m_bNeighborhoodMode:", KDNTraceUtil::GetBooleanString(m_bNeighborhoodMode));

  // 2. BOM mode: the structure's objects into the PDM window.
  if (bBomMode && !IsCalledByToCatia()) {
    // This step is left out when IsCalledByToCatia() holds; step 3 then reads the tree as it
    // stands. The refresh needs a normal (not neighbourhood) load with a window, and at least one
    // of the two session settings. For example, variant expand on, filter attributes off and
    // bNoWindow FALSE gives a refresh; the same settings with bNoWindow TRUE do not.
    const unsigned char bUseCadStructureVariantExpand = KDNPdmSessionUtil::UseCadStructureVariantExpand();
    const unsigned char bUsePartCadFilterAttributes = KDNPdmSessionUtil::UsePartCadFilterAttributes();
    const unsigned char bRefreshPartToFileRepNodes =
        !m_bNeighborhoodMode && (bUseCadStructureVariantExpand || bUsePartCadFilterAttributes) && !bNoWindow;
    KDN_TRACE("bUseCadStructureVariantExpand:", KDNTraceUtil::GetBooleanString(bUseCadStructureVariantExpand),
              ", bUsePartCadFilterAttributes:", KDNTraceUtil::GetBooleanString(bUsePartCadFilterAttributes),
              " -> bRefreshPartToFileRepNodes:", KDNTraceUtil::GetBooleanString(bRefreshPartToFileRepNodes));
    CATListValCATBaseUnknown_var PartNodeObjList, PartNodeRelList;
    bool bCollected = false;
    if (bRefreshPartToFileRepNodes) {
      // A handle of its own is passed on, so the steps below keep working from the start node the
      // caller gave, whatever the refresh does with its argument.
      KDNIRepNode_var spIRepNodeOnStart = spIRepNodeOnSelectedStartNode;
      hr = RefreshPartToFileRepNodes(spIKdnFrmWindow, spIRepNodeOnStart, &PartNodeObjList, &PartNodeRelList);
      if (SUCCEEDED(hr)) {
        bCollected = true;
      } else {
        // A failed refresh does not end the load: the error is traced and forgotten, and with
        // bCollected still false the objects and relations are read from the tree already
        // expanded.
        KDN_CHECK_HR_TRACE(hr, "RefreshPartToFileRepNodes");
        KDNErrorUtil::ForgetError(hr);
      }
    }
    if (!bCollected) {
      hr = KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes(spIRepNodeOnSelectedStartNode, &PartNodeObjList,
                                                          &PartNodeRelList, nullptr, nullptr);
      KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes");
    }

    if (m_bNeighborhoodMode) {
      // The neighbourhood window shows the files themselves.
      KDN_CHECK_VAR(spIKdnFrmWindow);
      // In this mode the file list is filled right here from all rep nodes of the window, wherever
      // they stand relative to the start node, and step 3 is skipped.
      KDNIRepNodeCont_var spIRepNodeCont;
      hr = spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont);
      KDN_CHECK_HR(hr, "spIKdnFrmWindow->GetRepNodeContainer");
      KDN_CHECK_VAR(spIRepNodeCont);
      CATListValCATBaseUnknown_var AllRepNodes;
      hr = spIRepNodeCont->GetAllRepNodes(&AllRepNodes);
      KDN_CHECK_HR(hr, "spIRepNodeCont->GetAllRepNodes");
      // The walk runs backwards, so the files are listed in reverse order: with files at positions
      // 2 and 4 of the container, the one at 4 is appended first.
      for (int i = AllRepNodes.Size(); i >= 1; i--) {
        const KDNIRepNode_var spIRepNode(AllRepNodes[i]);
        KDN_CHECK_VAR(spIRepNode);
        CATBoolean bRepresentsPdmObjNode = FALSE;
        hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
        KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
        // Rep nodes that stand for something other than a PDM object, such as a relation, cannot
        // be files and would fail the object-node check below.
        if (!bRepresentsPdmObjNode) continue;
        KDNIPdmNode_var spIPdmNode;
        hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
        KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
        KDN_CHECK_VAR(spIPdmNode);
        const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
        KDN_CHECK_VAR(spIPdmObjNode);
        CATBoolean bIsCatiaFileNode = FALSE;
        hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
        // A node that cannot be classified counts as no CATIA file, so one odd node in the window
        // does not stop the load.
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          bIsCatiaFileNode = FALSE;
        }
        if (bIsCatiaFileNode) pListOfCatiaFileRepNodes->Append(AllRepNodes[i]);
      }
    } else {
      // The objects must be in the PDM window before step 3, which finds the files by walking the
      // tree below the start node.
      hr = LoadAllObjectsToKDN(spIRepNodeOnSelectedStartNode, PartNodeObjList, PartNodeRelList);
      if (FAILED(hr)) {
        // An error object already set for this result is released here and not reported again,
        // since the result itself goes back to the caller. Only when there is none is a general
        // message made: it goes to the information list while a script is running and to a prompt
        // otherwise.
        CATError* pError = CATError::CATGetLastError(hr);
        if (pError) {
          pError->Release();
        } else {
          CATError* pMessage = KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartsError();
          if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
            const HRESULT hrList = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
            KDN_CHECK_HR_TRACE(hrList, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
            KDNErrorUtil::ForgetError(hrList);
          } else {
            const HRESULT hrPrompt = KDNPromptUtil::PromptKdnMessage(pMessage);
            KDN_CHECK_HR_TRACE(hrPrompt, "KDNPromptUtil::PromptKdnMessage");
            KDNErrorUtil::ForgetError(hrPrompt);
            if (pMessage) pMessage->Release();
          }
        }
        // The result of the failed load is returned, not that of showing the message; hrList and
        // hrPrompt are kept apart for this reason.
        return hr;
      }
    }
  }

  // 3. The CATIA file rep nodes below the start node.
  if (!m_bNeighborhoodMode) {
    // In BOM mode the tree walk delivers the files directly and also sets
    // m_bRelatedCatiaFilesExist; LoadDrawingsRelatedToPart decides beforehand whether drawings are
    // part of the answer.
    if (bBomMode) {
      unsigned char bIncludeDrawings = TRUE;
      hr = LoadDrawingsRelatedToPart(&bIncludeDrawings);
      KDN_CHECK_HR(hr, "LoadDrawingsRelatedToPart");
      hr = KDNRepTreeUtil::GetAllCatiaFileNodesOfTree(spIRepNodeOnSelectedStartNode, bIncludeDrawings,
                                                      pListOfCatiaFileRepNodes, &m_bRelatedCatiaFilesExist);
      KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllCatiaFileNodesOfTree");
    } else {
      // Non-BOM mode works in two stages: first all rep nodes that come into question are
      // collected, files or not, then the loop at the end keeps the CATIA files and drops repeats.
      CATListValCATBaseUnknown_var Candidates;
      if (m_bLoadFileWithLinks) {
        // The recursion setting decides how far links are followed: with it every child below the
        // start node is a candidate, without it the substructure and the directly linked nodes
        // are.
        CATBoolean bRecurse = FALSE;
        hr = KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecurse);
        KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetLoadWithLinksRecurse");
        KDN_TRACE("bRecurse:", KDNTraceUtil::GetBooleanString(bRecurse ? TRUE : FALSE));
        if (bRecurse) {
          hr = spIRepNodeOnSelectedStartNode->GetAllChildren(&Candidates, TRUE);
          KDN_CHECK_HR(hr, "spIRepNodeOnSelectedStartNode->GetAllChildren");
        } else {
          hr = KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes(spIRepNodeOnSelectedStartNode, &Candidates);
          KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes");
        }
        // The start node may be a needed file itself, so it is added to its children, as the last
        // candidate.
        Candidates.Append(spIRepNodeOnSelectedStartNode);
      } else {
        CATListValCATBaseUnknown_var RelRepNodes;
        hr = KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes(spIRepNodeOnSelectedStartNode, &Candidates, &RelRepNodes);
        KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes");
      }
      // Each rep node once, in candidate order: the keys of the rep nodes in
      // the list beside it (what SetAdd by object compares, without its scan
      // of the whole list per candidate).
      std::unordered_set<CATUnicodeString> Listed;
      // The keys already in the output list are entered first, so that a candidate the caller's
      // list contains is not appended again. With A in the list and the candidates B, A, B, C, the
      // list ends as A, B, C.
      for (int i = 1; i <= pListOfCatiaFileRepNodes->Size(); i++) {
        const KDNIRepNode_var spIRepNode((*pListOfCatiaFileRepNodes)[i]);
        KDN_CHECK_VAR(spIRepNode);
        CATUnicodeString usKey;
        KDN_CHECK_HR(NeededRepNodeKey(spIRepNode, &usKey), "NeededRepNodeKey");
        Listed.insert(usKey);
      }
      const unsigned char bCheckFileVersions = KDNSchemaUtil::CheckFileVersionsInStructure();
      for (int i = 1; i <= Candidates.Size(); i++) {
        const KDNIRepNode_var spIRepNode(Candidates[i]);
        KDN_CHECK_VAR(spIRepNode);
        unsigned char bIsCatiaFileNode = FALSE;
        hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bIsCatiaFileNode);
        KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
        if (!bIsCatiaFileNode) continue;
        // The version check does not decide whether a file is listed: its answer goes to the trace
        // only. A check that fails, however, ends the whole collection.
        if (bCheckFileVersions) {
          KDNIPdmNode_var spIPdmNode;
          hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
          KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
          unsigned char bLoadedInDifferentVersion = FALSE;
          hr = CheckFileIdentity(spIPdmNode, &m_spILoadCtx, &bLoadedInDifferentVersion, nullptr);
          KDN_CHECK_HR(hr, "KDNCmd::CheckFileIdentity");
          KDN_TRACE("bLoadedInDifferentVersion:", KDNTraceUtil::GetBooleanString(bLoadedInDifferentVersion));
        }
        CATUnicodeString usKey;
        KDN_CHECK_HR(NeededRepNodeKey(spIRepNode, &usKey), "NeededRepNodeKey");
        // insert() reports true in second only for a key that was not yet in the set, so testing
        // and recording are one step.
        if (Listed.insert(usKey).second) pListOfCatiaFileRepNodes->Append(Candidates[i]);
      }
    }
  }

  // 4. Design tables and archives.
  unsigned char bUseDesignTables = FALSE;
  // Design tables follow the session setting in both modes, while archives are fetched in non-BOM
  // mode only, even if the session uses them.
  CATUnicodeString usDesignTableRelationClass;
  hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
  const unsigned char bUseRVQArchives = KDNPdmSessionUtil::UseRVQArchives();
  const unsigned char bDownloadRvqArchives = bUseRVQArchives && !bBomMode;
  KDN_TRACE("bUseDesignTables:", KDNTraceUtil::GetBooleanString(bUseDesignTables),
            ", bUseRVQArchives:", KDNTraceUtil::GetBooleanString(bUseRVQArchives),
            ", bBomMode:", KDNTraceUtil::GetBooleanString(bBomMode),
            " -> bDownloadRvqArchives:", KDNTraceUtil::GetBooleanString(bDownloadRvqArchives));
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  if (bUseDesignTables || bDownloadRvqArchives) {
    CATListValCATBaseUnknown_var UniquePdmNodes;
    // The list holds rep nodes, and several of them can stand for the same PDM node. Expanding the
    // unique PDM nodes asks for each file once. The files step 5 adds are not yet in the list at
    // this point.
    hr = KDNRepTreeUtil::FilterForUniquePdmNodes(*pListOfCatiaFileRepNodes, &UniquePdmNodes, nullptr, FALSE);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes");
    if (bUseDesignTables) {
      KDNSchemaRelation* pRelation = nullptr;
      hr = KDNSchemaUtil::GetSchemaRelationPtr(usDesignTableRelationClass, &pRelation);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
      KDN_CHECK_ASSERT(pRelation != NULL);
      // A design table the download cannot fetch is left out with a warning
      // naming it; the structure loads without it.
      CATListValCATBaseUnknown_var DesignTablePdmObjs;
      // The design tables go into a separate list first, because the removal below works on the
      // whole list it is given and must not touch what pListOfAdditionalPdmObjNodes already holds.
      hr = NeededAppendExpanded(UniquePdmNodes, pRelation, CATUnicodeString(), &DesignTablePdmObjs);
      KDN_CHECK_HR(hr, "NeededAppendExpanded");
      hr = KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(&DesignTablePdmObjs);
      KDN_CHECK_HR(hr, "KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs");
      pListOfAdditionalPdmObjNodes->Append(DesignTablePdmObjs);
    }
    if (bDownloadRvqArchives) {
      KDNSchemaRelation* pRelation = nullptr;
      hr = KDNSchemaUtil::GetDefaultFileToFileSchemaRelationPtr(&pRelation, TRUE);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetDefaultFileToFileSchemaRelationPtr");
      KDN_CHECK_ASSERT(pRelation != NULL);
      // The file-to-file relation can lead to files of other classes too. The archive class name
      // is passed as the expected class to narrow the expansion to archives, so the result can go
      // straight to the output list.
      CATUnicodeString usArchiveClass;
      hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_RVQARCHIVE, &usArchiveClass, nullptr, nullptr,
                                                     KDN_BOM_TYPE_NONBOM);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileClassInfo");
      hr = NeededAppendExpanded(UniquePdmNodes, pRelation, usArchiveClass, pListOfAdditionalPdmObjNodes);
      KDN_CHECK_HR(hr, "NeededAppendExpanded");
    }
  }

  // 5. The per-file additions.
  hr = AddPerFileNeededCatiaFiles(spIPdmNodeOnSelectedStartNode, bBomMode, bOpenDrawings, spIPdmNodeCont,
                                  pListOfCatiaFileRepNodes, pListOfAdditionalPdmObjNodes,
                                  pListOfCatiaFileRepNodesOfBomChildren, pListOfPartRepNodesOfBomChildren);
  // The per-file step comes last because it walks the finished file list and changes it, removing
  // drawings and appending further files.
  KDN_CHECK_HR(hr, "AddPerFileNeededCatiaFiles");
  KDN_RETURN_OK;
}

// Gives the needed files as PDM nodes instead of rep nodes: it runs the full collection into local
// lists and reduces the rep nodes to their PDM nodes. Unlike the collecting method, it empties the
// output list first. The two lists about BOM children are needed for the call only and are dropped
// at the end.
HRESULT KDNLoadStructureCmd::GetNeededCatiaFileNodes(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                                     KDNIKdnFrmWindow_var& spIKdnFrmWindow,
                                                     unsigned char bBomMode, unsigned char bNoWindow,
                                                     CATListValCATBaseUnknown_var* pAllRelatedCatiaFilePdmNodes) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetNeededCatiaFileNodes");
  KDN_CHECK_VAR(spIRepNodeOnSelectedStartNode);
  KDN_CHECK_ASSERT(pAllRelatedCatiaFilePdmNodes != NULL);
  pAllRelatedCatiaFilePdmNodes->RemoveAll();
  CATListValCATBaseUnknown_var CatiaFileRepNodes, AdditionalPdmObjNodes, CatiaFileRepNodesOfBomChildren,
      PartRepNodesOfBomChildren;
  // The before-load program has not approved the load yet: nothing is opened.
  HRESULT hr = CollectNeededCatiaFileRepNodes(spIRepNodeOnSelectedStartNode, spIKdnFrmWindow, bBomMode, bNoWindow,
                                              FALSE, &CatiaFileRepNodes, &AdditionalPdmObjNodes,
                                              &CatiaFileRepNodesOfBomChildren, &PartRepNodesOfBomChildren);
  KDN_CHECK_HR(hr, "GetNeededCatiaFileRepNodes");
  hr = KDNRepTreeUtil::FilterForUniquePdmNodes(CatiaFileRepNodes, pAllRelatedCatiaFilePdmNodes, nullptr, m_bAddTempMode);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes");
  // The additional nodes are PDM nodes already, so they skip the reduction and are appended as
  // they are, behind the files of the tree.
  pAllRelatedCatiaFilePdmNodes->Append(AdditionalPdmObjNodes);
  KDN_RETURN_OK;
}
