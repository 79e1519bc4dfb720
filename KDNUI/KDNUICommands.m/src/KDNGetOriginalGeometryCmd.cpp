// The original-geometry command: the placeholders below the selected
// products replaced by their original files.

#include "KDNGetOriginalGeometryCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNVisUtil.h"

// Gathers the reference file names of the selected products and hands them over in one list for
// the download of missing originals. Execute adds a product's own file first, then, where the same
// object is also a KDNIPsnNode, the files of the reference nodes below it. The factory requests
// exclusive mode on the finished command, and Execute requests the command's delayed destruction
// after the download call.
CATCommand* fctCreateKDNGetOriginalGeometryCmd(void*) {
  KDNGetOriginalGeometryCmd* pCmd = new (std::nothrow) KDNGetOriginalGeometryCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNGetOriginalGeometryCmd);

KDNGetOriginalGeometryCmd::KDNGetOriginalGeometryCmd() : KDNCmd("KDNGetOriginalGeometryCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNGetOriginalGeometryCmd::KDNGetOriginalGeometryCmd");
}

KDNGetOriginalGeometryCmd::~KDNGetOriginalGeometryCmd() = default;

HRESULT KDNGetOriginalGeometryCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNGetOriginalGeometryCmd::Execute");
  CATListValCATBaseUnknown_var SelectedNodes;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(IID_CATIProduct, &SelectedNodes), "KDNVisUtil::GetSelectedNodes");
  CATListValCATUnicodeString FileNames;
  // CATIA lists count from 1, so the loop includes Size(); with nothing selected it is skipped and
  // the download call gets an empty list.
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    const CATIProduct_var spIProduct(SelectedNodes[i]);
    if (!!spIProduct) {
      CATUnicodeString usFileName;
      KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, &usFileName), "KDNFileUtil::GetReferenceFileName");
      FileNames.Append(usFileName);
    }
    // Asked independently of the product test above: an object that is no CATIProduct can still
    // contribute its child files.
    KDNIPsnNode_var spIPsnNode(SelectedNodes[i]);
    if (!spIPsnNode) continue;
    CATListValCATBaseUnknown_var References;
    CATListValCATUnicodeString ReferenceFileNames;
    KDN_CHECK_HR(spIPsnNode->GetAllReferenceChildNodes(&References, KDN_BOM_TYPE_ALL, &ReferenceFileNames,
                                                       static_cast<KDNContextProcess>(0), FALSE),
                 "spIPsnNode->GetAllReferenceChildNodes");
    // A product with three child file names adds 1 + 3 = 4 entries; repeated names stay in the
    // list at this point.
    FileNames.Append(ReferenceFileNames);
  }
  KDN_TRACE(SelectedNodes.Size(), " products, ", FileNames.Size(), " file names");
  // Each name once; only placeholders are fetched.
  KDN_CHECK_HR(KDNFileUtil::DownloadMissingOriginalFiles(FileNames), "KDNFileUtil::DownloadMissingOriginalFiles");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
