// The relate-non-BOM-document-to-part command: the session's non-BOM types,
// the CATPart's file object (registered first where the schema allows it),
// its type check and the part-to-CAD-document relation.

#include "KDNRelateNonBomToPartCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCadDocumentRegistration.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

struct NonBomRun {
  CATFrmWindow* pFrmWindow = nullptr;
  KDNIPdmNode_var spIPdmNodeOnPart;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  CATUnicodeString usRepTypeAttribute;
  CATUnicodeString usNonBomTypes;
  CATListValCATUnicodeString NonBomTypeList;
  // The CAD document registered on the server during the run (kept when a
  // later step fails).
  KDNIPdmNode_var spIPdmNodeRegistered;
};

// Registers the CATPart as a CAD document of the first non-BOM type, saves
// it after the new object and runs the update; the file node afterwards.
HRESULT NonBomRegister(NonBomRun& Run, const CATIProduct_var& spIProductOnRoot, CATDocument* pDocument,
                       const KDNILinkToKdn_var& spILinkToKdn, KDNIPdmNode_var* pspIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNRelateNonBomToPartCmd::Register");
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetCatiaPartNumber(&usPartNumber, TRUE), "spIPsnNodeOnRoot->GetCatiaPartNumber");

  KDNIPdmObjNode_var spIPdmObjNodeOnNewFile;
  KDN_CHECK_HR(KDNCadDocumentRegistration::Register(spIProductOnRoot, usPartNumber, Run.usRepTypeAttribute,
                                                    Run.NonBomTypeList[1], false, &spIPdmObjNodeOnNewFile),
               "KDNCadDocumentRegistration::Register");
  Run.spIPdmNodeRegistered = KDNIPdmNode_var(spIPdmObjNodeOnNewFile);

  CATUnicodeString usTargetName;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnNewFile, &usTargetName, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  // The save and the links go by the part number: a product that kept its
  // old number would be saved and linked under the wrong name.
  KDN_CHECK_HR(spIPsnNodeOnRoot->SetCatiaPartNumber(usTargetName, 0), "spIPsnNodeOnRoot->SetCatiaPartNumber");
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDocument, usTargetName, CATUnicodeString(), CATUnicodeString(),
                                               nullptr, FALSE, nullptr, nullptr, CATUnicodeString()),
               "KDNDocUtil::SaveCatDocInExMapAs");
  KDNDocUtil::SetDirty(TRUE, pDocument);
  CATIProduct_var spIProductForProperties(spIProductOnRoot);
  KDN_CHECK_HR(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(Run.spIPdmNodeOnPart, &spIProductForProperties),
               "KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");

  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, nullptr, spIProductOnRoot, FALSE, FALSE,
                                                        KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  KDN_CHECK_HR(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
  spIUpdatePdmMgr = NULL_var;

  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, pspIPdmNodeOnFile, FALSE),
               "spILinkToKdn->CatiaFilePdmNodeExists");
  CATListValKDNPdmMessage PdmMessages;
  if (SUCCEEDED(spIPsnNodeOnRoot->GetMessagesFromPdm(&PdmMessages))) {
    for (int i = 1; i <= PdmMessages.Size(); i++)
      KDN_CHECK_HR_TRACE(
          KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::MessageFromPdm(PdmMessages[i]), TRUE),
          "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    // Shown now: not shown again by a later run.
    KDN_CHECK_HR_TRACE(spIPsnNodeOnRoot->DeleteMessagesFromPdm(), "spIPsnNodeOnRoot->DeleteMessagesFromPdm");
  } else {
    CATError::CATCleanLastError();
  }
  if (!bExists || !*pspIPdmNodeOnFile) {
    KDN_TRACE("CATPard was not registered");
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "CATPard was not registered", __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}

// The guarded phase: the CATPart's file object, its type and the relation.
HRESULT NonBomRelate(NonBomRun& Run) {
  KDN_DEBUG_SCOPE("KDNRelateNonBomToPartCmd::Relate");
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
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  const KDNILinkToKdn_var spILinkToKdn(spIPsnNodeOnRoot);
  KDN_CHECK_VAR(spILinkToKdn);

  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE),
               "spILinkToKdn->CatiaFilePdmNodeExists");
  if (!bExists || !spIPdmNodeOnFile) {
    CATUnicodeString usRegisterNew;
    const bool bRegister = KDNSchemaUtil::SettingExists("RelateNonBomToPartEnableRegisterNew", &usRegisterNew, TRUE) &&
                           usRegisterNew == "true";
    if (!bRegister) {
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::CATPartNotRegistered(), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      return KDNErrorUtil::HResultFailedReturn(E_FAIL, "CATPart note registered", __FILE__, __LINE__);
    }
    spIPdmNodeOnFile = NULL_var;
    KDN_CHECK_HR(NonBomRegister(Run, spIProductOnRoot, pDocument, spILinkToKdn, &spIPdmNodeOnFile), "Register");
  }

  const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATUnicodeString usRepType;
  if (FAILED(spIPdmNodeOnFile->GetStringAttributeValue(Run.usRepTypeAttribute, &usRepType))) {
    CATError::CATCleanLastError();
    usRepType = "";
  }
  if (Run.NonBomTypeList.Locate(usRepType) <= 0) {
    KDN_CHECK_HR_TRACE(
        KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::WrongRepType(usRepType, Run.usNonBomTypes), TRUE),
        "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_OK;
  }

  // Without a relation class the server would be asked for a relation of no
  // class: nothing is sent.
  CATUnicodeString usRelationClass;
  if (FAILED(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usRelationClass))) {
    CATError::CATCleanLastError();
    usRelationClass = "";
  }
  if (usRelationClass.GetLengthInChar() == 0)
    KDN_RETURN_ERROR(KDNMessageUtil::RequiredAttributeNotSetWarning("KdnPartToCadDocRelation"));

  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServices->CreateRelation(usRelationClass, Run.spIPdmObjNodeOnPart, spIPdmObjNodeOnFile,
                                                        CATListValCATBaseUnknown_var(), KDNDialogAttributeList(),
                                                        &spIDOMDocumentOnResponse),
               "spICommunicationServices->CreateRelation");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var NewRelationNodes;
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, &NewRelationNodes, "function", FALSE,
                                              TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_ASSERT(NewRelationNodes.Size() == 1);
  const KDNIPdmRelNode_var spIPdmRelNode(NewRelationNodes[1]);
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString()),
                     "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                         KDNMessageUtil::CreatedPdmRelation(spIPdmRelNode, Run.spIPdmObjNodeOnPart, spIPdmObjNodeOnFile),
                         TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_RETURN_OK;
}

}  // namespace

KDNRelateNonBomToPartCmd::KDNRelateNonBomToPartCmd(const KDNIRepNode_var& spIRepNode,
                                                   const unsigned char& bFromQueryDialog)
    : KDNCmd("KDNRelateNonBomToPartCmd", FALSE, TRUE, FALSE, TRUE),
      m_spIRepNode(spIRepNode),
      m_bFromQueryDialog(bFromQueryDialog) {
  KDN_DEBUG_SCOPE("KDNRelateNonBomToPartCmd::KDNRelateNonBomToPartCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNRelateNonBomToPartCmd::~KDNRelateNonBomToPartCmd() { m_spIRepNode = NULL_var; }

CATCommand* fctCreateKDNRelateNonBomToPartCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNRelateNonBomToPartCmd(KDNIRepNode_var(pArgs->spRepNode), TRUE);
  return new (std::nothrow) KDNRelateNonBomToPartCmd(KDNIRepNode_var(), FALSE);
}
CATImplementCommandCreation(KDNRelateNonBomToPartCmd);

HRESULT KDNRelateNonBomToPartCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNRelateNonBomToPartCmd::Execute");
  KDN_TRACE("started from the query dialog: ", m_bFromQueryDialog ? "yes" : "no");
  if (!m_spIRepNode) KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNode(&m_spIRepNode), "GetSelectedRepNode");
  KDN_CHECK_VAR(m_spIRepNode);

  NonBomRun Run;
  unsigned char bIsCatPart = FALSE;
  const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&Run.pFrmWindow);
  if (SUCCEEDED(hrWindow) && Run.pFrmWindow) {
    KDN_CHECK_HR(KDNInfoUtil::IsCatPartWindow(Run.pFrmWindow, &bIsCatPart), "KDNInfoUtil::IsCatPartWindow");
  } else {
    KDNErrorUtil::ForgetError(hrWindow);
  }
  if (!bIsCatPart) KDN_RETURN_ERROR(KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation());
  KDN_CHECK_ASSERT(Run.pFrmWindow != NULL);

  KDN_CHECK_HR(m_spIRepNode->GetPdmNode(&Run.spIPdmNodeOnPart, TRUE, nullptr), "m_spIRepNode->GetPdmNode");
  Run.spIPdmObjNodeOnPart = Run.spIPdmNodeOnPart;
  KDN_CHECK_VAR(Run.spIPdmObjNodeOnPart);

  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("RepTypeAttribute", &Run.usRepTypeAttribute, FALSE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  if (Run.usRepTypeAttribute.GetLengthInChar() == 0) {
    KDN_TRACE("no representation-type attribute: nothing to relate");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("NonBom3DRepType", &Run.usNonBomTypes, FALSE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  if (Run.usNonBomTypes.GetLengthInChar() == 0) {
    KDN_TRACE("no non-BOM representation types: nothing to relate");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Run.usNonBomTypes, "|", &Run.NonBomTypeList),
               "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(Run.NonBomTypeList.Size() > 0);

  HRESULT hr = E_FAIL;
  CATTry { hr = NonBomRelate(Run); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  if (FAILED(hr) && !!Run.spIPdmNodeRegistered)
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                           KDNMessageUtil::CreatedPdmObjectKept(Run.spIPdmNodeRegistered), TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  if (FAILED(hr)) return hr;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
