// The tree synchronisation's driver: one call brings one tree node of a PDM
// window and the CATIA product that stands for it into line, then (in
// KDNSyncUtilDescent.cpp) their children, calling itself for every pair
// that fits.
//
// The walk is bounded: a call whose product's reference already stands on
// the path above it (a product structure that contains itself), or that
// nests deeper than s_iMaxSynchronizeDepth, ends the synchronisation with a
// message of its own. When the outermost call ends, on whatever path, the
// set of processed reference products is emptied. No error is thrown out of
// the driver: one thrown below it is returned.

#include <utility>
#include <vector>

#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

using KDNSyncUtilLocal::ComponentKey;
using KDNSyncUtilLocal::ErrorMessage;

// Brings one tree node and its CATIA product into line in two steps: SynchronizeTreesNode repairs,
// renumbers and links the node itself, then SynchronizeTreesChildren takes over the descent. Both
// work on one TreesCall, which carries the arguments down and the node step's findings on to the
// child step. A DriverLevel in each call keeps the shared depth counter and path in step with the
// recursion. The node step runs before the path is checked, so a repeated reference still has its
// own node handled and only the descent below it is refused.
int KDNSyncUtil::s_iMaxSynchronizeDepth = 1000;
// Called at the start of a driver call with the product and the nesting depth, 1 for the outermost
// call; null means that nobody is told.
void (*KDNSyncUtil::s_pfnSynchronizeTreesProbe)(const CATIProduct_var&, int) = nullptr;

namespace kdn_sync_driver {

const char* const DriverTrace = "KDNSyncUtil::SynchronizeTrees -> ";

// The references of the products on the path of driver calls, with whether
// the call stood for a CATIA file node (a BOM part and its main CATIA file
// are synchronised against the same product, one below the other).
std::vector<std::pair<const CATBaseUnknown*, unsigned char>>& DriverPath() {
  // Nested calls share this one path and no lock guards it, so the driver has to run on one thread
  // at a time. The pointers are compared by address, not followed.
  static std::vector<std::pair<const CATBaseUnknown*, unsigned char>> Path;
  return Path;
}

// One nesting level of the driver for the lifetime of a call; the outermost
// one empties the processed-reference set when it ends.
class DriverLevel {
 public:
  // Counts a call that got past its argument checks, also one that returns early and does not
  // reach Enter.
  DriverLevel() { Depth()++; }
  ~DriverLevel() {
    // Only a call that put an entry on the path takes one off; a call refused by Enter would
    // otherwise remove the entry of a call above it.
    if (m_bOnPath) DriverPath().pop_back();
    // The reset waits for depth 0 because nested calls share the set: emptied earlier, references
    // already handled in this run would look new.
    if (--Depth() == 0) {
      // A destructor has no result to return, so a failed reset is traced and dropped. The message
      // is read before ForgetError discards the error.
      const HRESULT hr = KDNSyncUtil::ResetProcessedRefProdsHashtable();
      if (FAILED(hr)) {
        KDN_TRACE_LINE(DriverTrace, "the processed references could not be forgotten: ", ErrorMessage(hr));
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }
  // Puts the reference on the path; false when it stands there already.
  // *piLevels: the product levels of the path (a CATIA file synchronised
  // against the product of its part adds none).
  bool Enter(const CATBaseUnknown* pReference, unsigned char bIsCatiaFileNode, int* piLevels) {
    // Both halves must match, so a part and its file may follow each other on one reference: (A,
    // FALSE) then (A, TRUE) passes, while another (A, FALSE) below them is refused.
    for (const auto& Step : DriverPath())
      if (Step.first == pReference && Step.second == bIsCatiaFileNode) return false;
    DriverPath().emplace_back(pReference, bIsCatiaFileNode);
    m_bOnPath = true;
    int iLevels = 0;
    // Neighbouring entries with the same reference count as one level: (A, FALSE), (A, TRUE), (B,
    // FALSE) gives 2. The driver takes off the outermost product and compares 1 with the limit, so
    // with a limit of 1000 a path of 1001 levels passes and one of 1002 is refused.
    const CATBaseUnknown* pPrevious = nullptr;
    for (const auto& Step : DriverPath()) {
      if (Step.first != pPrevious) iLevels++;
      pPrevious = Step.first;
    }
    *piLevels = iLevels;
    return true;
  }
  static int& Depth() {
    static int s_iDepth = 0;
    return s_iDepth;
  }
  // A copy would pop the path and lower the depth a second time when it ends.
  DriverLevel(const DriverLevel&) = delete;
  DriverLevel& operator=(const DriverLevel&) = delete;

 private:
  bool m_bOnPath = false;
};

// Whether the schema setting is present with a value that equals iValue,
// letter case ignored.
bool SettingIs(const char* iName, const char* iValue) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(iName, &usValue) && usValue.Compare(iValue) >= 1;
}

}  // namespace kdn_sync_driver

using namespace kdn_sync_driver;

// S_OK does not mean that the children were walked: the node step can end the call early on
// purpose, for instance when a link stays broken. A cycle, too deep a structure or a failing step
// comes back as an error. The product is passed by pointer as far as ReplaceInstance, so a caller
// should not count on its handle being unchanged afterwards.
HRESULT KDNSyncUtil::SynchronizeTrees(KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt,
                                      CATHashTabKDNHashTableStringValue* pNonBomHt,
                                      KDNIRepNode_var* pspIRepNodeOnKdnNode, CATIProduct_var* pspIProductOnPsnNode,
                                      unsigned char* pbResetBrokenLinksCalled, unsigned char bLinkThisNode,
                                      unsigned char bAddChildren, unsigned char bAddTemporary,
                                      const CATUnicodeString& usTempNamePrefix, unsigned char bBomMode,
                                      unsigned char bOnlyProcessDirectChildInstanceInformation,
                                      KDNContextProcess eContextProcess, const unsigned char& bRefAlreadyProcessed) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SynchronizeTrees");
  KDN_CHECK_ASSERT(pspILoadCtx != NULL);
  KDN_CHECK_VAR(*pspILoadCtx);
  KDN_CHECK_ASSERT(pspIRepNodeOnKdnNode != NULL);
  KDN_CHECK_ASSERT(!!*pspIRepNodeOnKdnNode);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_ASSERT(!!*pspIProductOnPsnNode);

  // Lives until the function returns, past the catch blocks below too, so depth and path are
  // restored on each exit from here on.
  DriverLevel Level;
  TreesCall Call;
  Call.pspILoadCtx = pspILoadCtx;
  Call.pBomHt = pBomHt;
  Call.pNonBomHt = pNonBomHt;
  Call.pspIProduct = pspIProductOnPsnNode;
  Call.pbResetBrokenLinksCalled = pbResetBrokenLinksCalled;
  Call.bLinkThisNode = bLinkThisNode;
  Call.bAddChildren = bAddChildren;
  Call.bAddTemporary = bAddTemporary;
  // Points at the caller's string, as other members point at the caller's tables and product, so
  // Call must not outlive this function.
  Call.pusTempNamePrefix = &usTempNamePrefix;
  Call.bBomMode = bBomMode;
  Call.bOnlyProcessDirectChildInstanceInformation = bOnlyProcessDirectChildInstanceInformation;
  Call.eContextProcess = eContextProcess;
  Call.bRefAlreadyProcessed = bRefAlreadyProcessed;
  // A copy of the handle: the node step may move it from a relation node to the child object while
  // the caller's own handle stays as it was.
  Call.spIRepNode = *pspIRepNodeOnKdnNode;
  KDN_CHECK_VAR(Call.spIRepNode);

  HRESULT hr = S_OK;
  CATTry {
    if (s_pfnSynchronizeTreesProbe) s_pfnSynchronizeTreesProbe(*pspIProductOnPsnNode, DriverLevel::Depth());
    unsigned char bDone = FALSE;
    hr = SynchronizeTreesNode(Call, &bDone);
    KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTreesNode");
    if (bDone) KDN_RETURN_OK;
    // The walk goes below this product only once per reference on a path.
    const CATIProduct_var spIProductOnReference = (*pspIProductOnPsnNode)->GetReferenceProduct();
    int iLevels = 0;
    if (!!spIProductOnReference &&
        !Level.Enter(ComponentKey(spIProductOnReference), Call.bIsCatiaFileNode, &iLevels))
      KDN_RETURN_ERROR(KDNMessageUtil::SyncStructureCycle(*pspIProductOnPsnNode));
    // The levels below the outermost product count.
    if (iLevels - 1 > s_iMaxSynchronizeDepth)
      KDN_RETURN_ERROR(KDNMessageUtil::SyncStructureTooDeep(s_iMaxSynchronizeDepth, *pspIProductOnPsnNode));
    hr = SynchronizeTreesChildren(Call);
    KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTreesChildren");
  }
  // Each nested call catches for itself, so the call above gets a failed HRESULT and no exception
  // crosses the descent.
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE(DriverTrace, "caught: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    KDN_RETURN_ERROR(pError);
  }
  // An exception that is no CATError brings no message to pass on and becomes a plain E_FAIL.
  CATCatchOthers {
    KDN_TRACE_LINE(DriverTrace, "caught an exception");
    KDN_CHECK_HR(E_FAIL, "KDNSyncUtil::SynchronizeTrees");
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// Tells the driver by two results whether to go on: S_OK with *pbDone FALSE leads to the children,
// S_OK with TRUE ends this branch without an error, and a failure ends the call. It fills in Call
// for the child step, so the order of the steps matters. As a function of its own, its many locals
// are off the stack before the driver descends; in the driver's frame they would pile up with each
// level.
KDN_SYNC_NOINLINE HRESULT KDNSyncUtil::SynchronizeTreesNode(TreesCall& Call, unsigned char* pbDone) {
  *pbDone = FALSE;
  CATIProduct_var* pspIProduct = Call.pspIProduct;
  // Asked of the node as it came in, before a relation node is swapped for its child. The version
  // check, the BOM decision, the file registration and the driver's path entry rest on this
  // answer.
  HRESULT hr = KDNRepTreeUtil::RepresentsCatiaFileNode(Call.spIRepNode, &Call.bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");

  // Already loaded in another version: nothing is done for the node or below.
  if (!Call.bAddTemporary && Call.bIsCatiaFileNode) {
    const KDNILoadCtx_var spILoadCtx(*Call.pspILoadCtx);
    KDN_CHECK_VAR(spILoadCtx);
    KDNIPdmNode_var spIPdmNode;
    hr = Call.spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    CATBoolean bAlreadyLoaded = FALSE;
    CATUnicodeString usLoadedVersion;
    // A differing version is no error: the load keeps the one it has, and the branch ends with
    // S_OK.
    hr = KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(spILoadCtx, KDNIPdmObjNode_var(spIPdmNode), &bAlreadyLoaded,
                                                          &usLoadedVersion);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::CheckForDifferingPdmObjVersions");
    if (bAlreadyLoaded) {
      KDN_TRACE_LINE(DriverTrace, "PSN node:'", KDNTraceUtil::GetNodeString(*pspIProduct), "': PDM node:'",
                     KDNTraceUtil::GetNodeString(spIPdmNode), "' was already loaded in the session, returning.");
      *pbDone = TRUE;
      KDN_RETURN_OK;
    }
  }

  if (KDNPdmSessionUtil::UseMultishape()) {
    hr = SetMultishapeInfo(Call.spIRepNode, pspIProduct);
    // A failure with the multishape data does not stop the node: it is traced and the
    // synchronisation goes on.
    if (FAILED(hr)) {
      KDN_TRACE_LINE(DriverTrace, "SetMultishapeInfo not successful!");
      KDNErrorUtil::ForgetError(hr);
    }
  }

  // The first broken child below is refreshed.
  CATListValCATBaseUnknown_var* pChildren = (*pspIProduct)->GetChildren("CATIProduct");
  // The list counts from 1 and may be null, which is taken as no children. The loop has no return
  // in it, so the delete behind it is reached however the loop ends.
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild((*pChildren)[i]);
    if (!spIPsnNodeOnChild) continue;
    CATUnicodeString usChildType;
    hr = spIPsnNodeOnChild->GetPsnNodeType(&usChildType, NULL, NULL, NULL);
    if (FAILED(hr)) {
      // A child whose type cannot be read counts as not broken, whereas for the node itself,
      // further down, a failed read leads to a refresh.
      KDNErrorUtil::ForgetError(hr);
      usChildType = CATUnicodeString();
    }
    if (usChildType != usBROKENLINK) continue;
    CATIProduct_var spIProductOnChild((*pChildren)[i]);
    // The outcome is not looked at, and the loop ends after this child whether or not it was
    // mended. The node's own repair gets the same pbResetBrokenLinksCalled.
    KDNErrorUtil::ForgetError(RefreshBrokenLink(&spIProductOnChild, Call.pbResetBrokenLinksCalled));
    break;
  }
  delete pChildren;

  // In BOM mode a part gives TRUE and its CATIA file FALSE, although bBomMode is TRUE for both.
  // The part number and link steps tell the two apart by this pair.
  Call.bUseBomStructure = Call.bBomMode && !Call.bIsCatiaFileNode;
  Call.spIPsnNode = *pspIProduct;
  KDN_CHECK_VAR(Call.spIPsnNode);
  KDNErrorUtil::ForgetError(Call.spIPsnNode->PrintNodeInformation());

  // A father that processes only its direct children.
  CATIProduct_var spIProductOnFather;
  // No father, or a failure to find one, means there is nobody to restrict this node, and it is
  // processed. A failure to read an existing father's setting ends the call instead.
  hr = Call.spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (SUCCEEDED(hr) && !!spIProductOnFather) {
    unsigned char bOnlyDirectChildren = FALSE;
    hr = g_KDNLoadManager.GetProcessOnlyDirectChildNodes(spIProductOnFather, &bOnlyDirectChildren);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.GetProcessOnlyDirectChildNodes");
    if (bOnlyDirectChildren) {
      KDN_TRACE_LINE(DriverTrace, "'bProcessOnlyDirectChildNodes' is TRUE, not processing '",
                     KDNTraceUtil::GetNodeString(Call.spIPsnNode), "', returning");
      *pbDone = TRUE;
      KDN_RETURN_OK;
    }
  } else {
    KDNErrorUtil::ForgetError(hr);
  }

  // hrType stays readable after ForgetError, which drops the stored error and not this value; the
  // repair below still asks for it.
  HRESULT hrType = Call.spIPsnNode->GetPsnNodeType(&Call.usPsnNodeType, NULL, NULL, NULL);
  KDNErrorUtil::ForgetError(hrType);

  // A broken product: refreshed, else replaced, else left with a message.
  if (!Call.bAddTemporary) {
    if (FAILED(hrType) || Call.usPsnNodeType == usBROKENLINK) {
      // The refresh's own result is not used: the type read again right after it decides how the
      // node goes on.
      KDNErrorUtil::ForgetError(RefreshBrokenLink(pspIProduct, Call.pbResetBrokenLinksCalled));
      hrType = Call.spIPsnNode->GetPsnNodeType(&Call.usPsnNodeType, NULL, NULL, NULL);
      KDNErrorUtil::ForgetError(hrType);
      CATIProduct_var spIProductInParentContext;
      // The original name is set on the instance as its parent's context shows it, not on the
      // handle walked here. Not finding that instance ends the call, not being able to set the
      // name does not.
      hr = KDNPsnTreeUtil::GetInstanceInParentContext(*pspIProduct, &spIProductInParentContext);
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetInstanceInParentContext");
      const KDNIPsnNode_var spIPsnNodeInParentContext(spIProductInParentContext);
      KDN_CHECK_VAR(spIPsnNodeInParentContext);
      KDNErrorUtil::ForgetError(spIPsnNodeInParentContext->SetOriginalInstanceName());
    }
    bool bReplacementFailed = false;
    // A type read that failed leaves the type as it was before the read.
    const bool bRepairTried = Call.usPsnNodeType == usBROKENLINK &&
                              (!KDNPdmSessionUtil::UseCadIsMaster() || SettingIs("UseCadIsMasterRepairInstance", "true"));
    if (bRepairTried) {
      // The type goes in by pointer, so the check further down sees it as the replacement left it.
      // If the type read as broken before the refresh and the second read failed, it still says
      // broken and the node comes here too.
      hr = ReplaceInstance(Call.spIRepNode, pspIProduct, &Call.usPsnNodeType, Call.pbResetBrokenLinksCalled, NULL);
      // Kept in a flag because the registration below uses hr again before the outcome is judged.
      bReplacementFailed = FAILED(hr);
      KDNErrorUtil::ForgetError(hr);
    }
    // The CATIA file of the node is registered whatever the replacement
    // gave; a PDM part is no CATIA file and has none to register.
    if (bRepairTried && Call.bIsCatiaFileNode) {
      KDNIPdmNode_var spIPdmNode;
      hr = Call.spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
      KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
      CATUnicodeString usPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, NULL, usPartNumber, NULL_var, NULL);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
    }
    // A failed replacement stops the node whatever its type says now, and so does a type that is
    // still broken, also when no repair was tried. With UseCadIsMaster on and no
    // UseCadIsMasterRepairInstance setting, a link that the refresh did not mend comes straight
    // here.
    if (bReplacementFailed || Call.usPsnNodeType == usBROKENLINK) {
      KDNIRepNode_var spIRepNodeOnFile;
      // The message names a file. For a BOM part that is its main CATIA file, otherwise the node's
      // own; without a main file or with an empty name the user gets no message and only the trace
      // tells.
      if (Call.bUseBomStructure) {
        unsigned char bMainFileExists = FALSE;
        hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(Call.spIRepNode, &bMainFileExists, &spIRepNodeOnFile, NULL,
                                                            NULL);
        KDN_CHECK_HR(hr, "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
        if (!bMainFileExists) spIRepNodeOnFile = NULL_var;
      } else {
        spIRepNodeOnFile = Call.spIRepNode;
        KDN_CHECK_VAR(spIRepNodeOnFile);
      }
      if (!!spIRepNodeOnFile) {
        CATUnicodeString usFileName;
        hr = KDNFileUtil::GetFileName(spIRepNodeOnFile, &usFileName);
        KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
        if (usFileName.GetLengthInChar() > 0) {
          CATError* pMessage = KDNMessageUtil::RefreshPsnNode(*pspIProduct, usFileName);
          if (pMessage) {
            hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
            KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          }
        }
      }
      CATUnicodeString usParentPartNumber, usInstanceName;
      // Wanted for the trace alone, so a failure to read the names does not change the stop.
      KDNErrorUtil::ForgetError(
          KDNPsnTreeUtil::GetInstanceAttributes(*pspIProduct, &usParentPartNumber, &usInstanceName, NULL, NULL));
      KDN_TRACE_LINE(DriverTrace, "PSN node type: [", Call.usPsnNodeType, "], stopping processing for PSN node [",
                     usParentPartNumber, "] [", usInstanceName, "]");
      *pbDone = TRUE;
      // Success on purpose: one link that stays broken ends its branch while the nodes beside it
      // can still be synchronised.
      KDN_RETURN_OK;
    }
  }

  // A relation node stands for its single child object.
  CATBoolean bRepresentsObject = FALSE;
  hr = Call.spIRepNode->RepresentsPdmObjNode(&bRepresentsObject);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
  // The steps below need the PDM object. The repair above still worked with the node as it came
  // in, and bIsCatiaFileNode is not asked again after the swap.
  if (!bRepresentsObject) {
    CATListValCATBaseUnknown_var DirectRepChildren;
    hr = Call.spIRepNode->GetDirectChildren(&DirectRepChildren, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDirectChildren");
    // Taking the first child is only right when there is exactly one, since a second would be
    // dropped without a word.
    KDN_CHECK_ASSERT(DirectRepChildren.Size() == 1);
    Call.spIRepNode = DirectRepChildren[1];
    KDN_CHECK_VAR(Call.spIRepNode);
  }

  // The part number from PDM.
  static const CATUnicodeString s_usSetPartNumberAtLoadName("SetPartNumberAtLoad");
  CATUnicodeString usSetPartNumberAtLoad;
  // Both values switch the step on alike here. They are compared exactly, so "True" does not
  // count, unlike in SettingIs.
  const unsigned char bSetPartNumberAtLoad =
      KDNSchemaUtil::SettingExists(s_usSetPartNumberAtLoadName, &usSetPartNumberAtLoad) &&
      (usSetPartNumberAtLoad == "true" || usSetPartNumberAtLoad == "noVisuCATParts");
  // A node to be linked has its part number checked whatever the setting says; the setting adds
  // the nodes that are not linked.
  if (Call.bLinkThisNode || bSetPartNumberAtLoad) {
    KDNIPdmNode_var spIPdmNode;
    hr = Call.spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    unsigned char bDefined = FALSE;
    hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &bDefined,
                                                TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
    CATIProduct_var spIProductOnReference;
    // Without the attribute in PDM there is nothing to compare, and the CATIA part number stays.
    // The reference product is fetched because the number is read from and written to it, not the
    // instance; if it cannot be had, the step is left out and the node goes on.
    if (bDefined) {
      hr = KDNPsnTreeUtil::GetReferencePsnNode(*pspIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE(DriverTrace, "KDNPsnTreeUtil::GetReferencePsnNode not successful for '",
                       KDNTraceUtil::GetNodeString(*pspIProduct),
                       "', cannot check for different part number in PDM node!");
        bDefined = FALSE;
      } else {
        KDN_CHECK_VAR(spIProductOnReference);
      }
    }
    if (bDefined) {
      const CATUnicodeString usCurrentPartNumber = spIProductOnReference->GetPartNumber();
      CATUnicodeString usPdmPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPdmPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      CATUnicodeString usExpectedPartNumber = usPdmPartNumber;
      // With the prefix "TMP_" and the PDM number "P100", a temporary node is expected to be
      // "TMP_P100". Only nodes that are not temporary are recorded as verified, and that happens
      // before the comparison, so also when the numbers differ.
      if (Call.bAddTemporary) {
        usExpectedPartNumber = *Call.pusTempNamePrefix + usPdmPartNumber;
      } else {
        hr = g_KDNLoadManager.AddVerifiedPsnPartnumberById(spIPdmNode->GetPdmKey());
        KDN_CHECK_HR(hr, "g_KDNLoadManager.AddVerifiedPsnPartnumberById");
      }
      if (usCurrentPartNumber != usExpectedPartNumber) {
        const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
        KDN_CHECK_VAR(spIPdmObjNode);
        CATBoolean bIsFileObject = FALSE;
        hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsFileObject);
        KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
        KDN_TRACE_LINE(DriverTrace, "part number '", usCurrentPartNumber, "' differs from '", usExpectedPartNumber,
                       "', bBomMode:'", KDNTraceUtil::GetBooleanString(Call.bBomMode), "', bUseBomStructure:'",
                       KDNTraceUtil::GetBooleanString(Call.bUseBomStructure), "', CATIA file node:'",
                       KDNTraceUtil::GetBooleanString(bIsFileObject), "', PDM node:'",
                       KDNTraceUtil::GetNodeString(spIPdmNode), "'");
        // In BOM mode a part and its main file meet the same product. If PDM has "P100" for the
        // part and "F7" for the file, the part's call writes "P100"; the file's call has bBomMode
        // TRUE, bUseBomStructure FALSE and a file object, so it leaves "P100" alone. Outside BOM
        // mode the file's number is written.
        if (!(Call.bBomMode && !Call.bUseBomStructure && bIsFileObject)) {
          const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
          KDN_CHECK_VAR(spIPsnNodeOnReference);
          hr = spIPsnNodeOnReference->SetCatiaPartNumber(usExpectedPartNumber, FALSE);
          // A part number that CATIA refuses is traced and does not end the node.
          KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->SetCatiaPartNumber");
          KDNErrorUtil::ForgetError(hr);
          hr = KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnReference, FALSE);
          KDN_CHECK_HR(hr, "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
        }
      }
    }
  }

  // Auxiliary CATIA files of a BOM part's main product.
  if (!Call.bOnlyProcessDirectChildInstanceInformation && !Call.bRefAlreadyProcessed && Call.bUseBomStructure &&
      Call.usPsnNodeType == usCATPRODUCT) {
    // A failure to mark is tolerated, while the search for auxiliary files and their processing
    // below end the call when they fail.
    hr = MarkAuxiliaryNodes(Call.spIRepNode, *pspIProduct);
    if (FAILED(hr)) {
      KDN_TRACE_LINE(DriverTrace, "MarkAuxiliaryNodes: ", ErrorMessage(hr));
      KDNErrorUtil::ForgetError(hr);
    }
    unsigned char bAuxFilesExist = FALSE;
    CATListValCATBaseUnknown_var AuxFileRepNodes, AuxFileParentRepNodes;
    hr = KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(Call.spIRepNode, &bAuxFilesExist, &AuxFileRepNodes,
                                                             &AuxFileParentRepNodes, Call.bAddTemporary);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist");
    if (bAuxFilesExist && AuxFileRepNodes.Size() > 0) {
      hr = ProcessSurplusCatiaFileKdnNodes(Call.pspILoadCtx, Call.bAddTemporary, *Call.pusTempNamePrefix,
                                           &Call.spIRepNode, pspIProduct, &AuxFileRepNodes);
      KDN_CHECK_HR(hr, "KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes");
    }
  }

  // The node's own link.
  if (Call.bLinkThisNode) {
    const KDNILinkToKdn_var spILinkToKdn(*pspIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bNodesExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    hr = spILinkToKdn->CorrespondingPdmNodesExist(&bNodesExist, NULL, &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile);
    KDN_CHECK_HR(hr, "spILinkToKdn->CorrespondingPdmNodesExist");
    // With the BOM part structure in use, a node that is not handled as a part is first taken for
    // an auxiliary file.
    unsigned char bIsAuxFile = Call.bUseBomStructure ? FALSE : KDNPdmSessionUtil::UseBomPartStructure();
    // A product already tied to both a part and a file carries the main file, so the first guess
    // is taken back. Example: a file node under a part starts with TRUE and ends with FALSE once
    // both PDM nodes are found.
    if (bNodesExist && !!spIPdmObjNodeOnPart && !!spIPdmObjNodeOnFile) bIsAuxFile = FALSE;
    const unsigned char bUseBomStructure = Call.bUseBomStructure;
    const KDNIRepNode_var spIRepNodeToLink = Call.spIRepNode;
    // The link step gets the address of this copy, so whatever it does to the handle, the failure
    // report below names the node that was meant and Call.spIRepNode stays as it is for the
    // children.
    KDNIRepNode_var spIRepNodeArg = spIRepNodeToLink;
    hr = LinkKdnAndPsnNodes(Call.pspILoadCtx, &spIRepNodeArg, pspIProduct, Call.pBomHt, Call.pNonBomHt,
                            bUseBomStructure, bIsAuxFile, Call.bAddTemporary);
    // A node that cannot be linked is reported and the function still returns S_OK, so its
    // children are walked.
    if (FAILED(hr)) {
      KDN_TRACE_LINE(DriverTrace, "LinkKdnAndPsnNodes !");
      // The text has to be fetched, and the report made, before ForgetError at the end drops the
      // error they draw on.
      const CATUnicodeString usMessage = ErrorMessage(hr);
      if (usMessage.GetLengthInChar() > 0) KDN_TRACE_LINE(DriverTrace, "-> usNlsMsg:[", usMessage, "]");
      KDNErrorUtil::ForgetError(KDNSyncUtilLocal::ReportFailedLink(*pspIProduct, spIRepNodeToLink, hr));
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_RETURN_OK;
}
