// Opening downloaded files from the exchange folder, linked parts in windows
// of their own, and fetching the objects that supersede opened ones.

#include "CATError.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNArchiveUtil.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadCmd.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"

// Opens what a load brought into the exchange folder and records it with g_KDNLoadManager.
// DownloadAllNecessaryFiles calls OpenLinkePartsInOwnWindow once the transfers are done, and that
// method sends each linked part with a file through OpenFileInExMap, then refreshes the PDM data
// on the root product it gets back. OpenFileInExMap inserts, replaces or opens a window according
// to the mode members, so these must be set before the call. QuerySupersededNodesIfNeeded stands
// apart: it creates nodes for keys the global PDM node container lacks.
HRESULT KDNLoadCmd::OpenFileInExMap(const KDNIPdmNode_var& spIPdmNodeOnFileNode, CATIEditor_var* pspIEditorOnNewDoc,
                                    KDNIPsnFrmWindow_var* pspIPsnFrmWindow, unsigned char bIsArchive) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::OpenFileInExMap");
  KDN_CHECK_VAR(spIPdmNodeOnFileNode);
  KDN_CHECK_ASSERT(pspIEditorOnNewDoc != NULL);
  CATUnicodeString usFilePath;
  if (bIsArchive) {
    KDN_TRACE("Opening Archive");
    CATListValCATBaseUnknown_var Archives;
    Archives.Append(CATBaseUnknown_var(spIPdmNodeOnFileNode));
    KDN_CHECK_HR(KDNArchiveUtil::ProcessArchivesBeforeOpen(Archives), "KDNArchiveUtil::ProcessArchivesBeforeOpen");
    CATUnicodeString usRootFileName;
    HRESULT hr = KDNArchiveUtil::GetRootFileName(spIPdmNodeOnFileNode, &usRootFileName);
    KDNErrorUtil::ForgetError(hr);
    // ForgetError drops the recorded error but leaves hr as it was, so this test still sees the
    // result of GetRootFileName.
    if (SUCCEEDED(hr) && usRootFileName.GetLengthInChar() > 0) {
      CATUnicodeString usExMapPath;
      KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
      // The root's name comes out of the archive: one entry of the folder,
      // or the user learns which name was refused.
      KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(usRootFileName), "KDNFileUtil::CheckNameFromPdm");
      KDN_CHECK_HR(KDNFileUtil::MakePath(usExMapPath, usRootFileName, &usFilePath), "KDNFileUtil::MakePath");
      unsigned char bExists = FALSE;
      hr = KDNFileUtil::FileExists(usFilePath, &bExists);
      if (FAILED(hr) || !bExists) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("RootFile not found");
        // An archive that lacks the root its structure file names is
        // damaged: the user learns which file could not be opened.
        KDN_RETURN_ERROR(KDNMessageUtil::FileCanNotBeOpenedError(usRootFileName));
      }
    }
  } else {
    KDNINodeAttributes_var spINodeAttributes = spIPdmNodeOnFileNode;
    KDN_CHECK_VAR(spINodeAttributes);
    // In temporary mode the path carries m_usAddTempPrefix, which matches the name TransferFiles
    // gave the file when moving it here: with the prefix "T_", "A.CATPart" is opened as
    // "T_A.CATPart".
    KDN_CHECK_HR(GetCatiaFileDownloadPath(spINodeAttributes, &usFilePath), "GetCatiaFileDownloadPath");
  }

  unsigned char bReadOnly = FALSE;
  // With the setting off the node is not asked and bReadOnly stays FALSE.
  const unsigned char bSetReadOnly = KDNSchemaUtil::SetReadOnlyFlagIsSet();
  if (bSetReadOnly) {
    CATBoolean bEditAllowed = FALSE, bExists = FALSE;
    KDN_CHECK_HR(spIPdmNodeOnFileNode->GetKdnInfoAttr("KdnIsEditAllowed", &bEditAllowed, FALSE, &bExists),
                 "spIPdmNodeOnFileNode->GetKdnInfoAttr");
    // bEditAllowed starts as FALSE, so the document counts as read-only unless the attribute call
    // says otherwise. Only the plain open further down uses the result; the window for an insert
    // or replace is opened with FALSE.
    bReadOnly = bEditAllowed ? FALSE : TRUE;
  }

  CATIProduct_var spIProductOnReplacement;
  // The edit itself works on representation nodes, not on usFilePath; the path serves only the
  // optional window. The caller's pspIPsnFrmWindow is left untouched in this branch.
  if (m_bInsertMode || m_bReplaceMode) {
    // The window opened for the insert or replace is the one closed after it,
    // whichever window the edit made current.
    KDNIPsnFrmWindow_var spIPsnFrmWindowOpenedHere;
    if (KDNSchemaUtil::OpenInsertAndReplaceDocsInWindow()) {
      CATIEditor_var spIEditorInWindow;
      const HRESULT hr =
          KDNDocUtil::OpenDocumentInNewWindow(usFilePath, &spIEditorInWindow, &spIPsnFrmWindowOpenedHere, FALSE, FALSE);
      // The window is optional, so a failure to open it is traced and the edit goes on. Resetting
      // the pointer makes the closing step after the edit skip a window that never came up.
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::OpenDocumentInNewWindow");
        KDNErrorUtil::ForgetError(hr);
        spIPsnFrmWindowOpenedHere = NULL_var;
      }
    }
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR(spIPdmNodeOnFileNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var()), "spIPdmNodeOnFileNode->GetRepNodes");
    // Nodes that already exist for the file are reused; new ones are created only when there are
    // none.
    if (RepNodes.Size() == 0) {
      CATListValCATBaseUnknown_var PdmNodes;
      PdmNodes.Append(CATBaseUnknown_var(spIPdmNodeOnFileNode));
      KDN_CHECK_HR(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes), "KDNRepTreeUtil::CreateRepNodes");
    }
    KDN_CHECK_ASSERT(RepNodes.Size() > 0);
    // CATIA lists count from 1, so this is the first node. Further nodes of the same file take no
    // part in the edit.
    KDNIRepNode_var spIRepNodeOnRoot = RepNodes[1];
    KDN_CHECK_VAR(spIRepNodeOnRoot);
    // Insert wins if both modes are set. Only the replace call fills spIProductOnReplacement,
    // which decides below which product is recorded.
    if (m_bInsertMode)
      KDN_CHECK_HR(InsertRepNodeInStructure(spIRepNodeOnRoot, pspIEditorOnNewDoc), "InsertRepNodeInStructure");
    else
      KDN_CHECK_HR(ReplaceRepNodeInStructure(spIRepNodeOnRoot, pspIEditorOnNewDoc, &spIProductOnReplacement),
                   "ReplaceRepNodeInStructure");
    if (!!spIPsnFrmWindowOpenedHere) {
      CATFrmWindow* pFrmWindow = nullptr;
      const HRESULT hr = spIPsnFrmWindowOpenedHere->GetFrmWindowPtr(&pFrmWindow);
      KDN_CHECK_HR_TRACE(hr, "spIPsnFrmWindowOpenedHere->GetFrmWindowPtr");
      KDNErrorUtil::ForgetError(hr);
      if (pFrmWindow) pFrmWindow->DeleteWindow();
    }
  } else {
    KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(usFilePath, pspIEditorOnNewDoc, pspIPsnFrmWindow, bReadOnly, FALSE),
                 "KDNDocUtil::OpenDocumentInNewWindow");
  }
  // Whichever branch ran must have filled the caller's editor; the root product may be read from
  // it next.
  CATIEditor_var spIEditorOnNewDoc = *pspIEditorOnNewDoc;
  KDN_CHECK_VAR(spIEditorOnNewDoc);

  CATIProduct_var spIProductToRecord;
  // Chooses the product the PDM node is recorded against: the reference product of the inserted
  // node, the replacement, or else the root product of the editor. An insert or replace that left
  // no product of its own falls through to the last case.
  if (m_bInsertMode && !!m_spIProductOnInsertedNode) {
    spIProductToRecord = m_spIProductOnInsertedNode->GetReferenceProduct();
  } else if (m_bReplaceMode && !!spIProductOnReplacement) {
    spIProductToRecord = spIProductOnReplacement;
  } else {
    const HRESULT hr = KDNDocUtil::GetRootProductFromEditor(spIEditorOnNewDoc, &spIProductToRecord);
    if (FAILED(hr) || !spIProductToRecord) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no root product, probably a CATDrawing");
      // A missing root product is no error here: the null pointer goes on to the load manager, so
      // that drawings are recorded too.
      spIProductToRecord = NULL_var;
    }
  }
  // A temporary file is opened but not recorded: everything below enters the document in the load
  // manager.
  if (m_bAddTempMode) KDN_RETURN_OK;
  if (bIsArchive) {
    CATUnicodeString usArchiveFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFileNode, &usArchiveFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    KDN_CHECK_HR(g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(spIProductToRecord, TRUE, usArchiveFileName),
                 "g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot");
  }
  KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnFileNode, &spIProductToRecord, CATUnicodeString(),
                                                    KDNIPdmNode_var(), nullptr),
               "g_KDNLoadManager.AddCatiaFilePdmItem");
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::OpenLinkePartsInOwnWindow(const CATListValCATBaseUnknown_var& LinkedParts) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::OpenLinkePartsInOwnWindow");
  // Read once, so the same setting decides about the flag update for all parts of the list.
  const unsigned char bSetReadOnly = KDNSchemaUtil::SetReadOnlyFlagIsSet();
  for (int i = 1; i <= LinkedParts.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode = LinkedParts[i];
    if (!spIPdmObjNode) continue;
    const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
    unsigned char bHasFile = TRUE;
    KDN_CHECK_HR(KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");
    // A part without a file has nothing to open and is passed over, like an entry that is no PDM
    // object node; the remaining parts still get their turn.
    if (!bHasFile) continue;
    CATIEditor_var spIEditor;
    KDNIPsnFrmWindow_var spIPsnFrmWindow;
    KDN_CHECK_HR(OpenFileInExMap(spIPdmNode, &spIEditor, &spIPsnFrmWindow, FALSE), "OpenFileInExMap");
    CATIProduct_var spIProductOnRootPsnNode;
    // Unlike OpenFileInExMap, which tolerates a document without a root product, this loop needs
    // one, because the calls below all work on it.
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditor, &spIProductOnRootPsnNode),
                 "KDNDocUtil::GetRootProductFromEditor");
    KDN_CHECK_VAR(spIProductOnRootPsnNode);
    KDN_CHECK_HR(KDNPsnTreeUtil::InvalidateCacheInformation(&spIProductOnRootPsnNode, TRUE,
                                                            "KDNLoadCmd::OpenLinkePartsInOwnWindow"),
                 "KDNPsnTreeUtil::InvalidateCacheInformation");
    KDN_CHECK_HR(KDNSyncUtil::SetPdmInformationToPsnFileNode(&spIProductOnRootPsnNode),
                 "KDNSyncUtil::SetPdmInformationToPsnFileNode");
    if (bSetReadOnly)
      KDN_CHECK_HR(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spIPdmObjNode, &spIProductOnRootPsnNode),
                   "KDNSyncUtil::UpdateCatDocReadOnlyFlag");
  }
  KDN_RETURN_OK;
}

// Asks the server only for what is not known yet: with three keys of which the container holds
// one, two are queried. Nothing is handed back to the caller; the effect lies in the nodes
// created.
HRESULT KDNLoadCmd::QuerySupersededNodesIfNeeded(const CATListValCATUnicodeString& PdmKeys) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::QuerySupersededNodesIfNeeded");
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATUnicodeString MissingKeys;
  for (int i = 1; i <= PdmKeys.Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(PdmKeys[i], &spIPdmNode, &bFound), "spIPdmNodeCont->GetPdmNodeByKey");
    // A key counts as known only if the container both reports it found and delivers a node.
    if (!bFound || !spIPdmNode) MissingKeys.Append(PdmKeys[i]);
  }
  // With every key known, or an empty key list, the server is not asked at all.
  if (MissingKeys.Size() == 0) KDN_RETURN_OK;
  CATListValCATUnicodeString Attributes;
  Attributes.Append("*");
  CATListValCATBaseUnknown_var PdmObjects, RepNodes;
  CATListValCATUnicodeString KeysNotFound;
  // The object type follows the structure mode of the session: the same keys are looked up as
  // "Part" with the BOM part structure and as "CAD" without it.
  KDN_CHECK_HR(KDNCommUtil::GetPdmObjects(bBomMode ? "Part" : "CAD", MissingKeys, Attributes, &PdmObjects, &KeysNotFound,
                                          TRUE),
               "KDNCommUtil::GetPdmObjects");
  KDN_CHECK_HR(KDNRepTreeUtil::CreateRepNodes(PdmObjects, &RepNodes), "KDNRepTreeUtil::CreateRepNodes");
  KDN_RETURN_OK;
}
