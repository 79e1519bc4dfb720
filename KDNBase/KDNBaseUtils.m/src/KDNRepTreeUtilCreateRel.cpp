// Checks and proposals for a new PDM relation between two tree nodes of a
// PDM window: whether a relation of a class may be created, the request
// handed to the create-relation dialog, and a free instance name for a new
// structure relation.

#include <cstdio>
#include <string>
#include <unordered_set>

#include "CATCommand.h"
#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNCreateRelationNotif.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"

// Decides whether a relation may be created between two tree nodes, hands creation requests to the
// session's dialog and works out a free instance name. The check and the name proposal go through
// the PDM nodes behind the rep nodes. The sending half shares two static objects, a sender command
// and one reusable notification, both made on demand. A send fetches the dialog first, then makes
// sure that the sender exists, and only then notifies. ReleaseCreateRelationSender drops both
// objects, and a later send makes again what it needs.
HRESULT KDNRepTreeUtil::ValidateForCreateRelation(const CATUnicodeString& usRelationClassName,
                                                  const KDNIRepNode_var& spIRepNodeOnTargetNode,
                                                  const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                                  unsigned char* pbCreateRelationAllowed,
                                                  CATError** ppMessageToUser) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ValidateForCreateRelation");
  KDN_CHECK_ASSERT(usRelationClassName != "");
  KDN_CHECK_VAR(spIRepNodeOnTargetNode);
  KDN_CHECK_VAR(spIRepNodeOnSourceNode);
  KDN_CHECK_ASSERT(pbCreateRelationAllowed != NULL);
  KDN_CHECK_ASSERT(ppMessageToUser != NULL);
  // Refused until the checks below have passed: a failed check never reads
  // as permission.
  *pbCreateRelationAllowed = FALSE;
  CATListValCATUnicodeString PartToPartClasses;
  HRESULT hr = KDNPdmSessionUtil::GetPartToPartRelationClassNames(&PartToPartClasses);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPartToPartRelationClassNames");
  // Locate gives a 1-based position, so 0 means that the class is not a part-to-part class. Such
  // relations are allowed at once; the self and sub-part tests below apply to part-to-part classes
  // only.
  if (PartToPartClasses.Locate(usRelationClassName) == 0) {
    *pbCreateRelationAllowed = TRUE;
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnSource, spIPdmNodeOnTarget;
  hr = spIRepNodeOnSourceNode->GetPdmNode(&spIPdmNodeOnSource, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnSourceNode->GetPdmNode");
  hr = spIRepNodeOnTargetNode->GetPdmNode(&spIPdmNodeOnTarget, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnTargetNode->GetPdmNode");
  CATBoolean bSameNode = FALSE;
  // The comparison goes by PDM node, not by rep node: two different tree entries that show the
  // same part still count as the same node and are refused.
  hr = KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnSource, spIPdmNodeOnTarget, &bSameNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::KeysAreEqual");
  // A refusal is a successful call: the return is OK, the flag stays FALSE and the message says
  // why. The message pointer is written on the two refusals only, so on other paths it keeps what
  // the caller put there.
  if (bSameNode) {
    *ppMessageToUser = KDNMessageUtil::CanNotRelateNodeToItselfError();
    KDN_RETURN_OK;
  }
  CATBoolean bIsSubPart = FALSE;
  // The target goes in first and the source second, the reverse of the message arguments below.
  // The test is made in this one direction, so swapping the two would ask a different question.
  hr = KDNPdmGraphUtil::IsSubPartOf(spIPdmNodeOnTarget, spIPdmNodeOnSource, &bIsSubPart);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsSubPartOf");
  if (bIsSubPart) {
    *ppMessageToUser = KDNMessageUtil::SubPartRelationNotPossible(KDNTraceUtil::GetNodeString(spIPdmNodeOnSource),
                                                                  KDNTraceUtil::GetNodeString(spIPdmNodeOnTarget));
    KDN_RETURN_OK;
  }
  *pbCreateRelationAllowed = TRUE;
  KDN_RETURN_OK;
}

namespace {

// The sender of the create-relation notifications, made at the base
// library's start-up (or on the first send without one).
CATCommand* s_pCommand = NULL;

// The session's create-relation dialog, made and built on first use.
HRESULT CreateRelationDialog(CATCommand** ppDialog) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::SendCreateRelationNotification");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  CATCommand* pDialog = NULL;
  // The pointer is borrowed from the session's global object: neither this helper nor the two
  // senders release it.
  hr = spIGlobal->GetCreateRelationDialogPtr(&pDialog);
  KDN_CHECK_HR(hr, "spIGlobal->GetCreateRelationDialogPtr");
  KDN_CHECK_ASSERT(pDialog != NULL);
  *ppDialog = pDialog;
  KDN_RETURN_OK;
}

}  // namespace

// One notification serves the sends that bring none of their own. It is null until
// CreateRelationNotification is first called and again after its release.
KDNCreateRelationNotif* KDNRepTreeUtil::s_pCreateRelationNotif = NULL;

HRESULT KDNRepTreeUtil::MakeCreateRelationSender() {
  // Repeated calls keep the existing command, so start-up and the senders may both call this in
  // either order. The command has no parent, so ReleaseCreateRelationSender has to let it go.
  if (!s_pCommand) s_pCommand = new CATCommand(nullptr, "KDNRepTreeUtilCreateRelation");
  return S_OK;
}

// Both pointers end up null, which makes a second call harmless.
void KDNRepTreeUtil::ReleaseCreateRelationSender() {
  ReleaseCreateRelationNotification();
  if (s_pCommand) s_pCommand->Release();
  s_pCommand = NULL;
}

// The reference points to the shared object, so it must not be kept beyond
// ReleaseCreateRelationNotification, and a change made through it shows in the next use.
KDNCreateRelationNotif& KDNRepTreeUtil::CreateRelationNotification() {
  if (s_pCreateRelationNotif == NULL) s_pCreateRelationNotif = new KDNCreateRelationNotif();
  return *s_pCreateRelationNotif;
}

void KDNRepTreeUtil::ReleaseCreateRelationNotification() {
  if (s_pCreateRelationNotif != NULL) s_pCreateRelationNotif->Release();
  s_pCreateRelationNotif = NULL;
}

// Fills the shared notification with the left node, the right objects and the instance rep nodes,
// then sends it. The dialog is fetched before the filling, so when there is no dialog the shared
// notification stays as it was.
HRESULT KDNRepTreeUtil::SendCreateRelationNotification(const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                       const CATListValCATBaseUnknown_var& RightObjects,
                                                       const CATListValCATBaseUnknown_var& InstanceRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::SendCreateRelationNotification");
  CATCommand* pDialog = NULL;
  HRESULT hr = CreateRelationDialog(&pDialog);
  KDN_CHECK_HR(hr, "CreateRelationDialog");
  KDNCreateRelationNotif& Notification = CreateRelationNotification();
  hr = Notification.SetLeftAndRightObject(spIRepNodeOnLeftObject, RightObjects, InstanceRepNodes);
  KDN_CHECK_HR(hr, "s_CreateRelationNotif.SetLeftAndRightObject");
  // Guarantees that s_pCommand is not null on the next line, also when the start-up call did not
  // happen or the sender was released since.
  MakeCreateRelationSender();
  s_pCommand->SendNotification(pDialog, &Notification);
  KDN_RETURN_OK;
}

// Sends a notification that the caller has filled. The shared one is neither used nor changed, and
// the caller's object is not released here.
HRESULT KDNRepTreeUtil::SendCreateRelationNotification(KDNCreateRelationNotif* pNotification) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::SendCreateRelationNotification");
  KDN_CHECK_ASSERT(pNotification != NULL);
  CATCommand* pDialog = NULL;
  const HRESULT hr = CreateRelationDialog(&pDialog);
  KDN_CHECK_HR(hr, "CreateRelationDialog");
  MakeCreateRelationSender();
  s_pCommand->SendNotification(pDialog, pNotification);
  KDN_RETURN_OK;
}

// Builds names of the form part number, dot, counter from the right part and tests them against
// the left part. When either node is not a part, or the right one has no number, the call succeeds
// without writing the output, so a caller should pass in an empty string to recognise that case.
HRESULT KDNRepTreeUtil::SuggestInstanceName(const KDNIRepNode_var& spIRepNodeOnLeftPart,
                                            const KDNIRepNode_var& spIRepNodeOnRightPart,
                                            CATUnicodeString* pusSuggestedInstanceName) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::SuggestInstanceName");
  KDN_CHECK_VAR(spIRepNodeOnLeftPart);
  KDN_CHECK_VAR(spIRepNodeOnRightPart);
  KDN_CHECK_ASSERT(pusSuggestedInstanceName != NULL);
  // The call below takes a pointer to a handle it may change, so it gets a copy; the caller's
  // const handle is still the one read afterwards.
  KDNIRepNode_var spIRepNodeOnLeftPartNonConst = spIRepNodeOnLeftPart;
  const KDNRepChildren eDirectChildren = KDN_REP_CHILDREN_DIRECT;
  HRESULT hr = SetCurrentActionIndexToPdmNode(&spIRepNodeOnLeftPartNonConst, eDirectChildren);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::SetCurrentActionIndexToPdmNode");

  KDNIPdmNode_var spIPdmNodeOnLeftPart;
  hr = spIRepNodeOnLeftPart->GetPdmNode(&spIPdmNodeOnLeftPart, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeftPart->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnLeftPart(spIPdmNodeOnLeftPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnLeftPart);
  CATBoolean bLeftIsPart = FALSE;
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnLeftPart, &bLeftIsPart);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  if (!bLeftIsPart) KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNodeOnRightPart;
  hr = spIRepNodeOnRightPart->GetPdmNode(&spIPdmNodeOnRightPart, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRightPart->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnRightPart(spIPdmNodeOnRightPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnRightPart);
  CATBoolean bRightIsPart = FALSE;
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnRightPart, &bRightIsPart);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  if (!bRightIsPart) KDN_RETURN_OK;
  // A part without a part number gets no suggestion (the part test fails
  // for a missing or empty one).
  CATUnicodeString usPartNumber;
  // The first test without a number has already shown that this is a part. A failure here
  // therefore concerns the number, and is traced and answered with no suggestion instead of an
  // error.
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnRightPart, &bRightIsPart, &usPartNumber);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsPartNode");
    KDN_RETURN_OK;
  }
  if (usPartNumber == "") KDN_RETURN_OK;

  // The first number whose name InstanceNameInUse finds free. The names in
  // use below the part are read once beforehand, by the same rule, so that
  // the numbers they take are passed over without asking again (a part may
  // hold thousands of them); when they cannot be read, every number is asked.
  CATListValCATUnicodeString NamesInUse;
  const HRESULT hrNames = KDNPdmGraphUtil::GetInstanceNamesInUse(spIPdmObjNodeOnLeftPart, &NamesInUse);
  if (FAILED(hrNames)) {
    KDNErrorUtil::ForgetError(hrNames);
    // Drops names that a failed read may have left behind, so that the set below starts empty.
    NamesInUse.RemoveAll();
  }
  std::unordered_set<std::u16string> Taken;
  for (int i = 1; i <= NamesInUse.Size(); i++) Taken.insert(NamesInUse[i].GetUnits());
  // There is no upper limit: the loop ends at the first free name or at a failed query. With part
  // number "4711" and the names "4711.1", "4711.2" and "4711.4" in use, 1 and 2 are skipped, 3 is
  // asked and, if free, "4711.3" is returned; 4 is not reached.
  for (int n = 1;; n++) {
    // Room for the ten digits of the largest 32-bit int and the closing zero.
    char Number[16];
    std::snprintf(Number, sizeof(Number), "%d", n);
    const CATUnicodeString usCandidate = usPartNumber + "." + Number;
    if (Taken.count(usCandidate.GetUnits()) > 0) continue;
    CATBoolean bInUse = FALSE;
    // The set can only rule names out. A name missing from it still has to pass this query before
    // it is proposed.
    hr = KDNPdmGraphUtil::InstanceNameInUse(spIPdmObjNodeOnLeftPart, usCandidate, &bInUse);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::InstanceNameInUse");
    if (!bInUse) {
      *pusSuggestedInstanceName = usCandidate;
      KDN_RETURN_OK;
    }
  }
}
