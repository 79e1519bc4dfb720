// Design tables of CATIA files: the design-table objects related to file
// objects, expanded once per load through the load context's record of
// expansions.

#include "CATError.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILoadCtx.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"

// Fetches the design-table objects related to a set of file objects and treats them as an optional
// part of a load. The first method decides whether there is anything to do and turns a failed
// expansion into a message for the user; the second does the expansion and returns its errors. The
// load context carries the state shared between calls: a recorded result is handed back without
// another request. An expansion is recorded only after unloadable design tables have been removed,
// so a later hit delivers the filtered list.
HRESULT KDNExpandUtil::GetAllRelatedDesignTablePdmObjNodes(const CATListValCATBaseUnknown_var& FilePdmObjNodes,
                                                           CATListValCATBaseUnknown_var* pRelatedDesignTablePdmObjNodes,
                                                           KDNILoadCtx_var* pspILoadCtx, unsigned char bHideMessages,
                                                           unsigned char bUseExpansionSet) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetAllRelatedDesignTablePdmObjNodes");
  if (FilePdmObjNodes.Size() == 0) KDN_RETURN_OK;

  unsigned char bUseDesignTables = FALSE;
  HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, NULL);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
  // With design tables switched off this is a success that leaves the output list untouched. It
  // comes before the pointer checks of ExpandDesignTableRels, which then do not run.
  if (!bUseDesignTables) KDN_RETURN_OK;

  hr = ExpandDesignTableRels(FilePdmObjNodes, bHideMessages, pspILoadCtx, pRelatedDesignTablePdmObjNodes,
                             bUseExpansionSet);
  if (FAILED(hr)) {
    // The load goes on without the design tables, but the user learns why
    // they are missing.
    KDN_TRACE("the design tables of the files could not be expanded");
    CATError* pError = CATError::CATGetLastError(hr);
    // Falls back to an internal error when none is stored for this result, so that the dialog has
    // something to show.
    if (!pError)
      pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNExpandUtil::ExpandDesignTableRels",
                                              __FILE__, __LINE__);
    const HRESULT hrReport = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    // A message that cannot be added is only traced; the method still returns success, as it does
    // for the failed expansion itself.
    KDN_CHECK_HR_TRACE(hrReport, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  KDN_RETURN_OK;
}

// Unlike its caller, this method returns a failed expansion as an error. The load context and the
// output list are required even when bUseExpansionSet is FALSE.
HRESULT KDNExpandUtil::ExpandDesignTableRels(const CATListValCATBaseUnknown_var& FilePdmObjNodes,
                                             unsigned char bHideMessages, KDNILoadCtx_var* pspILoadCtx,
                                             CATListValCATBaseUnknown_var* pListOfRelatedDesignTablePdmObjNodes,
                                             unsigned char bUseExpansionSet) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandDesignTableRels");
  KDN_CHECK_ASSERT(pspILoadCtx != NULL);
  KDN_CHECK_ASSERT(pListOfRelatedDesignTablePdmObjNodes != NULL);
  KDNILoadCtx_var spILoadCtx = *pspILoadCtx;
  KDN_CHECK_VAR(spILoadCtx);

  unsigned char bUseDesignTables = FALSE;
  CATUnicodeString usRelationClassName;
  HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usRelationClassName);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
  KDNSchemaRelation* pRelation = NULL;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usRelationClassName, &pRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  const CATUnicodeString usNone;
  const unsigned char bMultiExpand = FALSE;

  // The lookup passes the same files, class name, direction and multi-expand flag as the recording
  // at the end. Change them together, or recorded expansions will no longer be found.
  if (bUseExpansionSet) {
    CATBoolean bIsInSet = FALSE;
    hr = spILoadCtx->IsInExpansionSet(FilePdmObjNodes, usRelationClassName, ExpandInfo.UseAsLeftToRightExpand(), usNone,
                                      usNone, ExpandInfo.IsMultiExpand(), &bIsInSet,
                                      pListOfRelatedDesignTablePdmObjNodes, NULL);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spILoadCtx->IsInExpansionSet");
      // A failed lookup counts as a miss, whatever the call left in the flag, and the relation is
      // expanded normally.
      bIsInSet = FALSE;
    }
    if (bIsInSet) KDN_RETURN_OK;
  }

  hr = ExpandRelationOnMultipleNodes(FilePdmObjNodes, ExpandInfo, NULL, pListOfRelatedDesignTablePdmObjNodes, NULL,
                                     bHideMessages, usNone, bMultiExpand);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  // A design table the load cannot fetch is left out here, once per load,
  // and the user is told; the files it belongs to still come.
  hr = KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(pListOfRelatedDesignTablePdmObjNodes);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs");

  // Example: if the expansion yields three design tables and one is removed as unloadable, two are
  // recorded, and a later hit returns those two without repeating the removal.
  if (bUseExpansionSet) {
    hr = spILoadCtx->AddToExpansionSet(FilePdmObjNodes, usRelationClassName, ExpandInfo.UseAsLeftToRightExpand(),
                                       usNone, usNone, ExpandInfo.IsMultiExpand(),
                                       *pListOfRelatedDesignTablePdmObjNodes, CATListValCATBaseUnknown_var());
    // A failed recording only costs a second request later in this load.
    KDN_CHECK_HR_TRACE(hr, "spILoadCtx->AddToExpansionSet");
  }
  KDN_RETURN_OK;
}
