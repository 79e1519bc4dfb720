// The last step of a single-node duplicate: the source recorded in the
// command's PDM-update context and the update manager started on the
// product's reference (or on a copy in a new window), or on the drawing.

#include "KDNDuplicateCmd.h"

#include <string>

#include "CATDocument.h"
#include "CATIEditor.h"
#include "CATIPersistent.h"
#include "CATMsgCatalog.h"
#include "CATUuid.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIDrawing.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncReason.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// A duplicate and delete or supersede: the context names the source object
// and what becomes of it, for the post-update actions of the update that
// saves the new object (they remove or check it once the new object is in
// PDM). The duplicate information the update clears on the way does not
// carry this.
HRESULT DupRecordRemoval(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const KDNIPdmNode_var& spIPdmNodeOnSource,
                         unsigned char bDelete, unsigned char bSupersede) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::DupRecordRemoval");
  if ((!bDelete && !bSupersede) || !spIPdmNodeOnSource) KDN_RETURN_OK;
  KDN_CHECK_HR(spIPdmUpdCtx->SetAttr("DuplicateRemoval", CATUnicodeString(bDelete ? "delete" : "supersede")),
               "m_spIPdmUpdCtx->SetAttr");
  KDN_CHECK_HR(spIPdmUpdCtx->SetAttr("DuplicateRemovalSource", spIPdmNodeOnSource->GetPdmKey()),
               "m_spIPdmUpdCtx->SetAttr");
  KDN_RETURN_OK;
}

// Whether the user goes on with a document that has unsaved changes.
bool DupModifiedConfirmed() {
  return KDNPromptUtil::PromptMessage("DuplicateFileIsModified", KDN_PROMPT_STYLE_QUESTION_YES_NO, "", "", "") ==
         KDN_PROMPT_RESULT_YES;
}

// The characters a file name of the copy keeps; every other one becomes "_".
bool DupAllowedInFileName(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return std::string(" @`#$%&'()+,-.;=[]^_{}~").find(c) != std::string::npos;
}

}  // namespace

HRESULT KDNDuplicateCmd::DuplicateSinglePsnNode(const CATIProduct_var& spIProduct,
                                                const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                const KDNIPdmObjNode_var& spIPdmObjNodeOnFile, unsigned char bDelete,
                                                unsigned char bSupersede) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::DuplicateSinglePsnNode");
  KDN_CHECK_VAR(spIProduct);
  CATIProduct_var spIProductOnReference;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  CATBoolean bIsDirty = FALSE;
  KDN_CHECK_HR(spIPsnNodeOnReference->DocumentIsDirty(&bIsDirty), "spIPsnNodeOnReference->DocumentIsDirty");
  if (bIsDirty && !DupModifiedConfirmed()) KDN_RETURN_OK;

  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usNodeType, nullptr, nullptr, nullptr), "spIPsnNode->GetPsnNodeType");
  KDN_CHECK_ASSERT(usNodeType == "CATPart" || usNodeType == "CATProduct");

  KDN_CHECK_HR(m_spIPdmUpdCtx->ClearSourcePsnNodeForDuplicate(), "m_spIPdmUpdCtx->ClearSourcePsnNodeForDuplicate");
  KDN_CHECK_HR(spIPsnNode->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, TRUE), "spIPsnNode->SetSyncIsNecessary");
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetSourcePsnNodeForDuplicate(spIPsnNode),
               "m_spIPdmUpdCtx->SetSourcePsnNodeForDuplicate");
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate(spIPdmObjNodeOnPart, spIPdmObjNodeOnFile,
                                                              bDelete ? TRUE : FALSE, bSupersede ? TRUE : FALSE),
               "m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate");
  // In the BOM part structure the part goes (or is superseded), else the
  // CATIA document's own object.
  const KDNIPdmNode_var spIPdmNodeOnSource =
      KDNPdmSessionUtil::UseBomPartStructure() && !!spIPdmObjNodeOnPart ? KDNIPdmNode_var(spIPdmObjNodeOnPart)
                                                                         : KDNIPdmNode_var(spIPdmObjNodeOnFile);
  KDN_CHECK_HR(DupRecordRemoval(m_spIPdmUpdCtx, spIPdmNodeOnSource, bDelete, bSupersede), "DupRecordRemoval");

  CATIProduct_var spIProductOnRoot = spIProductOnReference;
  CATUnicodeString usAsk;
  if (KDNSchemaUtil::SettingExists("DuplicateAskForNewWindow", &usAsk) && usAsk.Compare("true") != 0) {
    const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ConfirmDuplicateNewWindowTitle",
                                                                 nullptr, 0, "ConfirmDuplicateNewWindowTitle");
    const CATUnicodeString usMessage = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ConfirmDuplicateNewWindowMsg",
                                                                   nullptr, 0, "ConfirmDuplicateNewWindowMsg");
    if (!KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, CATUnicodeString())) {
      // A copy under a new name is duplicated in a window of its own.
      char acUuid[261] = {0};
      CATUuid().get_text(acUuid, sizeof(acUuid));
      for (size_t i = std::char_traits<char>::length(acUuid); i-- > 0;)
        if (!DupAllowedInFileName(acUuid[i])) acUuid[i] = '_';
      CATDocument* pDocument = nullptr;
      KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnReference, &pDocument, FALSE, FALSE),
                   "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
      KDN_CHECK_ASSERT(pDocument != NULL);
      const CATUnicodeString usSource = pDocument->StorageName();
      CATUnicodeString usExtension, usExMap, usTarget;
      KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usSource, &usExtension),
                   "KDNFileUtil::GetFileExtensionFromFileName");
      KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
      KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, CATUnicodeString(acUuid) + "." + usExtension, &usTarget),
                   "KDNFileUtil::MakePath");
      KDN_TRACE("copy '", usSource, "' -> '", usTarget, "'");
      // A failed copy shows when the copy cannot be opened.
      const HRESULT hrCopy = KDNFileUtil::CopyFileW(usSource, usTarget);
      if (FAILED(hrCopy)) KDNErrorUtil::ForgetError(hrCopy);
      CATIEditor_var spIEditor;
      KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(usTarget, &spIEditor, nullptr, FALSE, FALSE),
                   "KDNDocUtil::OpenDocumentInNewWindow");
      KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditor, &spIProductOnRoot),
                   "KDNDocUtil::GetRootProductFromEditor");
    }
  }
  KDN_CHECK_HR(StartUpdate(spIProductOnRoot, TRUE), "StartUpdate");
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateCmd::DuplicateDrawing(CATDocument* pDrawing, unsigned char bDelete, unsigned char bSupersede) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::DuplicateDrawing");
  KDN_CHECK_ASSERT(pDrawing != NULL);
  CATIPersistent_var spIPersistent(pDrawing);
  KDN_CHECK_VAR(spIPersistent);
  if (spIPersistent->Dirty() && !DupModifiedConfirmed()) KDN_RETURN_OK;
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(pDrawing, &usFileName), "KDNFileUtil::GetFileName");

  KDNIDrawing_var spIDrawing(pDrawing);
  KDN_CHECK_VAR(spIDrawing);
  CATUnicodeString usPdmFileObjInfo;
  KDN_CHECK_HR(spIDrawing->GetPdmFileObjInfo(&usPdmFileObjInfo), "spIDrawing->GetPdmFileObjInfo");
  KDNIPdmNode_var spIPdmNodeOnFile;
  const HRESULT hr =
      g_KDNLoadManager.GetPdmFileForPdmObjName(m_spIPdmUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                               LINK_INFO_DEFAULT);
  if (FAILED(hr) || !spIPdmNodeOnFile) {
    // Nothing PDM knows of: nothing to duplicate, nothing changed.
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no PDM file for '", usFileName, "'");
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnPart;
  if (FAILED(g_KDNLoadManager.GetPartFromFileName(m_spIPdmUpdCtx, usFileName, &spIPdmNodeOnPart)))
    CATError::CATCleanLastError();

  // The drawing's update runs without the post-update actions of duplicated
  // parts (they would look for this drawing again): its context says so, so
  // that the process's own switch stays as it is for every later update. The
  // removal of the drawing's source object is not one of them.
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetAttr("PerformPostUpdateActions", CATUnicodeString("false")),
               "m_spIPdmUpdCtx->SetAttr");
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate(spIPdmNodeOnPart, spIPdmNodeOnFile,
                                                              bDelete ? TRUE : FALSE, bSupersede ? TRUE : FALSE),
               "m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate");
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetIsBeingDuplicated(usPdmFileObjInfo, TRUE), "m_spIPdmUpdCtx->SetIsBeingDuplicated");
  KDN_CHECK_HR(DupRecordRemoval(m_spIPdmUpdCtx, spIPdmNodeOnFile, bDelete, bSupersede), "DupRecordRemoval");
  KDN_CHECK_HR(StartUpdate(CATIProduct_var(), FALSE), "StartUpdate");
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateCmd::StartUpdate(const CATIProduct_var& spIProductOnRoot, unsigned char bSingleNode) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::StartUpdate");
  const unsigned char bShowDialogs =
      KDNPdmSessionUtil::PdmSessionStringAttrExists("CustomMethod_PostProcUpdateInfo") ? TRUE : FALSE;
  CATUnicodeString usStart;
  const unsigned char bStartImmediately =
      KDNSchemaUtil::SettingExists("DuplicateCmdStartImmediately", &usStart) && usStart.Compare("false") != 0 ? FALSE
                                                                                                             : TRUE;
  KDN_TRACE("root '", KDNTraceUtil::GetNodeString(spIProductOnRoot), "', dialogs ", bShowDialogs ? "yes" : "no",
            ", start immediately ", bStartImmediately ? "yes" : "no");
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, nullptr, spIProductOnRoot, bShowDialogs,
                                                        bStartImmediately, m_spIPdmUpdCtx, KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  // A single node: only the root itself is collected, not its children.
  if (bSingleNode) spIUpdatePdmMgr->SetUpdateChildNodes(FALSE);
  KDN_CHECK_HR(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
  KDN_RETURN_OK;
}
