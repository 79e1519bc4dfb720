// The revise command: the node, the road (properties dialog or
// confirmation), the revise and, where the revision identifies the
// documents, their reload under the new revision.

#include "KDNReviseCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgNotify.h"
#include "CATDlgUtility.h"
#include "CATDocument.h"
#include "CATFrmLayout.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmPropertiesDialog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

// Revises one node, or creates a new version of it, and brings the session's tree and documents in
// line with the result. The node comes from the creator or, if none was given, from the selection.
// Execute then hands over to the properties dialog or asks for confirmation. After a confirmation,
// the session's revision setting chooses between a plain revise with tree update and a load,
// revise and reload followed by renaming the related files. The paths that end normally, a
// declined confirmation included, ask for the command's delayed destruction.
KDNReviseCmd::KDNReviseCmd(const KDNIRepNode_var& spIRepNodeOfOldRev, const unsigned char& bUpdateInPlace,
                           unsigned char bCreateNewVersion, unsigned char bRequestActivation)
    : KDNCmd("KDNReviseCmd", FALSE, TRUE, FALSE, TRUE),
      m_spIRepNodeOfOldRev(spIRepNodeOfOldRev),
      m_bUpdateInPlace(bUpdateInPlace),
      m_bCreateNewVersion(bCreateNewVersion) {
  KDN_DEBUG_SCOPE("KDNReviseCmd::KDNReviseCmd");
  // Exclusive mode is requested only when the creator wants the object to run as a command; the
  // query dialog's record can turn this off.
  if (bRequestActivation) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNReviseCmd::~KDNReviseCmd() { m_spIRepNodeOfOldRev = NULL_var; }

// Accepts two kinds of argument. The record has to be tried first, since any other argument that
// is not null is read as a single byte. A null argument is traced and means a plain revise.
CATCommand* fctCreateKDNReviseCmd(void* pArgument) {
  // The query dialog's record: its line's node, merged in place.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNReviseCmd(KDNIRepNode_var(pArgs->spRepNode), TRUE,
                                           pArgs->bCreateNewVersion ? TRUE : FALSE, pArgs->bRunAsCommand ? TRUE : FALSE);
  // A header's byte: 0 revise, 1 new version.
  unsigned char bCreateNewVersion = FALSE;
  if (pArgument)
    bCreateNewVersion = *static_cast<const unsigned char*>(pArgument) != 0 ? TRUE : FALSE;
  else
    KDN_TRACE_LINE("KDNReviseCmd::KDNReviseCmd -> pArgument == NULL !");
  // Null when the command cannot be allocated.
  return new (std::nothrow) KDNReviseCmd(NULL_var, FALSE, bCreateNewVersion, TRUE);
}
CATImplementCommandCreation(KDNReviseCmd);

HRESULT KDNReviseCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNReviseCmd::Execute");
  HRESULT hr = S_OK;
  // Work goes on with a local handle, so a node taken from the selection is not stored in the
  // member.
  KDNIRepNode_var spIRepNodeOfOldRev = m_spIRepNodeOfOldRev;
  if (!spIRepNodeOfOldRev) {
    hr = KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNodeOfOldRev);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetSelectedRepNode");
  }
  KDN_CHECK_VAR(spIRepNodeOfOldRev);
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOfOldRev->GetPdmNode(&spIPdmNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spIRepNodeOfOldRev->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  CATListValCATUnicodeString Objects;
  // The list holds just this one node's text and is what the confirmation shows.
  Objects.Append(KDNTraceUtil::GetNodeString(spIPdmNode, FALSE, FALSE, FALSE, FALSE));

  // Attributes editable at revise: the properties dialog revises on its OK.
  // It has no new-version mode, so a new version is confirmed instead.
  const CATListValCATUnicodeString EditableAtRevise = KDNSchemaUtil::AttrsModifiableAtRevise();
  // With two editable attributes, a revise goes to the dialog and a new version goes to the
  // confirmation. With no editable attributes, both are confirmed.
  if (EditableAtRevise.Size() > 0 && !m_bCreateNewVersion) {
    KDNPdmPropertiesDialog* pPdmPropertiesDialog = new KDNPdmPropertiesDialog(spIRepNodeOfOldRev, FALSE);
    KDN_CHECK_ASSERT(pPdmPropertiesDialog != NULL);
    pPdmPropertiesDialog->Build(TRUE, EditableAtRevise, "ReviseBeforeUpdate");
    // Build can leave the dialog already ending, and such a dialog must not be shown.
    if (!pPdmPropertiesDialog->IsBeingDestroyed()) pPdmPropertiesDialog->SetVisibility(CATDlgShow);
    // The revise is now up to the dialog, so the command ends without having sent anything itself.
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  int iAnswer = 0;
  hr = KDNPromptUtil::ConfirmActionOnObjectList(
      m_bCreateNewVersion ? "ConfirmCreateNewVersionTitle" : "ConfirmReviseTitle",
      m_bCreateNewVersion ? "ConfirmCreateNewVersionMessage" : "ConfirmReviseMessage", Objects, &iAnswer,
      CATUnicodeString(), CATListValCATUnicodeString(), CATDlgNfyQuestion);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmActionOnObjectList");
  // Only the answer 3 goes on. The starting value 0 and any other answer end the command normally,
  // before a request is made.
  if (iAnswer != 3) {
    KDN_TRACE("not confirmed (", iAnswer, "): nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  unsigned char bRevIsIdAttr = FALSE;
  // Asked after the confirmation and before the revise, because the answer decides which of the
  // two revise calls is used.
  hr = KDNPdmSessionUtil::RevisionIsIdentifyingAttribute(&bRevIsIdAttr);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::RevisionIsIdentifyingAttribute");
  KDNIRepNode_var spIRepNodeOnNewRev;
  if (!bRevIsIdAttr) {
    // A refused or failed revise is the command's failure: what the server
    // said is in the information list, which the framework shows.
    hr = KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spIRepNodeOfOldRev, m_bCreateNewVersion, m_bUpdateInPlace,
                                                      &spIRepNodeOnNewRev, nullptr, TRUE);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ReviseAndUpdateRepTree");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  // The revision identifies the documents: they follow into the new one.
  CATUnicodeString usRevisionAttribute;
  hr = KDNPdmSessionUtil::GetRevisionAttribute(&usRevisionAttribute);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetRevisionAttribute");
  // Tells the reload which identifying attributes change; here that is the revision attribute
  // alone.
  CATListValCATUnicodeString ChangedIdentifyingAttributes;
  ChangedIdentifyingAttributes.Append(usRevisionAttribute);
  // These variables carry the state from the reload to the rename: LoadReviseReload fills them and
  // RenameAndUpdateRelatedFiles uses them. The drawing document pointer starts as null.
  KDNIPdmObjNode_var spIPdmObjNodeOnMainFile;
  CATIProduct_var spIProduct;
  CATDocument* pDrwDoc = nullptr;
  CATListPtrCATFrmWindow DrawingWindows;
  CATListValCATBaseUnknown_var DrawingRepNodes;
  hr = KDNUserInterfaceUtil::LoadReviseReload(spIRepNodeOfOldRev, ChangedIdentifyingAttributes, m_bCreateNewVersion,
                                              m_bUpdateInPlace, &spIRepNodeOnNewRev, &spIPdmObjNodeOnMainFile,
                                              &spIProduct, &pDrwDoc, &DrawingWindows, &DrawingRepNodes, TRUE);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::LoadReviseReload");
  // A success code alone is not relied on: the new revision's node is needed for the steps below.
  KDN_CHECK_VAR(spIRepNodeOnNewRev);
  KDNIPdmNode_var spIPdmNodeOnNewRev;
  hr = spIRepNodeOnNewRev->GetPdmNode(&spIPdmNodeOnNewRev, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spIRepNodeOnNewRev->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnNewRev);
  // Has to come last, as it works with the new nodes, product and drawing data obtained above. The
  // first three arguments are passed by address, so the call can replace those handles.
  hr = KDNUpdateUtil::RenameAndUpdateRelatedFiles(&spIRepNodeOnNewRev, &spIPdmNodeOnNewRev, &spIProduct, pDrwDoc,
                                                  spIPdmObjNodeOnMainFile, DrawingWindows, DrawingRepNodes);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::RenameAndUpdateRelatedFiles");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
