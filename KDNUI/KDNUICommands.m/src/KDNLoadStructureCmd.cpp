// The structure load: construction, the end of the command, the option
// setters that are not inline, the progress window's names and the drawing
// windows a load opened.

#include "KDNLoadStructureCmd.h"

#include "CATError.h"
#include "CATString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNOpenFileData.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// Prepares a structure load and holds the options it runs with. The constructors differ in where
// the start node comes from: one is given it, the other asks the user interface for the selected
// node. Both share TakeOverConstructionArguments for the links option, the exclusive mode and the
// empty file lists. The start node may stay null after either, because Execute looks for a
// selected node again before it loads. LoadWithLinks can replace the links option and the load
// mode afterwards, and GetOpenedCatDrwWindowList hands out the drawing windows with their nodes.
KDNLoadStructureCmd::KDNLoadStructureCmd(const CATUnicodeString& usName, const KDNIRepNode_var& spIRepNodeOnStartNode,
                                         unsigned char bRunAsCommand, void* pbLoadFileWithLinks,
                                         KDNILoadCtx_var spILoadCtx, unsigned char bSkipExMapRenameAtDownload,
                                         unsigned char bSkipExMapRenameAtLoad)
    : KDNLoadCmd(usName.ConvertToChar(), spILoadCtx, bRunAsCommand, bSkipExMapRenameAtDownload,
                 bSkipExMapRenameAtLoad),
      m_bIgnoreCurrentPdmWindow(FALSE),
      m_bCalledByOpenDrawing(FALSE),
      m_spIRepNodeOnSelectedStartNode(spIRepNodeOnStartNode),
      m_bLoadRelatedDrawingsIsSet(FALSE),
      m_bLoadRelatedDrawings(FALSE),
      m_bRemoveLinksForRootPartNumber(TRUE),
      m_bNeighborhoodMode(FALSE),
      m_bNeighborhoodSearchWithoutBom(FALSE),
      m_bRootPrdDuplicatSuperseded(FALSE),
      m_bSearchForDuplicateSuperseded(TRUE),
      m_bLoadedFromKdnDoc(FALSE) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::KDNLoadStructureCmd");
  KDN_TRACE("constructor m_bRunAsCommand:", KDNTraceUtil::GetBooleanString(m_bRunAsCommand));
  TakeOverConstructionArguments(pbLoadFileWithLinks);
  if (!m_spIRepNodeOnSelectedStartNode) KDN_TRACE("m_spIRepNodeOnSelectedStartNode == NULL_var");
}

// Leaves the start node out of the initializer list, because the body fills it from the selection.
KDNLoadStructureCmd::KDNLoadStructureCmd(void* pbLoadFileWithLinks, const CATUnicodeString& usName,
                                         unsigned char bRunAsCommand, KDNILoadCtx_var spILoadCtx)
    : KDNLoadCmd(usName.ConvertToChar(), spILoadCtx, bRunAsCommand, FALSE, FALSE),
      m_bIgnoreCurrentPdmWindow(FALSE),
      m_bCalledByOpenDrawing(FALSE),
      m_bLoadRelatedDrawingsIsSet(FALSE),
      m_bLoadRelatedDrawings(FALSE),
      m_bRemoveLinksForRootPartNumber(TRUE),
      m_bNeighborhoodMode(FALSE),
      m_bNeighborhoodSearchWithoutBom(FALSE),
      m_bRootPrdDuplicatSuperseded(FALSE),
      m_bSearchForDuplicateSuperseded(TRUE),
      m_bLoadedFromKdnDoc(FALSE) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::KDNLoadStructureCmd");
  KDN_TRACE("constructor m_bRunAsCommand:", KDNTraceUtil::GetBooleanString(m_bRunAsCommand));
  TakeOverConstructionArguments(pbLoadFileWithLinks);
  m_usSynchronizeContext = "";
  if (!pbLoadFileWithLinks) KDN_TRACE("m_bLoadFileWithLinks == FALSE");
  // A header starts at the node the user selected; without one the node is
  // looked for again when the command runs.
  const HRESULT hr = KDNUserInterfaceUtil::GetSelectedRepNode(&m_spIRepNodeOnSelectedStartNode);
  if (FAILED(hr)) {
    KDN_TRACE("KDNUserInterfaceUtil::GetSelectedRepNode !");
    // Having no selection is no failure of the construction, so the error is forgotten and the
    // node is set to null, the state Execute tests for.
    KDNErrorUtil::ForgetError(hr);
    m_spIRepNodeOnSelectedStartNode = NULL_var;
  }
}

// The pointer must lead to a single unsigned char, which is read during the call and not kept.
// Null leaves m_bLoadFileWithLinks as the base class set it up.
void KDNLoadStructureCmd::TakeOverConstructionArguments(void* pbLoadFileWithLinks) {
  // A load that another command drives does not ask for exclusive mode.
  if (m_bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  if (pbLoadFileWithLinks) m_bLoadFileWithLinks = *static_cast<const unsigned char*>(pbLoadFileWithLinks);
  m_FilesToDownload.RemoveAll();
  m_NotDownloadedFiles.RemoveAll();
  m_SuccessfullyDownloadedFiles.RemoveAll();
}

KDNLoadStructureCmd::~KDNLoadStructureCmd() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::~KDNLoadStructureCmd");
  KDN_TRACE("destructor m_bRunAsCommand:", KDNTraceUtil::GetBooleanString(m_bRunAsCommand));
  // Clears the global part number, which would otherwise outlast the load. A destructor cannot
  // return a failure, so it is traced and forgotten.
  const HRESULT hr = KDNGlobVarsUtil::SetPartNumberBeingLoaded("");
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetPartNumberBeingLoaded");
  KDNErrorUtil::ForgetError(hr);
  m_FilesToDownload.RemoveAll();
  m_NotDownloadedFiles.RemoveAll();
  m_SuccessfullyDownloadedFiles.RemoveAll();
}

// Requests no destruction. ContinueExecute is a method of this object and is called when the
// before-load program ends, so the object has to exist until then.
CATStatusChangeRC KDNLoadStructureCmd::Cancel(CATCommand*, CATNotification*) {
  // The command ends itself, also while it waits for its before-load program.
  return static_cast<CATStatusChangeRC>(0);
}

// The pointer must lead to a KDNOpenFileData, as the cast cannot check it; the constructors'
// untyped pointer leads to a single flag instead. Null leaves both options unchanged.
void KDNLoadStructureCmd::LoadWithLinks(const void* pOpenFileData) {
  if (!pOpenFileData) return;
  const KDNOpenFileData* pData = static_cast<const KDNOpenFileData*>(pOpenFileData);
  m_bLoadFileWithLinks = pData->bLoadFileWithLinks;
  m_LoadMode = pData->LoadMode;
}

HRESULT KDNLoadStructureCmd::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNLoadStructureCmd";
  return S_OK;
}

HRESULT KDNLoadStructureCmd::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Ctx_LoadStructure";
  return S_OK;
}

// Copies the two member lists so that window i belongs to node i. The results are emptied first,
// so entries the caller left in them do not shift the pairs.
HRESULT KDNLoadStructureCmd::GetOpenedCatDrwWindowList(CATListPtrCATFrmWindow* pDrwWindowList,
                                                       CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetOpenedCatDrwWindowList");
  KDN_CHECK_ASSERT(pDrwWindowList != NULL);
  KDN_CHECK_ASSERT(pCorrespondingDrwRepNodes != NULL);
  pDrwWindowList->RemoveAll();
  pCorrespondingDrwRepNodes->RemoveAll();
  // The pairing rests on position alone, so lists of different length are refused before anything
  // is copied.
  KDN_CHECK_ASSERT(m_DrwWindowList.Size() == m_DrwRepNodes.Size());
  for (int i = 1; i <= m_DrwWindowList.Size(); i++) pDrwWindowList->Append(m_DrwWindowList[i]);
  for (int i = 1; i <= m_DrwRepNodes.Size(); i++) pCorrespondingDrwRepNodes->Append(m_DrwRepNodes[i]);
  KDN_RETURN_OK;
}
