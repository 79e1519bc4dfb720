// The CATIA document services: window titles with the root file name and
// the expand mode the root product's children were loaded with.

#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNSchemaUtil.h"

namespace {

// The markers a title ends with, and the length of their mode word.
struct TitleModeMarker {
  // Searched for with both parentheses, so a file name that merely contains the word "Current"
  // doesn't match.
  const char* m_pMarker;
  // Counts the word without its parentheses: "(AsSaved)" has nine characters, so the length is 7.
  // It must fit the marker, because the mode is cut out of the title by this count alone.
  int m_iModeLength;
};
// One row for each mode text that can be read back from a title. A mode without a row here is
// still written to a title, but is not recognised as the old mode on the next update.
const TitleModeMarker kTitleModeMarkers[] = {{"(Current)", 7}, {"(AsSaved)", 7}, {"(Released)", 8}};

// The error of a caught block, as text for the trace.
CATUnicodeString TitleCaughtMessage(CATError* pError) {
  // Handlers that have no CATError object pass NULL and get the fixed text.
  return pError ? pError->GetNLSMessage() : CATUnicodeString("unknown exception");
}

}  // namespace

// Gets the old mode from the present title and the new one from the root product's children, then
// renames the window to the root file name plus the new mode. A NULL window stands for the current
// one. Failing to find the modes is tolerated; failing to find the window or the file name is
// returned to the caller.
HRESULT KDNDocUtil::UpdateCatiaWindowTitle(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::UpdateCatiaWindowTitle");
  // Batch mode counts as success, and the window argument is not even looked at.
  if (KDNGlobVarsUtil::GetUseBatchMode()) KDN_RETURN_OK;
  CATUnicodeString usDisable;
  const unsigned char bDisableSetting = KDNSchemaUtil::SettingExists("DisableSetWindowTitle", &usDisable, TRUE);
  // Lower case lets "True" and "TRUE" switch the titles off as well. Any other value, or a setting
  // that doesn't exist, leaves them on.
  usDisable.ToLower();
  if (bDisableSetting && usDisable == "true") {
    KDN_TRACE("window titles are not set (DisableSetWindowTitle)");
    KDN_RETURN_OK;
  }

  HRESULT hr = S_OK;
  CATTry {
    if (pFrmWindow == NULL) {
      hr = GetCurrentFrmWindowPtr(&pFrmWindow);
      KDN_CHECK_HR(hr, "KDNDocUtil::GetCurrentFrmWindowPtr");
    }
    const CATUnicodeString usWindowName = pFrmWindow->GetBaseName();
    CATUnicodeString usOldExpandMode, usNewExpandMode;
    hr = GetExpandModeStrings(pFrmWindow, &usOldExpandMode, &usNewExpandMode);
    if (FAILED(hr)) {
      // Not passed on: both mode strings are then still empty and compare as equal, so the file
      // name alone decides about renaming.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNDocUtil::UpdateCatiaWindowTitle -> no expand mode strings");
    }
    CATUnicodeString usFileName;
    hr = KDNFileUtil::GetRootDocFileName(pFrmWindow, &usFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetRootDocFileName");
    if (usWindowName != usFileName || usOldExpandMode != usNewExpandMode) {
      KDN_TRACE_LINE("KDNDocUtil::UpdateCatiaWindowTitle -> ", "usWindowName:'", usWindowName, " != usFileName:'",
                     usFileName, " || usOldExpandMode:'", usOldExpandMode, " != usNewExpandMode:'", usNewExpandMode,
                     "' -> renaming window.");
      // With file "A.CATProduct" and mode "Current" the title becomes "A.CATProduct (Current)",
      // the form that GetExpandModeStrings reads back. An empty mode gives the bare file name,
      // without empty parentheses.
      CATUnicodeString usNewTitle = usFileName;
      if (usNewExpandMode.GetLengthInChar() > 0) usNewTitle = usFileName + " (" + usNewExpandMode + ")";
      pFrmWindow->SetBaseName(usNewTitle);
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNDocUtil::UpdateCatiaWindowTitle -> usNlsMsg:'", TitleCaughtMessage(pError), "'");
    KDN_RETURN_ERROR(pError);
  }
  CATCatchOthers {
    KDN_TRACE_LINE("KDNDocUtil::UpdateCatiaWindowTitle -> usNlsMsg:'", TitleCaughtMessage(NULL), "'");
    KDN_CHECK_HR(E_FAIL, "KDNDocUtil::UpdateCatiaWindowTitle");
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// The new mode comes from the children, the old one from the title text. Without a known marker in
// the title the old mode keeps the value the caller passed in, so callers should pass empty
// strings.
HRESULT KDNDocUtil::GetExpandModeStrings(CATFrmWindow* pFrmWindow, CATUnicodeString* pusOldExpandMode,
                                         CATUnicodeString* pusNewExpandMode) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetExpandModeStrings");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pusOldExpandMode != NULL);
  KDN_CHECK_ASSERT(pusNewExpandMode != NULL);
  HRESULT hr = GetExpandModeForAllPsnNodesFromWindow(pFrmWindow, pusNewExpandMode);
  if (FAILED(hr)) {
    // A window without a root product ends up here; the old mode is still read from the title.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNDocUtil::GetExpandModeStrings -> ",
                   "no new expand mode from 'GetExpandModeForAllPsnNodesFromWindow'");
  }
  // The mode shown last stands at the end of the title, before its last
  // character (the closing parenthesis).
  const CATUnicodeString usTitle = pFrmWindow->GetBaseName();
  // For "A.CATProduct (Current)" the length is 22, so the mode starts at 22 - 1 - 7 = 14 and the 7
  // characters from there are "Current".
  const int iTitleLength = usTitle.GetLengthInChar();
  for (const TitleModeMarker& Marker : kTitleModeMarkers) {
    // A negative position means the marker is not in the title.
    if (usTitle.SearchSubString(Marker.m_pMarker) < 0) continue;
    // A title too short to hold the mode before its last character is not read.
    if (iTitleLength - 1 - Marker.m_iModeLength >= 0)
      *pusOldExpandMode = usTitle.SubString(iTitleLength - 1 - Marker.m_iModeLength, Marker.m_iModeLength);
    // The first marker found in table order decides, even when the title was too short to be read.
    break;
  }
  KDN_RETURN_OK;
}

// Gives one mode for the whole window only if the direct children agree on it. Modes "Current",
// "Current", "Released" give an empty text at the third child. A root without children leaves the
// caller's text as it was.
HRESULT KDNDocUtil::GetExpandModeForAllPsnNodesFromWindow(CATFrmWindow* pFrmWindow,
                                                          CATUnicodeString* pusNewExpandMode) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetExpandModeForAllPsnNodesFromWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pusNewExpandMode != NULL);
  CATTry {
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT_THROW(pFrmEditor != NULL);
    CATIProduct_var spIProductOnRoot;
    HRESULT hr = GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
    if (FAILED(hr) || !spIProductOnRoot) {
      // A call that succeeds but gives no product lands here too, so a fixed failure is returned
      // instead of hr, which may be a success code.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNDocUtil::GetExpandModeForAllPsnNodesFromWindow -> ", "no root product for window '",
                     pFrmWindow->GetBaseName(), "'");
      KDN_RETURN_FAIL;
    }
    KDNIPsnNode_var spIPsnNodeOnRootPsnNode(spIProductOnRoot);
    KDN_CHECK_VAR_THROW(spIPsnNodeOnRootPsnNode);
    CATListValCATBaseUnknown_var DirectChildren;
    hr = spIPsnNodeOnRootPsnNode->GetDirectChildren(&DirectChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                    static_cast<KDNContextProcess>(0));
    KDN_CHECK_HR_THROW(hr, "spIPsnNodeOnRootPsnNode->GetDirectChildren");
    for (int i = 1; i <= DirectChildren.Size(); i++) {
      KDNILinkToKdn_var spILinkToKdnOnPsnNode(DirectChildren[i]);
      KDN_CHECK_VAR_THROW(spILinkToKdnOnPsnNode);
      CATBoolean bExists = FALSE;
      KDNIPdmNode_var spIPdmNode;
      hr = spILinkToKdnOnPsnNode->FileStrucPdmNodeExists(&bExists, &spIPdmNode, NULL);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spILinkToKdnOnPsnNode->FileStrucPdmNodeExists");
        // A child whose node look-up failed is treated like a child without a node: it takes part
        // in the comparison with an empty mode.
        bExists = FALSE;
      }
      CATUnicodeString usExpandMode;
      if (bExists && !!spIPdmNode) {
        hr = spIPdmNode->GetKdnInfoAttr("KdnExpandMode", &usExpandMode, FALSE, NULL, TRUE);
        // A failed attribute read does not end the loop; the child is compared with the text held
        // in usExpandMode.
        KDNErrorUtil::ForgetError(hr);
      }
      // The first child sets the mode the others are measured against, which also overwrites
      // whatever the caller passed in.
      if (i == 1) {
        *pusNewExpandMode = usExpandMode;
      } else if (usExpandMode != *pusNewExpandMode) {
        *pusNewExpandMode = "";
        // One difference settles the result; going on could not bring the modes back into
        // agreement.
        break;
      }
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNDocUtil::GetExpandModeForAllPsnNodesFromWindow -> usNlsMsg:'", TitleCaughtMessage(pError),
                   "'");
    // The error goes no further than this method, so its reference is given up here.
    // UpdateCatiaWindowTitle instead hands its caught error to the caller.
    if (pError) pError->Release();
  }
  CATCatchOthers {
    KDN_TRACE_LINE("KDNDocUtil::GetExpandModeForAllPsnNodesFromWindow -> usNlsMsg:'", TitleCaughtMessage(NULL),
                   "'");
  }
  CATEndTry;
  KDN_RETURN_OK;
}
