// The representation-type filter command: the filter dialog with the stored
// choice or the schema's types and the session's default.

#include "KDNRepTypeFilterCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNRepTypeFilterEntry.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTypeFilterDialog.h"
#include "KDNSchemaUtil.h"

namespace {
// Frees the command's own entries on every exit.
struct RepTypeOwnEntries {
  // The collection holds untyped pointers and frees nothing itself, so the struct has to delete
  // the entries.
  CATRawCollPV List;
  ~RepTypeOwnEntries() {
    // The list counts from 1. The cast back to the entry type is what makes delete run the right
    // destructor.
    for (int i = 1; i <= List.Size(); i++) delete static_cast<KDNRepTypeFilterEntry*>(List[i]);
    List.RemoveAll();
  }
};
}  // namespace

// The header's argument is not read.
CATCommand* fctCreateKDNRepTypeFilterCmd(void*) {
  KDNRepTypeFilterCmd* pCmd = new (std::nothrow) KDNRepTypeFilterCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNRepTypeFilterCmd);

KDNRepTypeFilterCmd::KDNRepTypeFilterCmd() : KDNCmd("KDNRepTypeFilterCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNRepTypeFilterCmd::~KDNRepTypeFilterCmd() {}

// Makes one entry for each schema type and marks those equal to the default. If none matches, the
// default is added in front as a selected entry. With types A and B, default B gives A, B with B
// selected, while default C gives C, A, B with C selected. An empty type list gives the default
// alone. The caller owns the entries and must delete them.
void KDNRepTypeFilterCmd::BuildFirstEntries(const CATListValCATUnicodeString& SchemaTypes,
                                            const CATUnicodeString& usDefault, CATRawCollPV* pEntries) {
  bool bDefaultSelected = false;
  for (int i = 1; i <= SchemaTypes.Size(); i++) {
    KDNRepTypeFilterEntry* pEntry = new KDNRepTypeFilterEntry;
    pEntry->usName = SchemaTypes[i];
    // Compare answers 2 for equal strings, not 0 as strcmp does.
    pEntry->bSelected = SchemaTypes[i].Compare(usDefault) == 2;
    bDefaultSelected = bDefaultSelected || pEntry->bSelected;
    pEntries->Append(pEntry);
  }
  if (bDefaultSelected) return;
  KDNRepTypeFilterEntry* pDefault = new KDNRepTypeFilterEntry;
  pDefault->usName = usDefault;
  pDefault->bSelected = true;
  pEntries->InsertAt(1, pDefault);
}

HRESULT KDNRepTypeFilterCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterCmd::Execute");
  // Declared at the top so that its entries are freed on each way out, early error returns
  // included. Stored entries go into the separate list below, which does not delete them.
  RepTypeOwnEntries Own;
  CATRawCollPV StoredEntries;
  const bool bStored = KDNGlobVarsUtil::Filter3dRepTypeListIsSet() != FALSE;
  if (bStored) {
    KDN_CHECK_HR(KDNGlobVarsUtil::GetFilter3dRepTypeList(&StoredEntries), "KDNGlobVarsUtil::GetFilter3dRepTypeList");
  } else {
    CATListValCATUnicodeString SchemaTypes;
    const HRESULT hrTypes = KDNSchemaUtil::GetFilter3dRepTypes(&SchemaTypes);
    // A schema that cannot be read is tolerated: the list is emptied, and the dialog then offers
    // just the session's default.
    if (FAILED(hrTypes)) {
      KDNErrorUtil::ForgetError(hrTypes);
      SchemaTypes.RemoveAll();
    }
    CATUnicodeString usDefault3DRepType;
    const bool bSessionHasDefault3DRepType =
        KDNPdmSessionUtil::UsePartCadFilterAttributes(nullptr, &usDefault3DRepType) != FALSE;
    if (!bSessionHasDefault3DRepType) {
      // The box names the settings the site lacks; the command then fails
      // with an internal error, shown as the base shows internal errors.
      CATError::CATCleanLastError();
      const CATUnicodeString usText =
          CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNMessageUtil.Default3DRepType_1220", nullptr, 0, "");
      KDN_CHECK_HR_TRACE(KDNPromptUtil::ConfirmBoxOK("Rep Type Filter", usText), "KDNPromptUtil::ConfirmBoxOK");
      KDN_TRACE("the session names no default 3D representation type: the filter is not shown");
      // The condition is known to be false here, so this is the exit that keeps BuildFirstEntries
      // from running without a default.
      KDN_CHECK_ASSERT(bSessionHasDefault3DRepType);
    }
    BuildFirstEntries(SchemaTypes, usDefault3DRepType, &Own.List);
  }
  // Own.List's entries are deleted when Execute returns, while the dialog can still be open, so
  // pointers to them are not valid beyond this call.
  KDNRepTypeFilterDialog* pDialog = new (std::nothrow) KDNRepTypeFilterDialog(bStored ? StoredEntries : Own.List);
  KDN_CHECK_ASSERT(pDialog != nullptr);
  pDialog->Build();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
