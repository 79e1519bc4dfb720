// The availability rules of the part and drawing workbench's headers.

#include "KDNModWksRules.h"

#include <iostream>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "KDNCmdHdr.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace KDNModWksRules {
namespace {

bool ModTraceOn() { return KDNDebugUtil::GetDebugStatus() && KDNDebugUtil::GetDebugTraceLevel() != 2; }

// The type passed in is the one left after ModUiActiveProduct, not always the window's own. With a
// CATProduct window and a CATPart edited in context, CheckIn sees "CATPart" and passes. A rule
// added to the enum without a case here falls to the default and accepts all three types.
bool ModAccepts(Rule iRule, const CATUnicodeString& usType) {
  switch (iRule) {
    case Rule::CheckIn:
    case Rule::CheckOut:
    case Rule::CheckCadLinks:
      return usType == "CATPart" || usType == "CATDrawing";
    case Rule::OpenRelatedDrawings:
      return usType == "CATPart";
    default:
      return usType == "CATProduct" || usType == "CATPart" || usType == "CATDrawing";
  }
}

// Only for the rules named here does ModRuleBody look up the product edited in context. CheckIn
// and CheckOut need it twice, for the type and as the source of their nodes in ModWorkNodes, so
// dropping one of them here would send it to the selection instead.
bool ModUsesUiActiveType(Rule iRule) {
  return iRule == Rule::CheckIn || iRule == Rule::CheckOut || iRule == Rule::CheckCadLinks ||
         iRule == Rule::OpenRelatedDrawings;
}

// The product the user edits in context: the document in the session whose
// root product has its part number (its type replaces the window's), else
// the UI-active product itself. Null when the UI-active path holds none.
CATIProduct_var ModUiActiveProduct(CATFrmWindow* pWindow, CATUnicodeString* ioType) {
  CATFrmEditor* pEditor = pWindow->GetEditor();
  if (!pEditor) return NULL_var;
  const CATPathElement Path = pEditor->GetUIActiveObject();
  CATBaseUnknown* pFound = Path.FindElement(IID_CATIProduct);
  if (!pFound) return NULL_var;
  CATIProduct_var spProduct(pFound);
  // The handle holds its own reference, so the raw pointer's reference is given back at once. From
  // here on only spProduct may be used.
  pFound->Release();
  if (!spProduct) return NULL_var;
  CATIProduct_var spRoot;
  CATDocument* pDocument = nullptr;
  // The part number links the product in context to a loaded document. When none is found, ioType
  // keeps the window's type and the product itself is returned.
  if (SUCCEEDED(KDNDocUtil::GetPsnDocumentInSession(spProduct->GetPartNumber(), &spRoot, &pDocument)) && pDocument) {
    CATUnicodeString usType;
    // A document whose type cannot be read is thrown, not passed over. The throw ends in Apply,
    // which makes the header unavailable.
    KDN_CHECK_HR_THROW(KDNDocUtil::GetDocumentType(pDocument, &usType), "KDNDocUtil::GetDocumentType");
    *ioType = usType;
    return spRoot;
  }
  // Not finding the document is an ordinary outcome, so the error it left is cleared before going
  // on.
  CATError::CATCleanLastError();
  return spProduct;
}

// Whether the action is enabled (Enabled) or allowed (Allowed) on the file
// object, else on the part object.
bool ModFileThenPart(const KDNIPdmObjNode_var& spFile, const KDNIPdmObjNode_var& spPart,
                     bool (*iAsk)(const KDNIPdmObjNode_var&)) {
  // A refusal by the file object is not final, since the part object is asked next. Enabled and
  // allowed are asked in separate calls, so the file may give one yes and the part the other.
  if (!!spFile && iAsk(spFile)) return true;
  return !!spPart && iAsk(spPart);
}

// A failing schema call throws and is not taken for "not enabled". In both cases the header ends
// unavailable, but the throw also gets its message traced.
bool ModEnabled(const KDNIPdmObjNode_var& spNode, const char* pcAction) {
  unsigned char bEnabled = FALSE;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::IsContextActionEnabled(KDNIPdmNode_var(spNode), pcAction, &bEnabled),
                     "KDNSchemaUtil::IsContextActionEnabled");
  return bEnabled != FALSE;
}
// ModFileThenPart takes a function of the node alone, so the action name is bound in these small
// functions.
bool ModCheckInEnabled(const KDNIPdmObjNode_var& spNode) { return ModEnabled(spNode, "CheckIn"); }
bool ModCheckOutEnabled(const KDNIPdmObjNode_var& spNode) { return ModEnabled(spNode, "CheckOut"); }
bool ModCheckInAllowed(const KDNIPdmObjNode_var& spNode) {
  unsigned char bAllowed = FALSE;
  KDN_CHECK_HR_THROW(KDNInfoUtil::PdmObjectIsCheckInAllowed(KDNIPdmNode_var(spNode), &bAllowed),
                     "KDNInfoUtil::PdmObjectIsCheckInAllowed");
  return bAllowed != FALSE;
}
bool ModCheckOutAllowed(const KDNIPdmObjNode_var& spNode) {
  unsigned char bAllowed = FALSE;
  KDN_CHECK_HR_THROW(KDNInfoUtil::PdmObjectIsCheckOutAllowed(KDNIPdmNode_var(spNode), &bAllowed, nullptr),
                     "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  return bAllowed != FALSE;
}

// The check-in and check-out rules' nodes: of the product edited in context,
// else of the selection made in a CATIA window. False when they cannot be
// looked up.
bool ModWorkNodes(const CATIProduct_var& spProduct, const char* iMethod, KDNIPdmObjNode_var* pspPart,
                  KDNIPdmObjNode_var* pspFile) {
  if (!!spProduct) {
    KDNILinkToKdn_var spLink(spProduct);
    // A product without the link interface leaves both nodes null and still returns true.
    // ModRuleBody then refuses on the empty pair.
    if (!spLink) return true;
    CATBoolean bExist = FALSE;
    if (FAILED(spLink->CorrespondingPdmNodesExist(&bExist, NULL, pspPart, pspFile))) {
      CATError::CATCleanLastError();
      return false;
    }
    return true;
  }
  KDNSelectedNodeInfo Info;
  if (FAILED(KDNUserInterfaceUtil::GetSelectedNode(&Info, FALSE, NULL_var))) {
    CATError::CATCleanLastError();
    if (ModTraceOn()) std::cout << iMethod << " -> KDNUserInterfaceUtil::GetSelectedNode not successful.\n";
    return false;
  }
  unsigned char bCatia = FALSE;
  CATIProduct_var spSelected;
  KDNIPdmRelNode_var spRel;
  KDNIPdmObjNode_var spPart, spFile;
  // The nodes are handed out only for a selection made in a CATIA window. For a selection made
  // elsewhere both stay null with a true return, and the caller's test for two null nodes decides.
  if (SUCCEEDED(Info.WasSelectedInCatiaWindow(&bCatia, &spSelected, &spRel, &spPart, &spFile)) && bCatia) {
    *pspPart = spPart;
    *pspFile = spFile;
  }
  CATError::CATCleanLastError();
  return true;
}

bool ModRuleBody(Rule iRule, const char* iMethod) {
  // The login is tested first, so without one no window, document or PDM lookup is made.
  if (!KDNGlobVarsUtil::GetLoginOk()) return false;
  CATFrmWindow* pWindow = nullptr;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)) || !pWindow) {
    CATError::CATCleanLastError();
    return false;
  }
  CATUnicodeString usType;
  // A window whose document type cannot be read offers nothing.
  if (FAILED(KDNFileUtil::GetFileType(pWindow, &usType))) {
    CATError::CATCleanLastError();
    return false;
  }
  CATIProduct_var spUiActive;
  // This must come before ModAccepts because it may rewrite usType.
  if (ModUsesUiActiveType(iRule)) spUiActive = ModUiActiveProduct(pWindow, &usType);
  if (!ModAccepts(iRule, usType)) return false;

  if (iRule == Rule::CheckIn || iRule == Rule::CheckOut) {
    KDNIPdmObjNode_var spPart, spFile;
    if (!ModWorkNodes(spUiActive, iMethod, &spPart, &spFile)) return false;
    if (!spPart && !spFile) return false;
    const bool bIn = iRule == Rule::CheckIn;
    // The schema's word on the action is asked first, and the state of the PDM object only when
    // the action is enabled at all.
    if (!ModFileThenPart(spFile, spPart, bIn ? &ModCheckInEnabled : &ModCheckOutEnabled)) return false;
    if (!ModFileThenPart(spFile, spPart, bIn ? &ModCheckInAllowed : &ModCheckOutAllowed)) return false;
  } else if (iRule == Rule::Duplicate || iRule == Rule::OpenInAras || iRule == Rule::SetPdmType) {
    // Only the PDM file object of the window's root document is asked for:
    // a document PDM knows only through its part is no document of PDM.
    KDNIPdmObjNode_var spFile;
    // bKnown tells whether the lookup succeeded, spFile what it found. Duplicate goes by the
    // success, SetPdmType by the node being null, so a failed lookup that leaves no node does not
    // stop SetPdmType.
    const bool bKnown = SUCCEEDED(KDNVisUtil::GetCorrespondingPdmNodes(pWindow, NULL, &spFile, NULL, NULL_var));
    CATError::CATCleanLastError();
    if (iRule == Rule::Duplicate && !bKnown) return false;
    if (iRule == Rule::OpenInAras) {
      if (!bKnown) return false;
      if (!ModEnabled(spFile, "OpenInAras")) return false;
    }
    if (iRule == Rule::SetPdmType && !!spFile) return false;
  }
  // Reached by every rule that has not refused yet. For Properties, CheckCadLinks and
  // OpenRelatedDrawings it is the only test after the type.
  return !KDNUserInterfaceUtil::AsyncPdmRequestIsRunning(iMethod, FALSE) && !KDNUserInterfaceUtil::GetScriptIsRunning();
}

}  // namespace

// When the schema says not to execute the method, neither Become call is made and the header keeps
// the state it had. Otherwise exactly one of them runs, after the try block, whether the rule
// answered or threw.
void Apply(KDNCmdHdr& ioHeader, const char* iMethod, Rule iRule) {
  if (KDNSchemaUtil::GetActionForMethod(iMethod) == KDN_METHOD_ACTION_DO_NOT_EXECUTE) return;
  if (KDNSchemaUtil::AdditionalLogsForMethod(iMethod) && ModTraceOn())
    std::cout << iMethod << " -> before try/catch block\n";
  bool bAvailable = false;
  CATTry { bAvailable = ModRuleBody(iRule, iMethod); }
  CATCatch(CATError, pError) {
    if (ModTraceOn() && pError) std::cout << pError->GetNLSMessage().ConvertToStdString() << "\n";
    // The caught error belongs to this handler, so it is released once its message has been
    // written.
    if (pError) pError->Release();
    bAvailable = false;
  }
  CATEndTry;
  if (bAvailable)
    ioHeader.BecomeAvailable();
  else
    ioHeader.BecomeUnavailable();
}

}  // namespace KDNModWksRules
