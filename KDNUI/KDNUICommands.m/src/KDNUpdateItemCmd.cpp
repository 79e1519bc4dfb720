// The update-item command: opens the PDM properties dialog in its
// update-item mode and ends; the dialog reads, edits and sends the
// attributes.

#include "KDNUpdateItemCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmPropertiesDialog.h"

KDNUpdateItemCmd::KDNUpdateItemCmd(const KDNIRepNode_var& spIRepNode, const unsigned char& bObjectOnly)
    : KDNCmd("KDNUpdateItemCmd", FALSE, TRUE, FALSE, TRUE), m_spIRepNode(spIRepNode), m_bObjectOnly(FALSE) {
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  m_bObjectOnly = bObjectOnly;
}

KDNUpdateItemCmd::~KDNUpdateItemCmd() { m_spIRepNode = NULL_var; }

// The header gives no argument: the dialog takes the selection. The query
// dialog's record hands its result's node: the dialog shows only the object.
CATCommand* fctCreateKDNUpdateItemCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNUpdateItemCmd(KDNIRepNode_var(pArgs->spRepNode), TRUE);
  return new (std::nothrow) KDNUpdateItemCmd(NULL_var, FALSE);
}
CATImplementCommandCreation(KDNUpdateItemCmd);

HRESULT KDNUpdateItemCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNUpdateItemCmd::Execute");
  KDNPdmPropertiesDialog* pPdmPropertiesDialog =
      new (std::nothrow) KDNPdmPropertiesDialog(m_spIRepNode, m_bObjectOnly);
  KDN_CHECK_ASSERT(pPdmPropertiesDialog != NULL);
  // A failed build has shown its error and asked for the dialog's end.
  pPdmPropertiesDialog->Build(TRUE, CATListValCATUnicodeString(), CATUnicodeString());
  if (!pPdmPropertiesDialog->IsBeingDestroyed()) pPdmPropertiesDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
