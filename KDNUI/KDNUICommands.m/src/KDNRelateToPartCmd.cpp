// The relate-to-part command: the checks, the relate-to-part state, the
// rename and save of a CATPart (or its registration as a further CAD
// document), the load-registry links and the update-PDM run.

#include "KDNRelateToPartCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCadDocumentRegistration.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// What the relate phase works on, once the checks passed.
struct RelToPartRun {
  CATFrmWindow* pFrmWindow = nullptr;
  unsigned char bIsCatPart = FALSE;
  KDNIPdmNode_var spIPdmNodeOnPart;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDNIPdmObjNode_var spIPdmObjNodeOnMainFile;
  CATListValCATBaseUnknown_var AuxDrwFilePdmNodes;
  // Set when the user declined: nothing is done.
  bool bDeclined = false;
  // The CAD document registered on the server during the run (kept when a
  // later step fails).
  KDNIPdmNode_var spIPdmNodeRegistered;
};

// The answer No with the filter attributes: the document becomes a further
// CAD document of the part, registered in PDM under its own file name.
HRESULT RelToPartRegisterFurtherCadDocument(RelToPartRun& Run, const CATIProduct_var& spIProductOnRoot,
                                            CATDocument* pDocument, const CATUnicodeString& usRepTypeAttribute,
                                            const CATUnicodeString& usRepTypeValue, CATUnicodeString* pusTargetName) {
  KDN_DEBUG_SCOPE("KDNRelateToPartCmd::RegisterFurtherCadDocument");
  CATUnicodeString usFileName, usNameWithoutExtension;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(pDocument, &usFileName), "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usNameWithoutExtension),
               "KDNFileUtil::GetFileNameWithoutExtension");

  KDNIPdmObjNode_var spIPdmObjNodeOnNewFile;
  KDN_CHECK_HR(KDNCadDocumentRegistration::Register(spIProductOnRoot, usNameWithoutExtension, usRepTypeAttribute,
                                                    usRepTypeValue, true, &spIPdmObjNodeOnNewFile),
               "KDNCadDocumentRegistration::Register");
  Run.spIPdmNodeRegistered = KDNIPdmNode_var(spIPdmObjNodeOnNewFile);
  Run.spIPdmObjNodeOnMainFile = spIPdmObjNodeOnNewFile;
  *pusTargetName = usNameWithoutExtension;
  KDN_RETURN_OK;
}

// Steps of a CATPart window: the question, the new name, the save and the
// links. Ends with the update manager in *pspIUpdatePdmMgr.
HRESULT RelToPartCatPart(RelToPartRun& Run, KDNIUpdatePdmMgr_var* pspIUpdatePdmMgr) {
  KDN_DEBUG_SCOPE("KDNRelateToPartCmd::RelateCatPart");
  CATFrmEditor* pFrmEditor = Run.pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATIProduct_var spIProductOnRoot;
  KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot),
               "KDNDocUtil::GetRootProductFromEditor");
  KDN_CHECK_VAR(spIProductOnRoot);
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnRoot, &pDocument, FALSE, FALSE),
               "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocument != NULL);

  CATUnicodeString usPartNumber, usTargetName;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(Run.spIPdmNodeOnPart, &usPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  if (!Run.spIPdmObjNodeOnMainFile) {
    usTargetName = usPartNumber;
  } else {
    const KDNIPdmNode_var spIPdmNodeOnMainFile(Run.spIPdmObjNodeOnMainFile);
    KDN_CHECK_VAR(spIPdmNodeOnMainFile);
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnMainFile, &usTargetName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
  }

  CATUnicodeString usRepTypeAttribute, usRepTypeValue;
  const bool bFilter =
      KDNPdmSessionUtil::UsePartCadFilterAttributes(&usRepTypeAttribute, nullptr, &usRepTypeValue) != FALSE;
  const KDNPromptResult Answer = KDNPromptUtil::PromptMessage(
      bFilter ? "OverwriteRelatedCatPartFilter" : "OverwriteRelatedCatPart",
      bFilter ? KDN_PROMPT_STYLE_QUESTION_YES_NO_CANCEL : KDN_PROMPT_STYLE_QUESTION_YES_NO, CATUnicodeString(),
      CATUnicodeString(), CATUnicodeString());
  if (Answer == KDN_PROMPT_RESULT_NO && bFilter) {
    KDN_CHECK_HR(RelToPartRegisterFurtherCadDocument(Run, spIProductOnRoot, pDocument, usRepTypeAttribute,
                                                     usRepTypeValue, &usTargetName),
                 "RegisterFurtherCadDocument");
  } else if (Answer != KDN_PROMPT_RESULT_YES) {
    KDN_TRACE("declined (", static_cast<int>(Answer), "): nothing is related");
    Run.bDeclined = true;
    KDN_RETURN_OK;
  }

  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  // The links below go by the part number: a product that kept its old
  // number would be linked to the part under the wrong name.
  KDN_CHECK_HR(spIPsnNodeOnRoot->SetCatiaPartNumber(usPartNumber, 0), "spIPsnNodeOnRoot->SetCatiaPartNumber");
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDocument, usTargetName, CATUnicodeString(), CATUnicodeString(),
                                               nullptr, FALSE, nullptr, nullptr, CATUnicodeString()),
               "KDNDocUtil::SaveCatDocInExMapAs");
  KDNDocUtil::SetDirty(TRUE, pDocument);
  KDN_CHECK_HR(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spIProductOnRoot, Run.spIPdmNodeOnPart,
                                                            KDNIPdmNode_var(Run.spIPdmObjNodeOnMainFile)),
               "g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks");
  CATIProduct_var spIProductForProperties(spIProductOnRoot);
  KDN_CHECK_HR(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(Run.spIPdmNodeOnPart, &spIProductForProperties),
               "KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(pspIUpdatePdmMgr, nullptr, spIProductOnRoot, FALSE, FALSE,
                                                        KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_RETURN_OK;
}

// The relate phase: the state, the document's links and the update run.
HRESULT RelToPartRelate(RelToPartRun& Run) {
  KDN_DEBUG_SCOPE("KDNRelateToPartCmd::Relate");
  KDN_CHECK_HR(KDNGlobVarsUtil::SetRelateToPartInformation(Run.spIPdmObjNodeOnPart, Run.spIPdmObjNodeOnMainFile,
                                                           Run.AuxDrwFilePdmNodes),
               "KDNGlobVarsUtil::SetRelateToPartInformation");
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  if (!Run.bIsCatPart) {
    CATDocument* pDocument = nullptr;
    KDN_CHECK_HR(KDNDocUtil::GetDocumentPtrFromWindow(Run.pFrmWindow, &pDocument),
                 "KDNDocUtil::GetDocumentPtrFromWindow");
    KDN_CHECK_ASSERT(pDocument != NULL);
    KDN_CHECK_HR(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDocument, Run.spIPdmNodeOnPart, KDNIPdmNode_var()),
                 "g_KDNLoadManager.UpdateCatDocToPdmObjLinks");
    KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, nullptr, CATIProduct_var(), FALSE, FALSE,
                                                          KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
                 "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  } else {
    KDN_CHECK_HR(RelToPartCatPart(Run, &spIUpdatePdmMgr), "RelateCatPart");
    if (Run.bDeclined) KDN_RETURN_OK;
  }
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  // From here on the state lives as long as this run.
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spIUpdatePdmMgr->GetImpl());
  KDN_CHECK_HR(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
  KDN_RETURN_OK;
}

}  // namespace

KDNRelateToPartCmd::KDNRelateToPartCmd(const KDNIRepNode_var& spIRepNode, const unsigned char& bFromQueryDialog)
    : KDNCmd("KDNRelateToPartCmd", FALSE, TRUE, FALSE, TRUE),
      m_spIRepNode(spIRepNode),
      m_bFromQueryDialog(bFromQueryDialog) {
  KDN_DEBUG_SCOPE("KDNRelateToPartCmd::KDNRelateToPartCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNRelateToPartCmd::~KDNRelateToPartCmd() { m_spIRepNode = NULL_var; }

CATCommand* fctCreateKDNRelateToPartCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNRelateToPartCmd(KDNIRepNode_var(pArgs->spRepNode), TRUE);
  return new (std::nothrow) KDNRelateToPartCmd(KDNIRepNode_var(), FALSE);
}
CATImplementCommandCreation(KDNRelateToPartCmd);

HRESULT KDNRelateToPartCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNRelateToPartCmd::Execute");
  KDN_TRACE("started from the query dialog: ", m_bFromQueryDialog ? "yes" : "no");
  if (!m_spIRepNode) KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNode(&m_spIRepNode), "GetSelectedRepNode");
  KDN_CHECK_VAR(m_spIRepNode);

  RelToPartRun Run;
  unsigned char bIsCatDrawing = FALSE;
  const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&Run.pFrmWindow);
  if (SUCCEEDED(hrWindow) && Run.pFrmWindow) {
    KDN_CHECK_HR(KDNInfoUtil::IsCatPartWindow(Run.pFrmWindow, &Run.bIsCatPart), "KDNInfoUtil::IsCatPartWindow");
    KDN_CHECK_HR(KDNInfoUtil::IsCatDrwWindow(Run.pFrmWindow, &bIsCatDrawing), "KDNInfoUtil::IsCatDrwWindow");
  } else {
    KDNErrorUtil::ForgetError(hrWindow);
  }
  if (!Run.bIsCatPart && !bIsCatDrawing) KDN_RETURN_ERROR(KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation());
  KDN_CHECK_ASSERT(Run.pFrmWindow != NULL);

  if (Run.bIsCatPart) {
    CATUnicodeString usClassName;
    KDN_CHECK_HR(m_spIRepNode->GetPdmNodeClassName(&usClassName), "m_spIRepNode->GetPdmNodeClassName");
    CATListValCATUnicodeString ClassesWithSubParts;
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(nullptr, &ClassesWithSubParts, nullptr),
                 "KDNSchemaUtil::GetPartClassNames");
    if (ClassesWithSubParts.Locate(usClassName) > 0)
      KDN_RETURN_ERROR(KDNMessageUtil::CatPartsCanNotBeRelatedToPartTypeInformation(usClassName));
  }

  KDN_CHECK_HR(m_spIRepNode->GetPdmNode(&Run.spIPdmNodeOnPart, TRUE, nullptr), "m_spIRepNode->GetPdmNode");
  Run.spIPdmObjNodeOnPart = Run.spIPdmNodeOnPart;
  KDN_CHECK_VAR(Run.spIPdmObjNodeOnPart);
  KDN_CHECK_HR(KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(Run.spIPdmObjNodeOnPart, &Run.spIPdmObjNodeOnMainFile,
                                                            &Run.AuxDrwFilePdmNodes),
               "KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart");

  if (Run.bIsCatPart && !!Run.spIPdmObjNodeOnMainFile) {
    unsigned char bLoaded = FALSE;
    CATIProduct_var spIProductOnLoaded;
    KDN_CHECK_HR(KDNDocUtil::CorrespondingFileIsLoadedInSession(Run.spIPdmObjNodeOnMainFile, &bLoaded,
                                                                &spIProductOnLoaded, nullptr, nullptr, nullptr,
                                                                nullptr, nullptr, nullptr),
                 "KDNDocUtil::CorrespondingFileIsLoadedInSession");
    if (bLoaded && !!spIProductOnLoaded)
      KDN_RETURN_ERROR(KDNMessageUtil::CloseCatiaDocumentWindowInformation(spIProductOnLoaded));
    CATListValCATBaseUnknown_var UsingPdmNodes;
    KDN_CHECK_HR(KDNExpandUtil::PartIsUsedInPdmStructure(Run.spIPdmObjNodeOnPart, &UsingPdmNodes),
                 "KDNExpandUtil::PartIsUsedInPdmStructure");
    if (UsingPdmNodes.Size() > 0) KDN_RETURN_ERROR(KDNMessageUtil::ActionNotPossiblePartIsUsed(UsingPdmNodes));
  }

  // The relate phase: every way out of it that does not hand the state to a
  // running update clears the state this command set.
  HRESULT hr = E_FAIL;
  CATTry { hr = RelToPartRelate(Run); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  if (FAILED(hr) || Run.bDeclined) {
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    if (FAILED(hr) && !!Run.spIPdmNodeRegistered)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::CreatedPdmObjectKept(Run.spIPdmNodeRegistered), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  if (FAILED(hr)) return hr;
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
