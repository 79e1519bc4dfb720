// Temporary CATProducts of a structure load (the products that stand in the
// product tree for parts carrying auxiliary CATIA files other than
// drawings, recorded in the load registry for the synchronisation) and the
// CATIA files of the loaded parts brought into the PDM graph and the PDM
// window.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATRawCollPV.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNRepTypeFilterEntry.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The tree nodes of the list as one trace line.
void TraceTempFileNodes(const char* pcName, const CATListValCATBaseUnknown_var& Nodes) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::TraceTempFileNodes");
  CATUnicodeString usText;
  // The separator goes before each node but the first, so three nodes read "A, B, C" and an empty
  // list gives an empty text.
  for (int i = 1; i <= Nodes.Size(); i++) usText += (i > 1 ? ", " : "") + KDNTraceUtil::GetNodeString(Nodes[i]);
  KDN_TRACE(pcName, ": ", usText);
}

// The representation-type filter of the request: the user's selected types
// joined by "|" when the user chose some, else the session's default 3D
// type. *pbUseRepTypes stays FALSE (no filter) when the session names no
// default 3D type.
HRESULT GetLoadRepTypeFilter(CATUnicodeString* pusFilter, unsigned char* pbUseRepTypes) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetLoadRepTypeFilter");
  *pbUseRepTypes = FALSE;
  CATUnicodeString usDefault3DRepType;
  KDNPdmSessionUtil::UsePartCadFilterAttributes(nullptr, &usDefault3DRepType);
  // An empty default type means that the session does not filter by type. *pusFilter is left
  // untouched then, and the caller must look at *pbUseRepTypes before using it.
  if (usDefault3DRepType.GetLengthInChar() == 0) KDN_RETURN_OK;
  *pbUseRepTypes = TRUE;
  // Without a choice by the user the default type alone is the filter.
  if (!KDNGlobVarsUtil::Filter3dRepTypeListIsSet()) {
    *pusFilter = usDefault3DRepType;
    KDN_RETURN_OK;
  }
  CATRawCollPV Entries;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetFilter3dRepTypeList(&Entries), "KDNGlobVarsUtil::GetFilter3dRepTypeList");
  *pusFilter = CATUnicodeString();
  // The position in the list cannot decide on the separator, since the first entry may be
  // unselected. With A off, B on and C on the result is "B|C". With no entry selected the filter
  // is empty, yet *pbUseRepTypes stays TRUE.
  bool bFirst = true;
  for (int i = 1; i <= Entries.Size(); i++) {
    // The list holds untyped pointers, so the cast relies on every entry being a
    // KDNRepTypeFilterEntry. The entries are only read here and not deleted.
    const KDNRepTypeFilterEntry* pEntry = static_cast<const KDNRepTypeFilterEntry*>(Entries[i]);
    if (!pEntry || !pEntry->bSelected) continue;
    *pusFilter += (bFirst ? "" : "|") + pEntry->usName;
    bFirst = false;
  }
  KDN_RETURN_OK;
}

}  // namespace

// Success with a null result means that the node is not a part, so callers have to test the result
// as well as the return value.
HRESULT KDNLoadStructureCmd::GetPdmPartOfRepNode(const KDNIRepNode_var& spIRepNode,
                                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetPdmPartOfRepNode");
  *pspIPdmObjNodeOnPart = NULL_var;
  unsigned char bIsPart = FALSE;
  KDN_CHECK_HR(KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bIsPart, nullptr),
               "KDNRepTreeUtil::RepresentsPdmPartNode");
  if (!bIsPart) KDN_RETURN_OK;
  KDNIPdmNode_var spIPdmNodeOnPart;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNodeOnPart, TRUE, nullptr), "spIRepNode->GetPdmNode");
  const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
  // A node that counts as a part but has no PDM object node is an error, unlike a node that is no
  // part.
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  *pspIPdmObjNodeOnPart = spIPdmObjNodeOnPart;
  KDN_RETURN_OK;
}

// Walks the tree from the given node downwards, parent before children, and records in the load
// registry what the synchronisation needs for temporary products. It keeps no list of visited
// parts, so a part used in two places is recorded once for each place.
HRESULT KDNLoadStructureCmd::IdentifyNeededTempFiles(KDNIRepNode_var spIPdmRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::IdentifyNeededTempFiles");
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDN_CHECK_HR(GetPdmPartOfRepNode(spIPdmRepNodeOnRoot, &spIPdmObjNodeOnPart), "GetPdmPartOfRepNode");
  // A node that is no part ends the walk on this branch; its children are not visited.
  if (!spIPdmObjNodeOnPart) KDN_RETURN_OK;

  unsigned char bAuxiliaryFilesExist = FALSE;
  CATListValCATBaseUnknown_var AuxiliaryFileRepNodesList, AuxiliaryFileRelationRepNodes;
  KDN_CHECK_HR(KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(spIPdmRepNodeOnRoot, &bAuxiliaryFilesExist,
                                                                   &AuxiliaryFileRepNodesList,
                                                                   &AuxiliaryFileRelationRepNodes, FALSE),
               "KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist");
  // Each file must come with its relation. The sizes can be compared only here, because removing
  // the drawings shortens the file list alone; after that the two lists must not be read by a
  // common index.
  KDN_CHECK_ASSERT(AuxiliaryFileRepNodesList.Size() == AuxiliaryFileRelationRepNodes.Size());
  // Drawings hang below the part itself, not below a temporary product.
  if (bAuxiliaryFilesExist) {
    KDN_CHECK_HR(KDNRepTreeUtil::RemoveDrawingRepNodesFromList(&AuxiliaryFileRepNodesList),
                 "KDNRepTreeUtil::RemoveDrawingRepNodesFromList");
    // The flag is worked out again from what is left. A part with one drawing and one other file
    // keeps one entry and stays TRUE, while a part with only a drawing drops to zero entries and
    // needs no temporary product.
    bAuxiliaryFilesExist = AuxiliaryFileRepNodesList.Size() > 0 ? TRUE : FALSE;
  }
  KDN_TRACE("part ", KDNTraceUtil::GetNodeString(spIPdmRepNodeOnRoot));
  TraceTempFileNodes("AuxiliaryFileRepNodesList", AuxiliaryFileRepNodesList);
  TraceTempFileNodes("AuxiliaryFileRelationRepNodes", AuxiliaryFileRelationRepNodes);

  if (bAuxiliaryFilesExist && AuxiliaryFileRelationRepNodes.Size() > 0) {
    CATUnicodeString usPartNumber;
    // The part number identifies the temporary product in the registry. The parent's number below
    // is fetched with the same arguments, so that a part has the same number as a child and as a
    // parent.
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnPart, &usPartNumber, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDN_CHECK_HR(g_KDNLoadManager.AddChildPsnNodesForTempCatProd(usPartNumber, AuxiliaryFileRelationRepNodes),
                 "g_KDNLoadManager.AddChildPsnNodesForTempCatProd");
    // Only the files left after the drawings were removed have their relation to the part recorded
    // for deletion.
    for (int i = 1; i <= AuxiliaryFileRepNodesList.Size(); i++) {
      const KDNIRepNode_var spIRepNodeOnFileObjNode(AuxiliaryFileRepNodesList[i]);
      KDN_CHECK_VAR(spIRepNodeOnFileObjNode);
      KDN_CHECK_HR(g_KDNLoadManager.AddPartToFileRelToDelete(spIRepNodeOnFileObjNode),
                   "g_KDNLoadManager.AddPartToFileRelToDelete");
    }
    // A part without parent object (the root of the tree) has no link.
    KDNIRepNode_var spIRepNodeOnParent;
    const HRESULT hrParent = spIPdmRepNodeOnRoot->GetParentObject(&spIRepNodeOnParent, nullptr);
    // A failed call and a missing parent are treated alike: the temporary product is recorded
    // without a link.
    KDNErrorUtil::ForgetError(hrParent);
    if (SUCCEEDED(hrParent) && !!spIRepNodeOnParent) {
      KDNIPdmNode_var spIPdmNodeOnParent;
      KDN_CHECK_HR(spIRepNodeOnParent->GetPdmNode(&spIPdmNodeOnParent, TRUE, nullptr),
                   "spIRepNodeOnParent->GetPdmNode");
      const KDNIPdmObjNode_var spIPdmObjNodeOnParent(spIPdmNodeOnParent);
      // A parent that exists must have a PDM object node, otherwise the whole walk fails.
      KDN_CHECK_VAR(spIPdmObjNodeOnParent);
      CATUnicodeString usParentPartNumber;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnParent, &usParentPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      // The child's number comes first, the parent's second: for part "P200" below "P100" the link
      // is "P200", "P100".
      KDN_CHECK_HR(g_KDNLoadManager.AddTempProdToParentLink(usPartNumber, usParentPartNumber),
                   "g_KDNLoadManager.AddTempProdToParentLink");
    }
  }

  // Reached for parts with and without auxiliary files, as a part deeper in the tree may need a
  // temporary product even if this one does not.
  CATListValCATBaseUnknown_var RelationChildren, ObjectChildren;
  KDN_CHECK_HR(spIPdmRepNodeOnRoot->GetDirectChildren(&RelationChildren, &ObjectChildren, FALSE),
               "spIPdmRepNodeOnRoot->GetDirectChildren");
  for (int i = 1; i <= ObjectChildren.Size(); i++) {
    const KDNIRepNode_var spIRepNode(ObjectChildren[i]);
    KDN_CHECK_VAR(spIRepNode);
    // The first failure in a branch ends the whole walk. What was recorded up to then stays in the
    // registry.
    KDN_CHECK_HR(IdentifyNeededTempFiles(spIRepNode), "IdentifyNeededTempFiles");
  }
  KDN_RETURN_OK;
}

// The order matters: the tree is filtered, the files of the parts are fetched into the global PDM
// container, the action index is set on the nodes, and only then is the tree updated from the
// fetched files.
HRESULT KDNLoadStructureCmd::LoadAllObjectsToKDN(const KDNIRepNode_var& spIRepNodeOnRootKdnNode,
                                                 const CATListValCATBaseUnknown_var& Parts,
                                                 const CATListValCATBaseUnknown_var&) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::LoadAllObjectsToKDN");
  KDN_CHECK_VAR(spIRepNodeOnRootKdnNode);
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIRepNodeOnRootKdnNode->GetRepNodeContainer(&spIRepNodeCont),
               "spIRepNodeOnRootKdnNode->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  KDNIRepNode_var spIRepNodeOnRoot = spIRepNodeOnRootKdnNode;
  // Comes before the selection of the parts, so the tree is filtered even when no part is left to
  // fetch files for.
  KDN_CHECK_HR(FilterPartsForLoad(spIRepNodeOnRoot), "FilterPartsForLoad");

  unsigned char bDownloadStandardParts = TRUE;
  KDN_CHECK_HR(KDNSchemaUtil::GetStandardPartFileInfo(&bDownloadStandardParts),
               "KDNSchemaUtil::GetStandardPartFileInfo");
  CATListValCATBaseUnknown_var PartsToLoad;
  // If standard parts are to be downloaded, the list is taken over as it is. Otherwise it is read
  // from the end and the parts that are not standard are appended, so A, B, C with B standard
  // becomes C, A.
  if (bDownloadStandardParts) {
    PartsToLoad = Parts;
  } else {
    for (int i = Parts.Size(); i >= 1; i--) {
      const KDNIPdmObjNode_var spIPdmObjNodeOnCurrentPart(Parts[i]);
      // An entry that is no PDM object fails the load; it is not skipped like a standard part.
      KDN_CHECK_VAR(spIPdmObjNodeOnCurrentPart);
      if (KDNPdmGraphUtil::IsStandardPart(KDNIPdmNode_var(spIPdmObjNodeOnCurrentPart))) {
        KDN_TRACE(KDNTraceUtil::GetNodeString(Parts[i]), " is a standard part, not loading files from PDM.");
        continue;
      }
      KDN_TRACE(KDNTraceUtil::GetNodeString(Parts[i]), " is not a standard part, loading files from PDM.");
      PartsToLoad.Append(Parts[i]);
    }
  }
  // With nothing to fetch the tree update is left out too, and no message about parts without
  // files can appear.
  if (PartsToLoad.Size() == 0) KDN_RETURN_OK;

  // The opposite of the session setting: the representation type is ignored exactly when the
  // session does not use the part CAD filter attributes.
  const unsigned char bIgnoreRepType = KDNPdmSessionUtil::UsePartCadFilterAttributes() ? FALSE : TRUE;
  CATUnicodeString usRepTypeFilter;
  unsigned char bUseRepTypes = FALSE;
  KDN_CHECK_HR(GetLoadRepTypeFilter(&usRepTypeFilter, &bUseRepTypes), "GetLoadRepTypeFilter");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  // The filter is handed over only when GetLoadRepTypeFilter put one in force; a null pointer
  // stands for no filter.
  KDN_CHECK_HR(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartsToLoad, nullptr, FALSE, bIgnoreRepType,
                                                                  bUseRepTypes ? &usRepTypeFilter : nullptr, nullptr,
                                                                  &spIPdmNodeCont),
               "KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
  KDN_CHECK_HR(KDNRepTreeUtil::SetCurrentActionIndexToPdmNode(&spIRepNodeOnRoot, KDN_REP_CHILDREN_ALL),
               "KDNRepTreeUtil::SetCurrentActionIndexToPdmNode");

  CATUnicodeString usInfoAtLoad;
  // Reporting needs the setting to exist and to hold one of the three known words. With any other
  // value the tree is updated without collecting the parts that have no file.
  const unsigned char bReport = KDNSchemaUtil::SettingExists("InfoAtLoadNoRelatedFile", &usInfoAtLoad, TRUE) &&
                                (usInfoAtLoad == "information" || usInfoAtLoad == "warning" || usInfoAtLoad == "error");
  if (!bReport) {
    KDN_CHECK_HR(spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels(&spIRepNodeOnRoot, bUseRepTypes, nullptr),
                 "spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels");
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString PartsWithoutFile;
  KDN_CHECK_HR(
      spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels(&spIRepNodeOnRoot, bUseRepTypes, &PartsWithoutFile),
      "spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels");
  if (PartsWithoutFile.Size() == 0) KDN_RETURN_OK;
  // The last case can only be "error", because bReport has let through no more than the three
  // words.
  const KDNMessageType Type = usInfoAtLoad == "information" ? KDN_MESSAGE_TYPE_INFORMATION
                              : usInfoAtLoad == "warning"   ? KDN_MESSAGE_TYPE_WARNING
                                                            : KDN_MESSAGE_TYPE_ERROR;
  CATError* pMessage = KDNMessageUtil::NoCatiaFilesRelatedTo(PartsWithoutFile, usRepTypeFilter, Type);
  KDN_CHECK_ASSERT(pMessage != NULL);
  // An error ends the load with it; the others are shown and the load goes on.
  if (Type == KDN_MESSAGE_TYPE_ERROR) KDN_RETURN_ERROR(pMessage);
  // The result is kept until the message is released, so that a failed prompt does not leak it. An
  // error message is not released here, as it leaves the method with the return above.
  const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pMessage);
  pMessage->Release();
  KDN_CHECK_HR(hr, "KDNMessageUtil::NoCatiaFilesRelatedTo");
  KDN_RETURN_OK;
}
