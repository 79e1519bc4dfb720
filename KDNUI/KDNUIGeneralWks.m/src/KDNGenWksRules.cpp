// The availability rules of the general workshop's command headers.

#include "KDNGenWksRules.h"

#include <iostream>

#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "KDNCmdHdr.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionStateNotif.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace KDNGenWksRules {
namespace {

// Both conditions count: with the debug status on and the level at 2 the answer is still false.
bool TraceOn() { return KDNDebugUtil::GetDebugStatus() && KDNDebugUtil::GetDebugTraceLevel() != 2; }

// The method action: whether the rule runs, and its progress lines.
class MethodAction {
 public:
  explicit MethodAction(const char* iMethod) : m_pcMethod(iMethod) {
    // The schema is asked once, when the object is made, so one run of a rule keeps to one answer.
    // A skipped method does not ask for additional logs.
    m_bSkip = KDNSchemaUtil::GetActionForMethod(iMethod) == KDN_METHOD_ACTION_DO_NOT_EXECUTE;
    m_bLogs = !m_bSkip && KDNSchemaUtil::AdditionalLogsForMethod(iMethod) && TraceOn();
  }
  bool Skip() const { return m_bSkip; }
  void Line(const char* iText) const {
    if (m_bLogs) std::cout << m_pcMethod << iText << "\n";
  }

 private:
  // The pointer is kept, not the text, so the name has to outlive the object; the headers pass
  // string literals.
  const char* m_pcMethod;
  bool m_bSkip = false;
  bool m_bLogs = false;
};

// Whether a running request or a running macro keeps the header unavailable.
bool Busy(const CATUnicodeString& usMethod) {
  // One of the two is enough, and the script state is read only when no request is running.
  return KDNUserInterfaceUtil::AsyncPdmRequestIsRunning(usMethod, FALSE) || KDNUserInterfaceUtil::GetScriptIsRunning();
}

// The rule's own method name: the header's class name and "::SetAvailability".
CATUnicodeString OwnMethod(const KDNCmdHdr& iHeader) {
  // IsA names the actual class of the header, so the about header gives
  // "KDNGenWksAboutCmdHdr::SetAvailability" although the rule sees it as a KDNCmdHdr.
  CATUnicodeString usMethod = iHeader.IsA();
  usMethod += "::SetAvailability";
  return usMethod;
}

void Set(KDNCmdHdr& ioHeader, bool bAvailable) {
  if (bAvailable)
    ioHeader.BecomeAvailable();
  else
    ioHeader.BecomeUnavailable();
}

// The rule's checks inside the guard: iBody says whether the header is available;
// an error thrown inside makes it unavailable.
template <class Body>
void Guarded(KDNCmdHdr& ioHeader, Body iBody) {
  bool bAvailable = false;
  // The body returns its answer instead of setting the header, so success and failure both end in
  // the one Set call after the guard. A new check can therefore simply return false or throw.
  CATTry { bAvailable = iBody(); }
  CATCatch(CATError, pError) {
    if (TraceOn() && pError) std::cout << pError->GetNLSMessage().ConvertToStdString() << "\n";
    // The caught error is released here, after its message has been read.
    if (pError) pError->Release();
    bAvailable = false;
  }
  CATEndTry;
  Set(ioHeader, bAvailable);
}

// The method action first, then the checks guarded; iBody gets the method action for its
// progress lines.
template <class Body>
void ActionGuarded(KDNCmdHdr& ioHeader, const char* iMethod, Body iBody) {
  const MethodAction Action(iMethod);
  // Leaves before Set, so the header keeps its earlier state. That differs from a failing check,
  // which makes it unavailable.
  if (Action.Skip()) return;
  Action.Line(" -> before try/catch block");
  Guarded(ioHeader, [&] { return iBody(Action); });
}

// The current window through the program's window look-up.
CATFrmWindow* CurrentWindowByDocUtil() {
  CATFrmWindow* pWindow = nullptr;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow))) {
    // Having no window is an ordinary case here, so the last error left by the look-up is cleared
    // and a later reader does not take it for its own.
    CATError::CATCleanLastError();
    return nullptr;
  }
  return pWindow;
}

// The current window through the current layout.
CATFrmWindow* CurrentWindowByLayout() {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  return pLayout ? pLayout->GetCurrentWindow() : nullptr;
}

// The document type of the window (a failure raises).
CATUnicodeString FileType(CATFrmWindow* pWindow) {
  CATUnicodeString usType;
  // Throws on failure, so this may be called only from a body that runs inside Guarded.
  KDN_CHECK_HR_THROW(KDNFileUtil::GetFileType(pWindow, &usType), "KDNFileUtil::GetFileType");
  return usType;
}

// Compares exactly, unlike Matches: "catproduct" fails here but passes Matches against
// "CATProduct".
bool IsOneOf(const CATUnicodeString& usType, std::initializer_list<const char*> iTypes) {
  for (const char* pcType : iTypes)
    if (usType == pcType) return true;
  return false;
}

// A match by Compare: also texts that differ in letter case only.
bool Matches(const CATUnicodeString& usType, const char* pcType) { return usType.Compare(pcType) != 0; }

// The permission of one PDM node (a failure raises).
bool Allowed(const KDNIPdmObjNode_var& spNode, Check iCheck) {
  // An empty node counts as not allowed, which lets rule E ask about both nodes without testing
  // first which of them it has.
  if (!spNode) return false;
  KDNIPdmNode_var spPdmNode(spNode);
  if (!spPdmNode) return false;
  unsigned char bAllowed = FALSE;
  if (iCheck == Check::In)
    KDN_CHECK_HR_THROW(KDNInfoUtil::PdmObjectIsCheckInAllowed(spPdmNode, &bAllowed),
                       "KDNInfoUtil::PdmObjectIsCheckInAllowed");
  else
    KDN_CHECK_HR_THROW(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spPdmNode, &bAllowed, nullptr),
                       "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  return bAllowed != FALSE;
}

}  // namespace

void RuleA(KDNCmdHdr& ioHeader) { Set(ioHeader, !Busy(OwnMethod(ioHeader))); }

void RuleB(KDNCmdHdr& ioHeader) {
  // While nobody is logged in the first test decides, and the request state is not asked.
  Set(ioHeader, KDNGlobVarsUtil::GetLoginOk() && !Busy(OwnMethod(ioHeader)));
}

void RuleC(KDNCmdHdr& ioHeader) {
  Set(ioHeader, !KDNGlobVarsUtil::GetLoginOk() && !Busy(OwnMethod(ioHeader)));
}

void RuleD(KDNCmdHdr& ioHeader) {
  Guarded(ioHeader, [&ioHeader] {
    if (!KDNGlobVarsUtil::GetLoginOk()) return false;
    CATFrmWindow* pWindow = CurrentWindowByDocUtil();
    if (!pWindow) return false;
    if (!Matches(FileType(pWindow), "CATProduct")) return false;
    return !Busy(OwnMethod(ioHeader));
  });
}

void RuleE(KDNCmdHdr& ioHeader, Check iCheck) {
  Guarded(ioHeader, [&ioHeader, iCheck] {
    if (!KDNGlobVarsUtil::GetLoginOk()) return false;
    CATFrmWindow* pWindow = CurrentWindowByDocUtil();
    if (!pWindow) return false;
    const CATUnicodeString usType = FileType(pWindow);
    // A product window skips this block, so neither its nodes nor their permissions are looked at
    // and only the busy test remains.
    if (!Matches(usType, "CATProduct")) {
      if (!Matches(usType, "CATPart") && !Matches(usType, "CATDrawing")) return false;
      KDNIPdmObjNode_var spPartNode, spFileNode;
      // A failed look-up means no node to ask. It returns false without throwing, so no message is
      // written for it.
      if (FAILED(KDNVisUtil::GetCorrespondingPdmNodes(pWindow, &spPartNode, &spFileNode, nullptr, NULL_var))) {
        CATError::CATCleanLastError();
        return false;
      }
      if (!spPartNode && !spFileNode) return false;
      // One permission is enough, and the file node is asked first. If the file refuses and the
      // part allows, the check goes on; if the file allows, the part is not asked.
      if (!Allowed(spFileNode, iCheck) && !Allowed(spPartNode, iCheck)) return false;
    }
    return !Busy(OwnMethod(ioHeader));
  });
}

void RuleF(KDNCmdHdr& ioHeader, const char* iMethod, StructureEntry iEntry, bool iWindowButtons) {
  ActionGuarded(ioHeader, iMethod, [&](const MethodAction&) {
    if (!KDNGlobVarsUtil::GetLoginOk()) return false;
    CATFrmWindow* pWindow = CurrentWindowByLayout();
    if (!pWindow) return false;
    // Synchronize passes here whatever the flag says; the other two entries need it set.
    if (iEntry != StructureEntry::Synchronize && !iWindowButtons) return false;
    const CATUnicodeString usType = FileType(pWindow);
    const bool bAccepted = IsOneOf(usType, {"CATProduct", "CATPart", "CATDrawing"}) ||
                           (iEntry == StructureEntry::ShowPdmStructure && usType == "CATProcess");
    if (!bAccepted) return false;
    return !Busy(iMethod);
  });
}

void RuleG(KDNCmdHdr& ioHeader, const char* iMethod) {
  ActionGuarded(ioHeader, iMethod, [&](const MethodAction& Action) {
    if (!KDNGlobVarsUtil::GetLoginOk()) return false;
    Action.Line(" -> before CATFrmLayout::GetCurrentLayout");
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    if (!pLayout) return false;
    Action.Line(" -> before pFrmLayout->GetCurrentWindow");
    CATFrmWindow* pWindow = pLayout->GetCurrentWindow();
    if (!pWindow) return false;
    Action.Line(" -> before KDNFileUtil::GetFileType");
    if (!IsOneOf(FileType(pWindow), {"KDNDoc", "CATDrawing", "CATPart", "CATProduct"})) return false;
    return !Busy(iMethod);
  });
}

void RuleH(KDNCmdHdr& ioHeader, const char* iMethod) {
  ActionGuarded(ioHeader, iMethod, [&](const MethodAction&) {
    if (!KDNGlobVarsUtil::GetLoginOk()) return false;
    CATFrmWindow* pWindow = CurrentWindowByLayout();
    if (!pWindow) return false;
    const CATUnicodeString usType = FileType(pWindow);
    if (!IsOneOf(usType, {"CATProduct", "CATPart", "CATDrawing"})) return false;
    CATUnicodeString usPdmClass;
    KDN_CHECK_HR_THROW(KDNPdmSessionUtil::CatDocTypeCatToPdm(usType, &usPdmClass, FALSE),
                       "KDNPdmSessionUtil::CatDocTypeCatToPdm");
    bool bDefined = false;
    // The class found for the window's document type is what gets asked. A failure is raised, so
    // the guard makes the header unavailable.
    KDN_CHECK_HR_THROW(RegisterActionIsDefined(usPdmClass, &bDefined), "RegisterActionIsDefined");
    if (!bDefined) return false;
    // A document that already has its PDM file object is registered; a part
    // object alone (a BOM part without the file) does not register it.
    KDNIPdmObjNode_var spFileNode;
    if (SUCCEEDED(KDNVisUtil::GetCorrespondingPdmNodes(pWindow, nullptr, &spFileNode, nullptr, NULL_var)))
      return false;
    // The failed look-up is the wanted outcome at this point, so the error it left is cleared.
    CATError::CATCleanLastError();
    return !Busy(iMethod);
  });
}

void RuleI(KDNCmdHdr& ioHeader, const char* iMethod, bool iWindowButtons, bool& ioBlinkOn) {
  ActionGuarded(ioHeader, iMethod, [&](const MethodAction&) {
    if (!KDNGlobVarsUtil::GetLoginOk()) return false;
    CATFrmWindow* pWindow = CurrentWindowByLayout();
    if (!pWindow) return false;
    if (!iWindowButtons) return false;
    const CATUnicodeString usType = FileType(pWindow);
    const bool bCatalog = Matches(usType, "catalog");
    // The three document types must match exactly, while "catalog" and "CATProcess" may differ in
    // letter case.
    if (!IsOneOf(usType, {"CATProduct", "CATPart", "CATDrawing"}) && !bCatalog && !Matches(usType, "CATProcess"))
      return false;
    // A catalog window has this extra condition on the user; the other types pass it by.
    if (bCatalog && !KDNPdmSessionUtil::UserIsStandardPartAdmin()) return false;
    // With nothing running the header is plainly available and the blink phase is left as it was.
    if (!Busy(iMethod)) return true;
    // During a request only the one-second event moves the blink. An update caused by another
    // event makes the header unavailable and does not flip the phase.
    if (ioHeader.GetLastEventName() != KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed()) return false;
    // The old phase is returned and the flipped one stored. Starting from false, the seconds give
    // unavailable, available, unavailable; starting from true, they begin with available.
    const bool bAvailable = ioBlinkOn;
    ioBlinkOn = !ioBlinkOn;
    return bAvailable;
  });
}

HRESULT RegisterActionIsDefined(const CATUnicodeString& usClassName, bool* pbIsDefined) {
  KDN_DEBUG_SCOPE("KDNGenWksRegisterCmdHdr::RegisterActionIsDefined");
  KDN_CHECK_ASSERT(usClassName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  KDNSchema* pSchema = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  KDNSchemaObject* pSchemaObject = nullptr;
  KDN_CHECK_HR(pSchema->GetObjectPtr(usClassName, &pSchemaObject), "KDNSchema::GetObjectPtr");
  // The output is written only once these checks have passed, so on a failure the caller's value
  // stays as it was; rule H sets it to false beforehand.
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  *pbIsDefined = false;
  const CATListValCATUnicodeString& Actions = pSchemaObject->GetActions();
  // CATIA lists count from 1. A class with no actions skips the loop and the answer stays false.
  for (int i = 1; i <= Actions.Size(); i++)
    if (Actions[i] == "Register") *pbIsDefined = true;
  return S_OK;
}

}  // namespace KDNGenWksRules
