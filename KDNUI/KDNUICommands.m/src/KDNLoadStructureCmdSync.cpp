// The product tree after a load: CATIA's tree of the loaded root made to
// match the PDM tree, the outcome recorded in the load registry, and the
// files the load created whose names CATIA changed reported.

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"

namespace {

// The process state the synchronisation changes, given back on every exit
// that does not reach the normal end (a returned or thrown failure): the
// context stack, the switch that writes standard properties and the flag of
// a drawing-related 3D file.
class LssSyncState {
 public:
  LssSyncState() {
    // If a read fails, the member keeps its initial FALSE, and FALSE is then what the destructor
    // writes back.
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetWritePsnNodeStdProps(&m_bWriteStdProps));
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&m_bDrawingRelated));
  }
  // Runs on a return as well as during the unwinding of an exception, so each result goes to
  // ForgetError and no step here stops the others.
  ~LssSyncState() {
    if (m_bDone) return;
    // Only a context that this run pushed is popped. If PushSynchronizeContext itself fails,
    // m_bPushed is still false and the entry of an outer caller stays on the stack, while the two
    // flags are still written back.
    if (m_bPushed) {
      CATUnicodeString usPopped;
      KDNErrorUtil::ForgetError(KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
    }
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetWritePsnNodeStdProps(m_bWriteStdProps));
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetIsDrawingRelated3DFile(m_bDrawingRelated));
  }
  // A copy would pop the context a second time when it is destroyed, so copying is ruled out.
  LssSyncState(const LssSyncState&) = delete;
  LssSyncState& operator=(const LssSyncState&) = delete;
  // Set to true directly after the push and to false directly after the pop, so it tells at any
  // moment whether the destructor still owes a pop.
  void Pushed(bool bPushed) { m_bPushed = bPushed; }
  // The normal end popped and reset them itself.
  void Done() { m_bDone = true; }

 private:
  CATBoolean m_bWriteStdProps = FALSE;
  CATBoolean m_bDrawingRelated = FALSE;
  bool m_bPushed = false;
  bool m_bDone = false;
};

// The two working tables of the tree synchronisation, emptied with their
// values however the step ends.
class LssWorkTables {
 public:
  // Both tables get the same bucket count and the string hash and compare functions of the value
  // class.
  explicit LssWorkTables(int iBuckets)
      : m_BomHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets),
        m_NonBomHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets) {}
  ~LssWorkTables() { Empty(); }
  // Two copies would hold the same value pointers and each would delete them, hence no copying.
  LssWorkTables(const LssWorkTables&) = delete;
  LssWorkTables& operator=(const LssWorkTables&) = delete;
  void Empty() {
    // The TRUE has the values deleted along with the entries. A failure is traced and dropped,
    // because the destructor calls this and the second table must be emptied even when the first
    // could not be.
    HRESULT hr = KDNHashTableUtil::RemoveAll(&m_BomHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
    KDNErrorUtil::ForgetError(hr);
    hr = KDNHashTableUtil::RemoveAll(&m_NonBomHt, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
    KDNErrorUtil::ForgetError(hr);
  }
  CATHashTabKDNHashTableStringValue m_BomHt;
  CATHashTabKDNHashTableStringValue m_NonBomHt;
};

// The document of the product with its storage name, file name and part
// number; the checks of the file-name test and of its warning.
HRESULT LssReferenceFile(const CATIProduct_var& spIProduct, CATDocument** ppDocument, CATUnicodeString* pusFileName,
                         CATUnicodeString* pusPartNumber) {
  // The file name and part number may already be written when a later check fails, so callers use
  // the results only after a success. *ppDocument is set last.
  KDN_CHECK_ASSERT(spIProduct != NULL_var);
  CATDocument* pDocument = nullptr;
  // The document pointer is only lent: neither this function nor its callers release it.
  HRESULT hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProduct, &pDocument, FALSE, FALSE);
  if (FAILED(hr) || !pDocument) {
    // The detailed error is dropped and replaced by the general failure, which also covers a call
    // that succeeds but yields no document.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  const CATUnicodeString usStorageName = pDocument->StorageName();
  // The file name is cut out of the storage name, so a document without one fails here and does
  // not go on with an empty name.
  KDN_CHECK_ASSERT(usStorageName != "");
  hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, pusFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  *pusPartNumber = spIProduct->GetPartNumber();
  KDN_CHECK_ASSERT(*pusPartNumber != "");
  *ppDocument = pDocument;
  KDN_RETURN_OK;
}

// Whether the window shows the document that holds the product.
bool LssWindowShowsProductDocument(CATFrmWindow* pFrmWindow, const CATIProduct_var& spIProduct) {
  // A missing window or product counts as no match and is not an error.
  if (!pFrmWindow || !spIProduct) return false;
  CATDocument* pWindowDocument = nullptr;
  CATDocument* pProductDocument = nullptr;
  const HRESULT hrWindow = KDNDocUtil::GetDocumentPtrFromWindow(pFrmWindow, &pWindowDocument);
  const HRESULT hrProduct = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProduct, &pProductDocument, FALSE, FALSE);
  // Both results are taken before either is judged, so an error of the second call is also cleared
  // when the first one failed.
  KDNErrorUtil::ForgetError(hrWindow);
  KDNErrorUtil::ForgetError(hrProduct);
  // True needs both documents found and both pointers equal. Two documents of the same name do not
  // match.
  return SUCCEEDED(hrWindow) && SUCCEEDED(hrProduct) && pWindowDocument && pWindowDocument == pProductDocument;
}

}  // namespace

// Works in one of two ways: without a product it finds the root product from the editor, with one
// it synchronises that product and never touches the editor pointer. After that it prepares the
// process state, runs KDNSyncUtil::SynchronizeTrees, settles the load registry, puts the process
// state back, and at last saves the instance information and refreshes the tree.
HRESULT KDNLoadStructureCmd::SynchronizePsnTree(KDNIRepNode_var* pspIRepNodeOnRootKdnNode,
                                                CATIEditor_var* pspIEditorOnRootDocument,
                                                const unsigned char& bOpenedForInsertOrReplace,
                                                CATIProduct_var spIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::SynchronizePsnTree");
  // Must be read before the block below, which fills spIProductOnRoot. Afterwards the two ways in
  // can no longer be told apart.
  const unsigned char bRootOfTheLoad = !spIProductOnRoot;
  if (!spIProductOnRoot) {
    KDN_CHECK_ASSERT_THROW(pspIEditorOnRootDocument != NULL);
    KDN_CHECK_VAR_THROW(*pspIEditorOnRootDocument);
    CATFrmEditor* pFrmEditorOnNewDoc = (*pspIEditorOnRootDocument)->GetEditor();
    KDN_CHECK_ASSERT_THROW(pFrmEditorOnNewDoc != NULL);
    CATDocument* pNewDocument = pFrmEditorOnNewDoc->GetDocument();
    KDN_CHECK_ASSERT_THROW(pNewDocument != NULL);
    CATUnicodeString usFileType;
    KDN_CHECK_HR_THROW(KDNFileUtil::GetFileType(pNewDocument, &usFileType), "KDNFileUtil::GetFileType");
    // A model document has no product tree to match, so the step ends with success. This is before
    // any state is changed and before m_spIProductOnRootPsnNode is set.
    if (usFileType == "model") KDN_RETURN_OK;
    // The five generic shape types end the step in the same way as a model. A document without a
    // file type skips the comparison and goes on to the root product.
    if (usFileType != "") {
      for (const CATUnicodeString* pusShape :
           {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3, &usGENERICSHAPE_4, &usGENERICSHAPE_5})
        if (usFileType == *pusShape) KDN_RETURN_OK;
    }
    const HRESULT hrRoot = KDNDocUtil::GetRootProductFromEditor(*pspIEditorOnRootDocument, &spIProductOnRoot);
    if (FAILED(hrRoot)) {
      // The internal error gives way to a message for the user that names the document which could
      // not be opened.
      KDNErrorUtil::ForgetError(hrRoot);
      KDN_RETURN_ERROR(KDNMessageUtil::CatiaDocumentCouldNotBeOpened(pNewDocument));
    }
    KDN_CHECK_VAR_THROW(spIProductOnRoot);
  }
  // Done for both ways in, ahead of the registry calls and the synchronisation that work on this
  // product.
  KDN_CHECK_HR_THROW(KDNPsnTreeUtil::InvalidateCacheInformation(&spIProductOnRoot, TRUE,
                                                                "KDNLoadStructureCmd::SynchronizePsnTree"),
                     "KDNPsnTreeUtil::InvalidateCacheInformation");
  // A BOM child of a non-BOM structure, synchronised with a product of its
  // own, keeps the root of the load as the load's result.
  if (bRootOfTheLoad || !m_spIProductOnRootPsnNode) m_spIProductOnRootPsnNode = spIProductOnRoot;
  // In this mode the root is marked before the synchronisation and again after it, when its
  // reference children are marked too.
  if (m_bAddTempMode)
    KDN_CHECK_HR_THROW(g_KDNLoadManager.SetIgnoreAtUpdateRef(spIProductOnRoot, TRUE, FALSE, FALSE),
                       "g_KDNLoadManager.SetIgnoreAtUpdateRef");

  // Declared before the first change, since its constructor reads the values to give back. The
  // returns further up need no restoring because nothing has been changed by then.
  LssSyncState State;
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::PushSynchronizeContext(m_usSynchronizeContext),
                     "KDNGlobVarsUtil::PushSynchronizeContext");
  // Stands directly behind the successful push; a failure between the two would leave the context
  // on the stack.
  State.Pushed(true);
  KDN_CHECK_HR_THROW(KDNSyncUtil::ResetRefCatiaAttrInformation(), "KDNSyncUtil::ResetRefCatiaAttrInformation");
  // Writing of standard properties is on for a normal load and off in the add-temp mode. At the
  // normal end it is switched off in either case.
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetWritePsnNodeStdProps(m_bAddTempMode ? FALSE : TRUE),
                     "KDNGlobVarsUtil::SetWritePsnNodeStdProps");

  // The root is marked as a 2D CATProduct only if the session uses them, a root node was passed,
  // its PDM node carries a true "IsDrawingRelated3DFile" attribute and KDNInfoUtil confirms it.
  // The failures returned from this block leave the state to the destructor of State.
  if (KDNPdmSessionUtil::Use2DCatProduct() && pspIRepNodeOnRootKdnNode) {
    KDN_CHECK_VAR(*pspIRepNodeOnRootKdnNode);
    KDNIPdmNode_var spIPdmNodeOnRoot;
    HRESULT hr = (*pspIRepNodeOnRootKdnNode)->GetPdmNode(&spIPdmNodeOnRoot, TRUE, nullptr);
    if (FAILED(hr)) return hr;
    KDN_CHECK_VAR(spIPdmNodeOnRoot);
    CATBoolean bDrawingRelated = FALSE, bFound = FALSE;
    hr = spIPdmNodeOnRoot->GetKdnInfoAttr("IsDrawingRelated3DFile", &bDrawingRelated, FALSE, &bFound);
    // An attribute that cannot be read is treated like one that is not there: the root is not
    // marked and the load goes on.
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bFound && bDrawingRelated && KDNInfoUtil::Is2DCatProduct(spIPdmNodeOnRoot))
      KDN_CHECK_HR_THROW(g_KDNLoadManager.SetIs2DCatProduct(spIProductOnRoot, TRUE), "g_KDNLoadManager.SetIs2DCatProduct");
  }

  // Read once, so that the synchronisation and the later saving of the instance information work
  // with the same mode.
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  {
    // The inner block limits the life of the tables: their values are deleted before the registry
    // is evaluated, and also when the check at the end of the block throws. Each table gets five
    // times the large table size as its bucket count.
    LssWorkTables Tables(5 * KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
    unsigned char bResetBrokenLinksCalled = FALSE;
    // The result is held back and checked only after the multishape reset, so that the reset also
    // happens after a failed synchronisation.
    const HRESULT hrSync = KDNSyncUtil::SynchronizeTrees(
        &m_spILoadCtx, &Tables.m_BomHt, &Tables.m_NonBomHt, pspIRepNodeOnRootKdnNode, &spIProductOnRoot,
        &bResetBrokenLinksCalled, TRUE, TRUE, m_bAddTempMode, m_usAddTempPrefix, bBomMode, FALSE,
        KDN_CONTEXT_PROCESS_LOAD, FALSE);
    if (KDNPdmSessionUtil::UseMultishape()) {
      const HRESULT hr = KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&spIProductOnRoot);
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes");
      // A failed reset is only traced; it must not hide the result of the synchronisation, which
      // is checked next.
      KDNErrorUtil::ForgetError(hr);
    }
    KDN_CHECK_HR_THROW(hrSync, "KDNSyncUtil::SynchronizeTrees");
  }

  // When the session keeps native file names independent, the file-name checks below are skipped,
  // but the created-at-load flags are still cleared.
  const unsigned char bIndependentNativeFileName = KDNPdmSessionUtil::IndependentNativeFileName();
  // The add-temp mode marks the root and its references of all BOM types in the registry and
  // reports no names. The normal mode takes only the BOM references, clears their created-at-load
  // flags and reports changed file names.
  if (m_bAddTempMode) {
    KDNErrorUtil::ForgetError(g_KDNLoadManager.SetIgnoreAtUpdateRef(spIProductOnRoot, TRUE, FALSE, FALSE));
    KDNIPsnNode_var spIPsnNodeOnRoot = spIProductOnRoot;
    KDN_CHECK_VAR_THROW(spIPsnNodeOnRoot);
    CATListValCATBaseUnknown_var References;
    KDN_CHECK_HR_THROW(spIPsnNodeOnRoot->GetAllReferenceChildNodes(&References, KDN_BOM_TYPE_ALL, nullptr,
                                                                    KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                       "spIPsnNodeOnRoot->GetAllReferenceChildNodes");
    // CATIA lists count from 1 to Size(). A reference that cannot be marked is passed over and the
    // rest are still marked.
    for (int i = 1; i <= References.Size(); i++)
      KDNErrorUtil::ForgetError(g_KDNLoadManager.SetIgnoreAtUpdateRef(CATIProduct_var(References[i]), TRUE, FALSE, FALSE));
  } else {
    unsigned char bCreatedAtLoad = FALSE;
    KDN_CHECK_HR_THROW(g_KDNLoadManager.GetCreatedAtLoad(spIProductOnRoot, &bCreatedAtLoad),
                       "g_KDNLoadManager.GetCreatedAtLoad");
    if (bCreatedAtLoad) {
      // The flag is cleared before the name is checked, so each created product is handled once,
      // even if the check then fails.
      KDN_CHECK_HR_THROW(g_KDNLoadManager.SetCreatedAtLoad(spIProductOnRoot, FALSE), "g_KDNLoadManager.SetCreatedAtLoad");
      if (!bIndependentNativeFileName) {
        unsigned char bChanged = FALSE;
        KDN_CHECK_HR_THROW(CheckIfFileNameHasBeenChangedByCATIA(spIProductOnRoot, &bChanged),
                           "CheckIfFileNameHasBeenChangedByCATIA");
        if (bChanged)
          KDN_CHECK_HR_THROW(AddMessageInvalidFileNameHasBeenChangedToInfoListDialog(spIProductOnRoot),
                             "AddMessageInvalidFileNameHasBeenChangedToInfoListDialog");
      }
    }
    KDNIPsnNode_var spIPsnNodeOnRoot = spIProductOnRoot;
    KDN_CHECK_VAR_THROW(spIPsnNodeOnRoot);
    CATListValCATBaseUnknown_var References;
    KDN_CHECK_HR_THROW(spIPsnNodeOnRoot->GetAllReferenceChildNodes(&References, KDN_BOM_TYPE_BOM, nullptr,
                                                                    KDN_CONTEXT_PROCESS_LOAD, FALSE),
                       "spIPsnNodeOnRoot->GetAllReferenceChildNodes");
    for (int i = 1; i <= References.Size(); i++) {
      const CATIProduct_var spIProductOnChild = References[i];
      // An entry that is no product ends the step, whereas a child whose reference cannot be found
      // is merely skipped further down.
      KDN_CHECK_VAR_THROW(spIProductOnChild);
      unsigned char bEmbedded = FALSE;
      HRESULT hr = KDNPsnTreeUtil::IsEmbeddedComponentNode(spIProductOnChild, &bEmbedded);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::IsEmbeddedComponentNode");
        KDNErrorUtil::ForgetError(hr);
        // A node whose kind cannot be determined is treated as one with a file of its own, so its
        // name is still checked.
        bEmbedded = FALSE;
      }
      CATIProduct_var spIProductOnReference;
      // The registry is asked about the reference and not the instance, as the created-at-load
      // flag is read and cleared on the reference.
      hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnChild, &spIProductOnReference, FALSE, FALSE, FALSE);
      if (FAILED(hr) || !spIProductOnReference) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("reference child node ", i, " could not be retrieved");
        continue;
      }
      unsigned char bReferenceCreatedAtLoad = FALSE;
      hr = g_KDNLoadManager.GetCreatedAtLoad(spIProductOnReference, &bReferenceCreatedAtLoad);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      // This also stops repeated messages. If the same reference comes up at positions 2 and 5 of
      // the list, position 2 clears the flag and may warn, and position 5 finds FALSE and goes on.
      if (!bReferenceCreatedAtLoad) continue;
      KDN_CHECK_HR_THROW(g_KDNLoadManager.SetCreatedAtLoad(spIProductOnReference, FALSE),
                         "g_KDNLoadManager.SetCreatedAtLoad");
      // An embedded component lives in the document of its parent and has no file name to compare.
      // The test stands after the clearing so that its flag does not stay set.
      if (bEmbedded || bIndependentNativeFileName) continue;
      unsigned char bChanged = FALSE;
      KDN_CHECK_HR_THROW(CheckIfFileNameHasBeenChangedByCATIA(spIProductOnReference, &bChanged),
                         "CheckIfFileNameHasBeenChangedByCATIA");
      if (bChanged)
        KDN_CHECK_HR_THROW(AddMessageInvalidFileNameHasBeenChangedToInfoListDialog(spIProductOnReference),
                           "AddMessageInvalidFileNameHasBeenChangedToInfoListDialog");
    }
  }

  CATBoolean bDebug = FALSE;
  int iTraceLevel = 0;
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetDebugFlagStatus(&bDebug, &iTraceLevel), "KDNGlobVarsUtil::GetDebugFlagStatus");
  // The registry is printed for debug levels other than 2 and -1: level 1 prints, level 2 does
  // not. It has to come before CleanTemporaryHashtables to show the state the synchronisation
  // left. A failure while printing ends the step like any other.
  if (bDebug && iTraceLevel != 2 && iTraceLevel != -1) {
    KDN_TRACE("the load registry after the synchronisation:");
    KDN_CHECK_HR_THROW(g_KDNLoadManager.PrintAttributes(), "g_KDNLoadManager.PrintAttributes");
    KDN_CHECK_HR_THROW(KDNHashTableUtil::PrintFindStatistics(), "KDNHashTableUtil::PrintFindStatistics");
  }
  // Comes after the last reading of the registry in this method.
  KDN_CHECK_HR_THROW(g_KDNLoadManager.CleanTemporaryHashtables(), "g_KDNLoadManager.CleanTemporaryHashtables");
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE), "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
  CATUnicodeString usPopped;
  const HRESULT hrPop = KDNGlobVarsUtil::PopSynchronizeContext(&usPopped);
  // Set before the result of the pop is checked. Whether the pop worked or not, the destructor
  // must not try it again, as it could take the entry of an outer caller.
  State.Pushed(false);
  KDN_CHECK_HR_THROW(hrPop, "KDNGlobVarsUtil::PopSynchronizeContext");
  // Any other name means that pushes and pops did not pair up during the synchronisation. If this
  // throws, State still writes the two flags back, but pops nothing.
  KDN_CHECK_ASSERT_THROW(usPopped == usLOAD_STRUCTURE || usPopped == usNEW_KDN_NODE);
  // From here on the destructor does nothing, so a failure in the saving or the refresh below
  // leaves the property switch at FALSE.
  State.Done();

  KDNIPsnNode_var spIPsnNodeOnRoot = spIProductOnRoot;
  KDN_CHECK_VAR_THROW(spIPsnNodeOnRoot);
  // Instance information is saved only for a normal load; the add-temp mode goes straight to the
  // refresh.
  if (!m_bAddTempMode)
    KDN_CHECK_HR_THROW(spIPsnNodeOnRoot->SaveCurrentChildInstanceInfoStrings(bBomMode, TRUE, TRUE,
                                                                             KDN_CONTEXT_PROCESS_LOAD, &m_spILoadCtx),
                       "spIPsnNodeOnRoot->SaveCurrentChildInstanceInfoStrings");
  KDN_CHECK_HR_THROW(spIPsnNodeOnRoot->Refresh(TRUE), "spIPsnNodeOnRoot->Refresh");

  // Needs a selected node, the setting that opens inserted and replacing documents in a window,
  // and a caller that did open one.
  if (!!m_spIProductOnSelectedNode && KDNSchemaUtil::OpenInsertAndReplaceDocsInWindow() && bOpenedForInsertOrReplace) {
    CATFrmWindow* pFrmWindow = nullptr;
    const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
    KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetCurrentFrmWindowPtr");
    // Not finding the current window is no reason to fail a finished load; the window then just
    // stays open.
    KDNErrorUtil::ForgetError(hr);
    // The window opened only to load the inserted or replacing document;
    // the window of the structure it went into stays whatever is current.
    if (SUCCEEDED(hr) && pFrmWindow && !LssWindowShowsProductDocument(pFrmWindow, m_spIProductOnSelectedNode))
      pFrmWindow->DeleteWindow();
  }
  KDN_RETURN_OK;
}

// Answers through *pbChanged, while the return value only tells whether the check could be carried
// out. The answer is set to FALSE first, so the early successful returns mean "not changed".
HRESULT KDNLoadStructureCmd::CheckIfFileNameHasBeenChangedByCATIA(CATIProduct_var& spIProductOnReference,
                                                                  unsigned char* pbChanged) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CheckIfFileNameHasBeenChangedByCATIA");
  KDN_CHECK_ASSERT(spIProductOnReference != NULL_var);
  KDN_CHECK_ASSERT(pbChanged != NULL);
  *pbChanged = FALSE;
  CATDocument* pDocument = nullptr;
  CATUnicodeString usFileName, usPartNumber;
  HRESULT hr = LssReferenceFile(spIProductOnReference, &pDocument, &usFileName, &usPartNumber);
  if (FAILED(hr)) return hr;
  CATUnicodeString usBaseName;
  hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usBaseName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
  if (usPartNumber.Compare(usBaseName) != 0) KDN_RETURN_OK;
  if (usBaseName.SearchSubString(usPartNumber, 0) == 0) KDN_RETURN_OK;
  // Without the BOM part structure the comparison with the part number is enough, and PDM is not
  // asked.
  if (!KDNPdmSessionUtil::UseBomPartStructure()) {
    *pbChanged = TRUE;
    KDN_RETURN_OK;
  }
  // With the BOM part structure the file name held in PDM is consulted as well, which takes the
  // link from the CATIA node to its PDM file object.
  KDNIPsnNode_var spIPsnNode = spIProductOnReference;
  KDNILinkToKdn_var spILinkToKdn = spIPsnNode;
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
  hr = spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPartObj,
                                                &spIPdmObjNodeOnFileObj);
  KDN_CHECK_HR(hr, "spILinkToKdn->CorrespondingPdmNodesExist");
  // With no file object in PDM there is no second name to compare, so the result of the
  // part-number comparison stands.
  if (!bExist || !spIPdmObjNodeOnFileObj) {
    *pbChanged = TRUE;
    KDN_RETURN_OK;
  }
  CATUnicodeString usPdmFileName;
  hr = KDNFileUtil::GetFileName(spIPdmObjNodeOnFileObj, &usPdmFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  if (usPdmFileName.Compare(usFileName) == 0) *pbChanged = TRUE;
  KDN_RETURN_OK;
}

// Expects a product for which the file-name check gave TRUE. It reads the document, file name and
// part number again, so it fails on the same missing values as the check.
HRESULT KDNLoadStructureCmd::AddMessageInvalidFileNameHasBeenChangedToInfoListDialog(
    CATIProduct_var& spIProductOnReference) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::AddMessageInvalidFileNameHasBeenChangedToInfoListDialog");
  CATDocument* pDocument = nullptr;
  CATUnicodeString usFileName, usPartNumber;
  HRESULT hr = LssReferenceFile(spIProductOnReference, &pDocument, &usFileName, &usPartNumber);
  if (FAILED(hr)) return hr;
  CATIDocId* pDocId = nullptr;
  hr = pDocument->GetDocId(&pDocId);
  KDN_CHECK_HR(hr, "pDocument->GetDocId");
  KDN_CHECK_ASSERT(pDocId != NULL);
  CATUnicodeString usDocType;
  hr = pDocId->GetType(usDocType);
  // Released before the result of GetType is checked, so that the document id is not leaked when
  // the call fails.
  pDocId->Release();
  KDN_CHECK_HR(hr, "pDocId->GetType");
  // The first name is put together from part number and document type, the second is the present
  // file name. Part number "P100" and type "CATPart" give "P100.CATPart" as the first.
  CATError* pWarning = KDNMessageUtil::InvalidFileNameHasBeenChanged(usPartNumber + "." + usDocType, usFileName);
  KDN_CHECK_ASSERT(pWarning != NULL);
  hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_RETURN_OK;
}
