// The per-file additions to the needed CATIA files of a structure load: a
// drawing whose 3D document belongs to no part of the session is set aside
// and opened on its own once the load has downloaded and opened its
// structure; a file brings the files below it over file-to-file relations
// (and, for the 3D file of a drawing, the files its 2D CATProducts need);
// in a non-BOM structure that may hold BOM parts, the part owning a file
// brings its own needed files through a collect-only load.

#include <map>
#include <string>

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadStructureCmd.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNNonBomChildWalk.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Puts the process flag of a drawing-related 3D load back to false when the
// search that read it ends, on every path.
class NeededDrawingRelated3DFileReset {
 public:
  // With bReset false the object does nothing at all. The caller passes the flag as it has just
  // read it, so a search that found it unset writes nothing.
  explicit NeededDrawingRelated3DFileReset(bool bReset) : m_bReset(bReset) {}
  // A copy would reset the flag a second time at some later moment, when it may already have been
  // set again for another load.
  NeededDrawingRelated3DFileReset(const NeededDrawingRelated3DFileReset&) = delete;
  NeededDrawingRelated3DFileReset& operator=(const NeededDrawingRelated3DFileReset&) = delete;
  ~NeededDrawingRelated3DFileReset() { Reset(); }
  // Resets the flag now (once); the loads of BOM parts that follow the walk
  // over the files are no loads of a drawing's 3D file.
  void Reset() {
    if (!m_bReset) return;
    // Cleared before the call, so the destructor does nothing after an explicit Reset(), and a
    // failed call is not repeated.
    m_bReset = false;
    const HRESULT hr = KDNGlobVarsUtil::SetIsDrawingRelated3DFile(FALSE);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }

 private:
  bool m_bReset;
};

// Gives the process's part number being loaded back its value when a nested
// load ends, on every path.
class NeededPartNumberBeingLoadedRestore {
 public:
  // The value is read at construction, so the object has to be created before the nested load
  // starts; created afterwards it would preserve the nested load's part number.
  NeededPartNumberBeingLoadedRestore() {
    const HRESULT hr = KDNGlobVarsUtil::GetPartNumberBeingLoaded(&m_usPartNumber);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  // A second copy would write the saved part number back again later and could overwrite a newer
  // one.
  NeededPartNumberBeingLoadedRestore(const NeededPartNumberBeingLoadedRestore&) = delete;
  NeededPartNumberBeingLoadedRestore& operator=(const NeededPartNumberBeingLoadedRestore&) = delete;
  ~NeededPartNumberBeingLoadedRestore() {
    const HRESULT hr = KDNGlobVarsUtil::SetPartNumberBeingLoaded(m_usPartNumber);
    // Neither reading nor restoring the part number can fail the load: both happen where no result
    // can be returned, so the error is forgotten.
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }

 private:
  CATUnicodeString m_usPartNumber;
};

}  // namespace

// Works through the needed files once and changes the list on the way: drawings may leave it,
// child files are appended. It then lets the owning BOM parts add theirs if the session allows
// that. Files of the tree must already be in the list, as nothing here looks for them.
HRESULT KDNLoadStructureCmd::AddPerFileNeededCatiaFiles(
    const KDNIPdmNode_var& spIPdmNodeOnSelectedStartNode, unsigned char bBomMode, unsigned char bOpenDrawings,
    const KDNIPdmNodeCont_var& spIPdmNodeCont, CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
    CATListValCATBaseUnknown_var* pListOfAdditionalPdmObjNodes,
    CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
    CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::AddPerFileNeededCatiaFiles");
  KDN_CHECK_VAR(spIPdmNodeOnSelectedStartNode);
  // The gate.
  CATBoolean bIsDrawingRelated3DFile = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bIsDrawingRelated3DFile);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetIsDrawingRelated3DFile");
  // Created before the gate below, so the process flag is also reset when the method returns
  // early. The local bIsDrawingRelated3DFile keeps the value read, and the rest of the method
  // relies on that copy.
  NeededDrawingRelated3DFileReset ResetFlag(bIsDrawingRelated3DFile != FALSE);
  const unsigned char bUse2DCatProduct = KDNPdmSessionUtil::Use2DCatProduct();
  const unsigned char bAllowNonBom3DCadDocAsRoot = KDNPdmSessionUtil::AllowNonBom3DCadDocAsRoot();
  KDN_TRACE("start node:'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnSelectedStartNode)),
            "', bIsDrawingRelated3DFile:", KDNTraceUtil::GetBooleanString(bIsDrawingRelated3DFile ? TRUE : FALSE),
            ", bUse2DCatProduct:", KDNTraceUtil::GetBooleanString(bUse2DCatProduct),
            ", bAllowNonBom3DCadDocAsRoot:", KDNTraceUtil::GetBooleanString(bAllowNonBom3DCadDocAsRoot));
  // BOM mode always goes on. A non-BOM load goes on if non-BOM 3D documents may be roots, or if 2D
  // CATProducts are used and the start node is the 3D file of a drawing. With bUse2DCatProduct
  // TRUE but both other values FALSE it stops here, and then the BOM parts at the end are not
  // looked at either.
  if (!bBomMode && !(bUse2DCatProduct && bIsDrawingRelated3DFile) && !bAllowNonBom3DCadDocAsRoot) KDN_RETURN_OK;

  // The start node is the 3D file of a drawing.
  if (bIsDrawingRelated3DFile) {
    hr = spIPdmNodeOnSelectedStartNode->SetKdnInfoAttr("IsDrawingRelated3DFile", TRUE);
    KDN_CHECK_HR(hr, "spIPdmNodeOnSelectedStartNode->SetKdnInfoAttr");
  }

  // The file-structure relations.
  CATUnicodeString usFileToFileClass;
  hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFileClass, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  CATListValKDNNodeRelationInfo FileStructureRelations;
  // Left to right leads from a file to the files below it; this is the only relation the
  // containers in the loop follow.
  FileStructureRelations.Append(KDNNodeRelationInfo(usFileToFileClass, usLEFT_TO_RIGHT));

  // The drawings' 3D documents, asked for all drawings at once.
  std::map<std::string, KDNIPdmNode_var> Related3DFiles;
  // The same conditions decide in the loop whether drawings are looked at, so the joint request is
  // made only if its answer can be used. The map may stay empty; SetAsideDrawingOfUnknownPart then
  // asks for its drawing alone.
  if (!bIsDrawingRelated3DFile && bOpenDrawings && !m_bNeighborhoodMode) {
    hr = GetDrawingRelated3DFiles(*pListOfCatiaFileRepNodes, &Related3DFiles);
    KDN_CHECK_HR(hr, "GetDrawingRelated3DFiles");
  }

  // Each needed file, from the last to the first; files appended on the
  // way lie behind the walk.
  KDNNonBomChildWalk Walk;
  // Going down keeps the open positions valid. Take F1, D2, F3: at 3 a child C is appended as
  // number 4; at 2 the drawing D2 is removed, which leaves F1, F3, C; at 1 the walk still meets
  // F1. Going up, the removal would make the walk skip F3, and it would also run into the appended
  // files.
  for (int i = pListOfCatiaFileRepNodes->Size(); i >= 1; i--) {
    const KDNIRepNode_var spIRepNodeOnFile((*pListOfCatiaFileRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNodeOnFile);
    // Neighbourhood mode adds nothing per file, so the loop merely checks there that each entry is
    // a rep node.
    if (m_bNeighborhoodMode) continue;
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = spIRepNodeOnFile->GetPdmNode(&spIPdmNodeOnFile, TRUE, nullptr);
    KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNodeOnFile);
    if (!bIsDrawingRelated3DFile && bOpenDrawings) {
      // Called before the child files are looked up and before anything is appended for this file,
      // while i is still the file's position in the list.
      hr = SetAsideDrawingOfUnknownPart(spIRepNodeOnFile, spIPdmNodeOnFile, spIPdmNodeCont, i,
                                        pListOfCatiaFileRepNodes, &Related3DFiles);
      KDN_CHECK_HR(hr, "SetAsideDrawingOfUnknownPart");
    }
    // Such a search wants no files below the listed ones, but its drawings have been dealt with
    // above.
    if (m_bNeighborhoodSearchWithoutBom) continue;

    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    CATListValCATBaseUnknown_var ChildFiles;
    // The same Walk object is handed to the search of every file, so whatever it records is shared
    // across the whole loop and must not be made anew per file.
    hr = GetNonBomChildStructureNodesRecursively(spIPdmObjNodeOnFile, &ChildFiles, Walk);
    KDN_CHECK_HR(hr, "GetNonBomChildStructureNodesRecursively");
    // Without child files no container is needed, so none is made.
    if (ChildFiles.Size() == 0) continue;
    KDNIRepNodeCont_var spIRepNodeCont;
    hr = NewNeededFileRepNodeCont(&spIRepNodeCont);
    KDN_CHECK_HR(hr, "NewNeededFileRepNodeCont");
    // The child files are known as PDM nodes only, but the list takes rep nodes. The tree built
    // here from the file over the file-to-file relation supplies them. The container is held by
    // the load, so the rep nodes can be used after this method has returned.
    hr = spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnFile, &FileStructureRelations, FALSE, nullptr, nullptr, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
    for (int j = 1; j <= ChildFiles.Size(); j++) {
      const KDNIPdmObjNode_var spIPdmObjNodeOnChild(ChildFiles[j]);
      KDN_CHECK_VAR(spIPdmObjNodeOnChild);
      CATListValCATBaseUnknown_var ChildRepNodes;
      hr = spIPdmObjNodeOnChild->GetRepNodes(&ChildRepNodes, spIRepNodeCont);
      KDN_CHECK_HR(hr, "spIPdmObjNodeOnChild->GetRepNodes");
      // A child can have several rep nodes in the container, for instance if it is used in two
      // places; one is enough to get the file, so the first is taken. A child without any is
      // passed over.
      if (ChildRepNodes.Size() > 0) pListOfCatiaFileRepNodes->Append(ChildRepNodes[1]);
    }
    if (bIsDrawingRelated3DFile) {
      CATListValCATBaseUnknown_var RelatedFiles;
      hr = Get2DCatProductRelatedFiles(ChildFiles, &RelatedFiles);
      KDN_CHECK_HR(hr, "Get2DCatProductRelatedFiles");
      // These files are PDM nodes without a rep node of their own here, so they go to the
      // additional list and not to the file list.
      pListOfAdditionalPdmObjNodes->Append(RelatedFiles);
    }
  }

  // The flag announced this load only: the collect-only loads of BOM parts
  // below find it reset.
  ResetFlag.Reset();

  // BOM parts in a non-BOM structure.
  if (!bBomMode && KDNPdmSessionUtil::AllowBomInNonBomStructure() && KDNPdmSessionUtil::UseBomPartStructure()) {
    hr = AddNeededFilesOfBomParts(pListOfCatiaFileRepNodes, pListOfCatiaFileRepNodesOfBomChildren,
                                  pListOfPartRepNodesOfBomChildren);
    KDN_CHECK_HR(hr, "AddNeededFilesOfBomParts");
  }
  KDN_RETURN_OK;
}

// Fills the map with an entry per drawing, keyed by PDM key, where three cases count: a node is
// the drawing's 3D document, a null handle means that it was asked for and none was found, and a
// missing key means that it was not asked for.
HRESULT KDNLoadStructureCmd::GetDrawingRelated3DFiles(const CATListValCATBaseUnknown_var& CatiaFileRepNodes,
                                                      std::map<std::string, KDNIPdmNode_var>* pRelated3DFiles) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetDrawingRelated3DFiles");
  KDN_CHECK_ASSERT(pRelated3DFiles != NULL);
  pRelated3DFiles->clear();
  // If the session does not want the 3D documents of drawings, the map stays empty and no request
  // is made.
  if (!KDNSchemaUtil::DownloadDrawingRelated3DFile()) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var Drawings;
  for (int i = 1; i <= CatiaFileRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnFile(CatiaFileRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnFile);
    KDNIPdmNode_var spIPdmNodeOnFile;
    HRESULT hr = spIRepNodeOnFile->GetPdmNode(&spIPdmNodeOnFile, TRUE, nullptr);
    KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetPdmNode");
    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode, nullptr, &CatiaFileClass);
    if (FAILED(hr)) {
      // A file that cannot be classified is left out of the joint request without stopping it for
      // the others.
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (CatiaFileClass != KDN_CATIAFILECLASS_CATDRAWING) continue;
    const std::string Key = spIPdmNodeOnFile->GetPdmKey().ConvertToStdString();
    // The entry starts with a null handle. emplace() succeeds only for a new key, so a drawing
    // shown by two rep nodes is put into the request once.
    if (pRelated3DFiles->emplace(Key, KDNIPdmNode_var()).second) Drawings.Append(CATBaseUnknown_var(spIPdmObjNodeOnFile));
  }
  // One drawing is asked for on its own, as before.
  if (Drawings.Size() < 2) {
    // The map has to be emptied here: the single drawing's null entry would otherwise be read as
    // asked for without result, and the drawing would never be checked.
    pRelated3DFiles->clear();
    KDN_RETURN_OK;
  }

  KDNSchemaRelation* pRelation = nullptr;
  HRESULT hr = KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_DOC_TO_DRW, &pRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSessionRelationPtr");
  // The relations are requested along with the objects because only a relation tells which drawing
  // a 3D document belongs to; the object list alone does not show it.
  CATListValCATBaseUnknown_var Relations, Objects;
  hr = KDNExpandUtil::ExpandRelationOnMultipleNodes(
      Drawings, KDNExpDlgRelExpandInfo(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE), &Relations, &Objects,
      nullptr, TRUE, CATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  // Each drawing's first 3D document in the order of the answer.
  for (int i = 1; i <= Relations.Size(); i++) {
    // An entry that is no relation node, or lacks one of its two ends, is skipped; the remaining
    // answers still count.
    const KDNIPdmRelNode_var spIPdmRelNode(Relations[i]);
    if (!spIPdmRelNode) continue;
    KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
    if (FAILED(hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft)) || !spIPdmObjNodeOnLeft ||
        FAILED(hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight)) || !spIPdmObjNodeOnRight) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    // The relation is read with the drawing on its left and the 3D document on its right. A left
    // object whose key is not in the map is ignored.
    const auto Entry = pRelated3DFiles->find(KDNIPdmNode_var(spIPdmObjNodeOnLeft)->GetPdmKey().ConvertToStdString());
    // Only a null entry is filled, so the first answer wins. For the answers D1-P1, D1-P2, D2-P3
    // the map holds P1 for D1 and P3 for D2, and a drawing D3 without an answer keeps its null
    // handle.
    if (Entry != pRelated3DFiles->end() && !Entry->second) Entry->second = KDNIPdmNode_var(spIPdmObjNodeOnRight);
  }
  KDN_RETURN_OK;
}

// Decides for one file whether it is a drawing to be opened separately: from the drawing to its 3D
// document, from there to the part number, and from that to a part in the given PDM node
// container. Every return before the last lines leaves the file in the list. iPosition must be the
// file's current position, and the caller must cope with the entries behind it moving up by one.
HRESULT KDNLoadStructureCmd::SetAsideDrawingOfUnknownPart(
    const KDNIRepNode_var& spIRepNodeOnFile, const KDNIPdmNode_var& spIPdmNodeOnFile,
    const KDNIPdmNodeCont_var& spIPdmNodeCont, int iPosition, CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
    const std::map<std::string, KDNIPdmNode_var>* pRelated3DFiles) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::SetAsideDrawingOfUnknownPart");
  const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode, nullptr, &CatiaFileClass);
  if (FAILED(hr)) {
    // If the class of the file cannot be found out, it is treated like any other needed file and
    // stays in the list.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (CatiaFileClass != KDN_CATIAFILECLASS_CATDRAWING || !KDNSchemaUtil::DownloadDrawingRelated3DFile()) KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNodeOn3DFile;
  // The empty iterator only stands in when there is no map. It must not be compared with anything,
  // which is why the pointer is tested first in the condition below.
  const auto Asked =
      pRelated3DFiles ? pRelated3DFiles->find(spIPdmNodeOnFile->GetPdmKey().ConvertToStdString())
                      : std::map<std::string, KDNIPdmNode_var>::const_iterator();
  if (pRelated3DFiles && Asked != pRelated3DFiles->end()) {
    // The joint request has already shown that this drawing has no 3D document, so there is no
    // part number to look for and no reason to ask again.
    if (!Asked->second) KDN_RETURN_OK;
    spIPdmNodeOn3DFile = Asked->second;
  } else {
    // The drawing was not part of a joint request, as when it is the only one of the load, so its
    // 3D document is fetched now.
    KDNSchemaRelation* pRelation = nullptr;
    hr = KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_DOC_TO_DRW, &pRelation);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSessionRelationPtr");
    CATListValCATBaseUnknown_var Related3DFiles;
    hr = KDNExpandUtil::ExpandRelationOnNode(
        spIPdmObjNodeOnFile, KDNExpDlgRelExpandInfo(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE), nullptr,
        &Related3DFiles, TRUE, nullptr);
    KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNode");
    if (Related3DFiles.Size() == 0) KDN_RETURN_OK;
    // The first 3D document is taken, as in the joint request, so a drawing is treated alike
    // whichever way it was asked for.
    spIPdmNodeOn3DFile = Related3DFiles[1];
  }
  KDN_CHECK_VAR(spIPdmNodeOn3DFile);
  CATUnicodeString usPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOn3DFile, &usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_TRACE("3D file:'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOn3DFile)), "', usPartNumber:'",
            usPartNumber, "'");

  KDNIPdmNode_var spIPdmNodeOnPart;
  hr = spIPdmNodeCont->GetPdmPartByPartNumber(usPartNumber, &spIPdmNodeOnPart, CATUnicodeString());
  // A part with this number is known, so the drawing loads with the rest. A failed lookup and a
  // lookup without result are treated alike: both mean that the part is unknown.
  if (SUCCEEDED(hr) && !!spIPdmNodeOnPart) KDN_RETURN_OK;
  KDNErrorUtil::ForgetError(hr);

  // The drawing belongs to no part of the session: it is opened on its own,
  // but only once the load is approved, downloaded and opened (a search
  // that only collects opens nothing).
  if (!m_DrawingsOfUnknownParts.Locate(CATBaseUnknown_var(spIRepNodeOnFile)))
    m_DrawingsOfUnknownParts.Append(CATBaseUnknown_var(spIRepNodeOnFile));
  // Taken out of the list so that this load does not handle the drawing as one of its own files;
  // from here on m_DrawingsOfUnknownParts is what remembers it.
  pListOfCatiaFileRepNodes->RemovePosition(iPosition);
  KDN_RETURN_OK;
}

// Opens what SetAsideDrawingOfUnknownPart has put aside, one open command per drawing. A drawing
// that fails to open is reported but does not keep the others from being opened, and it does not
// change the result of this method.
HRESULT KDNLoadStructureCmd::OpenDrawingsOfUnknownParts(LoadData& Data) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenDrawingsOfUnknownParts");
  // The method works on a copy and empties the member before the first command runs. Drawings set
  // aside in the meantime do not mix with those being opened, and a second call does not open the
  // same ones again.
  const CATListValCATBaseUnknown_var Drawings = m_DrawingsOfUnknownParts;
  m_DrawingsOfUnknownParts.RemoveAll();
  for (int i = 1; i <= Drawings.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnDrawing(Drawings[i]);
    KDN_CHECK_VAR(spIRepNodeOnDrawing);
    KDN_TRACE("drawing of an unknown part: '", KDNTraceUtil::GetNodeString(Drawings[i]), "'");
    // The 3D documents this load brought are left out of the drawing's own.
    KDNOpenCmd* pOpenCmd = new KDNOpenCmd(spIRepNodeOnDrawing, FALSE, nullptr, &Data.ListOfCatiaFileRepNodes,
                                          "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
    // Both settings have to be made before Execute(), which does the opening. The script setting
    // is handed down so that the command knows it belongs to a script run if this load does.
    pOpenCmd->SearchForDuplicateSuperseded(FALSE);
    pOpenCmd->SetCalledByScript(m_bCalledByScript);
    const HRESULT hr = pOpenCmd->Execute();
    if (FAILED(hr)) {
      // The open command shows what it meets; what it returns goes to the
      // information list.
      CATError* pError = CATError::CATGetLastError(hr);
      // There may be a failed result without an error object; then there is nothing to show, and
      // the result is just forgotten.
      if (pError) {
        const HRESULT hrList = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
        KDN_CHECK_HR_TRACE(hrList, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        KDNErrorUtil::ForgetError(hrList);
      }
      KDNErrorUtil::ForgetError(hr);
    }
    // The command is not deleted directly but asks for its own destruction at a later moment, as
    // is usual for CATIA commands. This happens after a failure too.
    pOpenCmd->RequestDelayedDestruction();
  }
  KDN_RETURN_OK;
}

// Finds the part that owns each file and lets a nested load add that part's needed files to the
// same list. It also notes the pairs of file and part in the two BOM lists.
HRESULT KDNLoadStructureCmd::AddNeededFilesOfBomParts(CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodes,
                                                      CATListValCATBaseUnknown_var* pListOfCatiaFileRepNodesOfBomChildren,
                                                      CATListValCATBaseUnknown_var* pListOfPartRepNodesOfBomChildren) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::AddNeededFilesOfBomParts");
  CATUnicodeString usPartToFileClass, usPartToPartClass;
  HRESULT hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  hr = KDNPdmSessionUtil::GetDefaultPartToPartRelationClassName(&usPartToPartClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultPartToPartRelationClassName");
  // The two relations are followed in turn from the file: right to left up to its part, then left
  // to right from a part to the parts below it.
  CATListValKDNNodeRelationInfo BomPartRelations;
  BomPartRelations.Append(KDNNodeRelationInfo(usPartToFileClass, usRIGHT_TO_LEFT));
  BomPartRelations.Append(KDNNodeRelationInfo(usPartToPartClass, usLEFT_TO_RIGHT));

  // The files the collect-only loads append lie behind the walk.
  for (int i = pListOfCatiaFileRepNodes->Size(); i >= 1; i--) {
    // The start position is fixed before anything is appended. With two files, the load for file 2
    // may add numbers 3 to 5, and the walk then goes on to file 1. The added files are therefore
    // not searched for parts themselves, and the loop is sure to end.
    const KDNIRepNode_var spIRepNodeOnFile((*pListOfCatiaFileRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNodeOnFile);
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = spIRepNodeOnFile->GetPdmNode(&spIPdmNodeOnFile, TRUE, nullptr);
    KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNodeOnFile);
    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    CATListValCATBaseUnknown_var LeftRelations, LeftObjects;
    // Parts stand on the left of the part-to-file relation, so the left nodes of the file are its
    // owning parts.
    hr = spIPdmObjNodeOnFile->GetLeftNodes(usPartToFileClass, &LeftRelations, &LeftObjects,
                                           MOST_RECENTLY_UPDATED_NODES, TRUE, CATListValCATUnicodeString(), FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnFile->GetLeftNodes");
    // A file without an owning part belongs to the non-BOM structure alone and brings nothing
    // further. If there are several parts, the first is the one that counts.
    if (LeftObjects.Size() == 0) continue;
    const KDNIPdmNode_var spIPdmNodeOnOwningPart(LeftObjects[1]);
    KDN_CHECK_VAR(spIPdmNodeOnOwningPart);

    KDNIRepNodeCont_var spIRepNodeCont;
    // The rep node of the part is used by the nested load and stays in the output list, so its
    // container too is one the load holds on to.
    hr = NewNeededFileRepNodeCont(&spIRepNodeCont);
    KDN_CHECK_HR(hr, "NewNeededFileRepNodeCont");
    CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
    hr = spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnFile, &BomPartRelations, FALSE, &NewRelRepNodes, &NewObjRepNodes,
                                        TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
    for (int j = NewObjRepNodes.Size(); j >= 1; j--) {
      const KDNIRepNode_var spIRepNode(NewObjRepNodes[j]);
      KDN_CHECK_VAR(spIRepNode);
      unsigned char bIsCatiaFileNode = FALSE;
      hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bIsCatiaFileNode);
      KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
      // The new rep nodes include the file itself or others like it; what is left after this test
      // is compared as a part.
      if (bIsCatiaFileNode) continue;
      KDNIRepNode_var spIRepNodeOnPart;
      hr = GetMostRecentVersionOfRepNode(spIRepNode, &spIRepNodeOnPart);
      KDN_CHECK_HR(hr, "GetMostRecentVersionOfRepNode");
      KDN_CHECK_VAR(spIRepNodeOnPart);
      KDNIPdmNode_var spIPdmNodeOnPart;
      hr = spIRepNodeOnPart->GetPdmNode(&spIPdmNodeOnPart, TRUE, nullptr);
      KDN_CHECK_HR(hr, "spIRepNodeOnPart->GetPdmNode");
      KDN_CHECK_VAR(spIPdmNodeOnPart);
      // The tree also contains parts below the owning one, reached over the part-to-part relation.
      // Only the owning part starts a load here. The comparison uses the most recent version of
      // the rep node found, so that is the version that must equal the owning part.
      if (!spIPdmNodeOnPart->IsEqual(spIPdmNodeOnOwningPart)) continue;
      KDN_TRACE("BOM part '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnPart)), "' of file '",
                KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnFile)), "'");
      // The two lists run in parallel: entry n of the one is the file, entry n of the other its
      // part. They must be appended to together, or the pairs no longer match.
      pListOfCatiaFileRepNodesOfBomChildren->Append(spIRepNodeOnFile);
      pListOfPartRepNodesOfBomChildren->Append(spIRepNodeOnPart);
      // The part's own load only collects; the part number this load
      // records its files under is this load's again afterwards.
      const NeededPartNumberBeingLoadedRestore RestorePartNumber;
      // The nested load appends straight to the list being walked. The guard object above lives
      // until the end of this pass of the loop, so the part number is put back before the next
      // file, and also when the check below leaves the method after a failure.
      hr = LoadStructure(spIRepNodeOnPart, TRUE, pListOfCatiaFileRepNodes, FALSE, TRUE, FALSE);
      KDN_CHECK_HR(hr, "LoadStructure");
    }
  }
  KDN_RETURN_OK;
}
