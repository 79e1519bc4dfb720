// The set-PDM-type command: the active product, the types it may take and
// its current one, the dialog.

#include "KDNSetPdmTypeCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "CATRawCollPV.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPdmNodeTypeChoice.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSetPdmTypeDialog.h"

KDNSetPdmTypeCmd::KDNSetPdmTypeCmd() : KDNCmd("KDNSetPdmTypeCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNSetPdmTypeCmd::KDNSetPdmTypeCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNSetPdmTypeCmd::~KDNSetPdmTypeCmd() {}

CATCommand* fctCreateKDNSetPdmTypeCmd(void*) { return new (std::nothrow) KDNSetPdmTypeCmd(); }
CATImplementCommandCreation(KDNSetPdmTypeCmd);

HRESULT KDNSetPdmTypeCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSetPdmTypeCmd::Execute");
  CATFrmWindow* pFrmWindow = nullptr;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);

  // The product being edited, else the window's root product.
  CATIProduct_var spIProduct;
  const CATPathElement UIActivePath = pFrmEditor->GetUIActiveObject();
  if (CATBaseUnknown* pFound = UIActivePath.FindElement(IID_CATIProduct)) {
    spIProduct = pFound;
    pFound->Release();
  }
  if (!spIProduct) {
    hr = KDNDocUtil::GetCurrentDocumentInformation(&spIProduct);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetCurrentDocumentInformation");
  }
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);

  CATListValCATUnicodeString HeaderIds;
  hr = spIPsnNode->GetPdmNodeTypeCommandHeaderIds(&HeaderIds, FALSE);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPdmNodeTypeCommandHeaderIds");
  CATListValCATUnicodeString TypeNames, DisplayNames, SchemaHeaderIds, IconNames;
  hr = KDNSchemaUtil::GetPdmNodeTypeClasses(FALSE, &TypeNames, &DisplayNames, &SchemaHeaderIds, &IconNames, TRUE);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPdmNodeTypeClasses");

  CATListValCATUnicodeString PartClassNames;
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    hr = KDNSchemaUtil::GetPartClassNames(&PartClassNames, nullptr, nullptr);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");
  }
  CATUnicodeString usCurrentType;
  if (PartClassNames.Size() > 0) {
    CATUnicodeString usPdmNodeType;
    if (SUCCEEDED(spIPsnNode->GetPdmNodeType(&usPdmNodeType, nullptr, nullptr, nullptr, FALSE,
                                             KDN_CONTEXT_PROCESS_DEFAULT)) &&
        usPdmNodeType.GetLengthInChar() > 0 && PartClassNames.Locate(usPdmNodeType))
      usCurrentType = usPdmNodeType;
    CATError::CATCleanLastError();
  }
  if (usCurrentType.GetLengthInChar() == 0) {
    hr = spIPsnNode->GetPsnNodeType(&usCurrentType, nullptr, nullptr, nullptr);
    KDN_CHECK_HR(hr, "spIPsnNode->GetPsnNodeType");
  }
  KDN_TRACE("current type '", usCurrentType, "', ", HeaderIds.Size(), " header ids");

  // In the product's order; a header id the schema does not know is left out.
  // The dialog copies the choices; these are freed once it is built.
  CATRawCollPV Choices;
  struct ChoicesFreed {
    CATRawCollPV& List;
    ~ChoicesFreed() {
      for (int i = 1; i <= List.Size(); i++) delete static_cast<KDNPdmNodeTypeChoice*>(List[i]);
      List.RemoveAll();
    }
  } Freed{Choices};
  bool bCurrentFound = false;
  for (int i = 1; i <= HeaderIds.Size(); i++) {
    const int iAt = SchemaHeaderIds.Locate(HeaderIds[i]);
    if (iAt <= 0) continue;
    KDNPdmNodeTypeChoice* pChoice = new KDNPdmNodeTypeChoice();
    pChoice->usInternalClassName = TypeNames[iAt];
    pChoice->usDisplayClassName = iAt <= DisplayNames.Size() ? DisplayNames[iAt] : CATUnicodeString();
    pChoice->usIconName = iAt <= IconNames.Size() ? IconNames[iAt] : CATUnicodeString();
    pChoice->bSelected = TypeNames[iAt] == usCurrentType ? TRUE : FALSE;
    if (pChoice->bSelected) bCurrentFound = true;
    Choices.Append(pChoice);
  }
  if (!bCurrentFound && Choices.Size() > 0) static_cast<KDNPdmNodeTypeChoice*>(Choices[1])->bSelected = TRUE;

  KDNSetPdmTypeDialog* pDialog = new KDNSetPdmTypeDialog(Choices, spIProduct);
  KDN_CHECK_ASSERT(pDialog != NULL);
  pDialog->Build();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
