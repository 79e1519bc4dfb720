// The open-related-drawings command: the related drawings of the selected
// product's CATIA file opened by an open command of their own.

#include "KDNOpenRelatedDrawingsCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "KDNCatiaFileClass.h"
#include "KDNCommandWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// The toolbar's argument is a byte: non-zero lets the active product stand
// for the selection; the context menu gives none.
CATCommand* fctCreateKDNOpenRelatedDrawingsCmd(void* pArgument) {
  KDNOpenRelatedDrawingsCmd* pCmd = new (std::nothrow) KDNOpenRelatedDrawingsCmd();
  if (!pCmd) return nullptr;
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  if (pArgument) pCmd->SetUseActiveNode(*static_cast<const unsigned char*>(pArgument));
  return pCmd;
}
CATImplementCommandCreation(KDNOpenRelatedDrawingsCmd);

KDNOpenRelatedDrawingsCmd::KDNOpenRelatedDrawingsCmd()
    : KDNCmd("KDNOpenRelatedDrawingsCmd", FALSE, TRUE, FALSE, TRUE), m_bUseActiveNode(FALSE) {}

KDNOpenRelatedDrawingsCmd::~KDNOpenRelatedDrawingsCmd() {}

HRESULT KDNOpenRelatedDrawingsCmd::LoadDrawingsWithLinks(unsigned char* pbLoadWithLinks) {
  KDN_DEBUG_SCOPE("KDNOpenRelatedDrawingsCmd::LoadDrawingsWithLinks");
  KDN_CHECK_ASSERT(pbLoadWithLinks != nullptr);
  *pbLoadWithLinks = FALSE;
  if (KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;
  CATUnicodeString usValue;
  // Letter case counts: only "true" itself asks for the links.
  if (!KDNSchemaUtil::SettingExists("ReleatedDrawingLoadWithLinks", &usValue) || usValue.Compare("true") != 2)
    KDN_RETURN_OK;
  CATBoolean bShowLoadWithLinks = TRUE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetShowLoadWithLinks(&bShowLoadWithLinks), "KDNGlobVarsUtil::GetShowLoadWithLinks");
  *pbLoadWithLinks = bShowLoadWithLinks ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNOpenRelatedDrawingsCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNOpenRelatedDrawingsCmd::Execute");
  // Without a current window (a plain failure) there is nothing to open
  // from and the command ends; a window that cannot be determined at all is
  // the error of the look-up.
  CATFrmWindow* pFrmWindow = nullptr;
  const HRESULT hrWindow = KDNCommandWindow::CurrentOrNone(&pFrmWindow);
  if (FAILED(hrWindow)) return hrWindow;
  if (!pFrmWindow) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // A node that cannot be worked out raises its error at once: a user
  // information or warning unchanged, any other error traced first.
  KDNSelectedNodeInfo SelectedNode;
  KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetSelectedNode(&SelectedNode, m_bUseActiveNode, KDNIPdmUpdCtx_var()),
                     "KDNUserInterfaceUtil::GetSelectedNode");
  unsigned char bInCatiaWindow = FALSE;
  CATIProduct_var spIProduct;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
  KDN_CHECK_HR(SelectedNode.WasSelectedInCatiaWindow(&bInCatiaWindow, &spIProduct, &spIPdmRelNodeOnPartRel,
                                                     &spIPdmObjNodeOnPartObj, &spIPdmObjNodeOnFileObj),
               "KDNSelectedNodeInfo::WasSelectedInCatiaWindow");
  // A product not loaded from PDM: the command returns the information,
  // which the command base shows before it ends the command.
  if (!spIPdmObjNodeOnFileObj)
    KDN_RETURN_ERROR(
        KDNMessageUtil::WasNotLoadedFromPdm(KDNTraceUtil::GetNodeString(spIProduct), KDN_MESSAGE_TYPE_INFORMATION));
  // Only a CATProduct or a CATPart has drawings to open.
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFileObj, &bIsCatiaFileNode, nullptr, &CatiaFileClass),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  if (!bIsCatiaFileNode ||
      (CatiaFileClass != KDN_CATIAFILECLASS_CATPRODUCT && CatiaFileClass != KDN_CATIAFILECLASS_CATPART)) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  unsigned char bLoadWithLinks = FALSE;
  KDN_CHECK_HR(LoadDrawingsWithLinks(&bLoadWithLinks), "KDNOpenRelatedDrawingsCmd::LoadDrawingsWithLinks");
  // The open command exists for the drawings alone and ends itself once
  // they are open; when the operation fails it is ended here.
  KDNOpenCmd* pOpenCmd = new (std::nothrow)
      KDNOpenCmd(KDNIRepNode_var(), FALSE, nullptr, nullptr, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
  KDN_CHECK_ASSERT(pOpenCmd != nullptr);
  pOpenCmd->SetLoadFileWithLinks(bLoadWithLinks);
  unsigned char bAbortOpenCmd = FALSE;
  const HRESULT hr = pOpenCmd->DownloadRelatedDrawing(KDNIPdmNode_var(spIPdmObjNodeOnFileObj), &bAbortOpenCmd, TRUE);
  if (FAILED(hr)) pOpenCmd->RequestDelayedDestruction();
  KDN_CHECK_HR(hr, "KDNOpenCmd::DownloadRelatedDrawing");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
