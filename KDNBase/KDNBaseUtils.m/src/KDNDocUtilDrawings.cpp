// The CATIA document services: the auxiliary drawings of a PDM part, each
// opened in a window of its own, titled after the part, with its drawing
// attributes from PDM and recorded in the load registry.

#include <string>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNDocUtilTemporaryLoad.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNDrawingUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"

// Opens the auxiliary drawings of a part one after the other and hands back their windows and rep
// nodes as two parallel lists. The first method narrows the related file nodes down to drawings
// and passes each one, with the part's PDM node, to the second. That one finds the file path,
// opens the file or creates a missing drawing, applies the PDM attributes, titles the window and
// records a load that is not temporary. Both rely on the session's current window: the second
// reads it straight after opening, and the first puts the earlier one back once the loop is done.
HRESULT KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows(const KDNIRepNode_var& spIRepNodeOnPartNode,
                                                                const unsigned char& bTemporary,
                                                                const CATUnicodeString& usFileNamePrefix,
                                                                CATListPtrCATFrmWindow* pDrwWindowList,
                                                                CATListValCATBaseUnknown_var* pDrwRepNodes) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows");
  // Both lists are emptied before anything can fail, so after an error they hold just the drawings
  // opened by this call and nothing from an earlier one.
  if (pDrwWindowList) pDrwWindowList->RemoveAll();
  if (pDrwRepNodes) pDrwRepNodes->RemoveAll();

  unsigned char bExist = FALSE;
  CATListValCATBaseUnknown_var AuxNodes;
  HRESULT hr = KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(spIRepNodeOnPartNode, &bExist, &AuxNodes, NULL,
                                                                     FALSE);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist");

  // Batch mode has no windows: none is remembered or made current.
  const bool bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  CATFrmWindow* pPreviousWindow = NULL;
  if (!bBatch) {
    hr = GetCurrentFrmWindowPtr(&pPreviousWindow);
    // A missing current window is no reason to refuse the drawings. The error is dropped, and the
    // NULL pointer later tells the end of the method that there is nothing to restore.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      pPreviousWindow = NULL;
      KDN_TRACE_LINE("KDNDocUtil::OpenCorrespondingAuxDrawingDocsInNewWindows -> no current window pointer");
    }
  }

  KDN_CHECK_VAR(spIRepNodeOnPartNode);
  KDNIPdmNode_var spIPdmNodeOnPart;
  hr = spIRepNodeOnPartNode->GetPdmNode(&spIPdmNodeOnPart, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnPartNode->GetPdmNode");

  // CATIA lists count from 1. With no related nodes the loop is skipped and the call succeeds with
  // empty lists.
  for (int i = 1; i <= AuxNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnAuxiliaryCatiaFileNode(AuxNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnAuxiliaryCatiaFileNode);
    CATUnicodeString usClassName;
    hr = spIRepNodeOnAuxiliaryCatiaFileNode->GetPdmNodeClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIRepNodeOnAuxiliaryCatiaFileNode->GetPdmNodeClassName");
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClassName, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    // Other auxiliary files are passed over without an entry in either list, so a position in the
    // lists is not a position in AuxNodes.
    if (!bIsDrawing) continue;

    KDNIPdmNode_var spIPdmNodeOnAuxiliaryCatiaFileNode;
    hr = spIRepNodeOnAuxiliaryCatiaFileNode->GetPdmNode(&spIPdmNodeOnAuxiliaryCatiaFileNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnAuxiliaryCatiaFileNode->GetPdmNode");
    KDNIPdmObjNode_var spIPdmObjNodeOnAuxiliaryCatiaFileNode(spIPdmNodeOnAuxiliaryCatiaFileNode);
    KDN_CHECK_VAR(spIPdmObjNodeOnAuxiliaryCatiaFileNode);
    // The part's object interface is asked for only once a drawing has turned up; a part without
    // drawings is never required to support it.
    KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
    KDN_CHECK_VAR(spIPdmObjNodeOnPart);

    CATFrmWindow* pDrwWindow = NULL;
    hr = OpenDownloadedAuxFileNodeInNewWindow(spIPdmObjNodeOnAuxiliaryCatiaFileNode, spIPdmObjNodeOnPart, bTemporary,
                                              usFileNamePrefix, &pDrwWindow);
    KDN_CHECK_HR(hr, "OpenDownloadedAuxFileNodeInNewWindow");
    // In batch mode the window is NULL and is appended all the same. Two drawings then give two
    // NULL entries beside two rep nodes, which keeps the lists in step; a caller has to test each
    // window before using it.
    if (pDrwWindowList) pDrwWindowList->Append(pDrwWindow);
    if (pDrwRepNodes) pDrwRepNodes->Append(spIRepNodeOnAuxiliaryCatiaFileNode);
  }

  if (!bBatch) {
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    KDN_CHECK_ASSERT(pFrmLayout != NULL);
    // Opening a drawing makes its window the current one, so the remembered window is set again
    // after the last drawing, not inside the loop.
    if (pPreviousWindow) pFrmLayout->SetCurrentWindow(pPreviousWindow);
  }
  if (pDrwWindowList && pDrwRepNodes) KDN_CHECK_ASSERT(pDrwWindowList->Size() == pDrwRepNodes->Size());
  KDN_RETURN_OK;
}

// Success does not guarantee a window: *ppFrmWindow is NULL in batch mode and when there was
// nothing to open. The part node may be null, in which case the title comes from the file's own
// node.
HRESULT KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(const KDNIPdmObjNode_var& spIPdmObjNodeOnAuxFile,
                                                         const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                         unsigned char bTemporary,
                                                         const CATUnicodeString& usFileNamePrefix,
                                                         CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow");
  KDN_CHECK_VAR(spIPdmObjNodeOnAuxFile);
  if (ppFrmWindow) *ppFrmWindow = NULL;

  CATUnicodeString usFilePath;
  HRESULT hr = S_OK;
  // A temporary load gets its path from the helper that takes the file name prefix; a regular load
  // uses the file's path in the exchange folder and ignores the prefix.
  if (bTemporary) {
    hr = KDNDocUtilTemporaryLoadPath(spIPdmObjNodeOnAuxFile, usFileNamePrefix, &usFilePath);
    if (FAILED(hr)) return hr;
  } else {
    hr = KDNFileUtil::GetCatiaFileExMapPath(spIPdmObjNodeOnAuxFile, &usFilePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
  }

  CATUnicodeString usClass;
  hr = spIPdmObjNodeOnAuxFile->GetClassAttr(&usClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnAuxFile->GetClassAttr");
  unsigned char bIsDrawing = FALSE;
  hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClass, &bIsDrawing);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
  unsigned char bHasFile = TRUE;
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmObjNodeOnAuxFile, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");

  CATIEditor_var spIEditorOnNewAuxDoc;
  // The file decides first, the class second: with a file any class is opened, without one a
  // drawing is created, and anything else ends the call successfully.
  if (bHasFile) {
    hr = OpenDocumentInNewWindow(usFilePath, &spIEditorOnNewAuxDoc, NULL, FALSE, FALSE);
    KDN_CHECK_HR(hr, "OpenDocumentInNewWindow");
    KDN_CHECK_VAR(spIEditorOnNewAuxDoc);
  } else if (bIsDrawing) {
    hr = CreateFileInExMapAndOpen(spIPdmObjNodeOnAuxFile, &spIEditorOnNewAuxDoc, NULL);
    KDN_CHECK_HR(hr, "CreateFileInExMapAndOpen");
  } else {
    // Nothing was opened: the current window is another document's and is
    // neither titled nor handed out, and nothing is recorded as loaded.
    KDN_TRACE("'", usFilePath, "' has no file in PDM and is no drawing -> nothing opened");
    KDN_RETURN_OK;
  }

  // Batch mode opens without a window: there is none to title or hand out.
  CATFrmWindow* pFrmWindow = NULL;
  // The window is found by being current, so this has to follow the opening directly, before
  // anything else can change the current window.
  if (!KDNGlobVarsUtil::GetUseBatchMode()) {
    hr = GetCurrentFrmWindowPtr(&pFrmWindow);
    KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
  }

  if (bIsDrawing) {
    // The editor was checked only on the path that opens a file, so a null handle from the
    // creating path is caught here and merely skips the attributes.
    CATFrmEditor* pFrmEditor = !!spIEditorOnNewAuxDoc ? spIEditorOnNewAuxDoc->GetEditor() : NULL;
    // A downloaded drawing that comes back modified is the user's document of
    // that name, kept in the session: PDM does not write over its edits.
    if (pFrmEditor && bHasFile && pFrmEditor->GetDocument() && pFrmEditor->GetDocument()->IsDirty()) {
      KDN_TRACE("'", usFilePath, "' is a modified document of the session -> drawing attributes not taken from PDM");
      pFrmEditor = NULL;
    }
    if (pFrmEditor) {
      hr = KDNDrawingUtil::SetDrawingAttributesFromPdm(spIPdmObjNodeOnAuxFile, pFrmEditor->GetDocument(),
                                                       KDN_DRW_ATTR_MODIF_ALL, NULL);
      KDN_CHECK_HR(hr, "KDNDrawingUtil::SetDrawingAttributesFromPdm");
    }
  }

  if (pFrmWindow) {
    const KDNIPdmObjNode_var& spIPdmObjNodeForTitle = !!spIPdmObjNodeOnPart ? spIPdmObjNodeOnPart
                                                                             : spIPdmObjNodeOnAuxFile;
    CATUnicodeString usDescription;
    hr = spIPdmObjNodeForTitle->GetDescriptionString(&usDescription, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnPart->GetDescriptionString");
    // The base name is read before it is replaced. With base name "A1" and description "Bracket"
    // the title becomes "A1 (Bracket)".
    const CATUnicodeString usBaseName = pFrmWindow->GetBaseName();
    pFrmWindow->SetBaseName(usBaseName + " (" + usDescription + ")");
    KDN_TRACE("Auxiliary geometry window opened: ", usBaseName);
  }
  if (ppFrmWindow) *ppFrmWindow = pFrmWindow;

  // The registry entry comes last, so a load that failed in an earlier step is not recorded.
  // Temporary loads stay out of the registry altogether.
  if (!bTemporary) {
    hr = g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(spIPdmObjNodeOnAuxFile), NULL, CATUnicodeString(),
                                              KDNIPdmNode_var(spIPdmObjNodeOnPart), NULL);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
  }
  KDN_RETURN_OK;
}
