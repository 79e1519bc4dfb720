// Related files for loading: the CATIA files to open with a CATIA file object
// in the configuration the load mode names, with their design tables,
// registered in the load registry and without the files the CATIA session
// already holds.

#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandServices.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadMode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The session document of the path: S_OK with null when CATIA holds none
// (CATIA answers that with a failure, which is no failure here).
HRESULT LfDocumentInSession(const CATUnicodeString& usPath, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("CATDocumentServices::GetDocumentInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  *ppDocument = nullptr;
  CATDocument* pDocument = nullptr;
  const HRESULT hr = CATDocumentServices::GetDocumentInSession(usPath, pDocument);
  if (FAILED(hr) || !pDocument) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  *ppDocument = pDocument;
  KDN_RETURN_OK;
}

HRESULT LfLoadRegistry(KDNILoadCtx_var* pspILoadCtx, const CATListValCATBaseUnknown_var& PdmNodes) {
  return g_KDNLoadManager.LoadPdmNodeInfos(pspILoadCtx, PdmNodes);
}

const KDNExpandUtil::LoadFilesServices kLfDefaultServices = {&LfDocumentInSession, &LfLoadRegistry};
const KDNExpandUtil::LoadFilesServices* s_pLfServices = &kLfDefaultServices;

// The session's expand value of the load mode's configuration. A value the
// session does not give keeps the configuration's own name, so that the
// schema look-up asks for that configuration and fails when the schema lacks
// it, rather than loading another configuration.
CATUnicodeString LfExpandValue(KDNLoadMode LoadMode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::LfExpandValue");
  CATUnicodeString usSessionAsSaved, usSessionCurrent, usSessionReleased;
  const HRESULT hr =
      KDNPdmSessionUtil::GetCadStructureExpandValues(&usSessionAsSaved, &usSessionCurrent, &usSessionReleased, NULL);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetCadStructureExpandValues");
    KDNErrorUtil::ForgetError(hr);
  }
  CATUnicodeString usConfiguration = "AsSaved";
  CATUnicodeString usSessionValue = usSessionAsSaved;
  switch (LoadMode) {
    case OPEN_WITH_RELATED_CURRENT:
    case OPEN_DRAWING_WITH_RELATED_CURRENT:
      usConfiguration = "Current";
      usSessionValue = usSessionCurrent;
      break;
    case OPEN_WITH_RELATED_RELEASED:
    case OPEN_DRAWING_WITH_RELATED_RELEASED:
      usConfiguration = "Released";
      usSessionValue = usSessionReleased;
      break;
    default:
      break;
  }
  if (FAILED(hr) || usSessionValue.GetLengthInChar() == 0) {
    KDN_TRACE("the session gives no expand value for '", usConfiguration, "': the configuration's name is used");
    return usConfiguration;
  }
  return usSessionValue;
}

// The exchange-folder path of the CATIA file of the node. A node without a
// file name is a failure.
HRESULT LfExMapPath(const CATBaseUnknown_var& spNode, KDNIPdmNode_var* pspIPdmNode, CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("LfExMapPath");
  *pspIPdmNode = spNode;
  KDN_CHECK_VAR(*pspIPdmNode);
  HRESULT hr = KDNFileUtil::GetCatiaFileExMapPath(spNode, pusPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
  KDN_RETURN_OK;
}

// One working table of the filter: exchange-folder paths, each with the empty
// string as value; its values are deleted with it.
struct LfPathSet {
  CATHashTabKDNHashTableStringValue m_Ht{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                         KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)};
  LfPathSet() = default;
  LfPathSet(const LfPathSet&) = delete;
  LfPathSet& operator=(const LfPathSet&) = delete;
  ~LfPathSet() { KDNHashTableUtil::RemoveAll(&m_Ht, 1); }
  bool Holds(const CATUnicodeString& usPath) const {
    KDNHashTableValue* pFound = nullptr;
    return SUCCEEDED(KDNHashTableUtil::Find(usPath, &m_Ht, &pFound, 0)) && pFound;
  }
  HRESULT Add(const CATUnicodeString& usPath) { return KDNHtUtil::SetValue(usPath, "", &m_Ht, 1); }
};

void LfTraceSet(const char* pcName, const LfPathSet& Paths) {
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDN_TRACE_LINE(pcName, ":");
  KDNTraceUtil::PrintHashTable(Paths.m_Ht, 1, 1, "", 0);
}

// The exchange-folder paths of the reference files of the direct components
// of the open CATProduct that are neither CATProducts nor broken links: such
// a component may be shown in visualisation mode without a document of its
// own.
HRESULT LfAddComponentsPossiblyInVisuMode(CATDocument* pDocument, LfPathSet* pPossiblyInVisuMode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::LfAddComponentsPossiblyInVisuMode");
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  if (FAILED(hr) || !spIProductOnRoot) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("could not retrieve document root product for '", pDocument->StorageName(), "'");
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATListValCATBaseUnknown_var Children;
  hr = spIPsnNodeOnRoot->GetDirectReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, NULL, TRUE,
                                                      static_cast<KDNContextProcess>(0), FALSE);
  KDN_CHECK_HR(hr, "spIPsnNodeOnRoot->GetDirectReferenceChildNodes");
  for (int i = 1; i <= Children.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usType;
    hr = spIPsnNodeOnChild->GetPsnNodeType(&usType, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "spIPsnNodeOnChild->GetPsnNodeType");
    if (usType == usCATPRODUCT || usType == usBROKENLINK) continue;
    const CATIProduct_var spIProductOnChild(Children[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    CATUnicodeString usFileName;
    hr = KDNFileUtil::GetReferenceFileName(spIProductOnChild, &usFileName);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetReferenceFileName");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usFileName.GetLengthInChar() == 0) continue;
    CATUnicodeString usPath;
    hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
    hr = pPossiblyInVisuMode->Add(usPath);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

// Whether the open document of the object is the version the object
// describes: its download was recorded with the modification date the
// object carries as "KdnLastUpdate".
HRESULT LfOpenVersionIsTheObjects(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usPath,
                                  unsigned char* pbSameVersion) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::LfOpenVersionIsTheObjects");
  *pbSameVersion = FALSE;
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  CATUnicodeString usDownloadedDate;
  hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usFileName, &usDownloadedDate);
  if (FAILED(hr) || usDownloadedDate.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no download of '", usFileName, "' with a modification date is recorded");
    KDN_RETURN_OK;
  }
  CATUnicodeString usPdmDate;
  hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usPdmDate);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetLastModificationDateFromPdm");
  *pbSameVersion = usPdmDate == usDownloadedDate ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Puts the warning that another version of the object's file is open on the
// information list; a failure there only loses the warning.
void LfWarnDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::LfWarnDifferentVersion");
  CATError* pWarning = KDNMessageUtil::DifferentVersionLoaded(spIPdmObjNode, KDN_MESSAGE_TYPE_WARNING);
  const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
  }
}

// The list without the entries not kept, in order.
void LfKeepOnly(CATListValCATBaseUnknown_var* pNodes, const std::vector<char>& Keep) {
  CATListValCATBaseUnknown_var Kept;
  for (int i = 1; i <= pNodes->Size(); i++)
    if (Keep[static_cast<size_t>(i - 1)]) Kept.Append((*pNodes)[i]);
  if (Kept.Size() != pNodes->Size()) *pNodes = Kept;
}

// The second pass of the filter from the last entry to the first: marks in
// *pKeep the entries to remove, stopping at the first failure (the marks
// made before stay).
HRESULT LfMarkEntriesInSession(const CATListValCATBaseUnknown_var& Nodes, const LfPathSet& LoadedInSession,
                               const LfPathSet& PossiblyInVisuMode, std::vector<char>* pKeep) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia");
  for (int i = Nodes.Size(); i >= 1; i--) {
    KDNIPdmNode_var spIPdmNode;
    CATUnicodeString usPath;
    HRESULT hr = LfExMapPath(Nodes[i], &spIPdmNode, &usPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
    const KDNIPdmObjNode_var spIPdmObjNode(Nodes[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    if (LoadedInSession.Holds(usPath)) {
      unsigned char bSameVersion = FALSE;
      hr = LfOpenVersionIsTheObjects(spIPdmNode, usPath, &bSameVersion);
      KDN_CHECK_HR(hr, "LfOpenVersionIsTheObjects");
      if (!bSameVersion) LfWarnDifferentVersion(spIPdmObjNode);
      KDN_TRACE("entry ", i, ": '", usPath, "' is in session, removing it from the list.");
      (*pKeep)[static_cast<size_t>(i - 1)] = 0;
    } else if (PossiblyInVisuMode.Holds(usPath)) {
      KDN_TRACE("entry ", i, ": '", usPath, "' is possibly in visu mode, removing it from the list.");
      (*pKeep)[static_cast<size_t>(i - 1)] = 0;
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

void KDNExpandUtil::LoadFilesServices::Set(const LoadFilesServices* pServices) {
  s_pLfServices = pServices ? pServices : &kLfDefaultServices;
}

const KDNExpandUtil::LoadFilesServices& KDNExpandUtil::LoadFilesServices::Get() { return *s_pLfServices; }

HRESULT KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia(CATListValCATBaseUnknown_var* pCatiaFilePdmNodes) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia");
  KDN_CHECK_ASSERT(pCatiaFilePdmNodes != NULL);
  const CATListValCATBaseUnknown_var& Nodes = *pCatiaFilePdmNodes;
  LfPathSet LoadedInSession, NotLoadedInSession, PossiblyInVisuMode;

  // First pass: each path is looked up in the session once.
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    CATUnicodeString usPath;
    HRESULT hr = LfExMapPath(Nodes[i], &spIPdmNode, &usPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
    if (LoadedInSession.Holds(usPath) || NotLoadedInSession.Holds(usPath)) continue;
    CATDocument* pDocument = nullptr;
    hr = KDNExpandUtil::LoadFilesServices::Get().GetDocumentInSession(usPath, &pDocument);
    KDN_CHECK_HR(hr, "CATDocumentServices::GetDocumentInSession");
    if (!pDocument) {
      hr = NotLoadedInSession.Add(usPath);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
      continue;
    }
    hr = LoadedInSession.Add(usPath);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    const KDNIPdmObjNode_var spIPdmObjNode(Nodes[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATBoolean bIsCatProduct = FALSE;
    hr = KDNPdmGraphUtil::IsCatProductNode(spIPdmObjNode, &bIsCatProduct);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatProductNode");
    if (!bIsCatProduct) continue;
    hr = LfAddComponentsPossiblyInVisuMode(pDocument, &PossiblyInVisuMode);
    KDN_CHECK_HR(hr, "LfAddComponentsPossiblyInVisuMode");
  }
  LfTraceSet("FilesLoadedInSessionHt", LoadedInSession);
  LfTraceSet("FilesNotLoadedInSessionHt", NotLoadedInSession);
  LfTraceSet("FilesPossiblyInVisuModeHt", PossiblyInVisuMode);

  // Second pass, last entry first; the list is rebuilt once, also when the
  // pass stops, so that what it removed before stays removed.
  std::vector<char> Keep(static_cast<size_t>(Nodes.Size()), 1);
  const HRESULT hr = LfMarkEntriesInSession(Nodes, LoadedInSession, PossiblyInVisuMode, &Keep);
  LfKeepOnly(pCatiaFilePdmNodes, Keep);
  KDN_CHECK_HR(hr, "FilterOutCadPdmNodesLoadedInCatia");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::GetAllRelatedFilePdmNodes(const KDNIPdmObjNode_var& spIPdmObjNodeOnStart, KDNLoadMode LoadMode,
                                                 CATListValCATBaseUnknown_var* pRelatedFilePdmNodes,
                                                 KDNILoadCtx_var* pspILoadCtx, unsigned char bMultiExpand,
                                                 unsigned char bHideMessages, unsigned char bUseExpansionSet,
                                                 CATListValCATBaseUnknown_var* pPdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetAllRelatedFilePdmNodes");
  KDN_CHECK_VAR(spIPdmObjNodeOnStart);
  KDN_CHECK_ASSERT(pRelatedFilePdmNodes != NULL);
  KDN_CHECK_ASSERT(pspILoadCtx != NULL);
  pRelatedFilePdmNodes->RemoveAll();

  // The CAD document structure in the load mode's configuration.
  CATUnicodeString usRelationClassName;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &usRelationClassName, 1);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  const CATUnicodeString usExpandValue = LfExpandValue(LoadMode);
  KDN_TRACE("load mode ", static_cast<int>(LoadMode), ": expand value '", usExpandValue, "'");
  KDNSchemaRelation* pRelation = NULL;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usRelationClassName, &pRelation, usExpandValue);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);

  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, TRUE, bMultiExpand, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var ExpandedPdmRelNodes, RelatedPdmObjNodes;
  hr = ExpandRelationOnNode(spIPdmObjNodeOnStart, ExpandInfo, &ExpandedPdmRelNodes, &RelatedPdmObjNodes, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNode");

  // The design tables of the start object and of the files found.
  CATListValCATBaseUnknown_var DesignTableSources;
  DesignTableSources.Append(spIPdmObjNodeOnStart);
  DesignTableSources.Append(RelatedPdmObjNodes);
  CATListValCATBaseUnknown_var DesignTablePdmObjNodes;
  hr = GetAllRelatedDesignTablePdmObjNodes(DesignTableSources, &DesignTablePdmObjNodes, pspILoadCtx, bHideMessages,
                                           bUseExpansionSet);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetAllRelatedDesignTablePdmObjNodes");
  RelatedPdmObjNodes.Append(DesignTablePdmObjNodes);

  // A file the session holds must not be downloaded again: a filter that
  // cannot tell stops the load.
  hr = KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia(&RelatedPdmObjNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterOutCadPdmNodesLoadedInCatia");

  hr = LoadFilesServices::Get().LoadPdmNodeInfos(pspILoadCtx, RelatedPdmObjNodes);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.LoadPdmNodeInfos");

  hr = KDNPdmGraphUtil::FilterForUniquePdmNodes(RelatedPdmObjNodes, pRelatedFilePdmNodes, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterForUniquePdmNodes");

  if (!pPdmRelNodes) KDN_RETURN_OK;
  pPdmRelNodes->Append(ExpandedPdmRelNodes);
  const KDNIPdmNode_var spIPdmNodeOnStart(spIPdmObjNodeOnStart);
  KDN_CHECK_VAR(spIPdmNodeOnStart);
  CATListValCATBaseUnknown_var RepNodes;
  hr = spIPdmNodeOnStart->GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "spIPdmNodeOnStart->GetRepNodes");
  if (RepNodes.Size() == 0) KDN_RETURN_OK;
  KDNIRepNode_var spIRepNode(RepNodes[1]);
  KDN_CHECK_VAR(spIRepNode);
  CATListValCATBaseUnknown_var AddedRelRepNodes, AddedObjRepNodes;
  hr = KDNExpandServices::Get().UpdateKdnNodeAfterExpand(ExpandedPdmRelNodes, RelatedPdmObjNodes,
                                                         pRelation->GetName(), usLEFT_TO_RIGHT, &spIRepNode, FALSE,
                                                         &AddedRelRepNodes, &AddedObjRepNodes, TRUE, FALSE);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnNodeAfterExpand");
  KDN_RETURN_OK;
}
